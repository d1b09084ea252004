// In-world keys and the fire button: the ordered key table, fixed keys against bindings, one action
// per press (quick melee on a fixed key excepted), the station panels' keys, the inventory toggle
// and the exotic slot.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/rules/world/gameplay_input.h"
#include "game/inventory/gear_controls.h"
#include "game/rules/safe_room/safe_room_interaction.h"

namespace vn {
namespace {

struct InputFixture {
    GameplayCoreState core;
    CombatLoadoutState combat;
    DragState drag;
    SafeRoomUiState safeRoomUi;
    MissionRuntimeState mission;
    PvpRuntimeState pvp;
    AppSettings settings = defaultSettings();
    bool downed = false;
    bool onlineVisit = false;
    bool overlayKeys = false;
    bool fireHeld = false;
    std::function<bool()> closeTopPanel;  // none: Esc closes the pack alone
    std::vector<std::string> calls;

    GameplayInputContext context() {
        GameplayInputHooks h;
        auto record = [this](std::string name) { return [this, name] { calls.push_back(name); }; };
        h.openPause = record("pause");
        h.closeTopPanel = closeTopPanel;
        h.askToLeaveMatch = record("askToLeaveMatch");
        h.selectDeploymentDifficulty = [this](int d) { calls.push_back("difficulty(" + std::to_string(d) + ")"); };
        h.stepDeploymentWorld = [this](int step) { calls.push_back("world(" + std::to_string(step) + ")"); };
        h.pressDeployButton = record("deploy");
        h.salvageSelectedWorkbenchItem = record("salvage");
        h.movePanelFocus = [this](int step) { calls.push_back("focus(" + std::to_string(step) + ")"); };
        h.movePanelFocusInRow = [this](int step) { calls.push_back("beside(" + std::to_string(step) + ")"); };
        h.pressPanelFocus = record("pressFocus");
        h.readOnlinePack = record("readPack");
        h.interact = record("interact");
        h.useMedkit = record("medkit");
        h.selectWeapon = [this](int s) { calls.push_back("weapon(" + std::to_string(s) + ")"); };
        h.meleeAttack = record("melee");
        h.cycleAvailableGrenade = record("cycleGrenade");
        h.throwGrenade = record("throwGrenade");
        h.confirm = record("confirm");
        h.inventoryMove = [this](int dx, int dy) {
            calls.push_back("move(" + std::to_string(dx) + "," + std::to_string(dy) + ")");
        };
        h.playSound = [this](Sfx s, float, float, float) { calls.push_back("sound(" + std::to_string(int(s)) + ")"); };
        return GameplayInputContext{core, combat, drag, safeRoomUi, mission, pvp, settings, downed, onlineVisit, overlayKeys, h};
    }

    void press(Scancode code, bool repeat = false) {
        GameplayInputContext ctx = context();
        handleGameplayInput(ctx, GameplayInputEvent{GameplayEventKind::KeyDown, code, repeat, 0}, fireHeld);
    }
    void button(GameplayEventKind kind, int b) {
        GameplayInputContext ctx = context();
        handleGameplayInput(ctx, GameplayInputEvent{kind, 0, false, b}, fireHeld);
    }
    Scancode bound(KeyAction a) const { return bindingFor(settings, a); }
    void openPanel(int panel) {
        core.sceneMode = SceneMode::SafeRoom;
        core.inventoryOpen = true;
        safeRoomUi.stationPanel = panel;
    }
};

using Calls = std::vector<std::string>;

TEST(GameplayKeys, EachKeyRunsItsAction) {
    InputFixture f;
    struct Case {
        Scancode code;
        const char* call;
    };
    const std::vector<Case> cases{
        {f.bound(KeyAction::interact), "interact"},   {f.bound(KeyAction::medkit), "medkit"},
        {f.bound(KeyAction::weapon1), "weapon(0)"},   {f.bound(KeyAction::weapon2), "weapon(1)"},
        {f.bound(KeyAction::weapon3), "weapon(2)"},   {f.bound(KeyAction::quickMelee), "melee"},
        {scancode::v, "cycleGrenade"},                {scancode::g, "throwGrenade"},
        {scancode::enter, "confirm"},                 {scancode::keypadEnter, "confirm"},
        {scancode::left, "move(-1,0)"},               {scancode::right, "move(1,0)"},
        {scancode::up, "move(0,-1)"},                 {scancode::down, "move(0,1)"},
    };
    for (const Case& c : cases) {
        f.calls.clear();
        f.press(c.code);
        EXPECT_EQ(f.calls, Calls{c.call}) << c.code;
    }
}

// The reload key's press is kept for the next frame's weapon step, whatever the key does after;
// its repeats keep nothing, and an open station panel takes the key instead.
TEST(GameplayKeys, TheReloadKeysPressIsKeptForTheNextFrame) {
    InputFixture f;
    const Scancode reload = f.bound(KeyAction::reload);
    f.press(reload, true);
    EXPECT_FALSE(f.core.reloadPressed) << "a repeat";
    f.press(reload);
    EXPECT_TRUE(f.core.reloadPressed);
    EXPECT_TRUE(f.calls.empty());

    InputFixture panel;
    panel.openPanel(PANEL_UPGRADE);
    panel.press(panel.bound(KeyAction::reload));
    EXPECT_FALSE(panel.core.reloadPressed);
}

TEST(GameplayKeys, RepeatsAreIgnored) {
    InputFixture f;
    f.press(f.bound(KeyAction::flashlight), true);
    f.press(f.bound(KeyAction::interact), true);
    f.press(scancode::escape, true);
    EXPECT_TRUE(f.core.flashlightOn);
    EXPECT_TRUE(f.calls.empty());
}

TEST(GameplayKeys, FixedKeysStayWhateverTheBindings) {
    InputFixture f;
    // Move every bound action onto other keys: V, G and 4 keep their actions.
    setBinding(f.settings, KeyAction::quickMelee, scancode::h, true);
    setBinding(f.settings, KeyAction::weapon1, scancode::num3, true);
    EXPECT_EQ(gameplayKeyAction(f.settings, scancode::v, false), GameplayAction::CycleGrenade);
    EXPECT_EQ(gameplayKeyAction(f.settings, scancode::g, false), GameplayAction::ThrowGrenade);
    EXPECT_EQ(gameplayKeyAction(f.settings, scancode::num4, false), GameplayAction::ExoticSlot);
    // A bound action never moves them either: binding weapon 1 to G leaves V and 4 alone.
    setBinding(f.settings, KeyAction::weapon1, scancode::g, true);
    EXPECT_EQ(gameplayKeyAction(f.settings, scancode::v, false), GameplayAction::CycleGrenade);
    EXPECT_EQ(gameplayKeyAction(f.settings, scancode::num4, false), GameplayAction::ExoticSlot);
}

TEST(GameplayKeys, AKeyBoundAndFixedRunsOnlyTheFirstRow) {
    InputFixture f;
    setBinding(f.settings, KeyAction::flashlight, scancode::v, true);
    f.press(scancode::v);
    EXPECT_FALSE(f.core.flashlightOn);
    EXPECT_EQ(f.calls, Calls{"sound(" + std::to_string(int(Sfx::flashlightOff)) + ")"});  // no grenade cycle

    f.calls.clear();
    setBinding(f.settings, KeyAction::interact, scancode::enter, true);
    f.press(scancode::enter);
    EXPECT_EQ(f.calls, Calls{"interact"});  // no confirm
}

TEST(GameplayKeys, KeyFourAlsoSwingsWhenQuickMeleeIsBoundToIt) {
    InputFixture f;
    setBinding(f.settings, KeyAction::quickMelee, scancode::num4, true);
    f.fireHeld = true;
    f.press(scancode::num4);
    EXPECT_EQ(f.core.statusText, "EXOTIC SLOT EMPTY");
    EXPECT_EQ(f.calls, Calls{"melee"});
    EXPECT_FALSE(f.fireHeld);
}

TEST(GameplayKeys, QuickMeleeOnAFixedKeyAlsoRunsThatKey) {
    // The swing does not take the press away from the grenade, confirm and arrow keys: a
    // downed operative with quick melee on Return must still be able to recover.
    struct Case {
        Scancode code;
        const char* follow;
    };
    const std::vector<Case> cases{
        {scancode::enter, "confirm"},      {scancode::keypadEnter, "confirm"}, {scancode::v, "cycleGrenade"},
        {scancode::g, "throwGrenade"},     {scancode::left, "move(-1,0)"},     {scancode::down, "move(0,1)"},
    };
    for (const Case& c : cases) {
        InputFixture f;
        setBinding(f.settings, KeyAction::quickMelee, c.code, true);
        f.fireHeld = true;
        f.press(c.code);
        EXPECT_EQ(f.calls, (Calls{"melee", c.follow})) << c.code;
        EXPECT_FALSE(f.fireHeld) << c.code;
    }
}

TEST(GameplayKeys, EscapeClosesTheInventoryBeforeItPauses) {
    InputFixture f;
    f.core.inventoryOpen = true;
    f.drag.inventoryFocus = 2;
    f.fireHeld = true;
    f.press(scancode::escape);
    EXPECT_FALSE(f.core.inventoryOpen);
    EXPECT_EQ(f.drag.inventoryFocus, 0);
    EXPECT_TRUE(f.calls.empty());
    EXPECT_TRUE(f.fireHeld);
    f.press(scancode::escape);
    EXPECT_EQ(f.calls, Calls{"pause"});
    EXPECT_FALSE(f.fireHeld);
}

// With a closer of the open panels, Esc pauses only when it finds nothing open to close.
TEST(GameplayKeys, EscapePausesOnlyWhenNoPanelIsLeftToClose) {
    InputFixture f;
    int openPanels = 2;
    f.closeTopPanel = [&openPanels] { return openPanels-- > 0; };
    f.press(scancode::escape);
    f.press(scancode::escape);
    EXPECT_TRUE(f.calls.empty());
    f.press(scancode::escape);
    EXPECT_EQ(f.calls, Calls{"pause"});
}

// F8 asks before leaving the match, as the pause menu's leave entry does; outside a match it is
// no key at all.
TEST(GameplayKeys, F8AsksToLeaveOnlyAPvpMatch) {
    InputFixture f;
    f.press(scancode::f8);
    EXPECT_TRUE(f.calls.empty());
    f.pvp.pvpMatchActive = true;
    f.fireHeld = true;
    f.press(scancode::f8);
    EXPECT_EQ(f.calls, Calls{"askToLeaveMatch"});
    EXPECT_FALSE(f.fireHeld);
}

TEST(GameplayKeys, FireButtonSetsAndClearsFireHeld) {
    InputFixture f;
    f.button(GameplayEventKind::ButtonDown, 3);
    EXPECT_FALSE(f.fireHeld);
    f.button(GameplayEventKind::ButtonDown, FIRE_BUTTON);
    EXPECT_TRUE(f.fireHeld);
    f.button(GameplayEventKind::ButtonUp, 3);
    EXPECT_TRUE(f.fireHeld);
    f.button(GameplayEventKind::ButtonUp, FIRE_BUTTON);
    EXPECT_FALSE(f.fireHeld);
}

// The deployment map's keys are those its hints name: Up and Down choose the mission before or
// after, Left and Right step the difficulty, Enter and the interact key deploy. It takes every
// key, Tab too, which does nothing there.
TEST(StationPanelKeys, DeploymentTerminal) {
    InputFixture f;
    f.openPanel(PANEL_DEPLOYMENT);
    f.mission.deployDifficulty = 1;
    f.mission.deploySelection = 2;
    const bool light = f.core.flashlightOn;
    f.press(scancode::right);
    f.press(scancode::left);
    f.press(scancode::down);
    f.press(scancode::up);
    f.press(scancode::tab);
    f.press(scancode::enter);
    f.press(scancode::keypadEnter);
    f.press(f.bound(KeyAction::interact));
    f.press(f.bound(KeyAction::flashlight));  // the open panel takes every key
    EXPECT_EQ(f.calls, (Calls{"difficulty(2)", "difficulty(0)", "world(1)", "world(-1)", "deploy", "deploy", "deploy"}));
    EXPECT_EQ(f.core.flashlightOn, light);
}

// The panels whose keys walk their control list. The upgrade grid, the research station and the
// workbench take every key: the arrows and Tab move the focus, Enter and the interact key press the focused
// control, X salvages on the workbench's gear alone. The character panel, on either page, the
// locker and the fabricator take only the keys that walk their list: the world's other keys reach the table and the
// pack key closes the pack.
TEST(StationPanelKeys, PanelKeysWalkTheirControls) {
    InputFixture keys;
    const Scancode interact = keys.bound(KeyAction::interact);
    const Scancode flashlight = keys.bound(KeyAction::flashlight);
    const Scancode medkit = keys.bound(KeyAction::medkit);
    constexpr bool BLUEPRINTS = true;
    struct Case {
        int panel;
        bool blueprints;
        int page;
        Scancode key;
        Calls calls;
    };
    const int loadout = CHARACTER_PAGE_LOADOUT;
    const Case cases[] = {
        {PANEL_UPGRADE, false, loadout, scancode::up, {"focus(-1)"}},
        {PANEL_UPGRADE, false, loadout, scancode::left, {"focus(-1)"}},
        {PANEL_UPGRADE, false, loadout, scancode::down, {"focus(1)"}},
        {PANEL_UPGRADE, false, loadout, scancode::right, {"focus(1)"}},
        {PANEL_UPGRADE, false, loadout, scancode::tab, {"focus(1)"}},
        {PANEL_UPGRADE, false, loadout, scancode::enter, {"pressFocus"}},
        {PANEL_UPGRADE, false, loadout, scancode::keypadEnter, {"pressFocus"}},
        {PANEL_UPGRADE, false, loadout, interact, {"pressFocus"}},
        {PANEL_UPGRADE, false, loadout, flashlight, {}},
        {PANEL_RESEARCH, false, loadout, scancode::up, {"focus(-1)"}},
        {PANEL_RESEARCH, false, loadout, scancode::left, {"focus(-1)"}},
        {PANEL_RESEARCH, false, loadout, scancode::down, {"focus(1)"}},
        {PANEL_RESEARCH, false, loadout, scancode::right, {"focus(1)"}},
        {PANEL_RESEARCH, false, loadout, scancode::tab, {"focus(1)"}},
        {PANEL_RESEARCH, false, loadout, scancode::enter, {"pressFocus"}},
        {PANEL_RESEARCH, false, loadout, scancode::keypadEnter, {"pressFocus"}},
        {PANEL_RESEARCH, false, loadout, interact, {"pressFocus"}},
        {PANEL_RESEARCH, false, loadout, scancode::x, {}},
        {PANEL_RESEARCH, false, loadout, flashlight, {}},
        {PANEL_WORKBENCH, false, loadout, scancode::x, {"salvage"}},
        {PANEL_WORKBENCH, false, loadout, scancode::down, {"focus(1)"}},
        {PANEL_WORKBENCH, false, loadout, interact, {"pressFocus"}},
        {PANEL_WORKBENCH, BLUEPRINTS, loadout, scancode::x, {}},
        {PANEL_WORKBENCH, BLUEPRINTS, loadout, scancode::up, {"focus(-1)"}},
        {PANEL_WORKBENCH, BLUEPRINTS, loadout, scancode::tab, {"focus(1)"}},
        {PANEL_WORKBENCH, BLUEPRINTS, loadout, scancode::enter, {"pressFocus"}},
        {PANEL_WORKBENCH, BLUEPRINTS, loadout, flashlight, {}},
        {PANEL_CHARACTER, false, loadout, scancode::down, {"focus(1)"}},
        {PANEL_CHARACTER, false, loadout, scancode::left, {"focus(-1)"}},
        {PANEL_CHARACTER, false, loadout, scancode::enter, {"pressFocus"}},
        {PANEL_CHARACTER, false, loadout, interact, {"pressFocus"}},
        {PANEL_CHARACTER, false, loadout, medkit, {"medkit"}},
        {PANEL_CHARACTER, false, CHARACTER_PAGE_STYLE, scancode::down, {"focus(1)"}},
        {PANEL_CHARACTER, false, CHARACTER_PAGE_STYLE, scancode::up, {"focus(-1)"}},
        {PANEL_CHARACTER, false, CHARACTER_PAGE_STYLE, scancode::right, {"focus(1)"}},
        {PANEL_CHARACTER, false, CHARACTER_PAGE_STYLE, scancode::enter, {"pressFocus"}},
        {PANEL_CHARACTER, false, CHARACTER_PAGE_STYLE, interact, {"pressFocus"}},
        {PANEL_CHARACTER, false, CHARACTER_PAGE_STYLE, medkit, {"medkit"}},
        {PANEL_FABRICATOR, false, loadout, scancode::up, {"focus(-1)"}},
        {PANEL_FABRICATOR, false, loadout, scancode::down, {"focus(1)"}},
        // Its columns stand side by side: Left and Right go across them, and Tab walks on.
        {PANEL_FABRICATOR, false, loadout, scancode::left, {"beside(-1)"}},
        {PANEL_FABRICATOR, false, loadout, scancode::right, {"beside(1)"}},
        {PANEL_FABRICATOR, false, loadout, scancode::tab, {"focus(1)"}},
        {PANEL_FABRICATOR, false, loadout, scancode::enter, {"pressFocus"}},
        {PANEL_FABRICATOR, false, loadout, interact, {"pressFocus"}},
        {PANEL_FABRICATOR, false, loadout, medkit, {"medkit"}},
        {PANEL_LOCKER, false, loadout, scancode::up, {"focus(-1)"}},
        {PANEL_LOCKER, false, loadout, scancode::keypadEnter, {"pressFocus"}},
        {PANEL_LOCKER, false, loadout, medkit, {"medkit"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "panel " << c.panel << (c.blueprints ? " blueprints" : "") << " page "
                                          << c.page << " key " << c.key);
        InputFixture f;
        f.openPanel(c.panel);
        f.safeRoomUi.workbenchFlag[1] = c.blueprints;
        f.safeRoomUi.stationSelection = c.page;
        const bool light = f.core.flashlightOn;
        f.press(c.key);
        EXPECT_EQ(f.calls, c.calls);
        EXPECT_EQ(f.core.flashlightOn, light);
        EXPECT_TRUE(f.core.inventoryOpen);
    }
    // The pack key (Tab unless rebound) closes the pack over the panels that show it.
    for (const int panel : {PANEL_CHARACTER, PANEL_LOCKER}) {
        InputFixture f;
        f.openPanel(panel);
        f.press(f.bound(KeyAction::inventory));
        EXPECT_FALSE(f.core.inventoryOpen) << panel;
        EXPECT_TRUE(f.calls.empty()) << panel;
    }
}

// The room's overlay on top takes the keys that walk its list; the others still reach the table,
// and the pack key opens the pack.
TEST(StationPanelKeys, TheOverlayOnTopTakesTheWalkingKeys) {
    InputFixture keys;
    const struct {
        Scancode key;
        Calls calls;
    } cases[] = {
        {scancode::up, {"focus(-1)"}},
        {scancode::left, {"focus(-1)"}},
        {scancode::down, {"focus(1)"}},
        {scancode::right, {"focus(1)"}},
        {scancode::enter, {"pressFocus"}},
        {scancode::keypadEnter, {"pressFocus"}},
        {keys.bound(KeyAction::interact), {"pressFocus"}},
        {keys.bound(KeyAction::medkit), {"medkit"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        InputFixture f;
        f.core.sceneMode = SceneMode::SafeRoom;
        f.overlayKeys = true;
        f.press(c.key);
        EXPECT_EQ(f.calls, c.calls);
        EXPECT_FALSE(f.core.inventoryOpen);
    }
    InputFixture f;
    f.core.sceneMode = SceneMode::SafeRoom;
    f.overlayKeys = true;
    f.press(f.bound(KeyAction::inventory));
    EXPECT_TRUE(f.core.inventoryOpen);
    EXPECT_TRUE(f.calls.empty());
}

TEST(StationPanelKeys, OnlyWithTheirPanelOpen) {
    InputFixture f;
    f.core.sceneMode = SceneMode::SafeRoom;
    f.safeRoomUi.stationPanel = PANEL_DEPLOYMENT;
    f.core.inventoryOpen = false;
    f.press(scancode::enter);
    EXPECT_EQ(f.calls, Calls{"confirm"});
    // A key a panel does not walk with leaves the table in charge.
    f.calls.clear();
    f.openPanel(PANEL_FABRICATOR);
    f.press(scancode::v);
    EXPECT_EQ(f.calls, Calls{"cycleGrenade"});
    // Outside the safe room no panel takes keys.
    f.calls.clear();
    f.openPanel(PANEL_DEPLOYMENT);
    f.core.sceneMode = SceneMode::Run;
    f.press(scancode::enter);
    EXPECT_EQ(f.calls, Calls{"confirm"});
}

TEST(InventoryKey, TogglesTheScoreboardInAPvpMatch) {
    InputFixture f;
    f.pvp.pvpMatchActive = true;
    f.fireHeld = true;
    f.press(f.bound(KeyAction::inventory));
    EXPECT_TRUE(f.pvp.pvpHudToggle);
    EXPECT_FALSE(f.core.inventoryOpen);
    EXPECT_FALSE(f.fireHeld);
}

TEST(InventoryKey, OpensAndClosesUnlessDowned) {
    InputFixture f;
    f.downed = true;
    f.press(f.bound(KeyAction::inventory));
    EXPECT_FALSE(f.core.inventoryOpen);

    f.downed = false;
    f.core.sceneMode = SceneMode::SafeRoom;
    f.safeRoomUi.stationPanel = PANEL_RESEARCH;
    f.core.inventorySelection = 5;
    f.press(f.bound(KeyAction::inventory));
    EXPECT_TRUE(f.core.inventoryOpen);
    EXPECT_EQ(f.safeRoomUi.stationPanel, PANEL_NONE);
    EXPECT_EQ(f.drag.inventoryFocus, 1);
    EXPECT_EQ(f.drag.inventoryCursor, -1);
    EXPECT_EQ(f.core.inventorySelection, 0);
    EXPECT_TRUE(f.calls.empty());  // not an online visit: no refresh

    f.press(f.bound(KeyAction::inventory));
    EXPECT_FALSE(f.core.inventoryOpen);
    EXPECT_EQ(f.drag.inventoryFocus, 0);
}

// An item held when the pack closes goes back: no drag outlives the pack, by either key.
TEST(InventoryKey, ClosingThePackEndsTheDrag) {
    const struct {
        const char* key;
        bool escape;
    } cases[] = {{"escape", true}, {"pack key", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        InputFixture f;
        f.core.inventoryOpen = true;
        f.drag.dragging = true;
        f.drag.dragPressed = true;
        f.drag.dragTargetValid = true;
        f.drag.selectedSlot = 3;
        f.drag.dragSourceArea = 1;
        f.drag.dragSourceIndex = 3;
        f.press(c.escape ? scancode::escape : f.bound(KeyAction::inventory));
        EXPECT_FALSE(f.core.inventoryOpen);
        EXPECT_FALSE(f.drag.dragging);
        EXPECT_FALSE(f.drag.dragPressed);
        EXPECT_FALSE(f.drag.dragTargetValid);
        EXPECT_EQ(f.drag.selectedSlot, -1);
        EXPECT_EQ(f.drag.dragSourceArea, 0);
    }
}

// The pack opens at once and asks for the service's inventory; the answer comes on a later frame.
TEST(InventoryKey, OnlineVisitOpensAtOnceAndAsksForTheInventory) {
    InputFixture f;
    f.core.sceneMode = SceneMode::SafeRoom;
    f.onlineVisit = true;
    const std::string banner = f.core.statusText;
    f.press(f.bound(KeyAction::inventory));
    EXPECT_EQ(f.calls, Calls{"readPack"});
    EXPECT_TRUE(f.core.inventoryOpen);
    EXPECT_EQ(f.core.statusText, banner);
}

TEST(ExoticSlotKey, BannersInAndOutOfPvp) {
    struct Case {
        bool pvp;
        int exotic;
        float ammo;
        const char* text;
        float seconds;
        bool selected;
    };
    for (const Case c : {Case{false, -1, 0.0f, "EXOTIC SLOT EMPTY", 1.2f, false},
                         Case{false, 0, 0.0f, "PULSE CANNON READY", 1.3f, true},
                         Case{false, 1, 0.0f, "LASER CANNON READY", 1.3f, true},
                         Case{false, 2, 0.0f, "FLAMETHROWER READY", 1.3f, true},
                         Case{true, -1, 0.0f, "PVP // FIND AN EXOTIC SPAWN", 1.2f, false},
                         Case{true, 1, 62.7f, "ARENA EXOTIC // 62%", 1.3f, true}}) {
        InputFixture f;
        f.pvp.pvpMatchActive = c.pvp;
        f.core.profile.exoticIndex = c.pvp ? 1 : c.exotic;
        f.pvp.pvpExotic = c.pvp ? c.exotic : -1;
        f.pvp.pvpExoticAmmo = c.ammo;
        f.combat.exoticSelected = c.pvp && c.exotic < 0;  // deselected by an empty arena slot
        f.combat.pulseCharge = 0.4f;
        f.core.attackAnim = 0.2f;
        f.press(scancode::num4);
        EXPECT_EQ(f.core.statusText, c.text);
        EXPECT_FLOAT_EQ(f.core.statusTimer, c.seconds) << c.text;
        EXPECT_EQ(f.combat.exoticSelected, c.selected) << c.text;
        if (!c.pvp && c.selected) {
            EXPECT_FLOAT_EQ(f.combat.pulseCharge, 0.0f);
            EXPECT_FLOAT_EQ(f.core.attackAnim, 0.0f);
        }
    }
}

TEST(FlashlightKey, TogglesWithItsSound) {
    InputFixture f;
    f.press(f.bound(KeyAction::flashlight));
    EXPECT_FALSE(f.core.flashlightOn);
    f.press(f.bound(KeyAction::flashlight));
    EXPECT_TRUE(f.core.flashlightOn);
    EXPECT_EQ(f.calls, (Calls{"sound(" + std::to_string(int(Sfx::flashlightOff)) + ")",
                              "sound(" + std::to_string(int(Sfx::flashlightOn)) + ")"}));
}

}  // namespace
}  // namespace vn
