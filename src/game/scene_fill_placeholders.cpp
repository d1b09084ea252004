// Members that fill the run and safe-room scene frames, whose rules arrive with frame building.
// Each body here is the least that keeps the game sound until then.
#include "game/game.h"

namespace vn {

// Placeholder: the run scene fills come with frame building.
// Placeholder: see above.
void Game::fillFacilityHudFrame(Scene3DGLFrame&) {}


}  // namespace vn

namespace vn {

// Placeholder: the prompt comes with frame building; no prompt.
std::string Game::interactionPrompt() const { return {}; }

// Placeholder: panel items come with frame building; an empty cell.
GameInventoryItem3DGL Game::makeSafeRoomPanelItem(const ItemStack&, bool selected) {
    GameInventoryItem3DGL item;
    item.selected = selected;
    return item;
}

// Placeholder: stat lines come with frame building; none.
void Game::fillSafeRoomItemStats(GameInventoryItem3DGL&, const ItemStack&) {}

// Placeholder: see above.
void Game::fillHudItemStats(GameInventoryItem3DGL&, const ItemStack&) {}


}  // namespace vn
