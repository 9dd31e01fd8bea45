#pragma once

// The program file the file tests read (FileTestMain.cpp takes it from the
// command line), and a fixture that opens it for its resources.

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <string_view>

const std::wstring& programPath();
// The architecture the program's manifest must name: x86 or amd64.
const std::string& manifestArchitecture();

inline constexpr WORD korean = MAKELANGID(LANG_KOREAN, SUBLANG_KOREAN);

// Resource types by number: the RT_ names are 8-bit texts in this build.
inline constexpr WORD iconType = 3;
inline constexpr WORD dialogType = 5;
inline constexpr WORD stringType = 6;
inline constexpr WORD iconGroupType = 14;
inline constexpr WORD manifestType = 24;

class ProgramResources : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The resource's bytes; empty when the file has no such resource.
    std::string_view resource(WORD type, UINT id, WORD language) const;

    HMODULE module_ = nullptr;
};
