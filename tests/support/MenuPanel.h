#pragma once

#include <QDBusConnection>
#include <QHash>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include <atomic>
#include <optional>

class QDBusMessage;
class QDBusPendingCallWatcher;

namespace quor::test {

// What a StatusNotifierItem panel does with the menu an item exports over
// dbusmenu: it reads the layout at the start and again at every
// LayoutUpdated (each asked for as it comes, as panels do), and applies each
// ItemsPropertiesUpdated to the entries it holds. How it reads is its
// Reading: the whole tree in one GetLayout (GTK's panels), or, as
// lxqt-panel does with libdbusmenu-qt, one level of the menu and then each
// submenu it names one level deep, one GetLayout after the other, depth
// first (a submenu's submenus, its "More" pages among them, before the
// submenu after it), before the user opens anything. Like libdbusmenu-qt's
// panels it keeps an entry it holds when a new layout names it again, and
// sets over it only the properties that layout names. A submenu is opened
// as the user opens it in either kind of panel (open()). It counts what it
// hears and reads; the counts may be read from another thread.
class MenuPanel : public QObject {
    Q_OBJECT

public:
    enum class Reading { WholeTree, EachSubmenu };

    MenuPanel(const QDBusConnection& connection, const QString& service, const QString& path,
              QObject* parent = nullptr, Reading reading = Reading::WholeTree);
    ~MenuPanel() override;

    // Listens to the menu and reads its layout; false when the signals cannot be heard.
    bool start();

    // How a panel opens a submenu. Both tell the menu first (AboutToShow);
    // then GTK's panels read the whole layout again when the answer says it
    // needs an update, and libdbusmenu-qt's read the submenu's own layout,
    // one level deep.
    enum class Opening { WholeTree, Submenu };
    // Opens the submenu of entry `id`; opened(id) once what it reads is in.
    void open(int id, Opening way);

    int layoutUpdates() const { return layoutUpdates_; }
    int propertyUpdates() const { return propertyUpdates_; }
    int layoutsRead() const { return layoutsRead_; }
    // The revision of the last layout read, and the last one announced.
    uint revisionRead() const { return revisionRead_; }
    uint revisionAnnounced() const { return revisionAnnounced_; }
    // Whether every layout asked for has been read.
    bool settled() const { return pendingReads_ == 0 && revisionRead_ >= revisionAnnounced_; }
    void resetCounts();

    // The entries as the panel holds them (on the panel's thread only): the
    // properties of an entry, and the id of the first one whose label is
    // `label` below the submenu labelled `submenu` (anywhere when empty); 0
    // when there is none.
    QVariantMap properties(int id) const { return entries_.value(id).properties; }
    int find(const QString& label, const QString& submenu = QString()) const;
    // The labels of the entries below an entry, in order, and their ids.
    QStringList childLabels(int id) const;
    QList<int> children(int id) const { return entries_.value(id).children; }

signals:
    void layoutRead(uint revision);
    void opened(int id);
    void propertiesUpdated();

private slots:
    void onLayoutUpdated(const QDBusMessage& message);
    void onItemsPropertiesUpdated(const QDBusMessage& message);

private:
    struct Entry {
        QVariantMap properties;
        QList<int> children;
    };
    // Reads the layout below `parent`; `opening`, when given, is the
    // submenu whose opening the read completes.
    QDBusPendingCallWatcher* read(int parent, int depth = -1, std::optional<int> opening = std::nullopt);
    // Reads the layout below `parent` as the panel's Reading does after a
    // LayoutUpdated; a walk of its submenus starts again from there.
    void readAnew(int parent);
    // Reads the next submenu of the walk, if any is left.
    void walkOn();
    void onRead(QDBusPendingCallWatcher* call);
    // Drops the entry and those below it.
    void forget(int id);
    int findBelow(int id, const QString& label) const;

    QDBusConnection connection_;
    QString service_;
    QString path_;
    Reading reading_;
    QHash<int, Entry> entries_;
    // The submenus the walk has still to read, the next first, and the walk
    // they belong to (a new LayoutUpdated starts a new one).
    QList<int> walk_;
    int walkNumber_ = 0;
    std::atomic<int> layoutUpdates_ = 0;
    std::atomic<int> propertyUpdates_ = 0;
    std::atomic<int> layoutsRead_ = 0;
    std::atomic<int> pendingReads_ = 0;
    std::atomic<uint> revisionRead_ = 0;
    std::atomic<uint> revisionAnnounced_ = 0;
};

} // namespace quor::test
