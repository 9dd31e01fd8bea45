/*
 * Builds the sample blobs from two shared helpers, one for a cast member and one for the movie's
 * own items, so that the movie is the same in each blob that holds it. Each function fills local
 * builders and returns the bytes of build(), so no state passes from call to call. Where a blob
 * has cast, filler and movie items, the items go in last. Broken records start as an ordinary
 * literal() statement whose fields are overwritten before add().
 */
#include "SampleBlobs.h"

#include "PropertyNames.h"

#include "metablob/MetadataBlobBuilder.h"

#include <algorithm>

namespace quor::videoinfo::samples {

namespace {

using metablob::literal;
using metablob::MetadataBlobBuilder;

using test::cast;
using test::dc;
using test::meta;
using test::track;
using test::xDefault;

// Role and name become two statements that only their common subject, such as _:cast-7, ties
// together. Numbers must differ within a blob, or two members would share one subject.
void addMember(MetadataBlobBuilder& builder, int number, const QString& role, const QString& name)
{
    const QString subject = QStringLiteral("_:cast-%1").arg(number);
    builder.addLiteral(subject, cast("role"), xDefault, role).addLiteral(subject, cast("name"), xDefault, name);
}

// Adds 17 statements: an empty subject for the movie itself, #track/00dc for its track, and /0 and
// /1 below that for the codec settings.
void addMovieItems(MetadataBlobBuilder& builder)
{
    builder.addLiteral({}, dc("title"), "en", "The Voyage")
        .addLiteral({}, dc("title"), "de", "Die Reise")
        .addLiteral({}, dc("rights"), "en", "(c) 2004 North Pier")
        .addLiteral({}, dc("publisher"), xDefault, "North Pier")
        .addLiteral({}, meta("type"), xDefault, "MO")
        .addLiteral({}, meta("genre"), xDefault, "TH")
        .addLiteral({}, meta("creatorToolName"), xDefault, "QuorEnc 2.1")
        .addLiteral({}, meta("encoderPersonName"), xDefault, "Ola Sand")
        .addLiteral({}, meta("encoderPersonURI"), xDefault, "https://example.org/ola")
        .addLiteral({}, meta("certificationLevel"), xDefault, "HT")
        .addLiteral("#track/00dc", track("codecName"), xDefault, "QV")
        .addLiteral("#track/00dc", track("codecVersion"), xDefault, "4.1")
        .addLiteral("#track/00dc", track("resolution"), xDefault, "720x576")
        .addLiteral("#track/00dc", track("framePeriod"), xDefault, "30000x1001")
        .addLiteral("#track/00dc", track("runtime"), xDefault, "3725")
        .addLiteral("#track/00dc/0", track("codecSettings"), xDefault, "q=5")
        .addLiteral("#track/00dc/1", track("codecSettings"), xDefault, "b=2");
}

QByteArray utf8Seed()
{
    metablob::Statement marked = literal({}, dc("title"), "en", {});
    marked.value = QByteArray("\xEF\xBB\xBF") + "Voyage";
    metablob::Statement latin1 = literal({}, dc("rights"), "en", {});
    // Malformed in three ways: E9 has no continuation bytes, F8 and FF never occur in UTF-8, and
    // E2 82 stops one byte short of a character.
    latin1.value = QByteArray("Caf\xE9 \xF8\xFF \xE2\x82");
    metablob::Statement surrogate = literal({}, meta("genre"), xDefault, {});
    // A surrogate encoded as three bytes, an overlong two-byte form and a code point past
    // U+10FFFF. Lead and continuation bytes follow the usual pattern, so only a check of the
    // ranges tells them from good text.
    surrogate.value = QByteArray("\xED\xA0\x80\xC1\x81\xF4\x90\x80\x80");
    return MetadataBlobBuilder()
        .addStandardNamespaces()
        .add(marked)
        .addLiteral({}, dc("title"), "de", QStringLiteral("Caf\u00E9 \u20AC"))
        .addLiteral({}, dc("title"), "fr", QStringLiteral("Film \U0001F3AC"))
        .addLiteral({}, dc("title"), "ja", QStringLiteral("\U0001F3AC").repeated(200)) // cut inside a pair at 255
        .add(latin1)
        .add(surrogate)
        .build();
}

QByteArray damagedSeed()
{
    // Overwriting a length after literal() leaves the text as it was, so this record claims 12 for
    // a two-letter value, and the next one 4000 for a subject of 11 characters.
    metablob::Statement shortObject = literal("#track/00dc", track("codecName"), xDefault, "QV");
    shortObject.objectLength = 12;
    metablob::Statement longSubject = literal("#track/00dc", track("runtime"), xDefault, "60");
    longSubject.subjectLength = 4000;
    metablob::Statement noPredicate = literal("#track/00dc", {}, xDefault, "ignored");
    noPredicate.trailer = "trailer";
    metablob::Statement padded = literal({}, meta("genre"), xDefault, "AD");
    padded.surplus = 9;
    return MetadataBlobBuilder().add(shortObject).add(longSubject).add(noPredicate).add(padded).build();
}

QByteArray numbersSeed()
{
    MetadataBlobBuilder builder;
    // The fourth value is 720x576 with 65536 and 131072 added, so a reader that kept just the low
    // 16 bits would take it for a plausible size. The first number of the last value does not fit
    // 32 bits.
    const char* const values[] = {"720", "xx1920xxx1080x7", " 640 pt x\t480i", "66256x131648", "99999999999x1"};
    int number = 0;
    for (const char* value : values) {
        const QString subject = QStringLiteral("#track/%1").arg(number++, 2, 10, QLatin1Char('0')) + "dc";
        builder.addLiteral(subject, track("resolution"), xDefault, value)
            .addLiteral(subject, track("framePeriod"), xDefault, value)
            .addLiteral(subject, track("runtime"), xDefault, value);
    }
    return builder.build();
}

QByteArray castSeed()
{
    MetadataBlobBuilder builder;
    for (int i = 1; i <= 130; ++i) {
        // Every tenth member is a director, which makes 13 directors among 117 actors.
        addMember(builder, i, i % 10 == 0 ? "director" : "actor", QStringLiteral("Member %1").arg(i));
    }
    return builder.build();
}

} // namespace

QByteArray movieBlob()
{
    MetadataBlobBuilder builder;
    builder.addStandardNamespaces();
    addMember(builder, 1, "director", "Ana Lind");
    addMember(builder, 2, "actor", "Tomas Berg");
    addMember(builder, 3, "actor", "Mira Holm");
    addMovieItems(builder);
    return builder.build();
}

QByteArray fullStoreBlob()
{
    MetadataBlobBuilder builder;
    builder.addStandardNamespaces();
    for (int i = 1; i <= 200; ++i) {
        addMember(builder, i, i <= 130 ? "actor" : "director", QStringLiteral("Member %1").arg(i));
    }
    // This builder is never built; it only tells how many statements the movie's items take, so
    // the filler follows when addMovieItems() changes.
    MetadataBlobBuilder movie;
    addMovieItems(movie);
    // The cast takes 400 statements and the movie 17, so at most 607 are left for filler.
    const auto filler = 1024 - builder.statementCount() - movie.statementCount();
    for (qsizetype i = 0; i < filler; ++i) {
        builder.addLiteral(QStringLiteral("#track/%1wb").arg(i % 100, 2, 10, QLatin1Char('0')), track("codecSettings"),
                           xDefault, QStringLiteral("setting %1").arg(i));
    }
    addMovieItems(builder);
    return builder.build();
}

QByteArray movieBlobOfSize(qsizetype bytes)
{
    const qsizetype movieSize = movieBlob().size();
    MetadataBlobBuilder builder;
    builder.addStandardNamespaces();
    addMember(builder, 1, "director", "Ana Lind");
    addMember(builder, 2, "actor", "Tomas Berg");
    addMember(builder, 3, "actor", "Mira Holm");
    MetadataBlobBuilder movie;
    // Counted here and added for real at the end, as in fullStoreBlob().
    addMovieItems(movie);
    // Each filler record is its value and about 110 bytes of names and lengths.
    const qsizetype fillers = std::min<qsizetype>(1024 - builder.statementCount() - movie.statementCount(),
                                                  std::max<qsizetype>(0, (bytes - movieSize) / 1024));
    // One filler is used per full 1024 bytes wanted, so the share of each is at least 1024 and the
    // value at least 914 long; the zero case avoids a division by zero. If the movie took 3000
    // bytes, a megabyte would ask for 1021 fillers, be held to 1001 and give values of 1045576 /
    // 1001 - 110 = 934.
    const qsizetype valueLength = fillers == 0 ? 0 : (bytes - movieSize) / fillers - 110;
    for (qsizetype i = 0; i < fillers; ++i) {
        // leftJustified() pads with x but does not shorten, so the number at the front survives.
        builder.addLiteral(QStringLiteral("#track/%1wb").arg(i % 100, 2, 10, QLatin1Char('0')), track("codecSettings"),
                           xDefault, QStringLiteral("setting %1 ").arg(i).leftJustified(valueLength, u'x'));
    }
    addMovieItems(builder);
    return builder.build();
}

QList<std::pair<QString, QByteArray>> fuzzSeeds()
{
    metablob::Statement padded = literal("_:cast-1", cast("name"), xDefault, "Ana Lind");
    padded.surplus = 5;
    // WriteFuzzSeeds turns each name into a file name, so names must be distinct or a later seed
    // replaces an earlier one.
    return {
        {"empty", MetadataBlobBuilder().build()},
        {"namespaces-only", MetadataBlobBuilder().addStandardNamespaces().build()},
        {"movie", movieBlob()},
        {"padded-record", MetadataBlobBuilder().add(padded).addLiteral({}, dc("title"), "en", "T").build()},
        {"damaged-records", damagedSeed()},
        {"utf8", utf8Seed()},
        {"numbers", numbersSeed()},
        {"cast-130", castSeed()},
    };
}

} // namespace quor::videoinfo::samples
