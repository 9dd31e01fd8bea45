#pragma once

#include "model/PlayerState.h"

#include <QByteArray>
#include <QString>

namespace quor::bench {

// A movie of `entries` menu entries, spread evenly over its audio tracks,
// subtitle tracks, menus and chapters, in four languages.
inline model::SessionContents menuContents(int entries)
{
    const QByteArray languages[] = {"EN", "DE", "FR", "JA"};
    model::SessionContents movie;
    for (int i = 0; i < entries / 4; ++i) {
        const QString name = QStringLiteral("Entry %1").arg(i);
        movie.audioTracks.append(model::TrackEntry{i, name, languages[i % 4]});
        movie.subtitleTracks.append(model::TrackEntry{i, name, languages[(i + 1) % 4]});
        movie.menus.append(model::NavigationEntry{i, name});
        movie.chapters.append(model::NavigationEntry{i, name});
    }
    return movie;
}

} // namespace quor::bench
