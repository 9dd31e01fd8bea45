// The interface translations as this build makes them: the .qm files in the
// build's system directory are used by the windows and the settings dialog,
// the feature alert's fragments compose a sentence in each language's order,
// the language names stay distinct, and every source message is translated.

#include "model/LanguageTable.h"
#include "model/SelectionReason.h"
#include "model/SettingsRecords.h"
#include "model/SubtitleRules.h"
#include "settings-dialog/SettingsImpl.h"
#include "windows/AlertWindowImpl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <QXmlStreamReader>

#include <memory>

using quor::model::DecoderSettings;
using quor::model::LanguageTable;
using quor::model::ToolbarPreferences;

namespace {

// One message of a .ts file. The type is the attribute of its translation element: "unfinished",
// "vanished" or "obsolete", and empty for a finished one.
struct Message {
    QString context;
    QString source;
    QString translation;
    QString type;
};

// Expects the reader on the start of a message element and leaves it on that element's end, so
// that readMessages() can go on from there. Each branch consumes its child element whole, which
// keeps the loop on the message's direct children.
Message readMessage(QXmlStreamReader& xml, const QString& context)
{
    Message message{context, {}, {}, {}};
    while (xml.readNextStartElement()) {
        if (xml.name() == u"source") {
            message.source = xml.readElementText();
        } else if (xml.name() == u"translation") {
            // Read before the text, since readElementText() moves the reader past the start tag
            // and its attributes.
            message.type = xml.attributes().value(QLatin1String("type")).toString();
            // Plural forms are child elements of the translation. Their texts are joined; without
            // this flag a child element would be an error.
            message.translation = xml.readElementText(QXmlStreamReader::IncludeChildElements);
        } else {
            // Locations, comments and the like must be skipped, or the loop would step into them.
            xml.skipCurrentElement();
        }
    }
    return message;
}

// Returns the messages in file order. When the file cannot be opened or is not well-formed,
// `error` is set and the list is empty or ends where parsing stopped, so callers look at `error`
// first; on success it is left untouched.
QList<Message> readMessages(const QString& path, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return {};
    }
    QList<Message> messages;
    // The name element comes before the messages of its context, so the last one read applies to
    // those that follow.
    QString context;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"name")
            context = xml.readElementText();
        else if (xml.name() == u"message")
            messages << readMessage(xml, context);
    }
    if (xml.hasError())
        *error = xml.errorString();
    return messages;
}

// What a translation must carry over from its source: the markup, the
// numbered place markers, and an accelerator when the source has one.
QString lostFromSource(const Message& message)
{
    // The reader has already decoded the XML escapes, so tags in a text appear here with plain
    // angle brackets. A numbered marker such as %1 is matched, the plural marker %n is not.
    static const QRegularExpression markup(QStringLiteral("<[^>]+>|%\\d+"));
    QStringList wanted;
    QStringList found;
    for (const auto& match : markup.globalMatch(message.source))
        wanted << match.captured();
    for (const auto& match : markup.globalMatch(message.translation))
        found << match.captured();
    // Sorted because a language may need another order: "%1 of %2" and "%2: %1" both become "%1
    // %2" and agree. The number of occurrences still counts, so a marker used twice in the source
    // must appear twice.
    wanted.sort();
    found.sort();
    if (wanted != found)
        return QStringLiteral("markup or place markers \"%1\" became \"%2\"").arg(wanted.join(u' '), found.join(u' '));
    // An ampersand directly before a character that is neither a space nor another ampersand; "A &
    // B" has none. Only its presence is compared, not the letter or its place, so "&Cancel" may
    // become "취소(&C)".
    static const QRegularExpression accelerator(QStringLiteral("&[^&\\s]"));
    if (message.source.contains(accelerator) && !message.translation.contains(accelerator))
        return QStringLiteral("the accelerator is lost");
    return {};
}

} // namespace

// The widget and sentence tests install one language with use() before they create or ask
// anything, and cleanup() takes it out again. The tests of the .ts files need no translator and
// read the XML directly.
class TranslationsTest : public QObject {
    Q_OBJECT

private:
    // The application keeps only a pointer to an installed translator, so it is owned here and
    // lives until cleanup().
    std::unique_ptr<QTranslator> translator_;

    // To be called before a widget is created, so that the texts its constructor sets are already
    // translated. False when the file is missing or the translator is not accepted.
    bool use(const QString& language)
    {
        translator_ = std::make_unique<QTranslator>();
        // load() tries the name with ".qm" added, so "qsm_de" finds qsm_de.qm.
        if (!translator_->load(QStringLiteral("qsm_") + language, QStringLiteral(QUOR_TRANSLATIONS_DIR))) {
            // The QVERIFY around use() only reports that it failed; this names the file.
            qWarning("no qsm_%s.qm in %s", qPrintable(language), QUOR_TRANSLATIONS_DIR);
            return false;
        }
        return QCoreApplication::installTranslator(translator_.get());
    }

    static QStringList sourceFiles()
    {
        return QDir(QStringLiteral(QUOR_TRANSLATION_SOURCES_DIR))
            .entryList({QStringLiteral("qsm_*.ts")}, QDir::Files, QDir::Name);
    }

    static void addSourceFileRows()
    {
        QTest::addColumn<QString>("file");
        const QStringList files = sourceFiles();
        for (const QString& file : files)
            QTest::newRow(qPrintable(file)) << file;
        // A row with an empty name, from which no messages can be read, makes a folder without .ts
        // files show up as a failure.
        if (files.isEmpty())
            QTest::newRow("no sources") << QString();
    }

    // A failed check returns from this function only, not from the test that called it. Both
    // callers therefore call it last.
    static void verifyFinished(const QString& path)
    {
        QString error;
        const QList<Message> messages = readMessages(path, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // The loop below finds no fault in an empty list, so a file without messages has to be
        // caught here.
        QVERIFY(!messages.isEmpty());
        // Faults are collected, not reported one by one, so that a single run shows all that is
        // left to translate.
        QStringList faults;
        for (const Message& message : messages) {
            // Texts the program no longer uses; lupdate keeps them in the file, but nobody sees
            // them.
            if (message.type == u"vanished" || message.type == u"obsolete")
                continue;
            // The first fault that applies is reported. "unfinished" comes first, so a message
            // marked so fails even when it already has a text.
            QString fault;
            if (message.type == u"unfinished")
                fault = QStringLiteral("unfinished");
            else if (message.translation.isEmpty())
                fault = QStringLiteral("no translation");
            else
                fault = lostFromSource(message);
            if (!fault.isEmpty())
                faults << QStringLiteral("%1 \"%2\": %3").arg(message.context, message.source, fault);
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }

private slots:
    // Runs after each row, also when use() or a later check failed. The translator is taken out of
    // the application before it is deleted, so the next row starts with the source texts.
    void cleanup()
    {
        if (translator_)
            QCoreApplication::removeTranslator(translator_.get());
        translator_.reset();
    }

    void alertSentence_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("audioTracks");
        QTest::addColumn<int>("subtitleTracks");
        QTest::addColumn<int>("menus");
        QTest::addColumn<QString>("text");

        QTest::newRow("ja, all three") << "ja" << 2 << 1 << 1
                                       << QStringLiteral(
                                              "このファイルには、コンピューターまたはQuor Brimon認定機器での再生時"
                                              "にのみ利用可能なQuorメニューと字幕と複数の音声トラックが含まれてい"
                                              "ます.");
        // With neither subtitles nor menus the sentence names the audio tracks alone, without any
        // joining word.
        QTest::newRow("ja, audio tracks")
            << "ja" << 3 << 0 << 0
            << QStringLiteral("このファイルには、コンピューターまたはQuor Brimon認定機器での"
                              "再生時にのみ利用可能な複数の音声トラックが含まれています.");
        // A single audio track is nothing to announce: with 1, 2 and 3 the text names menus and
        // subtitles only.
        QTest::newRow("ko, menus and subtitles")
            << "ko" << 1 << 2 << 3
            << QStringLiteral("이 파일에 포함된 Quor 메뉴 및 자막 기능은 컴퓨터 또는 Quor Brimon 인증 기기에서 재생할 "
                              "때에만 지원될 수 있습니다.");
        // Three features need two kinds of joint in Korean, a comma after the first and "및" before
        // the last; the row above, with two, has only "및".
        QTest::newRow("ko, all three") << "ko" << 2 << 1 << 1
                                       << QStringLiteral(
                                              "이 파일에 포함된 Quor 메뉴, 자막 및 다중 오디오 트랙 기능은 "
                                              "컴퓨터 또는 Quor Brimon 인증 기기에서 재생할 때에만 지원될 수 "
                                              "있습니다.");
        QTest::newRow("de, all three") << "de" << 2 << 1 << 1
                                       << QStringLiteral(
                                              "Diese Datei enthält Quor-Menüs, Untertitel und mehrere "
                                              "Audiospuren – diese sind möglicherweise nur bei der Wiedergabe "
                                              "auf Computern oder Quor-Brimon-zertifizierten Geräten "
                                              "verfügbar.");
    }

    void alertSentence()
    {
        QFETCH(QString, language);
        QFETCH(int, audioTracks);
        QFETCH(int, subtitleTracks);
        QFETCH(int, menus);
        QFETCH(QString, text);
        QVERIFY(use(language));

        AlertWindowImpl alert;
        alert.prepare(audioTracks, subtitleTracks, menus, 0, {}, language.toLatin1());
        // The label is found by its object name in the form, so renaming it there breaks this
        // look-up.
        QCOMPARE(alert.findChild<QLabel*>(QStringLiteral("label"))->text(), text);
    }

    // The texts that stand in the window from its creation, without a call of prepare().
    void alertForm()
    {
        QVERIFY(use(QStringLiteral("ja")));
        AlertWindowImpl alert;
        QCOMPARE(alert.windowTitle(), QStringLiteral("Quor通知"));
        QCOMPARE(alert.findChild<QCheckBox*>(QStringLiteral("checkBox"))->text(),
                 QStringLiteral("通知メッセージを表示しない"));
    }

    // `audioIndex` is the stored language index and `audioName` the name it must show in that
    // language. `firstName` and `lastName` are the ends of the sorted list, which differ by
    // language: Galician and Hindi in Korean, Abkhazian and Zulu in German.
    void settingsDialog_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("tabs");
        QTest::addColumn<QString>("cancel");
        QTest::addColumn<int>("audioIndex");
        QTest::addColumn<QString>("audioName");
        QTest::addColumn<QString>("firstName");
        QTest::addColumn<QString>("lastName");

        QTest::newRow("ko") << "ko" << QStringList{"디코더", "도구 모음", "재생"} << QStringLiteral("취소(&C)") << 60
                            << QStringLiteral("한국어") << QStringLiteral("갈리시아어") << QStringLiteral("힌디어");
        QTest::newRow("de") << "de" << QStringList{"Decoder", "Symbolleiste", "Wiedergabe"}
                            << QStringLiteral("&Abbrechen") << 21 << QStringLiteral("Deutsch")
                            << QStringLiteral("Abchasisch") << QStringLiteral("Zulu");
    }

    void settingsDialog()
    {
        QFETCH(QString, language);
        QFETCH(QStringList, tabs);
        QFETCH(QString, cancel);
        QFETCH(int, audioIndex);
        QFETCH(QString, audioName);
        QFETCH(QString, firstName);
        QFETCH(QString, lastName);
        QVERIFY(use(language));

        SettingsImpl dialog;
        ToolbarPreferences preferences;
        DecoderSettings decoder;
        // Set before load(), which chooses the entry shown from it.
        preferences.audioDefaultId = audioIndex;
        dialog.load(nullptr, &preferences, &decoder, true);

        auto* tabWidget = dialog.findChild<QTabWidget*>(QStringLiteral("tabWidget2"));
        QStringList shown;
        for (int i = 0; i < tabWidget->count(); ++i)
            shown << tabWidget->tabText(i);
        QCOMPARE(shown, tabs);
        QCOMPARE(dialog.findChild<QPushButton*>(QStringLiteral("cancelButton"))->text(), cancel);

        // The list is sorted by the translated names, and the stored index
        // finds its entry by the translated name and comes back from it.
        auto* audio = dialog.findChild<QComboBox*>(QStringLiteral("audioComboBox"));
        // No language may be missing from the list, whatever its translated name.
        QCOMPARE(audio->count(), LanguageTable::count);
        QCOMPARE(audio->itemText(0), firstName);
        QCOMPARE(audio->itemText(audio->count() - 1), lastName);
        QCOMPARE(audio->currentText(), audioName);
        // Overwritten so that the last comparison can only hold if OK really writes the index
        // back.
        preferences.audioDefaultId = -1;
        // QComboBox emits activated() for a choice by the user, not for one made in code, so the
        // test emits it itself.
        emit audio->activated(audio->currentIndex()); // chosen as shown: OK stores it
        dialog.findChild<QPushButton*>(QStringLiteral("okButton"))->click();
        // click() runs the connected slots before it returns, so the value is there now. For
        // German the way is 21, "Deutsch", and back to 21.
        QCOMPARE(preferences.audioDefaultId, audioIndex);
    }

    // The dialog finds a stored language by its shown name: two languages
    // with one name would store the wrong one.
    // Why a track plays, with the language named as the settings dialog names it.
    void selectionReason_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("text");
        QTest::newRow("de") << "de" << QStringLiteral("Ihre zweite Audiosprache (Japanisch)");
        QTest::newRow("ja") << "ja" << QStringLiteral("音声言語の第2希望 (日本語)");
        QTest::newRow("ko") << "ko" << QStringLiteral("두 번째 오디오 언어 (일본어)");
    }
    void selectionReason()
    {
        QFETCH(QString, language);
        QVERIFY(use(language));
        quor::model::SelectionReason reason;
        reason.code = quor::model::SelectionReason::Code::PreferredLanguage;
        // Counted from 0: position 1 is the second choice, as "zweite" and "第2希望" in the rows say.
        reason.listPosition = 1;
        // The index that must come out as Japanese, named in the installed language.
        reason.language = 52;
        // QTEST compares with the current row's "text" column itself, so that column needs no
        // QFETCH.
        QTEST(reason.text(), "text");
    }

    // Why a subtitle rule is skipped, as the Toolbar page shows it.
    void subtitleRuleError_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("text");
        QTest::newRow("de") << "de" << QStringLiteral("das Audio „XX“ ist kein Sprachcode, „*“ oder „~“");
        QTest::newRow("ja") << "ja" << QStringLiteral("音声「XX」は言語コード、「*」、「~」のいずれでもありません");
        QTest::newRow("ko") << "ko" << QStringLiteral("오디오 \"XX\"은(는) 언어 코드, \"*\", \"~\" 중 어느 것도 아닙니다");
    }
    void subtitleRuleError()
    {
        QFETCH(QString, language);
        QVERIFY(use(language));
        QString error;
        // "XX" has the form of a language code but is none, so the rule is refused for the part
        // before the colon, which the message calls the audio and quotes.
        QVERIFY(!quor::model::SubtitleRules::parseOne(QStringLiteral("XX:EN"), &error));
        QTEST(error, "text");
    }

    void languageNamesAreDistinct_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("allDifferFromEnglish");
        QTest::newRow("ko") << "ko" << true;
        QTest::newRow("ja") << "ja" << true;
        // Afrikaans, Esperanto, Hindi, ... are German names too.
        QTest::newRow("de") << "de" << false;
    }

    void languageNamesAreDistinct()
    {
        QFETCH(QString, language);
        QFETCH(bool, allDifferFromEnglish);
        QVERIFY(use(language));
        QSet<QString> names;
        for (int i = 0; i < LanguageTable::count; ++i) {
            const char* english = LanguageTable::sourceName(i);
            // Uses the context "SettingsImpl", under which these names are translated. translate()
            // returns the source text when it finds no translation.
            const QString name = QCoreApplication::translate("SettingsImpl", english);
            // For Korean and Japanese a name equal to the English one therefore means a missing
            // translation. For German it proves nothing, so the row's flag turns the check off.
            QVERIFY2(!allDifferFromEnglish || name != QLatin1String(english), english);
            // Looked up before the insertion, or each name would find itself. The message shows
            // the name that occurs twice.
            QVERIFY2(!names.contains(name), qPrintable(name));
            names.insert(name);
        }
    }

    void everyMessageTranslated_data() { addSourceFileRows(); }

    // Checks the .ts files as they are, without comparing them with the program.
    void everyMessageTranslated()
    {
        QFETCH(QString, file);
        verifyFinished(QDir(QStringLiteral(QUOR_TRANSLATION_SOURCES_DIR)).filePath(file));
    }

    // A text added to the program without a refresh of the sources is not in
    // them: bring a copy up to date with the program and look again.
    void everyMessageOfTheProgramTranslated_data() { addSourceFileRows(); }

    // lupdate adds a text that is new in the program as "unfinished", which verifyFinished()
    // reports, and marks one that is gone as "vanished", which it skips. So only texts the program
    // still uses can fail.
    void everyMessageOfTheProgramTranslated()
    {
        QFETCH(QString, file);
        QTemporaryDir scratch;
        QVERIFY(scratch.isValid());
        // lupdate rewrites the file it is given, so it gets a copy and the sources stay unchanged.
        const QString copy = scratch.filePath(file);
        QVERIFY(QFile::copy(QDir(QStringLiteral(QUOR_TRANSLATION_SOURCES_DIR)).filePath(file), copy));
        // QFile::copy() carries the permissions over: from a read-only source tree the copy would
        // be read-only too, and lupdate could not write it.
        QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);

        QProcess lupdate;
        // Puts lupdate's error output into readAll() below, and so into the failure message.
        lupdate.setProcessChannelMode(QProcess::MergedChannels);
        lupdate.start(QStringLiteral(QUOR_LUPDATE),
                      {QStringLiteral("-extensions"), QStringLiteral("cpp,h,ui"), QStringLiteral("-I"),
                       QStringLiteral(QUOR_PROGRAM_SOURCES_DIR), QStringLiteral(QUOR_PROGRAM_SOURCES_DIR),
                       QStringLiteral("-ts"), copy});
        // Also fails when lupdate could not be started at all.
        QVERIFY(lupdate.waitForFinished(60000));
        // The exit code means something only after a normal exit, so a crash is ruled out first.
        QVERIFY2(lupdate.exitStatus() == QProcess::NormalExit && lupdate.exitCode() == 0,
                 lupdate.readAll().constData());
        verifyFinished(copy);
    }
};

// The alert and the settings dialog are widgets and need a QApplication, which this macro creates
// as the test includes QtWidgets classes.
QTEST_MAIN(TranslationsTest)
#include "TranslationsTest.moc"
