/*
 * Opens the bullet and relic bags over a running battle and checks their slots, the info card
 * under the pointer and the way they close. The fixture brings the battle to the player's turn,
 * and its helpers open the bag, place the pointer and release Esc, running frames so that the
 * input is seen. A bag takes input after it has finished growing, and it reports its end after it
 * has finished shrinking. The last test checks the card's placement by itself with a camera of
 * known size.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Battle/UI/BagViewerScripts.h"
#include "Battle/UI/BulletInfoScript.h"
#include "Battle/UI/RemainsInfoScript.h"
#include "Model/Item/RemainsBase.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "support/BattleFixture.h"

namespace {
// The shipped viewers over a battle at PlayerOperate.
class BagViewerTest : public ShippedBattleTest {
protected:
    void SetUp() override {
        ShippedBattleTest::SetUp();
        StartBattle();
        ASSERT_TRUE(RunToOperate());
    }
    BattleUIManager& hud() { return *BattleUIManager::Of(battle()); }

    // As the bag key does: the plain lock keeps Esc from opening the settings panel underneath.
    BulletBagScript* OpenBulletBag() {
        battle().ActiveDialog(true);
        // The callback runs when the bag has finished closing. It counts the call, so a test can
        // tell one finish from none or two, and lifts the dialog lock taken above.
        hud().createBulletBag([this] {
            ++finished_;
            battle().ActiveDialog(false);
        });
        auto viewers = engine::FindObjectsOfType<BulletBagScript>();
        // Null when no bag was made, which the tests assert against before they use the result.
        return viewers.empty() ? nullptr : viewers.back();
    }
    // Moves the pointer without pressing a button; the frame lets the event system send the enter
    // and exit calls.
    void PointAt(engine::Vector3 at) {
        engine::UIInput in;
        in.pointer.position = {at.x, at.y};
        engine::EventSystem::current().SetInput(in);
        app().RunFrames(1);
    }
    // The press and the release need a frame each, or the key would never be seen to go down and
    // come up.
    void ReleaseEsc() {
        engine::Input::SetKey(engine::KeyCode::Escape, true);
        app().RunFrames(1);
        engine::Input::SetKey(engine::KeyCode::Escape, false);
        app().RunFrames(1);
    }
    int finished_ = 0;
};

TEST_F(BagViewerTest, TheBulletBagListsThePoolInOrderWithItsUpgradeMarks) {
    auto pool = LoadPool({"TestIceBullet", "TestBullet", "TestPierceBullet"});
    // The sign of UpgradeLevel picks the mark: 1 shows the star, -1 shows noTrip, and the
    // untouched bullet in the middle shows neither.
    pool[0]->UpgradeLevel = 1;
    pool[2]->UpgradeLevel = -1;
    BulletBagScript* bag = OpenBulletBag();
    ASSERT_TRUE(bag);
    ASSERT_EQ(bag->list.size(), 3u);
    struct Mark {
        bool star, noTrip;
    };
    const Mark marks[] = {{true, false}, {false, false}, {false, true}};
    for (size_t i = 0; i < 3; ++i) {
        BulletBagSlotScript* slot = bag->list[i].get();
        EXPECT_EQ(slot->Bullet.get(), pool[i]) << i;
        EXPECT_EQ(slot->transform()->parent(), bag->container->transform()) << i;
        EXPECT_EQ(slot->icon->sprite, pool[i]->Icon()) << i;
        EXPECT_EQ(slot->star->gameObject()->activeSelf(), marks[i].star) << i;
        EXPECT_EQ(slot->noTrip->gameObject()->activeSelf(), marks[i].noTrip) << i;
    }
}

TEST_F(BagViewerTest, HoverShowsTheCardOnlyOnceOpenAndEscClosesItAfterTheShrink) {
    LoadPool({"TestBullet", "TestIceBullet"});
    BulletBagScript* bag = OpenBulletBag();
    ASSERT_TRUE(bag);
    engine::Ref<BulletBagScript> alive(bag);
    app().RunFrames(2);
    PointAt(bag->list[0]->transform()->position());
    EXPECT_FALSE(bag->currentInfo) << "no card while the panel grows";
    app().RunFrames(20);
    EXPECT_TRUE(bag->canOperate);
    // The places are read again after the panel has grown, because a slot's position moves with
    // the panel's scale.
    const engine::Vector3 first = bag->list[0]->transform()->position();
    const engine::Vector3 second = bag->list[1]->transform()->position();
    EXPECT_EQ(bag->border->transform()->localScale(), (engine::Vector3{4, 4, 0}));
    PointAt(second);
    ASSERT_TRUE(bag->currentInfo);
    EXPECT_EQ(bag->currentInfo->Bullet.get(), bag->list[1]->Bullet.get());
    // Held as a Ref so that the test can see this card destroyed when the pointer moves to the
    // other slot.
    engine::Ref<BulletInfoScript> card = bag->currentInfo;
    app().RunFrames(1);  // the card keeps its place through the layout pass
    EXPECT_EQ(card->transform()->position(), BagViewerBase::CardPosition(bag->list[1]->transform()));
    PointAt(first);
    ASSERT_TRUE(bag->currentInfo);
    EXPECT_EQ(bag->currentInfo->Bullet.get(), bag->list[0]->Bullet.get());
    app().RunFrames(1);
    EXPECT_FALSE(card) << "one card at a time";
    // A point away from both slots, so the card must go without another taking its place.
    PointAt({2000, 2000, 0});
    EXPECT_FALSE(bag->currentInfo);

    ReleaseEsc();
    // If the second Esc started another close, finished_ could reach 2; the check after the shrink
    // expects exactly 1.
    ReleaseEsc();  // a second Esc while it shrinks changes nothing
    EXPECT_FALSE(bag->canOperate);
    EXPECT_EQ(finished_, 0) << "the finish waits for the border";
    app().RunFrames(15);
    EXPECT_EQ(finished_, 1);
    app().RunFrames(1);
    EXPECT_FALSE(alive);
}

TEST_F(BagViewerTest, AnEmptyBagOpensAndClosesByItsButton) {
    // With no slots there is nothing to hover or lay out, yet the bag must still open, take its
    // button and finish once.
    LoadPool({});
    BulletBagScript* bag = OpenBulletBag();
    ASSERT_TRUE(bag);
    engine::Ref<BulletBagScript> alive(bag);
    EXPECT_TRUE(bag->list.empty());
    app().RunFrames(20);
    bag->btnClose->onClick.Raise();
    app().RunFrames(16);
    EXPECT_EQ(finished_, 1);
    EXPECT_FALSE(alive);
}

TEST_F(BagViewerTest, TheRelicBagListsTheRelicsInOrder) {
    auto* fire = LoadTemplate<RemainsBase>("Item/Remains/TestFireSeal");
    auto* order = LoadTemplate<RemainsBase>("Item/Remains/TestOrderSeal");
    ASSERT_TRUE(fire && order);
    // The order seal is added first although it was loaded second, so the bag's first slot shows
    // that the list follows the order of adding.
    battle().AddRemains(order);
    battle().AddRemains(fire);
    auto* prefab = LoadTemplate<RemainsBagScript>("Battle/UI/RemainsBag");
    ASSERT_TRUE(prefab);
    RemainsBagScript* bag = engine::Instantiate(prefab);
    // This bag is made directly and not through OpenBulletBag, so it has its own counter and
    // finished_ stays untouched.
    int finished = 0;
    battle().ActiveDialog(true);
    bag->Init(&battle(), [&] { ++finished; });
    const auto& relics = battle().RemainsList();
    ASSERT_EQ(bag->list.size(), relics.size());
    for (size_t i = 0; i < relics.size(); ++i) {
        EXPECT_EQ(bag->list[i]->Remains.get(), relics[i].get()) << i;
        // A relic may have no image; its slot is then checked for the relic alone.
        if (relics[i]->ImgRender()) {
            EXPECT_EQ(bag->list[i]->icon->sprite, relics[i]->ImgRender()->sprite) << i;
        }
    }
    EXPECT_EQ(bag->list[0]->Remains->ItemKey(), "TestOrderSeal");
    app().RunFrames(20);
    PointAt(bag->list[1]->transform()->position());
    ASSERT_TRUE(bag->currentInfo);
    EXPECT_EQ(bag->currentInfo->Remains.get(), relics[1].get());
    EXPECT_EQ(bag->currentInfo->InfoType, RemainsInfoScript::RemainsInfoTypeEnum::ShowRemainsInBattle);
    ReleaseEsc();
    app().RunFrames(15);
    EXPECT_EQ(finished, 1);
}

// Cards go above a slot in the lower half of the world and below one in the upper half.
TEST_F(BagViewerTest, ACardSitsAboveLowSlotsAndBelowHighOnes) {
    auto* cam = engine::CreateGameObject("Camera")->AddComponent<engine::Camera>();
    // An orthographic size of 5 with the camera at height 0 shows world heights from -5 to 5,
    // which puts the border between the halves at 0.
    cam->orthographicSize = 5;
    cam->transform()->setPosition({0, 0, -10});
    cam->gameObject()->tag = "MainCamera";
    ASSERT_EQ(engine::Camera::main(), cam);
    auto* slot = engine::CreateGameObject("Slot");
    struct Case {
        float worldY, cardWorldY;
    };
    // Low slots get their card 2.5 units higher and high ones 3.5 units lower: -2 gives 0.5 and 1
    // gives -2.5. Height 0 counts as low and gives 2.5.
    for (const Case c : {Case{-2, 0.5f}, Case{0, 2.5f}, Case{1, -2.5f}}) {
        // Slots and cards are placed in screen coordinates, so the world height is projected first
        // and the card's place is turned back into world units for the comparison.
        const engine::Vector3 screen = cam->WorldToScreenPoint({1, c.worldY, 0});
        slot->transform()->setPosition(screen);
        const engine::Vector3 card = cam->ScreenToWorldPoint(BagViewerBase::CardPosition(slot->transform()));
        EXPECT_NEAR(card.x, 1, 1e-3) << c.worldY;
        EXPECT_NEAR(card.y, c.cardWorldY, 1e-3) << c.worldY;
    }
}
}  // namespace
