/*
 * Keeps a movie's statements in blob order, together with an index of their positions sorted by
 * predicate. Appending maintains both, withPredicate cuts out the stretch of the index whose
 * predicates share a beginning, and lookup() searches that stretch for the earliest stored match.
 * The index holds positions, not pointers, so it stays valid when the statement vector grows.
 */
#include "video-info/StatementStore.h"

#include "platform/TextCut.h"

#include <algorithm>
#include <utility>

namespace quor::videoinfo {

void StatementStore::append(Statement statement)
{
    if (isFull()) {
        return;
    }
    const auto position = static_cast<std::uint32_t>(statements_.size());
    statements_.push_back(std::move(statement));
    // Read from the stored copy, since the parameter has been moved from.
    const std::u16string_view predicate = statements_.back().predicate;
    // upper_bound places the new position behind equal predicates. As positions only grow, each
    // predicate's run stays in stored order, which lookup() relies on to skip.
    const auto at = std::upper_bound(byPredicate_.begin(), byPredicate_.end(), predicate,
                                     [this](std::u16string_view text, std::uint32_t other) {
                                         return text < std::u16string_view(statements_[other].predicate);
                                     });
    byPredicate_.insert(at, position);
}

// The span points into the index, so it must not be used after another append.
std::span<const std::uint32_t> StatementStore::withPredicate(std::u16string_view property) const
{
    // The predicates that begin with property follow one another in that
    // order, from property itself up to (not including) property with its
    // last code unit one higher.
    const auto before = [this](std::uint32_t position, std::u16string_view text) {
        return std::u16string_view(statements_[position].predicate) < text;
    };
    const auto first = std::lower_bound(byPredicate_.begin(), byPredicate_.end(), property, before);
    if (property.empty()) {
        return {first, byPredicate_.end()};
    }
    // Raising this code unit would wrap to 0 and put the end before the start, so the end is found
    // by walking.
    if (property.back() == u'\uFFFF') {
        const auto last = std::find_if_not(first, byPredicate_.end(), [this, property](std::uint32_t position) {
            return std::u16string_view(statements_[position].predicate).starts_with(property);
        });
        return {first, last};
    }
    // For "ab" the bound is "ac": whatever sorts from "ab" up to it begins with "ab".
    std::u16string next(property);
    ++next.back();
    return {first, std::lower_bound(first, byPredicate_.end(), std::u16string_view(next), before)};
}

namespace {

bool matches(const Statement& statement, std::optional<std::u16string_view> subject, std::u16string_view property,
             std::u16string_view language)
{
    if (statement.subjectKind != 1 && statement.subjectKind != 2) {
        return false;
    }
    if (subject && (!statement.subject || *statement.subject != *subject)) {
        return false;
    }
    // The test for an empty predicate matters when property is empty too, as it would otherwise
    // match.
    if (statement.predicate.empty() || !std::u16string_view(statement.predicate).starts_with(property)) {
        return false;
    }
    return !statement.objectLanguage.empty() && statement.objectLanguage == language;
}

} // namespace

LookupResult lookup(const StatementStore* store, std::optional<std::u16string_view> subject,
                    std::u16string_view property, std::u16string_view language, std::size_t capacity,
                    std::u16string& value)
{
    if (store == nullptr) {
        return LookupResult::NoStore;
    }
    // The first match in stored order; a statement after the best match so
    // far need not be compared, so each predicate's run ends at its first match.
    const Statement* found = nullptr;
    std::uint32_t foundAt = 0;
    for (const std::uint32_t position : store->withPredicate(property)) {
        if (found != nullptr && position > foundAt) {
            // Moves on instead of stopping: after a match at 5, the next predicate's run may still
            // start at 2.
            continue;
        }
        const Statement& statement = store->statements()[position];
        if (matches(statement, subject, property, language)) {
            found = &statement;
            foundAt = position;
        }
    }
    if (found == nullptr) {
        return LookupResult::NotFound;
    }
    // The guard keeps a capacity of 0 from wrapping around; like a capacity of 1, it yields an
    // empty text and still Found.
    const std::size_t kept = platform::utf16CutLength(found->objectValue, capacity > 0 ? capacity - 1 : 0);
    value.assign(found->objectValue, 0, kept);
    return LookupResult::Found;
}

} // namespace quor::videoinfo
