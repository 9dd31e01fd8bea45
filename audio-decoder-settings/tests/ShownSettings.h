#pragma once

#include <windows.h>

#include <ostream>
#include <string>

// What the settings dialog shows, control by control. The member defaults
// are what it shows with no stored settings: PCM 16-bit, normalise off,
// boost 0, speakers with "스테레오" and no LFE for AC-3 and DTS, the rest off.
struct ShownSettings {
    int sampleFormat = 0; // checked radio button of 1000 to 1003, -1 for none
    bool normalize = false;
    int boost = 0;
    int ac3Output = 0; // 0 speakers, 1 S/PDIF, -1 neither
    std::wstring ac3Layout = L"스테레오";
    bool ac3Lfe = false;
    bool ac3DynamicRange = false;
    int dtsOutput = 0;
    std::wstring dtsLayout = L"스테레오";
    bool dtsLfe = false;
    bool aacDownmix = false;

    bool operator==(const ShownSettings&) const = default;
};

ShownSettings shownBy(HWND dialog);
void PrintTo(const ShownSettings& shown, std::ostream* out);
