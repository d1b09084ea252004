// The local service's scripted world read with the game's own rules: the numbers it starts with
// and the names it gives must be ones the game's tables produce, so that a hand-played session
// shows the screens the game would show against its real service.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/items.h"
#include "core/profile.h"
#include "game/rules/safe_room/base_modules.h"
#include "game/rules/enemies/enemy_damage.h"
#include "game/rules/safe_room/safe_room_frame_rules.h"
#include "game/rules/safe_room/skills.h"
#include "game/rules/items/skins.h"
#include "online_economy_at_once.h"
#include "game/service/online_mirror.h"
#include "scripted_world.h"
#include "scripted_world_client.h"

namespace vn::test {
namespace {

std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t end = text.find(separator); end != std::string::npos; end = text.find(separator, start)) {
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    parts.push_back(text.substr(start));
    return parts;
}

// Every number the world starts with reads as the game's own rules read it: experience inside
// the level, skill and major points that were there to spend, ranks bought in an order the trees
// allow, module levels each reached with its requirements met, and stacks that fit.
TEST(ScriptedWorld, SeededOperativesAgreeWithTheGamesTables) {
    const ScriptedWorldState world = makeScriptedWorld("127.0.0.1:9");
    std::vector<ScriptedOperative> everyone = world.characters;
    everyone.insert(everyone.end(), world.others.begin(), world.others.end());
    for (const ScriptedOperative& op : everyone) {
        SCOPED_TRACE(op.name);
        ASSERT_GE(op.level, 1);
        ASSERT_LE(op.level, 50);
        EXPECT_GE(op.xp, 0);
        EXPECT_LT(op.xp, xpToLeaveLevel(op.level));  // the first kill cannot raise the level twice

        Profile p;
        p.level = op.level;
        p.extracts = op.extracts;
        std::vector<int> ranks(static_cast<std::size_t>(SKILL_COUNT), 0);
        if (!op.skillRanks.empty()) {
            ranks.clear();
            for (const std::string& rank : split(op.skillRanks, ',')) ranks.push_back(std::stoi(rank));
        }
        ASSERT_EQ(ranks.size(), p.skillRanks.size());
        for (std::size_t i = 0; i < ranks.size(); ++i) p.skillRanks[i] = static_cast<std::uint8_t>(ranks[i]);
        if (!op.majorSkills.empty()) {
            const std::vector<std::string> flags = split(op.majorSkills, ',');
            ASSERT_EQ(flags.size(), p.majorSkills.size());
            for (std::size_t i = 0; i < flags.size(); ++i) p.majorSkills[i] = flags[i] == "1";
        }
        EXPECT_GE(skillPointsAvailable(p), 0);
        EXPECT_GE(majorPointsAvailable(p), 0);
        for (int tree = 0; tree < 4; ++tree) {
            // Within a tree the ranks were bought cheapest prerequisite first.
            int spentBefore = 0;
            for (int slot = 0; slot < 9; ++slot) {
                const auto index = static_cast<std::size_t>(tree * 9 + slot);
                const SkillDef& def = SKILL_DEFS[index];
                const int rank = p.skillRanks[index];
                EXPECT_LE(rank, def.maxRank) << def.name;
                if (rank > 0) {
                    EXPECT_GE(spentBefore, def.treePoints) << def.name;
                }
                spentBefore += rank;
            }
            for (int which = 0; which < 2; ++which) {
                if (p.majorSkills[static_cast<std::size_t>(tree * 2 + which)]) {
                    EXPECT_GE(treeRanks(p, tree), majorTreeRequirement(which)) << MAJOR_NAMES[static_cast<std::size_t>(tree * 2 + which)];
                }
            }
        }

        const ScriptedBase& b = op.base;
        p.safeRoomLevel = b.levels[BASE_SAFE_ROOM];
        p.workbenchLevel = b.levels[BASE_WORKBENCH];
        p.fabricatorLevel = b.levels[BASE_FABRICATOR];
        p.powerCoreLevel = b.levels[BASE_POWER_CORE];
        p.teleporterLevel = b.levels[BASE_TELEPORTER];
        p.medBayLevel = b.levels[BASE_MED_BAY];
        // The fabricator comes with the second safe-room level and is never bought to level 1.
        EXPECT_EQ(p.fabricatorLevel >= 1, p.safeRoomLevel >= 2);
        for (int module = MODULE_SAFE_ROOM; module <= MODULE_MED_BAY; ++module) {
            const int level = moduleLevel(p, module);
            EXPECT_LE(level, moduleMaxLevel(module)) << moduleDisplayName(module);
            // Each level above the first was bought with the rest of the base as it stands now,
            // which only holds more than it did then.
            if (level < 2) continue;
            Profile before = p;
            before.scrap = 1000000;
            (module == MODULE_SAFE_ROOM    ? before.safeRoomLevel
             : module == MODULE_WORKBENCH  ? before.workbenchLevel
             : module == MODULE_FABRICATOR ? before.fabricatorLevel
             : module == MODULE_POWER_CORE ? before.powerCoreLevel
             : module == MODULE_TELEPORTER ? before.teleporterLevel
                                           : before.medBayLevel) = level - 1;
            EXPECT_TRUE(moduleRequirementsMet(before, module))
                << moduleDisplayName(module) << " " << level << ": " << moduleRequirementText(before, module);
        }
        EXPECT_GE(b.expansion, 0);
        EXPECT_LE(b.expansion, static_cast<int>(EXPANSION_SAFE_LEVELS.size()));
        if (b.expansion > 0) {
            EXPECT_GE(p.safeRoomLevel, EXPANSION_SAFE_LEVELS[static_cast<std::size_t>(b.expansion - 1)]);
        }

        EXPECT_GE(op.stashPages, 1);
        std::size_t stashStacks = 0;
        std::size_t packStacks = 0;
        for (const ScriptedItem& item : op.items) {
            SCOPED_TRACE(item.uuid);
            EXPECT_GE(item.quantity, 1);
            EXPECT_LE(item.quantity, itemMaxStack(toItemType(item.type)));
            stashStacks += item.location == "stash" ? 1 : 0;
            packStacks += item.location == "inventory" ? 1 : 0;
        }
        EXPECT_LE(stashStacks, STASH_MAX_STACKS * static_cast<std::size_t>(op.stashPages));
        EXPECT_LE(packStacks, PACK_MAX_STACKS);
        for (const ScriptedMail& mail : op.mailbox) {
            EXPECT_LE(mail.item.quantity, itemMaxStack(toItemType(mail.item.type))) << mail.subject;
        }
    }
    for (const ScriptedListing& l : world.listings) {
        EXPECT_LE(l.item.quantity, itemMaxStack(toItemType(l.item.type))) << l.id;
    }
}

// The upgrade panel's card and the service agree: the price the card shows is the one taken,
// and a module whose requirements the card lists as unmet is refused with that same text.
// Kestrel's med bay is at level 2 of 4 and its fabricator at 2 with the safe room at 3.
TEST(ScriptedWorldBase, UpgradesChargeWhatTheCardShows) {
    ScriptedWorldClientFixture f;
    ASSERT_TRUE(f.signInAsKestrel()) << f.client.lastError;
    f.client.visitIsOwner = true;
    ASSERT_TRUE(f.client.refreshBaseState()) << f.client.lastError;
    Profile profile;
    const auto mirror = [&] { mirrorOnlineBaseState(f.client, profile); };
    mirror();
    ASSERT_EQ(profile.scrap, 2400);

    EXPECT_EQ(moduleNextCost(profile, MODULE_MED_BAY), 700);
    const ActionReport bought = upgradeModuleOnline(f.client, profile, MODULE_MED_BAY);
    EXPECT_EQ(bought.status, "MED BAY LV3 ONLINE // SERVER SAVED");
    EXPECT_EQ(profile.scrap, 2400 - 700);
    EXPECT_EQ(f.kestrel().scrap, 2400 - 700);

    EXPECT_EQ(moduleRequirementText(profile, MODULE_FABRICATOR), "REQ SAFE LV4");
    const ActionReport refused = upgradeModuleOnline(f.client, profile, MODULE_FABRICATOR);
    EXPECT_EQ(refused.status, "UPGRADE ERROR // REQ SAFE LV4");
    EXPECT_EQ(f.kestrel().scrap, 2400 - 700);
    EXPECT_EQ(f.kestrel().base.levels[BASE_FABRICATOR], 2);
}

// The shop sells each skin under the name the game gives it, and an owned skin reads back with
// how it was obtained: the starting one, a requisition purchase, a session event's reward.
TEST(ScriptedWorldRecords, OwnedSkinsCarryTheNamesAndSourcesTheyWereObtainedWith) {
    ScriptedWorldClientFixture f;
    ASSERT_TRUE(f.signInAsKestrel()) << f.client.lastError;
    ASSERT_TRUE(f.client.refreshRecords()) << f.client.lastError;
    int skinOffers = 0;
    for (const OnlineRequisitionItem& offer : f.client.requisitionItems) {
        if (offer.rewardKind != "player_skin" && offer.rewardKind != "weapon_skin") continue;
        ++skinOffers;
        EXPECT_EQ(offer.name, rewardSkinName(offer.rewardId)) << offer.sku;
    }
    EXPECT_EQ(skinOffers, 2);

    // 400 credits, +50 for the first achievement and +75 for the first event (whose goal two
    // extractions reach), less 300 and 200.
    f.change([](ScriptedWorldState& w) { return w.characters[0].session.extracts = 2; });
    ASSERT_TRUE(f.client.claimAchievement(1)) << f.client.lastError;
    ASSERT_TRUE(f.client.claimSessionEvent(1)) << f.client.lastError;  // rewards skin 104
    ASSERT_TRUE(f.client.buyRequisitionItem(1)) << f.client.lastError;  // player skin 204
    ASSERT_TRUE(f.client.buyRequisitionItem(2)) << f.client.lastError;  // weapon skin 307
    EXPECT_EQ(f.client.records.tessarkCredits, 25);
    ASSERT_TRUE(f.client.refreshCustomization()) << f.client.lastError;

    struct Shown {
        int id;
        std::string name;
        std::string tag;
        bool operator==(const Shown&) const = default;
    };
    const auto shown = [](const std::vector<OnlineOwnedCosmetic>& owned) {
        std::vector<Shown> rows;
        for (const OnlineOwnedCosmetic& c : owned) rows.push_back({c.id, rewardSkinName(c.id), cosmeticSourceTag(c.source)});
        return rows;
    };
    const std::vector<Shown> players = {{101, "CLEANER MK-III", "OWNED"},
                                        {104, "FIRST CONTACT", "SESSION EVENT"},
                                        {204, "BLOOD RAVEN", "REQUISITION"}};
    EXPECT_EQ(shown(f.client.customization.ownedPlayerSkins), players);
    const std::vector<Shown> weapons = {{307, "NEBULA CARBINE", "REQUISITION"}};
    EXPECT_EQ(shown(f.client.customization.ownedWeaponSkins), weapons);
}

}  // namespace
}  // namespace vn::test
