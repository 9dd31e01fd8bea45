#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class MetadataBase;
}

// The form of the Video Information dialog: the summary, file information
// and technical details pages over OK and Cancel. Its button slots do
// nothing; MetadataDialog gives them their behaviour.
class MetadataBase : public QDialog {
    Q_OBJECT

public:
    // The flags are not used: the window always has a title bar and a
    // system menu only.
    explicit MetadataBase(QWidget* parent = nullptr, const char* name = nullptr, bool modal = false,
                          Qt::WindowFlags flags = {});
    ~MetadataBase() override;

public slots:
    virtual void okButton_clicked();
    virtual void cancelButton_clicked();
    virtual void techMetaButton_clicked();

protected slots:
    virtual void languageChange();

protected:
    std::unique_ptr<Ui::MetadataBase> ui;
};
