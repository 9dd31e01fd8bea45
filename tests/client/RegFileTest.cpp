// The .reg writer and reader, alone and through the registry.

#include "TempRegistry.h"
#include "quorreg/RegFileReader.h"
#include "quorreg/RegFileWriter.h"
#include "quorreg/RegistryExporter.h"
#include "quorreg/RegistryImporter.h"
#include "support/FaultyRegistry.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <numeric>
#include <sstream>

namespace quor::quorreg {
namespace {

using platform::Access;
using platform::Hive;
using platform::RegistryKey;
using platform::RegStatus;
using platform::ValueType;
using Bytes = std::vector<std::uint8_t>;

// Runs the .reg code in two ways: on hand-written text or single values, and against a temporary
// registry whose state is compared before and after. In the full path the exporter walks a key
// tree into the writer, the reader parses the writer's text into keys, and the importer applies
// those keys. Registry states are compared as the flat list of lines that the snapshot helper
// builds, so a difference in a name, class, type or byte shows up as a differing line. Tests that
// change the registry build their starting tree first and take any snapshot used for comparison
// before the import. The tables of writer and reader cases need no registry and use a new object
// for each case.
Bytes concat(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Two lower-case digits per byte with no separator, so {0x0a, 0x0b, 0xff} gives "0a0bff". The
// leading zero keeps different byte strings from giving the same text.
std::string hex(const Bytes& bytes)
{
    std::string text;
    // Room for two digits and the terminator that snprintf adds.
    char digits[4];
    for (std::uint8_t byte : bytes) {
        std::snprintf(digits, sizeof digits, "%02x", byte);
        text += digits;
    }
    return text;
}

// Splits at line feeds and drops one carriage return before each, so CRLF and LF text give the
// same result. Blank lines are kept, but the line feed that ends the text adds no extra empty
// entry.
std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> result;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        result.push_back(line);
    }
    return result;
}

// Everything the registry holds below `path`, one line per key and value,
// names as stored.
void snapshot(platform::Registry& registry, const KeyPath& path, std::vector<std::string>& out)
{
    RegistryKey key;
    // A failed ASSERT leaves only this call. The caller, including an outer snapshot, carries on
    // with whatever has been collected in `out` so far.
    ASSERT_EQ(registry.openKey(path.hive, path.path, Access::Read, key), RegStatus::Ok) << path.path;
    std::string className;
    std::vector<platform::NamedValue> values;
    std::vector<std::string> subKeys;
    ASSERT_EQ(registry.keyClass(key, className), RegStatus::Ok);
    ASSERT_EQ(registry.values(key, values), RegStatus::Ok);
    ASSERT_EQ(registry.subKeys(key, subKeys), RegStatus::Ok);
    // The path is printed as the caller gave it. Below the starting key the names come from the
    // registry itself, so only the starting path has to be passed in its stored case.
    out.push_back("key [" + path.path + "] class [" + className + "]");
    for (const auto& value : values) {
        // The type goes out as a number, so types without a name in ValueType can be compared too:
        // 0x1234 prints as 4660.
        out.push_back("  value [" + value.name + "] type " + std::to_string(static_cast<unsigned>(value.value.type)) +
                      " data [" + hex(value.value.data) + "]");
    }
    for (const std::string& name : subKeys) {
        // Depth first, with each key ahead of its subkeys and siblings in the order subKeys
        // returns them. Tests that spell out an expected list rely on that order.
        snapshot(registry, childKey(path, name), out);
    }
}

// Works below HKEY_CURRENT_USER only. The parent may already exist with a class of its own, and
// passing "" must then leave that class alone: the round trip makes "gamma" below a key of class
// CONFIG and still expects CONFIG in the export.
void createKey(platform::Registry& registry, const std::string& path, const std::string& className,
               const std::vector<platform::NamedValue>& values = {})
{
    // Parents first with an empty class: createKey gives missing parents the key's class.
    RegistryKey key;
    if (const std::string_view parent = parentPath(path); !parent.empty()) {
        ASSERT_EQ(registry.createKey(Hive::CurrentUser, parent, "", key), RegStatus::Ok) << parent;
    }
    ASSERT_EQ(registry.createKey(Hive::CurrentUser, path, className, key), RegStatus::Ok) << path;
    for (const auto& value : values) {
        ASSERT_EQ(registry.setValue(key, value.name, value.value.type, value.value.data), RegStatus::Ok) << value.name;
    }
}

// Any status other than Ok counts as absent, so a key that can't be opened for another reason also
// gives false.
bool keyExists(platform::Registry& registry, const std::string& path)
{
    RegistryKey key;
    return registry.openKey(Hive::CurrentUser, path, Access::Read, key) == RegStatus::Ok;
}

// Takes one tree through export, deletion and import, and requires an identical snapshot. It runs
// the import twice, once with CRLF and once with LF line ends.
TEST(RegFileRoundTrip, ExportDeleteImportGivesBackTheSameTree)
{
    test::TempRegistry temp;
    platform::Registry& registry = temp.registry();
    // Bytes 0 to 99. As two-digit hex with commas they need 299 characters, far more than one
    // 80-character line, so the writer has to fold this value.
    Bytes blob(100);
    std::iota(blob.begin(), blob.end(), std::uint8_t{0});
    const std::string root = "Software\\QuorTest\\RoundTrip";
    // Besides ordinary values, the set holds data that doesn't fit its type: a string of three
    // bytes, one with a terminator in the middle, one with no terminator, and a dword of two
    // bytes. The import has to give back these exact bytes rather than a tidied form.
    createKey(registry, root, "CONFIG",
              {{"", {ValueType::String, platform::stringBytes("top")}},
               {"Empty", {ValueType::String, platform::stringBytes("")}},
               {"Quoted",
                {ValueType::String, platform::stringBytes("say \"hi\" to C:\\dir\\ \xe2\x80\x93 Gr\xc3\xbc\xc3\x9f"
                                                          "e \xe6\x97\xa5\xe6\x9c\xac \xf0\x9f\x98\x80")}},
               {"Count", {ValueType::Dword, platform::dwordBytes(0xDEADBEEF)}},
               {"Blob", {ValueType::Binary, blob}},
               {"OddSize", {ValueType::String, {0x41, 0x00, 0x42}}},
               {"TwoStrings", {ValueType::String, concat(platform::stringBytes("a"), platform::stringBytes("b"))}},
               {"Unterminated", {ValueType::String, {0x41, 0x00}}},
               {"Lines", {ValueType::String, platform::stringBytes("one\r\ntwo")}},
               {"NoBytes", {ValueType::Binary, {}}},
               {"Path", {ValueType::ExpandString, platform::stringBytes("%HOME%\\x")}},
               {"List", {ValueType::MultiString, concat(platform::stringBytes("a"), platform::stringBytes(""))}},
               {"Big", {ValueType::Qword, {1, 2, 3, 4, 5, 6, 7, 8}}},
               {"Short", {ValueType::Dword, {1, 2}}},
               {"Odd type", {static_cast<ValueType>(0x1234), {9}}},
               {"Nothing", {ValueType::None, {}}}});
    // The subkeys are made out of order and in mixed case, so that the key order checked below
    // can't come from the order of creation. Beta's class holds quotes and a backslash to exercise
    // escaping in the class line as well.
    createKey(registry, root + "\\gamma", "");
    createKey(registry, root + "\\Beta", "say \"x\" \\ y");
    createKey(registry, root + "\\Beta\\Deep", "");
    createKey(registry, root + "\\Beta\\Deep\\Deeper", "", {{"Leaf", {ValueType::Dword, platform::dwordBytes(7)}}});
    createKey(registry, root + "\\alpha", "");

    std::vector<std::string> before;
    // Starts at Software rather than at the exported key, so a change to the parent QuorTest, such
    // as a wrong class or case, is noticed too.
    snapshot(registry, {Hive::CurrentUser, "Software"}, before);

    // Typed in another case: the file keeps the names as stored.
    const KeyPath exported = withStoredCase(registry, {Hive::CurrentUser, "SOFTWARE\\quortest\\roundtrip"});
    RegFileWriter writer;
    std::string error;
    ASSERT_TRUE(RegistryExporter(registry).exportTree(exported, writer, error)) << error;
    const std::string& text = writer.text();

    // The class line has to come straight after the key line, because the reader refuses a class
    // that follows a value.
    EXPECT_TRUE(text.starts_with("REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\QuorTest\\RoundTrip]\r\n"
                                 ";@class=\"CONFIG\"\r\n@=\"top\"\r\n"))
        << text;
    std::vector<std::string> keyLines;
    bool folded = false;
    for (const std::string& line : lines(text)) {
        // The carriage return is already stripped here, so the limit of 80 counts visible
        // characters only.
        EXPECT_LE(line.size(), 80u) << line;
        // Two leading spaces mark the continuation of a folded value.
        folded = folded || line.starts_with("  ");
        if (line.starts_with("[")) {
            keyLines.push_back(line);
        }
    }
    EXPECT_TRUE(folded) << "the 100-byte value should fold\n" << text;
    const std::string prefix = "[HKEY_CURRENT_USER\\Software\\QuorTest\\RoundTrip";
    // Parents come before their children, and siblings are sorted without regard to case: plain
    // byte order would put "Beta" ahead of "alpha".
    EXPECT_EQ(keyLines,
              (std::vector<std::string>{prefix + "]", prefix + "\\alpha]", prefix + "\\Beta]", prefix + "\\Beta\\Deep]",
                                        prefix + "\\Beta\\Deep\\Deeper]", prefix + "\\gamma]"}));
    std::size_t bareLineFeeds = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Adds 1 for each line feed without a carriage return before it. The test for i == 0 keeps
        // text[i - 1] inside the string.
        bareLineFeeds += text[i] == '\n' && (i == 0 || text[i - 1] != '\r');
    }
    EXPECT_EQ(bareLineFeeds, 0u);

    std::string lfText;
    // Dropping every carriage return changes line ends only. The one in the "Lines" value is
    // written as hex bytes, so no data is lost.
    for (char c : text) {
        if (c != '\r') {
            lfText += c;
        }
    }
    // The cast gives both list elements the type const std::string*, without which the list's type
    // could not be deduced. Pointers also let the trace tell which text is in use.
    for (const std::string* file : {&text, static_cast<const std::string*>(&lfText)}) {
        SCOPED_TRACE(file == &text ? "CRLF" : "LF");
        RegistryKey software;
        ASSERT_EQ(registry.openKey(Hive::CurrentUser, "Software", Access::ReadWrite, software), RegStatus::Ok);
        // Removes QuorTest as well as the exported key, so the import has to make the missing
        // parent again, with an empty class instead of CONFIG. It also clears what the first pass
        // imported before the second begins.
        ASSERT_EQ(registry.deleteTree(software, "QuorTest"), RegStatus::Ok);
        ASSERT_FALSE(keyExists(registry, root));

        RegFileReader reader;
        ASSERT_TRUE(reader.read(*file)) << reader.error().line << ": " << reader.error().message;
        RegistryImporter importer(registry);
        ASSERT_TRUE(importer.apply(reader.keys(), error)) << error;
        EXPECT_TRUE(importer.warnings().empty());

        std::vector<std::string> after;
        snapshot(registry, {Hive::CurrentUser, "Software"}, after);
        EXPECT_EQ(after, before);
    }
}

// One value and the line expected for it, without its line end. `what` only labels a failure.
struct WriterCase {
    const char* what;
    std::string name;
    ValueType type;
    Bytes data;
    std::string line;
};

TEST(RegFileWriter, WritesEachValueInTheFormThatKeepsItsBytes)
{
    // A string is written in quotes only if its bytes are whole, valid UTF-16 with a single
    // terminator at the end and no line break. Otherwise it becomes hex(1), as "a\nb" does:
    // 61,00,0a,00,62,00,00,00. Likewise a dword needs four bytes for the dword: form. That form
    // shows the number with its highest digit first, while the hex forms list bytes in stored
    // order.
    const std::vector<WriterCase> cases = {
        {"default value", "", ValueType::String, platform::stringBytes("x"), "@=\"x\""},
        {"escapes in name and text", "a\"b\\", ValueType::String, platform::stringBytes("C:\\\"q\""),
         R"("a\"b\\"="C:\\\"q\"")"},
        {"non-ASCII as UTF-8", "n", ValueType::String,
         platform::stringBytes("Gr\xc3\xbc\xc3\x9f"
                               "e"),
         "\"n\"=\"Gr\xc3\xbc\xc3\x9f"
         "e\""},
        {"empty string", "n", ValueType::String, {0, 0}, "\"n\"=\"\""},
        {"dword", "n", ValueType::Dword, platform::dwordBytes(0xDEADBEEF), "\"n\"=dword:deadbeef"},
        {"small dword has 8 digits", "n", ValueType::Dword, platform::dwordBytes(0x2a), "\"n\"=dword:0000002a"},
        {"dword of 2 bytes", "n", ValueType::Dword, {1, 2}, "\"n\"=hex(4):01,02"},
        {"string of odd size", "n", ValueType::String, {0x41, 0, 0x42}, "\"n\"=hex(1):41,00,42"},
        {"string without terminator", "n", ValueType::String, {0x41, 0}, "\"n\"=hex(1):41,00"},
        {"string with two terminators",
         "n",
         ValueType::String,
         {0x41, 0, 0, 0, 0, 0},
         "\"n\"=hex(1):41,00,00,00,00,00"},
        {"string with a line break", "n", ValueType::String, platform::stringBytes("a\nb"),
         "\"n\"=hex(1):61,00,0a,00,62,00,00,00"},
        {"unpaired surrogate", "n", ValueType::String, {0x00, 0xD8, 0, 0}, "\"n\"=hex(1):00,d8,00,00"},
        {"binary", "n", ValueType::Binary, {0xAB, 0x01}, "\"n\"=hex:ab,01"},
        {"zero-length binary", "n", ValueType::Binary, {}, "\"n\"=hex:"},
        {"expand string", "n", ValueType::ExpandString, platform::stringBytes("%A%"),
         "\"n\"=hex(2):25,00,41,00,25,00,00,00"},
        {"qword in hex(b)", "n", ValueType::Qword, {1, 0, 0, 0, 0, 0, 0, 0}, "\"n\"=hex(b):01,00,00,00,00,00,00,00"},
        {"none", "n", ValueType::None, {}, "\"n\"=hex(0):"},
    };
    for (const WriterCase& c : cases) {
        RegFileWriter writer;
        std::string error;
        ASSERT_TRUE(writer.addKey({Hive::LocalMachine, "K"}, "", {{c.name, {c.type, c.data}}}, error)) << c.what;
        // Compares the whole text, so the header, the blank line after it and the blank line
        // closing the key's block are checked with each value.
        EXPECT_EQ(writer.text(), "REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\K]\r\n" + c.line + "\r\n\r\n") << c.what;
    }
}

TEST(RegFileWriter, RefusesNamesThatWouldBreakTheFile)
{
    RegFileWriter writer;
    // The text of a writer with no keys, kept to show that refused calls add nothing.
    const std::string empty = writer.text();
    std::string error;
    EXPECT_FALSE(writer.addKey({Hive::CurrentUser, "a\nb"}, "", {}, error));
    EXPECT_FALSE(writer.addKey({Hive::CurrentUser, "a"}, "two\nlines", {}, error));
    // The key path and class are fine here and only the value name is bad, so the writer must not
    // leave a key line behind when it refuses a value.
    EXPECT_FALSE(writer.addKey({Hive::CurrentUser, "a"}, "", {{"x\r\n", {ValueType::Binary, {}}}}, error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(writer.text(), empty);
}

// `line` is the physical line, counted from 1, where reading must stop.
struct ReaderErrorCase {
    const char* what;
    std::string text;
    std::size_t line;
};

TEST(RegFileReader, ReportsTheLineOfTheFirstMalformedLine)
{
    const std::string head = "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\T]\r\n\"ok\"=\"1\"\r\n";
    std::string deepKey = "[HKEY_CURRENT_USER";
    // The <= is deliberate: it adds maxKeyDepth + 1 names, one level more than is allowed.
    for (std::size_t level = 0; level <= platform::maxKeyDepth; ++level) {
        deepKey += "\\k";
    }
    const std::vector<ReaderErrorCase> cases = {
        {"empty file", "", 1},
        {"key name of 256 characters", head + "[HKEY_CURRENT_USER\\a\\" + std::string(256, 'n') + "]\r\n", 5},
        {"key 513 levels deep", head + deepKey + "]\r\n", 5},
        {"value name of 16384 characters", head + "\"" + std::string(16384, 'v') + "\"=\"1\"\r\n", 5},
        {"other header", "REGEDIT5\r\n", 1},
        {"header not first", "\r\nREGEDIT4\r\n", 1},
        {"value before any key", "REGEDIT4\n\n\"a\"=\"b\"\n", 3},
        {"unknown hive", head + "[HKEY_NOWHERE\\x]\r\n", 5},
        {"key without ]", head + "[HKEY_CURRENT_USER\\x\r\n", 5},
        {"empty key name component", head + "[HKEY_CURRENT_USER\\a\\\\b]\r\n", 5},
        {"deleting a hive", head + "[-HKEY_CURRENT_USER]\r\n", 5},
        {"string without closing quote", head + "\"a\"=\"b\r\n", 5},
        {"unknown escape", head + "\"a\"=\"b\\n\"\r\n", 5},
        {"text after the string", head + "\"a\"=\"b\" c\r\n", 5},
        {"name without =", head + "\"a\" \"b\"\r\n", 5},
        {"name without closing quote", head + "\"a=\"b\"\r\n", 5},
        {"dword of 9 digits", head + "\"a\"=dword:123456789\r\n", 5},
        {"dword not hex", head + "\"a\"=dword:xyz\r\n", 5},
        {"hex byte not hex", head + "\"a\"=hex:1g\r\n", 5},
        {"hex byte of 3 digits", head + "\"a\"=hex:001\r\n", 5},
        {"hex ends with comma", head + "\"a\"=hex:01,\r\n", 5},
        {"empty hex byte", head + "\"a\"=hex:01,,02\r\n", 5},
        {"hex type not hex", head + "\"a\"=hex(zz):00\r\n", 5},
        {"unknown data", head + "\"a\"=word:1\r\n", 5},
        {"stray text", head + "hello\r\n", 5},
        {"class after a value", head + ";@class=\"x\"\r\n", 5},
        {"class not quoted", "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\T]\r\n;@class=x\r\n", 4},
        {"value below a key deletion", head + "[-HKEY_CURRENT_USER\\T\\x]\r\n\"a\"=\"b\"\r\n", 6},
        {"string not UTF-8", head + "\"a\"=\"\xff\"\r\n", 5},
        {"error after a folded value counts physical lines", head + "\"b\"=hex:01,\\\r\n  02,\\\r\n  03\r\nx\r\n", 8},
    };
    for (const ReaderErrorCase& c : cases) {
        RegFileReader reader;
        EXPECT_FALSE(reader.read(c.text)) << c.what;
        EXPECT_EQ(reader.error().line, c.line) << c.what << ": " << reader.error().message;
        EXPECT_FALSE(reader.error().message.empty()) << c.what;
    }
}

TEST(RegFileReader, QuotesTheStartOfATooLongKeyNameInWholeCharacters)
{
    // One letter and 255 two-byte characters make 256 characters in 511 bytes, a length the reader
    // refuses. The odd first letter shifts the rest, so that a cut after 20 bytes would split a
    // character.
    std::string name = "a";
    for (int i = 0; i < 255; ++i) {
        name += "\xC3\xA9"; // two bytes each: the twentieth byte is the first of the tenth
    }
    RegFileReader reader;
    EXPECT_FALSE(reader.read("REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\" + name + "]\r\n"));
    const std::string& message = reader.error().message;
    EXPECT_TRUE(platform::isUtf8(message)) << message;
    std::string start = "a";
    // "a" and nine two-byte characters come to 19 bytes, the most whole characters that fit in 20.
    for (int i = 0; i < 9; ++i) {
        start += "\xC3\xA9";
    }
    // The dots and closing quote are part of the search, so a longer or shorter excerpt doesn't
    // match.
    EXPECT_NE(message.find("'" + start + "...'"), std::string::npos) << message;
}

TEST(RegFileReader, AppliesDeletionsAndFilesWithoutClassComments)
{
    test::TempRegistry temp;
    platform::Registry& registry = temp.registry();
    // The file below has no class line for this key, so the class KEPT must survive the import, as
    // must the value "keep", which the file doesn't mention.
    createKey(registry, "Software\\Plain", "KEPT",
              {{"keep", {ValueType::String, platform::stringBytes("1")}},
               {"drop", {ValueType::String, platform::stringBytes("2")}}});
    // Gives the deleted key a child, so the deletion has to take the whole subtree.
    createKey(registry, "Software\\Plain\\Gone\\Below", "");

    // Deleting a key or value that isn't there is not an error. The data is written loosely:
    // upper-case HEX and DWORD, spaces around bytes, a single digit for a byte and fewer than
    // eight for a dword. "A, 0b ,FF" must give 0a 0b ff, and 1F must give the bytes 1f 00 00 00.
    const std::string file = "REGEDIT4\n"
                             "\n"
                             "; written by hand\n"
                             "[-HKEY_CURRENT_USER\\Software\\Plain\\Gone]\n"
                             "[-HKEY_CURRENT_USER\\Software\\NeverWas]\n"
                             "\n"
                             "[HKEY_CURRENT_USER\\Software\\Plain]\n"
                             "\"drop\"=-\n"
                             "\"absent\"=-\n"
                             "\"new\"=HEX:A, 0b ,FF\n"
                             "\"num\"=DWORD:1F\n"
                             "\n"
                             "[HKEY_CURRENT_USER\\Software\\Fresh\\Child]\n";
    RegFileReader reader;
    ASSERT_TRUE(reader.read(file)) << reader.error().line << ": " << reader.error().message;
    std::string error;
    ASSERT_TRUE(RegistryImporter(registry).apply(reader.keys(), error)) << error;

    std::vector<std::string> tree;
    snapshot(registry, {Hive::CurrentUser, "Software"}, tree);
    // The full list also proves what is gone: Gone, NeverWas, "drop" and "absent" have no line.
    // Fresh appears because it had to be made as the parent of Child. The data 31000000 is "1" in
    // UTF-16 followed by its terminator.
    EXPECT_EQ(tree, (std::vector<std::string>{
                        "key [Software] class []",
                        "key [Software\\Fresh] class []",
                        "key [Software\\Fresh\\Child] class []",
                        "key [Software\\Plain] class [KEPT]",
                        "  value [keep] type 1 data [31000000]",
                        "  value [new] type 3 data [0a0bff]",
                        "  value [num] type 4 data [1f000000]",
                    }));
}

TEST(RegistryImporter, AFailureHalfWayChangesNothing)
{
    test::TempRegistry temp;
    platform::Registry& registry = temp.registry();
    // Holds a value so that the comparison at the end would notice Old coming back as an empty
    // key.
    createKey(registry, "Software\\Old", "", {{"kept", {ValueType::Dword, platform::dwordBytes(7)}}});
    // The deletion of Old stands between creations, and C comes last, so the failure falls after
    // entries of both kinds.
    const std::string file = "REGEDIT4\r\n"
                             "\r\n"
                             "[HKEY_CURRENT_USER\\Software\\A]\r\n"
                             "\"v\"=dword:00000001\r\n"
                             "[-HKEY_CURRENT_USER\\Software\\Old]\r\n"
                             "[HKEY_CURRENT_USER\\Software\\B]\r\n"
                             "[HKEY_CURRENT_USER\\Software\\C]\r\n";
    RegFileReader reader;
    ASSERT_TRUE(reader.read(file)) << reader.error().line << ": " << reader.error().message;
    std::vector<std::string> before;
    snapshot(registry, {Hive::CurrentUser, "Software"}, before);

    // Each key is made through its parent and itself: the fifth key made is C's parent.
    quor::testing::FaultyRegistry faulty(registry);
    // Software and A are calls 1 and 2, Software and B are 3 and 4, and Software for C is 5. A
    // change in how the importer makes parents would move the failure to another entry.
    faulty.failCreateKeyFrom(5);
    std::string error;
    EXPECT_FALSE(RegistryImporter(faulty).apply(reader.keys(), error));
    EXPECT_NE(error.find("nothing imported"), std::string::npos) << error;
    std::vector<std::string> after;
    // Reads the underlying registry directly, so the injected failure can't affect the check
    // itself.
    snapshot(registry, {Hive::CurrentUser, "Software"}, after);
    EXPECT_EQ(after, before);
}

} // namespace
} // namespace quor::quorreg
