#include "game/declared_screens.h"

#include "game/entry/front_screens.h"
#include "game/social/list_screens.h"
#include "game/market/market_screens.h"
#include "game/entry/menu_screens.h"
#include "game/storage/storage_screen_controls.h"

namespace vn {

bool screenDeclaresControls(UiScreen screen) {
    return isListScreen(screen) || hasMarketControls(screen) || isMenuScreen(screen) || isFrontScreen(screen) ||
           isStorageScreen(screen);
}

}  // namespace vn
