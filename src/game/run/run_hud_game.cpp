// The run HUD frame, the interaction prompt and the item cells of the panels and the backpack.

#include <algorithm>
#include <utility>

#include "core/items.h"
#include "game/game.h"
#include "game/inventory/inventory_game.h"
#include "game/rules/downed_give_up.h"
#include "game/rules/combat/grenades.h"
#include "game/rules/hit_mark.h"
#include "game/rules/world/interaction_prompt.h"
#include "game/rules/combat/item_stat_lines.h"
#include "game/requests/online_status_game.h"
#include "game/rules/online/online_status.h"
#include "game/rules/world/pvp_flag_words.h"
#include "game/rules/world/run_hud.h"
#include "game/rules/world/way_on_mark.h"
#include "game/run/mission_context_game.h"

namespace vn {
namespace {

// Turns the game's live state into the flat fields a scene frame is drawn from, along with the
// interaction prompt and the item cells. fillFacilityHudFrame does most of the work in one pass:
// health and match header, shield, weapon slots, pack, objective, status line and warden. Along
// the way it calls interactionPrompt and fillHudItemStats on the same state. The scoreboard rows
// are cleared and rebuilt on each call, while the backpack cells are only appended, so the pass
// counts on a frame whose inventoryItems starts empty. Safe room panels get their cells from
// makeSafeRoomPanelItem instead, with their own title limit and stat line set.
void fillScoreboard(Scene3DGLFrame& frame, const OnlinePvpState& pvp, std::int64_t characterId, bool ctf) {
    frame.hudLines.clear();
    for (const OnlinePvpMatchPlayer& p : pvp.matchPlayers) {
        PanelLine3DGL row;
        row.text = p.name;
        row.value = "K " + std::to_string(p.kills) + "  D " + std::to_string(p.deaths);
        // Team 1 reads as A and any other number as B, so a team of 2 shows "TEAM B". Outside
        // capture the flag the team number is ignored.
        row.detail = ctf ? std::string("TEAM ") + (p.team == 1 ? "A" : "B") : std::string("FFA");
        row.enabled = true;
        // Here maxed marks the local operative's own row, found by character id because names need
        // not differ.
        row.maxed = p.characterId == characterId;
        frame.hudLines.push_back(std::move(row));
    }
}

}  // namespace

// Gathers what the prompt rule needs into a PromptScene and lets the free function of the same
// name choose the words. The scene holds state for this one call only and nothing is stored, so
// the prompt follows the game each time it is asked.
std::string Game::interactionPrompt() const {
    const PromptParty party{onlineClient.partyId, onlineClient.partyLeaderId, onlineClient.characterId,
                            &onlineClient.partyMembers};
    const PromptScene s{core,
                        mission,
                        combatLoadout,
                        keyName(KeyAction::interact),
                        safeRoomUi.stationPanel,
                        core.sceneMode == SceneMode::SafeRoom ? safeRoomFocus() : 0,
                        online.onlineSafeRoomActive,
                        onlineClient.visitIsOwner,
                        party,
                        [this](int x, int y, WarehouseRoom& target, int& side, std::string& lockText) {
                            // Doors are looked up through a callback, so the rule can ask about a
                            // tile without knowing the Game. When this returns false, target and
                            // side have not been written and only lockText has been cleared.
                            return roomDoorInfo(x, y, target, side, lockText);
                        },
                        playerDowned};
    // The vn:: is required: inside the member, the plain name would find Game::interactionPrompt
    // and not the rule.
    return vn::interactionPrompt(s);
}

// Builds one panel cell from a stack. It fills the same fields as the backpack loop in
// fillFacilityHudFrame but clips to PANEL_TITLE_LIMIT, so a field added to one usually belongs in
// the other too.
GameInventoryItem3DGL Game::makeSafeRoomPanelItem(const ItemStack& stack) {
    GameInventoryItem3DGL item;
    item.title = clipOnline(itemCellName(stack), PANEL_TITLE_LIMIT);
    item.line = itemCellLine(stack);
    item.count = stack.count;
    item.rarity = toInt(stack.rarity);
    item.icon = itemIcon(stack.type);
    item.meleeIcon = itemMeleeIcon(stack.type);
    fillSafeRoomItemStats(item, stack);
    return item;
}

// The panel and HUD versions differ only in the StatLineSet they pass. Both append to statLines,
// so calling either twice on one cell would repeat its lines.
void Game::fillSafeRoomItemStats(GameInventoryItem3DGL& item, const ItemStack& stack) {
    appendItemStatLines(item.statLines, stack, StatLineSet::Panel);
}

void Game::fillHudItemStats(GameInventoryItem3DGL& item, const ItemStack& stack) {
    appendItemStatLines(item.statLines, stack, StatLineSet::Hud);
}

void Game::fillFacilityHudFrame(Scene3DGLFrame& frame) {
    const Profile& profile = core.profile;
    const std::vector<ItemStack>& pack = hudPack(core);
    const OnlinePvpState& onlinePvp = onlineClient.pvp;
    const std::int64_t me = onlineClient.characterId;
    const bool arena = arenaHud(pvp);

    // Health and the PvP header.
    frame.health = core.playerHp;
    frame.maxHealth = hudMaxHealth(profile, arena);
    frame.playerLevel = profile.level;
    frame.pvpActive = arena;
    frame.pvpCtf = arena && pvp.pvpMode == "ctf";
    frame.pvpScores = pvp.pvpScore;
    frame.pvpRankTitle = onlinePvp.rankName;
    frame.pvpRanked = onlinePvp.ranked;
    frame.pvpFlagAState = pvpFlagStateWords(onlinePvp.flagAState);
    frame.pvpFlagBState = pvpFlagStateWords(onlinePvp.flagBState);
    // Without the me != 0 test, a client with no character would match a flag whose carrier id is
    // 0 and be shown as carrying it.
    frame.pvpCarryingFlag = me != 0 && (onlinePvp.flagACarrierId == me || onlinePvp.flagBCarrierId == me);
    // The match flow's own fields: the scoreboard switch, the start countdown, the result display.
    frame.pvpScoreboardShown = pvp.pvpHudToggle;
    frame.pvpCountdown = countdownSeconds(pvp.pvpCountdownEndMs, nowMs());
    // A pvpReturnAtMs of 0 reads as no timer, since the clock can't be below it.
    frame.pvpTimerActive = nowMs() < pvp.pvpReturnAtMs;
    frame.pvpVictory = pvp.pvpVictory;
    frame.pvpStatus = pvp.pvpMessage;
    frame.pvpFeed = pvp.pvpKillFeed;
    fillScoreboard(frame, onlinePvp, me, pvp.pvpMode == "ctf");

    // The level-up effect, as the XP award wrote it.
    const std::uint64_t levelNow = nowMs();
    // Both level-up calls take the one clock reading above, so the active flag and the progress
    // describe the same instant.
    frame.levelUpActive = levelUpActive(frontend, levelNow);
    frame.levelUpLevel = profile.level;
    frame.levelUpProgress = levelUpProgress(frontend, levelNow);

    // Shield.
    const HudShield shield = hudShield(profile, combatLoadout.shieldEnergy, shieldMaxEnergy(), arena);
    frame.shieldEnergy = shield.energy;
    frame.shieldMaxEnergy = shield.maxEnergy;

    // Weapon slots and ammunition.
    for (std::size_t i = 0; i < 3; ++i) {
        // slotAmmo holds the three magazines first and the three reserves after them: weapon 1 has
        // its magazine at index 1 and its reserve at index 4.
        frame.slotAmmo[i] = core.magAmmo[i];
        frame.slotAmmo[3 + i] = core.reserveAmmo[i];
        frame.slotFlags[i] = profile.weaponEquipped[i] ? 1 : 0;
        // Shifted by one because slotWeapons[0] holds the selected slot. The firearm rarities sit
        // at 1 to 3 and the melee rarity at 4.
        frame.slotWeapons[1 + i] = toInt(profile.weapons[i].rarity);
    }
    // Flags 0 to 2 were set by the loop above. Flag 3 is melee equipped, flag 4 a swing still
    // under way, and flag 5 the special weapon in hand.
    frame.slotFlags[3] = profile.melee.equipped ? 1 : 0;
    frame.slotFlags[4] = nowMs() < online.meleeSwingUntilMs ? 1 : 0;
    frame.slotFlags[5] = combatLoadout.exoticSelected ? 1 : 0;
    // The clamp keeps the index within the three firearm slots, so a weaponSlot of 3 would be sent
    // as 2.
    frame.slotWeapons[0] = std::clamp(core.weaponSlot, 0, 2);
    frame.slotWeapons[4] = toInt(profile.melee.rarity);

    // Pack.
    frame.objectiveStage = core.powerNodesOnline;
    frame.packCount = static_cast<std::int32_t>(cellsHeld(pack));
    frame.packCapacity = BACKPACK_CAPACITY_SHOWN;

    // Inventory overlay.
    frame.inventoryCursor.dragging = drag.dragging ? 1 : 0;
    frame.inventoryCursor.dragX = drag.dragDrawPos.x;
    frame.inventoryCursor.dragY = drag.dragDrawPos.y;
    frame.inventoryCursor.sourceArea = drag.dragSourceArea;
    frame.inventoryCursor.targetArea = drag.dragTargetArea;
    frame.inventoryCursor.dropValid = drag.dragTargetValid ? 1 : 0;
    // The backpack cells are built only while the overlay is open in a run. The drag cursor above
    // is copied either way.
    frame.inventoryMain = core.inventoryOpen && core.sceneMode == SceneMode::Run;
    if (frame.inventoryMain) {
        frame.packControls = runPackControls(packViewOf(*this));
        // No stack is skipped, so the cells keep the pack's order and a cell's position matches
        // its pack index. Filtering here would break that match.
        for (std::size_t i = 0; i < pack.size(); ++i) {
            const ItemStack& stack = pack[i];
            GameInventoryItem3DGL cell;
            cell.title = clipOnline(itemCellName(stack), HUD_TITLE_LIMIT);
            cell.line = itemCellLine(stack);
            cell.count = stack.count;
            cell.rarity = toInt(stack.rarity);
            cell.icon = itemIcon(stack.type);
            cell.meleeIcon = itemMeleeIcon(stack.type);
            fillHudItemStats(cell, stack);
            frame.inventoryItems.push_back(std::move(cell));
        }
    }

    // Grenades and the special weapon.
    frame.grenadeName = grenadeName(combatLoadout.grenadeType);
    // The count is read from the pack for the selected grenade type, so changing the type changes
    // the number without any stored counter to update.
    frame.grenadeCount = countItem(pack, grenadeItem(combatLoadout.grenadeType));
    frame.specialName = specialWeaponName(profile.exoticIndex);
    frame.specialCharge = specialWeaponCharge(profile.exoticIndex, combatLoadout);
    // A negative exoticIndex means no special weapon is owned. It is still passed on unchanged in
    // specialType, so specialOwned has to be checked first.
    frame.specialOwned = profile.exoticIndex >= 0;
    frame.specialRarity = toInt(profile.exoticRarity);
    frame.specialType = profile.exoticIndex;

    frame.enemyEngaged = std::any_of(core.enemies.begin(), core.enemies.end(),
                                     [](const Enemy& e) { return e.alive && e.awareState == AWARE_ENGAGED; });

    // Status timers: the shield line counts its reboot down; the edges show burning and toxic.
    frame.shieldRebootSeconds = combatLoadout.shieldRebootTimer;
    frame.burnSeconds = core.burnTimer;
    frame.toxicSeconds = core.toxicTimer;
    const HitMarkView hit = hitMarkView(core.enemyHitMark, core.playerPos);
    frame.hitMarkAngleDeg = hit.angleDeg;
    // A mark that is not shown gets strength 0, whatever hitMarkView returned, while its angle is
    // still written.
    frame.hitMarkStrength = hit.shown ? hit.strength : 0.0f;
    const WayMarkView way = wayMarkView(mission, core.world, core.playerPos);
    frame.wayMarkShown = way.shown;
    frame.wayMarkAngleDeg = way.angleDeg;

    // The arena has no nodes: a match shows its own goal instead.
    HudObjective objective = hudObjective(core.powerNodesOnline, core.bossDefeated, mission, pvp);
    frame.objectiveText = std::move(objective.line);
    frame.objectiveCounter = std::move(objective.counter);
    frame.promptText = interactionPrompt();
    // Expiry is judged by the timer alone: statusText keeps its old words after statusTimer runs
    // out, so it must not be drawn without this test.
    frame.bannerText = core.statusTimer > 0.0f ? core.statusText : std::string();

    // The card says the party can revive only while a partner who can is there.
    frame.downedInCoopMission = playerDowned && partyReviveAvailable(online);
    frame.homeTripFailed = online.homeTripFailed;
    frame.homeTripError = online.homeTripError;
    // This local hides the mission member for the rest of the function. The objective and way mark
    // above read the runtime state, while the card controls below need the context.
    const MissionContext mission = missionContextOf(*this);
    frame.runCardControls = runCardControls(mission);
    frame.scoreboardControls = scoreboardControls(mission);

    fillSceneOnlineWorldUi(frame);
    const std::string runLine =
        runHudOnlineStatusAt(online, arena, onlineStatusPlaceNow(frontend.ui, shownPanels()), nowMs());
    // In an online run a wait's words stay drawn while it is out (RETURN TO SAFE ROOM's save).
    frame.onlineStatus = online.onlineMissionActive || arena ? drawnOnlineStatus(waits, runLine) : runLine;

    frame.reloadBarVisible = reloadBarVisible(core);
    frame.reloadBar = reloadBarFill(core);

    const auto warden = std::find_if(core.enemies.begin(), core.enemies.end(), [](const Enemy& e) {
        return e.alive && static_cast<int>(e.type) == WARDEN_TYPE;
    });
    frame.wardenPresent = warden != core.enemies.end();
    // The stats are written only when a living warden was found, because the end iterator can't be
    // dereferenced. Otherwise wardenStats is left alone, and wardenPresent tells whether to read
    // it.
    if (frame.wardenPresent) frame.wardenStats = {warden->hp, warden->maxHp, warden->bossPhase};

    fillSceneSkillUi(frame);
}

}  // namespace vn
