/*
 * Turns what a running VLC input plays into the bridge's movie and track structures. The item's
 * streams are first copied into plain values, and the choices of the input's track variables are
 * then matched to those copies to get language, name, flags and codec. The titles are read before
 * the tracks, because whether the input is a disc decides how priorities, file size and identity
 * are treated. A lighter path reads the tracks alone with the same helpers, so that names and
 * flags come out the same in both. Nothing is kept between calls; the caller must keep the input
 * alive during each.
 */
#include "vlc/VlcMovieReader.h"

#include "vlc/StreamNumbers.h"
#include "vlc/VlcHeaders.h"

#include "bridge/LanguageCodes.h"
#include "bridge/TrackName.h"
#include "bridge/TrackTitleFlags.h"
#include "bridge/Utf8Text.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>

namespace quor::vlc {

namespace {

using bridge::boundedUtf8;
using bridge::kMaxNameLength;
using bridge::kMaxTitleLength;

// VLC hands these texts out as malloc'ed copies that the caller owns, so they must go back through
// free, not delete.
struct FreeText {
    void operator()(char* text) const { std::free(text); }
};
using Text = std::unique_ptr<char, FreeText>;

// A null text becomes the empty one, so callers can pass VLC's optional fields unchecked.
std::string textOf(const char* text, std::size_t maxCharacters = kMaxNameLength)
{
    return text != nullptr ? boundedUtf8(text, maxCharacters) : std::string();
}

// Reads the code's four bytes in memory order, the order in which VLC packs the characters.
// Padding at the end is dropped, so "dts " becomes "dts", and a code of 0 gives an empty name.
std::string fourcc(vlc_fourcc_t codec)
{
    std::string name(reinterpret_cast<const char*>(&codec), 4);
    while (!name.empty() && (name.back() == ' ' || name.back() == '\0')) {
        name.pop_back();
    }
    return boundedUtf8(name, kMaxNameLength);
}

// Strips spaces at both ends: for "  Intro " first is 2 and last is 6, so five characters from 2
// are kept. A text of nothing but spaces has no first character to find and becomes empty.
std::string trimmed(std::string text)
{
    const std::size_t first = text.find_first_not_of(' ');
    const std::size_t last = text.find_last_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

// A stream of the input item as far as a track needs it, copied under the
// item's lock.
struct StreamFormat {
    int category = UNKNOWN_ES;
    int priority = 0;
    std::string language; // as the file has it: "eng", "ger", "en"
    std::string description;
    std::string codec;
    // Stays 0 for a stream that is not audio, as width, height and frame rate do for one that is
    // not video.
    int channels = 0;
    int width = 0;
    int height = 0;
    double frameRate = 0;
};

// The item's streams by their VLC stream number, and each track id's stream
// number (through the "Original ID" of the stream's information).
struct ItemStreams {
    std::map<int, StreamFormat> formats;
    std::map<int, int> numbers;

    // An id without an entry in numbers is tried as the stream number itself. Null means that no
    // stream is known for the track. The pointer leads into formats, so it must not outlive this
    // object.
    const StreamFormat* ofTrack(std::int64_t id) const
    {
        const auto number = numbers.find(static_cast<int>(id));
        const int stream = number != numbers.end() ? number->second : static_cast<int>(id);
        const auto format = formats.find(stream);
        return format != formats.end() ? &format->second : nullptr;
    }
};

ItemStreams readStreams(input_item_t* item)
{
    ItemStreams streams;
    std::vector<InfoCategory> categories;
    // The streams and the information lines belong to the item and may change once the lock is
    // released, so everything needed is copied before then.
    vlc_mutex_lock(&item->lock);
    for (int i = 0; i < item->i_es; ++i) {
        const es_format_t& es = *item->es[i];
        StreamFormat format;
        format.category = es.i_cat;
        format.priority = es.i_priority;
        format.language = textOf(es.psz_language);
        format.description = textOf(es.psz_description);
        format.codec = fourcc(es.i_codec);
        if (es.i_cat == AUDIO_ES) {
            format.channels = static_cast<int>(es.audio.i_channels);
        } else if (es.i_cat == VIDEO_ES) {
            // A visible size of 0 counts as not set, and the full coded size stands in for it.
            format.width = static_cast<int>(es.video.i_visible_width ? es.video.i_visible_width : es.video.i_width);
            format.height =
                static_cast<int>(es.video.i_visible_height ? es.video.i_visible_height : es.video.i_height);
            // The rate is a fraction, such as 24000 / 1001 for about 23.976; a base of 0 would
            // divide by zero, so the rate then stays 0.
            if (es.video.i_frame_rate_base != 0) {
                format.frameRate = static_cast<double>(es.video.i_frame_rate) / es.video.i_frame_rate_base;
            }
        }
        // The item keeps one format a stream, and more as streams come: the
        // latest of a stream number wins.
        streams.formats[es.i_id] = std::move(format);
    }
    for (int c = 0; c < item->i_categories; ++c) {
        const info_category_t& category = *item->pp_categories[c];
        InfoCategory copy{textOf(category.psz_name), {}};
        for (int i = 0; i < category.i_infos; ++i) {
            copy.lines.emplace_back(textOf(category.pp_infos[i]->psz_name), textOf(category.pp_infos[i]->psz_value));
        }
        categories.push_back(std::move(copy));
    }
    vlc_mutex_unlock(&item->lock);
    // VLC names the categories in the language it runs in.
    const StreamInfoNames names{vlc_gettext("Stream %d"), vlc_gettext("Original ID")};
    // Works on the copies alone, so the matching runs without holding up others who want the
    // item's lock.
    streams.numbers = streamNumbers(categories, names);
    return streams;
}

// VLC's demultiplexers give a file's default track a higher priority and a
// forced one the highest (Matroska: 1 and 2); a disc's priorities only
// order its streams.
std::uint32_t priorityFlags(const StreamFormat& format, bool disc)
{
    if (disc) {
        return 0;
    }
    // Any other priority, negative ones included, sets no flag.
    return format.priority == 2   ? std::uint32_t{bridge::ForcedTrack}
           : format.priority == 1 ? std::uint32_t{bridge::DefaultTrack}
                                  : 0U;
}

std::string trackName(const StreamFormat* format, std::int64_t number)
{
    if (format == nullptr) {
        return bridge::trackName({}, {}, {}, 0, number);
    }
    return boundedUtf8(bridge::trackName(format->description, format->language, format->codec, format->channels, number),
                       kMaxNameLength);
}

// Lists the choices of a track variable in VLC's order. If codecs is given, it gets one entry for
// each track returned, so both lists can be read by the same index. A variable that cannot be read
// gives an empty list.
std::vector<bridge::Track> readTracks(input_thread_t* input, const char* variable, const ItemStreams& streams, bool disc,
                                 std::vector<std::string>* codecs = nullptr)
{
    std::vector<bridge::Track> tracks;
    vlc_value_t values;
    vlc_value_t texts;
    if (var_Change(input, variable, VLC_VAR_GETCHOICES, &values, &texts) != VLC_SUCCESS) {
        return tracks;
    }
    for (int i = 0; i < values.p_list->i_count; ++i) {
        const std::int64_t id = values.p_list->p_values[i].i_int;
        if (id < 0) {
            continue; // "Disable"
        }
        const StreamFormat* format = streams.ofTrack(id);
        bridge::Track track;
        track.id = id;
        // Numbers count the tracks kept, from 1: with the ids -1, 4 and 7, track 4 is number 1 and
        // track 7 is number 2.
        track.name = trackName(format, static_cast<std::int64_t>(tracks.size() + 1));
        if (format != nullptr) {
            track.language = bridge::twoLetterLanguage(format->language);
            track.flags = bridge::trackFlags(false, false, format->description) | priorityFlags(*format, disc);
            if (codecs != nullptr) {
                codecs->push_back(format->codec);
            }
        } else if (codecs != nullptr) {
            // An empty codec holds the place of a track without a known stream; without it, later
            // codecs would slide to the wrong track.
            codecs->emplace_back();
        }
        tracks.push_back(std::move(track));
    }
    // The choices were allocated by the successful var_Change; the early return above has nothing
    // to free.
    var_FreeList(&values, &texts);
    return tracks;
}

// Owns the title list for one scope, so that no return path has to free it.
struct Titles {
    input_title_t** list = nullptr;
    int count = 0;
    explicit Titles(input_thread_t* input)
    {
        if (input_Control(input, INPUT_GET_FULL_TITLE_INFO, &list, &count) != VLC_SUCCESS) {
            // Leaves a failed query as an empty list, which the loops and the destructor handle
            // without a special case.
            list = nullptr;
            count = 0;
        }
    }
    ~Titles()
    {
        for (int i = 0; i < count; ++i) {
            vlc_input_title_Delete(list[i]);
        }
        std::free(list);
    }
    // A copy would free the same titles twice.
    Titles(const Titles&) = delete;
    Titles& operator=(const Titles&) = delete;

    // One title flagged as a menu is enough to treat the whole input as a disc.
    bool disc() const
    {
        for (int i = 0; i < count; ++i) {
            if ((list[i]->i_flags & INPUT_TITLE_MENU) != 0) {
                return true;
            }
        }
        return false;
    }
};

// Fills disc, playedTitle, the menus and the chapters. The index in the list is VLC's title
// number, so it serves both as the menu's id and for the comparison with the title played.
void readTitles(input_thread_t* input, VlcInput& read)
{
    const Titles titles(input);
    read.disc = titles.disc();
    read.playedTitle = var_GetInteger(input, "title");
    for (int t = 0; t < titles.count; ++t) {
        const input_title_t& title = *titles.list[t];
        if (read.disc && (title.i_flags & INPUT_TITLE_MENU) == 0) {
            read.movie.menus.push_back({t, discTitleName(t, title.i_seekpoint, title.i_length)});
        }
        // The disc's menu has pseudo-chapters (its own menus: "Root",
        // "Audio", …), not chapters of a movie.
        if (t != read.playedTitle || (title.i_flags & INPUT_TITLE_MENU) != 0) {
            continue;
        }
        for (int s = 0; s < title.i_seekpoint; ++s) {
            std::string name = trimmed(textOf(title.seekpoint[s]->psz_name));
            // VLC counts chapters from 0, the bridge's list from 1. A name that is empty or only
            // spaces becomes, for the third chapter, "Chapter 3".
            read.movie.chapters.push_back(
                {s + 1, name.empty() ? "Chapter " + std::to_string(s + 1) : std::move(name)});
        }
    }
}

void readMeta(input_item_t* item, bridge::MovieMetadata& metadata)
{
    static constexpr struct {
        vlc_meta_type_t type;
        const char* tag;
    } kTags[] = {
        {vlc_meta_Title, "title"},         {vlc_meta_Artist, "artist"},       {vlc_meta_Genre, "genre"},
        {vlc_meta_Date, "date"},           {vlc_meta_Copyright, "copyright"}, {vlc_meta_Description, "description"},
        {vlc_meta_Publisher, "publisher"}, {vlc_meta_EncodedBy, "encoded_by"},
    };
    for (const auto& tag : kTags) {
        // The blob's writer bounds and checks the text.
        if (const Text value(input_item_GetMeta(item, tag.type)); value != nullptr && *value != '\0') {
            metadata.tags.emplace_back(tag.tag, value.get());
        }
    }
}

// The file or the disc the item's URI names.
std::string localPath(input_item_t* item)
{
    const Text uri(input_item_GetURI(item));
    if (uri == nullptr) {
        return {};
    }
    // The view borrows from uri, which therefore has to live until the path has been copied out.
    std::string_view text = uri.get();
    for (const char* scheme : {"dvd://", "dvdsimple://"}) {
        if (text.starts_with(scheme)) {
            text.remove_prefix(std::string_view(scheme).size());
            // dvd:///path#title:chapter or @title
            return std::string(text.substr(0, text.find_first_of("#@")));
        }
    }
    // Undoes the URI's percent escapes; a URI that names no local file gives null and so an empty
    // path.
    const Text path(vlc_uri2path(uri.get()));
    return path != nullptr ? std::string(path.get()) : std::string();
}

} // namespace

std::string discTitleName(std::int64_t number, int chapters, std::int64_t microseconds)
{
    std::string name = "Title " + std::to_string(number) + " (";
    if (microseconds > 0) {
        // Rounds to the nearest second before the hour is tested, so 3599.6 seconds shows as
        // "1:00:00" and not as "60:00". 65400000 microseconds become 65 seconds, "1:05". A length
        // of 0 or less is left out, which gives "Title 2 (3 chapters)".
        const std::int64_t seconds = (microseconds + 500000) / 1000000;
        char clock[32];
        if (seconds >= 3600) {
            std::snprintf(clock, sizeof clock, "%lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                          static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
        } else {
            std::snprintf(clock, sizeof clock, "%lld:%02lld", static_cast<long long>(seconds / 60),
                          static_cast<long long>(seconds % 60));
        }
        name += std::string(clock) + ", ";
    }
    return name + std::to_string(chapters) + (chapters == 1 ? " chapter)" : " chapters)");
}

// Reads the streams afresh, because an item can gain streams while it plays.
bridge::MovieTracks readVlcTracks(input_thread_t* input)
{
    bridge::MovieTracks tracks;
    const ItemStreams streams = readStreams(input_GetItem(input));
    const bool disc = Titles(input).disc();
    tracks.audio = readTracks(input, "audio-es", streams, disc);
    tracks.subtitles = readTracks(input, "spu-es", streams, disc);
    tracks.currentAudio = currentTrack(input, "audio-es");
    tracks.currentSubtitle = currentTrack(input, "spu-es");
    return tracks;
}

VlcInput readVlcInput(input_thread_t* input)
{
    VlcInput read;
    bridge::Movie& movie = read.movie;
    input_item_t* item = input_GetItem(input);
    // Has to come first: read.disc and read.playedTitle are used by the steps below.
    readTitles(input, read);
    const ItemStreams streams = readStreams(item);
    movie.tracks.audio = readTracks(input, "audio-es", streams, read.disc, &movie.metadata.audioCodecs);
    movie.tracks.subtitles = readTracks(input, "spu-es", streams, read.disc);
    movie.tracks.currentAudio = currentTrack(input, "audio-es");
    movie.tracks.currentSubtitle = currentTrack(input, "spu-es");
    // VLC's getters for the item's meta take the item's lock themselves, so they are called after
    // readStreams has released it.
    readMeta(item, movie.metadata);
    const std::int64_t video = var_GetInteger(input, "video-es");
    const StreamFormat* format = video >= 0 ? streams.ofTrack(video) : nullptr;
    // If no video track is selected or its stream is unknown, the video stream with the lowest
    // number is taken, as the map is ordered by number.
    for (const auto& [number, stream] : streams.formats) {
        if (format == nullptr && stream.category == VIDEO_ES) {
            format = &stream;
        }
    }
    if (format != nullptr) {
        movie.metadata.videoCodec = format->codec;
        movie.metadata.width = format->width;
        movie.metadata.height = format->height;
        movie.metadata.frameRate = format->frameRate;
    }
    // VLC gives microseconds, the bridge takes seconds: 5400000000 becomes 5400.0. An unknown
    // length leaves both durations unset.
    if (const std::int64_t length = var_GetInteger(input, "length"); length > 0) {
        movie.duration = static_cast<double>(length) / 1e6;
        movie.metadata.duration = movie.duration;
    }
    const std::string path = localPath(item);
    struct stat status {};
    // Folders, devices and discs get no size, and neither does a path that stat fails on.
    if (!read.disc && !path.empty() && ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode)) {
        movie.fileSize = status.st_size;
    }
    // The item's title, else its name: a file's name, but a disc's MRL, for
    // which the disc's own name (its folder's or image's) stands.
    const Text meta(input_item_GetMeta(item, vlc_meta_Title));
    const Text name(input_item_GetName(item));
    const Text uri(input_item_GetURI(item));
    const bool named = name != nullptr && (uri == nullptr || std::strcmp(name.get(), uri.get()) != 0);
    if (meta != nullptr && *meta != '\0') {
        movie.title = textOf(meta.get(), kMaxTitleLength);
    } else if (named || path.empty()) {
        movie.title = textOf(name.get(), kMaxTitleLength);
    }
    if (read.disc) {
        // The disc's title as the mpv plug-in names it (mpv's title 0 is
        // VLC's 1), so that a title played in either is one movie.
        movie.identity = bridge::discIdentity(
            path, read.playedTitle > 0 ? std::to_string(read.playedTitle - 1) : std::string());
    } else {
        // Uses the file size, so it must follow the stat above. A location without a local path is
        // identified by its URI.
        movie.identity = bridge::locationIdentity(!path.empty() ? path : textOf(uri.get(), kMaxTitleLength),
                                                  movie.fileSize);
    }
    if (movie.title.empty()) {
        movie.title = movie.identity.fileName;
    }
    return read;
}

// VLC marks a track that is off by a negative id; 0 is a valid id and is returned as one.
std::optional<std::int64_t> currentTrack(input_thread_t* input, const char* variable)
{
    const std::int64_t id = var_GetInteger(input, variable);
    return id >= 0 ? std::optional<std::int64_t>(id) : std::nullopt;
}

} // namespace quor::vlc
