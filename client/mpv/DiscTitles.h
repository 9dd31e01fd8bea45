#pragma once

#include <optional>
#include <string>
#include <vector>

namespace quor::mpv {

// A DVD that mpv plays (`dvd://[title][/device]`, `dvdnav://` alike). mpv
// 0.35 plays a disc's titles but not its menus, so the titles are what the
// tray offers as the disc's menu entries.
struct DiscSource {
    std::string device;        // the folder, image or drive read
    bool deviceInPath = false; // named by the path rather than by mpv's option
};

// The disc that `path` plays, with `dvdDevice` (mpv's `dvd-device` option)
// standing in when the path names no device; none for anything but a DVD.
std::optional<DiscSource> discOf(const std::string& path, const std::string& dvdDevice);

struct DiscTitle {
    int number = 0; // mpv's title number: 0 for the disc's first title
    int chapters = 0;
    std::optional<int> seconds;
};

// The disc's titles in disc order; none when it cannot be read. Reads only
// the disc's information files, never its video.
std::vector<DiscTitle> readDiscTitles(const DiscSource& disc);

// "Title 2 (1:05:03, 12 chapters)"
std::string discTitleName(const DiscTitle& title);

// What mpv loads to play `number` of `disc`.
std::string discTitleUrl(const DiscSource& disc, int number);

// Menu ids count from 1 like the tracks: the title numbered n is the menu n + 1.
inline int menuId(int titleNumber)
{
    return titleNumber + 1;
}
inline int titleNumber(int menuId)
{
    return menuId - 1;
}

} // namespace quor::mpv
