// Frames with every part of the run hud filled in, shared by its display tests
// and the review shots.
#pragma once

#include <SDL3/SDL_opengl.h>
#include <string>

#include "reference_scene.h"
#include "hud_controls_frames.h"
#include "render/renderer3d_gl.h"

namespace vn::test {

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
    f.inventoryItems = {{"FIELD MEDKIT", "CONSUMABLE", 3, 1, 4, -1, false, {"+40 HP", "2S TO APPLY"}},
                        {"COMBAT KNIFE", "MELEE", 1, 0, 0, 0, true, {"18 DMG", "FAST SWING"}},
                        {"RELAY CORE", "OBJECTIVE", 1, 3, 9, -1, false, {}},
                        {"FIRE AXE", "MELEE", 1, 2, 0, 3, false, {}}};
    f.inventoryCursor.selectedCell = 1;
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
    f.skillUiState = {1, 2, 3, 1, 1840, 2914, 7, 440, 0};
    const char* names[9] = {"IRON LUNGS", "FIELD DRESSING", "ADRENAL SURGE", "THICK SKIN", "SECOND WIND",
                            "PAIN GATE", "SCAVENGER", "LAST STAND", "UNBROKEN"};
    for (int i = 0; i < 9; ++i) {
        f.skillLines.push_back({names[i], "+" + std::to_string(5 * (i + 1)) + "% RECOVERY",
                                std::to_string(i % 4) + "/3", i == 2, i < 5, i == 0});
    }
    f.skillLines2 = {{"JUGGERNAUT", "TAKE 20% LESS DAMAGE", "UNLOCKED", false, false, true},
                     {"PHANTOM", "SHORT CLOAK AFTER A KILL", "NEEDS LV 20", false, false, false}};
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
    f.pvpFeed = {"KESTREL > VEGA", "ORIN CAPTURED THE FLAG"};
    for (int i = 0; i < 6; ++i) {
        f.hudLines.push_back({"OPERATIVE " + std::to_string(i + 1), std::to_string(12 - i) + " / " + std::to_string(i),
                              "TEAM " + std::string(i % 2 ? "B" : "A"), false, false, i == 0});
    }
    f.bannerText.clear();
    return f;
}

}  // namespace vn::test
