/*
 * Loads SQLite at run time and counts who is using it. The first hold() opens the library, fills
 * one shared table of function pointers and publishes it; later holds only raise the count.
 * functions() hands out that table without taking the lock, while release() lowers the count and
 * may unload the library at zero. The two settings at the end only set flags, which the next load
 * or the last release reads.
 */
#include "platform/registry/SqliteLibrary.h"

#include <dlfcn.h>

#include <atomic>
#include <mutex>

namespace quor::platform::sqlite {
namespace {

// Guards the plain variables below; `current` is atomic because functions() reads it without this
// lock.
std::mutex mutex;
void* handle = nullptr;
int holders = 0;
Functions loaded{};
std::atomic<const Functions*> current{nullptr};
bool cachePagesAsNeeded = false;
bool unloadUnused = false;

template <typename Function> bool resolve(Function& function, const char* name)
{
    function = reinterpret_cast<Function>(::dlsym(handle, name));
    return function != nullptr;
}

// Stops at the first name that is missing, so a library lacking even one function is refused as a
// whole.
bool resolveAll()
{
    return resolve(loaded.open_v2, "sqlite3_open_v2") && resolve(loaded.close_v2, "sqlite3_close_v2") &&
           resolve(loaded.extended_result_codes, "sqlite3_extended_result_codes") &&
           resolve(loaded.busy_handler, "sqlite3_busy_handler") && resolve(loaded.exec, "sqlite3_exec") &&
           resolve(loaded.errcode, "sqlite3_errcode") && resolve(loaded.get_autocommit, "sqlite3_get_autocommit") &&
           resolve(loaded.changes, "sqlite3_changes") &&
           resolve(loaded.last_insert_rowid, "sqlite3_last_insert_rowid") &&
           resolve(loaded.prepare_v2, "sqlite3_prepare_v2") && resolve(loaded.prepare_v3, "sqlite3_prepare_v3") &&
           resolve(loaded.step, "sqlite3_step") && resolve(loaded.reset, "sqlite3_reset") &&
           resolve(loaded.clear_bindings, "sqlite3_clear_bindings") && resolve(loaded.finalize, "sqlite3_finalize") &&
           resolve(loaded.bind_int64, "sqlite3_bind_int64") && resolve(loaded.bind_text, "sqlite3_bind_text") &&
           resolve(loaded.bind_blob, "sqlite3_bind_blob") && resolve(loaded.bind_zeroblob, "sqlite3_bind_zeroblob") &&
           resolve(loaded.column_int, "sqlite3_column_int") && resolve(loaded.column_int64, "sqlite3_column_int64") &&
           resolve(loaded.column_text, "sqlite3_column_text") && resolve(loaded.column_blob, "sqlite3_column_blob") &&
           resolve(loaded.column_bytes, "sqlite3_column_bytes") && resolve(loaded.config, "sqlite3_config");
}

} // namespace

const Functions* hold()
{
    std::lock_guard lock(mutex);
    if (handle == nullptr) {
        // The name of the library's ABI, as Debian's libsqlite3-0 installs it.
        handle = ::dlopen("libsqlite3.so.0", RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr) {
            return nullptr;
        }
        // The table may be half filled here, but `current` has not been set, and the null handle
        // makes the next hold() try again.
        if (!resolveAll()) {
            ::dlclose(handle);
            handle = nullptr;
            return nullptr;
        }
        if (cachePagesAsNeeded) {
            // Refused harmlessly when the library had been started meanwhile
            // by another part of the process.
            loaded.config(SQLITE_CONFIG_PAGECACHE, nullptr, 0, 0);
        }
        // Stored last, with release order, so that a thread that loads the pointer also sees the
        // filled table.
        current.store(&loaded, std::memory_order_release);
    }
    ++holders;
    return &loaded;
}

void release()
{
    std::lock_guard lock(mutex);
    // The count falls whether or not unloading is on. After two holds it goes 2, 1, 0, and only
    // the second release can unload; without the flag the handle stays and the next hold() skips
    // loading.
    if (--holders == 0 && unloadUnused && handle != nullptr) {
        current.store(nullptr, std::memory_order_release);
        ::dlclose(handle);
        handle = nullptr;
    }
}

const Functions& functions()
{
    return *current.load(std::memory_order_acquire);
}

void takeCachePagesAsNeeded()
{
    std::lock_guard lock(mutex);
    cachePagesAsNeeded = true;
}

// Unloads nothing by itself: with the count already at zero, the library stays until another hold
// has come and gone.
void unloadWhenUnused()
{
    std::lock_guard lock(mutex);
    unloadUnused = true;
}

} // namespace quor::platform::sqlite
