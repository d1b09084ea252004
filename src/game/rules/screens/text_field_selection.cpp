#include "game/rules/screens/text_field_selection.h"

namespace vn {

void noteTextFieldFocus(TextFieldSelection& s, MenuTextField now, const std::string& email) {
    if (now == s.focused) return;
    s.focused = now;
    s.selected = now == MenuTextField::Email && !email.empty() ? MenuTextField::Email : MenuTextField::None;
}

void selectWholeTextField(TextFieldSelection& s, MenuTextField field, const std::string& text) {
    s.selected = field != MenuTextField::None && !text.empty() ? field : MenuTextField::None;
}

bool textFieldAllSelected(const TextFieldSelection& s, MenuTextField field) {
    return field != MenuTextField::None && s.selected == field;
}

TextInputRefusal typeIntoTextField(TextFieldSelection& s, MenuTextField field, std::string& text,
                                   std::string_view typed, std::size_t limit, TextFieldKind kind) {
    if (!textFieldAllSelected(s, field)) return appendTextInput(text, typed, limit, kind);
    std::string replacement;
    const TextInputRefusal refusal = appendTextInput(replacement, typed, limit, kind);
    if (!replacement.empty()) {
        text = std::move(replacement);
        s.selected = MenuTextField::None;
    }
    return refusal;
}

void eraseInTextField(TextFieldSelection& s, MenuTextField field, std::string& text) {
    if (textFieldAllSelected(s, field)) {
        text.clear();
        s.selected = MenuTextField::None;
        return;
    }
    popLastUtf8Character(text);
}

}  // namespace vn
