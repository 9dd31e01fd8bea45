#pragma once

#include <QAction>

namespace quor::tray {

// A checkable menu entry whose text is drawn in bold.
class MenuBoldTextItem : public QAction {
    Q_OBJECT

public:
    explicit MenuBoldTextItem(const QString& text, QObject* parent = nullptr);
};

} // namespace quor::tray
