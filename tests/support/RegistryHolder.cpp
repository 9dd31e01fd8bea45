// Holds a registry file as another program may hold it, for the tests of what
// the registry does meanwhile.
//
//   registry_holder FILE writer      a write transaction: other writers wait,
//                                    readers go on (the file is in WAL mode)
//   registry_holder FILE exclusive   the file locked for everybody, readers too
//
// Prints "held" once it holds the file and lets go when its standard input
// ends; exit status 1 when it cannot take the file.

#include <sqlite3.h>

#include <cstdio>
#include <cstring>

int main(int argc, char* argv[])
{
    if (argc != 3 || (std::strcmp(argv[2], "writer") != 0 && std::strcmp(argv[2], "exclusive") != 0)) {
        std::fprintf(stderr, "usage: registry_holder FILE writer|exclusive\n");
        return 2;
    }
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(argv[1], &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "registry_holder: cannot open %s\n", argv[1]);
        return 1;
    }
    sqlite3_busy_timeout(db, 10000);
    const bool exclusive = std::strcmp(argv[2], "exclusive") == 0;
    // A write that changes nothing takes the file for writing.
    const char* sql = exclusive ? "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; "
                                  "UPDATE registry_format SET version = version;"
                                : "BEGIN EXCLUSIVE; UPDATE registry_format SET version = version;";
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::fprintf(stderr, "registry_holder: %s\n", error != nullptr ? error : "cannot take the file");
        sqlite3_free(error);
        sqlite3_close(db);
        return 1;
    }
    std::puts("held");
    std::fflush(stdout);
    while (std::getchar() != EOF) {
    }
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return 0;
}
