/*
 * Exercises Rare bullets that act from the pool without being fired, by raising battle events or
 * sending attacks through the battle and reading the resulting buffs, HP and attacks. The order
 * within a test matters: the battle starts first, then the pool is loaded, then the attack watcher
 * subscribes, and then the trigger comes. The watcher's record lives in the fixture and is emptied
 * whenever a test asks for a new watch.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Core/GameManager.h"
#include "Data/Local.h"
#include "Model/Enchant/EnchantBase.h"
#include "support/BattleFixture.h"

namespace {
// The shipped Rare bullets that act through battle events while in the pool, and the mintage.
class RareEventBulletFamilyTest : public ShippedBattleTest {
protected:
    void SetUp() override {
        ShippedBattleTest::SetUp();
        GameManager::Instance().Config.Language = GameLanguage::English;
        Local::ClearCatch();
    }
    // The start can be replaced by tests that need a seed, a resumed wave or bullets present from
    // the beginning. The first round start has already passed when this returns, so bullets loaded
    // afterwards do not react to it.
    TracingBattleManager& Ready(const BattleStart& start = {.bullets = NoPool()}) {
        auto& bm = StartBattle(start);
        EXPECT_TRUE(RunToOperate());
        return bm;
    }
    float Hit(BulletBase* bullet, ILife* target) {
        float hitTime = 0;
        std::vector<EnchantBase*> extra;
        // The hit action runs first and yields the attack, which is then dealt; the time is
        // written through the reference.
        auto attack = bullet->OnHitEnemy(target, hitTime, extra);
        battle().HitLife(target, attack, nullptr);
        return hitTime;
    }
    // Every attack that enters the pipeline, as (target, element, damage) at its first step.
    struct Seen {
        ILife* target;
        ElementTypeEnum element;
        int damage;
    };
    // Subscribes to the battle that is current at the time of the call, so it is called again
    // after each Ready. A second call within one battle would record every attack twice.
    std::vector<Seen>& Watch() {
        seen_.clear();
        battle().OnBeforeAttack.AddDetached([this](ILife* target, AttackModifyModelPtr&, AttackModelPtr& attack) {
            seen_.push_back({target, attack->AttackType, attack->Damage});
        });
        return seen_;
    }
    void Settle(double seconds) { app().RunFrames(static_cast<int>(seconds * 60)); }

private:
    std::vector<Seen> seen_;
};

std::string Up(int v) { return "<b><color=#2dfdcd>" + std::to_string(v) + "</color></b>"; }

TEST_F(RareEventBulletFamilyTest, EveryBulletHasItsNumbersAndTextAtLevelZeroAndUpgraded) {
    struct Row {
        const char* key;
        // The first parameter at level 0 and at level 1. The upgraded value is looked for in the
        // info text alone; the other two parameters are 0 for all these bullets.
        int p1, u1, damage;
        const char* info;
    };
    const Row rows[] = {
        {"Battery", 3, 6, 2, "While in your pool, you gain 3 High Energy at the first round of every wave."},
        {"Candle", 2, 4, 4, "While in your pool, every attack of a fire bullet deals 2 more damage."},
        {"FlashFeather", 4, 8, 1, "While in your pool, every light attack is followed by a physical attack of 4."},
        {"LightShield", 1, 2, 4, "While in your pool, when the fight starts there is a 15% chance to give you 1 Protect."},
        {"Mintage", 1, 2, 1, "Every Electrified strike hits 1 more times for each Mintage in your pool."},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.key);
        auto* prefab = LoadTemplate<BulletBase>(std::string("Item/Bullet/Rare/") + row.key);
        ASSERT_NE(prefab, nullptr);
        auto* bullet = engine::Instantiate(prefab);
        bullet->InfoInit(0);
        EXPECT_EQ(bullet->ParamTag1(), row.p1);
        EXPECT_EQ(bullet->ParamTag2(), 0);
        EXPECT_EQ(bullet->ParamTag3(), 0);
        EXPECT_EQ(bullet->CurrentDamage, row.damage);
        // The value -1 marks a bullet without a countdown, in contrast to the countdown bullets,
        // which start at 1 or more.
        EXPECT_EQ(bullet->CountDown, -1);
        EXPECT_EQ(bullet->GetInfo(true), row.info);
        EXPECT_FLOAT_EQ(bullet->ActiveEffect(nullptr), 0.f);
        bullet->InfoInit(1);
        EXPECT_THAT(bullet->GetInfo(true), testing::HasSubstr(Up(row.u1)));
        engine::Destroy(bullet->gameObject());
    }
}

TEST_F(RareEventBulletFamilyTest, ABatteryChargesThePlayerOnlyAtTheFirstRoundOfAWave) {
    auto& bm = Ready();
    LoadPool({"Bullet/Rare/Battery"});
    // Rounds are counted from 0 within a wave. The later round is tried first, because the 3
    // stacks gained in a first round would hide a missing check here.
    bm.battleWaveManager->CurrentRound = 1;  // a later round of the wave
    bm.OnRoundStart.Raise();
    EXPECT_EQ(player().CheckBuffStack("HighEnergy"), 0);
    bm.battleWaveManager->CurrentRound = 0;  // the first round of the next wave
    bm.OnRoundStart.Raise();
    EXPECT_EQ(player().CheckBuffStack("HighEnergy"), 3);
}

TEST_F(RareEventBulletFamilyTest, TheBatteryGivesNothingInTheFirstRoundOfANewBattleButChargesAResumedWave) {
    struct Row {
        bool resume;
        int stack;
    };
    for (const Row row : {Row{false, 0}, Row{true, 3}}) {
        SCOPED_TRACE(row.resume);
        BulletModel battery;
        battery.BulletKey = "Battery";
        // The battery is part of the start and not loaded afterwards, because it has to be in the
        // pool when Ready passes the first round start.
        Ready({.resume = row.resume, .savedWave = row.resume ? 1 : 0, .bullets = std::vector<BulletModel>{battery}});
        EXPECT_EQ(hero().CheckBuffStack("HighEnergy"), row.stack);
        EndBattle();
    }
}

TEST_F(RareEventBulletFamilyTest, EveryCandleAddsItsParameterToEveryAttackThatNamesAFireBullet) {
    struct Row {
        int candles;
        const char* bullet;
        bool plainAttack;  // an attack of the bullet's own rather than its hit
        int damage;
    };
    // Each candle adds 2 to an attack whose source is a fire bullet: the bullet's 3 becomes 5 with
    // one candle and 7 with two, and an attack of 10 becomes 14. The ice bullet keeps its 1.
    const Row rows[] = {
        {1, "Bullet/Normal/FireBullet", false, 3 + 2},
        {2, "Bullet/Normal/FireBullet", false, 3 + 4},
        {2, "Bullet/Normal/FireBullet", true, 10 + 4},
        {2, "Bullet/Epic/FrozenWand", false, 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.candles) + " " + row.bullet);
        Ready();
        LoadPool(std::vector<std::string>(static_cast<size_t>(row.candles), "Bullet/Rare/Candle"));
        auto* bullet = LoadMagazine({row.bullet})[0];
        auto* enemy = SpawnEnemy(100, 40);
        auto& seen = Watch();
        if (row.plainAttack) {
            // This attack names the bullet as its source without going through the hit action, so
            // the bonus has to depend on the source and not on how the attack was made.
            auto attack = bullet->GetAttackModel(enemy, false);
            attack->Damage = 10;
            battle().HitLife(enemy, attack, nullptr);
        } else {
            Hit(bullet, enemy);
        }
        // The candle raises the damage of the same attack; a bonus dealt as a separate hit would
        // make this count larger.
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(100 - enemy->HP, row.damage);
        EndBattle();
    }
    Ready();
    LoadPool({"Bullet/Rare/Candle"});
    auto* enemy = SpawnEnemy(100, 40);
    // The cast gives the null source a type, which selects the overload. With no bullet behind it
    // the fire attack stays at 5, even with a candle in the pool.
    battle().HitLife(static_cast<RemainsBase*>(nullptr), enemy, 5, ElementTypeEnum::Fire);  // a fire attack with no bullet source
    EXPECT_EQ(enemy->HP, 95);
}

TEST_F(RareEventBulletFamilyTest, AFlashFeatherFollowsEveryLightAttackWithAPhysicalOneInsideIt) {
    struct Row {
        const char* name;
        bool fromBullet;  // the light attack names a bullet carrying 3 Booster
        int feathers;
        int followDamage;  // each physical follow-up
    };
    const Row rows[] = {
        {"a relic's light attack", false, 1, 4},
        {"a bullet's, with its enchants", true, 1, 4 + 3},
        {"two feathers", false, 2, 4},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Ready();
        LoadPool(std::vector<std::string>(static_cast<size_t>(row.feathers), "Bullet/Rare/FlashFeather"));
        auto* enemy = SpawnEnemy(100, 40);
        // The watcher subscribes after the feathers are loaded, which is why each follow-up is
        // recorded ahead of the light attack that caused it.
        auto& seen = Watch();
        if (row.fromBullet) {
            auto* light = LoadMagazine({"Bullet/Normal/MeteDebris"})[0];
            // The follow-up carries the enchants of the bullet behind the light attack: 4 + 3
            // Booster = 7, for a total loss of 10 + 7 = 17.
            light->AddTemplateEnchant(LoadTemplate<EnchantBase>("Enchant/Booster"), 3);
            auto attack = light->GetAttackModel(enemy, false);
            attack->Damage = 10;
            attack->AttackType = ElementTypeEnum::Light;
            // Without a push from the light attack itself, the unchanged cell checked below shows
            // that the follow-up pushes nothing either.
            attack->HitBack = HitBackEnum::None;
            battle().HitLife(enemy, attack, nullptr);
        } else {
            battle().HitLife(static_cast<RemainsBase*>(nullptr), enemy, 10, ElementTypeEnum::Light);
        }
        // The follow-ups run inside the light attack's first step, before it reaches this watcher.
        ASSERT_EQ(seen.size(), static_cast<size_t>(1 + row.feathers));
        EXPECT_EQ(seen.back().element, ElementTypeEnum::Light);
        for (size_t i = 0; i + 1 < seen.size(); ++i) {
            EXPECT_EQ(seen[i].element, ElementTypeEnum::Physical);
            EXPECT_EQ(seen[i].damage, row.followDamage);
        }
        EXPECT_EQ(100 - enemy->HP, 10 + row.feathers * row.followDamage);
        EXPECT_EQ(enemy->CurrentGrid.GridIndex, 40);
        EndBattle();
    }
}

TEST_F(RareEventBulletFamilyTest, AFlashFeatherAnswersAnEnemysLightAttackOnThePlayerWithAHitOnThePlayer) {
    Ready();
    LoadPool({"Bullet/Rare/FlashFeather"});
    auto* enemy = SpawnEnemy(100, 5);
    auto& seen = Watch();
    battle().HitLife(enemy, &player(), 10, ElementTypeEnum::Light);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].target, &player());
    EXPECT_EQ(seen[0].element, ElementTypeEnum::Physical);
    EXPECT_EQ(seen[0].damage, 4);
    // The light attack alone could take the player to 90; going below that shows that the
    // follow-up of 4 did damage too.
    EXPECT_LT(player().HP, 100 - 10);
}

TEST_F(RareEventBulletFamilyTest, EachLightShieldDrawsItsChanceAtEveryFightStart) {
    int protectedStarts = 0;
    const int starts = 40;
    for (std::uint64_t seed = 1; seed <= starts; ++seed) {
        auto& bm = Ready({.seed = seed, .bullets = NoPool()});
        LoadPool({"Bullet/Rare/LightShield", "Bullet/Rare/LightShield"});
        // A copy of the battle's stream foretells the draws without advancing the original. It is
        // taken after the pool is loaded and right before the event, so both begin at the same
        // point.
        engine::Random probe = bm.Streams.Game;
        // One draw for each of the two shields. Range excludes its upper end, so 0 to 15 are 16 of
        // 101 values, and at least one shield succeeds in about 29 % of the starts.
        const bool any = (probe.Range(0, 101) <= 15) | (probe.Range(0, 101) <= 15);
        bm.OnFireBullet.Raise();
        EXPECT_EQ(player().CheckBuffStack("Protect") > 0, any) << seed;
        protectedStarts += any;
        EndBattle();
    }
    // Both outcomes must occur among the seeds, or the comparison above would have tested one side
    // alone.
    EXPECT_GT(protectedStarts, 0);
    EXPECT_LT(protectedStarts, starts);
}

TEST_F(RareEventBulletFamilyTest, EveryMintageInThePoolAddsElectricStrikesButOneLeavingDoesNot) {
    struct Row {
        int mintages;
        bool oneLeaving;
        int damage;  // strikes of 2 stacks x 3
    };
    // Two stacks times 3 make 6 without a Mintage, and each one that counts adds another 6. With
    // one of two leaving, 12 remains.
    for (const Row row : {Row{0, false, 6}, Row{1, false, 12}, Row{2, false, 18}, Row{2, true, 12}}) {
        SCOPED_TRACE(std::to_string(row.mintages) + (row.oneLeaving ? " one leaving" : ""));
        auto& bm = Ready();
        auto pool = LoadPool(std::vector<std::string>(static_cast<size_t>(row.mintages), "Bullet/Rare/Mintage"));
        if (row.oneLeaving) pool[0]->WaitRemove = BulletRemoveType::AtTemplate;
        auto* enemy = SpawnEnemy(1000, 40);
        bm.AddBuff(enemy, bm.GetBuffPrefab("Elec"), 2);
        const float wait = enemy->RunBuffs(Step::EnemyStatusRun);
        // The strikes are spread over the time RunBuffs returns; the six extra frames make sure
        // the last one has landed.
        app().RunFrames(static_cast<int>(wait * 60) + 6);
        EXPECT_EQ(1000 - enemy->HP, row.damage);
        EndBattle();
    }
}
}  // namespace
