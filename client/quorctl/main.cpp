// quorctl: a command-line client of the settings manager. `play` acts as the
// two filters of a player; `call` makes one call of the interface.

#include "platform/com/IQuorSettingsManager.h"
#include "quorclient/ClassActivator.h"
#include "quorclient/SettingsManager2Proxy.h"
#include "quorclient/SettingsManagerProxy.h"
#include "quorctl/CallCommand.h"
#include "quorctl/InterruptNotifier.h"
#include "quorctl/MovieDescription.h"
#include "quorctl/Output.h"
#include "quorctl/Player.h"

#include "QuorVersion.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <memory>
#include <optional>

using namespace quor;
using namespace quor::quorctl;

namespace {

// Usage covers bad arguments and also a movie file that cannot be read or parsed; Failed is for
// trouble with the settings manager, the interrupt handler or a call.
enum ExitCode { Done = 0, Failed = 1, Usage = 2 };

QString usageText()
{
    return QStringLiteral("usage: quorctl play MOVIE.json\n"
                          "       quorctl call METHOD [ARGUMENT...]\n"
                          "       quorctl --help | --version\n"
                          "\n"
                          "play   reports the movie as a player's decoder and demultiplexer would,\n"
                          "       then prints each command and settings fetch until interrupted.\n"
                          "call   makes one call and prints its result and out values.\n"
                          "\n"
                          "Methods:\n") +
           methodSignatures();
}

int usageError(const QString& message)
{
    printError(message + QLatin1String(" (quorctl --help shows the usage)"));
    return Usage;
}

// Prints the reason itself when it gives no object, so the callers just return Failed.
std::optional<client::ActivatedObject> activate()
{
    client::ClassActivator activator;
    client::ActivatedObject object;
    const com::HRESULT result =
        activator.createInstance(com::CLSID_QuorSettingsManager, com::IID_IQuorSettingsManager, &object);
    if (com::failed(result)) {
        printError(QLatin1String("cannot reach the settings manager: ") + describeResult(result));
        return std::nullopt;
    }
    return object;
}

int play(const QString& moviePath)
{
    QFile file(moviePath);
    if (!file.open(QIODevice::ReadOnly)) {
        return usageError(QStringLiteral("cannot read %1: %2").arg(moviePath, file.errorString()));
    }
    MovieDescription movie;
    QString error;
    if (!parseMovie(file.readAll(), QFileInfo(moviePath).absolutePath(), &movie, &error)) {
        return usageError(QStringLiteral("%1: %2").arg(moviePath, error));
    }
    const std::optional<client::ActivatedObject> object = activate();
    if (!object) {
        return Failed;
    }
    client::SettingsManagerProxy proxy(*object);
    // The second interface where the settings manager has it.
    std::unique_ptr<client::SettingsManager2Proxy> second;
    client::ActivatedObject secondObject;
    if (com::succeeded(client::ClassActivator().createInstance(com::CLSID_QuorSettingsManager,
                                                               com::IID_IQuorSettingsManager2, &secondObject))) {
        second = std::make_unique<client::SettingsManager2Proxy>(secondObject);
    }
    Player player(proxy, second.get());
    QObject::connect(&player, &Player::finished, QCoreApplication::instance(), &QCoreApplication::exit);
    // Installed after the server was started, which must not inherit it.
    const InterruptNotifier interrupts(&player, [&player] { player.stop(); });
    if (!interrupts.isActive()) {
        printError(QStringLiteral("cannot handle interrupts"));
        return Failed;
    }
    if (!player.start(movie)) {
        return Failed;
    }
    return QCoreApplication::exec();
}

// Parses the words before activating, so words that do not parse are a usage error even when the
// settings manager cannot be reached.
int call(const QStringList& words)
{
    CallRequest request;
    QString error;
    if (!parseCall(words, &request, &error)) {
        return usageError(error);
    }
    const std::optional<client::ActivatedObject> object = activate();
    if (!object) {
        return Failed;
    }
    client::SettingsManagerProxy proxy(*object);
    return com::succeeded(runCall(proxy, request)) ? Done : Failed;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("quorctl"));
    QCoreApplication::setApplicationVersion(QStringLiteral(QUOR_VERSION));

    // Options come before the command; everything after it is the command's,
    // so a call's negative numbers and texts starting with "-" stay arguments.
    QCommandLineParser parser;
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    // A plain option instead of addHelpOption(), because the help shown is usageText() and not the
    // parser's own.
    const QCommandLineOption helpOption({QStringLiteral("h"), QStringLiteral("help")},
                                        QStringLiteral("Show the usage and the methods."));
    parser.addOption(helpOption);
    const QCommandLineOption versionOption = parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("command"), QStringLiteral("play or call"));
    // Unlike process(), parse() only reports a bad option, so the message and exit status come
    // from usageError().
    if (!parser.parse(QCoreApplication::arguments())) {
        return usageError(parser.errorText());
    }
    // showVersion() ends the process, so nothing follows it here, and --version wins over --help.
    if (parser.isSet(versionOption)) {
        parser.showVersion();
    }
    const QStringList arguments = parser.positionalArguments();
    // value(0) gives an empty string for an empty list, so `quorctl --help` without a command is
    // handled before the check for a missing one.
    if (parser.isSet(helpOption) || arguments.value(0) == QLatin1String("help")) {
        printLine(usageText());
        return Done;
    }
    if (arguments.isEmpty()) {
        return usageError(QStringLiteral("a command is needed"));
    }
    const QString& command = arguments.first();
    if (command == QLatin1String("play")) {
        // The count includes the command word itself.
        if (arguments.size() != 2) {
            return usageError(QStringLiteral("play takes one movie description"));
        }
        return play(arguments.at(1));
    }
    if (command == QLatin1String("call")) {
        return call(arguments.mid(1));
    }
    return usageError(QStringLiteral("unknown command \"%1\"").arg(command));
}
