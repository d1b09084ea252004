// A menu text field's whole text selected, as a person expects of a filled field: the remembered
// e-mail is selected as its field is chosen, and Ctrl+A selects any field's text. The next text
// typed replaces the selected text and Backspace empties the field; either ends the selection,
// as does the focus leaving the field. End and Right end it at the end of the text, Home and Left
// at its start: the caret goes there and the next letters go in at the caret.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "game/rules/screens/ui_rules.h"
#include "game/rules/text_field.h"

namespace vn {

// The keys that move the caret in a field.
enum class TextCaretKey : std::uint8_t { home, end, left, right };

// The focus as it is now: arriving on the e-mail field while it holds an address selects it
// whole; leaving the selected field ends its selection. A field arrived on has the caret at its end.
void noteTextFieldFocus(TextFieldSelection& s, MenuTextField now, const std::string& email);
// Ctrl+A in the focused field: its whole text selected, when it has any.
void selectWholeTextField(TextFieldSelection& s, MenuTextField field, const std::string& text);
// Whether the field's whole text is selected.
bool textFieldAllSelected(const TextFieldSelection& s, MenuTextField field);
// A caret key in the focused field: on a selected text it ends the selection, Home and Left with
// the caret at the start, End and Right at the end; otherwise Home and End move the caret to
// either end and Left and Right one character.
void moveTextCaret(TextFieldSelection& s, MenuTextField field, const std::string& text, TextCaretKey key);
// Text typed into the focused field, as appendTextInput takes it, in at the caret (the field's
// limit counts the text after the caret too), the caret after it: a selected text is replaced by
// what the field takes of it, and kept when the field takes none of it.
TextInputRefusal typeIntoTextField(TextFieldSelection& s, MenuTextField field, std::string& text,
                                   std::string_view typed, std::size_t limit, TextFieldKind kind);
// The characters after the caret in the focused field's text: 0 with the caret at its end.
int charactersAfterCaret(const TextFieldSelection& s, const std::string& text);
// Backspace in the focused field: a selected text goes whole, else the character before the caret.
void eraseInTextField(TextFieldSelection& s, MenuTextField field, std::string& text);

}  // namespace vn
