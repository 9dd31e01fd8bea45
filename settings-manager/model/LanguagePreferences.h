#pragma once

#include <QList>
#include <QString>
#include <QStringView>

namespace quor::model {

// The ordered lists of preferred audio and subtitle languages, as stored in
// "AudioLanguages" / "SubtitleLanguages": codes of the LanguageTable
// separated by commas, first choice first ("JA,EN"). Each list goes with the
// index stored beside it ("AudioDefaultId" / "SubtitleDefaultId"), which
// older programs read and write alone; the index wins over the list's first
// entry. Reading never changes what is stored.
class LanguagePreferences {
public:
    // What to store for a list: the text of the list value and the index to
    // write beside it (the first entry's; unchanged for an empty list).
    struct Stored {
        QString text;
        int defaultIndex = -1;
    };

    // The list the user prefers, as table indexes in priority order:
    // - no list stored (absent): the one language at `defaultIndex`;
    // - a list whose first entry is not `defaultIndex`: `defaultIndex` first,
    //   then the rest of the list without it;
    // - codes not in the table are skipped, each with one line in the log
    //   ("quor.choice"); codes are read in any case, spaces around them and
    //   empty entries are ignored, a repeated code counts once.
    // A `defaultIndex` outside the table is no preference: the list stands
    // as stored (an absent one is empty).
    static QList<int> parse(const QString* stored, int defaultIndex);

    static Stored toStored(const QList<int>& languages, int currentDefaultIndex);

    // The table index of a code ("EN", "en"), or -1.
    static int indexOfCode(QStringView code);
    // The table index of a track's reported language, compared as the tray
    // always has: the 8-bit text upper-cased against the codes; -1 for a
    // text that is no code of the table ("eng").
    static int indexOfTrackLanguage(const QByteArray& language);
};

} // namespace quor::model
