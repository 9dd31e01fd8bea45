#pragma once

// Writes registry keys as REGEDIT4 text: UTF-8 with CRLF line ends.
//
//   REGEDIT4
//
//   [HKEY_CURRENT_USER\Software\Quor]
//   ;@class="CONFIG"
//   @="default value"
//   "Count"=dword:0000002a
//   "Blob"=hex:01,02,03
//
// Long hex data is folded within 80 columns: the line ends with ",\" and the
// data goes on in the next line, indented by two spaces.
//
// The ";@class=" comment is our own extension: REGEDIT4 has no syntax for a
// key's class, and other readers skip comments. Values that the quoted or
// dword forms cannot carry exactly are written as hex(N) with their bytes.

#include "platform/registry/Registry.h"
#include "quorreg/KeyPath.h"

#include <string>
#include <string_view>
#include <vector>

namespace quor::quorreg {

class RegFileWriter {
public:
    RegFileWriter();

    // Appends one key with its class and values, then a blank line. Fails,
    // leaving the text as it was, on a name or class that cannot be put on
    // one line (one holding a line break).
    bool addKey(const KeyPath& key, std::string_view className, const std::vector<platform::NamedValue>& values,
                std::string& error);

    const std::string& text() const { return text_; }

private:
    static void appendValue(std::string& out, const platform::NamedValue& value);
    static void appendHex(std::string& out, std::size_t column, const std::vector<std::uint8_t>& data);

    std::string text_;
};

} // namespace quor::quorreg
