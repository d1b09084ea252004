// A menu text field's whole text selected, as a person expects of a filled field: the remembered
// e-mail is selected as its field is chosen, and Ctrl+A selects any field's text. The next text
// typed replaces the selected text and Backspace empties the field; either ends the selection,
// as does the focus leaving the field.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "game/rules/screens/ui_rules.h"
#include "game/rules/text_field.h"

namespace vn {

// The focus as it is now: arriving on the e-mail field while it holds an address selects it
// whole; leaving the selected field ends its selection.
void noteTextFieldFocus(TextFieldSelection& s, MenuTextField now, const std::string& email);
// Ctrl+A in the focused field: its whole text selected, when it has any.
void selectWholeTextField(TextFieldSelection& s, MenuTextField field, const std::string& text);
// Whether the field's whole text is selected.
bool textFieldAllSelected(const TextFieldSelection& s, MenuTextField field);
// Text typed into the focused field, as appendTextInput takes it: a selected text is replaced
// by what the field takes of it, and kept when the field takes none of it.
TextInputRefusal typeIntoTextField(TextFieldSelection& s, MenuTextField field, std::string& text,
                                   std::string_view typed, std::size_t limit, TextFieldKind kind);
// Backspace in the focused field: a selected text goes whole, else the last character.
void eraseInTextField(TextFieldSelection& s, MenuTextField field, std::string& text);

}  // namespace vn
