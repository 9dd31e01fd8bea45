#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

namespace quor::model {

// One subtitle rule, `AUDIO:SUBTITLE[|flags]`:
// - AUDIO: a language code, `*` (any audio) or `~` (audio in none of the
//   preferred audio languages);
// - SUBTITLE: a language code, `*` (any subtitle language) or `OFF`;
// - flags, after `|`, written together ("f!h"): `f` forced only, `n` not
//   forced, `h` hearing-impaired only, `!h` not hearing-impaired, `d`
//   flagged default. Every flag given applies.
// Codes and OFF are read in any case; flags go with a language or `*` only.
struct SubtitleRule {
    enum class Audio { Language, Any, NotPreferred };
    enum class Subtitle { Language, Any, Off };

    Audio audio = Audio::Any;
    int audioLanguage = -1; // table index, for Audio::Language
    Subtitle subtitle = Subtitle::Off;
    int subtitleLanguage = -1;   // table index, for Subtitle::Language
    std::uint32_t required = 0;  // TrackFlag bits a track must have
    std::uint32_t forbidden = 0; // TrackFlag bits it must not have
    QString text;                // as written, for the reason shown
    // For the rules made from the subtitle language list when none are
    // stored: the position of their language in that list (0 first); -1
    // for a rule the user wrote.
    int listPosition = -1;

    bool operator==(const SubtitleRule&) const = default;
};

// The rules of "SubtitleRules": separated by white space, tried in order.
class SubtitleRules {
public:
    // One rule of a text as parsed, where it stands in the text, and why it
    // does not parse (an English sentence for the log and the settings
    // page; empty when it parses).
    struct Parsed {
        qsizetype start = 0;
        qsizetype length = 0;
        std::optional<SubtitleRule> rule;
        QString error;
    };

    // Every rule of the text with its place, good or bad; nothing logged.
    static QList<Parsed> parseEach(const QString& text);

    // The rules that apply: those of the stored text, each bad one skipped
    // with one line in the log ("quor.choice"). No text stored (absent, or
    // nothing but white space): one rule `*:L` for each subtitle language L
    // of the list, in order.
    static QList<SubtitleRule> parse(const QString* stored, const QList<int>& subtitleLanguages);

    // One rule, or none with the reason in `error`.
    static std::optional<SubtitleRule> parseOne(const QString& text, QString* error);
};

} // namespace quor::model
