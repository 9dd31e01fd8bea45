// quorsm: started by a client's activation to serve it, by the installer
// with "/register" or "/unregister" to write or remove its registration, or
// from the desktop's menu with "--preferences" to show the preferences.

#include "core/SettingsManager.h"
#include "core/SettingsManagerFactory.h"
#include "model/EventLoopExit.h"
#include "model/InstalledLanguage.h"
#include "model/LanguageTable.h"
#include "model/ServerLifetime.h"
#include "model/ServerRegistration.h"
#include "platform/Paths.h"
#include "platform/com/ClassObjectRegistration.h"
#include "platform/com/IQuorSettingsManager.h"
#include "platform/com/SessionBus.h"
#include "platform/com/TypeLibrary.h"
#include "platform/registry/Registry.h"
#include "tray/TrayMenus.h"

#include "QuorVersion.h"

#include <QApplication>
#include <QFileInfo>
#include <QLocale>
#include <QMessageBox>
#include <QStringList>
#include <QTimer>
#include <QTranslator>

#include <cstdio>
#include <mutex>

namespace {

using namespace quor;

QString commandLineOf(int argc, char* argv[])
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
    }
    return arguments.join(QLatin1Char(' '));
}

// Without a display the toolkit falls back to drawing off screen, so a
// headless session can still be served.
void preferDisplayThenOffscreen()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM",
                qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ? "xcb;offscreen" : "wayland;xcb;offscreen");
    }
}

bool onRealDisplay()
{
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

int registerServer(platform::Registry& registry, int argc, char* argv[])
{
    model::writeClassEntries(registry, QString::fromStdString(platform::executablePath()));
    if (com::succeeded(com::registerTypeLibrary(QString::fromLatin1(model::typeLibraryFile), registry))) {
        return 0;
    }
    const QString text = QStringLiteral("Failed to register type library!");
    const QString caption = QStringLiteral("ERROR");
    preferDisplayThenOffscreen();
    int toolkitArgc = argc > 0 ? 1 : 0;
    QApplication application(toolkitArgc, argv);
    if (onRealDisplay()) {
        QMessageBox::information(nullptr, caption, text);
    } else {
        // Nobody could close a box that nobody sees: say it on the terminal.
        std::fprintf(stderr, "%s: %s\n", qPrintable(caption), qPrintable(text));
    }
    return 1;
}

int unregisterServer(platform::Registry& registry)
{
    model::removeClassEntries(registry);
    com::unregisterTypeLibrary(com::LIBID_QuorSettingsManager, 1, 0, 0, registry);
    return 0;
}

int printHelp()
{
    std::printf("Usage: quorsm                serve the player's clients (started by their activation)\n"
                "       quorsm --preferences  serve, with the preferences shown at once\n"
                "       quorsm /register      record the class in the registry\n"
                "       quorsm /unregister    remove the class from the registry\n"
                "       quorsm --help | --version\n"
                "\n"
                "The settings manager of the Quor video playback stack; see quorsm(1).\n");
    return 0;
}

int printVersion()
{
    std::printf("quorsm %s\n", QUOR_VERSION);
    return 0;
}

// Started from the menu: the Toolbar configuration, as the tray's entry
// opens it. When it is closed and no player holds the server, the program
// ends; a player that came meanwhile keeps it, as ever.
void showPreferencesFromTheMenu()
{
    ::SettingsManager* manager = ::SettingsManager::instance();
    if (manager == nullptr) {
        return;
    }
    manager->menuActivated(manager->menus().toolbarSettingsEntry());
    if (model::ServerLifetime::referencedObjects() <= 0 && model::ServerLifetime::locks() <= 0) {
        model::requestEventLoopExit();
    }
}

enum class AtStart { Nothing, ShowPreferences };

int serve(platform::Registry& registry, int argc, char* argv[], AtStart atStart)
{
    preferDisplayThenOffscreen();
    // The toolkit sees the program name only; the command line is ours.
    int toolkitArgc = argc > 0 ? 1 : 0;
    QApplication application(toolkitArgc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    // Wayland compositors match the windows to the desktop entry by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral("com.kestrune.Quor"));

    // The interface language is settled when the first window or menu is
    // made, after the class object is registered: the user's locale first,
    // where the program speaks its language, the installed language (the
    // machine's registry) otherwise. It holds for the process, whichever
    // manager asks first.
    QTranslator translator;
    std::once_flag languageSettled;
    const auto settleLanguage = [&registry, &translator, &languageSettled] {
        std::call_once(languageSettled, [&registry, &translator] {
            const QString systemDirectory = QString::fromStdString(platform::systemDirectory());
            const QByteArray language = model::chosenInterfaceLanguage(
                QLocale::system().uiLanguages(), [&registry] { return model::installedInterfaceLanguage(registry); },
                [&systemDirectory](const QByteArray& code) {
                    return QFileInfo::exists(systemDirectory + QLatin1Char('/') + model::translationFileName(code));
                });
            model::setInterfaceLanguage(language);
            if (translator.load(model::translationFileName(language), systemDirectory)) {
                QApplication::installTranslator(&translator);
            }
        });
    };

    // The composition: the manager is built over these services, by hand
    // here and by the class object after a release ended it. The clients'
    // events belong to the bus the class object is registered on; its id is
    // asked before the class's name, whose answer brings it along. The
    // manager is made once the name is ours, before any call is taken.
    // Nothing of the registry is read before the class object is registered.
    ::SettingsManager::Services services;
    services.registry = &registry;
    services.prepareInterface = settleLanguage;
    com::SessionBusIdQuestion busId;
    core::SettingsManagerFactory factory(services);
    std::unique_ptr<com::ClassObjectRegistration> registration;
    if (com::failed(com::registerClassObject(com::CLSID_QuorSettingsManager, &factory, registration))) {
        // Another server has the class: this one ends without touching the settings.
        return 1;
    }
    services.eventScope = busId.answer();
    factory.setServices(services);
    ::SettingsManager::instance(services);

    if (atStart == AtStart::ShowPreferences) {
        QTimer::singleShot(0, &showPreferencesFromTheMenu);
    }
    QApplication::exec();

    registration.reset();
    ::SettingsManager::destroyInstance();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    const model::StartMode mode = model::startModeFor(commandLineOf(argc, argv));
    // Asked what it is, the program says so and touches nothing.
    if (mode == model::StartMode::Help) {
        return printHelp();
    }
    if (mode == model::StartMode::Version) {
        return printVersion();
    }
    platform::takeRegistryCachePagesAsNeeded();
    // A server waits for its players most of its life: its registry files
    // and SQLite stay open only while it uses them.
    platform::closeRegistryFilesWhenIdle(std::chrono::seconds(2));
    const auto registry = platform::openDefaultRegistry();
    switch (mode) {
    case model::StartMode::Register:
        return registerServer(*registry, argc, argv);
    case model::StartMode::Unregister:
        return unregisterServer(*registry);
    case model::StartMode::Preferences:
        return serve(*registry, argc, argv, AtStart::ShowPreferences);
    case model::StartMode::Help:
    case model::StartMode::Version:
    case model::StartMode::Serve:
        break;
    }
    return serve(*registry, argc, argv, AtStart::Nothing);
}
