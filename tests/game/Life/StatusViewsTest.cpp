/*
 * Checks what the player sees of a life's state in battle: the bar with its number and colours,
 * the buff icons and the pop-up shown on selection. Each test starts a battle, places an enemy of
 * 100 hit points and changes it through the battle or the life itself, never through the view. It
 * then reads the view's fields, so a change that fails to reach the view makes the test fail.
 * Selecting a life stands in for pointing at it, and deselecting takes the pop-up away again.
 */
#include <gtest/gtest.h>

#include "Model/Buff/BuffBase.h"
#include "Model/Life/StatusViews.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/BattleFixture.h"

namespace {

class StatusViewsTest : public ShippedBattleTest {
protected:
    // A shipped enemy of 100 hit points.
    EnemyBase* Enemy(int cell = 30) { return PlaceEnemy("Life/Enemy/Sapper", cell, 100, 10); }
    // The blow goes through the battle, so a shield takes its part before hit points are lost.
    // Without a shield, damage of HP minus a target leaves exactly the target.
    void Hit(EnemyBase* e, int damage) {
        auto blow = std::make_shared<AttackModel>();
        blow->Damage = damage;
        battle().HitLife(e, blow, nullptr);
    }
    static std::string BarSprite(EnemyBase* e) { return e->Status->hpBar->sprite; }
    // Bands run from 0, the emptiest sprite, to 4, the fullest.
    static std::string Band(EnemyBase* e, int band) { return e->Status->hpBarSprites[static_cast<size_t>(band)]; }
};

TEST_F(StatusViewsTest, TheBarFollowsHitPointsInFiveBands) {
    struct Case {
        int hp, band;
    };
    StartBattle();
    EnemyBase* e = Enemy();
    ASSERT_TRUE(e->Status && e->Status->hpBar && e->Status->hpShow);
    EXPECT_EQ(e->Status->hpShow->text, "100");
    EXPECT_EQ(BarSprite(e), Band(e, 4));
    // Each limit is tried from both sides: of 100 hit points 81 is still band 4 and 80 already
    // band 3, so 80, 60, 40 and 20 belong to the lower band. The values must fall, because each
    // blow only takes hit points away, and they end at 1 so that the enemy lives through the loop.
    for (const Case& c : std::vector<Case>{{81, 4}, {80, 3}, {61, 3}, {60, 2}, {41, 2}, {40, 1}, {21, 1}, {20, 0}, {1, 0}}) {
        SCOPED_TRACE(c.hp);
        // The first blow deals 100 - 81 = 19, the next 81 - 80 = 1.
        Hit(e, e->HP - c.hp);
        EXPECT_EQ(e->Status->currentHp, c.hp);
        EXPECT_EQ(e->Status->hpShow->text, std::to_string(c.hp));
        EXPECT_EQ(BarSprite(e), Band(e, c.band));
    }
    // The number's box is as wide as its digits.
    auto* rect = e->Status->hpShow->GetComponent<engine::RectTransform>();
    ASSERT_NE(rect, nullptr);
    // The loop ended with the text "1", so 20 is the width for a single digit.
    EXPECT_FLOAT_EQ(rect->sizeDelta().x, 20);
    EXPECT_FLOAT_EQ(rect->sizeDelta().y, 30);
    EXPECT_EQ(EnemyStatusScript::SpriteBand(5, 0), 0);  // no maximum draws an empty bar
}

TEST_F(StatusViewsTest, AShieldRecoloursWithoutRedrawingAndSelectionRaisesTheBar) {
    StartBattle();
    EnemyBase* e = Enemy();
    EnemyStatusScript& bar = *e->Status;
    EXPECT_EQ(bar.hpBar->color, bar.normalHpColor);
    // A marker no band uses: if the shield made the bar pick its sprite again, this text would be
    // gone.
    bar.hpBar->sprite = "drawn before";
    e->AddShield(5);
    EXPECT_EQ(bar.currentShield, 5);
    EXPECT_EQ(bar.hpBar->color, bar.normalShieldColor);
    EXPECT_EQ(bar.hpShow->color, EnemyStatusScript::NumberColor(bar.normalShieldColor));
    EXPECT_EQ(bar.hpBar->sprite, "drawn before") << "a shield alone does not redraw the bar";

    // The colour depends on shield and selection together, so the test walks through all four
    // pairs. The shield must still be up here.
    e->Select(true);
    EXPECT_EQ(bar.canvas->sortingOrder, 10000);
    EXPECT_EQ(bar.hpBar->color, bar.selectedShieldColor);
    e->Select(false);
    EXPECT_EQ(bar.canvas->sortingOrder, e->LayerSorting);
    Hit(e, 5);  // the shield takes it all: hit points unchanged, shield gone
    EXPECT_EQ(bar.hpBar->color, bar.normalHpColor);
    e->Select(true);
    EXPECT_EQ(bar.hpBar->color, bar.selectedHpColor);
    e->Select(false);
}

TEST_F(StatusViewsTest, BuffsShowTheirIconsOnTheBarsOfEnemiesAndTheCharacter) {
    auto& bm = StartBattle();
    EnemyBase* e = Enemy();
    BuffBase* burn = bm.GetBuffPrefab("Burn");
    ASSERT_NE(burn, nullptr);
    auto onEnemy = bm.AddBuff(e, burn, 2);
    ASSERT_TRUE(onEnemy);
    bm.AddBuff(e, burn, 1);  // merged: no second icon
    EXPECT_EQ(e->Status->ShownBuffs.size(), 1u);
    EXPECT_EQ(onEnemy->transform()->parent(), e->Status->buffContainer->transform());

    ASSERT_TRUE(player().Status);
    auto onPlayer = bm.AddBuff(&player(), burn, 1);
    ASSERT_TRUE(onPlayer);
    EXPECT_EQ(onPlayer->transform()->parent(), player().Status->buffContainer->transform());
}

TEST_F(StatusViewsTest, PointingAtALifeOpensItsPopUpWithHitPointsShieldAndBuffs) {
    auto& bm = StartBattle();
    EnemyBase* e = Enemy();
    // Leaves 12 of 100, which gives the fill of 0.12 and the number before the shield's +5 below.
    Hit(e, e->HP - 12);
    e->AddShield(5);
    bm.AddBuff(e, bm.GetBuffPrefab("Burn"), 2);
    bm.AddBuff(e, bm.GetBuffPrefab("Weak"), 1);
    // Three different buffs, so none merge and the pop-up needs three entries. Their amounts
    // differ, so entries in another order than the enemy's own list would show the wrong numbers.
    bm.AddBuff(e, bm.GetBuffPrefab("Frozen"), 3);
    ASSERT_EQ(e->Buffs.size(), 3u);

    e->Select(true);
    ASSERT_TRUE(e->EnemyInfo);
    auto* info = e->EnemyInfo->GetComponent<EenemyInfoScript>();
    ASSERT_NE(info, nullptr);
    EXPECT_FLOAT_EQ(e->EnemyInfo->transform()->position().y, 2.5f);
    EXPECT_EQ(info->title->text, e->GetName());
    EXPECT_FALSE(info->info->text.empty());
    EXPECT_EQ(info->key, "enemyInfo" + e->LifeInstanceKey);
    EXPECT_EQ(info->hpNum->text, "12<color=white>+5</color>");
    EXPECT_FLOAT_EQ(info->hpBar->fillAmount, 0.12f);
    ASSERT_EQ(info->BuffShows.size(), 3u);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(info->BuffShows[i]->info->text, std::to_string(e->Buffs[i]->Stack));
    // A graphic that caught the pointer could take it from the life underneath.
    for (auto* graphic : e->EnemyInfo->GetComponentsInChildren<engine::Graphic>(true)) EXPECT_FALSE(graphic->raycastTarget);

    // Keeps its own reference, which turns false once the object is destroyed. The frame run after
    // deselecting gives that destruction time to happen.
    engine::Ref<engine::GameObject> popUp = e->EnemyInfo;
    e->Select(false);
    app().RunFrames(1);
    EXPECT_FALSE(popUp);

    // The character's pop-up stands over its head, with no shield part without a shield.
    player().Select(true);
    ASSERT_TRUE(player().PlayerInfo);
    auto* own = player().PlayerInfo->GetComponent<PlayerInfoScript>();
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->hpNum->text, std::to_string(player().HP));
    EXPECT_EQ(own->key, "enemyInfo" + player().LifeInstanceKey);
    player().Select(false);
}

}  // namespace
