#pragma once

#include <cstdint>
#include <span>

namespace quor::adecconf {

// How the decoder filter stores an AC-3 or DTS output choice in one signed
// integer: the layout code and an LFE flag bit in the magnitude, and a
// negative sign for S/PDIF output. Zero carries no sign, so "layout 0 without
// LFE on S/PDIF" is stored as 0 and reads back as speaker output.
struct SpeakerFormat {
    std::uint32_t layoutMask;
    std::uint32_t lfeFlag;
};

inline constexpr SpeakerFormat ac3Format{0x0F, 0x10};
inline constexpr SpeakerFormat dtsFormat{0x3F, 0x80};

struct SpeakerChoice {
    bool spdif = false;
    bool lfe = false;
    int layoutCode = 0;
};

SpeakerChoice decodeSpeakerConfig(std::int32_t stored, SpeakerFormat format);
std::int32_t encodeSpeakerConfig(const SpeakerChoice& choice, SpeakerFormat format);

// One entry of a layout list: its text (code page 949) and its layout code.
struct SpeakerLayout {
    const char* text;
    int code;
};

// The AC-3 and DTS layout lists in the order the combo boxes show them.
std::span<const SpeakerLayout> ac3Layouts();
std::span<const SpeakerLayout> dtsLayouts();

// The list position a layout list starts at when no item carries the stored
// code: stereo, in both lists.
inline constexpr int stereoPosition = 2;

} // namespace quor::adecconf
