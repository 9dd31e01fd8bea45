/*
 * Recognises a DVD in a playback path, lists the disc's titles through libdvdread and builds the
 * name and URL for each. discOf() yields the source that readDiscTitles() opens and discTitleUrl()
 * turns back into a path. Title numbers count from zero throughout; discTitleName() alone adds one
 * for display. A disc that cannot be read gives an empty list, while a title whose running time
 * cannot be found stays listed without it.
 */
#include "mpv/DiscTitles.h"

#include <dvdread/dvd_reader.h>
#include <dvdread/ifo_read.h>

#include <cstdarg>
#include <cstdio>
#include <memory>

namespace quor::mpv {

namespace {

constexpr const char* kSchemes[] = {"dvd://", "dvdnav://"};

// libdvdread writes its findings (a missing decryption library, a folder
// that is not a drive) to the terminal unless given a logger; in mpv's
// terminal those lines are noise.
void ignoreLog(void*, dvd_logger_level_t, const char*, va_list) {}

struct ReaderClose {
    void operator()(dvd_reader_t* reader) const { DVDClose(reader); }
};
struct IfoClose {
    void operator()(ifo_handle_t* ifo) const { ifoClose(ifo); }
};
using Reader = std::unique_ptr<dvd_reader_t, ReaderClose>;
using Ifo = std::unique_ptr<ifo_handle_t, IfoClose>;

// Each half of the byte holds one decimal digit: 0x59 gives 5 * 10 + 9 = 59.
int fromBcd(std::uint8_t value)
{
    return (value >> 4) * 10 + (value & 0x0f);
}

// The running time of the title's first program chain, which is the title's
// own for the discs authored the usual way (one chain per title).
std::optional<int> titleSeconds(dvd_reader_t* reader, const title_info_t& title)
{
    const Ifo set(ifoOpen(reader, title.title_set_nr));
    // vts_ttn counts from 1 within its title set, so zero or a number past the table would index
    // outside it.
    if (!set || set->vts_ptt_srpt == nullptr || set->vts_pgcit == nullptr || title.vts_ttn == 0 ||
        title.vts_ttn > set->vts_ptt_srpt->nr_of_srpts) {
        return std::nullopt;
    }
    const ttu_t& parts = set->vts_ptt_srpt->title[title.vts_ttn - 1];
    if (parts.nr_of_ptts == 0 || parts.ptt == nullptr) {
        return std::nullopt;
    }
    // The first chapter names the program chain, also counted from 1, hence the range check and
    // the `chain - 1` below.
    const int chain = parts.ptt[0].pgcn;
    if (chain < 1 || chain > set->vts_pgcit->nr_of_pgci_srp || set->vts_pgcit->pgci_srp[chain - 1].pgc == nullptr) {
        return std::nullopt;
    }
    const dvd_time_t& time = set->vts_pgcit->pgci_srp[chain - 1].pgc->playback_time;
    // The frame part of the time is dropped.
    return fromBcd(time.hour) * 3600 + fromBcd(time.minute) * 60 + fromBcd(time.second);
}

// 3725 seconds become "1:02:05", 125 become "2:05".
std::string clock(int seconds)
{
    char text[32];
    if (seconds >= 3600) {
        std::snprintf(text, sizeof text, "%d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
    } else {
        std::snprintf(text, sizeof text, "%d:%02d", seconds / 60, seconds % 60);
    }
    return text;
}

} // namespace

std::optional<DiscSource> discOf(const std::string& path, const std::string& dvdDevice)
{
    for (const char* scheme : kSchemes) {
        const std::string prefix(scheme);
        if (path.compare(0, prefix.size(), prefix) != 0) {
            continue;
        }
        // dvd://[title][/device]: the device follows the first slash.
        const std::string rest = path.substr(prefix.size());
        const std::size_t slash = rest.find('/');
        if (slash != std::string::npos && slash + 1 < rest.size()) {
            return DiscSource{rest.substr(slash + 1), true};
        }
        return DiscSource{dvdDevice.empty() ? std::string("/dev/dvd") : dvdDevice, false};
    }
    return std::nullopt;
}

std::vector<DiscTitle> readDiscTitles(const DiscSource& disc)
{
    dvd_logger_cb logger{ignoreLog};
    const Reader reader(DVDOpen2(nullptr, &logger, disc.device.c_str()));
    if (!reader) {
        return {};
    }
    // File 0 is the disc's video manager, which holds the table of all titles. Declared after the
    // reader, it is closed before it.
    const Ifo manager(ifoOpen(reader.get(), 0));
    if (!manager || manager->tt_srpt == nullptr) {
        return {};
    }
    std::vector<DiscTitle> titles;
    for (int i = 0; i < manager->tt_srpt->nr_of_srpts; ++i) {
        const title_info_t& info = manager->tt_srpt->title[i];
        titles.push_back({i, info.nr_of_ptts, titleSeconds(reader.get(), info)});
    }
    return titles;
}

std::string discTitleName(const DiscTitle& title)
{
    std::string name = "Title " + std::to_string(title.number + 1) + " (";
    if (title.seconds) {
        name += clock(*title.seconds) + ", ";
    }
    name += std::to_string(title.chapters) + (title.chapters == 1 ? " chapter)" : " chapters)");
    return name;
}

std::string discTitleUrl(const DiscSource& disc, int number)
{
    const std::string url = "dvd://" + std::to_string(number);
    return disc.deviceInPath ? url + "/" + disc.device : url;
}

} // namespace quor::mpv
