// The reference the idle settings manager's memory is held against: the
// least a Qt Widgets program needs to show what an idle settings manager with
// a movie shows, and nothing else. A tray icon with the settings manager's
// picture and a menu of the movie (its title, and a submenu each of its audio
// tracks, subtitle tracks, menus and chapters, read from the movie file that
// quorctl plays), and the remote-control window: the navigator's skin, shaped,
// with the movie's title on it. It keeps no settings and talks to no player.
// It takes the bus name it is given and answers calls on /Bare as
// bare_bus_program does: Nothing() does nothing, Quit() ends the program.
// Usage: tray_program NAME MOVIE.json

#include "BusPrograms.h"

#include <QApplication>
#include <QBitmap>
#include <QDBusConnection>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenu>
#include <QPainter>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QWidget>

#include "resources/navigator_skin.xpm"
#include "resources/tray_icon.xpm"

namespace {

class Bare : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "com.kestrune.Quor.Benchmark.Bare")

public slots:
    void Nothing() {}
    void Quit() { QTimer::singleShot(0, qApp, &QCoreApplication::quit); }
};

// The skin with the title on its panel, shaped as the navigator is.
class RemoteControl : public QWidget {
public:
    explicit RemoteControl(QString title) : skin_(navigator_skin_xpm), title_(std::move(title))
    {
        setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
        setAttribute(Qt::WA_OpaquePaintEvent);
        setFixedSize(skin_.size());
        setMask(skin_.createMaskFromColor(QColor(255, 0, 255), Qt::MaskInColor));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.drawPixmap(0, 0, skin_);
        painter.setPen(QColor(0, 0, 100));
        painter.drawText(QPoint(95, 45), title_);
    }

private:
    QPixmap skin_;
    QString title_;
};

// A submenu of checkable entries, one per named item of the movie's list.
void addList(QMenu& menu, const QString& name, const QJsonArray& items)
{
    QMenu* submenu = menu.addMenu(name);
    for (const QJsonValue& item : items) {
        QAction* entry = submenu->addAction(item.toObject().value(QStringLiteral("name")).toString());
        entry->setCheckable(true);
    }
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    if (argc != 3) {
        return 2;
    }
    QFile file(QString::fromLocal8Bit(argv[2]));
    if (!file.open(QIODevice::ReadOnly)) {
        return 2;
    }
    const QJsonObject movie = QJsonDocument::fromJson(file.readAll()).object();
    const QString title = movie.value(QStringLiteral("title")).toString();

    QMenu menu;
    menu.addAction(title)->setEnabled(false);
    menu.addSeparator();
    addList(menu, QStringLiteral("Audio"), movie.value(QStringLiteral("audioTracks")).toArray());
    addList(menu, QStringLiteral("Subtitles"), movie.value(QStringLiteral("subtitleTracks")).toArray());
    addList(menu, QStringLiteral("Menus"), movie.value(QStringLiteral("menus")).toArray());
    addList(menu, QStringLiteral("Chapters"), movie.value(QStringLiteral("chapters")).toArray());
    menu.addSeparator();
    menu.addAction(QStringLiteral("Exit"));

    QSystemTrayIcon tray{QIcon(QPixmap(tray_icon_xpm))};
    tray.setToolTip(title);
    tray.setContextMenu(&menu);
    tray.show();

    RemoteControl remote(title);
    remote.show();

    Bare bare;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.registerObject(quor::bench::barePath, &bare, QDBusConnection::ExportAllSlots) ||
        !bus.registerService(QString::fromLocal8Bit(argv[1]))) {
        return 1;
    }
    return QApplication::exec();
}

#include "TrayProgram.moc"
