#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <memory>
#include <optional>

namespace quor::videoinfo {

class StatementStore;

// The metadata of the movie whose blob was loaded last, one item per call.
// Every answer comes from the parsed store; no answer is cached. Before the
// first load, and for an item the metadata lacks, texts are empty, numeric
// outputs keep what the caller put there, the running time is -1 and the
// list of creators is empty.
//
// Title and rights are looked up in the language given, which must equal the
// statements' language tag exactly ("en" finds "en", not "EN"); every other
// item in "x-default". A track is the identifier the clients use for it
// ("00dc" for the first video stream). Texts are at most 255 UTF-16 code
// units, creators' names at most 31.
class MetadataSource {
public:
    static constexpr qsizetype maxCreators = 128;

    MetadataSource();
    ~MetadataSource();
    MetadataSource(const MetadataSource&) = delete;
    MetadataSource& operator=(const MetadataSource&) = delete;

    // Replaces the metadata with that of blob (a QByteArray converts); always
    // true. Nothing of an earlier blob remains.
    bool loadMetadata(QByteArrayView blob);
    // The same, unless the metadata is that of equal bytes already: a movie's
    // metadata is read once, however often it is shown. Answers whether it
    // read the blob, which it keeps (shared, not copied) to tell.
    bool loadMetadataOnce(const QByteArray& blob);
    // Forgets the metadata, as before the first load.
    void clear();
    // How many blobs it has read so far.
    quint64 blobsRead() const { return blobsRead_; }

    QString getTitle(const QString& language) const;
    QString getRights(const QString& language) const;
    QString getType() const;
    QString getGenre() const;
    QString getPublisher() const;
    QString getCreatorTool() const;
    QString getEncoderName() const;
    QString getEncoderUri() const;
    QString getCertLevel() const;

    // Each output receives its value, or the empty text.
    void getCodecInfo(const QString& track, QString& codecName, QString& codecVersion) const;
    // Both outputs stay as they were when the track has no framePeriod; one
    // stays when the value has only one number.
    void getFrameRate(const QString& track, quint32& dividend, quint32& divisor) const;
    // The same for the resolution; width and height are 0 to 65535.
    void getVideoResolution(const QString& track, qint32& width, qint32& height) const;
    // Seconds, or -1 when the track has no runtime. A runtime beyond the
    // 32-bit signed range answers 2147483647, never a negative number.
    qint32 getRuntime(const QString& track) const;
    // The codec settings of the given index; empty outside 0 to 255.
    QString getCodecSettings(const QString& track, int index) const;
    // Names of the cast members whose role begins with role, in statement
    // order, at most maxCreators.
    QStringList getCreators(const QString& role) const;

private:
    std::unique_ptr<StatementStore> store_;
    // What store_ was read from, when loadMetadataOnce read it.
    std::optional<QByteArray> blob_;
    quint64 blobsRead_ = 0;
};

} // namespace quor::videoinfo
