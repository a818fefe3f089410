/*
 * Checks Legendary bullets that act when they hit an enemy: the attacks they cause, the time they
 * hold, and when their delayed strikes land. Ready hooks OnBeforeAttack and logs attacks into
 * hits_, while Settle runs the battle on and keeps the frame number that is stamped on them. Tests
 * strike either with Hit, which also deals the bullet's plain attack, or with ActiveEffect for the
 * action alone. DamageOf then picks the logged damage by target, element and source. The last test
 * makes a bullet set itself off again until the depth guard steps in.
 */
#include <gmock/gmock.h>
#include <set>
#include <gtest/gtest.h>

#include "Core/GameManager.h"
#include "Data/Local.h"
#include "Model/Buff/BuffBase.h"
#include "Model/Enchant/EnchantBase.h"
#include "support/BattleFixture.h"

namespace {
// The shipped Legendary hit bullets: their numbers and texts, the effects and attacks of their
// hits, their timed sequences, and a chain of hits that calls itself again.
class LegendaryHitBulletFamilyTest : public ShippedBattleTest {
protected:
    void SetUp() override {
        ShippedBattleTest::SetUp();
        GameManager::Instance().Config.Language = GameLanguage::English;
        Local::ClearCatch();
    }
    TracingBattleManager& Ready() {
        auto& bm = StartBattle({.bullets = NoPool()});
        EXPECT_TRUE(RunToOperate());
        // A test may call Ready several times, and attacks from an earlier battle must not be
        // counted again. frame_ runs on, so frame numbers are useful for their differences and not
        // as times since the start.
        hits_.clear();
        // Attacks are logged before they are dealt, so the damage is the attack's own figure at
        // that point, not the HP lost. The effect is reduced to a yes or no, which is all that the
        // tests ask of it.
        bm.OnBeforeAttack.AddDetached([this](ILife* target, AttackModifyModelPtr&, AttackModelPtr& attack) {
            hits_.push_back({target, static_cast<bool>(attack->EffectSource), attack->AttackType, attack->Damage,
                             frame_});
        });
        return bm;
    }
    // One hit as the battle deals it: the hit action (repeated for a repeating bullet), then the
    // plain hit; the seconds the hit holds the bullet.
    float Hit(BulletBase* bullet, ILife* target) {
        float hitTime = 0;
        std::vector<EnchantBase*> extra;
        // OnHitEnemy runs the bullet's action and writes the holding time, but the attack it
        // returns still has to be dealt. Without the HitLife call the plain hit would be missing.
        auto attack = bullet->OnHitEnemy(target, hitTime, extra);
        battle().HitLife(target, attack, nullptr);
        return hitTime;
    }
    void Settle(double seconds) {
        // Frames are run one by one so that frame_ moves in step with the battle and strikes get
        // the frame they landed in. Settle(0.5) runs 30 frames, Settle(3) runs 180.
        for (int i = 0, n = static_cast<int>(seconds * 60); i < n; ++i, ++frame_) app().RunFrames(1);
    }
    static std::string Legendary(const char* key) { return std::string("Bullet/Legendary/") + key; }

    struct Struck {
        // Used for comparing with an enemy, not for reading from it.
        ILife* target;
        bool byEffect;
        ElementTypeEnum element;
        int damage;
        int frame;
    };
    // The attacks of the given element on the target, in order.
    std::vector<int> DamageOf(ILife* target, ElementTypeEnum element, bool byEffect = false) const {
        std::vector<int> out;
        // byEffect must match exactly: the default finds attacks dealt without an effect, and true
        // finds those that came through one. Both kinds are not returned together.
        for (const auto& h : hits_)
            if (h.target == target && h.element == element && h.byEffect == byEffect) out.push_back(h.damage);
        return out;
    }
    std::vector<Struck> hits_;
    // Moved on by Settle alone; frames run in other ways are not counted.
    int frame_ = 0;
};

std::string Up(int v) { return "<b><color=#2dfdcd>" + std::to_string(v) + "</color></b>"; }

TEST_F(LegendaryHitBulletFamilyTest, EveryBulletHasItsNumbersAndTextAtLevelZeroAndUpgraded) {
    struct Row {
        const char* key;
        // u1 is the first parameter at level 1. FingerBone and ObsidianDagger repeat p1 there, so
        // no highlighted first parameter is looked for in their text.
        int p1, p2, p3, u1, damage;
        const char* info;  // at level 0
    };
    const Row rows[] = {
        {"DarkDragonScale", 1, 1, 0, 2, 4,
         "A dark blast gathers the enemies around the target, then strikes each of them 1 times for 1 Dark damage for "
         "every enemy gathered."},
        {"DragonRage", 4, 3, 0, 8, 6, "Breathes dragon fire for 4 Fire damage; a burning enemy is struck 3 more times."},
        {"EarthCore", 40, 0, 0, 120, 5,
         "Drops an earth core on the target twice, 1 second apart, each dealing 40 Mud damage around it."},
        {"FingerBone", 5, 5, 160, 5, 1,
         "Acts 5 times on hit: when you have more than 5 High Energy, spends 5 of it to strike the target for 160 "
         "damage."},
        {"FireGodStone", 30, 8, 0, 60, 0, "Deals 30 Fire damage and 8 stacks of Burn to the target."},
        {"JudgementSword", 3, 5, 0, 6, 15, "Drops 5 judgement swords on the target, each dealing 3 Light damage."},
        {"ObsidianDagger", 2, 5, 0, 2, 0, "Deals 5 Mud damage to every enemy for every 2 shield you have."},
        {"ThunderHammer", 2, 1, 0, 4, 10,
         "Acts 1 more time on hit: calls a thunder hammer on a random enemy that deals 2% of the maximum HP of every "
         "enemy it strikes."},
        {"TripThron", 20, 30, 0, 40, 12, "Deals 20 Ice damage to the target, plus 30 for each stack of its Frozen."},
        {"WindDragonScale", 8, 0, 0, 32, 10, "A wind dragon scale strikes the enemies around the target for 8 damage."},
        {"WindSickle", 2, 2, 0, 4, 12,
         "Sends a wind sickle along the whole lane that deals 2 damage and 2 stacks of Cut to every enemy it passes."},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.key);
        auto* prefab = LoadTemplate<BulletBase>(std::string("Item/Bullet/Legendary/") + row.key);
        ASSERT_NE(prefab, nullptr);
        EXPECT_EQ(prefab->itemQuality, ItemQualityEnum::Legendary);
        auto* bullet = engine::Instantiate(prefab);
        bullet->InfoInit(0);
        EXPECT_EQ(bullet->ParamTag1(), row.p1);
        EXPECT_EQ(bullet->ParamTag2(), row.p2);
        EXPECT_EQ(bullet->ParamTag3(), row.p3);
        EXPECT_EQ(bullet->CurrentDamage, row.damage);
        EXPECT_EQ(bullet->Hp, 1);
        EXPECT_EQ(bullet->CountDown, -1);
        EXPECT_EQ(bullet->GetInfo(true), row.info);
        bullet->InfoInit(1);
        EXPECT_EQ(bullet->ParamTag1(), row.u1);
        if (row.u1 != row.p1) {
            EXPECT_THAT(bullet->GetInfo(true), testing::HasSubstr(Up(row.u1)));
        }
        engine::Destroy(bullet->gameObject());
    }
}

TEST_F(LegendaryHitBulletFamilyTest, TheEffectBulletsStrikeThroughTheirEffects) {
    for (const char* key : {"DarkDragonScale", "DragonRage", "JudgementSword", "WindDragonScale", "WindSickle"}) {
        SCOPED_TRACE(key);
        Ready();
        auto* enemy = SpawnEnemy(100000, 10);
        auto* bullet = LoadMagazine({Legendary(key)})[0];
        Hit(bullet, enemy);
        Settle(3);
        int byEffect = 0;
        // The plain hit is logged too, with byEffect false, so adding up the flags counts just the
        // strikes made through an effect.
        for (const auto& h : hits_) byEffect += h.byEffect;
        EXPECT_GT(byEffect, 0);
        EndBattle();
    }
}

TEST_F(LegendaryHitBulletFamilyTest, TheJudgementSwordDropsOneSwordPerSecondParameterEachOnItsOwnDelay) {
    Ready();
    auto* enemy = SpawnEnemy(100000, 10);
    auto* sword = LoadMagazine({Legendary("JudgementSword")})[0];
    const float seconds = Hit(sword, enemy);
    EXPECT_GT(seconds, 0.f);
    Settle(3);
    EXPECT_THAT(DamageOf(enemy, ElementTypeEnum::Light, true), testing::ElementsAre(3, 3, 3, 3, 3));
    // A set keeps one entry for a frame however many swords land in it. Five swords falling
    // together would leave a size of 1.
    std::set<int> frames;
    for (const auto& h : hits_)
        if (h.byEffect) frames.insert(h.frame);
    EXPECT_GT(frames.size(), 1u) << "the swords fall at their own times";
}

TEST_F(LegendaryHitBulletFamilyTest, TheObsidianDaggerStrikesEveryLivingEnemyByThePlayersShield) {
    struct Row {
        int shield;
        // The division drops the remainder: 7 / 2 is 3, times 5 is 15. With 1 shield the result is
        // 0, but an attack of 0 is still dealt, so the log holds one entry and isn't empty.
        int each;  // (shield / 2) x 5
    };
    for (const Row row : {Row{7, 15}, Row{1, 0}}) {
        SCOPED_TRACE(row.shield);
        Ready();
        player().Shield = row.shield;
        auto* touched = SpawnEnemy(1000, 10);
        auto* other = SpawnEnemy(1000, 50);
        auto* dead = SpawnEnemy(1000, 60);
        // Set by hand on an enemy that keeps its HP, so it is the flag that must keep the dagger
        // from striking it.
        dead->IsDead = true;
        auto* dagger = LoadMagazine({Legendary("ObsidianDagger")})[0];
        // Called directly instead of through Hit, so that the bullet's plain attack doesn't join
        // the log.
        EXPECT_FLOAT_EQ(dagger->ActiveEffect(touched), 0.5f);
        Settle(0.5);
        EXPECT_THAT(DamageOf(touched, ElementTypeEnum::Mud), testing::ElementsAre(row.each));
        EXPECT_THAT(DamageOf(other, ElementTypeEnum::Mud), testing::ElementsAre(row.each));
        EXPECT_TRUE(DamageOf(dead, ElementTypeEnum::Mud).empty());
        EndBattle();
    }
    // A new battle with no enemy spawned: the action gets a null target and must return no holding
    // time.
    Ready();
    EXPECT_FLOAT_EQ(LoadMagazine({Legendary("ObsidianDagger")})[0]->ActiveEffect(nullptr), 0.f) << "an empty field";
}

TEST_F(LegendaryHitBulletFamilyTest, TheFireGodStoneAndTheTripThronBuildTheirOwnAttacks) {
    struct Row {
        const char* key;
        int secondParam;  // -1 keeps the bullet's own
        int frozen;       // frozen stacks on the target, 0 for none
        bool frozenGoing;
        ElementTypeEnum element;
        int damage;
        int burnAfter;
    };
    const Row rows[] = {
        {"FireGodStone", -1, 0, false, ElementTypeEnum::Fire, 30, 8},
        {"FireGodStone", 0, 0, false, ElementTypeEnum::Fire, 30, 0},  // no burn, still its fire
        {"TripThron", -1, 0, false, ElementTypeEnum::Ice, 20, 0},
        {"TripThron", -1, 3, false, ElementTypeEnum::Ice, 20 + 3 * 30, 0},
        {"TripThron", -1, 3, true, ElementTypeEnum::Ice, 20, 0},  // a frozen buff on its way out adds nothing
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.key) + " frozen " + std::to_string(row.frozen));
        auto& bm = Ready();
        auto* enemy = SpawnEnemy(10000, 10);
        if (row.frozen) {
            auto frozen = bm.AddBuff(enemy, bm.GetBuffPrefab("Frozen"), row.frozen);
            // The buff is still on the enemy with its 3 stacks but marked as going, so TripThron
            // must deal 20 and not 20 + 90 = 110.
            if (row.frozenGoing) frozen->WaitDestory = true;
        }
        auto* bullet = LoadMagazine({Legendary(row.key)})[0];
        // Written to both the instance and its template, so the new value holds whichever of the
        // two the action reads.
        if (row.secondParam >= 0) bullet->nParamTag2 = bullet->Template->nParamTag2 = row.secondParam;
        bullet->ActiveEffect(enemy);
        // The exact list also proves that the action dealt one attack of this element and no more.
        EXPECT_THAT(DamageOf(enemy, row.element), testing::ElementsAre(row.damage));
        EXPECT_EQ(enemy->CheckBuffStack("Burn"), row.burnAfter);
        EndBattle();
    }
}

TEST_F(LegendaryHitBulletFamilyTest, TheEarthCoreStrikesItsTargetTwiceOneSecondApart) {
    Ready();
    auto* enemy = SpawnEnemy(100000, 10);
    auto* core = LoadMagazine({Legendary("EarthCore")})[0];
    // The hold is longer than the 1 second between the cores, so the second is dropped while the
    // bullet is still held.
    EXPECT_FLOAT_EQ(core->ActiveEffect(enemy), 1.5f);
    Settle(3);
    std::vector<int> frames;
    for (const auto& h : hits_)
        if (h.target == enemy && h.byEffect) frames.push_back(h.frame);
    ASSERT_EQ(frames.size(), 2u);
    // One second is 60 frames; the margin of 12 frames allows 0.2 seconds either way.
    EXPECT_NEAR(frames[1] - frames[0], 60, 12) << "the second core falls a second after the first, give or take its flight";
    EXPECT_THAT(DamageOf(enemy, ElementTypeEnum::Mud, true), testing::ElementsAre(40, 40));
}

TEST_F(LegendaryHitBulletFamilyTest, TheFingerBoneSpendsHighEnergyAboveItsThresholdOnEachRunOfItsHit) {
    struct Row {
        int energy;
        bool enemyCanAct;
        // Counted by the damage of 160, which leaves out the bone's plain hit of 1.
        int strikes;  // of 160 on the touched enemy
        int energyLeft;
    };
    const Row rows[] = {
        {5, true, 0, 5},    // 5 is not more than 5
        {6, true, 1, 1},
        {30, true, 5, 5},   // five runs, each spending its own 5
        {6, false, 0, 1},   // nothing can be struck: the stack stays spent
    };
    for (const auto& row : rows) {
        SCOPED_TRACE("energy " + std::to_string(row.energy) + (row.enemyCanAct ? "" : ", no enemy can act"));
        auto& bm = Ready();
        bm.AddBuff(&player(), bm.GetBuffPrefab("HighEnergy"), row.energy);
        auto* enemy = SpawnEnemy(100000, 10);
        auto* bone = LoadMagazine({Legendary("FingerBone")})[0];
        if (row.enemyCanAct) {
            Hit(bone, enemy);
        } else {
            // The enemy was the one possible target. The action is run once here, and it pays its
            // 5 energy before it turns out that there is nobody to strike, leaving 6 - 5 = 1.
            enemy->IsDead = true;
            bone->ActiveEffect(enemy);
        }
        int strikes = 0;
        for (const auto& h : hits_) strikes += h.target == enemy && h.damage == 160;
        EXPECT_EQ(strikes, row.strikes);
        EXPECT_EQ(player().CheckBuffStack("HighEnergy"), row.energyLeft);
        EndBattle();
    }
}

TEST_F(LegendaryHitBulletFamilyTest, TheThunderHammerFallsOnARandomEnemyOncePerRunOfItsHit) {
    Ready();
    auto* enemy = SpawnEnemy(10000, 10);
    auto* hammer = LoadMagazine({Legendary("ThunderHammer")})[0];
    EXPECT_FLOAT_EQ(Hit(hammer, enemy), 0.5f);
    Settle(3);
    // 2 % of 10000, once for each of its two runs
    EXPECT_THAT(DamageOf(enemy, ElementTypeEnum::Thunder, true), testing::ElementsAre(200, 200));
    EndBattle();
    // The second battle has no enemy, so the hammer has nothing to fall on and returns a short 0.1
    // seconds in place of 0.5.
    Ready();
    EXPECT_FLOAT_EQ(LoadMagazine({Legendary("ThunderHammer")})[0]->ActiveEffect(nullptr), 0.1f) << "no enemy";
}

TEST_F(LegendaryHitBulletFamilyTest, AWindSickleEndsAfterItsOwnTimeEvenWithTheDelayTag) {
    Ready();
    auto magazine = LoadMagazine({Legendary("WindSickle"), Legendary("WindDragonScale")});
    // Both bullets get the same tag, so the difference in the two life times below comes from the
    // bullets themselves.
    for (auto* b : magazine) b->itemTag = TagKeyEnum::TagDelay;
    EXPECT_FLOAT_EQ(magazine[0]->SetLifeTime(), 1.5f);
    EXPECT_FLOAT_EQ(magazine[1]->SetLifeTime(), magazine[1]->LifeTime + 1.f) << "another bullet gets its extra second";
}

TEST_F(LegendaryHitBulletFamilyTest, AHitThatCallsItsBulletAgainStopsAtTheDepthGuardAndEveryCallerGetsItsResult) {
    auto& bm = Ready();
    auto* enemy = SpawnEnemy(1000000, 10);
    auto* stone = LoadMagazine({Legendary("FireGodStone")})[0];
    // Without burn stacks the stone's action comes down to its fire attack, which keeps the chain
    // to one attack a step.
    stone->nParamTag2 = stone->Template->nParamTag2 = 0;
    // a handler that answers every stone attack with the stone's hit again, as a relic's chain might
    int again = 0;
    bm.OnAfterAttack.AddDetached([&](ILife* target, AttackModelPtr attack, AttackResultModelPtr) {
        // Answers just the stone's own attacks. The new attack is dealt inside the handler of the
        // one before it, so the calls nest one level deeper each time.
        if (attack->BulletSource.get() == stone) {
            ++again;
            stone->ActiveEffect(target);
        }
    });
    bool finished = false;
    auto first = stone->GetAttackModel(enemy, false);
    first->Damage = 1;
    // The callback belongs to the outermost attack. It must still be called when the chain below
    // it is cut short, or a caller waiting for the result would be left hanging.
    bm.HitLife(enemy, first, [&](AttackResultModelPtr) { finished = true; });
    EXPECT_TRUE(finished);
    // Nothing in the handler ends the chain, so the count of 64 comes from the guard. Cutting it
    // must log one error, not one for each level that unwinds.
    EXPECT_EQ(again, 64);
    auto errors = TakeErrors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], testing::HasSubstr("nested deeper than 64"));
    // The handler refers to local variables of this test, so it is taken off before they go out of
    // scope.
    bm.OnAfterAttack.Clear();
}
}  // namespace
