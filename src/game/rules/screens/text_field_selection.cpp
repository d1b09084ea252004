/*
 * Holds the rules for editing one focused menu field: a caret, a whole-text selection, and what
 * typing, Backspace and the caret keys do to them. The caller owns both the TextFieldSelection and
 * the text, and passes them in together on each call. Editing first asks whether the whole field
 * is selected; if it is not, the stored caret is clamped to the text and the work happens there.
 * The caret counts bytes, and steps go by whole UTF-8 characters.
 */
#include "game/rules/screens/text_field_selection.h"

#include <algorithm>

#include "core/utf8_cut.h"
#include "game/rules/screens/utf8_text.h"

namespace vn {

namespace {

// The stored caret can lie past the text, as the end mark or after the text got shorter, so reads
// clamp it.
std::size_t caretIn(const TextFieldSelection& s, const std::string& text) { return std::min(s.caret, text.size()); }

// The start of the character that ends at `at`.
std::size_t characterBefore(const std::string& text, std::size_t at) {
    if (at == 0) return 0;
    // Steps back over continuation bytes to the lead byte: in "aé" (3 bytes) from 3 it passes 2
    // and returns 1.
    std::size_t before = at - 1;
    while (before > 0 && utf8ContinuationByte(static_cast<unsigned char>(text[before]))) --before;
    return before;
}

// The caret at `at`, kept as the end when it is there: letters typed at the end stay at the end
// whatever the text becomes.
void placeCaret(TextFieldSelection& s, const std::string& text, std::size_t at) {
    s.caret = at >= text.size() ? TEXT_CARET_AT_END : at;
}

}  // namespace

void noteTextFieldFocus(TextFieldSelection& s, MenuTextField now, const std::string& email) {
    // A repeated call with the same focus must change nothing, or it would undo the caret and
    // selection made since.
    if (now == s.focused) return;
    s.focused = now;
    s.selected = now == MenuTextField::Email && !email.empty() ? MenuTextField::Email : MenuTextField::None;
    s.caret = TEXT_CARET_AT_END;
}

void selectWholeTextField(TextFieldSelection& s, MenuTextField field, const std::string& text) {
    s.selected = field != MenuTextField::None && !text.empty() ? field : MenuTextField::None;
    s.caret = TEXT_CARET_AT_END;
}

bool textFieldAllSelected(const TextFieldSelection& s, MenuTextField field) {
    return field != MenuTextField::None && s.selected == field;
}

void moveTextCaret(TextFieldSelection& s, MenuTextField field, const std::string& text, TextCaretKey key) {
    const bool towardStart = key == TextCaretKey::home || key == TextCaretKey::left;
    if (textFieldAllSelected(s, field)) {
        s.selected = MenuTextField::None;
        placeCaret(s, text, towardStart ? 0 : text.size());
        return;
    }
    const std::size_t at = caretIn(s, text);
    switch (key) {
        case TextCaretKey::home: placeCaret(s, text, 0); break;
        case TextCaretKey::end: placeCaret(s, text, text.size()); break;
        case TextCaretKey::left: placeCaret(s, text, characterBefore(text, at)); break;
        case TextCaretKey::right: placeCaret(s, text, at + utf8CharBytes(text, at)); break;
    }
}

TextInputRefusal typeIntoTextField(TextFieldSelection& s, MenuTextField field, std::string& text,
                                   std::string_view typed, std::size_t limit, TextFieldKind kind) {
    if (!textFieldAllSelected(s, field)) {
        const std::size_t at = caretIn(s, text);
        if (at == text.size()) {
            s.caret = TEXT_CARET_AT_END;
            return appendTextInput(text, typed, limit, kind);
        }
        // What comes after the caret keeps its room in the field.
        const std::string after = text.substr(at);
        // The tail is measured in the limit's own unit: with a callsign limit of 28 and 3
        // characters after the caret, the part before it may grow to 25.
        const std::size_t afterRoom = kind == TextFieldKind::Callsign ? utf8CharCount(after) : after.size();
        std::string before = text.substr(0, at);
        const TextInputRefusal refusal =
            appendTextInput(before, typed, limit > afterRoom ? limit - afterRoom : 0, kind);
        // Taken from what was really inserted, so refused characters do not push the caret too
        // far.
        s.caret = before.size();
        text = before + after;
        return refusal;
    }
    std::string replacement;
    const TextInputRefusal refusal = appendTextInput(replacement, typed, limit, kind);
    // If nothing was taken, the old text and its selection both stay.
    if (!replacement.empty()) {
        text = std::move(replacement);
        s.selected = MenuTextField::None;
        s.caret = TEXT_CARET_AT_END;
    }
    return refusal;
}

int charactersAfterCaret(const TextFieldSelection& s, const std::string& text) {
    return static_cast<int>(utf8CharCount(std::string_view(text).substr(caretIn(s, text))));
}

void eraseInTextField(TextFieldSelection& s, MenuTextField field, std::string& text) {
    if (textFieldAllSelected(s, field)) {
        text.clear();
        s.selected = MenuTextField::None;
        s.caret = TEXT_CARET_AT_END;
        return;
    }
    const std::size_t at = caretIn(s, text);
    if (at == text.size()) {
        // The caret needs no change here, since caretIn clamps it to the shorter text.
        popLastUtf8Character(text);
        return;
    }
    const std::size_t from = characterBefore(text, at);
    text.erase(from, at - from);
    s.caret = from;
}

}  // namespace vn
