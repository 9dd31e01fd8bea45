/*
 * Checks the small language in which subtitle choices are written: a rule names an audio side and
 * a subtitle side around a colon, with optional flags after a bar. Single rules are parsed first,
 * good ones down to each field and bad ones for the reason given. Then whole lines are split at
 * white space, once keeping the place and error of each piece, as an editor needs them, and once
 * dropping bad pieces with a warning. When no rules are stored, the list of subtitle languages
 * supplies them.
 */
#include "model/SubtitleRules.h"
#include "model/TrackFlags.h"

#include <QRegularExpression>
#include <QTest>

using quor::model::SubtitleRule;
using quor::model::SubtitleRules;
namespace TrackFlag = quor::model::TrackFlag;

// Table indexes of the codes DE, EN and JA used in the rows.
constexpr int de = 21;
constexpr int en = 24;
constexpr int ja = 52;

Q_DECLARE_METATYPE(SubtitleRule::Audio)
Q_DECLARE_METATYPE(SubtitleRule::Subtitle)

class SubtitleRulesTest : public QObject {
    Q_OBJECT

private slots:
    // On the audio side * means any language and ~ one that is not preferred; on the subtitle side
    // * means any and OFF none. A side that names no language carries -1. Flags sort into bits a
    // track must have and bits it must not have: f requires Forced, n forbids it, and ! forbids
    // the flag after it.
    void goodRules_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<SubtitleRule::Audio>("audio");
        QTest::addColumn<int>("audioLanguage");
        QTest::addColumn<SubtitleRule::Subtitle>("subtitle");
        QTest::addColumn<int>("subtitleLanguage");
        QTest::addColumn<uint>("required");
        QTest::addColumn<uint>("forbidden");
        using A = SubtitleRule::Audio;
        using S = SubtitleRule::Subtitle;
        QTest::newRow("code to code") << "JA:EN" << A::Language << ja << S::Language << en << 0u << 0u;
        QTest::newRow("code to OFF") << "EN:OFF" << A::Language << en << S::Off << -1 << 0u << 0u;
        QTest::newRow("OFF and codes in any case") << "en:off" << A::Language << en << S::Off << -1 << 0u << 0u;
        QTest::newRow("any audio") << "*:DE" << A::Any << -1 << S::Language << de << 0u << 0u;
        QTest::newRow("audio not preferred") << "~:DE" << A::NotPreferred << -1 << S::Language << de << 0u << 0u;
        QTest::newRow("any subtitle") << "JA:*" << A::Language << ja << S::Any << -1 << 0u << 0u;
        QTest::newRow("forced only") << "*:EN|f" << A::Any << -1 << S::Language << en << uint(TrackFlag::Forced) << 0u;
        QTest::newRow("not forced") << "*:EN|n" << A::Any << -1 << S::Language << en << 0u << uint(TrackFlag::Forced);
        QTest::newRow("not SDH") << "*:EN|!h" << A::Any << -1 << S::Language << en << 0u
                                 << uint(TrackFlag::HearingImpaired);
        // h and d together fill the required bits, while n puts Forced among the forbidden ones;
        // the letters need no separator.
        QTest::newRow("several flags all apply")
            << "*:*|hdn" << A::Any << -1 << S::Any << -1 << uint(TrackFlag::HearingImpaired | TrackFlag::Default)
            << uint(TrackFlag::Forced);
        // The ! applies to the one letter that follows it, so f stays required and only h is
        // forbidden.
        QTest::newRow("forced, not SDH") << "*:EN|f!h" << A::Any << -1 << S::Language << en << uint(TrackFlag::Forced)
                                         << uint(TrackFlag::HearingImpaired);
    }
    void goodRules()
    {
        QFETCH(QString, text);
        QString error = QStringLiteral("untouched");
        const std::optional<SubtitleRule> rule = SubtitleRules::parseOne(text, &error);
        // Stops the row when there is no rule, before the lines below dereference it, and prints
        // the parser's reason.
        QVERIFY2(rule, qPrintable(error));
        QTEST(rule->audio, "audio");
        QTEST(rule->audioLanguage, "audioLanguage");
        QTEST(rule->subtitle, "subtitle");
        QTEST(rule->subtitleLanguage, "subtitleLanguage");
        // QTEST compares against the column by its exact type, so the flags are converted to the
        // uint of the rows.
        QTEST(uint(rule->required), "required");
        QTEST(uint(rule->forbidden), "forbidden");
        // The rule keeps its text as written, so en:off is not turned into capitals.
        QCOMPARE(rule->text, text);
        // -1 marks a rule that was written out; rules made from the language list carry their
        // position in it.
        QCOMPARE(rule->listPosition, -1);
    }

    // The error column holds only a telling part of the message, so its wording around that part
    // may change.
    void badRules_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("error");
        QTest::newRow("no colon") << "JAEN"
                                  << "no \":\"";
        QTest::newRow("unknown audio code") << "XX:EN"
                                            << "the audio \"XX\"";
        QTest::newRow("three-letter code") << "JPN:EN"
                                           << "the audio \"JPN\"";
        // An empty side is an error and is not read as any audio; that takes a *.
        QTest::newRow("empty audio") << ":EN"
                                     << "the audio \"\"";
        QTest::newRow("unknown subtitle") << "JA:ENG"
                                          << "the subtitle \"ENG\"";
        QTest::newRow("~ is no subtitle") << "JA:~"
                                          << "the subtitle \"~\"";
        QTest::newRow("unknown flag") << "*:EN|x"
                                      << "\"x\" is no flag";
        // The f is good, but the ! has no letter after it to forbid.
        QTest::newRow("lone !") << "*:EN|f!"
                                << "\"!\" is no flag";
        // A bar promises flags, so a bare one is refused instead of being treated like a rule
        // without a bar.
        QTest::newRow("bar without flags") << "*:EN|"
                                           << "no flags";
        QTest::newRow("flags on OFF") << "*:OFF|f"
                                      << "not with OFF";
    }
    void badRules()
    {
        QFETCH(QString, text);
        QFETCH(QString, error);
        QString reason;
        QVERIFY(!SubtitleRules::parseOne(text, &reason));
        QVERIFY2(reason.contains(error), qPrintable(reason));
    }

    // The settings page marks each rule of the line as it stands.
    void placesOfEachRule()
    {
        // Uneven blanks and a tab make the places worth checking: the four pieces start at 2, 10,
        // 16 and 24 of the untrimmed line.
        const QString line = QStringLiteral("  JA:EN   XX:EN\t*:OFF|f *:OFF ");
        const QList<SubtitleRules::Parsed> parsed = SubtitleRules::parseEach(line);
        QCOMPARE(parsed.size(), 4);
        const QStringList texts{"JA:EN", "XX:EN", "*:OFF|f", "*:OFF"};
        const QList<bool> good{true, false, false, true};
        for (qsizetype i = 0; i < parsed.size(); ++i) {
            QCOMPARE(line.mid(parsed[i].start, parsed[i].length), texts[i]);
            QCOMPARE(bool(parsed[i].rule), good[i]);
            // A piece has either a rule or an error text, not both and not neither.
            QCOMPARE(parsed[i].error.isEmpty(), good[i]);
        }
    }

    void badRulesAreSkippedWithOneLineEach()
    {
        const QString stored = QStringLiteral("JA:EN XX:EN EN:OFF *:EN|q");
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("\"XX:EN\" is skipped")));
        // The star and the bar are escaped because they have a meaning of their own in a regular
        // expression.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("\"\\*:EN\\|q\" is skipped")));
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
        // Two good rules remain, so the language list is not consulted and no rule for German is
        // added.
        const QList<SubtitleRule> rules = SubtitleRules::parse(&stored, {de});
        QCOMPARE(rules.size(), 2);
        QCOMPARE(rules[0].text, QStringLiteral("JA:EN"));
        QCOMPARE(rules[1].text, QStringLiteral("EN:OFF"));
        QCOMPARE(stored, QStringLiteral("JA:EN XX:EN EN:OFF *:EN|q"));
    }

    // Text made only of white space counts like an absent value: in both cases the languages take
    // over.
    void noRulesStoredFollowTheSubtitleLanguages_data()
    {
        QTest::addColumn<bool>("absent");
        QTest::addColumn<QString>("stored");
        QTest::newRow("absent") << true << QString();
        QTest::newRow("only white space") << false << QStringLiteral("  \t ");
    }
    void noRulesStoredFollowTheSubtitleLanguages()
    {
        QFETCH(bool, absent);
        QFETCH(QString, stored);
        const QList<SubtitleRule> rules = SubtitleRules::parse(absent ? nullptr : &stored, {ja, en});
        QCOMPARE(rules.size(), 2);
        QString error;
        for (qsizetype i = 0; i < rules.size(); ++i) {
            // The list of Japanese and English must act like the rules *:JA and *:EN, in that
            // order. parseOne leaves the position at -1, so it is set to 0 and 1 before the
            // comparison.
            SubtitleRule expected = *SubtitleRules::parseOne(i == 0 ? "*:JA" : "*:EN", &error);
            expected.listPosition = int(i);
            QCOMPARE(rules[i], expected);
        }
    }
};

QTEST_GUILESS_MAIN(SubtitleRulesTest)
#include "SubtitleRulesTest.moc"
