#pragma once

#include <QString>

namespace quor::videoinfo {

class MetadataSource;

// Writes the technical metadata of a track to a new text file in the user's
// temporary directory and answers its path, or the empty text when the file
// could not be created. The text is UTF-8, its lines end with "\r\n": the creator tool and the codec
// settings always, the codec, resolution, frame rate and running time when
// the metadata has them. The file is made new, for the user alone, under the
// name of an empty "aax" file reserved for the purpose, which is removed
// again; nothing already there, a planted link included, is ever opened or
// followed. The export itself stays for the program that shows it.
QString exportTechnicalMetadata(const MetadataSource& source, const QString& track);

} // namespace quor::videoinfo
