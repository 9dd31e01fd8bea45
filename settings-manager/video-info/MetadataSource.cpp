/*
 * Answers questions about one movie by turning Qt strings into UTF-16 views, running a lookup over
 * the parsed statements and turning the outcome back into Qt types. Loading parses a blob into a
 * new store, and the getters read that store afresh at every call. Before a load the store pointer
 * is null and the lookups answer NoStore, which the getters treat like a missing property, so none
 * of them needs its own check.
 */
#include "video-info/MetadataSource.h"

#include "video-info/BlobParser.h"
#include "video-info/PropertyLookups.h"
#include "video-info/StatementStore.h"

#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace quor::videoinfo {

namespace {

// Copies nothing: the view points into the string's own buffer, so text must outlive it and stay
// unchanged while it is in use.
std::u16string_view view(const QString& text)
{
    return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}

QString toQString(const std::u16string& text)
{
    return QString::fromStdU16String(text);
}

// value has to be a reference. Callers run the lookup that fills it inside the same argument list,
// and a by-value parameter could be copied before the lookup had run.
QString textOf(LookupResult result, const std::u16string& value)
{
    return result == LookupResult::Found ? toQString(value) : QString();
}

QString movieText(const StatementStore* store, MovieProperty property)
{
    std::u16string value;
    return textOf(lookupMovie(store, property, value), value);
}

} // namespace

// Constructor and destructor are defined here because the header only forward-declares
// StatementStore, and unique_ptr needs the complete type to delete it.
MetadataSource::MetadataSource() = default;
MetadataSource::~MetadataSource() = default;

bool MetadataSource::loadMetadata(QByteArrayView blob)
{
    // Also drops the remembered blob, so a later loadMetadataOnce cannot mistake these statements
    // for those of an earlier blob.
    clear();
    store_ = std::make_unique<StatementStore>();
    parseBlob(*store_, reinterpret_cast<const unsigned char*>(blob.data()), static_cast<std::size_t>(blob.size()));
    ++blobsRead_;
    return true;
}

bool MetadataSource::loadMetadataOnce(const QByteArray& blob)
{
    // Comparing the bytes costs a fraction of reading them again; the same
    // blob shown again is usually the very same array, shared.
    if (blob_ && *blob_ == blob) {
        return false;
    }
    loadMetadata(blob);
    // Must follow the load, whose clear() would otherwise wipe the remembered bytes and make every
    // showing parse again.
    blob_ = blob;
    return true;
}

void MetadataSource::clear()
{
    store_.reset();
    blob_.reset();
}

QString MetadataSource::getTitle(const QString& language) const
{
    std::u16string value;
    return textOf(lookupLocalized(store_.get(), LocalizedProperty::Title, view(language), value), value);
}

QString MetadataSource::getRights(const QString& language) const
{
    std::u16string value;
    return textOf(lookupLocalized(store_.get(), LocalizedProperty::Rights, view(language), value), value);
}

QString MetadataSource::getType() const
{
    return movieText(store_.get(), MovieProperty::Type);
}

QString MetadataSource::getGenre() const
{
    return movieText(store_.get(), MovieProperty::Genre);
}

QString MetadataSource::getPublisher() const
{
    return movieText(store_.get(), MovieProperty::Publisher);
}

QString MetadataSource::getCreatorTool() const
{
    return movieText(store_.get(), MovieProperty::CreatorToolName);
}

QString MetadataSource::getEncoderName() const
{
    return movieText(store_.get(), MovieProperty::EncoderPersonName);
}

QString MetadataSource::getEncoderUri() const
{
    return movieText(store_.get(), MovieProperty::EncoderPersonUri);
}

QString MetadataSource::getCertLevel() const
{
    return movieText(store_.get(), MovieProperty::CertificationLevel);
}

void MetadataSource::getCodecInfo(const QString& track, QString& codecName, QString& codecVersion) const
{
    std::u16string name;
    codecName = textOf(lookupTrack(store_.get(), TrackProperty::CodecName, view(track), name), name);
    std::u16string version;
    codecVersion = textOf(lookupTrack(store_.get(), TrackProperty::CodecVersion, view(track), version), version);
}

void MetadataSource::getFrameRate(const QString& track, quint32& dividend, quint32& divisor) const
{
    NumberPair period;
    lookupFramePeriod(store_.get(), view(track), period);
    // A value of "25" holds only a first number: dividend becomes 25 and divisor keeps what the
    // caller put there.
    dividend = period.first.value_or(dividend);
    divisor = period.second.value_or(divisor);
}

void MetadataSource::getVideoResolution(const QString& track, qint32& width, qint32& height) const
{
    NumberPair size;
    lookupResolution(store_.get(), view(track), size);
    if (size.first) {
        // The lookup has already cut the number to 16 bits, so it fits the signed type.
        width = static_cast<qint32>(*size.first);
    }
    if (size.second) {
        height = static_cast<qint32>(*size.second);
    }
}

qint32 MetadataSource::getRuntime(const QString& track) const
{
    std::uint32_t seconds = 0;
    if (lookupRuntime(store_.get(), view(track), seconds) != LookupResult::Found) {
        return -1;
    }
    // Without the limit, a saturated 4294967295 would convert to -1, the answer for a missing
    // runtime.
    constexpr std::uint32_t largest = std::numeric_limits<qint32>::max();
    return static_cast<qint32>(seconds > largest ? largest : seconds);
}

QString MetadataSource::getCodecSettings(const QString& track, int index) const
{
    // Checked while still signed, since -1 would turn into a huge unsigned index.
    if (index < 0 || index > 255) {
        return {};
    }
    std::u16string value;
    return textOf(lookupCodecSettings(store_.get(), view(track), static_cast<unsigned>(index), value), value);
}

QStringList MetadataSource::getCreators(const QString& role) const
{
    // The result code can be ignored: unless it is Found, names stays empty and so does the list.
    std::vector<std::u16string> names;
    lookupCast(store_.get(), view(role), static_cast<std::size_t>(maxCreators), names);
    QStringList list;
    list.reserve(static_cast<qsizetype>(names.size()));
    for (const std::u16string& name : names) {
        list.append(toQString(name));
    }
    return list;
}

} // namespace quor::videoinfo
