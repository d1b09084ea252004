// The open builder's keys: B only asks, with NO chosen, what the next room costs; the question
// takes every key until answered; letters typed after an Enter that opened nothing are typing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/rules/safe_room/builder_keys.h"
#include "game/rules/safe_room/safe_room_builder.h"

namespace vn {
namespace {

constexpr Scancode B = 5;
constexpr Scancode E = 8;
constexpr Scancode G = 10;
constexpr Scancode M = 16;
constexpr Scancode N = 17;
constexpr Scancode R = 21;
constexpr Scancode Y = 28;
constexpr Scancode RETURN = 40;
constexpr Scancode ESCAPE = 41;
constexpr Scancode TAB = 43;
constexpr Scancode RIGHT = 79;
constexpr Scancode LEFT = 80;

TEST(BuilderKeys, EachLetterHasItsKeyAndOnlyBAsks) {
    EXPECT_EQ(builderKeyOf(R), BuilderKey::Rotate);
    EXPECT_EQ(builderKeyOf(G), BuilderKey::Snap);
    EXPECT_EQ(builderKeyOf(M), BuilderKey::Module);
    EXPECT_EQ(builderKeyOf(B), BuilderKey::AskExpansion);
    EXPECT_EQ(builderKeyOf(E), BuilderKey::None);
    EXPECT_EQ(builderKeyOf(RETURN), BuilderKey::None);
}

TEST(BuilderKeys, TheArrowsWalkThePanelAndNothingElseDoes) {
    constexpr Scancode DOWN = 81;
    constexpr Scancode UP = 82;
    const std::vector<std::pair<Scancode, int>> cases = {{UP, -1}, {LEFT, -1}, {DOWN, 1}, {RIGHT, 1},
                                                         {TAB, 0},  {RETURN, 0}, {R, 0},   {B, 0}};
    for (const auto& [code, step] : cases) EXPECT_EQ(builderFocusStep(code), step) << code;
}

// The price named on the panel and asked is the next room's: 1500, 3500, 7000; none after three.
TEST(BuilderKeys, ThePanelLineAndTheQuestionNameTheNextRoomsPrice) {
    struct Case {
        int built;
        const char* line;
        const char* question;
    };
    const Case cases[] = {
        {0, "B EXPAND ROOM // 1500 SCRAP", "EXPAND ROOM FOR 1500 SCRAP?"},
        {1, "B EXPAND ROOM // 3500 SCRAP", "EXPAND ROOM FOR 3500 SCRAP?"},
        {2, "B EXPAND ROOM // 7000 SCRAP", "EXPAND ROOM FOR 7000 SCRAP?"},
        {3, "ALL EXTRA ROOMS BUILT", ""},
        {-1, "B EXPAND ROOM // 1500 SCRAP", "EXPAND ROOM FOR 1500 SCRAP?"},  // an unread level counts as none
    };
    for (const Case& c : cases) {
        EXPECT_EQ(expansionKeyLine(c.built), c.line) << c.built;
        EXPECT_EQ(expansionQuestion(c.built), c.question) << c.built;
    }
}

TEST(BuilderKeys, BAsksWithNoChosenAndEndsAPlacement) {
    SafeRoomUiState ui;
    ui.builderActive = true;
    ui.builderPlacing = true;
    ui.builderPlaceKind = 1;
    ui.expansionYesChosen = true;  // left from nothing: a new question starts on NO
    ASSERT_TRUE(askExpansion(ui, 0));
    EXPECT_TRUE(ui.expansionAsked);
    EXPECT_FALSE(ui.expansionYesChosen);
    EXPECT_FALSE(ui.builderPlacing);

    SafeRoomUiState full;
    EXPECT_FALSE(askExpansion(full, 3));
    EXPECT_FALSE(full.expansionAsked);
}

// "bye all" and Enter reach the question as typed keys: none of them is YES, and Enter answers NO.
TEST(BuilderKeys, TheQuestionTakesEveryKeyAndOnlyAChosenYesBuys) {
    SafeRoomUiState ui;
    ASSERT_TRUE(askExpansion(ui, 0));
    for (const Scancode code : {Y, E, B, N, M, G, R}) {
        EXPECT_EQ(answerExpansionKey(ui, code), ExpansionAnswer::Open) << code;
        EXPECT_FALSE(ui.expansionYesChosen) << code;
    }
    EXPECT_EQ(answerExpansionKey(ui, RETURN), ExpansionAnswer::No);
    EXPECT_FALSE(ui.expansionAsked);

    struct Case {
        const char* name;
        std::vector<Scancode> keys;
        ExpansionAnswer answer;
    };
    const Case cases[] = {
        {"right then enter", {RIGHT, RETURN}, ExpansionAnswer::Yes},
        {"left then enter", {LEFT, RETURN}, ExpansionAnswer::Yes},
        {"tab then enter", {TAB, RETURN}, ExpansionAnswer::Yes},
        {"there and back", {RIGHT, LEFT, RETURN}, ExpansionAnswer::No},
        {"yes chosen, then escape", {RIGHT, ESCAPE}, ExpansionAnswer::No},
    };
    for (const Case& c : cases) {
        SafeRoomUiState asked;
        ASSERT_TRUE(askExpansion(asked, 1));
        ExpansionAnswer answer = ExpansionAnswer::Open;
        for (const Scancode code : c.keys) answer = answerExpansionKey(asked, code);
        EXPECT_EQ(answer, c.answer) << c.name;
        EXPECT_FALSE(asked.expansionAsked) << c.name;
        EXPECT_FALSE(asked.expansionYesChosen) << c.name;
    }

    SafeRoomUiState clicked;
    ASSERT_TRUE(askExpansion(clicked, 0));
    EXPECT_EQ(answerExpansionButton(clicked, true), ExpansionAnswer::Yes);
    EXPECT_FALSE(clicked.expansionAsked);
}

// A run of typing goes on while the keys come less than the rest apart, and ends after it.
TEST(BuilderKeys, TypingAfterAnEnterRunsUntilTheKeyboardRests) {
    SafeRoomUiState ui;
    EXPECT_FALSE(continueTypingRun(ui, 100));  // no Enter, no run
    startTypingRun(ui, 1000);
    EXPECT_TRUE(continueTypingRun(ui, 1000 + TYPING_REST_MS));
    EXPECT_TRUE(continueTypingRun(ui, 1000 + 2 * TYPING_REST_MS));  // each key holds it open
    EXPECT_FALSE(continueTypingRun(ui, 1000 + 3 * TYPING_REST_MS + 1));
    EXPECT_FALSE(continueTypingRun(ui, 1000 + 3 * TYPING_REST_MS + 2));  // over until the next Enter
}

// Closing the builder drops the question and the run with it.
TEST(BuilderKeys, ClosingTheBuilderDropsTheQuestionAndTheTyping) {
    SafeRoomUiState ui;
    ui.builderActive = true;
    ASSERT_TRUE(askExpansion(ui, 0));
    ui.expansionYesChosen = true;
    startTypingRun(ui, 50);
    ui.builderFocus = 3;
    closeBuilder(ui);
    EXPECT_EQ(ui.builderFocus, -1);  // it opens again with none
    EXPECT_FALSE(ui.expansionAsked);
    EXPECT_FALSE(ui.expansionYesChosen);
    EXPECT_FALSE(continueTypingRun(ui, 60));
}

}  // namespace
}  // namespace vn
