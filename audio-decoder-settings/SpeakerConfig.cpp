// Compiled with -fexec-charset=CP949: the layout texts below are stored as
// code page 949 bytes, the texts the 8-bit combo box functions expect.

#include "SpeakerConfig.h"

namespace quor::adecconf {
namespace {

constexpr SpeakerLayout ac3List[] = {
    {"모노", 1},
    {"듀얼 모노", 0},
    {"스테레오", 2},
    {"돌비 스테레오", 10},
    {"3 프론트", 3},
    {"2 프론트 + 1 리어", 4},
    {"3 프론트 + 1 리어", 5},
    {"2 프론트 + 2 리어", 6},
    {"3 프론트 + 2 리어", 7},
    {"채널 1", 8},
    {"채널 2", 9},
};

constexpr SpeakerLayout dtsList[] = {
    {"모노", 0},
    {"듀얼 모노", 1},
    {"스테레오", 2},
    {"3 프론트", 5},
    {"2 프론트 + 1 리어", 6},
    {"3 프론트 + 1 리어", 7},
    {"2 프론트 + 2 리어", 8},
    {"3 프론트 + 2 리어", 9},
};

} // namespace

SpeakerChoice decodeSpeakerConfig(std::int32_t stored, SpeakerFormat format)
{
    // The magnitude in unsigned arithmetic: the most negative number has no
    // positive counterpart in 32 bits.
    const std::uint32_t magnitude =
        stored < 0 ? 0u - static_cast<std::uint32_t>(stored) : static_cast<std::uint32_t>(stored);
    SpeakerChoice choice;
    choice.spdif = stored < 0;
    choice.lfe = (magnitude & format.lfeFlag) != 0;
    choice.layoutCode = static_cast<int>(magnitude & format.layoutMask);
    return choice;
}

std::int32_t encodeSpeakerConfig(const SpeakerChoice& choice, SpeakerFormat format)
{
    const auto magnitude =
        static_cast<std::int32_t>(static_cast<std::uint32_t>(choice.layoutCode) | (choice.lfe ? format.lfeFlag : 0u));
    return choice.spdif ? -magnitude : magnitude;
}

std::span<const SpeakerLayout> ac3Layouts()
{
    return ac3List;
}

std::span<const SpeakerLayout> dtsLayouts()
{
    return dtsList;
}

} // namespace quor::adecconf
