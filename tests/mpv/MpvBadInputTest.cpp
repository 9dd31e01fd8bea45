// Real mpv with the bridge plays a movie whose tags are invalid UTF-8 or 1 MB
// long and which has 200 chapters. The settings manager is served from this
// process: it must receive valid, bounded text and every chapter, and mpv must
// play the movie to its end and quit cleanly.

#include "MpvPlayer.h"
#include "ServedSettingsManager.h"

#include "core/SettingsManager.h"
#include "video-info/MetadataSource.h"

#include <QTemporaryDir>
#include <QTest>

using namespace quor;

class MpvBadInputTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir_;
    std::unique_ptr<test::ServedSettingsManager> served_;

private slots:
    void initTestCase()
    {
        if (!test::mpvAvailable()) {
            QSKIP("mpv is not installed");
        }
        QVERIFY2(!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"), "run me with dbus-run-session");
        QVERIFY(dir_.isValid());
        served_ = std::make_unique<test::ServedSettingsManager>(dir_.path());
        QVERIFY(served_->isServed());
    }

    void cleanupTestCase() { served_.reset(); }

    void badTagsAndManyChaptersLeaveMpvPlaying()
    {
        QString errors;
        const QString movie = test::makeBadTagMovie(dir_.path(), &errors);
        QVERIFY2(!movie.isEmpty(), qPrintable(errors));
        test::MpvPlayer mpv(dir_.path(), movie);
        QVERIFY(mpv.start());
        QTRY_VERIFY_WITH_TIMEOUT(SettingsManager::instance() != nullptr, 20000);
        model::SessionState& session = SettingsManager::instance()->session();
        // Every chapter is reported before the blob.
        QTRY_COMPARE_WITH_TIMEOUT(session.contents().chapters.size(), 200, 20000);
        QTRY_VERIFY_WITH_TIMEOUT(!session.metadata().isEmpty(), 20000);

        const QString bad(QChar(0xFFFD));
        QCOMPARE(session.title(), bad + QString(model::SessionState::maxTitleLength - 1, u'A'));
        const QList<model::NavigationEntry> chapters = session.contents().chapters;
        QCOMPARE(chapters.first().id, 1);
        QCOMPARE(chapters.first().name.value_or(QString()), QStringLiteral("Kapitel ") + bad + QStringLiteral("1"));
        QCOMPARE(chapters.last().id, 200);
        QCOMPARE(chapters.last().name.value_or(QString()), QStringLiteral("Kapitel ") + bad + QStringLiteral("200"));

        // Each text of the blob is cut to 255 characters: two 1 MB tags make
        // a blob of a few kilobytes.
        const QByteArray blob = session.metadata();
        QVERIFY2(blob.size() < 8192, qPrintable(QString::number(blob.size())));
        videoinfo::MetadataSource source;
        source.loadMetadata(blob);
        QCOMPARE(source.getTitle(QStringLiteral("en")), bad + QString(254, u'A'));
        QCOMPARE(source.getGenre(), QStringLiteral("Dr") + bad + QStringLiteral("ma"));
        QCOMPARE(source.getCreators(QStringLiteral("director")), QStringList{QStringLiteral("Ada ") + bad});

        // mpv plays the movie to its end (it is kept open there) and quits.
        QVERIFY(mpv.setProperty(QStringLiteral("pause"), QStringLiteral("no")));
        QTRY_COMPARE_WITH_TIMEOUT(mpv.property(QStringLiteral("eof-reached")), QStringLiteral("yes"), 20000);
        QCOMPARE(mpv.property(QStringLiteral("chapters")), QStringLiteral("200"));
        QVERIFY(mpv.quit());
        QVERIFY2(!mpv.output().contains(QLatin1String("[quor]")), qPrintable(mpv.output().left(2000)));
    }
};

QTEST_MAIN(MpvBadInputTest)
#include "MpvBadInputTest.moc"
