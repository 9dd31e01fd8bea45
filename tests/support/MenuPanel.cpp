/*
 * Keeps a local copy of a menu exported over D-Bus and updates it as the menu's signals and
 * replies come in. Layout signals lead to GetLayout calls whose replies are merged into entries_,
 * while property signals change the held entries directly. Calls are asynchronous, and each
 * watcher carries the read's parent, its walk and the entry being opened as dynamic properties,
 * from which onRead() decides what follows. pendingReads_ and the two revisions together decide
 * when the panel counts as settled, so every call sent raises the count before its reply can lower
 * it.
 */
#include "support/MenuPanel.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#include <QScopeGuard>

namespace quor::test {

namespace {

const QString menuInterface = QStringLiteral("com.canonical.dbusmenu");

// Reads one entry of a layout, (ia{sv}av), and the entries below it into `entries`.
template <typename Entry> int readEntry(const QDBusArgument& argument, QHash<int, Entry>& entries)
{
    int id = 0;
    Entry entry;
    argument.beginStructure();
    argument >> id >> entry.properties;
    argument.beginArray();
    while (!argument.atEnd()) {
        QDBusVariant child;
        argument >> child;
        // Each child arrives as a variant wrapping a structure of the same shape, so the same
        // function reads it from the argument inside. Only the ids go into `children`; the entries
        // themselves lie flat in the hash.
        entry.children.append(readEntry(child.variant().template value<QDBusArgument>(), entries));
    }
    argument.endArray();
    argument.endStructure();
    entries.insert(id, entry);
    return id;
}

} // namespace

MenuPanel::MenuPanel(const QDBusConnection& connection, const QString& service, const QString& path, QObject* parent,
                     Reading reading)
    : QObject(parent), connection_(connection), service_(service), path_(path), reading_(reading)
{}

MenuPanel::~MenuPanel()
{
    connection_.disconnect(service_, path_, menuInterface, QStringLiteral("LayoutUpdated"), this,
                           SLOT(onLayoutUpdated(QDBusMessage)));
    connection_.disconnect(service_, path_, menuInterface, QStringLiteral("ItemsPropertiesUpdated"), this,
                           SLOT(onItemsPropertiesUpdated(QDBusMessage)));
}

bool MenuPanel::start()
{
    // The signals are connected before the first read, so a change made while that read is under
    // way is still heard.
    const bool listening = connection_.connect(service_, path_, menuInterface, QStringLiteral("LayoutUpdated"), this,
                                               SLOT(onLayoutUpdated(QDBusMessage))) &&
                           connection_.connect(service_, path_, menuInterface, QStringLiteral("ItemsPropertiesUpdated"),
                                               this, SLOT(onItemsPropertiesUpdated(QDBusMessage)));
    if (listening) {
        readAnew(0);
    }
    return listening;
}

void MenuPanel::resetCounts()
{
    // The pending reads and the revisions stay as they are, so a reset in the middle of a read
    // does not make the panel look settled.
    layoutUpdates_ = 0;
    propertyUpdates_ = 0;
    layoutsRead_ = 0;
}

void MenuPanel::onLayoutUpdated(const QDBusMessage& message)
{
    ++layoutUpdates_;
    const QList<QVariant> arguments = message.arguments();
    if (arguments.size() == 2) {
        // Raised before the read is sent, so settled() is already false here for a newer revision.
        // The maximum keeps a late signal with a lower revision from taking it back.
        revisionAnnounced_ = std::max(revisionAnnounced_.load(), arguments.at(0).toUInt());
        readAnew(arguments.at(1).toInt());
    }
}

void MenuPanel::open(int id, Opening way)
{
    QDBusMessage call = QDBusMessage::createMethodCall(service_, path_, menuInterface, QStringLiteral("AboutToShow"));
    call.setArguments({id});
    // AboutToShow counts as pending too, though it reads no layout, so the panel is not settled
    // while its answer is outstanding.
    ++pendingReads_;
    auto* pending = new QDBusPendingCallWatcher(connection_.asyncCall(call, 60000), this);
    connect(pending, &QDBusPendingCallWatcher::finished, this, [this, id, way](QDBusPendingCallWatcher* answer) {
        answer->deleteLater();
        const QDBusMessage reply = answer->reply();
        // An error or an empty answer counts as no update needed; Opening::WholeTree then reports
        // the submenu opened from the entries already held.
        const bool needUpdate = reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty() &&
                                reply.arguments().constFirst().toBool();
        if (way == Opening::Submenu) {
            read(id, 1, id);
        } else if (needUpdate) {
            read(0, -1, id);
        } else {
            emit opened(id);
        }
        --pendingReads_; // after the read it started, so that settled() sees no gap
    });
}

void MenuPanel::readAnew(int parent)
{
    if (reading_ == Reading::WholeTree) {
        read(parent);
        return;
    }
    // The new number makes reads of an earlier walk stale: their layouts are still merged when
    // they arrive, but they no longer carry the walk on.
    ++walkNumber_;
    walk_ = {parent};
    walkOn();
}

void MenuPanel::walkOn()
{
    if (walk_.isEmpty()) {
        return;
    }
    const int next = walk_.takeFirst();
    read(next, 1)->setProperty("walk", walkNumber_);
}

QDBusPendingCallWatcher* MenuPanel::read(int parent, int depth, std::optional<int> opening)
{
    QDBusMessage call = QDBusMessage::createMethodCall(service_, path_, menuInterface, QStringLiteral("GetLayout"));
    // Depth -1 asks for everything below `parent`, 1 for its direct children only. The empty list
    // of names asks for all properties.
    call.setArguments({parent, depth, QStringList()});
    ++pendingReads_;
    auto* pending = new QDBusPendingCallWatcher(connection_.asyncCall(call, 60000), this);
    pending->setProperty("parent", parent);
    if (opening) {
        pending->setProperty("opening", *opening);
    }
    connect(pending, &QDBusPendingCallWatcher::finished, this, &MenuPanel::onRead);
    return pending;
}

void MenuPanel::onRead(QDBusPendingCallWatcher* call)
{
    call->deleteLater();
    const QDBusMessage reply = call->reply();
    // The walk goes on after this read, which counts as pending until the
    // next one is asked for, so that settled() sees no gap.
    const QVariant walk = call->property("walk");
    // Reads sent by open() or for the whole tree carry no "walk" property, so they never advance a
    // walk.
    const bool walking = walk.isValid() && walk.toInt() == walkNumber_;
    // Runs on every way out, so a failed read also lowers the count and lets the walk go on to the
    // next submenu.
    const auto done = qScopeGuard([this, walking] {
        if (walking) {
            walkOn();
        }
        --pendingReads_;
    });
    // A failed or malformed answer leaves entries and revisions as they were and emits no signal.
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() != 2) {
        return;
    }
    const uint revision = reply.arguments().at(0).toUInt();
    // The entries below the one read become those the layout names. An entry
    // the panel held already keeps what it had, with the properties the
    // layout names set over it, as libdbusmenu-qt keeps its actions.
    const QDBusArgument layout = reply.arguments().at(1).value<QDBusArgument>();
    QHash<int, Entry> read;
    readEntry(layout, read);
    for (auto it = read.begin(); it != read.end(); ++it) {
        if (const auto known = entries_.constFind(it.key()); known != entries_.constEnd()) {
            QVariantMap properties = known->properties;
            properties.insert(it->properties);
            it->properties = properties;
        }
    }
    const int parent = call->property("parent").toInt();
    // Must come after the merge above, which needs the old properties, and before the insert, or
    // entries that the new layout no longer names would stay behind.
    forget(parent);
    entries_.insert(read);
    if (walking) {
        QList<int> submenus;
        for (const int child : entries_.value(parent).children) {
            if (entries_.value(child).properties.value(QStringLiteral("children-display")) ==
                QStringLiteral("submenu")) {
                submenus.append(child);
            }
        }
        // Putting the new submenus in front makes the walk depth first: with 7 left to read, a
        // layout naming submenus 4 and 5 gives 4, 5, 7.
        walk_ = submenus + walk_;
    }
    ++layoutsRead_;
    revisionRead_ = std::max(revisionRead_.load(), revision);
    // A layout can be newer than any signal heard, as at the first read, so the announced revision
    // never falls behind the one read.
    revisionAnnounced_ = std::max(revisionAnnounced_.load(), revision);
    emit layoutRead(revision);
    if (const QVariant opening = call->property("opening"); opening.isValid()) {
        emit opened(opening.toInt());
    }
}

void MenuPanel::onItemsPropertiesUpdated(const QDBusMessage& message)
{
    ++propertyUpdates_;
    const QList<QVariant> arguments = message.arguments();
    if (arguments.size() != 2) {
        return;
    }
    const QDBusArgument updated = arguments.at(0).value<QDBusArgument>();
    updated.beginArray();
    while (!updated.atEnd()) {
        int id = 0;
        QVariantMap properties;
        updated.beginStructure();
        // Read even when the panel does not hold the entry, since the argument must be consumed in
        // order to reach the next one.
        updated >> id >> properties;
        updated.endStructure();
        auto entry = entries_.find(id);
        if (entry != entries_.end()) {
            entry->properties.insert(properties);
        }
    }
    updated.endArray();
    const QDBusArgument removed = arguments.at(1).value<QDBusArgument>();
    removed.beginArray();
    while (!removed.atEnd()) {
        int id = 0;
        QStringList names;
        removed.beginStructure();
        removed >> id >> names;
        removed.endStructure();
        auto entry = entries_.find(id);
        for (const QString& name : names) {
            if (entry != entries_.end()) {
                entry->properties.remove(name);
            }
        }
    }
    removed.endArray();
    emit propertiesUpdated();
}

void MenuPanel::forget(int id)
{
    const auto entry = entries_.constFind(id);
    if (entry == entries_.constEnd()) {
        return;
    }
    // Copied because erasing the entry invalidates the iterator. Erasing before descending also
    // ends the recursion if an entry is named below itself.
    const QList<int> children = entry->children;
    entries_.erase(entry);
    for (const int child : children) {
        forget(child);
    }
}

int MenuPanel::findBelow(int id, const QString& label) const
{
    // Searches in menu order, each child before what lies below it and that before the next child.
    // The root, id 0, is never compared, which leaves 0 free to mean not found.
    for (const int child : entries_.value(id).children) {
        if (entries_.value(child).properties.value(QStringLiteral("label")).toString() == label) {
            return child;
        }
        if (const int inner = findBelow(child, label)) {
            return inner;
        }
    }
    return 0;
}

int MenuPanel::find(const QString& label, const QString& submenu) const
{
    if (submenu.isEmpty()) {
        return findBelow(0, label);
    }
    const int below = findBelow(0, submenu);
    // Without the check for 0, a missing submenu would turn into a search of the whole menu.
    return below == 0 ? 0 : findBelow(below, label);
}

QStringList MenuPanel::childLabels(int id) const
{
    QStringList labels;
    for (const int child : entries_.value(id).children) {
        // An entry without a label, such as a separator, gives an empty string, so the positions
        // match those of children().
        labels.append(entries_.value(child).properties.value(QStringLiteral("label")).toString());
    }
    return labels;
}

} // namespace quor::test
