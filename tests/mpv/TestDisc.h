#pragma once

#include <QString>

namespace quor::test {

// True when dvdauthor can be run.
bool dvdauthorAvailable();

// A small DVD folder made in `dir` with ffmpeg and dvdauthor: a first-play
// menu and two titles of 1 s (two chapters) and 2 s (one chapter). Answers
// the folder (what `--dvd-device` or a `dvd://` path names), empty when a
// tool failed (`errors` then says why).
QString makeTestDisc(const QString& dir, QString* errors);

} // namespace quor::test
