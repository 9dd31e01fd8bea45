#pragma once

// The five commands of quorreg over a registry. Each returns the exit
// status: 0 done, 1 failed or cancelled.

#include "platform/registry/Registry.h"
#include "quorreg/CommandLine.h"

#include <ostream>
#include <string>

namespace quor::quorreg {

enum ExitStatus : int { Done = 0, Failed = 1, Usage = 2 };

// Asks the user before something is overwritten or deleted.
class Prompter {
public:
    enum class Answer { Yes, No, NoTerminal };
    virtual ~Prompter() = default;
    virtual Answer ask(const std::string& question) = 0;
};

struct CommandContext {
    platform::Registry& registry;
    std::ostream& out;
    std::ostream& err; // one line per failure, "quorreg: ..."
    Prompter& prompter;
};

int runCommand(CommandContext& context, const Invocation& invocation);

int runQuery(CommandContext& context, const Invocation& invocation);
int runAdd(CommandContext& context, const Invocation& invocation);
int runDelete(CommandContext& context, const Invocation& invocation);
int runExport(CommandContext& context, const Invocation& invocation);
int runImport(CommandContext& context, const Invocation& invocation);

// Shared by the commands.
int fail(CommandContext& context, const std::string& message);
// True to go ahead: with `force`, or when the user says yes. Otherwise
// reports why not; `refusal` is the message when there is no terminal.
bool confirmed(CommandContext& context, bool force, const std::string& question, const std::string& refusal);
std::string displayName(const std::string& valueName); // "(Default)" for ""

} // namespace quor::quorreg
