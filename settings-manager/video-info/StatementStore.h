#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quor::videoinfo {

// One RDF statement of a movie's metadata, texts decoded to UTF-16. The kinds,
// the object qualifier and the trailer are kept as the blob gives them; no
// lookup consults them apart from the subject kind.
struct Statement {
    std::uint16_t subjectKind = 0;
    std::optional<std::u16string> subject; // absent when the subject part has no text
    std::uint16_t predicateKind = 0;
    std::u16string predicate; // full predicate URI; empty: the statement has no predicate
    std::uint16_t objectKind = 0;
    std::u16string objectLanguage; // empty: no language tag
    std::u16string objectQualifier;
    std::u16string objectValue;
    std::uint16_t trailerKind = 0;
    std::u16string trailer;

    bool operator==(const Statement&) const = default;
};

// Result codes of the lookups.
enum class LookupResult : int { Found = 0, NoStore = 2, NotFound = 3 };

// The parsed form of a metadata blob (see BlobParser.h): at most 1024
// statements in blob order.
class StatementStore {
public:
    static constexpr std::size_t maxStatements = 1024;

    std::size_t statementCount() const { return statements_.size(); }
    const std::vector<Statement>& statements() const { return statements_; }
    bool isFull() const { return statements_.size() >= maxStatements; }

    // Adds a statement at the end; a full store ignores it.
    void append(Statement statement);

    // The positions of the statements whose predicate begins with property,
    // ordered by predicate and, for one predicate, by position: what a
    // lookup of property has to look at, found without walking the store.
    std::span<const std::uint32_t> withPredicate(std::u16string_view property) const;

private:
    std::vector<Statement> statements_;
    std::vector<std::uint32_t> byPredicate_; // positions, ordered by predicate, then by position
};

// The general lookup: the object value of the first statement, in stored
// order, that
// - has a subject of kind 1 or 2 (a resource or a blank node),
// - when subject is given, has a subject that equals it exactly,
// - has a predicate that begins with property (so a longer predicate with
//   property as its beginning matches too),
// - has a language tag equal to language (exact, case-sensitive); a statement
//   without a language tag matches no lookup, and a lookup for the empty
//   language finds nothing.
// On Found, value receives that object value cut to capacity - 1 code units
// (capacity counts a terminator, as the callers' fixed buffers do), one fewer
// where the cut would split a surrogate pair; otherwise
// value is left as it was. No store (nullptr) answers NoStore.
LookupResult lookup(const StatementStore* store, std::optional<std::u16string_view> subject,
                    std::u16string_view property, std::u16string_view language, std::size_t capacity,
                    std::u16string& value);

} // namespace quor::videoinfo
