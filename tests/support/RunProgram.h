#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace quor::test {

// Runs `program` to its end (at most 30 s) and answers its exit code: -1 when
// it did not end in time (it is killed), -2 when it crashed. Its standard
// error goes to `errors` when given.
inline int runProgram(const QString& program, const QStringList& arguments, QByteArray* errors = nullptr)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000)) {
        process.kill();
        return -1;
    }
    if (errors != nullptr) {
        *errors = process.readAllStandardError();
    }
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
}

} // namespace quor::test
