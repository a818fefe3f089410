/*
 * Drives the HUD's hover cards through enter and exit calls, and for relics through a simulated
 * pointer as well, then checks which card is up, what it shows and where it stands. The HUD holds
 * one current card per kind (bullet, slot buff, relic, level buff, echo buff, usable item), and
 * the tests read those fields. Engine references to old cards turn false once the card is
 * destroyed, which is how a replacement is told from a reuse. Destruction shows after a frame, so
 * most checks follow a RunFrames call.
 */
#include <gtest/gtest.h>

#include "Battle/UI/BulletInfoScript.h"
#include "Battle/UI/ItemTooltips.h"
#include "Battle/UI/RemainsInfoScript.h"
#include "Core/GameManager.h"
#include "Core/MainBackHelper.h"
#include "Core/MainBackManager.h"
#include "Data/Local.h"
#include "Model/Buff/BuffWidgets.h"
#include "Model/Buff/LevelBuffBase.h"
#include "Model/Buff/SlotBuffBase.h"
#include "Model/Item/BulletBase.h"
#include "Model/Item/UsableItemBase.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/BattleFixture.h"

namespace {
// The HUD's hover cards in a shipped battle, seen by a camera of size 5 over the 720-pixel screen.
class HudHoverCardsTest : public ShippedBattleTest {
  protected:
    // The camera's size is half its view height, so size 5 shows 10 world units over 720 pixels,
    // or 72 pixels a unit. The card offsets are given in units and compared in pixels through this
    // factor.
    static constexpr float kPixelsPerUnit = 720.f / 10;

    // Each test starts in the operate phase with a tagged main camera, a HUD canvas and two loaded
    // bullets. The relic texts are set before loadKeyword, and one of them carries a bracketed
    // keyword so that showing its card opens a keyword tooltip.
    void SetUp() override {
        ShippedBattleTest::SetUp();
        engine::GameObject* camera = engine::CreateGameObject("Main Camera");
        camera->tag = "MainCamera";
        camera->AddComponent<engine::Camera>();
        StartBattle();
        canvas_ = engine::CreateGameObject("Canvas");
        canvas_->AddComponent<engine::Canvas>();
        hud().uiCanvas = canvas_;
        ASSERT_TRUE(RunToOperate());
        Local::SetRemainsLocal({{"TestFireSeal", "Fire Seal"},
                                {"TestFireSeal_Info", "Feeds the [Furnace Power]."},
                                {"TestFireIceSeal", "Frost Fire Seal"},
                                {"TestFireIceSeal_Info", "Cools it."}});
        GameManager::Instance().loadKeyword();
        magazine_ = LoadMagazine({"Bullet/Normal/FireBullet", "Bullet/Normal/IceCrystal"});
        ASSERT_EQ(magazine_.size(), 2u);
    }
    BattleUIManager& hud() { return *BattleUIManager::Of(battle()); }
    // Returns the relic the battle holds, not the template it was loaded from; the hover calls
    // need the former.
    RemainsBase* Relic(const std::string& key) {
        return battle().AddRemains(LoadTemplate<RemainsBase>("Item/Remains/" + key));
    }
    // The keyword list belongs to the main back and is shared by every kind of card, so this tells
    // whether a tooltip is open anywhere, not whose it is.
    static bool AnyKeywordOpen() { return !MainBackHelper::GetMainBack()->KeywordList.empty(); }
    std::vector<BulletBase*> magazine_;
    engine::GameObject* canvas_ = nullptr;  // the HUD's screen canvas
};

TEST_F(HudHoverCardsTest, ABulletCardRisesAboveItsSlotWithTheSlotsBuffBesideIt) {
    // The buff goes on slot 0 alone, so the first bullet's card gets a buff card beside it and the
    // second bullet's does not.
    SlotBuffBase* buff = battle().AddSlotBuff(LoadTemplate<SlotBuffBase>("Buff/SlotBuff/SlotJudge"), 0);
    ASSERT_TRUE(buff);
    BulletBase* first = magazine_[0];
    BulletBase* second = magazine_[1];
    battle().PointEnterBullet(true, first);
    app().RunFrames(1);  // laid out on the canvas
    ASSERT_TRUE(hud().currentBulletInfo);
    EXPECT_EQ(hud().currentBulletInfo->Bullet.get(), first);
    const engine::Vector3 slot = hud().GetMagazineSlot(0)->transform()->position();
    const engine::Vector3 card = hud().currentBulletInfo->transform()->position();
    EXPECT_NEAR(card.x, slot.x, 0.01f);
    // Three units above the slot are 3 * 72 = 216 pixels, with no sideways shift.
    EXPECT_NEAR(card.y - slot.y, 3 * kPixelsPerUnit, 0.01f);
    ASSERT_TRUE(hud().currentSlotBuffInfo);
    EXPECT_EQ(hud().currentSlotBuffInfo->title->text, buff->GetName());
    EXPECT_NEAR(hud().currentSlotBuffInfo->transform()->position().y, card.y, 0.01f);

    // The next slot has no buff: its bullet's card replaces both.
    engine::Ref<BulletInfoScript> firstCard = hud().currentBulletInfo;
    // Both old cards are held by reference, because the HUD's own fields are about to be
    // overwritten and could not show whether the old objects went away.
    engine::Ref<SlotBuffInfoScript> buffCard = hud().currentSlotBuffInfo;
    battle().PointEnterBullet(true, second);
    app().RunFrames(1);
    EXPECT_FALSE(firstCard);
    EXPECT_FALSE(buffCard);
    EXPECT_FALSE(hud().currentSlotBuffInfo);
    ASSERT_TRUE(hud().currentBulletInfo);
    EXPECT_EQ(hud().currentBulletInfo->Bullet.get(), second);

    // The pointer leaving the first slot late leaves the second card up.
    battle().PointEnterBullet(false, first);
    EXPECT_TRUE(hud().currentBulletInfo);
    battle().PointEnterBullet(false, second);
    // No frame runs between the exit and this check: the HUD's field reads empty as soon as the
    // matching bullet is left.
    EXPECT_FALSE(hud().currentBulletInfo);
}

TEST_F(HudHoverCardsTest, ThePointerOverOverlappingRelicsShowsOneCardThatOnlyItsOwnRelicCloses) {
    // Two relic icons on the HUD canvas, the second overlapping the first's right half.
    RemainsBase* fire = Relic("TestFireSeal");
    RemainsBase* frost = Relic("TestFireIceSeal");
    ASSERT_TRUE(fire && frost);
    // The icons are 100 pixels wide and centred on x 400 and 450, so they cover 350 to 450 and 400
    // to 500. Hence 370 hits the first alone, 430 hits both, and 900 hits neither.
    for (auto [relic, x] : {std::pair{fire, 400.f}, std::pair{frost, 450.f}}) {
        relic->Show();
        relic->transform()->SetParent(canvas_->transform(), false);
        relic->transform()->setPosition({x, 200, 0});
        // The rectangle goes on the image's own object, which gives the pointer a 100 by 100 area
        // to hit there.
        auto* rect = relic->imgRender->gameObject()->AddComponent<engine::RectTransform>();
        rect->setSizeDelta({100, 100});
        relic->imgRender->transform()->setPosition({x, 200, 0});
    }
    // The relics grow to full scale after Show, and a smaller icon would cover less than the
    // ranges the pointer positions count on.
    app().RunUntil([&] { return frost->transform()->localScale().x >= 1; }, 2);  // grown in
    auto& events = engine::EventSystem::current();
    // Moves the pointer and runs a frame, so that the event system sends the enter and exit events
    // itself instead of the test calling the handlers.
    auto pointAt = [&](float x, float y) {
        engine::PointerState pointer;
        pointer.position = {x, y};
        events.SetPointer(pointer);
        app().RunFrames(1);
    };

    pointAt(370, 200);  // over the first icon only
    ASSERT_TRUE(hud().currentRemainsInfo);
    engine::Ref<RemainsInfoScript> fireCard = hud().currentRemainsInfo;
    EXPECT_EQ(fireCard->Remains.get(), fire);
    EXPECT_EQ(fireCard->InfoType, RemainsInfoScript::RemainsInfoTypeEnum::ShowRemainsInBattle);
    // 2.6 units are 187.2 pixels, so the card of a relic at y 200 stands at about 387.
    EXPECT_NEAR(fireCard->transform()->position().y - 200, 2.6f * kPixelsPerUnit, 0.01f);
    // The slash at index 1 means that a single digit precedes it.
    EXPECT_EQ(fireCard->num2->text.find('/'), 1u) << "counted in the battle";

    pointAt(430, 200);  // where the second lies over the first
    // pointAt has already run a frame; one more lets the replaced card's destruction take effect
    // before the reference is tested.
    app().RunFrames(1);
    EXPECT_FALSE(fireCard);
    ASSERT_TRUE(hud().currentRemainsInfo);
    EXPECT_EQ(hud().currentRemainsInfo->Remains.get(), frost);

    // The card takes no pointer: what lies under it is hit as if it were not there.
    const engine::Vector3 cardAt = hud().currentRemainsInfo->transform()->position();
    // The point lies 50 pixels above the card's position, well clear of the icons, whose tops are
    // at y 250. A hit here could therefore only come from the card itself.
    EXPECT_EQ(events.Raycast({cardAt.x, cardAt.y + 50}).gameObject, nullptr);

    pointAt(900, 600);  // off both
    EXPECT_FALSE(hud().currentRemainsInfo);
}

TEST_F(HudHoverCardsTest, LevelEchoAndItemCardsCloseOnAnyExitOfTheirKind) {
    // The two buffs are instantiated directly and handed to the battle's show calls, while the
    // item is added to the battle first.
    auto* levelBuff = engine::Instantiate(LoadTemplate<LevelBuffBase>("Buff/LevelBuff/LB_Gate"));
    auto* echoBuff =
        engine::Instantiate(LoadTemplate<UnlimitLevelBuffBase>("Buff/UnlimitLevelBuff/TestGrow"));
    UsableItemBase* item = battle().AddUsableItem(LoadTemplate<UsableItemBase>("Item/UsableItem/TestPotion"));
    ASSERT_TRUE(levelBuff && echoBuff && item);
    levelBuff->Level = 2;
    echoBuff->transform()->setPosition({1, 1, 0});

    battle().ShowLevelBuffInfo(ActionTypeEnum::PointEnter, levelBuff);
    battle().ShowEchoBuffInfo(ActionTypeEnum::PointEnter, echoBuff);
    item->transform()->setPosition({300, 100, 0});
    battle().PointEnterUsableItem(ActionTypeEnum::PointEnter, item);
    app().RunFrames(1);
    ASSERT_TRUE(hud().currentLevelBuffInfo && hud().currentEchoBuffInfo && hud().currentUsableItemInfo);
    EXPECT_EQ(hud().currentLevelBuffInfo->title->text, levelBuff->GetName(2));
    EXPECT_EQ(hud().currentEchoBuffInfo->title->text, echoBuff->GetName());
    EXPECT_EQ(hud().currentUsableItemInfo->title->text, item->GetName());
    // The echo buff stands in world units and its card in screen pixels, so the expected height is
    // taken through the main camera.
    const engine::Vector3 echoAt = engine::Camera::main()->WorldToScreenPoint({1, 1, 0});
    EXPECT_NEAR(hud().currentEchoBuffInfo->transform()->position().y, echoAt.y, 0.01f);
    EXPECT_NEAR(hud().currentUsableItemInfo->transform()->position().y, 300.f, 0.01f);

    // Each kind keeps one card: a second show replaces it, and any exit of the kind closes it.
    engine::Ref<LevelBuffInfoScript> firstLevelCard = hud().currentLevelBuffInfo;
    battle().ShowLevelBuffInfo(ActionTypeEnum::PointEnter, levelBuff);
    app().RunFrames(1);
    EXPECT_FALSE(firstLevelCard);
    EXPECT_TRUE(hud().currentLevelBuffInfo);
    // The exits pass no object: for these kinds the HUD closes whatever card of that kind is up,
    // unlike bullet and relic cards, which check whose exit it is.
    battle().ShowLevelBuffInfo(ActionTypeEnum::PointExit, nullptr);
    battle().ShowEchoBuffInfo(ActionTypeEnum::PointExit, nullptr);
    EXPECT_TRUE(hud().currentUsableItemInfo) << "other kinds stay";
    battle().PointEnterUsableItem(ActionTypeEnum::PointExit, item);
    app().RunFrames(1);
    EXPECT_FALSE(hud().currentLevelBuffInfo);
    EXPECT_FALSE(hud().currentEchoBuffInfo);
    EXPECT_FALSE(hud().currentUsableItemInfo);
}

TEST_F(HudHoverCardsTest, ClearInfoClosesTheBulletCardsAndEveryTooltipBeforeAnAction) {
    battle().AddSlotBuff(LoadTemplate<SlotBuffBase>("Buff/SlotBuff/SlotJudge"), 0);
    RemainsBase* relic = Relic("TestFireSeal");
    engine::PointerEventData pointer;
    // Calling the handler directly opens the relic card without placing an icon or moving a
    // pointer.
    relic->OnPointerEnter(pointer);
    battle().PointEnterBullet(true, magazine_[0]);
    ASSERT_TRUE(hud().currentBulletInfo && hud().currentSlotBuffInfo && hud().currentRemainsInfo);
    // Shows that a tooltip really is open, since the check after clearInfo would otherwise pass on
    // a list that was empty all along.
    ASSERT_TRUE(AnyKeywordOpen());

    hud().clearInfo();
    EXPECT_FALSE(AnyKeywordOpen());
    // A late exit in the same frame finds the cards already gone.
    battle().PointEnterBullet(false, magazine_[0]);
    app().RunFrames(1);
    EXPECT_FALSE(hud().currentBulletInfo);
    EXPECT_FALSE(hud().currentSlotBuffInfo);
    // clearInfo closes the keyword tooltips of every card, yet of the three cards it takes down
    // only the bullet's and its slot buff's.
    EXPECT_TRUE(hud().currentRemainsInfo) << "a relic card is not transient";

    // A new enter after the clear must open a card as usual, so clearing and the late exit leave
    // nothing behind that blocks it.
    battle().PointEnterBullet(true, magazine_[1]);
    ASSERT_TRUE(hud().currentBulletInfo);
    EXPECT_EQ(hud().currentBulletInfo->Bullet.get(), magazine_[1]);
}

TEST_F(HudHoverCardsTest, ACardWhoseObjectIsDestroyedGoesAtTheNextExit) {
    RemainsBase* gone = Relic("TestFireSeal");
    RemainsBase* other = Relic("TestFireIceSeal");
    hud().ShowRemainsInfo(true, gone);
    battle().PointEnterBullet(true, magazine_[0]);
    ASSERT_TRUE(hud().currentRemainsInfo && hud().currentBulletInfo);
    // Only the relic and the bullet are destroyed, not their cards. After the frame the relic card
    // is still up, but its reference to the relic reads empty.
    engine::Destroy(gone->gameObject());
    engine::Destroy(magazine_[0]->gameObject());
    app().RunFrames(1);
    ASSERT_TRUE(hud().currentRemainsInfo);
    EXPECT_FALSE(hud().currentRemainsInfo->Remains);

    // Leaving another relic or bullet takes the orphaned cards down instead of leaving them up.
    hud().ShowRemainsInfo(false, other);
    // While its bullet lives, a card ignores the exit of another bullet. Here the card's bullet is
    // gone and could never send its own exit, so any bullet's exit has to close it.
    battle().PointEnterBullet(false, magazine_[1]);
    app().RunFrames(1);
    EXPECT_FALSE(hud().currentRemainsInfo);
    EXPECT_FALSE(hud().currentBulletInfo);

    // A card destroyed by someone else counts as closed.
    hud().ShowRemainsInfo(true, other);
    ASSERT_TRUE(hud().currentRemainsInfo);
    // The card is destroyed behind the HUD's back while its relic lives on. Both the exit and the
    // next enter must cope with the dead reference, and the enter must build a fresh card.
    engine::Destroy(hud().currentRemainsInfo->gameObject());
    app().RunFrames(1);
    hud().ShowRemainsInfo(false, other);
    hud().ShowRemainsInfo(true, other);
    ASSERT_TRUE(hud().currentRemainsInfo);
    EXPECT_EQ(hud().currentRemainsInfo->Remains.get(), other);
}
}  // namespace
