// The program file's version information, application manifest, string
// table and icon.

#include "ProgramFile.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// The block name joins language 0412 and code page 03b5, which is 949 in decimal, the same pair
// the Translation entry must hold. VerQueryValueW points into info, so the text is copied out; an
// absent or empty value comes back as "(missing)".
std::wstring versionString(const std::vector<BYTE>& info, const wchar_t* name)
{
    const std::wstring path = std::wstring(L"\\StringFileInfo\\041203b5\\") + name;
    void* value = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(info.data(), path.c_str(), &value, &length) || length == 0) {
        return L"(missing)";
    }
    return std::wstring(static_cast<const wchar_t*>(value));
}

TEST(ProgramFile, VersionInformation)
{
    DWORD handle = 0;
    const DWORD size = GetFileVersionInfoSizeW(programPath().c_str(), &handle);
    ASSERT_NE(size, 0u) << "no version information, error " << GetLastError();
    std::vector<BYTE> info(size);
    ASSERT_TRUE(GetFileVersionInfoW(programPath().c_str(), 0, size, info.data()));

    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
    EXPECT_EQ(fixed->dwFileVersionMS, 0x00000001u);
    EXPECT_EQ(fixed->dwFileVersionLS, 0x00000000u);
    EXPECT_EQ(fixed->dwProductVersionMS, 0x00000001u);
    EXPECT_EQ(fixed->dwProductVersionLS, 0x00000000u);

    WORD* translation = nullptr;
    ASSERT_TRUE(
        VerQueryValueW(info.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translation), &length));
    // The length is in bytes: 4 covers one pair of WORDs, language then code page.
    ASSERT_GE(length, 4u);
    EXPECT_EQ(translation[0], 0x0412);
    EXPECT_EQ(translation[1], 949);

    EXPECT_EQ(versionString(info, L"FileDescription"), L"MPEG 오디오 디코더 설정");
    EXPECT_EQ(versionString(info, L"ProductName"), L"MPEG 오디오 디코더 설정");
    EXPECT_EQ(versionString(info, L"FileVersion"), L"0.1.0.0");
    EXPECT_EQ(versionString(info, L"ProductVersion"), L"0.1.0.0");
    EXPECT_EQ(versionString(info, L"InternalName"), L"adecconf.exe");
    EXPECT_EQ(versionString(info, L"OriginalFilename"), L"adecconf.exe");
}

// The text of the first element with the given start ("<assemblyIdentity")
// at or after from; empty when there is none.
std::string_view element(std::string_view xml, std::string_view start, std::size_t from = 0)
{
    const std::size_t begin = xml.find(start, from);
    if (begin == std::string_view::npos) {
        return {};
    }
    // The closing bracket is included: with begin at 10 and '>' at 30 the length is 30 + 1 - 10 =
    // 21.
    return xml.substr(begin, xml.find('>', begin) + 1 - begin);
}

void expectAttribute(std::string_view elementText, const std::string& name, const std::string& value)
{
    // The leading space keeps a name from matching the end of a longer one, and the quotes make
    // the value match whole. The manifest must therefore write an attribute with a space before
    // it, none around the equals sign, and double quotes.
    EXPECT_NE(elementText.find(" " + name + "=\"" + value + "\""), std::string_view::npos)
        << name << "=\"" << value << "\" in " << elementText;
}

TEST_F(ProgramResources, ManifestAsksForTheCommonControls)
{
    // Resource 1 of type RT_MANIFEST is the one a program's process starts with.
    const std::string_view manifest = resource(manifestType, 1, MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL));
    ASSERT_FALSE(manifest.empty());

    const std::string_view identity = element(manifest, "<assemblyIdentity");
    expectAttribute(identity, "name", "Microsoft.Windows.adecconf");
    expectAttribute(identity, "version", "0.0.1.0");
    expectAttribute(identity, "processorArchitecture", manifestArchitecture());
    EXPECT_NE(manifest.find("<description>MPEG 오디오 디코더 설정</description>"), std::string_view::npos);

    const std::size_t dependency = manifest.find("<dependentAssembly>");
    ASSERT_NE(dependency, std::string_view::npos);
    // Searching from the dependency on skips the program's own identity, which was checked above.
    const std::string_view controls = element(manifest, "<assemblyIdentity", dependency);
    expectAttribute(controls, "name", "Microsoft.Windows.Common-Controls");
    expectAttribute(controls, "version", "6.0.0.0");
    expectAttribute(controls, "processorArchitecture", manifestArchitecture());
    expectAttribute(controls, "publicKeyToken", "6595b64144ccf1df");
}

// String 101 is the sixth of block 7 (strings 96 to 111): each entry is its
// length in UTF-16 units, then the units.
std::wstring stringFromBlock(std::string_view block, int index)
{
    std::size_t offset = 0;
    // Walks the entries from the start, since their lengths vary. For index 5 it steps over
    // entries 0 to 4, an empty one taking just its 2 length bytes, and it gives up when fewer than
    // 2 bytes remain.
    for (int entry = 0; offset + 2 <= block.size(); ++entry) {
        WORD length = 0;
        std::memcpy(&length, block.data() + offset, 2);
        offset += 2;
        if (entry == index) {
            std::wstring text(length, L'\0');
            // The copy is limited to what the block still holds; if the length claims more, the
            // rest of the text stays zero.
            std::memcpy(text.data(), block.data() + offset, std::min<std::size_t>(2u * length, block.size() - offset));
            return text;
        }
        offset += 2u * length;
    }
    return L"(missing)";
}

TEST_F(ProgramResources, KoreanStringTable)
{
    // Blocks hold 16 strings and are numbered from 1: 101 / 16 + 1 is 7, and 101 % 16 is entry 5.
    const std::string_view block = resource(stringType, 101 / 16 + 1, korean);
    ASSERT_FALSE(block.empty());
    EXPECT_EQ(stringFromBlock(block, 101 % 16), L"MPEG 오디오 디코더 설정 정보(&A)...");
}

TEST_F(ProgramResources, IconOfBothSizes)
{
    const std::string_view group = resource(iconGroupType, 128, korean);
    ASSERT_FALSE(group.empty());
    for (const int size : {32, 16}) {
        SCOPED_TRACE("icon " + std::to_string(size));
        auto* directory = reinterpret_cast<BYTE*>(const_cast<char*>(group.data()));
        // The group is only a directory. This picks the entry that best fits the size and returns
        // the id of the separate icon resource holding its image.
        const int id = LookupIconIdFromDirectoryEx(directory, TRUE, size, size, LR_DEFAULTCOLOR);
        const std::string_view image = resource(iconType, static_cast<UINT>(id), korean);
        ASSERT_GE(image.size(), sizeof(BITMAPINFOHEADER));
        BITMAPINFOHEADER header;
        // Copied out, so the header needs no particular alignment in the resource.
        std::memcpy(&header, image.data(), sizeof header);
        EXPECT_EQ(header.biWidth, size);
        EXPECT_EQ(header.biHeight, 2 * size); // the colours and the mask
        EXPECT_EQ(header.biBitCount, 32);
    }
}

} // namespace
