#pragma once

// Writes movie metadata blobs: a namespace table followed by statements
// (subject, predicate, object, trailer), integers big-endian, texts UTF-8.
// Statements are given as readable values, so a blob for a test or a demo is
// written without any byte arithmetic. The bytes are laid out by BlobWriter
// (the layout is described there), which code without Qt uses directly.

#include "metablob/BlobWriter.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

namespace quor::metablob {

// One statement; the texts are the exact UTF-8 bytes written into the blob.
struct Statement {
    QByteArray subject;
    NodeKind subjectKind = NodeKind::Resource;
    QByteArray predicate;
    NodeKind predicateKind = NodeKind::Resource;
    NodeKind objectKind = NodeKind::Literal;
    QByteArray qualifier;
    QByteArray language;
    QByteArray value;
    NodeKind trailerKind = NodeKind::None;
    QByteArray trailer;
    // Zero bytes that the record length counts after the trailer.
    std::uint32_t surplus = 0;
    // Damaged records for readers' tests: written instead of the true subject
    // length or object length; the record length stays true to the bytes.
    std::optional<std::uint32_t> subjectLength;
    std::optional<std::uint32_t> objectLength;
};

// A literal statement. The subject "" is the movie itself; a subject that
// begins with "_:" is a blank node.
Statement literal(const QString& subject, const QString& predicate, const QString& language, const QString& value);

class MetadataBlobBuilder {
public:
    static constexpr std::uint16_t defaultFormatWord = BlobWriter::defaultFormatWord;

    MetadataBlobBuilder& setFormatWord(std::uint16_t word);
    // Adds the entry "prefix=uri" to the namespace table.
    MetadataBlobBuilder& addNamespace(const QString& prefix, const QString& uri);
    // Dublin Core and the three vendor namespaces (video-info/MetadataNamespaces.h).
    MetadataBlobBuilder& addStandardNamespaces();
    MetadataBlobBuilder& add(const Statement& statement);
    MetadataBlobBuilder& addLiteral(const QString& subject, const QString& predicate, const QString& language,
                                    const QString& value);

    qsizetype statementCount() const { return static_cast<qsizetype>(writer_.statementCount()); }
    QByteArray build() const;

private:
    BlobWriter writer_;
};

} // namespace quor::metablob
