// The safe-room scene frame built by a real game object: room size by extra rooms, the
// operative, the HUD numbers, the route block, the builder lists and online overlays, the
// visiting operatives, and the character station's two pages.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <memory>

#include <SDL3/SDL.h>

#include "core/panel_codes.h"
#include "core/social_overlay_buttons.h"
#include "game/game.h"
#include "game/requests/online_status_game.h"
#include "game/room/room_hud_controls_game.h"
#include "game/room/safe_room_game.h"
#include "game/rules/online/online_status.h"
#include "game/rules/items/pointer_hits.h"
#include "game/rules/items/skins.h"
#include "../../e2e/game_fixture.h"
#include "test_support.h"

namespace vn {
namespace {

// Each test sets plain fields on a started game, builds a scene frame and compares what the frame
// declares with the expected words and numbers. The fixture starts the game with the online
// service unreachable, so online state comes from fields written straight into the client and not
// from replies. A frame is a snapshot: after a field changes, a test builds again before it reads
// the result. Panels are read back through their declared controls, filtered by action, and small
// helpers turn those into rows, chosen flags or words. Scroll, tab and cursor fields stay in the
// game between builds within one test, so later steps start from what earlier ones left.
class SafeRoomFrame : public ::testing::Test {
protected:
    // Members are destroyed in reverse order of declaration, so this must stay above fx: the
    // status line test gives the game a clock that reads this field through the captured fixture.
    std::uint64_t clockMs = 50000;  // a test's own clock for the game; it outlives the game
    test::GameFixture fx{test::OnlineService::unreachable};
    // A reference to the fixture's own pointer, so it must be declared after fx. It is bound
    // before SetUp runs and sees the game once start has filled that pointer.
    std::unique_ptr<Game>& game = fx.game;

    // The fatal assertion ends SetUp before the game is dereferenced, and GoogleTest then skips
    // the test body. The base level of 2 set here is where the LV2 in the room titles comes from.
    void SetUp() override {
        ASSERT_TRUE(fx.start("Vantrel safe-room frame test"));
        game->core.sceneMode = SceneMode::SafeRoom;
        game->core.profile.safeRoomLevel = 2;
    }

    // Fills a newly constructed frame on every call, so nothing from an earlier build can satisfy
    // a later check. Changes made to the game between two calls do carry over.
    Scene3DGLFrame build() {
        Scene3DGLFrame frame;
        game->fillScene3DFrame(frame);
        return frame;
    }
    // Stands in for a joined visit by writing the session token, the visit flags and the online
    // room flag together. Extra rooms need both the token and visitActive, and the player counts
    // as the room's owner until a test clears visitIsOwner. The expansion level is stored
    // unclamped, so out of range values reach the code under test.
    void visitOnline(int expansionFromService) {
        game->onlineClient.token = "session";
        game->onlineClient.visitActive = true;
        game->onlineClient.visitIsOwner = true;
        game->onlineClient.expansionLevel = expansionFromService;
        game->online.onlineSafeRoomActive = true;
    }
    // Both fields are needed: the inventory flag opens the panel and the number picks the station.
    // In these tests 0 is the character station and 6 the deployment terminal, which has a panel
    // of its own.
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
    // This level counts extra rooms and not the base's own level, so it is 0 here while the title
    // still reads LV2 from the profile.
    EXPECT_EQ(f.safeRoomLevel, 0);
    EXPECT_TRUE(f.colorTints.empty());
    EXPECT_TRUE(f.baseDecor.empty());
    EXPECT_TRUE(f.baseModules.empty());
    EXPECT_EQ(f.roomTitle, "SAFE ROOM LV2 // B-07");
    EXPECT_FALSE(f.onlineRoom);
    EXPECT_FALSE(f.flashlightOn);
    EXPECT_FALSE(f.stationPanelOpen);
}

TEST_F(SafeRoomFrame, RoomSizeFollowsTheExtraRoomsOfAVisitWithinRange) {
    // Width grows by 8 tiles per extra room from 20, so level 2 gives 20 + 16 = 36 and level 3
    // gives 44. The service's number is held between 0 and 3: 99 becomes 3 and -5 becomes 0.
    // Height stays at 11 throughout.
    struct Case {
        int fromService, level, width;
    } cases[] = {{0, 0, 20}, {2, 2, 36}, {3, 3, 44}, {99, 3, 44}, {-5, 0, 20}};
    for (const auto& c : cases) {
        visitOnline(c.fromService);
        const Scene3DGLFrame f = build();
        EXPECT_EQ(f.safeRoomLevel, c.level) << c.fromService;
        EXPECT_EQ(f.gridWidth, c.width) << c.fromService;
        EXPECT_EQ(f.gridHeight, 11) << c.fromService;
        EXPECT_EQ(f.baseModules.size(), 8u) << c.fromService;
        // The helper must agree with the frame, so that code asking it for the room's size and the
        // drawn room use the same clamped level.
        EXPECT_EQ(safeRoomExtraRooms(game->onlineClient), c.level) << c.fromService;
    }
}

TEST_F(SafeRoomFrame, ExtraRoomsCountOnlyWhileVisiting) {
    visitOnline(2);
    game->onlineClient.visitActive = false;
    EXPECT_EQ(build().gridWidth, 20);
    // The visit flag is put back before the token is cleared, so the second check fails for the
    // token alone. Either one being absent brings the width down from 36 to 20.
    game->onlineClient.visitActive = true;
    game->onlineClient.token.clear();
    EXPECT_EQ(build().gridWidth, 20);
}

TEST_F(SafeRoomFrame, OnlineTitleAndOwnership) {
    visitOnline(0);
    // For the owner the number after LV is the profile's own base level, 2, even though the
    // expansion level passed in is 0.
    EXPECT_EQ(build().roomTitle, "YOUR SAFE ROOM // LV2");
    // In someone else's room the level named is that room's, and says so: the visitor's own
    // base is level 2, Kestrel's room level 4.
    game->onlineClient.visitIsOwner = false;
    game->onlineClient.visitOwnerName = "KESTREL";
    game->onlineClient.visitModules.safeRoom = 4;
    const Scene3DGLFrame f = build();
    EXPECT_EQ(f.roomTitle, "VISITING KESTREL // SAFE ROOM LV4");
    EXPECT_TRUE(f.onlineRoom);
    // The visitor's way home: BASE reads HOME.
    const ControlList bar = topBarControls(roomContextOf(*game));
    // The button is looked up by its argument because its label is the thing being tested. The
    // assertion that follows keeps the end iterator from being dereferenced if the bar declares no
    // such button.
    const auto base = std::find_if(bar.begin(), bar.end(), [](const UiControl& c) { return c.argument == HUD_BUTTON_BASE; });
    ASSERT_NE(base, bar.end());
    EXPECT_EQ(base->label, "HOME");
}

TEST_F(SafeRoomFrame, EightUnitsPerSecondStillCountsAsStanding) {
    // The limit itself still counts as standing: 8.0 is not moving and 8.5 is. The case of -8.0 on
    // the other axis shows that neither the sign nor the axis matters.
    struct Case {
        Vec2 velocity;
        bool moving;
    } cases[] = {{{8.0f, 0.0f}, false}, {{0.0f, -8.0f}, false}, {{8.5f, 0.0f}, true}, {{0.0f, 0.0f}, false}};
    for (const auto& c : cases) {
        game->core.playerVel = c.velocity;
        const Scene3DGLFrame f = build();
        EXPECT_EQ(f.moving, c.moving) << c.velocity.x << "," << c.velocity.y;
        // A standing operative must rest on frame 0. The frame of a moving one depends on the walk
        // cycle, so it is left unchecked.
        if (!c.moving) EXPECT_EQ(f.walkFrame, 0);
    }
}

TEST_F(SafeRoomFrame, PlayerPositionInTilesAndMuzzleHeightBySlot) {
    // A tile is 32 world units, so 320 / 32 gives 10 tiles across and 176 / 32 gives 5.5 tiles
    // down.
    game->core.playerPos = {320.0f, 176.0f};
    game->core.weaponSlot = 0;
    Scene3DGLFrame f = build();
    EXPECT_FLOAT_EQ(f.playerX, 10.0f);
    EXPECT_FLOAT_EQ(f.playerZ, 5.5f);
    EXPECT_FLOAT_EQ(f.muzzleY, 0.6683f);
    // With the laser ending at the muzzle it has no length, so nothing is drawn ahead of the
    // weapon in this state.
    EXPECT_EQ(f.aimLaserEnd, (std::array<float, 2>{f.muzzleX, f.muzzleZ}));
    // A slot past the last weapon is held to 2, the shotgun's place in the loadout, and the muzzle
    // height follows the clamped slot and not the raw 7.
    game->core.weaponSlot = 7;
    f = build();
    EXPECT_EQ(f.weaponSlot, 2);
    EXPECT_FLOAT_EQ(f.muzzleY, 0.6642f);
}

TEST_F(SafeRoomFrame, HudNumbersAndReturnSummary) {
    // The numbers are chosen apart where it helps to tell fields from each other. Level 6 with two
    // ranks taken leaves 3 unspent points, which fits one point for each level after the first: 5
    // - 2 = 3. The HUD's value of 7 is the count of extracts.
    Profile& p = game->core.profile;
    p.scrap = 4321;
    p.extracts = 7;
    p.level = 6;
    p.skillRanks[3] = 2;
    p.fabricatorLevel = 2;
    game->drag.bunkerReturnPending = true;
    // The first three numbers come out as the return totals in the same order, and the last flag
    // becomes returnExtracted. The summary is shown here with bunkerReturnPending set, so the
    // pending flag and the transfer belong together.
    game->core.bunkerTransfer = {250, 4, 1, true};
    const Scene3DGLFrame f = build();
    EXPECT_EQ(f.hudScrap, 4321);
    EXPECT_EQ(f.scrap, 4321);
    EXPECT_EQ(f.hudValue, 7);
    EXPECT_EQ(f.unspentSkillPoints, 3);
    EXPECT_EQ(f.playerLevel, 6);
    EXPECT_EQ(f.baseValue, 2);
    EXPECT_FALSE(f.baseLevelHigh);
    EXPECT_TRUE(f.returnSummaryVisible);
    EXPECT_TRUE(f.returnExtracted);
    EXPECT_EQ(f.returnTotals, (std::array<std::int32_t, 3>{250, 4, 1}));
}

TEST_F(SafeRoomFrame, PartyInviteShowsOnlyOnline) {
    // The invites are filled in before going online, so the first build proves that a waiting
    // invite alone is not enough. Once online, the first in the list is the one named, and the
    // second waits unseen.
    game->onlineClient.partyInvites = {{1, 2, "VOSS"}, {3, 4, "NYX"}};
    EXPECT_FALSE(build().shown.partyInvite);
    visitOnline(0);
    const Scene3DGLFrame f = build();
    EXPECT_TRUE(f.shown.partyInvite);
    EXPECT_EQ(f.partyInviterName, "VOSS");
}

TEST_F(SafeRoomFrame, DeploymentTerminalOpensNoStationPanel) {
    // The deployment terminal goes through the same inventory flag and station number as the
    // others, yet the frame reports it in deployPanelOpen and leaves the station kind at none.
    // Code that draws station panels must therefore not expect it.
    openStation(6);
    game->mission.deploySelection = 1;
    game->mission.deployDifficulty = 2;
    const Scene3DGLFrame f = build();
    EXPECT_TRUE(f.deployPanelOpen);
    EXPECT_FALSE(f.stationPanelOpen);
    EXPECT_EQ(f.stationKind, STATION_NONE);
    // The pair is the selected route first and the difficulty second; the values differ so that a
    // swap would be caught.
    EXPECT_EQ(f.deployState, (std::array<std::int32_t, 2>{1, 2}));
}

TEST_F(SafeRoomFrame, AdminSeesRoutesZeroAndOneAvailableAndUnlocked) {
    // Teleporter and base are both at level 1, while route 1 lists teleporter level 2 as its
    // requirement. With the admin flag set it is open all the same, and routes 2 to 4 stay closed,
    // so the flag does not open the whole list.
    game->core.profile.teleporterLevel = 1;
    game->core.profile.safeRoomLevel = 1;
    game->onlineClient.isAdmin = true;
    const Scene3DGLFrame f = build();
    EXPECT_EQ(f.routeAvailable, (std::array<bool, 5>{true, true, false, false, false}));
    EXPECT_EQ(f.routeUnlocked, (std::array<bool, 5>{true, true, false, false, false}));
    // Costs and required teleporter levels are reported for all five routes, the closed ones
    // included, so the panel can show what a locked route would take.
    EXPECT_EQ(f.routeCost, (std::array<std::int32_t, 5>{0, 900, 1800, 3000, 5000}));
    EXPECT_EQ(f.routeTeleporterLevel, (std::array<std::int32_t, 5>{1, 2, 3, 4, 5}));
}

TEST_F(SafeRoomFrame, BannerShowsOnlyWhileItsTimerRuns) {
    game->core.statusText = "ROUTE LOCKED";
    game->core.statusTimer = 1.0f;
    EXPECT_EQ(build().bannerText, "ROUTE LOCKED");
    // The text is left in place and only the timer runs out, so the empty banner comes from the
    // timer and not from a cleared string.
    game->core.statusTimer = 0.0f;
    EXPECT_EQ(build().bannerText, "");
}

// An action's answer on the status line shows over the room for six seconds of the game's clock,
// then leaves the room clear; the next answer shows again. Frames come slowly here, each stepping
// the world by the capped step while half a second goes by: the line still lasts six seconds.
TEST_F(SafeRoomFrame, StatusLineShowsWhileItIsFresh) {
    constexpr std::uint64_t SLOW_FRAME_MS = 500;
    // Replaces the game's clock with the test's field, so time passes only when clockMs is moved.
    // Without this the six seconds would depend on how fast the test runs.
    game->nowMs = [this] { return clockMs; };
    game->setUi(UiScreen::InWorld);
    EXPECT_EQ(build().onlineStatus, "");
    // The line shows at the next build, before any frame has been stepped.
    setOnlineStatus(game->online, "PVP ERROR: queue_closed");
    EXPECT_EQ(build().onlineStatus, "PVP ERROR: queue_closed");

    // The input holds a pointer to this array and not a copy of it, so the array must live as long
    // as the stepping does. Every key is up, which keeps the steps free of player actions.
    std::array<bool, SDL_SCANCODE_COUNT> keys{};
    FrameInput input;
    input.keys = keys.data();
    // The step runs first and the clock moves after it, so the first frame sees the line at 50000
    // ms. Swapping the two would start the count half a second later and shift the expected
    // frames.
    const auto slowFrame = [&] {
        fx.step(MAX_FRAME_STEP, input);
        clockMs += SLOW_FRAME_MS;
    };
    // After eleven frames the clock reads 55500, which is 5.5 seconds past the first frame at
    // 50000. The twelfth takes it to 56000, a full six seconds, and the room is clear.
    for (int i = 0; i < 11; ++i) slowFrame();
    EXPECT_EQ(build().onlineStatus, "PVP ERROR: queue_closed") << "5.5 s after its frame it is still fresh";
    slowFrame();
    EXPECT_EQ(build().onlineStatus, "");
    EXPECT_EQ(game->online.statusText, "PVP ERROR: queue_closed") << "the online screens keep it";

    // A new line starts its own six seconds, so it is not held back by the age of the one before
    // it.
    setOnlineStatus(game->online, "PVP QUEUE LEFT");
    EXPECT_EQ(build().onlineStatus, "PVP QUEUE LEFT");
}

// A line set on an overlay over the room belongs to that overlay: closed, or another one opened
// over the room, the line does not stay on the room or under the other overlay.
TEST_F(SafeRoomFrame, AnOverlaysStatusLineLeavesWithTheOverlay) {
    visitOnline(0);
    game->setUi(UiScreen::InWorld);
    // The overlay has to be open before the line is placed: placing takes the panels shown at that
    // moment, and that is what ties the line to this overlay.
    game->online.openOverlay = PANEL_OVERLAY_PVP;
    setOnlineStatus(game->online, "PVP QUEUED // DEATHMATCH");
    // the frame's end
    placeOnlineStatus(game->online, onlineStatusPlaceNow(game->frontend.ui, game->shownPanels()), game->nowMs());
    EXPECT_EQ(build().onlineStatus, "PVP QUEUED // DEATHMATCH");
    game->online.openOverlay = PANEL_OVERLAY_SHOP;
    EXPECT_EQ(build().onlineStatus, "") << "under the shop";
    game->online.openOverlay = PANEL_OVERLAY_NONE;
    EXPECT_EQ(build().onlineStatus, "") << "on the room";
    // The line was hidden and not dropped while the other overlay was open, so returning to its
    // own overlay within the time limit shows it again.
    game->online.openOverlay = PANEL_OVERLAY_PVP;
    EXPECT_EQ(build().onlineStatus, "PVP QUEUED // DEATHMATCH");
    game->online.openOverlay = PANEL_OVERLAY_NONE;
    game->online.onlineSafeRoomActive = false;
}

TEST_F(SafeRoomFrame, BuilderStateIsCopiedInOrder) {
    game->online.onlineSafeRoomActive = true;  // the builder and the overlays are the online room's
    // The six numbers the frame packs are colour, decor index, rotation, snap, selection and mode,
    // in that order. Six different values are used so that two swapped places would show. The
    // picked decor and the placing flag travel outside the array, as builderItem and builderGhost.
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
    EXPECT_TRUE(f.shown.builder);
    EXPECT_EQ(f.builderSelection, (std::array<std::int32_t, 6>{4, 2, 90, 0, 5, 3}));
    EXPECT_EQ(f.builderItem, 77u);
    EXPECT_TRUE(f.builderGhost);
    EXPECT_EQ(f.shown.overlayMode, 2);
    game->online.onlineSafeRoomActive = false;
}

TEST_F(SafeRoomFrame, HeldItemFromThePackWhileAPanelIsOpen) {
    ItemStack knife;
    knife.type = ItemType::tacticalMachete;
    knife.count = 1;
    ItemStack ammo;
    ammo.type = ItemType::ammo9mm;
    ammo.count = 40;
    // The ammo is first and the machete second, so source index 1 means the machete. The held item
    // is looked up in the pack by index and its icon and count are taken from there.
    game->core.profile.pack = {ammo, knife};
    openStation(1);
    game->drag.dragPressed = true;
    game->drag.dragSourceArea = 1;
    game->drag.dragSourceIndex = 1;
    Scene3DGLFrame f = build();
    EXPECT_TRUE(f.dragActive);
    // The three numbers are icon, count and a third that is 1 for the machete and -1 for the ammo.
    EXPECT_EQ(f.dragItem, (std::array<std::int32_t, 3>{itemIcon(ItemType::tacticalMachete), 1, 1}));
    game->drag.dragSourceIndex = 0;
    f = build();
    EXPECT_EQ(f.dragItem, (std::array<std::int32_t, 3>{itemIcon(ItemType::ammo9mm), 40, -1}));
    // With two stacks in the pack, index 5 finds nothing. The frame then gives icon -1 and count
    // 1, so a reader must test the icon and not the count to know that no item is held.
    game->drag.dragSourceIndex = 5;  // past the pack: no item
    f = build();
    EXPECT_EQ(f.dragItem, (std::array<std::int32_t, 3>{-1, 1, -1}));
}

// ---- Character station ----

// The character panel's equipment box `k`, as the frame declares it.
const UiControl& frameEquipmentBox(const Scene3DGLFrame& f, int k) {
    // The result refers into the frame's own list, so the frame must outlive it; keep the frame in
    // a variable and do not pass a temporary. Searching by action and argument makes the result
    // independent of the order in which controls are declared.
    const auto box = std::find_if(f.stationControls.begin(), f.stationControls.end(), [k](const UiControl& c) {
        return c.action == ControlAction::chooseEquipmentBox && c.argument == k;
    });
    // A box that was not declared yields this blank control, so the caller's label check fails
    // with a readable message and no end iterator is dereferenced. It is static because the
    // function returns a reference.
    static const UiControl none{};
    return box == f.stationControls.end() ? none : *box;
}

TEST_F(SafeRoomFrame, CharacterGearPageRowsWithNothingWorn) {
    Profile& p = game->core.profile;
    // Only the pistol slot is filled, and everything else that could add a bonus is taken off, so
    // any percentage other than 0 would have to come from the empty loadout itself.
    p.weaponEquipped = {true, false, false};
    p.gear = {};
    p.shield.equipped = false;
    p.melee.equipped = false;
    p.exoticIndex = -1;
    // The active slot points at an empty place on purpose. Active damage must then read 0% and not
    // borrow the pistol's numbers.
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
    } stats[] = {{"DAMAGE REDUCTION", "0%"}, {"MOVE SPEED", "0%"}, {"FOOTSTEP NOISE", "0%"},
                 {"ACTIVE DAMAGE", "0%"},    {"MELEE", "NONE"},    {"SHIELD", "NONE"}};
    // The count is checked fatally because the loop indexes six rows. The order of the rows is
    // fixed too, and later tests rely on it: row 0 is damage reduction and row 3 is active damage.
    ASSERT_EQ(f.stationLines.size(), 6u);
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(f.stationLines[i].text, stats[i].label);
        EXPECT_EQ(f.stationLines[i].detail, stats[i].text) << stats[i].label;
        EXPECT_EQ(f.stationLines[i].value, stats[i].text) << stats[i].label;  // what the panel draws
        EXPECT_TRUE(f.stationLines[i].enabled);
    }
    // The position in this list is the box's argument: 0 to 2 are the weapons, 3 the armor, 4 the
    // helmet, and the shield and melee come last. Other tests use these numbers directly.
    const char* labels[] = {"PISTOL", "RIFLE", "SHOTGUN", "ARMOR", "HELMET", "UTILITY", "EXOTIC", "SHIELD", "MELEE"};
    for (int i = 0; i < 9; ++i) {
        const UiControl& box = frameEquipmentBox(f, i);
        EXPECT_EQ(box.label, labels[i]);
        const bool filled = i == 0;
        EXPECT_EQ(box.value, filled ? "COMMON" : "EMPTY") << labels[i];  // what the panel draws
        EXPECT_EQ(box.detailLit, filled) << labels[i];
    }
}

TEST_F(SafeRoomFrame, CharacterActiveDamageCountsRarityAndTheArmourPiercingKitOnly) {
    // Plain (seedless) weapons and mods: rarity 1.0 / 1.15 / 1.35 / 1.65, the AP kit (mod bit 4) adds 10.
    struct Case {
        Rarity rarity;
        std::uint8_t mods;
        const char* shown;
    } cases[] = {{Rarity::rare, 4, "+45%"},
                 {Rarity::rare, 1 | 2 | 8, "+35%"},
                 {Rarity::uncommon, 15, "+25%"},
                 {Rarity::prototype, 0, "+65%"}};
    // A rare weapon gives 35, and mask 4 adds 10 for +45%. Mask 1 | 2 | 8 is 11, which lacks bit
    // 4, so it stays at +35%. Mask 15 holds bit 4 among the others, so uncommon gives 15 + 10 =
    // +25%.
    for (const Case& c : cases) {
        Profile& p = game->core.profile;
        p.weaponEquipped = {true, true, true};
        // A fresh weapon in every pass clears what the previous case left, so only the rarity and
        // the mask set below can change the result.
        p.weapons[1] = LoadoutWeapon{};
        p.weapons[1].rarity = c.rarity;
        p.weapons[1].modsMask = c.mods;
        game->core.weaponSlot = 1;
        openStation(0);
        const Scene3DGLFrame f = build();
        ASSERT_GE(f.stationLines.size(), 4u);
        EXPECT_EQ(f.stationLines[3].text, "ACTIVE DAMAGE");
        EXPECT_EQ(f.stationLines[3].detail, c.shown) << static_cast<int>(c.rarity) << " mods " << int{c.mods};
    }
}

TEST_F(SafeRoomFrame, CharacterArmorAndHelmetOfTheTopRarityGiveThirtyFourPercent) {
    Profile& p = game->core.profile;
    // Slot 0 is the armor and slot 1 the helmet, both at the top rarity and worn. Together they
    // give the 34 that the expected text starts from.
    p.gear[0] = {Rarity::prototype, true, 0};
    p.gear[1] = {Rarity::prototype, true, 0};
    openStation(0);
    const Scene3DGLFrame f = build();
    ASSERT_FALSE(f.stationLines.empty());
    // Gear variants may add their own reduction, so their share is asked from the game and added
    // to 34. Writing a fixed total would tie the test to the variants these two pieces happen to
    // have.
    const int variants = game->equippedGearVariantStats().damageReductionPct;
    EXPECT_EQ(f.stationLines[0].detail, "+" + std::to_string(34 + variants) + "%");
    const UiControl& armor = frameEquipmentBox(f, 3);
    EXPECT_EQ(armor.label, "ARMOR");
    EXPECT_EQ(armor.value, rarityName(Rarity::prototype));
    EXPECT_TRUE(armor.detailLit);
}

TEST_F(SafeRoomFrame, CharacterItemGridIsThePackOrTheStash) {
    ItemStack a;
    a.type = ItemType::combatMedkit;
    ItemStack b;
    b.type = ItemType::ammo556;
    game->core.profile.pack = {a, b, a};
    game->core.profile.stash = {b};
    game->core.inventorySelection = 1;
    // The cursor is on box 4, the helmet, while the pack's selection is on cell 1. Which of the
    // two is marked depends on the focus alone, so just one area shows a mark at a time.
    game->drag.inventoryCursor = 4;
    openStation(0);
    game->drag.inventoryFocus = AREA_EQUIPMENT;  // the box marked is the one the focus is on
    Scene3DGLFrame f = build();
    ASSERT_EQ(f.stationItems.size(), 3u);
    // The focus is on the equipment: no pack cell is chosen, though the selection rests on the second.
    for (const UiControl& c : f.stationControls) {
        if (c.action == ControlAction::choosePackCell) EXPECT_FALSE(c.chosen) << c.argument;
    }
    EXPECT_TRUE(frameEquipmentBox(f, 4).chosen);  // the loadout box under the cursor
    EXPECT_FALSE(frameEquipmentBox(f, 3).chosen);
    // The flag switches the grid from the pack to the stash: three stacks before and one after,
    // with nothing else changed.
    game->safeRoomUi.stationPanelFlag = true;
    f = build();
    EXPECT_EQ(f.stationItems.size(), 1u);
}

// The style locker's cards or colour layers, as the game declares them for the frame.
std::vector<UiControl> styleRows(const Scene3DGLFrame& f) {
    // Cards and colour layers are gathered together, in the order they were declared, so one
    // helper serves the skin, colour and title tabs. The controls are copied, which lets callers
    // pass a frame that ends with the statement.
    std::vector<UiControl> out;
    for (const UiControl& c : f.styleLockerControls) {
        if (c.action == ControlAction::chooseStyleCard || c.action == ControlAction::chooseColorLayer) out.push_back(c);
    }
    return out;
}

TEST_F(SafeRoomFrame, StyleLockerPagesTenPlayerSkins) {
    auto& style = game->onlineClient.customization;
    style.ownedPlayerSkins.clear();
    // The ids run from 101 to 110. The last one has another source so that both wordings can be
    // checked: achievement becomes ACHIEVEMENT, and gift becomes OWNED // gift with its case kept.
    for (int i = 0; i < 10; ++i) style.ownedPlayerSkins.push_back({101 + i, i == 9 ? "gift" : "achievement"});
    style.playerSkinId = 103;
    style.bodyColor = 1;
    style.armorColor = 2;
    openStation(0);
    game->safeRoomUi.stationSelection = 1;
    // As these tests use it, slot 0 is the colour layer, 1 the tab, 2 the page, 5 the previewed
    // player skin, 6 the previewed weapon skin and 7 the previewed title. A skin slot of -1
    // previews the worn one, so 103 is shown here.
    game->safeRoomUi.characterStyle = {3, 0, 0, 0, 0, -1, -1, 0};
    Scene3DGLFrame f = build();
    EXPECT_EQ(f.stationTab, 1);
    EXPECT_TRUE(f.stationLines.empty());
    EXPECT_TRUE(f.stationItems.empty());
    EXPECT_TRUE(f.previewVisible);
    EXPECT_EQ(f.previewSkinId, 103);
    EXPECT_EQ(f.previewLook.primaryColor, cosmeticPaletteRgb(1));
    EXPECT_EQ(f.previewLook.secondaryColor, cosmeticPaletteRgb(2));
    EXPECT_EQ(f.stationValue, 0);
    EXPECT_EQ(f.stationValue2, 2);
    EXPECT_EQ(f.stationHint, "STYLE LOCKER // SELECT // APPLY // COLORS SAVE IMMEDIATELY");
    std::vector<UiControl> rows = styleRows(f);
    // The DEFAULT card and ten skins make 11 cards at nine to a page, hence two pages. The first
    // holds DEFAULT and 101 to 108, which puts skin 103 in row 3.
    ASSERT_EQ(rows.size(), 9u);
    EXPECT_EQ(rows[0].label, "DEFAULT");
    EXPECT_EQ(rows[0].value, "BASE");
    EXPECT_EQ(rows[1].label, game->rewardSkinName(101));
    EXPECT_EQ(rows[1].value, "ACHIEVEMENT");
    EXPECT_TRUE(rows[3].chosen);  // skin 103 is previewed
    EXPECT_FALSE(rows[2].chosen);

    game->safeRoomUi.characterStyle[2] = 1;
    f = build();
    rows = styleRows(f);
    // The second page holds the two that are left, 109 and 110, so row 1 is 110. DEFAULT is not
    // repeated at its head.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(f.stationValue, 1);
    EXPECT_EQ(rows[1].label, game->rewardSkinName(110));
    EXPECT_EQ(rows[1].value, "OWNED // gift");

    // A page past the end is left empty here and not pulled back to the last one, unlike in the
    // channels overlay.
    game->safeRoomUi.characterStyle[2] = 2;  // past the list
    EXPECT_TRUE(styleRows(build()).empty());
}

// The DEFAULT card is a look as the owned ones are: marked worn while no skin is worn, and
// chosen while it is the one previewed, on both skin tabs.
TEST_F(SafeRoomFrame, StyleLockerMarksTheWornDefaultLook) {
    auto& style = game->onlineClient.customization;
    style.ownedPlayerSkins = {{103, "achievement"}};
    style.ownedWeaponSkins = {{312, "requisition"}};
    openStation(0);
    game->safeRoomUi.stationSelection = 1;
    struct Case {
        const char* name;
        int tab;
        int worn;     // the skin worn on that tab
        int chosen;   // the skin chosen to preview, -1 for the worn one
        bool defaultWorn, defaultChosen;
    } cases[] = {
        {"operative, default worn", 0, 0, -1, true, true},
        {"operative, default worn, an owned one previewed", 0, 0, 103, true, false},
        {"operative, an owned one worn", 0, 103, -1, false, false},
        {"operative, an owned one worn, default previewed", 0, 103, 0, false, true},
        {"weapon, default worn", 1, 0, -1, true, true},
        {"weapon, an owned one worn", 1, 312, -1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool weapon = c.tab == 1;
        style.playerSkinId = weapon ? 0 : c.worn;
        style.weaponSkinId = weapon ? c.worn : 0;
        // Only the slot of the tab under test gets the chosen skin and the other stays at -1. A
        // chosen 0 previews DEFAULT on purpose, which differs from -1: with 103 worn, 0 marks the
        // DEFAULT card and -1 marks the card of 103.
        game->safeRoomUi.characterStyle = {0, c.tab, 0, 0, 0, weapon ? -1 : c.chosen, weapon ? c.chosen : -1, 0};
        const std::vector<UiControl> rows = styleRows(build());
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(rows[0].label, "DEFAULT");
        EXPECT_EQ(rows[0].detailLit, c.defaultWorn);
        EXPECT_EQ(rows[0].chosen, c.defaultChosen);
        // There are two cards and one look is worn, so the owned card is lit just when DEFAULT is
        // not.
        EXPECT_EQ(rows[1].detailLit, !c.defaultWorn);
    }
}

TEST_F(SafeRoomFrame, StyleLockerWeaponSkinsColoursAndTitles) {
    auto& style = game->onlineClient.customization;
    // The second skin has an empty source, which shows as OWNED. Weapon kinds go by skin id, and
    // those expected in these tests match the remainder by three: 312 leaves 0 for the pistol, 305
    // leaves 2 for the shotgun and 301 leaves 1 for the rifle.
    style.ownedWeaponSkins = {{312, "requisition"}, {305, ""}};
    style.weaponSkinId = 305;
    style.visorColor = 7;
    openStation(0);
    game->safeRoomUi.stationSelection = 1;
    // Skin 312 is previewed while 305 is worn, which separates the two marks: chosen follows the
    // preview and detailLit follows what is worn.
    game->safeRoomUi.characterStyle = {0, 1, 0, 0, 0, -1, 312, 0};
    Scene3DGLFrame f = build();
    std::vector<UiControl> rows = styleRows(f);
    EXPECT_EQ(f.stationNumbers[1], 1);
    EXPECT_EQ(f.previewWeaponSkin, 312);
    EXPECT_EQ(f.previewWeaponKind, 0);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].value, "BASE WEAPON");
    EXPECT_EQ(rows[1].value, "PISTOL // REQUISITION");
    EXPECT_TRUE(rows[1].chosen);
    EXPECT_FALSE(rows[1].detailLit);
    EXPECT_EQ(rows[2].value, "SHOTGUN // OWNED");
    EXPECT_TRUE(rows[2].detailLit);

    // On the colour tab, slot 0 picks the layer, so 4 marks the visor among ten layers. The
    // palette index 7 is shown to the player as COLOR 8, counted from one, while stationValue
    // carries the raw 7.
    game->safeRoomUi.characterStyle = {4, 2, 0, 0, 0, -1, -1, 0};
    f = build();
    rows = styleRows(f);
    ASSERT_EQ(rows.size(), 10u);
    EXPECT_EQ(rows[4].label, "VISOR");
    EXPECT_EQ(rows[4].value, "COLOR 8");
    EXPECT_TRUE(rows[4].chosen);
    EXPECT_EQ(rows[9].label, "GLOW");
    EXPECT_EQ(f.stationValue, 7);

    game->onlineClient.titles = {{11, 0, "k1", "FIRST LIGHT", false}, {12, 1, "k2", "IRON WILL", true}};
    // The title tab compares slot 7 with the title's id, not its place in the list, so 12 marks
    // the second title. Row 0 is NO TITLE, which shifts both titles down by one.
    game->safeRoomUi.characterStyle = {0, 3, 0, 0, 0, -1, -1, 12};
    f = build();
    rows = styleRows(f);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].label, "NO TITLE");
    EXPECT_FALSE(rows[0].chosen);
    EXPECT_FALSE(rows[0].detailLit);  // a title is equipped
    EXPECT_EQ(rows[2].label, "IRON WILL");
    EXPECT_EQ(rows[2].value, "TITLE REWARD");
    EXPECT_TRUE(rows[2].chosen);
    EXPECT_TRUE(rows[2].detailLit);
}


// ---- Builder lists, online overlays and visitors ----

std::vector<std::array<std::string, 3>> rowCells(const std::vector<PanelLine3DGL>& lines) {
    // The cells are ordered text, value, detail, the same order declaredRows uses for controls, so
    // both kinds of row can be compared with the same table.
    std::vector<std::array<std::string, 3>> out;
    for (const PanelLine3DGL& l : lines) out.push_back({l.text, l.value, l.detail});
    return out;
}

using Rows = std::vector<std::array<std::string, 3>>;

// The DECOR page's rows are its controls: each stock's name and how many are left to place, and
// the frame names the chosen row for the preview.
TEST_F(SafeRoomFrame, BuilderDecorToolListsTheStockAndNamesTheChosenRow) {
    visitOnline(0);
    game->safeRoomUi.builderActive = true;
    game->safeRoomUi.builderMode = 1;
    game->safeRoomUi.builderDecorIndex = 1;
    // The third number is what is left to place, shown as x3 and x0. The chosen row has none left
    // and is still listed and named, so running out does not hide a stock.
    game->onlineClient.decorStock = {{4, "SUPPLY CRATE", 3, 0}, {9, "FLOOR LAMP", 0, 1}};
    const Scene3DGLFrame f = build();
    EXPECT_EQ(f.overlayTitle, "SAFE ROOM BUILDER");
    Rows rows;
    std::vector<bool> selected;
    for (const UiControl& c : f.builderControls) {
        // The builder declares its other buttons in the same list, so the rows have to be picked
        // out by action before they are counted.
        if (c.action != ControlAction::chooseDecorRow) continue;
        rows.push_back({c.label, c.value, c.detail});
        selected.push_back(c.chosen);
    }
    EXPECT_EQ(rows, (Rows{{"SUPPLY CRATE", "x3", ""}, {"FLOOR LAMP", "x0", ""}}));
    EXPECT_EQ(selected, (std::vector<bool>{false, true}));
    EXPECT_EQ(f.builderPickName, "FLOOR LAMP");
}

// SELECT names the decor picked in the room by its name, whatever its place in the list; a pick
// the room no longer holds names nothing.
TEST_F(SafeRoomFrame, BuilderSelectToolNamesThePickedPlacement) {
    visitOnline(0);
    game->safeRoomUi.builderActive = true;
    game->safeRoomUi.builderMode = 3;
    game->onlineClient.decorPlacements = {{41, 4, 3.0f, 2.0f, 0, 1, "SUPPLY CRATE"}, {42, 9, 5.5f, 4.0f, 90, 2, "FLOOR LAMP"}};
    // The first number of a placement is its id, and the lookup goes by that: 42 is second in the
    // list and gives the lamp. Neither 43 nor 0 is the id of a placement here, so both give an
    // empty name.
    const std::vector<std::pair<int, std::string>> cases = {{42, "FLOOR LAMP"}, {41, "SUPPLY CRATE"}, {43, ""}, {0, ""}};
    for (const auto& [picked, name] : cases) {
        game->safeRoomUi.builderPickedDecorId = picked;
        const Scene3DGLFrame f = build();
        EXPECT_EQ(f.builderPickName, name) << picked;
    }
}

TEST_F(SafeRoomFrame, BuilderNamesAPickOnlyOnlineWithTheBuilderOpenAndForListTools) {
    // The whole builder state is set while still offline, so the later call to visitOnline is the
    // only change between no name and SUPPLY CRATE. The stock stays filled to the end, which means
    // the empty names come from the room, the closed builder or the tool.
    game->onlineClient.decorStock = {{4, "SUPPLY CRATE", 3, 0}};
    game->safeRoomUi.builderActive = true;
    game->safeRoomUi.builderMode = 1;
    game->safeRoomUi.builderDecorIndex = 0;
    EXPECT_TRUE(build().overlayTitle.empty());  // offline
    EXPECT_TRUE(build().builderPickName.empty());
    visitOnline(0);
    EXPECT_EQ(build().builderPickName, "SUPPLY CRATE");
    game->safeRoomUi.builderActive = false;
    EXPECT_TRUE(build().builderPickName.empty());
    game->safeRoomUi.builderActive = true;
    for (const int tool : {0, 2}) {  // paint and module tools choose no decor
        game->safeRoomUi.builderMode = tool;
        const Scene3DGLFrame f = build();
        EXPECT_EQ(f.overlayTitle, "SAFE ROOM BUILDER") << tool;
        EXPECT_TRUE(f.builderPickName.empty()) << tool;
    }
}

TEST_F(SafeRoomFrame, OverlaysShowNothingOffline) {
    // An overlay number and data for two overlays are set without going online, so the frame has
    // something it could show and must still leave it all out.
    game->online.openOverlay = 3;
    game->onlineClient.channels = {{1, 4, 20}};
    game->onlineClient.events = {OnlineEventRecord{}};
    const Scene3DGLFrame f = build();
    EXPECT_TRUE(f.overlayTitle.empty());
    EXPECT_TRUE(f.overlayControls.empty());
    EXPECT_FALSE(f.recordVisible);
}

// A side overlay's rows of one action, as declared: label, value and state.
Rows declaredRows(const Scene3DGLFrame& f, ControlAction action) {
    Rows rows;
    for (const UiControl& c : f.overlayControls) {
        if (c.action == action) rows.push_back({c.label, c.value, c.detail});
    }
    return rows;
}

// Which of an action's declared controls are chosen, in order.
std::vector<bool> chosenOf(const Scene3DGLFrame& f, ControlAction action) {
    std::vector<bool> chosen;
    for (const UiControl& c : f.overlayControls) {
        if (c.action == action) chosen.push_back(c.chosen);
    }
    return chosen;
}

// The words of the social overlay's three buttons, left to right, and the tab shown.
std::vector<std::string> socialWords(const Scene3DGLFrame& f) {
    std::vector<std::string> words;
    for (const UiControl& c : f.overlayControls) {
        if (c.action == ControlAction::socialAction) words.push_back(c.label);
    }
    return words;
}
int socialTabShown(const Scene3DGLFrame& f) {
    for (const UiControl& c : f.overlayControls) {
        if (c.action == ControlAction::showSocialTab && c.chosen) return static_cast<int>(c.argument);
    }
    // No chosen tab gives -1, which cannot be mistaken for the friends tab at 0, so a frame that
    // marks no tab fails the comparison.
    return -1;
}

TEST_F(SafeRoomFrame, SocialOverlayListsSixFriendsOrChannelPlayers) {
    visitOnline(0);
    game->online.openOverlay = 1;
    // Seven friends are added to fill the list past its six rows; F6 is the one left out. Even
    // numbers are online, which makes F0 ONLINE and F5 OFFLINE.
    for (int i = 0; i < 7; ++i) {
        OnlineFriendInfo fr;
        fr.name = "F" + std::to_string(i);
        fr.level = 10 + i;
        fr.online = i % 2 == 0;
        game->onlineClient.friends.push_back(fr);
    }
    game->onlineClient.players = {{5, "RAVEN", 31, 2, ""}};
    Scene3DGLFrame f = build();
    EXPECT_EQ(socialTabShown(f), SOCIAL_TAB_FRIENDS);
    EXPECT_EQ(f.overlayTitle, "SOCIAL // FRIENDS");
    EXPECT_EQ(f.overlaySubtitle, "FRIENDS ACROSS ALL CHANNELS");
    Rows rows = declaredRows(f, ControlAction::chooseSocialRow);
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[0], (std::array<std::string, 3>{"F0", "LV10", "ONLINE"}));
    EXPECT_EQ(rows[5], (std::array<std::string, 3>{"F5", "LV15", "OFFLINE"}));
    const std::vector<std::string> friendWords = {"INVITE", "MSG", "VISIT"};
    EXPECT_EQ(socialWords(f), friendWords);
    // A request is named on its row, never shown as a friend, and one waiting for the player
    // puts the accepting buttons under the cursor.
    auto& friends = game->onlineClient.friends;
    // A pending friend with incoming set reads REQUEST IN, and one without it reads REQUEST OUT.
    // Only the first offers ACCEPT in place of INVITE, and only while the cursor is on that row,
    // since the buttons act on the row under the cursor.
    friends[1].status = "pending";
    friends[1].incoming = true;
    friends[2].status = "pending";
    game->online.friendsCursor = 1;
    f = build();
    rows = declaredRows(f, ControlAction::chooseSocialRow);
    EXPECT_EQ(rows[1], (std::array<std::string, 3>{"F1", "LV11", "REQUEST IN"}));
    EXPECT_EQ(rows[2], (std::array<std::string, 3>{"F2", "LV12", "REQUEST OUT"}));
    EXPECT_EQ(socialWords(f), (std::vector<std::string>{"ACCEPT", "MSG", "VISIT"}));
    game->online.friendsCursor = 2;
    EXPECT_EQ(socialWords(build()), friendWords);
    game->online.overlayTab = SOCIAL_TAB_PLAYERS;
    f = build();
    EXPECT_EQ(socialTabShown(f), SOCIAL_TAB_PLAYERS);
    EXPECT_EQ(socialWords(f), (std::vector<std::string>{"ADD", "INVITE", "MSG"}));
    EXPECT_EQ(f.overlayTitle, "SOCIAL // ONLINE");
    EXPECT_EQ(f.overlaySubtitle, "OPERATIVES ACROSS ALL CHANNELS");  // the service lists every channel's
    EXPECT_EQ(declaredRows(f, ControlAction::chooseSocialRow), (Rows{{"RAVEN", "LV31", "ACTIVE"}}));
}

// A clicked row moves the tab's cursor; the row under it is the one shown selected.
TEST_F(SafeRoomFrame, SocialOverlayMarksTheRowUnderTheTabsCursor) {
    visitOnline(0);
    game->online.openOverlay = 1;
    for (const char* name : {"F0", "F1", "F2"}) {
        OnlineFriendInfo fr;
        fr.name = name;
        game->onlineClient.friends.push_back(fr);
    }
    game->onlineClient.players = {{5, "RAVEN", 31, 2, ""}, {6, "SABLE", 12, 2, ""}};
    struct Case {
        int tab, friendsCursor, playersCursor;
        std::vector<bool> selected;
    };
    // The two tabs keep separate cursors: in the third case the friends cursor is 2, but the
    // players tab marks row 1 from its own. A cursor past the list, such as 7, or at -1 marks no
    // row and is not moved to the nearest one.
    const std::vector<Case> cases = {{0, 2, 0, {false, false, true}},
                                     {0, 7, 0, {false, false, false}},
                                     {1, 2, 1, {false, true}},
                                     {1, 0, -1, {false, false}}};
    for (const Case& c : cases) {
        game->online.overlayTab = c.tab;
        game->online.friendsCursor = c.friendsCursor;
        game->online.playersCursor = c.playersCursor;
        std::vector<bool> selected;
        for (const UiControl& row : build().overlayControls) {
            if (row.action == ControlAction::chooseSocialRow) selected.push_back(row.chosen);
        }
        EXPECT_EQ(selected, c.selected) << "tab " << c.tab;
    }
}

TEST_F(SafeRoomFrame, PartyOverlayMembersReadinessAndInvites) {
    visitOnline(0);
    game->online.openOverlay = 2;
    EXPECT_EQ(build().overlaySubtitle, "NO ACTIVE PARTY");
    OnlineClient& c = game->onlineClient;
    c.partyId = 77;
    c.partyLeaderId = 3;
    // The last two flags are ready and online. WREN is ready but offline, so the row reads
    // OFFLINE, is not lit and does not count, which is why the subtitle says 1/3. MOTH's maximum
    // health of 0 is shown as 1. The leader's mark comes from matching the member's id with
    // partyLeaderId, 3.
    c.partyMembers = {{3, "KESTREL", 12, 1, "", 80, 100, true, true},
                      {4, "MOTH", 7, 1, "", 50, 0, false, true},
                      {5, "WREN", 9, 1, "", 0, 90, true, false}};
    // Three invites are waiting and only the first two get a row.
    c.partyInvites = {{1, 8, "ASH"}, {2, 9, "BRAM"}, {3, 10, "CINDER"}};
    const Scene3DGLFrame f = build();
    EXPECT_EQ(f.overlayTitle, "PARTY");
    EXPECT_EQ(f.overlaySubtitle, "#77 // READY 1/3");
    EXPECT_EQ(declaredRows(f, ControlAction::visitPartyMember),
              (Rows{{"L // KESTREL", "LV12 // HP 80/100", "READY"},
                    {"MOTH", "LV7 // HP 50/1", "WAIT"},
                    {"WREN", "LV9 // HP 0/90", "OFFLINE"}}));
    std::vector<bool> lit;
    for (const UiControl& row : f.overlayControls) {
        if (row.action == ControlAction::visitPartyMember) lit.push_back(row.detailLit);
    }
    EXPECT_EQ(lit, (std::vector<bool>{true, false, false}));
    EXPECT_EQ(declaredRows(f, ControlAction::acceptPartyInvite),
              (Rows{{"INVITE // ASH", "CLICK TO JOIN", ""}, {"INVITE // BRAM", "CLICK TO JOIN", ""}}));
}

// The rows are the overlay's controls; a page off the list shows the page within it.
TEST_F(SafeRoomFrame, ChannelsOverlayShowsTheSelectedPage) {
    visitOnline(0);
    game->online.openOverlay = 3;
    // Eight channels at six to a page leave channels 7 and 8 on page 1. Page 2 does not exist and
    // falls back to page 1, and page -1 falls back to page 0, so the list is not empty for a bad
    // page number.
    for (int i = 1; i <= 8; ++i) game->onlineClient.channels.push_back({i, i * 2, 20});
    game->onlineClient.channel = 8;
    const auto channelRows = [](const Scene3DGLFrame& f) { return declaredRows(f, ControlAction::switchChannel); };
    const Rows last = {{"CHANNEL #7", "14 / 20", "JOIN"}, {"CHANNEL #8", "16 / 20", "CURRENT"}};
    struct Case {
        int page;
        Rows rows;
    } cases[] = {{1, last}, {2, last}};
    for (const auto& c : cases) {
        game->online.channelPage = c.page;
        const Scene3DGLFrame f = build();
        EXPECT_EQ(f.overlayTitle, "CHANNELS");
        EXPECT_EQ(f.overlaySubtitle, "20 OPERATIVES MAX // GLOBAL SOCIAL STAYS CONNECTED");
        EXPECT_EQ(channelRows(f), c.rows) << c.page;
    }
    for (const int page : {0, -1}) {
        game->online.channelPage = page;
        const Rows rows = channelRows(build());
        ASSERT_EQ(rows.size(), 6u) << page;
        EXPECT_EQ(rows[0][0], "CHANNEL #1") << page;
    }
}

TEST_F(SafeRoomFrame, RecordsOverlayPagesAchievementsAndDescribesTheSelectedOne) {
    visitOnline(0);
    game->online.openOverlay = 5;
    OnlineClient& c = game->onlineClient;
    c.records.seasonName = "SEASON ONE";
    c.records.lifetimeStats.kills = 1200;
    c.records.lifetimeStats.extracts = 34;
    c.records.lifetimeStats.bossKills = 5;
    // With eight achievements at six to a page, page 1 holds A6 and A7. Completed alone reads
    // READY, completed and claimed reads CLAIMED, and one that is not completed shows its
    // progress, 3/10.
    for (int i = 0; i < 8; ++i) {
        OnlineAchievement a;
        a.id = i;
        a.name = "A" + std::to_string(i);
        a.description = "d" + std::to_string(i);  // the service's case; the panel reads capitals
        a.progress = 3;
        a.target = 10;
        c.achievements.push_back(a);
    }
    c.achievements[6].completed = true;
    c.achievements[7].completed = true;
    c.achievements[7].claimed = true;
    c.achievements[7].rewardTc = 50;
    c.achievements[7].rewardTitle = "IRON WILL";
    c.achievements[7].rewardItemQty = 2;
    // Five titles are given so that the limit of four chips is reached, and the second carries the
    // worn flag.
    for (int i = 0; i < 5; ++i) c.titles.push_back({i, 0, "k", "T" + std::to_string(i), i == 1});
    // On the records overlay, slot 0 is the page and slot 1 the selected achievement, counted over
    // the whole list and not within the page. Index 7 is therefore the second row of page 1.
    game->online.overlayScroll = {1, 7, 0, 0, 0};
    const Scene3DGLFrame f = build();
    EXPECT_EQ(f.overlayTitle, "RECORDS // SEASON ONE");
    EXPECT_EQ(f.overlaySubtitle, "LIFETIME KILLS 1200 // EXTRACTS 34 // BOSSES 5 // 8 ACHIEVEMENTS");
    EXPECT_EQ(declaredRows(f, ControlAction::chooseAchievement), (Rows{{"A6", "D6", "READY"}, {"A7", "D7", "CLAIMED"}}));
    EXPECT_EQ(chosenOf(f, ControlAction::chooseAchievement), (std::vector<bool>{false, true}));
    // The first four titles are chips, the worn one marked.
    std::vector<std::string> chips;
    std::vector<bool> worn;
    for (const UiControl& chip : f.overlayControls) {
        if (chip.action != ControlAction::equipTitle) continue;
        chips.push_back(chip.label);
        worn.push_back(chip.chosen);
    }
    EXPECT_EQ(chips, (std::vector<std::string>{"T0", "T1", "T2", "T3"}));
    EXPECT_EQ(worn, (std::vector<bool>{false, true, false, false}));
    EXPECT_EQ(f.entryText, "A7");
    EXPECT_EQ(f.entryDetail, "+50 TC // TITLE IRON WILL // ITEM x2");  // paid in Tessark credits

    // The selected A0 carries no reward of any kind, and the entry then falls back to the prestige
    // wording and is not left blank.
    game->online.overlayScroll = {0, 0, 0, 0, 0};
    const Scene3DGLFrame first = build();
    const Rows firstRows = declaredRows(first, ControlAction::chooseAchievement);
    ASSERT_EQ(firstRows.size(), 6u);
    EXPECT_EQ(firstRows[0][2], "3/10");
    EXPECT_EQ(first.entryDetail, "REWARD // RECORD PRESTIGE");
    game->online.overlayScroll = {0, 8, 0, 0, 0};  // past the list: no entry
    EXPECT_TRUE(build().entryText.empty());
}

TEST_F(SafeRoomFrame, AchievementSkinRewardsAreNamedAndPreviewed) {
    visitOnline(0);
    game->online.openOverlay = 5;
    game->onlineClient.customization.bodyColor = 2;
    OnlineAchievement a;
    a.name = "SHARPSHOOTER";
    // The reward's type decides which preview is used: a weapon skin sets previewWeapon and a
    // player skin sets previewVisible. The type also picks the words in front of the skin's name.
    a.rewardCosmeticType = "weapon_skin";
    a.rewardCosmeticId = 312;
    game->onlineClient.achievements = {a};
    Scene3DGLFrame f = build();
    EXPECT_EQ(f.entryDetail, "WEAPON SKIN " + rewardSkinName(312));
    EXPECT_TRUE(f.previewWeapon);
    EXPECT_EQ(f.previewWeaponSkin, 312);
    EXPECT_EQ(f.previewWeaponKind, 0);
    // The look is filled from the player's own body colour, index 2, even though the thing shown
    // is a weapon, so the preview uses the colours the player has chosen.
    EXPECT_EQ(f.previewLook.primaryColor, (std::array<float, 3>{53 / 255.0f, 142 / 255.0f, 203 / 255.0f}));
    game->onlineClient.achievements[0].rewardCosmeticType = "player_skin";
    game->onlineClient.achievements[0].rewardCosmeticId = 205;
    f = build();
    EXPECT_EQ(f.entryDetail, "PLAYER SKIN " + rewardSkinName(205));
    EXPECT_TRUE(f.previewVisible);
    EXPECT_EQ(f.previewSkinId, 205);
}

TEST_F(SafeRoomFrame, EventRecordClaimStates) {
    visitOnline(0);
    game->online.openOverlay = 5;
    struct Case {
        std::int64_t progress, target, contribution, minimum;
        bool claimed, claimable;
        std::int64_t goal;
        const char* text;
    } cases[] = {
        {40, 100, 5, 1, false, false, 100, "40/100"},       {100, 100, 5, 1, false, true, 100, "CLAIM REWARD"},
        {100, 100, 0, 1, false, false, 100, "100/100"},     {120, 100, 5, 1, true, false, 100, "CLAIMED"},
        {0, 0, 0, 0, false, true, 1, "CLAIM REWARD"},
    };
    for (const auto& c : cases) {
        OnlineEventRecord e;
        e.name = "SURGE";
        e.globalProgress = c.progress;
        e.globalTarget = c.target;
        e.contribution = c.contribution;
        e.minContribution = c.minimum;
        e.claimed = c.claimed;
        // A second, blank event follows the filled one, which shows that the record is taken from
        // the first in the list.
        game->onlineClient.events = {e, OnlineEventRecord{}};
        const Scene3DGLFrame f = build();
        EXPECT_TRUE(f.recordVisible);
        EXPECT_EQ(f.recordTitle, "SURGE");
        EXPECT_EQ(f.recordProgress, c.progress);
        EXPECT_EQ(f.recordGoal, c.goal) << c.text;
        EXPECT_EQ(f.recordClaimed, c.claimed);
        EXPECT_EQ(f.recordClaimable, c.claimable) << c.progress << " " << c.contribution;
        EXPECT_EQ(f.recordText, c.text);
    }
}

TEST_F(SafeRoomFrame, ShopOffersPageKindLabelsAndPrices) {
    visitOnline(0);
    game->online.openOverlay = 6;
    OnlineClient& c = game->onlineClient;
    c.records.tessarkCredits = 950;
    // The kinds are listed by offer number and priced at 100 times the place, so O1 costs 200 and
    // O7 costs 800. Player skins appear twice for the subtitle to have a lowest price to find.
    const char* kinds[] = {"bundle", "player_skin", "weapon_skin", "decor", "title", "field_emote", "decor", "player_skin"};
    for (int i = 0; i < 8; ++i) {
        OnlineRequisitionItem item;
        item.name = "O" + std::to_string(i);
        item.rewardKind = kinds[i];
        item.priceTc = 100 * (i + 1);
        c.requisitionItems.push_back(item);
    }
    // On the shop overlay, slot 2 is the selected offer, slot 3 the tab and slot 4 the page. The
    // selection counts over the whole list, so offer 7 on page 1 is its second row, 7 - 6 = 1.
    game->online.overlayScroll = {0, 0, 1, 0, 0};
    Scene3DGLFrame f = build();
    // The lowest price of each kind on offer: player skins 200 and 800, the weapon skin 300, the bundle 100.
    EXPECT_EQ(f.overlaySubtitle, "PLAYER SKINS FROM 200 TC // WEAPON SKINS FROM 300 TC // COMPLETE BUNDLES FROM 100 TC");
    EXPECT_EQ(chosenOf(f, ControlAction::showShopTab), (std::vector<bool>{true, false}));
    EXPECT_EQ(f.onlineValue, 950);
    EXPECT_EQ(declaredRows(f, ControlAction::chooseShopOffer), (Rows{{"O0", "BUNDLE // TITLE + PLAYER + WEAPON", "100 TC"},
                                                                     {"O1", "PLAYER SKIN", "200 TC"},
                                                                     {"O2", "WEAPON SKIN", "300 TC"},
                                                                     {"O3", "BASE DECOR", "400 TC"},
                                                                     {"O4", "TITLE", "500 TC"},
                                                                     {"O5", "FIELD EMOTE", "600 TC"}}));
    EXPECT_EQ(chosenOf(f, ControlAction::chooseShopOffer), (std::vector<bool>{false, true, false, false, false, false}));
    game->online.overlayScroll = {0, 7, 7, 0, 1};
    f = build();
    EXPECT_EQ(declaredRows(f, ControlAction::chooseShopOffer),
              (Rows{{"O6", "BASE DECOR", "700 TC"}, {"O7", "PLAYER SKIN", "800 TC"}}));
    EXPECT_EQ(chosenOf(f, ControlAction::chooseShopOffer), (std::vector<bool>{false, true}));
}

TEST_F(SafeRoomFrame, SelectedShopOfferEntryAndPreview) {
    visitOnline(0);
    game->online.openOverlay = 6;
    OnlineClient& c = game->onlineClient;
    c.customization.playerSkinId = 201;
    c.customization.weaponSkinId = 304;
    c.customization.armorColor = 3;
    struct Case {
        const char* kind;
        int rewardId, bundleSkin, bundleWeapon;
        const char* title;
        const char* entryTitle;
        const char* detail;
        bool operative, weapon;
        int skin, weaponSkin, weaponKind;
    } cases[] = {
        // The panel names the kind from its key, so the entry carries the key, not the row's label.
        {"player_skin", 207, 0, 0, "", "player_skin", "ABOUT", true, false, 207, 0, 1},
        {"weapon_skin", 312, 0, 0, "", "weapon_skin", "PISTOL SKIN // ABOUT", false, true, 0, 312, 0},
        {"weapon_skin", 305, 0, 0, "", "weapon_skin", "SHOTGUN SKIN // ABOUT", false, true, 0, 305, 2},
        {"weapon_skin", 301, 0, 0, "", "weapon_skin", "RIFLE SKIN // ABOUT", false, true, 0, 301, 1},
        {"bundle", 900, 210, 0, "night_owl", "bundle", "BUNDLE // ABOUT // TITLE: night_owl", true, false, 210, 304, 1},
        {"bundle", 901, 0, 302, "", "bundle", "BUNDLE // ABOUT", true, false, 201, 302, 2},
        {"decor", 55, 0, 0, "", "decor", "ABOUT", false, false, 0, 0, 1},
    };
    game->online.overlayScroll = {0, 0, 0, 0, 0};
    for (const auto& k : cases) {
        OnlineRequisitionItem item;
        item.name = "OFFER";
        item.description = "About";  // the service's case; the panel reads capitals
        item.rewardKind = k.kind;
        item.rewardId = k.rewardId;
        item.priceTc = 450;
        item.bundlePlayerSkinId = k.bundleSkin;
        item.bundleWeaponSkinId = k.bundleWeapon;
        item.bundleTitleKey = k.title;
        // The list is replaced on each pass, so the selected index 0 is the offer of the current
        // case.
        c.requisitionItems = {item};
        const Scene3DGLFrame f = build();
        SCOPED_TRACE(std::string(k.kind) + " " + std::to_string(k.rewardId));
        EXPECT_EQ(f.entryTitle, k.entryTitle);
        EXPECT_EQ(f.entryText, "OFFER");
        EXPECT_EQ(f.entryDetail, k.detail);
        EXPECT_EQ(f.entryValues, (std::array<std::int32_t, 2>{450, k.rewardId}));
        EXPECT_EQ(f.previewVisible, k.operative);
        EXPECT_EQ(f.previewWeapon, k.weapon);
        EXPECT_EQ(f.previewSkinId, k.skin);
        EXPECT_EQ(f.previewWeaponSkin, k.weaponSkin);
        EXPECT_EQ(f.previewWeaponKind, k.weaponKind);
        // The secondary colour comes from the armor colour, index 3. It is compared only where
        // something is previewed, so the decor case leaves the look open.
        if (k.operative || k.weapon) {
            EXPECT_EQ(f.previewLook.secondaryColor, (std::array<float, 3>{65 / 255.0f, 173 / 255.0f, 107 / 255.0f}));
        }
    }
    // One offer is in the list, so index 3 selects nothing and the entry is empty.
    game->online.overlayScroll = {0, 0, 3, 0, 0};  // no such offer
    EXPECT_TRUE(build().entryText.empty());
}

TEST_F(SafeRoomFrame, CreditPackagesOnTheCreditsTab) {
    visitOnline(0);
    game->online.openOverlay = 6;
    game->online.overlayScroll = {0, 0, 0, 1, 0};
    // The second and third numbers are the credits and the bonus, and a bonus of 0 leaves out the
    // BONUS wording. The fourth is the price in hundredths: 1905 reads EUR 19.05, and 9900 keeps
    // both decimals as USD 99.00.
    game->onlineClient.tcPackages = {{1, 500, 0, 499, "sku1", "STARTER", "USD", ""},
                                     {2, 2000, 250, 1905, "sku2", "CACHE", "EUR", ""},
                                     {3, 10000, 1500, 9900, "sku3", "VAULT", "USD", ""}};
    const Scene3DGLFrame f = build();
    EXPECT_EQ(chosenOf(f, ControlAction::showShopTab), (std::vector<bool>{false, true}));
    EXPECT_EQ(declaredRows(f, ControlAction::buyCreditPackage), (Rows{{"STARTER", "500 TC", "USD 4.99"},
                                                                      {"CACHE", "2000 +250 BONUS TC", "EUR 19.05"},
                                                                      {"VAULT", "10000 +1500 BONUS TC", "USD 99.00"}}));
}

TEST_F(SafeRoomFrame, PvpOverlayModesQueueAndSeasonRows) {
    visitOnline(0);
    game->online.openOverlay = 7;
    OnlinePvpState& arena = game->onlineClient.pvp;
    // The service's own words, in its lower case at times.
    arena.seasonName = "Ember";
    arena.rankName = "vanguard";
    arena.rankPoints = 1340;
    arena.arenaMarks = 22;
    arena.wins = 9;
    arena.losses = 4;
    arena.kills = 51;
    arena.deaths = 30;
    arena.assists = 12;
    arena.mvps = 3;
    arena.captures = 6;
    arena.returns = 2;
    arena.damage = 48000;
    arena.seasonEndsAt = "in 12 days";
    // The last flag decides between EARNED and LOCKED, and also sets maxed on the row. The rank
    // and the reward's name are put in capitals, and weapon_skin is spelled out as WEAPON SKIN.
    arena.rewards = {{1, 1000, 300, "gold", "title", "Gilded", "", true}, {2, 2000, 301, "diamond", "weapon_skin", "PRISM", "", false}};
    game->pvp.queueMode = 1;
    game->pvp.queueRanked = true;
    Scene3DGLFrame f = build();
    EXPECT_EQ(f.overlayTitle, "PVP ARENA // EMBER");
    EXPECT_EQ(f.overlaySubtitle, "VANGUARD // 1340 RP // 22 ARENA MARKS");
    EXPECT_EQ(chosenOf(f, ControlAction::choosePvpMode), (std::vector<bool>{false, true}));
    EXPECT_EQ(declaredRows(f, ControlAction::toggleRankedQueue)[0][0], "RANKED");
    EXPECT_EQ(declaredRows(f, ControlAction::joinOrLeavePvpQueue)[0][0], "JOIN QUEUE");
    // These lines are drawn text and not controls, so they are read with rowCells. The two rows of
    // season numbers come first, which puts the rewards at indices 2 and 3.
    EXPECT_EQ(rowCells(f.overlayLines2), (Rows{{"W 9  L 4  K 51  D 30", "ASSISTS 12 // MVP 3", "SEASON"},
                                               {"CTF CAPTURES 6 // RETURNS 2", "DAMAGE 48000", "SEASON ENDS IN 12 DAYS"},
                                               {"GOLD // GILDED", "1000 RP // TITLE", "EARNED"},
                                               {"DIAMOND // PRISM", "2000 RP // WEAPON SKIN", "LOCKED"}}));
    ASSERT_EQ(f.overlayLines2.size(), 4u);
    EXPECT_TRUE(f.overlayLines2[2].maxed);
    EXPECT_FALSE(f.overlayLines2[3].maxed);

    game->pvp.queueMode = 0;
    game->pvp.queueRanked = false;
    // The queue button follows the service's queued flag and not the local mode or ranked choice,
    // so setting it turns JOIN QUEUE into LEAVE QUEUE.
    arena.queued = true;
    arena.queuePlayers = 7;
    f = build();
    EXPECT_EQ(chosenOf(f, ControlAction::choosePvpMode), (std::vector<bool>{true, false}));
    EXPECT_EQ(declaredRows(f, ControlAction::toggleRankedQueue)[0][0], "UNRANKED");
    EXPECT_EQ(declaredRows(f, ControlAction::joinOrLeavePvpQueue)[0][0], "LEAVE QUEUE");
}

TEST_F(SafeRoomFrame, VisitorsInTheRoomBecomeOperativeActors) {
    RemoteOnlineActor walker;
    walker.name = "KESTREL";
    walker.title = "PATHFINDER";
    walker.level = 14;
    walker.displayPos = {320.0f, 160.0f};
    walker.netPos = {322.0f, 160.0f};  // 2 units to the right: walking
    walker.aimDir = {0.0f, -1.0f};
    walker.walkPhase = 11.7f;
    walker.weaponSlot = 0;
    walker.weaponSkinId = 312;  // a pistol skin on the pistol
    walker.weaponItemType = 20;
    walker.weaponSeed = 99;
    walker.muzzleFlash = 0.25f;
    walker.playerSkinId = 204;
    // Ten palette indices: the first is the primary colour, the second the secondary one, and the
    // other eight go to paletteSlots in order.
    walker.colors = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    // Copied after the walker is complete, so the two differ only in what is set below. The walk
    // phase and pistol skin are the same, which means the stander's frame 0 and skin 0 come from
    // standing still and from the rifle slot.
    RemoteOnlineActor stander = walker;
    stander.name = "MOTH";
    stander.netPos = {321.4f, 160.0f};  // 1.4 units off: still standing
    stander.aimDir = {-1.0f, 0.0f};
    stander.weaponSlot = 1;  // the pistol skin does not fit a rifle
    RemoteOnlineActor elsewhere = walker;
    elsewhere.name = "AWAY";
    elsewhere.roomIndex = 2;
    // The actor from room 2 is placed between the others, so the check also shows that leaving it
    // out keeps the order: the walker is at 0 and the stander at 1.
    game->online.remoteActors = {walker, elsewhere, stander};

    Scene3DGLFrame f = build();
    ASSERT_EQ(f.actors.size(), 2u);
    const Actor3DGL& a = f.actors[0];
    EXPECT_EQ(a.category, 1);
    EXPECT_FLOAT_EQ(a.x, 10.0f);
    EXPECT_FLOAT_EQ(a.z, 5.0f);
    EXPECT_FLOAT_EQ(a.dirX, 0.0f);
    // The aim goes to the frame unchanged, pointing up, while the body faces the way it moves.
    // Standing, the body turns to the aim instead, as the second actor shows.
    EXPECT_FLOAT_EQ(a.dirZ, -1.0f);
    EXPECT_EQ(a.dir8, 1);  // facing right, the way it moves
    // The whole part of the walk phase 11.7 is 11, which wraps to frame 3 of the cycle.
    EXPECT_EQ(a.walkFrame, 3);
    EXPECT_EQ(a.name, "KESTREL");
    EXPECT_EQ(a.title, "PATHFINDER");
    EXPECT_EQ(a.level, 14);
    EXPECT_EQ(a.spriteState.skinId, 204);
    EXPECT_EQ(a.spriteState.weaponSlot, 0);
    EXPECT_EQ(a.spriteState.weaponSkinId, 312);
    EXPECT_EQ(a.spriteState.weaponItemType, 20);
    EXPECT_EQ(a.spriteState.weaponSeed, 99u);
    EXPECT_FLOAT_EQ(a.spriteState.muzzleFlash, 0.25f);
    EXPECT_EQ(a.look.primaryColor, (std::array<float, 3>{210 / 255.0f, 68 / 255.0f, 58 / 255.0f}));
    EXPECT_EQ(a.look.secondaryColor, (std::array<float, 3>{53 / 255.0f, 142 / 255.0f, 203 / 255.0f}));
    EXPECT_EQ(a.look.paletteSlots, (std::array<std::int32_t, 8>{3, 4, 5, 6, 7, 8, 9, 10}));

    const Actor3DGL& b = f.actors[1];
    EXPECT_EQ(b.name, "MOTH");
    EXPECT_EQ(b.dir8, 3);  // facing its aim, left
    EXPECT_EQ(b.walkFrame, 0);
    EXPECT_EQ(b.spriteState.weaponSkinId, 0);

    // The match flag alone changes the label: the same visitor's title now has ENEMY in front of
    // it.
    game->pvp.pvpMatchActive = true;
    // Assigning the new frame replaces the actor list, so the references a and b taken above must
    // not be read after this line.
    f = build();
    EXPECT_EQ(f.actors[0].title, "ENEMY // PATHFINDER");
}

}  // namespace
}  // namespace vn
