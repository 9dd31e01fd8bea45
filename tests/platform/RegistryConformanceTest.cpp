// What every registry back end answers the same way. The Windows registry is
// the reference: this file also runs against it (tests/wine),
// and the desktop's SQLite back end must pass the very same assertions.

#include "RegistryUnderTest.h"

#include "platform/registry/Registry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace quor::platform {

// Readable failure messages.
void PrintTo(RegStatus status, std::ostream* os)
{
    *os << toString(status);
}

// Prints the number, so a type without a name is readable too. It stands in the namespace of
// ValueType because GoogleTest finds PrintTo by argument-dependent lookup.
void PrintTo(ValueType type, std::ostream* os)
{
    *os << "type " << static_cast<std::uint32_t>(type);
}

namespace {

using Bytes = std::vector<std::uint8_t>;
using ValueRow = std::tuple<std::string, ValueType, Bytes>;

// The cases create their keys below this one. removeTestKey() spells the two parts of this path
// separately, so a change here must be made there as well.
constexpr std::string_view testKey = "Software\\QuorConformance";

std::string under(std::string_view relative)
{
    return std::string(testKey) + "\\" + std::string(relative);
}

// Puts the low half first, which gives little-endian order: 0x0102030405060708 becomes 08 07 06 05
// 04 03 02 01.
Bytes qwordBytes(std::uint64_t value)
{
    Bytes bytes = dwordBytes(static_cast<std::uint32_t>(value));
    const Bytes high = dwordBytes(static_cast<std::uint32_t>(value >> 32));
    bytes.insert(bytes.end(), high.begin(), high.end());
    return bytes;
}

// Names parametrised tests after the label of their row.
template <typename Row> std::string rowLabel(const ::testing::TestParamInfo<Row>& row)
{
    // GoogleTest builds the test name from this, so labels must be unique within their table and
    // hold only ASCII letters, digits and underscores.
    return row.param.label;
}

// Gives each test its own registry object and an empty test key, open as root_. The helpers take
// paths relative to that key. Those that return a key or a list report a bad status as a non-fatal
// failure and go on, so a test can continue with a closed key or an empty list after such a
// failure.
class RegistryConformance : public ::testing::Test {
protected:
    void SetUp() override
    {
        registry_ = makeRegistryUnderTest();
        ASSERT_NE(registry_, nullptr);
        // An ASSERT inside a helper only leaves the helper; this wrapper makes SetUp stop as well.
        ASSERT_NO_FATAL_FAILURE(removeTestKey());
        ASSERT_EQ(registry_->createKey(Hive::CurrentUser, testKey, "", root_), RegStatus::Ok);
    }

    void TearDown() override
    {
        // TearDown also runs after a failed SetUp, so the registry may be null here. root_ is
        // closed before the key it refers to is deleted.
        if (registry_ != nullptr) {
            root_.close();
            removeTestKey();
        }
    }

    // The reference registry outlives the test program: clear what an
    // earlier run may have left.
    void removeTestKey()
    {
        RegistryKey software;
        // createKey rather than openKey, because a fresh back end may not have "Software" yet.
        // deleteTree then works relative to this handle, and NotFound is fine when no earlier run
        // left anything.
        ASSERT_EQ(registry_->createKey(Hive::CurrentUser, "Software", "", software), RegStatus::Ok);
        const RegStatus status = registry_->deleteTree(software, "QuorConformance");
        ASSERT_TRUE(status == RegStatus::Ok || status == RegStatus::NotFound) << toString(status);
    }

    RegistryKey create(std::string_view relative, std::string_view className = "", bool* created = nullptr)
    {
        RegistryKey key;
        // `created` may be null, which is how tests say they do not care whether the key is new.
        EXPECT_EQ(registry_->createKey(Hive::CurrentUser, under(relative), className, key, created), RegStatus::Ok)
            << relative;
        return key;
    }

    // Returns the status unchecked, since many tests expect the opening to fail.
    RegStatus open(std::string_view relative, RegistryKey& key, Access access = Access::ReadWrite)
    {
        return registry_->openKey(Hive::CurrentUser, under(relative), access, key);
    }

    void set(const RegistryKey& key, std::string_view name, ValueType type, const Bytes& data)
    {
        EXPECT_EQ(registry_->setValue(key, name, type, data), RegStatus::Ok) << name;
    }

    // Keeps the order the back end gave, unlike valuesOf(): the order of sub-keys is part of what
    // is checked.
    std::vector<std::string> subKeysOf(const RegistryKey& key)
    {
        std::vector<std::string> names;
        EXPECT_EQ(registry_->subKeys(key, names), RegStatus::Ok);
        return names;
    }

    // Sorted by name: the order of enumeration is no part of what is checked
    // (Windows lists values as they were first set, Wine by name).
    std::vector<ValueRow> valuesOf(const RegistryKey& key)
    {
        std::vector<NamedValue> values;
        EXPECT_EQ(registry_->values(key, values), RegStatus::Ok);
        std::vector<ValueRow> rows;
        for (const NamedValue& value : values) {
            rows.emplace_back(value.name, value.value.type, value.value.data);
        }
        // Tuples compare by name first, and by bytes rather than by letter, so "" comes first and
        // upper case before lower case. Expected rows in the tests have to be written in that
        // order.
        std::sort(rows.begin(), rows.end());
        return rows;
    }

    std::string classOf(const RegistryKey& key)
    {
        std::string className;
        EXPECT_EQ(registry_->keyClass(key, className), RegStatus::Ok);
        return className;
    }

    // Declared before root_, so that root_ is destroyed first, while the registry still exists.
    std::unique_ptr<Registry> registry_;
    RegistryKey root_;
};

TEST_F(RegistryConformance, OpeningAMissingKeyFailsAndLeavesTheKeyClosed)
{
    RegistryKey key;
    EXPECT_EQ(open("Missing", key), RegStatus::NotFound);
    EXPECT_FALSE(key.isOpen());
    // Here the parent is missing as well as the last key, and the answer must be the same.
    EXPECT_EQ(open("Missing\\Deeper", key, Access::Read), RegStatus::NotFound);
    EXPECT_FALSE(key.isOpen());
}

TEST_F(RegistryConformance, CreateOpensAnExistingKeyAndTellsWhetherItMadeIt)
{
    bool created = false;
    const RegistryKey first = create("Existing", "", &created);
    EXPECT_TRUE(created);
    set(first, "Shared", ValueType::Dword, dwordBytes(7));

    // Set to the opposite of the expected answer, so that a false afterwards proves createKey
    // wrote it.
    created = true;
    const RegistryKey second = create("Existing", "", &created);
    EXPECT_FALSE(created);
    // The value was set through the first handle; reading it through the second shows that both
    // reach one key.
    const QueryResult result = registry_->queryValue(second, "Shared", 4);
    EXPECT_EQ(result.status, RegStatus::Ok);
    EXPECT_EQ(result.data, dwordBytes(7));

    RegistryKey withoutFlag;
    EXPECT_EQ(registry_->createKey(Hive::CurrentUser, under("Existing"), "", withoutFlag), RegStatus::Ok);
}

TEST_F(RegistryConformance, CreateMakesEveryMissingParent)
{
    bool created = false;
    // The flag speaks for the last key of the path; the two parents are checked one by one below.
    create("Parent\\Child\\Leaf", "", &created);
    EXPECT_TRUE(created);

    RegistryKey parent;
    ASSERT_EQ(open("Parent", parent), RegStatus::Ok);
    EXPECT_EQ(subKeysOf(parent), std::vector<std::string>{"Child"});
    RegistryKey child;
    ASSERT_EQ(open("Parent\\Child", child), RegStatus::Ok);
    EXPECT_EQ(subKeysOf(child), std::vector<std::string>{"Leaf"});
    EXPECT_EQ(subKeysOf(root_), std::vector<std::string>{"Parent"});

    // "Parent\Child" was only made on the way to its leaf, but counts as an existing key all the
    // same.
    created = true;
    create("Parent\\Child", "", &created);
    EXPECT_FALSE(created);
}

// Creating an existing key again with another class is left out: Windows
// keeps the first class, Wine 8 replaces it (also when a longer path is
// created through the key), so the reference cannot decide it.
TEST_F(RegistryConformance, TheClassGivenAtCreationStaysWithTheKey)
{
    const RegistryKey withClass = create("WithClass", "QuorClass");
    EXPECT_EQ(classOf(withClass), "QuorClass");

    RegistryKey reopened;
    ASSERT_EQ(open("WithClass", reopened, Access::Read), RegStatus::Ok);
    EXPECT_EQ(classOf(reopened), "QuorClass");

    // Gives the sub-key a class of its own, which must not replace that of its parent.
    create("WithClass\\Sub", "SubClass");
    EXPECT_EQ(classOf(withClass), "QuorClass");

    EXPECT_EQ(classOf(create("WithoutClass")), "");
    EXPECT_EQ(classOf(create("Unicode", "Klasse Ä Σ")), "Klasse Ä Σ");
}

// `first` is the spelling that creates the key and the value; `second` is the same name with only
// the case of its letters changed.
struct CaseRow {
    const char* label;
    std::string first;
    std::string second;
};

// Without this GoogleTest would print the raw bytes of the row.
void PrintTo(const CaseRow& row, std::ostream* os)
{
    *os << row.label;
}

class CaseInsensitiveNames : public RegistryConformance, public ::testing::WithParamInterface<CaseRow> {};

TEST_P(CaseInsensitiveNames, ReachTheSameKeyAndValueAndKeepTheFirstSpelling)
{
    const CaseRow& row = GetParam();
    bool created = false;
    const RegistryKey first = create("Names\\" + row.first, "", &created);
    EXPECT_TRUE(created);
    set(first, row.first, ValueType::Dword, dwordBytes(1));

    created = true;
    // The parent is spelled differently too, so every component of the path has to be matched
    // without regard to case.
    const RegistryKey second = create("NAMES\\" + row.second, "", &created);
    EXPECT_FALSE(created);
    set(second, row.second, ValueType::Dword, dwordBytes(2));

    // For the row MixedCase, 1 was stored as "MixedCase" and then 2 as "MIXEDCASE". Reading 2
    // under the first spelling shows that the second write replaced the value instead of adding
    // another.
    const QueryResult result = registry_->queryValue(first, row.first, 4);
    EXPECT_EQ(result.status, RegStatus::Ok);
    EXPECT_EQ(result.data, dwordBytes(2));

    RegistryKey reopened;
    EXPECT_EQ(open("names\\" + row.second, reopened, Access::Read), RegStatus::Ok);
    RegistryKey names;
    ASSERT_EQ(open("Names", names), RegStatus::Ok);
    // One name, in the spelling that created it: opening the key or writing the value with another
    // spelling must not rename either.
    EXPECT_EQ(subKeysOf(names), std::vector<std::string>{row.first});
    EXPECT_EQ(valuesOf(first), (std::vector<ValueRow>{{row.first, ValueType::Dword, dwordBytes(2)}}));

    EXPECT_EQ(registry_->deleteValue(second, row.second), RegStatus::Ok);
    EXPECT_EQ(registry_->queryValue(first, row.first, 4).status, RegStatus::NotFound);
}

INSTANTIATE_TEST_SUITE_P(Rows, CaseInsensitiveNames,
                         ::testing::Values(CaseRow{"AsciiUpper", "MixedCase", "MIXEDCASE"},
                                           CaseRow{"AsciiLowerFirst", "lower", "LoWeR"},
                                           CaseRow{"Latin1", "Ärger", "äRGER"}, CaseRow{"Cyrillic", "Жук", "жУК"}),
                         rowLabel<CaseRow>);

// Full case mapping turns "ß" into "SS" and would merge these two names. Names are equal only when
// they match character by character, so the second creation must make a new key.
TEST_F(RegistryConformance, NamesEqualOnlyUnderFullCaseMappingStayDistinct)
{
    bool created = false;
    create("Straße", "", &created);
    EXPECT_TRUE(created);
    create("STRASSE", "", &created);
    EXPECT_TRUE(created);
}

// One stored value and one query for it. `size` is the full size of the value even when `capacity`
// is too small, so a caller can ask again with enough room; `data` stays empty in that case.
struct QueryRow {
    const char* label;
    ValueType type;
    Bytes stored;
    std::size_t capacity;
    RegStatus status;
    std::size_t size;
    Bytes data; // expected bytes when the status is Ok
};

void PrintTo(const QueryRow& row, std::ostream* os)
{
    *os << row.label;
}

class ValueQueries : public RegistryConformance, public ::testing::WithParamInterface<QueryRow> {};

TEST_P(ValueQueries, AnswerStatusTypeSizeAndBytes)
{
    const QueryRow& row = GetParam();
    const RegistryKey key = create("Queries");
    set(key, "Value", row.type, row.stored);

    const QueryResult result = registry_->queryValue(key, "Value", row.capacity);
    EXPECT_EQ(result.status, row.status);
    EXPECT_EQ(result.type, row.type);
    EXPECT_EQ(result.size, row.size);
    // Unless the status is Ok, no bytes may come back, not even the part that would have fitted.
    EXPECT_EQ(result.data, row.status == RegStatus::Ok ? row.data : Bytes{});
}

const Bytes hello = stringBytes("hello"); // 12 bytes with the terminator

// Sizes are in bytes, with two for each of these characters and for the terminator: "%TEMP%\q" has
// 8 characters, so (8 + 1) * 2 = 18. The unterminated "hi" is stored as 4 bytes and answers 6,
// because string types get a missing terminator, while the same 4 bytes as Binary stay 4. An empty
// string stays at 0 bytes. Capacity 0 is enough only for a value without bytes.
INSTANTIATE_TEST_SUITE_P(
    Rows, ValueQueries,
    ::testing::Values(
        QueryRow{"StringIntoFourBytes", ValueType::String, hello, 4, RegStatus::MoreData, 12, {}},
        QueryRow{"StringIntoNoBytes", ValueType::String, hello, 0, RegStatus::MoreData, 12, {}},
        QueryRow{"StringIntoLargerBuffer", ValueType::String, hello, 64, RegStatus::Ok, 12, hello},
        QueryRow{"OneCharacterStringFitsExactly", ValueType::String, stringBytes("x"), 4, RegStatus::Ok, 4,
                 stringBytes("x")},
        QueryRow{"EmptyString", ValueType::String, {}, 8, RegStatus::Ok, 0, {}},
        QueryRow{"StringWithoutTerminatorGetsOne",
                 ValueType::String,
                 {'h', 0, 'i', 0},
                 16,
                 RegStatus::Ok,
                 6,
                 stringBytes("hi")},
        QueryRow{"ExpandStringIsNotExpanded", ValueType::ExpandString, stringBytes("%TEMP%\\q"), 64, RegStatus::Ok, 18,
                 stringBytes("%TEMP%\\q")},
        QueryRow{
            "DwordExactly", ValueType::Dword, dwordBytes(0x12345678), 4, RegStatus::Ok, 4, {0x78, 0x56, 0x34, 0x12}},
        QueryRow{"DwordIntoThreeBytes", ValueType::Dword, dwordBytes(1), 3, RegStatus::MoreData, 4, {}},
        QueryRow{"DwordIntoLargerBuffer", ValueType::Dword, dwordBytes(5), 64, RegStatus::Ok, 4, dwordBytes(5)},
        QueryRow{"DwordTypeIsNotCheckedAgainstItsSize", ValueType::Dword, {1, 2}, 4, RegStatus::Ok, 2, {1, 2}},
        QueryRow{"QwordExactly", ValueType::Qword, qwordBytes(0x0102030405060708), 8, RegStatus::Ok, 8,
                 qwordBytes(0x0102030405060708)},
        QueryRow{"EmptyBinaryIntoNoBytes", ValueType::Binary, {}, 0, RegStatus::Ok, 0, {}},
        QueryRow{"EmptyBinaryIntoLargerBuffer", ValueType::Binary, {}, 16, RegStatus::Ok, 0, {}},
        QueryRow{"BinaryIntoNoBytes", ValueType::Binary, {1, 2, 3}, 0, RegStatus::MoreData, 3, {}},
        QueryRow{
            "BinaryGetsNoTerminator", ValueType::Binary, {'h', 0, 'i', 0}, 16, RegStatus::Ok, 4, {'h', 0, 'i', 0}}),
    rowLabel<QueryRow>);

TEST_F(RegistryConformance, MissingValuesAreNotFound)
{
    const RegistryKey key = create("NoValues");
    EXPECT_EQ(registry_->queryValue(key, "Absent", 64).status, RegStatus::NotFound);
    EXPECT_EQ(registry_->deleteValue(key, "Absent"), RegStatus::NotFound);
}

TEST_F(RegistryConformance, TheUnnamedDefaultValueIsAValueLikeAnyOther)
{
    const RegistryKey key = create("Default");
    EXPECT_EQ(registry_->queryValue(key, "", 64).status, RegStatus::NotFound);

    set(key, "Named", ValueType::Dword, dwordBytes(3));
    // Another value in the key must not make the unnamed one appear; it exists only once it has
    // been set.
    EXPECT_EQ(registry_->queryValue(key, "", 64).status, RegStatus::NotFound);

    set(key, "", ValueType::String, stringBytes("standard"));
    const QueryResult result = registry_->queryValue(key, "", 64);
    EXPECT_EQ(result.status, RegStatus::Ok);
    EXPECT_EQ(result.type, ValueType::String);
    EXPECT_EQ(result.data, stringBytes("standard"));
    EXPECT_EQ(valuesOf(key), (std::vector<ValueRow>{{"", ValueType::String, stringBytes("standard")},
                                                    {"Named", ValueType::Dword, dwordBytes(3)}}));

    EXPECT_EQ(registry_->deleteValue(key, ""), RegStatus::Ok);
    EXPECT_EQ(registry_->queryValue(key, "", 64).status, RegStatus::NotFound);
    // The empty name means the default value alone, not all the values of the key.
    EXPECT_EQ(registry_->queryValue(key, "Named", 64).status, RegStatus::Ok);
}

TEST_F(RegistryConformance, DeleteValueRemovesOnlyThatValue)
{
    const RegistryKey key = create("Delete");
    set(key, "Gone", ValueType::Dword, dwordBytes(1));
    set(key, "Kept", ValueType::Dword, dwordBytes(2));

    // Deletes with another spelling than the one stored; the second attempt below then finds
    // nothing.
    EXPECT_EQ(registry_->deleteValue(key, "GONE"), RegStatus::Ok);
    EXPECT_EQ(registry_->queryValue(key, "Gone", 4).status, RegStatus::NotFound);
    EXPECT_EQ(registry_->deleteValue(key, "Gone"), RegStatus::NotFound);
    EXPECT_EQ(valuesOf(key), (std::vector<ValueRow>{{"Kept", ValueType::Dword, dwordBytes(2)}}));
}

TEST_F(RegistryConformance, ValuesListEveryValueWithItsTypeAndBytes)
{
    const RegistryKey key = create("Listing");
    set(key, "Text", ValueType::String, stringBytes("téxt"));
    set(key, "Number", ValueType::Dword, dwordBytes(42));
    set(key, "Empty", ValueType::Binary, {});
    set(key, "Blob", ValueType::Binary, {0, 1, 0xFF});
    set(key, "", ValueType::String, stringBytes("default"));

    // In the byte order valuesOf() sorts by, not the order of the calls above. The value without
    // bytes is listed like the others.
    EXPECT_EQ(valuesOf(key), (std::vector<ValueRow>{{"", ValueType::String, stringBytes("default")},
                                                    {"Blob", ValueType::Binary, {0, 1, 0xFF}},
                                                    {"Empty", ValueType::Binary, {}},
                                                    {"Number", ValueType::Dword, dwordBytes(42)},
                                                    {"Text", ValueType::String, stringBytes("téxt")}}));
    EXPECT_EQ(valuesOf(create("NoValues")), std::vector<ValueRow>{});
}

TEST_F(RegistryConformance, OverwritingAValueReplacesItsTypeAndBytes)
{
    struct Change {
        ValueType fromType;
        Bytes from;
        ValueType toType;
        Bytes to;
    };
    // Each change makes the data shorter: 28 bytes to 4, 4 to 0, and 9 to 4. Bytes left over from
    // the old value would therefore show up in the comparison.
    const Change changes[] = {
        {ValueType::String, stringBytes("a longer text"), ValueType::Dword, dwordBytes(9)},
        {ValueType::Dword, dwordBytes(9), ValueType::Binary, {}},
        {ValueType::Binary, {1, 2, 3, 4, 5, 6, 7, 8, 9}, ValueType::String, stringBytes("s")},
    };
    const RegistryKey key = create("Overwrite");
    for (const Change& change : changes) {
        // Names the row in a failure message by the number of its first type.
        SCOPED_TRACE(static_cast<std::uint32_t>(change.fromType));
        set(key, "Value", change.fromType, change.from);
        set(key, "Value", change.toType, change.to);
        const QueryResult result = registry_->queryValue(key, "Value", 64);
        EXPECT_EQ(result.status, RegStatus::Ok);
        EXPECT_EQ(result.type, change.toType);
        EXPECT_EQ(result.data, change.to);
        // Exactly one row may remain; a value is identified by its name, not by name and type.
        EXPECT_EQ(valuesOf(key), (std::vector<ValueRow>{{"Value", change.toType, change.to}}));
    }
}

TEST_F(RegistryConformance, SubKeysComeInCaseInsensitiveOrder)
{
    // Created out of order; names in both cases, digits and non-ASCII letters.
    // Characters between 'Z' and 'a' are left out: Windows orders names by
    // their upper case, Wine by their lower case.
    const char* const names[] = {"beta", "Alpha", "gamma2", "Gamma10", "zeta", "a1",
                                 "A",    "B",     "9lives", "Ärger",   "Жук"};
    for (const char* name : names) {
        create(std::string("Order\\") + name);
    }
    RegistryKey order;
    ASSERT_EQ(open("Order", order, Access::Read), RegStatus::Ok);
    // Digits come before letters and a shorter name before a longer one that begins with it, hence
    // "A", "a1", "Alpha". Digits are compared as characters, not as numbers: "Gamma10" precedes
    // "gamma2" because '1' is less than '2'.
    EXPECT_EQ(subKeysOf(order), (std::vector<std::string>{"9lives", "A", "a1", "Alpha", "B", "beta", "Gamma10",
                                                          "gamma2", "zeta", "Ärger", "Жук"}));
}

TEST_F(RegistryConformance, OpeningTheEmptyPathOpensTheHive)
{
    RegistryKey hive;
    ASSERT_EQ(registry_->openKey(Hive::CurrentUser, "", Access::Read, hive), RegStatus::Ok);
    const std::vector<std::string> names = subKeysOf(hive);
    // SetUp has created the test key below "Software", so that key is certain to exist in any back
    // end.
    EXPECT_NE(std::find(names.begin(), names.end(), "Software"), names.end());
}

TEST_F(RegistryConformance, DeleteTreeRemovesTheKeyItsSubtreeAndTheirValues)
{
    const RegistryKey tree = create("Tree", "TreeClass");
    const RegistryKey deep = create("Tree\\Branch\\Leaf");
    set(tree, "", ValueType::String, stringBytes("top"));
    set(deep, "Deep", ValueType::Dword, dwordBytes(1));
    const RegistryKey sibling = create("Sibling");
    set(sibling, "Kept", ValueType::Dword, dwordBytes(2));

    // The path is relative to the handle and ignores case, like the paths given to createKey.
    EXPECT_EQ(registry_->deleteTree(root_, "TREE"), RegStatus::Ok);

    RegistryKey key;
    EXPECT_EQ(open("Tree", key), RegStatus::NotFound);
    EXPECT_EQ(open("Tree\\Branch", key), RegStatus::NotFound);
    EXPECT_EQ(open("Tree\\Branch\\Leaf", key), RegStatus::NotFound);
    EXPECT_EQ(subKeysOf(root_), std::vector<std::string>{"Sibling"});
    EXPECT_EQ(valuesOf(sibling), (std::vector<ValueRow>{{"Kept", ValueType::Dword, dwordBytes(2)}}));
    EXPECT_EQ(registry_->deleteTree(root_, "Tree"), RegStatus::NotFound);

    // Nothing of the old key comes back with a new one of the same name.
    bool created = false;
    // Making the leaf also makes "Tree" and "Branch" anew, this time without a class. The checks
    // below would find values or the class "TreeClass" if the deletion had left them behind.
    const RegistryKey again = create("Tree\\Branch\\Leaf", "", &created);
    EXPECT_TRUE(created);
    EXPECT_EQ(valuesOf(again), std::vector<ValueRow>{});
    ASSERT_EQ(open("Tree", key), RegStatus::Ok);
    EXPECT_EQ(valuesOf(key), std::vector<ValueRow>{});
    EXPECT_EQ(classOf(key), "");
}

TEST_F(RegistryConformance, DeleteTreeWithAnEmptyPathEmptiesTheKeyButKeepsIt)
{
    const RegistryKey box = create("Box", "BoxClass");
    create("Box\\Inner"); // one level at a time, see TheClassGivenAtCreationStaysWithTheKey
    create("Box\\Inner\\Deeper");
    set(box, "", ValueType::String, stringBytes("default"));
    set(box, "Number", ValueType::Dword, dwordBytes(1));

    // An empty path names the key of the handle itself: its sub-keys and values go, while the key
    // and its class remain.
    EXPECT_EQ(registry_->deleteTree(box, ""), RegStatus::Ok);

    RegistryKey reopened;
    ASSERT_EQ(open("Box", reopened), RegStatus::Ok);
    EXPECT_EQ(subKeysOf(reopened), std::vector<std::string>{});
    EXPECT_EQ(valuesOf(reopened), std::vector<ValueRow>{});
    EXPECT_EQ(classOf(reopened), "BoxClass");
    // NotFound rather than KeyDeleted: the handle used for the deletion still refers to a living
    // key.
    EXPECT_EQ(registry_->queryValue(box, "", 64).status, RegStatus::NotFound);
}

// Every call through a handle whose key was deleted, named for the message.
using KeyOperation = std::function<RegStatus(Registry&, const RegistryKey&)>;

// The one table both handle tests below go through, so a new registry call that takes a key has to
// be added here to be covered by them. Each entry reduces its call to the status and drops any
// result. "Value" and "Child" are names that exist under the deleted key, so the calls would find
// something to work on if the handle still reached it.
const std::vector<std::pair<const char*, KeyOperation>>& allOperations()
{
    static const std::vector<std::pair<const char*, KeyOperation>> operations = {
        {"queryValue", [](Registry& r, const RegistryKey& k) { return r.queryValue(k, "Value", 64).status; }},
        {"setValue", [](Registry& r, const RegistryKey& k) { return r.setValue(k, "New", ValueType::Dword, {}); }},
        {"deleteValue", [](Registry& r, const RegistryKey& k) { return r.deleteValue(k, "Value"); }},
        {"deleteTree of a sub-key", [](Registry& r, const RegistryKey& k) { return r.deleteTree(k, "Child"); }},
        {"deleteTree of itself", [](Registry& r, const RegistryKey& k) { return r.deleteTree(k, ""); }},
        {"keyClass",
         [](Registry& r, const RegistryKey& k) {
             std::string className;
             return r.keyClass(k, className);
         }},
        {"subKeys",
         [](Registry& r, const RegistryKey& k) {
             std::vector<std::string> names;
             return r.subKeys(k, names);
         }},
        {"values",
         [](Registry& r, const RegistryKey& k) {
             std::vector<NamedValue> values;
             return r.values(k, values);
         }},
    };
    return operations;
}

TEST_F(RegistryConformance, HandlesToADeletedKeyAnswerKeyDeleted)
{
    const RegistryKey gone = create("Gone", "GoneClass");
    const RegistryKey child = create("Gone\\Child");
    set(gone, "Value", ValueType::Dword, dwordBytes(1));
    set(child, "Value", ValueType::Dword, dwordBytes(1));

    ASSERT_EQ(registry_->deleteTree(root_, "Gone"), RegStatus::Ok);
    bool created = false;
    create("Gone\\Child", "", &created); // a new key by the same name changes nothing
    EXPECT_TRUE(created);

    // A handle belongs to the key it was opened on, not to the path. By now "Gone" and
    // "Gone\Child" exist again, so a back end that looked its handles up by name would reach the
    // new keys and not answer KeyDeleted.
    for (const auto& [name, operation] : allOperations()) {
        EXPECT_EQ(operation(*registry_, gone), RegStatus::KeyDeleted) << name << " on the deleted key";
        EXPECT_EQ(operation(*registry_, child), RegStatus::KeyDeleted) << name << " on its deleted sub-key";
    }
}

TEST_F(RegistryConformance, EveryCallThroughAClosedKeyIsInvalid)
{
    RegistryKey key = create("Closed");
    // A closed handle refers to no key at all, which is a mistake in the call and so a different
    // answer from KeyDeleted.
    key.close();
    for (const auto& [name, operation] : allOperations()) {
        EXPECT_EQ(operation(*registry_, key), RegStatus::InvalidArgument) << name;
    }
}

TEST_F(RegistryConformance, AKeyOpenedForReadingRefusesWrites)
{
    const RegistryKey writable = create("ReadOnly");
    set(writable, "Value", ValueType::Dword, dwordBytes(1));

    // Access belongs to the handle: `writable` stays open on the same key, and this one must
    // refuse all the same.
    RegistryKey key;
    ASSERT_EQ(open("ReadOnly", key, Access::Read), RegStatus::Ok);
    EXPECT_EQ(key.access(), Access::Read);
    EXPECT_EQ(registry_->setValue(key, "Value", ValueType::Dword, dwordBytes(2)), RegStatus::AccessDenied);
    EXPECT_EQ(registry_->setValue(key, "New", ValueType::Dword, dwordBytes(2)), RegStatus::AccessDenied);
    EXPECT_EQ(registry_->deleteValue(key, "Value"), RegStatus::AccessDenied);
    // With an empty path this would empty the key, so it counts as a write like the calls above.
    EXPECT_EQ(registry_->deleteTree(key, ""), RegStatus::AccessDenied);

    // Reading through the same handle still works, and shows the old data 1 and no value called
    // "New".
    EXPECT_EQ(valuesOf(key), (std::vector<ValueRow>{{"Value", ValueType::Dword, dwordBytes(1)}}));
}

// A value name over 16,383 characters is refused (Wine answers as Windows
// does). Names and classes are UTF-8 text in this interface, and every back
// end refuses anything else. Windows also refuses key names over 255
// characters and keys deeper than 512 levels, which Wine takes: the SQLite
// back end follows Windows there, checked in SqliteRegistryTest.
TEST_F(RegistryConformance, NamesTheRegistryCannotHoldAreRefused)
{
    const RegistryKey key = create("Names");
    set(key, std::string(16383, 'v'), ValueType::Dword, dwordBytes(1));
    // The longest name allowed has just been stored; one character more is refused, and the list
    // below shows that it was not cut short and stored over the first.
    EXPECT_EQ(registry_->setValue(key, std::string(16384, 'v'), ValueType::Dword, dwordBytes(2)),
              RegStatus::InvalidArgument);
    // The byte 0xFE cannot occur anywhere in UTF-8.
    EXPECT_EQ(registry_->setValue(key, "bad\xfe", ValueType::Dword, dwordBytes(3)), RegStatus::InvalidArgument);
    EXPECT_EQ(valuesOf(key), (std::vector<ValueRow>{{std::string(16383, 'v'), ValueType::Dword, dwordBytes(1)}}));

    RegistryKey refused;
    EXPECT_EQ(registry_->createKey(Hive::CurrentUser, under("bad\xff"), "", refused), RegStatus::InvalidArgument);
    EXPECT_FALSE(refused.isOpen());
    // 0xC3 begins a two-byte character whose second byte is absent. The key name is valid here, so
    // the refusal is for the class alone.
    EXPECT_EQ(registry_->createKey(Hive::CurrentUser, under("Classy"), "\xc3", refused), RegStatus::InvalidArgument);
    EXPECT_FALSE(refused.isOpen());
    // A refused creation leaves nothing behind: "Classy" must not exist without its class.
    EXPECT_EQ(subKeysOf(root_), std::vector<std::string>{"Names"});
}

} // namespace
} // namespace quor::platform
