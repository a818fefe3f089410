/*
 * Drives the ranking panel through simulated hits and pointer moves, then checks which info card
 * opens beside a hovered source row and when it closes. A test feeds damage with Hit, fetches the
 * ranked row with Row, and moves the pointer with Enter and Leave. The card is reached through the
 * row's info reference, which is empty while nothing is open. Row has to come before Enter,
 * because hovering needs the on-screen position that ranking and layout give the row.
 */
#include <gtest/gtest.h>

#include "Battle/Component/BattleUIManager.h"
#include "Battle/UI/BulletInfoScript.h"
#include "Battle/UI/DpsInfoScript.h"
#include "Battle/UI/RankManagerScript.h"
#include "Battle/UI/RemainsInfoScript.h"
#include "Core/GameManager.h"
#include "Model/Buff/BuffBase.h"
#include "Model/Item/BulletBase.h"
#include "Model/Item/RemainsBase.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "support/BattleFixture.h"

namespace {

// The ranking panel on a screen canvas, its source rows hovered by the pointer.
class RankHoverTest : public ShippedBattleTest {
protected:
    // The base set-up runs first and the battle starts before panel() is used, since panel()
    // dereferences the rank manager of the running battle. The panel is moved under the canvas and
    // given a fixed position, which lets Leave use a fixed point away from it.
    void SetUp() override {
        ShippedBattleTest::SetUp();
        engine::GameObject* camera = engine::CreateGameObject("Main Camera");
        camera->tag = "MainCamera";
        camera->AddComponent<engine::Camera>();
        StartBattle();
        canvas_ = engine::CreateGameObject("Canvas");
        canvas_->AddComponent<engine::Canvas>();
        panel().transform()->SetParent(canvas_->transform(), false);
        panel().transform()->setPosition({200, 400, 0});
        enemy_ = SpawnEnemy(1000000);
    }
    RankManagerScript& panel() { return *BattleUIManager::Of(battle())->rankManager; }
    // The callback runs before HitLife and fills in just the source field, so the hits differ in
    // their source and not in damage (30) or element (Fire).
    void Hit(const std::function<void(AttackModel&)>& source) {
        auto attack = std::make_shared<AttackModel>();
        attack->Damage = 30;
        attack->AttackType = ElementTypeEnum::Fire;
        source(*attack);
        battle().HitLife(enemy_, attack, nullptr);
    }
    // Ranks the row into view and returns it.
    const ItemRankModel& Row(const std::string& key) {
        // Ranks directly instead of waiting for the panel's own refresh. The row's place on screen
        // is read later by Enter, so one frame has to pass for the layout first.
        panel().Rank();
        app().RunFrames(1);  // laid out
        const ItemRankModel* row = panel().SourceRow(key);
        EXPECT_TRUE(row && row->RankShow);
        return *row;
    }
    // Drops z and sets the pointer's state; the frame that follows lets the event system turn the
    // new position into enter and exit events.
    void PointAt(engine::Vector3 at) {
        engine::PointerState pointer;
        pointer.position = {at.x, at.y};
        engine::EventSystem::current().SetPointer(pointer);
        app().RunFrames(1);
    }
    void Enter(const ItemRankModel& row) {
        // Aims at the row's render object rather than at the row's own transform.
        PointAt(row.RankShow->render->transform()->position());
    }
    void Leave() { PointAt({1200, 40, 0}); }
    engine::GameObject* canvas_ = nullptr;
    TestEnemy* enemy_ = nullptr;
};

TEST_F(RankHoverTest, ABulletRowShowsItsPoolBulletsCardBelowRightAndClosesItOnExit) {
    std::vector<BulletBase*> pool = LoadPool({"Bullet/Normal/FireBullet"});
    ASSERT_EQ(pool.size(), 1u);
    Hit([&](AttackModel& a) { a.BulletSource = pool[0]; });
    const ItemRankModel& row = Row(pool[0]->ItemInstanceKey);
    Enter(row);
    ASSERT_TRUE(row.info);
    auto* card = row.info->GetComponent<BulletInfoScript>();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->Bullet.get(), pool[0]);
    EXPECT_EQ(card->InfoType, BulletInfoScript::BulletInfoTypeEnum::ShowAddBullet);
    EXPECT_EQ(row.info->transform()->parent(), row.RankShow->transform()->parent());
    const engine::Vector3 offset = row.info->transform()->position() - row.RankShow->transform()->position();
    EXPECT_FLOAT_EQ(offset.x, 100);
    EXPECT_FLOAT_EQ(offset.y, -100);
    // Keeps a second reference to the card, because row.info is emptied on exit and could no
    // longer tell whether the object itself was destroyed. That is checked one frame later.
    engine::Ref<engine::GameObject> open = row.info;
    Leave();
    EXPECT_FALSE(row.info);
    app().RunFrames(1);
    EXPECT_FALSE(open) << "the card is gone once the pointer leaves";
}

TEST_F(RankHoverTest, ABulletThatLeftThePoolShowsItsCatalogueCard) {
    GameManager::Instance().LoadBullet();
    std::vector<BulletBase*> pool = LoadPool({"Bullet/Normal/FireBullet"});
    ASSERT_EQ(pool.size(), 1u);
    // Copies the key while the bullet is still in the pool; after RemoveBulletPool the test
    // compares by key and no longer touches the pool pointer.
    const std::string itemKey = pool[0]->itemKey;
    Hit([&](AttackModel& a) { a.BulletSource = pool[0]; });
    const ItemRankModel& row = Row(pool[0]->ItemInstanceKey);
    // The row was ranked before the removal, so it stays on the panel while its bullet can no
    // longer be found in the pool.
    battle().RemoveBulletPool(pool[0], false);
    app().RunFrames(1);
    Enter(row);
    ASSERT_TRUE(row.info);
    auto* card = row.info->GetComponent<BulletInfoScript>();
    ASSERT_TRUE(card && card->Bullet);
    EXPECT_EQ(card->Bullet->itemKey, itemKey);
}

TEST_F(RankHoverTest, RelicAndBuffRowsShowTheirCardsAndAMissingSourceShowsNothing) {
    RemainsBase* relic = battle().AddRemains(LoadTemplate<RemainsBase>("Item/Remains/TestFireSeal"));
    ASSERT_NE(relic, nullptr);
    BuffBase* buff = LoadTemplate<BuffBase>("Buff/TestBurn");
    ASSERT_NE(buff, nullptr);
    // This relic is loaded but not passed to AddRemains, so it can be named as a damage source
    // without the player owning it.
    RemainsBase* unowned = LoadTemplate<RemainsBase>("Item/Remains/TestOrderSeal");
    ASSERT_NE(unowned, nullptr);
    Hit([&](AttackModel& a) { a.RemainsSource = relic; });
    Hit([&](AttackModel& a) { a.BuffSource = buff; });
    Hit([&](AttackModel& a) { a.RemainsSource = unowned; });

    const ItemRankModel& relicRow = Row(relic->ItemInstanceKey);
    Enter(relicRow);
    ASSERT_TRUE(relicRow.info);
    auto* relicCard = relicRow.info->GetComponent<RemainsInfoScript>();
    ASSERT_NE(relicCard, nullptr);
    EXPECT_EQ(relicCard->Remains.get(), relic);
    EXPECT_EQ(relicCard->InfoType, RemainsInfoScript::RemainsInfoTypeEnum::ShowRemainsInBattle);

    const ItemRankModel& buffRow = Row(buff->buffKey);
    Enter(buffRow);
    EXPECT_FALSE(relicRow.info) << "moving to another row closes the first card";
    ASSERT_TRUE(buffRow.info);
    auto* tooltip = buffRow.info->GetComponent<DpsInfoScript>();
    ASSERT_TRUE(tooltip && tooltip->titleTxt && tooltip->contentTxt);
    EXPECT_EQ(tooltip->titleTxt->text, buff->GetName());
    EXPECT_EQ(tooltip->contentTxt->text, buff->GetInfo());
    // The buff tooltip sits 20 below its row, whereas the bullet card sits 100 below; both are 100
    // to the right.
    const engine::Vector3 offset = buffRow.info->transform()->position() - buffRow.RankShow->transform()->position();
    EXPECT_FLOAT_EQ(offset.x, 100);
    EXPECT_FLOAT_EQ(offset.y, -20);
    Leave();
    EXPECT_FALSE(buffRow.info);

    // A relic the player does not have opens nothing.
    const ItemRankModel& unownedRow = Row(unowned->ItemInstanceKey);
    Enter(unownedRow);
    EXPECT_FALSE(unownedRow.info);
}

TEST_F(RankHoverTest, StartingTheNextFightClosesAnOpenCard) {
    std::vector<BulletBase*> pool = LoadPool({"Bullet/Normal/FireBullet"});
    ASSERT_EQ(pool.size(), 1u);
    Hit([&](AttackModel& a) { a.BulletSource = pool[0]; });
    Enter(Row(pool[0]->ItemInstanceKey));
    // Looks the row up again to copy its card reference, because the reset below empties the
    // source rows and a row reference must not be used after it.
    engine::Ref<engine::GameObject> open = panel().SourceRow(pool[0]->ItemInstanceKey)->info;
    ASSERT_TRUE(open);
    BattleUIManager::Of(battle())->ResetRoundRank();
    Leave();
    app().RunFrames(1);
    EXPECT_FALSE(open);
}

}  // namespace
