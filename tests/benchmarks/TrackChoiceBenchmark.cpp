// Time to choose the tracks of a movie with 1,000 tracks (500 audio, 500
// subtitles, in four languages with every kind of flag) under 20 subtitle
// rules, against the time to rebuild the tray menus of the same movie, which
// happens at the same moment. The rules are the slowest kind: 19 that match
// any audio and find no track, each looking through every subtitle track,
// before the one that decides. The choice includes reading the session's
// tracks; the preferences are parsed once, as when they are read.
// `--quick` takes two short blocks.

#include "Interleaved.h"

#include "model/LanguageTable.h"
#include "model/PlayerState.h"
#include "model/SettingsRecords.h"
#include "model/TrackChooser.h"
#include "tray/TrayMenus.h"

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>

using quor::model::SessionContents;
using quor::model::TrackEntry;

namespace {

constexpr int tracksOfEachKind = 500;

SessionContents movie(QList<std::uint32_t>* audioFlags, QList<std::uint32_t>* subtitleFlags)
{
    const QByteArray languages[] = {"en", "de", "fr", "ja"};
    SessionContents contents;
    for (int i = 0; i < tracksOfEachKind; ++i) {
        const QString name = QStringLiteral("Track %1").arg(i);
        contents.audioTracks.append(TrackEntry{i, name, languages[i % 4]});
        contents.subtitleTracks.append(TrackEntry{i, name, languages[(i + 1) % 4]});
        audioFlags->append(std::uint32_t(i % 32));
        subtitleFlags->append(std::uint32_t((i / 4) % 32));
    }
    return contents;
}

quor::model::TrackPreferences preferences()
{
    quor::model::ToolbarPreferences record;
    record.useAudioDefaults = 1;
    record.audioDefaultId = 52; // JA
    quor::model::StoredChoiceValues stored;
    stored.audioLanguages = QStringLiteral("JA,EN");
    stored.subtitleLanguages = QStringLiteral("EN,DE");
    QStringList rules;
    for (int i = 0; rules.size() < 19; ++i) {
        const QString code = quor::model::LanguageTable::code(i);
        if (code != u"EN" && code != u"DE" && code != u"FR" && code != u"JA") {
            rules << QStringLiteral("*:%1").arg(code);
        }
    }
    rules << QStringLiteral("*:EN|!h");
    stored.subtitleRules = rules.join(u' ');
    return quor::model::TrackPreferences::of(record, stored);
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    const bool quick = QCoreApplication::arguments().contains(QStringLiteral("--quick"));
    const int blocks = quick ? 2 : 15;
    const int rebuilds = quick ? 2 : 10;
    const int choices = quick ? 20 : 1000;

    QList<std::uint32_t> audioFlags;
    QList<std::uint32_t> subtitleFlags;
    const SessionContents contents = movie(&audioFlags, &subtitleFlags);
    const quor::model::TrackPreferences rules = preferences();
    quor::tray::TrayMenus menus;

    // Milliseconds per rebuild of the movie's menus, and per choice.
    const auto rebuild = [&] {
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < rebuilds; ++i) {
            (void)menus.build(
                contents, QStringLiteral("JA"), QStringLiteral("EN"), [](int) {}, [](int) {});
            menus.clear();
        }
        return double(timer.nsecsElapsed()) / 1e6 / rebuilds;
    };
    int decided = 0;
    const auto choose = [&] {
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < choices; ++i) {
            const auto tracks = quor::model::MovieTracks::of(contents, audioFlags, subtitleFlags);
            const quor::model::TracksChosen chosen = quor::model::TrackChooser::choose(tracks, rules);
            decided += chosen.subtitle.action == quor::model::TrackChoice::Action::Track ? 1 : 0;
        }
        return double(timer.nsecsElapsed()) / 1e6 / choices;
    };
    quor::bench::Pairs pairs;
    if (!quor::bench::interleave(blocks, rebuild, choose, &pairs)) {
        return 1;
    }
    if (decided == 0) {
        std::fprintf(stderr, "the last rule chose no subtitle track\n");
        return 1;
    }
    std::printf("tracks chosen for %d tracks and %d rules: %.1f µs; menus rebuilt: %.2f ms; the choice takes %.1f %% "
                "of the rebuild\n",
                2 * tracksOfEachKind, int(rules.rules.size()), quor::bench::median(pairs.measured) * 1000,
                quor::bench::median(pairs.reference), pairs.ratio() * 100);
    quor::bench::printFigure("tracks chosen, 1,000 tracks and 20 rules", pairs, quor::bench::Unit::Milliseconds,
                             "menus rebuilt", "under 0.05×");
    return 0;
}
