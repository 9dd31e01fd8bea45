#pragma once

// Writes movie metadata blobs: a namespace table followed by statements
// (subject, predicate, object, trailer), integers big-endian, texts UTF-8.
// Statements are given as readable values, so a blob for a test or a demo is
// written without any byte arithmetic.
//
// Layout: u16 format word, u16 namespace count, per namespace u32 length and
// "prefix=uri"; u32 statement count, per statement u32 record length and the
// record. A record holds the subject and the predicate (u32 length counting
// kind and text, u16 kind, text), the object (u32 length of everything after
// it, u16 kind, u32 + qualifier, u32 + language, value) and the trailer
// (like the subject).

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

namespace quor::metablob {

// Kinds as this builder writes them; readers take only Resource and
// BlankNode subjects into account and ignore the other kinds.
enum class NodeKind : std::uint16_t { None = 0, Resource = 1, BlankNode = 2, Literal = 3 };

inline constexpr char defaultLanguage[] = "x-default";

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
    static constexpr std::uint16_t defaultFormatWord = 1;

    MetadataBlobBuilder& setFormatWord(std::uint16_t word);
    // Adds the entry "prefix=uri" to the namespace table.
    MetadataBlobBuilder& addNamespace(const QString& prefix, const QString& uri);
    // Dublin Core and the three vendor namespaces (video-info/MetadataNamespaces.h).
    MetadataBlobBuilder& addStandardNamespaces();
    MetadataBlobBuilder& add(const Statement& statement);
    MetadataBlobBuilder& addLiteral(const QString& subject, const QString& predicate, const QString& language,
                                    const QString& value);

    qsizetype statementCount() const { return statements_.size(); }
    QByteArray build() const;

private:
    std::uint16_t formatWord_ = defaultFormatWord;
    QList<QByteArray> namespaces_;
    QList<Statement> statements_;
};

} // namespace quor::metablob
