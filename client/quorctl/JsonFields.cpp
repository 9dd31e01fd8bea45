/*
 * Checks the type and range of JSON values and keeps the message of a failed read for the caller
 * to fetch. The readers share one pattern: test the value, write `out` only on success, and
 * otherwise return through fail(). A missing key yields an undefined value, which fails the type
 * tests, so reading it without a contains() check makes the field required.
 */
#include "quorctl/JsonFields.h"

#include <cmath>
#include <limits>

namespace quor::quorctl {

namespace {

constexpr qint64 kLargestExactInteger = qint64{1} << 53;

// The whole number a JSON number holds, or false for fractions and overflow.
bool wholeNumber(const QJsonValue& value, qint64* out)
{
    if (!value.isDouble()) {
        return false;
    }
    const double number = value.toDouble();
    // 2.5 fails because its floor is 2. The bound is tested before the cast because above 2^53 a
    // double no longer holds every integer.
    if (std::floor(number) != number || std::fabs(number) > static_cast<double>(kLargestExactInteger)) {
        return false;
    }
    *out = static_cast<qint64>(number);
    return true;
}

} // namespace

// Returns false so that callers can record the message and leave in one statement. A later failure
// replaces the message.
bool JsonFields::fail(const QString& message)
{
    error_ = message;
    return false;
}

bool JsonFields::onlyKnownKeys(const QJsonObject& object, const QStringList& known, const QString& where)
{
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (!known.contains(it.key())) {
            // Keys at the top level have no place to name, so the "where: " prefix is dropped.
            const QString place = where.isEmpty() ? QString() : where + QLatin1String(": ");
            return fail(place + QStringLiteral("unknown key \"%1\" (known: %2)").arg(it.key(), known.join(u", ")));
        }
    }
    return true;
}

bool JsonFields::readString(const QJsonValue& value, const QString& where, QString* out)
{
    if (!value.isString()) {
        return fail(where + QLatin1String(": expected a string"));
    }
    *out = value.toString();
    return true;
}

bool JsonFields::readInt32(const QJsonValue& value, const QString& where, std::int32_t* out)
{
    qint64 number = 0;
    if (!wholeNumber(value, &number)) {
        return fail(where + QLatin1String(": expected an integer"));
    }
    // 3000000000 is a whole number but exceeds 2147483647, so it gets this message rather than
    // "expected an integer".
    if (number < std::numeric_limits<std::int32_t>::min() || number > std::numeric_limits<std::int32_t>::max()) {
        return fail(where + QLatin1String(": out of the 32-bit range"));
    }
    *out = static_cast<std::int32_t>(number);
    return true;
}

bool JsonFields::readSize(const QJsonValue& value, const QString& where, qint64* out)
{
    qint64 number = 0;
    if (!wholeNumber(value, &number)) {
        return fail(where + QLatin1String(": expected an integer up to 2^53"));
    }
    if (number < 0) {
        return fail(where + QLatin1String(": must not be negative"));
    }
    *out = number;
    return true;
}

bool JsonFields::readObject(const QJsonValue& value, const QString& where, QJsonObject* out)
{
    if (!value.isObject()) {
        return fail(where + QLatin1String(": expected an object"));
    }
    *out = value.toObject();
    return true;
}

bool JsonFields::readArray(const QJsonValue& value, const QString& where, QJsonArray* out)
{
    if (!value.isArray()) {
        return fail(where + QLatin1String(": expected an array"));
    }
    *out = value.toArray();
    return true;
}

} // namespace quor::quorctl
