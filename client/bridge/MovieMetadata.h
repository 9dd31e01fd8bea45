#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace quor::bridge {

// What the metadata blob of a loaded file is made from: mpv's `metadata`
// (the file's tags) and the parameters of its streams.
struct MovieMetadata {
    // The tags in mpv's order, names as the file spells them ("TITLE" in a
    // Matroska file, "title" in an MP4 file); any bytes.
    std::vector<std::pair<std::string, std::string>> tags;
    // The video track mpv plays: codec ("h264"), size and frame rate as the
    // demultiplexer gives them; 0 when unknown.
    std::string videoCodec;
    std::int64_t width = 0;
    std::int64_t height = 0;
    double frameRate = 0;
    std::optional<double> duration;
    // The codec of each audio track, in the order the tracks are reported.
    std::vector<std::string> audioCodecs;
};

// Each text value of the blob is at most this many characters: what the
// Video Information dialog shows of a value (255 UTF-16 units).
inline constexpr std::size_t kMaxMetadataText = 255;
// Audio tracks whose codec is written ("01wb" to "99wb").
inline constexpr std::size_t kMaxMetadataAudioTracks = 99;

// The blob for SetMetadata: the standard namespaces, then one statement per
// tag the Video Information dialog knows and the video track's ("00dc")
// codec, resolution, frame period and running time, then the audio tracks'
// codecs. Tag names are matched without regard to case. Every text is valid
// UTF-8 (U+FFFD for bad bytes) and cut to kMaxMetadataText characters.
std::string metadataBlob(const MovieMetadata& metadata);

// A frame rate as the blob's "dividend x divisor": "25x1", "30000x1001" for
// 29.97; empty for a rate that is not positive.
std::string framePeriod(double frameRate);

} // namespace quor::bridge
