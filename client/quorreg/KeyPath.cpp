/*
 * Converts between key names as text and a hive with a path, and takes such paths apart. A path
 * has no leading or trailing '\', and "" stands for the hive; parseKeyPath() sets this up and the
 * other functions build on it.
 */
#include "quorreg/KeyPath.h"

namespace quor::quorreg {

bool parseKeyPath(std::string_view text, KeyPath& key)
{
    const std::size_t separator = text.find('\\');
    const std::string_view hivePart = text.substr(0, separator);
    if (!platform::parseHive(hivePart, key.hive)) {
        return false;
    }
    std::string_view rest = separator == std::string_view::npos ? std::string_view{} : text.substr(separator + 1);
    // One trailing '\' is dropped, so "HKCU\Software\" gives "Software". One still there after
    // that, as in "HKCU\Software\\", is refused below.
    if (!rest.empty() && rest.back() == '\\') {
        rest.remove_suffix(1);
    }
    if (!rest.empty() && (rest.front() == '\\' || rest.back() == '\\' || rest.find("\\\\") != std::string_view::npos)) {
        return false;
    }
    key.path = std::string(rest);
    return true;
}

std::string fullKeyName(const KeyPath& key)
{
    std::string name = platform::hiveName(key.hive);
    if (!key.path.empty()) {
        name += '\\';
        name += key.path;
    }
    return name;
}

KeyPath childKey(const KeyPath& key, std::string_view name)
{
    KeyPath child{key.hive, key.path};
    if (!child.path.empty()) {
        child.path += '\\';
    }
    child.path += name;
    return child;
}

std::string_view parentPath(std::string_view path)
{
    const std::size_t separator = path.rfind('\\');
    // Without a separator the parent is "", the hive, and leafName() returns the whole path.
    return separator == std::string_view::npos ? std::string_view{} : path.substr(0, separator);
}

std::string_view leafName(std::string_view path)
{
    const std::size_t separator = path.rfind('\\');
    return separator == std::string_view::npos ? path : path.substr(separator + 1);
}

bool sameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) {
        return false;
    }
    // Other bytes must match exactly, so letters outside ASCII keep their case.
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (lower(a[i]) != lower(b[i])) {
            return false;
        }
    }
    return true;
}

} // namespace quor::quorreg
