// A scripted fight without a window where the enemies fight back: the insertion bay is loaded,
// the operative walks in and stands among the enemies, and the enemy AI, the chase AIs and the
// committed attacks bring its hit points down by the amounts of the attack table. The same seed
// gives the same fight.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "combat_sandbox.h"
#include "frame_60hz.h"

namespace vn {
namespace {

using test::FRAME_60HZ;
constexpr int FIGHT_FRAME_LIMIT = 60 * 30;
// The operative stops walking once an enemy is this close.
constexpr float STANDING_RANGE = 90.0f;

struct Blow {
    int amount = 0;
    Vec2 from;
    float knockback = 0.0f;
    DamageKind kind = DamageKind::Physical;
    EnemyType attacker = EnemyType::Infested;
};

// The strike of each walker of the bay off the moon, neither weakened nor enraged.
struct StrikeRow {
    EnemyType type;
    int damage;
    float knockback;
    DamageKind kind;
};
constexpr StrikeRow BAY_STRIKES[] = {
    {EnemyType::Infested, 10, 5.0f, DamageKind::Physical},
    {EnemyType::Runner, 13, 9.0f, DamageKind::Physical},
    {EnemyType::Crawler, 6, 4.0f, DamageKind::Shock},
};

const StrikeRow* strikeOf(EnemyType type) {
    for (const StrikeRow& row : BAY_STRIKES) {
        if (row.type == type) return &row;
    }
    return nullptr;
}

const Enemy* nearestAlive(const GameplayCoreState& core, Vec2 at) {
    const Enemy* best = nullptr;
    float bestD = std::numeric_limits<float>::max();
    for (const Enemy& e : core.enemies) {
        if (!e.alive) continue;
        const float d = length(e.pos - at);
        if (d < bestD) {
            bestD = d;
            best = &e;
        }
    }
    return best;
}

// A bare operative at level 1: no armour and no shield, so a blow lands whole.
struct FightRecord {
    std::vector<Blow> blows;
};

void prepare(CombatSandbox& s, FightRecord& record, int difficulty) {
    for (LoadoutGear& g : s.core.profile.gear) g.equipped = false;
    s.core.profile.shield.equipped = false;
    s.core.playerHp = 100;
    s.mission.activeDifficulty = difficulty;
    s.loadRoom(WarehouseRoom::InsertionBay);
    s.onPlayerHurt = [&s, &record](int amount, Vec2 from, float knockback, DamageKind kind) {
        const Enemy* attacker = nearestAlive(s.core, from);
        record.blows.push_back(Blow{amount, from, knockback, kind,
                                    attacker ? static_cast<EnemyType>(attacker->type) : EnemyType::Warden});
    };
}

// Walk at the nearest enemy, then stand still and let them come; the trigger is never pulled.
void walkInFrame(CombatSandbox& s) {
    const Enemy* near = nearestAlive(s.core, s.core.playerPos);
    const bool walk = near != nullptr && length(near->pos - s.core.playerPos) > STANDING_RANGE;
    holdToward(s, walk ? normalize(near->pos - s.core.playerPos) : Vec2{});
    s.frame(FRAME_60HZ, false);
}

struct DifficultyCase {
    const char* name;
    int difficulty;
    int damageFactor;  // what the difficulty multiplies the operative's damage by at level 1
};

class EnemiesFightBack : public ::testing::TestWithParam<DifficultyCase> {};

TEST_P(EnemiesFightBack, BlowsFollowTheAttackTable) {
    const DifficultyCase& c = GetParam();
    CombatSandbox s;
    FightRecord record;
    prepare(s, record, c.difficulty);
    ASSERT_FALSE(s.core.enemies.empty());

    int frames = 0;
    while (record.blows.size() < 3 && s.core.playerHp > 0 && frames < FIGHT_FRAME_LIMIT) {
        walkInFrame(s);
        ++frames;
    }
    ASSERT_FALSE(record.blows.empty()) << "no enemy struck in " << frames << " frames";

    // The enemies noticed the operative.
    int aware = 0;
    for (const Enemy& e : s.core.enemies) aware += e.awareState != 0 ? 1 : 0;
    EXPECT_GT(aware, 0);

    int expectedLoss = 0;
    for (const Blow& b : record.blows) {
        const StrikeRow* row = strikeOf(b.attacker);
        ASSERT_NE(row, nullptr) << "a blow from type " << static_cast<int>(b.attacker);
        EXPECT_EQ(b.amount, row->damage);
        EXPECT_FLOAT_EQ(b.knockback, row->knockback);
        EXPECT_EQ(b.kind, row->kind);
        expectedLoss += b.amount * c.damageFactor;
    }
    EXPECT_EQ(s.core.playerHp, std::max(0, 100 - expectedLoss));
}

INSTANTIATE_TEST_SUITE_P(Difficulties, EnemiesFightBack,
                         ::testing::Values(DifficultyCase{"normal", 0, 1}, DifficultyCase{"hard", 1, 2}),
                         [](const ::testing::TestParamInfo<DifficultyCase>& info) { return std::string(info.param.name); });

struct FightSnapshot {
    std::vector<Vec2> enemyPositions;
    std::vector<int> enemyHp;
    std::vector<int> enemyAware;
    Vec2 playerPos;
    int playerHp = 0;
    std::size_t blows = 0;
    std::size_t projectiles = 0;
};

FightSnapshot fightFor(int frames) {
    CombatSandbox s;
    FightRecord record;
    prepare(s, record, 0);
    for (int i = 0; i < frames; ++i) walkInFrame(s);
    FightSnapshot snap;
    for (const Enemy& e : s.core.enemies) {
        snap.enemyPositions.push_back(e.pos);
        snap.enemyHp.push_back(e.hp);
        snap.enemyAware.push_back(e.awareState);
    }
    snap.playerPos = s.core.playerPos;
    snap.playerHp = s.core.playerHp;
    snap.blows = record.blows.size();
    snap.projectiles = s.core.enemyProjectiles.size();
    return snap;
}

TEST(EnemiesFightBack, TheSameSeedGivesTheSameFight) {
    const FightSnapshot a = fightFor(60 * 12);
    const FightSnapshot b = fightFor(60 * 12);
    ASSERT_GT(a.blows, 0u);
    ASSERT_EQ(a.enemyPositions.size(), b.enemyPositions.size());
    for (std::size_t i = 0; i < a.enemyPositions.size(); ++i) {
        EXPECT_EQ(a.enemyPositions[i].x, b.enemyPositions[i].x) << "enemy " << i;
        EXPECT_EQ(a.enemyPositions[i].y, b.enemyPositions[i].y) << "enemy " << i;
    }
    EXPECT_EQ(a.enemyHp, b.enemyHp);
    EXPECT_EQ(a.enemyAware, b.enemyAware);
    EXPECT_EQ(a.playerPos.x, b.playerPos.x);
    EXPECT_EQ(a.playerPos.y, b.playerPos.y);
    EXPECT_EQ(a.playerHp, b.playerHp);
    EXPECT_EQ(a.blows, b.blows);
    EXPECT_EQ(a.projectiles, b.projectiles);
}

}  // namespace
}  // namespace vn
