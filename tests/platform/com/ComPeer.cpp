// com_peer: a client process of the settings manager's class object for the
// tests. It runs the actions given on its command line in order, printing one
// line per answer, and ends; "hold" prints "holding" and keeps the process
// (and its references) alive until it is killed.
//
//   create:IID    ClassFactory.CreateInstance        prints "object PATH"
//   lock          ClassFactory.LockServer(true)
//   addref        IQuorSettingsManager.AddRef        prints "count N"
//   decoder:PID   IQuorSettingsManager.RegisterDecoder(PID)  prints "event NAME"
//   demux:PID     IQuorSettingsManager.RegisterDemux(PID)    prints "event NAME"
//   hold
//
// An error answer is printed as "error NAME" and ends the program with 1.

#include "platform/com/IQuorSettingsManager.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>

#include <cstdio>

using namespace quor::com;

namespace {

bool call(const QString& path, const QString& interface, const QString& method, const QVariantList& arguments)
{
    QDBusMessage message =
        QDBusMessage::createMethodCall(busNameForClass(CLSID_QuorSettingsManager), path, interface, method);
    message.setArguments(arguments);
    const QDBusMessage answer = QDBusConnection::sessionBus().call(message, QDBus::Block, 30000);
    if (answer.type() != QDBusMessage::ReplyMessage) {
        std::printf("error %s\n", qPrintable(answer.errorName()));
        return false;
    }
    const QVariant first = answer.arguments().value(0);
    if (method == u"CreateInstance") {
        std::printf("object %s\n", qPrintable(first.value<QDBusObjectPath>().path()));
    } else if (method == u"AddRef") {
        std::printf("count %d\n", first.toInt());
    } else if (method.startsWith(u"Register")) {
        std::printf("event %s\n", qPrintable(first.toString()));
    }
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    for (const QString& action : application.arguments().mid(1)) {
        const QString parameter = action.section(u':', 1);
        bool answered = true;
        if (action.startsWith(u"create:")) {
            answered = call(classFactoryPath, classFactoryInterface, QStringLiteral("CreateInstance"), {parameter});
        } else if (action == u"lock") {
            answered = call(classFactoryPath, classFactoryInterface, QStringLiteral("LockServer"), {true});
        } else if (action == u"addref") {
            answered = call(settingsManagerPath, settingsManagerInterface, QStringLiteral("AddRef"), {});
        } else if (action.startsWith(u"decoder:") || action.startsWith(u"demux:")) {
            const QString method =
                action.startsWith(u"decoder:") ? QStringLiteral("RegisterDecoder") : QStringLiteral("RegisterDemux");
            answered = call(settingsManagerPath, settingsManagerInterface, method, {parameter.toInt()});
        } else if (action == u"hold") {
            std::printf("holding\n");
            std::fflush(stdout);
            return QCoreApplication::exec();
        } else {
            std::fprintf(stderr, "com_peer: unknown action %s\n", qPrintable(action));
            return 2;
        }
        std::fflush(stdout);
        if (!answered) {
            return 1;
        }
    }
    return 0;
}
