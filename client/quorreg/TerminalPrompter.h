#pragma once

#include "quorreg/Commands.h"

namespace quor::quorreg {

// Asks on the terminal: the question on stdout, the answer from stdin.
// Answers NoTerminal when stdin is not a terminal.
class TerminalPrompter : public Prompter {
public:
    Answer ask(const std::string& question) override;
};

} // namespace quor::quorreg
