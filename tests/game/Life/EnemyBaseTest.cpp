/*
 * Checks the base behaviour of an enemy on a small test enemy: how its numbers come about, how it
 * takes damage, heals, carries buffs and shows itself. An enemy is created from a template,
 * initialised with its kind's rates and the balance rows, and then given the wave's basic numbers,
 * which those rates scale. Later changes run through battle events whose handlers may alter the
 * amounts, and the status bar has to follow. The balance rows live in the global GameManager, so a
 * test that adds some must clear them again. The last test covers selecting the player's
 * character.
 */
#include <gtest/gtest.h>

#include "Core/GameManager.h"
#include "Model/Life/StatusViews.h"
#include "support/BattleFixture.h"
#include "support/content/TestEnemies.h"

namespace {
class EnemyBaseTest : public BattleTest {
protected:
    // Adds a balance row for the test enemy. It has to be in the list before the enemy is placed,
    // because the rows are applied during initialisation.
    void Override(CoordinateTypeEnum type, const std::string& value) {
        CoordinateUnitModel row;
        row.TargetKey = "TestWalker";
        row.CoordinateType = type;
        row.CoordinateValue = value;
        GameManager::Instance().Coordinates.MonsterList.push_back(row);
    }
    TestWalker* Walker(int cell = 40, int basicHp = 100, int basicDamage = 10) {
        return PlaceEnemy<TestWalker>("Life/Enemy/TestWalker", cell, basicHp, basicDamage);
    }
    // The rate matters only for a critical hit; an ordinary one deals the plain damage.
    static AttackModelPtr Hit(int damage, bool crit = false, float rate = 2) {
        auto a = std::make_shared<AttackModel>();
        a->Damage = damage;
        a->IsCirt = crit;
        a->CirtDamageRate = rate;
        a->PlayDefaultWound = false;
        return a;
    }
};

// The balance overrides are in place before the content's OnInit runs, with the bar and the target.
TEST_F(EnemyBaseTest, InitAppliesTheKindThenTheOverridesBeforeOnInit) {
    struct Case {
        const char* name;
        std::vector<std::pair<CoordinateTypeEnum, std::string>> overrides;
        float hpRate, damageRate, moveRate;
        int actionPoint, attackRange, hpMax, damage;
    };
    // Row values are in ten-thousandths: 15000 is a rate of 1.5, 1000000 is 100 action points and
    // 30000 is a range of 3. Results are truncated, so a basic damage of 10 at 0.45 gives 4.
    const std::vector<Case> cases = {
        {"none", {}, 1, 1, 1, 250, 0, 100, 10},
        // An hp override of 0 is no override; an attack override of 0 leaves the minimum damage.
        {"zero overrides", {{CoordinateTypeEnum::Hp, "0"}, {CoordinateTypeEnum::Attack, "0"}}, 1, 0, 1, 250, 0, 100, 1},
        // Rates below 1 keep their fraction.
        {"fractions", {{CoordinateTypeEnum::Hp, "15000"}, {CoordinateTypeEnum::Attack, "4500"}}, 1.5f, 0.45f, 1, 250, 0, 150, 4},
        // The range replaces the action points and leaves the move rate of the kind.
        {"range", {{CoordinateTypeEnum::Range, "1000000"}, {CoordinateTypeEnum::AttackRange, "30000"}}, 1, 1, 1, 100, 3, 100, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The list is global and still holds the rows of the case before.
        GameManager::Instance().Coordinates.MonsterList.clear();
        for (const auto& [type, value] : c.overrides) Override(type, value);
        StartBattle();
        TestWalker* e = Walker();
        ASSERT_NE(e, nullptr);
        // These are the values the enemy noted while OnInit ran, whereas HPMax and Damage below
        // are those after the wave numbers were applied.
        EXPECT_FLOAT_EQ(e->AtOnInit.HPRate, c.hpRate);
        EXPECT_FLOAT_EQ(e->AtOnInit.DamageRate, c.damageRate);
        EXPECT_FLOAT_EQ(e->AtOnInit.MoveRate, c.moveRate);
        EXPECT_EQ(e->AtOnInit.ActionPoint, c.actionPoint);
        EXPECT_EQ(e->AtOnInit.AttackRange, c.attackRange);
        EXPECT_TRUE(e->AtOnInit.HadStatus);
        EXPECT_TRUE(e->AtOnInit.HadTarget);
        EXPECT_EQ(e->HPMax, c.hpMax);
        EXPECT_EQ(e->Damage, c.damage);
        ASSERT_TRUE(e->Status);
        EXPECT_EQ(e->Status->currentHp, c.hpMax);
    }
    // The list outlives this test, and a row left in it would change the test enemy in later ones.
    GameManager::Instance().Coordinates.MonsterList.clear();
}

TEST_F(EnemyBaseTest, SetDataScalesTheWaveNumbersByTheKindsRates) {
    auto& bm = StartBattle();
    auto* prefab = LoadTemplate<TestWalker>("Life/Enemy/TestWalker");
    struct Case {
        float hpRate, damageRate;
        int hp, damage;
        float apRate;
        int hpMax, dmg, ap;
    };
    // Basic 100 at 1.2 gives 120 hit points, and basic 10 at 0.4 gives 4 damage. A basic damage of
    // 0 is raised to 1. An ap rate of -1 leaves the 250 action points alone, while 2 doubles them
    // to 500.
    for (const Case& c : std::vector<Case>{{1.2f, 0.4f, 100, 10, -1, 120, 4, 250},
                                           {1, 1, 100, 0, -1, 100, 1, 250},
                                           {1, 1, 100, 10, 2, 100, 10, 500}}) {
        auto* e = engine::Instantiate(prefab);
        // The rates are set on the copy, so the shared template keeps its own.
        e->kindHpRate = c.hpRate;
        e->kindDamageRate = c.damageRate;
        e->Init(&bm);
        e->SetData(c.hp, c.damage, c.apRate);
        EXPECT_EQ(e->HPMax, c.hpMax);
        EXPECT_EQ(e->HP, c.hpMax);
        EXPECT_EQ(e->Damage, c.dmg);
        EXPECT_EQ(e->ActionPoint, c.ap);
        EXPECT_FLOAT_EQ(e->MoveRate, 1);  // an ap rate changes the points, not the rate
    }
}

TEST_F(EnemyBaseTest, DamageTakesTheShieldFirstAndDeathGivesItsOwnDelay) {
    struct Case {
        const char* name;
        int shield, hp;
        AttackModelPtr attack;
        int shieldAfter, hpAfter, total;
        bool dead;
        float delay;
    };
    // Total counts what was really taken from shield and hit points. The hit of 25 takes 10 from
    // the shield and 15 of the 30 hit points. The critical 7 * 1.5 = 10.5 becomes 10. The hit of 9
    // on 6 hit points counts as 6.
    const std::vector<Case> cases = {
        {"shield then hit points", 10, 30, Hit(25), 0, 15, 25, false, 0.5f},
        {"critical truncates", 0, 30, Hit(7, true, 1.5f), 0, 20, 10, false, 0.5f},
        {"negative counts as nothing", 5, 30, Hit(-8), 5, 30, 0, false, 0.5f},
        {"the last hit point kills", 0, 6, Hit(9), 0, 0, 6, true, 1.f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartBattle();
        TestWalker* e = Walker(40, c.hp);
        e->Shield = c.shield;
        auto result = e->DirectDamage(c.attack);
        EXPECT_EQ(e->Shield, c.shieldAfter);
        EXPECT_EQ(e->HP, c.hpAfter);
        EXPECT_EQ(result->TotalDamage, c.total);
        EXPECT_EQ(result->IsDead, c.dead);
        EXPECT_EQ(e->IsDead, c.dead);
        // A deadly hit asks for a longer delay, 1 instead of 0.5.
        EXPECT_FLOAT_EQ(result->EffectFinishDelay, c.delay);
        EXPECT_EQ(e->Status->currentHp, c.hpAfter);
    }
}

TEST_F(EnemyBaseTest, ADeadEnemyAnswersAnEmptyResultAndDiesOnlyOnce) {
    auto& bm = StartBattle();
    int deaths = 0;
    bm.OnEnemyDead.AddDetached([&](EnemyBase*) { ++deaths; });
    TestWalker* e = Walker(40, 5);
    e->DirectDamage(Hit(5));
    auto again = e->DirectDamage(Hit(5));
    EXPECT_EQ(again->TotalDamage, 0);
    // IsDead in a result means that this very hit killed, so a hit on an enemy already dead
    // answers false.
    EXPECT_FALSE(again->IsDead);
    EXPECT_EQ(again->EffectFinishDelay, 0);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(bm.battleEnemyManager->TotalKilled, 1);
    EXPECT_FALSE(e->CanOperate());
}

// A heal of 20 at 45 of 50 gains 5, and the notice says 5 rather than 20. The second argument
// differs between the two heals, yet both send a notice.
TEST_F(EnemyBaseTest, HealStopsAtTheMaximumAndTheNoticeCarriesWhatWasGained) {
    auto& bm = StartBattle();
    std::vector<int> noticed;
    bm.OnLifeHealEvent.AddDetached([&](ILife*, int heal) { noticed.push_back(heal); });
    TestWalker* e = Walker(40, 50);
    e->HP = 45;
    e->Heal(20, true);
    EXPECT_EQ(e->HP, 50);
    // Handlers may turn a heal into a loss; a heal never takes hit points.
    bm.OnLifeHpChange.AddDetached([](ILife*, int, int& change) { change = -10; });
    e->Heal(5, false);
    EXPECT_EQ(e->HP, 50);
    EXPECT_EQ(noticed, (std::vector<int>{5, 0}));
    e->AddShield(4);
    // Unlike a heal, a shield gain may be turned into a loss, but the shield stops at 0: 4 - 9
    // does not leave -5.
    bm.OnLifeShieldChange.AddDetached([](ILife*, int, int& change) { change = -9; });
    e->AddShield(1);
    EXPECT_EQ(e->Shield, 0);
}

TEST_F(EnemyBaseTest, ABuffOfAKeyTheEnemyCarriesMergesUnlessThatOneIsLeaving) {
    auto& bm = StartBattle();
    TestWalker* e = Walker();
    auto* burn = LoadTemplate<BuffBase>("Buff/TestBurn");
    // A Ref turns false once its object is destroyed, which the last checks of this test rely on.
    engine::Ref<BuffBase> first = bm.AddBuff(e, burn, 2);
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->BuffComponent);
    engine::Ref<BuffBase> merged = bm.AddBuff(e, burn, 3);
    ASSERT_TRUE(merged);  // handed back, listed nowhere, gone at the frame's end
    EXPECT_NE(merged.get(), first.get());
    EXPECT_TRUE(merged->gameObject()->IsDestroyPending());
    EXPECT_EQ(first->Stack, 5);
    EXPECT_EQ(e->Buffs.size(), 1u);
    EXPECT_EQ(e->CheckBuffStack("TestBurn"), 5);
    EXPECT_TRUE(e->HasDebuff());
    EXPECT_EQ(e->Status->ShownBuffs.size(), 1u);

    // A dying buff takes no stacks: the new one stands beside it.
    first->RemoveSelf();
    // The first buff has been told to leave but still exists, so both stand on the enemy for a
    // while. FindBuff has to answer with the new one, and the old one keeps its 5 stacks.
    engine::Ref<BuffBase> second = bm.AddBuff(e, burn, 1);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->Stack, 1);
    EXPECT_EQ(first->Stack, 5);
    EXPECT_EQ(e->FindBuff("TestBurn"), second.get());
    // Long enough for the leaving buff to finish and be destroyed.
    app().RunFrames(12);
    EXPECT_FALSE(first);
    EXPECT_TRUE(second);
}

TEST_F(EnemyBaseTest, TheAttackRecordComesFromTheEnemyAndItsHandlers) {
    StartBattle();
    TestWalker* e = Walker();
    // The handler receives the record before the caller does, so its change shows in the result:
    // 10 + 3 = 13.
    e->OnLocalBeforeGetAttackModel.AddDetached([](AttackModelPtr& m) { m->Damage += 3; });
    auto model = e->GetAttackModel();
    EXPECT_EQ(model->Damage, 13);
    EXPECT_EQ(model->LifeSource.get(), e);
    EXPECT_EQ(model->AttackType, ElementTypeEnum::Physical);
    EXPECT_FLOAT_EQ(model->CirtDamageRate, 1);
    EXPECT_FALSE(model->IsCirt);
}

TEST_F(EnemyBaseTest, PlacementSortsSmallerEnemiesOverLargerOnes) {
    auto& bm = StartBattle();
    TestWalker* e = Walker(30);
    EXPECT_EQ(e->CurrentGrid.GridIndex, 30);
    EXPECT_GE(e->LayerSorting, 4001);
    EXPECT_LT(e->LayerSorting, 5000);
    // An enemy may stand anywhere within its cell's radius, so its place is checked against that
    // radius and not against the centre.
    EXPECT_NEAR(e->transform()->position().x, bm.GetGrid(30).GridCenterPos.x, bm.GetGrid(30).GridRadius + 1e-4f);
    // Selecting lifts the enemy above the whole range of ordinary layers, and deselecting must
    // bring back its own layer.
    e->Select(true);
    EXPECT_EQ(e->Render->sortingOrder, 10000);
    EXPECT_EQ(e->CurrentShader, LifeShaderEnum::Selected);
    e->Select(false);
    EXPECT_EQ(e->Render->sortingOrder, e->LayerSorting);
    EXPECT_EQ(e->CurrentShader, LifeShaderEnum::Default);
}

TEST_F(EnemyBaseTest, ShowFadesTheEnemyInAndSetsItIdle) {
    StartBattle();
    TestWalker* e = Walker();
    // Checked before a frame has run: placing the enemy leaves it transparent with its bar hidden,
    // and the fade needs frames.
    EXPECT_EQ(e->Render->color.a, 0);
    EXPECT_FALSE(e->Status->Visible);
    app().RunFrames(40);
    EXPECT_EQ(e->Render->color.a, 1);
    EXPECT_TRUE(e->Status->Visible);
    EXPECT_EQ(e->CurrentAction, LifeActionEnum::Idle);
    EXPECT_EQ(e->Render->sprite, "walker_idle0");
}
}  // namespace

// The pointer over the character selects it only while the player may act with no dialog open;
// leaving always deselects.
TEST_F(EnemyBaseTest, ThePlayerIsSelectedOnlyWhileThePlayerMayAct) {
    auto& bm = StartBattle();
    PlayerBase* p = bm.CurrentPlayer();
    ASSERT_NE(p, nullptr);
    struct Case {
        const char* name;
        Step step;
        bool dialog, dialogWithBag, selected;
    };
    // The first row is the one that allows selection; the others differ from it in a single
    // condition.
    const Case cases[] = {
        {"operating", Step::PlayerOperate, false, false, true},
        {"firing", Step::PlayerRun, false, false, false},
        {"a dialog open", Step::PlayerOperate, true, false, false},
        {"a bag open", Step::PlayerOperate, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one battle, so step and both flags are written anew for a case.
        bm.CurrentStep = c.step;
        bm.runningDialog = c.dialog;
        bm.runningDialogWithBag = c.dialogWithBag;
        bm.SelectPlayer(p);
        EXPECT_EQ(p->CurrentShader == LifeShaderEnum::Selected, c.selected);
        bm.UnSelectPlayer(p);
        EXPECT_EQ(p->CurrentShader, LifeShaderEnum::Default);
    }
    bm.runningDialog = bm.runningDialogWithBag = false;
}
