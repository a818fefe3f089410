/*
 * Checks how the ranking panel and the battle's round totals add up, order, drop and reset damage.
 * Hits go through the battle with HitLife and arrive both in RoundRank and in the panel's element
 * and source rows; Rank then assigns places and decides which rows show. Places count from 0, with
 * three element rows and five source rows on show. The two kinds differ when they drop out: an
 * element row starts again from 0, while a source row keeps its total.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "Battle/Component/BattleUIManager.h"
#include "Battle/UI/RankManagerScript.h"
#include "Common/Global.h"
#include "Core/MainBackManager.h"
#include "Model/Item/BulletBase.h"
#include "engine/platform/StorePlatform.h"
#include "engine/time/Time.h"
#include "support/BattleFixture.h"

namespace {

class RankPanelTest : public BattleTest {
protected:
    RankManagerScript& panel() { return *BattleUIManager::Of(battle())->rankManager; }
    // Leaving out the bullet gives a hit without a source, which counts for its element but makes
    // no source row. The target may be an enemy or the hero.
    void Hit(ILife* target, int damage, ElementTypeEnum element, BulletBase* bullet = nullptr) {
        auto attack = std::make_shared<AttackModel>();
        attack->Damage = damage;
        attack->AttackType = element;
        attack->BulletSource = bullet;
        battle().HitLife(target, attack, nullptr);
    }
    // Returns -1 for an element without a row, so a missing row can be told from one that exists
    // with a total of 0.
    int ElementTotal(ElementTypeEnum e) {
        const auto& rows = battle().RoundRank()->ElementRows;
        auto it = rows.find(e);
        return it == rows.end() ? -1 : it->second;
    }
    // The deadline is read from the engine's clock, so the wait follows game time as frames are
    // run and not the real time the test takes.
    void Wait(double seconds) {
        const double until = engine::Time::timeAsDouble() + seconds;
        app().RunUntil([until] { return engine::Time::timeAsDouble() >= until; }, seconds + 1);
    }
};

TEST_F(RankPanelTest, ElementsRankHighestFirstAndOneThatFallsOutOfTheTopThreeStartsAgain) {
    using E = ElementTypeEnum;
    StartBattle();
    auto* enemy = SpawnEnemy(1000000);
    Hit(enemy, 40, E::Wood);
    // This first ranking puts Wood on show with 40, so the second one really drops a visible row
    // instead of leaving out one that was never shown.
    panel().Rank();
    EXPECT_TRUE(panel().ElementRow(E::Wood)->Showing);
    // Fire and Ice tie: the one hit with first keeps the higher place.
    Hit(enemy, 50, E::Fire);
    Hit(enemy, 50, E::Ice);
    Hit(enemy, 60, E::Thunder);
    panel().Rank();
    struct Case {
        E element;
        int place;
        int total;
        bool showing;
    };
    for (const Case& c : {Case{E::Thunder, 0, 60, true}, Case{E::Fire, 1, 50, true}, Case{E::Ice, 2, 50, true},
                          Case{E::Wood, 3, 0, false}}) {
        SCOPED_TRACE(static_cast<int>(c.element));
        RankScript* row = panel().ElementRow(c.element);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->RankIndex, c.place);
        EXPECT_EQ(row->Showing, c.showing);
        EXPECT_EQ(row->currentDmg, c.total);
        EXPECT_EQ(ElementTotal(c.element), c.total);
    }
    // 40 + 50 + 50 + 60 = 200, although the three rows left on show add up to 160.
    EXPECT_EQ(panel().allDmg, 200) << "the round's total keeps what the dropped row had";
    // The largest single hit, not the sum of a row.
    EXPECT_EQ(battle().SingleMaxDmgInRound(), 60);
}

TEST_F(RankPanelTest, StartingTheNextFightResetsTheRoundButKeepsTheElementRows) {
    using E = ElementTypeEnum;
    StartBattle();
    auto* enemy = SpawnEnemy(1000000);
    std::vector<BulletBase*> pool = LoadPool({"TestBullet"});
    ASSERT_EQ(pool.size(), 1u);
    Hit(enemy, 30, E::Fire, pool[0]);
    panel().Rank();
    // Taken before the reset, to compare with the place the row has when it shows again.
    const engine::Vector3 firePlace = panel().ElementRow(E::Fire)->transform()->position();
    BattleUIManager::Of(battle())->ResetRoundRank();
    EXPECT_EQ(battle().SingleMaxDmgInRound(), 0);
    EXPECT_EQ(battle().RoundRank()->RoundSum, 0);
    EXPECT_TRUE(battle().RoundRank()->SourceRows.empty());
    EXPECT_TRUE(panel().SourceRows().empty());
    ASSERT_NE(panel().ElementRow(E::Fire), nullptr) << "element rows live for the battle";
    EXPECT_EQ(ElementTotal(E::Fire), 0);
    EXPECT_FALSE(panel().ElementRow(E::Fire)->Showing);
    // The panel is hidden by scaling it to 0, and the next damaging hit brings it back to 1
    // without waiting for a ranking.
    EXPECT_EQ(panel().transform()->localScale().x, 0.f) << "the panel hides until the round's first damage";

    Hit(enemy, 12, E::Fire, pool[0]);
    EXPECT_EQ(panel().transform()->localScale().x, 1.f);
    // At worst 0.25 + 0.5 = 0.75 s pass before the row is ranked, so 0.8 s is just enough. Rank is
    // not called here, which leaves the work to the loop.
    Wait(0.8);  // the refresh loop looks every 0.25 s and ranks 0.5 s later
    RankScript* fire = panel().ElementRow(E::Fire);
    EXPECT_TRUE(fire->Showing);
    EXPECT_EQ(fire->currentDmg, 12);
    EXPECT_EQ(fire->transform()->position(), firePlace) << "back at the place it kept";
    // Only the new hit counts: 12, not 30 + 12 = 42.
    EXPECT_EQ(battle().RoundRank()->SourceRows.at(pool[0]->ItemInstanceKey), 12);
}

TEST_F(RankPanelTest, SourceRowsShareOnePoolBulletAndKeepTheirTotalOutsideTheTopFive) {
    StartBattle();
    auto* enemy = SpawnEnemy(1000000);
    std::vector<BulletBase*> pool = LoadPool({"TestBullet", "TestCountdownBullet", "TestHitBullet", "TestIceBullet",
                                              "TestPierceBullet", "TestRepeatBullet"});
    ASSERT_EQ(pool.size(), 6u);
    std::vector<BulletBase*> magazine = LoadMagazine({"TestBullet", "TestBullet"});
    ASSERT_EQ(magazine.size(), 2u);
    // Two separate magazine copies of the same bullet add 5 + 6 = 11 to the one row kept under the
    // key of pool[0].
    Hit(enemy, 5, ElementTypeEnum::Fire, magazine[0]);
    Hit(enemy, 6, ElementTypeEnum::Fire, magazine[1]);
    const ItemRankModel* shared = panel().SourceRow(pool[0]->ItemInstanceKey);
    ASSERT_NE(shared, nullptr) << "copies count under their pool bullet";
    EXPECT_EQ(shared->Damage, 11);
    EXPECT_EQ(shared->ItemType, ItemRankModel::ItemRankEnum::Bullet);
    EXPECT_EQ(shared->ItemKey, pool[0]->itemKey);
    // The other five bullets deal 21 to 25, all above the shared 11. That puts the shared row last
    // at index 5 and pool[5], with 25, first at index 0.
    for (size_t i = 1; i < pool.size(); ++i) Hit(enemy, 20 + static_cast<int>(i), ElementTypeEnum::Ice, pool[i]);
    panel().Rank();
    EXPECT_EQ(shared->RankIndex, 5);
    EXPECT_EQ(shared->Damage, 11) << "a source out of the top five keeps its total";
    EXPECT_FALSE(shared->RankShow);
    const ItemRankModel* top = panel().SourceRow(pool[5]->ItemInstanceKey);
    EXPECT_EQ(top->RankIndex, 0);
    ASSERT_TRUE(top->RankShow);
    EXPECT_TRUE(top->Showing);
}

TEST_F(RankPanelTest, ZeroHitsMakeRowsNegativeOnesAreIgnoredAndSourcelessHitsMakeNoSourceRow) {
    StartBattle();
    auto* enemy = SpawnEnemy(1000);
    std::vector<BulletBase*> pool = LoadPool({"TestBullet"});
    Hit(enemy, 0, ElementTypeEnum::Mud, pool[0]);
    ASSERT_NE(panel().ElementRow(ElementTypeEnum::Mud), nullptr);
    ASSERT_NE(panel().SourceRow(pool[0]->ItemInstanceKey), nullptr);
    EXPECT_FALSE(panel().showing) << "nothing to show yet";

    // The negative result is handed straight to the panel, bypassing HitLife, so that AddDmg
    // receives exactly -5.
    AttackModel attack;
    AttackResultModel negative;
    negative.TotalDamage = -5;
    negative.AttackType = ElementTypeEnum::Dark;
    panel().AddDmg(attack, negative);
    EXPECT_EQ(panel().ElementRow(ElementTypeEnum::Dark), nullptr);
    EXPECT_EQ(panel().allDmg, 0);

    Hit(enemy, 9, ElementTypeEnum::Wood);
    // The one source row is still that of pool[0] from the zero hit; the Wood hit has no bullet
    // and adds none.
    EXPECT_EQ(panel().SourceRows().size(), 1u);
    EXPECT_EQ(panel().allDmg, 9);
    Hit(&hero(), 30, ElementTypeEnum::Wood);
    EXPECT_EQ(panel().allDmg, 9) << "hits on the player feed no ranking";
}

TEST_F(RankPanelTest, SixThousandOfAnElementInOneRoundReportsItsAchievement) {
    // With no store platform installed, the test reads the reported achievements from the
    // manager's achieveCache.
    engine::StorePlatform::Install(nullptr);
    auto* go = engine::CreateGameObject("MainBack");
    go->tag = Global::Param_MainBackTag;
    auto* back = go->AddComponent<MainBackManager>();
    auto has = [&](AchievementEnum a) {
        return std::find(back->achieveCache.begin(), back->achieveCache.end(), a) != back->achieveCache.end();
    };
    StartBattle();
    auto* enemy = SpawnEnemy(1000000);
    // The limit is inclusive: 5999 Fire falls one short, 6000 Ice reaches it. Dark passes it with
    // 9000 but adds no entry, so the cache holds Ice alone.
    Hit(enemy, 5999, ElementTypeEnum::Fire);
    Hit(enemy, 6000, ElementTypeEnum::Ice);
    Hit(enemy, 9000, ElementTypeEnum::Dark);
    panel().Rank();
    EXPECT_FALSE(has(AchievementEnum::FireLearn));
    EXPECT_TRUE(has(AchievementEnum::IceLearn));
    EXPECT_EQ(back->achieveCache.size(), 1u) << "an element without an achievement reports none";
}

TEST_F(RankPanelTest, TheViewSwitchesOnlyWhileThePlayerOperatesAndNotWhileSwitching) {
    StartBattle();
    // Sets the step directly, so the refusal can be tested without playing up to that phase.
    battle().CurrentStep = Step::PlayerStatusRun;
    panel().changeType();
    EXPECT_EQ(panel().showType, 0);
    battle().CurrentStep = Step::PlayerOperate;
    panel().changeType();
    EXPECT_EQ(panel().showType, 1);
    panel().changeType();
    EXPECT_EQ(panel().showType, 1) << "a switch under way ignores the button";
    // Lets the running switch finish; after that the button works again and takes the view from 1
    // back to 0.
    Wait(0.7);
    panel().changeType();
    EXPECT_EQ(panel().showType, 0);
}

}  // namespace
