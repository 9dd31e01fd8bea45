/*
 * Turns subtitle rule text into rule values, or builds default rules from a list of subtitle
 * languages when no text is stored. The text is cut at white space and each piece is parsed alone,
 * so a bad piece yields a reason and leaves its neighbours intact. Parsing a piece only hands the
 * reason back; the step that builds the final list logs it and drops the piece. No state is kept
 * between calls.
 */
#include "model/SubtitleRules.h"

#include "model/LanguagePreferences.h"
#include "model/LanguageTable.h"
#include "model/TrackChoiceLog.h"
#include "model/TrackFlags.h"

#include <QCoreApplication>

namespace quor::model {
namespace {

// The index is written on failure too: a part that is not two units long, or is not found, leaves
// -1, the value a new rule starts with.
bool isCode(QStringView part, int* index)
{
    *index = part.size() == 2 ? LanguagePreferences::indexOfCode(part) : -1;
    return *index >= 0;
}

// Reads the flags after `|` into the rule; false with the reason otherwise.
bool readFlags(QStringView flags, SubtitleRule& rule, QString* error)
{
    if (flags.isEmpty()) {
        *error = QCoreApplication::translate("SubtitleRules", "no flags after \"|\"");
        return false;
    }
    for (qsizetype at = 0; at < flags.size(); ++at) {
        const QChar flag = flags.at(at);
        if (flag == u'f') {
            rule.required |= TrackFlag::Forced;
        } else if (flag == u'n') {
            rule.forbidden |= TrackFlag::Forced;
        } else if (flag == u'h') {
            rule.required |= TrackFlag::HearingImpaired;
        } else if (flag == u'd') {
            rule.required |= TrackFlag::Default;
        } else if (flag == u'!' && at + 1 < flags.size() && flags.at(at + 1) == u'h') {
            // Takes two characters at once. In "f!h", f requires Forced, then the step at !
            // forbids HearingImpaired and moves past the h, which would otherwise be read again as
            // a required flag. A lone ! falls through to the error.
            rule.forbidden |= TrackFlag::HearingImpaired;
            ++at;
        } else {
            *error = QCoreApplication::translate("SubtitleRules", "\"%1\" is no flag (f, n, h, !h, d)")
                         .arg(flags.mid(at).toString());
            return false;
        }
    }
    return true;
}

} // namespace

std::optional<SubtitleRule> SubtitleRules::parseOne(const QString& text, QString* error)
{
    QString reason;
    SubtitleRule rule;
    rule.text = text;
    // The first colon splits the rule: "en:de|f" gives the audio "en" and the rest "de|f", which
    // the bar then splits into "de" and "f".
    const qsizetype colon = text.indexOf(u':');
    if (colon < 0) {
        reason = QCoreApplication::translate("SubtitleRules", "no \":\" between the audio and the subtitle");
    } else {
        const QStringView audio = QStringView(text).left(colon);
        QStringView subtitle = QStringView(text).mid(colon + 1);
        const qsizetype bar = subtitle.indexOf(u'|');
        const QStringView flags = bar < 0 ? QStringView() : subtitle.mid(bar + 1);
        if (bar >= 0) {
            subtitle = subtitle.left(bar);
        }
        if (audio == u"*") {
            rule.audio = SubtitleRule::Audio::Any;
        } else if (audio == u"~") {
            rule.audio = SubtitleRule::Audio::NotPreferred;
        } else if (isCode(audio, &rule.audioLanguage)) {
            rule.audio = SubtitleRule::Audio::Language;
        } else {
            reason =
                QCoreApplication::translate("SubtitleRules", "the audio \"%1\" is no language code, \"*\" or \"~\"")
                    .arg(audio.toString());
        }
        // The first fault found is the one reported, so a wrong audio part keeps its reason and
        // the subtitle is not looked at.
        if (!reason.isEmpty()) {
            // the audio part is wrong already
        } else if (subtitle == u"*") {
            rule.subtitle = SubtitleRule::Subtitle::Any;
        } else if (subtitle.compare(u"OFF", Qt::CaseInsensitive) == 0) {
            rule.subtitle = SubtitleRule::Subtitle::Off;
            // Tests for the bar, not for flags, so "en:OFF|" is refused as well.
            if (bar >= 0) {
                reason =
                    QCoreApplication::translate("SubtitleRules", "flags go with a subtitle language, not with OFF");
            }
        } else if (isCode(subtitle, &rule.subtitleLanguage)) {
            rule.subtitle = SubtitleRule::Subtitle::Language;
        } else {
            reason = QCoreApplication::translate("SubtitleRules",
                                                 "the subtitle \"%1\" is no language code, \"*\" or \"OFF\"")
                         .arg(subtitle.toString());
        }
        // A bar with nothing after it still gets here, and readFlags rejects the empty flags.
        if (reason.isEmpty() && bar >= 0) {
            readFlags(flags, rule, &reason);
        }
    }
    // The reason is gathered locally because the caller may pass null for error. A rule filled in
    // part is dropped here.
    if (!reason.isEmpty()) {
        if (error != nullptr) {
            *error = reason;
        }
        return std::nullopt;
    }
    return rule;
}

// Places count from the start of the whole text: "*:en  ~:OFF" gives start 0, length 4 and start
// 6, length 5.
QList<SubtitleRules::Parsed> SubtitleRules::parseEach(const QString& text)
{
    QList<Parsed> rules;
    qsizetype at = 0;
    while (at < text.size()) {
        if (text.at(at).isSpace()) {
            ++at;
            continue;
        }
        qsizetype end = at;
        while (end < text.size() && !text.at(end).isSpace()) {
            ++end;
        }
        Parsed parsed;
        parsed.start = at;
        parsed.length = end - at;
        parsed.rule = parseOne(text.mid(at, end - at), &parsed.error);
        rules.append(parsed);
        at = end;
    }
    return rules;
}

// The defaults stand in only for absent or blank text. Stored text in which every rule is bad
// gives an empty list.
QList<SubtitleRule> SubtitleRules::parse(const QString* stored, const QList<int>& subtitleLanguages)
{
    QList<SubtitleRule> rules;
    if (stored == nullptr || stored->trimmed().isEmpty()) {
        for (int position = 0; position < subtitleLanguages.size(); ++position) {
            SubtitleRule rule;
            rule.audio = SubtitleRule::Audio::Any;
            rule.subtitle = SubtitleRule::Subtitle::Language;
            rule.subtitleLanguage = subtitleLanguages.at(position);
            rule.text = QStringLiteral("*:") + LanguageTable::code(rule.subtitleLanguage);
            rule.listPosition = position;
            rules.append(rule);
        }
        return rules;
    }
    const QList<Parsed> parsed = parseEach(*stored);
    for (const Parsed& each : parsed) {
        if (each.rule) {
            rules.append(*each.rule);
        } else {
            qCWarning(choiceLog, "the subtitle rule \"%s\" is skipped: %s",
                      qUtf8Printable(stored->mid(each.start, each.length)), qUtf8Printable(each.error));
        }
    }
    return rules;
}

} // namespace quor::model
