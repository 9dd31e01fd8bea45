/*
 * Holds what the registry implementations share: the owning key handle, the names of statuses and
 * hives, and the conversions between UTF-8 text and the bytes of stored values. A RegistryKey
 * pairs its registry with an id and reports back through closeKey() when it is closed. Text passes
 * through UTF-16 in both directions: reading bytes as text fails on malformed data, while
 * utf8ToUtf16() substitutes characters, so isUtf8() is the check to make before relying on its
 * result.
 */
#include "platform/registry/Registry.h"

#include <utility>

namespace quor::platform {

const char* toString(RegStatus status)
{
    switch (status) {
    case RegStatus::Ok:
        return "ok";
    case RegStatus::NotFound:
        return "not found";
    case RegStatus::MoreData:
        return "more data";
    case RegStatus::KeyDeleted:
        return "key deleted";
    case RegStatus::AccessDenied:
        return "access denied";
    case RegStatus::InvalidArgument:
        return "invalid argument";
    case RegStatus::Unavailable:
        return "registry unavailable";
    case RegStatus::Busy:
        return "registry busy";
    case RegStatus::Failed:
        return "failed";
    }
    // Reached by a value that matches no case, such as a number cast to the enum.
    return "unknown";
}

// The source is left without an owner, so its destructor does not close the same id a second time.
RegistryKey::RegistryKey(RegistryKey&& other) noexcept
    : owner_(std::exchange(other.owner_, nullptr)), id_(std::exchange(other.id_, 0)), access_(other.access_)
{}

RegistryKey& RegistryKey::operator=(RegistryKey&& other) noexcept
{
    // Without this test, assigning a key to itself would close it.
    if (this != &other) {
        close();
        owner_ = std::exchange(other.owner_, nullptr);
        id_ = std::exchange(other.id_, 0);
        access_ = other.access_;
    }
    return *this;
}

RegistryKey::~RegistryKey()
{
    close();
}

void RegistryKey::close() noexcept
{
    // A second close() finds no owner and does nothing. The owner is a plain pointer, so the
    // registry must outlive its open keys.
    if (owner_ != nullptr) {
        owner_->closeKey(id_);
        owner_ = nullptr;
        id_ = 0;
    }
}

namespace {

bool equalsIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Folds ASCII letters only, independent of the locale; that is enough for the fixed hive
        // names.
        auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) {
            return false;
        }
    }
    return true;
}

} // namespace

bool parseHive(std::string_view name, Hive& hive)
{
    static constexpr struct {
        std::string_view longName;
        std::string_view shortName;
        Hive hive;
    } hives[] = {{"HKEY_CLASSES_ROOT", "HKCR", Hive::ClassesRoot},
                 {"HKEY_CURRENT_USER", "HKCU", Hive::CurrentUser},
                 {"HKEY_LOCAL_MACHINE", "HKLM", Hive::LocalMachine}};
    // For an unknown name `hive` keeps its earlier value.
    for (const auto& entry : hives) {
        if (equalsIgnoringCase(name, entry.longName) || equalsIgnoringCase(name, entry.shortName)) {
            hive = entry.hive;
            return true;
        }
    }
    return false;
}

const char* hiveName(Hive hive)
{
    switch (hive) {
    case Hive::ClassesRoot:
        return "HKEY_CLASSES_ROOT";
    case Hive::CurrentUser:
        return "HKEY_CURRENT_USER";
    case Hive::LocalMachine:
        return "HKEY_LOCAL_MACHINE";
    }
    return "";
}

std::vector<std::uint8_t> dwordBytes(std::uint32_t value)
{
    // Lowest byte first: 0x12345678 becomes 78 56 34 12.
    return {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
            static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)};
}

std::u16string utf8ToUtf16(std::string_view utf8)
{
    // Invalid sequences become U+FFFD, one per offending byte.
    std::u16string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto b0 = static_cast<unsigned char>(utf8[i]);
        std::uint32_t cp = 0xFFFD;
        std::size_t len = 1;
        auto cont = [&](std::size_t k) {
            // The bound is tested first, so a sequence cut off at the end of the text is not read
            // past it.
            return i + k < utf8.size() && (static_cast<unsigned char>(utf8[i + k]) & 0xC0) == 0x80;
        };
        // A char may be negative and widen to leading one bits; the mask removes them along with
        // the continuation marker.
        auto bits = [&](std::size_t k) { return static_cast<std::uint32_t>(utf8[i + k]) & 0x3F; };
        if (b0 < 0x80) {
            cp = b0;
        } else if (b0 >= 0xC2 && b0 <= 0xDF && cont(1)) {
            // "é" is C3 A9: 3 shifted left by 6 is 0xC0, and with 0x29 it gives U+00E9.
            cp = ((b0 & 0x1Fu) << 6) | bits(1);
            len = 2;
        } else if (b0 >= 0xE0 && b0 <= 0xEF && cont(1) && cont(2)) {
            const std::uint32_t c = ((b0 & 0x0Fu) << 12) | (bits(1) << 6) | bits(2);
            // Refuses overlong forms and encoded surrogates. E0 80 AF would give 0x2F, so cp and
            // len keep their defaults and the three bytes become three U+FFFD.
            if (c >= 0x800 && (c < 0xD800 || c > 0xDFFF)) {
                cp = c;
                len = 3;
            }
        } else if (b0 >= 0xF0 && b0 <= 0xF4 && cont(1) && cont(2) && cont(3)) {
            const std::uint32_t c = ((b0 & 0x07u) << 18) | (bits(1) << 12) | (bits(2) << 6) | bits(3);
            if (c >= 0x10000 && c <= 0x10FFFF) {
                cp = c;
                len = 4;
            }
        }
        if (cp >= 0x10000) {
            // Splits into a surrogate pair: U+1F600 leaves 0xF600, whose upper bits 0x3D give D83D
            // and lower bits 0x200 give DE00.
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
        i += len;
    }
    return out;
}

bool utf16ToUtf8(std::u16string_view utf16, std::string& utf8)
{
    utf8.clear();
    utf8.reserve(utf16.size());
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        std::uint32_t cp = utf16[i];
        if (cp >= 0xD800 && cp <= 0xDBFF) {
            // A high half needs a low half right after it. On failure utf8 keeps what was
            // converted so far.
            if (i + 1 >= utf16.size() || utf16[i + 1] < 0xDC00 || utf16[i + 1] > 0xDFFF) {
                return false;
            }
            // The increment also consumes the low half, so the loop does not meet it alone and
            // fail.
            cp = 0x10000 + ((cp - 0xD800) << 10) + (utf16[++i] - 0xDC00u);
        } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
            return false;
        }
        if (cp < 0x80) {
            utf8.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            utf8.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            utf8.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            utf8.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            utf8.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            utf8.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            utf8.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            utf8.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            utf8.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            utf8.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return true;
}

bool isUtf8(std::string_view text)
{
    std::string back;
    // An invalid byte turns into U+FFFD and comes back as EF BF BD, so the text differs. A U+FFFD
    // really present in the text comes back unchanged and passes.
    return utf16ToUtf8(utf8ToUtf16(text), back) && back == text;
}

std::vector<std::uint8_t> stringBytes(std::string_view utf8)
{
    const std::u16string text = utf8ToUtf16(utf8);
    std::vector<std::uint8_t> bytes;
    bytes.reserve((text.size() + 1) * 2);
    for (char16_t unit : text) {
        bytes.push_back(static_cast<std::uint8_t>(unit & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
    }
    // The terminating zero unit is part of the data: "A" gives 41 00 00 00.
    bytes.push_back(0);
    bytes.push_back(0);
    return bytes;
}

bool stringFromBytes(const std::vector<std::uint8_t>& bytes, std::string& utf8)
{
    // Half a code unit at the end means the data is not UTF-16 text.
    if (bytes.size() % 2 != 0) {
        return false;
    }
    std::u16string text;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const auto unit = static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8));
        // Text ends at the first zero unit and the rest is ignored. A missing terminator is
        // accepted, and no bytes at all give an empty string.
        if (unit == 0) {
            break;
        }
        text.push_back(unit);
    }
    return utf16ToUtf8(text, utf8);
}

} // namespace quor::platform
