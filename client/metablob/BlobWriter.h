#pragma once

// Writes movie metadata blobs with the standard library alone, so that code
// which must not load Qt (the mpv plug-in) writes the same bytes as
// MetadataBlobBuilder, which wraps it.
//
// Layout: u16 format word, u16 namespace count, per namespace u32 length and
// "prefix=uri"; u32 statement count, per statement u32 record length and the
// record. A record holds the subject and the predicate (u32 length counting
// kind and text, u16 kind, text), the object (u32 length of everything after
// it, u16 kind, u32 + qualifier, u32 + language, value) and the trailer
// (like the subject). Integers are big-endian, texts UTF-8.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quor::metablob {

// Kinds as the writers write them; readers take only Resource and BlankNode
// subjects into account and ignore the other kinds.
enum class NodeKind : std::uint16_t { None = 0, Resource = 1, BlankNode = 2, Literal = 3 };

inline constexpr char defaultLanguage[] = "x-default";

// One statement as the exact bytes written into the blob.
struct StatementBytes {
    std::string subject;
    NodeKind subjectKind = NodeKind::Resource;
    std::string predicate;
    NodeKind predicateKind = NodeKind::Resource;
    NodeKind objectKind = NodeKind::Literal;
    std::string qualifier;
    std::string language;
    std::string value;
    NodeKind trailerKind = NodeKind::None;
    std::string trailer;
    // Zero bytes that the record length counts after the trailer.
    std::uint32_t surplus = 0;
    // Damaged records for readers' tests: written instead of the true subject
    // length or object length; the record length stays true to the bytes.
    std::optional<std::uint32_t> subjectLength;
    std::optional<std::uint32_t> objectLength;
};

// A literal statement. The subject "" is the movie itself; a subject that
// begins with "_:" is a blank node.
StatementBytes literalBytes(std::string subject, std::string predicate, std::string language, std::string value);

class BlobWriter {
public:
    static constexpr std::uint16_t defaultFormatWord = 1;

    BlobWriter& setFormatWord(std::uint16_t word);
    // Adds the entry "prefix=uri" to the namespace table.
    BlobWriter& addNamespace(std::string_view prefix, std::string_view uri);
    // Dublin Core and the three vendor namespaces (video-info/MetadataNamespaces.h).
    BlobWriter& addStandardNamespaces();
    BlobWriter& add(StatementBytes statement);
    BlobWriter& addLiteral(std::string subject, std::string predicate, std::string language, std::string value);

    std::size_t statementCount() const { return statements_.size(); }
    // The blob; its bytes in a string.
    std::string build() const;

private:
    std::uint16_t formatWord_ = defaultFormatWord;
    std::vector<std::string> namespaces_;
    std::vector<StatementBytes> statements_;
};

} // namespace quor::metablob
