// Frames with every part of the run hud filled in, shared by its display tests
// and the review shots.
#pragma once

#include <SDL3/SDL_opengl.h>
#include <string>

#include "core/profile.h"
#include "game/run/run_card_controls.h"
#include "game/inventory/run_pack_controls.h"
#include "game/room/skill_tree_controls.h"
#include "reference_scene.h"
#include "hud_controls_frames.h"
#include "render/renderer3d_gl.h"

namespace vn::test {

// The field pack's cells and the skill tree's controls as the game declares them, for frames
// filled by hand: the pack holding `items` items with cell `selection` selected; the tree of an
// operative with nothing spent, tree `tree` shown and entry `entry` selected.
inline ControlList packCells(int items, int selection) { return runPackControls(items, selection); }
inline ControlList declaredSkillTree(int tree, int entry, bool inSafeRoom = false) {
    static const Profile fresh{};
    SkillTreeState state;
    state.profile = &fresh;
    state.tree = tree;
    state.entry = entry;
    state.inSafeRoom = inSafeRoom;
    return skillTreeControls(state);
}
// Skill tree entry `entry` of a declared list (0..8 a row, 9 and 10 a major card, 11 the respec
// box), to be worded and lit by hand.
inline UiControl& skillEntry(ControlList& controls, int entry, std::string label, std::string value,
                             std::string detail, bool enabled, bool lit) {
    UiControl& c = controls[static_cast<std::size_t>(skillEntryControl(entry))];
    c.label = std::move(label);
    c.value = std::move(value);
    c.detail = std::move(detail);
    c.enabled = enabled;
    c.detailLit = lit;
    return c;
}

// A run frame with every HUD part holding something.
inline Scene3DGLFrame busyRunFrame(Scene3DGLFrame f) {
    f.shown.chat = true;  // a co-op run: its chat runs
    f.shown.chatInMission = true;
    f.health = 62;
    f.maxHealth = 100;
    f.playerLevel = 14;
    f.shieldEnergy = 31.4f;
    f.shieldMaxEnergy = 50.0f;
    f.enemyEngaged = true;
    f.objectiveStage = 2;
    f.packCount = 9;
    f.packCapacity = 16;
    f.grenadeName = "FRAG";
    f.grenadeCount = 2;
    f.slotFlags = {1, 1, 1, 0, 0, 0};
    f.slotWeapons = {1, 0, 2, 3, 0};
    f.slotAmmo = {12, 24, 6, 0, 120, 18};
    f.specialOwned = true;
    f.specialRarity = 2;
    f.specialType = 0;
    f.specialName = "PULSE";
    f.specialCharge = 64;
    f.objectiveText = "RESTORE POWER TO THE RELAY";
    f.promptText = "E  OVERRIDE TERMINAL";
    f.reloadBarVisible = true;
    f.reloadBar = 0.4f;
    f.bannerText = "SECTOR 2 SECURED";
    f.chatTyping = true;
    f.chatInput = "on my way \xF0\x9F\x91\x8D";
    f.chatLines = {"[GLOBAL] KESTREL: anyone near the relay?", "[PARTY] ORIN: holding the lift \xF0\x9F\x94\xA5",
                   "[PARTY] VEGA: two spitters east"};
    f.partyVisible = true;
    f.partyReady = 2;
    f.partySize = 3;
    f.partyLines = {{"KESTREL", "", "READY", false, false, true},
                    {"ORIN", "", "READY", false, false, true},
                    {"VEGA", "", "DOWN", false, false, false}};
    f.sceneTime = 0.2f;
    return f;
}

inline Scene3DGLFrame withPack(Scene3DGLFrame f) {
    f.inventoryMain = true;
    f.shown.fullPanel = true;
    f.shown.chat = false;  // covered with the HUD's boxes
    f.inventoryItems = {{"FIELD MEDKIT", "CONSUMABLE", 3, 1, 4, -1, {"+40 HP", "2S TO APPLY"}},
                        {"COMBAT KNIFE", "MELEE", 1, 0, 0, 0, {"18 DMG", "FAST SWING"}},
                        {"RELAY CORE", "OBJECTIVE", 1, 3, 9, -1, {}},
                        {"FIRE AXE", "MELEE", 1, 2, 0, 3, {}}};
    f.packControls = packCells(static_cast<int>(f.inventoryItems.size()), 1);
    f.inventoryCursor.dragging = 1;
    f.inventoryCursor.dragX = 520;
    f.inventoryCursor.dragY = 252;
    f.inventoryCursor.dropValid = 1;
    return f;
}

inline Scene3DGLFrame withSkills(Scene3DGLFrame f) {
    f.skillUiOpen = true;
    f.shown.fullPanel = true;
    f.shown.chat = false;  // covered with the HUD's boxes
    f.skillUiState = {3, 1, 1840, 2914, 7, 440, 0};
    const char* names[9] = {"IRON LUNGS", "FIELD DRESSING", "ADRENAL SURGE", "THICK SKIN", "SECOND WIND",
                            "PAIN GATE", "SCAVENGER", "LAST STAND", "UNBROKEN"};
    f.skillControls = declaredSkillTree(1, 2);
    for (int i = 0; i < 9; ++i) {
        skillEntry(f.skillControls, i, names[i], "+" + std::to_string(5 * (i + 1)) + "% RECOVERY",
                   std::to_string(i % 4) + "/3", i < 5, i == 0);
    }
    skillEntry(f.skillControls, 9, "JUGGERNAUT", "TAKE 20% LESS DAMAGE", "UNLOCKED", false, true);
    skillEntry(f.skillControls, 10, "PHANTOM", "SHORT CLOAK AFTER A KILL", "NEEDS LV 20", false, false);
    return f;
}

inline Scene3DGLFrame withPvp(Scene3DGLFrame f) {
    f.pvpActive = true;
    f.pvpCtf = true;
    f.pvpScores = {1, 2, 1, 3};
    f.pvpFlagAState = "HOME";
    f.pvpFlagBState = "TAKEN";
    f.pvpCarryingFlag = true;
    f.pvpScoreboardShown = true;
    f.scoreboardControls = scoreboardControls(f.keyHints.packClose);
    f.pvpFeed = {"KESTREL > VEGA", "ORIN CAPTURED THE FLAG"};
    for (int i = 0; i < 6; ++i) {
        f.hudLines.push_back({"OPERATIVE " + std::to_string(i + 1), std::to_string(12 - i) + " / " + std::to_string(i),
                              "TEAM " + std::string(i % 2 ? "B" : "A"), false, false, i == 0});
    }
    f.bannerText.clear();
    return f;
}

}  // namespace vn::test
