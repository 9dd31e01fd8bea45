// Every test here needs the Korean ANSI code page, which Wine takes from
// LC_ALL=ko_KR.UTF-8: the program hands code page 949 texts to the 8-bit
// window functions.

#include <windows.h>

#include <gtest/gtest.h>

namespace {

class KoreanCodePage : public testing::Environment {
public:
    void SetUp() override { ASSERT_EQ(GetACP(), 949u) << "run the tests with LC_ALL=ko_KR.UTF-8"; }
};

[[maybe_unused]] testing::Environment* const koreanCodePage = testing::AddGlobalTestEnvironment(new KoreanCodePage);

} // namespace
