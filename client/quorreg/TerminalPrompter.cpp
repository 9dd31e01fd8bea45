/*
 * Asks a yes-or-no question and repeats it until the answer is y, yes, n or no, in upper or lower
 * case.
 */
#include "quorreg/TerminalPrompter.h"

#include "quorreg/KeyPath.h"

#include <iostream>
#include <unistd.h>

namespace quor::quorreg {

Prompter::Answer TerminalPrompter::ask(const std::string& question)
{
    if (isatty(STDIN_FILENO) == 0) {
        return Answer::NoTerminal;
    }
    std::string line;
    for (;;) {
        std::cout << question << std::flush;
        if (!std::getline(std::cin, line)) {
            // End of input counts as No; the line break ends the line of the unanswered question.
            std::cout << '\n';
            return Answer::No;
        }
        if (sameName(line, "y") || sameName(line, "yes")) {
            return Answer::Yes;
        }
        if (sameName(line, "n") || sameName(line, "no")) {
            return Answer::No;
        }
    }
}

} // namespace quor::quorreg
