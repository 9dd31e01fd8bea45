// Checks a built adecconf.exe from the file, without running it. Reads the
// 32-bit release build as well as the 64-bit one:
//
//   adecconf_file_test PROGRAM.exe x86|amd64   (under Wine, with a Windows path)

#include "ProgramFile.h"

#include <cstdio>

namespace {

std::wstring thePath;
std::string theArchitecture;

} // namespace

const std::wstring& programPath()
{
    return thePath;
}

const std::string& manifestArchitecture()
{
    return theArchitecture;
}

void ProgramResources::SetUp()
{
    module_ = LoadLibraryExW(programPath().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(module_, nullptr) << "error " << GetLastError();
}

void ProgramResources::TearDown()
{
    if (module_ != nullptr) {
        FreeLibrary(module_);
    }
}

std::string_view ProgramResources::resource(WORD type, UINT id, WORD language) const
{
    HRSRC found = FindResourceExW(module_, MAKEINTRESOURCEW(type), MAKEINTRESOURCEW(id), language);
    if (found == nullptr) {
        return {};
    }
    return std::string_view(static_cast<const char*>(LockResource(LoadResource(module_, found))),
                            SizeofResource(module_, found));
}

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s PROGRAM.exe x86|amd64\n", argv[0]);
        return 2;
    }
    const int length = MultiByteToWideChar(CP_ACP, 0, argv[1], -1, nullptr, 0);
    thePath.resize(static_cast<std::size_t>(length));
    MultiByteToWideChar(CP_ACP, 0, argv[1], -1, thePath.data(), length);
    thePath.resize(thePath.size() - 1);
    theArchitecture = argv[2];
    return RUN_ALL_TESTS();
}
