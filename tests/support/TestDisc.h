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

// True when the tools of makeMenuDisc can be run (dvdauthor, spumux,
// genisoimage).
bool menuDiscToolsAvailable();

// A DVD with an interactive menu, made in `dir/menu-disc` with ffmpeg,
// spumux, dvdauthor and genisoimage. The disc starts in its menu (a still
// picture, dark blue, with two white buttons "Title 1" above "Title 2";
// button 1 is highlighted first, DOWN highlights button 2, UP button 1).
// Button 1 plays title 1, `firstSeconds` of ffmpeg's test picture with a
// chapter mark at half its length (two chapters); button 2 plays title 2,
// `secondSeconds` of colour bars (one chapter). Each title returns to the menu
// at its end. Both titles are in one title set whose audio track is English.
// In VLC the menu is title 0, the two titles are 1 and 2.
struct MenuDisc {
    QString folder; // the VIDEO_TS folder's parent: `dvd:///folder`
    QString image;  // the same disc as an ISO image (`genisoimage -dvd-video`)
};
MenuDisc makeMenuDisc(const QString& dir, QString* errors, int firstSeconds = 1, int secondSeconds = 2);

} // namespace quor::test
