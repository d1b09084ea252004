/*
 * Turns the online records into the text, preview and actor fields of a scene frame. A switch on
 * the open overlay's code picks one filler, which writes titles and the selected entry's words and
 * marks the skin to preview; the player's own colours are added once the filler has returned. The
 * fillers write without clearing, so a field a branch skips keeps what the frame held on entry.
 * The builder's pick and the visiting operatives are separate entry points that share nothing with
 * the overlays but the frame.
 */
#include "game/room/safe_room_overlay_frame_game.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#include "core/hud_layout.h"
#include "core/panel_codes.h"
#include "game/room/operative_look_game.h"
#include "game/rules/safe_room/achievement_claim.h"
#include "game/rules/online/online_social_rules.h"
#include "game/rules/online/online_wait.h"
#include "game/rules/safe_room/online_storage_shop.h"
#include "game/rules/items/pointer_hits.h"
#include "game/rules/safe_room/requisition_offers.h"
#include "game/rules/world/run_frame_rules.h"
#include "game/rules/safe_room/safe_room_frame_rules.h"
#include "game/rules/safe_room/session_event_claim.h"
#include "game/rules/items/skins.h"
#include "game/rules/online/social_button_rules.h"
#include "game/rules/screens/ui_rules.h"
#include "game/rules/screens/utf8_text.h"

namespace vn {

namespace {

// A visitor whose received position is further than this from the drawn one is walking.
constexpr float VISITOR_STANDING_DISTANCE = 1.4f;
constexpr int VISITOR_ROOM = 0;

// These keys are matched against both an achievement's cosmetic type and a shop offer's reward
// kind, so a changed spelling here affects both panels. A kind that matches none of them gets no
// preview.
const char* const KIND_PLAYER_SKIN = "player_skin";
const char* const KIND_WEAPON_SKIN = "weapon_skin";
const char* const KIND_BUNDLE = "bundle";

// The strings are taken by value and moved in, so text built at the call is not copied again.
// Fields not set here keep their defaults; fillPvp sets maxed afterwards on the returned line.
PanelLine3DGL row(std::string text, std::string value, std::string detail) {
    PanelLine3DGL line;
    line.text = std::move(text);
    line.value = std::move(value);
    line.detail = std::move(detail);
    line.enabled = true;
    return line;
}

// Returns a pointer into the list itself, so it holds only while the list is unchanged. A negative
// index, or one left over from a longer list, gives nullptr: with three entries, 2 is the last
// index that finds anything and 3 finds nothing. Callers treat nullptr as no selection.
template <typename T>
const T* entryAt(const std::vector<T>& list, int index) {
    if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
    return &list[static_cast<std::size_t>(index)];
}

// Its tabs, rows and buttons are controls, built with the overlay's other controls. While its
// lists are read the subtitle says so: the rows shown are the old ones, or none at the first
// opening.
void fillSocial(Scene3DGLFrame& frame, const OnlineRuntimeState& online, bool reading) {
    // Any tab code other than friends is shown as the online players' tab.
    const bool friends = online.overlayTab == SOCIAL_TAB_FRIENDS;
    frame.overlayTitle = friends ? "SOCIAL // FRIENDS" : "SOCIAL // ONLINE";
    // The title is already set at this point, so the panel keeps its name while the wait words
    // stand in for the usual subtitle.
    if (reading) {
        frame.overlaySubtitle = onlineWaitWords(friends ? OnlineWaitFor::friendsRead : OnlineWaitFor::playersRead);
        return;
    }
    frame.overlaySubtitle = friends ? "FRIENDS ACROSS ALL CHANNELS" : "OPERATIVES ACROSS ALL CHANNELS";
}

// Its rows and buttons are controls, built with the overlay's other controls.
void fillParty(Scene3DGLFrame& frame, const OnlineClient& client) {
    frame.overlayTitle = "PARTY";
    if (client.partyId == 0) {
        frame.overlaySubtitle = "NO ACTIVE PARTY";
    } else {
        // A member counts as ready only while online. With four members of whom three are marked
        // ready but one of those is offline, the subtitle ends in "READY 2/4".
        const auto ready = std::count_if(client.partyMembers.begin(), client.partyMembers.end(),
                                         [](const OnlinePartyMember& m) { return m.online && m.ready; });
        // With a party id but an empty member list the total still reads 1, giving "READY 0/1"
        // instead of "0/0".
        const std::size_t members = std::max<std::size_t>(1, client.partyMembers.size());
        frame.overlaySubtitle = "#" + std::to_string(client.partyId) + " // READY " + std::to_string(ready) + "/" +
                                std::to_string(members);
    }
}

// Its rows are controls, built with the overlay's other controls.
void fillChannels(Scene3DGLFrame& frame) {
    frame.overlayTitle = "CHANNELS";
    frame.overlaySubtitle = "20 OPERATIVES MAX // GLOBAL SOCIAL STAYS CONNECTED";
}

// Operative and weapon preview of a skin, over the player's own colours.
void previewPlayerSkin(Scene3DGLFrame& frame, int skinId) {
    frame.previewVisible = true;
    frame.previewSkinId = skinId;
}
// The weapon kind is derived here from the skin id, and fillShopOffer reads it back from the frame
// for its wording, so it has to call this first.
void previewWeaponSkin(Scene3DGLFrame& frame, int skinId) {
    frame.previewWeapon = true;
    frame.previewWeaponSkin = skinId;
    frame.previewWeaponKind = weaponKindOfSkin(skinId);
}

// Joins the parts that apply in a fixed order: credits, title, cosmetic, item. An achievement
// worth 50 credits and the title SCOUT reads "+50 TC // TITLE SCOUT". If no part applies, the
// prestige line is returned so the preview is not left without words.
std::string achievementRewards(const OnlineAchievement& a) {
    std::string joined;
    // The separator goes in front of a part when something is already there, so it never leads or
    // trails.
    const auto add = [&](const std::string& part) { joined += (joined.empty() ? "" : " // ") + part; };
    if (a.rewardTc > 0) add("+" + std::to_string(a.rewardTc) + " TC");
    if (!a.rewardTitle.empty()) add("TITLE " + a.rewardTitle);
    // A cosmetic is named only if its id is above zero and its type is a known key. The two type
    // tests exclude each other, so at most one cosmetic is listed.
    if (a.rewardCosmeticId > 0 && a.rewardCosmeticType == KIND_PLAYER_SKIN) {
        add("PLAYER SKIN " + rewardSkinName(a.rewardCosmeticId));
    }
    if (a.rewardCosmeticId > 0 && a.rewardCosmeticType == KIND_WEAPON_SKIN) {
        add("WEAPON SKIN " + rewardSkinName(a.rewardCosmeticId));
    }
    if (a.rewardItemQty > 0) add("ITEM x" + std::to_string(a.rewardItemQty));
    return joined.empty() ? "REWARD // RECORD PRESTIGE" : joined;
}

// Shows the first event of the list and ignores the rest. With no events it returns before
// touching the record fields.
void fillEventRecord(Scene3DGLFrame& frame, const std::vector<OnlineEventRecord>& events) {
    if (events.empty()) return;
    const OnlineEventRecord& e = events.front();
    frame.recordVisible = true;
    frame.recordTitle = e.name;
    frame.recordProgress = e.globalProgress;
    // A target of zero or less becomes 1, so the text reads "0/1" and a ratio taken against the
    // goal has no zero divisor. Progress is not capped: 1200 against 1000 reads "1200/1000".
    frame.recordGoal = std::max<std::int64_t>(1, e.globalTarget);
    frame.recordClaimed = e.claimed;
    frame.recordClaimable = sessionEventClaimable(e);
    // The claimable test comes first and so decides the words before the claimed flag is looked
    // at; the raw count appears only when neither holds.
    if (frame.recordClaimable) {
        frame.recordText = "CLAIM REWARD";
    } else if (e.claimed) {
        frame.recordText = "CLAIMED";
    } else {
        frame.recordText = std::to_string(frame.recordProgress) + "/" + std::to_string(frame.recordGoal);
    }
}

// The subtitle and the event box are filled whatever is selected, while the entry and its preview
// depend on the selection pointing at an existing achievement.
void fillRecords(Scene3DGLFrame& frame, const OnlineClient& client, const OnlineRuntimeState& online) {
    const OnlineRecordsState& records = client.records;
    const OnlineRecordStats& life = records.lifetimeStats;
    frame.overlayTitle = "RECORDS // " + records.seasonName;
    frame.overlaySubtitle = "LIFETIME KILLS " + std::to_string(life.kills) + " // EXTRACTS " +
                            std::to_string(life.extracts) + " // BOSSES " + std::to_string(life.bossKills) + " // " +
                            std::to_string(client.achievements.size()) + " ACHIEVEMENTS";
    // The rows and the title chips are controls, built with the overlay's other controls.
    const int selected = online.overlayScroll[OVERLAY_SCROLL_RECORDS_SELECTION];
    // The selection counts through the whole achievement list, not through the rows of the page on
    // show, so the preview stays when the page is turned.
    if (const OnlineAchievement* a = entryAt(client.achievements, selected)) {
        frame.entryText = a->name;
        frame.entryDetail = achievementRewards(*a);
        if (a->rewardCosmeticType == KIND_PLAYER_SKIN) previewPlayerSkin(frame, a->rewardCosmeticId);
        if (a->rewardCosmeticType == KIND_WEAPON_SKIN) previewWeaponSkin(frame, a->rewardCosmeticId);
    }
    fillEventRecord(frame, client.events);
}

// Fills the panel for one offer. The plain description is written first and then replaced for
// weapon skins and bundles, which put their own words before it. Player skins keep the plain
// description, and a kind outside the three keys keeps it too but gets no preview.
void fillShopOffer(Scene3DGLFrame& frame, const OnlineRequisitionItem& offer, const OnlineCustomizationState& own) {
    // The panel names the kind from its key; the rows carry the label.
    frame.entryTitle = offer.rewardKind;
    frame.entryText = offer.name;
    // The service's descriptions come in any case; the panels speak in capitals.
    const std::string description = upperCaseText(offer.description);
    frame.entryDetail = description;
    // The order matters to whoever reads the values: price first, reward id second.
    frame.entryValues = {offer.priceTc, offer.rewardId};
    if (offer.rewardKind == KIND_PLAYER_SKIN) {
        previewPlayerSkin(frame, offer.rewardId);
    } else if (offer.rewardKind == KIND_WEAPON_SKIN) {
        // This must run before the detail line is built, because the weapon's word comes from the
        // previewWeaponKind it sets.
        previewWeaponSkin(frame, offer.rewardId);
        frame.entryDetail =
            std::string(weaponWordOfKind(frame.previewWeaponKind)) + " SKIN // " + description;
    } else if (offer.rewardKind == KIND_BUNDLE) {
        // An id of 0 means the bundle lacks that half, and the player's current skin fills in. A
        // bundle with weapon skin 12 and no player skin is shown as the player's present operative
        // skin with weapon skin 12.
        previewPlayerSkin(frame, offer.bundlePlayerSkinId != 0 ? offer.bundlePlayerSkinId : own.playerSkinId);
        const int weaponSkin = offer.bundleWeaponSkinId != 0 ? offer.bundleWeaponSkinId : own.weaponSkinId;
        // The weapon fields are set directly, not through previewWeaponSkin, so previewWeapon is
        // not raised and the bundle is marked as an operative preview.
        frame.previewWeaponSkin = weaponSkin;
        frame.previewWeaponKind = weaponKindOfSkin(weaponSkin);
        frame.entryDetail = "BUNDLE // " + description;
        if (!offer.bundleTitleKey.empty()) frame.entryDetail += " // TITLE: " + offer.bundleTitleKey;
    }
}

// The credit balance is set before the tab test, so both tabs have it. The price line and the
// selected offer belong to the requisition tab alone.
void fillShop(Scene3DGLFrame& frame, const OnlineClient& client, const OnlineRuntimeState& online) {
    // The tabs, the rows and the package cards are controls, built with the overlay's other
    // controls; the panel names its own titles.
    frame.onlineValue = client.records.tessarkCredits;
    if (online.overlayScroll[OVERLAY_SCROLL_SHOP_TAB] != SHOP_TAB_REQUISITION) return;
    frame.overlaySubtitle = shopPriceLine(client.requisitionItems);
    const int selected = online.overlayScroll[OVERLAY_SCROLL_SHOP_OFFER];
    if (const OnlineRequisitionItem* offer = entryAt(client.requisitionItems, selected)) {
        fillShopOffer(frame, *offer, client.customization);
    }
}

// Appends two season lines and then one line per reward to overlayLines2. Nothing is cleared
// first, so lines already in the list would stay ahead of these.
void fillPvp(Scene3DGLFrame& frame, const OnlinePvpState& arena) {
    // The service writes its names and dates in lower case at times: shown in the panel's capitals.
    frame.overlayTitle = "PVP ARENA // " + upperCaseText(arena.seasonName);
    frame.overlaySubtitle = upperCaseText(arena.rankName) + " // " + std::to_string(arena.rankPoints) + " RP // " +
                            std::to_string(arena.arenaMarks) + " ARENA MARKS";
    // The modes, the ranked switch and the queue are controls, built with the overlay's other controls.
    frame.overlayLines2.push_back(row("W " + std::to_string(arena.wins) + "  L " + std::to_string(arena.losses) +
                                          "  K " + std::to_string(arena.kills) + "  D " + std::to_string(arena.deaths),
                                      "ASSISTS " + std::to_string(arena.assists) + " // MVP " +
                                          std::to_string(arena.mvps),
                                      "SEASON"));
    // The service writes when the season ends ("in 30 days", a date): alone it says nothing.
    const std::string seasonEnd = arena.seasonEndsAt.empty() ? "" : "SEASON ENDS " + upperCaseText(arena.seasonEndsAt);
    frame.overlayLines2.push_back(row("CTF CAPTURES " + std::to_string(arena.captures) + " // RETURNS " +
                                          std::to_string(arena.returns),
                                      "DAMAGE " + std::to_string(arena.damage), seasonEnd));
    // Rewards keep the order they were received in. An owned one reads EARNED and is also flagged
    // as maxed; the others read LOCKED, with the rank points they need in the value.
    for (const OnlinePvpReward& reward : arena.rewards) {
        PanelLine3DGL line = row(upperCaseText(reward.rankKey + " // " + reward.name),
                                 std::to_string(reward.minRankPoints) + " RP // " + requisitionKindLabel(reward.rewardKind),
                                 reward.owned ? "EARNED" : "LOCKED");
        line.maxed = reward.owned;
        frame.overlayLines2.push_back(std::move(line));
    }
}

}  // namespace

// The title is set for every tool, the name for two of them. The decor tool holds a position in
// the stock list, the select tool the id of a placed piece. If the position is out of range, or no
// placement has the id, the name is left as it was.
void fillSafeRoomBuilderPick(Scene3DGLFrame& frame, const OnlineClient& client, const SafeRoomUiState& ui) {
    frame.overlayTitle = "SAFE ROOM BUILDER";
    if (ui.builderMode == BUILDER_TOOL_DECOR) {
        const int row = ui.builderDecorIndex;
        if (row >= 0 && row < static_cast<int>(client.decorStock.size())) {
            frame.builderPickName = client.decorStock[static_cast<std::size_t>(row)].name;
        }
    } else if (ui.builderMode == BUILDER_TOOL_SELECT) {
        // The lookup goes by id, so it still finds the piece if the placements change order. The
        // first match ends the search.
        for (const OnlineDecorPlacement& placed : client.decorPlacements) {
            if (placed.id != ui.builderPickedDecorId) continue;
            frame.builderPickName = placed.name;
            break;
        }
    }
}

// The sources are held by reference and must outlive the call. An overlay code without a case
// returns at once, before the preview colours are considered.
void fillSafeRoomOnlineOverlay(Scene3DGLFrame& frame, const SafeRoomOverlaySources& sources) {
    const OnlineClient& client = sources.client;
    const OnlineRuntimeState& online = sources.online;
    switch (online.openOverlay) {
        case PANEL_OVERLAY_SOCIAL: fillSocial(frame, online, sources.reading); break;
        case PANEL_OVERLAY_PARTY: fillParty(frame, client); break;
        case PANEL_OVERLAY_CHANNELS: fillChannels(frame); break;
        case PANEL_OVERLAY_RECORDS: fillRecords(frame, client, online); break;
        case PANEL_OVERLAY_SHOP: fillShop(frame, client, online); break;
        case PANEL_OVERLAY_PVP: fillPvp(frame, client.pvp); break;
        default: return;
    }
    // Every preview is drawn in the player's own colours.
    if (frame.previewVisible || frame.previewWeapon) frame.previewLook = operativeLookOf(client.customization);
}

// Appends to the actors already in the frame; visitors in other rooms are skipped.
void appendSafeRoomVisitors(Scene3DGLFrame& frame, const std::vector<RemoteOnlineActor>& visitors, bool pvpMatch) {
    for (const RemoteOnlineActor& r : visitors) {
        if (r.roomIndex != VISITOR_ROOM) continue;
        Actor3DGL a;
        a.category = 1;
        // Positions arrive in world units and the frame wants tiles, hence the division. The
        // world's y axis becomes the scene's z.
        a.x = r.displayPos.x / World::TILE_SIZE;
        a.z = r.displayPos.y / World::TILE_SIZE;
        a.dirX = r.aimDir.x;
        a.dirZ = r.aimDir.y;
        // The gap between the received and the drawn position stands for movement. It stays in
        // world units, undivided, because the standing threshold is in those units too.
        const Vec2 step = r.netPos - r.displayPos;
        // The test is strict. A gap of (1, 0) has length 1 and counts as standing; (1, 1) has
        // length about 1.414 and counts as walking. While walking the body faces along the gap,
        // otherwise along the aim; dirX and dirZ follow the aim either way.
        if (length(step) > VISITOR_STANDING_DISTANCE) {
            a.dir8 = operativeDirection4FromDir8(remoteFacingCode(step));
            a.walkFrame = walkFrameOf(r.walkPhase);
        } else {
            a.dir8 = operativeDirection4FromDir8(remoteFacingCode(r.aimDir));
            a.walkFrame = 0;
        }
        a.name = r.name;
        a.title = pvpMatch ? "ENEMY // " + r.title : r.title;
        a.level = r.level;
        a.spriteState.skinId = r.playerSkinId;
        a.spriteState.weaponSlot = r.weaponSlot;
        // The weapon skin is passed on only if it fits the weapon slot in hand; otherwise id 0
        // goes in its place.
        a.spriteState.weaponSkinId = weaponSkinApplies(r.weaponSkinId, r.weaponSlot) ? r.weaponSkinId : 0;
        a.spriteState.weaponItemType = r.weaponItemType;
        a.spriteState.weaponSeed = r.weaponSeed;
        a.spriteState.muzzleFlash = r.muzzleFlash;
        OperativeLook3DGL look;
        look.primaryColor = cosmeticPaletteRgb(r.colors[0]);
        look.secondaryColor = cosmeticPaletteRgb(r.colors[1]);
        // The first two colours became the primary and secondary RGB values above, so the palette
        // slots start at index 2 and take the codes unconverted. The visitor's colours must
        // therefore hold two more entries than there are palette slots.
        for (std::size_t i = 0; i < look.paletteSlots.size(); ++i) look.paletteSlots[i] = r.colors[i + 2];
        a.look = look;
        // Operatives are drawn whole.
        a.partIntact = {1, 1, 1};
        frame.actors.push_back(std::move(a));
    }
}

}  // namespace vn
