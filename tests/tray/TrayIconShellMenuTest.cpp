#include "support/RecordingNotificationArea.h"
#include "tray/TrayIcon.h"

#include <QCursor>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>

using quor::platform::NotifyAction;
using quor::test::RecordingNotificationArea;

namespace {

QPixmap opaquePicture()
{
    QPixmap picture(16, 14);
    picture.fill(Qt::darkCyan);
    return picture;
}

int trayWarnings = 0;

void countTrayWarnings(QtMsgType type, const QMessageLogContext& context, const QString& /*message*/)
{
    if (type == QtWarningMsg && QLatin1String(context.category) == QLatin1String("quor.tray")) {
        ++trayWarnings;
    }
}

} // namespace

Q_DECLARE_METATYPE(NotifyAction)

// The icon on a shell that shows icon menus itself (a StatusNotifierItem host)
// and on one that only reports mouse actions (an XEmbed tray), and on none.
class TrayIconShellMenuTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        area_ = std::make_unique<RecordingNotificationArea>();
        popup_ = std::make_unique<QMenu>();
        popup_->addAction("Entry");
        shellMenu_ = std::make_unique<QMenu>();
        tray_ = std::make_unique<TrayIcon>(opaquePicture(), "tip", popup_.get(), *area_);
        tray_->setShellMenu(shellMenu_.get());
        QCursor::setPos(120, 90);
    }
    void cleanup()
    {
        tray_.reset();
        shellMenu_.reset();
        popup_.reset();
        area_.reset();
    }

    // Where the shell shows the menu, it has the shell menu and shows it on
    // the right button, with no popup of the program's; its left click still
    // gets the popup at the pointer where the platform allows one (X11, not
    // Wayland). Where the shell does not show it, it has none and the popup
    // comes up on either button, as it always did.
    void menuGoesWhereTheShellShowsIt_data()
    {
        QTest::addColumn<bool>("shellShowsMenus");
        QTest::addColumn<bool>("popsUpAtPointer");
        QTest::addColumn<NotifyAction>("action");
        QTest::addColumn<bool>("popupShown");
        QTest::newRow("tray, left click") << false << true << NotifyAction::LeftButtonUp << true;
        QTest::newRow("tray, context") << false << true << NotifyAction::ContextMenu << true;
        QTest::newRow("tray, right click") << false << true << NotifyAction::RightButtonUp << true;
        QTest::newRow("host, left click") << true << true << NotifyAction::LeftButtonUp << true;
        QTest::newRow("host, context") << true << true << NotifyAction::ContextMenu << false;
        QTest::newRow("host, right click") << true << true << NotifyAction::RightButtonUp << false;
        QTest::newRow("host on Wayland, left click") << true << false << NotifyAction::LeftButtonUp << false;
        QTest::newRow("host on Wayland, context") << true << false << NotifyAction::ContextMenu << false;
        QTest::newRow("host on Wayland, middle click") << true << false << NotifyAction::MiddleButtonUp << false;
    }
    void menuGoesWhereTheShellShowsIt()
    {
        QFETCH(bool, shellShowsMenus);
        QFETCH(bool, popsUpAtPointer);
        QFETCH(NotifyAction, action);
        QFETCH(bool, popupShown);
        area_->setShowsMenus(shellShowsMenus);
        area_->setPopsUpMenusAtPointer(popsUpAtPointer);

        tray_->show();
        const auto window = area_->calls().front().record.window;
        QCOMPARE(area_->iconMenu(window), shellShowsMenus ? shellMenu_.get() : nullptr);
        QCOMPARE(tray_->shellShowsMenu(), shellShowsMenus);

        area_->injectMouse(window, action);
        QCOMPARE(popup_->isVisible(), popupShown);
        if (popupShown) {
            QVERIFY2(popup_->geometry().adjusted(-1, -1, 1, 1).contains(QCursor::pos()), "at the pointer");
        }
    }

    // The shell gets the menu whenever it gets the icon: when shown, when the
    // task bar comes back, and when the menu is set on a shown icon.
    void menuFollowsTheIcon()
    {
        area_->setShowsMenus(true);
        tray_->show();
        const auto window = area_->calls().front().record.window;

        area_->injectTaskbarCreated();
        QCOMPARE(area_->iconMenu(window), shellMenu_.get());

        QMenu other;
        tray_->setShellMenu(&other);
        QCOMPARE(area_->iconMenu(window), &other);

        tray_->hide();
        QVERIFY(!tray_->shellShowsMenu());
        QCOMPARE(area_->iconMenu(window), nullptr);
    }

    // No tray at all: one warning, and one signal for telling the user,
    // however often the icon is added; none where a tray took it.
    void missingTrayIsLoggedOnce_data()
    {
        QTest::addColumn<bool>("trayPresent");
        QTest::addColumn<int>("warnings");
        QTest::newRow("no tray") << false << 1;
        QTest::newRow("tray") << true << 0;
    }
    void missingTrayIsLoggedOnce()
    {
        QFETCH(bool, trayPresent);
        QFETCH(int, warnings);
        area_->setTrayPresent(trayPresent);
        trayWarnings = 0;
        const QtMessageHandler previous = qInstallMessageHandler(countTrayWarnings);

        QSignalSpy missing(tray_.get(), &TrayIcon::trayMissing);

        tray_->show();
        tray_->hide();
        tray_->show();
        area_->injectTaskbarCreated();

        qInstallMessageHandler(previous);
        QCOMPARE(trayWarnings, warnings);
        QCOMPARE(missing.count(), warnings);
        QVERIFY(tray_->isInstalled());
    }

private:
    std::unique_ptr<RecordingNotificationArea> area_;
    std::unique_ptr<QMenu> popup_;
    std::unique_ptr<QMenu> shellMenu_;
    std::unique_ptr<TrayIcon> tray_;
};

QTEST_MAIN(TrayIconShellMenuTest)
#include "TrayIconShellMenuTest.moc"
