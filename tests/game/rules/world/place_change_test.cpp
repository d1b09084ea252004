// What a place leaves behind: whichever place the player goes to, every panel, overlay and card
// of the last one is closed and its per-run timers stopped. Only the own room keeps the return
// summary (its arrival card), and only signing out drops the chat draft.
#include <gtest/gtest.h>

#include "core/panel_codes.h"
#include "game/rules/world/place_change.h"

namespace vn {
namespace {

// Fills the state of a place with open panels, cards and running timers, then leaves it for each
// possible destination and checks what is left. The fixture's constructor makes the mess,
// leaveFor() passes all of it to leavePlaceBehind as one PlaceState, and the test reads the
// outcome back from the fixture's own fields. One table row per destination states the few things
// that may differ; everything else must be reset alike for each of them.
struct PlaceFixture {
    GameplayCoreState core;
    CombatLoadoutState combat;
    DragState drag;
    OnlineRuntimeState online;
    SafeRoomUiState safeRoomUi;
    PvpRuntimeState pvp;
    bool downed = false;

    // The values are chosen to differ from the reset ones checked later, so a field that
    // leavePlaceBehind forgets shows up as a failure. A new field to be cleared needs a line here
    // as well as a check in the test.
    PlaceFixture() {
        core.inventoryOpen = true;
        core.inventorySelection = 5;
        drag.inventoryFocus = 2;
        drag.inventoryCursor = 4;
        drag.dragging = true;
        safeRoomUi.stationPanel = PANEL_DEPLOYMENT;
        safeRoomUi.salvageArmIndex = 3;
        safeRoomUi.salvageArmExpiryMs = 90000;
        combat.skillScreenOpen = true;
        safeRoomUi.builderActive = true;
        safeRoomUi.builderPlacing = true;
        safeRoomUi.builderPlaceKind = 2;
        safeRoomUi.builderPlacementValid = true;
        safeRoomUi.builderPaintDrag = true;
        online.openOverlay = PANEL_OVERLAY_SOCIAL;
        online.chatEntryOpen = true;
        online.chatInput = "on my way";
        online.characterCreateOpen = true;
        online.characterNameInput = "KESTREL";
        pvp.pvpHudToggle = true;
        downed = true;
        online.downedGiveUpSeconds = 2.5f;
        online.homeTripFailed = true;
        online.homeTripError = "SAFE ROOM VISIT ERROR";
        drag.bunkerReturnPending = true;
        combat.shieldRebootTimer = 3.0f;
        combat.shieldTimer = 1.2f;
        core.reloading = true;
        core.reloadTimer = 0.6f;
        core.reloadSlot = 1;
        core.reloadAmount = 20;
        core.burnTimer = 2.0f;
        core.burnTick = 0.3f;
        core.toxicTimer = 4.0f;
        core.toxicTick = 0.2f;
    }
    void leaveFor(Place entering) {
        // PlaceState has to refer to these members rather than hold copies, including the plain
        // downed flag, because the test looks at the fixture after the call.
        PlaceState state{core, combat, drag, online, safeRoomUi, pvp, downed};
        leavePlaceBehind(state, entering);
    }
};

TEST(PlaceChange, EveryPlaceStartsWithNothingOfTheLastOneOpen) {
    struct Case {
        const char* name;
        Place entering;
        // Stands for bunkerReturnPending, which survives only on the way to the own safe room.
        bool summaryKept;
        // Covers three fields together: the chat draft, the typed character name and the open
        // character creation screen. Signing out and losing the session share one row and clear
        // them all.
        bool accountKept;
        bool chatFolded;  // the field of a mission or a match is not covered by the chat
    } cases[] = {
        {"the own safe room", Place::OwnSafeRoom, true, true, false},
        {"a visit", Place::Visit, false, true, false},
        {"a co-op mission", Place::CoopMission, false, true, true},
        {"an arena match", Place::ArenaMatch, false, true, true},
        {"the operative bay", Place::OperativeBay, false, true, false},
        {"signed out or the session lost", Place::SignedOut, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh fixture for each row, since one call already clears the state and the next row
        // would have nothing left to prove.
        PlaceFixture f;
        f.leaveFor(c.entering);
        // Panels and overlays.
        EXPECT_FALSE(f.core.inventoryOpen);
        EXPECT_EQ(f.core.inventorySelection, 0);
        EXPECT_EQ(f.drag.inventoryFocus, 0);
        // -1 means that nothing is selected. Zero would be a valid position, so cursor, salvage
        // arm and reload slot all reset to -1 while the focus goes back to 0.
        EXPECT_EQ(f.drag.inventoryCursor, -1);
        EXPECT_FALSE(f.drag.dragging);
        EXPECT_EQ(f.safeRoomUi.stationPanel, PANEL_NONE);
        EXPECT_EQ(f.safeRoomUi.salvageArmIndex, -1);
        EXPECT_EQ(f.safeRoomUi.salvageArmExpiryMs, 0u);
        EXPECT_FALSE(f.combat.skillScreenOpen);
        EXPECT_FALSE(f.safeRoomUi.builderActive);
        EXPECT_FALSE(f.safeRoomUi.builderPlacing);
        EXPECT_EQ(f.safeRoomUi.builderPlaceKind, 0);
        EXPECT_FALSE(f.safeRoomUi.builderPlacementValid);
        EXPECT_FALSE(f.safeRoomUi.builderPaintDrag);
        EXPECT_EQ(f.online.openOverlay, PANEL_OVERLAY_NONE);
        // The chat entry closes everywhere, yet its text is kept unless the account is left, so a
        // half-written message survives a change of place.
        EXPECT_FALSE(f.online.chatEntryOpen);
        EXPECT_FALSE(f.pvp.pvpHudToggle);
        // Cards.
        EXPECT_FALSE(f.downed);
        EXPECT_EQ(f.online.downedGiveUpSeconds, 0.0f);
        EXPECT_FALSE(f.online.homeTripFailed);
        EXPECT_TRUE(f.online.homeTripError.empty());
        EXPECT_EQ(f.drag.bunkerReturnPending, c.summaryKept);
        // Per-run timers.
        EXPECT_EQ(f.combat.shieldRebootTimer, 0.0f);
        EXPECT_EQ(f.combat.shieldTimer, 0.0f);
        // An interrupted reload is dropped whole: flag, timer, slot and amount. A leftover amount
        // of 20 could otherwise be credited in the next place.
        EXPECT_FALSE(f.core.reloading);
        EXPECT_EQ(f.core.reloadTimer, 0.0f);
        EXPECT_EQ(f.core.reloadSlot, -1);
        EXPECT_EQ(f.core.reloadAmount, 0);
        EXPECT_EQ(f.core.burnTimer, 0.0f);
        EXPECT_EQ(f.core.toxicTimer, 0.0f);
        // What belongs to the account.
        EXPECT_EQ(f.online.chatInput, c.accountKept ? "on my way" : "");
        EXPECT_EQ(f.online.characterNameInput, c.accountKept ? "KESTREL" : "");
        EXPECT_EQ(f.online.characterCreateOpen, c.accountKept);
        // The constructor never sets this flag, so the two rows that expect it folded, co-op and
        // arena, show that leaving turns it on.
        EXPECT_EQ(f.online.chatPanelHidden, c.chatFolded);
    }
}

}  // namespace
}  // namespace vn
