/*
 * Derives from a location or a disc the keys for its movie and series, and a file name.
 * schemeLength() sorts the locations: one without a scheme, or with file, is resolved as a path
 * and its size, if known, joins the movie key; another URL is its own movie key and has no series.
 * Results leave through sendable(), which makes the strings valid UTF-8 and shortens long keys.
 */
#include "bridge/MediaIdentity.h"

#include "bridge/Utf8Text.h"

#include <cstdio>
#include <filesystem>

namespace quor::bridge {

namespace {

int hexValue(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Resolves symbolic links and dots, so that different spellings of one path give one key. The
// error_code overloads report a failed lookup instead of throwing; the path is then only tidied as
// text.
std::filesystem::path canonical(const std::string& path)
{
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(path, error);
    if (error) {
        return std::filesystem::path(path).lexically_normal();
    }
    std::filesystem::path resolved = std::filesystem::weakly_canonical(absolute, error);
    return error ? absolute.lexically_normal() : resolved;
}

// The last component of a URL's path, without its query and fragment, decoded.
std::string urlFileName(std::string_view url, std::size_t scheme)
{
    // With "h/a/b.mkv?x=1" after the "://", the steps leave "h/a/b.mkv", then "/a/b.mkv", and
    // return "b.mkv".
    std::string_view rest = url.substr(scheme + 3);
    rest = rest.substr(0, rest.find_first_of("?#"));
    const std::size_t slash = rest.find('/');
    if (slash == std::string_view::npos) {
        return {}; // only a host
    }
    rest = rest.substr(slash);
    while (!rest.empty() && rest.back() == '/') {
        rest.remove_suffix(1);
    }
    // Decoded only after the split, so that an encoded slash (%2F) does not count as a separator.
    return percentDecoded(rest.substr(rest.rfind('/') + 1));
}

MediaIdentity fileIdentity(const std::string& path, std::optional<std::int64_t> size)
{
    const std::filesystem::path file = canonical(path);
    MediaIdentity identity;
    identity.movie = file.string();
    if (size) {
        identity.movie += "\n" + std::to_string(*size);
    }
    identity.series = file.parent_path().string();
    identity.fileName = file.filename().string();
    return identity;
}

// 64-bit FNV-1a: stands for a long key's tail, so that two keys that differ
// only beyond the part kept stay two.
std::uint64_t fnv1a(std::string_view text)
{
    std::uint64_t hash = 0xcbf29ce484222325u;
    for (const char c : text) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3u;
    }
    return hash;
}

// The hash covers the whole key, not only the part that is cut off.
std::string bounded(const std::string& key)
{
    if (key.size() <= kMaxKeyBytes) {
        return key;
    }
    std::size_t cut = kMaxKeyBytes - 20; // room for "\n#" and 16 hex digits
    // key[cut] is the first byte dropped: while it is a continuation byte, the cut moves back, so
    // that the whole character goes.
    while (cut > 0 && (static_cast<unsigned char>(key[cut]) & 0xc0) == 0x80) {
        --cut; // not inside a UTF-8 sequence
    }
    char hash[17];
    std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(fnv1a(key)));
    return key.substr(0, cut) + "\n#" + hash;
}

// Keys and the name go out as strings on the bus, which must be UTF-8.
MediaIdentity sendable(MediaIdentity identity)
{
    // The UTF-8 step comes first, because bounded() looks for sequence boundaries and its limit
    // must hold for the final text.
    identity.movie = bounded(validUtf8(identity.movie));
    identity.series = bounded(validUtf8(identity.series));
    identity.fileName = validUtf8(identity.fileName);
    return identity;
}

} // namespace

std::size_t schemeLength(std::string_view location)
{
    const std::size_t colon = location.find("://");
    if (colon == std::string_view::npos || colon == 0) {
        return 0;
    }
    for (std::size_t i = 0; i < colon; ++i) {
        const char c = location[i];
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (!letter && (i == 0 || !((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.'))) {
            return 0;
        }
    }
    return colon;
}

std::string percentDecoded(std::string_view text)
{
    std::string decoded;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // "%41" gives 4 * 16 + 1 = 65, an 'A'. A '%' without two hex digits after it is kept as it
        // stands.
        if (text[i] == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 && hexValue(text[i + 2]) >= 0) {
            decoded += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
            i += 2;
        } else {
            decoded += text[i];
        }
    }
    return decoded;
}

MediaIdentity locationIdentity(const std::string& location, std::optional<std::int64_t> size)
{
    const std::size_t scheme = schemeLength(location);
    if (scheme > 0 && std::string_view(location).substr(0, scheme) == "file") {
        return sendable(fileIdentity(percentDecoded(std::string_view(location).substr(scheme + 3)), size));
    }
    if (scheme > 0) {
        return sendable(MediaIdentity{location, {}, urlFileName(location, scheme)});
    }
    return sendable(fileIdentity(location, size));
}

MediaIdentity discIdentity(const std::string& disc, std::string_view title)
{
    const std::filesystem::path path = canonical(disc);
    MediaIdentity identity;
    identity.series = path.string();
    // The title goes into the movie key alone, so the titles of one disc share their series.
    identity.movie = identity.series + "\ntitle " + std::string(title);
    identity.fileName = path.filename().string();
    return sendable(std::move(identity));
}

} // namespace quor::bridge
