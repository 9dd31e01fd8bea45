// Calls currentdate of the ANSI and the Unicode plug-in the way the installer
// does: $0 holds the format, in a block of 25 variables of a given string
// size. Every call also checks that nothing but $0 changed.

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

namespace {

constexpr int kVariableCount = 25;
constexpr int kStringSize = 1024;

// The installer's call: its window, the string size, the variable block and
// the address of its stack top.
template <typename Char> using CurrentDateCall = void(__cdecl*)(HWND, int, Char*, void**);

struct AnsiPlugin {
    using Char = char;
    static constexpr const char* kPath = DATEFMT_ANSI_PLUGIN;
    // Code page 949, Sunday first.
    static constexpr const char* kKoreanWeekdays[7] = {
        "\xc0\xcf\xbf\xe4\xc0\xcf", "\xbf\xf9\xbf\xe4\xc0\xcf", "\xc8\xad\xbf\xe4\xc0\xcf", "\xbc\xf6\xbf\xe4\xc0\xcf",
        "\xb8\xf1\xbf\xe4\xc0\xcf", "\xb1\xdd\xbf\xe4\xc0\xcf", "\xc5\xe4\xbf\xe4\xc0\xcf"};
};

struct UnicodePlugin {
    using Char = wchar_t;
    static constexpr const char* kPath = DATEFMT_UNICODE_PLUGIN;
    static constexpr const wchar_t* kKoreanWeekdays[7] = {
        L"\uc77c\uc694\uc77c", L"\uc6d4\uc694\uc77c", L"\ud654\uc694\uc77c", L"\uc218\uc694\uc77c",
        L"\ubaa9\uc694\uc77c", L"\uae08\uc694\uc77c", L"\ud1a0\uc694\uc77c"};
};

// The path is relative to the test program and uses '/'.
HMODULE loadPlugin(const char* relativePath)
{
    wchar_t program[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameW(nullptr, program, MAX_PATH);
    std::wstring path(program, length);
    path.erase(path.find_last_of(L'\\') + 1);
    for (const char* c = relativePath; *c != 0; ++c) {
        path += *c == '/' ? L'\\' : static_cast<wchar_t>(*c);
    }
    return LoadLibraryW(path.c_str());
}

template <typename Char> std::basic_string<Char> text(const std::string& ascii)
{
    return std::basic_string<Char>(ascii.begin(), ascii.end());
}

std::tm localNow()
{
    const std::time_t now = std::time(nullptr);
    return *std::localtime(&now);
}

std::string isoDate(const std::tm& t)
{
    char buffer[32] = {};
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday);
    return buffer;
}

std::string hourMinute(const std::tm& t)
{
    char buffer[32] = {};
    std::snprintf(buffer, sizeof buffer, "%02d:%02d", t.tm_hour, t.tm_min);
    return buffer;
}

std::string dottedDateAndTime(const std::tm& t)
{
    char buffer[64] = {};
    std::snprintf(buffer, sizeof buffer, "built %02d.%02d.%04d at %02d:%02d", t.tm_mday, t.tm_mon + 1, t.tm_year + 1900,
                  t.tm_hour, t.tm_min);
    return buffer;
}

std::string yearPercent(const std::tm& t)
{
    return std::to_string(t.tm_year + 1900) + "%";
}

template <typename Plugin> class CurrentDateTest : public testing::Test {
protected:
    using Char = typename Plugin::Char;
    using Text = std::basic_string<Char>;

    static void SetUpTestSuite() { module_ = loadPlugin(Plugin::kPath); }

    static void TearDownTestSuite()
    {
        if (module_ != nullptr) {
            FreeLibrary(module_);
            module_ = nullptr;
        }
    }

    void SetUp() override
    {
        ASSERT_NE(module_, nullptr) << "cannot load " << Plugin::kPath << ", error " << GetLastError();
        // Through the generic function pointer type, as the export's type is known only here.
        const auto address = reinterpret_cast<void (*)()>(GetProcAddress(module_, "currentdate"));
        call_ = reinterpret_cast<CurrentDateCall<Char>>(address);
        ASSERT_NE(call_, nullptr) << "no export currentdate in " << Plugin::kPath;
    }

    void TearDown() override { std::setlocale(LC_ALL, "C"); }

    // $0 after a call with format in $0 of a block whose variables hold
    // stringSize characters.
    Text currentDate(const Text& format, int stringSize = kStringSize)
    {
        EXPECT_LT(format.size(), static_cast<std::size_t>(stringSize)) << "the format does not fit $0";
        // One variable more than the block as a guard; no character is 0
        // except the terminator of $0.
        std::vector<Char> block(static_cast<std::size_t>(kVariableCount + 1) * stringSize);
        for (std::size_t i = 0; i < block.size(); ++i) {
            block[i] = static_cast<Char>('A' + i % 26);
        }
        std::copy(format.begin(), format.end(), block.begin());
        block[format.size()] = 0;
        const std::vector<Char> others(block.begin() + stringSize, block.end());
        int stackEntry = 0;
        void* stackTop = &stackEntry;

        call_(nullptr, stringSize, block.data(), &stackTop);

        EXPECT_TRUE(std::equal(others.begin(), others.end(), block.begin() + stringSize))
            << "the call changed more than $0";
        EXPECT_EQ(stackTop, &stackEntry) << "the call changed the stack";
        const auto end = std::find(block.begin(), block.begin() + stringSize, Char(0));
        EXPECT_NE(end, block.begin() + stringSize) << "$0 has no terminator";
        return Text(block.begin(), end);
    }

    // A call near the turn of a minute or a day may show the time before or after.
    void expectLocalTime(const char* format, std::string (*expected)(const std::tm&), int stringSize = kStringSize)
    {
        const std::tm before = localNow();
        const Text result = currentDate(text<Char>(format), stringSize);
        const std::tm after = localNow();
        EXPECT_TRUE(result == text<Char>(expected(before)) || result == text<Char>(expected(after)))
            << "format \"" << format << "\" gave \"" << testing::PrintToString(result) << "\"";
    }

    static HMODULE module_;
    CurrentDateCall<Char> call_ = nullptr;
};

template <typename Plugin> HMODULE CurrentDateTest<Plugin>::module_ = nullptr;

using Plugins = testing::Types<AnsiPlugin, UnicodePlugin>;
TYPED_TEST_SUITE(CurrentDateTest, Plugins);

TYPED_TEST(CurrentDateTest, FormatsTheLocalDateAndTime)
{
    const struct {
        const char* format;
        std::string (*expected)(const std::tm&);
    } cases[] = {
        {"%Y-%m-%d", isoDate},
        {"%H:%M", hourMinute},
        {"built %d.%m.%Y at %H:%M", dottedDateAndTime},
        {"%Y%%", yearPercent},
    };
    for (const auto& c : cases) {
        this->expectLocalTime(c.format, c.expected);
    }
}

TYPED_TEST(CurrentDateTest, GivesPlainTextBackUnchanged)
{
    const std::string sixtyThree(63, 'x');
    for (const std::string& plain : {std::string(), std::string("Quor codec pack"), sixtyThree}) {
        EXPECT_EQ(this->currentDate(text<typename TestFixture::Char>(plain)), text<typename TestFixture::Char>(plain))
            << plain.size() << " characters";
    }
}

TYPED_TEST(CurrentDateTest, GivesEmptyTextForWhatCannotBeFormatted)
{
    std::string seventyDateCharacters;
    for (int i = 0; i < 7; ++i) {
        seventyDateCharacters += "%Y-%m-%d";
    }
    const std::string cases[] = {
        std::string(64, 'x'),  // one character more than the result can hold
        seventyDateCharacters, // a short format with a long result
        "%Q",                  // no such conversion
        "%e %F",               // conversions this run time does not know
        "100%",                // a format ending in the middle of a conversion
        "%#",
    };
    for (const std::string& format : cases) {
        EXPECT_EQ(this->currentDate(text<typename TestFixture::Char>(format)), typename TestFixture::Text())
            << "format \"" << format << "\"";
    }
}

TYPED_TEST(CurrentDateTest, NamesTheWeekdayInKorean)
{
    const std::tm before = localNow();
    const auto result = this->currentDate(text<typename TestFixture::Char>("%A"));
    const std::tm after = localNow();
    EXPECT_TRUE(result == TypeParam::kKoreanWeekdays[before.tm_wday] ||
                result == TypeParam::kKoreanWeekdays[after.tm_wday])
        << testing::PrintToString(result);
}

TYPED_TEST(CurrentDateTest, NeverWritesPastASmallStringSize)
{
    // "YYYY-MM-DD" and its terminator need 11 characters.
    this->expectLocalTime("%Y-%m-%d", isoDate, 11);
    EXPECT_EQ(this->currentDate(text<typename TestFixture::Char>("%Y-%m-%d"), 10), typename TestFixture::Text());
    EXPECT_EQ(this->currentDate(text<typename TestFixture::Char>("%Y"), 4), typename TestFixture::Text());
}

TYPED_TEST(CurrentDateTest, LeavesTheKoreanLocaleSet)
{
    ASSERT_NE(std::setlocale(LC_ALL, "C"), nullptr);
    this->currentDate(text<typename TestFixture::Char>("%Y"));
    const char* locale = std::setlocale(LC_ALL, nullptr);
    ASSERT_NE(locale, nullptr);
    EXPECT_STREQ(locale, "Korean_Korea.949");
}

} // namespace
