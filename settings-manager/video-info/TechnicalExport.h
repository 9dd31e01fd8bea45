#pragma once

#include <QString>
#include <QStringList>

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

// The exports one window made. Each stays while the window lives, for the
// viewer that opens it (which may read it long after it was started), and
// is removed when the window goes, with the program: nothing of them is left
// in the temporary directory.
class TechnicalExports {
public:
    TechnicalExports() = default;
    ~TechnicalExports();
    TechnicalExports(const TechnicalExports&) = delete;
    TechnicalExports& operator=(const TechnicalExports&) = delete;

    // exportTechnicalMetadata, keeping the file to remove it later.
    QString write(const MetadataSource& source, const QString& track);

private:
    QStringList files_;
};

} // namespace quor::videoinfo
