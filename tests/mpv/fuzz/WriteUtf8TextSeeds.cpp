// Writes the seed corpus of the plug-in's UTF-8 fuzz target into the folder
// given, one file per seed: two bytes of bound (little-endian), then the text.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// Puts the bound in front of the text, low byte first, so 1024 becomes the bytes 00 04 and 255
// becomes FF 00. main() builds its table of named seeds with this and writes each to a file of its
// own in the folder, replacing one of the same name.
std::string seed(unsigned bound, const std::string& text)
{
    return std::string{static_cast<char>(bound & 0xFF), static_cast<char>(bound >> 8)} + text;
}

std::string repeated(const std::string& piece, int times)
{
    std::string text;
    for (int i = 0; i < times; ++i) {
        text += piece;
    }
    return text;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    // Texts with NULs inside are given with their length, 8 and 7 bytes here, because a plain
    // literal would end at its first NUL.
    const std::vector<std::pair<std::string, std::string>> seeds = {
        {"nuls-before-a-title", seed(255, std::string(1020, '\0') + "The Long Voyage")},
        {"nuls-between-characters", seed(3, std::string("a\0b\0\0c\0d", 8))},
        {"nul-inside-a-sequence", seed(4, std::string("\xC3\0\xA9\xE6\x97\0\x85", 7))},
        {"two-hundred-emoji", seed(255, repeated("\xF0\x9F\x8E\xAC", 200))},
        {"sequence-across-four-bytes-a-character", seed(2, "abcdefg\xE6\x97\x85z")},
        {"bad-bytes", seed(3, "\xFF\xC0\xAF\xED\xA0\x80\xF4\x90\x80\x80z")},
        {"truncated-at-the-end", seed(1024, "a\xE6\x97")},
        {"latin-1", seed(1024, "M\xFC"
                               "nchen")},
        {"nothing-kept", seed(0, "abc")},
    };
    const std::filesystem::path folder(argv[1]);
    std::error_code error;
    // The error is not looked at here: a folder that could not be made shows when the first file
    // fails to be written.
    std::filesystem::create_directories(folder, error);
    for (const auto& [name, bytes] : seeds) {
        std::ofstream file(folder / (name + ".seed"), std::ios::binary | std::ios::trunc);
        if (!file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
            std::fprintf(stderr, "cannot write %s\n", (folder / name).c_str());
            return 1;
        }
    }
    return 0;
}
