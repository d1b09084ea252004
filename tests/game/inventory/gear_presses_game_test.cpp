// A press on the character panel's and the secure locker's controls, over the pack's own records
// (no game, no window): which page, side, box or cell it chooses, that only the left button works
// the tabs and the sides, that the right button on a box or a cell runs the item's context action,
// and that the STYLE tab leaves the page to the style locker's read.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "audio/audio_system.h"
#include "game/inventory/gear_controls_game.h"
#include "game/inventory/inventory_game.h"
#include "game/inventory/pack_context_game.h"
#include "game/inventory/gear_controls.h"
#include "game/rules/items/pointer_hits.h"
#include "game/service/online_request_queue.h"
#include "online/online_client.h"

namespace vn {
namespace gear_presses_test {

// The records a pack context points at, as the game holds them, and the item requests it sent.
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
    std::function<std::uint64_t()> nowMs = [] { return std::uint64_t{0}; };
    bool playerDowned = false;
    std::vector<InventoryRequest> itemRequests;  // sent, their answers held in pendingAnswers
    std::vector<InventoryAnswered> pendingAnswers;

    PackContext context() {
        return PackContext{ServiceDesk{client, queue, waits, online, frontend, [](UiScreen, int) {}},
                           core,
                           drag,
                           safeRoomUi,
                           combat,
                           audio,
                           runDiscardsOut,
                           nowMs,
                           playerDowned,
                           [this](const InventoryRequest& request, InventoryAnswered answered) {
                               itemRequests.push_back(request);
                               pendingAnswers.push_back(std::move(answered));
                               return true;
                           },
                           [] { return true; }};
    }
};

const UiControl* findControl(const ControlList& controls, ControlAction action, std::int64_t argument) {
    for (const UiControl& c : controls) {
        if (c.action == action && c.argument == argument) return &c;
    }
    return nullptr;
}

// The character panel's control with action and argument, as the frame lists it now.
std::optional<UiControl> characterPanelControl(const PackContext& ctx, ControlAction action, std::int64_t argument) {
    const ControlList controls = characterPanelControls(packViewOf(ctx));
    const UiControl* found = findControl(controls, action, argument);
    if (found == nullptr) return std::nullopt;
    return *found;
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
        const GameStep step = pressGearControl(ctx, *control, c.right);
        EXPECT_EQ(r.safeRoomUi.stationPanelFlag, c.showsStash);
        EXPECT_EQ(r.drag.inventoryFocus, c.focusArea);
        EXPECT_EQ(r.core.inventorySelection, c.selection);
        EXPECT_EQ(r.drag.inventoryCursor, c.cursor);
        EXPECT_EQ(step.kind, c.contextActions == 1 ? GameStepKind::itemContextAction : GameStepKind::none);
        EXPECT_EQ(r.safeRoomUi.stationSelection, CHARACTER_PAGE_LOADOUT);
    }
}

TEST(GearPresses, TheStyleTabOpensTheLockerReadAndOnlyTheLeftButtonWorksTheTabs) {
    for (const bool right : {false, true}) {
        SCOPED_TRACE(right ? "right button" : "left button");
        PackRecords r;
        seedLoadoutOnStash(r);
        const PackContext ctx = r.context();
        const std::optional<UiControl> style =
            characterPanelControl(ctx, ControlAction::showCharacterPage, CHARACTER_PAGE_STYLE);
        ASSERT_TRUE(style.has_value());
        const GameStep step = pressGearControl(ctx, *style, right);
        // The page turns once the locker's look and records are read, not at the press.
        EXPECT_EQ(r.safeRoomUi.stationSelection, CHARACTER_PAGE_LOADOUT);
        ASSERT_EQ(step.kind, right ? GameStepKind::none : GameStepKind::openStyleLocker);
        if (!right) EXPECT_EQ(step.pressed.argument, CHARACTER_PAGE_STYLE);
        EXPECT_TRUE(r.safeRoomUi.stationPanelFlag);
        EXPECT_EQ(r.drag.inventoryFocus, AREA_STASH);
        EXPECT_EQ(r.core.inventorySelection, 3);
    }
    // Back from the style page, LOADOUT shows its page at once.
    PackRecords r;
    seedLoadoutOnStash(r);
    r.safeRoomUi.stationSelection = CHARACTER_PAGE_STYLE;
    const PackContext ctx = r.context();
    const std::optional<UiControl> loadout =
        characterPanelControl(ctx, ControlAction::showCharacterPage, CHARACTER_PAGE_LOADOUT);
    ASSERT_TRUE(loadout.has_value());
    EXPECT_EQ(pressGearControl(ctx, *loadout, true).kind, GameStepKind::none);
    EXPECT_EQ(r.safeRoomUi.stationSelection, CHARACTER_PAGE_STYLE);
    EXPECT_EQ(pressGearControl(ctx, *loadout, false).kind, GameStepKind::none);
    EXPECT_EQ(r.safeRoomUi.stationSelection, CHARACTER_PAGE_LOADOUT);
}

// A drop between the pack and the stash of the own online room asks the service to move the item
// by its id; the answer, taken in a context built when it is in, rebuilds the profile from the
// service's records and says where the item went, or says the move failed.
TEST(PackItemMoves, AMoveInTheOnlineRoomIsAskedOfTheServiceAndItsAnswerTakenLater) {
    struct Move {
        const char* name;
        InventoryArea from;
        InventoryArea to;
        const char* location;  // where the request puts the item
        bool agreed;
        const char* banner;
    };
    const Move cases[] = {
        {"pack to stash", InventoryArea::Pack, InventoryArea::Stash, "stash", true, "ITEM STORED IN SECURE STASH"},
        {"stash to pack", InventoryArea::Stash, InventoryArea::Pack, "inventory", true, "ITEM MOVED TO FIELD PACK"},
        {"refused", InventoryArea::Pack, InventoryArea::Stash, "stash", false, "STORAGE ERROR // "},
    };
    for (const Move& c : cases) {
        SCOPED_TRACE(c.name);
        PackRecords r;
        r.core.sceneMode = SceneMode::SafeRoom;
        r.online.onlineSafeRoomActive = true;
        ItemStack stack;
        stack.type = ItemType::combatMedkit;
        stack.count = 1;
        stack.uuid = "item-7";
        ItemStack scrap;
        scrap.count = 5;
        r.core.profile.pack = {scrap, scrap};
        r.core.profile.stash = {scrap, scrap};
        std::vector<ItemStack>& from = c.from == InventoryArea::Pack ? r.core.profile.pack : r.core.profile.stash;
        std::vector<ItemStack>& to = c.to == InventoryArea::Pack ? r.core.profile.pack : r.core.profile.stash;
        from[1] = stack;
        r.core.inventorySelection = 1;
        // The service's records once it moved the item: only it, where the request puts it.
        OnlineInventoryItem moved;
        moved.uuid = "item-7";
        moved.type = static_cast<std::int32_t>(ItemType::combatMedkit);
        moved.location = c.location;
        r.client.inventory = {moved};
        const PackContext ctx = r.context();
        ASSERT_TRUE(transferInventoryItem(ctx, c.from, 1, c.to));
        ASSERT_EQ(r.itemRequests.size(), 1u);
        EXPECT_EQ(r.itemRequests[0].ask, InventoryAsk::move);
        EXPECT_EQ(r.itemRequests[0].itemUuid, "item-7");
        EXPECT_EQ(r.itemRequests[0].location, c.location);
        // Nothing moves before the service agrees.
        EXPECT_EQ(from[1].uuid, "item-7");
        EXPECT_EQ(r.core.inventorySelection, 1);

        r.client.lastError = c.agreed ? "" : "item locked";
        answerInventoryRequest(ctx, r.pendingAnswers[0], c.agreed, 0);
        // Agreed, the profile is rebuilt from the service's records; refused, it stays as it was.
        if (c.agreed) {
            ASSERT_EQ(to.size(), 1u);
            EXPECT_EQ(to[0].uuid, "item-7");
        } else {
            ASSERT_EQ(from.size(), 2u);
            EXPECT_EQ(from[1].uuid, "item-7");
        }
        EXPECT_EQ(r.core.statusText.rfind(c.banner, 0), 0u) << r.core.statusText;
        if (c.agreed) EXPECT_EQ(r.core.inventorySelection, 0);
    }
}

}  // namespace gear_presses_test
}  // namespace vn
