// The scripted world of the local service, driven through the real online client: the answers
// must read back as the world holds them, and the world must keep what the client changed.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <stdexcept>
#include <thread>
#include <vector>

#include "core/items.h"
#include "fake_online_service.h"
#include "loopback_session_peer.h"
#include "online/online_client.h"
#include "online/realtime_client.h"
#include "scripted_world.h"
#include "scripted_world_client.h"
#include "test_clock.h"
#include "test_support.h"

namespace vn::test {
namespace {

TEST(ScriptedWorld, SignInListSelectAndReadInventory) {
    ScriptedWorldClientFixture f;

    // Nothing is served before a sign-in, and a wrong password is refused.
    EXPECT_FALSE(f.client.refreshCharacters());
    EXPECT_EQ(f.client.lastError, "auth_required");
    EXPECT_FALSE(f.client.login("pilot@vantrel.test", "wrong"));
    EXPECT_EQ(f.client.lastError, "invalid_credentials");

    ASSERT_TRUE(f.client.login("pilot@vantrel.test", "vantrel")) << f.client.lastError;
    EXPECT_FALSE(f.client.token.empty());
    EXPECT_EQ(f.client.accountName, "pilot");
    EXPECT_EQ(f.client.characterSlotMax, 4);

    ASSERT_TRUE(f.client.refreshCharacters()) << f.client.lastError;
    ASSERT_EQ(f.client.characters.size(), 2u);
    EXPECT_EQ(f.client.characters[0].id, 101);
    EXPECT_EQ(f.client.characters[0].name, "Kestrel");
    EXPECT_EQ(f.client.characters[0].level, 12);
    EXPECT_EQ(f.client.characters[0].armorColor, 5);  // read through the appearance route
    EXPECT_EQ(f.client.characters[1].name, "Marrow");

    ASSERT_TRUE(f.client.selectCharacter(101));
    EXPECT_EQ(f.client.characterName, "Kestrel");
    EXPECT_EQ(f.client.scrap, 2400);
    EXPECT_EQ(f.client.safeRoomLevel, 3);

    ASSERT_TRUE(f.client.refreshInventory()) << f.client.lastError;
    EXPECT_EQ(f.client.inventory.size(), 13u);
    EXPECT_EQ(f.client.stashPages, 2);
    EXPECT_EQ(f.client.skillRanks[0], 4);
    EXPECT_EQ(f.client.skillRanks[3], 1);
    EXPECT_TRUE(f.client.majorSkills[0]);
    const OnlineInventoryItem* rifle = itemWithUuid(f.client, "kes-rifle");
    ASSERT_NE(rifle, nullptr);
    EXPECT_EQ(rifle->type, 13);
    EXPECT_EQ(rifle->rarity, 2);
    EXPECT_EQ(rifle->variant, 4402u);
    EXPECT_EQ(rifle->location, "equipped");
    EXPECT_EQ(rifle->slot, "rifle");
    const OnlineInventoryItem* ammo = itemWithUuid(f.client, "kes-9mm");
    ASSERT_NE(ammo, nullptr);
    EXPECT_EQ(ammo->quantity, 96);

    // The world keeps what the session changed: a move, a purchase, a spent consumable.
    ASSERT_TRUE(f.client.moveItem("kes-shotgun", "stash")) << f.client.lastError;
    ASSERT_TRUE(f.client.buyMarketListing(3004)) << f.client.lastError;
    ASSERT_TRUE(f.client.consumeItem("kes-medkit", 1)) << f.client.lastError;
    EXPECT_FALSE(f.client.buyMarketListing(3004));  // sold once only
    EXPECT_EQ(f.client.lastError, "listing_not_found");
    ASSERT_TRUE(f.client.refreshInventory());
    EXPECT_EQ(f.client.scrap, 2400 - 240);
    ASSERT_NE(itemWithUuid(f.client, "kes-shotgun"), nullptr);
    EXPECT_EQ(itemWithUuid(f.client, "kes-shotgun")->location, "stash");
    ASSERT_NE(itemWithUuid(f.client, "mk-medkits"), nullptr);
    EXPECT_EQ(itemWithUuid(f.client, "mk-medkits")->quantity, 5);
    EXPECT_EQ(itemWithUuid(f.client, "mk-medkits")->location, "stash");  // delivered to storage, not the pack
    EXPECT_EQ(itemWithUuid(f.client, "kes-medkit")->quantity, 2);

    // Signed out, the world serves nothing again.
    f.client.logout();
    f.client.characterId = 101;
    EXPECT_FALSE(f.client.refreshInventory());
    EXPECT_EQ(f.client.lastError, "auth_required");
}

// The market answers as the game reads them: five listings a page with the total beside them,
// the category keys of the browser, and history roles naming the player's side of each trade.
// The local service counts a callsign in characters and takes letters beyond ASCII, as the game's
// callsign field does: "\xC3\xAB" is e diaeresis, two bytes.
TEST(ScriptedWorld, CallsignsAreCountedInCharactersAndMayHaveAccents) {
    ScriptedWorldClientFixture f;
    ASSERT_TRUE(f.client.login("pilot@vantrel.test", "vantrel")) << f.client.lastError;
    std::string letters28;
    for (int i = 0; i < 28; ++i) letters28 += "\xC3\xAB";
    struct Case {
        std::string name;
        bool taken;
    } cases[] = {
        {"Zo", false},
        {"Zo \xC3\xAB", false},
        {"Zo.\xC3\xAB", false},
        {"a\xC3", false},  // a cut-off letter
        {letters28 + "x", false},
        {"Zo\xC3\xAB", true},
        {letters28, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(f.client.ensureCharacter(c.name), c.taken);
        if (!c.taken) EXPECT_EQ(f.client.lastError, "invalid_character_name");
        if (c.taken) EXPECT_EQ(f.client.characterName, c.name);
    }
}

TEST(ScriptedWorld, MarketPagesCategoriesAndHistoryRoles) {
    ScriptedWorldClientFixture f;
    ASSERT_TRUE(f.client.login("pilot@vantrel.test", "vantrel")) << f.client.lastError;
    ASSERT_TRUE(f.client.selectCharacter(101));

    ASSERT_TRUE(f.client.refreshMarket("all", "newest", 0, -1)) << f.client.lastError;
    EXPECT_EQ(f.client.marketTotal, 6);
    EXPECT_EQ(f.client.marketListings.size(), 5u);
    ASSERT_TRUE(f.client.refreshMarket("all", "newest", 1, -1));
    ASSERT_EQ(f.client.marketListings.size(), 1u);
    EXPECT_EQ(f.client.marketListings[0].listingId, 3001);  // the oldest comes last

    const struct {
        const char* category;
        std::vector<std::int64_t> ids;
    } cases[] = {{"weapons", {3002, 3001}},
                 {"shields", {3003}},
                 {"modules", {3005}},
                 {"gear", {}},
                 {"consumables", {3006, 3004}}};
    for (const auto& c : cases) {
        ASSERT_TRUE(f.client.refreshMarket(c.category, "newest", 0, -1)) << c.category;
        std::vector<std::int64_t> ids;
        for (const OnlineMarketListing& l : f.client.marketListings) ids.push_back(l.listingId);
        EXPECT_EQ(ids, c.ids) << c.category;
        EXPECT_EQ(f.client.marketTotal, static_cast<std::int32_t>(c.ids.size())) << c.category;
    }

    ASSERT_TRUE(f.client.buyMarketListing(3004)) << f.client.lastError;
    ASSERT_TRUE(f.client.refreshMarketHistory()) << f.client.lastError;
    ASSERT_EQ(f.client.marketHistory.size(), 2u);
    // The newest trade first: the purchase just made, then Kestrel's old sale of a pistol to Halden.
    EXPECT_EQ(f.client.marketHistory[0].role, "bought");
    EXPECT_EQ(f.client.marketHistory[0].seller, "Vesper");
    EXPECT_EQ(f.client.marketHistory[1].role, "sold");
    EXPECT_EQ(f.client.marketHistory[1].buyer, "Halden");
}

std::vector<std::int64_t> listedIds(const OnlineClient& client) {
    std::vector<std::int64_t> ids;
    for (const OnlineMarketListing& l : client.marketListings) ids.push_back(l.listingId);
    return ids;
}

// Each sort key of the browser orders the listings as its name says. The six listings, by id:
// 3001 rifle rare 1800, 3002 shotgun uncommon 950, 3003 void shield prototype 3200, 3004
// medkits common 240, 3005 mag uncommon 600, 3006 5.56 common 150; Kestrel then lists its
// optic for 500 scrap for 2 hours, the newest listing and the first to end.
TEST(ScriptedWorld, MarketSortsAsEachOrderNames) {
    ScriptedWorldClientFixture f;
    ASSERT_TRUE(f.signInAsKestrel()) << f.client.lastError;
    ASSERT_TRUE(f.client.refreshInventory()) << f.client.lastError;
    ASSERT_TRUE(f.client.listMarketItem("kes-optic", 500, 2, nullptr)) << f.client.lastError;
    std::int64_t own = 0;
    {
        std::lock_guard<std::mutex> hold(f.world.lock);
        own = f.world.state.listings.back().id;
    }
    const struct {
        const char* sort;
        std::vector<std::int64_t> firstPage;
    } cases[] = {
        {"newest", {own, 3006, 3005, 3004, 3003}},
        {"price_asc", {3006, 3004, own, 3005, 3002}},
        {"price_desc", {3003, 3001, 3002, 3005, own}},
        {"rarity", {3003, 3001, own, 3005, 3002}},  // rarest first, newest first within a rarity
        {"ending", {own, 3001, 3002, 3003, 3004}},  // 2 hours left, then the 24-hour ones in order
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(f.client.refreshMarket("all", c.sort, 0, -1)) << c.sort << ": " << f.client.lastError;
        EXPECT_EQ(listedIds(f.client), c.firstPage) << c.sort;
        EXPECT_EQ(f.client.marketTotal, 7) << c.sort;
    }
}

// A cancelled listing comes back as a delivery in the dropbox, where the game says it went;
// claiming it puts the item into the stash.
TEST(ScriptedWorld, CancelledListingReturnsToTheDropbox) {
    ScriptedWorldClientFixture f;
    ASSERT_TRUE(f.signInAsKestrel()) << f.client.lastError;
    ASSERT_TRUE(f.client.refreshInventory()) << f.client.lastError;
    const std::size_t mailBefore = f.client.mailbox.size();
    ASSERT_TRUE(f.client.listMarketItem("kes-optic", 500, 24, nullptr)) << f.client.lastError;
    EXPECT_EQ(itemWithUuid(f.client, "kes-optic"), nullptr);
    ASSERT_TRUE(f.client.refreshMyMarketListings()) << f.client.lastError;
    ASSERT_EQ(f.client.myMarketListings.size(), 1u);

    ASSERT_TRUE(f.client.cancelMarketListing(f.client.myMarketListings[0].listingId)) << f.client.lastError;
    ASSERT_TRUE(f.client.refreshInventory()) << f.client.lastError;
    EXPECT_EQ(itemWithUuid(f.client, "kes-optic"), nullptr);  // not in the stash yet
    ASSERT_EQ(f.client.mailbox.size(), mailBefore + 1);
    const OnlineMailboxEntry returned = f.client.mailbox.back();
    EXPECT_EQ(returned.type, toInt(ItemType::reflexOptic));
    EXPECT_EQ(returned.rarity, toInt(Rarity::uncommon));
    EXPECT_EQ(returned.variant, 4408);
    EXPECT_EQ(returned.quantity, 1);

    ASSERT_TRUE(f.client.claimMailbox(returned.id)) << f.client.lastError;
    const OnlineInventoryItem* optic = itemWithUuid(f.client, "kes-optic");
    ASSERT_NE(optic, nullptr);
    EXPECT_EQ(optic->location, "stash");
    EXPECT_EQ(f.client.mailbox.size(), mailBefore);
}

// A visit hands out the session peer, whose hello answer and snapshots follow the visited room:
// the room's owner and the scripted party walk in it, seen through the real realtime client.
TEST(ScriptedWorld, VisitedRoomShowsItsScriptedPlayersOverTheSession) {
    LoopbackSessionPeer peer;
    ScriptedWorldClientFixture f;
    {
        std::lock_guard<std::mutex> hold(f.world.lock);
        f.world.state = makeScriptedWorld(peer.endpoint());
    }
    ASSERT_TRUE(f.client.login("pilot@vantrel.test", "vantrel")) << f.client.lastError;
    ASSERT_TRUE(f.client.selectCharacter(101));
    ASSERT_TRUE(f.client.visitSafeRoom(201)) << f.client.lastError;
    EXPECT_EQ(f.client.visitOwnerName, "Vesper");
    EXPECT_FALSE(f.client.visitIsOwner);
    EXPECT_EQ(f.client.baseLevel, 5);
    EXPECT_EQ(f.client.realtimeEndpoint, peer.endpoint());

    std::string snapshot;
    {
        std::lock_guard<std::mutex> hold(f.world.lock);
        peer.instanceId = f.world.state.lastVisitInstanceId;
        peer.playerId = f.world.state.lastVisitPlayerId;
        snapshot = scriptedVisitorSnapshot(f.world.state, 4000);
    }
    EXPECT_EQ(peer.instanceId, f.client.visitInstanceId);

    RealtimeClient realtime;
    realtime.sleepMs = [&peer](int) { peer.pump(5); };
    ASSERT_TRUE(realtime.open(f.client.realtimeEndpoint, f.client.realtimeTicket, f.client.visitInstanceId, 101));
    // The peer answers the hello in the handshake's pauses: the limit is a hang guard only.
    ASSERT_TRUE(realtime.handshakeWithin(HANG_GUARD_MS)) << realtime.lastError;
    ASSERT_TRUE(peer.send(snapshot));
    // The snapshot is already on its way: the deadline is a hang guard only.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (realtime.players.empty() && std::chrono::steady_clock::now() < giveUp) {
        ASSERT_TRUE(realtime.drainSnapshots());
        std::this_thread::sleep_for(std::chrono::milliseconds(2));  // pacing: the datagram arrives meanwhile
    }
    ASSERT_EQ(realtime.players.size(), 2u);  // the owner and the other party member
    EXPECT_EQ(realtime.players[0].playerId, 201);
    EXPECT_EQ(realtime.players[0].name, "Vesper");
    EXPECT_EQ(realtime.players[0].armorColor, 9);
    EXPECT_EQ(realtime.players[0].glowColor, 3);
    EXPECT_EQ(realtime.players[0].weaponItemType, 13);
    EXPECT_EQ(realtime.players[0].state, "alive");
    EXPECT_EQ(realtime.players[1].name, "Quill");
    for (const RealtimePlayerState& player : realtime.players) {
        EXPECT_GE(player.x, 138.0f);
        EXPECT_LE(player.x, 438.0f);
        EXPECT_GE(player.y, 152.0f);
        EXPECT_LE(player.y, 200.0f);
    }

    // Leaving closes the room: no more visitors are sent.
    ASSERT_TRUE(f.client.leaveSafeRoom()) << f.client.lastError;
    std::lock_guard<std::mutex> hold(f.world.lock);
    EXPECT_EQ(scriptedVisitorSnapshot(f.world.state, 5000), "");
}

// The stand-in started again on the ports it had: the game's address still reaches it, the new
// world refuses the old session with the code that sends the player to sign in, and a fresh
// sign-in works. A port still held is refused, so the caller can fall back to a free one.
TEST(ScriptedWorld, RestartedOnTheSamePortsTheServiceIsFoundWhereItWas) {
    std::optional<LoopbackSessionPeer> peer(std::in_place);
    const std::uint16_t sessionPort = peer->port();
    ScriptedWorld world;
    world.state = makeScriptedWorld(peer->endpoint());
    std::optional<FakeOnlineService> service(std::in_place);
    serveScriptedWorld(*service, world);
    const int servicePort = service->port();
    const std::string url = service->apiUrl();
    ScopedEnv api{"VANTREL_API_URL", url};
    ScopedEnv website{"VANTREL_WEBSITE_URL", std::nullopt};
    OnlineClient client;
    ASSERT_TRUE(client.login("pilot@vantrel.test", "vantrel")) << client.lastError;
    ASSERT_TRUE(client.selectCharacter(101)) << client.lastError;
    EXPECT_THROW(FakeOnlineService taken(servicePort), std::runtime_error);
    EXPECT_THROW(LoopbackSessionPeer taken(sessionPort), std::runtime_error);

    service.reset();
    peer.reset();
    peer.emplace(sessionPort);
    {
        std::lock_guard<std::mutex> hold(world.lock);
        world.state = makeScriptedWorld(peer->endpoint());
    }
    service.emplace(servicePort);
    serveScriptedWorld(*service, world);
    EXPECT_EQ(service->apiUrl(), url);
    EXPECT_EQ(peer->port(), sessionPort);

    EXPECT_FALSE(client.refreshInventory());
    EXPECT_EQ(client.lastError, "auth_required");
    EXPECT_TRUE(client.sessionRefused);
    OnlineClient again;
    ASSERT_TRUE(again.login("pilot@vantrel.test", "vantrel")) << again.lastError;
    ASSERT_TRUE(again.selectCharacter(101)) << again.lastError;
    ASSERT_TRUE(again.visitSafeRoom(101)) << again.lastError;
    EXPECT_EQ(again.realtimeEndpoint, "127.0.0.1:" + std::to_string(sessionPort));
}

// Every route the game calls is answered from the world; only the administrator's status is
// left to the real service.
// The world refuses what a service would: an offline operative into a party, a move into a full
// channel; and a second knock renews the first instead of adding a row.
TEST(ScriptedWorld, RefusesAnOfflineInviteAndAFullChannelAndKeepsOneKnock) {
    ScriptedWorldClientFixture f;
    ASSERT_TRUE(f.signInAsKestrel()) << f.client.lastError;
    constexpr std::int64_t SORREL = 204, HALDEN = 203;

    EXPECT_FALSE(f.client.inviteParty(SORREL));
    EXPECT_EQ(f.client.lastError, "character_offline");
    ASSERT_TRUE(f.client.refreshParty()) << f.client.lastError;
    EXPECT_EQ(f.client.partyInvites.size(), 1u) << "Vesper's invite still waits";

    ASSERT_TRUE(f.client.refreshChannels()) << f.client.lastError;
    const auto third = std::find_if(f.client.channels.begin(), f.client.channels.end(),
                                    [](const OnlineChannelInfo& c) { return c.channel == 3; });
    ASSERT_NE(third, f.client.channels.end());
    EXPECT_EQ(third->players, third->capacity) << "channel #3 is full";
    EXPECT_FALSE(f.client.switchChannel(3));
    EXPECT_EQ(f.client.lastError, "channel_full");
    EXPECT_EQ(f.kestrel().channel, 1);
    EXPECT_TRUE(f.client.switchChannel(2)) << f.client.lastError;

    ASSERT_TRUE(f.client.knockSafeRoom(HALDEN)) << f.client.lastError;
    ASSERT_TRUE(f.client.knockSafeRoom(HALDEN)) << f.client.lastError;
    ASSERT_TRUE(f.client.refreshSafeRoomRequests()) << f.client.lastError;
    const auto knocks = std::count_if(f.client.safeRoomRequests.begin(), f.client.safeRoomRequests.end(),
                                      [](const OnlineSafeRoomRequest& r) { return r.kind == "knock"; });
    EXPECT_EQ(knocks, 1);
}

TEST(ScriptedWorld, AnswersEveryRouteButTheAdministratorStatus) {
    ScriptedWorldState world = makeScriptedWorld("127.0.0.1:9");
    world.accounts[0].token = "local-session";
    for (const std::string& route : scriptedWorldRoutes()) {
        SCOPED_TRACE(route);
        FakeRequest request;
        request.method = "POST";
        request.route = route;
        request.headers = {{"X-Vantrel-Token", world.accounts[0].token}};
        request.body = "character_id=101";
        const FakeAnswer answer = answerScriptedWorld(world, request);
        const bool refused = answer.body.find("not_available_on_local_service") != std::string::npos;
        EXPECT_EQ(refused, route == "admin/status") << answer.body;
        world.accounts[0].token = "local-session";  // logout ends the session
    }
}

}  // namespace
}  // namespace vn::test
