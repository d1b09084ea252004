// The game's members over the world loot rules: build the context, run the rule, play what it
// queued.
#include "game/game.h"
#include "game/rules/items/world_loot.h"

namespace vn {

namespace {
// Runs the world loot rules on the game's state and plays the sounds they queue. Members that make
// sounds pass a local cue list through a LootContext and play it after the rule returns, while
// spawning calls the rules directly.
void playCues(AudioSystem& audio, const std::vector<SoundCue>& cues) {
    for (const SoundCue& cue : cues) audio.play(cue.id, cue.volume, 0.0f, cue.pitch);
}
}  // namespace

void Game::spawnWorldLoot(const ItemStack& stack, Vec2 pos, float collectDelay) {
    vn::spawnWorldLoot(core, stack, pos, collectDelay);
}

void Game::populateInitialWarehouseSupplies(bool place) { vn::populateInitialWarehouseSupplies(core, place); }

void Game::spawnEnemyDrop(const Enemy& enemy) { vn::spawnEnemyDrop(core, mission, enemy); }

void Game::openLootCache(LootCache& cache) {
    std::vector<SoundCue> cues;
    // The empty last member is the loot claim callback. Only updatePickups supplies one.
    LootContext ctx{core, mission, online, combatLoadout, cues, {}};
    vn::openLootCache(ctx, cache);
    playCues(audio, cues);
    awardXp(18, "CACHE OPENED");
    setBannerLine(core, cache.name + " OPENED // EXPLOSIVES SECURED", 1.8f);
}

bool Game::collectLootItem(const ItemStack& stack) {
    std::vector<SoundCue> cues;
    LootContext ctx{core, mission, online, combatLoadout, cues, {}};
    // The result is kept so the cues can play before returning, whether or not the item was taken.
    const bool taken = vn::collectLootItem(ctx, stack);
    playCues(audio, cues);
    return taken;
}

void Game::updatePickups(float dt) {
    std::vector<SoundCue> cues;
    LootContext ctx{core, mission, online, combatLoadout, cues,
                    [this](std::int64_t id) { realtime.claimLoot(id); }};
    vn::updatePickups(ctx, dt);
    playCues(audio, cues);
}

}  // namespace vn
