// Review shots of a run played on the real game object: the title, a facility room after a few
// seconds of shooting at its enemies, the backpack and skill tree over the run, and the downed
// operative. Every picture is Game::render's own frame, read back just before it is presented.
#include <gtest/gtest.h>

#include <SDL3/SDL.h>

#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "frame_60hz.h"
#include "game_fixture.h"
#include "game_frame_shot.h"
#include "review_shots.h"

namespace vn {
namespace {

class RunGameShots : public ::testing::Test {
protected:
    test::GameFixture fx{test::OnlineService::unreachable, GameDisplay::window};
    std::unique_ptr<Game>& game = fx.game;
    std::array<bool, SDL_SCANCODE_COUNT> keys{};

    void SetUp() override { ASSERT_TRUE(fx.start("Vantrel run shots", test::shotOptions().installDir)); }

    void shot(const std::string& name) { test::shotGameFrame(*game, name); }

    // The view point of the living enemy nearest the operative, or straight ahead when none is left.
    Vec2 aimAtNearestEnemy() const {
        const GameplayCoreState& core = game->core;
        float best = std::numeric_limits<float>::max();
        Vec2 target = core.playerPos + Vec2{120.0f, 0.0f};
        for (const Enemy& e : core.enemies) {
            if (!e.alive) continue;
            const float d = length(e.pos - core.playerPos);
            if (d < best) {
                best = d;
                target = e.pos;
            }
        }
        return target - game->camera;
    }

    // Steps the run at 60 Hz with the trigger held on the nearest enemy.
    void playFiring(float seconds) {
        test::playGameFrames(*game, seconds, [&] {
            FrameInput input;
            input.keys = keys.data();
            input.mouseView = aimAtNearestEnemy();
            input.clickFlag = true;
            return input;
        });
    }
};

TEST_F(RunGameShots, TitleRunOverlaysAndDowned) {
    shot("game_title.png");

    game->beginNewGame();
    game->frontend.ui = UiScreen::InWorld;
    game->startNewRun();
    shot("game_run_insertion.png");

    game->loadWarehouseRoom(WarehouseRoom::StorageA, 0);
    fx.press(fx.bound(KeyAction::weapon2));
    playFiring(0.4f);
    shot("game_run_firing.png");
    // Walk in towards the room's enemies, still firing, so that they close in.
    const auto moveRight = static_cast<SDL_Scancode>(bindingFor(game->frontend.settings, KeyAction::moveRight));
    for (int i = 1; i <= 6; ++i) {
        keys[moveRight] = i <= 3;
        playFiring(0.5f);
        shot("game_run_fight_" + std::to_string(i) + ".png");
    }
    keys[moveRight] = false;

    fx.press(fx.bound(KeyAction::inventory));
    EXPECT_TRUE(game->core.inventoryOpen);
    shot("game_run_inventory.png");
    fx.press(fx.bound(KeyAction::inventory));

    fx.press(SDL_SCANCODE_K);
    EXPECT_TRUE(game->combatLoadout.skillScreenOpen);
    shot("game_run_skill_tree.png");
    fx.press(SDL_SCANCODE_RETURN);  // invest: the result shows on the screen's own strip
    shot("game_run_skill_tree_invested.png");
    fx.press(SDL_SCANCODE_K);

    // The same pack and tree with INVENTORY on I and INTERACT on Q: the hints name those keys.
    AppSettings& settings = game->frontend.settings;
    const AppSettings before = settings;
    settings.bindings[static_cast<std::size_t>(KeyAction::inventory)] = SDL_SCANCODE_I;
    settings.bindings[static_cast<std::size_t>(KeyAction::interact)] = SDL_SCANCODE_Q;
    fx.press(SDL_SCANCODE_I);
    shot("game_run_inventory_rebound.png");
    fx.press(SDL_SCANCODE_I);
    fx.press(SDL_SCANCODE_K);
    shot("game_run_skill_tree_rebound.png");
    fx.press(SDL_SCANCODE_K);
    settings = before;

    game->core.playerHp = 0;
    FrameInput input;
    input.keys = keys.data();
    game->updateFrame(test::FRAME_60HZ, input);
    EXPECT_TRUE(game->playerDowned);
    shot("game_run_downed.png");
}

}  // namespace
}  // namespace vn
