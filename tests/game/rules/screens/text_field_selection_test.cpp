// A menu text field's whole text selected: chosen with a remembered address in it, or by Ctrl+A;
// what is typed next replaces it, Backspace empties it, and leaving the field ends it.
#include <gtest/gtest.h>

#include <string>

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

}  // namespace
}  // namespace vn
