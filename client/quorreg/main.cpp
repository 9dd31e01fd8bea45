// quorreg: query and change the Quor registry from the command line.

#include "platform/registry/Registry.h"
#include "quorreg/CommandLine.h"
#include "quorreg/Commands.h"
#include "quorreg/TerminalPrompter.h"

#include <iostream>

int main(int argc, char** argv)
{
    using namespace quor::quorreg;
    const ParsedCommandLine parsed = parseCommandLine({argv + 1, argv + argc});
    if (!parsed.error.empty()) {
        std::cerr << "quorreg: " << parsed.error << " (quorreg /? shows the usage)\n";
        return Usage;
    }
    if (parsed.invocation.command == Command::Help) {
        std::cout << usageText();
        return Done;
    }
    if (parsed.invocation.command == Command::Version) {
        std::cout << versionText();
        return Done;
    }
    // The back end answers Unavailable on every call when its file cannot be
    // used; say so once, naming the file, instead of per key.
    const auto registry = quor::platform::openDefaultRegistry();
    quor::platform::RegistryKey root;
    if (!registry || registry->openKey(quor::platform::Hive::CurrentUser, "", quor::platform::Access::Read, root) ==
                         quor::platform::RegStatus::Unavailable) {
        std::cerr << "quorreg: the registry " << quor::platform::defaultRegistryPath() << " is unavailable\n";
        return Failed;
    }
    root.close();
    TerminalPrompter prompter;
    CommandContext context{*registry, std::cout, std::cerr, prompter};
    return runCommand(context, parsed.invocation);
}
