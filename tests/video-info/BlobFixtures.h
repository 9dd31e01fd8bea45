#pragma once

// Helpers of the metadata reader tests (property URIs in PropertyNames.h):
// parsing a built blob from a buffer of exactly its size, so that a read past
// the given length is a heap overflow that the sanitizer build reports.

#include "PropertyNames.h"
#include "metablob/MetadataBlobBuilder.h"
#include "video-info/BlobParser.h"
#include "video-info/MetadataNamespaces.h"
#include "video-info/StatementStore.h"

#include <QByteArray>
#include <QString>

#include <cstring>
#include <memory>
#include <string>

namespace quor::videoinfo::test {

inline std::u16string u16(const QString& text)
{
    return text.toStdU16String();
}

// Parses the first length bytes of blob (all of it by default).
inline StatementStore parse(const QByteArray& blob, qsizetype length = -1)
{
    const auto size = static_cast<std::size_t>(length < 0 ? blob.size() : length);
    const auto exact = std::make_unique<unsigned char[]>(size);
    std::memcpy(exact.get(), blob.constData(), size);
    StatementStore store;
    parseBlob(store, exact.get(), size);
    return store;
}

} // namespace quor::videoinfo::test
