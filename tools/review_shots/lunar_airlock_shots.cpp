// Review shots of the outpost's airlock on the real game object, played offline: the insertion
// point with the objective line and the way mark toward the hatch, the hatch in reach with its
// prompt, and REGOLITH STORAGE past the cycled hatch. The walk follows the way mark as a player
// would, firing at what comes near.
#include <gtest/gtest.h>

#include <SDL3/SDL.h>

#include <array>
#include <memory>
#include <string>

#include "frame_60hz.h"
#include "game_fixture.h"
#include "game_frame_shot.h"
#include "lunar_airlock_walk.h"
#include "review_shots.h"

namespace vn {
namespace {

class LunarAirlockShots : public ::testing::Test {
protected:
    test::GameFixture fx{test::OnlineService::unreachable, GameDisplay::window};
    std::unique_ptr<Game>& game = fx.game;
    std::array<bool, SDL_SCANCODE_COUNT> keys{};

    void SetUp() override { ASSERT_TRUE(fx.start("Vantrel airlock shots", test::shotOptions().installDir)); }
    void shot(const std::string& name) { test::shotGameFrame(*game, name); }
    std::size_t key(KeyAction a) const { return static_cast<std::size_t>(fx.bound(a)); }
    void idleFrame() {
        keys = {};
        FrameInput input;
        input.keys = keys.data();
        game->updateFrame(test::FRAME_60HZ, input);
    }

    // One frame: the keys toward the way mark, the trigger on an enemy near enough to matter.
    void frameFollowingTheMark() {
        Scene3DGLFrame hud;
        game->fillFacilityHudFrame(hud);
        for (KeyAction a : {KeyAction::moveUp, KeyAction::moveDown, KeyAction::moveLeft, KeyAction::moveRight}) {
            keys[key(a)] = false;
        }
        if (hud.wayMarkShown) test::holdKeysTowardMark(keys, *game, hud.wayMarkAngleDeg);
        const GameplayCoreState& core = game->core;
        keys[key(KeyAction::reload)] = core.magAmmo[static_cast<std::size_t>(core.weaponSlot)] == 0;
        FrameInput input;
        input.keys = keys.data();
        input.mouseView = core.playerPos + Vec2{120.0f, 0.0f} - game->camera;
        for (const Enemy& e : core.enemies) {
            if (e.alive && length(e.pos - core.playerPos) < 200.0f && core.world.lineClear(core.playerPos, e.pos)) {
                input.mouseView = e.pos - game->camera;
                input.clickFlag = true;
                break;
            }
        }
        game->updateFrame(test::FRAME_60HZ, input);
    }
};

TEST_F(LunarAirlockShots, WayOnThroughTheHatch) {
    test::deployOfflineToTheOutpost(*game, [this] { idleFrame(); });
    ASSERT_EQ(game->mission.missionId, "lunar_outpost");
    for (int i = 0; i < 30; ++i) frameFollowingTheMark();
    shot("lunar_airlock_way_mark.png");

    const std::string cycle = game->keyName(KeyAction::interact) + " CYCLE LUNAR AIRLOCK";
    for (int i = 0; i < 60 * 120 && game->interactionPrompt() != cycle && !game->playerDowned; ++i) {
        frameFollowingTheMark();
    }
    keys = {};
    shot("lunar_airlock_hatch_prompt.png");
    fx.press(fx.bound(KeyAction::interact));
    for (int i = 0; i < 60 * 10 && game->mission.room == 0; ++i) idleFrame();
    for (int i = 0; i < 40; ++i) idleFrame();
    EXPECT_EQ(game->mission.room, 1);
    shot("lunar_regolith_storage.png");
}

}  // namespace
}  // namespace vn
