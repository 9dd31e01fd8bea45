// The menu as a StatusNotifierItem panel reads it over dbusmenu: the labels
// of the entries' texts, the layout with its submenus, check marks and
// enabling, the clicks that come back, and the news of changes.

#include "platform/detail/DBusMenuExporter.h"

#include <QAction>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QWidgetAction>

using quor::platform::detail::DBusMenuExporter;
using quor::platform::detail::DBusMenuLayout;

namespace {

QStringList labels(const DBusMenuLayout& layout)
{
    QStringList result;
    for (const DBusMenuLayout& child : layout.children) {
        result << (child.properties.value(QStringLiteral("type")) == QStringLiteral("separator")
                       ? QStringLiteral("-")
                       : child.properties.value(QStringLiteral("label")).toString());
    }
    return result;
}

// The entry labelled `label` among the layout's children; null when there is none.
const DBusMenuLayout* child(const DBusMenuLayout& layout, const QString& label)
{
    for (const DBusMenuLayout& entry : layout.children) {
        if (entry.properties.value(QStringLiteral("label")) == label) {
            return &entry;
        }
    }
    return nullptr;
}

QMenu* addSubmenu(QMenu& menu, const QString& title, int entries)
{
    QMenu* submenu = menu.addMenu(title);
    for (int i = 0; i < entries; ++i) {
        QAction* entry = submenu->addAction(QStringLiteral("%1 %2").arg(title).arg(i));
        entry->setCheckable(true);
    }
    return submenu;
}

} // namespace

class DBusMenuExporterTest : public QObject {
    Q_OBJECT

private slots:
    // The menu's text, as QMenu reads it, becomes the label that a panel
    // shows the same way: "&&" an ampersand, "&x" the access key x, "_" an
    // underscore.
    void labelShowsWhatTheMenuShows_data()
    {
        QTest::addColumn<QString>("menuText");
        QTest::addColumn<QString>("label");
        QTest::newRow("plain") << "Deutsch 5.1"
                               << "Deutsch 5.1";
        QTest::newRow("escaped ampersand") << "Signs && Songs"
                                           << "Signs & Songs";
        QTest::newRow("two escaped ampersands") << "A && B && C"
                                                << "A & B & C";
        QTest::newRow("underscore") << "mov_text"
                                    << "mov__text";
        QTest::newRow("underscores and ampersand") << "__init__ && more"
                                                   << "____init____ & more";
        QTest::newRow("access key") << "&Open"
                                    << "_Open";
        QTest::newRow("ampersand at the end") << "Rock &"
                                              << "Rock ";
        QTest::newRow("empty") << ""
                               << "";
    }
    void labelShowsWhatTheMenuShows()
    {
        QFETCH(QString, menuText);
        QFETCH(QString, label);
        QCOMPARE(DBusMenuExporter::labelOf(menuText), label);
    }

    // The layout: entries in menu order, separators, submenus with their
    // entries, check marks, disabled entries; widget entries stay behind.
    void layoutFollowsTheMenu()
    {
        QMenu menu;
        menu.addAction(new QWidgetAction(&menu));
        QAction* title = menu.addAction(QStringLiteral("Tom && Jerry"));
        title->setEnabled(false);
        menu.addSeparator();
        QMenu* audio = menu.addMenu(QStringLiteral("Audio Tracks"));
        QAction* off = audio->addAction(QStringLiteral("Off"));
        off->setCheckable(true);
        QAction* track = audio->addAction(QStringLiteral("mov_text"));
        track->setCheckable(true);
        track->setChecked(true);

        DBusMenuExporter exporter(&menu);
        DBusMenuLayout layout;
        exporter.GetLayout(0, -1, {}, layout);
        QCOMPARE(labels(layout), (QStringList{"Tom & Jerry", "-", "Audio Tracks"}));
        QCOMPARE(layout.children.at(0).properties.value("enabled"), QVariant(false));
        const DBusMenuLayout& submenu = layout.children.at(2);
        QCOMPARE(submenu.properties.value("children-display"), QVariant("submenu"));
        QCOMPARE(labels(submenu), (QStringList{"Off", "mov__text"}));
        QCOMPARE(submenu.children.at(0).properties.value("toggle-type"), QVariant("checkmark"));
        QCOMPARE(submenu.children.at(0).properties.value("toggle-state"), QVariant(0));
        QCOMPARE(submenu.children.at(1).properties.value("toggle-state"), QVariant(1));

        // A depth of 1 stops below the first level; a submenu's own layout
        // is asked by its id.
        DBusMenuLayout shallow;
        exporter.GetLayout(0, 1, {}, shallow);
        QVERIFY(shallow.children.at(2).children.isEmpty());
        DBusMenuLayout audioOnly;
        exporter.GetLayout(submenu.id, -1, {}, audioOnly);
        QCOMPARE(labels(audioOnly), (QStringList{"Off", "mov__text"}));
    }

    // A click triggers the entry once the call is answered; a click on an
    // unknown or disabled entry does nothing.
    void clickTriggersTheEntry()
    {
        QMenu menu;
        QAction* entry = menu.addAction(QStringLiteral("Video Information..."));
        QAction* disabled = menu.addAction(QStringLiteral("Chapters"));
        disabled->setEnabled(false);
        QSignalSpy triggered(entry, &QAction::triggered);
        QSignalSpy disabledTriggered(disabled, &QAction::triggered);
        DBusMenuExporter exporter(&menu);
        DBusMenuLayout layout;
        exporter.GetLayout(0, -1, {}, layout);

        exporter.Event(layout.children.at(0).id, QStringLiteral("clicked"), QDBusVariant(0), 0);
        exporter.Event(layout.children.at(1).id, QStringLiteral("clicked"), QDBusVariant(0), 0);
        exporter.Event(layout.children.at(0).id, QStringLiteral("hovered"), QDBusVariant(0), 0);
        QCOMPARE(exporter.EventGroup({{12345, QStringLiteral("clicked"), QDBusVariant(0), 0}}), QList<int>{12345});
        QCOMPARE(triggered.count(), 0);
        QTRY_COMPARE(triggered.count(), 1);
        QCOMPARE(disabledTriggered.count(), 0);
    }

    // Changes to the menu and its submenus, however many at once, go out as
    // one new revision of the layout.
    void changesGoOutAsOneNewRevision()
    {
        QMenu menu;
        QMenu* chapters = menu.addMenu(QStringLiteral("Chapters"));
        DBusMenuExporter exporter(&menu);
        DBusMenuLayout layout;
        const uint first = exporter.GetLayout(0, -1, {}, layout);
        QSignalSpy updated(&exporter, &DBusMenuExporter::LayoutUpdated);
        QTRY_COMPARE(updated.count(), 1); // the menu handed over
        updated.clear();

        for (int i = 0; i < 5; ++i) {
            chapters->addAction(QStringLiteral("Chapter %1").arg(i));
        }
        QTRY_COMPARE(updated.count(), 1);
        QCoreApplication::processEvents();
        QCOMPARE(updated.count(), 1);
        const uint revision = exporter.GetLayout(0, -1, {}, layout);
        QVERIFY(revision > first);
        QCOMPARE(updated.constFirst().at(0).toUInt(), revision);
        QCOMPARE(labels(layout.children.at(0)).size(), 5);
    }

    // An entry once told disabled (or hidden) is told its state in every
    // later layout, its return to the default included: a panel that keeps
    // its entries between layouts would otherwise keep it disabled.
    void defaultsComeBackInLaterLayouts_data()
    {
        QTest::addColumn<QString>("property");
        QTest::addColumn<bool>("withNewEntry");
        QTest::newRow("enabled") << "enabled" << false;
        QTest::newRow("enabled, with a new entry") << "enabled" << true;
        QTest::newRow("visible") << "visible" << false;
        QTest::newRow("visible, with a new entry") << "visible" << true;
    }
    void defaultsComeBackInLaterLayouts()
    {
        QFETCH(QString, property);
        QFETCH(bool, withNewEntry);
        QMenu menu;
        QMenu* chapters = menu.addMenu(QStringLiteral("Chapters"));
        QAction* entry = chapters->menuAction();
        const auto set = [&](bool on) { property == "enabled" ? entry->setEnabled(on) : entry->setVisible(on); };
        set(false);
        DBusMenuExporter exporter(&menu);
        DBusMenuLayout layout;
        exporter.GetLayout(0, -1, {}, layout);
        QCOMPARE(layout.children.at(0).properties.value(property), QVariant(false));

        set(true);
        if (withNewEntry) {
            chapters->addAction(QStringLiteral("Chapter 1"));
        }
        QTest::qWait(20);
        exporter.GetLayout(0, -1, {}, layout);
        QCOMPARE(layout.children.at(0).properties.value(property), QVariant(true));
    }

    // A submenu of more entries than the bound comes without them, marked a
    // submenu, until a panel opens it, whichever way it does; from then on
    // every layout has its entries in order, until they change. One at the
    // bound, and the main menu, always come in full.
    void bigSubmenusWaitUntilOpened_data()
    {
        QTest::addColumn<QString>("opening");
        QTest::newRow("AboutToShow, then the whole tree") << "AboutToShow";
        QTest::newRow("AboutToShowGroup, then the whole tree") << "AboutToShowGroup";
        QTest::newRow("the submenu's own layout") << "GetLayout";
    }
    void bigSubmenusWaitUntilOpened()
    {
        QFETCH(QString, opening);
        QMenu menu;
        addSubmenu(menu, QStringLiteral("Chapters"), DBusMenuExporter::inlineBound);
        QMenu* audio = addSubmenu(menu, QStringLiteral("Audio"), DBusMenuExporter::inlineBound + 1);
        DBusMenuExporter exporter(&menu);
        QSignalSpy layoutUpdated(&exporter, &DBusMenuExporter::LayoutUpdated);
        QTRY_COMPARE(layoutUpdated.count(), 1); // the menu handed over
        layoutUpdated.clear();

        DBusMenuLayout layout;
        exporter.GetLayout(0, -1, {}, layout);
        QCOMPARE(labels(layout), (QStringList{"Chapters", "Audio"}));
        QCOMPARE(labels(layout.children.at(0)).size(), DBusMenuExporter::inlineBound);
        const DBusMenuLayout* held = child(layout, QStringLiteral("Audio"));
        QVERIFY(held->children.isEmpty());
        QCOMPARE(held->properties.value("children-display"), QVariant("submenu"));
        const int chaptersId = layout.children.at(0).id;
        QCOMPARE(exporter.AboutToShow(chaptersId), false);

        QStringList expected;
        for (int i = 0; i <= DBusMenuExporter::inlineBound; ++i) {
            expected << QStringLiteral("Audio %1").arg(i);
        }
        const int audioId = held->id;
        const auto open = [&] {
            QList<int> errors;
            if (opening == "AboutToShow") {
                QCOMPARE(exporter.AboutToShow(audioId), true);
                QCOMPARE(exporter.AboutToShow(audioId), false);
            } else if (opening == "AboutToShowGroup") {
                QCOMPARE(exporter.AboutToShowGroup({chaptersId, audioId}, errors), QList<int>{audioId});
                QCOMPARE(exporter.AboutToShowGroup({audioId}, errors), QList<int>());
                QVERIFY(errors.isEmpty());
            } else {
                DBusMenuLayout own;
                exporter.GetLayout(audioId, 1, {}, own);
                QCOMPARE(labels(own), expected);
                QCOMPARE(exporter.AboutToShow(audioId), false);
            }
        };
        open();
        exporter.GetLayout(0, -1, {}, layout);
        QCOMPARE(labels(*child(layout, QStringLiteral("Audio"))), expected);

        // Its entries change: one new layout, where it waits again.
        audio->addAction(QStringLiteral("Audio added"));
        QTRY_COMPARE(layoutUpdated.count(), 1);
        exporter.GetLayout(0, -1, {}, layout);
        held = child(layout, QStringLiteral("Audio"));
        QCOMPARE(held->id, audioId);
        QVERIFY(held->children.isEmpty());
        QCOMPARE(labels(layout.children.at(0)).size(), DBusMenuExporter::inlineBound);
        expected << QStringLiteral("Audio added");
        open();
        exporter.GetLayout(0, -1, {}, layout);
        QCOMPARE(labels(*child(layout, QStringLiteral("Audio"))), expected);
    }

    // Entries a panel was given work on while their submenu waits for the
    // next opening: check marks go out as property updates and are read
    // with GetGroupProperties, clicks trigger the entry.
    void entriesOfAWaitingSubmenuKeepWorking()
    {
        QMenu menu;
        QMenu* audio = addSubmenu(menu, QStringLiteral("Audio"), DBusMenuExporter::inlineBound + 1);
        QAction* track = audio->actions().at(7);
        QSignalSpy triggered(track, &QAction::triggered);
        DBusMenuExporter exporter(&menu);
        DBusMenuLayout layout;
        exporter.GetLayout(0, -1, {}, layout);
        const int audioId = layout.children.at(0).id;
        DBusMenuLayout own;
        exporter.GetLayout(audioId, 1, {}, own);
        const int trackId = own.children.at(7).id;
        QSignalSpy layoutUpdated(&exporter, &DBusMenuExporter::LayoutUpdated);
        QSignalSpy propertiesUpdated(&exporter, &DBusMenuExporter::ItemsPropertiesUpdated);
        audio->addAction(QStringLiteral("Audio added"));
        QTRY_COMPARE(layoutUpdated.count(), 1);
        exporter.GetLayout(0, -1, {}, layout);
        QVERIFY(layout.children.at(0).children.isEmpty());

        track->setChecked(true);
        QTRY_COMPARE(propertiesUpdated.count(), 1);
        const auto updated = propertiesUpdated.constFirst().at(0).value<quor::platform::detail::DBusMenuItemList>();
        QCOMPARE(updated.size(), 1);
        QCOMPARE(updated.at(0).id, trackId);
        QCOMPARE(updated.at(0).properties.value("toggle-state"), QVariant(1));
        const auto read = exporter.GetGroupProperties({trackId}, {});
        QCOMPARE(read.size(), 1);
        QCOMPARE(read.at(0).properties.value("label"), QVariant("Audio 7"));
        QCOMPARE(read.at(0).properties.value("toggle-state"), QVariant(1));
        exporter.Event(trackId, QStringLiteral("clicked"), QDBusVariant(0), 0);
        QTRY_COMPARE(triggered.count(), 1);
        QCOMPARE(layoutUpdated.count(), 1);
    }

    // A change of what an entry shows, however many at once, goes out as
    // one property update of the entries changed, and the layout stays;
    // a change that shows nothing new (a tool tip, a mark set again) sends
    // nothing.
    void propertyChangesGoOutAsOneUpdate()
    {
        QMenu menu;
        QMenu* audio = menu.addMenu(QStringLiteral("Audio Tracks"));
        QList<QAction*> tracks;
        for (int i = 0; i < 3; ++i) {
            tracks << audio->addAction(QStringLiteral("Track %1").arg(i));
            tracks.last()->setCheckable(true);
        }
        tracks.first()->setChecked(true);
        DBusMenuExporter exporter(&menu);
        DBusMenuLayout layout;
        exporter.GetLayout(0, -1, {}, layout);
        QSignalSpy layoutUpdated(&exporter, &DBusMenuExporter::LayoutUpdated);
        QSignalSpy propertiesUpdated(&exporter, &DBusMenuExporter::ItemsPropertiesUpdated);
        QTRY_COMPARE(layoutUpdated.count(), 1); // the menu handed over
        layoutUpdated.clear();

        tracks.at(0)->setChecked(false);
        tracks.at(2)->setChecked(true);
        tracks.at(2)->setToolTip(QStringLiteral("Chosen in the tray"));
        QTRY_COMPARE(propertiesUpdated.count(), 1);
        QCoreApplication::processEvents();
        QCOMPARE(propertiesUpdated.count(), 1);
        QCOMPARE(layoutUpdated.count(), 0);
        const auto updated = propertiesUpdated.constFirst().at(0).value<quor::platform::detail::DBusMenuItemList>();
        QCOMPARE(updated.size(), 2);
        const DBusMenuLayout& submenu = layout.children.at(0);
        QCOMPARE(updated.at(0).id, submenu.children.at(0).id);
        QCOMPARE(updated.at(0).properties.value("toggle-state"), QVariant(0));
        QCOMPARE(updated.at(1).id, submenu.children.at(2).id);
        QCOMPARE(updated.at(1).properties.value("toggle-state"), QVariant(1));

        propertiesUpdated.clear();
        tracks.at(2)->setToolTip(QStringLiteral("Chosen in the player"));
        tracks.at(1)->setChecked(true);
        tracks.at(1)->setChecked(false);
        QTest::qWait(50);
        QCOMPARE(propertiesUpdated.count() + layoutUpdated.count(), 0);
    }
};

QTEST_MAIN(DBusMenuExporterTest)
#include "DBusMenuExporterTest.moc"
