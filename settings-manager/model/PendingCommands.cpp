/*
 * Every insertion goes through post(), which keeps the words unique.
 */
#include "model/PendingCommands.h"

namespace quor::model {

void PendingCommands::post(const QString& word, std::int32_t argument)
{
    if (word.isEmpty()) {
        return; // an empty text means "nothing pending" to the client
    }
    commands_.removeIf([&word](const Command& pending) { return pending.word == word; });
    commands_.append({word, argument});
}

void PendingCommands::postWord(const QString& word)
{
    // The argument is read before post() removes anything: with ("chapter", 3) pending last, a new
    // word also gets 3.
    post(word, commands_.isEmpty() ? 0 : commands_.constLast().argument);
}

PendingCommands::Command PendingCommands::take()
{
    return commands_.isEmpty() ? Command() : commands_.takeFirst();
}

} // namespace quor::model
