/*
 * Translates a JSON object into subject, predicate, language and text entries and has a builder
 * turn them into a blob. Two tables map plain JSON keys to namespaced predicates; cast, runtime
 * and codec settings have code of their own because their shape or subject differs. Movie
 * properties use an empty subject, cast members a blank node, and tracks a "#track/" subject.
 * Reading stops at the first fault, and the blob is built only after the whole object has been
 * read.
 */
#include "quorctl/MetadataJson.h"

#include "metablob/MetadataBlobBuilder.h"
#include "quorctl/JsonFields.h"
#include "video-info/MetadataNamespaces.h"

#include <QJsonArray>

namespace quor::quorctl {

namespace {

using metablob::defaultLanguage;

// Settings are numbered 0 to 255 in their subjects.
constexpr qsizetype kMaxCodecSettings = 256;

// One row of the mapping tables. The key serves both as the allowed JSON name and as the last part
// of the place in error messages, while space and localName are joined to form the predicate. A
// new row is therefore accepted and written without further code.
struct Property {
    const char* key;       // in the JSON object
    const char* space;     // namespace URI
    const char* localName; // in the predicate
};

// Properties of the whole movie, written in this order.
constexpr Property kMovieProperties[] = {
    {"title", metadata::dublinCoreNamespace, "title"},
    {"creator", metadata::dublinCoreNamespace, "creator"},
    {"description", metadata::dublinCoreNamespace, "description"},
    {"date", metadata::dublinCoreNamespace, "date"},
    {"rights", metadata::dublinCoreNamespace, "rights"},
    {"publisher", metadata::dublinCoreNamespace, "publisher"},
    {"type", metadata::vendorMetadataNamespace, "type"},
    {"genre", metadata::vendorMetadataNamespace, "genre"},
    {"certificationLevel", metadata::vendorMetadataNamespace, "certificationLevel"},
    {"creatorTool", metadata::vendorMetadataNamespace, "creatorToolName"},
    {"encoderName", metadata::vendorMetadataNamespace, "encoderPersonName"},
    {"encoderUri", metadata::vendorMetadataNamespace, "encoderPersonURI"},
};

// Text properties of a track; codecSettings and runtime are read apart.
constexpr Property kTrackProperties[] = {
    {"codecName", metadata::vendorTrackNamespace, "codecName"},
    {"codecVersion", metadata::vendorTrackNamespace, "codecVersion"},
    {"resolution", metadata::vendorTrackNamespace, "resolution"},
    {"framePeriod", metadata::vendorTrackNamespace, "framePeriod"},
};

// Plain concatenation with no separator added, so the namespace has to bring its own trailing
// delimiter.
QString predicate(const char* space, const char* localName)
{
    return QLatin1String(space) + QLatin1String(localName);
}

// Holds the state of one conversion. The builder gathers entries as they are read, so after a
// failed read() it may hold part of the record; blob() is meant for use after success and error()
// after failure.
class MetadataReader {
public:
    bool read(const QJsonObject& metadata);
    QByteArray blob() const { return builder_.build(); }
    QString error() const { return fields_.error(); }

private:
    // A text is a string (language "x-default") or an object of language tags
    // and strings.
    bool readText(const QJsonValue& value, const QString& where, const QString& subject, const QString& uri);
    // `where` is put directly before the key, so it must be empty or already end in a dot.
    bool readProperties(const QJsonObject& object, const Property* begin, const Property* end, const QString& where,
                        const QString& subject);
    bool readCast(const QJsonValue& value);
    bool readTrack(const QString& track, const QJsonValue& value);

    metablob::MetadataBlobBuilder builder_;
    JsonFields fields_;
};

bool MetadataReader::read(const QJsonObject& metadata)
{
    // The allowed keys come from the same table that drives the reading, plus the two that are
    // handled apart. Checking them first means a misspelled key is reported instead of being
    // silently left out.
    QStringList known{"cast", "tracks"};
    for (const Property& property : kMovieProperties) {
        known.append(QLatin1String(property.key));
    }
    if (!fields_.onlyKnownKeys(metadata, known, QString())) {
        return false;
    }
    builder_.addStandardNamespaces();
    // Both strings are empty here: messages start with the bare key, and the properties belong to
    // the movie itself rather than to a track or cast member.
    if (!readProperties(metadata, std::begin(kMovieProperties), std::end(kMovieProperties), QString(), QString())) {
        return false;
    }
    if (metadata.contains(u"cast") && !readCast(metadata.value(u"cast"))) {
        return false;
    }
    if (metadata.contains(u"tracks")) {
        QJsonObject tracks;
        if (!fields_.readObject(metadata.value(u"tracks"), QStringLiteral("tracks"), &tracks)) {
            return false;
        }
        // Tracks are an object, not an array: the key names the track and its value holds the
        // properties.
        for (auto it = tracks.begin(); it != tracks.end(); ++it) {
            if (!readTrack(it.key(), it.value())) {
                return false;
            }
        }
    }
    return true;
}

// Adds one entry per language. A plain "Film" gives a single default-language entry, while {"en":
// "Film", "de": "Der Film"} gives two with the same subject and predicate. An empty object adds
// nothing and still succeeds.
bool MetadataReader::readText(const QJsonValue& value, const QString& where, const QString& subject, const QString& uri)
{
    if (value.isString()) {
        builder_.addLiteral(subject, uri, QLatin1String(defaultLanguage), value.toString());
        return true;
    }
    if (!value.isObject()) {
        return fields_.fail(where + QLatin1String(": expected a string or an object of languages"));
    }
    const QJsonObject languages = value.toObject();
    for (auto it = languages.begin(); it != languages.end(); ++it) {
        QString text;
        // The language tag becomes part of the place, so a number under "en" of the title is
        // reported as "title.en: expected a string".
        if (!fields_.readString(it.value(), where + QLatin1Char('.') + it.key(), &text)) {
            return false;
        }
        builder_.addLiteral(subject, uri, it.key(), text);
    }
    return true;
}

// Walks the table rather than the object, so entries are added in table order whatever the order
// in the JSON. Absent keys are skipped, which makes each of these properties optional.
bool MetadataReader::readProperties(const QJsonObject& object, const Property* begin, const Property* end,
                                    const QString& where, const QString& subject)
{
    for (const Property* property = begin; property != end; ++property) {
        const QString key = QLatin1String(property->key);
        if (object.contains(key) &&
            !readText(object.value(key), where + key, subject, predicate(property->space, property->localName))) {
            return false;
        }
    }
    return true;
}

bool MetadataReader::readCast(const QJsonValue& value)
{
    QJsonArray cast;
    if (!fields_.readArray(value, QStringLiteral("cast"), &cast)) {
        return false;
    }
    for (qsizetype i = 0; i < cast.size(); ++i) {
        // Messages count from 0 as JSON arrays do, but the subjects count from 1: the entry at
        // cast[0] becomes "_:cast-1".
        const QString where = QStringLiteral("cast[%1]").arg(i);
        QJsonObject member;
        QString role;
        QString name;
        // The order of the tests counts, since `member` is filled by the first and used by the
        // rest. Role and name are both required: a missing one reads as an undefined value and
        // fails as "expected a string".
        if (!fields_.readObject(cast.at(i), where, &member) ||
            !fields_.onlyKnownKeys(member, {"role", "name"}, where) ||
            !fields_.readString(member.value(u"role"), where + QLatin1String(".role"), &role) ||
            !fields_.readString(member.value(u"name"), where + QLatin1String(".name"), &name)) {
            return false;
        }
        // Cast members are blank nodes with a role and a name.
        const QString subject = QStringLiteral("_:cast-%1").arg(i + 1);
        const QLatin1String language(defaultLanguage);
        builder_.addLiteral(subject, predicate(metadata::vendorCastNamespace, "role"), language, role);
        builder_.addLiteral(subject, predicate(metadata::vendorCastNamespace, "name"), language, name);
    }
    return true;
}

// Reads one track under its key. For key "1", messages start with "tracks.1" and the text
// properties go under the subject "#track/1". The text properties are added first, then the
// runtime, then the codec settings.
bool MetadataReader::readTrack(const QString& track, const QJsonValue& value)
{
    const QString where = QStringLiteral("tracks.%1").arg(track);
    const QString subject = QLatin1String("#track/") + track;
    QJsonObject object;
    QStringList known{"codecSettings", "runtime"};
    for (const Property& property : kTrackProperties) {
        known.append(QLatin1String(property.key));
    }
    // onlyKnownKeys() adds its own ": " after the place, so it gets the bare form;
    // readProperties() appends the key directly and needs the dot.
    if (!fields_.readObject(value, where, &object) || !fields_.onlyKnownKeys(object, known, where) ||
        !readProperties(object, std::begin(kTrackProperties), std::end(kTrackProperties), where + QLatin1Char('.'),
                        subject)) {
        return false;
    }
    const QLatin1String language(defaultLanguage);
    if (object.contains(u"runtime")) {
        std::int32_t seconds = 0;
        if (!fields_.readInt32(object.value(u"runtime"), where + QLatin1String(".runtime"), &seconds)) {
            return false;
        }
        if (seconds < 0) {
            return fields_.fail(where + QLatin1String(".runtime: must not be negative"));
        }
        // The JSON holds a number, but the record stores text, so 5400 is written as "5400".
        builder_.addLiteral(subject, predicate(metadata::vendorTrackNamespace, "runtime"), language,
                            QString::number(seconds));
    }
    if (object.contains(u"codecSettings")) {
        QJsonArray settings;
        if (!fields_.readArray(object.value(u"codecSettings"), where + QLatin1String(".codecSettings"), &settings)) {
            return false;
        }
        // Indexes become part of the subjects, so 256 entries fill 0 to 255 and a 257th is refused
        // before any of them is added.
        if (settings.size() > kMaxCodecSettings) {
            return fields_.fail(where + QStringLiteral(".codecSettings: at most %1 entries").arg(kMaxCodecSettings));
        }
        // The position in the array is the setting's number: for track "1" the first entry goes
        // under "#track/1/0". Reordering the JSON array therefore changes the meaning of the
        // record.
        for (qsizetype i = 0; i < settings.size(); ++i) {
            QString text;
            if (!fields_.readString(settings.at(i), where + QStringLiteral(".codecSettings[%1]").arg(i), &text)) {
                return false;
            }
            // Each setting has a subject of its own: the track and the setting's index.
            builder_.addLiteral(subject + QLatin1Char('/') + QString::number(i),
                                predicate(metadata::vendorTrackNamespace, "codecSettings"), language, text);
        }
    }
    return true;
}

} // namespace

// Uses a fresh reader for each call, so nothing carries over between records. `blob` is written
// only on success and `error` only on failure. The message is relative to the metadata object; a
// caller that nests it adds its own prefix.
bool metadataBlobFromJson(const QJsonObject& metadata, QByteArray* blob, QString* error)
{
    MetadataReader reader;
    if (!reader.read(metadata)) {
        *error = reader.error();
        return false;
    }
    *blob = reader.blob();
    return true;
}

} // namespace quor::quorctl
