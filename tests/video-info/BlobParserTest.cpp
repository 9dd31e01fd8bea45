// Reading metadata blobs into a statement store, damaged blobs included.

#include "BlobFixtures.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace quor::videoinfo;
using namespace quor::videoinfo::test;
using quor::metablob::literal;
using quor::metablob::MetadataBlobBuilder;
using quor::metablob::NodeKind;

// Three statements of different shapes: a movie property, a padded cast
// member and a track property.
std::vector<quor::metablob::Statement> threeStatements()
{
    quor::metablob::Statement padded = literal("_:cast-1", cast("name"), xDefault, "Ana Lind");
    padded.surplus = 3;
    return {literal({}, dc("title"), "en", "The Voyage"), padded,
            literal("#track/00dc", track("resolution"), xDefault, "720x576")};
}

// The namespace table and the first count of the statements.
QByteArray blobOf(const std::vector<quor::metablob::Statement>& statements, std::size_t count)
{
    MetadataBlobBuilder builder;
    builder.addStandardNamespaces();
    for (std::size_t i = 0; i < count; ++i) {
        builder.add(statements[i]);
    }
    return builder.build();
}

TEST(BlobParser, EmptyBlobsGiveAnEmptyStore)
{
    EXPECT_EQ(parse(MetadataBlobBuilder().build()).statementCount(), 0u);
    EXPECT_EQ(parse(MetadataBlobBuilder().addStandardNamespaces().build()).statementCount(), 0u);
    EXPECT_EQ(parse(QByteArray()).statementCount(), 0u);
}

TEST(BlobParser, KeepsEveryPartOfAStatement)
{
    quor::metablob::Statement full;
    full.subject = "#track/00dc";
    full.subjectKind = NodeKind::Resource;
    full.predicate = track("codecName").toUtf8();
    full.predicateKind = NodeKind::Literal;
    full.objectKind = NodeKind::BlankNode;
    full.qualifier = "q";
    full.language = "x-default";
    full.value = "QV";
    full.trailerKind = NodeKind::Literal;
    full.trailer = "end";
    const StatementStore store = parse(MetadataBlobBuilder().setFormatWord(0xBEEF).add(full).build());

    Statement expected;
    expected.subjectKind = 1;
    expected.subject = u"#track/00dc";
    expected.predicateKind = 3;
    expected.predicate = u16(track("codecName"));
    expected.objectKind = 2;
    expected.objectQualifier = u"q";
    expected.objectLanguage = u"x-default";
    expected.objectValue = u"QV";
    expected.trailerKind = 3;
    expected.trailer = u"end";
    ASSERT_EQ(store.statementCount(), 1u);
    EXPECT_EQ(store.statements()[0], expected);
}

TEST(BlobParser, SubjectWithoutTextIsAbsent)
{
    const StatementStore store = parse(MetadataBlobBuilder().addLiteral({}, dc("title"), "en", "T").build());
    ASSERT_EQ(store.statementCount(), 1u);
    EXPECT_FALSE(store.statements()[0].subject.has_value());
}

TEST(BlobParser, SurplusRecordBytesAreSkipped)
{
    const StatementStore store = parse(blobOf(threeStatements(), 3));
    ASSERT_EQ(store.statementCount(), 3u);
    EXPECT_EQ(store.statements()[1].objectValue, u"Ana Lind");
    EXPECT_EQ(store.statements()[2].subject, u"#track/00dc");
    EXPECT_EQ(store.statements()[2].predicate, u16(track("resolution")));
    EXPECT_EQ(store.statements()[2].objectValue, u"720x576");
}

TEST(BlobParser, RecordWithoutPredicateEndsAfterIt)
{
    // The object and trailer bytes are in the record but are not read.
    quor::metablob::Statement noPredicate = literal("#track/00dc", {}, xDefault, "ignored");
    noPredicate.trailerKind = NodeKind::Literal;
    noPredicate.trailer = "ignored";
    const StatementStore store =
        parse(MetadataBlobBuilder().add(noPredicate).addLiteral({}, meta("genre"), xDefault, "AD").build());

    ASSERT_EQ(store.statementCount(), 2u);
    const Statement& first = store.statements()[0];
    EXPECT_EQ(first.subject, u"#track/00dc");
    EXPECT_EQ(first.objectKind, 0);
    EXPECT_EQ(first.objectLanguage, u"");
    EXPECT_EQ(first.objectValue, u"");
    EXPECT_EQ(first.trailerKind, 0);
    EXPECT_EQ(first.trailer, u"");
    EXPECT_EQ(store.statements()[1].objectValue, u"AD");
}

// A record whose parts do not fit is kept as an empty statement, and the next
// record is read where its record length says.
struct DamagedCase {
    const char* label;
    std::optional<std::uint32_t> subjectLength;
    std::optional<std::uint32_t> objectLength;
};

std::ostream& operator<<(std::ostream& out, const DamagedCase& c)
{
    return out << c.label;
}

class DamagedRecord : public testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedRecord, IsEmptyAndTheNextIsRead)
{
    quor::metablob::Statement damaged = literal("#track/00dc", track("codecName"), xDefault, "QV");
    damaged.subjectLength = GetParam().subjectLength;
    damaged.objectLength = GetParam().objectLength;
    const StatementStore store =
        parse(MetadataBlobBuilder().add(damaged).addLiteral({}, meta("genre"), xDefault, "AD").build());

    ASSERT_EQ(store.statementCount(), 2u);
    EXPECT_EQ(store.statements()[0], Statement());
    EXPECT_EQ(store.statements()[1].objectValue, u"AD");
}

INSTANTIATE_TEST_SUITE_P(
    BlobParser, DamagedRecord,
    testing::Values(DamagedCase{"SubjectLengthBelowTwo", 1, {}}, DamagedCase{"SubjectPastTheRecord", 4000, {}},
                    DamagedCase{"ObjectLengthBelowTen", {}, 8}, DamagedCase{"ObjectTooShortForItsLanguage", {}, 12},
                    DamagedCase{"ObjectPastTheRecord", {}, 4000}, DamagedCase{"ObjectLengthHuge", {}, 0xFFFFFFFFu}),
    [](const auto& row) { return std::string(row.param.label); });

// Cut after every byte, a blob keeps exactly the statements whose records lie
// wholly inside the part given. Run under AddressSanitizer this also proves
// that no byte past the given length is read.
TEST(BlobParser, TruncatedBlobKeepsTheWholeRecords)
{
    const auto statements = threeStatements();
    const QByteArray blob = blobOf(statements, statements.size());
    const StatementStore full = parse(blob);
    ASSERT_EQ(full.statementCount(), 3u);
    // Only the statement count differs between the blob of the first k
    // statements and the full one, so its size is where record k ends.
    std::vector<qsizetype> recordEnds;
    for (std::size_t k = 1; k <= statements.size(); ++k) {
        recordEnds.push_back(blobOf(statements, k).size());
    }

    for (qsizetype length = 0; length < blob.size(); ++length) {
        std::size_t whole = 0;
        while (whole < recordEnds.size() && recordEnds[whole] <= length) {
            ++whole;
        }
        const StatementStore store = parse(blob, length);
        ASSERT_EQ(store.statementCount(), whole) << "cut after " << length << " bytes";
        for (std::size_t i = 0; i < whole; ++i) {
            EXPECT_EQ(store.statements()[i], full.statements()[i]) << "cut after " << length << " bytes";
        }
    }
}

// More than 1024 statements: the first 1024 are kept.
TEST(BlobParser, KeepsTheFirst1024Statements)
{
    MetadataBlobBuilder builder;
    for (int i = 0; i < 1030; ++i) {
        builder.addLiteral({}, meta("genre"), xDefault, QString::number(i));
    }
    const StatementStore store = parse(builder.build());
    ASSERT_EQ(store.statementCount(), 1024u);
    EXPECT_EQ(store.statements().front().objectValue, u"0");
    EXPECT_EQ(store.statements().back().objectValue, u"1023");
}

TEST(BlobParser, TextsAreDecodedFromUtf8)
{
    quor::metablob::Statement marked = literal({}, dc("title"), "en", {});
    marked.value = QByteArray("\xEF\xBB\xBF") + "Voyage"; // starts with a byte order mark
    quor::metablob::Statement broken = literal({}, dc("rights"), "en", {});
    broken.value = QByteArray("Caf\xE9 2004"); // Latin-1, not UTF-8
    const StatementStore store = parse(MetadataBlobBuilder()
                                           .add(marked)
                                           .addLiteral({}, dc("title"), "de", QStringLiteral("Caf\u00E9"))
                                           .addLiteral({}, dc("title"), "fr", QStringLiteral("Film \U0001F3AC"))
                                           .add(broken)
                                           .build());
    ASSERT_EQ(store.statementCount(), 4u);
    EXPECT_EQ(store.statements()[0].objectValue, u"Voyage");
    EXPECT_EQ(store.statements()[1].objectValue, u"Caf\u00E9"); // two bytes give one unit, nothing after it
    EXPECT_EQ(store.statements()[2].objectValue, u"Film \xD83C\xDFAC");
    EXPECT_EQ(store.statements()[3].objectValue, u"Caf\xFFFD 2004");
}

} // namespace
