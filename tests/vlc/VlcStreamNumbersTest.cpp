// The stream number of each track id, read from the input item's
// information as VLC keeps it: a DVD's ids are the file's own ("Original
// ID"), a Matroska file's are the stream numbers; names in the language
// VLC runs in; what does not parse is left out.

#include "vlc/StreamNumbers.h"

#include <QTest>

using namespace quor::vlc;

using Numbers = std::map<int, int>;
// The alias is needed: the comma in std::map<int, int> would split the macro's argument in two.
Q_DECLARE_METATYPE(Numbers)
Q_DECLARE_METATYPE(std::vector<InfoCategory>)

namespace {

// Builds an audio stream's category. An empty originalId adds no line, so passing "" is the same
// as passing none.
InfoCategory stream(const std::string& name, const std::string& originalId = {})
{
    InfoCategory category{name, {{"Codec", "A52 Audio (aka AC3) (a52 )"}, {"Type", "Audio"}}};
    if (!originalId.empty()) {
        category.lines.insert(category.lines.begin(), {"Original ID", originalId});
    }
    return category;
}

} // namespace

// In the expected maps the key is the track id and the value the stream number.
class VlcStreamNumbersTest : public QObject {
    Q_OBJECT

private slots:
    void trackIdsFindTheirStreams_data()
    {
        QTest::addColumn<std::vector<InfoCategory>>("categories");
        QTest::addColumn<Numbers>("expected");

        // A map is ordered by key, so 224 comes first although it belongs to the second stream.
        QTest::newRow("a DVD: the file's ids")
            << std::vector<InfoCategory>{stream("Stream 0", "48416"), stream("Stream 1", "224"),
                                         stream("Stream 2", "48512"), stream("Stream 3", "48513")}
            << Numbers{{224, 1}, {48416, 0}, {48512, 2}, {48513, 3}};
        QTest::newRow("a Matroska file: the stream numbers")
            << std::vector<InfoCategory>{stream("Stream 0"), stream("Stream 1"), stream("Stream 2")}
            << Numbers{{0, 0}, {1, 1}, {2, 2}};
        // The number comes from the category's name, not its place in the list: the first entry is
        // stream 4.
        QTest::newRow("streams added later, out of order")
            << std::vector<InfoCategory>{stream("Stream 4", "48514"), stream("Stream 2", "48512")}
            << Numbers{{48512, 2}, {48514, 4}};
        // Each entry misses the name pattern in one way: the text is in a line's value, an extra
        // letter, no number, trailing text, a negative number, a small initial.
        QTest::newRow("other categories")
            << std::vector<InfoCategory>{{"Meta data", {{"Title", "Stream 3"}}}, stream("Streams 1"),
                                         stream("Stream"), stream("Stream 1x"), stream("Stream -1"),
                                         stream("stream 5")}
            << Numbers{};
        // An unreadable id drops the stream, with no fallback to its number 0; stream 1 has no id
        // line and so does use its number.
        QTest::newRow("an original id that is no number")
            << std::vector<InfoCategory>{stream("Stream 0", "0x1e0"), stream("Stream 1", "")} << Numbers{{1, 1}};
        // The largest 32-bit int is 2147483647; a longer number must be dropped, not cut down to
        // fit.
        QTest::newRow("a number beyond int") << std::vector<InfoCategory>{stream("Stream 99999999999")} << Numbers{};
    }

    void trackIdsFindTheirStreams()
    {
        QFETCH(std::vector<InfoCategory>, categories);
        QFETCH(Numbers, expected);
        QCOMPARE(streamNumbers(categories, StreamInfoNames{}), expected);
    }

    void namesAreVlcsTranslations()
    {
        // The "%d" marks where the number stands in the translated name. The English category
        // below must be ignored while German names are in force.
        const StreamInfoNames german{"Datenstrom %d", "Ursprüngliche ID"};
        const std::vector<InfoCategory> categories{{"Datenstrom 2", {{"Ursprüngliche ID", "48512"}}},
                                                   {"Stream 3", {{"Original ID", "48513"}}}};
        // The outer parentheses keep the commas inside the braces from splitting the macro's
        // arguments.
        QCOMPARE(streamNumbers(categories, german), (Numbers{{48512, 2}}));
    }
};

QTEST_APPLESS_MAIN(VlcStreamNumbersTest)
#include "VlcStreamNumbersTest.moc"
