/*
 * Checks how a movie's audio and subtitle tracks are picked from its track lists, the stored
 * preferences and the remembered choices. Small helpers parse short texts into model values, and
 * written() turns a choice back into text for comparison. choose_data() fills a table of Case rows
 * and choose() runs once per row, comparing both the choice and the reason shown for it. Further
 * tests cover the subtitle choice after a change of audio, the conversion of a session's track
 * lists and the wording of reasons.
 */
#include "model/TrackChooser.h"
#include "model/PlayerState.h"
#include "model/SettingsRecords.h"
#include "model/TrackFlags.h"

#include <QRegularExpression>
#include <QTest>

#include <optional>

using namespace quor::model;

// The cases below name only the fields that differ from a plain case.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace {

// Indexes into the model's language table, the form in which the preferences hold a language and
// in which a ChoiceTrack reports its own. The reasons show the names that belong to them, such as
// "English American" for 24.
constexpr int de = 21;
constexpr int en = 24;
constexpr int ja = 52;

// A movie's tracks of one kind, written as the tests read them: one word per
// track, its language ("-" for none) and after ":" its flags (d default, f
// forced, h hearing-impaired, a audio description, c commentary):
// "EN JA:dc -".
QList<ChoiceTrack> tracks(const QString& words)
{
    // Empty parts are skipped, so an empty text gives an empty list and not one track without a
    // language.
    QList<ChoiceTrack> made;
    for (const QString& word : words.split(u' ', Qt::SkipEmptyParts)) {
        // The case of the letters is kept, so "en" and "EN" both reach the model as written and
        // the rows can check that either is recognised.
        const QString language = word.section(u':', 0, 0);
        std::uint32_t flags = 0;
        // Without a colon this section is empty and the flags stay 0. "JA:dc" gives the letters d
        // and c, whose bits are combined.
        for (const QChar flag : word.section(u':', 1)) {
            // Commentary is the fallback and not a check for c, so a mistyped flag letter in a row
            // also makes a commentary track.
            flags |= flag == u'd'   ? TrackFlag::Default
                     : flag == u'f' ? TrackFlag::Forced
                     : flag == u'h' ? TrackFlag::HearingImpaired
                     : flag == u'a' ? TrackFlag::AudioDescription
                                    : TrackFlag::Commentary;
        }
        // "-" becomes an absent language, which is a different case from a code that is present
        // but not recognised, such as "eng".
        made << ChoiceTrack::of(language == u"-" ? std::nullopt : std::optional(language.toLatin1()), flags);
    }
    return made;
}

// A remembered track: "position/LANGUAGE/flags", or "off"; "" for none.
std::optional<RememberedTrack> remembered(const QString& text)
{
    // Nothing remembered has to stay distinct from "off", which is itself a remembered choice and
    // overrides the preferences.
    if (text.isEmpty()) {
        return std::nullopt;
    }
    RememberedTrack track;
    if (text == u"off") {
        track.off = true;
        return track;
    }
    // Series rows write -1 here, because a position belongs to one movie's file and says nothing
    // about the next. A text that is no number would silently become 0.
    track.position = text.section(u'/', 0, 0).toInt();
    track.language = text.section(u'/', 1, 1).toLatin1();
    // Flags are written here as the number of the combined bits, not as the letters tracks()
    // reads. "0/JA/16" is matched by the track "JA:c" and "-1/EN/2" by "EN:f".
    track.flags = text.section(u'/', 2, 2).toUInt();
    return track;
}

// A choice as the tests write it: "2" the track at 2 asked for, "off",
// "none" nothing asked and no track known, "(1)" nothing asked while the
// track at 1 is expected to play.
QString written(const TrackChoice& choice)
{
    // The position means something different for each action: the track to switch to, or with None
    // the track expected to play. A negative position stands for no track.
    switch (choice.action) {
    case TrackChoice::Action::Track:
        return QString::number(choice.position);
    case TrackChoice::Action::Off:
        // An Off choice should carry no position. The text "off?" is expected by no row, so a
        // choice that breaks this makes the comparison fail instead of passing as "off".
        return choice.position < 0 ? QStringLiteral("off") : QStringLiteral("off?");
    case TrackChoice::Action::None:
        return choice.position < 0 ? QStringLiteral("none") : QStringLiteral("(%1)").arg(choice.position);
    }
    // Reached only if the action holds a value outside the enumerators handled above.
    return {};
}

// One row of the table: the movie, the preferences, the memory and the expected outcome. The rows
// use designated initializers, which C++ accepts only in the order of declaration, so moving a
// field here breaks the rows that name it. The defaults describe automatic choice on, English for
// both kinds and memory fully on.
struct Case {
    QString audio;
    QString subtitles;
    bool automatic = true;
    int audioIndex = en;
    int subtitleIndex = en;
    // An unset value means the setting was not stored at all, which leaves the single language
    // index in charge. This differs from a stored but empty text.
    std::optional<QString> audioLanguages;
    std::optional<QString> subtitleLanguages;
    std::optional<QString> rules;
    // Written in the form that remembered() parses; left empty, nothing is remembered.
    QString movieAudio, movieSubtitle, seriesAudio, seriesSubtitle;
    // The rows show two bits: 1 uses the movie's memory, 2 the series' memory, 3 both and 0
    // neither.
    int remember = 3;
    // Choices are written as written() gives them. A row without subtitle tracks leaves both
    // subtitle fields out: choose() then expects "none" by itself, and the reason has to be empty.
    QString audioChoice, audioReason, subtitleChoice, subtitleReason;
    QStringList logged; // what the preferences make the log say
};

// Builds the preferences from their stored form through TrackPreferences::of, so the parsing of
// language lists and rules is exercised together with the choice, including its warnings about bad
// entries.
TrackPreferences preferencesOf(const Case& c)
{
    ToolbarPreferences record;
    // The record keeps the tick box as a number, hence the conversion from bool.
    record.useAudioDefaults = c.automatic ? 1 : 0;
    record.audioDefaultId = c.audioIndex;
    record.subtitleDefaultId = c.subtitleIndex;
    StoredChoiceValues stored;
    stored.audioLanguages = c.audioLanguages;
    stored.subtitleLanguages = c.subtitleLanguages;
    stored.subtitleRules = c.rules;
    stored.rememberTracks = c.remember;
    return TrackPreferences::of(record, stored);
}

} // namespace

// Lets a Case travel through the test table as a QVariant. The macro specialises a Qt template, so
// it has to stand at global scope and after the complete type.
Q_DECLARE_METATYPE(Case)

class TrackChooserTest : public QObject {
    Q_OBJECT

    static void row(const char* name, const Case& c) { QTest::newRow(name) << c; }

private slots:
    // Qt Test pairs this with choose() by the _data suffix and calls it once beforehand to fill
    // the table.
    void choose_data()
    {
        // The column name has to equal the variable name that QFETCH uses in choose().
        QTest::addColumn<Case>("c");
        const QString first = QStringLiteral("Your first audio language (English American)");
        const QString firstSubtitle = QStringLiteral("Your first subtitle language (English American)");
        const QString player = QStringLiteral("Chosen in the player");
        const QString movie = QStringLiteral("Remembered for this movie");
        const QString series = QStringLiteral("Remembered for this series");

        // Nothing new stored: one language each, the last match, as the tray always chose.
        row("one match", {.audio = "DE EN", .subtitles = "", .audioChoice = "1", .audioReason = first});
        // With English preferred neither list has a match. For audio the first track is still
        // reported as the one expected to play, in parentheses because nothing is asked for; for
        // subtitles no track is known, so the choice is a plain "none".
        row("no match: the first plays", {.audio = "DE FR",
                                          .subtitles = "DE",
                                          .audioChoice = "(0)",
                                          .audioReason = "The file's first track",
                                          .subtitleChoice = "none",
                                          .subtitleReason = player});
        // English audio stands at 0 and 2, so 2 wins. Among the subtitles the lower-case "en" at 2
        // counts as English too and beats the one at 0.
        row("the last of two matches", {.audio = "EN DE EN",
                                        .subtitles = "EN - en DE",
                                        .audioChoice = "2",
                                        .audioReason = first,
                                        .subtitleChoice = "2",
                                        .subtitleReason = firstSubtitle});
        // "eng" is not recognised as English, so neither it nor the track without a language is a
        // match.
        row("no language, three letters", {.audio = "- eng",
                                           .subtitles = "- eng",
                                           .audioChoice = "(0)",
                                           .audioReason = "The file's first track",
                                           .subtitleChoice = "none",
                                           .subtitleReason = player});
        // The index 21 alone moves both choices from the English track at 0 to the German one at
        // 1, and the reason names the language from the table.
        row("German preferred", {.audio = "EN DE",
                                 .subtitles = "EN DE",
                                 .audioIndex = de,
                                 .subtitleIndex = de,
                                 .audioChoice = "1",
                                 .audioReason = "Your first audio language (German)",
                                 .subtitleChoice = "1",
                                 .subtitleReason = "Your first subtitle language (German)"});
        // An index beyond the table and a negative one both act as no preference. They must
        // neither match a track nor cause a warning, which choose() would turn into a failure.
        row("index outside the table chooses nothing", {.audio = "EN",
                                                        .subtitles = "EN",
                                                        .audioIndex = 136,
                                                        .subtitleIndex = -1,
                                                        .audioChoice = "(0)",
                                                        .audioReason = "The file's first track",
                                                        .subtitleChoice = "none",
                                                        .subtitleReason = player});

        // The box left unticked: nothing chosen, what the player plays stands.
        row("automatic choice off", {.audio = "DE EN",
                                     .subtitles = "EN",
                                     .automatic = false,
                                     .audioLanguages = "EN,DE",
                                     .rules = "*:EN",
                                     .audioChoice = "none",
                                     .audioReason = player,
                                     .subtitleChoice = "none",
                                     .subtitleReason = player});

        // Ordered lists: the first language that has a track.
        row("first language of the list", {.audio = "EN JA EN",
                                           .audioIndex = ja,
                                           .audioLanguages = "JA,EN",
                                           .audioChoice = "1",
                                           .audioReason = "Your first audio language (Japanese)"});
        // No Japanese track exists, so the search moves on to English at 0, and the reason counts
        // the place in the list, not the track's position.
        row("second language of the list", {.audio = "EN DE",
                                            .audioIndex = ja,
                                            .audioLanguages = "JA,EN",
                                            .audioChoice = "0",
                                            .audioReason = "Your second audio language (English American)"});
        // List and index disagree: the list starts with Japanese, the index says English. The
        // index decides, so the track at 1 is chosen and English is called the first language.
        row("the index wins over the list's first entry",
            {.audio = "JA EN", .audioIndex = en, .audioLanguages = "JA,EN", .audioChoice = "1", .audioReason = first});
        // German leads the list, so the track at 1 is taken although English comes earlier in the
        // file. The audio still goes by its own index, English, and finds nothing.
        row("subtitle list in order", {.audio = "JA",
                                       .subtitles = "EN DE",
                                       .subtitleIndex = de,
                                       .subtitleLanguages = "DE,EN",
                                       .audioChoice = "(0)",
                                       .audioReason = "The file's first track",
                                       .subtitleChoice = "1",
                                       .subtitleReason = "Your first subtitle language (German)"});
        // The French track is in no entry of the list. German has no track, so English at 0 is
        // chosen as the second language.
        row("subtitle list, second language", {.audio = "JA",
                                               .subtitles = "EN FR",
                                               .subtitleIndex = de,
                                               .subtitleLanguages = "DE,EN",
                                               .audioChoice = "(0)",
                                               .audioReason = "The file's first track",
                                               .subtitleChoice = "0",
                                               .subtitleReason = "Your second subtitle language (English American)"});
        // The unknown code XX is dropped with a warning and does not invalidate the list. German
        // before it still decides.
        row("bad codes skipped, the rest applies", {.audio = "EN DE",
                                                    .audioIndex = de,
                                                    .audioLanguages = "DE,XX,EN",
                                                    .audioChoice = "1",
                                                    .audioReason = "Your first audio language (German)",
                                                    .logged = {"\"XX\", which is no language code"}});

        // Rules, against the audio that plays.
        const QString anime = QStringLiteral("JA:EN EN:OFF");
        // The audio is settled first: Japanese at 1. The rule for Japanese audio then asks for
        // English subtitles, which are also at 1.
        row("JA:EN EN:OFF, Japanese audio", {.audio = "EN JA",
                                             .subtitles = "DE EN",
                                             .audioIndex = ja,
                                             .audioLanguages = "JA,EN",
                                             .rules = anime,
                                             .audioChoice = "1",
                                             .audioReason = "Your first audio language (Japanese)",
                                             .subtitleChoice = "1",
                                             .subtitleReason = "Rule JA:EN"});
        // The same settings with only English audio lead to the second rule, so subtitles are
        // switched off although an English track is there.
        row("JA:EN EN:OFF, English audio", {.audio = "EN",
                                            .subtitles = "DE EN",
                                            .audioIndex = ja,
                                            .audioLanguages = "JA,EN",
                                            .rules = anime,
                                            .audioChoice = "0",
                                            .audioReason = "Your second audio language (English American)",
                                            .subtitleChoice = "off",
                                            .subtitleReason = "Rule EN:OFF"});
        // Once rules are stored, the preferred subtitle language does not step in when none of
        // them applies. The English track would match the default index, yet nothing is asked for.
        row("JA:EN EN:OFF, French audio: no rule decides", {.audio = "FR",
                                                            .subtitles = "EN",
                                                            .audioIndex = ja,
                                                            .audioLanguages = "JA,EN",
                                                            .rules = anime,
                                                            .audioChoice = "(0)",
                                                            .audioReason = "The file's first track",
                                                            .subtitleChoice = "none",
                                                            .subtitleReason = player});
        // The flag f restricts the rule to forced tracks. Only position 1 qualifies, so the later
        // plain English track at 2 is passed over.
        row("forced English only, forced track", {.audio = "EN",
                                                  .subtitles = "EN EN:f EN",
                                                  .rules = "*:EN|f *:OFF",
                                                  .audioChoice = "0",
                                                  .audioReason = first,
                                                  .subtitleChoice = "1",
                                                  .subtitleReason = "Rule *:EN|f"});
        // A rule whose audio side matches but whose subtitle track is missing does not end the
        // search. The next rule, *:OFF, decides.
        row("forced English only, none forced", {.audio = "EN",
                                                 .subtitles = "EN",
                                                 .rules = "*:EN|f *:OFF",
                                                 .audioChoice = "0",
                                                 .audioReason = first,
                                                 .subtitleChoice = "off",
                                                 .subtitleReason = "Rule *:OFF"});
        // In these rules ~ stands for audio in none of the preferred languages. Without a stored
        // audio list the preferred languages are just the one the index names.
        const QString german = QStringLiteral("~:DE JA:DE *:OFF");
        row("~:DE, audio in no preferred language", {.audio = "FR",
                                                     .subtitles = "DE",
                                                     .rules = german,
                                                     .audioChoice = "(0)",
                                                     .audioReason = "The file's first track",
                                                     .subtitleChoice = "0",
                                                     .subtitleReason = "Rule ~:DE"});
        // Audio without any language counts as not preferred, the same as French does above.
        row("~:DE, audio of no language", {.audio = "-",
                                           .subtitles = "DE",
                                           .rules = german,
                                           .audioChoice = "(0)",
                                           .audioReason = "The file's first track",
                                           .subtitleChoice = "0",
                                           .subtitleReason = "Rule ~:DE"});
        // Japanese is in the audio list here, so ~ does not apply and the search reaches JA:DE.
        // The subtitle is the same as before; only the reason shows which rule decided.
        row("~:DE JA:DE, Japanese audio preferred", {.audio = "JA",
                                                     .subtitles = "DE",
                                                     .audioIndex = ja,
                                                     .audioLanguages = "JA,EN",
                                                     .rules = german,
                                                     .audioChoice = "0",
                                                     .audioReason = "Your first audio language (Japanese)",
                                                     .subtitleChoice = "0",
                                                     .subtitleReason = "Rule JA:DE"});
        // English is preferred, so ~ fails, JA fails as well, and the last rule switches the
        // German subtitles off.
        row("~:DE, preferred audio: *:OFF", {.audio = "EN",
                                             .subtitles = "DE",
                                             .rules = german,
                                             .audioChoice = "0",
                                             .audioReason = first,
                                             .subtitleChoice = "off",
                                             .subtitleReason = "Rule *:OFF"});
        // An exclamation mark excludes a flag: the hearing-impaired track at 1 is ruled out and
        // the plain one at 0 is left.
        row("*:EN|!h *:EN, plain track", {.audio = "EN",
                                          .subtitles = "EN EN:h",
                                          .rules = "*:EN|!h *:EN",
                                          .audioChoice = "0",
                                          .audioReason = first,
                                          .subtitleChoice = "0",
                                          .subtitleReason = "Rule *:EN|!h"});
        // With the hearing-impaired track as the only English one, the first rule finds nothing
        // and the second, without a condition, accepts it. Rule order thus expresses a wish with a
        // fallback.
        row("*:EN|!h *:EN, SDH only", {.audio = "EN",
                                       .subtitles = "EN:h DE",
                                       .rules = "*:EN|!h *:EN",
                                       .audioChoice = "0",
                                       .audioReason = first,
                                       .subtitleChoice = "0",
                                       .subtitleReason = "Rule *:EN"});
        // A subtitle side of * tries the preferred languages before any other. German at 1 wins,
        // though a search for just any track would have others to take.
        row("rule *: the subtitle list first", {.audio = "EN",
                                                .subtitles = "FR DE EN FR",
                                                .subtitleIndex = de,
                                                .rules = "*:*",
                                                .audioChoice = "0",
                                                .audioReason = first,
                                                .subtitleChoice = "1",
                                                .subtitleReason = "Rule *:*"});
        // Neither track is in the preferred English, so any language will do and the last track,
        // at 1, is taken.
        row("rule *: any language else", {.audio = "EN",
                                          .subtitles = "FR JA",
                                          .rules = "*:*",
                                          .audioChoice = "0",
                                          .audioReason = first,
                                          .subtitleChoice = "1",
                                          .subtitleReason = "Rule *:*"});
        // Only the track at 0 carries the default flag, so the condition keeps the later plain
        // track from winning.
        row("rule flag d", {.audio = "EN",
                            .subtitles = "EN:d EN",
                            .rules = "*:EN|d",
                            .audioChoice = "0",
                            .audioReason = first,
                            .subtitleChoice = "0",
                            .subtitleReason = "Rule *:EN|d"});
        // The rule with the unknown code is dropped with a warning that quotes it whole. Had it
        // ended the parsing, *:EN would not be there to decide.
        row("bad rules skipped, the rest applies", {.audio = "EN",
                                                    .subtitles = "EN",
                                                    .rules = "EN:XX *:EN",
                                                    .audioChoice = "0",
                                                    .audioReason = first,
                                                    .subtitleChoice = "0",
                                                    .subtitleReason = "Rule *:EN",
                                                    .logged = {"\"EN:XX\" is skipped"}});
        // No audio is asked for, since Japanese has no track. The rules still need a language, so
        // they use the track expected to play: the one marked as default at 1, ahead of the first
        // track. French then selects FR:DE.
        row("rules look at the file's default audio", {.audio = "EN FR:d",
                                                       .subtitles = "DE",
                                                       .audioIndex = ja,
                                                       .rules = "FR:DE",
                                                       .audioChoice = "(1)",
                                                       .audioReason = "The file's default track",
                                                       .subtitleChoice = "0",
                                                       .subtitleReason = "Rule FR:DE"});

        // Ranking among the tracks of one language.
        row("commentary below", {.audio = "EN EN:c", .audioChoice = "0", .audioReason = first});
        // In this row as in the one above, taking simply the last match would give 1; the flag has
        // to lower that track's rank.
        row("audio description below", {.audio = "EN EN:a", .audioChoice = "0", .audioReason = first});
        // The default flag has to outweigh the later position of the plain track.
        row("default above", {.audio = "EN:d EN", .audioChoice = "0", .audioReason = first});
        // Being a commentary counts for more than being the default, otherwise the track at 1
        // would win.
        row("default commentary below plain", {.audio = "EN EN:dc", .audioChoice = "0", .audioReason = first});
        // Without a rule asking for them, forced subtitles rank below a full track, even one that
        // stands earlier.
        row("forced subtitles below full", {.audio = "EN",
                                            .subtitles = "EN EN:f",
                                            .audioChoice = "0",
                                            .audioReason = first,
                                            .subtitleChoice = "0",
                                            .subtitleReason = firstSubtitle});
        row("SDH below plain", {.audio = "EN",
                                .subtitles = "EN EN:h",
                                .audioChoice = "0",
                                .audioReason = first,
                                .subtitleChoice = "0",
                                .subtitleReason = firstSubtitle});
        // Together with the two rows above this fixes the order for subtitles: plain, then
        // hearing-impaired, then forced.
        row("SDH above forced", {.audio = "EN",
                                 .subtitles = "EN:h EN:f",
                                 .audioChoice = "0",
                                 .audioReason = first,
                                 .subtitleChoice = "0",
                                 .subtitleReason = firstSubtitle});
        // Both tracks meet the condition h, so the ranking has to decide between them, and the
        // forced flag still counts against the track at 1.
        row("asked for SDH: forced SDH below full SDH", {.audio = "EN",
                                                         .subtitles = "EN:h EN:fh",
                                                         .rules = "*:EN|h",
                                                         .audioChoice = "0",
                                                         .audioReason = first,
                                                         .subtitleChoice = "0",
                                                         .subtitleReason = "Rule *:EN|h"});

        // Remembered choices before everything else.
        row("movie: the remembered position", {.audio = "JA JA EN",
                                               .subtitles = "EN DE",
                                               .movieAudio = "0/JA/0",
                                               .movieSubtitle = "1/DE/0",
                                               .audioChoice = "0",
                                               .audioReason = movie,
                                               .subtitleChoice = "1",
                                               .subtitleReason = movie});
        // Position 0 now holds English, so the remembered place no longer fits. Japanese with
        // flags 16 is found at 1; the plain Japanese track at 2 has the right language but other
        // flags.
        row("movie: another position, same language and flags",
            {.audio = "EN JA:c JA", .movieAudio = "0/JA/16", .audioChoice = "1", .audioReason = movie});
        // Without any Japanese track the memory yields to the preferences, and the reason changes
        // with it.
        row("movie: no track like it any more",
            {.audio = "EN DE", .movieAudio = "1/JA/0", .audioChoice = "0", .audioReason = first});
        // Subtitles remembered as off win over the English track that the preferences would have
        // chosen.
        row("movie: subtitles off", {.audio = "EN",
                                     .subtitles = "EN",
                                     .movieSubtitle = "off",
                                     .audioChoice = "0",
                                     .audioReason = first,
                                     .subtitleChoice = "off",
                                     .subtitleReason = movie});
        // Both memories have a fitting track, German at 0 for the movie and Japanese at 1 for the
        // series, so only their order can decide.
        row("movie before series", {.audio = "DE JA",
                                    .movieAudio = "0/DE/0",
                                    .seriesAudio = "-1/JA/0",
                                    .audioChoice = "0",
                                    .audioReason = movie});
        // Both language and flags have to fit: Japanese with no flags is at 1, not the commentary
        // at 2. For subtitles the remembered forced track is taken at 1, although the ranking
        // alone would prefer the full one at 0.
        row("series: language and flags", {.audio = "EN ja JA:c",
                                           .subtitles = "EN EN:f",
                                           .seriesAudio = "-1/JA/0",
                                           .seriesSubtitle = "-1/EN/2",
                                           .audioChoice = "1",
                                           .audioReason = series,
                                           .subtitleChoice = "1",
                                           .subtitleReason = series});
        // The stored flags 1 include the default bit, which the Japanese track here lacks. The
        // comparison for a series ignores that bit, so the track still fits.
        row("series: the default flag belongs to a file",
            {.audio = "EN JA", .seriesAudio = "-1/JA/1", .audioChoice = "1", .audioReason = series});
        // Unlike the default bit, the commentary bit tells two kinds of track apart. The series
        // choice is not applied and English is chosen by preference.
        row("series: flags that differ",
            {.audio = "EN JA:c", .seriesAudio = "-1/JA/0", .audioChoice = "0", .audioReason = first});
        // With memory at 0 the remembered Japanese track and the remembered "off" are both
        // ignored, although each would fit this movie.
        row("memory off", {.audio = "EN JA",
                           .subtitles = "EN",
                           .movieAudio = "1/JA/0",
                           .movieSubtitle = "off",
                           .remember = 0,
                           .audioChoice = "0",
                           .audioReason = first,
                           .subtitleChoice = "0",
                           .subtitleReason = firstSubtitle});
        // The value 1 leaves the series' memory out, so its fitting Japanese track at 1 is not
        // used.
        row("movie only",
            {.audio = "EN JA DE", .seriesAudio = "-1/JA/0", .remember = 1, .audioChoice = "0", .audioReason = first});
        // The value 2 does the reverse: the movie's German track at 2 is ignored and the series'
        // Japanese one at 1 is used.
        row("series only", {.audio = "EN JA DE",
                            .movieAudio = "2/DE/0",
                            .seriesAudio = "-1/JA/0",
                            .remember = 2,
                            .audioChoice = "1",
                            .audioReason = series});
        // Memory does not depend on the automatic choice. The remembered audio is applied, while
        // the subtitles, with nothing remembered, are left to the player.
        row("memory while the automatic choice is off", {.audio = "EN JA",
                                                         .subtitles = "EN",
                                                         .automatic = false,
                                                         .movieAudio = "1/JA/0",
                                                         .audioChoice = "1",
                                                         .audioReason = movie,
                                                         .subtitleChoice = "none",
                                                         .subtitleReason = player});
        // The rules have to see Japanese, the remembered audio. Going by the preferred English
        // instead, they would reach EN:OFF and switch subtitles off.
        row("rules follow the remembered audio", {.audio = "EN JA",
                                                  .subtitles = "EN",
                                                  .rules = anime,
                                                  .movieAudio = "1/JA/0",
                                                  .audioChoice = "1",
                                                  .audioReason = movie,
                                                  .subtitleChoice = "0",
                                                  .subtitleReason = "Rule JA:EN"});
    }
    // Runs one row in three steps: announce the expected warnings, build the input from its texts,
    // then compare choice and reason for audio and subtitles.
    void choose()
    {
        QFETCH(Case, c);
        // The lines are pieces of a warning's text, so they are escaped and searched for inside
        // the message. Qt Test also fails the row if an announced message does not appear.
        for (const QString& line : c.logged) {
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QRegularExpression::escape(line)));
        }
        // The pattern fits any warning with text in it, so one that was not announced fails the
        // row. This has to be set before preferencesOf() runs, because parsing the settings is
        // what produces warnings.
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
        const MovieTracks movie{tracks(c.audio), tracks(c.subtitles)};
        ChoiceMemory memory;
        memory.movie = {remembered(c.movieAudio), remembered(c.movieSubtitle)};
        memory.series = {remembered(c.seriesAudio), remembered(c.seriesSubtitle)};
        const TracksChosen chosen = TrackChooser::choose(movie, preferencesOf(c), memory);
        // For an empty track list "none" is expected whatever the row says, which lets rows leave
        // out the kind they do not test.
        QCOMPARE(written(chosen.audio), c.audio.isEmpty() ? QStringLiteral("none") : c.audioChoice);
        QCOMPARE(chosen.audio.reason.text(), c.audioReason);
        QCOMPARE(written(chosen.subtitle), c.subtitles.isEmpty() ? QStringLiteral("none") : c.subtitleChoice);
        // Compared even without subtitle tracks: the reason then has to be an empty text, matching
        // the field the row left unset.
        QCOMPARE(chosen.subtitle.reason.text(), c.subtitleReason);
    }

    // The audio column is a position in the list "JA EN FR" used by the test below.
    void subtitlesFollowAudio_data()
    {
        QTest::addColumn<bool>("automatic");
        QTest::addColumn<bool>("follow");
        QTest::addColumn<int>("audio");
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QString>("reason");
        QTest::newRow("to Japanese") << true << true << 0 << "1"
                                     << "Rule JA:EN";
        // Position 1 is English audio, for which the rule asks for no subtitles, although an
        // English subtitle track exists.
        QTest::newRow("to English") << true << true << 1 << "off"
                                    << "Rule EN:OFF";
        // French has no rule. The choice is "none" as in the rows below, but here a reason is
        // given, because the rules were consulted.
        QTest::newRow("to French: no rule decides") << true << true << 2 << "none"
                                                    << "Chosen in the player";
        // With following off the rules are not consulted: the same English audio that gives "off"
        // above now gives "none" and an empty reason.
        QTest::newRow("following off") << true << false << 1 << "none"
                                       << "";
        QTest::newRow("automatic choice off") << false << true << 1 << "none"
                                              << "";
    }
    // Covers the separate entry point for audio that is already playing: it takes the track's
    // position and returns only a subtitle choice.
    void subtitlesFollowAudio()
    {
        QFETCH(bool, automatic);
        QFETCH(bool, follow);
        QFETCH(int, audio);
        ToolbarPreferences record;
        record.useAudioDefaults = automatic ? 1 : 0;
        record.audioDefaultId = ja;
        StoredChoiceValues stored;
        stored.audioLanguages = QStringLiteral("JA,EN");
        stored.subtitleRules = QStringLiteral("JA:EN EN:OFF");
        stored.subtitlesFollowAudio = follow ? 1 : 0;
        const MovieTracks movie{tracks("JA EN FR"), tracks("DE EN")};
        const TrackChoice choice = TrackChooser::subtitlesForAudio(movie, TrackPreferences::of(record, stored), audio);
        // QTEST compares with the column of the given name in the current row.
        QTEST(written(choice), "choice");
        QTEST(choice.reason.text(), "reason");
    }

    // The session's lists with the flags reported for them, by position.
    void tracksOfTheSession()
    {
        // The entries carry the numbers 7, 9 and 3, unrelated to their places in the lists, so the
        // checks below show that flags are assigned by position.
        SessionContents contents;
        contents.audioTracks = {TrackEntry{7, QStringLiteral("a"), QByteArray("en")},
                                TrackEntry{9, QStringLiteral("b"), std::nullopt}};
        contents.subtitleTracks = {TrackEntry{3, QStringLiteral("c"), QByteArray("jpn")}};
        // One flag value is given for two audio tracks and none for the subtitles, so short lists
        // have to be accepted. The extra bit 64 is none of the known flags and must not reach the
        // track.
        const MovieTracks movie = MovieTracks::of(contents, {TrackFlag::Default | 64}, {});
        QCOMPARE(movie.audio.size(), 2);
        QCOMPARE(movie.audio[0].language, en);
        QCOMPARE(movie.audio[0].languageText, QByteArray("en"));
        QCOMPARE(movie.audio[0].flags, TrackFlag::Default);
        // An absent language gives the index -1, which cannot collide with an entry of the table.
        QCOMPARE(movie.audio[1].language, -1);
        // The second track has no flag value of its own, which counts as no flags.
        QCOMPARE(movie.audio[1].flags, 0u);
        // The three-letter code is not in the table and gives -1 too, but its text is kept, so the
        // track can still be told from one without a language.
        QCOMPARE(movie.subtitles[0].language, -1);
        QCOMPARE(movie.subtitles[0].languageText, QByteArray("jpn"));
    }

    // Positions count from 0, the texts from 1. The rows sit on both sides of the change in
    // wording: place 5 is still spelled out as "fifth", while position 5 becomes the number 6.
    void reasonsNameTheListPosition_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("text");
        QTest::newRow("fifth audio") << 0 << 4 << "Your fifth audio language (Japanese)";
        QTest::newRow("sixth audio") << 0 << 5 << "Audio language 6 of your list (Japanese)";
        QTest::newRow("third subtitle") << 1 << 2 << "Your third subtitle language (Japanese)";
        QTest::newRow("tenth subtitle") << 1 << 9 << "Subtitle language 10 of your list (Japanese)";
    }
    void reasonsNameTheListPosition()
    {
        QFETCH(int, kind);
        QFETCH(int, position);
        // The reason is filled in by hand, without running the chooser, so list places beyond
        // those of the other rows can be tested without a long language list.
        SelectionReason reason;
        reason.code = SelectionReason::Code::PreferredLanguage;
        reason.kind = kind == 0 ? SelectionReason::Kind::Audio : SelectionReason::Kind::Subtitle;
        reason.listPosition = position;
        reason.language = ja;
        QTEST(reason.text(), "text");
    }
};

// Provides a main() with a core application only, so the tests run without a display. The
// generated .moc file has to be included after it because the Q_OBJECT class is defined in this
// source file and not in a header.
QTEST_GUILESS_MAIN(TrackChooserTest)
#include "TrackChooserTest.moc"
