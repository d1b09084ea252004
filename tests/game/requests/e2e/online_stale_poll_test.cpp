// A poll read that races a press: the poller's party read is out when LEAVE is pressed, the
// stand-in answers it with the party as it stood before the leave, and the game takes LEAVE's
// answer first. Handed over after that answer, the older read must not put the party back.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/panel_codes.h"
#include "../../e2e/online_wait_rig.h"
#include "game/room/safe_room_overlays_game.h"

namespace vn {
namespace {

using test::FakeAnswer;
using test::FakeRequest;
using test::OnlineWaitRig;

constexpr std::int64_t PARTY_ID = 9;
constexpr const char* LEADER_NAME = "LEADSMAN";

std::string partyAnswer(bool inParty) {
    if (!inParty) return R"({"ok":true,"party":null,"invites":[]})";
    return std::string(R"({"ok":true,"party":{"id":9,"leader_character_id":80,"members":[)") +
           R"({"id":77,"name":"KIT","ready":false,"online":true},)" + R"({"id":80,"name":")" + LEADER_NAME +
           R"(","ready":true,"online":true}]},"invites":[]})";
}

// The party as the stand-in keeps it, and which of its reads it holds back.
struct PartyBook : std::enable_shared_from_this<PartyBook> {
    enum class Hold { none, nextRead, everyRead };
    std::mutex lock;
    bool inParty = true;
    Hold hold = Hold::none;
    std::atomic<bool> firstReleased{false};
    std::atomic<bool> testOver{false};
    std::atomic<int> heldReads{0};

    // The handlers share the book: a held answer may still ask it after the rig is gone.
    static void serve(test::FakeOnlineService& service, const std::shared_ptr<PartyBook>& self) {
        service.handle("party/status", [self](const FakeRequest&) { return self->read(); });
        service.handle("party/leave", [self](const FakeRequest&) {
            std::lock_guard guard(self->lock);
            self->inParty = false;
            return FakeAnswer{200, R"({"ok":true})"};
        });
    }
    FakeAnswer read() {
        std::lock_guard guard(lock);
        FakeAnswer answer{200, partyAnswer(inParty)};
        if (hold == Hold::nextRead) {
            // The read as the service answered it now, held on its way back.
            hold = Hold::none;
            answer.heldUntil = [self = shared_from_this()] {
                return self->firstReleased.load() || self->testOver.load();
            };
            ++heldReads;
        } else if (hold == Hold::everyRead) {
            answer.heldUntil = [self = shared_from_this()] { return self->testOver.load(); };
            ++heldReads;
        }
        return answer;
    }
    void holdFrom(Hold how) {
        std::lock_guard guard(lock);
        hold = how;
    }
};

struct StalePollRig : OnlineWaitRig {
    std::shared_ptr<PartyBook> book = std::make_shared<PartyBook>();
    ~StalePollRig() { book->testOver = true; }

    bool leaderDrawn() {
        const std::vector<std::string> texts = drawnTexts();
        return std::any_of(texts.begin(), texts.end(),
                           [](const std::string& t) { return t.find(LEADER_NAME) != std::string::npos; });
    }
    // The poller reads on its own thread, frames or not: waits (within the hang guard) until its
    // reads of the party have reached the stand-in this many times since the hold began.
    bool pollerReached(int heldReads) {
        const auto guard = std::chrono::steady_clock::now() + test::HANG_GUARD;
        while (book->heldReads.load() < heldReads && std::chrono::steady_clock::now() < guard) {
            std::this_thread::yield();
        }
        return book->heldReads.load() == heldReads;
    }
    // The poller's party read waiting in the snapshot has been handed over.
    bool pollHandedOverParty() {
        std::lock_guard guard(game().online.pollerMutex);
        return !game().online.pollSnapshot.hasParty;
    }
};

TEST(OnlineStalePoll, APartyReadBegunBeforeLeaveIsAnsweredDoesNotPutThePartyBack) {
    StalePollRig t;
    ASSERT_NO_FATAL_FAILURE(t.start());
    PartyBook::serve(*t.fx.service, t.book);
    ASSERT_NO_FATAL_FAILURE(t.signInAndEnter());
    Game& g = t.game();
    ASSERT_EQ(g.onlineClient.partyId, PARTY_ID);
    g.online.openOverlay = PANEL_OVERLAY_PARTY;
    ASSERT_TRUE(t.leaderDrawn());

    // The poller's next party read reaches the service while the party still stands, and its
    // answer is held on the way back.
    t.book->holdFrom(PartyBook::Hold::nextRead);
    g.online.pollerForce[POLLER_PARTY_AND_MISSION].store(true);
    ASSERT_TRUE(t.pollerReached(1)) << t.waitState();

    // LEAVE, answered at once: the party is gone at the service and in the game.
    const ControlList shown = safeRoomOverlayControls(roomContextOf(g));
    const auto leave = std::find_if(shown.begin(), shown.end(),
                                    [](const UiControl& c) { return c.action == ControlAction::leaveParty; });
    ASSERT_NE(leave, shown.end());
    g.actOnStep(pressSafeRoomOverlayControl(roomContextOf(g), (leave->box.x0 + leave->box.x1) / 2, (leave->box.y0 + leave->box.y1) / 2));
    ASSERT_GE(t.framesUntil([&] { return g.online.statusText == "LEFT PARTY"; }), 0) << t.waitState();
    EXPECT_EQ(g.onlineClient.partyId, 0);
    EXPECT_EQ(t.fx.service->requestsFor("party/leave").size(), 1u);

    // Now the older read comes back; the poller's next one is held, so only the older is handed over.
    t.book->holdFrom(PartyBook::Hold::everyRead);
    t.book->firstReleased = true;
    ASSERT_TRUE(t.pollerReached(2)) << t.waitState();
    ASSERT_GE(t.framesUntil([&] { return t.pollHandedOverParty(); }), 0) << t.waitState();
    t.frame();
    EXPECT_EQ(g.onlineClient.partyId, 0);
    EXPECT_TRUE(g.onlineClient.partyMembers.empty());
    g.online.openOverlay = PANEL_OVERLAY_PARTY;  // as it was; opened again it would read the party anew
    EXPECT_FALSE(t.leaderDrawn());
}

}  // namespace
}  // namespace vn
