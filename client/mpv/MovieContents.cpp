#include "mpv/MovieContents.h"

#include "bridge/LanguageCodes.h"
#include "bridge/TrackTitleFlags.h"
#include "bridge/Utf8Text.h"

#include <mpv/client.h>

#include <cstring>
#include <string_view>

namespace quor::mpv {

using namespace bridge;

namespace {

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

void readTracks(mpv_handle* mpv, MovieContents& contents)
{
    forEachEntry(mpv, "track-list", [&contents](const mpv_node& track) {
        const std::string type = text(track, "type");
        std::vector<TrackEntry>* list = type == "audio" ? &contents.audioTracks
                                        : type == "sub" ? &contents.subtitleTracks
                                                        : nullptr;
        if (list == nullptr) {
            return;
        }
        const std::int64_t id = number(track, "id");
        const std::string language = text(track, "lang");
        const std::string codec = text(track, "codec");
        const std::string title = text(track, "title", kMaxNameLength);
        list->push_back(TrackEntry{
            id,
            boundedUtf8(trackName(title, language, codec, number(track, "demux-channel-count"), id), kMaxNameLength),
            twoLetterLanguage(language), trackFlags(flag(track, "default"), flag(track, "forced"), title)});
        if (type == "audio") {
            contents.metadata.audioCodecs.push_back(codec);
        }
    });
}

void readChapters(mpv_handle* mpv, MovieContents& contents)
{
    forEachEntry(mpv, "chapter-list", [&contents](const mpv_node& chapter) {
        std::string title = text(chapter, "title", kMaxNameLength);
        if (title.empty()) {
            title = "Chapter " + std::to_string(contents.chapters.size() + 1);
        }
        contents.chapters.push_back(std::move(title));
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
void readMetadata(mpv_handle* mpv, MovieMetadata& metadata)
{
    withNode(mpv, "metadata", [&metadata](const mpv_node& map) {
        if (map.format != MPV_FORMAT_NODE_MAP || map.u.list == nullptr) {
            return;
        }
        for (int i = 0; i < map.u.list->num; ++i) {
            metadata.tags.emplace_back(map.u.list->keys[i],
                                       boundedUtf8(bytes(map.u.list->values[i]), kMaxMetadataText));
        }
    });
    withNode(mpv, "current-tracks/video", [&metadata](const mpv_node& track) {
        metadata.videoCodec = text(track, "codec");
        metadata.width = number(track, "demux-w");
        metadata.height = number(track, "demux-h");
        metadata.frameRate = real(track, "demux-fps");
    });
    if (metadata.frameRate <= 0) {
        mpv_get_property(mpv, "container-fps", MPV_FORMAT_DOUBLE, &metadata.frameRate);
    }
}

} // namespace

std::string trackName(const std::string& title, const std::string& language, const std::string& codec,
                      std::int64_t channels, std::int64_t id)
{
    if (!title.empty()) {
        return title;
    }
    std::string name = languageName(language);
    if (name.empty()) {
        name = "Track " + std::to_string(id);
    }
    if (!codec.empty()) {
        name += ", " + codec;
    }
    if (channels > 0) {
        name += ", " + std::to_string(channels) + (channels == 1 ? " channel" : " channels");
    }
    return name;
}

MovieContents readMovieTracks(mpv_handle* mpv)
{
    MovieContents contents;
    readTracks(mpv, contents);
    return contents;
}

MovieContents readMovieContents(mpv_handle* mpv)
{
    MovieContents contents;
    if (char* title = mpv_get_property_string(mpv, "media-title"); title != nullptr) {
        contents.title = boundedUtf8(title, kMaxTitleLength);
        mpv_free(title);
    }
    readTracks(mpv, contents);
    readMetadata(mpv, contents.metadata);
    readChapters(mpv, contents);
    const std::string path = stringProperty(mpv, "path");
    contents.disc = discOf(path, stringProperty(mpv, "dvd-device"));
    if (contents.disc) {
        contents.discTitles = readDiscTitles(*contents.disc);
    }
    double duration = 0;
    if (mpv_get_property(mpv, "duration", MPV_FORMAT_DOUBLE, &duration) >= 0) {
        contents.duration = duration;
        contents.metadata.duration = duration;
    }
    std::int64_t size = 0;
    if (mpv_get_property(mpv, "file-size", MPV_FORMAT_INT64, &size) >= 0) {
        contents.fileSize = size;
    }
    contents.identity = mediaIdentity(MediaSource{
        path, contents.fileSize, contents.disc ? std::optional<std::string>(contents.disc->device) : std::nullopt});
    return contents;
}

} // namespace quor::mpv
