#pragma once

#include <QString>
#include <QStringList>

namespace quor::videoinfo {

// The English names of the movie type and genre codes that metadata carries.
// Names exist only for languages beginning with "en" (any case); for other
// languages the lookups answer the empty text and the lists are empty. A
// lookup compares the first two characters of the code, case-sensitively,
// and the first matching row wins.
QString typeName(const QString& code, const QString& language);
QString genreName(const QString& code, const QString& language);
QStringList typeNames(const QString& language);
QStringList genreNames(const QString& language);

enum class Certification { Pellan, Torvik, Maradel, Vantrel, None };

// The profile a certificationLevel value names; codes compare exactly.
Certification certificationFor(const QString& code);

} // namespace quor::videoinfo
