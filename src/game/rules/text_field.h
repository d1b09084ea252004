// A menu screen's text fields by name, and the one whose whole text is selected: what the game's
// state keeps of them. The rules over them are screens/ui_rules.h and screens/text_field_selection.h.
#pragma once

namespace vn {

enum class MenuTextField { None, Email, Password, Callsign, Chat };

struct TextFieldSelection {
    MenuTextField selected = MenuTextField::None;  // the field whose whole text is selected
    MenuTextField focused = MenuTextField::None;   // the field that had the focus when last looked at
};

}  // namespace vn
