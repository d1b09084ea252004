// The interact key's prompt: panels, safe-room stations and the party portal, caches, relays,
// lab and return-wing doors, room doors with lockdown, lock texts, outpost names and the airlock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/rules/world/interaction_prompt.h"
#include "game/rules/safe_room/safe_room_interaction.h"

namespace vn {
namespace {

// The player stands at the centre of tile (10, 10); the door rule is a recorded stand-in.
struct PromptFixture {
    std::string key = "E";  // the bound interaction key's name
    GameplayCoreState core;
    MissionRuntimeState mission;
    CombatLoadoutState combat;
    std::vector<OnlinePartyMember> members;
    // True makes an exit tile a way to `doorTarget`; false makes it an inner door, offered as open
    // or close.
    bool doorLeads = true;
    WarehouseRoom doorTarget = WarehouseRoom::StorageA;
    std::string doorLock;
    int stationPanel = PANEL_NONE;
    // Stations are numbered 1 to 6; 0 stands for no station in focus.
    int focus = 0;
    bool onlineRoom = false;
    bool owned = false;
    bool downed = false;
    // The 7 is the player's own id, matched against the ids in `members`. The pointer refers to
    // this object's own vector, so a copied fixture would still read the first one's members.
    PromptParty party{0, 0, 7, &members};

    // Starts from an empty world, so the tiles, caches and enemies a test adds are the only ones
    // that can shape the prompt.
    PromptFixture() {
        core.world.objects.fill(OBJECT_NONE);
        core.playerPos = tileCentre(10, 10);
        core.enemies.clear();
        core.lootCaches.clear();
    }

    void put(int x, int y, ObjectKind kind) { core.world.objects[static_cast<std::size_t>(World::index(x, y))] = kind; }

    // The scene is put together on each call, so a test can change a field and ask again on the
    // same fixture.
    std::string prompt() {
        const PromptScene s{core,   mission, combat, key, stationPanel, focus, onlineRoom, owned, party,
                            [this](int, int, WarehouseRoom& target, int& side, std::string& lock) {
                                // The outputs stay untouched here, as the rule gets no room, side
                                // or lock for an inner door.
                                if (!doorLeads) return false;
                                target = doorTarget;
                                side = 0;
                                lock = doorLock;
                                return true;
                            },
                            downed};
        return interactionPrompt(s);
    }
};

// With the inventory open in the safe room, the hint follows the open panel. Code 9 belongs to no
// listed panel and gets the same text as PANEL_NONE.
TEST(InteractionPrompt, OpenPanelsShowTheirMouseHint) {
    const std::vector<std::pair<int, std::string>> cases = {
        {PANEL_NONE, "RMB EQUIP / STORE"},
        {PANEL_LOCKER, "RMB STORE / TAKE"},
        {PANEL_WORKBENCH, "RMB INSTALL / REMOVE MOD"},
        {PANEL_FABRICATOR, "LMB FABRICATE"},
        {PANEL_RESEARCH, "RESEARCH // SELECT THEN CONFIRM"},
        {PANEL_UPGRADE, "LMB SELECT / E UPGRADE"},
        {PANEL_DEPLOYMENT, "LMB SELECT / E DEPLOY"},
        {9, "RMB EQUIP / STORE"},
    };
    for (const auto& [panel, text] : cases) {
        PromptFixture f;
        f.core.sceneMode = SceneMode::SafeRoom;
        f.core.inventoryOpen = true;
        f.stationPanel = panel;
        EXPECT_EQ(f.prompt(), text) << panel;
    }
    // Rebound to Q, the panels that take the interaction key name Q.
    for (const auto& [panel, text] : std::vector<std::pair<int, std::string>>{
             {PANEL_UPGRADE, "LMB SELECT / Q UPGRADE"}, {PANEL_DEPLOYMENT, "LMB SELECT / Q DEPLOY"}}) {
        PromptFixture f;
        f.key = "Q";
        f.core.sceneMode = SceneMode::SafeRoom;
        f.core.inventoryOpen = true;
        f.stationPanel = panel;
        EXPECT_EQ(f.prompt(), text) << panel;
    }
    // In a run the open inventory gives the short "E USE", not a mouse hint. The relay one tile
    // below is in reach but isn't named while the inventory is open.
    PromptFixture run;
    run.core.inventoryOpen = true;
    run.put(10, 11, OBJECT_RELAY_TERMINAL_OFFLINE);
    EXPECT_EQ(run.prompt(), "E USE");
}

// Each focus is asked twice on one fixture, first in the player's own room, then as a visitor,
// which means `onlineRoom` set and `owned` clear. Codes 0 and 7 lie on either side of the six
// stations and give an empty text. No party is set, so the portal shows its text for a single
// player.
TEST(InteractionPrompt, SafeRoomStationsOwnAndVisited) {
    struct Case {
        int focus;
        const char* own;
        const char* visiting;
    };
    const std::vector<Case> cases = {
        {1, "SECURE LOCKER  // PRESS E", "PERSONAL INVENTORY  // PRESS E"},
        {2, "WORKBENCH  // PRESS E", "PERSONAL WORKBENCH  // PRESS E"},
        {3, "DEPLOYMENT PORTAL  // PRESS E", "DEPLOYMENT PORTAL  // PRESS E DEPLOY"},
        {4, "BASE UPGRADE TERMINAL  // PRESS E", "BASE UPGRADE TERMINAL // OWNER ONLY"},
        {5, "FABRICATION UNIT  // PRESS E", "PERSONAL FABRICATOR  // PRESS E"},
        {6, "RESEARCH STATION  // PRESS E", "PERSONAL RESEARCH  // PRESS E"},
        {0, "", ""},
        {7, "", ""},
    };
    for (const Case& c : cases) {
        PromptFixture f;
        f.core.sceneMode = SceneMode::SafeRoom;
        f.focus = c.focus;
        EXPECT_EQ(f.prompt(), c.own) << c.focus;
        f.onlineRoom = true;
        EXPECT_EQ(f.prompt(), c.visiting) << c.focus;
    }
    // An online room that the player owns offers the upgrade terminal again, so the owner-only
    // text depends on `owned` and not on being online alone.
    PromptFixture owner;
    owner.core.sceneMode = SceneMode::SafeRoom;
    owner.focus = 4;
    owner.onlineRoom = true;
    owner.owned = true;
    EXPECT_EQ(owner.prompt(), "BASE UPGRADE TERMINAL  // PRESS E");
}

// The player is member 7 and the other member is 8. The count in the waiting text takes members
// who are both ready and online: with 8 ready but offline it stays at 1/2. The leader gets the
// deploy text once both count, while a ready follower is offered to take the ready state back,
// except in their own room, where the deploy text shows although 8 leads.
TEST(InteractionPrompt, PartyPortal) {
    struct Case {
        const char* name;
        std::int64_t leader;
        bool selfReady;
        bool otherReady;
        bool otherOnline;
        bool owned;
        const char* text;
    };
    const std::vector<Case> cases = {
        {"leader ready, other not", 7, true, false, true, false, "WAITING FOR PARTY  1/2"},
        {"leader not ready", 7, false, true, true, false, "DEPLOYMENT PORTAL  // PRESS E READY"},
        {"all ready, leader", 7, true, true, true, false, "DEPLOYMENT PORTAL  // PRESS E DEPLOY"},
        {"ready but offline counts as not ready", 7, true, true, false, false, "WAITING FOR PARTY  1/2"},
        {"ready follower", 8, true, true, true, false, "READY  // PRESS E NOT READY"},
        {"ready follower in own room", 8, true, true, true, true, "DEPLOYMENT PORTAL  // PRESS E DEPLOY"},
    };
    for (const Case& c : cases) {
        PromptFixture f;
        f.core.sceneMode = SceneMode::SafeRoom;
        f.focus = 3;
        f.onlineRoom = true;
        f.owned = c.owned;
        f.party.partyId = 5;
        f.party.leaderId = c.leader;
        OnlinePartyMember self;
        // Has to equal the own id in the fixture's `party`, or the prompt treats the player as
        // missing from the list.
        self.id = 7;
        self.online = true;
        self.ready = c.selfReady;
        OnlinePartyMember other;
        other.id = 8;
        other.online = c.otherOnline;
        other.ready = c.otherReady;
        f.members = {self, other};
        EXPECT_EQ(f.prompt(), c.text) << c.name;
    }
    // Neither 20 nor 21 is the player's id 7, so no ready state is found for the player and the
    // prompt asks for it, as it does for a member who isn't ready.
    PromptFixture missing;
    missing.core.sceneMode = SceneMode::SafeRoom;
    missing.focus = 3;
    missing.onlineRoom = true;
    missing.party.partyId = 5;
    missing.members.resize(2);
    missing.members[0].id = 20;
    missing.members[1].id = 21;
    EXPECT_EQ(missing.prompt(), "DEPLOYMENT PORTAL  // PRESS E READY");
    // The party id is still 5; the shorter list alone brings back the plain deploy text.
    missing.members.resize(1);
    EXPECT_EQ(missing.prompt(), "DEPLOYMENT PORTAL  // PRESS E DEPLOY");  // fewer than two members
}

// The cast makes a mode that is neither the run (0) nor the safe room (1). The relay is in reach,
// so the empty text comes from the mode.
TEST(InteractionPrompt, OtherScenesHaveNone) {
    PromptFixture f;
    f.core.sceneMode = static_cast<SceneMode>(2);
    f.put(10, 11, OBJECT_RELAY_TERMINAL_OFFLINE);
    EXPECT_EQ(f.prompt(), "");
}

// Down or dead, the interact key does nothing in the run, so no door, cache or relay is offered.
TEST(InteractionPrompt, AFallenOperativeIsOfferedNothing) {
    struct Case {
        const char* name;
        bool downed;
        int hp;
    };
    const std::vector<Case> cases = {{"downed", true, 0}, {"dead before the downed flag", false, 0},
                                     {"downed with hit points left", true, 40}};
    for (const Case& c : cases) {
        // A doorway, a relay and a closed cache are all in reach, so an empty prompt can't come
        // from a lack of targets.
        PromptFixture f;
        f.put(11, 10, OBJECT_DOORWAY);
        f.put(10, 11, OBJECT_RELAY_TERMINAL_OFFLINE);
        LootCache cache;
        cache.name = "MED LOCKER";
        cache.pos = f.core.playerPos + Vec2{10.0f, 0.0f};
        f.core.lootCaches.push_back(cache);
        f.doorLeads = false;
        f.downed = c.downed;
        f.core.playerHp = c.hp;
        EXPECT_EQ(f.prompt(), "") << c.name;
    }
    // The counterpart: the same doorway is offered to a player with the fixture's default hit
    // points, which shows the setup itself would give a prompt.
    PromptFixture alive;
    alive.put(11, 10, OBJECT_DOORWAY);
    alive.doorLeads = false;
    EXPECT_EQ(alive.prompt(), "E CLOSE DOOR");
}

// The exit is 32 units away and the cache up to 45.9, so the cache wins by its kind and not by
// distance. Reach is a strict comparison: 46 fails, 45.9 passes.
TEST(InteractionPrompt, CachesWithinReachWinOverDoors) {
    PromptFixture f;
    f.put(10, 11, OBJECT_EXIT);
    LootCache cache;
    cache.name = "MED LOCKER";
    cache.pos = f.core.playerPos + Vec2{46.0f, 0.0f};
    f.core.lootCaches.push_back(cache);
    EXPECT_EQ(f.prompt(), "E ENTER STORAGE A");  // exactly 46 away is out of reach
    f.core.lootCaches[0].pos = f.core.playerPos + Vec2{45.9f, 0.0f};
    EXPECT_EQ(f.prompt(), "E LOOT MED LOCKER");
    // An opened cache is no target any more, and the prompt falls through to the door behind it.
    f.core.lootCaches[0].opened = true;
    EXPECT_EQ(f.prompt(), "E ENTER STORAGE A");
    // Copied from the local `cache`, which was never opened, since the vector holds its own copy.
    // The new crate is therefore closed, and the opened locker before it in the list doesn't block
    // it.
    LootCache nearer = cache;
    nearer.name = "AMMO CRATE";
    nearer.pos = f.core.playerPos + Vec2{0.0f, 20.0f};
    f.core.lootCaches.push_back(nearer);
    EXPECT_EQ(f.prompt(), "E LOOT AMMO CRATE");
}

// Each tile stands 32 units to the right, in reach. The lab asks for two relays. The return wing
// asks for the warden's defeat: three relays alone still read as lockdown. Exit tiles depend on
// the door rule's answer, which turns the same tile from an inner door into a way to another room.
TEST(InteractionPrompt, TilesByCode) {
    struct Case {
        const char* name;
        ObjectKind tile;
        int relays;
        bool bossDown;
        bool doorLeads;
        const char* text;
    };
    const std::vector<Case> cases = {
        {"relay", OBJECT_RELAY_TERMINAL_OFFLINE, 0, false, false, "E ACTIVATE RELAY"},
        {"lab with one relay", OBJECT_LAB_DOOR, 1, false, false, "E LAB LOCKED"},
        {"lab with two relays", OBJECT_LAB_DOOR, 2, false, false, "E OPEN LAB"},
        {"return wing, warden alive", OBJECT_RETURN_WING_DOOR, 3, false, false, "E LOCKDOWN"},
        {"return wing, warden down", OBJECT_RETURN_WING_DOOR, 3, true, false, "E OPEN RETURN WING"},
        {"closed inner door", OBJECT_EXIT, 0, false, false, "E OPEN DOOR"},
        {"open inner door", OBJECT_DOORWAY, 0, false, false, "E CLOSE DOOR"},
        {"room exit", OBJECT_EXIT, 0, false, true, "E ENTER STORAGE A"},
        {"online relay is not interactive", OBJECT_RELAY_TERMINAL_ONLINE, 0, false, false, ""},
    };
    for (const Case& c : cases) {
        PromptFixture f;
        f.put(11, 10, c.tile);
        f.core.powerNodesOnline = c.relays;
        f.core.bossDefeated = c.bossDown;
        f.doorLeads = c.doorLeads;
        EXPECT_EQ(f.prompt(), c.text) << c.name;
    }
}

// The lab door lies to the left and comes first in a scan by rising x, so taking the relay shows
// that distance decides and not the order of tiles.
TEST(InteractionPrompt, NearestTileWinsAndReachIsUnderFortySixUnits) {
    PromptFixture f;
    // Ten units right of the centre puts the player at x 346, between tile centres at 304 and 368.
    f.core.playerPos = tileCentre(10, 10) + Vec2{10.0f, 0.0f};
    f.put(9, 10, OBJECT_LAB_DOOR);                 // 42 units away
    f.put(11, 10, OBJECT_RELAY_TERMINAL_OFFLINE);  // 22 units away
    EXPECT_EQ(f.prompt(), "E ACTIVATE RELAY");
    // With the nearer tile gone, the lab door at 42 units is next, still under the limit of 46.
    f.put(11, 10, OBJECT_NONE);
    EXPECT_EQ(f.prompt(), "E LAB LOCKED");
    // At x 350 the lab door's centre at 304 is exactly 46 away, which no longer counts.
    f.core.playerPos = tileCentre(10, 10) + Vec2{14.0f, 0.0f};  // 46 away: out of reach
    EXPECT_EQ(f.prompt(), "");
}

// Three answers are peeled off in turn on one door: lockdown, then the door's lock text, then the
// room name. Both obstacles are present at the start, so the first text shows which is checked
// first.
TEST(InteractionPrompt, RoomDoorsLockdownThenLockTextThenEnter) {
    PromptFixture f;
    f.put(10, 9, OBJECT_EXIT);
    f.mission.room = 4;
    f.doorTarget = WarehouseRoom::BioContainment;
    Enemy e;
    e.alive = true;
    f.core.enemies.push_back(e);
    f.doorLock = "LAB ACCESS // RESTORE 2 RELAYS";
    EXPECT_EQ(f.prompt(), "LOCKDOWN // CLEAR ROOM");
    // The enemy is still alive; the cleared mark for room 4 is enough to lift the lockdown and let
    // the lock text through.
    f.mission.roomCleared[4] = true;
    EXPECT_EQ(f.prompt(), "LAB ACCESS // RESTORE 2 RELAYS");
    f.doorLock.clear();
    EXPECT_EQ(f.prompt(), "E ENTER BIO CONTAINMENT");

    // A room that never locks down lets the player through a fight.
    f.mission.room = 3;
    // Room 3 isn't marked cleared here and the enemy from above still lives, so the room number
    // alone makes the difference.
    EXPECT_EQ(f.prompt(), "E ENTER BIO CONTAINMENT");
    // An armed combat event seals a lockdown room without a living enemy.
    f.mission.room = 6;
    // Removing the enemies first gives a baseline: room 6 is open without a fight, so the lockdown
    // that follows comes from the event.
    f.core.enemies.clear();
    EXPECT_EQ(f.prompt(), "E ENTER BIO CONTAINMENT");
    f.combat.roomEvent.kind = 1;
    f.combat.roomEvent.phase = 1;
    EXPECT_EQ(f.prompt(), "LOCKDOWN // CLEAR ROOM");
}

// On the outpost the same room codes carry other names: 1 is STORAGE A in the facility and
// REGOLITH STORAGE here. Code 11 lies past the final room, 10, and gets the outpost's own name.
TEST(InteractionPrompt, LunarOutpostNamesAndTheAirlock) {
    const std::vector<std::pair<int, std::string>> names = {
        {0, "LUNAR AIRLOCK"},   {2, "PRESSURE CONTROL"},   {3, "HABITAT SPINE"},     {4, "HELIUM-3 PROCESSING"},
        {5, "CRYO LAB"},        {6, "MAINTENANCE TUNNELS"}, {7, "FUSION SUBSTATION"}, {8, "LUNAR ARMORY"},
        {9, "COMMS ARRAY"},     {10, "LUNAR RELAY CORE"},   {11, "LUNAR OUTPOST"},    {1, "REGOLITH STORAGE"},
    };
    for (const auto& [target, name] : names) {
        PromptFixture f;
        f.mission.missionId = "lunar_outpost";
        // Any room but 0 would do for the names as far as the airlock goes; 3 also never locks
        // down.
        f.mission.room = 3;
        f.put(10, 11, OBJECT_EXIT);
        f.doorTarget = static_cast<WarehouseRoom>(target);
        EXPECT_EQ(f.prompt(), "E ENTER " + name) << target;
    }

    // From room 0 the door to room 1 is the airlock. Its text follows the hazard state: idle
    // offers the cycle, phase 2 reports it running, and an open hatch gives the normal room text.
    PromptFixture airlock;
    airlock.mission.missionId = "lunar_outpost";
    airlock.mission.room = 0;
    airlock.put(10, 11, OBJECT_EXIT);
    airlock.doorTarget = WarehouseRoom::StorageA;
    EXPECT_EQ(airlock.prompt(), "E CYCLE LUNAR AIRLOCK");
    airlock.mission.lunarHazard.airlockPhase = 2;
    EXPECT_EQ(airlock.prompt(), "AIRLOCK CYCLING...");
    // Back to idle, so that the change of text comes from `airlockOpen` alone.
    airlock.mission.lunarHazard.airlockPhase = 0;
    airlock.mission.lunarHazard.airlockOpen = true;
    EXPECT_EQ(airlock.prompt(), "E ENTER REGOLITH STORAGE");

    // The facility's room 0 door is an ordinary door.
    airlock.mission.missionId = "warehouse_13";
    // Shut again, so an airlock rule that ignored the mission would still show the cycle text
    // here.
    airlock.mission.lunarHazard.airlockOpen = false;
    EXPECT_EQ(airlock.prompt(), "E ENTER STORAGE A");
}

}  // namespace
}  // namespace vn
