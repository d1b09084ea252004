// Every kind of hostile answer on the routes the game leans on at login, in the safe room, in the
// friends and party lists and in a mission: each call ends by its transfer limit, fails with a
// reason, and keeps nothing of the broken answer. The only answer taken is an overlong character
// list, cut to the slots.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <future>
#include <string>

#include "online_fixture.h"
#include "test_clock.h"

namespace vn {
namespace {

using test::FakeAnswer;
using test::OnlineFixture;

// A body that drips or never ends is cut by a short transfer limit on the machine's clock: nothing
// else moves while it drips, and a busy machine only cuts it later. A complete one, however large,
// is timed by the fixture's test clock, which stands still: it arrives however loaded the machine.
constexpr long HOSTILE_TRANSFER_MS = 300;

std::int64_t machineClockMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}


struct HostileRoute {
    const char* route;
    std::string good;
    std::string numberKey;    // a number field of the good answer, key with its colon
    std::string numberValue;  // and its value as written
    std::string text;         // a string value of the good answer, quotes included
    std::string listKey;      // a list of the good answer; empty when it has none
    std::string element;      // its element
    std::function<void(OnlineClient&)> hold;         // what the client holds before the call
    std::function<bool(OnlineClient&)> call;
    std::function<bool(const OnlineClient&)> kept;   // the held state is still there
    bool overlongListIsCut = false;
    std::string negativeText{};  // the number made negative, out of the route's range
};

// Runs the call and reports whether it ended by itself. A call a dripping body kept alive past
// its limit would never end: after the hang guard (a minute of the machine's time, far above
// the limit) it is given up, so that the test reports it rather than hanging.
bool callEnds(const HostileRoute& route, OnlineClient& client, bool& ok) {
    std::atomic<bool> giveUp{false};
    client.abandonRequest = [&giveUp] { return giveUp.load(); };
    std::future<bool> call = std::async(std::launch::async, [&] { return route.call(client); });
    const bool ended = call.wait_for(test::HANG_GUARD) == std::future_status::ready;
    giveUp = true;
    ok = call.get();
    client.abandonRequest = nullptr;
    return ended;
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

struct HostileKind {
    const char* name;
    std::function<FakeAnswer(const HostileRoute&)> make;
};

FakeAnswer body(std::string text) { return FakeAnswer{200, std::move(text)}; }

FakeAnswer withNumber(const HostileRoute& r, const std::string& value) {
    return body(replaced(r.good, r.numberKey + r.numberValue, r.numberKey + value));
}

const HostileKind HOSTILE_KINDS[] = {
    {"wrong type", [](const HostileRoute& r) { return withNumber(r, "\"" + r.numberValue + "\""); }},
    {"huge number", [](const HostileRoute& r) { return withNumber(r, "99999999999999999999"); }},
    {"negative number", [](const HostileRoute& r) { return withNumber(r, r.negativeText); }},
    {"NaN", [](const HostileRoute& r) { return withNumber(r, "NaN"); }},
    {"100000-element array",
     [](const HostileRoute& r) {
         std::string list;
         list.reserve(r.element.size() * 100001);
         for (int i = 0; i < 100000; ++i) list += (i ? "," : "") + r.element;
         // A route without a list of its own gets the array where its number belongs.
         if (r.listKey.empty()) return withNumber(r, "[" + list + "]");
         return body(replaced(r.good, r.listKey + ":[" + r.element + "]", r.listKey + ":[" + list + "]"));
     }},
    {"1 MB string",
     [](const HostileRoute& r) { return body(replaced(r.good, r.text, "\"" + std::string(1 << 20, 'A') + "\"")); }},
    {"deep nesting",
     [](const HostileRoute& r) {
         return body(replaced(r.good, "{\"ok\":true,",
                              "{\"ok\":true,\"x\":" + std::string(100000, '[') + std::string(100000, ']') + ","));
     }},
    {"truncated body", [](const HostileRoute& r) { return body(r.good.substr(0, r.good.size() * 2 / 3)); }},
    {"invalid UTF-8", [](const HostileRoute& r) { return body(replaced(r.good, r.text, "\"\xC3\x28\xFF\"")); }},
    {"slow drip",
     [](const HostileRoute& r) {
         FakeAnswer a = body(r.good);
         a.dripEveryMs = 1000;
         return a;
     }},
    {"500 with HTML", [](const HostileRoute&) { return FakeAnswer{500, "<html><body><h1>500</h1></body></html>"}; }},
    {"closed connection",
     [](const HostileRoute&) {
         FakeAnswer a;
         a.closeUnanswered = true;
         return a;
     }},
};

const std::string CHARACTER = R"({"id":5,"name":"Kit","level":4})";
const std::string CHARACTERS = R"("characters":[)" + CHARACTER + R"(],"character_slots":{"max":3}})";

std::vector<HostileRoute> hostileRoutes() {
    const auto signedIn = [](OnlineClient& c) {
        c.token = "tok";
        c.characterId = 5;
    };
    const std::string item = R"({"uuid":"u1","type":13,"rarity":1,"quantity":1,"location":"equipped"})";
    const std::string member = R"({"id":5,"name":"Kit","level":4,"online":true})";
    const std::string missionMember = R"({"character_id":5,"name":"Kit"})";
    const std::string friendEntry = R"({"id":6,"name":"Wren","level":4,"channel":3,"online":true})";
    std::vector<HostileRoute> routes = {
        {"login", R"({"ok":true,"token":"T-1","id":42,"account_name":"Ann",)" + CHARACTERS, "\"level\":", "4", "\"Ann\"",
         "\"characters\"", CHARACTER, [](OnlineClient&) {},
         [](OnlineClient& c) { return c.login("a@b.c", "pw"); },
         [](const OnlineClient& c) { return c.token.empty() && c.characters.empty() && c.accountName.empty(); }, true},
        {"character/list", "{\"ok\":true," + CHARACTERS, "\"level\":", "4", "\"Kit\"", "\"characters\"", CHARACTER,
         [signedIn](OnlineClient& c) {
             signedIn(c);
             c.applyCharacterListResponse(R"({"characters":[{"id":8,"name":"Held"}]})");
         },
         [](OnlineClient& c) { return c.refreshCharacters(); },
         [](const OnlineClient& c) { return c.characters.size() == 1 && c.characters[0].name == "Held"; }, true},
        {"inventory/list", R"({"ok":true,"scrap":50,"level":4,"items":[)" + item + R"(],"mailbox":[]})", "\"type\":",
         "13", "\"equipped\"", "\"items\"", item,
         [signedIn](OnlineClient& c) {
             signedIn(c);
             c.inventory.push_back(OnlineInventoryItem{});
             c.inventory[0].uuid = "held";
             c.scrap = 77;
             c.characterLevel = 9;
         },
         [](OnlineClient& c) { return c.refreshInventory(); },
         [](const OnlineClient& c) {
             return c.inventory.size() == 1 && c.inventory[0].uuid == "held" && c.scrap == 77 && c.characterLevel == 9;
         }},
        {"safe_room/state", R"({"ok":true,"base_level":3,"workbench_level":2,"scrap":90})", "\"workbench_level\":", "2",
         "2", "", "2",
         [signedIn](OnlineClient& c) {
             signedIn(c);
             c.baseLevel = 5;
             c.workbenchLevel = 4;
             c.scrap = 77;
         },
         [](OnlineClient& c) { return c.refreshBaseState(); },
         [](const OnlineClient& c) { return c.baseLevel == 5 && c.workbenchLevel == 4 && c.scrap == 77; }},
        {"party/status", R"({"ok":true,"party":{"id":3,"leader_character_id":5,"members":[)" + member + R"(]},"invites":[]})",
         "\"level\":", "4", "\"Kit\"", "\"members\"", member,
         [signedIn](OnlineClient& c) {
             signedIn(c);
             c.partyId = 7;
             c.partyMembers.push_back(OnlinePartyMember{});
             c.partyMembers[0].name = "Held";
         },
         [](OnlineClient& c) { return c.refreshParty(); },
         [](const OnlineClient& c) {
             return c.partyId == 7 && c.partyMembers.size() == 1 && c.partyMembers[0].name == "Held";
         }},
        {"friends/list", R"({"ok":true,"friends":[)" + friendEntry + "]}", "\"level\":", "4", "\"Wren\"", "\"friends\"",
         friendEntry,
         [signedIn](OnlineClient& c) {
             signedIn(c);
             c.friends.push_back(OnlineFriendInfo{});
             c.friends[0].name = "Held";
         },
         [](OnlineClient& c) { return c.refreshFriends(); },
         [](const OnlineClient& c) { return c.friends.size() == 1 && c.friends[0].name == "Held"; }},
        {"mission/status",
         R"({"ok":true,"mission":{"instance_id":41,"mission_key":"warehouse_13","seed":7,"party_size":2,)"
         R"("enemy_count_scale":1.5,"members":[)" + missionMember + "]}}",
         "\"party_size\":", "2", "\"warehouse_13\"", "\"members\"", missionMember,
         [signedIn](OnlineClient& c) {
             signedIn(c);
             c.mission.instanceId = 12;
             c.mission.active = true;
             c.missionMembers.push_back(OnlineMissionMember{});
         },
         [](OnlineClient& c) { return c.refreshMission(); },
         [](const OnlineClient& c) {
             return c.mission.instanceId == 12 && c.mission.active && c.missionMembers.size() == 1;
         }},
    };
    for (HostileRoute& r : routes) {
        r.negativeText = "-" + r.numberValue;
        // Levels below their floor are raised where the game takes them: out of range means
        // beyond what 32 bits hold.
        if (std::string(r.route) == "safe_room/state") r.negativeText = "-99999999999";
    }
    return routes;
}

TEST(HostileAnswers, EveryCallIsBoundedFailsWithAReasonAndKeepsNothing) {
    for (const HostileRoute& route : hostileRoutes()) {
        // The good answer is taken, so every failure below is the hostile change's doing.
        {
            OnlineFixture f;
            f.service.answer(route.route, route.good);
            f.service.answer("character/customization", R"({"ok":true})");
            route.hold(f.client);
            EXPECT_TRUE(route.call(f.client)) << route.route << ": " << f.client.lastError;
        }
        for (const HostileKind& kind : HOSTILE_KINDS) {
            OnlineFixture f;
            const FakeAnswer answer = kind.make(route);
            const bool endless = answer.dripEveryMs > 0 || answer.closeUnanswered;
            if (endless) {
                f.client.transferTimeoutMs = HOSTILE_TRANSFER_MS;
                f.client.monotonicMs = &machineClockMs;
            }
            ASSERT_TRUE(answer.body != route.good || endless)
                << route.route << " " << kind.name << ": the change did not apply";
            f.service.handle(route.route, [answer](const test::FakeRequest&) { return answer; });
            f.service.answer("character/customization", R"({"ok":true})");
            route.hold(f.client);
            const std::string what = std::string(route.route) + " / " + kind.name;
            bool ok = false;
            EXPECT_TRUE(callEnds(route, f.client, ok)) << what << ": the call outlived its transfer limit";
            if (route.overlongListIsCut && std::string(kind.name) == "100000-element array") {
                EXPECT_TRUE(ok) << what << ": " << f.client.lastError;
                EXPECT_EQ(f.client.characters.size(), 3u) << what;
                EXPECT_LE(f.service.requestsFor("character/customization").size(), 3u) << what;
                continue;
            }
            EXPECT_FALSE(ok) << what;
            EXPECT_FALSE(f.client.lastError.empty()) << what;
            EXPECT_TRUE(route.kept(f.client)) << what;
        }
    }
}

}  // namespace
}  // namespace vn
