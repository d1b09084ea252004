// The menu screens that declare their controls, whichever family declares them (the list
// screens, the market, the front screens, the menus, the storage screens): the current screen's list for the frame,
// and a press on its selected control. Keys, pointer presses and the drawing all come here, so
// no screen is told apart from another in more than one place.
#include "game/entry/front_screens_game.h"
#include "game/game.h"
#include "game/social/list_screens_game.h"
#include "game/market/online_market_game.h"
#include "game/entry/front_screens.h"
#include "game/social/list_screens.h"
#include "game/market/market_screens.h"
#include "game/rules/menu_screens.h"
#include "game/storage/storage_screen_controls.h"
#include "game/storage/online_storage_game.h"

namespace vn {

ControlList Game::screenControls() const {
    const UiScreen screen = frontend.ui;
    if (isListScreen(screen)) return listScreenControlsOf(socialViewOf(*this));
    if (hasMarketControls(screen)) return marketScreenControlsOf(onlineClient, online, waits, frontend);
    if (isMenuScreen(screen)) return menuScreenControls();
    if (isFrontScreen(screen)) return frontScreenControlsOf(*this);
    if (isStorageScreen(screen)) return storageScreenControlsOf(storageStateOf(*this));
    return {};
}

void Game::pressScreenControl(bool& running, std::optional<float> pointerX) {
    const UiScreen screen = frontend.ui;
    if (isListScreen(screen)) {
        pressListScreenControl(socialContextOf(*this));
    } else if (hasMarketControls(screen)) {
        pressMarketScreenControl(marketContextOf(*this));
    } else if (isMenuScreen(screen)) {
        pressMenuScreenControl(running, pointerX);  // a slider's track reads where it was pressed
    } else if (isFrontScreen(screen)) {
        pressFrontScreenControl(*this, running);
    } else if (isStorageScreen(screen)) {
        pressStorageScreenControl(storageContextOf(*this));
    }
    syncTextInput();  // onto a text field or off one
}

}  // namespace vn
