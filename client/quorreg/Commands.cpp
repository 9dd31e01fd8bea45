/*
 * Dispatches a parsed Invocation to the function of its command, and holds the helpers those
 * functions share for failures, confirmation and display names. Help and version texts are printed
 * here and go to the output stream, while failures go to the error stream. A refused confirmation
 * is reported inside confirmed(), so callers only return Failed.
 */
#include "quorreg/Commands.h"

namespace quor::quorreg {

int runCommand(CommandContext& context, const Invocation& invocation)
{
    switch (invocation.command) {
    case Command::Query:
        return runQuery(context, invocation);
    case Command::Add:
        return runAdd(context, invocation);
    case Command::Delete:
        return runDelete(context, invocation);
    case Command::Export:
        return runExport(context, invocation);
    case Command::Import:
        return runImport(context, invocation);
    case Command::Help:
        context.out << usageText();
        return Done;
    case Command::Version:
        context.out << versionText();
        return Done;
    }
    // Reached only with a value outside the enumeration, since every command returns above.
    return Usage;
}

int fail(CommandContext& context, const std::string& message)
{
    context.err << "quorreg: " << message << '\n';
    return Failed;
}

bool confirmed(CommandContext& context, bool force, const std::string& question, const std::string& refusal)
{
    if (force) {
        return true;
    }
    switch (context.prompter.ask(question)) {
    case Prompter::Answer::Yes:
        return true;
    case Prompter::Answer::No:
        fail(context, "cancelled, nothing changed");
        return false;
    case Prompter::Answer::NoTerminal:
        fail(context, refusal);
        return false;
    }
    return false;
}

std::string displayName(const std::string& valueName)
{
    return valueName.empty() ? "(Default)" : valueName;
}

} // namespace quor::quorreg
