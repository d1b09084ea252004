// Review shots of a run played on the real game object: the title, a facility room after a few
// seconds of shooting at its enemies, the backpack and skill tree over the run, and the downed
// operative. Every picture is Game::render's own frame, read back just before it is presented.
#include <gtest/gtest.h>

#include <SDL3/SDL.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>

#include "frame_png.h"
#include "game/game.h"
#include "gl_fixture.h"
#include "review_shots.h"
#include "test_support.h"

namespace vn {
namespace {

constexpr float STEP = 1.0f / 60.0f;

class RunGameShots : public ::testing::Test {
protected:
    test::TempDir home;
    test::ScopedEnv dataHome{"XDG_DATA_HOME", home.path.string()};
    test::ScopedEnv api{"VANTREL_API_URL", "http://127.0.0.1:9/vantrel/api.php"};
    test::ScopedEnv audioDriver{"SDL_AUDIO_DRIVER", "dummy"};
    std::unique_ptr<test::ScopedCwd> cwd;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<Game> game;
    std::array<bool, SDL_SCANCODE_COUNT> keys{};
    bool running = true;

    void SetUp() override {
        cwd = std::make_unique<test::ScopedCwd>(test::shotOptions().installDir);
        ASSERT_TRUE(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO)) << SDL_GetError();
        window = SDL_CreateWindow("Vantrel run shots", 1280, 720, SDL_WINDOW_RESIZABLE);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        renderer = SDL_CreateRenderer(window, nullptr);
        ASSERT_NE(renderer, nullptr) << SDL_GetError();
        game = std::make_unique<Game>(window, renderer);
    }
    void TearDown() override {
        game.reset();
        if (renderer != nullptr) SDL_DestroyRenderer(renderer);
        if (window != nullptr) SDL_DestroyWindow(window);
        SDL_Quit();
        cwd.reset();
    }

    // Renders one frame through Game::render and saves it as presented.
    void shot(const std::string& name) {
        Renderer3DGL& r = game->renderer3d;
        bool captured = false;
        std::string error;
        r.beforeSwap = [&] {
            int w = 0, h = 0;
            SDL_GetWindowSizeInPixels(r.window, &w, &h);
            captured = test::writeGlBufferPng(test::shotOptions().outDir / name, w, h, false, error);
        };
        game->render();
        r.beforeSwap = nullptr;
        EXPECT_TRUE(captured) << name << ": " << error;
    }

    void press(SDL_Scancode code) {
        SDL_Event event{};
        event.type = SDL_EVENT_KEY_DOWN;
        event.key.scancode = code;
        event.key.down = true;
        bool clickFlag = false;
        game->dispatchEvent(event, running, clickFlag);
    }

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
        for (float t = 0.0f; t < seconds; t += STEP) {
            FrameInput input;
            input.keys = keys.data();
            input.mouseView = aimAtNearestEnemy();
            input.clickFlag = true;
            game->updateFrame(STEP, input);
        }
    }
};

TEST_F(RunGameShots, TitleRunOverlaysAndDowned) {
    shot("game_title.png");

    game->beginNewGame();
    game->frontend.ui = UiScreen::InWorld;
    game->startNewRun();
    shot("game_run_insertion.png");

    game->loadWarehouseRoom(WarehouseRoom::StorageA, 0);
    press(static_cast<SDL_Scancode>(bindingFor(game->frontend.settings, KeyAction::weapon2)));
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

    press(static_cast<SDL_Scancode>(bindingFor(game->frontend.settings, KeyAction::inventory)));
    EXPECT_TRUE(game->core.inventoryOpen);
    shot("game_run_inventory.png");
    press(static_cast<SDL_Scancode>(bindingFor(game->frontend.settings, KeyAction::inventory)));

    press(SDL_SCANCODE_K);
    EXPECT_TRUE(game->combatLoadout.skillScreenOpen);
    shot("game_run_skill_tree.png");
    press(SDL_SCANCODE_K);

    game->core.playerHp = 0;
    FrameInput input;
    input.keys = keys.data();
    game->updateFrame(STEP, input);
    EXPECT_TRUE(game->playerDowned);
    shot("game_run_downed.png");
}

}  // namespace
}  // namespace vn
