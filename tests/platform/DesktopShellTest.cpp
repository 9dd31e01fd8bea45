// What the desktop shell hands to the desktop's opener. URL handlers stand in
// for the opener, so nothing is started.

#include "platform/Shell.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QTest>

using namespace quor;

// Checks which targets the shell accepts and the exact QUrl that reaches the opener. A test slot
// runs once per row of the _data slot named after it, calls open on a new shell, and then looks at
// the list the handlers filled. The handlers stay registered for the whole run, while init empties
// the list before each row, so URLs from one row cannot satisfy the next.
class OpenedUrls : public QObject {
    Q_OBJECT

public:
    QList<QUrl> urls;

public slots:
    void open(const QUrl& url) { urls << url; }
};

class DesktopShellTest : public QObject {
    Q_OBJECT

private:
    OpenedUrls opened_;

private slots:
    void initTestCase()
    {
        for (const char* scheme : {"file", "http", "https"}) {
            // Qt finds the slot by its name at run time, so renaming open would still compile but
            // the handler would no longer be reached.
            QDesktopServices::setUrlHandler(QLatin1String(scheme), &opened_, "open");
        }
    }

    void cleanupTestCase()
    {
        for (const char* scheme : {"file", "http", "https"}) {
            QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
        }
    }

    void init() { opened_.urls.clear(); }

    void opensWhatItIsGiven_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QUrl>("opened");

        // Characters that mean something in an address are part of a file's name.
        QTest::newRow("export with # ? % and a space")
            << QStringLiteral("/tmp/aax 1#2?3%41.txt") << QUrl::fromLocalFile(QStringLiteral("/tmp/aax 1#2?3%41.txt"));
        QTest::newRow("web address") << QStringLiteral("https://example.org/cast?id=7#top")
                                     << QUrl(QStringLiteral("https://example.org/cast?id=7#top"));
        QTest::newRow("plain http") << QStringLiteral("http://example.org/")
                                    << QUrl(QStringLiteral("http://example.org/"));
    }

    void opensWhatItIsGiven()
    {
        QFETCH(QString, target);
        QFETCH(QUrl, opened);
        platform::DesktopShell shell;
        QVERIFY(shell.open(target));
        // Comparing the whole list also fails when one call opens the target twice.
        QCOMPARE(opened_.urls, QList<QUrl>{opened});
    }

    void refusesWhatIsNeitherPathNorAddress_data()
    {
        QTest::addColumn<QString>("target");
        QTest::newRow("empty") << QString();
        QTest::newRow("relative path") << QStringLiteral("notes/aax.txt");
        QTest::newRow("bad address") << QStringLiteral("http://exa mple.org/");
    }

    void refusesWhatIsNeitherPathNorAddress()
    {
        QFETCH(QString, target);
        platform::DesktopShell shell;
        QVERIFY(!shell.open(target));
        // A false result alone would not show that nothing was handed over before the refusal.
        QVERIFY(opened_.urls.isEmpty());
    }
};

QTEST_MAIN(DesktopShellTest)
#include "DesktopShellTest.moc"
