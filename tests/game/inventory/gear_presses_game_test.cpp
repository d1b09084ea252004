// A press on the character panel's and the secure locker's controls, over the pack's own records
// (no game, no window): which page, side, box or cell it chooses, that only the left button works
// the tabs and the sides, that the right button on a box or a cell runs the item's context action,
// and that the STYLE tab leaves the page to the style locker's read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/audio_system.h"
#include "game/inventory/gear_controls_game.h"
#include "game/inventory/pack_context_game.h"
#include "game/rules/gear_controls.h"
#include "game/rules/pointer_hits.h"
#include "game/service/online_request_queue.h"
#include "online/online_client.h"

namespace vn {
namespace gear_presses_test {

// The records a pack context points at, as the game holds them, and what its outlets were asked.
struct PackRecords {
    OnlineClient client;
    OnlineRequestQueue queue;
    OnlineWaits waits;
    OnlineRuntimeState online;
    FrontendState frontend;
    GameplayCoreState core;
    DragState drag;
    SafeRoomUiState safeRoomUi;
    CombatLoadoutState combat;
    AudioSystem audio;  // never opened: its sounds go nowhere
    std::vector<std::string> runDiscardsOut;
    std::vector<SoundCue> sounds;
    int contextActions = 0;
    std::vector<UiControl> styleLockerOpens;

    PackContext context() {
        return PackContext{ServiceDesk{client, queue, waits, online, frontend, [](UiScreen, int) {}},
                           core,
                           drag,
                           safeRoomUi,
                           audio,
                           runDiscardsOut,
                           [this](std::vector<SoundCue>& cues) {
                               return InventoryContext{core, drag, safeRoomUi, online, combat, InventoryService{}, cues,
                                                       nullptr, nullptr, nullptr, 0, false};
                           },
                           [this] { ++contextActions; },
                           [this](const UiControl& pressed) { styleLockerOpens.push_back(pressed); },
                           [] {},
                           [](const UiControl&, SocialRequest) {},
                           nullptr};
    }
};

const UiControl* findControl(const ControlList& controls, ControlAction action, std::int64_t argument) {
    for (const UiControl& c : controls) {
        if (c.action == action && c.argument == argument) return &c;
    }
    return nullptr;
}

// The choice before each press: the loadout page showing the stash, the stash's cell 3 chosen and
// the equipment cursor on box 2 (left over from an earlier choice).
void seedLoadoutOnStash(PackRecords& r) {
    r.safeRoomUi.stationSelection = CHARACTER_PAGE_LOADOUT;
    r.safeRoomUi.stationPanelFlag = true;
    r.drag.inventoryFocus = AREA_STASH;
    r.core.inventorySelection = 3;
    r.drag.inventoryCursor = 2;
}

struct GearPress {
    const char* name;
    bool locker;  // pressed on the secure locker's list, else on the character panel's
    bool seedPackSide;  // the panel shows the pack side (its cells are on the list) rather than the stash
    ControlAction action;
    std::int64_t argument;
    bool right;
    // What the press leaves.
    bool showsStash;
    int focusArea;
    int selection;
    int cursor;
    int contextActions;
};

TEST(GearPresses, EachControlChoosesWhatItNamesAndTheRightButtonRunsTheContextAction) {
    const GearPress cases[] = {
        // The sides answer the left button only: the selection goes to the first cell, the cursor off.
        {"pack side", false, false, ControlAction::showGearSide, GEAR_SIDE_PACK, false, false, AREA_PACK, 0, -1, 0},
        {"stash side", false, false, ControlAction::showGearSide, GEAR_SIDE_STASH, false, true, AREA_STASH, 0, -1, 0},
        {"pack side, right button", false, false, ControlAction::showGearSide, GEAR_SIDE_PACK, true, true, AREA_STASH, 3, 2,
         0},
        // A box takes the focus and the cursor; the cell selection stays as it was.
        {"box", false, false, ControlAction::chooseEquipmentBox, 6, false, true, AREA_EQUIPMENT, 3, 6, 0},
        {"box, right button", false, false, ControlAction::chooseEquipmentBox, 0, true, true, AREA_EQUIPMENT, 3, 0, 1},
        // A cell of the shown side: focus, selection and no cursor.
        {"stash cell", false, false, ControlAction::chooseStashCell, 7, false, true, AREA_STASH, 7, -1, 0},
        {"stash cell, right button", false, false, ControlAction::chooseStashCell, 0, true, true, AREA_STASH, 0, -1, 1},
        {"pack cell, right button", false, true, ControlAction::choosePackCell, 11, true, false, AREA_PACK, 11, -1, 1},
        // The locker's cells: the right button selects and runs the context action.
        {"locker pack cell", true, false, ControlAction::choosePackCell, 5, false, true, AREA_PACK, 5, -1, 0},
        {"locker stash cell, right button", true, false, ControlAction::chooseStashCell, 9, true, true, AREA_STASH, 9, -1,
         1},
    };
    for (const GearPress& c : cases) {
        SCOPED_TRACE(c.name);
        PackRecords r;
        seedLoadoutOnStash(r);
        if (c.seedPackSide) {
            r.safeRoomUi.stationPanelFlag = false;
            r.drag.inventoryFocus = AREA_PACK;
        }
        const PackContext ctx = r.context();
        const ControlList controls = c.locker ? lockerControls(packViewOf(ctx)) : characterPanelControls(packViewOf(ctx));
        const UiControl* control = findControl(controls, c.action, c.argument);
        ASSERT_NE(control, nullptr);
        pressGearControl(ctx, *control, c.right);
        EXPECT_EQ(r.safeRoomUi.stationPanelFlag, c.showsStash);
        EXPECT_EQ(r.drag.inventoryFocus, c.focusArea);
        EXPECT_EQ(r.core.inventorySelection, c.selection);
        EXPECT_EQ(r.drag.inventoryCursor, c.cursor);
        EXPECT_EQ(r.contextActions, c.contextActions);
        EXPECT_EQ(r.safeRoomUi.stationSelection, CHARACTER_PAGE_LOADOUT);
        EXPECT_TRUE(r.styleLockerOpens.empty());
    }
}

TEST(GearPresses, TheStyleTabOpensTheLockerReadAndOnlyTheLeftButtonWorksTheTabs) {
    for (const bool right : {false, true}) {
        SCOPED_TRACE(right ? "right button" : "left button");
        PackRecords r;
        seedLoadoutOnStash(r);
        const PackContext ctx = r.context();
        const ControlList controls = characterPanelControls(packViewOf(ctx));
        const UiControl* style = findControl(controls, ControlAction::showCharacterPage, CHARACTER_PAGE_STYLE);
        ASSERT_NE(style, nullptr);
        pressGearControl(ctx, *style, right);
        // The page turns once the locker's look and records are read, not at the press.
        EXPECT_EQ(r.safeRoomUi.stationSelection, CHARACTER_PAGE_LOADOUT);
        ASSERT_EQ(r.styleLockerOpens.size(), right ? 0u : 1u);
        if (!right) EXPECT_EQ(r.styleLockerOpens[0].argument, CHARACTER_PAGE_STYLE);
        EXPECT_EQ(r.contextActions, 0);
        EXPECT_TRUE(r.safeRoomUi.stationPanelFlag);
        EXPECT_EQ(r.drag.inventoryFocus, AREA_STASH);
        EXPECT_EQ(r.core.inventorySelection, 3);
    }
    // Back from the style page, LOADOUT shows its page at once.
    PackRecords r;
    seedLoadoutOnStash(r);
    r.safeRoomUi.stationSelection = CHARACTER_PAGE_STYLE;
    const PackContext ctx = r.context();
    const ControlList controls = characterPanelControls(packViewOf(ctx));
    const UiControl* loadout = findControl(controls, ControlAction::showCharacterPage, CHARACTER_PAGE_LOADOUT);
    ASSERT_NE(loadout, nullptr);
    pressGearControl(ctx, *loadout, true);
    EXPECT_EQ(r.safeRoomUi.stationSelection, CHARACTER_PAGE_STYLE);
    pressGearControl(ctx, *loadout, false);
    EXPECT_EQ(r.safeRoomUi.stationSelection, CHARACTER_PAGE_LOADOUT);
    EXPECT_TRUE(r.styleLockerOpens.empty());
}

}  // namespace gear_presses_test
}  // namespace vn
