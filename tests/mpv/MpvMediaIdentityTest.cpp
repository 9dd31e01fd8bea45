// The keys and the file name the plug-in reports for what mpv plays, without
// mpv: one movie however its path is written, its folder the series, a
// stream its own movie of no series, a disc the series of its titles.

#include "mpv/MediaIdentity.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

using namespace quor::mpv;

namespace {

// The defaults stand for a source with no known size that is not a disc, so a test names only what
// its case depends on.
MediaIdentity identity(const QString& path, std::optional<std::int64_t> size = std::nullopt,
                       std::optional<std::string> disc = std::nullopt)
{
    return mediaIdentity(MediaSource{path.toStdString(), size, std::move(disc)});
}

QString movieOf(const MediaIdentity& identity)
{
    return QString::fromStdString(identity.movie);
}

} // namespace

// The fixture lays down real files, a symbolic link and a working folder, because the rows with
// links, ".." and relative paths can only be resolved against a file system.
class MpvMediaIdentityTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir_;
    QString folder_; // the canonical path of a folder with two movies
    QString oldWorkingFolder_;

private slots:
    void initTestCase()
    {
        QVERIFY(dir_.isValid());
        // The temporary folder may itself be reached through a link, so the expected paths are
        // built from its canonical form. The space in the name is deliberate: the file URL row has
        // to encode it and the key has to come back with it decoded.
        folder_ = QDir(dir_.path()).canonicalPath() + QStringLiteral("/Series One");
        QVERIFY(QDir().mkpath(folder_));
        // The files stay empty. The 1234 in the expected keys therefore comes from the size handed
        // to identity(), not from the disk.
        for (const char* name : {"e01.mkv", "e02.mkv"}) {
            QFile file(folder_ + QLatin1Char('/') + QLatin1String(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        // The link lies outside the series folder, so its row passes only if the series is taken
        // from the link's target.
        QVERIFY(QFile::link(folder_ + QStringLiteral("/e01.mkv"), dir_.filePath(QStringLiteral("link.mkv"))));
        oldWorkingFolder_ = QDir::currentPath();
        // The relative rows of oneMovieHoweverWritten resolve against this folder.
        QVERIFY(QDir::setCurrent(folder_));
    }

    // Leaves the folder before dir_ is destroyed and deletes it, so the process does not end in a
    // folder that is gone.
    void cleanupTestCase() { QDir::setCurrent(oldWorkingFolder_); }

    void aFile()
    {
        const MediaIdentity file = identity(folder_ + QStringLiteral("/e01.mkv"), 1234);
        // A file's key is its canonical path, a newline and the size in decimal.
        QCOMPARE(movieOf(file), folder_ + QStringLiteral("/e01.mkv\n1234"));
        QCOMPARE(QString::fromStdString(file.series), folder_);
        QCOMPARE(QString::fromStdString(file.fileName), QStringLiteral("e01.mkv"));
        // The sibling is another movie of the same series.
        const MediaIdentity sibling = identity(folder_ + QStringLiteral("/e02.mkv"), 1234);
        QVERIFY(sibling.movie != file.movie);
        QCOMPARE(sibling.series, file.series);
        // Another size (the file replaced) is another movie.
        QVERIFY(identity(folder_ + QStringLiteral("/e01.mkv"), 99).movie != file.movie);
    }

    void oneMovieHoweverWritten_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("relative to mpv's folder") << QStringLiteral("e01.mkv");
        QTest::newRow("with ./") << QStringLiteral("./e01.mkv");
        QTest::newRow("through ..") << QStringLiteral("../Series One/e01.mkv");
        QTest::newRow("a link") << dir_.filePath(QStringLiteral("link.mkv"));
        // QString::replace changes the string in place, so it works on a copy of folder_, which
        // later rows and tests still need.
        QTest::newRow("a file URL") << QStringLiteral("file://") + QString(folder_).replace(QLatin1Char(' '), "%20") +
                                           QStringLiteral("/e01.mkv");
    }

    void oneMovieHoweverWritten()
    {
        QFETCH(QString, path);
        const MediaIdentity file = identity(path, 1234);
        QCOMPARE(movieOf(file), folder_ + QStringLiteral("/e01.mkv\n1234"));
        QCOMPARE(QString::fromStdString(file.series), folder_);
        QCOMPARE(QString::fromStdString(file.fileName), QStringLiteral("e01.mkv"));
    }

    void aStream_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("fileName");
        // Only the file name is decoded and loses the query and fragment; the movie key stays the
        // URL exactly as written.
        QTest::newRow("a file's URL") << QStringLiteral("https://example.org/films/My%20Film.mkv?token=1#t=5")
                                      << QStringLiteral("My Film.mkv");
        QTest::newRow("a folder's URL") << QStringLiteral("http://example.org/live/") << QStringLiteral("live");
        // With no path after the host there is nothing to name the stream by, and the file name is
        // empty.
        QTest::newRow("only a host") << QStringLiteral("rtsp://camera.local") << QString();
    }

    void aStream()
    {
        QFETCH(QString, url);
        QFETCH(QString, fileName);
        const MediaIdentity stream = identity(url, 5000);
        // The size of 5000 leaves no trace: a stream's key has no size line, unlike a file's.
        QCOMPARE(movieOf(stream), url);
        QCOMPARE(QString::fromStdString(stream.series), QString());
        QCOMPARE(QString::fromStdString(stream.fileName), fileName);
    }

    // The settings manager keeps the first 1024 characters of a key: a
    // longer one must not lose what tells it from another.
    void longKeysStayApart()
    {
        // The two URLs share 20 ASCII characters and 3000 two-byte ones, 6020 bytes in all, and
        // differ only after that. Plain truncation to the limit would make them equal.
        const QString deep = QStringLiteral("https://example.org/") + QString(3000, QChar(u'\u00e9'));
        const MediaIdentity one = identity(deep + QStringLiteral("/one.mkv"));
        const MediaIdentity two = identity(deep + QStringLiteral("/two.mkv"));
        QVERIFY(one.movie.size() <= kMaxKeyBytes);
        QVERIFY(one.movie != two.movie);
        QVERIFY(QString::fromStdString(one.movie).startsWith(QStringLiteral("https://example.org/\u00e9")));
        // Cut between whole UTF-8 sequences.
        QVERIFY(QString::fromStdString(one.movie).toUtf8().toStdString() == one.movie);
        // A single name of 2000 characters is longer than common file systems allow, so this path
        // cannot exist, and keys are still expected for it. The sizes 1 and 2 come last in the
        // key, where cutting off the end would lose them.
        const MediaIdentity file =
            identity(QStringLiteral("/") + QString(2000, QChar(u'x')) + QStringLiteral("/a.mkv"), 1);
        QVERIFY(file.series.size() <= kMaxKeyBytes);
        QVERIFY(file.movie !=
                identity(QStringLiteral("/") + QString(2000, QChar(u'x')) + QStringLiteral("/a.mkv"), 2).movie);
    }

    void aDisc()
    {
        const std::string disc = (folder_ + QStringLiteral("/../Series One")).toStdString();
        // One source names the device in its URL and the other does not, yet both belong to the
        // folder given as disc, with its ".." resolved. The title number is what keeps their movie
        // keys apart.
        const MediaIdentity second = identity(QStringLiteral("dvd://1/") + QString::fromStdString(disc), {}, disc);
        const MediaIdentity third = identity(QStringLiteral("dvd://2"), {}, disc);
        QCOMPARE(QString::fromStdString(second.series), folder_);
        QCOMPARE(third.series, second.series);
        QVERIFY(second.movie != third.movie);
        QCOMPARE(QString::fromStdString(second.fileName), QStringLiteral("Series One"));
    }
};

QTEST_GUILESS_MAIN(MpvMediaIdentityTest)
#include "MpvMediaIdentityTest.moc"
