// datefmt: the installer's current-date plug-in. Its one call, currentdate,
// takes a strftime format from the installer variable $0 and puts the current
// local date and time, formatted with it, back into $0.
//
// Built twice from this file: the ANSI plug-in, whose installer variables are
// 8-bit texts, and with DATEFMT_UNICODE defined the Unicode one, whose
// variables are UTF-16 texts. The only export is named in datefmt.def.

#include <windows.h>

#include <clocale>
#include <cstddef>
#include <cstring>
#include <ctime>
#include <cwchar>
#include <type_traits>

#ifdef DATEFMT_UNICODE
using InstallerChar = wchar_t;
#else
using InstallerChar = char;
#endif

// An entry of the installer's stack. The plug-in neither pops nor pushes, so
// the entries stay opaque.
struct InstallerStackEntry;

namespace {

// The values the installer hands to every call, recorded at its start.
HWND g_parentWindow = nullptr;
int g_stringSize = 0; // characters reserved for each variable, terminator included
InstallerChar* g_variables = nullptr;
InstallerStackEntry** g_stackTop = nullptr;

HINSTANCE g_instance = nullptr;

// The variables the plug-in may address are numbers 0 ($0) to 23.
constexpr int kLastVariable = 23;

// The formatted date is at most 63 characters and its terminator.
constexpr std::size_t kDateBufferSize = 64;

std::size_t boundedLength(const InstallerChar* text, std::size_t limit)
{
    std::size_t length = 0;
    while (length < limit && text[length] != 0) {
        ++length;
    }
    return length;
}

// Variable number n in the installer's block, or null when there is none.
InstallerChar* variable(int n)
{
    if (n < 0 || n > kLastVariable || g_variables == nullptr || g_stringSize <= 0) {
        return nullptr;
    }
    return g_variables + static_cast<std::ptrdiff_t>(n) * g_stringSize;
}

// Copies text with its terminator into variable n. A text that does not fit
// the variable's string size is replaced by the empty text rather than cut:
// part of a date reads as another date.
void setVariable(int n, const InstallerChar* text)
{
    InstallerChar* target = variable(n);
    if (target == nullptr || text == nullptr) {
        return;
    }
    const auto size = static_cast<std::size_t>(g_stringSize);
    std::size_t length = boundedLength(text, size);
    if (length == size) {
        length = 0;
    }
    std::memmove(target, text, length * sizeof(InstallerChar));
    target[length] = 0;
}

// True when every conversion in the format is one that the C run time
// (msvcrt.dll) knows, optionally with the '#' flag. Other conversions, the
// later C additions such as %e or %F among them, make some versions of the run
// time end the process through its invalid parameter handler, so such a
// format never reaches strftime.
bool hasOnlyKnownConversions(const InstallerChar* format)
{
    static constexpr char kConversions[] = "aAbBcdHIjmMpSUwWxXyYzZ%";
    for (const InstallerChar* c = format; *c != 0; ++c) {
        if (*c != '%') {
            continue;
        }
        ++c;
        if (*c == '#') {
            ++c;
        }
        const auto conversion = static_cast<std::make_unsigned_t<InstallerChar>>(*c);
        if (conversion == 0 || conversion > 0x7f ||
            std::strchr(kConversions, static_cast<char>(conversion)) == nullptr) {
            return false;
        }
    }
    return true;
}

// The format comes from the install script by design; it has passed
// hasOnlyKnownConversions.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
template <typename Char> std::size_t formatTime(Char* out, std::size_t size, const Char* format, const std::tm* time)
{
    if constexpr (std::is_same_v<Char, wchar_t>) {
        return std::wcsftime(out, size, format, time);
    } else {
        return std::strftime(out, size, format, time);
    }
}
#pragma GCC diagnostic pop

} // namespace

// The call as the installer makes it (C calling convention): its window,
// the string size, the variable block and the address of its stack top.
extern "C" void __cdecl currentdate(HWND parentWindow, int stringSize, InstallerChar* variables,
                                    InstallerStackEntry** stackTop)
{
    g_parentWindow = parentWindow;
    g_stringSize = stringSize;
    g_variables = variables;
    g_stackTop = stackTop;

    // Korean names of days, months and the like (code page 949, or UTF-16 in
    // the Unicode plug-in). When the locale is missing the previous one stays. The locale is left in force:
    // it belongs to the run time that the whole installer process shares.
    std::setlocale(LC_ALL, "Korean");
    const std::time_t now = std::time(nullptr);
    const std::tm* localTime = std::localtime(&now);

    const InstallerChar* format = variable(0);
    if (format == nullptr) {
        return;
    }
    // strftime answers 0 and leaves the buffer undefined when the text does
    // not fit; $0 then receives the empty text. A format without its
    // terminator inside the variable is not read past the variable's end.
    const auto size = static_cast<std::size_t>(g_stringSize);
    InstallerChar date[kDateBufferSize] = {};
    std::size_t length = 0;
    if (localTime != nullptr && boundedLength(format, size) < size && hasOnlyKnownConversions(format)) {
        length = formatTime(date, kDateBufferSize, format, localTime);
    }
    date[length < kDateBufferSize ? length : 0] = 0;
    setVariable(0, date);
}

// Reached after the C run time's own start-up, for every notification.
extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD /*reason*/, LPVOID /*reserved*/)
{
    g_instance = instance;
    return TRUE;
}
