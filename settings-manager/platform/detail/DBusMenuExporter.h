#pragma once

#include <QDBusArgument>
#include <QDBusVariant>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QVariantMap>

class QAction;
class QMenu;

namespace quor::platform::detail {

// One entry of an exported menu with its entries below it, as GetLayout
// answers it: (ia{sv}av).
struct DBusMenuLayout {
    int id = 0;
    QVariantMap properties;
    QList<DBusMenuLayout> children;
};

// The properties of one entry, (ia{sv}), as GetGroupProperties answers them.
struct DBusMenuItem {
    int id = 0;
    QVariantMap properties;
};
using DBusMenuItemList = QList<DBusMenuItem>;

// Properties no longer set on an entry, (ias).
struct DBusMenuItemKeys {
    int id = 0;
    QStringList names;
};
using DBusMenuItemKeysList = QList<DBusMenuItemKeys>;

// One event of EventGroup, (isvu).
struct DBusMenuEvent {
    int id = 0;
    QString eventId;
    QDBusVariant data;
    uint timestamp = 0;
};
using DBusMenuEventList = QList<DBusMenuEvent>;

// A QMenu exported over com.canonical.dbusmenu, the menu protocol of
// StatusNotifierItem panels: its entries, submenus, check marks, enabling and
// visibility, read from the menu whenever a panel asks, and "clicked" events
// that trigger the entry as a click in the menu does. Widget entries do not
// travel. Properties at their protocol defaults (enabled, visible) are left
// out of layouts, as the protocol allows, until the entry has once been told
// disabled or hidden: from then on every layout says it, since panels that
// keep their entries between layouts (libdbusmenu-qt's) leave a property
// that a layout does not name as it was.
//
// Changes are told once a burst of them is over (the menus are built entry by
// entry in one go): entries added to or removed from the menu or a submenu
// as one new layout revision, which the panels read again; otherwise the
// entries whose label, check mark, enabling or visibility differ from what
// the panels were last given, in one ItemsPropertiesUpdated. A change that
// shows nothing new (a tool tip, a mark set again) tells nothing.
//
// A submenu of more than inlineBound entries goes into layouts without them
// (its entry still says "children-display": "submenu") until a panel opens
// it: AboutToShow or AboutToShowGroup of it answers that the panel must read
// again, and from then on layouts carry its entries. GetLayout asked for the
// submenu itself always carries them and counts as opening it. Once its
// entries change (a submenu built again), it waits again for the next
// opening. So a panel that reads the whole tree at every change (GTK's)
// reads thousands of tracks only when the user opens their submenu; one
// that reads submenus by their ids (libdbusmenu-qt's: lxqt-panel reads each
// submenu so, the pages after the first of a big one too, one after the
// other, right after every new revision) gets them in full as before.
// Entries a panel was given keep their ids, updates and clicks while their
// submenu waits; those it was never given have no id and tell it nothing.
//
// Labels are the entries' texts as the menu shows them: "&&" is an "&", an
// "&" marks the next letter as the access key (dbusmenu's "_"), and an "_"
// is an underscore ("__" on the wire). So a name shown literally in the menu
// (its "&" written "&&") is shown literally by the panel.
class DBusMenuExporter : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "com.canonical.dbusmenu")
    Q_PROPERTY(uint Version READ version)
    Q_PROPERTY(QString TextDirection READ textDirection)
    Q_PROPERTY(QString Status READ status)
    Q_PROPERTY(QStringList IconThemePath READ iconThemePath)

public:
    // The entries up to which a submenu goes into every layout in full. A
    // disc has at most 99 titles and 99 chapters in a title, 8 audio and 32
    // subtitle streams, so an ordinary movie's and a DVD's submenus stay in
    // line, "Off", separators and the settings entry included. A layout of
    // four such submenus is about 400 entries, an eighth of the 3,000 whose
    // layout added some 45 ms to a build (menu_export_benchmark).
    static constexpr int inlineBound = 100;

    // The menu is not owned; null exports an empty menu.
    explicit DBusMenuExporter(QMenu* menu, QObject* parent = nullptr);
    ~DBusMenuExporter() override;

    void setMenu(QMenu* menu);

    // The dbusmenu label of a menu entry's text (see above).
    static QString labelOf(const QString& menuText);
    static void registerTypes();

    uint version() const { return 3; }
    QString textDirection() const;
    QString status() const { return QStringLiteral("normal"); }
    QStringList iconThemePath() const { return {}; }

public slots:
    uint GetLayout(int parentId, int recursionDepth, const QStringList& propertyNames,
                   quor::platform::detail::DBusMenuLayout& layout);
    quor::platform::detail::DBusMenuItemList GetGroupProperties(const QList<int>& ids,
                                                                const QStringList& propertyNames);
    QDBusVariant GetProperty(int id, const QString& name);
    void Event(int id, const QString& eventId, const QDBusVariant& data, uint timestamp);
    QList<int> EventGroup(const quor::platform::detail::DBusMenuEventList& events);
    bool AboutToShow(int id);
    QList<int> AboutToShowGroup(const QList<int>& ids, QList<int>& idErrors);

signals:
    void ItemsPropertiesUpdated(const quor::platform::detail::DBusMenuItemList& updatedProps,
                                const quor::platform::detail::DBusMenuItemKeysList& removedProps);
    void LayoutUpdated(uint revision, int parent);
    void ItemActivationRequested(int id, uint timestamp);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // What a panel shows of an entry.
    struct Shown {
        QString label;
        bool separator = false;
        bool enabled = true;
        bool visible = true;
        bool submenu = false;
        bool checkable = false;
        bool radio = false;
        bool checked = false;
        bool operator==(const Shown&) const = default;
    };
    struct Known {
        QPointer<QAction> action;
        QAction* key = nullptr; // the action's entry in ids_
        // Whether a panel has been told the entry disabled, or hidden.
        bool toldDisabled = false;
        bool toldHidden = false;
    };

    int idOf(QAction* action);
    QAction* actionOf(int id) const;
    QMenu* menuOf(int id) const;
    static Shown shownOf(const QAction& action);
    // The properties of an entry; "enabled" and "visible" at their defaults
    // only when asked for.
    static QVariantMap propertiesOf(const Shown& shown, bool withEnabled, bool withVisible);
    QVariantMap told(int id, const QAction& action);
    // `asked` is the entry whose layout the panel asked for.
    DBusMenuLayout layoutOf(int id, QMenu* menu, int depth, int asked);
    // Whether a layout leaves the submenu's entries out until it is opened.
    bool heldBack(int id, const QMenu& menu) const;
    // Marks a held-back submenu opened; whether it was held back.
    bool open(int id);
    // The submenus of `menu`'s entries wait for their next opening.
    void menuChanged(const QObject* menu);
    void watch(QMenu* menu);
    void forgetGone();
    void changed();
    void tell();
    bool trigger(int id, const QString& eventId);

    QPointer<QMenu> menu_;
    QHash<QAction*, int> ids_;
    QHash<int, Known> actions_;
    // What the panels were last given of each entry they read.
    QHash<int, Shown> shown_;
    QList<QPointer<QMenu>> watched_;
    // The big submenus opened since their entries last changed, by entry id.
    QSet<int> opened_;
    // The entries changed since the panels were last told, by the change.
    QHash<QAction*, QPointer<QAction>> changedEntries_;
    int lastId_ = 0;
    uint revision_ = 1;
    bool updatePending_ = false;
    bool layoutChanged_ = false;
    // Whether an entry has left a menu since the gone ones were last forgotten.
    bool entriesLeft_ = false;
};

QDBusArgument& operator<<(QDBusArgument& argument, const DBusMenuLayout& layout);
const QDBusArgument& operator>>(const QDBusArgument& argument, DBusMenuLayout& layout);
QDBusArgument& operator<<(QDBusArgument& argument, const DBusMenuItem& item);
const QDBusArgument& operator>>(const QDBusArgument& argument, DBusMenuItem& item);
QDBusArgument& operator<<(QDBusArgument& argument, const DBusMenuItemKeys& keys);
const QDBusArgument& operator>>(const QDBusArgument& argument, DBusMenuItemKeys& keys);
QDBusArgument& operator<<(QDBusArgument& argument, const DBusMenuEvent& event);
const QDBusArgument& operator>>(const QDBusArgument& argument, DBusMenuEvent& event);

} // namespace quor::platform::detail

Q_DECLARE_METATYPE(quor::platform::detail::DBusMenuLayout)
Q_DECLARE_METATYPE(quor::platform::detail::DBusMenuItem)
Q_DECLARE_METATYPE(quor::platform::detail::DBusMenuItemKeys)
Q_DECLARE_METATYPE(quor::platform::detail::DBusMenuEvent)
