// named_event_peer: the other process in tests of named events.
//
//   named_event_peer SCOPE NAME ACTION...
//
// runs the actions on the event NAME of SCOPE in order and prints one line for each:
//   open      create or open NAME             "created" | "opened" | "failed <error>"
//   set       set it                          "set" | "failed"
//   wait:MS   wait up to MS ms (-1: no limit) "signalled" | "timeout" | "failed"
//   hold      wait for a line or end of input "held"
//   close     close it                        "closed"
//   cycle:N   N times open and close another handle of NAME   "cycled" | "failed"
// Output is flushed line by line. Exit status 0, or 2 when an action failed or
// the arguments are wrong.

#include "platform/NamedEvent.h"

#include <charconv>
#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>

using quor::platform::NamedEvent;

namespace {

bool parseNumber(std::string_view text, long& value)
{
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

void say(std::string_view line)
{
    std::cout << line << std::endl;
}

struct Target {
    std::string scope;
    std::string name;
};

bool cycle(const Target& target, long count)
{
    for (long i = 0; i < count; ++i) {
        if (!NamedEvent::create(target.scope, target.name).isOpen()) {
            return false;
        }
    }
    return true;
}

// Runs one action; false when it failed or is unknown.
bool run(const Target& target, std::string_view action, NamedEvent& event)
{
    long number = 0;
    if (action == "open") {
        event = NamedEvent::create(target.scope, target.name);
        say(!event.isOpen() ? "failed " + event.error().message() : event.alreadyExisted() ? "opened" : "created");
        return event.isOpen();
    }
    if (action == "set") {
        const bool ok = event.set();
        say(ok ? "set" : "failed");
        return ok;
    }
    if (action.starts_with("wait:") && parseNumber(action.substr(5), number)) {
        switch (event.wait(std::chrono::milliseconds(number))) {
        case NamedEvent::WaitResult::Signalled:
            say("signalled");
            return true;
        case NamedEvent::WaitResult::TimedOut:
            say("timeout");
            return true;
        case NamedEvent::WaitResult::Failed:
        case NamedEvent::WaitResult::Interrupted:
            break;
        }
        say("failed");
        return false;
    }
    if (action == "hold") {
        std::string line;
        std::getline(std::cin, line);
        say("held");
        return true;
    }
    if (action == "close") {
        event.close();
        say("closed");
        return true;
    }
    if (action.starts_with("cycle:") && parseNumber(action.substr(6), number)) {
        const bool ok = cycle(target, number);
        say(ok ? "cycled" : "failed");
        return ok;
    }
    std::cerr << "named_event_peer: unknown action " << action << '\n';
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::cerr << "usage: named_event_peer SCOPE NAME ACTION...\n";
        return 2;
    }
    const Target target{argv[1], argv[2]};
    NamedEvent event;
    for (int i = 3; i < argc; ++i) {
        if (!run(target, argv[i], event)) {
            return 2;
        }
    }
    return 0;
}
