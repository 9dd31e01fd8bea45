#pragma once

// The SQLite library, loaded when the first registry file is opened instead
// of with the program. A program that lets its registry files close while it
// is idle (closeRegistryFilesWhenIdle) lets the library go with the last of
// them, so that an idle process holds none of its code or memory; any other
// keeps it, once loaded, for its whole life.

#include <sqlite3.h>

namespace quor::platform::sqlite {

// The functions the registry uses.
struct Functions {
    decltype(&::sqlite3_open_v2) open_v2;
    decltype(&::sqlite3_close_v2) close_v2;
    decltype(&::sqlite3_extended_result_codes) extended_result_codes;
    decltype(&::sqlite3_busy_handler) busy_handler;
    decltype(&::sqlite3_exec) exec;
    decltype(&::sqlite3_errcode) errcode;
    decltype(&::sqlite3_get_autocommit) get_autocommit;
    decltype(&::sqlite3_changes) changes;
    decltype(&::sqlite3_last_insert_rowid) last_insert_rowid;
    decltype(&::sqlite3_prepare_v2) prepare_v2;
    decltype(&::sqlite3_prepare_v3) prepare_v3;
    decltype(&::sqlite3_step) step;
    decltype(&::sqlite3_reset) reset;
    decltype(&::sqlite3_clear_bindings) clear_bindings;
    decltype(&::sqlite3_finalize) finalize;
    decltype(&::sqlite3_bind_int64) bind_int64;
    decltype(&::sqlite3_bind_text) bind_text;
    decltype(&::sqlite3_bind_blob) bind_blob;
    decltype(&::sqlite3_bind_zeroblob) bind_zeroblob;
    decltype(&::sqlite3_column_int) column_int;
    decltype(&::sqlite3_column_int64) column_int64;
    decltype(&::sqlite3_column_text) column_text;
    decltype(&::sqlite3_column_blob) column_blob;
    decltype(&::sqlite3_column_bytes) column_bytes;
    decltype(&::sqlite3_config) config;
};

// Loads the library when nobody holds it yet; nullptr when it cannot be
// loaded. Each hold that succeeded is ended by one release().
const Functions* hold();
void release();

// The library's functions while a hold lasts.
const Functions& functions();

// Said before the first hold (see takeRegistryCachePagesAsNeeded and
// closeRegistryFilesWhenIdle in Registry.h).
void takeCachePagesAsNeeded();
void unloadWhenUnused();

} // namespace quor::platform::sqlite
