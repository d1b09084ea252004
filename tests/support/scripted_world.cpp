// The starting world of the local service, and serving it through the loopback service.
#include "scripted_world.h"

#include "core/items.h"
#include "game/rules/enemies/enemy_damage.h"

namespace vn::test {
namespace {

// Builds a starting item through scriptedItem, then puts the caller's kind and slot over the
// result. The slot stays empty unless the item is equipped, so pass a slot name together with the
// location "equipped".
ScriptedItem item(const std::string& uuid, ItemType type, Rarity rarity, std::uint64_t variant, int quantity,
                  const std::string& location, const std::string& kind, const std::string& slot = "") {
    ScriptedItem made = scriptedItem(uuid, toInt(type), toInt(rarity), variant, quantity, location);
    // Replaces the kind scriptedItem worked out from the type, so the word passed here wins even
    // where scriptedItemKind would file the type differently.
    made.kind = kind;
    made.slot = slot;
    return made;
}

// Derives a plausible operative from a level and a safe room level. Kestrel at 12 and 3 gets 24
// extractions, 4 deaths, 240 kills, a fabricator of 2, and teleporter and med bay of 2. The
// account stays 0, which marks a scripted player, until the caller sets it.
ScriptedOperative operative(std::int64_t id, const std::string& name, int level, int scrap, int safeRoomLevel) {
    ScriptedOperative made;
    made.id = id;
    made.name = name;
    made.level = level;
    // The game keeps the experience earned inside the current level: two fifths of the way on.
    made.xp = xpToLeaveLevel(level) * 2 / 5;
    made.scrap = scrap;
    made.extracts = level * 2;
    // Integer division: Marrow at level 4 starts with 1 death, an operative below level 3 with
    // none.
    made.deaths = level / 3;
    made.kills = level * 20;
    made.base.levels[BASE_SAFE_ROOM] = safeRoomLevel;
    made.base.levels[BASE_WORKBENCH] = safeRoomLevel;
    // The fabricator runs one level behind the safe room and is not built at all (0) beside a safe
    // room of level 1, as in Marrow's base.
    made.base.levels[BASE_FABRICATOR] = safeRoomLevel >= 2 ? safeRoomLevel - 1 : 0;
    made.base.levels[BASE_POWER_CORE] = safeRoomLevel;
    // Each level as the upgrade rules allow it: a safe room of level 5 needed teleporter and
    // med bay 3, a teleporter of 3 a safe room of 4.
    made.base.levels[BASE_TELEPORTER] = safeRoomLevel >= 4 ? 3 : safeRoomLevel >= 3 ? 2 : 1;
    // The med bay reaches 3 one safe room level later than the teleporter: a safe room of 4 has
    // teleporter 3 but med bay 2, one of 5 has 3 and 3.
    made.base.levels[BASE_MED_BAY] = safeRoomLevel >= 5 ? 3 : safeRoomLevel >= 3 ? 2 : 1;
    return made;
}

// A full loadout, a pack with consumables and a stash with spares: enough to try every panel.
ScriptedOperative kestrel() {
    // The id 101 is repeated as a plain number in the room request of makeScriptedWorld, so the
    // two must change together.
    ScriptedOperative k = operative(101, "Kestrel", 12, 2400, 3);
    k.accountId = SCRIPTED_PILOT_ACCOUNT;
    k.colors = {2, 5, 5, 9, 7, 11, 11, 5, 11, 7};
    // Ten ranks in the first tree, bought in an order its prerequisites allow, open OVERKILL; one
    // of the eleven points of level 12 is left to spend.
    k.skillRanks = "4,3,2,1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0";
    k.majorSkills = "1,0,0,0,0,0,0,0";
    k.stashPages = 2;
    // The equipped items name a different slot each; those in the pack or the stash leave it
    // empty. Consumables and materials carry variant 0, weapons and gear a number of their own.
    k.items = {
        item("kes-pistol", ItemType::pistol, Rarity::uncommon, 4401, 1, "equipped", "weapon", "pistol"),
        item("kes-rifle", ItemType::rifle, Rarity::rare, 4402, 1, "equipped", "weapon", "rifle"),
        item("kes-shotgun", ItemType::shotgun, Rarity::common, 4403, 1, "inventory", "weapon"),
        item("kes-armor", ItemType::tacticalArmor, Rarity::uncommon, 4404, 1, "equipped", "gear", "armor"),
        item("kes-helmet", ItemType::combatHelmet, Rarity::common, 4405, 1, "equipped", "gear", "helmet"),
        item("kes-shield", ItemType::kineticShield, Rarity::rare, 4406, 1, "equipped", "gear", "shield"),
        item("kes-knife", ItemType::combatKnife, Rarity::common, 4407, 1, "equipped", "weapon", "melee"),
        item("kes-medkit", ItemType::combatMedkit, Rarity::common, 0, 3, "inventory", "consumable"),
        item("kes-9mm", ItemType::ammo9mm, Rarity::common, 0, 96, "inventory", "consumable"),  // a full stack
        item("kes-frag", ItemType::fragGrenade, Rarity::common, 0, 2, "inventory", "consumable"),
        item("kes-scrap", ItemType::salvageScrap, Rarity::common, 0, 40, "stash", "material"),
        item("kes-optic", ItemType::reflexOptic, Rarity::uncommon, 4408, 1, "stash", "gear"),
        item("kes-machete", ItemType::tacticalMachete, Rarity::prototype, 4409, 1, "stash", "weapon"),
    };
    k.blueprints = {{toInt(ItemType::pistol), toInt(Rarity::common), 0x2A11, "research"}};
    // The attached items have an empty location because they lie in no container until the mail is
    // claimed, which moves them to the stash.
    k.mailbox = {
        {9101, "SUPPLY DROP", "Field command sends an extended mag for the rifle.",
         item("mail-mag", ItemType::extendedMag, Rarity::rare, 4410, 1, "", "gear")},
        {9102, "LUNAR SAMPLES", "Two helium-3 cells from the outpost run.",
         item("mail-h3", ItemType::helium3Cell, Rarity::common, 0, 2, "", "material")},
    };
    k.records.tessarkCredits = 400;
    k.records.titleIds = {1};
    k.records.playerSkins = {{101, ""}};
    // The three entries cover three cases: a target already met but unclaimed (1 of 1), one
    // measured by arena wins, where the stored 0 is not the progress, and one part way. The 2400
    // of HOARDER equals the starting scrap but is a separate fixed number, so changing one leaves
    // the other behind.
    k.records.achievements = {
        {1, "first_extract", "FIRST EXTRACTION", "Extract from any mission.", 1, false, 1, 50, 2, -1, 0, false},
        {2, "arena_debut", "ARENA DEBUT", "Win a match in the arena.", 0, true, 1, 100, 3, toInt(ItemType::fragGrenade), 2,
         false},
        {3, "hoarder", "HOARDER", "Bank 20000 scrap.", 2400, false, 20000, 200, 0, -1, 0, false},
    };
    // Kestrel's share of 120 already passes the minimum of 100 in the first event, so that reward
    // waits for the global goal alone. In the second a single extraction lifts the share from 10
    // to 950, past the minimum of 50.
    k.records.events = {
        // Eight kills or two extractions reach the first goal; five extractions the second.
        {1, "foundry_drive", "FOUNDRY DRIVE", "Salvage the foundry with every operative.", 8400, 10000, 120, 100, 75, 104,
         false, 200, 800},
        {2, "lunar_push", "LUNAR PUSH", "Carry helium-3 home.", 300, 5000, 10, 50, 120, 0, false, 0, 940},
    };
    k.base.decorStock = {{1, 2}, {4, 1}, {7, 3}};
    k.base.tiles = {{3, 3, 4}, {4, 3, 4}, {5, 3, 4}};
    k.base.unlockedRoutes = {"warehouse_13", "lunar_outpost"};
    return k;
}

// The second account's operative: ready for a mission or a match beside Kestrel.
ScriptedOperative juniper() {
    ScriptedOperative j = operative(SCRIPTED_JUNIPER_ID, "Juniper", 10, 1200, 2);
    j.accountId = SCRIPTED_WREN_ACCOUNT;
    j.colors = {6, 3, 3, 10, 7, 11, 11, 3, 11, 7};
    j.items = {
        item("jun-pistol", ItemType::pistol, Rarity::common, 6601, 1, "equipped", "weapon", "pistol"),
        item("jun-rifle", ItemType::rifle, Rarity::uncommon, 6602, 1, "equipped", "weapon", "rifle"),
        item("jun-armor", ItemType::tacticalArmor, Rarity::common, 6603, 1, "equipped", "gear", "armor"),
        item("jun-knife", ItemType::combatKnife, Rarity::common, 6604, 1, "equipped", "weapon", "melee"),
        item("jun-medkit", ItemType::combatMedkit, Rarity::common, 0, 2, "inventory", "consumable"),
        item("jun-556", ItemType::ammo556, Rarity::common, 0, 90, "inventory", "consumable"),
    };
    j.records.playerSkins = {{101, ""}};
    j.base.decorStock = {{1, 1}};
    // One piece already placed in the room, as opposed to decorStock, which holds pieces still to
    // be placed. Its first number identifies this piece, the second the kind of decor.
    j.base.decor = {{7101, 7, "RELAY TROPHY", 8.0f, 3.5f, 0, 4}};
    j.base.tiles = {{2, 2, 6}, {3, 2, 6}};
    j.base.unlockedRoutes = {"warehouse_13"};
    return j;
}

// The pilot account's second operative, with a low level and a minimal kit: no skills, blueprints,
// mail or records, so those lists start empty.
ScriptedOperative marrow() {
    ScriptedOperative m = operative(102, "Marrow", 4, 300, 1);
    m.accountId = SCRIPTED_PILOT_ACCOUNT;
    m.online = false;  // the account plays Kestrel until it enters Marrow (seenOnline)
    m.colors = {8, 1, 1, 3, 7, 11, 11, 1, 11, 7};
    m.items = {
        item("mar-pistol", ItemType::pistol, Rarity::common, 5501, 1, "equipped", "weapon", "pistol"),
        item("mar-medkit", ItemType::combatMedkit, Rarity::common, 0, 1, "inventory", "consumable"),
    };
    return m;
}

// Puts an item up for sale. The item is taken by value, so its location and slot can be rewritten
// without touching the caller's copy, and the seller's own items are neither searched nor reduced.
ScriptedListing listing(std::int64_t id, const ScriptedOperative& seller, ScriptedItem sold, int price) {
    ScriptedListing made;
    made.id = id;
    made.sellerId = seller.id;
    made.seller = seller.name;
    sold.location = "market";
    sold.slot.clear();
    // Moved only after location and slot are set, since sold must not be relied on afterwards.
    made.item = std::move(sold);
    made.price = price;
    return made;
}

}  // namespace

// Files a type by the first test that matches: weapons, then the listed materials and consumables,
// then the grenade range, and gear for whatever is left. A new material or consumable outside that
// range has to be added to the switch, or it is filed as gear.
std::string scriptedItemKind(int type) {
    const ItemType t = toItemType(type);
    if (weaponIndexFromItem(t) >= 0 || exoticIndexFromItem(t) >= 0 || isMeleeItem(t)) return "weapon";
    switch (t) {
        case ItemType::salvageScrap:
        case ItemType::encryptedBlueprint:
        case ItemType::helium3Cell: return "material";
        case ItemType::combatMedkit:
        case ItemType::ammo9mm:
        case ItemType::ammo556:
        case ItemType::shells12g:
        case ItemType::flamerFuelCell: return "consumable";
        default: break;
    }
    // Relies on the grenades being numbered without a gap of other kinds between fragGrenade and
    // implosionGrenade; a type inserted between them would count as a consumable.
    return type >= toInt(ItemType::fragGrenade) && type <= toInt(ItemType::implosionGrenade) ? "consumable" : "gear";
}

// Mods and slot keep their empty defaults, and the kind follows from the type; a caller that wants
// another kind sets it afterwards, as item does.
ScriptedItem scriptedItem(const std::string& uuid, int type, int rarity, std::uint64_t variant, int quantity,
                          const std::string& location) {
    ScriptedItem made;
    made.uuid = uuid;
    made.type = type;
    made.rarity = rarity;
    made.variant = variant;
    made.quantity = quantity;
    made.location = location;
    made.kind = scriptedItemKind(type);
    // A single item is worth twice the base of a stack, and the size of the stack does not count:
    // at rarity 0 one item gives 24 and a stack of 96 gives 12, while a single item of rarity 2
    // gives 12 * 3 * 2 = 72.
    made.salvageValue = 12 * (1 + rarity) * (quantity > 1 ? 1 : 2);
    return made;
}

// Builds the scripted players as locals first, because listings, friends, party and invites refer
// to them by id and name, and hands them to the world at the end. The ids written out here stay
// below the initial nextId of 100000, so that ids counted up from there do not meet them.
ScriptedWorldState makeScriptedWorld(const std::string& realtimeEndpoint) {
    ScriptedWorldState world;
    ScriptedAccount pilot;
    pilot.id = SCRIPTED_PILOT_ACCOUNT;
    pilot.email = "pilot@vantrel.test";
    pilot.password = "vantrel";
    pilot.name = "pilot";
    ScriptedAccount wren;
    wren.id = SCRIPTED_WREN_ACCOUNT;
    wren.email = "wren@vantrel.test";
    wren.password = "vantrel";
    wren.name = "wren";
    world.realtimeEndpoint = realtimeEndpoint;
    world.characters = {kestrel(), marrow(), juniper()};

    ScriptedOperative vesper = operative(201, "Vesper", 15, 5200, 5);
    vesper.colors = {4, 9, 9, 2, 7, 11, 11, 9, 11, 3};
    vesper.base.decor = {{7001, 1, "CRATE STACK", 6.5f, 4.0f, 0, 2}, {7002, 4, "WALL LAMP", 9.0f, 2.0f, 90, 7}};
    vesper.base.tiles = {{6, 5, 9}, {7, 5, 9}, {8, 5, 9}, {9, 5, 9}};
    vesper.base.expansion = 1;
    ScriptedOperative quill = operative(202, "Quill", 9, 800, 2);
    quill.channel = 2;
    ScriptedOperative halden = operative(203, "Halden", 22, 14000, 4);
    ScriptedOperative sorrel = operative(204, "Sorrel", 7, 150, 2);
    // Sorrel is the offline friend: not online, and on channel 0 instead of the default channel 1.
    sorrel.online = false;
    sorrel.channel = 0;

    world.listings = {
        listing(3001, halden, item("mk-rifle", ItemType::rifle, Rarity::rare, 9101, 1, "", "weapon"), 1800),
        listing(3002, halden, item("mk-shotgun", ItemType::shotgun, Rarity::uncommon, 9102, 1, "", "weapon"), 950),
        listing(3003, halden, item("mk-shield", ItemType::voidShield, Rarity::prototype, 9103, 1, "", "gear"), 3200),
        listing(3004, vesper, item("mk-medkits", ItemType::combatMedkit, Rarity::common, 0, 5, "", "consumable"), 240),
        listing(3005, vesper, item("mk-mag", ItemType::extendedMag, Rarity::uncommon, 9105, 1, "", "gear"), 600),
        listing(3006, quill, item("mk-556", ItemType::ammo556, Rarity::common, 0, 90, "", "consumable"), 150),
    };
    // A past sale by Kestrel to Halden for 400. Its listing number 2990 belongs to none of the
    // open listings above.
    world.history = {{4001, 2990, item("old-pistol", ItemType::pistol, Rarity::common, 9001, 1, "", "weapon"), "Kestrel",
                      "Halden", 400}};

    pilot.friendIds = {vesper.id, quill.id, sorrel.id};
    pilot.incomingFriendIds = {halden.id};
    wren.friendIds = {vesper.id};
    // The braces copy both accounts, so friends have to be filled in before this line; a later
    // change to pilot or wren would not reach the world.
    world.accounts = {pilot, wren};
    world.partyId = 9001;
    world.partyLeaderId = vesper.id;
    world.partyMemberIds = {vesper.id, quill.id};
    world.readyIds = {vesper.id};
    // Addressed to the account, not to one operative, so Kestrel and Marrow both see it. The room
    // request below goes to Kestrel alone.
    world.partyInvites = {{8001, world.partyId, vesper.name, SCRIPTED_PILOT_ACCOUNT}};
    world.roomRequests = {{8101, "invite", vesper.id, 101, "pending"}};
    // Channel #3 is full, so a player meets the refusal of a full channel.
    world.channelCrowds = {0, 0, 20, 3};
    // None of these lines is of the "channel" scope, so their channel stays 0. The price in the
    // trade line repeats that of listing 3003 and has to be kept in step by hand.
    world.chat = {
        {1, "global", "Halden", "market is open, rifles at fair prices", 0},
        {2, "global", "Vesper", "party up for the warehouse run?", 0},
        {3, "party", "Quill", "ready when you are", 0},
        {4, "trade", "Halden", "WTS void shield // 3200", 0},
    };
    // Has to come after the last use of these locals: the listings and the party invite read their
    // names, which a moved-from operative need no longer hold.
    world.others = {std::move(vesper), std::move(quill), std::move(halden), std::move(sorrel)};
    return world;
}

// Registers the same handler for each route; answerScriptedWorld tells the routes apart from the
// request. The handlers keep a reference to world, so it must outlive the service's use of them.
void serveScriptedWorld(FakeOnlineService& service, ScriptedWorld& world) {
    for (const std::string& route : scriptedWorldRoutes()) {
        service.handle(route, [&world](const FakeRequest& request) {
            // Held while the whole answer is made, because requests arrive on several threads and
            // an answer may change the state. Other code that touches world.state while the
            // service runs needs the same lock.
            std::lock_guard<std::mutex> hold(world.lock);
            return answerScriptedWorld(world.state, request);
        });
    }
}

}  // namespace vn::test
