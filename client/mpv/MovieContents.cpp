#include "mpv/MovieContents.h"

#include "mpv/LanguageCodes.h"
#include "mpv/Utf8Text.h"

#include <mpv/client.h>

#include <cstring>

namespace quor::mpv {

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

std::string text(const mpv_node& map, const char* key)
{
    const mpv_node* value = member(map, key);
    return value != nullptr && value->format == MPV_FORMAT_STRING && value->u.string != nullptr
               ? validUtf8(value->u.string)
               : std::string();
}

std::int64_t number(const mpv_node& map, const char* key)
{
    const mpv_node* value = member(map, key);
    return value != nullptr && value->format == MPV_FORMAT_INT64 ? value->u.int64 : 0;
}

// Calls `each` with every element of the array property `name`.
template <typename Each> void forEachEntry(mpv_handle* mpv, const char* name, Each each)
{
    mpv_node list;
    if (mpv_get_property(mpv, name, MPV_FORMAT_NODE, &list) < 0) {
        return;
    }
    if (list.format == MPV_FORMAT_NODE_ARRAY && list.u.list != nullptr) {
        for (int i = 0; i < list.u.list->num; ++i) {
            each(list.u.list->values[i]);
        }
    }
    mpv_free_node_contents(&list);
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
        list->push_back(TrackEntry{
            id,
            trackName(text(track, "title"), language, text(track, "codec"), number(track, "demux-channel-count"), id),
            twoLetterLanguage(language)});
    });
}

void readChapters(mpv_handle* mpv, MovieContents& contents)
{
    forEachEntry(mpv, "chapter-list", [&contents](const mpv_node& chapter) {
        std::string title = text(chapter, "title");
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

MovieContents readMovieContents(mpv_handle* mpv)
{
    MovieContents contents;
    if (char* title = mpv_get_property_string(mpv, "media-title"); title != nullptr) {
        contents.title = validUtf8(title);
        mpv_free(title);
    }
    readTracks(mpv, contents);
    readChapters(mpv, contents);
    contents.disc = discOf(stringProperty(mpv, "path"), stringProperty(mpv, "dvd-device"));
    if (contents.disc) {
        contents.discTitles = readDiscTitles(*contents.disc);
    }
    double duration = 0;
    if (mpv_get_property(mpv, "duration", MPV_FORMAT_DOUBLE, &duration) >= 0) {
        contents.duration = duration;
    }
    std::int64_t size = 0;
    if (mpv_get_property(mpv, "file-size", MPV_FORMAT_INT64, &size) >= 0) {
        contents.fileSize = size;
    }
    return contents;
}

} // namespace quor::mpv
