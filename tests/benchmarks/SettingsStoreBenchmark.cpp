// Time of one save and one load of the decoder settings with the registry
// file on disk, each against what SQLite itself takes for the same 21 values
// in a file of its own, with the registry's journal settings: 21 writes in one
// transaction, and 21 plain reads in one. Measured in alternating blocks.
// `--quick` runs a few blocks only.

#include "Interleaved.h"

#include "model/SettingsStore.h"
#include "platform/registry/Registry.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdio>
#include <string>

using quor::bench::Pairs;

namespace {

constexpr int kValues = 21;

// 21 values in a table of their own, written and read as plainly as SQLite allows.
class PlainValues {
public:
    explicit PlainValues(const QString& file)
    {
        if (sqlite3_open(file.toLocal8Bit().constData(), &db_) != SQLITE_OK ||
            sqlite3_exec(db_,
                         "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
                         "CREATE TABLE vals(name TEXT PRIMARY KEY, value INTEGER NOT NULL);",
                         nullptr, nullptr, nullptr) != SQLITE_OK) {
            ok_ = false;
        }
        ok_ = ok_ && save();
    }
    ~PlainValues() { sqlite3_close(db_); }
    PlainValues(const PlainValues&) = delete;
    PlainValues& operator=(const PlainValues&) = delete;

    bool ok() const { return ok_; }

    bool save()
    {
        bool saved = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
        sqlite3_stmt* write = nullptr;
        saved = saved && sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO vals(name, value) VALUES (?, ?)", -1, &write,
                                            nullptr) == SQLITE_OK;
        for (int i = 0; saved && i < kValues; ++i) {
            const std::string name = "Value " + std::to_string(i);
            sqlite3_bind_text(write, 1, name.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(write, 2, i);
            saved = sqlite3_step(write) == SQLITE_DONE;
            sqlite3_reset(write);
        }
        sqlite3_finalize(write);
        return sqlite3_exec(db_, saved ? "COMMIT" : "ROLLBACK", nullptr, nullptr, nullptr) == SQLITE_OK && saved;
    }

    // One state of the record, as a load of the store reads it.
    bool load()
    {
        sqlite3_stmt* read = nullptr;
        bool loaded = sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK &&
                      sqlite3_prepare_v2(db_, "SELECT value FROM vals WHERE name = ?", -1, &read, nullptr) == SQLITE_OK;
        int sum = 0;
        for (int i = 0; loaded && i < kValues; ++i) {
            const std::string name = "Value " + std::to_string(i);
            sqlite3_bind_text(read, 1, name.c_str(), -1, SQLITE_TRANSIENT);
            loaded = sqlite3_step(read) == SQLITE_ROW;
            sum += loaded ? sqlite3_column_int(read, 0) : 0;
            sqlite3_reset(read);
        }
        sqlite3_finalize(read);
        return sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK && loaded &&
               sum == kValues * (kValues - 1) / 2;
    }

private:
    sqlite3* db_ = nullptr;
    bool ok_ = true;
};

// Milliseconds per operation over `count` operations; -1 when one fails.
double perOperation(int count, const std::function<bool()>& operation)
{
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < count; ++i) {
        if (!operation()) {
            return -1;
        }
    }
    return double(timer.nsecsElapsed()) / 1e6 / count;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    const bool quick = QCoreApplication::arguments().contains(QStringLiteral("--quick"));
    const int blocks = quick ? 2 : 31;
    const int perBlock = quick ? 5 : 40;

    // On disk: in the build folder under `make bench`.
    QTemporaryDir dir(qEnvironmentVariable("QUOR_BENCH_DIR", QDir::tempPath()) +
                      QStringLiteral("/settings-store-XXXXXX"));
    const auto registry =
        quor::platform::openSqliteRegistry(dir.filePath(QStringLiteral("registry.sqlite3")).toStdString());
    quor::model::SettingsStore store(*registry);
    PlainValues plain(dir.filePath(QStringLiteral("plain.sqlite3")));
    // Every value present, as after the first run.
    if (!store.saveDecoderSettings() || !plain.ok()) {
        std::fprintf(stderr, "cannot write the registry or the plain file\n");
        return 1;
    }

    Pairs save;
    Pairs load;
    const bool measured =
        quor::bench::interleave(
            blocks, [&] { return perOperation(perBlock, [&] { return plain.save(); }); },
            [&] { return perOperation(perBlock, [&] { return store.saveDecoderSettings(); }); }, &save) &&
        quor::bench::interleave(
            blocks, [&] { return perOperation(perBlock, [&] { return plain.load(); }); },
            [&] { return perOperation(perBlock, [&] { return store.loadDecoderSettings(); }); }, &load);
    if (!measured) {
        std::fprintf(stderr, "a save or a load failed\n");
        return 1;
    }
    quor::bench::printFigure("SaveDecoderSettings", save, quor::bench::Unit::Milliseconds,
                             "the same 21 writes as plain SQLite in one transaction", "≤ 2×");
    quor::bench::printFigure("LoadDecoderSettings", load, quor::bench::Unit::Milliseconds,
                             "the same 21 reads as plain SQLite in one transaction", "≤ 2×");
    return 0;
}
