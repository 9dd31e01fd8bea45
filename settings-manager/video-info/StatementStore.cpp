#include "video-info/StatementStore.h"

#include "platform/TextCut.h"

#include <utility>

namespace quor::videoinfo {

void StatementStore::append(Statement statement)
{
    if (!isFull()) {
        statements_.push_back(std::move(statement));
    }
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
    for (const Statement& statement : store->statements()) {
        if (matches(statement, subject, property, language)) {
            const std::size_t kept = platform::utf16CutLength(statement.objectValue, capacity > 0 ? capacity - 1 : 0);
            value.assign(statement.objectValue, 0, kept);
            return LookupResult::Found;
        }
    }
    return LookupResult::NotFound;
}

} // namespace quor::videoinfo
