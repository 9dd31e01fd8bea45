/*
 * Parses a movie's JSON description into a MovieDescription, stopping at the first fault with a
 * message that names its place. parseMovie() checks the document itself and passes the root object
 * to a reader, which handles the simple fields, then the lists, then the metadata. Fields of the
 * root may be left out: scalars and metadata then stay unset and lists stay empty, so the consumer
 * can tell an absent value from a zero or empty one. Metadata comes either as inline JSON,
 * converted to a blob here, or as a file whose bytes are taken as they are.
 */
#include "quorctl/MovieDescription.h"

#include "quorctl/JsonFields.h"
#include "quorctl/MetadataJson.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

namespace quor::quorctl {

namespace {

// Reads one description. The methods share fields_, which holds the message of the fault that
// ended the read.
class MovieReader {
public:
    explicit MovieReader(const QString& baseDirectory) : baseDirectory_(baseDirectory) {}

    bool read(const QJsonObject& root, MovieDescription* movie);
    QString error() const { return fields_.error(); }

private:
    // Calls readItem(object, where) for each object of the list under `key`.
    template <typename ReadItem> bool readList(const QJsonObject& root, const QString& key, ReadItem readItem);
    bool readTracks(const QJsonObject& root, const QString& key, QList<TrackEntry>* tracks);
    bool readEntries(const QJsonObject& root, const QString& key, QList<NavigationEntry>* entries);
    bool readMetadata(const QJsonObject& root, MovieDescription* movie);

    QString baseDirectory_;
    JsonFields fields_;
};

bool MovieReader::read(const QJsonObject& root, MovieDescription* movie)
{
    // Has to match the keys read below, since a key missing from this list is refused before its
    // reader is reached.
    static const QStringList known{"title", "duration", "fileSize", "audioTracks", "subtitleTracks",
                                   "menus", "chapters", "metadata", "metadataFile"};
    if (!fields_.onlyKnownKeys(root, known, QString())) {
        return false;
    }
    if (root.contains(u"title")) {
        QString title;
        if (!fields_.readString(root.value(u"title"), QStringLiteral("title"), &title)) {
            return false;
        }
        // Assigned only when the key is present, so that "" in the JSON sets an empty title while
        // a missing key leaves the optional unset.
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
        qint64 size = 0;
        // Sizes need more than 32 bits: a 5 GB file is 5000000000 bytes. readSize() also refuses
        // negative numbers, so no check follows here as it does for the duration.
        if (!fields_.readSize(root.value(u"fileSize"), QStringLiteral("fileSize"), &size)) {
            return false;
        }
        movie->fileSize = size;
    }
    // The chain stops at the first reader that fails, so the message in fields_ belongs to that
    // fault and is not overwritten.
    return readTracks(root, QStringLiteral("audioTracks"), &movie->audioTracks) &&
           readTracks(root, QStringLiteral("subtitleTracks"), &movie->subtitleTracks) &&
           readEntries(root, QStringLiteral("menus"), &movie->menus) &&
           readEntries(root, QStringLiteral("chapters"), &movie->chapters) && readMetadata(root, movie);
}

// Holds the checks that the track and entry lists share. A missing key counts as an empty list,
// but a present value of another type, null included, is a fault. `where` is the key with the
// index, such as "audioTracks[2]", and readItem extends it with the field name.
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
        // readItem runs only once `object` is filled. It returns false after recording its own
        // message, which ends the loop.
        if (!fields_.readObject(array.at(i), where, &object) || !readItem(object, where)) {
            return false;
        }
    }
    return true;
}

bool MovieReader::readTracks(const QJsonObject& root, const QString& key, QList<TrackEntry>* tracks)
{
    return readList(root, key, [&](const QJsonObject& object, const QString& where) {
        TrackEntry track;
        // id and name are read without a contains() check, so leaving one out is a fault. The
        // language may be absent and then stays an empty string.
        if (!fields_.onlyKnownKeys(object, {"id", "name", "language"}, where) ||
            !fields_.readInt32(object.value(u"id"), where + QLatin1String(".id"), &track.id) ||
            !fields_.readString(object.value(u"name"), where + QLatin1String(".name"), &track.name)) {
            return false;
        }
        if (object.contains(u"language") &&
            !fields_.readString(object.value(u"language"), where + QLatin1String(".language"), &track.language)) {
            return false;
        }
        // Appended only when complete, in the order of the array.
        tracks->append(track);
        return true;
    });
}

// Serves menus and chapters alike. Works as readTracks() does, but "language" is an unknown key
// here.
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
    // Both would set the same field, so giving the two together is refused rather than letting one
    // win.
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
        if (!metadataBlobFromJson(object, &blob, &error)) {
            // The converter's message is relative to its own object, so the prefix turns
            // "cast[1].role: expected a string" into "metadata: cast[1].role: expected a string".
            return fields_.fail(QLatin1String("metadata: ") + error);
        }
        movie->metadata = blob;
    }
    if (file) {
        QString name;
        if (!fields_.readString(root.value(u"metadataFile"), QStringLiteral("metadataFile"), &name)) {
            return false;
        }
        // filePath() returns an absolute name unchanged, so the base directory matters only for
        // relative ones.
        QFile blobFile(QDir(baseDirectory_).filePath(name));
        if (!blobFile.open(QIODevice::ReadOnly)) {
            return fields_.fail(
                QStringLiteral("metadataFile: cannot read %1: %2").arg(blobFile.fileName(), blobFile.errorString()));
        }
        // The bytes are not parsed: the file must already hold the finished blob, not JSON.
        movie->metadata = blobFile.readAll();
    }
    return true;
}

} // namespace

// Syntax errors are reported with their offset, and faults in the content with the place of the
// field.
bool parseMovie(const QByteArray& json, const QString& baseDirectory, MovieDescription* movie, QString* error)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        *error = QStringLiteral("not JSON: %1 at offset %2").arg(parseError.errorString()).arg(parseError.offset);
        return false;
    }
    if (!document.isObject()) {
        *error = QStringLiteral("expected a JSON object at the top");
        return false;
    }
    MovieReader reader(baseDirectory);
    // Filled apart from `movie`, so a description that fails halfway leaves the caller's object
    // untouched.
    MovieDescription result;
    if (!reader.read(document.object(), &result)) {
        *error = reader.error();
        return false;
    }
    *movie = result;
    return true;
}

} // namespace quor::quorctl
