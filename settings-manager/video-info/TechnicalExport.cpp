/*
 * Turns what a MetadataSource knows about one track into a text file of labelled lines. The free
 * function reserves a temporary name, derives the export's path from it, creates that file
 * exclusively and writes the lines in a fixed order. TechnicalExports calls it and records each
 * path that comes back, so that its destructor can delete the files.
 */
#include "video-info/TechnicalExport.h"

#include "platform/Files.h"
#include "video-info/InfoFormatting.h"
#include "video-info/MetadataSource.h"

#include <QFile>

namespace quor::videoinfo {

namespace {

// The export's name: the reserved file's name with ".txt" for its last four characters.
std::string exportPath(const std::string& reserved)
{
    // For "/tmp/aax12.tmp" the cut is 4, the name "aax12.tmp" becomes "aax12", and the result is
    // "aax12.txt" in the temporary directory. A name shorter than four characters leaves just
    // ".txt".
    const std::string separator = platform::pathSeparator();
    const std::size_t cut = reserved.rfind(separator);
    std::string name = cut == std::string::npos ? reserved : reserved.substr(cut + separator.size());
    name = name.substr(0, name.size() >= 4 ? name.size() - 4 : 0) + ".txt";
    return platform::tempDirectory() + separator + name;
}

void writeLine(platform::FileHandle& file, const QString& line)
{
    // UTF-8, so that names and settings in any script arrive whole.
    const QByteArray bytes = (line + QStringLiteral("\r\n")).toUtf8();
    // The view only borrows the bytes, so the array must stay a named local until the write
    // returns.
    platform::writeFile(file, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

} // namespace

QString exportTechnicalMetadata(const MetadataSource& source, const QString& track)
{
    const std::string reserved = platform::tempFileName();
    if (reserved.empty())
        return {};
    const std::string path = exportPath(reserved);
    // "x": created new or not at all. Once the export has its name, or cannot
    // have it, the reservation has done its work.
    platform::FilePtr file = platform::openFile(path, "wx");
    QFile::remove(QFile::decodeName(QByteArray::fromStdString(reserved)));
    if (!file)
        return {};

    writeLine(*file, QStringLiteral("Created with: ") + source.getCreatorTool());

    QString codecName;
    QString codecVersion;
    source.getCodecInfo(track, codecName, codecVersion);
    if (!codecName.isEmpty())
        writeLine(*file, QStringLiteral("Video Codec: ") + codecName + u' ' + codecVersion);

    // Zero stands for unknown: a source that leaves these untouched yields no resolution line.
    qint32 width = 0;
    qint32 height = 0;
    source.getVideoResolution(track, width, height);
    if (width > 0 && height > 0)
        writeLine(*file, QStringLiteral("Video Resolution: %1x%2").arg(width).arg(height));

    quint32 dividend = 0;
    quint32 divisor = 0;
    source.getFrameRate(track, dividend, divisor);
    if (divisor != 0)
        writeLine(*file, QStringLiteral("Video Framerate: ") + formatFrameRate(dividend, divisor));

    const qint32 runtime = source.getRuntime(track);
    // Only -1 means no running time; a duration of 0 is still written.
    if (runtime != -1)
        writeLine(*file, QStringLiteral("Duration: ") + formatDuration(runtime));

    writeLine(*file, QStringLiteral("Codec Settings: ") + source.getCodecSettings(track, 0));
    // Closed before the path is handed out, so the viewer does not open a file still held here.
    platform::closeFile(std::move(file));
    return QFile::decodeName(QByteArray::fromStdString(path));
}

TechnicalExports::~TechnicalExports()
{
    for (const QString& file : files_)
        QFile::remove(file);
}

QString TechnicalExports::write(const MetadataSource& source, const QString& track)
{
    const QString path = exportTechnicalMetadata(source, track);
    // A failed export leaves no entry, so the destructor removes only files created here.
    if (!path.isEmpty())
        files_ << path;
    return path;
}

} // namespace quor::videoinfo
