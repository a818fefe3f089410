/*
 * Drives nine Normal bullets through shipped battles and compares the outcome with worked numbers.
 * Most tests open a battle with an empty pool through Ready, put templates in the pool, set up
 * enemies or a magazine, and then raise a battle event or send an attack through HitLife. The
 * effect is read from hit points, shield, stacks, damage or cells, after running frames where it
 * comes late. The tables of battle rows open and end a battle per row, so that one row's pool,
 * relics and listeners stay out of the next.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Core/GameManager.h"
#include "Data/Local.h"
#include "Effect/BulletEffects.h"
#include "Effect/LightBulletEffects.h"
#include "Item/Remains/MarkerSeals.h"
#include "Life/Pet/AreaPets.h"
#include "Model/Enchant/EnchantBase.h"
#include "support/BattleFixture.h"

namespace {
// The shipped Normal bullets that act through battle events while their template is in the pool.
class NormalEventBulletFamilyTest : public ShippedBattleTest {
protected:
    void SetUp() override {
        ShippedBattleTest::SetUp();
        // Set after the base set-up, so this choice holds when a test body starts; the info texts
        // compared below are English.
        GameManager::Instance().Config.Language = GameLanguage::English;
        Local::ClearCatch();
    }
    // A failed run to the operate step is recorded but does not stop the test: a gtest ASSERT
    // cannot be used in a function that returns a value.
    TracingBattleManager& Ready(int playerHp = 100) {
        auto& bm = StartBattle({.playerHp = playerHp, .bullets = NoPool()});
        EXPECT_TRUE(RunToOperate());
        return bm;
    }
    // The bullet builds the attack itself, so its own hit-back comes along; a push test relies on
    // that. The list of extra enchants is dropped after the call.
    float Hit(BulletBase* bullet, ILife* target) {
        float hitTime = 0;
        std::vector<EnchantBase*> extra;
        auto attack = bullet->OnHitEnemy(target, hitTime, extra);
        battle().HitLife(target, attack, nullptr);
        return hitTime;
    }
    // Reads the enchants of the bullet's run state holder and stops at the first one with the key.
    // An absent enchant counts as 0, so a caller can't tell it from one with no stacks.
    int StackOf(BulletBase* bullet, const std::string& enchantKey) {
        for (const auto& e : bullet->RunStateHolder()->Enchants)
            if (e && e->enchantKey == enchantKey) return e->StackNum;
        return 0;
    }
    // Counts 60 frames to a second and cuts off the fraction: 0.5 gives 30 frames.
    void Settle(double seconds) { app().RunFrames(static_cast<int>(seconds * 60)); }
};

// The markup an info text puts around a number that an upgrade has changed.
std::string Up(int v) { return "<b><color=#2dfdcd>" + std::to_string(v) + "</color></b>"; }

TEST_F(NormalEventBulletFamilyTest, EveryBulletHasItsNumbersAndTextAtLevelZeroAndUpgraded) {
    struct Row {
        const char* key;
        int p1, p2, u1, u2, damage;
        const char* info;  // at level 0
    };
    const Row rows[] = {
        {"ArrowTarget", 3, 10, 25, 120, 8,
         "While in your pool, every Ice Bow hit has a 3% chance to call 1 arrow(s), each dealing 10 damage to the enemy "
         "with the most HP or a random one."},
        {"Dandelion", 0, 0, 0, 0, 5, "While in your pool, every push of a hit goes 1 cell further."},
        {"IcePierceBall", 1, 0, 2, 0, 4,
         "While in your pool, when a magazine bullet is deleted, the bullet in the other row of its column gains 1 "
         "stacks of Pierce."},
        {"LightBell", 2, 0, 4, 0, 3, "While in your pool, heals you 2 at the end of every wave."},
        {"LightFire", 2, 0, 4, 0, 2,
         "While in your pool, when the fight starts a light fire falls on a random enemy for 2 light damage."},
        {"LightNote", 6, 0, 8, 0, 3, "While in your pool, every light fire and meteor debris hit deals 6 more damage."},
        {"Magnet", 0, 0, 0, 0, 0,
         "While in this round's magazine, gains for good the damage of every bullet deleted next to it."},
        {"StoneShield", 1, 2, 2, 2, 1,
         "While in your pool, you gain 1 shield at the start of every round, then 2 more times."},
        {"Tentacle", 25, 0, 50, 0, 1,
         "While in your pool, when the fight starts a tentacle strikes the enemy with the most HP for 25% of its max "
         "HP as dark damage."},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.key);
        auto* prefab = LoadTemplate<BulletBase>(std::string("Item/Bullet/Normal/") + row.key);
        ASSERT_NE(prefab, nullptr);
        // InfoInit writes its numbers into the object, so it runs on a copy and the loaded
        // template stays as it was for other tests.
        auto* bullet = engine::Instantiate(prefab);
        bullet->InfoInit(0);
        EXPECT_EQ(bullet->ParamTag1(), row.p1);
        EXPECT_EQ(bullet->ParamTag2(), row.p2);
        EXPECT_EQ(bullet->CurrentDamage, row.damage);
        EXPECT_EQ(bullet->Hp, 1);
        EXPECT_EQ(bullet->CountDown, -1);
        EXPECT_EQ(bullet->GetInfo(true), row.info);
        // The same copy is set up again at level 1, so the second call must replace the numbers of
        // the first.
        bullet->InfoInit(1);
        EXPECT_EQ(bullet->ParamTag1(), row.u1);
        // Only a changed number is marked in the text. ArrowTarget goes from 3 to 25 and must show
        // a marked 25; Dandelion stays at 0 and has nothing to mark.
        if (row.u1 != row.p1) {
            EXPECT_THAT(bullet->GetInfo(true), testing::HasSubstr(Up(row.u1)));
        }
        engine::Destroy(bullet->gameObject());
    }
}

TEST_F(NormalEventBulletFamilyTest, EachDandelionInThePoolPushesAHitOneCellFurther) {
    struct Row {
        int dandelions;
        bool push;  // the attack has its hit-back
        // A plain push moves the enemy 1 cell and each Dandelion adds 1, so two of them give 40 +
        // 1 + 2 = 43. Without a push they add nothing, and the enemy stays at 40.
        int cellAfter;  // from 40
    };
    for (const Row row : {Row{0, true, 41}, Row{1, true, 42}, Row{2, true, 43}, Row{2, false, 40}}) {
        SCOPED_TRACE(std::to_string(row.dandelions) + (row.push ? " push" : " no push"));
        Ready();
        LoadPool(std::vector<std::string>(static_cast<size_t>(row.dandelions), "Bullet/Normal/Dandelion"));
        auto* bullet = LoadMagazine({"Bullet/Epic/FrozenWand"})[0];
        auto* enemy = SpawnEnemy(100, 40);
        if (row.push) {
            Hit(bullet, enemy);
        } else {
            // The wand's attack pushes by itself, so both the hit-back kind and the extra cells
            // are taken out before the hit. What is left shows that a Dandelion lengthens a push
            // but does not start one.
            auto attack = bullet->GetAttackModel(enemy, true);
            attack->HitBack = HitBackEnum::None;
            attack->ExtraHitBack = 0;
            battle().HitLife(enemy, attack, nullptr);
        }
        // The cell is read only after a second of frames, when the push has been carried out.
        Settle(1);
        EXPECT_EQ(enemy->CurrentGrid.GridIndex, row.cellAfter);
        EndBattle();
    }
}

TEST_F(NormalEventBulletFamilyTest, ADeletionGivesPierceToTheOtherRowOfItsColumnFromEveryIcePierceBall) {
    struct Row {
        const char* name;
        std::vector<std::string> magazine;
        // The magazine has 12 slots in two rows of six, so slots 0 and 6 share a column, and 12 is
        // the first index past the end.
        int deleted;
        // With -1 no index matches, and the loop below then expects 0 stacks on all bullets that
        // are left.
        int receiver;  // the slot that gains, -1 none
        int stack;
    };
    const std::string ball = "Bullet/Normal/IcePierceBall", wand = "Bullet/Epic/FrozenWand",
                      gem = "Bullet/Epic/DemonGem";
    const Row rows[] = {
        {"the bottom bullet gains", {wand, "", "", "", "", "", gem}, 0, 6, 1},
        {"the ball itself gains", {wand, "", "", "", "", "", ball}, 0, 6, 1},
        {"nothing below", {wand, gem}, 0, -1, 0},
        {"nothing at an empty slot", {"", gem, "", "", "", "", wand}, 0, -1, 0},
        {"nothing outside the magazine", {wand, "", "", "", "", "", gem}, 12, -1, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Ready();
        // The pool holds one ball in all rows. Where the receiver is a ball too, the gain is still
        // 1 stack.
        LoadPool({ball});
        auto magazine = LoadMagazine(row.magazine);
        battle().DeleteBullet(row.deleted, false, true);
        // The deletion gets two frames to finish before the stacks are read.
        app().RunFrames(2);
        for (size_t i = 0; i < magazine.size(); ++i) {
            // The list was taken before the deletion, so the entry of the deleted slot may point
            // to a bullet that is gone and must not be read.
            if (!magazine[i] || static_cast<int>(i) == row.deleted) continue;
            EXPECT_EQ(StackOf(magazine[i], "Pierce"), static_cast<int>(i) == row.receiver ? row.stack : 0) << i;
        }
        EndBattle();
    }
}

TEST_F(NormalEventBulletFamilyTest, LightBellsHealThePlayerAtTheEndOfAWaveUpToTheMaximum) {
    struct Row {
        // Two bells heal 2 + 2, so 50 becomes 54. From 99 the sum would be 103, and the maximum of
        // 100 given to Ready holds it.
        int bells, hpBefore, hpAfter;
    };
    for (const Row row : {Row{1, 50, 52}, Row{2, 50, 54}, Row{2, 99, 100}}) {
        SCOPED_TRACE(row.bells);
        Ready(100);
        LoadPool(std::vector<std::string>(static_cast<size_t>(row.bells), "Bullet/Normal/LightBell"));
        player().HP = row.hpBefore;
        // Raising the event by hand spares fighting a wave. The healing is done inside the call,
        // as the check follows with no frame run between.
        battle().OnWaveFinish.Raise();
        EXPECT_EQ(player().HP, row.hpAfter);
        EndBattle();
    }
}

TEST_F(NormalEventBulletFamilyTest, AMagnetInThisRoundsMagazineKeepsThePowerOfABulletDeletedNextToIt) {
    struct Row {
        const char* name;
        // The gem lies in slot 0. Slot 1 is beside it and slot 7 is diagonal to it in the other
        // row, and both count as next to it; slot 2 does not.
        int magnetSlot;  // -1: only in the pool
        int deleted;
        int gain;
    };
    const Row rows[] = {
        {"beside it", 1, 0, 9},     // the demon gem's 9
        {"below and beside", 7, 0, 9},
        {"two columns away", 2, 0, 0},
        {"not in the magazine", -1, 0, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Ready();
        auto pool = LoadPool({"Bullet/Normal/Magnet"});
        // All 12 slots start empty, so that the two keys can be written by slot number.
        std::vector<std::string> keys(12, "");
        keys[0] = "Bullet/Epic/DemonGem";
        if (row.magnetSlot >= 0) keys[static_cast<size_t>(row.magnetSlot)] = "Bullet/Normal/Magnet";
        auto magazine = LoadMagazine(keys);
        battle().DeleteBullet(row.deleted, false, true);
        app().RunFrames(2);
        // A Magnet starts with 0 damage, so its current damage is the gain itself. The pool's
        // template is checked because a gain for good must reach it as well as this round's copy
        // below.
        EXPECT_EQ(pool[0]->CurrentDamage, row.gain);
        if (row.magnetSlot >= 0) {
            EXPECT_EQ(magazine[static_cast<size_t>(row.magnetSlot)]->CurrentDamage, row.gain);
        }
        EndBattle();
    }
}

TEST_F(NormalEventBulletFamilyTest, StoneShieldsActAtEveryRoundStartButTheFirstInOrOutOfTheMagazine) {
    Ready();
    LoadPool({"Bullet/Normal/StoneShield", "Bullet/Normal/StoneShield"});
    // Has to outlive two rounds of fire, hence the large number of hit points.
    SpawnEnemy(100000, 60);
    EXPECT_EQ(player().Shield, 0);  // the battle's first round runs no round start
    // The shields stay out of the magazine here, so what they do comes from the pool alone.
    LoadMagazine({"Bullet/Epic/FrozenWand"});
    ASSERT_FALSE(PlayRound().empty());
    // Two copies, three gains each, 1 shield per gain: 2 x 3 x 1 = 6.
    EXPECT_EQ(player().Shield, 6);  // 1 shield three times, from each copy
    ASSERT_FALSE(PlayRound().empty());
    // If the shield were carried over, this would read 12.
    EXPECT_EQ(player().Shield, 6);  // the last round's shield cleared at its end
}

TEST_F(NormalEventBulletFamilyTest, ATentacleStrikesTheEnemyWithTheMostHitPointsForAShareOfItsMaximum) {
    struct Row {
        const char* name;
        int hpMax;
        int scrolls;  // the dead-sea-scrolls relic's first parameter, 0 without one
        bool scrollsActive;
        // The share is cut down to a whole number: 25% of 7 is 1.75 and deals 1, 25% of 3 is 0.75
        // and deals 0. With -1 the hit points are not compared.
        int damage;   // to the strongest enemy
        // Counted by attacks and not by damage, so the strike that deals 0 still counts. Active
        // scrolls with a parameter of 2 add two: 1 + 2 = 3.
        int strikes;  // on the lane in all
    };
    const Row rows[] = {
        {"7 x 25 %", 7, 0, false, 1, 1},
        {"3 x 25 %", 3, 0, false, 0, 1},
        {"200 x 25 %", 200, 0, false, 50, 1},
        {"two more with the scrolls", 200, 2, true, -1, 3},
        {"none more with idle scrolls", 200, 2, false, 50, 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto& bm = Ready();
        LoadPool({"Bullet/Normal/Tentacle"});
        if (row.scrolls) {
            // The relic goes straight into the battle's list, so its active flag and parameter are
            // set here by hand.
            auto* seal = engine::CreateGameObject("Scrolls")->AddComponent<DeadSeaScrollsSealScript>();
            seal->Actived = row.scrollsActive;
            seal->ParamTag1 = row.scrolls;
            bm.battleExtraManager->RemainsList.emplace_back(seal);
        }
        auto* weak = SpawnEnemy(row.hpMax, 30);
        // Both enemies have the same maximum, so only the current hit points tell them apart. The
        // weak one stands nearer the front of the numbering and is spawned first, which rules out
        // a choice by order.
        weak->HP = row.hpMax / 2;
        auto* strong = SpawnEnemy(row.hpMax, 40);
        int strikes = 0;
        // The counter is captured by reference, so the battle has to end within the same pass of
        // the loop.
        bm.OnBeforeAttack.AddDetached([&](ILife*, AttackModifyModelPtr&, AttackModelPtr& attack) {
            if (attack && attack->AttackType == ElementTypeEnum::Dark) ++strikes;
        });
        bm.OnFireBullet.Raise();
        Settle(0.5);
        EXPECT_EQ(strikes, 0);  // a second after the tentacle shows
        // Adds up to 1.5 seconds since the event, long enough for the extra strikes too.
        Settle(1);
        EXPECT_EQ(strikes, row.strikes);
        if (row.damage >= 0) {
            EXPECT_EQ(strong->HP, row.hpMax - row.damage);
            EXPECT_EQ(weak->HP, row.hpMax / 2);
        }
        EXPECT_EQ(strong->CurrentGrid.GridIndex, 40);  // no push
        EndBattle();
    }
}

TEST_F(NormalEventBulletFamilyTest, ALightFireFallsOnARandomEnemyWhenTheFightStartsAndNamesItsBullet) {
    auto& bm = Ready();
    auto pool = LoadPool({"Bullet/Normal/LightFire"});
    auto* enemy = SpawnEnemy(100, 40);
    std::vector<BulletBase*> sources;
    bm.OnBeforeAttack.AddDetached([&](ILife*, AttackModifyModelPtr&, AttackModelPtr& attack) {
        sources.push_back(attack->BulletSource.get());
    });
    bm.OnFireBullet.Raise();
    // The effect is looked up with no frame run, so it must exist as soon as the event returns;
    // its hit comes later.
    auto fires = engine::FindObjectsOfType<LightFireEffectScript>();
    ASSERT_EQ(fires.size(), 1u);
    // With a single enemy on the lane the random choice has one possible result.
    EXPECT_EQ(fires[0]->Target.get(), enemy);
    EXPECT_EQ(fires[0]->lightDmg, 2);
    Settle(3);
    ASSERT_FALSE(sources.empty());
    // An attack whose source is another bullet, or none, fails here; the source has to be the
    // pool's own object.
    for (auto* source : sources) EXPECT_EQ(source, pool[0]);
    EXPECT_LT(enemy->HP, 100);
}

TEST_F(NormalEventBulletFamilyTest, ALightFireWithNoEnemyToChooseFallsNowhere) {
    auto& bm = Ready();
    LoadPool({"Bullet/Normal/LightFire"});
    // The enemy is only marked dead and nothing removes it here, so the choice must look at the
    // flag and not just at whether the lane has enemies.
    SpawnEnemy(100, 40)->IsDead = true;
    bm.OnFireBullet.Raise();
    EXPECT_TRUE(engine::FindObjectsOfType<LightFireEffectScript>().empty());
}

TEST_F(NormalEventBulletFamilyTest, EveryLightNoteStrengthensLightFireAndMeteorDebrisHitsTwiceAsMuchWithTheChoir) {
    struct Row {
        const char* name;
        const char* effect;  // the template of the attack's effect source, "" for none
        int notes;
        bool choir, choirActive;
        // Each note adds 6, and an active choir doubles that: 1 x 6 x 2 = 12. Two notes without it
        // also reach 12. The ShadowBolt row keeps an active choir to show that doubling does not
        // widen which effects count.
        int bonus;
    };
    const Row rows[] = {
        {"a light fire hit", "Effect/Bullet/LightFire", 1, false, false, 6},
        {"a meteor debris hit", "Effect/Bullet/MeteDebris", 1, false, false, 6},
        {"two notes", "Effect/Bullet/LightFire", 2, false, false, 12},
        {"with an active choir", "Effect/Bullet/MeteDebris", 1, true, true, 12},
        {"with an idle choir", "Effect/Bullet/MeteDebris", 1, true, false, 6},
        {"another effect's hit", "Effect/Bullet/ShadowBolt", 1, true, true, 0},
        {"no effect at all", "", 1, false, false, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto& bm = Ready();
        LoadPool(std::vector<std::string>(static_cast<size_t>(row.notes), "Bullet/Normal/LightNote"));
        if (row.choir) {
            auto* seal = engine::CreateGameObject("Choir")->AddComponent<ChoirSealScript>();
            seal->Actived = row.choirActive;
            bm.battleExtraManager->RemainsList.emplace_back(seal);
        }
        auto* enemy = SpawnEnemy(100, 40);
        // Built by hand with a damage of 10, so anything beyond 10 in the loss is the bonus.
        auto attack = std::make_shared<AttackModel>();
        attack->Damage = 10;
        attack->AttackType = ElementTypeEnum::Light;
        // An empty string ends at its first character, which skips the block and leaves the attack
        // without an effect source.
        if (*row.effect) {
            // The effect only serves as the attack's source; this test does not run it.
            auto* effect = engine::Instantiate(LoadTemplate<EffectBase>(row.effect));
            attack->EffectSource = effect;
        }
        bm.HitLife(enemy, attack, nullptr);
        EXPECT_EQ(100 - enemy->HP, 10 + row.bonus);
        EndBattle();
    }
}

TEST_F(NormalEventBulletFamilyTest, ABulletDeletedFromThePoolStopsActing) {
    Ready();
    auto pool = LoadPool({"Bullet/Normal/LightBell"});
    player().HP = 50;
    // The bell is taken out before the wave ends. If it were still listening, its 2 points would
    // bring the player to 52.
    battle().RemoveBulletPool(pool[0], false);
    app().RunFrames(2);
    battle().OnWaveFinish.Raise();
    EXPECT_EQ(player().HP, 50);
}
TEST_F(NormalEventBulletFamilyTest, AnIceBowHitCallsArrowsByEachArrowTargetsChanceOnTheStrongestOrARandomEnemy) {
    struct Row {
        const char* name;
        int p1;
        int copies;
        bool iceBow;  // the attack's pet source
    };
    const Row rows[] = {
        {"the default chance", 3, 1, true},
        {"an even chance", 50, 1, true},
        {"two copies always", 100, 2, true},
        {"no ice bow", 100, 1, false},
    };
    for (const auto& row : rows) {
        // At a chance of 100 the result does not hang on the draw, so two seeds will do. The lower
        // chances go through 20 seeds to meet both outcomes.
        for (std::uint64_t seed = 1; seed <= (row.p1 >= 100 ? 2u : 20u); ++seed) {
            SCOPED_TRACE(std::string(row.name) + " seed " + std::to_string(seed));
            auto& bm = Ready();
            auto pool = LoadPool(std::vector<std::string>(static_cast<size_t>(row.copies), "Bullet/Normal/ArrowTarget"));
            // Overrides the chance on the pool's objects, since those are the ones that answer the
            // hit.
            for (auto* t : pool) t->nParamTag1 = row.p1;
            auto* weak = SpawnEnemy(100, 40);
            auto* strong = SpawnEnemy(300, 50);
            struct Arrow {
                ILife* target;
                int damage;
                bool notBulletHit;
                bool petSource;
            };
            std::vector<Arrow> arrows;
            bm.OnBeforeAttack.AddDetached([&](ILife* target, AttackModifyModelPtr&, AttackModelPtr& attack) {
                // Keeps only attacks that name one of the pool's bullets as source, so the bow's
                // own hit is left out of the count.
                for (auto* t : pool)
                    if (attack->BulletSource.get() == t)
                        arrows.push_back({target, attack->Damage, attack->NotBulletHit, attack->PetSource.get() != nullptr});
            });
            auto* bow = engine::Instantiate(LoadTemplate<IceBowScript>("Life/Pet/IceBow"));
            auto attack = std::make_shared<AttackModel>();
            attack->Damage = 2;
            attack->AttackType = ElementTypeEnum::Ice;
            // The row without a bow has a chance of 100, so only the absent pet source can hold
            // the arrows back.
            if (row.iceBow) attack->PetSource = bow;
            bm.Streams.Game.Seed(seed);
            // The copy draws the same values as the game's stream without moving it on. It must be
            // taken after the enemies and the bow are made and right before the hit, or other
            // draws could come between and spoil the forecast.
            engine::Random probe = bm.Streams.Game;
            // The first draw decides whether an arrow comes: at a chance of 3, a draw of 3 calls
            // one and a draw of 4 does not.
            const bool calls = probe.Range(0, 101) <= row.p1;
            // The second draw picks the way of aiming, with 50 or less meaning the enemy with the
            // most hit points.
            const bool strongest = probe.Range(0, 101) <= 50;
            bm.HitLife(weak, attack, nullptr);
            EXPECT_TRUE(arrows.empty()) << "the arrows fall later";
            Settle(1);
            // One copy follows the forecast; two copies at a chance of 100 give one arrow each.
            const size_t want = row.iceBow ? (row.copies == 1 ? (calls ? 1u : 0u) : 2u) : 0u;
            ASSERT_EQ(arrows.size(), want);  // the arrows call no more arrows
            for (const auto& arrow : arrows) {
                EXPECT_EQ(arrow.damage, 10);
                EXPECT_TRUE(arrow.notBulletHit);
                EXPECT_FALSE(arrow.petSource);
            }
            // Checked one way only, because a random pick can land on the strongest enemy too.
            // With two copies the draws of both share the stream, so the second draw can't be tied
            // to an arrow.
            if (row.copies == 1 && !arrows.empty() && strongest) {
                EXPECT_EQ(arrows[0].target, strong);
            }
            // The bow was made outside the battle, so the test destroys it itself.
            engine::Destroy(bow->gameObject());
            EndBattle();
        }
    }
}
}  // namespace
