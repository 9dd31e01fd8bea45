#pragma once

#include <QString>

namespace quor::model {

// Why a track of one kind plays, as the tray's tool tip and the clients are
// told. text() is in the interface language (translation context
// "SelectionReason"; language names in the settings dialog's context).
struct SelectionReason {
    enum class Code {
        None,                // no track of that kind
        RememberedForMovie,  // the user's choice the last time this movie played
        RememberedForSeries, // the language the user chose for another movie of the series
        PreferredLanguage,   // the n-th language of the user's list (listPosition, language)
        Rule,                // a subtitle rule the user wrote (rule)
        FileDefault,         // no preference matched: the track the file flags default
        FirstTrack,          // no preference matched and none is flagged: the first
        ChosenInPlayer,      // nothing was chosen for the player: what it plays stands
        ChosenInMenu,        // the user picked it in the tray
    };
    enum class Kind { Audio, Subtitle };

    Code code = Code::None;
    Kind kind = Kind::Audio;
    int listPosition = -1; // 0 for the first language of the list
    int language = -1;     // table index
    QString rule;          // as the user wrote it

    QString text() const;
    bool operator==(const SelectionReason&) const = default;
};

} // namespace quor::model
