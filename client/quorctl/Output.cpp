/*
 * Writes the program's lines as UTF-8, results to standard output and errors to standard error,
 * and puts result codes into words. Keeping the two streams apart lets a program read the results
 * without having to filter out messages.
 */
#include "quorctl/Output.h"

#include <cstdio>

namespace quor::quorctl {

namespace {

void writeLine(std::FILE* stream, const QString& line)
{
    // The newline joins the text before the write, so that each line goes out in one fwrite call.
    const QByteArray bytes = line.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream);
    std::fflush(stream);
}

// Returns null for a code without a known meaning; describeResult() then shows the code alone.
const char* meaningOf(com::HRESULT result)
{
    switch (result) {
    case com::S_OK:
        return "success";
    case com::S_FALSE:
        return "success, false";
    case com::E_NOINTERFACE:
        return "no such interface";
    case com::E_FAIL:
        return "failed";
    case com::E_INVALIDARG:
        return "invalid argument";
    case com::E_UNEXPECTED:
        return "unexpected answer";
    case com::REGDB_E_CLASSNOTREG:
        return "class not registered";
    case com::CO_E_SERVER_EXEC_FAILURE:
        return "the server could not be started";
    case com::RPC_E_DISCONNECTED:
        return "the object has disconnected from its clients";
    case com::RPC_E_TIMEOUT:
        return "the server did not answer in time";
    case com::RPC_S_SERVER_UNAVAILABLE:
        return "the server is unavailable";
    default:
        return nullptr;
    }
}

} // namespace

void printLine(const QString& line)
{
    writeLine(stdout, line);
}

void printError(const QString& message)
{
    // The prefix tells whose message it is when several programs share the error stream.
    writeLine(stderr, QLatin1String("quorctl: ") + message);
}

QString describeResult(com::HRESULT result)
{
    const char* meaning = meaningOf(result);
    const QString text = com::hresultText(result);
    return meaning == nullptr ? text : QStringLiteral("%1 (%2)").arg(text, QLatin1String(meaning));
}

} // namespace quor::quorctl
