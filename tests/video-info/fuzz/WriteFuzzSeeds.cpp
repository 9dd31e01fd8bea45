// Writes the seed corpus of the metadata reader's fuzz target into the folder
// given, one file per seed (see SampleBlobs.h).

#include "SampleBlobs.h"

#include <QDir>
#include <QFile>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "cannot create %s\n", argv[1]);
        return 1;
    }
    for (const auto& [name, blob] : quor::videoinfo::samples::fuzzSeeds()) {
        QFile file(folder.filePath(name + QStringLiteral(".blob")));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(blob) != blob.size()) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
            return 1;
        }
    }
    return 0;
}
