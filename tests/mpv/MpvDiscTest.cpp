// Real mpv with the bridge plays a DVD made at test time with dvdauthor. mpv
// plays a disc's titles but not its menus, so the bridge reports the titles
// as the disc's menu entries, a tray choice plays that title, and the
// navigator's words are logged and otherwise ignored.

#include "MpvPlayer.h"
#include "ServedSettingsManager.h"
#include "support/TestDisc.h"

#include "core/SettingsManager.h"
#include "tray/TrayMenus.h"

#include <QMenu>
#include <QTemporaryDir>
#include <QTest>

using namespace quor;

class MpvDiscTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir_;
    QString disc_;
    std::unique_ptr<test::ServedSettingsManager> served_;
    std::unique_ptr<test::MpvPlayer> mpv_;

    static SettingsManager& manager() { return *test::ServedSettingsManager::manager(); }

    QStringList menuTexts() const
    {
        QStringList texts;
        for (const model::NavigationEntry& menu : manager().session().contents().menus) {
            texts << QStringLiteral("%1 %2").arg(menu.id).arg(menu.name.value_or(QString()));
        }
        return texts;
    }

private slots:
    void initTestCase()
    {
        if (!test::mpvAvailable() || !test::dvdauthorAvailable()) {
            QSKIP("mpv or dvdauthor is not installed");
        }
        QVERIFY2(!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"), "run me with dbus-run-session");
        QVERIFY(dir_.isValid());
        QString errors;
        disc_ = test::makeTestDisc(dir_.path(), &errors);
        QVERIFY2(!disc_.isEmpty(), qPrintable(errors));
        served_ = std::make_unique<test::ServedSettingsManager>(dir_.path());
        QVERIFY(served_->isServed());

        // The second title, the device named in the path.
        mpv_ = std::make_unique<test::MpvPlayer>(dir_.path(), QStringLiteral("dvd://1/") + disc_);
        QVERIFY(mpv_->start());
        QTRY_VERIFY_WITH_TIMEOUT(test::ServedSettingsManager::manager() != nullptr, 20000);
        QTRY_COMPARE_WITH_TIMEOUT(manager().menus().menusMenu()->actions().size(), 2, 20000);
    }

    void cleanupTestCase()
    {
        if (mpv_) {
            mpv_->quit();
            mpv_.reset();
        }
        served_.reset();
    }

    void theDiscsTitlesAreItsMenus()
    {
        QCOMPARE(menuTexts(), QStringList({QStringLiteral("1 Title 1 (0:01, 2 chapters)"),
                                           QStringLiteral("2 Title 2 (0:02, 1 chapter)")}));
    }

    void aMenuChoicePlaysThatTitle()
    {
        QCOMPARE(mpv_->property(QStringLiteral("path")), QStringLiteral("dvd://1/") + disc_);
        manager().menuMenuActivated(0);
        QTRY_COMPARE_WITH_TIMEOUT(mpv_->property(QStringLiteral("path")), QStringLiteral("dvd://0/") + disc_, 20000);
        QTRY_COMPARE_WITH_TIMEOUT(qRound(mpv_->property(QStringLiteral("duration")).toDouble()), 1, 20000);
        // The title's file is reported anew, with the same titles.
        QTRY_COMPARE_WITH_TIMEOUT(manager().menus().menusMenu()->actions().size(), 2, 20000);
        QCOMPARE(menuTexts().size(), 2);
    }

    void navigatorWordsAreLoggedAndIgnored()
    {
        const QString path = mpv_->property(QStringLiteral("path"));
        QVERIFY(manager().session().postWord(QStringLiteral("UP")));
        QTRY_VERIFY_WITH_TIMEOUT(mpv_->output().contains(QStringLiteral("[quor] this player does not do UP")), 20000);
        QCOMPARE(mpv_->property(QStringLiteral("path")), path);
    }
};

QTEST_MAIN(MpvDiscTest)
#include "MpvDiscTest.moc"
