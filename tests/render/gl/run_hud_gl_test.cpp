// The in-run HUD, its lunar layer, the skill tree and the admin console under a real GL context:
// each draws without GL errors and hands the 3D pass its state back. With VANTREL_SHOTS_DIR and
// VANTREL_SHOTS_ASSETS set, also saves review shots of the HUD modes over the reference scenes.
#include <SDL3/SDL_opengl.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "frame_png.h"
#include "gl_fixture.h"
#include "reference_scene.h"

namespace vn {
namespace {

// A run frame with every HUD part holding something.
Scene3DGLFrame busyRunFrame(Scene3DGLFrame f) {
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
    f.chatCollapsed = true;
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

Scene3DGLFrame withPack(Scene3DGLFrame f) {
    f.inventoryMain = true;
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

Scene3DGLFrame withSkills(Scene3DGLFrame f) {
    f.skillUiOpen = true;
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

Scene3DGLFrame withPvp(Scene3DGLFrame f) {
    f.pvpActive = true;
    f.pvpCtf = true;
    f.pvpScores = {1, 2, 1, 3};
    f.pvpText2 = "HOME";
    f.pvpText3 = "TAKEN";
    f.pvpCarryingFlag = true;
    f.pvpFlagB = true;
    f.pvpFeed = {"KESTREL > VEGA", "ORIN CAPTURED THE FLAG"};
    for (int i = 0; i < 6; ++i) {
        f.hudLines.push_back({"OPERATIVE " + std::to_string(i + 1), std::to_string(12 - i) + " / " + std::to_string(i),
                              "TEAM " + std::string(i % 2 ? "B" : "A"), false, false, i == 0});
    }
    f.bannerText.clear();
    return f;
}

class RunHudGl : public test::GlTest {
protected:
    void SetUp() override {
        test::buildInstallTree(dir.path);
        cwd = std::make_unique<test::ScopedCwd>(dir.path);
        ASSERT_TRUE(r.toggle()) << r.lastError;
        SDL_GL_MakeCurrent(r.window, r.context);
        while (glGetError() != GL_NO_ERROR) {
        }
    }
    void TearDown() override {
        r.destroyContext();
        cwd.reset();
    }
    void expectSceneStateBack() {
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
        EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
        EXPECT_TRUE(glIsEnabled(GL_ALPHA_TEST));
        GLint func = 0;
        glGetIntegerv(GL_ALPHA_TEST_FUNC, &func);
        EXPECT_EQ(func, GL_GREATER);
        GLint depth = 0;
        glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
        EXPECT_EQ(depth, 1);
        glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &depth);
        EXPECT_EQ(depth, 1);
    }

    test::TempDir dir;
    std::unique_ptr<test::ScopedCwd> cwd;
    Renderer3DGL r;
};

TEST_F(RunHudGl, EveryModeDrawsWithoutErrors) {
    const Scene3DGLFrame base = busyRunFrame(Scene3DGLFrame{});
    Scene3DGLFrame downed = base;
    downed.hudFlagA = true;
    downed.wardenPresent = true;
    downed.wardenStats = {800, 2000, 2};
    Scene3DGLFrame lunar = base;
    lunar.lunarMeter = 18.0f;
    lunar.meltdownActive = true;
    lunar.meltdownCountdown = 41.3f;
    lunar.lunarFlag5 = true;
    const Scene3DGLFrame frames[] = {base, withPack(base), withSkills(base), withPvp(base), downed};
    for (const auto& f : frames) {
        r.drawHudOverlay(f, 1280, 720);
        expectSceneStateBack();
    }
    for (const auto& f : {lunar, withSkills(lunar)}) {
        r.drawLunarHudOverlay(f, 1280, 720);
        expectSceneStateBack();
    }
    Scene3DGLFrame console;
    console.adminConsoleOpen = true;
    console.adminConsoleLines = {"SNAPSHOT 4411 // 3 PLAYERS", "> kick 12", "ok"};
    r.beginHudCanvas();
    r.drawAdminConsoleOverlay(console);
    r.endHudCanvas(true);
    expectSceneStateBack();
}

// Review shots over the reference scenes through the real frame pass.
class RunHudShots : public test::GlTest {
protected:
    void SetUp() override {
        const char* out = std::getenv("VANTREL_SHOTS_DIR");
        const char* assets = std::getenv("VANTREL_SHOTS_ASSETS");
        if (!out || !assets) GTEST_SKIP() << "set VANTREL_SHOTS_DIR and VANTREL_SHOTS_ASSETS to render review shots";
        outDir = out;
        cwd = std::make_unique<test::ScopedCwd>(assets);
        ASSERT_TRUE(r.toggle()) << r.lastError;
    }
    void TearDown() override {
        r.destroyContext();
        cwd.reset();
    }
    void shoot(const Scene3DGLFrame& f, const std::string& name) {
        std::string error;
        EXPECT_TRUE(test::renderSceneToPng(r, f, outDir / name, error)) << name << ": " << error;
    }

    std::filesystem::path outDir;
    std::unique_ptr<test::ScopedCwd> cwd;
    Renderer3DGL r;
};

TEST_F(RunHudShots, HudModes) {
    const Scene3DGLFrame base = busyRunFrame(test::referenceFacilityFrame());
    shoot(base, "run_hud.png");
    shoot(withPack(base), "run_hud_field_pack.png");
    shoot(withSkills(base), "run_hud_skill_tree.png");
    shoot(withPvp(base), "run_hud_pvp.png");
    Scene3DGLFrame downed = base;
    downed.chatCollapsed = false;
    downed.hudFlagA = true;
    downed.hudFlagB = true;
    downed.wardenPresent = true;
    downed.wardenStats = {800, 2000, 2};
    downed.hudValueB = 3.0f;
    shoot(downed, "run_hud_downed_boss.png");
    Scene3DGLFrame lunar = busyRunFrame(test::referenceLunarFrame(false));
    lunar.chatCollapsed = false;
    lunar.lunarMeter = 18.0f;
    lunar.lunarFogFlag = true;
    lunar.meltdownActive = true;
    lunar.meltdownCountdown = 41.3f;
    lunar.lunarFlag5 = true;
    shoot(lunar, "run_hud_lunar.png");
}

}  // namespace
}  // namespace vn
