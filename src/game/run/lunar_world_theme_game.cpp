// The game's hold on the room grid: the lunar re-theme of the room now in the world.
#include "game/game.h"
#include "game/rules/lunar_theme.h"

namespace vn {

void Game::applyLunarWorldTheme(WarehouseRoom room) { vn::applyLunarWorldTheme(core.world, room); }

}  // namespace vn
