// Stations of the safe room the game hosts itself.
#include "game/rules/safe_room/safe_room_interaction.h"

#include <algorithm>
#include <string>


namespace vn {
namespace {

// Start values for the drag state's inventoryFocus and inventoryCursor, which openStationPanel
// sets together.
struct FocusPair {
    int focus;
    int cursor;
};

// Where the inventory focus starts for each panel: the pack for the locker and the workbench,
// the stash for research, the first tile (the safe room) of the upgrade terminal.
FocusPair panelFocus(int panel) {
    switch (panel) {
        case PANEL_LOCKER:
        case PANEL_WORKBENCH: return {1, -1};
        case PANEL_RESEARCH: return {2, -1};
        case PANEL_UPGRADE: return {0, 0};
        default: return {0, -1};
    }
}

int clampedToBlueprints(const Profile& profile, int selection) {
    const int last = static_cast<int>(profile.blueprints.size()) - 1;
    // With no blueprint `last` is -1, and std::clamp must not be given an upper bound below the
    // lower one. None or one blueprint therefore gives 0 directly.
    return last > 0 ? std::clamp(selection, 0, last) : 0;
}

std::string bankedText(int banked, const char* station, const char* idle) {
    // 35 banked at the upgrade terminal reads "BANKED 35 SCRAP // UPGRADE READY"; with nothing
    // banked the idle text stands alone.
    return banked > 0 ? "BANKED " + std::to_string(banked) + " SCRAP // " + station : std::string(idle);
}

// Without a callback nothing is banked and the count is 0, which leads to the idle banner.
int bank(SafeRoomInteraction& ctx) { return ctx.bankLooseScrap ? ctx.bankLooseScrap() : 0; }

// Opens the bench on a weapon that can be worked on: if the held slot has no equipped firearm, the
// first equipped one of slots 0 to 2 is taken in hand. With none equipped the slot stays as it is,
// and the banner tells the player where to equip one.
void openWorkbench(SafeRoomInteraction& ctx) {
    GameplayCoreState& core = ctx.core;
    const auto& equipped = core.profile.weaponEquipped;
    // The range is tested before the index, because the held slot may lie outside the three
    // firearm slots.
    const auto holdsFirearm = [&](int slot) { return slot >= 0 && slot < 3 && equipped[static_cast<std::size_t>(slot)]; };
    if (!holdsFirearm(core.weaponSlot)) {
        for (int slot = 0; slot < 3; ++slot) {
            if (holdsFirearm(slot)) {
                core.weaponSlot = slot;
                break;
            }
        }
    }
    resetWorkbenchPanel(ctx);
    openStationPanel(ctx, PANEL_WORKBENCH);
    ctx.sounds.push_back(STATION_OPEN_SOUND);
    setBannerLine(core,
              holdsFirearm(core.weaponSlot) ? "WORKBENCH ONLINE - RMB MOD TO INSTALL"
                                            : "WORKBENCH ONLINE - EQUIP A WEAPON IN THE " +
                                                  keyHintName(ctx.keyName ? ctx.keyName(KeyAction::inventory) : "") +
                                                  " LOADOUT",
              1.7f);
}

}  // namespace

int safeRoomStationInReach(const SafeRoomInteraction& ctx) {
    if (ctx.playerDowned) return -1;
    // The focus less one is compared with the module codes, so a focus of 0 gives -1, the same
    // answer as for a downed player.
    return safeRoomFocus(ctx.layout, ctx.core.playerPos) - 1;
}

// The common part of opening any station. It only sets the panel and its focus; the sound, the
// banner and the panel's own selections are left to the caller.
void openStationPanel(SafeRoomInteraction& ctx, int panel) {
    const FocusPair pair = panelFocus(panel);
    ctx.safeRoomUi.stationPanel = panel;
    // The deployment map keeps no focus of its own: its cursor is the chosen world, and the
    // interact key that opened it deploys when pressed again.
    ctx.safeRoomUi.panelFocus = panel == PANEL_RESEARCH ? RESEARCH_OPENING_FOCUS : 0;
    // Station panels open together with the inventory, with its selection back at the first entry
    // so that none carries over from the last panel.
    ctx.core.inventoryOpen = true;
    ctx.core.inventorySelection = 0;
    ctx.drag.inventoryFocus = pair.focus;
    ctx.drag.inventoryCursor = pair.cursor;
}

void resetWorkbenchPanel(SafeRoomInteraction& ctx) {
    ctx.safeRoomUi.workbenchFlag = {false, false};
    // Unlike research, the bench starts at the first blueprint each time it is opened.
    ctx.safeRoomUi.workbenchSelection = clampedToBlueprints(ctx.core.profile, 0);
}

void resetResearchPanel(SafeRoomInteraction& ctx) {
    ctx.safeRoomUi.researchFromStash = true;
    ctx.safeRoomUi.researchFlag = true;
    // Keeps the blueprint chosen last time, but clamps it because the list may be shorter now than
    // when it was chosen.
    ctx.safeRoomUi.researchSelection = clampedToBlueprints(ctx.core.profile, ctx.safeRoomUi.researchSelection);
}

// Acts on the one station in reach. Each case opens its panel and then sets sound and banner; the
// upgrade, fabricator and research stations first bank the loose scrap, because their banner
// reports the amount.
void interactSafeRoom(SafeRoomInteraction& ctx) {
    switch (safeRoomStationInReach(ctx)) {
        case SAFE_MODULE_LOCKER:
            openStationPanel(ctx, PANEL_LOCKER);
            ctx.sounds.push_back(STATION_OPEN_SOUND);
            setBannerLine(ctx.core, "SECURE LOCKER OPEN", 1.4f);
            break;
        case SAFE_MODULE_WORKBENCH: openWorkbench(ctx); break;
        case SAFE_MODULE_DEPLOYMENT:
            openStationPanel(ctx, PANEL_DEPLOYMENT);
            // The map opens on the first destination at the lowest difficulty each time, not on
            // the last choice.
            ctx.mission.deploySelection = 0;
            ctx.mission.deployDifficulty = 0;
            ctx.mission.interactPrompted = true;
            ctx.sounds.push_back(STATION_OPEN_SOUND);
            setBannerLine(ctx.core, "DEPLOYMENT NETWORK ONLINE", 1.4f);
            break;
        case SAFE_MODULE_UPGRADE: {
            const int banked = bank(ctx);
            openStationPanel(ctx, PANEL_UPGRADE);
            ctx.sounds.push_back(STATION_OPEN_SOUND);
            setBannerLine(ctx.core, bankedText(banked, "UPGRADE READY", "SAFE ROOM SYSTEMS ONLINE"), 1.5f);
            break;
        }
        case SAFE_MODULE_FABRICATOR: {
            const int banked = bank(ctx);
            openStationPanel(ctx, PANEL_FABRICATOR);
            ctx.sounds.push_back(STATION_OPEN_SOUND);
            // Both texts are the same, so the banner differs only by the banked amount in front.
            setBannerLine(ctx.core, bankedText(banked, "FABRICATOR ONLINE", "FABRICATOR ONLINE"), 1.4f);
            break;
        }
        case SAFE_MODULE_RESEARCH: {
            const int banked = bank(ctx);
            resetResearchPanel(ctx);
            openStationPanel(ctx, PANEL_RESEARCH);
            ctx.sounds.push_back(RESEARCH_OPEN_SOUND);
            setBannerLine(ctx.core, bankedText(banked, "RESEARCH ONLINE", "RESEARCH STATION ONLINE"), 1.6f);
            break;
        }
        // Nothing in reach, or a module without a panel here: the key press has no effect.
        default: break;
    }
}

}  // namespace vn
