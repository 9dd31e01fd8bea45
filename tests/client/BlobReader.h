#pragma once

// A straightforward reader of metadata blobs for the tests: it walks the
// layout field by field and keeps every statement as one readable line,
// "kind subject | predicate | language | value".

#include <QByteArray>
#include <QStringList>
#include <QtEndian>

namespace quor::client::test {

struct ReadBlob {
    bool complete = false; // every length stayed inside the blob and it ended there
    QStringList namespaces;
    QStringList statements;
};

// Reads big-endian numbers and UTF-8 texts; a read past the end gives 0 or
// the empty text and marks the cursor failed.
class BlobCursor {
public:
    explicit BlobCursor(const QByteArray& bytes) : bytes_(bytes) {}

    quint16 u16() { return take(2) ? qFromBigEndian<quint16>(bytes_.constData() + pos_ - 2) : 0; }
    quint32 u32() { return take(4) ? qFromBigEndian<quint32>(bytes_.constData() + pos_ - 4) : 0; }
    QString text(qsizetype count)
    {
        return take(count) ? QString::fromUtf8(bytes_.constData() + pos_ - count, count) : QString();
    }
    qsizetype pos() const { return pos_; }
    void seek(qsizetype pos)
    {
        failed_ = failed_ || pos > bytes_.size();
        pos_ = pos;
    }
    void fail() { failed_ = true; }
    bool failed() const { return failed_; }
    bool atEnd() const { return !failed_ && pos_ == bytes_.size(); }

private:
    bool take(qsizetype count)
    {
        if (failed_ || count < 0 || pos_ + count > bytes_.size()) {
            failed_ = true;
            return false;
        }
        pos_ += count;
        return true;
    }

    const QByteArray& bytes_;
    qsizetype pos_ = 0;
    bool failed_ = false;
};

inline ReadBlob readBlob(const QByteArray& bytes)
{
    ReadBlob blob;
    BlobCursor in(bytes);
    in.u16();
    const quint16 namespaceCount = in.u16();
    for (quint16 i = 0; i < namespaceCount && !in.failed(); ++i) {
        blob.namespaces << in.text(in.u32());
    }
    const quint32 statementCount = in.u32();
    for (quint32 i = 0; i < statementCount && !in.failed(); ++i) {
        const qsizetype recordLength = in.u32();
        const qsizetype next = in.pos() + recordLength;
        const qsizetype subjectLength = qsizetype(in.u32()) - 2;
        const quint16 subjectKind = in.u16();
        const QString subject = in.text(subjectLength);
        const qsizetype predicateLength = qsizetype(in.u32()) - 2;
        in.u16();
        const QString predicate = in.text(predicateLength);
        const qsizetype objectLength = in.u32();
        in.u16();
        const qsizetype qualifierLength = in.u32();
        in.text(qualifierLength);
        const qsizetype languageLength = in.u32();
        const QString language = in.text(languageLength);
        const QString value = in.text(objectLength - 10 - qualifierLength - languageLength);
        const qsizetype trailerLength = qsizetype(in.u32()) - 2;
        in.u16();
        in.text(trailerLength);
        // The record length decides where the next statement begins.
        if (in.pos() > next) {
            in.fail();
        }
        in.seek(next);
        blob.statements
            << QStringLiteral("%1 %2 | %3 | %4 | %5").arg(subjectKind).arg(subject, predicate, language, value);
    }
    blob.complete = in.atEnd();
    return blob;
}

} // namespace quor::client::test
