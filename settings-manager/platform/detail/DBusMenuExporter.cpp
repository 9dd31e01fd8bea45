#include "platform/detail/DBusMenuExporter.h"

#include <QAction>
#include <QActionGroup>
#include <QDBusMetaType>
#include <QEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QWidgetAction>

namespace quor::platform::detail {

DBusMenuExporter::DBusMenuExporter(QMenu* menu, QObject* parent) : QObject(parent)
{
    registerTypes();
    setMenu(menu);
}

DBusMenuExporter::~DBusMenuExporter() = default;

void DBusMenuExporter::registerTypes()
{
    static const bool registered = [] {
        qDBusRegisterMetaType<DBusMenuLayout>();
        qDBusRegisterMetaType<DBusMenuItem>();
        qDBusRegisterMetaType<DBusMenuItemList>();
        qDBusRegisterMetaType<DBusMenuItemKeys>();
        qDBusRegisterMetaType<DBusMenuItemKeysList>();
        qDBusRegisterMetaType<DBusMenuEvent>();
        qDBusRegisterMetaType<DBusMenuEventList>();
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
    changed();
}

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

int DBusMenuExporter::idOf(QAction* action)
{
    const auto known = ids_.constFind(action);
    if (known != ids_.constEnd()) {
        return *known;
    }
    const int id = ++lastId_;
    ids_.insert(action, id);
    actions_.insert(id, action);
    connect(action, &QObject::destroyed, this, [this, action, id] {
        ids_.remove(action);
        actions_.remove(id);
    });
    return id;
}

QAction* DBusMenuExporter::actionOf(int id) const
{
    return actions_.value(id).data();
}

QMenu* DBusMenuExporter::menuOf(int id) const
{
    if (id == 0) {
        return menu_.data();
    }
    const QAction* action = actionOf(id);
    return action == nullptr ? nullptr : action->menu();
}

QVariantMap DBusMenuExporter::propertiesOf(QAction* action)
{
    QVariantMap properties;
    if (action->isSeparator()) {
        properties.insert(QStringLiteral("type"), QStringLiteral("separator"));
    } else {
        properties.insert(QStringLiteral("label"), labelOf(action->text()));
        properties.insert(QStringLiteral("enabled"), action->isEnabled());
        if (action->menu() != nullptr) {
            properties.insert(QStringLiteral("children-display"), QStringLiteral("submenu"));
        }
        if (action->isCheckable()) {
            const QActionGroup* group = action->actionGroup();
            const bool radio = group != nullptr && group->isExclusive();
            properties.insert(QStringLiteral("toggle-type"),
                              radio ? QStringLiteral("radio") : QStringLiteral("checkmark"));
            properties.insert(QStringLiteral("toggle-state"), action->isChecked() ? 1 : 0);
        }
    }
    properties.insert(QStringLiteral("visible"), action->isVisible());
    return properties;
}

void DBusMenuExporter::watch(QMenu* menu)
{
    for (const QPointer<QMenu>& known : std::as_const(watched_)) {
        if (known == menu) {
            return;
        }
    }
    watched_.removeAll(nullptr);
    watched_.append(menu);
    menu->installEventFilter(this);
}

DBusMenuLayout DBusMenuExporter::layoutOf(int id, QMenu* menu, int depth)
{
    DBusMenuLayout layout;
    layout.id = id;
    if (id != 0) {
        layout.properties = propertiesOf(actionOf(id));
    } else {
        layout.properties.insert(QStringLiteral("children-display"), QStringLiteral("submenu"));
    }
    if (menu == nullptr || depth == 0) {
        return layout;
    }
    watch(menu);
    for (QAction* action : menu->actions()) {
        if (qobject_cast<QWidgetAction*>(action) != nullptr) {
            continue; // a widget cannot leave the process
        }
        const int child = idOf(action);
        layout.children.append(layoutOf(child, action->menu(), depth < 0 ? depth : depth - 1));
    }
    return layout;
}

bool DBusMenuExporter::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::ActionAdded:
    case QEvent::ActionRemoved:
    case QEvent::ActionChanged:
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
    QMetaObject::invokeMethod(
        this,
        [this] {
            updatePending_ = false;
            emit LayoutUpdated(++revision_, 0);
        },
        Qt::QueuedConnection);
}

uint DBusMenuExporter::GetLayout(int parentId, int recursionDepth, const QStringList& /*propertyNames*/,
                                 DBusMenuLayout& layout)
{
    if (parentId == 0 || actionOf(parentId) != nullptr) {
        layout = layoutOf(parentId, menuOf(parentId), recursionDepth);
    } else {
        layout = DBusMenuLayout{parentId, {}, {}};
    }
    return revision_;
}

DBusMenuItemList DBusMenuExporter::GetGroupProperties(const QList<int>& ids, const QStringList& /*propertyNames*/)
{
    DBusMenuItemList items;
    for (const int id : ids) {
        if (QAction* action = actionOf(id)) {
            items.append(DBusMenuItem{id, propertiesOf(action)});
        }
    }
    return items;
}

QDBusVariant DBusMenuExporter::GetProperty(int id, const QString& name)
{
    QAction* action = actionOf(id);
    return QDBusVariant(action == nullptr ? QVariant() : propertiesOf(action).value(name));
}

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

bool DBusMenuExporter::AboutToShow(int /*id*/)
{
    return false; // the layout is always up to date
}

QList<int> DBusMenuExporter::AboutToShowGroup(const QList<int>& ids, QList<int>& idErrors)
{
    for (const int id : ids) {
        if (id != 0 && actionOf(id) == nullptr) {
            idErrors.append(id);
        }
    }
    return {};
}

QDBusArgument& operator<<(QDBusArgument& argument, const DBusMenuLayout& layout)
{
    argument.beginStructure();
    argument << layout.id << layout.properties;
    argument.beginArray(qMetaTypeId<QDBusVariant>());
    for (const DBusMenuLayout& child : layout.children) {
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
    layout.children.clear();
    while (!argument.atEnd()) {
        QDBusVariant child;
        argument >> child;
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
