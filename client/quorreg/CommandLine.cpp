/*
 * Parses the argument list from left to right into an Invocation: the command, its operands, its
 * switches, then a check of what was combined. The rows of commandTable decide which operands and
 * switches a command takes, and Parser holds the position and the partial result between the
 * steps. The first failing step stores its message and keeps the later ones from running. An empty
 * list, or a help argument anywhere, gives the default result: Help without an error.
 */
#include "quorreg/CommandLine.h"

#include "quorreg/ValueText.h"

#include <array>
#include <string_view>

namespace quor::quorreg {

namespace {

struct CommandEntry {
    std::string_view name;
    Command command;
    std::string_view operands; // named in order: "KEY" or "KEY FILE" or "FILE"
    std::string_view switches; // allowed, space-separated
};

constexpr std::array<CommandEntry, 5> commandTable{{
    {"query", Command::Query, "KEY", "v ve s"},
    {"add", Command::Add, "KEY", "v ve t d f"},
    {"delete", Command::Delete, "KEY", "v ve va f"},
    {"export", Command::Export, "KEY FILE", "y"},
    {"import", Command::Import, "FILE", ""},
}};

// Switches that take the argument after them, whatever it looks like: `/d -5` gives the data "-5".
constexpr std::string_view takesArgument = " v t d ";

bool isHelp(std::string_view arg)
{
    return arg == "/?" || arg == "-?" || arg == "--help";
}

// The lower-case name of a switch argument, or "" when `arg` is none.
std::string switchName(std::string_view arg)
{
    // A lone '/' or '-' is not a switch. Only ASCII letters are lowered, so the result does not
    // depend on the locale: "/VE" gives "ve".
    if (arg.size() < 2 || (arg[0] != '/' && arg[0] != '-')) {
        return {};
    }
    std::string name;
    for (char c : arg.substr(1)) {
        name += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return name;
}

bool listed(std::string_view list, std::string_view name)
{
    // The spaces around both make whole words match: in " v ve s ", "v" is found but "e" is not,
    // although "ve" contains it.
    const std::string padded = " " + std::string(list) + " ";
    return padded.find(" " + std::string(name) + " ") != std::string::npos;
}

// The union of the switches in commandTable, so a new one must be added here too. Operands are
// tested against it rather than for a leading '/', which lets a path such as "/tmp/a.reg" pass as
// FILE.
bool isKnownSwitch(std::string_view arg)
{
    const std::string name = switchName(arg);
    return !name.empty() && listed("v ve va s t d f y", name);
}

class Parser {
public:
    explicit Parser(const std::vector<std::string>& args) : args_(args) {}

    ParsedCommandLine run()
    {
        if (args_.empty()) {
            return result_;
        }
        for (const std::string& arg : args_) {
            if (isHelp(arg)) {
                return result_;
            }
        }
        if (args_[0] == "--version") {
            if (args_.size() > 1) {
                return fail("--version takes no arguments");
            }
            result_.invocation.command = Command::Version;
            return result_;
        }
        const CommandEntry* entry = nullptr;
        for (const CommandEntry& candidate : commandTable) {
            if (sameName(args_[0], candidate.name)) {
                entry = &candidate;
            }
        }
        if (entry == nullptr) {
            return fail("unknown command '" + args_[0] + "'");
        }
        result_.invocation.command = entry->command;
        if (readOperands(entry->operands) && readSwitches(*entry)) {
            check();
        }
        return result_;
    }

private:
    bool readOperands(std::string_view operands)
    {
        std::size_t start = 0;
        while (start < operands.size()) {
            const std::size_t end = operands.find(' ', start);
            // In the last round `end` is npos and substr() cuts the count to what is left. For
            // "KEY FILE", `start` goes 0, 4, 8 and the loop ends.
            const std::string_view operand = operands.substr(start, end - start);
            start = end == std::string_view::npos ? operands.size() : end + 1;
            // With `query /s` this reports the missing KEY instead of calling "/s" a bad key.
            if (next_ >= args_.size() || isKnownSwitch(args_[next_])) {
                return failed("missing " + std::string(operand));
            }
            const std::string& arg = args_[next_++];
            if (operand == "FILE") {
                result_.invocation.file = arg;
            } else if (!parseKeyPath(arg, result_.invocation.key)) {
                return failed("'" + arg +
                              "' is not a key: expected HKCR, HKCU or HKLM (or the long names), then \\path");
            }
        }
        return true;
    }

    bool readSwitches(const CommandEntry& entry)
    {
        while (next_ < args_.size()) {
            const std::string& arg = args_[next_++];
            const std::string name = switchName(arg);
            if (name.empty()) {
                return failed("unexpected argument '" + arg + "'");
            }
            if (!listed(entry.switches, name)) {
                return failed("switch " + arg + " is not valid for " + std::string(entry.name));
            }
            // The names are already lower-case, so `/V a /v b` counts as given twice.
            if (listed(seen_, name)) {
                return failed("switch " + arg + " given twice");
            }
            seen_ += " " + name;
            std::optional<std::string> argument;
            if (listed(takesArgument, name)) {
                if (next_ >= args_.size()) {
                    return failed("switch " + arg + " needs an argument");
                }
                argument = args_[next_++];
            }
            apply(name, argument);
        }
        return true;
    }

    // Needs a name that readSwitches() has accepted, with an argument for v, t and d. A `/v` with
    // an empty argument ends up the same as `/ve`.
    void apply(const std::string& name, const std::optional<std::string>& argument)
    {
        Invocation& invocation = result_.invocation;
        if (name == "v") {
            invocation.valueName = argument;
        } else if (name == "ve") {
            invocation.valueName = std::string();
        } else if (name == "va") {
            invocation.allValues = true;
        } else if (name == "s") {
            invocation.recursive = true;
        } else if (name == "f" || name == "y") {
            invocation.force = true;
        } else if (name == "t") {
            typeName_ = argument;
        } else if (name == "d") {
            data_ = argument;
        }
    }

    void check()
    {
        Invocation& invocation = result_.invocation;
        // Each bool counts as 0 or 1, so `/v X /ve` adds up to 2.
        const int valueSwitches = listed(seen_, "v") + listed(seen_, "ve") + listed(seen_, "va");
        if (valueSwitches > 1) {
            fail("use only one of /v, /ve and /va");
            return;
        }
        // runDelete() removes a key through its parent, which a hive does not have. With /v, /ve
        // or /va only values go, so a bare hive is accepted.
        if (invocation.command == Command::Delete && valueSwitches == 0 && invocation.key.path.empty()) {
            fail("a whole hive cannot be deleted");
            return;
        }
        if (invocation.command != Command::Add) {
            return;
        }
        // Without any of these switches `add` only creates the key.
        invocation.setsValue = valueSwitches > 0 || typeName_ || data_;
        if (invocation.setsValue && !invocation.valueName) {
            invocation.valueName = std::string(); // /t or /d alone set the default value
        }
        invocation.value.type = platform::ValueType::String;
        // The type has to be settled before the data, which is converted according to it; without
        // /t it stays String.
        if (typeName_ && !parseTypeName(*typeName_, invocation.value.type)) {
            fail("unknown type '" + *typeName_ +
                 "': use REG_SZ, REG_EXPAND_SZ, REG_MULTI_SZ, REG_DWORD, REG_QWORD, REG_BINARY or REG_NONE");
            return;
        }
        std::string error;
        if (!dataFromArgument(invocation.value.type, data_, invocation.value.data, error)) {
            fail(error);
        }
    }

    ParsedCommandLine fail(std::string message)
    {
        result_.error = std::move(message);
        return result_;
    }

    bool failed(std::string message)
    {
        fail(std::move(message));
        return false;
    }

    const std::vector<std::string>& args_;
    // Starts behind the command name in args_[0].
    std::size_t next_ = 1;
    std::string seen_;
    std::optional<std::string> typeName_;
    std::optional<std::string> data_;
    ParsedCommandLine result_;
};

} // namespace

ParsedCommandLine parseCommandLine(const std::vector<std::string>& args)
{
    return Parser(args).run();
}

} // namespace quor::quorreg
