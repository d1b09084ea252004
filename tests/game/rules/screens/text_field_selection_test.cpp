// A menu text field's whole text selected: chosen with a remembered address in it, or by Ctrl+A;
// what is typed next replaces it, Backspace empties it, and leaving the field ends it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/rules/screens/text_field_selection.h"

namespace vn {
namespace {

TEST(TextFieldSelection, ChoosingTheEmailFieldSelectsTheAddressInIt) {
    struct Case {
        const char* name;
        MenuTextField from, to;
        const char* email;
        MenuTextField selected;
    };
    const Case cases[] = {
        {"onto the e-mail with an address", MenuTextField::None, MenuTextField::Email, "pilot@vantrel.test",
         MenuTextField::Email},
        {"onto the e-mail left empty", MenuTextField::None, MenuTextField::Email, "", MenuTextField::None},
        {"back to the e-mail from the password", MenuTextField::Password, MenuTextField::Email, "a@b.c",
         MenuTextField::Email},
        {"onto the password", MenuTextField::Email, MenuTextField::Password, "a@b.c", MenuTextField::None},
        {"onto the callsign", MenuTextField::None, MenuTextField::Callsign, "a@b.c", MenuTextField::None},
        {"off every field", MenuTextField::Email, MenuTextField::None, "a@b.c", MenuTextField::None},
    };
    for (const Case& c : cases) {
        TextFieldSelection s;
        s.focused = c.from;
        s.selected = c.from;
        noteTextFieldFocus(s, c.to, c.email);
        EXPECT_EQ(s.selected, c.selected) << c.name;
        EXPECT_EQ(s.focused, c.to) << c.name;
    }
}

// The focus staying on the field keeps what was done there: typed over, the address stays typed.
TEST(TextFieldSelection, TheFocusStayingOnTheFieldSelectsNothingAgain) {
    TextFieldSelection s;
    std::string email = "old@vantrel.test";
    noteTextFieldFocus(s, MenuTextField::Email, email);
    typeIntoTextField(s, MenuTextField::Email, email, "n", EMAIL_INPUT_MAX, TextFieldKind::Plain);
    noteTextFieldFocus(s, MenuTextField::Email, email);
    typeIntoTextField(s, MenuTextField::Email, email, "ew", EMAIL_INPUT_MAX, TextFieldKind::Plain);
    EXPECT_EQ(email, "new");
}

TEST(TextFieldSelection, TypingAndBackspaceOnASelectedText) {
    struct Case {
        const char* name;
        bool selectAll;
        bool backspace;
        const char* typed;
        const char* text;
        bool stillSelected;
    };
    const Case cases[] = {
        {"typed over a selected text", true, false, "x", "x", false},
        {"typed after an unselected text", false, false, "x", "old@b.cx", false},
        {"Backspace on a selected text", true, true, "", "", false},
        {"Backspace on an unselected text", false, true, "", "old@b.", false},
        // Nothing the field takes: the selected text stays, and stays selected.
        {"a character the font lacks over a selected text", true, false, "\xE2\x98\x83", "old@b.c", true},
        {"a control character over a selected text", true, false, "\x01", "old@b.c", true},
    };
    for (const Case& c : cases) {
        TextFieldSelection s;
        s.focused = MenuTextField::Email;
        std::string text = "old@b.c";
        if (c.selectAll) selectWholeTextField(s, MenuTextField::Email, text);
        if (c.backspace) {
            eraseInTextField(s, MenuTextField::Email, text);
        } else {
            typeIntoTextField(s, MenuTextField::Email, text, c.typed, EMAIL_INPUT_MAX, TextFieldKind::Plain);
        }
        EXPECT_EQ(text, c.text) << c.name;
        EXPECT_EQ(textFieldAllSelected(s, MenuTextField::Email), c.stillSelected) << c.name;
    }
}

// Ctrl+A selects the text of the field it is pressed in, and only that field's; an empty field
// has nothing to select.
TEST(TextFieldSelection, SelectingAllHoldsForTheFieldItWasPressedIn) {
    TextFieldSelection s;
    std::string password = "first";
    selectWholeTextField(s, MenuTextField::Password, password);
    EXPECT_TRUE(textFieldAllSelected(s, MenuTextField::Password));
    EXPECT_FALSE(textFieldAllSelected(s, MenuTextField::Email));
    std::string email = "a@b.c";
    typeIntoTextField(s, MenuTextField::Email, email, "d", EMAIL_INPUT_MAX, TextFieldKind::Plain);
    EXPECT_EQ(email, "a@b.cd");
    typeIntoTextField(s, MenuTextField::Password, password, "second", PASSWORD_INPUT_MAX, TextFieldKind::Plain);
    EXPECT_EQ(password, "second");

    std::string empty;
    selectWholeTextField(s, MenuTextField::Callsign, empty);
    EXPECT_FALSE(textFieldAllSelected(s, MenuTextField::Callsign));
}

// The keys of a field, one at a time, from the focus arriving on it: "End", "Home", "Left", "Right",
// "Ctrl+A" and "Backspace" are keys, anything else is text typed.
std::string afterKeys(MenuTextField field, std::string text, const std::vector<std::string>& keys,
                      std::size_t limit, TextFieldKind kind) {
    TextFieldSelection s;
    noteTextFieldFocus(s, field, field == MenuTextField::Email ? text : std::string());
    for (const std::string& key : keys) {
        if (key == "End") {
            moveTextCaret(s, field, text, TextCaretKey::end);
        } else if (key == "Home") {
            moveTextCaret(s, field, text, TextCaretKey::home);
        } else if (key == "Left") {
            moveTextCaret(s, field, text, TextCaretKey::left);
        } else if (key == "Right") {
            moveTextCaret(s, field, text, TextCaretKey::right);
        } else if (key == "Ctrl+A") {
            selectWholeTextField(s, field, text);
        } else if (key == "Backspace") {
            eraseInTextField(s, field, text);
        } else {
            typeIntoTextField(s, field, text, key, limit, kind);
        }
    }
    return text;
}

// End and Right end a selection at the end of the text, Home and Left at its start, and the next
// letters go where the caret is; without a selection the keys move the caret, Backspace takes the
// character before it, and a field's limit counts the text after it.
TEST(TextFieldSelection, TheCaretKeysEndTheSelectionAndTheLettersGoInAtTheCaret) {
    const std::string email = "pilot@vantrel.test";
    const struct {
        const char* name;
        MenuTextField field;
        std::string text;
        std::vector<std::string> keys;
        std::string expected;
    } cases[] = {
        {"the remembered address, End, X", MenuTextField::Email, email, {"End", "X"}, email + "X"},
        {"the remembered address, Right, Y", MenuTextField::Email, email, {"Right", "Y"}, email + "Y"},
        {"Ctrl+A, Right, Y", MenuTextField::Email, email, {"End", "Ctrl+A", "Right", "Y"}, email + "Y"},
        {"the remembered address, Home, X", MenuTextField::Email, email, {"Home", "X"}, "X" + email},
        {"the remembered address, Left, X then Y", MenuTextField::Email, email, {"Left", "X", "Y"}, "XY" + email},
        {"the remembered address typed over", MenuTextField::Email, email, {"Z"}, "Z"},
        {"End, two to the left, Q", MenuTextField::Email, email, {"End", "Left", "Left", "Q"},
         "pilot@vantrel.teQst"},
        {"Home, Right, Backspace", MenuTextField::Email, email, {"Home", "Right", "Backspace"}, "ilot@vantrel.test"},
        {"Home, Backspace: nothing before the caret", MenuTextField::Email, email, {"Home", "Backspace"}, email},
        {"End, Backspace", MenuTextField::Email, email, {"End", "Backspace"}, "pilot@vantrel.tes"},
        {"Right past the end stays there", MenuTextField::Password, "ab", {"Right", "Right", "c"}, "abc"},
        {"Left past the start stays there", MenuTextField::Password, "ab", {"Left", "Left", "Left", "c"}, "cab"},
        {"a callsign one short of full takes one letter at its start", MenuTextField::Callsign,
         std::string(CALLSIGN_INPUT_MAX - 1, 'K'), {"Home", "XY"}, "X" + std::string(CALLSIGN_INPUT_MAX - 1, 'K')},
        {"Left over a two-byte letter steps it whole", MenuTextField::Chat, "caf\xC3\xA9", {"Left", "s"},
         "cafs\xC3\xA9"},
        {"Backspace before a two-byte letter takes it whole", MenuTextField::Chat, "caf\xC3\xA9!",
         {"Left", "Backspace"}, "caf!"},
    };
    for (const auto& c : cases) {
        const std::size_t limit = c.field == MenuTextField::Callsign ? CALLSIGN_INPUT_MAX
                                  : c.field == MenuTextField::Chat   ? CHAT_INPUT_MAX
                                                                     : EMAIL_INPUT_MAX;
        const TextFieldKind kind = c.field == MenuTextField::Callsign ? TextFieldKind::Callsign
                                   : c.field == MenuTextField::Chat   ? TextFieldKind::Chat
                                                                     : TextFieldKind::Plain;
        EXPECT_EQ(afterKeys(c.field, c.text, c.keys, limit, kind), c.expected) << c.name;
    }
}

}  // namespace
}  // namespace vn
