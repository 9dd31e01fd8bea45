/*
 * Turns a JSON text into a MovieDescription and stops at the first unknown key or ill-formed
 * value. parseMovie makes sure the text is a JSON object, then MovieReader goes from the single
 * values to the lists and the metadata. A failing step leaves its message in the shared
 * JsonFields, from where parseMovie copies it out. The result is built in a local object, so the
 * caller's movie changes only on success.
 */
#include "quorctl/MovieDescription.h"

#include "quorctl/JsonFields.h"
#include "quorctl/MetadataJson.h"

#include <QDir>
#include <QJsonValue>

#include <algorithm>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

namespace quor::quorctl {

namespace {

// Serves one parse: fields_ keeps the message of the step that failed, and baseDirectory_ is where
// a relative metadataFile is looked up. When read() returns false the movie may be half filled, so
// its contents count only after true.
class MovieReader {
public:
    explicit MovieReader(const QString& baseDirectory) : baseDirectory_(baseDirectory) {}

    bool read(const QJsonObject& root, MovieDescription* movie);
    QString error() const { return fields_.error(); }

private:
    // Calls readItem(object, where) for each object of the list under `key`.
    template <typename ReadItem> bool readList(const QJsonObject& root, const QString& key, ReadItem readItem);
    bool readTracks(const QJsonObject& root, const QString& key, QList<TrackEntry>* tracks);
    bool readFlags(const QJsonValue& value, const QString& where, TrackEntry* track);
    bool readEntries(const QJsonObject& root, const QString& key, QList<NavigationEntry>* entries);
    bool readMetadata(const QJsonObject& root, MovieDescription* movie);

    QString baseDirectory_;
    JsonFields fields_;
};

bool MovieReader::read(const QJsonObject& root, MovieDescription* movie)
{
    static const QStringList known{"title",  "duration", "fileSize", "audioTracks", "subtitleTracks", "menus",
                                   "chapters", "metadata", "metadataFile", "movieKey", "seriesKey", "fileName"};
    if (!fields_.onlyKnownKeys(root, known, QString())) {
        return false;
    }
    // Pairs each key with the member it fills, so that one loop serves all three texts. A key
    // given with an empty string still sets its optional, which usesSecondInterface() tells apart
    // from a key left out.
    const std::pair<const char*, std::optional<QString> MovieDescription::*> texts[] = {
        {"movieKey", &MovieDescription::movieKey},
        {"seriesKey", &MovieDescription::seriesKey},
        {"fileName", &MovieDescription::fileName}};
    for (const auto& [key, field] : texts) {
        const QString name = QLatin1String(key);
        if (root.contains(name)) {
            QString text;
            if (!fields_.readString(root.value(name), name, &text)) {
                return false;
            }
            movie->*field = text;
        }
    }
    if (root.contains(u"title")) {
        QString title;
        if (!fields_.readString(root.value(u"title"), QStringLiteral("title"), &title)) {
            return false;
        }
        movie->title = title;
    }
    if (root.contains(u"duration")) {
        std::int32_t seconds = 0;
        if (!fields_.readInt32(root.value(u"duration"), QStringLiteral("duration"), &seconds)) {
            return false;
        }
        if (seconds < 0) {
            return fields_.fail(QStringLiteral("duration: must not be negative"));
        }
        movie->duration = seconds;
    }
    if (root.contains(u"fileSize")) {
        // Read as 64 bits, because a file of 5,000,000,000 bytes does not fit the 32-bit integer
        // used for the duration.
        qint64 size = 0;
        if (!fields_.readSize(root.value(u"fileSize"), QStringLiteral("fileSize"), &size)) {
            return false;
        }
        movie->fileSize = size;
    }
    // The chain stops at the first false, so the error reported is that of the earliest failing
    // part in this order, whatever the order of the keys in the JSON.
    return readTracks(root, QStringLiteral("audioTracks"), &movie->audioTracks) &&
           readTracks(root, QStringLiteral("subtitleTracks"), &movie->subtitleTracks) &&
           readEntries(root, QStringLiteral("menus"), &movie->menus) &&
           readEntries(root, QStringLiteral("chapters"), &movie->chapters) && readMetadata(root, movie);
}

// A missing key succeeds and leaves the list as it was. `where` names the element for messages:
// the third audio track is "audioTracks[2]", which readItem extends to "audioTracks[2].id". The
// first bad element ends the loop.
template <typename ReadItem> bool MovieReader::readList(const QJsonObject& root, const QString& key, ReadItem readItem)
{
    if (!root.contains(key)) {
        return true;
    }
    QJsonArray array;
    if (!fields_.readArray(root.value(key), key, &array)) {
        return false;
    }
    for (qsizetype i = 0; i < array.size(); ++i) {
        const QString where = QStringLiteral("%1[%2]").arg(key).arg(i);
        QJsonObject object;
        if (!fields_.readObject(array.at(i), where, &object) || !readItem(object, where)) {
            return false;
        }
    }
    return true;
}

bool MovieReader::readFlags(const QJsonValue& value, const QString& where, TrackEntry* track)
{
    // Each word stands for one bit, so a track can carry several: ["default", "commentary"] gives
    // 1 | 16 = 17. A repeated word changes nothing.
    static const std::pair<const char*, std::uint32_t> words[] = {{"default", 1},
                                                                  {"forced", 2},
                                                                  {"hearingImpaired", 4},
                                                                  {"audioDescription", 8},
                                                                  {"commentary", 16}};
    QJsonArray array;
    if (!fields_.readArray(value, where, &array)) {
        return false;
    }
    // Collected locally and stored after the loop, so a bad word leaves the track's flags unset.
    std::uint32_t flags = 0;
    for (qsizetype i = 0; i < array.size(); ++i) {
        QString word;
        if (!fields_.readString(array.at(i), QStringLiteral("%1[%2]").arg(where).arg(i), &word)) {
            return false;
        }
        const auto known = std::find_if(std::begin(words), std::end(words),
                                        [&word](const auto& entry) { return word == QLatin1String(entry.first); });
        if (known == std::end(words)) {
            return fields_.fail(QStringLiteral("%1[%2]: unknown flag \"%3\" (default, forced, hearingImpaired, "
                                               "audioDescription, commentary)")
                                    .arg(where)
                                    .arg(i)
                                    .arg(word));
        }
        flags |= known->second;
    }
    track->flags = flags;
    return true;
}

bool MovieReader::readTracks(const QJsonObject& root, const QString& key, QList<TrackEntry>* tracks)
{
    return readList(root, key, [&](const QJsonObject& object, const QString& where) {
        TrackEntry track;
        // id and name are read without asking whether they are there, so a missing one reaches
        // JsonFields as an undefined value; language and flags are read only when present.
        if (!fields_.onlyKnownKeys(object, {"id", "name", "language", "flags"}, where) ||
            !fields_.readInt32(object.value(u"id"), where + QLatin1String(".id"), &track.id) ||
            !fields_.readString(object.value(u"name"), where + QLatin1String(".name"), &track.name)) {
            return false;
        }
        if (object.contains(u"language") &&
            !fields_.readString(object.value(u"language"), where + QLatin1String(".language"), &track.language)) {
            return false;
        }
        if (object.contains(u"flags") && !readFlags(object.value(u"flags"), where + QLatin1String(".flags"), &track)) {
            return false;
        }
        tracks->append(track);
        return true;
    });
}

// Works as readTracks does, but the entries have only an id and a name, so a "language" key is
// rejected as unknown.
bool MovieReader::readEntries(const QJsonObject& root, const QString& key, QList<NavigationEntry>* entries)
{
    return readList(root, key, [&](const QJsonObject& object, const QString& where) {
        NavigationEntry entry;
        if (!fields_.onlyKnownKeys(object, {"id", "name"}, where) ||
            !fields_.readInt32(object.value(u"id"), where + QLatin1String(".id"), &entry.id) ||
            !fields_.readString(object.value(u"name"), where + QLatin1String(".name"), &entry.name)) {
            return false;
        }
        entries->append(entry);
        return true;
    });
}

bool MovieReader::readMetadata(const QJsonObject& root, MovieDescription* movie)
{
    const bool inline_ = root.contains(u"metadata");
    const bool file = root.contains(u"metadataFile");
    // Both keys fill the same member, so giving both is an error instead of one silently winning.
    if (inline_ && file) {
        return fields_.fail(QStringLiteral("metadata and metadataFile exclude each other"));
    }
    if (inline_) {
        QJsonObject object;
        QByteArray blob;
        QString error;
        if (!fields_.readObject(root.value(u"metadata"), QStringLiteral("metadata"), &object)) {
            return false;
        }
        // The converter reports through a string of its own; the prefix completes the place, as in
        // "metadata: cast[1].role: expected a string".
        if (!metadataBlobFromJson(object, &blob, &error)) {
            return fields_.fail(QLatin1String("metadata: ") + error);
        }
        movie->metadata = blob;
    }
    if (file) {
        QString name;
        if (!fields_.readString(root.value(u"metadataFile"), QStringLiteral("metadataFile"), &name)) {
            return false;
        }
        // filePath() joins a relative name to the base directory and returns an absolute one
        // unchanged. The file's bytes become the blob as they are, without the JSON conversion
        // above.
        QFile blobFile(QDir(baseDirectory_).filePath(name));
        if (!blobFile.open(QIODevice::ReadOnly)) {
            return fields_.fail(
                QStringLiteral("metadataFile: cannot read %1: %2").arg(blobFile.fileName(), blobFile.errorString()));
        }
        movie->metadata = blobFile.readAll();
    }
    return true;
}

} // namespace

// Asks whether a value was given, not what it is: a track with "flags": [] holds 0 and still makes
// this true.
bool MovieDescription::usesSecondInterface() const
{
    const auto flagged = [](const QList<TrackEntry>& tracks) {
        return std::any_of(tracks.begin(), tracks.end(), [](const TrackEntry& track) { return track.flags.has_value(); });
    };
    return movieKey || seriesKey || fileName || flagged(audioTracks) || flagged(subtitleTracks);
}

bool parseMovie(const QByteArray& json, const QString& baseDirectory, MovieDescription* movie, QString* error)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        *error = QStringLiteral("not JSON: %1 at offset %2").arg(parseError.errorString()).arg(parseError.offset);
        return false;
    }
    // Valid JSON can also be an array at the top, which has no keys to read.
    if (!document.isObject()) {
        *error = QStringLiteral("expected a JSON object at the top");
        return false;
    }
    MovieReader reader(baseDirectory);
    MovieDescription result;
    if (!reader.read(document.object(), &result)) {
        *error = reader.error();
        return false;
    }
    *movie = result;
    return true;
}

} // namespace quor::quorctl
