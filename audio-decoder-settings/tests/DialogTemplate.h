#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// An extended dialog template (DLGTEMPLATEEX) as a resource holds it.
struct DialogItem {
    int id = 0;
    std::wstring className; // predefined classes by name: "Button", "Static", "ComboBox", ...
    std::wstring text;      // a resource ordinal as "#128"
    short x = 0, y = 0, cx = 0, cy = 0;
    DWORD style = 0;
    DWORD exStyle = 0;
};

struct DialogTemplate {
    DWORD style = 0;
    DWORD exStyle = 0;
    short x = 0, y = 0, cx = 0, cy = 0;
    std::wstring caption;
    WORD pointSize = 0;
    std::wstring typeface;
    std::vector<DialogItem> items;
};

// Reads the template from the resource's bytes; nothing when they are not
// a well-formed extended template.
std::optional<DialogTemplate> parseDialogTemplate(std::string_view bytes);
