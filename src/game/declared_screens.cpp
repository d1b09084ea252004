#include "game/declared_screens.h"

#include <array>

#include "game/entry/front_screens.h"
#include "game/entry/front_screens_game.h"
#include "game/entry/menu_screens.h"
#include "game/entry/menu_screens_game.h"
#include "game/game.h"
#include "game/market/market_screens.h"
#include "game/market/online_market_game.h"
#include "game/requests/online_status_game.h"
#include "game/rules/online/online_status.h"
#include "game/rules/screens/ui_rules.h"
#include "game/social/list_screens.h"
#include "game/social/list_screens_game.h"
#include "game/social/social_list_frame_game.h"
#include "game/storage/online_storage_game.h"
#include "game/storage/storage_screen_controls.h"

namespace vn {
namespace {

// The front screens: the title, the account, the operative bay and the online hub.
ControlList frontControls(const Game& g) { return frontScreenControlsOf(entryScreensViewOf(g)); }

GameStep pressFront(Game& g, bool& running, std::optional<float>) {
    pressFrontScreenControl(entryContextOf(g), running);
    return {};
}

void fillFront(Game& g, Ui3DGLFrame& frame) {
    if (g.frontend.ui == UiScreen::Title) {
        frame.screen = screenNumber(UiScreen::Title);
        frame.controls = frontControls(g);
        return;
    }
    g.fillOnlineEntryUiFrame(frame);
}

// The menus: the settings, credits, pause and warnings, the player and friend cards and the
// room's own menu.
ControlList menuControls(const Game& g) { return menuScreenControlsOf(entryScreensViewOf(g)); }

GameStep pressMenu(Game& g, bool& running, std::optional<float> pointerX) {
    pressMenuScreenControl(entryContextOf(g), running, pointerX);
    return {};
}

void fillMenu(Game& g, Ui3DGLFrame& frame) {
    const UiScreen screen = g.frontend.ui;
    if (screen >= UiScreen::ContinueRun && screen <= UiScreen::ConfirmAbandonRun) {
        frame.screen = static_cast<std::uint8_t>(screenNumber(screen));
        // The pause menu's leave to the bay or its QUIT, and the warning a mission's QUIT or leave
        // is answered on, say what they wait for there; a settings screen says when the file was
        // not written.
        if (screen == UiScreen::Pause || screen == UiScreen::ConfirmAbandonRun ||
            (screen >= UiScreen::Settings && screen <= UiScreen::SettingsGameplay)) {
            frame.onlineStatus = onlineScreenStatusNow(g.online, g.waits, screen, g.shownPanels());
        }
    } else if (screen == UiScreen::OnlineSafeRoom) {
        g.fillOnlineStorageUiFrame(frame);
    } else {  // the player and friend cards
        fillSocialListFrame(frame, screenNumber(screen), g.frontend.uiSelection, g.onlineClient, g.online, g.waits);
    }
    frame.controls = menuControls(g);
}

// The list screens: channels, players, friends, safe-room access and the party.
ControlList listControls(const Game& g) { return listScreenControlsOf(socialViewOf(g)); }

GameStep pressList(Game& g, bool&, std::optional<float>) {
    pressListScreenControl(socialContextOf(g));
    return {};
}

void fillList(Game& g, Ui3DGLFrame& frame) {
    const UiScreen screen = g.frontend.ui;
    // Channels and players are drawn as the online hub's list dialogs.
    if (screen == UiScreen::Channels || screen == UiScreen::Players) {
        g.fillOnlineEntryUiFrame(frame);
    } else {
        fillSocialListFrame(frame, screenNumber(screen), g.frontend.uiSelection, g.onlineClient, g.online, g.waits);
    }
    frame.controls = listControls(g);
}

// The market's screens and the dropbox.
ControlList marketControls(const Game& g) {
    return marketScreenControlsOf(g.onlineClient, g.online, g.waits, g.frontend);
}

GameStep pressMarket(Game& g, bool&, std::optional<float>) { return pressMarketScreenControl(marketContextOf(g)); }

GameStep stepMarketStepper(Game& g, int delta) { return stepMarketScreenControl(marketContextOf(g), delta); }

void fillMarket(Game& g, Ui3DGLFrame& frame) {
    // The dropbox is drawn with the room's own screens.
    if (g.frontend.ui == UiScreen::SafeRoomDropbox) {
        g.fillOnlineStorageUiFrame(frame);
    } else {
        g.fillOnlineMarketUiFrame(frame);
    }
}

// Secure storage and the workbench.
ControlList storageControls(const Game& g) { return storageScreenControlsOf(storageStateOf(g)); }

GameStep pressStorage(Game& g, bool&, std::optional<float>) {
    pressStorageScreenControl(storageContextOf(g));
    return {};
}

void fillStorage(Game& g, Ui3DGLFrame& frame) { g.fillOnlineStorageUiFrame(frame); }

constexpr std::array<ScreenFamily, 5> SCREEN_FAMILIES{{
    {isListScreen, listControls, pressList, fillList, nullptr},
    {hasMarketControls, marketControls, pressMarket, fillMarket, stepMarketStepper},
    {isMenuScreen, menuControls, pressMenu, fillMenu, nullptr},
    {isFrontScreen, frontControls, pressFront, fillFront, nullptr},
    {isStorageScreen, storageControls, pressStorage, fillStorage, nullptr},
}};

}  // namespace

const ScreenFamily* screenFamilyOf(UiScreen screen) {
    for (const ScreenFamily& family : SCREEN_FAMILIES) {
        if (family.owns(screen)) return &family;
    }
    return nullptr;
}

bool screenDeclaresControls(UiScreen screen) { return screenFamilyOf(screen) != nullptr; }

}  // namespace vn
