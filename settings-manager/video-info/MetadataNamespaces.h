#pragma once

// The namespaces of the properties in a movie's metadata record. Predicates
// are full URIs: a namespace URI followed by the property's local name, for
// example the vendor track namespace followed by "codecName". The prefixes are
// what a blob's namespace table pairs with each URI; readers never resolve them.

namespace quor::metadata {

// The Dublin Core element set 1.1: title, creator, rights, publisher, ...
inline constexpr char dublinCoreNamespace[] = "http://purl.org/dc/elements/1.1/";
inline constexpr char dublinCorePrefix[] = "dc";

// Vendor properties of the whole movie: type, genre, certification level,
// encoder and creator tool.
inline constexpr char vendorMetadataNamespace[] = "http://ns.kestrune.com/2004/11/metadata#";
inline constexpr char vendorMetadataPrefix[] = "meta";

// Cast members (blank nodes "_:cast-N"), each with a role and a name.
inline constexpr char vendorCastNamespace[] = "http://ns.kestrune.com/2004/11/cast#";
inline constexpr char vendorCastPrefix[] = "cast";

// Per-track technical properties; the subject is "#track/" and the track's
// identifier ("#track/00dc" for the first video stream).
inline constexpr char vendorTrackNamespace[] = "http://ns.kestrune.com/2004/11/track#";
inline constexpr char vendorTrackPrefix[] = "track";

} // namespace quor::metadata
