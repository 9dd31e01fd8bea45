#pragma once

// Typed reads of JSON values with messages that name where the value is
// ("audioTracks[2].id: expected an integer").

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>

#include <cstdint>

namespace quor::quorctl {

class JsonFields {
public:
    // False with a message when `object` has a key outside `known`.
    bool onlyKnownKeys(const QJsonObject& object, const QStringList& known, const QString& where);

    bool readString(const QJsonValue& value, const QString& where, QString* out);
    bool readInt32(const QJsonValue& value, const QString& where, std::int32_t* out);
    // A whole number from 0 to 2^53, the range a JSON number keeps exactly.
    bool readSize(const QJsonValue& value, const QString& where, qint64* out);
    bool readObject(const QJsonValue& value, const QString& where, QJsonObject* out);
    bool readArray(const QJsonValue& value, const QString& where, QJsonArray* out);

    bool fail(const QString& message);
    const QString& error() const { return error_; }

private:
    QString error_;
};

} // namespace quor::quorctl
