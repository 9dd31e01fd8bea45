#pragma once

// Metadata blobs shared by the reader's tests, the fuzz seeds and the
// benchmark, all written with the blob builder.

#include <QByteArray>
#include <QList>
#include <QString>

#include <utility>

namespace quor::videoinfo::samples {

// A movie with every item of the Video Information dialog: English and German
// titles, type, genre, studio, encoder, certification, a director and two
// actors, and track "00dc" with codec, resolution 720x576, frame period
// 30000x1001, runtime 3725 s and two codec settings.
QByteArray movieBlob();

// 1024 statements, the most a store keeps: the movie's items after 200 cast
// members (130 of them actors) and filler statements of other tracks, so
// that every lookup walks most of the store.
QByteArray fullStoreBlob();

// The movie of movieBlob() after filler statements of other tracks whose
// long values bring the blob to about `bytes` bytes (1,048,576 for a
// megabyte), within the 1024 statements a store keeps; no filler below the
// movie's own size.
QByteArray movieBlobOfSize(qsizetype bytes);

// Named seeds for the parser's fuzz target: the movie, empty and padded
// blobs, records without predicate or with damaged lengths, texts in every
// UTF-8 shape, many cast members, number formats.
QList<std::pair<QString, QByteArray>> fuzzSeeds();

} // namespace quor::videoinfo::samples
