/*
 * Turns the bytes of an extended dialog template into a DialogTemplate with its items.
 * parseDialogTemplate reads the fields in stored order, even those it drops, because each read
 * moves the Reader's single offset on to the next field. Reader does not stop at a short input but
 * records it in ok_, which is checked in the item loop and once more before the result is
 * returned.
 */
#include "DialogTemplate.h"

#include <cstring>

namespace {

// Reads the template's little-endian fields in order, failing softly at the end.
class Reader {
public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}

    bool ok() const { return ok_; }

    template <typename T> T read()
    {
        T value{};
        // Past the end the value is zero and the offset stays. ok_ is never set back, so a later,
        // smaller read that still fits cannot hide the failure.
        if (offset_ + sizeof value > bytes_.size()) {
            ok_ = false;
            return value;
        }
        std::memcpy(&value, bytes_.data() + offset_, sizeof value);
        offset_ += sizeof value;
        return value;
    }

    std::wstring string()
    {
        std::wstring text;
        for (WORD unit = read<WORD>(); ok_ && unit != 0; unit = read<WORD>()) {
            text.push_back(static_cast<wchar_t>(unit));
        }
        return text;
    }

    // A name or an ordinal (0xFFFF, then the number), the ordinal as "#n".
    std::wstring nameOrOrdinal()
    {
        const WORD first = read<WORD>();
        if (first == 0xFFFF) {
            return L"#" + std::to_wstring(read<WORD>());
        }
        if (first == 0) {
            return {};
        }
        // The unit just read was the first character, so string() has to read it again.
        offset_ -= sizeof first;
        return string();
    }

    // Rounds up to a multiple of 4 from the start of the bytes: 26 becomes 28, and 28 stays.
    void alignToDword() { offset_ = (offset_ + 3) & ~std::size_t{3}; }
    void skip(std::size_t count) { offset_ += count; }

private:
    std::string_view bytes_;
    std::size_t offset_ = 0;
    bool ok_ = true;
};

// "#130" is 0x82 and gives names[2], Static; other names pass through unchanged.
std::wstring predefinedClass(const std::wstring& name)
{
    static const wchar_t* const names[] = {L"Button", L"Edit", L"Static", L"ListBox", L"ScrollBar", L"ComboBox"};
    for (int ordinal = 0x80; ordinal <= 0x85; ++ordinal) {
        if (name == L"#" + std::to_wstring(ordinal)) {
            return names[ordinal - 0x80];
        }
    }
    return name;
}

} // namespace

std::optional<DialogTemplate> parseDialogTemplate(std::string_view bytes)
{
    Reader reader(bytes);
    // Empty input fails here too, since a read past the end gives 0.
    if (reader.read<WORD>() != 1 || reader.read<WORD>() != 0xFFFF) {
        return std::nullopt;
    }
    DialogTemplate dialog;
    reader.read<DWORD>(); // help id
    dialog.exStyle = reader.read<DWORD>();
    dialog.style = reader.read<DWORD>();
    const WORD count = reader.read<WORD>();
    dialog.x = reader.read<short>();
    dialog.y = reader.read<short>();
    dialog.cx = reader.read<short>();
    dialog.cy = reader.read<short>();
    reader.nameOrOrdinal(); // menu
    reader.nameOrOrdinal(); // window class
    dialog.caption = reader.string();
    // These fields exist only with DS_SETFONT; reading them without it would shift everything
    // after.
    if (dialog.style & DS_SETFONT) {
        dialog.pointSize = reader.read<WORD>();
        reader.read<WORD>(); // weight
        reader.read<BYTE>(); // italic
        reader.read<BYTE>(); // character set
        dialog.typeface = reader.string();
    }
    for (WORD index = 0; index < count && reader.ok(); ++index) {
        reader.alignToDword();
        DialogItem item;
        reader.read<DWORD>(); // help id
        item.exStyle = reader.read<DWORD>();
        item.style = reader.read<DWORD>();
        item.x = reader.read<short>();
        item.y = reader.read<short>();
        item.cx = reader.read<short>();
        item.cy = reader.read<short>();
        // An id stored as 0xFFFFFFFF becomes -1.
        item.id = static_cast<int>(reader.read<DWORD>());
        item.className = predefinedClass(reader.nameOrOrdinal());
        item.text = reader.nameOrOrdinal();
        reader.skip(reader.read<WORD>()); // creation data
        dialog.items.push_back(item);
    }
    if (!reader.ok()) {
        return std::nullopt;
    }
    return dialog;
}
