#pragma once

// Property URIs by their local names, and the default language tag, for
// writing metadata blobs in tests.

#include "metablob/MetadataBlobBuilder.h"
#include "video-info/MetadataNamespaces.h"

#include <QString>

namespace quor::videoinfo::test {

inline QString dc(const char* localName)
{
    return QLatin1String(metadata::dublinCoreNamespace) + QLatin1String(localName);
}

inline QString meta(const char* localName)
{
    return QLatin1String(metadata::vendorMetadataNamespace) + QLatin1String(localName);
}

inline QString cast(const char* localName)
{
    return QLatin1String(metadata::vendorCastNamespace) + QLatin1String(localName);
}

inline QString track(const char* localName)
{
    return QLatin1String(metadata::vendorTrackNamespace) + QLatin1String(localName);
}

inline const QString xDefault = QLatin1String(metablob::defaultLanguage);

} // namespace quor::videoinfo::test
