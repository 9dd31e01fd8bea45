#pragma once

#include "platform/Shell.h"

#include <QList>
#include <QPair>

namespace quor::test {

// A shell that starts nothing and remembers what it was asked to do.
class RecordingShell : public platform::Shell {
public:
    QStringList opened;
    QList<QPair<QString, QStringList>> started;

    bool open(const QString& target) override
    {
        opened << target;
        return true;
    }
    bool start(const QString& program, const QStringList& arguments) override
    {
        started << qMakePair(program, arguments);
        return true;
    }
};

} // namespace quor::test
