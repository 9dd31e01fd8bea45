#pragma once

// A movie's metadata record written as JSON (see README.md in this folder),
// turned into the blob that SetMetadata hands over.

#include <QByteArray>
#include <QJsonObject>
#include <QString>

namespace quor::quorctl {

// False with a message ("cast[1].role: expected a string") when the object
// does not follow the format.
bool metadataBlobFromJson(const QJsonObject& metadata, QByteArray* blob, QString* error);

} // namespace quor::quorctl
