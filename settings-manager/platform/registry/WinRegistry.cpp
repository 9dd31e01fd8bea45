/*
 * Implements the Registry interface directly on the Win32 registry functions. Names and paths come
 * in as UTF-8, go to Windows as UTF-16 and are turned back on the way out, while error codes pass
 * through one mapping to RegStatus. createKey and openKey wrap the HKEY in a RegistryKey as its
 * id; the calls that work on an open key check that this very object opened it before they unwrap
 * the handle. The object has no fields, so open keys are all that lives from one call to the next.
 */
#include "platform/registry/WinRegistry.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace quor::platform {
namespace {

// Several Win32 codes fold into one status, so the exact code is lost here, and a code without a
// case becomes Failed. Loops that grow a buffer must test for ERROR_MORE_DATA before they come
// here, while queryValue passes it on as MoreData.
RegStatus statusFromError(LONG error)
{
    switch (error) {
    case ERROR_SUCCESS:
        return RegStatus::Ok;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        return RegStatus::NotFound;
    case ERROR_MORE_DATA:
        return RegStatus::MoreData;
    // A handle outlives its key: when the key is deleted while still open, later calls on the
    // handle give this code.
    case ERROR_KEY_DELETED:
        return RegStatus::KeyDeleted;
    case ERROR_ACCESS_DENIED:
        return RegStatus::AccessDenied;
    case ERROR_INVALID_PARAMETER:
    case ERROR_INVALID_HANDLE:
    case ERROR_BAD_PATHNAME:
    case ERROR_INVALID_NAME:
    case ERROR_BADKEY:
        return RegStatus::InvalidArgument;
    case ERROR_BADDB:
    case ERROR_CANTOPEN:
    case ERROR_CANTREAD:
    case ERROR_CANTWRITE:
    case ERROR_REGISTRY_CORRUPT:
    case ERROR_REGISTRY_IO_FAILED:
        return RegStatus::Unavailable;
    default:
        return RegStatus::Failed;
    }
}

// These predefined handles need no opening or closing. A Hive value without a case gives nullptr,
// which the registry functions refuse as an invalid handle, so the caller sees InvalidArgument.
HKEY rootKey(Hive hive)
{
    switch (hive) {
    case Hive::ClassesRoot:
        return HKEY_CLASSES_ROOT;
    case Hive::CurrentUser:
        return HKEY_CURRENT_USER;
    case Hive::LocalMachine:
        return HKEY_LOCAL_MACHINE;
    }
    return nullptr;
}

// The registry functions take UTF-16 in wchar_t, which is 16 bits on Windows.
std::wstring wide(std::string_view utf8)
{
    const std::u16string utf16 = utf8ToUtf16(utf8);
    return {utf16.begin(), utf16.end()};
}

bool narrow(const wchar_t* text, std::size_t length, std::string& utf8)
{
    const std::u16string utf16(text, text + length);
    return utf16ToUtf8(utf16, utf8);
}

// Null for an empty name, as the functions that take a sub-key path expect.
const wchar_t* optionalName(const std::wstring& name)
{
    return name.empty() ? nullptr : name.c_str();
}

class WinRegistry final : public Registry {
public:
    RegStatus createKey(Hive hive, std::string_view path, std::string_view className, RegistryKey& key,
                        bool* created) override
    {
        // Closed first, so a call that fails leaves the caller without an open key, not with the
        // earlier one.
        key.close();
        if (!isUtf8(path) || !isUtf8(className)) {
            return RegStatus::InvalidArgument; // the names are text, as in the other back end
        }
        const std::wstring widePath = wide(path);
        std::wstring wideClass = wide(className);
        HKEY handle = nullptr;
        DWORD disposition = 0;
        // Opens the key when it exists and otherwise creates it, with any missing parents;
        // disposition tells which. Both cases ask for full access, so a key the user may only read
        // gives AccessDenied.
        const LONG error =
            RegCreateKeyExW(rootKey(hive), widePath.c_str(), 0, wideClass.empty() ? nullptr : wideClass.data(),
                            REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &handle, &disposition);
        if (error != ERROR_SUCCESS) {
            return statusFromError(error);
        }
        key = RegistryKey(this, toId(handle), Access::ReadWrite);
        if (created != nullptr) {
            *created = disposition == REG_CREATED_NEW_KEY;
        }
        return RegStatus::Ok;
    }

    RegStatus openKey(Hive hive, std::string_view path, Access access, RegistryKey& key) override
    {
        key.close();
        const std::wstring widePath = wide(path);
        const REGSAM desired = access == Access::Read ? KEY_READ : KEY_ALL_ACCESS;
        HKEY handle = nullptr;
        const LONG error = RegOpenKeyExW(rootKey(hive), widePath.c_str(), 0, desired, &handle);
        if (error != ERROR_SUCCESS) {
            return statusFromError(error);
        }
        key = RegistryKey(this, toId(handle), access);
        return RegStatus::Ok;
    }

    QueryResult queryValue(const RegistryKey& key, std::string_view name, std::size_t capacity) override
    {
        QueryResult result;
        if (!owns(key)) {
            result.status = RegStatus::InvalidArgument;
            return result;
        }
        const std::wstring wideName = wide(name);
        // The function takes a 32-bit size, so a larger capacity is cut to MAXDWORD instead of
        // wrapping: 4294967296 would otherwise become 0.
        const DWORD limit = static_cast<DWORD>(std::min<std::size_t>(capacity, MAXDWORD));
        // Never pass a null buffer: with one the function reports the size
        // instead of refusing a value that does not fit.
        std::vector<std::uint8_t> buffer(limit == 0 ? 1 : limit);
        DWORD type = REG_NONE;
        DWORD size = limit;
        const LONG error = RegQueryValueExW(handle(key), wideName.c_str(), nullptr, &type, buffer.data(), &size);
        result.status = statusFromError(error);
        // A value that does not fit still reports its type and full size: with capacity 4, a value
        // of 10 bytes gives MoreData, size 10 and empty data, so the caller can ask again with
        // enough room.
        if (result.status == RegStatus::Ok || result.status == RegStatus::MoreData) {
            result.type = static_cast<ValueType>(type);
            result.size = size;
        }
        if (result.status == RegStatus::Ok) {
            buffer.resize(size);
            result.data = std::move(buffer);
        }
        return result;
    }

    RegStatus setValue(const RegistryKey& key, std::string_view name, ValueType type,
                       const std::vector<std::uint8_t>& data) override
    {
        if (!owns(key)) {
            return RegStatus::InvalidArgument;
        }
        if (!isUtf8(name)) {
            return RegStatus::InvalidArgument;
        }
        const std::wstring wideName = wide(name);
        // For string types the function reads the character just past the
        // given size, and counts it in when it is the terminator the text
        // lacks (Wine also reads the one before a one-byte string). The bytes
        // therefore travel between zeros it may read.
        constexpr std::size_t guard = sizeof(wchar_t);
        // With 6 bytes of data the block is 2 + 6 + 4 = 12 bytes, the data at offsets 2 to 7 and
        // zeros on both sides. Only 6 is passed as the size. Empty data still gives a valid
        // pointer.
        std::vector<BYTE> bytes(guard + data.size() + 2 * guard, 0);
        std::copy(data.begin(), data.end(), bytes.begin() + guard);
        return statusFromError(RegSetValueExW(handle(key), wideName.c_str(), 0, static_cast<DWORD>(type),
                                              bytes.data() + guard, static_cast<DWORD>(data.size())));
    }

    RegStatus deleteValue(const RegistryKey& key, std::string_view name) override
    {
        if (!owns(key)) {
            return RegStatus::InvalidArgument;
        }
        return statusFromError(RegDeleteValueW(handle(key), wide(name).c_str()));
    }

    RegStatus deleteTree(const RegistryKey& key, std::string_view path) override
    {
        if (!owns(key)) {
            return RegStatus::InvalidArgument;
        }
        const std::wstring widePath = wide(path);
        // With an empty path the key is emptied but stays; otherwise the named sub-key goes too,
        // with everything below it.
        return statusFromError(RegDeleteTreeW(handle(key), optionalName(widePath)));
    }

    // The Windows registry has no transactions here: the calls run one by one.
    RegStatus batch(Access, std::chrono::milliseconds, const std::function<RegStatus()>& work) override
    {
        // A failure halfway leaves the earlier changes in place; the access and the wait limit
        // have no effect.
        return work();
    }

    RegStatus keyClass(const RegistryKey& key, std::string& className) override
    {
        className.clear();
        if (!owns(key)) {
            return RegStatus::InvalidArgument;
        }
        std::vector<wchar_t> buffer(64);
        for (;;) {
            // Set again in each round, because the call overwrites it with the length it found.
            DWORD length = static_cast<DWORD>(buffer.size());
            const LONG error = RegQueryInfoKeyW(handle(key), buffer.data(), &length, nullptr, nullptr, nullptr, nullptr,
                                                nullptr, nullptr, nullptr, nullptr, nullptr);
            // The length leaves out the terminator, so one that reaches the buffer size had no
            // room for it: 64 characters need 65 and are read again with 128.
            if (error == ERROR_MORE_DATA || (error == ERROR_SUCCESS && length >= buffer.size())) {
                buffer.resize(buffer.size() * 2);
                continue;
            }
            if (error != ERROR_SUCCESS) {
                return statusFromError(error);
            }
            return narrow(buffer.data(), length, className) ? RegStatus::Ok : RegStatus::Failed;
        }
    }

    // Only Ok means that the end of the list was reached; after an error, names keeps those read
    // so far.
    RegStatus subKeys(const RegistryKey& key, std::vector<std::string>& names) override
    {
        names.clear();
        if (!owns(key)) {
            return RegStatus::InvalidArgument;
        }
        DWORD maxNameLength = 0;
        LONG error = RegQueryInfoKeyW(handle(key), nullptr, nullptr, nullptr, nullptr, &maxNameLength, nullptr, nullptr,
                                      nullptr, nullptr, nullptr, nullptr);
        if (error != ERROR_SUCCESS) {
            return statusFromError(error);
        }
        // The longest length excludes the terminator, hence the extra one. It also keeps the size
        // above 0, so that doubling it below really makes room.
        std::vector<wchar_t> buffer(maxNameLength + 1);
        DWORD index = 0;
        for (;;) {
            DWORD length = static_cast<DWORD>(buffer.size());
            error = RegEnumKeyExW(handle(key), index, buffer.data(), &length, nullptr, nullptr, nullptr, nullptr);
            if (error == ERROR_NO_MORE_ITEMS) {
                return RegStatus::Ok;
            }
            if (error == ERROR_MORE_DATA) {
                // A longer name appeared meanwhile: read the same index again.
                buffer.resize(buffer.size() * 2);
                continue;
            }
            if (error != ERROR_SUCCESS) {
                return statusFromError(error);
            }
            std::string name;
            if (!narrow(buffer.data(), length, name)) {
                return RegStatus::Failed;
            }
            names.push_back(std::move(name));
            ++index;
        }
    }

    RegStatus values(const RegistryKey& key, std::vector<NamedValue>& values) override
    {
        values.clear();
        if (!owns(key)) {
            return RegStatus::InvalidArgument;
        }
        DWORD maxNameLength = 0;
        DWORD maxDataSize = 0;
        LONG error = RegQueryInfoKeyW(handle(key), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                      &maxNameLength, &maxDataSize, nullptr, nullptr);
        if (error != ERROR_SUCCESS) {
            return statusFromError(error);
        }
        std::vector<wchar_t> name(maxNameLength + 1);
        // The extra byte keeps the buffer from being empty when no value has data; doubling a size
        // of 0 would never make room.
        std::vector<std::uint8_t> data(maxDataSize + 1);
        DWORD index = 0;
        for (;;) {
            DWORD nameLength = static_cast<DWORD>(name.size());
            DWORD dataSize = static_cast<DWORD>(data.size());
            DWORD type = REG_NONE;
            error = RegEnumValueW(handle(key), index, name.data(), &nameLength, nullptr, &type, data.data(), &dataSize);
            if (error == ERROR_NO_MORE_ITEMS) {
                return RegStatus::Ok;
            }
            if (error == ERROR_MORE_DATA) {
                // The value grew meanwhile: read the same index again.
                name.resize(name.size() * 2);
                // The error does not say which of the two buffers was too small, so both grow.
                data.resize(data.size() * 2);
                continue;
            }
            if (error != ERROR_SUCCESS) {
                return statusFromError(error);
            }
            NamedValue entry;
            if (!narrow(name.data(), nameLength, entry.name)) {
                return RegStatus::Failed;
            }
            entry.value.type = static_cast<ValueType>(type);
            // The buffer is reused, so only the first dataSize bytes belong to this value: a
            // 4-byte value read after a 20-byte one has 16 old bytes behind it.
            entry.value.data.assign(data.begin(), data.begin() + dataSize);
            values.push_back(std::move(entry));
            ++index;
        }
    }

protected:
    void closeKey(std::uint64_t id) noexcept override { RegCloseKey(reinterpret_cast<HKEY>(id)); }

private:
    // An HKEY is as wide as a pointer, so the way into the 64-bit id and back through handle()
    // gives the same handle.
    static std::uint64_t toId(HKEY handle) { return reinterpret_cast<std::uintptr_t>(handle); }
    static HKEY handle(const RegistryKey& key) { return reinterpret_cast<HKEY>(static_cast<std::uintptr_t>(key.id())); }
    // Without this test an id from another back end, which need not be an HKEY, would reach
    // Windows as a handle.
    bool owns(const RegistryKey& key) const { return key.isOpen() && key.owner() == this; }
};

} // namespace

std::unique_ptr<Registry> openWindowsRegistry()
{
    return std::make_unique<WinRegistry>();
}

} // namespace quor::platform
