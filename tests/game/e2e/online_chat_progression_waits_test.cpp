// Chat lines, skill purchases and the respec with a slow or silent service, in the safe room. The
// frames keep coming while they wait, lines and saves sent in a row all go in the order sent and
// end as the undelayed run does, a request that times out says so in the game's words (a line
// back in the open entry, a purchase undone), the respec's button takes no second press while it
// is out, and a respec answered after the skill screen closed updates the profile and opens
// nothing. No request is made on the frame thread.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include <SDL3/SDL.h>

#include "game/room/skill_screen_game.h"
#include "game/room/station_context_game.h"
#include "game/rules/screens/controls.h"
#include "game/rules/online/online_wait.h"
#include "game/room/skill_tree_controls.h"
#include "game/rules/screens/ui_rules.h"
#include "online_wait_rig.h"

namespace vn {
namespace {

using test::OnlineWaitRig;

constexpr const char* SILENT_WORDS = "THE SERVICE DID NOT ANSWER IN TIME";
constexpr int TALK_START_LEVEL = 5;  // four skill points
constexpr int TALK_START_SCRAP = 900;
constexpr int TALK_SCRAP_AFTER_RESPEC = 612;

class OnlineChatProgressionWaits : public ::testing::Test {
protected:
    OnlineWaitRig rig;

    void SetUp() override {
        rig.start();
        test::FakeOnlineService& service = *rig.fx.service;
        service.answer("chat/send", R"({"ok":true})");
        service.answer("progression/save", R"({"ok":true})");
        service.answer("progression/respec", R"({"ok":true,"scrap":612,"skill_ranks":"0,0,0","major_skills":"0,0"})");
        inOwnRoom();
    }
    Game& game() { return rig.game(); }

    // Signed in, standing in the own room with a fresh profile.
    void inOwnRoom() {
        Game& g = game();
        g.onlineClient.token = "session-token";
        g.onlineClient.characterId = 77;
        g.online.onlineSafeRoomActive = true;
        g.core.sceneMode = SceneMode::SafeRoom;
        g.setUi(UiScreen::InWorld);
        g.combatLoadout.skillScreenOpen = false;
        g.online.chatEntryOpen = false;
        g.online.chatInput.clear();
        g.online.statusText.clear();
        g.core.profile.level = TALK_START_LEVEL;
        g.core.profile.scrap = TALK_START_SCRAP;
        g.core.profile.skillRanks.fill(0);
        g.core.profile.majorSkills.fill(false);
    }
    void press(int code) {
        rig.fx.press(code);
    }
    void type(const char* text) {
        SDL_Event letters{};
        letters.type = SDL_EVENT_TEXT_INPUT;
        letters.text.text = text;
        rig.fx.send(letters);
    }
    // Enter opens the room's chat entry, the line is typed, Enter sends it.
    void sayInRoom(const char* line) {
        press(SDL_SCANCODE_RETURN);
        ASSERT_TRUE(game().online.chatEntryOpen);
        type(line);
        press(SDL_SCANCODE_RETURN);
    }
    void openSkillEntry(int tree, int entry) {
        game().combatLoadout.skillScreenOpen = true;
        game().combatLoadout.skillCursor = {tree, entry};
        game().combatLoadout.skillFocus = -1;  // the keys' focus on that entry
    }
    std::vector<std::string> requestLog(std::size_t from) const {
        return rig.requestLog(from, {"chat/send", "progression/save", "progression/respec"});
    }
};

struct TalkRunEnd {
    std::vector<std::string> log;
    std::array<std::uint8_t, 36> ranks{};
    int scrap = 0;
    bool entryOpen = true;
    std::string chatInput;
    bool dirty = true;
};

// Three lines, two purchases and the respec pressed one after another without waiting for any
// answer: every one goes, in the order pressed, and the end is the same however far the service is.
TEST_F(OnlineChatProgressionWaits, ASlowServiceTakesEveryLineAndSaveInOrderAndHoldsNoFrame) {
    auto run = [&](int latencyMs) {
        inOwnRoom();
        game().online.progressionDirty = true;
        const std::size_t from = rig.beginRun(latencyMs);
        sayInRoom("first");
        sayInRoom("second");
        sayInRoom("third");
        openSkillEntry(0, 0);
        press(SDL_SCANCODE_RETURN);
        openSkillEntry(0, 1);
        press(SDL_SCANCODE_RETURN);
        rig.frame();
        // Both purchases stand while their saves are out.
        EXPECT_EQ(game().core.profile.skillRanks[0], 1);
        EXPECT_EQ(game().core.profile.skillRanks[1], 1);
        EXPECT_TRUE(game().online.chatInput.empty());
        openSkillEntry(0, RESPEC_ENTRY);
        press(SDL_SCANCODE_RETURN);
        EXPECT_GE(rig.framesUntil([&] { return rig.idle(); }), 0);
        rig.frame();
        TalkRunEnd end;
        end.log = requestLog(from);
        end.ranks = game().core.profile.skillRanks;
        end.scrap = game().core.profile.scrap;
        end.entryOpen = game().online.chatEntryOpen;
        end.chatInput = game().online.chatInput;
        end.dirty = game().online.progressionDirty;
        return end;
    };
    const TalkRunEnd quick = run(0);
    const TalkRunEnd slow = run(test::SLOW_RUN_SERVICE_MS);
    rig.expectDrewThroughTheWaits("with lines, saves and the respec", test::SLOW_RUN_SERVICE_MS, 6);

    ASSERT_EQ(quick.log.size(), 6u);
    const char* routes[] = {"chat/send", "chat/send", "chat/send", "progression/save", "progression/save",
                            "progression/respec"};
    for (std::size_t i = 0; i < quick.log.size(); ++i) EXPECT_EQ(quick.log[i].rfind(routes[i], 0), 0u) << quick.log[i];
    EXPECT_NE(quick.log[0].find("message=first"), std::string::npos);
    EXPECT_NE(quick.log[1].find("message=second"), std::string::npos);
    EXPECT_NE(quick.log[2].find("message=third"), std::string::npos);
    // Each save carries the ranks as they stood at its press: one, then both.
    EXPECT_NE(quick.log[3].find("skill_ranks=1%2C0%2C0"), std::string::npos) << quick.log[3];
    EXPECT_NE(quick.log[4].find("skill_ranks=1%2C1%2C0"), std::string::npos) << quick.log[4];
    EXPECT_EQ(quick.scrap, TALK_SCRAP_AFTER_RESPEC);
    EXPECT_EQ(quick.ranks, (std::array<std::uint8_t, 36>{}));
    EXPECT_FALSE(quick.entryOpen);
    EXPECT_TRUE(quick.chatInput.empty());
    EXPECT_FALSE(quick.dirty);

    EXPECT_EQ(slow.log, quick.log);
    EXPECT_EQ(slow.ranks, quick.ranks);
    EXPECT_EQ(slow.scrap, quick.scrap);
    EXPECT_EQ(slow.entryOpen, quick.entryOpen);
    EXPECT_EQ(slow.chatInput, quick.chatInput);
    EXPECT_EQ(slow.dirty, quick.dirty);
}

// With the service silent each request gives up in time and says so in the game's words: the line
// comes back into the room's open entry, the purchase is undone, the respec changes nothing; the
// frames keep coming meanwhile, and Esc closes the skill screen while the respec waits.
TEST_F(OnlineChatProgressionWaits, ASilentServiceEndsInTheTimeoutWords) {
    const std::int64_t limit = test::SILENT_TIMEOUT_MS + test::TIMEOUT_WORDS_SLACK_MS;
    rig.silenceService();

    sayInRoom("hello");
    rig.frame();
    EXPECT_EQ(game().online.statusText, onlineWaitWords(OnlineWaitFor::chatSend));
    EXPECT_FALSE(game().online.chatEntryOpen);
    const std::string chatTimeout = std::string("CHAT ERROR: ") + SILENT_WORDS;
    EXPECT_GE(rig.framesUntil([&] { return game().online.statusText == chatTimeout; }, limit), 0)
        << game().online.statusText;
    EXPECT_TRUE(game().online.chatEntryOpen);
    EXPECT_EQ(game().online.chatInput, "hello");
    press(SDL_SCANCODE_ESCAPE);
    game().online.chatInput.clear();

    openSkillEntry(0, 0);
    press(SDL_SCANCODE_RETURN);
    EXPECT_EQ(game().core.profile.skillRanks[0], 1);
    const std::string saveTimeout = std::string("SKILL SAVE FAILED // POINT RESTORED // ") + SILENT_WORDS;
    EXPECT_GE(rig.framesUntil([&] { return game().core.statusText == saveTimeout; }, limit), 0)
        << game().core.statusText;
    EXPECT_EQ(game().core.profile.skillRanks[0], 0);

    openSkillEntry(0, RESPEC_ENTRY);
    press(SDL_SCANCODE_RETURN);
    rig.frame();
    EXPECT_EQ(game().core.statusText, onlineWaitWords(OnlineWaitFor::respec));
    press(SDL_SCANCODE_ESCAPE);
    EXPECT_FALSE(game().combatLoadout.skillScreenOpen);
    const std::string respecTimeout = "RESPEC FAILED // NO ANSWER IN TIME // MAY STILL GO THROUGH";
    EXPECT_GE(rig.framesUntil([&] { return game().core.statusText == respecTimeout; }, limit), 0)
        << game().core.statusText;
    EXPECT_EQ(game().core.profile.scrap, TALK_START_SCRAP);
}

// The respec given up at its time limit may still have taken the scrap: its button stays pending
// and a press on it sends nothing until the progression is read again, which brings what the
// service did (the scrap taken and the ranks cleared) onto the profile.
TEST_F(OnlineChatProgressionWaits, ARespecGivenUpAtItsTimeLimitIsNotSentAgainBeforeTheProgressionIsRead) {
    rig.fx.service->answer("inventory/list",
                           R"({"ok":true,"scrap":612,"skill_ranks":"0,0,0","major_skills":"0,0","items":[]})");
    rig.fx.service->hang("progression/respec");
    game().onlineClient.transferTimeoutMs = test::SILENT_TIMEOUT_MS;
    // The read again comes back a while after it is sent, on the test clock.
    rig.fx.service->latencyMs.store(test::SLOW_SERVICE_MS);
    game().core.profile.skillRanks[0] = 2;
    openSkillEntry(0, RESPEC_ENTRY);
    press(SDL_SCANCODE_RETURN);
    const std::string respecTimeout = "RESPEC FAILED // NO ANSWER IN TIME // MAY STILL GO THROUGH";
    rig.expectWordsInTime([&] { return game().core.statusText; }, respecTimeout);
    EXPECT_TRUE(requestUnconfirmed(game().waits, WaitChannel::respec));
    const ControlList shown = skillTreeControls(stationContextOf(game()));
    const int confirm = static_cast<int>(shown.size()) - 1;
    EXPECT_TRUE(shown.back().pending);
    EXPECT_EQ(shown.back().label, UNCONFIRMED_LABEL);
    EXPECT_FALSE(controlTakesPress(shown, confirm));
    press(SDL_SCANCODE_RETURN);
    rig.fx.clickCentre(shown.back().box);
    rig.frame();
    EXPECT_EQ(rig.fx.service->requestsFor("progression/respec").size(), 1u);

    ASSERT_GE(rig.framesUntil([&] { return rig.idle() && !channelBusy(game().waits, WaitChannel::respec); }), 0);
    EXPECT_EQ(rig.fx.service->requestsFor("progression/respec").size(), 1u);
    EXPECT_EQ(game().core.profile.scrap, TALK_SCRAP_AFTER_RESPEC);
    EXPECT_EQ(game().core.profile.skillRanks[0], 0);
    for (const UiControl& c : skillTreeControls(stationContextOf(game()))) EXPECT_FALSE(c.pending) << c.label;
    // The scrap read again moved: the respec went through, and says so as its answer would have.
    EXPECT_EQ(game().core.statusText, "NEURAL RECALIBRATION COMPLETE // SERVER SAVED");
}

// While the respec is out its button is pending: a second press, by key or pointer, sends nothing.
// Its answer, arriving after the skill screen closed, still takes the service's profile and opens
// nothing.
TEST_F(OnlineChatProgressionWaits, TheRespecIsSentOnceAndItsLateAnswerOpensNothing) {
    rig.fx.service->latencyMs.store(test::LEFT_SCREEN_SERVICE_MS);
    openSkillEntry(0, RESPEC_ENTRY);
    press(SDL_SCANCODE_RETURN);
    rig.frame();
    const ControlList shown = skillTreeControls(stationContextOf(game()));
    const int confirm = static_cast<int>(shown.size()) - 1;
    EXPECT_TRUE(shown.back().pending);
    EXPECT_FALSE(controlTakesPress(shown, confirm));
    press(SDL_SCANCODE_RETURN);
    const CanvasRect& box = shown.back().box;
    rig.fx.clickCentre(box);
    press(SDL_SCANCODE_ESCAPE);
    EXPECT_FALSE(game().combatLoadout.skillScreenOpen);
    EXPECT_GE(rig.framesUntil([&] { return rig.idle(); }), 0);
    rig.frame();
    EXPECT_EQ(rig.fx.service->requestsFor("progression/respec").size(), 1u);
    EXPECT_EQ(game().core.profile.scrap, TALK_SCRAP_AFTER_RESPEC);
    EXPECT_FALSE(game().combatLoadout.skillScreenOpen);
    EXPECT_EQ(game().frontend.ui, UiScreen::InWorld);
    for (const UiControl& c : skillTreeControls(stationContextOf(game()))) EXPECT_FALSE(c.pending) << c.label;
}

// With the service slow: NEURAL RESPEC's confirm, then before its answer a skill chosen and
// INVEST pressed. The purchase would be built on the ranks the respec clears: it takes no press
// while the respec is out and says why, so the service never holds the old ranks plus one. Once
// the respec is in, the same purchase is saved on the cleared tree.
TEST_F(OnlineChatProgressionWaits, AnInvestWhileTheRespecIsOutIsNotBuiltOnTheOldRanks) {
    std::mutex lock;
    std::string serviceRanks = "2,0,0";  // what the service holds
    const auto ranksOf = [](const std::string& body) {
        const std::size_t at = body.find("skill_ranks=");
        const std::size_t end = body.find('&', at);
        std::string ranks = body.substr(at + 12, end == std::string::npos ? std::string::npos : end - at - 12);
        for (std::size_t comma = ranks.find("%2C"); comma != std::string::npos; comma = ranks.find("%2C")) {
            ranks.replace(comma, 3, ",");
        }
        return ranks;
    };
    test::FakeOnlineService& service = *rig.fx.service;
    test::serveFromBook(service, lock, "progression/save", [&](const test::FakeRequest& r) {
        serviceRanks = ranksOf(r.body);
        return std::string(R"({"ok":true})");
    });
    test::serveFromBook(service, lock, "progression/respec", [&](const test::FakeRequest&) {
        serviceRanks = "0,0,0";
        return std::string(R"({"ok":true,"scrap":612,"skill_ranks":"0,0,0","major_skills":"0,0"})");
    });
    game().core.profile.skillRanks[0] = 2;
    service.latencyMs.store(test::SLOW_SERVICE_MS);
    const std::size_t from = service.requestCount();

    openSkillEntry(0, RESPEC_ENTRY);
    press(SDL_SCANCODE_RETURN);
    rig.frame();
    // Enter on a skill chooses it and invests, as INVEST 1 POINT does.
    openSkillEntry(0, 1);
    press(SDL_SCANCODE_RETURN);
    EXPECT_EQ(game().online.statusText, "WAIT // RECALIBRATING...");
    // The pointer on INVEST 1 POINT itself.
    const ControlList shown = skillTreeControls(stationContextOf(game()));
    const UiControl& invest = shown[static_cast<std::size_t>(SKILL_CONFIRM_CONTROL)];
    EXPECT_EQ(invest.argument, 1);
    EXPECT_EQ(invest.refusal, "WAIT // RECALIBRATING...");
    rig.fx.clickCentre(invest.box);
    ASSERT_GE(rig.framesUntil([&] { return rig.idle(); }), 0);
    EXPECT_EQ(requestLog(from).size(), 1u);
    {
        std::lock_guard hold(lock);
        EXPECT_EQ(serviceRanks, "0,0,0");
    }
    EXPECT_EQ(game().core.profile.skillRanks[0], 0);
    EXPECT_EQ(game().core.profile.skillRanks[1], 0);

    press(SDL_SCANCODE_RETURN);  // INVEST, now on the cleared tree
    ASSERT_GE(rig.framesUntil([&] { return rig.idle(); }), 0);
    std::lock_guard hold(lock);
    EXPECT_TRUE(serviceRanks.starts_with("0,1,0")) << serviceRanks;
}

}  // namespace
}  // namespace vn
