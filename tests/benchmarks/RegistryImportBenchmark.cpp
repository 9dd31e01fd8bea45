// Time of `quorreg import` of a .reg file of 10,000 values into a registry
// file of its own, against the sqlite3 program restoring a dump of the same
// registry into a fresh file: both are whole programs started the same way,
// measured in alternating blocks. `--quick` imports fewer values, twice.

#include "Interleaved.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>

using quor::bench::Pairs;

namespace {

// 100 values a key, every other one a DWORD and a string.
QByteArray regFile(int values)
{
    QByteArray text = "REGEDIT4\r\n";
    for (int value = 0; value < values; ++value) {
        if (value % 100 == 0) {
            text +=
                "\r\n[HKEY_CURRENT_USER\\Software\\Kestrune\\Bench\\Key " + QByteArray::number(value / 100) + "]\r\n";
        }
        const QByteArray name = "\"Value " + QByteArray::number(value) + "\"=";
        if (value % 2 == 0) {
            text += name + "dword:" + QByteArray::number(value, 16).rightJustified(8, '0') + "\r\n";
        } else {
            text += name + "\"Text of value " + QByteArray::number(value) + "\"\r\n";
        }
    }
    return text + "\r\n";
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Milliseconds the program took, with a fresh `fresh` file and stdin from
// `input` (when given); -1 when it failed.
double run(const QString& program, const QStringList& arguments, const QString& fresh, const QString& input = {})
{
    QFile::remove(fresh);
    QFile::remove(fresh + QStringLiteral("-wal"));
    QFile::remove(fresh + QStringLiteral("-shm"));
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    if (!input.isEmpty()) {
        process.setStandardInputFile(input);
    }
    QElapsedTimer timer;
    timer.start();
    process.start();
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        std::fprintf(stderr, "%s failed: %s\n", qPrintable(program), process.readAllStandardError().constData());
        return -1;
    }
    return double(timer.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    const bool quick = QCoreApplication::arguments().contains(QStringLiteral("--quick"));
    const int values = quick ? 1000 : 10000;
    const int blocks = quick ? 2 : 9;

    // On disk: in the build folder under `make bench`.
    QTemporaryDir dir(qEnvironmentVariable("QUOR_BENCH_DIR", QDir::tempPath()) +
                      QStringLiteral("/registry-import-XXXXXX"));
    const QString reg = dir.filePath(QStringLiteral("values.reg"));
    const QString registry = dir.filePath(QStringLiteral("registry.sqlite3"));
    const QString dump = dir.filePath(QStringLiteral("registry.sql"));
    const QString restored = dir.filePath(QStringLiteral("restored.sqlite3"));
    qputenv("QUOR_REGISTRY", registry.toLocal8Bit());
    qputenv("QUOR_MACHINE_REGISTRY", dir.filePath(QStringLiteral("machine-registry.sqlite3")).toLocal8Bit());
    const QString quorreg = QStringLiteral(QUORREG_PATH);
    const QStringList import{QStringLiteral("import"), reg};
    if (!writeFile(reg, regFile(values)) || run(quorreg, import, registry) < 0) {
        return 1;
    }
    // The dump of what the import made: the same data, in SQLite's own text.
    QProcess dumper;
    dumper.start(QStringLiteral("sqlite3"), {registry, QStringLiteral(".dump")});
    if (!dumper.waitForFinished(60000) || dumper.exitCode() != 0 || !writeFile(dump, dumper.readAllStandardOutput())) {
        std::fprintf(stderr, "sqlite3 cannot dump the registry\n");
        return 1;
    }

    Pairs imports;
    if (!quor::bench::interleave(
            blocks, [&] { return run(QStringLiteral("sqlite3"), {restored}, restored, dump); },
            [&] { return run(quorreg, import, registry); }, &imports)) {
        return 1;
    }
    const QByteArray figure = "quorreg import of " + QByteArray::number(values) + " values";
    quor::bench::printFigure(figure.constData(), imports, quor::bench::Unit::Milliseconds,
                             "sqlite3 restoring a dump of the same data", "≤ 1.5×");
    return 0;
}
