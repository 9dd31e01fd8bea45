/*
 * Finds the program's own file, its data directory and the temporary directory from environment
 * variables and the proc file system. The data directory is cleaned purely as text, so it may be
 * missing, while the temporary directory is resolved on disk and must exist. Nothing is cached:
 * each call looks again.
 */
#include "platform/Paths.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string_view>
#include <vector>

#include <unistd.h>

namespace quor::platform {
namespace {

std::string environment(const char* name)
{
    const char* value = std::getenv(name);
    // A string cannot be built from a null pointer, so an unset variable becomes an empty text,
    // and callers treat unset and empty alike.
    return value ? std::string(value) : std::string();
}

// Lexical clean-up: repeated slashes, "." and ".." parts and a trailing slash go;
// ".." at the root stays at the root, leading ".." of a relative path are kept.
std::string cleanPath(std::string_view path)
{
    const bool absolute = !path.empty() && path.front() == '/';
    std::vector<std::string_view> parts;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        if (part.empty() || part == ".") {
            continue;
        }
        // A ".." removes the part before it unless that is itself a kept "..". So "/a/../../b"
        // becomes "/b", and "a/../../b" becomes "../b".
        if (part == ".." && !parts.empty() && parts.back() != "..") {
            parts.pop_back();
        } else if (part != ".." || !absolute) {
            parts.push_back(part);
        }
    }
    std::string result = absolute ? "/" : "";
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) {
            result += '/';
        }
        result += parts[i];
    }
    return result.empty() ? std::string(".") : result;
}

std::string directoryOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

} // namespace

std::string executablePath()
{
    std::string buffer(PATH_MAX, '\0');
    const ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
    // readlink() cuts a long target silently and adds no terminator, so a completely filled buffer
    // counts as a failure and the length comes from n.
    if (n <= 0 || static_cast<std::size_t>(n) >= buffer.size()) {
        return {};
    }
    buffer.resize(static_cast<std::size_t>(n));
    return buffer;
}

std::string systemDirectory()
{
    const std::string configured = environment("QUOR_SYSTEM_DIR");
    if (!configured.empty()) {
        return cleanPath(configured);
    }
    const std::string executable = executablePath();
    if (executable.empty()) {
        return {};
    }
    // For "/opt/quor/bin/app" the joined text "/opt/quor/bin/../share/quor" is cleaned to
    // "/opt/quor/share/quor".
    return cleanPath(directoryOf(executable) + "/../share/quor");
}

std::string temporaryDirectory()
{
    std::string directory = environment("TMPDIR");
    if (directory.empty()) {
        directory = "/tmp";
    }
    char resolved[PATH_MAX];
    // A relative TMPDIR comes out absolute, resolved against the current working directory.
    if (::realpath(directory.c_str(), resolved) == nullptr) {
        return {};
    }
    return resolved;
}

} // namespace quor::platform
