#pragma once

#include <cstdint>

namespace quor::model {

// What a player tells of a track beside its language, as a bit mask.
namespace TrackFlag {
inline constexpr std::uint32_t Default = 1;
inline constexpr std::uint32_t Forced = 2;
inline constexpr std::uint32_t HearingImpaired = 4;
inline constexpr std::uint32_t AudioDescription = 8;
inline constexpr std::uint32_t Commentary = 16;
inline constexpr std::uint32_t All = 31;
} // namespace TrackFlag

} // namespace quor::model
