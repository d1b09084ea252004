// A menu screen's text fields by name, the one whose whole text is selected and where the caret
// stands: what the game's state keeps of them. The rules over them are screens/ui_rules.h and
// screens/text_field_selection.h.
#pragma once

#include <cstddef>
#include <string>

namespace vn {

enum class MenuTextField { None, Email, Password, Callsign, Chat };

// The caret after the last character of the text, however long it is.
inline constexpr std::size_t TEXT_CARET_AT_END = std::string::npos;

struct TextFieldSelection {
    MenuTextField selected = MenuTextField::None;  // the field whose whole text is selected
    MenuTextField focused = MenuTextField::None;   // the field that had the focus when last looked at
    // Where the next letters go in the focused field, in bytes from its start; at or past the
    // text's end (the text changed under it) it is the end.
    std::size_t caret = TEXT_CARET_AT_END;
};

}  // namespace vn
