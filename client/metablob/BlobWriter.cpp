/*
 * Collects a format word, namespace entries and statements, and turns them into the bytes of a
 * blob. The adding methods just store their input in call order and return the writer for
 * chaining; build() does the whole layout and changes nothing, so it can be called again after
 * more has been added. Lengths are computed from the texts, except where a statement brings its
 * own.
 */
#include "metablob/BlobWriter.h"

#include "video-info/MetadataNamespaces.h"

namespace quor::metablob {

namespace {

void appendU16(std::string& out, std::uint16_t value)
{
    // High byte first: 0x0102 is written as 01 02.
    out += static_cast<char>(value >> 8);
    out += static_cast<char>(value & 0xff);
}

void appendU32(std::string& out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8) {
        out += static_cast<char>((value >> shift) & 0xff);
    }
}

std::uint32_t sizeOf(const std::string& bytes)
{
    // Lengths are 32-bit in the blob, so a text must be shorter than 4 GiB.
    return static_cast<std::uint32_t>(bytes.size());
}

// A subject, predicate or trailer: the length counts the kind and the text.
void appendNode(std::string& out, NodeKind kind, const std::string& text,
                std::optional<std::uint32_t> length = std::nullopt)
{
    // The 2 is the size of the kind: "abc" gives 5 and an empty trailer 2. A given length replaces
    // this number alone; the text is still written in full.
    appendU32(out, length.value_or(2 + sizeOf(text)));
    appendU16(out, static_cast<std::uint16_t>(kind));
    out += text;
}

void appendObject(std::string& out, const StatementBytes& statement)
{
    // Counts kind, two length fields and three texts. With no qualifier, language "x-default" and
    // value "Hi" this is 2 + 4 + 0 + 4 + 9 + 2 = 21.
    appendU32(out, statement.objectLength.value_or(2 + 4 + sizeOf(statement.qualifier) + 4 +
                                                   sizeOf(statement.language) + sizeOf(statement.value)));
    appendU16(out, static_cast<std::uint16_t>(statement.objectKind));
    appendU32(out, sizeOf(statement.qualifier));
    out += statement.qualifier;
    appendU32(out, sizeOf(statement.language));
    out += statement.language;
    // The value has no length of its own; it is whatever remains of the object length, 21 - 19 = 2
    // bytes in the example above.
    out += statement.value;
}

std::string record(const StatementBytes& statement)
{
    std::string out;
    appendNode(out, statement.subjectKind, statement.subject, statement.subjectLength);
    appendNode(out, statement.predicateKind, statement.predicate);
    appendObject(out, statement);
    appendNode(out, statement.trailerKind, statement.trailer);
    out.append(statement.surplus, '\0');
    return out;
}

} // namespace

StatementBytes literalBytes(std::string subject, std::string predicate, std::string language, std::string value)
{
    StatementBytes statement;
    // Must run before the subject is moved away below. rfind with position 0 tests the beginning
    // alone, so "a_:" is a resource, and so is "".
    statement.subjectKind = subject.rfind("_:", 0) == 0 ? NodeKind::BlankNode : NodeKind::Resource;
    statement.subject = std::move(subject);
    statement.predicate = std::move(predicate);
    statement.language = std::move(language);
    statement.value = std::move(value);
    return statement;
}

BlobWriter& BlobWriter::setFormatWord(std::uint16_t word)
{
    formatWord_ = word;
    return *this;
}

BlobWriter& BlobWriter::addNamespace(std::string_view prefix, std::string_view uri)
{
    // Neither part is checked or escaped, and a repeated prefix gives a second entry.
    std::string entry(prefix);
    entry += '=';
    entry += uri;
    namespaces_.push_back(std::move(entry));
    return *this;
}

BlobWriter& BlobWriter::addStandardNamespaces()
{
    using namespace quor::metadata;
    addNamespace(dublinCorePrefix, dublinCoreNamespace);
    addNamespace(vendorMetadataPrefix, vendorMetadataNamespace);
    addNamespace(vendorCastPrefix, vendorCastNamespace);
    addNamespace(vendorTrackPrefix, vendorTrackNamespace);
    return *this;
}

BlobWriter& BlobWriter::add(StatementBytes statement)
{
    statements_.push_back(std::move(statement));
    return *this;
}

BlobWriter& BlobWriter::addLiteral(std::string subject, std::string predicate, std::string language, std::string value)
{
    return add(literalBytes(std::move(subject), std::move(predicate), std::move(language), std::move(value)));
}

std::string BlobWriter::build() const
{
    std::string out;
    appendU16(out, formatWord_);
    // The count has 16 bits, so the table can hold at most 65535 entries.
    appendU16(out, static_cast<std::uint16_t>(namespaces_.size()));
    for (const std::string& entry : namespaces_) {
        appendU32(out, sizeOf(entry));
        out += entry;
    }
    appendU32(out, static_cast<std::uint32_t>(statements_.size()));
    for (const StatementBytes& statement : statements_) {
        // The record is built first because its length goes in front of it. Without namespaces and
        // statements the blob is 8 bytes: 2 + 2 + 4.
        const std::string bytes = record(statement);
        appendU32(out, sizeOf(bytes));
        out += bytes;
    }
    return out;
}

} // namespace quor::metablob
