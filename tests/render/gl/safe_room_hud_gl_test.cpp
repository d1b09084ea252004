// The safe-room HUD under a real GL context: every combination of panels, popups and previews
// draws without GL errors and hands back the state the 3D pass expects; and, with
// VANTREL_SHOTS_DIR and VANTREL_SHOTS_ASSETS set, review shots of the HUD over the room.
#include <SDL3/SDL_opengl.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "frame_png.h"
#include "gl_fixture.h"
#include "render/hud_canvas.h"

namespace vn {
namespace {

GameInventoryItem3DGL cellItem(int icon, int count, int melee, bool selected) {
    GameInventoryItem3DGL it;
    it.icon = icon;
    it.count = count;
    it.meleeIcon = melee;
    it.selected = selected;
    return it;
}

// A safe-room frame with most of the HUD switched on.
Scene3DGLFrame busySafeRoom() {
    Scene3DGLFrame f;
    f.worldKind = WORLD_KIND_SAFE_ROOM;
    f.gridWidth = 20;
    f.gridHeight = 11;
    f.playerX = 9.0f;
    f.playerZ = 6.5f;
    f.aimZ = -1.0f;
    f.sceneTime = 2.2f;
    f.onlineRoom = true;
    f.roomTitle = "KESTREL // SAFE ROOM";
    f.playerLevel = 14;
    f.hudScrap = 5230;
    f.hudValue = 410;
    f.unspentSkillPoints = 2;
    f.chatHeader = "CHAT // GLOBAL";
    f.chatLines = {"[CH 2] VOSS: anyone up for warehouse?", "[CH 2] KESTREL: on my way \xF0\x9F\x91\x8D",
                   "[CH 2] NYX: \xF0\x9F\x94\xA5\xF0\x9F\x94\xA5"};
    f.chatInput = "ready in 5";
    f.chatTyping = true;
    f.partyVisible = true;
    f.partyReady = 1;
    f.partySize = 3;
    f.partyLines = {{"KESTREL", "READY", "", false, true, true},
                    {"VOSS", "LV 9", "", false, true, false},
                    {"NYX", "AWAY", "", false, true, false}};
    f.promptText = "E  OPEN SECURE LOCKER";
    return f;
}

Scene3DGLFrame withLocker(Scene3DGLFrame f) {
    f.stationPanelOpen = true;
    f.stationKind = 6;
    f.scrap = 5230;
    for (int i = 0; i < 11; ++i) f.stationItems.push_back(cellItem(i * 2, i == 3 ? 4 : 1, i == 5 ? 0 : -1, i == 2));
    for (int i = 0; i < 23; ++i) f.stationItems2.push_back(cellItem(i, i % 5 == 0 ? 12 : 1, i == 7 ? 4 : -1, false));
    f.dragActive = true;
    f.dragFlag = true;
    f.dragPos = {410, 180};
    f.dragItem = {9, 3, -1};
    return f;
}

Scene3DGLFrame withUpgradeGrid(Scene3DGLFrame f) {
    f.stationPanelOpen = true;
    f.stationKind = 4;
    f.scrap = 5230;
    f.stationLines = {{"MEDBAY", "LV 2 / 3", "NEEDS 900 SCRAP", true, true, false},
                      {"ARMORY", "LV 3 / 3", "ALL UPGRADES DONE", false, false, true},
                      {"GENERATOR", "LV 1 / 3", "NEEDS BASE LV 2", false, false, false},
                      {"STORAGE", "LV 1 / 4", "NEEDS 1200 SCRAP", false, true, false}};
    f.stationLines2 = {{"MEDBAY", "LV 3 FIELD SURGERY", "COST 900 SCRAP", false, true, false}};
    return f;
}

Scene3DGLFrame withDeploymentMap(Scene3DGLFrame f) {
    f.deployPanelOpen = true;
    f.deployState = {1, 1};
    f.routeAvailable = {true, true, false, false, false};
    f.routeSignal = {true, true, true, false, false};
    f.routeUnlocked = {true, true, true, true, false};
    f.difficultyUnlocked = {true, true, false};
    return f;
}

Scene3DGLFrame withBuilder(Scene3DGLFrame f, int tool) {
    f.builderActive = true;
    f.builderSelection = {6, 0, 2, 1, 3, tool};
    f.overlayLines = {{"CRATE STACK", "x3", "", false, true, false},
                      {"HOLO GLOBE", "x1", "", true, true, false},
                      {"WALL SCREEN", "x2", "", false, true, false}};
    f.builderItem = tool == 3 ? 4097 : 0;
    return f;
}

Scene3DGLFrame withTopPanel(Scene3DGLFrame f, int id) {
    f.overlayMode = id;
    f.partyLines.clear();
    f.partyVisible = false;
    switch (id) {
        case 1:
            f.overlayTitle = "FRIENDS // 2 ONLINE";
            f.overlaySubtitle = "CLICK A NAME TO SELECT";
            f.overlayLines = {{"VOSS", "", "ONLINE", true, true, true}, {"NYX", "", "OFFLINE", false, true, false}};
            break;
        case 5:
            f.overlayTitle = "RECORDS // SEASON 3";
            f.overlaySubtitle = "ACHIEVEMENTS AND EVENTS";
            f.overlayLines = {{"FIRST EXTRACTION", "REWARD: 200 SCRAP", "DONE", true, true, true},
                              {"WARDEN SLAYER", "", "2 / 5", false, true, false}};
            f.overlayLines2 = {{"SEASON ONE", "", "ENDS IN 12 DAYS", false, true, false},
                               {"VETERAN", "", "", false, true, true}};
            f.entryText = "NEON VISOR";
            f.entryDetail = "PLAYER SKIN";
            f.previewVisible = true;
            break;
        case 6:
            f.overlayLines = {{"EMBER RIFLE", "WEAPON SKIN", "600 TC", true, true, false},
                              {"NIGHT OPS", "PLAYER SKIN", "1300 TC", false, true, false}};
            f.entryTitle = "weapon_skin";
            f.entryText = "EMBER RIFLE";
            f.entryDetail = "A RIFLE WRAP FORGED IN THE CORE AND COOLED IN ASH";
            f.entryValues = {600, 0};
            f.onlineValue = 2450;
            f.previewVisible = true;
            f.previewWeapon = true;
            break;
        case 7:
            f.overlayTitle = "PVP ARENA";
            f.overlaySubtitle = "SEASON 1 // RANKED";
            f.overlayLines = {{"DEATHMATCH", "", "", true, true, false},
                              {"TEAM DEATHMATCH", "", "", false, true, false},
                              {"CAPTURE THE FLAG", "", "", false, true, false}};
            f.overlayLines2 = {{"RATING 1240", "RANK 88", "", false, true, false},
                               {"QUEUE: 3 PLAYERS", "EST. 40 S", "SEASON ENDS IN 9 DAYS", false, true, false},
                               {"TOP 100", "", "RED VISOR", false, true, true}};
            break;
        default:
            break;
    }
    return f;
}

Scene3DGLFrame withStation(Scene3DGLFrame f, int kind, int tab) {
    f.stationPanelOpen = true;
    f.stationKind = kind;
    f.stationTab = tab;
    f.scrap = 5230;
    f.stationNumbers = {3, kind == 5 ? 2 : 1};
    f.stationHint = "LMB FABRICATE // E CONFIRM";
    f.stationValue = 0;
    f.stationValue2 = 2;
    f.stationCursor = 1;
    for (int i = 0; i < 9; ++i) f.stationItems.push_back(cellItem(i + 3, i == 1 ? 5 : 1, i == 4 ? 1 : -1, i == 0));
    f.stationLines = {{"SCOPE MK2", "12 SCRAP", "READY", true, true, false},
                      {"LONG BARREL", "30 SCRAP", "NEED LV4", false, false, false},
                      {"DRUM MAG", "45 SCRAP", "READY", false, true, true}};
    f.stationLines2 = {{"SCOPE", "4X", "", true, true, false}, {"BARREL", "LONG", "", false, true, true}};
    return f;
}

class SafeRoomHudGl : public test::GlTest {
protected:
    void SetUp() override {
        test::buildInstallTree(dir.path);
        cwd = std::make_unique<test::ScopedCwd>(dir.path);
        ASSERT_TRUE(r.toggle()) << r.lastError;
        SDL_GL_MakeCurrent(r.window, r.context);
        ASSERT_TRUE(r.ensureAssets());
        SDL_GetWindowSizeInPixels(r.window, &pw, &ph);
        while (glGetError() != GL_NO_ERROR) {
        }
    }
    void TearDown() override { r.destroyContext(); cwd.reset(); }

    test::TempDir dir;
    test::ScopedEnv font{"VANTREL_UI_FONT", std::nullopt};
    std::unique_ptr<test::ScopedCwd> cwd;
    Renderer3DGL r;
    int pw = 1;
    int ph = 1;
};

TEST_F(SafeRoomHudGl, EveryLayerDrawsWithoutErrorsAndRestoresTheState) {
    struct Case {
        const char* name;
        Scene3DGLFrame f;
    };
    Scene3DGLFrame offline = busySafeRoom();
    offline.onlineRoom = false;
    offline.promptText.clear();
    Scene3DGLFrame chatOpen = busySafeRoom();
    chatOpen.chatCollapsed = true;
    Scene3DGLFrame invite = busySafeRoom();
    invite.partyInvitePending = true;
    invite.partyInviterName = "VOSS INVITES YOU";
    invite.returnSummaryVisible = true;
    Scene3DGLFrame loadoutPreview = busySafeRoom();
    loadoutPreview.stationPanelOpen = true;
    loadoutPreview.stationKind = 5;
    loadoutPreview.stationTab = 1;
    loadoutPreview.previewVisible = true;
    Scene3DGLFrame recordsWeapon = busySafeRoom();
    recordsWeapon.overlayMode = 5;
    recordsWeapon.previewVisible = true;
    recordsWeapon.previewWeapon = true;
    Scene3DGLFrame shopOperative = busySafeRoom();
    shopOperative.overlayMode = 6;
    shopOperative.previewVisible = true;
    const Case cases[] = {{"plain", busySafeRoom()},         {"offline", offline},
                          {"chat open", chatOpen},           {"invite and summary", invite},
                          {"locker", withLocker(busySafeRoom())}, {"upgrade grid", withUpgradeGrid(busySafeRoom())},
                          {"loadout preview", loadoutPreview},    {"records weapon", recordsWeapon},
                          {"shop operative", shopOperative},
                          {"deployment map", withDeploymentMap(busySafeRoom())},
                          {"builder paint", withBuilder(busySafeRoom(), 0)},
                          {"builder modules", withBuilder(busySafeRoom(), 2)},
                          {"social", withTopPanel(busySafeRoom(), 1)},
                          {"records", withTopPanel(busySafeRoom(), 5)},
                          {"shop", withTopPanel(busySafeRoom(), 6)},
                          {"pvp", withTopPanel(busySafeRoom(), 7)},
                          {"workbench", withStation(busySafeRoom(), 1, 0)},
                          {"fabrication", withStation(busySafeRoom(), 2, 1)},
                          {"research", withStation(busySafeRoom(), 3, 1)},
                          {"loadout", withStation(busySafeRoom(), 5, 0)},
                          {"style colours", withStation(busySafeRoom(), 5, 1)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GLint projBefore = 0, viewBefore = 0;
        glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &projBefore);
        glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &viewBefore);
        glEnable(GL_DEPTH_TEST);
        r.drawSafeRoomHudOverlay(c.f, pw, ph);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        GLint projAfter = 0, viewAfter = 0, mode = 0;
        glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &projAfter);
        glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &viewAfter);
        glGetIntegerv(GL_MATRIX_MODE, &mode);
        EXPECT_EQ(projAfter, projBefore);
        EXPECT_EQ(viewAfter, viewBefore);
        EXPECT_EQ(mode, GL_MODELVIEW);
        EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
        EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
        EXPECT_TRUE(glIsEnabled(GL_ALPHA_TEST));
        EXPECT_TRUE(glIsEnabled(GL_BLEND));
    }
}

TEST_F(SafeRoomHudGl, WholeSafeRoomFramePassesWithTheHud) {
    r.render(withLocker(busySafeRoom()));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

class SafeRoomHudShots : public test::GlTest {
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
    void shot(const Scene3DGLFrame& f, const std::string& name) {
        std::string error;
        EXPECT_TRUE(test::renderSceneToPng(r, f, outDir / name, error)) << error;
    }

    std::filesystem::path outDir;
    std::unique_ptr<test::ScopedCwd> cwd;
    Renderer3DGL r;
};

TEST_F(SafeRoomHudShots, HudAndStationPanels) {
    shot(busySafeRoom(), "safehud_online.png");
    Scene3DGLFrame chatOpen = busySafeRoom();
    chatOpen.chatCollapsed = true;
    chatOpen.overlayMode = 7;
    shot(chatOpen, "safehud_chat_open.png");
    Scene3DGLFrame offline = busySafeRoom();
    offline.onlineRoom = false;
    offline.promptText.clear();
    offline.bannerText = "BASE UPGRADED";
    shot(offline, "safehud_offline.png");
    Scene3DGLFrame invite = busySafeRoom();
    invite.partyInvitePending = true;
    invite.partyInviterName = "VOSS INVITES YOU";
    shot(invite, "safehud_invite.png");
    Scene3DGLFrame summary = busySafeRoom();
    summary.returnSummaryVisible = true;
    summary.returnExtracted = true;
    summary.returnTotals = {640, 9, 2};
    shot(summary, "safehud_summary.png");
    shot(withLocker(busySafeRoom()), "safehud_locker.png");
    shot(withUpgradeGrid(busySafeRoom()), "safehud_upgrade_grid.png");
    shot(withDeploymentMap(busySafeRoom()), "safehud_deploy_map.png");
    for (int tool = 0; tool < 4; ++tool) {
        shot(withBuilder(busySafeRoom(), tool), "safehud_builder_" + std::to_string(tool) + ".png");
    }
    Scene3DGLFrame ghost = withBuilder(busySafeRoom(), 1);
    ghost.builderGhost = true;
    shot(ghost, "safehud_builder_ghost.png");
    for (const int id : {1, 5, 6, 7}) shot(withTopPanel(busySafeRoom(), id), "safehud_panel_" + std::to_string(id) + ".png");
    Scene3DGLFrame currency = withTopPanel(busySafeRoom(), 6);
    currency.stationTab = 1;
    currency.overlayLines = {{"500 TC", "STARTER PACK", "4.99 EUR", false, true, false},
                             {"1100 TC", "+10% BONUS", "9.99 EUR", false, true, false},
                             {"2400 TC", "+20% BONUS", "19.99 EUR", false, true, false},
                             {"6500 TC", "+30% BONUS", "49.99 EUR", false, true, false}};
    shot(currency, "safehud_panel_6_currency.png");
    shot(withStation(busySafeRoom(), 1, 0), "safehud_station_workbench.png");
    shot(withStation(busySafeRoom(), 2, 0), "safehud_station_fabrication.png");
    shot(withStation(busySafeRoom(), 3, 1), "safehud_station_research.png");
    shot(withStation(busySafeRoom(), 3, 2), "safehud_station_research_archive.png");
    shot(withStation(busySafeRoom(), 5, 0), "safehud_station_loadout.png");
    Scene3DGLFrame style = withStation(busySafeRoom(), 5, 1);
    style.previewVisible = true;
    shot(style, "safehud_station_style_colours.png");
    Scene3DGLFrame locked = withDeploymentMap(busySafeRoom());
    locked.deployState = {3, 0};
    shot(locked, "safehud_deploy_map_locked.png");
}

}  // namespace
}  // namespace vn
