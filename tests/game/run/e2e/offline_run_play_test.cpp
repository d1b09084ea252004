// A whole offline run played on the real game object at a fixed step, with synthetic keys, aim
// and trigger: a new game, the walk to the deployment pad, the deployment, the fight through the
// insertion bay, the door to storage, a downed operative recovering with Enter, and the bunker's
// settlement of the run pack, in memory and in the data folder. A loaded game takes its field
// pack into a run where the enemies bring the operative down without a shot fired.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include <SDL3/SDL.h>

#include "core/profile.h"
#include "frame_60hz.h"
#include "game/game.h"
#include "game/rules/safe_room/safe_room_interaction.h"
#include "game/rules/safe_room/safe_room_layout.h"
#include "../../e2e/game_fixture.h"
#include "lunar_airlock_walk.h"
#include "test_support.h"

namespace vn {
namespace {

namespace fs = std::filesystem;

using test::FRAME_60HZ;
constexpr float TILE = static_cast<float>(World::TILE_SIZE);

// Experience a kill is worth, by enemy type, with the elite bonus.
int killXp(const Enemy& e) {
    int xp = 0;
    switch (static_cast<EnemyType>(e.type)) {
        case EnemyType::Infested: xp = 24; break;
        case EnemyType::Runner: xp = 30; break;
        case EnemyType::Spitter: xp = 36; break;
        case EnemyType::Stalker: xp = 42; break;
        case EnemyType::Brute: xp = 70; break;
        case EnemyType::Crawler: xp = 10; break;
        case EnemyType::CrawlerNest: xp = 95; break;
        case EnemyType::Warden: xp = 360; break;
        default: break;
    }
    if (e.eliteTier > 0) xp += 12 + 4 * e.eliteTier;
    return xp;
}

// Level and experience a fresh operative reaches with this much experience earned.
std::pair<int, int> levelAfter(int earned) {
    int level = 1;
    int xp = earned;
    while (level < 50) {
        const int need = 220 + 62 * (level - 1) + 3 * (level - 1) * (level - 1);
        if (xp < need) break;
        xp -= need;
        ++level;
    }
    if (level == 50) xp = 0;
    return {level, xp};
}

Vec2 tileCentreOf(int x, int y) { return {(x + 0.5f) * TILE, (y + 0.5f) * TILE}; }

std::string fileText(const fs::path& path) { return test::readFile(path); }

class OfflineRunPlay : public ::testing::Test {
protected:
    test::GameFixture fx{test::OnlineService::fake};
    test::FakeOnlineService& service = *fx.service;
    std::unique_ptr<Game>& game = fx.game;
    bool& fireHeld = fx.clickFlag;
    std::array<bool, SDL_SCANCODE_COUNT> keys{};
    Vec2 aimAt;  // world point under the pointer
    float elapsed = 0.0f;

    // Kill bookkeeping: which enemies of the current room were seen alive, and what died.
    int trackedRoom = -1;
    std::vector<bool> seenAlive;
    int killExperience = 0;
    int kills = 0;

    void SetUp() override {
        fireHeld = false;
        ASSERT_TRUE(fx.start("Vantrel offline run test"));
    }

    int bound(KeyAction action) const { return fx.bound(action); }
    void press(int scancode) { fx.press(scancode); }

    void releaseMovement() {
        for (KeyAction a : {KeyAction::moveUp, KeyAction::moveDown, KeyAction::moveLeft, KeyAction::moveRight}) {
            keys[static_cast<std::size_t>(bound(a))] = false;
        }
    }
    // Holds the movement keys that lead toward target; a dead zone keeps the walk from dithering.
    void steerToward(Vec2 target, float deadZone = 3.0f) {
        releaseMovement();
        const Vec2 d = target - game->core.playerPos;
        if (d.x > deadZone) keys[static_cast<std::size_t>(bound(KeyAction::moveRight))] = true;
        if (d.x < -deadZone) keys[static_cast<std::size_t>(bound(KeyAction::moveLeft))] = true;
        if (d.y > deadZone) keys[static_cast<std::size_t>(bound(KeyAction::moveDown))] = true;
        if (d.y < -deadZone) keys[static_cast<std::size_t>(bound(KeyAction::moveUp))] = true;
    }

    // One frame of the loop at the fixed step: the pointer as the view sees it, the held keys and
    // the held trigger, then the update and the kill bookkeeping.
    void frame() {
        FrameInput input;
        input.keys = keys.data();
        input.mouseView = aimAt - game->camera;
        input.clickFlag = fireHeld;
        fx.step(FRAME_60HZ, input);
        elapsed += FRAME_60HZ;
        trackKills();
    }

    void trackKills() {
        if (game->core.sceneMode != SceneMode::Run) return;
        if (game->mission.room != trackedRoom) {
            trackedRoom = game->mission.room;
            seenAlive.clear();
        }
        const std::vector<Enemy>& enemies = game->core.enemies;
        if (seenAlive.size() > enemies.size()) seenAlive.clear();  // the room was rebuilt
        seenAlive.resize(enemies.size(), false);
        for (std::size_t i = 0; i < enemies.size(); ++i) {
            if (enemies[i].alive) {
                seenAlive[i] = true;
            } else if (seenAlive[i]) {
                seenAlive[i] = false;
                killExperience += killXp(enemies[i]);
                ++kills;
            }
        }
    }

    bool standable(int x, int y) const {
        if (x < 0 || y < 0 || x >= World::WIDTH || y >= World::HEIGHT) return false;
        return game->core.world.canStand(tileCentreOf(x, y), 10.0f);
    }

    // The next tile centre on a shortest walk over free tiles toward goal (tiles), or the goal
    // point itself once the operative stands on the goal tile or no walk exists.
    Vec2 nextWaypoint(int goalX, int goalY, Vec2 goalPoint) const {
        const Vec2 p = game->core.playerPos;
        const int sx = static_cast<int>(p.x / TILE);
        const int sy = static_cast<int>(p.y / TILE);
        if (sx == goalX && sy == goalY) return goalPoint;
        std::vector<int> from(World::TILES, -2);
        std::deque<int> queue;
        const int start = World::index(sx, sy);
        from[static_cast<std::size_t>(start)] = -1;
        queue.push_back(start);
        const int goal = World::index(goalX, goalY);
        while (!queue.empty()) {
            const int at = queue.front();
            queue.pop_front();
            if (at == goal) break;
            const int x = at % World::WIDTH;
            const int y = at / World::WIDTH;
            const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
            for (const auto& s : steps) {
                const int nx = x + s[0];
                const int ny = y + s[1];
                const int n = World::index(nx, ny);
                if (nx < 0 || ny < 0 || nx >= World::WIDTH || ny >= World::HEIGHT) continue;
                if (from[static_cast<std::size_t>(n)] != -2) continue;
                if (n != goal && !standable(nx, ny)) continue;
                from[static_cast<std::size_t>(n)] = at;
                queue.push_back(n);
            }
        }
        if (from[static_cast<std::size_t>(goal)] == -2) return goalPoint;
        int at = goal;
        while (from[static_cast<std::size_t>(at)] != start) at = from[static_cast<std::size_t>(at)];
        if (at == goal) return goalPoint;
        return tileCentreOf(at % World::WIDTH, at / World::WIDTH);
    }

    // A step away from threat: of the eight directions, the free one that ends farthest from it.
    Vec2 retreatPoint(Vec2 threat) const {
        const Vec2 p = game->core.playerPos;
        Vec2 best = p;
        float bestDistance = -1.0f;
        for (int k = 0; k < 8; ++k) {
            const float angle = static_cast<float>(k) * 0.785398f;
            const Vec2 step{std::cos(angle) * 28.0f, std::sin(angle) * 28.0f};
            const Vec2 to = p + step;
            if (!game->core.world.canStand(to, 10.0f)) continue;
            const float d = length(to - threat);
            if (d > bestDistance) {
                best = to;
                bestDistance = d;
            }
        }
        return best;
    }

    // From the safe room: walk to the deployment pad until it is the station in reach, open the
    // terminal with interact and deploy with Enter to the first destination on NORMAL, then run
    // the travel fade on the frame loop's update until the run stands in room 0.
    void walkToPadAndDeploy() {
        const OnlineModulePlacement pad = game->safeRoomModulePlacement(SAFE_MODULE_DEPLOYMENT);
        const Vec2 padCentre{pad.x * SAFE_ROOM_TILE, pad.y * SAFE_ROOM_TILE};
        for (int i = 0; i < 900 && game->safeRoomFocus() != SAFE_MODULE_DEPLOYMENT + 1; ++i) {
            // Along the top aisle first, then down onto the pad.
            const bool aligned = std::fabs(game->core.playerPos.x - padCentre.x) < 6.0f;
            steerToward(aligned ? padCentre : Vec2{padCentre.x, game->core.playerPos.y});
            frame();
        }
        releaseMovement();
        ASSERT_EQ(game->safeRoomFocus(), SAFE_MODULE_DEPLOYMENT + 1) << game->core.playerPos.x << ","
                                                                     << game->core.playerPos.y;

        press(bound(KeyAction::interact));
        ASSERT_TRUE(game->core.inventoryOpen);
        ASSERT_EQ(game->safeRoomUi.stationPanel, PANEL_DEPLOYMENT);
        EXPECT_EQ(game->core.statusText, "DEPLOYMENT NETWORK ONLINE");
        press(SDL_SCANCODE_RETURN);
        EXPECT_EQ(game->mission.travelPhase, 1);
        EXPECT_EQ(game->mission.travelKind, static_cast<int>(TravelTarget::Mission));
        EXPECT_EQ(game->mission.loadingText, "WAREHOUSE 13");
        EXPECT_EQ(game->mission.loadingStepText, "NORMAL EXTRACTION");
        EXPECT_EQ(game->mission.activeDifficulty, 0);

        for (int i = 0; i < 600 && game->mission.travelPhase != 0; ++i) frame();
        ASSERT_EQ(game->mission.travelPhase, 0);
        ASSERT_EQ(game->core.sceneMode, SceneMode::Run);
        ASSERT_EQ(game->mission.room, 0);
        EXPECT_FALSE(game->mission.loadingActive);
    }

    // Reload acts on the key's press, so an empty magazine not yet reloading is a tap of the key.
    void reloadWhenEmpty() {
        const GameplayCoreState& core = game->core;
        if (core.magAmmo[static_cast<std::size_t>(core.weaponSlot)] == 0 && !core.reloading)
            press(bound(KeyAction::reload));
    }

    // As a player fights on the way: a tap of the reload key on an empty magazine, the trigger held
    // on the nearest living enemy within range in a clear line.
    void fightWhatComesNear(float range) {
        const GameplayCoreState& core = game->core;
        reloadWhenEmpty();
        const Enemy* nearest = nearestAliveEnemy();
        fireHeld = nearest != nullptr && length(nearest->pos - core.playerPos) < range &&
                   core.world.lineClear(core.playerPos, nearest->pos);
        if (fireHeld) aimAt = nearest->pos;
    }

    const Enemy* nearestAliveEnemy() const {
        const Enemy* best = nullptr;
        float bestDistance = 0.0f;
        for (const Enemy& e : game->core.enemies) {
            if (!e.alive) continue;
            const float d = length(e.pos - game->core.playerPos);
            if (best == nullptr || d < bestDistance) {
                best = &e;
                bestDistance = d;
            }
        }
        return best;
    }
};

TEST_F(OfflineRunPlay, NewGameDeployFightDoorDownedAndRecover) {
    // A save from an earlier game lies in the data folder; an offline run only ever reads it.
    Profile earlier;
    earlier.scrap = 333;
    earlier.extracts = 2;
    earlier.level = 4;
    ASSERT_TRUE(saveProfile(earlier, defaultSavePath()));
    const std::string savedBytes = fileText(defaultSavePath());

    // New game: the safe room with a fresh profile.
    game->setUi(UiScreen::ConfirmNewRun, 0);
    game->beginNewGame();
    ASSERT_EQ(game->frontend.ui, UiScreen::InWorld);
    ASSERT_EQ(game->core.sceneMode, SceneMode::SafeRoom);
    EXPECT_EQ(game->core.statusText, "NEW PROFILE - PREPARE YOUR FIRST EXTRACTION");
    EXPECT_EQ(game->core.profile.scrap, 0);
    EXPECT_EQ(game->core.profile.level, 1);
    EXPECT_EQ(game->core.profile.deaths, 0);

    ASSERT_NO_FATAL_FAILURE(walkToPadAndDeploy());
    EXPECT_TRUE(game->core.runPack.empty());  // a fresh profile carries nothing and med bay 1 adds no medkit
    int fixedEnemies = 0;
    for (const Enemy& e : game->core.enemies) fixedEnemies += e.alive ? 1 : 0;
    ASSERT_GE(fixedEnemies, 5);
    trackKills();

    // Fight with the rifle (the pistol once the rifle is spent): hunt the nearest living enemy,
    // aim at it and hold the trigger while it is in sight, back away from anything that closes
    // in (the muzzle sits ahead of the body), press reload when the magazine runs dry. Reinforcements
    // keep coming until the room is cleared.
    press(bound(KeyAction::weapon2));
    ASSERT_EQ(game->core.weaponSlot, 1);
    for (int i = 0; i < 60 * 240 && !game->mission.roomCleared[0]; ++i) {
        ASSERT_FALSE(game->playerDowned) << "downed while clearing, after " << kills << " kills";
        GameplayCoreState& core = game->core;
        if (core.weaponSlot == 1 && core.magAmmo[1] == 0 && core.reserveAmmo[1] == 0) {
            press(bound(KeyAction::weapon1));
        }
        reloadWhenEmpty();
        const Enemy* nearest = nearestAliveEnemy();
        if (nearest == nullptr) {
            fireHeld = false;
            releaseMovement();
            frame();
            continue;
        }
        const Vec2 target = nearest->pos;
        aimAt = target;
        const float distance = length(target - core.playerPos);
        const bool inSight = core.world.lineClear(core.playerPos, target);
        fireHeld = inSight && distance < 520.0f;
        if (inSight && distance < 110.0f) {
            steerToward(retreatPoint(target));
        } else if (!inSight || distance > 280.0f) {
            steerToward(nextWaypoint(static_cast<int>(target.x / TILE), static_cast<int>(target.y / TILE), target));
        } else {
            releaseMovement();
        }
        frame();
    }
    fireHeld = false;
    ASSERT_TRUE(game->mission.roomCleared[0]) << kills << " kills, " << elapsed << " s";
    EXPECT_GE(kills, fixedEnemies);
    EXPECT_GT(killExperience, 0);

    // Find the door of room 0 through the door table and walk up to it.
    std::optional<std::pair<int, int>> door;
    for (int y = 0; y < World::HEIGHT && !door; ++y) {
        for (int x = 0; x < World::WIDTH && !door; ++x) {
            WarehouseRoom target = WarehouseRoom::InsertionBay;
            int side = -1;
            std::string lock;
            if (game->roomDoorInfo(x, y, target, side, lock)) {
                EXPECT_EQ(target, WarehouseRoom::StorageA);
                EXPECT_EQ(side, 0);
                EXPECT_TRUE(lock.empty());
                door = std::make_pair(x, y);
            }
        }
    }
    ASSERT_TRUE(door.has_value());
    EXPECT_EQ(*door, std::make_pair(43, 16));
    const Vec2 doorCentre = tileCentreOf(door->first, door->second);
    for (int i = 0; i < 60 * 60 && length(doorCentre - game->core.playerPos) > 40.0f; ++i) {
        ASSERT_FALSE(game->playerDowned);
        steerToward(nextWaypoint(door->first, door->second, doorCentre));
        frame();
    }
    releaseMovement();
    ASSERT_LE(length(doorCentre - game->core.playerPos), 40.0f);

    // Interact: the door fade, then STORAGE A with the operative at the west door.
    press(bound(KeyAction::interact));
    EXPECT_EQ(game->mission.doorPhase, 1);
    EXPECT_EQ(game->mission.doorTargetRoom, 1);
    for (int i = 0; i < 600 && game->mission.room != 1; ++i) frame();
    ASSERT_EQ(game->mission.room, 1);
    EXPECT_EQ(game->core.statusText, "WAREHOUSE 13 // STORAGE A");
    EXPECT_FLOAT_EQ(game->core.playerPos.x, 208.0f);
    EXPECT_FLOAT_EQ(game->core.playerPos.y, 528.0f);
    EXPECT_TRUE(game->mission.roomCleared[0]);

    // Downed: what the run carries at this moment is what the bunker settles.
    const std::vector<ItemStack> packAtDeath = game->core.runPack;
    const int xpEarned = killExperience;
    for (int i = 0; i < 120 && !game->playerDowned; ++i) {
        if (game->core.playerHp > 0) {
            game->hurtPlayer(game->core.playerHp + 500, game->core.playerPos + Vec2{20.0f, 0.0f}, 0.0f,
                             DamageKind::Physical);
        }
        frame();
    }
    ASSERT_TRUE(game->playerDowned);
    EXPECT_EQ(game->core.statusText, "OPERATIVE DOWN // ENTER TO RECOVER");
    EXPECT_EQ(game->core.profile.deaths, 1);
    EXPECT_EQ(killExperience, xpEarned);  // a downed frame kills nothing

    // Enter: the fade home, settled as not extracted.
    press(SDL_SCANCODE_RETURN);
    ASSERT_EQ(game->mission.travelPhase, 1);
    EXPECT_EQ(game->mission.travelKind, static_cast<int>(TravelTarget::Base));
    EXPECT_EQ(game->mission.travelFlags, 0);
    for (int i = 0; i < 600 && game->mission.travelPhase != 0; ++i) frame();
    ASSERT_EQ(game->mission.travelPhase, 0);

    // Worked settlement: safe-room level 1 and no RECOVERY DRILL keep half the scrap, floored;
    // everything else the run carried is lost.
    int scrapCarried = 0;
    int otherCarried = 0;
    for (const ItemStack& s : packAtDeath) {
        if (s.type == ItemType::salvageScrap) {
            scrapCarried += s.count;
        } else {
            otherCarried += s.count;
        }
    }
    const int kept = static_cast<int>(std::floor(0.5f * static_cast<float>(scrapCarried)));
    EXPECT_EQ(game->core.sceneMode, SceneMode::SafeRoom);
    EXPECT_FALSE(game->playerDowned);
    EXPECT_EQ(game->core.statusText, "RECOVERY TEAM SALVAGED PART OF YOUR SCRAP");
    EXPECT_FALSE(game->core.bunkerTransfer.extracted);
    EXPECT_EQ(game->core.bunkerTransfer.scrapBanked, kept);
    EXPECT_EQ(game->core.bunkerTransfer.itemsReturned, 0);
    EXPECT_EQ(game->core.bunkerTransfer.itemsLost, scrapCarried - kept + otherCarried);
    EXPECT_TRUE(game->core.runPack.empty());
    EXPECT_TRUE(game->core.profile.pack.empty());  // the field pack went into the run and stayed there
    EXPECT_TRUE(game->drag.bunkerReturnPending);
    EXPECT_EQ(game->core.profile.scrap, kept);
    EXPECT_EQ(game->core.profile.extracts, 0);
    EXPECT_EQ(game->core.profile.deaths, 1);
    const auto [level, xp] = levelAfter(xpEarned);
    EXPECT_EQ(game->core.profile.level, level);
    EXPECT_EQ(game->core.profile.xp, xp);
    EXPECT_EQ(service.requestCount(), 0u);  // offline: nothing asked of the service
    EXPECT_NO_THROW(fx.draw());

    // The data folder: an offline game never writes the profile file, so the earlier save is
    // untouched and leaving for the title brings it back.
    EXPECT_EQ(fileText(defaultSavePath()), savedBytes);
    game->abandonToTitle();
    EXPECT_EQ(game->frontend.ui, UiScreen::Title);
    EXPECT_EQ(game->frontend.uiSelection, 1);  // PLAY OFFLINE
    EXPECT_EQ(game->core.profile.scrap, 333);
    EXPECT_EQ(game->core.profile.extracts, 2);
    EXPECT_EQ(game->core.profile.level, 4);
    EXPECT_EQ(game->core.profile.deaths, 0);
}

TEST_F(OfflineRunPlay, ALoadedFieldPackGoesDownWithTheOperativeAndRecoveryKeepsItsShareOfScrap) {
    // An earlier session on disk: safe-room level 3 and RECOVERY DRILL rank 2 keep 0.65 + 0.08 of
    // the run's scrap, in single precision, so 72 of 100 and not 73.
    Profile earlier;
    earlier.scrap = 333;
    earlier.level = 4;
    earlier.xp = 120;
    earlier.extracts = 2;
    earlier.deaths = 1;
    earlier.safeRoomLevel = 3;
    earlier.fabricatorLevel = 1;
    earlier.skillRanks[17] = 2;  // RECOVERY DRILL
    earlier.stash.push_back(ItemStack{ItemType::combatMedkit, Rarity::common, 3});
    earlier.pack.push_back(ItemStack{ItemType::salvageScrap, Rarity::common, 100});
    earlier.pack.push_back(ItemStack{ItemType::ammo556, Rarity::common, 90});
    ASSERT_TRUE(saveProfile(earlier, defaultSavePath()));
    const std::string savedBytes = fileText(defaultSavePath());

    game->loadSavedGame();
    ASSERT_EQ(game->frontend.ui, UiScreen::InWorld);
    ASSERT_EQ(game->core.sceneMode, SceneMode::SafeRoom);
    EXPECT_EQ(game->core.statusText, "PROFILE LOADED - CHECK LOADOUT AND DEPLOY");
    ASSERT_EQ(game->core.profile.pack.size(), 2u);

    ASSERT_NO_FATAL_FAILURE(walkToPadAndDeploy());
    // The field pack went into the run: the 5.56 rounds filled the rifle reserve up to its 240,
    // the scrap rides along, and med bay 1 adds no medkit.
    EXPECT_TRUE(game->core.profile.pack.empty());
    ASSERT_EQ(game->core.runPack.size(), 1u);
    EXPECT_EQ(game->core.runPack[0].type, ItemType::salvageScrap);
    EXPECT_EQ(game->core.runPack[0].count, 100);
    EXPECT_EQ(game->core.reserveAmmo[1], 210);
    EXPECT_EQ(game->core.reserveAmmo[2], 30);
    EXPECT_EQ(game->core.playerHp, 100);

    // Not a shot fired: walk up to the nearest enemy and let the room's enemies bring the
    // operative down.
    fireHeld = false;
    for (int i = 0; i < 60 * 120 && !game->playerDowned; ++i) {
        const Enemy* nearest = nearestAliveEnemy();
        if (nearest != nullptr && length(nearest->pos - game->core.playerPos) > 36.0f) {
            const Vec2 target = nearest->pos;
            steerToward(nextWaypoint(static_cast<int>(target.x / TILE), static_cast<int>(target.y / TILE), target));
        } else {
            releaseMovement();
        }
        frame();
    }
    releaseMovement();
    ASSERT_TRUE(game->playerDowned) << "still standing with " << game->core.playerHp << " HP after " << elapsed
                                    << " s";
    EXPECT_LE(game->core.playerHp, 0);
    EXPECT_EQ(kills, 0);
    EXPECT_EQ(game->core.statusText, "OPERATIVE DOWN // ENTER TO RECOVER");
    EXPECT_EQ(game->core.profile.deaths, 2);
    ASSERT_EQ(game->core.runPack.size(), 1u);  // nothing picked up on the way
    EXPECT_EQ(game->core.runPack[0].count, 100);

    // Enter: the fade home, settled as not extracted.
    press(SDL_SCANCODE_RETURN);
    ASSERT_EQ(game->mission.travelPhase, 1);
    EXPECT_EQ(game->mission.travelKind, static_cast<int>(TravelTarget::Base));
    EXPECT_EQ(game->mission.travelFlags, 0);
    for (int i = 0; i < 600 && game->mission.travelPhase != 0; ++i) frame();
    ASSERT_EQ(game->mission.travelPhase, 0);

    EXPECT_EQ(game->core.sceneMode, SceneMode::SafeRoom);
    EXPECT_FALSE(game->playerDowned);
    EXPECT_EQ(game->core.statusText, "RECOVERY TEAM SALVAGED PART OF YOUR SCRAP");
    EXPECT_FALSE(game->core.bunkerTransfer.extracted);
    EXPECT_EQ(game->core.bunkerTransfer.scrapBanked, 72);
    EXPECT_EQ(game->core.bunkerTransfer.itemsReturned, 0);
    EXPECT_EQ(game->core.bunkerTransfer.itemsLost, 28);
    EXPECT_TRUE(game->core.runPack.empty());
    EXPECT_TRUE(game->core.profile.pack.empty());
    EXPECT_EQ(game->core.profile.scrap, 333 + 72);
    EXPECT_EQ(game->core.profile.deaths, 2);
    EXPECT_EQ(game->core.profile.extracts, 2);
    EXPECT_EQ(game->core.profile.level, 4);
    EXPECT_EQ(game->core.profile.xp, 120);
    ASSERT_EQ(game->core.profile.stash.size(), 1u);
    EXPECT_EQ(game->core.profile.stash[0].type, ItemType::combatMedkit);
    EXPECT_EQ(game->core.profile.stash[0].count, 3);
    EXPECT_EQ(service.requestCount(), 0u);

    // The settlement lives in memory only: the file still holds the earlier session, and leaving
    // for the title brings that back, the field pack included.
    EXPECT_EQ(fileText(defaultSavePath()), savedBytes);
    game->abandonToTitle();
    EXPECT_EQ(game->core.profile.scrap, 333);
    EXPECT_EQ(game->core.profile.deaths, 1);
    EXPECT_EQ(game->core.profile.pack.size(), 2u);
}

// Deployed to the outpost at NORMAL, a player who knows nothing of the room follows what the HUD
// shows: the objective names the airlock's hatch, the way mark leads along the walk to it, and
// once in reach the prompt says which key cycles it. Fighting only what comes near, the operative
// is walked through the cycled hatch into REGOLITH STORAGE, where the airlock's guidance is gone.
TEST_F(OfflineRunPlay, TheAirlocksWayOnIsShownAndFollowedIntoTheNextRoom) {
    test::deployOfflineToTheOutpost(*game, [this] { frame(); });
    ASSERT_EQ(game->mission.missionId, "lunar_outpost");
    ASSERT_EQ(game->mission.room, 0);
    const auto hud = [this] {
        Scene3DGLFrame f;
        game->fillFacilityHudFrame(f);
        return f;
    };
    const std::string cycle = game->keyName(KeyAction::interact) + " CYCLE LUNAR AIRLOCK";
    {
        const Scene3DGLFrame first = hud();
        EXPECT_EQ(first.objectiveText, "CYCLE LUNAR AIRLOCK // EAST HATCH");
        EXPECT_TRUE(first.wayMarkShown);
        EXPECT_TRUE(first.promptText.empty());
    }

    press(bound(KeyAction::weapon2));
    bool prompted = false;
    bool cycled = false;
    for (int i = 0; i < 60 * 120 && game->mission.room == 0; ++i) {
        ASSERT_FALSE(game->playerDowned) << "downed in the airlock after " << elapsed << " s";
        fightWhatComesNear(200.0f);
        const Scene3DGLFrame shown = hud();
        releaseMovement();
        if (shown.promptText == cycle && !cycled) {
            prompted = true;
            press(bound(KeyAction::interact));
            cycled = game->mission.lunarHazard.airlockPhase > 0;
        } else if (shown.wayMarkShown) {
            test::holdKeysTowardMark(keys, *game, shown.wayMarkAngleDeg);
        }
        frame();
    }
    fireHeld = false;
    releaseMovement();
    ASSERT_TRUE(prompted) << "the prompt never showed";
    ASSERT_TRUE(cycled);
    ASSERT_EQ(game->mission.room, 1) << elapsed << " s";
    EXPECT_FALSE(game->playerDowned);
    EXPECT_EQ(game->core.statusText, "LUNAR OUTPOST // REGOLITH STORAGE // EVA SURFACE // LOW-G");
    const Scene3DGLFrame past = hud();
    EXPECT_EQ(past.objectiveText, "RESTORE PRESSURE CONTROL // NODE 1");
    EXPECT_FALSE(past.wayMarkShown);
}

// Deployed to the outpost at NORMAL, an operative who heads for the airlock at a walk, fighting
// only what stands in the way, cycles the airlock and enters REGOLITH STORAGE alive.
TEST_F(OfflineRunPlay, TheLunarAirlockIsLeftAliveByWalkingToItsHatch) {
    test::deployOfflineToTheOutpost(*game, [this] { frame(); });
    ASSERT_EQ(game->core.sceneMode, SceneMode::Run);
    ASSERT_EQ(game->mission.missionId, "lunar_outpost");
    ASSERT_EQ(game->mission.room, 0);
    ASSERT_EQ(game->mission.activeDifficulty, 0);

    press(bound(KeyAction::weapon2));
    const Vec2 hatch = tileCentreOf(43, 16);
    bool interacted = false;
    for (int i = 0; i < 60 * 120 && game->mission.room == 0; ++i) {
        ASSERT_FALSE(game->playerDowned) << "downed in the airlock after " << elapsed << " s";
        const GameplayCoreState& core = game->core;
        fightWhatComesNear(260.0f);
        if (length(hatch - core.playerPos) > 40.0f) {
            steerToward(nextWaypoint(43, 16, hatch));
        } else {
            releaseMovement();
            if (!interacted) {
                press(bound(KeyAction::interact));
                interacted = game->mission.lunarHazard.airlockPhase > 0;
            }
        }
        frame();
    }
    fireHeld = false;
    releaseMovement();
    ASSERT_TRUE(interacted);
    for (int i = 0; i < 600 && game->mission.room == 0; ++i) frame();
    ASSERT_EQ(game->mission.room, 1) << elapsed << " s";
    EXPECT_FALSE(game->playerDowned);
    EXPECT_GT(game->core.playerHp, 0);
    EXPECT_TRUE(game->mission.lunarHazard.airlockOpen);
}

}  // namespace
}  // namespace vn
