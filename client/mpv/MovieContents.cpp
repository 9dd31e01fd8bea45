/*
 * Reads mpv's properties into the bridge's description of a movie. Small readers take typed values
 * out of mpv's node trees and answer an empty or zero value for a missing key or another format,
 * so an incomplete property never stops a read. A node tree lives only while withNode() runs its
 * callback, so the callbacks copy what they keep. readMovieContents() does the whole read and
 * derives the identity last, from the path, size and disc found before; readMovieTracks() repeats
 * only the track part.
 */
#include "mpv/MovieContents.h"

#include "mpv/MediaIdentity.h"

#include "bridge/LanguageCodes.h"
#include "bridge/TrackName.h"
#include "bridge/TrackTitleFlags.h"
#include "bridge/Utf8Text.h"

#include <mpv/client.h>

#include <cstdlib>
#include <cstring>
#include <string_view>

namespace quor::mpv {

using bridge::boundedUtf8;
using bridge::kMaxNameLength;
using bridge::kMaxTitleLength;

namespace {

// Searches the map's keys in order and answers the first match, null when the key is absent or the
// node is not a map. The pointer leads into the map's own memory and ends with it.
const mpv_node* member(const mpv_node& map, const char* key)
{
    if (map.format != MPV_FORMAT_NODE_MAP || map.u.list == nullptr) {
        return nullptr;
    }
    for (int i = 0; i < map.u.list->num; ++i) {
        if (std::strcmp(map.u.list->keys[i], key) == 0) {
            return &map.u.list->values[i];
        }
    }
    return nullptr;
}

// The view borrows mpv's string, so it must be copied before the node is freed; boundedUtf8() is
// applied to it at both uses.
std::string_view bytes(const mpv_node& node)
{
    return node.format == MPV_FORMAT_STRING && node.u.string != nullptr ? std::string_view(node.u.string)
                                                                        : std::string_view();
}

// A text of a track or a chapter; any text that is not a title or a name is
// short (a codec, a language code, a type), so one bound serves all.
std::string text(const mpv_node& map, const char* key, std::size_t maxCharacters = kMaxNameLength)
{
    const mpv_node* value = member(map, key);
    return value != nullptr ? boundedUtf8(bytes(*value), maxCharacters) : std::string();
}

// Only mpv's integer format counts: a missing key, a double or a string all read as 0, so a caller
// cannot tell these from a real 0.
std::int64_t number(const mpv_node& map, const char* key)
{
    const mpv_node* value = member(map, key);
    return value != nullptr && value->format == MPV_FORMAT_INT64 ? value->u.int64 : 0;
}

bool flag(const mpv_node& map, const char* key)
{
    const mpv_node* value = member(map, key);
    return value != nullptr && value->format == MPV_FORMAT_FLAG && value->u.flag != 0;
}

double real(const mpv_node& map, const char* key)
{
    const mpv_node* value = member(map, key);
    return value != nullptr && value->format == MPV_FORMAT_DOUBLE ? value->u.double_ : 0;
}

// Calls `each` with the node of the property `name`, when mpv has it.
template <typename Each> void withNode(mpv_handle* mpv, const char* name, Each each)
{
    mpv_node node;
    // A failed read leaves nothing to free, so `each` and the freeing are both skipped and the
    // caller's values stay as they were.
    if (mpv_get_property(mpv, name, MPV_FORMAT_NODE, &node) < 0) {
        return;
    }
    each(node);
    mpv_free_node_contents(&node);
}

// Calls `each` with every element of the array property `name`.
template <typename Each> void forEachEntry(mpv_handle* mpv, const char* name, Each each)
{
    withNode(mpv, name, [&each](const mpv_node& list) {
        if (list.format == MPV_FORMAT_NODE_ARRAY && list.u.list != nullptr) {
            for (int i = 0; i < list.u.list->num; ++i) {
                each(list.u.list->values[i]);
            }
        }
    });
}

// The tracks of `track-list`; each audio track's codec goes to `audioCodecs`
// when it is given.
void readTracks(mpv_handle* mpv, bridge::MovieTracks& tracks, std::vector<std::string>* audioCodecs)
{
    forEachEntry(mpv, "track-list", [&tracks, audioCodecs](const mpv_node& track) {
        const std::string type = text(track, "type");
        // Video tracks, and any type other than these two, give null and are left out.
        std::vector<bridge::Track>* list = type == "audio" ? &tracks.audio : type == "sub" ? &tracks.subtitles : nullptr;
        if (list == nullptr) {
            return;
        }
        const std::int64_t id = number(track, "id");
        const std::string language = text(track, "lang");
        const std::string codec = text(track, "codec");
        const std::string title = text(track, "title", kMaxNameLength);
        // The track's name is bounded again after trackName() has built it, because the bound on
        // the title alone does not limit the composed text.
        list->push_back(bridge::Track{
            id,
            boundedUtf8(bridge::trackName(title, language, codec, number(track, "demux-channel-count"), id),
                        kMaxNameLength),
            bridge::twoLetterLanguage(language),
            bridge::trackFlags(flag(track, "default"), flag(track, "forced"), title)});
        // An unknown codec is added as an empty text, so that the codecs keep step with the audio
        // tracks: one for each, in the same order.
        if (type == "audio" && audioCodecs != nullptr) {
            audioCodecs->push_back(codec);
        }
    });
}

std::optional<std::int64_t> currentTrack(mpv_handle* mpv, const char* property)
{
    // The value may be null when mpv cannot give the property; trackIdOf() answers none for that,
    // and mpv_free() accepts null.
    char* value = mpv_get_property_string(mpv, property);
    const std::optional<std::int64_t> id = trackIdOf(value);
    mpv_free(value);
    return id;
}

void readCurrentTracks(mpv_handle* mpv, bridge::MovieTracks& tracks)
{
    tracks.currentAudio = currentTrack(mpv, "aid");
    tracks.currentSubtitle = currentTrack(mpv, "sid");
}

void readChapters(mpv_handle* mpv, std::vector<bridge::Entry>& chapters)
{
    forEachEntry(mpv, "chapter-list", [&chapters](const mpv_node& chapter) {
        std::string title = text(chapter, "title", kMaxNameLength);
        if (title.empty()) {
            // The number comes from the entries already stored: with two chapters in the list, an
            // untitled third one becomes "Chapter 3" and gets the id 3 below.
            title = "Chapter " + std::to_string(chapters.size() + 1);
        }
        chapters.push_back(bridge::Entry{chapterId(chapters.size()), std::move(title)});
    });
}

std::string stringProperty(mpv_handle* mpv, const char* name)
{
    std::string value;
    if (char* text = mpv_get_property_string(mpv, name); text != nullptr) {
        value = text;
        mpv_free(text);
    }
    return value;
}

// The tags as mpv has them, each value valid and no longer than the blob
// keeps of it, and the parameters of the video track mpv plays.
void readMetadata(mpv_handle* mpv, bridge::MovieMetadata& metadata)
{
    withNode(mpv, "metadata", [&metadata](const mpv_node& map) {
        if (map.format != MPV_FORMAT_NODE_MAP || map.u.list == nullptr) {
            return;
        }
        for (int i = 0; i < map.u.list->num; ++i) {
            // A tag whose value is not a string is kept with an empty text.
            metadata.tags.emplace_back(map.u.list->keys[i],
                                       boundedUtf8(bytes(map.u.list->values[i]), bridge::kMaxMetadataText));
        }
    });
    withNode(mpv, "current-tracks/video", [&metadata](const mpv_node& track) {
        metadata.videoCodec = text(track, "codec");
        metadata.width = number(track, "demux-w");
        metadata.height = number(track, "demux-h");
        metadata.frameRate = real(track, "demux-fps");
    });
    // A track without `demux-fps` reads as 0, and then the container's rate stands in. If mpv has
    // no such rate either, the call fails and the value stays as it is.
    if (metadata.frameRate <= 0) {
        mpv_get_property(mpv, "container-fps", MPV_FORMAT_DOUBLE, &metadata.frameRate);
    }
}

} // namespace

std::optional<std::int64_t> trackIdOf(const char* value)
{
    if (value == nullptr) {
        return std::nullopt;
    }
    char* end = nullptr;
    const long long id = std::strtoll(value, &end, 10);
    // The whole text must be a number: "2" gives 2, while "no" and an empty text leave `end` at
    // the start, and "2x" stops at the x; these give none.
    if (end == value || *end != '\0') {
        return std::nullopt;
    }
    return id;
}

bridge::MovieTracks readMovieTracks(mpv_handle* mpv)
{
    bridge::MovieTracks tracks;
    // The codecs belong to the metadata, which this shorter read does not fill.
    readTracks(mpv, tracks, nullptr);
    readCurrentTracks(mpv, tracks);
    return tracks;
}

MovieContents readMovieContents(mpv_handle* mpv)
{
    MovieContents contents;
    bridge::Movie& movie = contents.movie;
    if (char* title = mpv_get_property_string(mpv, "media-title"); title != nullptr) {
        movie.title = boundedUtf8(title, kMaxTitleLength);
        mpv_free(title);
    }
    // Both lists start empty here, which is what lets a codec's index match its audio track's.
    readTracks(mpv, movie.tracks, &movie.metadata.audioCodecs);
    readCurrentTracks(mpv, movie.tracks);
    readMetadata(mpv, movie.metadata);
    readChapters(mpv, movie.chapters);
    const std::string path = stringProperty(mpv, "path");
    contents.disc = discOf(path, stringProperty(mpv, "dvd-device"));
    if (contents.disc) {
        for (const DiscTitle& title : readDiscTitles(*contents.disc)) {
            // mpv counts titles from 0 and menus count from 1, so title 0 becomes menu 1.
            movie.menus.push_back(bridge::Entry{menuId(title.number), discTitleName(title)});
        }
    }
    double duration = 0;
    // When mpv has no duration, both fields keep their initial values rather than taking a 0 that
    // would look like a known length.
    if (mpv_get_property(mpv, "duration", MPV_FORMAT_DOUBLE, &duration) >= 0) {
        movie.duration = duration;
        movie.metadata.duration = duration;
    }
    std::int64_t size = 0;
    if (mpv_get_property(mpv, "file-size", MPV_FORMAT_INT64, &size) >= 0) {
        movie.fileSize = size;
    }
    // This must follow the reading of the disc and the size, since both go into the identity.
    movie.identity = mediaIdentity(MediaSource{
        path, movie.fileSize, contents.disc ? std::optional<std::string>(contents.disc->device) : std::nullopt});
    return contents;
}

} // namespace quor::mpv
