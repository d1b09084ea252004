// The account screen and the operative bay on a real game object, driven by menu keys against
// the loopback fake service: login outcomes, the remembered e-mail, creating, selecting and
// deleting operatives, the browser links, leaving online and the list screens' pages.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <SDL3/SDL.h>

#include "core/menu_screen_layout.h"
#include "game/game.h"
#include "../../e2e/game_fixture.h"
#include "test_support.h"

namespace vn {
namespace {

namespace fs = std::filesystem;

// Two operatives in a fixed order, which the tests below count on: index 0 is KESTREL with id 11
// and index 1 is WREN with id 12. The slot maximum of 3 leaves one slot free, so a new operative
// can still be started after this login.
constexpr const char* ENTRY_LOGIN_TWO_OPERATIVES =
    R"({"ok":true,"token":"tok-1","id":3,"account_name":"pilot","characters":[)"
    R"({"id":11,"name":"KESTREL","level":4},{"id":12,"name":"WREN","level":2}],"character_slots":{"max":3}})";
// A login that succeeds with an empty operative list, which makes the bay open on the create form
// instead of the list.
constexpr const char* ENTRY_LOGIN_NO_OPERATIVE = R"({"ok":true,"token":"tok-2","id":3,"characters":[]})";

// Reads the file in binary, so that a comparison covers the exact bytes, the closing newline
// included. A file that cannot be opened yields an empty string and no error.
std::string entryFileText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool entryHas(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Runs a real game against the fake service. A test usually queues the service's answers, puts
// values straight into the game's online state, presses a menu entry through `activate` and then
// checks the state, the status line and the logged requests. An answer has to be set before the
// press that asks for it.
class OnlineEntryScreens : public ::testing::Test {
protected:
    // Must stay declared before `service`: members are initialized in order of declaration, and
    // the reference below is bound to an object this one holds.
    test::GameFixture fx{test::OnlineService::fake};
    test::FakeOnlineService& service = *fx.service;
    // Each address the game asked to open, in order. It is filled by the hook set in SetUp, so no
    // real browser is started.
    std::vector<std::string> openedUrls;
    // What the hook reports back to the game. Set to false, it plays a browser that could not be
    // opened, though the address is still recorded.
    bool browserOpens = true;

    // A fatal failure here keeps the test body from running, so the tests may rely on a started
    // game. The hook belongs to this one Game object: a test that replaces the game has to install
    // it again before it follows a link.
    void SetUp() override {
        ASSERT_TRUE(fx.start("Vantrel online entry test"));
        fx.game->openBrowserUrl = [this](const std::string& url) {
            openedUrls.push_back(url);
            return browserOpens;
        };
    }
    // Looks the object up at each call, so it also follows a game that a test has put in place of
    // the first. A reference kept across such a swap would dangle.
    Game& game() { return *fx.game; }
    // A press and the frames that apply what it asked the service.
    void activate(UiScreen screen, int entry) {
        // Selecting the entry directly saves walking to it with the arrow keys, and Enter then
        // presses it as a player would. Settling before the return lets the caller check results
        // at once. The assertion leaves only this helper, so a caller that must stop on failure
        // wraps the call in ASSERT_NO_FATAL_FAILURE.
        game().setUi(screen, entry);
        fx.press(SDL_SCANCODE_RETURN);
        ASSERT_TRUE(test::settleOnlineRequests(game()));
    }
    fs::path rememberFile() const { return fx.home.path / "vantrel" / "online" / "remember_email.txt"; }
    // Sets both fields directly, without key events. An empty password is allowed and is used
    // where the login is not the point or has to be refused.
    void typeLogin(const std::string& email, const std::string& password) {
        game().online.emailInput = email;
        game().online.passwordInput = password;
    }
    // Signed in with two operatives, the bay's list shown.
    void inBayWithTwo() {
        // Entry 3 of the account screen is LOGIN. The two checks at the end are fatal because the
        // callers go on to index the operative list; they wrap this call in
        // ASSERT_NO_FATAL_FAILURE to stop there as well.
        service.answer("login", ENTRY_LOGIN_TWO_OPERATIVES);
        typeLogin("pilot@example.org", "pw");
        activate(UiScreen::OnlineAccount, 3);
        ASSERT_EQ(game().frontend.ui, UiScreen::OperativeBay);
        ASSERT_EQ(game().onlineClient.characters.size(), 2u);
    }
};

TEST_F(OnlineEntryScreens, LoginSuccessOpensTheBayAndForgetsThePassword) {
    // Leftovers from an earlier session: an armed delete question and a highlight at index 4,
    // outside a list of two. Both must be back at 0 after the login; without these values the
    // checks below would pass on a fresh game anyway.
    game().online.deleteConfirmUntilMs = 99999999;
    game().online.characterIndex = 4;
    ASSERT_NO_FATAL_FAILURE(inBayWithTwo());
    const auto logins = service.requestsFor("login");
    ASSERT_EQ(logins.size(), 1u);
    // The body is form-encoded, so the @ of the address arrives as %40. The two version fields are
    // compared with literal values, so a change of the client's version or protocol number has to
    // be made here too.
    EXPECT_TRUE(entryHas(logins[0].body, "email=pilot%40example.org"));
    EXPECT_TRUE(entryHas(logins[0].body, "client_version=0.16.117"));
    EXPECT_TRUE(entryHas(logins[0].body, "protocol_version=7"));
    EXPECT_EQ(game().online.statusText, "SELECT OPERATIVE");
    EXPECT_FALSE(game().online.characterCreateOpen);
    EXPECT_TRUE(game().online.passwordInput.empty());
    EXPECT_EQ(game().online.characterIndex, 0);
    EXPECT_EQ(game().online.deleteConfirmUntilMs, 0u);
    EXPECT_EQ(game().online.emailInput, "pilot@example.org");
}

// LOGIN opens the bay with ENTER SAFE ROOM under the pointer: the second press of a double click
// belongs to LOGIN's screen and enters nothing.
TEST_F(OnlineEntryScreens, ADoubleClickOnLoginStaysInTheBay) {
    service.answer("login", ENTRY_LOGIN_TWO_OPERATIVES);
    typeLogin("pilot@example.org", "pw");
    game().setUi(UiScreen::OnlineAccount, 0);
    const float x = 400;  // inside both LOGIN and ENTER SAFE ROOM
    const float y = 236;
    // Checks the premise first: the point must lie in both buttons. If a layout change moved them
    // apart, the second press would hit nothing and the test would prove nothing, so it stops here
    // instead.
    ASSERT_TRUE(ACCOUNT_LOGIN_BUTTON.contains(x, y));
    ASSERT_TRUE(BAY_ENTER_BUTTON.contains(x, y));
    // Sends down and up with a click count of 1, then down and up with a count of 2, which is how
    // SDL reports a double click. The requests are settled only after all four events.
    for (const Uint8 clicks : {1, 2}) {
        for (const SDL_EventType type : {SDL_EVENT_MOUSE_BUTTON_DOWN, SDL_EVENT_MOUSE_BUTTON_UP}) {
            SDL_Event press = fx.mouse(type, x, y);
            press.button.clicks = clicks;
            fx.send(press);
        }
    }
    ASSERT_TRUE(test::settleOnlineRequests(game()));
    EXPECT_EQ(service.requestsFor("login").size(), 1u);
    EXPECT_LT(game().onlineClient.characterId, 1);  // no operative chosen
    EXPECT_EQ(game().frontend.ui, UiScreen::OperativeBay);
    EXPECT_TRUE(service.requestsFor("presence/heartbeat").empty());
    EXPECT_FALSE(game().online.onlineSafeRoomActive);

    // A fresh press on the bay's button is the bay's.
    service.answer("presence/heartbeat", R"({"ok":false,"error":"server_busy"})", 503);
    // The 503 answer is enough, since only the request is counted: one heartbeat shows that the
    // click reached the bay's button and that the game tried to enter.
    fx.click(x, y);
    ASSERT_TRUE(test::settleOnlineRequests(game()));
    EXPECT_EQ(service.requestsFor("presence/heartbeat").size(), 1u);
}

TEST_F(OnlineEntryScreens, LoginWithoutOperativesOpensTheCreateForm) {
    service.answer("login", ENTRY_LOGIN_NO_OPERATIVE);
    // A draft left in the name field, to show that the login empties it before the form is shown.
    game().online.characterNameInput = "old draft";
    typeLogin("pilot@example.org", "pw");
    activate(UiScreen::OnlineAccount, 3);
    EXPECT_EQ(game().frontend.ui, UiScreen::OperativeBay);
    EXPECT_TRUE(game().online.characterCreateOpen);
    EXPECT_TRUE(game().online.characterNameInput.empty());
    EXPECT_EQ(game().online.statusText, "CREATE YOUR FIRST OPERATIVE");
}

TEST_F(OnlineEntryScreens, LoginRefusalsKeepTheScreenAndThePassword) {
    // An empty password is refused before anything is sent, hence the request count of 0. The
    // second half does reach the service, and its invalid_credentials code is turned into words
    // for the player.
    typeLogin("pilot@example.org", "");
    activate(UiScreen::OnlineAccount, 3);
    EXPECT_EQ(game().online.statusText, "ENTER EMAIL AND PASSWORD");
    EXPECT_EQ(service.requestCount(), 0u);

    service.answer("login", R"({"ok":false,"error":"invalid_credentials"})", 401);
    typeLogin("pilot@example.org", "wrong");
    activate(UiScreen::OnlineAccount, 3);
    EXPECT_EQ(game().online.statusText, "LOGIN FAILED: WRONG E-MAIL OR PASSWORD");
    EXPECT_EQ(game().frontend.ui, UiScreen::OnlineAccount);
    EXPECT_EQ(game().online.passwordInput, "wrong");
    EXPECT_TRUE(game().onlineClient.token.empty());
}

// Stands outside the fixture class because that one always starts the fake service, while this
// test needs one that cannot be reached. It therefore repeats the steps of `activate` by hand.
TEST(OnlineEntryServiceDown, LoginFailsWithTheTransportReason) {
    test::GameFixture fx{test::OnlineService::unreachable};
    ASSERT_TRUE(fx.start("Vantrel online entry down test"));
    fx.game->online.emailInput = "pilot@example.org";
    fx.game->online.passwordInput = "pw";
    fx.game->setUi(UiScreen::OnlineAccount, 3);
    fx.press(SDL_SCANCODE_RETURN);
    ASSERT_TRUE(test::settleOnlineRequests(*fx.game));
    const std::string& status = fx.game->online.statusText;
    // Searching backwards from position 0 can only match at the very start, so this is a prefix
    // test. The text after the prefix comes from the transport and is not pinned; the next check
    // only asks that there is some.
    EXPECT_EQ(status.rfind("LOGIN FAILED: ", 0), 0u) << status;
    EXPECT_GT(status.size(), std::string("LOGIN FAILED: ").size()) << "the reason is shown";
    EXPECT_EQ(fx.game->frontend.ui, UiScreen::OnlineAccount);
    EXPECT_EQ(fx.game->online.passwordInput, "pw");
}

TEST_F(OnlineEntryScreens, RememberToggleWritesAndRemovesTheFileAndANewGameReadsItBack) {
    typeLogin("pilot@example.org", "");
    ASSERT_TRUE(game().online.rememberEmail);  // on by default without a file
    // Entry 2 is the remember toggle. The first press turns it off and the second turns it on
    // again, which writes the address now in the field at once, without waiting for a login.
    activate(UiScreen::OnlineAccount, 2);
    EXPECT_FALSE(game().online.rememberEmail);
    EXPECT_EQ(game().online.statusText, "EMAIL WILL NOT BE SAVED");
    EXPECT_EQ(game().frontend.uiSelection, 2);
    EXPECT_FALSE(fs::exists(rememberFile()));

    activate(UiScreen::OnlineAccount, 2);
    EXPECT_EQ(game().online.statusText, "EMAIL WILL BE REMEMBERED");
    EXPECT_EQ(entryFileText(rememberFile()), "pilot@example.org\n");

    // A successful login writes the e-mail it used.
    service.answer("login", ENTRY_LOGIN_TWO_OPERATIVES);
    typeLogin("second@example.org", "pw");
    activate(UiScreen::OnlineAccount, 3);
    EXPECT_EQ(entryFileText(rememberFile()), "second@example.org\n");

    // The old game is destroyed before the new one is built on the same window, renderer and
    // display; assigning directly would have both alive for a moment. The fixture's home folder
    // stays, so the address can reach the new game through the saved file.
    fx.game.reset();
    fx.game = std::make_unique<Game>(fx.window, fx.renderer, fx.display);
    EXPECT_EQ(fx.game->online.emailInput, "second@example.org");
    EXPECT_TRUE(fx.game->online.rememberEmail);
}

TEST_F(OnlineEntryScreens, CreateRefusesShortNamesByCharactersAndEntersOnSuccess) {
    service.answer("login", ENTRY_LOGIN_NO_OPERATIVE);
    typeLogin("pilot@example.org", "pw");
    activate(UiScreen::OnlineAccount, 3);
    // Drops the login from the log, so that the count of 0 below speaks for the refused name
    // alone.
    service.clearRequests();

    // Two characters in three bytes: too short.
    game().online.characterNameInput = "\xC3\x89x";
    // In the form, entry 1 is CREATE. A check that counted bytes would see 3 here, reach the
    // minimum and send the name; counting characters gives 2.
    activate(UiScreen::OperativeBay, 1);
    EXPECT_EQ(game().online.statusText, "CHARACTER NAME MUST BE 3-28 CHARACTERS");
    EXPECT_EQ(service.requestCount(), 0u);

    // Answers a single request with the refusal, so the same press can succeed later. The name and
    // the open form must survive it, so that the player can change the name and try again.
    service.answerOnce("character/create", R"({"ok":false,"error":"name_taken"})", 409);
    game().online.characterNameInput = "Nova";
    activate(UiScreen::OperativeBay, 1);
    EXPECT_EQ(game().online.statusText, "CHARACTER ERROR: name_taken");
    EXPECT_EQ(game().online.characterNameInput, "Nova");
    EXPECT_TRUE(game().online.characterCreateOpen);

    service.answer("character/create",
                   R"({"ok":true,"character":{"id":21,"name":"Nova"},"characters":[{"id":21,"name":"Nova"}]})");
    service.answer("presence/heartbeat", R"({"ok":true,"channel":2,"online":5})");
    service.clearRequests();
    // Scope 2 is the party chat. The last check of this test finds it again as scope=party in the
    // first chat read, so entering keeps the chosen scope.
    game().online.chatScope = 2;
    activate(UiScreen::OperativeBay, 1);
    EXPECT_FALSE(game().online.characterCreateOpen);
    EXPECT_TRUE(game().online.characterNameInput.empty());
    EXPECT_EQ(game().onlineClient.characterId, 21);
    EXPECT_GT(game().online.lastHeartbeatTick, 0u);
    std::vector<std::string> routes;
    for (const auto& r : service.requests()) routes.push_back(r.route);
    const std::vector<std::string> expected = {"character/create", "presence/heartbeat", "channels/list",
                                               "chat/read", "party/status"};
    // Guards the range taken on the next line, which needs at least five routes. Only the first
    // five are compared in order; requests that follow them are allowed.
    ASSERT_GE(routes.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(routes.begin(), routes.begin() + 5), expected);
    EXPECT_TRUE(entryHas(service.requestsFor("chat/read")[0].query, "scope=party"));
}

TEST_F(OnlineEntryScreens, CreateStopsWhenThePresenceFails) {
    service.answer("login", ENTRY_LOGIN_NO_OPERATIVE);
    typeLogin("pilot@example.org", "pw");
    activate(UiScreen::OnlineAccount, 3);
    service.answer("character/create",
                   R"({"ok":true,"character":{"id":21,"name":"Nova"},"characters":[{"id":21,"name":"Nova"}]})");
    // The operative is created but the heartbeat that follows is refused. Entry has to end there
    // with the service's reason, and the missing channels/list request shows that the later steps
    // were not started.
    service.answer("presence/heartbeat", R"({"ok":false,"error":"maintenance"})", 503);
    game().online.characterNameInput = "Nova";
    activate(UiScreen::OperativeBay, 1);
    EXPECT_EQ(game().online.statusText, "ENTER SAFE ROOM ERROR: maintenance");
    EXPECT_TRUE(service.requestsFor("channels/list").empty());
}

// Entering the world needs an operative: without one it says so and asks the service nothing.
TEST_F(OnlineEntryScreens, EnteringWithoutAnOperativeAsksNothing) {
    // With a token set, the operative is the only thing lacking, so the message cannot come from a
    // missing login.
    game().onlineClient.token = "session-token";
    game().onlineClient.characterId = 0;
    game().enterOnlineWorld();
    ASSERT_TRUE(test::settleOnlineRequests(game()));
    EXPECT_EQ(game().online.statusText, "SELECT OR CREATE AN OPERATIVE");
    EXPECT_EQ(service.requestCount(), 0u);
    EXPECT_FALSE(game().online.onlineSafeRoomActive);
}

TEST_F(OnlineEntryScreens, SelectChoosesTheHighlightedOperativeAndPreviousWraps) {
    ASSERT_NO_FATAL_FAILURE(inBayWithTwo());
    activate(UiScreen::OperativeBay, 1);  // previous from the first: the last
    EXPECT_EQ(game().online.characterIndex, 1);
    // Walking the list leaves the selection on the entry pressed, so a player can press it again
    // to go further.
    EXPECT_EQ(game().frontend.uiSelection, 1);
    activate(UiScreen::OperativeBay, 2);  // next from the last: the first
    EXPECT_EQ(game().online.characterIndex, 0);
    // Next moves the highlight from index 0 to 1, and entry 0 then enters with the operative
    // highlighted there: WREN, id 12. Until that press the highlight alone chooses nobody.
    activate(UiScreen::OperativeBay, 2);
    activate(UiScreen::OperativeBay, 0);
    EXPECT_EQ(game().onlineClient.characterId, 12);
    EXPECT_EQ(game().onlineClient.characterName, "WREN");
}

TEST_F(OnlineEntryScreens, DeleteConfirmationIsBoundToTheNamedOperative) {
    ASSERT_NO_FATAL_FAILURE(inBayWithTwo());
    // The expiry below is set to the clock minus 1. A clock of at least 2 keeps that value above
    // 0, which is what the field holds when no question is armed, so the test meets an expired
    // question and not an absent one.
    ASSERT_GT(SDL_GetTicks(), 1u);
    service.answer("character/delete", R"({"ok":true,"characters":[{"id":11,"name":"KESTREL"}]})");

    activate(UiScreen::OperativeBay, 4);
    EXPECT_EQ(game().online.statusText, "DELETE KESTREL? PRESS DELETE AGAIN WITHIN 5 SEC");
    EXPECT_TRUE(service.requestsFor("character/delete").empty());

    // Moving the highlight to WREN: a press now asks about WREN and deletes nothing.
    activate(UiScreen::OperativeBay, 2);
    activate(UiScreen::OperativeBay, 4);
    EXPECT_EQ(game().online.statusText, "DELETE WREN? PRESS DELETE AGAIN WITHIN 5 SEC");
    EXPECT_TRUE(service.requestsFor("character/delete").empty());

    // An expired question arms again.
    game().online.deleteConfirmUntilMs = SDL_GetTicks() - 1;
    activate(UiScreen::OperativeBay, 4);
    EXPECT_EQ(game().online.statusText, "DELETE WREN? PRESS DELETE AGAIN WITHIN 5 SEC");
    EXPECT_TRUE(service.requestsFor("character/delete").empty());

    // The question about WREN was armed again just before, so this press confirms it. The request
    // carries both the id and the name, and both must be those of the operative asked about.
    activate(UiScreen::OperativeBay, 4);
    const auto deletes = service.requestsFor("character/delete");
    ASSERT_EQ(deletes.size(), 1u);
    EXPECT_TRUE(entryHas(deletes[0].body, "character_id=12"));
    EXPECT_TRUE(entryHas(deletes[0].body, "confirm_name=WREN"));
    EXPECT_EQ(game().online.statusText, "OPERATIVE DELETED PERMANENTLY");
    // The highlight stood at 1, which lies past the end of the one-entry list the service sent
    // back, so it must return to 0. One operative is left, so the create form stays closed.
    EXPECT_EQ(game().online.characterIndex, 0);
    EXPECT_EQ(game().online.deleteConfirmUntilMs, 0u);
    EXPECT_FALSE(game().online.characterCreateOpen);
}

TEST_F(OnlineEntryScreens, DeletingTheLastOperativeOpensTheFormWhoseCancelLogsOut) {
    ASSERT_NO_FATAL_FAILURE(inBayWithTwo());
    service.answer("character/delete", R"({"ok":false,"error":"character_locked"})", 409);
    // The first press arms the question and the second sends the request, which the service
    // refuses.
    activate(UiScreen::OperativeBay, 4);
    activate(UiScreen::OperativeBay, 4);
    EXPECT_EQ(game().online.statusText, "DELETE ERROR: character_locked");
    EXPECT_NE(game().online.deleteConfirmUntilMs, 0u);  // a failure keeps the question armed

    service.answer("character/delete", R"({"ok":true,"characters":[]})");
    // One press is enough here, because the refused attempt left the question armed. This holds
    // only while its five seconds are still running.
    activate(UiScreen::OperativeBay, 4);
    EXPECT_EQ(game().online.statusText, "OPERATIVE DELETED PERMANENTLY");
    EXPECT_TRUE(game().online.characterCreateOpen);

    service.answer("logout", R"({"ok":true})");
    // In the form, entry 2 is CANCEL. With no operative left there is no list to go back to, so it
    // logs out and shows the account screen.
    activate(UiScreen::OperativeBay, 2);
    EXPECT_EQ(game().frontend.ui, UiScreen::OnlineAccount);
    EXPECT_EQ(service.requestsFor("logout").size(), 1u);

    // With no operative and no form the bay draws no button, and Enter presses none.
    game().online.characterCreateOpen = false;
    game().setUi(UiScreen::OperativeBay, 4);
    service.clearRequests();
    // A copy, not a reference, since the text is compared after the press that might change it.
    const std::string before = game().online.statusText;
    fx.press(SDL_SCANCODE_RETURN);
    EXPECT_EQ(game().online.statusText, before);
    EXPECT_TRUE(service.requests().empty());
}

TEST_F(OnlineEntryScreens, NewOperativeNeedsAFreeSlot) {
    ASSERT_NO_FATAL_FAILURE(inBayWithTwo());
    // Entry 3 of the list is NEW. Two of the three slots from the login answer are used, so the
    // form opens.
    activate(UiScreen::OperativeBay, 3);
    EXPECT_TRUE(game().online.characterCreateOpen);
    EXPECT_EQ(game().online.statusText, "ENTER NEW OPERATIVE NAME");
    activate(UiScreen::OperativeBay, 2);  // cancel with operatives: back to the list
    EXPECT_FALSE(game().online.characterCreateOpen);

    // Every slot used: NEW is dim and does nothing.
    game().onlineClient.characterSlotMax = 2;
    // Now two of two slots are used. The status line still holds whatever the cancel left, so it
    // is compared with itself from before the press.
    const std::string before = game().online.statusText;
    activate(UiScreen::OperativeBay, 3);
    EXPECT_FALSE(game().online.characterCreateOpen);
    EXPECT_EQ(game().online.statusText, before);
}

TEST_F(OnlineEntryScreens, BrowserLinksOpenTheWebsiteAndTheSlotStore) {
    game().onlineClient.websiteUrl = "http://127.0.0.1:9/vantrel/index.php";
    activate(UiScreen::OnlineAccount, 4);
    // The bay needs an operative to show its list, whose entry 5 is the slot store; a single blank
    // record is enough, as nothing reads its fields here.
    game().onlineClient.characters.resize(1);
    activate(UiScreen::OperativeBay, 5);
    game().onlineClient.websiteUrl = "http://127.0.0.1:9/vantrel/index.php?lang=en";
    // This address already has a query, so the store parameter must be joined with & where the
    // plain address above takes a question mark.
    activate(UiScreen::OperativeBay, 5);
    const std::vector<std::string> expected = {"http://127.0.0.1:9/vantrel/index.php",
                                               "http://127.0.0.1:9/vantrel/index.php?store=character_slot",
                                               "http://127.0.0.1:9/vantrel/index.php?lang=en&store=character_slot"};
    EXPECT_EQ(openedUrls, expected);

    browserOpens = false;
    activate(UiScreen::OnlineAccount, 4);
    EXPECT_EQ(game().online.statusText, "COULD NOT OPEN REGISTRATION WEBSITE");
    activate(UiScreen::OperativeBay, 5);
    EXPECT_EQ(game().online.statusText, "COULD NOT OPEN CHARACTER SLOT STORE");
}

TEST_F(OnlineEntryScreens, LeavingTheSafeRoomTearsDownThenLogsOut) {
    // Sets up a visit in a safe room with chat, an overlay, a draft, two remote actors and the
    // inventory open, so that each of the resets checked after the log-out has something to clear.
    game().onlineClient.token = "tok";
    game().onlineClient.characterId = 11;
    game().onlineClient.visitActive = true;
    game().onlineClient.visitInstanceId = 5;
    game().online.onlineSafeRoomActive = true;
    game().online.chatEntryOpen = true;
    game().online.openOverlay = 2;
    game().online.chatInput = "draft";
    game().online.remoteActors.resize(2);
    game().core.inventoryOpen = true;

    // Refused, the log-out stops at the room's leave and keeps its words: the reason stays.
    service.answerOnce("safe_room/leave", R"({"ok":false,"error":"instance_busy"})", 409);
    activate(UiScreen::GlobalWorld, 9);
    EXPECT_EQ(game().online.statusText, "SAFE ROOM LEAVE FAILED // instance_busy");
    EXPECT_EQ(game().core.statusText, "SAFE ROOM NOT LEFT");
    EXPECT_FLOAT_EQ(game().core.statusTimer, 2.6f);
    EXPECT_TRUE(game().online.onlineSafeRoomActive);
    EXPECT_TRUE(service.requestsFor("logout").empty());
    EXPECT_EQ(game().onlineClient.token, "tok");

    service.answer("safe_room/leave", R"({"ok":true})");
    service.answer("logout", R"({"ok":true})");
    // Without this the refused attempt's leave would still head the log, and the check of the
    // first route would pass on the wrong request.
    service.clearRequests();
    activate(UiScreen::GlobalWorld, 9);
    EXPECT_FALSE(game().online.onlineSafeRoomActive);
    EXPECT_FALSE(game().online.chatEntryOpen);
    EXPECT_EQ(game().online.openOverlay, 0);
    EXPECT_TRUE(game().online.remoteActors.empty());
    EXPECT_FALSE(game().core.inventoryOpen);
    EXPECT_TRUE(game().online.chatInput.empty());
    EXPECT_EQ(game().online.statusText, "LOGGED OUT");
    EXPECT_EQ(game().frontend.ui, UiScreen::Title);
    EXPECT_EQ(game().frontend.uiSelection, 0);
    std::vector<std::string> routes;
    for (const auto& r : service.requests()) routes.push_back(r.route);
    // Fatal, because front() and back() below are undefined on an empty list.
    ASSERT_FALSE(routes.empty());
    EXPECT_EQ(routes.front(), "safe_room/leave");
    EXPECT_EQ(routes.back(), "logout");
    // Gives the first place of a route, or the end of the list if it was never asked. The two
    // comparisons and the last check work as a chain: each place must come before the next and the
    // last must not be the end, so all three routes are present and in order.
    const auto at = [&](const std::string& route) { return std::find(routes.begin(), routes.end(), route); };
    EXPECT_LT(at("presence/heartbeat"), at("party/status"));
    EXPECT_LT(at("party/status"), at("character/list"));
    EXPECT_NE(at("character/list"), routes.end());
}

// A mission that cannot be finished stops the log-out with the mission's own reason on screen.
TEST_F(OnlineEntryScreens, ARefusedMissionLeaveStopsTheLogOutWithItsReason) {
    game().onlineClient.token = "tok";
    game().onlineClient.characterId = 11;
    game().online.onlineMissionActive = true;
    // The refusal comes from the progression save, which the mission needs before it can be left.
    // The mission stays active and the token is kept, so the player is still signed in and can try
    // again.
    service.answer("progression/save", R"({"ok":false,"error":"instance_busy"})", 409);
    activate(UiScreen::GlobalWorld, 9);
    EXPECT_TRUE(game().online.onlineMissionActive);
    EXPECT_EQ(game().online.statusText, "PROGRESSION SAVE FAILED // instance_busy");
    EXPECT_TRUE(service.requestsFor("logout").empty());
    EXPECT_EQ(game().onlineClient.token, "tok");
}

TEST_F(OnlineEntryScreens, ListFramesShowPagesOfNineChannelsAndEightPlayers) {
    // Channel 4 is full at 20 of 20, the others hold as many players as their number. Ten channels
    // make a page of nine and a page of one.
    for (int c = 1; c <= 10; ++c) game().onlineClient.channels.push_back({c, c == 4 ? 20 : c, 20});
    // The own channel is the tenth, so it is the single row of the second page, where CURRENT is
    // expected.
    game().onlineClient.channel = 10;
    game().online.channelPage = 0;
    game().setUi(UiScreen::Channels, 3);
    Ui3DGLFrame frame;
    ASSERT_TRUE(game().fillOnlineEntryUiFrame(frame));
    EXPECT_EQ(frame.screen, 13);
    EXPECT_EQ(frame.listTitle, "ONLINE / CHANNELS");
    ASSERT_EQ(frame.controls.size(), 12u);  // nine rows, PREV, NEXT, CLOSE
    EXPECT_EQ(frame.controls[3].label, "CHANNEL #4");
    EXPECT_EQ(frame.controls[3].value, "20 / 20");
    EXPECT_TRUE(frame.controls[3].selected);
    EXPECT_FALSE(frame.controls[3].enabled);  // full and not the own channel
    game().online.channelPage = 1;
    frame = Ui3DGLFrame{};
    ASSERT_TRUE(game().fillOnlineEntryUiFrame(frame));
    // One channel row plus PREV, NEXT and CLOSE. The frame is made anew before each fill, so no
    // control of the previous page is counted.
    ASSERT_EQ(frame.controls.size(), 4u);
    EXPECT_EQ(frame.controls[0].detail, "CURRENT");
    EXPECT_TRUE(frame.controls[0].detailLit);
    game().online.channelPage = 5;  // beyond the end: the last page is shown, and the steps count from it
    frame = Ui3DGLFrame{};
    ASSERT_TRUE(game().fillOnlineEntryUiFrame(frame));
    ASSERT_EQ(frame.controls.size(), 4u);
    EXPECT_EQ(frame.controls[0].label, "CHANNEL #10");

    // Seventeen players: three pages of eight, walked with the list's next entry.
    std::string players = R"({"ok":true,"players":[)";
    // Builds records P1 to P17 with ids 101 to 117. The comma goes before each record but the
    // first, which keeps the JSON valid.
    for (int i = 1; i <= 17; ++i) {
        if (i > 1) players += ",";
        players += R"({"id":)" + std::to_string(100 + i) + R"(,"name":"P)" + std::to_string(i) +
                   R"(","level":3,"channel":2})";
    }
    players += "]}";
    service.answer("social/players", players);
    activate(UiScreen::GlobalWorld, 5);
    ASSERT_EQ(game().frontend.ui, UiScreen::Players);
    ASSERT_EQ(game().onlineClient.players.size(), 17u);
    // The eight rows of a full page take entries 0 to 7, so PREV is 8 and NEXT is 9. Two presses
    // lead from page 0 to page 2.
    activate(UiScreen::Players, 9);  // next page
    activate(UiScreen::Players, 9);
    EXPECT_EQ(game().online.playerPage, 2);
    frame = Ui3DGLFrame{};
    ASSERT_TRUE(game().fillOnlineEntryUiFrame(frame));
    // Two full pages hold 16 players, which leaves P17 alone on the third: one row and the three
    // list buttons.
    ASSERT_EQ(frame.controls.size(), 4u);
    EXPECT_EQ(frame.controls[0].label, "P17");
    EXPECT_EQ(frame.controls[0].value, "LV3");
    EXPECT_EQ(frame.controls[0].detail, "CH#2");
}

}  // namespace
}  // namespace vn
