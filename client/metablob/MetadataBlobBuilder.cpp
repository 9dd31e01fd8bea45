#include "metablob/MetadataBlobBuilder.h"

#include "video-info/MetadataNamespaces.h"

#include <QtEndian>

namespace quor::metablob {

namespace {

void appendU16(QByteArray& out, std::uint16_t value)
{
    char bytes[2];
    qToBigEndian(value, bytes);
    out.append(bytes, sizeof bytes);
}

void appendU32(QByteArray& out, std::uint32_t value)
{
    char bytes[4];
    qToBigEndian(value, bytes);
    out.append(bytes, sizeof bytes);
}

std::uint32_t sizeOf(const QByteArray& bytes)
{
    return static_cast<std::uint32_t>(bytes.size());
}

// A subject, predicate or trailer: the length counts the kind and the text.
void appendNode(QByteArray& out, NodeKind kind, const QByteArray& text,
                std::optional<std::uint32_t> length = std::nullopt)
{
    appendU32(out, length.value_or(2 + sizeOf(text)));
    appendU16(out, static_cast<std::uint16_t>(kind));
    out.append(text);
}

void appendObject(QByteArray& out, const Statement& statement)
{
    appendU32(out, statement.objectLength.value_or(2 + 4 + sizeOf(statement.qualifier) + 4 +
                                                   sizeOf(statement.language) + sizeOf(statement.value)));
    appendU16(out, static_cast<std::uint16_t>(statement.objectKind));
    appendU32(out, sizeOf(statement.qualifier));
    out.append(statement.qualifier);
    appendU32(out, sizeOf(statement.language));
    out.append(statement.language);
    out.append(statement.value);
}

QByteArray record(const Statement& statement)
{
    QByteArray out;
    appendNode(out, statement.subjectKind, statement.subject, statement.subjectLength);
    appendNode(out, statement.predicateKind, statement.predicate);
    appendObject(out, statement);
    appendNode(out, statement.trailerKind, statement.trailer);
    out.append(QByteArray(static_cast<qsizetype>(statement.surplus), '\0'));
    return out;
}

} // namespace

Statement literal(const QString& subject, const QString& predicate, const QString& language, const QString& value)
{
    Statement statement;
    statement.subject = subject.toUtf8();
    statement.subjectKind = subject.startsWith(QLatin1String("_:")) ? NodeKind::BlankNode : NodeKind::Resource;
    statement.predicate = predicate.toUtf8();
    statement.language = language.toUtf8();
    statement.value = value.toUtf8();
    return statement;
}

MetadataBlobBuilder& MetadataBlobBuilder::setFormatWord(std::uint16_t word)
{
    formatWord_ = word;
    return *this;
}

MetadataBlobBuilder& MetadataBlobBuilder::addNamespace(const QString& prefix, const QString& uri)
{
    namespaces_.append(prefix.toUtf8() + '=' + uri.toUtf8());
    return *this;
}

MetadataBlobBuilder& MetadataBlobBuilder::addStandardNamespaces()
{
    using namespace quor::metadata;
    addNamespace(QLatin1String(dublinCorePrefix), QLatin1String(dublinCoreNamespace));
    addNamespace(QLatin1String(vendorMetadataPrefix), QLatin1String(vendorMetadataNamespace));
    addNamespace(QLatin1String(vendorCastPrefix), QLatin1String(vendorCastNamespace));
    addNamespace(QLatin1String(vendorTrackPrefix), QLatin1String(vendorTrackNamespace));
    return *this;
}

MetadataBlobBuilder& MetadataBlobBuilder::add(const Statement& statement)
{
    statements_.append(statement);
    return *this;
}

MetadataBlobBuilder& MetadataBlobBuilder::addLiteral(const QString& subject, const QString& predicate,
                                                     const QString& language, const QString& value)
{
    return add(literal(subject, predicate, language, value));
}

QByteArray MetadataBlobBuilder::build() const
{
    QByteArray out;
    appendU16(out, formatWord_);
    appendU16(out, static_cast<std::uint16_t>(namespaces_.size()));
    for (const QByteArray& entry : namespaces_) {
        appendU32(out, sizeOf(entry));
        out.append(entry);
    }
    appendU32(out, static_cast<std::uint32_t>(statements_.size()));
    for (const Statement& statement : statements_) {
        const QByteArray bytes = record(statement);
        appendU32(out, sizeOf(bytes));
        out.append(bytes);
    }
    return out;
}

} // namespace quor::metablob
