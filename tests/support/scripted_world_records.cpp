// The scripted world's records: the records document (season header, premium balance,
// achievements, community events, titles, the requisition shop), claims that pay out once,
// title and skin equips, and purchases with the premium currency.
#include <algorithm>

#include "core/items.h"
#include "scripted_world_json.h"
#include "scripted_world_services.h"

namespace vn::test {
namespace {

// Answers the records, title, requisition and cosmetic requests from one operative's own records,
// with fixed tables of titles and shop offers behind them. A handler looks up what the request
// names, refuses before it changes anything, and then applies the reward or purchase. Claims,
// title changes and purchases answer with the whole records document, so the client sees the new
// balance and flags at once; the cosmetic equip answers with the two worn skins instead. Title ids
// tie the tables, the achievements and the owned list together, and the grant helpers keep
// duplicates out.
struct TitleRow {
    int id;
    int rarity;
    const char* key;
    const char* name;
};
// The ids are what operatives own and equip and what rewards point at: the title offer below
// grants title 3. Renumbering a row changes what is already owned. Id 0 must stay unused, because
// it stands for no title.
constexpr TitleRow kTitles[] = {
    {1, 0, "recruit", "RECRUIT"},
    {2, 1, "survivor", "SURVIVOR"},
    {3, 2, "arena_veteran", "ARENA VETERAN"},
    {4, 1, "foundry_hand", "FOUNDRY HAND"},
};

// What a requisition offer grants.
enum class Grant { playerSkin, weaponSkin, title, decor };

// What rewardId refers to depends on grant: a skin id, an id in kTitles or a decor id. The same
// number can therefore mean different things in two rows.
struct OfferRow {
    int id;
    int priceTc;
    int rarity;
    Grant grant;
    int rewardId;
    const char* sku;
    const char* name;
    const char* description;
    const char* category;
};
constexpr OfferRow kOffers[] = {
    // A skin offer carries the game's own name of the skin it grants.
    {1, 300, 2, Grant::playerSkin, 204, "skin_blood_raven", "BLOOD RAVEN", "Operative skin", "skins"},
    {2, 200, 1, Grant::weaponSkin, 307, "wskin_nebula_carbine", "NEBULA CARBINE", "Rifle skin", "skins"},
    {3, 500, 2, Grant::title, 3, "title_arena", "ARENA VETERAN", "Title", "titles"},
    {4, 150, 0, Grant::decor, 4, "decor_lamp", "WALL LAMP", "Safe-room decor", "decor"},
};

const char* grantKind(Grant grant) {
    switch (grant) {
        case Grant::playerSkin: return "player_skin";
        case Grant::weaponSkin: return "weapon_skin";
        case Grant::title: return "title";
        case Grant::decor: return "decor";
    }
    return "";
}

// Null for an id without a row, which includes 0, the id of no title. Callers turn null into an
// empty name or key.
const TitleRow* titleRow(int id) {
    for (const TitleRow& row : kTitles) {
        if (row.id == id) return &row;
    }
    return nullptr;
}

bool owns(const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }
// Ids of 0 or less mean that a reward has no title, so a caller can pass a reward's id without
// checking it first.
void grant(std::vector<int>& ids, int id) {
    if (id > 0 && !owns(ids, id)) ids.push_back(id);
}

bool ownsSkin(const std::vector<ScriptedOwnedSkin>& skins, int id) {
    return std::any_of(skins.begin(), skins.end(), [id](const ScriptedOwnedSkin& s) { return s.id == id; });
}
// A skin that is already owned keeps the source it was first granted with; a second grant from
// elsewhere changes nothing.
void grantSkin(std::vector<ScriptedOwnedSkin>& skins, int id, const char* source) {
    if (id > 0 && !ownsSkin(skins, id)) skins.push_back({id, source});
}

// An achievement that measures arena wins has no counter of its own in use: its stored progress is
// ignored and the win count is read live. The document and the claim both go through here, so they
// agree on when it is complete.
std::int64_t progressOf(const ScriptedOperative& op, const ScriptedAchievement& a) {
    return a.measuresPvpWins ? op.pvp.wins : a.progress;
}

// Kills are counted once and reported as solo kills too; party and boss kills are not tracked and
// go out as 0.
std::string statsJson(std::int64_t kills, std::int64_t extracts, std::int64_t deaths) {
    return "{" + field("kills", kills) + "," + field("solo_kills", kills) + "," + field("party_kills", 0) + "," +
           field("boss_kills", 0) + "," + field("extracts", extracts) + "," + field("deaths", deaths) + "}";
}

// Progress is capped at the target for display: 14 wins against a target of 10 go out as 10 of 10
// and completed. The cap does not disturb the completed flag, since reaching the target is enough.
std::string achievementJson(const ScriptedOperative& op, const ScriptedAchievement& a) {
    const std::int64_t progress = std::min(progressOf(op, a), a.target);
    const TitleRow* title = titleRow(a.rewardTitleId);
    return "{" + field("id", a.id) + "," + textField("key", a.key) + "," + textField("category", "career") + "," +
           textField("name", a.name) + "," + textField("description", a.description) + "," +
           textField("reward_title", title ? title->name : "") + "," + textField("reward_cosmetic_type", "") + "," +
           field("progress", progress) + "," + field("target", a.target) + "," + field("reward_tc", a.rewardTc) + "," +
           field("reward_cosmetic_id", 0) + "," + field("reward_item_type", a.rewardItemType) + "," +
           field("reward_item_qty", a.rewardItemQty) + "," + flagField("completed", progress >= a.target) + "," +
           flagField("claimed", a.claimed) + "}";
}

struct EventStanding {
    std::int64_t progress = 0;  // never past the goal
    std::int64_t contribution = 0;
};

// The operative's kills and extractions of this session count toward the community goal and its
// own share alike. With 990 of 1000 done, 5 per kill and 3 kills, 15 is added: progress stops at
// 1000, while the contribution grows by the full 15.
EventStanding standingOf(const ScriptedOperative& op, const ScriptedEvent& e) {
    const std::int64_t added = static_cast<std::int64_t>(e.progressPerKill) * op.session.kills +
                               static_cast<std::int64_t>(e.progressPerExtraction) * op.session.extracts;
    return {std::min(e.globalProgress + added, e.globalTarget), e.contribution + added};
}

// An event pays credits and perhaps a player skin, but no item, hence the item type of -1: 0 would
// pass the "at least 0" test that achievement rewards use for a real type.
std::string eventJson(const ScriptedOperative& op, const ScriptedEvent& e) {
    const EventStanding standing = standingOf(op, e);
    return "{" + field("id", e.id) + "," + textField("key", e.key) + "," + textField("name", e.name) + "," +
           textField("description", e.description) + "," + textField("reward_title", "") + "," +
           textField("reward_cosmetic_type", e.rewardPlayerSkinId > 0 ? "player_skin" : "") + "," +
           textField("status", "active") + "," + field("global_progress", standing.progress) + "," +
           field("global_target", e.globalTarget) + "," + field("contribution", standing.contribution) + "," +
           field("min_contribution", e.minContribution) + "," + field("reward_tc", e.rewardTc) + "," +
           field("reward_cosmetic_id", e.rewardPlayerSkinId) + "," + field("reward_item_type", -1) + "," +
           field("reward_item_qty", 0) + "," + flagField("claimed", e.claimed) + "}";
}

std::string offerJson(const OfferRow& o) {
    const TitleRow* title = o.grant == Grant::title ? titleRow(o.rewardId) : nullptr;
    return "{" + field("id", o.id) + "," + field("price_tc", o.priceTc) + "," + field("reward_id", o.rewardId) + "," +
           field("rarity", o.rarity) + "," + field("bundle_player_skin_id", 0) + "," + field("bundle_weapon_skin_id", 0) +
           "," + textField("sku", o.sku) + "," + textField("name", o.name) + "," + textField("description", o.description) +
           "," + textField("category", o.category) + "," + textField("icon_key", o.sku) + "," +
           textField("reward_kind", grantKind(o.grant)) + "," + textField("bundle_title_key", title ? title->key : "") + "}";
}

// The header keys come first: the arrays' objects reuse "id", "key" and "name".
FakeAnswer recordsDocument(const ScriptedOperative& op) {
    // Arena kills and deaths are added to both the lifetime and the session figures, because they
    // are kept apart from the mission counts. An owned title without a table row is still listed,
    // with rarity 0 and empty texts.
    const ScriptedRecords& r = op.records;
    const std::string titles = array(r.titleIds, [&r](int id) {
        const TitleRow* row = titleRow(id);
        return "{" + field("id", id) + "," + field("rarity", row ? row->rarity : 0) + "," +
               textField("title_key", row ? row->key : "") + "," + textField("name", row ? row->name : "") + "," +
               flagField("equipped", id == r.equippedTitleId) + "}";
    });
    return okAnswer(field("id", 1) + "," + field("no", 1) + "," + textField("key", "season_1") + "," +
                    textField("name", "SEASON 1 // FIRST LIGHT") + "," + textField("subtitle", "LOCAL SERVICE") + "," +
                    field("tessark_credits", r.tessarkCredits) + "," + textField("equipped_title", scriptedEquippedTitle(op)) +
                    "," + field("lifetime", statsJson(op.kills + op.pvp.kills, op.extracts, op.deaths + op.pvp.deaths)) +
                    "," +
                    field("session_stats", statsJson(op.session.kills + op.pvp.kills, op.session.extracts,
                                                     op.session.deaths + op.pvp.deaths)) +
                    "," +
                    field("achievements", array(r.achievements, [&op](const ScriptedAchievement& a) {
                        return achievementJson(op, a);
                    })) +
                    "," +
                    field("events", array(r.events, [&op](const ScriptedEvent& e) { return eventJson(op, e); })) +
                    "," + field("titles", titles) + "," +
                    field("requisition_items", array(kOffers, offerJson)) + "," + field("tc_packages", "[]"));
}

}  // namespace

std::string scriptedEquippedTitle(const ScriptedOperative& op) {
    const TitleRow* row = titleRow(op.records.equippedTitleId);
    return row ? row->name : "";
}

std::string scriptedOwnedSkinFields(const ScriptedOperative& op) {
    const auto skins = [](const std::vector<ScriptedOwnedSkin>& owned) {
        return array(owned, [](const ScriptedOwnedSkin& s) {
            return "{" + field("id", s.id) + "," + textField("source", s.source) + "}";
        });
    };
    return field("player_skins", skins(op.records.playerSkins)) + "," + field("weapon_skins", skins(op.records.weaponSkins));
}

FakeAnswer scriptedRecordsState(ScriptedWorldState&, ScriptedOperative& op, const ScriptedFields&) {
    return recordsDocument(op);
}

// The claimed flag is tested before the progress and set before the rewards, so a repeated claim
// pays nothing. The answer is built last and shows the new balance.
FakeAnswer scriptedAchievementClaim(ScriptedWorldState& world, ScriptedOperative& op, const ScriptedFields& fields) {
    const std::int64_t id = fieldNumber(fields, "achievement_id", 0);
    auto& list = op.records.achievements;
    const auto a = std::find_if(list.begin(), list.end(), [id](const ScriptedAchievement& entry) { return entry.id == id; });
    if (a == list.end()) return refusal("achievement_not_found");
    if (a->claimed) return refusal("already_claimed");
    if (progressOf(op, *a) < a->target) return refusal("achievement_not_completed");
    a->claimed = true;
    op.records.tessarkCredits += a->rewardTc;
    grant(op.records.titleIds, a->rewardTitleId);
    // Both tests are needed: a negative type means no item, and a quantity of 0 would stash an
    // empty stack.
    if (a->rewardItemType >= 0 && a->rewardItemQty > 0) scriptedStashItem(world, op, a->rewardItemType, 0, 0, a->rewardItemQty);
    return recordsDocument(op);
}

// Two thresholds must be met: the community goal and the operative's own minimum share. Progress
// is capped at the goal, so the first test passes exactly when the goal is reached.
FakeAnswer scriptedEventClaim(ScriptedWorldState&, ScriptedOperative& op, const ScriptedFields& fields) {
    const std::int64_t id = fieldNumber(fields, "event_id", 0);
    auto& list = op.records.events;
    const auto e = std::find_if(list.begin(), list.end(), [id](const ScriptedEvent& entry) { return entry.id == id; });
    if (e == list.end()) return refusal("event_not_found");
    if (e->claimed) return refusal("already_claimed");
    const EventStanding standing = standingOf(op, *e);
    if (standing.progress < e->globalTarget) return refusal("event_not_completed");
    if (standing.contribution < e->minContribution) return refusal("contribution_too_low");
    e->claimed = true;
    op.records.tessarkCredits += e->rewardTc;
    grantSkin(op.records.playerSkins, e->rewardPlayerSkinId, "event");
    return recordsDocument(op);
}

// Title 0 takes the title off and needs no ownership. The fallback of -1 keeps a request without a
// usable id from being read as that.
FakeAnswer scriptedTitleEquip(ScriptedWorldState&, ScriptedOperative& op, const ScriptedFields& fields) {
    const int id = static_cast<int>(fieldNumber(fields, "title_id", -1));
    if (id != 0 && !owns(op.records.titleIds, id)) return refusal("title_not_owned");
    op.records.equippedTitleId = id;
    return recordsDocument(op);
}

FakeAnswer scriptedRequisitionBuy(ScriptedWorldState&, ScriptedOperative& op, const ScriptedFields& fields) {
    const std::int64_t id = fieldNumber(fields, "item_id", 0);
    const auto offer = std::find_if(std::begin(kOffers), std::end(kOffers), [id](const OfferRow& o) { return o.id == id; });
    if (offer == std::end(kOffers)) return refusal("item_not_found");
    ScriptedRecords& r = op.records;
    // Decor is left out on purpose of the rule: it stacks, so it can be bought again, while a skin
    // or title is refused before any credits are taken.
    const bool owned = (offer->grant == Grant::playerSkin && ownsSkin(r.playerSkins, offer->rewardId)) ||
                       (offer->grant == Grant::weaponSkin && ownsSkin(r.weaponSkins, offer->rewardId)) ||
                       (offer->grant == Grant::title && owns(r.titleIds, offer->rewardId));
    if (owned) return refusal("already_owned");
    // The refusal carries the price under "required". A balance equal to the price is enough: 300
    // credits buy the 300-credit skin and leave 0.
    if (r.tessarkCredits < offer->priceTc) {
        return refusal("not_enough_tessark_credits", 200, field("required", offer->priceTc));
    }
    r.tessarkCredits -= offer->priceTc;
    r.boughtItemIds.push_back(offer->id);
    switch (offer->grant) {
        case Grant::playerSkin: grantSkin(r.playerSkins, offer->rewardId, "requisition"); break;
        case Grant::weaponSkin: grantSkin(r.weaponSkins, offer->rewardId, "requisition"); break;
        case Grant::title: grant(r.titleIds, offer->rewardId); break;
        // Decor goes to the safe room's stock as pairs of decor id and count. A row left at 0 by
        // placing the last piece is found and raised to 1 rather than doubled.
        case Grant::decor: {
            auto& stock = op.base.decorStock;
            const auto found = std::find_if(stock.begin(), stock.end(),
                                            [offer](const std::pair<int, int>& s) { return s.first == offer->rewardId; });
            if (found != stock.end()) ++found->second;
            else stock.emplace_back(offer->rewardId, 1);
            break;
        }
    }
    return recordsDocument(op);
}

// The local service sells no premium currency packages, so no order names a package it knows.
FakeAnswer scriptedRequisitionOrder(ScriptedWorldState&, ScriptedOperative&, const ScriptedFields&) {
    return refusal("package_not_found");
}

FakeAnswer scriptedCosmeticEquip(ScriptedWorldState&, ScriptedOperative& op, const ScriptedFields& fields) {
    const std::string kind = fieldText(fields, "kind");
    // Negative ids become 0, which takes the skin off and needs no ownership.
    const int id = static_cast<int>(std::max<std::int64_t>(fieldNumber(fields, "cosmetic_id", 0), 0));
    if (kind != "player_skin" && kind != "weapon_skin") return refusal("invalid_cosmetic_kind");
    const bool player = kind == "player_skin";
    if (id != 0 && !ownsSkin(player ? op.records.playerSkins : op.records.weaponSkins, id)) {
        return refusal("cosmetic_not_owned");
    }
    (player ? op.playerSkinId : op.weaponSkinId) = id;
    return okAnswer(field("player_skin_id", op.playerSkinId) + "," + field("weapon_skin_id", op.weaponSkinId));
}

}  // namespace vn::test
