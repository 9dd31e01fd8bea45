/*
 * Offers a QMenu to D-Bus panels: reads turn its live actions into layouts and property maps, and
 * click events come back to trigger the actions. GetLayout walks the tree through layoutOf, which
 * gives actions their ids, records in shown_ what was handed out and watches the menus it reaches.
 * Later events of those menus pass through eventFilter into flags and changedEntries_, and one
 * queued call of tell turns them into a signal after comparing the live actions with shown_. A
 * menu is watched only once a layout has reached it, so changes are announced to panels that read
 * first and listen afterwards.
 */
#include "platform/detail/DBusMenuExporter.h"

#include <QAction>
#include <QActionEvent>
#include <QActionGroup>
#include <QDBusMetaType>
#include <QEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QWidgetAction>

#include <algorithm>
#include <utility>

namespace quor::platform::detail {

DBusMenuExporter::DBusMenuExporter(QMenu* menu, QObject* parent) : QObject(parent)
{
    // Has to come before the object is used on the bus: QtDBus cannot marshal a custom type that
    // was not registered.
    registerTypes();
    // A null menu equals the initial menu_, so setMenu returns at once and no update is queued.
    setMenu(menu);
}

// Nothing to undo by hand: Qt drops the queued calls and event filters of a destroyed object.
DBusMenuExporter::~DBusMenuExporter() = default;

void DBusMenuExporter::registerTypes()
{
    // The static makes the registration run once per process, however many exporters are built.
    static const bool registered = [] {
        qDBusRegisterMetaType<DBusMenuLayout>();
        qDBusRegisterMetaType<DBusMenuItem>();
        qDBusRegisterMetaType<DBusMenuItemList>();
        qDBusRegisterMetaType<DBusMenuItemKeys>();
        qDBusRegisterMetaType<DBusMenuItemKeysList>();
        qDBusRegisterMetaType<DBusMenuEvent>();
        qDBusRegisterMetaType<DBusMenuEventList>();
        // The signals and slots name the lists by these names, by which the
        // bus looks their types up.
        qRegisterMetaType<DBusMenuItemList>("quor::platform::detail::DBusMenuItemList");
        qRegisterMetaType<DBusMenuItemKeysList>("quor::platform::detail::DBusMenuItemKeysList");
        qRegisterMetaType<DBusMenuEventList>("quor::platform::detail::DBusMenuEventList");
        return true;
    }();
    (void)registered;
}

void DBusMenuExporter::setMenu(QMenu* menu)
{
    if (menu_ == menu) {
        return;
    }
    menu_ = menu;
    // Another menu means other entries throughout, so tell announces a new layout instead of
    // comparing entries; the old menu's actions may be gone too, hence entriesLeft_.
    layoutChanged_ = true;
    entriesLeft_ = true;
    changed();
}

// Walks the text once, one character of lookahead deciding what an "&" means. For example "&File_1
// && more" becomes "_File__1 & more", and a lone "&" at the very end yields nothing.
QString DBusMenuExporter::labelOf(const QString& menuText)
{
    QString label;
    label.reserve(menuText.size());
    for (qsizetype i = 0; i < menuText.size(); ++i) {
        const QChar c = menuText.at(i);
        if (c == u'_') {
            label += QLatin1String("__");
        } else if (c != u'&') {
            label += c;
        } else if (i + 1 < menuText.size() && menuText.at(i + 1) == u'&') {
            label += u'&';
            // Skips the second "&" of the pair, which would otherwise be read as the start of an
            // access key.
            ++i;
        } else if (i + 1 < menuText.size()) {
            label += u'_'; // the access key: the next character follows as it is
        }
    }
    return label;
}

QString DBusMenuExporter::textDirection() const
{
    return QGuiApplication::layoutDirection() == Qt::RightToLeft ? QStringLiteral("rtl") : QStringLiteral("ltr");
}

// An action keeps its id while it lives; one made later at the same address
// gets a new one.
int DBusMenuExporter::idOf(QAction* action)
{
    // The address alone does not prove identity: the QPointer kept in actions_ turns null when its
    // action dies, so a new action at a reused address fails the comparison and falls through to a
    // fresh id.
    const auto known = ids_.constFind(action);
    if (known != ids_.constEnd() && actions_.value(*known).action == action) {
        return *known;
    }
    // Ids start at 1, since 0 stands for the root menu, and are not handed out again after their
    // action is gone.
    const int id = ++lastId_;
    ids_.insert(action, id);
    actions_.insert(id, Known{action, action});
    return id;
}

// The entries whose action is gone, forgotten.
void DBusMenuExporter::forgetGone()
{
    for (auto it = actions_.begin(); it != actions_.end();) {
        if (it->action.isNull()) {
            const auto key = ids_.constFind(it->key);
            // The address may belong to a newer action by now. If id 5 died and its address was
            // reused for id 9, forgetting 5 must leave the ids_ entry pointing at 9.
            if (key != ids_.constEnd() && *key == it.key()) {
                ids_.erase(key);
            }
            shown_.remove(it.key());
            opened_.remove(it.key());
            it = actions_.erase(it);
        } else {
            ++it;
        }
    }
}

QAction* DBusMenuExporter::actionOf(int id) const
{
    // An unknown id gives a default Known, whose action is null, so unknown and destroyed entries
    // look the same to callers.
    return actions_.value(id).action.data();
}

QMenu* DBusMenuExporter::menuOf(int id) const
{
    if (id == 0) {
        return menu_.data();
    }
    const QAction* action = actionOf(id);
    return action == nullptr ? nullptr : action->menu();
}

// Takes a snapshot that can be compared with ==; a field left out here is one whose change tell
// does not notice.
DBusMenuExporter::Shown DBusMenuExporter::shownOf(const QAction& action)
{
    Shown shown;
    shown.visible = action.isVisible();
    if (action.isSeparator()) {
        shown.separator = true;
        // The other fields stay at their defaults, so a change of a separator's text or enabling
        // does not count as a difference.
        return shown;
    }
    shown.label = labelOf(action.text());
    shown.enabled = action.isEnabled();
    shown.submenu = action.menu() != nullptr;
    shown.checkable = action.isCheckable();
    if (shown.checkable) {
        const QActionGroup* group = action.actionGroup();
        // Only an exclusive group makes a radio mark; a checkable action without a group, or in a
        // non-exclusive one, gets a check mark.
        shown.radio = group != nullptr && group->isExclusive();
        shown.checked = action.isChecked();
    }
    return shown;
}

QVariantMap DBusMenuExporter::propertiesOf(const Shown& shown, bool withEnabled, bool withVisible)
{
    QVariantMap properties;
    if (shown.separator) {
        properties.insert(QStringLiteral("type"), QStringLiteral("separator"));
    } else {
        properties.insert(QStringLiteral("label"), shown.label);
        if (!shown.enabled || withEnabled) {
            properties.insert(QStringLiteral("enabled"), shown.enabled);
        }
        if (shown.submenu) {
            properties.insert(QStringLiteral("children-display"), QStringLiteral("submenu"));
        }
        if (shown.checkable) {
            properties.insert(QStringLiteral("toggle-type"),
                              shown.radio ? QStringLiteral("radio") : QStringLiteral("checkmark"));
            properties.insert(QStringLiteral("toggle-state"), shown.checked ? 1 : 0);
        }
    }
    // Outside the branch above because separators can be hidden too.
    if (!shown.visible || withVisible) {
        properties.insert(QStringLiteral("visible"), shown.visible);
    }
    return properties;
}

// The properties of an entry as a panel is given them, kept as what it shows.
QVariantMap DBusMenuExporter::told(int id, const QAction& action)
{
    const Shown shown = shownOf(action);
    shown_.insert(id, shown);
    Known& known = actions_[id];
    // These flags are set and never cleared, and before the properties are built, so this answer
    // already follows them. An entry told disabled and later enabled again still gets "enabled":
    // true in its next layout.
    known.toldDisabled |= !shown.enabled;
    known.toldHidden |= !shown.visible;
    return propertiesOf(shown, known.toldDisabled, known.toldHidden);
}

void DBusMenuExporter::watch(QMenu* menu)
{
    for (const QPointer<QMenu>& known : std::as_const(watched_)) {
        if (known == menu) {
            return;
        }
    }
    // QPointers of destroyed menus have turned null; dropping them here keeps the list from
    // growing as submenus are rebuilt.
    watched_.removeAll(nullptr);
    watched_.append(menu);
    menu->installEventFilter(this);
}

bool DBusMenuExporter::heldBack(int id, const QMenu& menu) const
{
    // The root is never held back. The size counts separators and widget entries too: with a bound
    // of 100, a submenu of 100 actions goes in line and one of 101 waits.
    return id != 0 && menu.actions().size() > inlineBound && !opened_.contains(id);
}

// True only for the call that changes something: a second one finds the id in opened_ and returns
// false, so a panel is not told to read again for nothing.
bool DBusMenuExporter::open(int id)
{
    const QMenu* menu = menuOf(id);
    if (menu == nullptr || !heldBack(id, *menu)) {
        return false;
    }
    opened_.insert(id);
    return true;
}

void DBusMenuExporter::menuChanged(const QObject* menu)
{
    for (auto it = opened_.begin(); it != opened_.end();) {
        const QAction* action = actionOf(*it);
        // Ids whose action has died are dropped in the same pass, as no submenu can be found for
        // them any more.
        if (action == nullptr || action->menu() == menu) {
            it = opened_.erase(it);
        } else {
            ++it;
        }
    }
}

// Builds the tree by recursion. `id` must be 0 or belong to a live action, as told dereferences
// it. A depth of 0 gives the entry alone, 1 adds its direct entries, and a negative depth has no
// limit.
DBusMenuLayout DBusMenuExporter::layoutOf(int id, QMenu* menu, int depth, int asked)
{
    DBusMenuLayout layout;
    layout.id = id;
    if (id != 0) {
        layout.properties = told(id, *actionOf(id));
    } else {
        layout.properties.insert(QStringLiteral("children-display"), QStringLiteral("submenu"));
    }
    if (menu == nullptr || depth == 0) {
        return layout;
    }
    // Watched while held back too: a change of its entries is news of a
    // new layout for a panel that has opened it.
    watch(menu);
    if (id != asked && heldBack(id, *menu)) {
        return layout;
    }
    const QList<QAction*> actions = menu->actions();
    layout.children.reserve(actions.size());
    for (QAction* action : actions) {
        if (qobject_cast<QWidgetAction*>(action) != nullptr) {
            continue; // a widget cannot leave the process
        }
        // The id has to exist before the recursive call, which looks the action up by it.
        const int child = idOf(action);
        // A negative depth is passed on unchanged; counting it down would serve no purpose.
        // `asked` stays the same all the way down, so only the submenu the panel named escapes
        // being held back.
        layout.children.append(layoutOf(child, action->menu(), depth < 0 ? depth : depth - 1, asked));
    }
    return layout;
}

bool DBusMenuExporter::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::ActionAdded:
    case QEvent::ActionRemoved:
        // An entry leaves a menu before it goes (a page going takes its
        // entries along, after its entry in the page before has left).
        entriesLeft_ |= event->type() == QEvent::ActionRemoved;
        menuChanged(watched);
        layoutChanged_ = true;
        changed();
        break;
    case QEvent::ActionChanged:
        // A new layout tells of every entry anyway.
        if (QAction* action = static_cast<QActionEvent*>(event)->action(); action != nullptr && !layoutChanged_) {
            // Keyed by address, so repeated changes of one action collapse into one entry; the
            // QPointer value shows later whether the action died before tell ran.
            changedEntries_.insert(action, action);
        }
        changed();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

// Changes come in bursts (a submenu filled entry by entry): the panels hear
// of them once, when the burst is over.
void DBusMenuExporter::changed()
{
    if (updatePending_) {
        return;
    }
    updatePending_ = true;
    // Queued, so tell runs from the event loop after the code now changing the menu has returned.
    QMetaObject::invokeMethod(this, &DBusMenuExporter::tell, Qt::QueuedConnection);
}

void DBusMenuExporter::tell()
{
    // Cleared before any signal is emitted, so that a change made meanwhile queues another call.
    updatePending_ = false;
    const auto entries = std::exchange(changedEntries_, {});
    if (std::exchange(layoutChanged_, false)) {
        // The collected entries are dropped, as panels read them afresh with the new layout.
        // revision_ starts at 1, so the first announcement carries 2; parent 0 means the whole
        // tree.
        emit LayoutUpdated(++revision_, 0);
        return;
    }
    DBusMenuItemList updated;
    DBusMenuItemKeysList removed;
    for (const QPointer<QAction>& action : entries) {
        if (action.isNull()) {
            continue;
        }
        const auto known = ids_.constFind(action.data());
        if (known == ids_.constEnd() || actions_.value(*known).action != action) {
            continue; // never given to a panel
        }
        const auto before = shown_.find(*known);
        const Shown now = shownOf(*action);
        // Equal snapshots mean that nothing a panel displays has changed, such as after a tool tip
        // edit.
        if (before == shown_.end() || *before == now) {
            continue;
        }
        // Every property, those back at their defaults too; the ones the
        // entry no longer has are named as removed.
        updated.append(DBusMenuItem{*known, propertiesOf(now, true, true)});
        Known& entry = actions_[*known];
        // The update just built may be the first to say disabled or hidden, so later layouts must
        // go on naming the property, as after told.
        entry.toldDisabled |= !now.enabled;
        entry.toldHidden |= !now.visible;
        QStringList gone;
        if (before->checkable && !now.checkable) {
            gone << QStringLiteral("toggle-type") << QStringLiteral("toggle-state");
        }
        if (before->submenu && !now.submenu) {
            gone << QStringLiteral("children-display");
        }
        if (!gone.isEmpty()) {
            removed.append(DBusMenuItemKeys{*known, gone});
        }
        *before = now;
    }
    if (!updated.isEmpty()) {
        // The entries come out of a hash in no particular order; sorting by id makes the signal's
        // order predictable.
        const auto byId = [](const auto& a, const auto& b) { return a.id < b.id; };
        std::sort(updated.begin(), updated.end(), byId);
        std::sort(removed.begin(), removed.end(), byId);
        emit ItemsPropertiesUpdated(updated, removed);
    }
}

uint DBusMenuExporter::GetLayout(int parentId, int recursionDepth, const QStringList& /*propertyNames*/,
                                 DBusMenuLayout& layout)
{
    if (parentId == 0 || actionOf(parentId) != nullptr) {
        // Once per change, not at every read: a panel that reads its
        // submenus one by one asks once for each submenu and page.
        if (std::exchange(entriesLeft_, false)) {
            // Done before the layout is built and harmless to parentId, whose action was just
            // found alive.
            forgetGone();
        }
        // A read of depth 0 hands out no entries, so it does not count as opening the submenu.
        if (recursionDepth != 0) {
            open(parentId);
        }
        layout = layoutOf(parentId, menuOf(parentId), recursionDepth, parentId);
    } else {
        layout = DBusMenuLayout{parentId, {}, {}};
    }
    return revision_;
}

// Ids without a live action are left out of the answer, the root's 0 among them. Going through
// told updates shown_, so tell later compares with what was answered here.
DBusMenuItemList DBusMenuExporter::GetGroupProperties(const QList<int>& ids, const QStringList& /*propertyNames*/)
{
    DBusMenuItemList items;
    for (const int id : ids) {
        if (QAction* action = actionOf(id)) {
            items.append(DBusMenuItem{id, told(id, *action)});
        }
    }
    return items;
}

QDBusVariant DBusMenuExporter::GetProperty(int id, const QString& name)
{
    QAction* action = actionOf(id);
    // Both defaults are forced in, so asking for "enabled" of an enabled entry gives true. Nothing
    // is recorded in shown_.
    return QDBusVariant(action == nullptr ? QVariant() : propertiesOf(shownOf(*action), true, true).value(name));
}

// The result says whether the id is known, not whether anything was triggered: a click on a
// disabled entry or a submenu is ignored and still returns true.
bool DBusMenuExporter::trigger(int id, const QString& eventId)
{
    QAction* action = actionOf(id);
    if (action == nullptr) {
        return false;
    }
    if (eventId == QLatin1String("clicked") && action->isEnabled() && action->menu() == nullptr) {
        // After the answer: what the entry does may take a while (a dialog).
        QMetaObject::invokeMethod(action, &QAction::trigger, Qt::QueuedConnection);
    }
    return true;
}

void DBusMenuExporter::Event(int id, const QString& eventId, const QDBusVariant& /*data*/, uint /*timestamp*/)
{
    trigger(id, eventId);
}

// Unknown ids do not stop the group: the remaining events are still handled, and the failed ids
// are returned.
QList<int> DBusMenuExporter::EventGroup(const DBusMenuEventList& events)
{
    QList<int> idErrors;
    for (const DBusMenuEvent& event : events) {
        if (!trigger(event.id, event.eventId)) {
            idErrors.append(event.id);
        }
    }
    return idErrors;
}

bool DBusMenuExporter::AboutToShow(int id)
{
    return open(id); // otherwise the layout the panel holds is up to date
}

QList<int> DBusMenuExporter::AboutToShowGroup(const QList<int>& ids, QList<int>& idErrors)
{
    QList<int> updatesNeeded;
    for (const int id : ids) {
        // The root has no action but is a valid id, so it is exempt from the error and simply
        // needs no update.
        if (id != 0 && actionOf(id) == nullptr) {
            idErrors.append(id);
        } else if (open(id)) {
            updatesNeeded.append(id);
        }
    }
    return updatesNeeded;
}

QDBusArgument& operator<<(QDBusArgument& argument, const DBusMenuLayout& layout)
{
    argument.beginStructure();
    argument << layout.id << layout.properties;
    // The element type is given explicitly so that the signature is right even for an entry
    // without children.
    argument.beginArray(qMetaTypeId<QDBusVariant>());
    for (const DBusMenuLayout& child : layout.children) {
        // Each child is wrapped in a variant because a D-Bus signature cannot describe a recursive
        // type; the wrapped layout is marshalled by this same operator.
        argument << QDBusVariant(QVariant::fromValue(child));
    }
    argument.endArray();
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, DBusMenuLayout& layout)
{
    argument.beginStructure();
    argument >> layout.id >> layout.properties;
    argument.beginArray();
    // The target may be reused, so old children go before new ones are appended.
    layout.children.clear();
    while (!argument.atEnd()) {
        QDBusVariant child;
        argument >> child;
        // The variant holds a still-marshalled structure; qdbus_cast unpacks it through this
        // operator, one level deeper each time.
        layout.children.append(qdbus_cast<DBusMenuLayout>(child.variant()));
    }
    argument.endArray();
    argument.endStructure();
    return argument;
}

QDBusArgument& operator<<(QDBusArgument& argument, const DBusMenuItem& item)
{
    argument.beginStructure();
    argument << item.id << item.properties;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, DBusMenuItem& item)
{
    argument.beginStructure();
    argument >> item.id >> item.properties;
    argument.endStructure();
    return argument;
}

QDBusArgument& operator<<(QDBusArgument& argument, const DBusMenuItemKeys& keys)
{
    argument.beginStructure();
    argument << keys.id << keys.names;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, DBusMenuItemKeys& keys)
{
    argument.beginStructure();
    argument >> keys.id >> keys.names;
    argument.endStructure();
    return argument;
}

QDBusArgument& operator<<(QDBusArgument& argument, const DBusMenuEvent& event)
{
    argument.beginStructure();
    // This order is the wire signature and must match the reading operator below.
    argument << event.id << event.eventId << event.data << event.timestamp;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, DBusMenuEvent& event)
{
    argument.beginStructure();
    argument >> event.id >> event.eventId >> event.data >> event.timestamp;
    argument.endStructure();
    return argument;
}

} // namespace quor::platform::detail
