/*
 * Checks the records a battle hands around and the bookkeeping built on them: attack, result,
 * selection and grid-cell values, then how enemies, the player and the portal take and drop buffs,
 * and how damage and maximum hit points are bounded. Records that stand alone use plain tests;
 * whatever needs templates, engine objects or a running battle goes through the fixture. The
 * larger tests walk a table of cases under a SCOPED_TRACE, so a failure names its row. The test
 * that opens one battle per row also ends it in the same pass, which keeps one row's buffs out of
 * the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <type_traits>

#include "Model/Buff/TemporaryBuffBase.h"
#include "Model/Item/RemainsBase.h"
#include "support/content/TestItems.h"
#include "Model/Life/PetBase.h"
#include "support/BattleFixture.h"

namespace {
class BattleRecordsTest : public BattleTest {};

TEST(AttackModelTest, FreshRecordsHoldTheirDefaults) {
    AttackModel a;
    EXPECT_FLOAT_EQ(a.CirtDamageRate, 2);
    EXPECT_TRUE(a.PlayDefaultWound);
    ASSERT_TRUE(a.Buffs);
    EXPECT_TRUE(a.Buffs->empty());
    EXPECT_EQ(a.HitBack, HitBackEnum::None);
    EXPECT_EQ(a.AttackType, ElementTypeEnum::None);
    EXPECT_EQ(a.TagKey, TagKeyEnum::TagNone);
    EXPECT_NE(AttackModel().Buffs, a.Buffs);  // each record its own list
    // The result record starts as Physical while the attack record starts as None, so neither
    // default can stand in for the other.
    EXPECT_EQ(AttackResultModel().AttackType, ElementTypeEnum::Physical);
    EXPECT_FLOAT_EQ(AttackModifyModel().ModifyDelay, 0);
    SelectionDataModel s;
    EXPECT_EQ(s.SelectNum, 3);
    EXPECT_EQ(s.ElementType, ElementTypeEnum::None);
    EXPECT_EQ(s.Qulity, ItemQualityEnum::None);
}

// A temporary buff is no life's buff: a life's buff list cannot take one.
static_assert(!std::is_base_of_v<BuffBase, TemporaryBuffBase>);

// Copy is shallow for the buff list: both records point at one list, so a buff added through the
// copy shows up in the original with size 1. Plain numbers are separate, and setting the copy's
// Damage to 3 leaves the original at 10. IsCirt goes over, but NotBulletHit does not.
TEST_F(BattleRecordsTest, CopySharesTheBuffListAndDropsTheNotBulletFlag) {
    auto a = std::make_shared<AttackModel>();
    a->Damage = 10;
    a->NotBulletHit = true;
    a->IsCirt = true;
    auto b = a->Copy();
    EXPECT_FALSE(b->NotBulletHit);
    EXPECT_TRUE(b->IsCirt);
    EXPECT_FALSE(b->CheckNotBulletHit());
    b->Buffs->emplace_back(LoadTemplate<BuffBase>("Buff/TestBuffA"));
    EXPECT_EQ(a->Buffs->size(), 1u);
    b->Damage = 3;
    EXPECT_EQ(a->Damage, 10);
}

// The check holds if the flag is set or if a buff, relic or pet is named as source. A temporary
// buff or a bullet does not count. Each row sets one field on a fresh record, so that field alone
// decides the answer.
TEST_F(BattleRecordsTest, NotBulletHitLooksAtTheFlagAndTheNonBulletSources) {
    auto* buff = engine::CreateGameObject("Buff")->AddComponent<BuffBase>();
    auto* relic = engine::CreateGameObject("Relic")->AddComponent<TestNumberRelic>();
    auto* pet = engine::CreateGameObject("Pet")->AddComponent<TestPet>();
    auto* tp = engine::CreateGameObject("Tp")->AddComponent<TemporaryBuffBase>();
    auto* bullet = engine::CreateGameObject("Bullet")->AddComponent<BulletBase>();
    struct Case {
        const char* name;
        std::function<void(AttackModel&)> set;
        bool expected;
    };
    const std::vector<Case> cases = {
        {"plain", [](AttackModel&) {}, false},
        {"flag", [](AttackModel& a) { a.NotBulletHit = true; }, true},
        {"buff", [&](AttackModel& a) { a.BuffSource = buff; }, true},
        {"relic", [&](AttackModel& a) { a.RemainsSource = relic; }, true},
        {"pet", [&](AttackModel& a) { a.PetSource = pet; }, true},
        {"temporary buff only", [&](AttackModel& a) { a.TPBuffSource = tp; }, false},
        {"bullet only", [&](AttackModel& a) { a.BulletSource = bullet; }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AttackModel a;
        c.set(a);
        EXPECT_EQ(a.CheckNotBulletHit(), c.expected);
    }
    AttackModel gone;
    gone.PetSource = pet;
    // Destroying at once, not at the end of the frame, makes the reference read as empty on the
    // very next line, though PetSource itself was never cleared.
    engine::DestroyImmediate(pet->gameObject());
    EXPECT_FALSE(gone.CheckNotBulletHit());  // a destroyed source counts as absent
}

// The cell is centred on x = 2 with radius 0.1 and so spans 1.9 to 2.1. The shift is the distance
// from the centre held within the radius: 2.3 lies 0.3 away and gives 0.1, while 2.05 lies inside
// and keeps its 0.05.
TEST(MapGridModelTest, ShiftsClampToTheCell) {
    MapGridModel cell;
    cell.GridIndex = 5;
    cell.GridCenterPos = {2, 0};
    cell.GridRadius = 0.1f;
    const std::pair<float, float> cases[] = {{2.3f, 0.1f}, {1.5f, -0.1f}, {2.f, 0.f}, {2.05f, 0.05f}};
    for (const auto& [x, shift] : cases) EXPECT_NEAR(cell.GetXShift(x), shift, 1e-6) << x;
    EXPECT_EQ(cell.GetMoveablePos(0), cell.GridCenterPos);
    EXPECT_NEAR(cell.GetMoveablePos(0.04f).x, 2.04f, 1e-6);
    // Drawn many times because the place inside the cell may differ from call to call. The slack
    // on x covers float rounding; y has to be exactly the centre's.
    for (int i = 0; i < 50; ++i) {
        auto p = cell.GetPlacablePos();
        EXPECT_GE(p.x, 1.9f - 1e-6f);
        EXPECT_LE(p.x, 2.1f + 1e-6f);
        EXPECT_EQ(p.y, 0);
    }
}

TEST_F(BattleRecordsTest, LifeRemovesOnlyBuffsItCarries) {
    StartBattle();
    auto* enemy = SpawnEnemy(10);
    BuffBase* carried = battle().AddBuff(enemy, LoadTemplate<BuffBase>("Buff/TestBuffA"), 3);
    // This instance was never given to the enemy, so removing it there must not even mark it as
    // leaving.
    auto* stranger = engine::Instantiate(LoadTemplate<BuffBase>("Buff/TestBuffB"));
    enemy->RemoveBuff(stranger);
    EXPECT_FALSE(stranger->WaitDestory);
    // Taking 1 of 3 stacks keeps the buff listed with 2. Taking the last 2 both unlists it and
    // marks it as leaving.
    enemy->RemoveBuffWithStack(carried, 1);
    EXPECT_EQ(enemy->Buffs.size(), 1u);
    EXPECT_EQ(carried->Stack, 2);
    enemy->RemoveBuffWithStack(carried, 2);
    EXPECT_TRUE(enemy->Buffs.empty());
    EXPECT_TRUE(carried->WaitDestory);
}

TEST_F(BattleRecordsTest, EachLifeTakesBuffsByItsOwnRule) {
    // buffsHeld counts the list after adding A, A and B: 2 if the second A merged into the first,
    // 3 if it stands by itself. removedAll is what RemoveAllBuff returns, and its meaning depends
    // on the life. An enemy returns the sum of stacks, 5 + 1 or 2 + 3 + 1, both 6; the player and
    // the portal return the number of buffs.
    struct Case {
        const char* name;
        std::function<ILife*()> life;
        bool firstIsLeaving;
        size_t buffsHeld;
        int firstStack;
        int removedAll;
    };
    // The life is fetched by a function and not stored, because it has to come from the battle
    // that the loop starts for its row.
    const std::vector<Case> cases = {
        {"enemy merges by key", [this]() -> ILife* { return SpawnEnemy(10); }, false, 2, 5, 6},
        {"enemy skips a leaving buff", [this]() -> ILife* { return SpawnEnemy(10); }, true, 3, 2, 6},
        {"player merges by key", [this]() -> ILife* { return &player(); }, false, 2, 5, 2},
        {"player merges into a leaving buff", [this]() -> ILife* { return &player(); }, true, 2, 5, 2},
        {"portal keeps every instance", [this]() -> ILife* { return &portal(); }, false, 3, 2, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& bm = StartBattle();
        ILife* life = c.life();
        auto* a = LoadTemplate<BuffBase>("Buff/TestBuffA");
        BuffBase* first = bm.AddBuff(life, a, 2);
        // Setting the flag directly leaves the buff in the list while it counts as leaving, the
        // state in which the enemy and the player behave differently.
        first->WaitDestory = c.firstIsLeaving;
        // Kept in a Ref because a merged instance is destroyed within the next frame. A raw
        // pointer would then dangle, whereas the Ref turns false and can be tested.
        engine::Ref<BuffBase> second = bm.AddBuff(life, a, 3);
        // Handed back merged or not; a merged one is listed nowhere.
        ASSERT_TRUE(second);
        const bool listed = std::any_of(life->Buffs.begin(), life->Buffs.end(),
                                        [&](const engine::Ref<BuffBase>& b) { return b.get() == second.get(); });
        EXPECT_EQ(listed, c.buffsHeld == 3);
        bm.AddBuff(life, LoadTemplate<BuffBase>("Buff/TestBuffB"), 1);
        app().RunFrames(1);
        EXPECT_EQ(life->Buffs.size(), c.buffsHeld);
        EXPECT_EQ(first->Stack, c.firstStack);
        // A merged instance is discarded.
        EXPECT_EQ(static_cast<bool>(second), c.buffsHeld == 3);
        EXPECT_EQ(life->RemoveAllBuff(), c.removedAll);
        EXPECT_TRUE(life->Buffs.empty());
        EndBattle();
    }
}

TEST_F(BattleRecordsTest, PortalDiscardsABuffBeyondTen) {
    auto& bm = StartBattle();
    // The portal does not merge, so ten buffs of one key fill ten places. The eleventh has another
    // key, which shows that the count decides and not the key.
    for (int i = 0; i < 10; ++i) bm.AddBuff(&portal(), LoadTemplate<BuffBase>("Buff/TestBuffA"), 1);
    engine::Ref<BuffBase> eleventh = bm.AddBuff(&portal(), LoadTemplate<BuffBase>("Buff/TestBuffB"), 1);
    app().RunFrames(1);
    EXPECT_EQ(portal().Buffs.size(), 10u);
    EXPECT_FALSE(eleventh);
}

TEST_F(BattleRecordsTest, DamageIsNeverCappedAndACriticalRateThatIsNoNumberDealsNothing) {
    struct Case {
        const char* name;
        int damage;
        bool crit;
        float rate;
        int hpLeft;
    };
    // The second row deals 600000 * 2.5 = 1500000 and leaves 500000. The two odd rates matter
    // because converting a NaN or a float beyond the int range to int is undefined in C++, so they
    // have to be handled before the conversion: the first deals nothing, the second takes all hit
    // points.
    const Case cases[] = {
        {"a plain hit beyond 999999", 1500000, false, 2, 500000},
        {"a critical hit beyond 999999", 600000, true, 2.5f, 500000},
        {"a rate that is no number", 100, true, std::numeric_limits<float>::quiet_NaN(), 2000000},
        {"a rate beyond the integers", 100, true, 1e30f, 0},
        {"a negative hit heals nothing", -50, false, 2, 2000000},
    };
    StartBattle();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* enemy = SpawnEnemy(2000000);
        auto attack = std::make_shared<AttackModel>();
        attack->Damage = c.damage;
        attack->IsCirt = c.crit;
        attack->CirtDamageRate = c.rate;
        auto result = enemy->DirectDamage(attack);
        EXPECT_EQ(enemy->HP, c.hpLeft);
        // The reported total equals the hit points actually lost, so the huge rate reports 2000000
        // and the negative hit reports 0.
        EXPECT_EQ(result->TotalDamage, 2000000 - c.hpLeft);
    }
}

TEST_F(BattleRecordsTest, MaximumHitPointsNeverDropBelowOne) {
    StartBattle();
    auto* enemy = SpawnEnemy(40);
    // 40 - 25 gives a maximum of 15, and the current hit points are pulled down with it. The next
    // change would lead to -85 but stops at 1 for both values, so lowering the maximum does not
    // bring the enemy to zero.
    enemy->ChangeHpMax(-25);
    EXPECT_EQ(enemy->HPMax, 15);
    EXPECT_EQ(enemy->HP, 15);
    enemy->ChangeHpMax(-100);
    EXPECT_EQ(enemy->HPMax, 1);
    EXPECT_EQ(enemy->HP, 1);
}
}  // namespace
