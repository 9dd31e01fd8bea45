// The real quorsm on an X display and a session bus of this test's own: first
// without any tray (the settings manager says so once, in the log and in a
// notice of the desktop's notice service, which the test plays), then with an
// XEmbed tray (the popup at the cursor, as ever), then under a window manager
// (openbox) with that tray, then with a StatusNotifierItem host that the test
// plays, as a panel does: it reads the menu the settings manager exports over
// dbusmenu, chooses entries in it and clicks the item.

#include "platform/com/IQuorSettingsManager.h"
#include "platform/registry/Registry.h"
#include "quorclient/ClassActivator.h"
#include "quorclient/SettingsManagerProxy.h"
#include "support/PrivateDisplay.h"
#include "support/RunProgram.h"
#include "support/StatusNotifierWatcher.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#include <QProcess>
#include <QRect>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <signal.h>
#include <unistd.h>

#include <future>
#include <memory>

using namespace quor;

namespace {

const QString serverName = com::busNameForClass(com::CLSID_QuorSettingsManager);
const QString watcherName = QStringLiteral("org.kde.StatusNotifierWatcher");
const QByteArray noTrayLine = "no system tray";

bool serverRunning()
{
    return QDBusConnection::sessionBus().interface()->isServiceRegistered(serverName).value();
}

// A call that keeps this process's event loop running while it waits, so that
// the settings manager may call the watcher meanwhile.
QDBusMessage callAndWait(const QDBusMessage& call)
{
    QDBusPendingCallWatcher pending(QDBusConnection::sessionBus().asyncCall(call, 10000));
    if (!pending.isFinished()) {
        QSignalSpy finished(&pending, &QDBusPendingCallWatcher::finished);
        finished.wait(15000);
    }
    return pending.reply();
}

QVariant dbusProperty(const QString& service, const QString& path, const QString& interface, const QString& name)
{
    QDBusMessage get = QDBusMessage::createMethodCall(service, path, QStringLiteral("org.freedesktop.DBus.Properties"),
                                                      QStringLiteral("Get"));
    get.setArguments({interface, name});
    const QDBusMessage answer = callAndWait(get);
    return answer.arguments().isEmpty() ? QVariant() : answer.arguments().constFirst().value<QDBusVariant>().variant();
}

// One entry of an exported menu, as a host reads it with GetLayout.
struct MenuEntry {
    int id = 0;
    QVariantMap properties;
    QList<MenuEntry> children;

    QString label() const { return properties.value(QStringLiteral("label")).toString(); }
    bool isSeparator() const { return properties.value(QStringLiteral("type")) == QStringLiteral("separator"); }
    bool enabled() const { return properties.value(QStringLiteral("enabled"), true).toBool(); }
    bool visible() const { return properties.value(QStringLiteral("visible"), true).toBool(); }
    // -1: no check mark at all; else 0 or 1.
    int toggleState() const
    {
        if (properties.value(QStringLiteral("toggle-type")).toString().isEmpty()) {
            return -1;
        }
        return properties.value(QStringLiteral("toggle-state")).toInt();
    }
    // The visible entries that are not separators.
    QList<MenuEntry> entries() const
    {
        QList<MenuEntry> result;
        for (const MenuEntry& child : children) {
            if (child.visible() && !child.isSeparator()) {
                result.append(child);
            }
        }
        return result;
    }
    QStringList labels() const
    {
        QStringList result;
        for (const MenuEntry& entry : entries()) {
            result.append(entry.label());
        }
        return result;
    }
    const MenuEntry* find(const QString& text) const
    {
        for (const MenuEntry& child : children) {
            if (child.label() == text) {
                return &child;
            }
            if (const MenuEntry* inner = child.find(text)) {
                return inner;
            }
        }
        return nullptr;
    }
};

// A label as a panel shows it, by the rules of dbusmenu: "__" is an
// underscore, any other "_" is not shown and the first of them (unless it
// ends the label) makes the next character the access key.
struct ShownLabel {
    QString text;
    bool accessKey = false;
};

ShownLabel shownLabel(const QString& label)
{
    ShownLabel shown;
    for (qsizetype i = 0; i < label.size(); ++i) {
        if (label.at(i) != u'_') {
            shown.text += label.at(i);
        } else if (i + 1 < label.size() && label.at(i + 1) == u'_') {
            shown.text += u'_';
            ++i;
        } else if (i + 1 < label.size()) {
            shown.accessKey = true;
        }
    }
    return shown;
}

// Every entry of the menu and its submenus.
void collectEntries(const MenuEntry& menu, QList<MenuEntry>& entries)
{
    for (const MenuEntry& child : menu.children) {
        entries.append(child);
        collectEntries(child, entries);
    }
}

MenuEntry readEntry(const QDBusArgument& argument)
{
    MenuEntry entry;
    argument.beginStructure();
    argument >> entry.id >> entry.properties;
    argument.beginArray();
    while (!argument.atEnd()) {
        QDBusVariant child;
        argument >> child;
        entry.children.append(readEntry(child.variant().value<QDBusArgument>()));
    }
    argument.endArray();
    argument.endStructure();
    return entry;
}

QString runXdotool(const QStringList& arguments)
{
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"), arguments);
    if (!xdotool.waitForFinished(5000)) {
        xdotool.kill();
        xdotool.waitForFinished();
    }
    return QString::fromUtf8(xdotool.readAllStandardOutput());
}

// The places of the visible windows whose title (or class) matches the pattern.
QList<QRect> visibleWindows(const QString& pattern, const QString& property = QStringLiteral("--name"))
{
    QList<QRect> result;
    const QStringList ids = runXdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), property, pattern})
                                .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString& id : ids) {
        QMap<QString, int> shell;
        const QString geometry = runXdotool({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), id});
        for (const QString& line : geometry.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            shell.insert(line.section(QLatin1Char('='), 0, 0), line.section(QLatin1Char('='), 1).toInt());
        }
        result.append(QRect(shell.value(QStringLiteral("X")), shell.value(QStringLiteral("Y")),
                            shell.value(QStringLiteral("WIDTH")), shell.value(QStringLiteral("HEIGHT"))));
    }
    return result;
}

QString runXprop(const QStringList& arguments)
{
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"), arguments);
    if (!xprop.waitForFinished(5000)) {
        xprop.kill();
        xprop.waitForFinished();
    }
    return QString::fromUtf8(xprop.readAllStandardOutput()).trimmed();
}

// The first visible window whose title matches, as xdotool names it (decimal).
QString windowId(const QString& pattern)
{
    return runXdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), pattern})
        .section(QLatin1Char('\n'), 0, 0)
        .trimmed();
}

void clickAt(QPoint point, int button)
{
    runXdotool({QStringLiteral("mousemove"), QString::number(point.x()), QString::number(point.y()),
                QStringLiteral("click"), QString::number(button)});
}

} // namespace

// The desktop's notice service: records the notices it is sent.
class NoticeService : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    QStringList summaries;
    QStringList bodies;

public slots:
    uint Notify(const QString& /*application*/, uint /*replaces*/, const QString& /*icon*/, const QString& summary,
                const QString& body, const QStringList& /*actions*/, const QVariantMap& /*hints*/, int /*timeout*/)
    {
        summaries.append(summary);
        bodies.append(body);
        return uint(summaries.size());
    }
    QStringList GetCapabilities() { return {QStringLiteral("body")}; }
};

class StatusNotifierTrayTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir_;
    QProcess display_;
    test::StatusNotifierWatcher watcher_;
    NoticeService notices_;
    QProcess server_;
    QProcess player_;
    QByteArray playerOutput_;

    static int runQuorsm(const QStringList& arguments)
    {
        return quor::test::runProgram(QStringLiteral(QUORSM_PATH), arguments);
    }

    // Makes this process the panel: the watcher with its host registered.
    void startPanel()
    {
        if (watcher_.hostRegistered) {
            return;
        }
        QDBusConnection bus = QDBusConnection::sessionBus();
        QVERIFY(bus.registerObject(QStringLiteral("/StatusNotifierWatcher"), &watcher_,
                                   QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllProperties |
                                       QDBusConnection::ExportAllSignals));
        QVERIFY(bus.registerService(watcherName));
        const QString host = QStringLiteral("org.kde.StatusNotifierHost-%1").arg(QCoreApplication::applicationPid());
        QVERIFY(bus.registerService(host));
        watcher_.RegisterStatusNotifierHost(host);
    }

    // quorsm serving with its errors kept, and a player of the example movie.
    void startSession(QProcess& player, QByteArray& output)
    {
        server_.start(QStringLiteral(QUORSM_PATH), QStringList());
        QVERIFY(server_.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(serverRunning(), 20000);
        startPlayer(player, output);
    }

    static void startPlayer(QProcess& player, QByteArray& output)
    {
        player.start(QStringLiteral(QUORCTL_PATH), {QStringLiteral("play"), QStringLiteral(MOVIE_PATH)});
        QTRY_VERIFY_WITH_TIMEOUT((output += player.readAllStandardOutput()).contains("ready"), 20000);
    }

    // Ends the players and waits for the server to end; answers its errors.
    QByteArray endSession(const QList<QProcess*>& players)
    {
        for (QProcess* player : players) {
            player->kill();
            player->waitForFinished();
        }
        if (!server_.waitForFinished(20000)) {
            server_.kill();
            server_.waitForFinished();
        }
        return server_.readAllStandardError();
    }

    // The item that registered and the layout of the menu it exports.
    MenuEntry exportedMenu()
    {
        if (watcher_.items.isEmpty()) {
            return {};
        }
        const QString item = watcher_.items.constLast();
        const auto path = dbusProperty(item, QStringLiteral("/StatusNotifierItem"),
                                       QStringLiteral("org.kde.StatusNotifierItem"), QStringLiteral("Menu"))
                              .value<QDBusObjectPath>();
        QDBusMessage getLayout = QDBusMessage::createMethodCall(
            item, path.path(), QStringLiteral("com.canonical.dbusmenu"), QStringLiteral("GetLayout"));
        getLayout.setArguments({0, -1, QStringList()});
        const QDBusMessage answer = callAndWait(getLayout);
        if (answer.type() != QDBusMessage::ReplyMessage || answer.arguments().size() != 2) {
            return {};
        }
        return readEntry(answer.arguments().at(1).value<QDBusArgument>());
    }

    QString menuPath()
    {
        return dbusProperty(watcher_.items.constLast(), QStringLiteral("/StatusNotifierItem"),
                            QStringLiteral("org.kde.StatusNotifierItem"), QStringLiteral("Menu"))
            .value<QDBusObjectPath>()
            .path();
    }

    // What a host sends when the user chooses the entry.
    void click(int id)
    {
        QDBusMessage event = QDBusMessage::createMethodCall(
            watcher_.items.constLast(), menuPath(), QStringLiteral("com.canonical.dbusmenu"), QStringLiteral("Event"));
        event.setArguments({id, QStringLiteral("clicked"), QVariant::fromValue(QDBusVariant(0)), 0u});
        QCOMPARE(callAndWait(event).type(), QDBusMessage::ReplyMessage);
    }

    // Runs a client's calls beside the event loop, which serves the watcher.
    template <typename Work> static void whileServing(Work work)
    {
        std::future<void> done = std::async(std::launch::async, work);
        QTRY_VERIFY_WITH_TIMEOUT(done.wait_for(std::chrono::seconds(0)) == std::future_status::ready, 30000);
        done.get();
    }

    static int toggleStateOf(const MenuEntry& menu, const QString& label)
    {
        const MenuEntry* entry = menu.find(label);
        return entry == nullptr ? -2 : entry->toggleState();
    }

    // trayer at the bottom right, until its panel shows; when it does not,
    // the failure says whether trayer ended and what it printed.
    static void startTrayer(QProcess& trayer)
    {
        trayer.start(QStringLiteral("trayer"),
                     {QStringLiteral("--edge"), QStringLiteral("bottom"), QStringLiteral("--align"),
                      QStringLiteral("right"), QStringLiteral("--widthtype"), QStringLiteral("request"),
                      QStringLiteral("--height"), QStringLiteral("24"), QStringLiteral("--SetDockType"),
                      QStringLiteral("true")});
        QVERIFY(trayer.waitForStarted());
        QTRY_VERIFY2_WITH_TIMEOUT(
            visibleWindows(QStringLiteral("^panel$")).size() == 1,
            (QByteArray(trayer.state() == QProcess::Running ? "trayer runs: " : "trayer ended: ") +
             trayer.readAllStandardError())
                .constData(),
            20000);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(dir_.isValid());
        QVERIFY2(!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"), "run me with dbus-run-session");
        // trayer, the players and xdotool's calls come and go between cases.
        const QByteArray display = quor::test::startPrivateDisplay(display_, {QStringLiteral("-noreset")});
        QVERIFY2(!display.isEmpty(), "Xvfb does not start");
        qputenv("DISPLAY", display);
        qputenv("QT_QPA_PLATFORM", "xcb");
        qputenv("QUOR_REGISTRY", dir_.filePath(QStringLiteral("registry.sqlite3")).toLocal8Bit());
        QCOMPARE(runQuorsm({QStringLiteral("/register")}), 0);
        {
            // The tray chooses the preferred tracks (English) itself.
            auto registry = platform::openSqliteRegistry(qgetenv("QUOR_REGISTRY").toStdString());
            platform::RegistryKey key; // closed before its registry
            QCOMPARE(registry->createKey(platform::Hive::CurrentUser, "Software\\Kestrune\\QuorToolbar", "", key),
                     platform::RegStatus::Ok);
            QCOMPARE(registry->setValue(key, "UseAudioDefaults", platform::ValueType::Dword, platform::dwordBytes(1)),
                     platform::RegStatus::Ok);
        }
        QDBusConnection bus = QDBusConnection::sessionBus();
        QVERIFY(bus.registerObject(QStringLiteral("/org/freedesktop/Notifications"), &notices_,
                                   QDBusConnection::ExportAllSlots));
        QVERIFY(bus.registerService(QStringLiteral("org.freedesktop.Notifications")));
    }

    void cleanup()
    {
        watcher_.items.clear();
        notices_.summaries.clear();
        notices_.bodies.clear();
        playerOutput_.clear();
        player_.kill();
        player_.waitForFinished();
        server_.kill();
        server_.waitForFinished();
        QTRY_VERIFY_WITH_TIMEOUT(!serverRunning(), 10000);
    }

    void cleanupTestCase()
    {
        display_.terminate();
        display_.waitForFinished();
    }

    // Runs first: the watcher is not on the bus yet. No XEmbed tray either:
    // one line in the log and one notice from the desktop's notice service
    // (the user does not read the log), however often the icon is shown, and
    // the navigator comes with the movie's menus as on any desktop.
    void withoutTrayTheLogSaysSoOnce()
    {
        startSession(player_, playerOutput_);
        QProcess second;
        QByteArray secondOutput;
        startPlayer(second, secondOutput);
        QProcess xdotool;
        xdotool.start(QStringLiteral("xdotool"),
                      {QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--onlyvisible"),
                       QStringLiteral("--name"), QStringLiteral("^Quor Menu Navigator$")});
        QVERIFY(xdotool.waitForFinished(20000));
        QVERIFY(!xdotool.readAllStandardOutput().trimmed().isEmpty());

        const QByteArray errors = endSession({&player_, &second});
        QCOMPARE(errors.count(noTrayLine), 1);
        QVERIFY(watcher_.items.isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(notices_.summaries, QStringList{QStringLiteral("Quor Settings Manager")}, 10000);
        QVERIFY2(notices_.bodies.constFirst().startsWith(QStringLiteral("No system tray")),
                 qPrintable(notices_.bodies.constFirst()));
    }

    // An XEmbed tray (trayer), still no StatusNotifierItem host: the icon docks
    // there and a right click on it pops the one menu up at the cursor, as it
    // always did (a context menu handed to Qt's icon would come up besides).
    void xembedTrayKeepsThePopupAtTheCursor()
    {
        QProcess trayer;
        startTrayer(trayer);
        if (QTest::currentTestFailed())
            return;
        startSession(player_, playerOutput_);
        // The alert goes by its close button.
        QTRY_COMPARE_WITH_TIMEOUT(visibleWindows(QStringLiteral("^Quor Alert$")).size(), 1, 20000);
        const QRect alert = visibleWindows(QStringLiteral("^Quor Alert$")).constFirst();
        clickAt(alert.topRight() + QPoint(-13, 15), 1);
        QTRY_VERIFY_WITH_TIMEOUT(visibleWindows(QStringLiteral("^Quor Alert$")).isEmpty(), 20000);
        // The program's windows: the navigator, the icon docked in the tray
        // and, after the click, the menu.
        const auto programWindows = [] {
            QList<QRect> windows = visibleWindows(QStringLiteral("^quorsm$"), QStringLiteral("--class"));
            for (const QRect& navigator : visibleWindows(QStringLiteral("^Quor Menu Navigator$"))) {
                windows.removeAll(navigator);
            }
            return windows;
        };
        QTRY_COMPARE_WITH_TIMEOUT(programWindows().size(), 1, 20000);
        const QRect icon = programWindows().constFirst();
        QVERIFY2(icon.width() <= 32, "the icon is docked in the tray");

        const QPoint cursor = icon.center();
        clickAt(cursor, 3);
        QTRY_COMPARE_WITH_TIMEOUT(programWindows().size(), 2, 20000);
        QList<QRect> windows = programWindows();
        windows.removeAll(icon);
        QCOMPARE(windows.size(), 1);
        // At the cursor, moved only as far as the screen's edges require.
        QVERIFY2(windows.constFirst().adjusted(-1, -1, 1, 1).contains(cursor), "the menu is at the cursor");
        QVERIFY(watcher_.items.isEmpty());

        QCOMPARE(endSession({&player_}).count(noTrayLine), 0);
        trayer.terminate();
        trayer.waitForFinished();
    }

    // Under a window manager (openbox) with trayer: the navigator is a tool
    // window that the manager frames with nothing (no title bar over the
    // skin), the alert is no window of the manager's client list (which task
    // bars show), and it leaves the icon docked in the tray in sight.
    void windowsUnderAWindowManager()
    {
        QProcess openbox;
        openbox.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
        QVERIFY2(openbox.waitForStarted(), "openbox is not installed");
        QTRY_VERIFY_WITH_TIMEOUT(
            runXprop({QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")}).contains(u'#'), 20000);
        QProcess trayer;
        startTrayer(trayer);
        if (QTest::currentTestFailed())
            return;
        startSession(player_, playerOutput_);
        QTRY_VERIFY_WITH_TIMEOUT(!windowId(QStringLiteral("^Quor Alert$")).isEmpty(), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(!windowId(QStringLiteral("^Quor Menu Navigator$")).isEmpty(), 20000);
        const QString navigator = windowId(QStringLiteral("^Quor Menu Navigator$"));
        QTRY_COMPARE_WITH_TIMEOUT(runXprop({QStringLiteral("-id"), navigator, QStringLiteral("_NET_FRAME_EXTENTS")}),
                                  QStringLiteral("_NET_FRAME_EXTENTS(CARDINAL) = 0, 0, 0, 0"), 10000);

        const QString alert = windowId(QStringLiteral("^Quor Alert$"));
        const QString clients = runXprop({QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST")});
        QVERIFY2(clients.contains(QStringLiteral("0x%1").arg(navigator.toULongLong(), 0, 16)), qPrintable(clients));
        QVERIFY2(!clients.contains(QStringLiteral("0x%1").arg(alert.toULongLong(), 0, 16)), qPrintable(clients));

        const QRect alertPlace = visibleWindows(QStringLiteral("^Quor Alert$")).constFirst();
        QList<QRect> icons = visibleWindows(QStringLiteral("^quorsm$"), QStringLiteral("--class"));
        icons.removeAll(alertPlace);
        for (const QRect& place : visibleWindows(QStringLiteral("^Quor Menu Navigator$"))) {
            icons.removeAll(place);
        }
        QCOMPARE(icons.size(), 1);
        QVERIFY2(!alertPlace.intersects(icons.constFirst()), "the alert leaves the tray icon in sight");

        QCOMPARE(endSession({&player_}).count(noTrayLine), 0);
        trayer.terminate();
        trayer.waitForFinished();
        openbox.terminate();
        openbox.waitForFinished();
    }

    // The icon registers as an item and its menu goes over dbusmenu: the title
    // first (the banner, a widget, stays behind), the submenus with the movie's
    // entries built after the menu was handed over, and the check marks.
    void menuIsExportedToTheHost()
    {
        startPanel();
        startSession(player_, playerOutput_);
        QTRY_COMPARE_WITH_TIMEOUT(watcher_.items.size(), 1, 20000);
        const QString path = menuPath();
        QVERIFY2(!path.isEmpty() && path != QStringLiteral("/NO_DBUSMENU"), qPrintable(path));

        MenuEntry menu;
        QTRY_VERIFY_WITH_TIMEOUT((menu = exportedMenu()).find(QStringLiteral("Chapters")) != nullptr &&
                                     menu.find(QStringLiteral("Homecoming")) != nullptr,
                                 20000);
        const QList<MenuEntry> entries = menu.entries();
        QVERIFY(!entries.isEmpty());
        QVERIFY2(!entries.constFirst().enabled(), "the title heads the menu, not to be chosen");
        QCOMPARE(entries.constFirst().label(), QStringLiteral("The Long Voyage"));
        QCOMPARE(menu.labels().mid(1),
                 (QStringList{QStringLiteral("Quor Menu Navigator"), QStringLiteral("Audio Tracks"),
                              QStringLiteral("Subtitle Tracks"), QStringLiteral("Menus"), QStringLiteral("Chapters"),
                              QStringLiteral("Video Information..."), QStringLiteral("Quor Toolbar Settings...")}));
        const MenuEntry* audio = menu.find(QStringLiteral("Audio Tracks"));
        QCOMPARE(audio->properties.value(QStringLiteral("children-display")).toString(), QStringLiteral("submenu"));
        QCOMPARE(audio->labels(),
                 (QStringList{QStringLiteral("Off"), QStringLiteral("English 5.1"), QStringLiteral("Deutsch 5.1"),
                              QStringLiteral("Japanese stereo"), QStringLiteral("Director's commentary"),
                              QStringLiteral("Audio Settings...")}));
        // English is preferred: the last English track is checked.
        QCOMPARE(toggleStateOf(menu, QStringLiteral("Director's commentary")), 1);
        QCOMPARE(toggleStateOf(menu, QStringLiteral("English 5.1")), 0);
        QCOMPARE(toggleStateOf(menu, QStringLiteral("Deutsch 5.1")), 0);
        QCOMPARE(toggleStateOf(*menu.find(QStringLiteral("Subtitle Tracks")), QStringLiteral("Off")), 1);
        QCOMPARE(toggleStateOf(menu, QStringLiteral("Quor Menu Navigator")), 1);

        QCOMPARE(endSession({&player_}).count(noTrayLine), 0);
    }

    // Choosing in the host does what choosing in the popup does: the track
    // goes to the player and the mark moves; the navigator entry toggles it.
    void hostChoicesActAsTheTrayDoes()
    {
        startPanel();
        startSession(player_, playerOutput_);
        QTRY_VERIFY_WITH_TIMEOUT(!watcher_.items.isEmpty() && serverRunning(), 20000);
        MenuEntry menu;
        QTRY_VERIFY_WITH_TIMEOUT((menu = exportedMenu()).find(QStringLiteral("Deutsch 5.1")) != nullptr, 20000);

        click(menu.find(QStringLiteral("Deutsch 5.1"))->id);
        QTRY_VERIFY_WITH_TIMEOUT((playerOutput_ += player_.readAllStandardOutput()).contains("SET_AUDIO_TRACK 2\n"),
                                 20000);
        QTRY_COMPARE_WITH_TIMEOUT(toggleStateOf(exportedMenu(), QStringLiteral("Deutsch 5.1")), 1, 10000);
        QCOMPARE(toggleStateOf(exportedMenu(), QStringLiteral("Director's commentary")), 0);

        click(menu.find(QStringLiteral("Quor Menu Navigator"))->id);
        QTRY_COMPARE_WITH_TIMEOUT(toggleStateOf(exportedMenu(), QStringLiteral("Quor Menu Navigator")), 0, 10000);
    }

    // A left click on the item (its Activate, as lxqt-panel sends it) pops the
    // program's own menu up at the pointer, as on an XEmbed tray: on X11 a
    // program may.
    void leftClickOnTheItemPopsTheMenuUp()
    {
        startPanel();
        startSession(player_, playerOutput_);
        QTRY_COMPARE_WITH_TIMEOUT(watcher_.items.size(), 1, 20000);
        const QPoint pointer(500, 400);
        runXdotool({QStringLiteral("mousemove"), QString::number(pointer.x()), QString::number(pointer.y())});
        const auto underPointer = [&pointer] {
            int count = 0;
            for (const QRect& place : visibleWindows(QStringLiteral("^quorsm$"), QStringLiteral("--class"))) {
                count += place.adjusted(-1, -1, 1, 1).contains(pointer) ? 1 : 0;
            }
            return count;
        };
        QCOMPARE(underPointer(), 0);

        QDBusMessage activate =
            QDBusMessage::createMethodCall(watcher_.items.constLast(), QStringLiteral("/StatusNotifierItem"),
                                           QStringLiteral("org.kde.StatusNotifierItem"), QStringLiteral("Activate"));
        activate.setArguments({pointer.x(), pointer.y()});
        QCOMPARE(callAndWait(activate).type(), QDBusMessage::ReplyMessage);
        QTRY_COMPARE_WITH_TIMEOUT(underPointer(), 1, 20000);
    }

    // Track, chapter, menu and title names are text: a panel shows them as they
    // are, with no access key made of an "&" or an "_" in them.
    void namesAreShownAsTheyAre()
    {
        startPanel();
        server_.start(QStringLiteral(QUORSM_PATH), QStringList());
        QTRY_VERIFY_WITH_TIMEOUT(serverRunning(), 20000);
        const QStringList names{QStringLiteral("Rock & Roll_2"), QStringLiteral("Signs & Songs"),
                                QStringLiteral("mov_text"),      QStringLiteral("__init__ && more"),
                                QStringLiteral("Q&A"),           QStringLiteral("A_&_B")};
        std::unique_ptr<client::SettingsManagerProxy> proxy;
        whileServing([&] {
            client::ClassActivator activator;
            client::ActivatedObject object;
            if (com::succeeded(
                    activator.createInstance(com::CLSID_QuorSettingsManager, com::IID_IQuorSettingsManager, &object))) {
                proxy = std::make_unique<client::SettingsManagerProxy>(object);
                QString name;
                proxy->RegisterDecoder(&name, ::getpid());
                proxy->RegisterDemux(&name, ::getpid());
                proxy->SetTitle(names.at(0));
                proxy->AddAudioTrack(1, names.at(1), QStringLiteral("en"));
                proxy->AddSubtitleTrack(1, names.at(2), QStringLiteral("en"));
                proxy->AddMenu(1, names.at(3));
                proxy->AddChapter(1, names.at(4));
                proxy->AddChapter(2, names.at(5));
                proxy->ContentsComplete();
            }
        });
        QVERIFY(proxy != nullptr);
        QTRY_COMPARE_WITH_TIMEOUT(watcher_.items.size(), 1, 20000);

        QList<MenuEntry> entries;
        QTRY_VERIFY_WITH_TIMEOUT((entries.clear(), collectEntries(exportedMenu(), entries), entries.size() > 20),
                                 20000);
        QStringList shown;
        for (const MenuEntry& entry : entries) {
            const ShownLabel label = shownLabel(entry.label());
            if (names.contains(label.text)) {
                QVERIFY2(!label.accessKey, qPrintable(entry.label()));
                shown.append(label.text);
            }
        }
        QCOMPARE(shown, names);

        whileServing([&proxy] { proxy->releaseAll(); });
    }

    // A player that stops (both clients unregister) and plays again in the same
    // process takes the icon away and brings a new one: a new item, whose
    // menu is exported and answers as the first one's did.
    void iconShownAgainIsAnItemAgain()
    {
        startPanel();
        server_.start(QStringLiteral(QUORSM_PATH), QStringList());
        QTRY_VERIFY_WITH_TIMEOUT(serverRunning(), 20000);
        std::unique_ptr<client::SettingsManagerProxy> proxy;
        const auto registerPlayer = [&proxy] {
            QString name;
            proxy->RegisterDecoder(&name, ::getpid());
            proxy->RegisterDemux(&name, ::getpid());
        };
        whileServing([&] {
            client::ClassActivator activator;
            client::ActivatedObject object;
            if (com::succeeded(
                    activator.createInstance(com::CLSID_QuorSettingsManager, com::IID_IQuorSettingsManager, &object))) {
                proxy = std::make_unique<client::SettingsManagerProxy>(object);
                registerPlayer();
            }
        });
        QVERIFY(proxy != nullptr);
        QTRY_COMPARE_WITH_TIMEOUT(watcher_.items.size(), 1, 20000);
        const QString first = watcher_.items.constFirst();

        whileServing([&proxy] {
            proxy->UnregisterDemux();
            proxy->UnregisterDecoder();
        });
        QTRY_VERIFY_WITH_TIMEOUT(!QDBusConnection::sessionBus().interface()->isServiceRegistered(first).value(), 20000);
        whileServing(registerPlayer);
        QTRY_COMPARE_WITH_TIMEOUT(watcher_.items.size(), 2, 20000);
        QVERIFY(watcher_.items.constLast() != first);
        QVERIFY(menuPath() != QStringLiteral("/NO_DBUSMENU"));
        MenuEntry menu;
        QTRY_VERIFY_WITH_TIMEOUT((menu = exportedMenu()).find(QStringLiteral("Quor Menu Navigator")) != nullptr, 20000);
        QCOMPARE(menu.labels(),
                 (QStringList{QStringLiteral("Quor Settings Manager"), QStringLiteral("Quor Menu Navigator"),
                              QStringLiteral("Audio Tracks"), QStringLiteral("Subtitle Tracks"),
                              QStringLiteral("Menus"), QStringLiteral("Chapters"),
                              QStringLiteral("Video Information..."), QStringLiteral("Quor Toolbar Settings...")}));
        QCOMPARE(toggleStateOf(menu, QStringLiteral("Quor Menu Navigator")), 0);
        click(menu.find(QStringLiteral("Quor Menu Navigator"))->id);
        QTRY_COMPARE_WITH_TIMEOUT(toggleStateOf(exportedMenu(), QStringLiteral("Quor Menu Navigator")), 1, 10000);

        whileServing([&proxy] { proxy->releaseAll(); });
    }
};

QTEST_GUILESS_MAIN(StatusNotifierTrayTest)
#include "StatusNotifierTrayTest.moc"
