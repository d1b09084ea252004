// The interaction key in the safe room the game hosts: the station reached, its panel, focus,
// banner, sound and the scrap banked on the way.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bound_key_names.h"
#include "game/rules/safe_room/safe_room_interaction.h"
#include "game/room/station_screens.h"

namespace vn {
namespace {

struct InteractFixture {
    GameplayCoreState core;
    DragState drag;
    SafeRoomUiState ui;
    MissionRuntimeState mission;
    std::vector<OnlineModulePlacement> placements;
    std::vector<SoundCue> sounds;
    AppSettings settings = defaultSettings();
    int banked = 0;
    int bankCalls = 0;
    bool downed = false;

    void interact(Vec2 pos) {
        core.playerPos = pos;
        const SafeRoomLayout layout{placements, core.profile, 0};
        SafeRoomInteraction ctx{core, drag, ui, mission, layout, sounds, [this] {
                                    // Counted apart from the amount, because a press that banks 0
                                    // must still have asked, while the locker, workbench and
                                    // deployment pad must not ask at all.
                                    ++bankCalls;
                                    return banked;
                                },
                                downed, test::boundKeyNames(settings)};
        interactSafeRoom(ctx);
    }
};

TEST(SafeRoomInteraction, EachStationOpensItsPanelWithItsFocusAndBanner) {
    // focus and cursor are the inventory's, not the panel's own. The cursor ends at -1 except at
    // the upgrade terminal, which sets it to 0.
    struct Case {
        Vec2 pos;
        int banked;
        int panel, focus, cursor;
        std::string banner;
        float seconds;
        float volume, pitch;
        int bankCalls;
    };
    // Each press is made 40 units from the station's centre, except on the deployment pad, where
    // the operative stands at the centre. The stations that bank have a second row with an amount:
    // 0 leaves the plain banner, while 40 is named in it.
    const Case cases[] = {
        {{81.6f + 40.0f, 145.6f}, 0, 1, 1, -1, "SECURE LOCKER OPEN", 1.4f, 0.58f, 1.0f, 0},
        {{288.0f, 251.2f - 40.0f}, 0, 2, 1, -1, "WORKBENCH ONLINE - RMB MOD TO INSTALL", 1.7f, 0.58f, 1.0f, 0},
        {{544.0f, 224.0f}, 0, 6, 0, -1, "DEPLOYMENT NETWORK ONLINE", 1.4f, 0.58f, 1.0f, 0},
        {{323.2f, 86.4f + 40.0f}, 0, 5, 0, 0, "SAFE ROOM SYSTEMS ONLINE", 1.5f, 0.58f, 1.0f, 1},
        {{323.2f, 86.4f + 40.0f}, 40, 5, 0, 0, "BANKED 40 SCRAP // UPGRADE READY", 1.5f, 0.58f, 1.0f, 1},
        {{416.0f, 249.6f - 40.0f}, 0, 3, 0, -1, "FABRICATOR ONLINE", 1.4f, 0.58f, 1.0f, 1},
        {{416.0f, 249.6f - 40.0f}, 7, 3, 0, -1, "BANKED 7 SCRAP // FABRICATOR ONLINE", 1.4f, 0.58f, 1.0f, 1},
        {{160.0f, 251.2f - 40.0f}, 0, 4, 2, -1, "RESEARCH STATION ONLINE", 1.6f, 0.62f, 0.96f, 1},
        {{160.0f, 251.2f - 40.0f}, 12, 4, 2, -1, "BANKED 12 SCRAP // RESEARCH ONLINE", 1.6f, 0.62f, 0.96f, 1},
    };
    for (const Case& c : cases) {
        InteractFixture f;
        // Without fabricator level 1 and safe room level 3 the fabricator and research spots would
        // not count as stations, and their rows would find nothing.
        f.core.profile.fabricatorLevel = 1;
        f.core.profile.safeRoomLevel = 3;
        // These start away from their defaults so that a panel which forgets to reset them is
        // noticed.
        f.core.inventorySelection = 4;
        f.mission.deploySelection = 2;
        f.ui.panelFocus = 7;  // where another panel's keys left it
        f.banked = c.banked;
        f.interact(c.pos);
        SCOPED_TRACE(c.banner);
        EXPECT_EQ(f.ui.stationPanel, c.panel);
        EXPECT_TRUE(f.core.inventoryOpen);
        EXPECT_EQ(f.core.inventorySelection, 0);
        EXPECT_EQ(f.drag.inventoryFocus, c.focus);
        EXPECT_EQ(f.drag.inventoryCursor, c.cursor);
        EXPECT_EQ(f.core.statusText, c.banner);
        EXPECT_FLOAT_EQ(f.core.statusTimer, c.seconds);
        // Stops the test here if no sound was added, since the next lines read the first one.
        ASSERT_EQ(f.sounds.size(), 1u);
        EXPECT_EQ(f.sounds[0].id, Sfx::uiConfirm);
        EXPECT_FLOAT_EQ(f.sounds[0].volume, c.volume);
        EXPECT_FLOAT_EQ(f.sounds[0].pitch, c.pitch);
        EXPECT_EQ(f.bankCalls, c.bankCalls);
        if (c.panel == 6) {
            EXPECT_EQ(f.mission.deploySelection, 0);
            EXPECT_TRUE(f.mission.interactPrompted);
        }
        if (c.panel == 4) {
            EXPECT_TRUE(f.ui.researchFromStash);
            // The focus on the experiment's card, which the interact key its hint names then runs.
            ResearchPanelView view;
            view.focus = f.ui.panelFocus;
            const ControlList controls = researchControls(f.core.profile, view);
            ASSERT_GT(controls.size(), static_cast<std::size_t>(RESEARCH_OPENING_FOCUS));
            EXPECT_TRUE(controls[static_cast<std::size_t>(RESEARCH_OPENING_FOCUS)].selected);
            EXPECT_EQ(controls[static_cast<std::size_t>(RESEARCH_OPENING_FOCUS)].action, ControlAction::runExperiment);
        } else if (c.panel != 6) {
            // The stale 7 must be gone, or the new panel would open on a control chosen in another
            // one.
            EXPECT_EQ(f.ui.panelFocus, 0);
        }
    }
}

TEST(SafeRoomInteraction, NothingHappensOutOfReachOrWhileDowned) {
    InteractFixture f;
    f.interact({320.0f, 176.0f});
    EXPECT_EQ(f.ui.stationPanel, 0);
    EXPECT_FALSE(f.core.inventoryOpen);
    EXPECT_TRUE(f.sounds.empty());
    InteractFixture g;
    // The spot is the one that opens the locker in the table above, so being downed is the only
    // reason left for nothing to happen.
    g.downed = true;
    g.interact({81.6f + 40.0f, 145.6f});
    EXPECT_EQ(g.ui.stationPanel, 0);
    EXPECT_FALSE(g.core.inventoryOpen);
}

TEST(SafeRoomInteraction, WithoutAFabricatorItsSpotIsNoStation) {
    InteractFixture f;
    // At 32 units per tile the bench stands at 384, 249.6, within reach of the press at 416. It
    // answers because the missing fabricator does not, even though the press is right on its spot.
    // The second fixture keeps the bench at its default place, out of reach.
    f.placements = {OnlineModulePlacement{"workbench", 12.0f, 7.8f, 0}};  // 32 units from the fabricator spot
    f.interact({416.0f, 249.6f});
    EXPECT_EQ(f.ui.stationPanel, 2);
    InteractFixture g;
    g.interact({416.0f, 249.6f});
    EXPECT_EQ(g.ui.stationPanel, 0);
}

TEST(SafeRoomInteraction, TheWorkbenchPicksAnEquippedFirearm) {
    InteractFixture f;
    f.core.weaponSlot = 1;
    // Slot 1 is in hand but not equipped, so the bench has to move to slot 2, the only equipped
    // one. The flags and selection set below belong to an earlier visit and must be cleared.
    f.core.profile.weaponEquipped = {false, false, true};
    f.ui.workbenchFlag = {true, true};
    f.ui.workbenchSelection = 3;
    f.interact({288.0f, 251.2f - 40.0f});
    EXPECT_EQ(f.core.weaponSlot, 2);
    EXPECT_EQ(f.core.statusText, "WORKBENCH ONLINE - RMB MOD TO INSTALL");
    EXPECT_FALSE(f.ui.workbenchFlag[0]);
    EXPECT_FALSE(f.ui.workbenchFlag[1]);
    EXPECT_EQ(f.ui.workbenchSelection, 0);

    InteractFixture g;
    g.core.weaponSlot = 1;
    // With nothing equipped there is no slot to move to: the hand stays at 1 and the panel still
    // opens, but the banner tells the player what to do first.
    g.core.profile.weaponEquipped = {false, false, false};
    g.interact({288.0f, 251.2f - 40.0f});
    EXPECT_EQ(g.core.weaponSlot, 1);
    EXPECT_EQ(g.core.statusText, "WORKBENCH ONLINE - EQUIP A WEAPON IN THE TAB LOADOUT");
    EXPECT_EQ(g.ui.stationPanel, 2);

    InteractFixture rebound;
    rebound.settings = test::reboundInventoryAndInteract();
    rebound.core.profile.weaponEquipped = {false, false, false};
    rebound.interact({288.0f, 251.2f - 40.0f});
    EXPECT_EQ(rebound.core.statusText, "WORKBENCH ONLINE - EQUIP A WEAPON IN THE I LOADOUT");
}

}  // namespace
}  // namespace vn
