// The safe-room scene frame built by a real game object: room size by extra rooms, the
// operative, the HUD numbers, the route block, and the character station's two pages.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include <SDL3/SDL.h>

#include "core/app_paths.h"
#include "game/game.h"
#include "test_support.h"

namespace vn {
namespace {

namespace fs = std::filesystem;

// Each test gets a real Game on its own window, sets fields of that game directly and then checks
// the frame that build() makes from them. The members initialise in the order written: home has to
// exist before dataHome takes its path, and the three environment overrides are in place before
// SetUp constructs the Game.
class SafeRoomFrame : public ::testing::Test {
protected:
    test::TempDir home;
    test::ScopedEnv dataHome{"XDG_DATA_HOME", home.path.string()};
    // Points the service URL at the local machine, so a request the game might send does not go to
    // a real server. The online state the tests need is written straight into onlineClient.
    test::ScopedEnv api{"VANTREL_API_URL", "http://127.0.0.1:9/vantrel/api.php"};
    test::ScopedEnv audioDriver{"SDL_AUDIO_DRIVER", "dummy"};
    // Read while the fixture is constructed, before SetUp changes the working directory, so
    // TearDown can put the old one back.
    fs::path previous = fs::current_path();
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<Game> game;

    // A failed ASSERT here returns at once. GoogleTest then skips the test body but still runs
    // TearDown, which is why window and renderer start out null and are checked there.
    void SetUp() override {
        fs::current_path(installDir());
        ASSERT_TRUE(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO)) << SDL_GetError();
        window = SDL_CreateWindow("Vantrel safe-room frame test", 1280, 720, SDL_WINDOW_RESIZABLE);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        renderer = SDL_CreateRenderer(window, nullptr);
        ASSERT_NE(renderer, nullptr) << SDL_GetError();
        game = std::make_unique<Game>(window, renderer);
        game->core.sceneMode = 1;
        // The tests rely on this level 2: it is the LV2 of the room titles and the baseLevel of
        // the HUD test. A test that needs another level sets it before calling build().
        game->core.profile.safeRoomLevel = 2;
    }
    // Takes things down in reverse order of creation. The Game was given the raw window and
    // renderer pointers, so it goes first, then the renderer, then the window it draws to, and SDL
    // itself last.
    void TearDown() override {
        game.reset();
        if (renderer != nullptr) SDL_DestroyRenderer(renderer);
        if (window != nullptr) SDL_DestroyWindow(window);
        SDL_Quit();
        fs::current_path(previous);
    }

    // Starts from a fresh frame on every call, so a second build() in one test shows only the
    // game's present state and nothing left in the frame by the first.
    Scene3DGLFrame build() {
        Scene3DGLFrame frame;
        game->buildSafeRoom3DFrame(frame);
        return frame;
    }
    // Puts the client into a visit to the player's own room without any request. The expansion
    // number is stored as given, even out of range, so that the frame code has to limit it.
    void visitOnline(int expansionFromService) {
        game->onlineClient.token = "session";
        game->onlineClient.visitActive = true;
        game->onlineClient.visitIsOwner = true;
        game->onlineClient.expansionLevel = expansionFromService;
        game->online.onlineSafeRoomActive = true;
    }
    // Sets both the open flag and the panel number. The tests below use 0 for the character
    // station and 6 for the deployment terminal.
    void openStation(int station) {
        game->core.inventoryOpen = true;
        game->safeRoomUi.stationPanel = station;
    }
};

TEST_F(SafeRoomFrame, OfflineRoomIsTwentyByElevenWithNoOnlineLayout) {
    const Scene3DGLFrame f = build();
    EXPECT_EQ(f.worldKind, WORLD_KIND_SAFE_ROOM);
    EXPECT_EQ(f.gridWidth, 20);
    EXPECT_EQ(f.gridHeight, 11);
    // This frame field counts the extra rooms, not the profile's safe-room level. It is 0 here
    // although the profile is at level 2, which shows up in the title instead.
    EXPECT_EQ(f.safeRoomLevel, 0);
    EXPECT_TRUE(f.colorTints.empty());
    EXPECT_TRUE(f.baseDecor.empty());
    EXPECT_TRUE(f.baseModules.empty());
    EXPECT_EQ(f.roomTitle, "SAFE ROOM LV2 // B-07");
    EXPECT_FALSE(f.onlineRoom);
    EXPECT_TRUE(f.roomOwned);
    EXPECT_FALSE(f.flashlightOn);
    EXPECT_FALSE(f.stationPanelOpen);
}

TEST_F(SafeRoomFrame, RoomSizeFollowsTheExtraRoomsOfAVisitWithinRange) {
    // The width is 20 tiles plus 8 for each extra room: 2 rooms give 20 + 16 = 36 and 3 give 44.
    // The service's number is held to 0 to 3, so 99 counts as 3 and -5 as 0. The last two columns
    // are the price and required level of the next expansion on offer.
    struct Case {
        int fromService, level, width, offerCost, offerLevel;
    } cases[] = {{0, 0, 20, 1500, 2}, {2, 2, 36, 7000, 4}, {3, 3, 44, 0, 5}, {99, 3, 44, 0, 5}, {-5, 0, 20, 1500, 2}};
    for (const auto& c : cases) {
        visitOnline(c.fromService);
        const Scene3DGLFrame f = build();
        EXPECT_EQ(f.safeRoomLevel, c.level) << c.fromService;
        EXPECT_EQ(f.gridWidth, c.width) << c.fromService;
        EXPECT_EQ(f.gridHeight, 11) << c.fromService;
        EXPECT_EQ(f.safeRoomMisc.cost, c.offerCost) << c.fromService;
        EXPECT_EQ(f.safeRoomMisc.requiredLevel, c.offerLevel) << c.fromService;
        // At three rooms the cost is 0, which any amount of scrap would cover, so the flag has to
        // be false by itself or the panel data would offer a free expansion.
        if (c.level == 3) EXPECT_FALSE(f.safeRoomMisc.affordable);
        EXPECT_EQ(f.baseModules.size(), 8u) << c.fromService;
        EXPECT_EQ(game->safeRoomExtraRooms(), c.level) << c.fromService;
    }
}

TEST_F(SafeRoomFrame, ExtraRoomsCountOnlyWhileVisiting) {
    visitOnline(2);
    game->onlineClient.visitActive = false;
    EXPECT_EQ(build().gridWidth, 20);
    // The visit is switched on again before the token is cleared, so each check removes just one
    // condition. Either one missing brings the width back from 36 to 20.
    game->onlineClient.visitActive = true;
    game->onlineClient.token.clear();
    EXPECT_EQ(build().gridWidth, 20);
}

TEST_F(SafeRoomFrame, OnlineTitleAndOwnership) {
    visitOnline(0);
    EXPECT_EQ(build().roomTitle, "YOUR BASE // LV2");
    game->onlineClient.visitIsOwner = false;
    game->onlineClient.visitOwnerName = "KESTREL";
    const Scene3DGLFrame f = build();
    EXPECT_EQ(f.roomTitle, "VISITING KESTREL // LV2");
    EXPECT_FALSE(f.roomOwned);
    EXPECT_TRUE(f.onlineRoom);
}

TEST_F(SafeRoomFrame, EightUnitsPerSecondStillCountsAsStanding) {
    struct Case {
        Vec2 velocity;
        // The limit of 8 is inclusive and applies to the speed in either direction: 8.0 along x
        // and -8.0 along y both stand, 8.5 moves. Standing also pins the walk frame to 0.
        bool moving;
    } cases[] = {{{8.0f, 0.0f}, false}, {{0.0f, -8.0f}, false}, {{8.5f, 0.0f}, true}, {{0.0f, 0.0f}, false}};
    for (const auto& c : cases) {
        game->core.playerVel = c.velocity;
        const Scene3DGLFrame f = build();
        EXPECT_EQ(f.moving, c.moving) << c.velocity.x << "," << c.velocity.y;
        if (!c.moving) EXPECT_EQ(f.walkFrame, 0);
    }
    // The direction has a much smaller limit of its own. A speed of 0.005 gives no direction,
    // while 4.0 gives a unit vector although it is still below the 8 that counts as moving.
    game->core.playerVel = {0.005f, 0.0f};
    // The extra parentheses around the array keep the preprocessor from splitting the macro's
    // arguments at the commas inside the braces and template list.
    EXPECT_EQ(build().moveDir, (std::array<float, 2>{0.0f, 0.0f}));
    game->core.playerVel = {4.0f, 0.0f};
    EXPECT_EQ(build().moveDir, (std::array<float, 2>{1.0f, 0.0f}));
}

TEST_F(SafeRoomFrame, PlayerPositionInTilesAndMuzzleHeightBySlot) {
    // A tile is 32 world units, so 320 / 32 = 10 and 176 / 32 = 5.5.
    game->core.playerPos = {320.0f, 176.0f};
    game->core.weaponSlot = 0;
    Scene3DGLFrame f = build();
    EXPECT_FLOAT_EQ(f.playerX, 10.0f);
    EXPECT_FLOAT_EQ(f.playerZ, 5.5f);
    EXPECT_FLOAT_EQ(f.muzzleY, 0.6683f);
    // With nothing aimed at, the laser ends at the muzzle and so has no length.
    EXPECT_EQ(f.aimLaserEnd, (std::array<float, 2>{f.muzzleX, f.muzzleZ}));
    // A slot past the end is brought down to the last one, so 7 is reported as 2 and takes that
    // slot's muzzle height.
    game->core.weaponSlot = 7;
    f = build();
    EXPECT_EQ(f.weaponSlot, 2);
    EXPECT_FLOAT_EQ(f.muzzleY, 0.6642f);
}

TEST_F(SafeRoomFrame, HudNumbersAndReturnSummary) {
    Profile& p = game->core.profile;
    p.scrap = 4321;
    p.extracts = 7;
    p.level = 6;
    p.skillRanks[3] = 2;
    p.fabricatorLevel = 2;
    game->drag.bunkerReturnPending = true;
    // The first three values come out as returnTotals in this order and the last as
    // returnExtracted. The pending flag set above is what the summary's visibility is checked
    // against.
    game->core.bunkerTransfer = {250, 4, 1, true};
    const Scene3DGLFrame f = build();
    EXPECT_EQ(f.baseLevel, 2);
    EXPECT_EQ(f.hudScrap, 4321);
    EXPECT_EQ(f.scrap, 4321);
    EXPECT_EQ(f.hudValue, 7);
    // Level 6 with 2 ranks spent leaves 3, which fits one point for each level after the first: 5
    // - 2 = 3.
    EXPECT_EQ(f.unspentSkillPoints, 3);
    EXPECT_EQ(f.playerLevel, 6);
    EXPECT_EQ(f.baseValue, 2);
    EXPECT_FALSE(f.baseLevelHigh);
    EXPECT_TRUE(f.returnSummaryVisible);
    EXPECT_TRUE(f.returnExtracted);
    EXPECT_EQ(f.returnTotals, (std::array<std::int32_t, 3>{250, 4, 1}));
}

TEST_F(SafeRoomFrame, PartyInviteShowsOnlyOnline) {
    // The invites are already there while offline and must stay hidden until the visit starts.
    // With two waiting, the frame names the first in the list.
    game->onlineClient.partyInvites = {{1, 2, "VOSS"}, {3, 4, "NYX"}};
    EXPECT_FALSE(build().partyInvitePending);
    visitOnline(0);
    const Scene3DGLFrame f = build();
    EXPECT_TRUE(f.partyInvitePending);
    EXPECT_EQ(f.partyInviterName, "VOSS");
}

TEST_F(SafeRoomFrame, DeploymentTerminalOpensNoStationPanel) {
    // The terminal shares inventoryOpen and stationPanel with the stations but has its own flag in
    // the frame, so the general station panel must stay closed or both would be shown.
    openStation(6);
    game->mission.deploySelection = 1;
    game->mission.deployDifficulty = 2;
    const Scene3DGLFrame f = build();
    EXPECT_TRUE(f.deployPanelOpen);
    EXPECT_FALSE(f.stationPanelOpen);
    EXPECT_EQ(f.stationKind, STATION_NONE);
    EXPECT_EQ(f.deployState, (std::array<std::int32_t, 2>{1, 2}));
}

TEST_F(SafeRoomFrame, AdminSeesRoutesZeroAndOneAvailableAndUnlocked) {
    game->core.profile.teleporterLevel = 1;
    game->core.profile.safeRoomLevel = 1;
    game->onlineClient.isAdmin = true;
    const Scene3DGLFrame f = build();
    // Route 1 asks for teleporter level 2 and the profile has only 1, so it is the admin flag that
    // opens it. That flag does not reach routes 2 to 4.
    EXPECT_EQ(f.routeAvailable, (std::array<bool, 5>{true, true, false, false, false}));
    EXPECT_EQ(f.routeUnlocked, (std::array<bool, 5>{true, true, false, false, false}));
    EXPECT_EQ(f.routeCost, (std::array<std::int32_t, 5>{0, 900, 1800, 3000, 5000}));
    EXPECT_EQ(f.routeTeleporterLevel, (std::array<std::int32_t, 5>{1, 2, 3, 4, 5}));
    EXPECT_EQ(f.difficultyUnlocked, (std::array<bool, 3>{true, true, true}));
}

TEST_F(SafeRoomFrame, BannerShowsOnlyWhileItsTimerRuns) {
    game->core.statusText = "ROUTE LOCKED";
    game->core.statusTimer = 1.0f;
    EXPECT_EQ(build().bannerText, "ROUTE LOCKED");
    // The text stays in statusText; only the timer at zero empties the banner.
    game->core.statusTimer = 0.0f;
    EXPECT_EQ(build().bannerText, "");
}

TEST_F(SafeRoomFrame, BuilderStateIsCopiedInOrder) {
    SafeRoomUiState& ui = game->safeRoomUi;
    ui.builderActive = true;
    ui.builderColor = 4;
    ui.builderDecorIndex = 2;
    ui.builderRotation = 90;
    ui.builderSnap = 0;
    ui.builderSelection = 5;
    ui.builderMode = 3;
    ui.builderPickedDecorId = 77;
    ui.builderPlacing = true;
    game->online.openOverlay = 2;
    const Scene3DGLFrame f = build();
    EXPECT_TRUE(f.builderActive);
    // The order is colour, decor index, rotation, snap, selection, mode. The six inputs all
    // differ, so two swapped entries would fail the check.
    EXPECT_EQ(f.builderSelection, (std::array<std::int32_t, 6>{4, 2, 90, 0, 5, 3}));
    EXPECT_EQ(f.builderItem, 77u);
    EXPECT_TRUE(f.builderGhost);
    EXPECT_EQ(f.overlayMode, 2);
}

TEST_F(SafeRoomFrame, HeldItemFromThePackWhileAPanelIsOpen) {
    ItemStack knife;
    knife.type = ItemType::tacticalMachete;
    knife.count = 1;
    ItemStack ammo;
    ammo.type = ItemType::ammo9mm;
    ammo.count = 40;
    game->core.profile.pack = {ammo, knife};
    openStation(1);
    game->drag.dragPressed = true;
    game->drag.dragSourceArea = 1;
    // Index 1 of the pack is the machete, since the ammo was put in first. The index is looked up
    // at each build, so changing it below changes the held item without a new press.
    game->drag.dragSourceIndex = 1;
    Scene3DGLFrame f = build();
    EXPECT_TRUE(f.dragActive);
    EXPECT_EQ(f.dragItem, (std::array<std::int32_t, 3>{itemIcon(ItemType::tacticalMachete), 1, 1}));
    game->drag.dragSourceIndex = 0;
    f = build();
    EXPECT_EQ(f.dragItem, (std::array<std::int32_t, 3>{itemIcon(ItemType::ammo9mm), 40, -1}));
    game->drag.dragSourceIndex = 5;  // past the pack: no item
    f = build();
    // An index past the two stacks gives icon -1 with a count of 1, and must not read beyond the
    // pack.
    EXPECT_EQ(f.dragItem, (std::array<std::int32_t, 3>{-1, 1, -1}));
}

// ---- Character station ----

TEST_F(SafeRoomFrame, CharacterGearPageRowsWithNothingWorn) {
    Profile& p = game->core.profile;
    // Only the pistol stays equipped, so of the nine loadout rows below just row 0 is filled and
    // the other eight read EMPTY.
    p.weaponEquipped = {true, false, false};
    p.gear = {};
    p.shield.equipped = false;
    p.melee.equipped = false;
    p.exoticIndex = -1;
    game->core.weaponSlot = 1;  // the rifle slot is empty
    openStation(0);
    const Scene3DGLFrame f = build();
    EXPECT_TRUE(f.stationPanelOpen);
    EXPECT_EQ(f.stationKind, STATION_OPERATIVE_LOCKER);
    EXPECT_EQ(f.stationTitle, "OPERATIVE LOADOUT // FIELD GEAR");
    EXPECT_EQ(f.stationHint, "RMB ITEM = EQUIP / SWAP // TAB CLOSE");
    EXPECT_FALSE(f.previewVisible);
    struct Row {
        const char* label;
        const char* text;
    } stats[] = {{"DAMAGE REDUCTION", "+0%"}, {"MOVE SPEED", "+0%"}, {"FOOTSTEP NOISE", "-0%"},
                 {"ACTIVE DAMAGE", "+0%"},    {"MELEE", "NONE"},     {"SHIELD", "NONE"}};
    // Fatal on purpose: the loop indexes the rows, and a shorter list would be read past its end.
    ASSERT_EQ(f.stationLines.size(), 6u);
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(f.stationLines[i].text, stats[i].label);
        EXPECT_EQ(f.stationLines[i].detail, stats[i].text) << stats[i].label;
        EXPECT_EQ(f.stationLines[i].value, stats[i].text) << stats[i].label;  // what the panel draws
        EXPECT_TRUE(f.stationLines[i].enabled);
    }
    const char* labels[] = {"PISTOL", "RIFLE", "SHOTGUN", "ARMOR", "HELMET", "UTILITY", "EXOTIC", "SHIELD", "MELEE"};
    ASSERT_EQ(f.stationLines2.size(), 9u);
    for (std::size_t i = 0; i < 9; ++i) {
        EXPECT_EQ(f.stationLines2[i].text, labels[i]);
        const bool filled = i == 0;
        EXPECT_EQ(f.stationLines2[i].detail, filled ? "COMMON" : "EMPTY") << labels[i];
        EXPECT_EQ(f.stationLines2[i].value, filled ? "COMMON" : "EMPTY") << labels[i];
        EXPECT_EQ(f.stationLines2[i].maxed, filled) << labels[i];
    }
}

TEST_F(SafeRoomFrame, CharacterArmorAndHelmetOfTheTopRarityGiveThirtyFourPercent) {
    Profile& p = game->core.profile;
    p.gear[0] = {Rarity::prototype, true, 0};
    p.gear[1] = {Rarity::prototype, true, 0};
    openStation(0);
    const Scene3DGLFrame f = build();
    ASSERT_FALSE(f.stationLines.empty());
    // The two pieces give 34 percent together. Whatever their variants add is asked from the game
    // and put on top, so the check holds if the variant numbers change.
    const int variants = game->equippedGearVariantStats().damageReductionPct;
    EXPECT_EQ(f.stationLines[0].detail, "+" + std::to_string(34 + variants) + "%");
    EXPECT_EQ(f.stationLines2[3].detail, rarityName(Rarity::prototype));
    EXPECT_TRUE(f.stationLines2[3].maxed);
}

TEST_F(SafeRoomFrame, CharacterItemGridIsThePackOrTheStash) {
    ItemStack a;
    a.type = ItemType::combatMedkit;
    ItemStack b;
    b.type = ItemType::ammo556;
    game->core.profile.pack = {a, b, a};
    game->core.profile.stash = {b};
    // Two separate cursors are in play: inventorySelection marks the item in the grid, and
    // inventoryCursor marks the loadout row, here row 4, the helmet.
    game->core.inventorySelection = 1;
    game->drag.inventoryCursor = 4;
    openStation(0);
    Scene3DGLFrame f = build();
    ASSERT_EQ(f.stationItems.size(), 3u);
    EXPECT_FALSE(f.stationItems[0].selected);
    EXPECT_TRUE(f.stationItems[1].selected);
    EXPECT_EQ(f.stationCursor, 1);
    EXPECT_TRUE(f.stationLines2[4].selected);  // the loadout row under the cursor
    EXPECT_FALSE(f.stationLines2[3].selected);
    // Switches the grid from the pack's three stacks to the stash's one. The selection is still 1,
    // now past the end of the list, and the build has to cope with that.
    game->safeRoomUi.stationPanelFlag = true;
    f = build();
    EXPECT_EQ(f.stationItems.size(), 1u);
    EXPECT_TRUE(f.stationFlags[1]);
}

TEST_F(SafeRoomFrame, StyleLockerPagesTenPlayerSkins) {
    auto& style = game->onlineClient.customization;
    style.ownedPlayerSkins.clear();
    // Skins 101 to 110 with the DEFAULT row make 11 entries. At 9 rows a page that is two pages:
    // DEFAULT with 101 to 108, then 109 and 110.
    for (int i = 0; i < 10; ++i) style.ownedPlayerSkins.push_back({101 + i, i == 9 ? "gift" : "achievement"});
    style.playerSkinId = 103;
    style.bodyColor = 1;
    style.armorColor = 2;
    openStation(0);
    game->safeRoomUi.stationSelection = 1;
    // Entry 0 is the cursor, entry 1 the tab and entry 2 the page. The last three hold the chosen
    // player skin, weapon skin and title; with -1 for the player skin the preview falls back to
    // the worn one, 103.
    game->safeRoomUi.characterStyle = {3, 0, 0, 0, 0, -1, -1, 0};
    Scene3DGLFrame f = build();
    EXPECT_EQ(f.stationTab, 1);
    EXPECT_TRUE(f.stationLines2.empty());
    EXPECT_TRUE(f.stationItems.empty());
    EXPECT_TRUE(f.previewVisible);
    EXPECT_EQ(f.previewSkinId, 103);
    EXPECT_EQ(f.previewLook.primaryColor, cosmeticPaletteRgb(1));
    EXPECT_EQ(f.previewLook.secondaryColor, cosmeticPaletteRgb(2));
    EXPECT_EQ(f.stationCursor, 3);
    EXPECT_EQ(f.stationValue, 0);
    EXPECT_EQ(f.stationValue2, 2);
    EXPECT_EQ(f.stationHint, "STYLE LOCKER // SELECT // APPLY // COLORS SAVE IMMEDIATELY");
    ASSERT_EQ(f.stationLines.size(), 9u);
    EXPECT_EQ(f.stationLines[0].text, "DEFAULT");
    EXPECT_EQ(f.stationLines[0].value, "BASE");
    EXPECT_EQ(f.stationLines[1].text, game->rewardSkinName(101));
    EXPECT_EQ(f.stationLines[1].value, "ACHIEVEMENT");
    EXPECT_TRUE(f.stationLines[3].selected);  // skin 103 is previewed
    EXPECT_FALSE(f.stationLines[2].selected);

    game->safeRoomUi.characterStyle[2] = 1;
    f = build();
    ASSERT_EQ(f.stationLines.size(), 2u);
    EXPECT_EQ(f.stationValue, 1);
    EXPECT_EQ(f.stationLines[1].text, game->rewardSkinName(110));
    // A source such as achievement has its own upper-case label, while gift is shown as it was
    // received, behind OWNED.
    EXPECT_EQ(f.stationLines[1].value, "OWNED // gift");

    game->safeRoomUi.characterStyle[2] = 2;  // past the list
    EXPECT_TRUE(build().stationLines.empty());
}

TEST_F(SafeRoomFrame, StyleLockerWeaponSkinsColoursAndTitles) {
    auto& style = game->onlineClient.customization;
    style.ownedWeaponSkins = {{312, "requisition"}, {305, ""}};
    style.weaponSkinId = 305;
    style.visorColor = 7;
    openStation(0);
    game->safeRoomUi.stationSelection = 1;
    // Skin 312 is chosen while 305 is worn, which keeps two marks apart: selected follows the
    // choice and maxed the equipped skin.
    game->safeRoomUi.characterStyle = {0, 1, 0, 0, 0, -1, 312, 0};
    Scene3DGLFrame f = build();
    EXPECT_EQ(f.stationNumbers[1], 1);
    EXPECT_EQ(f.previewWeaponSkin, 312);
    EXPECT_EQ(f.previewWeaponKind, 0);
    ASSERT_EQ(f.stationLines.size(), 3u);
    EXPECT_EQ(f.stationLines[0].value, "BASE WEAPON");
    EXPECT_EQ(f.stationLines[1].value, "PISTOL // REQUISITION");
    EXPECT_TRUE(f.stationLines[1].selected);
    EXPECT_FALSE(f.stationLines[1].maxed);
    EXPECT_EQ(f.stationLines[2].value, "SHOTGUN // OWNED");
    EXPECT_TRUE(f.stationLines[2].maxed);

    game->safeRoomUi.characterStyle = {4, 2, 0, 0, 0, -1, -1, 0};
    f = build();
    ASSERT_EQ(f.stationLines.size(), 10u);
    EXPECT_EQ(f.stationLines[4].text, "VISOR");
    // Colours are stored from 0 and labelled from 1, so visor colour 7 reads COLOR 8, while
    // stationValue below keeps the stored 7. On this tab stationValue is the colour of the row
    // under the cursor, not the page.
    EXPECT_EQ(f.stationLines[4].detail, "COLOR 8");
    EXPECT_TRUE(f.stationLines[4].selected);
    EXPECT_EQ(f.stationLines[9].text, "GLOW");
    EXPECT_EQ(f.stationValue, 7);

    game->onlineClient.titles = {{11, 0, "k1", "FIRST LIGHT", false}, {12, 1, "k2", "IRON WILL", true}};
    // The last entry chooses title 12, which is also the equipped one, so its row carries both
    // marks. NO TITLE comes first and puts it in row 2.
    game->safeRoomUi.characterStyle = {0, 3, 0, 0, 0, -1, -1, 12};
    f = build();
    ASSERT_EQ(f.stationLines.size(), 3u);
    EXPECT_EQ(f.stationLines[0].text, "NO TITLE");
    EXPECT_FALSE(f.stationLines[0].selected);
    EXPECT_FALSE(f.stationLines[0].maxed);  // a title is equipped
    EXPECT_EQ(f.stationLines[2].text, "IRON WILL");
    EXPECT_EQ(f.stationLines[2].value, "TITLE REWARD");
    EXPECT_TRUE(f.stationLines[2].selected);
    EXPECT_TRUE(f.stationLines[2].maxed);
}

}  // namespace
}  // namespace vn
