#include "core/SettingsStore.h"
#include "platform/registry/Registry.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    // The toolkit sees the program name only; the command line is ours.
    int toolkitArgc = argc > 0 ? 1 : 0;
    QApplication application(toolkitArgc, argv);
    QApplication::setQuitOnLastWindowClosed(false);

    const auto registry = quor::platform::openDefaultRegistry();
    quor::core::SettingsStore settings(*registry);
    settings.loadDecoderSettings();
    settings.loadToolbarPreferences();

    QApplication::exec();

    settings.saveToolbarPreferences();
    return 0;
}
