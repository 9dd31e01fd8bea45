#pragma once

// The movie that `quorctl play` reports, read from its JSON description
// (the format is in README.md in this folder).

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

namespace quor::quorctl {

struct TrackEntry {
    std::int32_t id = 0;
    QString name;
    QString language;
    // The flags the second interface reports (1 default, 2 forced,
    // 4 hearing-impaired, 8 audio description, 16 commentary); none: not sent.
    std::optional<std::uint32_t> flags;
};

struct NavigationEntry {
    std::int32_t id = 0;
    QString name;
};

struct MovieDescription {
    std::optional<QString> title;
    std::optional<std::int32_t> duration; // seconds
    std::optional<qint64> fileSize;       // bytes
    QList<TrackEntry> audioTracks;
    QList<TrackEntry> subtitleTracks;
    QList<NavigationEntry> menus;
    QList<NavigationEntry> chapters;
    std::optional<QByteArray> metadata; // the blob to hand over
    // Sent through the second interface when present.
    std::optional<QString> movieKey;
    std::optional<QString> seriesKey;
    std::optional<QString> fileName;

    bool usesSecondInterface() const;
};

// Reads a description. A metadata file named in it is read relative to
// `baseDirectory`. False with a message that says where the fault is.
bool parseMovie(const QByteArray& json, const QString& baseDirectory, MovieDescription* movie, QString* error);

} // namespace quor::quorctl
