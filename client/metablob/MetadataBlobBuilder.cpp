/*
 * Offers the blob writer to Qt code: it converts QString and QByteArray to std::string and passes
 * each call on to the BlobWriter it holds, which is its whole state. Statements go from literal()
 * through add() and toBytes() into the writer, and build() brings the finished bytes back.
 */
#include "metablob/MetadataBlobBuilder.h"

namespace quor::metablob {

namespace {

std::string bytesOf(const QByteArray& bytes)
{
    // Copies by length without re-encoding, so zero bytes and invalid UTF-8 reach the blob
    // unchanged.
    return bytes.toStdString();
}

std::string utf8(const QString& text)
{
    return text.toStdString();
}

StatementBytes toBytes(const Statement& statement)
{
    // Copies field by field: a field added to Statement and StatementBytes must be added here too,
    // or the blob silently gets its default.
    StatementBytes bytes;
    bytes.subject = bytesOf(statement.subject);
    bytes.subjectKind = statement.subjectKind;
    bytes.predicate = bytesOf(statement.predicate);
    bytes.predicateKind = statement.predicateKind;
    bytes.objectKind = statement.objectKind;
    bytes.qualifier = bytesOf(statement.qualifier);
    bytes.language = bytesOf(statement.language);
    bytes.value = bytesOf(statement.value);
    bytes.trailerKind = statement.trailerKind;
    bytes.trailer = bytesOf(statement.trailer);
    bytes.surplus = statement.surplus;
    // An empty optional stays empty, so the writer computes the true length.
    bytes.subjectLength = statement.subjectLength;
    bytes.objectLength = statement.objectLength;
    return bytes;
}

} // namespace

Statement literal(const QString& subject, const QString& predicate, const QString& language, const QString& value)
{
    Statement statement;
    statement.subject = subject.toUtf8();
    // The same rule as in literalBytes(), repeated for QString; the two must stay alike for both
    // writers to give the same bytes.
    statement.subjectKind = subject.startsWith(QLatin1String("_:")) ? NodeKind::BlankNode : NodeKind::Resource;
    statement.predicate = predicate.toUtf8();
    statement.language = language.toUtf8();
    statement.value = value.toUtf8();
    return statement;
}

MetadataBlobBuilder& MetadataBlobBuilder::setFormatWord(std::uint16_t word)
{
    writer_.setFormatWord(word);
    return *this;
}

MetadataBlobBuilder& MetadataBlobBuilder::addNamespace(const QString& prefix, const QString& uri)
{
    writer_.addNamespace(utf8(prefix), utf8(uri));
    return *this;
}

MetadataBlobBuilder& MetadataBlobBuilder::addStandardNamespaces()
{
    writer_.addStandardNamespaces();
    return *this;
}

MetadataBlobBuilder& MetadataBlobBuilder::add(const Statement& statement)
{
    writer_.add(toBytes(statement));
    return *this;
}

MetadataBlobBuilder& MetadataBlobBuilder::addLiteral(const QString& subject, const QString& predicate,
                                                     const QString& language, const QString& value)
{
    return add(literal(subject, predicate, language, value));
}

QByteArray MetadataBlobBuilder::build() const
{
    // Converts by length, not up to the first zero byte, which matters because the big-endian
    // numbers are full of zeros.
    return QByteArray::fromStdString(writer_.build());
}

} // namespace quor::metablob
