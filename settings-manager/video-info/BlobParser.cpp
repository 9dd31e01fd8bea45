#include "video-info/BlobParser.h"

#include "video-info/Utf8Decoder.h"

#include <cstdint>
#include <optional>
#include <string>

namespace quor::videoinfo {

namespace {

// Reads big-endian numbers and byte runs from a bounded range; a read that
// does not fit fails and consumes nothing.
class ByteCursor {
public:
    ByteCursor(const unsigned char* bytes, std::size_t length) : bytes_(bytes), length_(length) {}

    std::size_t remaining() const { return length_ - pos_; }

    bool readU16(std::uint16_t& value)
    {
        const unsigned char* p = take(2);
        if (p == nullptr) {
            return false;
        }
        value = static_cast<std::uint16_t>((p[0] << 8) | p[1]);
        return true;
    }

    bool readU32(std::uint32_t& value)
    {
        const unsigned char* p = take(4);
        if (p == nullptr) {
            return false;
        }
        value = (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
        return true;
    }

    // The next count bytes, or nullptr when fewer remain.
    const unsigned char* take(std::size_t count)
    {
        if (count > remaining()) {
            return nullptr;
        }
        const unsigned char* start = bytes_ + pos_;
        pos_ += count;
        return start;
    }

    // A cursor over the next count bytes, which this one skips.
    std::optional<ByteCursor> sub(std::size_t count)
    {
        const unsigned char* start = take(count);
        if (start == nullptr) {
            return std::nullopt;
        }
        return ByteCursor(start, count);
    }

private:
    const unsigned char* bytes_;
    std::size_t length_;
    std::size_t pos_ = 0;
};

// Reads count bytes of UTF-8 text.
bool readText(ByteCursor& in, std::size_t count, std::u16string& text)
{
    const unsigned char* bytes = in.take(count);
    if (bytes == nullptr) {
        return false;
    }
    text = decodeUtf8(bytes, count);
    return true;
}

// A subject, predicate or trailer: u32 length (kind and text), u16 kind, text.
// No text when the length is 2.
bool readNode(ByteCursor& in, std::uint16_t& kind, std::optional<std::u16string>& text)
{
    std::uint32_t length = 0;
    if (!in.readU32(length) || length < 2 || !in.readU16(kind)) {
        return false;
    }
    text.reset();
    if (length > 2) {
        text.emplace();
        return readText(in, length - 2, *text);
    }
    return true;
}

bool readNode(ByteCursor& in, std::uint16_t& kind, std::u16string& text)
{
    std::optional<std::u16string> read;
    if (!readNode(in, kind, read)) {
        return false;
    }
    text = read.value_or(std::u16string());
    return true;
}

// u32 length O of the rest; inside it u16 kind, u32 A + qualifier,
// u32 B + language, and the value in whatever O leaves.
bool readObject(ByteCursor& in, Statement& statement)
{
    std::uint32_t length = 0;
    if (!in.readU32(length)) {
        return false;
    }
    std::optional<ByteCursor> object = in.sub(length);
    std::uint32_t qualifierLength = 0;
    std::uint32_t languageLength = 0;
    return object && object->readU16(statement.objectKind) && object->readU32(qualifierLength) &&
           readText(*object, qualifierLength, statement.objectQualifier) && object->readU32(languageLength) &&
           readText(*object, languageLength, statement.objectLanguage) &&
           readText(*object, object->remaining(), statement.objectValue);
}

// The statement of one record, or nothing when its parts do not fit it.
std::optional<Statement> readRecord(ByteCursor& record)
{
    Statement statement;
    if (!readNode(record, statement.subjectKind, statement.subject) ||
        !readNode(record, statement.predicateKind, statement.predicate)) {
        return std::nullopt;
    }
    if (statement.predicate.empty()) {
        return statement;
    }
    if (!readObject(record, statement) || !readNode(record, statement.trailerKind, statement.trailer)) {
        return std::nullopt;
    }
    return statement;
}

} // namespace

void parseBlob(StatementStore& store, const unsigned char* bytes, std::size_t length)
{
    ByteCursor in(bytes, length);
    std::uint16_t formatWord = 0;
    std::uint16_t namespaceCount = 0;
    if (!in.readU16(formatWord) || !in.readU16(namespaceCount)) {
        return;
    }
    for (std::uint16_t i = 0; i < namespaceCount; ++i) {
        std::uint32_t entryLength = 0;
        if (!in.readU32(entryLength) || in.take(entryLength) == nullptr) {
            return;
        }
    }
    std::uint32_t statementCount = 0;
    if (!in.readU32(statementCount)) {
        return;
    }
    for (std::uint32_t i = 0; i < statementCount && !store.isFull(); ++i) {
        std::uint32_t recordLength = 0;
        if (!in.readU32(recordLength)) {
            return;
        }
        std::optional<ByteCursor> record = in.sub(recordLength);
        if (!record) {
            return;
        }
        store.append(readRecord(*record).value_or(Statement()));
    }
}

} // namespace quor::videoinfo
