#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class AlertWindow;
}

// The form of the feature alert: a header frame over a text and a check box
// that switches the alerts off. Its behaviour lives in AlertWindowImpl.
class AlertWindow : public QWidget {
    Q_OBJECT

public:
    explicit AlertWindow(QWidget* parent = nullptr, const char* name = nullptr, Qt::WindowFlags flags = {});
    ~AlertWindow() override;

public slots:
    virtual void languageChange();

protected:
    std::unique_ptr<Ui::AlertWindow> ui;
};
