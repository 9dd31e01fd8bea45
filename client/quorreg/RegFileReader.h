#pragma once

// Reads REGEDIT4 text as RegFileWriter writes it, and the forms other
// writers use: files without our ";@class=" comments, key deletions
// "[-HKEY_...\path]", value deletions "name"=-, LF or CRLF line ends, hex
// lines folded with a trailing "\". The whole text is read before anything is
// applied, so a malformed line can be reported with nothing changed.

#include "platform/registry/Registry.h"
#include "quorreg/KeyPath.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quor::quorreg {

struct RegFileValue {
    std::string name; // "" is the default value
    bool remove = false;
    platform::Value value;
};

struct RegFileKey {
    KeyPath key;
    bool remove = false; // delete the key tree; no class, no values
    std::string className;
    std::vector<RegFileValue> values;
};

struct RegFileError {
    std::size_t line = 0; // 1-based
    std::string message;
};

class RegFileReader {
public:
    // False on the first malformed line; error() then tells which and why.
    bool read(std::string_view text);

    const std::vector<RegFileKey>& keys() const { return keys_; }
    const RegFileError& error() const { return error_; }

private:
    bool readLine(std::string_view line);
    bool readKeyLine(std::string_view line);
    bool readClassLine(std::string_view line);
    bool readValueLine(std::string_view line);
    bool readData(std::string_view text, RegFileValue& value);
    bool fail(std::string message);

    std::vector<RegFileKey> keys_;
    RegFileError error_;
    std::size_t lineNumber_ = 0;
    bool classAllowed_ = false;
};

} // namespace quor::quorreg
