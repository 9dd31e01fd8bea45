#pragma once

#include <QPixmap>
#include <QWidget>
#include <QWidgetAction>

namespace quor::tray {

// Paints the banner at the top of the tray menu: the left picture, a band of
// the banner colour, and the right picture at the right edge.
class MenuBannerWidget : public QWidget {
    Q_OBJECT

public:
    static constexpr int preferredWidth = 150;
    static constexpr int preferredHeight = 21;
    static constexpr int leftPictureWidth = 70;
    static constexpr int rightPictureWidth = 23;
    static QColor fillColour() { return QColor(114, 157, 198); }

    explicit MenuBannerWidget(QWidget* parent = nullptr);

    QSize sizeHint() const override { return {preferredWidth, preferredHeight}; }

    static QPixmap leftPicture();
    static QPixmap rightPicture();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap left_;
    QPixmap right_;
};

// The banner entry of the tray menu. It spans the full width of the menu and
// does nothing when activated.
class MenuBannerItem : public QWidgetAction {
    Q_OBJECT

public:
    explicit MenuBannerItem(QObject* parent = nullptr);

protected:
    QWidget* createWidget(QWidget* parent) override;
};

} // namespace quor::tray
