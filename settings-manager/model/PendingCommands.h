#pragma once

#include <QList>
#include <QString>

#include <cstdint>

namespace quor::model {

// The commands waiting for the demultiplexer, oldest first. At most one per
// command word: a newer command replaces the pending one with the same word
// and moves to the end, so the delivery order follows the user's latest
// choices (chapter 3, audio 2, chapter 5 before a fetch delivers audio 2,
// then chapter 5). Commands with different words are all kept. Not thread
// safe: the session state guards it.
class PendingCommands {
public:
    struct Command {
        QString word;
        std::int32_t argument = 0;
    };

    // An empty word is not a command and is not posted.
    void post(const QString& word, std::int32_t argument);
    // A navigator word carries the argument of the newest pending command, or
    // 0 when nothing is pending: what the single slot gave it when the word
    // only replaced the text.
    void postWord(const QString& word);
    // The oldest command, removed; an empty word and 0 when none is pending.
    Command take();
    bool isEmpty() const { return commands_.isEmpty(); }

private:
    QList<Command> commands_;
};

} // namespace quor::model
