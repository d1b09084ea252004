// The game's member over the in-world key and fire-button rule: it turns the SDL event into the
// rule's event and binds the hooks to the game's members.
#include "game/entry/menu_screens_game.h"
#include "game/game.h"
#include "game/social/party_invite_card_game.h"
#include "game/room/safe_room_overlays_game.h"
#include "game/room/room_hud_controls_game.h"
#include "game/inventory/inventory_game.h"
#include "game/rules/world/gameplay_input.h"
#include "game/run/mission_context_game.h"
#include "game/room/safe_room_panel_controls_game.h"
#include "game/room/station_screens_game.h"
#include "game/room/economy_game.h"
#include "game/room/station_context_game.h"

namespace vn {

namespace {

// Translates key presses and mouse buttons going down or up. Any other event, a key release
// included, leaves the result at its default values.
GameplayInputEvent gameplayEventOf(const SDL_Event& event) {
    GameplayInputEvent e;
    if (event.type == SDL_EVENT_KEY_DOWN) {
        e.kind = GameplayEventKind::KeyDown;
        // A plain cast with no table between, so the numbers of Scancode have to agree with SDL's.
        e.scancode = static_cast<Scancode>(event.key.scancode);
        e.repeat = event.key.repeat;
    } else if (event.type == SDL_EVENT_MOUSE_BUTTON_DOWN || event.type == SDL_EVENT_MOUSE_BUTTON_UP) {
        e.kind = event.type == SDL_EVENT_MOUSE_BUTTON_DOWN ? GameplayEventKind::ButtonDown : GameplayEventKind::ButtonUp;
        e.button = event.button.button;
    }
    return e;
}

}  // namespace

// The rule reaches the game through the hooks and the context alone. Both are built anew for each
// event and end with this call, so the captured pointer to the game cannot outlive it.
void Game::handleGameplayInput(const SDL_Event& event, bool& clickFlag) {
    GameplayInputHooks hooks;
    hooks.openPause = [this] { setUi(UiScreen::Pause, 0); };
    hooks.closeTopPanel = [this] { return closeTopPanel(); };
    hooks.askToLeaveMatch = [this] { askBeforeLeaving(serviceDeskOf(*this), false); };
    hooks.selectDeploymentDifficulty = [this](int d) { selectDeploymentDifficulty(d); };
    hooks.stepDeploymentWorld = [this](int step) { stepDeploymentMapWorld(stationContextOf(*this), step); };
    hooks.pressDeployButton = [this] { pressDeploymentMapDeploy(stationContextOf(*this)); };
    hooks.salvageSelectedWorkbenchItem = [this] { salvageSelectedWorkbenchItem(); };
    hooks.movePanelFocus = [this](int step) { movePanelFocus(stationContextOf(*this), step); };
    hooks.movePanelFocusInRow = [this](int step) { movePanelFocusInRow(stationContextOf(*this), step); };
    // Two steps in one hook: the press returns what should follow, and actOnStep carries it out.
    // Dropping the outer call would lose that result.
    hooks.pressPanelFocus = [this] { actOnStep(pressPanelFocus(stationContextOf(*this))); };
    hooks.readOnlinePack = [this] { readPackOnService(roomContextOf(*this)); };
    hooks.closeSafeRoomPanels = [this] { closePanelsAndOverlay(roomContextOf(*this)); };
    hooks.interact = [this] { interact(); };
    hooks.useMedkit = [this] { useMedkit(); };
    hooks.selectWeapon = [this](int slot) { selectWeapon(slot); };
    hooks.meleeAttack = [this] { meleeAttack(); };
    hooks.cycleAvailableGrenade = [this] { cycleAvailableGrenade(); };
    hooks.throwGrenade = [this] { throwGrenade(); };
    // Bound to the run card rather than to the member that is also named confirm.
    hooks.confirm = [this] { pressRunCardKey(missionContextOf(*this)); };  // the card's key
    hooks.inventoryMove = [this](int dx, int dy) { inventoryMove(dx, dy); };
    hooks.playSound = [this](Sfx sfx, float volume, float pan, float pitch) { audio.play(sfx, volume, pan, pitch); };

    // The values are matched by position, and several neighbours are plain conditions, so two
    // swapped by mistake could still compile. Keep the order in step with GameplayInputContext.
    // The conditions are worked out here, before the rule runs, so they describe the state before
    // any hook has changed it. The hooks are moved in and must not be used afterwards.
    GameplayInputContext ctx{core,
                             combatLoadout,
                             drag,
                             safeRoomUi,
                             mission,
                             pvp,
                             frontend.settings,
                             playerDowned,
                             online.onlineSafeRoomActive && signedInWithCharacter(onlineClient),
                             overlayTakesKeys(roomContextOf(*this)),
                             std::move(hooks),
                             inviteTakesKeys(panelOrder(), shownPanels()),
                             topBarTakesKeys(roomContextOf(*this))};
    // The qualifier picks the free function; without it the name would resolve to this member,
    // which takes other arguments. The click flag goes by reference, so what the rule writes to it
    // reaches the caller.
    vn::handleGameplayInput(ctx, gameplayEventOf(event), clickFlag);
}

}  // namespace vn
