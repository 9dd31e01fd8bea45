#pragma once

#include "video-info/StatementStore.h"

#include <cstddef>

namespace quor::videoinfo {

// Fills an empty store from a metadata blob. All integers are big-endian:
//
//   u16 format word, u16 namespace count N
//   N times: u32 length L, L bytes "prefix=uri"
//   u32 statement count T
//   T times: u32 record length R, R bytes of record
//
// A record holds the subject and the predicate (u32 length counting kind and
// text, u16 kind, text), the object (u32 length O of everything after it, u16
// kind, u32 A + A bytes qualifier, u32 B + B bytes language tag, and the
// remaining O - 10 - A - B bytes of value) and the trailer (like the subject).
// The next statement begins R bytes after the record length, however many
// bytes the parts used. A record whose predicate has no text ends after the
// predicate.
//
// Nothing is validated (format word, namespaces, kinds) and no byte at or
// beyond bytes + length is ever read. Damaged input is handled so:
// - Truncation: the store keeps every statement whose record lies wholly
//   inside the blob. A header, namespace table or statement count cut short
//   leaves the store empty; a record or record length cut short ends the
//   parse, and that statement is not stored.
// - A record whose parts do not fit its record length (a part longer than
//   what is left, a subject, predicate or trailer length below 2, an object
//   length below 10 or too small for its qualifier and language) is stored as
//   an empty statement (every kind 0), which no lookup matches; the next
//   statement is read R bytes after the record length as usual.
// - Only the first 1024 statements are stored; the rest of the blob is not
//   read.
// - Texts that are not valid UTF-8 are decoded with replacement characters
//   (see Utf8Decoder.h).
void parseBlob(StatementStore& store, const unsigned char* bytes, std::size_t length);

} // namespace quor::videoinfo
