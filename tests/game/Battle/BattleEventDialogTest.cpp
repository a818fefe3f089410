/*
 * Tests the dialog of event cards shown between two waves, from its layout, timing and texts to
 * what each card gives. The first fixture instantiates the dialog directly with chosen cards,
 * after setting the wave index that the cards' values depend on. The second lets the pilot play a
 * run of the shipped mode, so the wave manager opens the dialog itself. The third uses the full
 * scene with a real pointer. In each, a dialog reacts once canOperate is set, a choice or skip
 * sets Closing, and the finish callback follows later. Many checks bracket a delay by looking
 * shortly before and shortly after it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "Battle/Component/BattleEvent/BattleEventCards.h"
#include "Battle/UI/BagViewerScripts.h"
#include "Battle/UI/BattleEventDialogScript.h"
#include "Common/GameNumbers.h"
#include "Core/GameManager.h"
#include "Core/MainBackHelper.h"
#include "Core/MainBackManager.h"
#include "Data/Local.h"
#include "Model/Item/BulletDataModel.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/time/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "support/BattleFixture.h"
#include "support/BattleScene.h"

namespace {
constexpr const char* kCards = "Battle/Component/BattleEvent/";

// The shipped battle event dialog and cards over a battle of the test player, between two waves.
class BattleEventDialogTest : public ShippedBattleTest {
protected:
    void SetUp() override {
        ShippedBattleTest::SetUp();
        GameManager::Instance().LoadBullet();
        GameManager::Instance().loadKeyword();
        StartBattle();
        ASSERT_TRUE(RunToOperate());
        battle().CurrentStep = Step::WaveStart;  // where the machine waits while the dialog is up
        back_ = MainBackHelper::GetMainBack();
        ASSERT_TRUE(back_);
        engine::Time::SetTimeScale(1);  // the waits below are in game seconds
        // Known values for the health checks: there is room to heal, and a raised maximum stands
        // out against 100.
        hero().HPMax = 100;
        hero().HP = 40;
    }
    // Lets go of the keys used here before the base teardown, so no test starts with one still
    // held.
    void TearDown() override {
        for (engine::KeyCode k : {engine::KeyCode::B, engine::KeyCode::R, engine::KeyCode::S, engine::KeyCode::Alpha1,
                                  engine::KeyCode::Alpha2})
            engine::Input::SetKey(k, false);
        ShippedBattleTest::TearDown();
    }

    // Returns the loaded template, not an instance, so a test can pass the same card to several
    // dialogs. A failed load is reported with the card's name and gives null.
    BattleEventBase* Card(const std::string& name) {
        auto* card = LoadTemplate<BattleEventBase>(kCards + name);
        EXPECT_TRUE(card) << name;
        return card;
    }
    // The dialog as the wave manager opens it, at the end of the wave of index `wave`.
    BattleEventDialogScript* Open(const std::vector<BattleEventBase*>& cards, int wave = 0) {
        // The wave index must be set before Init, because the cards work out their values and
        // texts from it when they are shown.
        battle().battleWaveManager->CurrentWave = wave;
        auto* dialog = engine::Instantiate(LoadTemplate<BattleEventDialogScript>(kCards + std::string("BattleEventDialog")));
        dialog->Init(&battle(), cards, [this] { ++finished_; });
        return dialog;
    }
    // Opens the dialog and waits until it reacts.
    BattleEventDialogScript* OpenReady(const std::vector<BattleEventBase*>& cards, int wave = 0) {
        BattleEventDialogScript* dialog = Open(cards, wave);
        // Gives up after 2 s and reports a failure, but still returns the dialog, so the caller's
        // own checks run as well.
        EXPECT_TRUE(app().RunUntil([dialog] { return dialog->canOperate; }, 2));
        return dialog;
    }
    // Measures by the engine's clock, not by counting frames. The margin of 1e-6 keeps a sum of
    // frame times that falls just short of the target from costing one more frame, and the extra
    // second is the limit for a clock that stands still.
    void RunFor(double seconds) {
        const double until = engine::Time::timeAsDouble() + seconds;
        app().RunUntil([until] { return engine::Time::timeAsDouble() >= until - 1e-6; }, seconds + 1);
    }
    void ReleaseKey(engine::KeyCode key) {
        engine::Input::SetKey(key, true);
        app().RunFrames(1);
        engine::Input::SetKey(key, false);
        app().RunFrames(1);
    }
    // Looks a card up by its ShowIndex, as its place in Events differs when an earlier entry was
    // missing. Gives null if no card has that index.
    static BattleEventBase* At(BattleEventDialogScript* dialog, int showIndex) {
        for (auto& card : dialog->Events)
            if (card && card->ShowIndex == showIndex) return card.get();
        return nullptr;
    }
    int Energy() { return battle().battleEnemyManager->DroppedBlacksmithEnergy; }
    std::vector<std::string> PoolKeys() {
        std::vector<std::string> keys;
        for (const auto& b : battle().BulletPool())
            if (b) keys.push_back(b->itemKey);
        return keys;
    }
    bool Has(AchievementEnum a) {
        return std::find(back_->achieveCache.begin(), back_->achieveCache.end(), a) != back_->achieveCache.end();
    }
    std::vector<std::string>& Used() { return battle().battleExtraManager->BEUsedList; }

    MainBackManager* back_ = nullptr;
    int finished_ = 0;
};

TEST_F(BattleEventDialogTest, TheBlacksmithAndTheTeaRestGiveTheirBandsValues) {
    struct Case {
        int wave;
        int energy;
        ItemQualityEnum gem;
        const char* quality;
        int hpGain;
    };
    // The wave indices sit on both sides of each change of band: 4 is the last with 10 energy, 5
    // and 9 are the ends of the 20 band, and 10 begins the 30 band.
    const Case cases[] = {{4, 10, ItemQualityEnum::Normal, "Normal", 20},
                          {5, 20, ItemQualityEnum::Rare, "Rare", 30},
                          {9, 20, ItemQualityEnum::Rare, "Rare", 30},
                          {10, 30, ItemQualityEnum::Epic, "Epic", 50}};
    for (const Case& c : cases) {
        SCOPED_TRACE("wave index " + std::to_string(c.wave));
        BattleEventDialogScript* dialog = OpenReady({Card("TeaRestBattleEvent"), Card("BlacksmithBattleEvent")}, c.wave);
        auto* smith = dynamic_cast<BlacksmithBattleEventScript*>(At(dialog, 1));
        ASSERT_TRUE(smith);
        EXPECT_NE(smith->desc->text.find(std::to_string(c.energy)), std::string::npos) << smith->desc->text;
        EXPECT_NE(smith->desc->text.find(c.quality), std::string::npos) << smith->desc->text;
        EXPECT_NE(At(dialog, 0)->GetInfo(&battle()).find(std::to_string(c.hpGain)), std::string::npos);

        // The blacksmith's gift lands 1.2 s after the click, and the dialog lets the wave go on 3 s after it.
        const int energy = Energy();
        const size_t pool = battle().BulletPool().size();
        const int before = finished_;
        // Key 2 takes the card with ShowIndex 1, which is the blacksmith, the second in the list.
        ReleaseKey(engine::KeyCode::Alpha2);
        RunFor(1.1);
        EXPECT_EQ(Energy(), energy);
        EXPECT_EQ(battle().BulletPool().size(), pool);
        // 1.1 s was too early and 1.25 s is late enough, which pins the gift to about 1.2 s.
        RunFor(0.15);
        EXPECT_EQ(Energy(), energy + c.energy);
        ASSERT_EQ(battle().BulletPool().size(), pool + 1);
        BulletBase* gift = battle().BulletPool().back().get();
        EXPECT_TRUE(gift->gemBullet);
        EXPECT_EQ(gift->itemQuality, c.gem);
        EXPECT_EQ(gift->UpgradeLevel, -1) << "a gift, not the blacksmith's merge";
        // This brings the wait to 2.9 s, still before the finish; the next 0.15 s crosses the 3 s
        // mark.
        RunFor(1.65);
        EXPECT_EQ(finished_, before);
        RunFor(0.15);
        EXPECT_EQ(finished_, before + 1);

        // The tea rest raises the maximum first and heals 35 % of the raised maximum 1.5 s after the click.
        hero().HPMax = 100;
        hero().HP = 10;
        dialog = OpenReady({Card("TeaRestBattleEvent"), Card("BlacksmithBattleEvent")}, c.wave);
        ReleaseKey(engine::KeyCode::Alpha1);
        RunFor(1.4);
        EXPECT_EQ(hero().HPMax, 100);
        RunFor(0.15);
        EXPECT_EQ(hero().HPMax, 100 + c.hpGain);
        // For the first case the maximum becomes 120 and 35 % of it is 42, so the health goes from
        // 10 to 52. Healing from the old maximum would give 45. A maximum of 130 gives 45.5, so
        // the rounding is taken from GameNumbers::ToInt and not from a plain cast.
        EXPECT_EQ(hero().HP, 10 + GameNumbers::ToInt(static_cast<float>(100 + c.hpGain) * 0.35f));
        // Two finishes since `before` was read: the blacksmith's dialog and this one.
        EXPECT_TRUE(app().RunUntil([&] { return finished_ == before + 2; }, 3));
    }
}

TEST_F(BattleEventDialogTest, TheChestIsEpicUpToItsLevelCheckAndLegendaryAfterAndPaysOnOpening) {
    struct Case {
        int wave;
        ItemQualityEnum quality;
        const char* title;
        const char* frame;
    };
    // Wave index 6 is the last that gives an epic chest and 7 the first that gives a legendary
    // one.
    const Case cases[] = {{6, ItemQualityEnum::Epic, "Epic Chest", "BattleEvent/FrameChestEpic"},
                          {7, ItemQualityEnum::Legendary, "Legendary Chest", "BattleEvent/FrameChestLegendary"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        BattleEventDialogScript* dialog = OpenReady({Card("ChestEvent")}, c.wave);
        auto* chest = dynamic_cast<ChestEventScript*>(At(dialog, 0));
        ASSERT_TRUE(chest && chest->bullet);
        EXPECT_EQ(chest->bullet->itemQuality, c.quality);
        EXPECT_TRUE(chest->bullet->gemBullet);
        EXPECT_EQ(chest->title->text, c.title);
        EXPECT_EQ(chest->GetName(&battle()), c.title);
        EXPECT_EQ(chest->border->sprite, c.frame);
        EXPECT_NE(chest->desc->text.find(chest->bullet->GetName()), std::string::npos) << chest->desc->text;
        EXPECT_EQ(Used().back(), chest->bullet->itemKey) << "used once shown";

        // Under the pointer the chest explains its keywords and shows the bullet's card.
        engine::PointerEventData e;
        // The handler is called directly, so the check needs no pointer position or raycast.
        // Entering adds a keyword group under the chest's own key, and leaving must take it away
        // again.
        chest->OnPointerEnter(e);
        ASSERT_FALSE(back_->KeywordList.empty());
        EXPECT_EQ(back_->KeywordList.back().InstanceID, ChestEventScript::GroupKey);
        EXPECT_EQ(back_->KeywordList.back().BulletInfoList.size(), 1u);
        EXPECT_FALSE(back_->KeywordList.back().InfoList.empty());
        chest->OnPointerExit(e);
        EXPECT_TRUE(back_->KeywordList.empty());

        // The key is copied before the chest is opened, so the later comparison with the pool does
        // not depend on the chest still holding its bullet.
        const std::string offered = chest->bullet->itemKey;
        // Sets the exchange count and the local to 1 in one go; opening the chest adds 2, so 3 is
        // expected.
        const int exchange = battle().battleExtraManager->CurrentBulletChange = 1;
        hero().HP = 5;
        chest->selected();
        // The reward is bracketed between 0.65 s and 0.75 s after the choice: health is still 5 at
        // the first check and full at the second.
        RunFor(0.65);
        EXPECT_EQ(hero().HP, 5);
        RunFor(0.1);
        EXPECT_EQ(hero().HP, hero().HPMax);
        EXPECT_EQ(battle().battleExtraManager->CurrentBulletChange, exchange + 2);
        EXPECT_EQ(PoolKeys().back(), offered);
        EXPECT_TRUE(app().RunUntil([&] { return dialog->Closing() && finished_ > 0; }, 3));
        // Reset so that the next case waits for its own dialog's finish and is not satisfied by
        // this one.
        finished_ = 0;
    }
}

TEST_F(BattleEventDialogTest, AChestBulletShownOnceIsNotOfferedAgainUntilEveryOneHasBeen) {
    // The number of rounds comes from the data, so the test still covers the whole set if epic gem
    // bullets are added. At least two are needed for a repeat to be possible.
    const size_t epicGems = GameManager::Instance().BulletData->GetGemBullets(ItemQualityEnum::Epic).size();
    ASSERT_GE(epicGems, 2u);
    std::set<std::string> offered;
    for (size_t i = 0; i < epicGems; ++i) {
        BattleEventDialogScript* dialog = OpenReady({Card("ChestEvent")}, 3);
        auto* chest = dynamic_cast<ChestEventScript*>(At(dialog, 0));
        ASSERT_TRUE(chest && chest->bullet) << i;
        // Inserting into the set fails for a key that is already there, so a bullet offered twice
        // is caught in the round where it happens.
        EXPECT_TRUE(offered.insert(chest->bullet->itemKey).second) << i << ": " << chest->bullet->itemKey;
        // Skipping is enough, because showing the bullet already marks it as used.
        dialog->Skip();
        EXPECT_TRUE(app().RunUntil([&] { return finished_ == static_cast<int>(i) + 1; }, 2)) << i;
    }
    EXPECT_EQ(Used().size(), epicGems);

    // Once every one has been shown the chest is empty, says so, gives nothing when opened and
    // still closes.
    {
        BattleEventDialogScript* dialog = OpenReady({Card("ChestEvent")}, 3);
        auto* chest = dynamic_cast<ChestEventScript*>(At(dialog, 0));
        ASSERT_TRUE(chest);
        EXPECT_FALSE(chest->bullet);
        EXPECT_EQ(chest->desc->text, Local::GetBuffLocal("ExchangeEventEmpty", true));
        const size_t pool = battle().BulletPool().size();
        const int hp = hero().HP;
        chest->selected();
        // Long enough for both the reward and the 3 s wait to pass, so a late gift would be seen
        // as well.
        RunFor(3.2);
        EXPECT_EQ(battle().BulletPool().size(), pool);
        EXPECT_EQ(hero().HP, hp);
        EXPECT_EQ(finished_, static_cast<int>(epicGems) + 1);
    }

    // In an Echo run a chest forgets the used keys naming a bullet before it draws; others stay.
    battle().IsEchoMode = true;
    Used() = {"RBE_TestBullet", "ROE_Test"};
    BattleEventDialogScript* dialog = OpenReady({Card("ChestEvent")}, 3);
    auto* chest = dynamic_cast<ChestEventScript*>(At(dialog, 0));
    ASSERT_TRUE(chest && chest->bullet);
    // The key naming a bullet is gone and the other is kept. The new chest's bullet then joins at
    // the end, which shows that the clearing comes before the draw and the marking after it.
    EXPECT_EQ(Used(), (std::vector<std::string>{"ROE_Test", chest->bullet->itemKey}));
}

TEST_F(BattleEventDialogTest, TalentEightRaisesTheMaximumWheneverATeaRestIsShown) {
    struct Case {
        const char* name;
        bool talent;
        bool skip;  // else the blacksmith is taken
        int hpMaxAfter;
    };
    const Case cases[] = {{"talent 8, skipped", true, true, 105},
                          {"talent 8, the blacksmith taken", true, false, 105},
                          {"no talent", false, true, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The talents live in the GameManager singleton, so each case clears them first; the last
        // case would otherwise inherit talent 8.
        GameManager::Instance().GameProcess.PlayerTalents.clear();
        if (c.talent) GameManager::Instance().GameProcess.PlayerTalents.push_back({8, true});
        hero().HPMax = 100;
        hero().HP = 50;
        // The tea rest is shown but never taken in this test, so a change of the maximum can come
        // from the talent alone.
        BattleEventDialogScript* dialog = OpenReady({Card("TeaRestBattleEvent"), Card("BlacksmithBattleEvent")}, 2);
        EXPECT_EQ(hero().HPMax, c.hpMaxAfter) << "as soon as it is shown";
        EXPECT_EQ(hero().HP, 50) << "without healing";
        if (c.skip) dialog->Skip();
        else At(dialog, 1)->selected();
        // Runs past the end of the dialog to show that closing it, by a skip or by the blacksmith,
        // does not raise the maximum a second time.
        RunFor(3.2);
        EXPECT_EQ(hero().HPMax, c.hpMaxAfter);
    }
}

TEST_F(BattleEventDialogTest, SkippingAwardsDietForATeaRestAndSocialLessForARandomEventFirst) {
    struct Case {
        const char* name;
        std::vector<std::string> cards;  // "Random" for the random event card
        bool diet, socialLess;
    };
    // A tea rest counts for Diet in either place, while a random event counts for SocialLess just
    // when it is the first card.
    const Case cases[] = {
        {"a lone tea rest", {"TeaRestBattleEvent"}, true, false},
        {"a tea rest beside the blacksmith", {"TeaRestBattleEvent", "BlacksmithBattleEvent"}, true, false},
        {"the blacksmith, then a tea rest", {"BlacksmithBattleEvent", "TeaRestBattleEvent"}, true, false},
        {"the blacksmith and a chest", {"BlacksmithBattleEvent", "ChestEvent"}, false, false},
        {"a random event first", {"Random", "BlacksmithBattleEvent"}, false, true},
        {"a random event second", {"BlacksmithBattleEvent", "Random"}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        back_->achieveCache.clear();
        std::vector<BattleEventBase*> cards;
        for (const auto& name : c.cards) cards.push_back(Card(name == "Random" ? "RandomBattleEventCard" : name));
        BattleEventDialogScript* dialog = OpenReady(cards);
        // Opening the dialog must award nothing by itself, so whatever is found after the S key
        // comes from the skip.
        EXPECT_TRUE(back_->achieveCache.empty());
        ReleaseKey(engine::KeyCode::S);
        EXPECT_TRUE(dialog->Closing());
        EXPECT_EQ(Has(AchievementEnum::Diet), c.diet);
        EXPECT_EQ(Has(AchievementEnum::SocialLess), c.socialLess);
    }
    // A choice is no skip.
    back_->achieveCache.clear();
    BattleEventDialogScript* dialog = OpenReady({Card("TeaRestBattleEvent")});
    At(dialog, 0)->selected();
    EXPECT_FALSE(Has(AchievementEnum::Diet));
}

TEST_F(BattleEventDialogTest, TheDialogReactsOnceItsSlowestCardHasAppeared) {
    struct Case {
        const char* name;
        std::vector<BattleEventBase*> cards;
        double reactsAfter;
    };
    // The omen takes 1 s to appear and the other cards 0.5 s, so the pair waits for the omen.
    // Without cards the dialog reacts after 0.2 s.
    const Case cases[] = {
        {"the tea rest and the blacksmith", {Card("TeaRestBattleEvent"), Card("BlacksmithBattleEvent")}, 0.5},
        {"a chest", {Card("ChestEvent")}, 0.5},
        {"an omen beside the blacksmith", {Card("RandomOmenEventCard"), Card("BlacksmithBattleEvent")}, 1},
        {"no card at all", {}, 0.2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BattleEventDialogScript* dialog = Open(c.cards);
        // Stops 0.05 s before the expected moment. The key press below still falls in that gap,
        // and the 0.1 s run after it crosses the mark.
        RunFor(c.reactsAfter - 0.05);
        EXPECT_FALSE(dialog->canOperate);
        for (auto& card : dialog->Events) EXPECT_FALSE(card->CanOperate);
        ReleaseKey(engine::KeyCode::Alpha1);  // too early: nothing is chosen
        EXPECT_FALSE(dialog->Closing());
        RunFor(0.1);
        EXPECT_TRUE(dialog->canOperate);
        for (auto& card : dialog->Events) EXPECT_TRUE(card->CanOperate);
        dialog->Skip();
        // Skip closes the dialog just when skipping is allowed. The omen's dialog stays open and
        // is closed by taking its card, so it does not stay active in the next case.
        EXPECT_EQ(dialog->Closing(), dialog->canSkip);
        if (!dialog->Closing()) At(dialog, 0)->selected();  // an omen is taken
    }
}

TEST_F(BattleEventDialogTest, AnOmenHidesTheSkipAndBringsTheViewersCloser) {
    struct Case {
        const char* name;
        std::vector<BattleEventBase*> cards;
        bool omen;
    };
    // The case without an omen must come first, as it records the viewers' places that the omen
    // case is measured against.
    const Case cases[] = {{"no omen", {Card("BlacksmithBattleEvent"), Card("ChestEvent")}, false},
                          {"an omen", {Card("BlacksmithBattleEvent"), Card("RandomOmenEventCard")}, true}};
    float bagX = 0, sealX = 0;  // where the viewers stand without an omen
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BattleEventDialogScript* dialog = OpenReady(c.cards);
        if (!c.omen) {
            bagX = dialog->btnBag->transform()->localPosition().x;
            sealX = dialog->btnSeal->transform()->localPosition().x;
            // Were the button at 0, half of that would still be 0 and the check on the halved
            // distance would prove nothing.
            ASSERT_NE(bagX, 0);
        }
        EXPECT_EQ(dialog->btnJump->gameObject()->activeSelf(), !c.omen);
        EXPECT_EQ(dialog->canSkip, !c.omen);
        // With an omen both viewer buttons stand at half their usual distance from the middle; a
        // button at 300 would move to 150. Their scale stays 4.
        const float half = c.omen ? 0.5f : 1.f;
        EXPECT_FLOAT_EQ(dialog->btnBag->transform()->localPosition().x, bagX * half);
        EXPECT_FLOAT_EQ(dialog->btnSeal->transform()->localPosition().x, sealX * half);
        EXPECT_FLOAT_EQ(dialog->btnBag->transform()->localScale().x, 4);
        ReleaseKey(engine::KeyCode::S);
        EXPECT_EQ(dialog->Closing(), !c.omen);
        if (c.omen) {
            dialog->Skip();
            EXPECT_FALSE(dialog->Closing()) << "an omen must be taken";
            const size_t granted = battle().EventBuffs().size();
            // The omen is the second card, so key 2 takes it; this closes the dialog that neither
            // S nor Skip could close.
            ReleaseKey(engine::KeyCode::Alpha2);
            EXPECT_TRUE(dialog->Closing());
            EXPECT_EQ(battle().EventBuffs().size(), granted + 1) << "the omen's burden is taken";
        }
    }
}

TEST_F(BattleEventDialogTest, CardsStandInTheMiddleAloneAndSideBySideInPairs) {
    using V = engine::Vector3;
    struct Case {
        const char* name;
        std::vector<BattleEventBase*> cards;
        std::vector<std::pair<int, V>> placed;  // show index and place of each card shown
    };
    // The place depends on the number of entries, not of cards shown: a lone entry stands at 0,
    // but the blacksmith behind a missing first entry keeps index 1 and its place at 200.
    const Case cases[] = {
        {"one card", {Card("ChestEvent")}, {{0, V{0, 250, 0}}}},
        {"two cards", {Card("TeaRestBattleEvent"), Card("BlacksmithBattleEvent")}, {{0, V{-200, 250, 0}}, {1, V{200, 250, 0}}}},
        {"two entries, the first missing", {nullptr, Card("BlacksmithBattleEvent")}, {{1, V{200, 250, 0}}}},
        {"three entries: only two are shown",
         {Card("TeaRestBattleEvent"), Card("BlacksmithBattleEvent"), Card("ChestEvent")},
         {{0, V{-200, 250, 0}}, {1, V{200, 250, 0}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BattleEventDialogScript* dialog = Open(c.cards);
        app().RunFrames(2);
        // A missing entry leaves no element in Events, and a third card is not created. The sizes
        // must match before both lists are read with one index.
        ASSERT_EQ(dialog->Events.size(), c.placed.size());
        for (size_t i = 0; i < c.placed.size(); ++i) {
            EXPECT_EQ(dialog->Events[i]->ShowIndex, c.placed[i].first);
            EXPECT_EQ(dialog->Events[i]->transform()->localPosition(), c.placed[i].second);
            EXPECT_EQ(dialog->Events[i]->transform()->parent(), dialog->canvas->transform());
        }
    }
}

TEST_F(BattleEventDialogTest, BWhileTheBagIsOpenDoesNothingUntilItCloses) {
    BattleEventDialogScript* dialog = OpenReady({Card("TeaRestBattleEvent"), Card("BlacksmithBattleEvent")});
    ReleaseKey(engine::KeyCode::B);
    // Searches anew at each call, so the same lambda can count the bags before, during and after
    // the close.
    auto viewers = [] { return engine::FindObjectsOfType<BulletBagScript>().size(); };
    ASSERT_EQ(viewers(), 1u);
    EXPECT_FALSE(dialog->canOperate);
    EXPECT_FALSE(dialog->Events[0]->CanOperate);
    // All of these keys would do something if the dialog were listening: open a viewer, take the
    // first card or skip. With the bag open, none may have an effect.
    ReleaseKey(engine::KeyCode::B);
    ReleaseKey(engine::KeyCode::R);
    ReleaseKey(engine::KeyCode::Alpha1);
    ReleaseKey(engine::KeyCode::S);
    EXPECT_EQ(viewers(), 1u);
    EXPECT_TRUE(engine::FindObjectsOfType<RemainsBagScript>().empty());
    EXPECT_FALSE(dialog->Closing());

    engine::FindObjectOfType<BulletBagScript>()->close();
    EXPECT_TRUE(app().RunUntil([&] { return viewers() == 0; }, 2));
    EXPECT_TRUE(dialog->canOperate);
    EXPECT_TRUE(dialog->Events[1]->CanOperate);
    // Opening the relic bag shows that the keys work again after the first viewer has gone, and
    // that this viewer locks the dialog in the same way.
    ReleaseKey(engine::KeyCode::R);
    EXPECT_EQ(engine::FindObjectsOfType<RemainsBagScript>().size(), 1u);
    EXPECT_FALSE(dialog->canOperate);
}

TEST_F(BattleEventDialogTest, AChoiceSendsTheOtherCardAwayAndTheDialogGoesThreeSecondsAfterItsFinish) {
    BattleEventDialogScript* dialog = OpenReady({Card("TeaRestBattleEvent"), Card("BlacksmithBattleEvent")});
    // Refs let the test follow the dialog and both figures after they are destroyed; the raw
    // pointers may not be used by then.
    engine::Ref<BattleEventDialogScript> open(dialog);
    auto* tea = dynamic_cast<FigureBattleEventBase*>(At(dialog, 0));
    auto* smith = dynamic_cast<FigureBattleEventBase*>(At(dialog, 1));
    ASSERT_TRUE(tea && smith && tea->avatar && smith->avatar);
    engine::Ref<EventAvatarBase> teaFigure(tea->avatar), smithFigure(smith->avatar);
    // The figures stand on the lane under their cards.
    EXPECT_EQ(teaFigure->transform()->position().y, 0);
    EXPECT_LT(teaFigure->transform()->position().x, smithFigure->transform()->position().x);

    engine::PointerEventData e;
    smith->OnPointerEnter(e);
    EXPECT_TRUE(smith->shortKey->gameObject()->activeSelf()) << "the key badge shows under the pointer";
    EXPECT_EQ(smith->border->color, (engine::Color{1, 1, 1, 1}));
    smith->OnPointerExit(e);
    EXPECT_FALSE(smith->shortKey->gameObject()->activeSelf());
    EXPECT_EQ(smith->border->color, (engine::Color{0.8f, 0.8f, 0.8f, 1}));

    // No frame runs between the two clicks, so the second one must be refused by state that the
    // first has set at once, not by an update in the next frame.
    smith->OnPointerClick(e);
    tea->OnPointerClick(e);  // the same frame: nothing reacts any more
    EXPECT_TRUE(dialog->Closing());
    EXPECT_FALSE(tea->CanOperate);
    // The figure of the refused card leaves during the wait, while the chosen one has to be there
    // still when the line below checks it.
    EXPECT_TRUE(app().RunUntil([&] { return !teaFigure; }, 3)) << "the other card's figure leaves";
    EXPECT_TRUE(smithFigure);
    EXPECT_TRUE(app().RunUntil([&] { return finished_ == 1; }, 3));
    EXPECT_EQ(hero().HPMax, 100) << "the tea rest was not taken";
    // Counted from the finish callback: the dialog is there after 2.9 s and gone after 3.1 s.
    RunFor(2.9);
    EXPECT_TRUE(open);
    RunFor(0.2);
    EXPECT_FALSE(open);
    EXPECT_FALSE(smithFigure) << "the chosen figure has left too";
}

TEST_F(BattleEventDialogTest, EveryCardAndButtonReadsInEachLanguage) {
    for (GameLanguage lang : {GameLanguage::English, GameLanguage::SChinese, GameLanguage::TChinese}) {
        SCOPED_TRACE(EnumName(lang));
        // The language is set before the stored texts are cleared and the keywords loaded again,
        // so that the dialogs opened below take their texts in the new language.
        GameManager::Instance().Config.Language = lang;
        Local::ClearCatch();
        GameManager::Instance().loadKeyword();
        // The two waves fall into different bands, with an epic chest at 2 and a legendary one at
        // 8, so both versions of the texts are read.
        for (int wave : {2, 8}) {
            BattleEventDialogScript* dialog =
                OpenReady({Card("TeaRestBattleEvent"), Card("BlacksmithBattleEvent")}, wave);
            BattleEventDialogScript* chest = OpenReady({Card("ChestEvent")}, wave);
            // Collects the three button labels and the title and description of each card, so that
            // the same checks run on all of them.
            std::vector<engine::Text*> texts = {dialog->jumpTxt.get(), dialog->bagTxt.get(), dialog->sealTxt.get()};
            for (auto* d : {dialog, chest})
                for (auto& card : d->Events) {
                    auto* figure = dynamic_cast<FigureBattleEventBase*>(card.get());
                    ASSERT_TRUE(figure);
                    texts.push_back(figure->title.get());
                    texts.push_back(figure->desc.get());
                }
            for (engine::Text* t : texts) {
                ASSERT_TRUE(t);
                EXPECT_FALSE(t->text.empty());
                // A brace left in the text is a placeholder that was not filled in. The loop
                // further down looks for raw text keys, which would show up where a translation
                // was not found.
                EXPECT_EQ(t->text.find('{'), std::string::npos) << t->text;
                EXPECT_EQ(t->text.find('['), std::string::npos) << "every keyword is marked up: " << t->text;
                for (const char* key : {"BlacksmithBattleEvent", "TeaRestBattleEvent", "ExchangeEvent", "Quality_"})
                    EXPECT_EQ(t->text.find(key), std::string::npos) << t->text;
            }
            dialog->Skip();
            chest->Skip();
        }
    }
}

// The shipped Normal mode's wave events, offered in a run the pilot plays.
class ShippedWaveEventsTest : public ShippedBattleTest {
protected:
    // Starts a resumed run at the given wave with the shipped data, player and three bullets, so a
    // test can begin near the wave it needs. The health of 1 << 20, which is 1,048,576, gives the
    // player plenty to lose on the way. LoadShippedData comes first, as the steps after it work on
    // that data.
    TracingBattleManager& Start(int savedWave) {
        LoadShippedData();
        GameManager::Instance().Config.LearnGame = 1;
        GameManager::Instance().LoadBullet();
        std::vector<BulletModel> pool;
        for (const char* key : {"FireRing", "IceCrystal", "MeteDebris"}) {
            BulletModel bullet;
            bullet.BulletKey = key;
            pool.push_back(bullet);
        }
        return StartBattle({.resume = true, .savedWave = savedWave, .modeKey = "NormalMode", .level = 1,
                            .playerHp = 1 << 20, .bullets = pool, .shippedPlayer = true});
    }
};

TEST_F(ShippedWaveEventsTest, AFirstLevelOffersEveryKindOfCardBetweenWaves) {
    TracingBattleManager& bm = Start(0);
    GameModeBase& mode = *bm.battleWaveManager->WaveData;
    std::set<std::string> offered;
    const BattleWaveDataBase* loneTea = nullptr;
    // Stops one short of the last wave: with 10 waves it looks at indices 0 to 8. The last one is
    // checked separately below and must have no events.
    for (int wave = 0; wave + 1 < bm.TotalWave(); ++wave) {
        const BattleWaveDataBase* events = mode.GetWaveEvents(1, wave);
        if (!events) continue;
        const auto cards = events->GetEvents();
        EXPECT_GE(cards.size(), 1u) << wave;
        EXPECT_LE(cards.size(), 2u) << wave;
        for (BattleEventBase* card : cards) offered.insert(card->ClassName());
        // Remembers a wave whose single card is a tea rest, for the talent check at the end.
        if (cards.size() == 1 && dynamic_cast<TeaRestBattleEventScript*>(cards[0])) loneTea = events;
    }
    EXPECT_EQ(offered, (std::set<std::string>{"BlacksmithBattleEventScript", "ChestEventScript", "RandomBattleEventScript",
                                              "RandomOmenEventScript", "TeaRestBattleEventScript"}));
    EXPECT_FALSE(mode.GetWaveEvents(1, bm.TotalWave() - 1)) << "the last wave ends the run, not in a wave change";
    // Talent 4 sets the blacksmith beside a lone tea rest.
    ASSERT_TRUE(loneTea);
    GameManager::Instance().GameProcess.PlayerTalents.push_back({4, true});
    // The same wave data gave one card before the talent was added and gives two now, so the
    // talents are read at each GetEvents call. The tea rest stays first.
    const auto paired = loneTea->GetEvents();
    ASSERT_EQ(paired.size(), 2u);
    EXPECT_TRUE(dynamic_cast<TeaRestBattleEventScript*>(paired[0]));
    EXPECT_TRUE(dynamic_cast<BlacksmithBattleEventScript*>(paired[1]));
}

TEST_F(ShippedWaveEventsTest, ARunPassesItsWaveChangeEventsAndAResumedRunDoesNotShowThemAgain) {
    struct Case {
        const char* name;
        bool take;  // the chest is taken; else the pilot skips it
    };
    for (const Case c : {Case{"the pilot skips", false}, Case{"the chest is taken", true}}) {
        SCOPED_TRACE(c.name);
        TracingBattleManager& bm = Start(5);  // the chest comes after this wave
        pilot().FightsLeft = -1;
        std::string chestBullet;
        int dialogs = 0;
        engine::Ref<BattleEventDialogScript> seen;
        // The condition runs repeatedly while the battle plays, so it also does the watching: it
        // notes each new dialog, takes the chest if the case asks for it and ends at the player's
        // turn of wave 6.
        const bool through = app().RunUntil([&] {
            BattleEventDialogScript* dialog = bm.battleWaveManager->CurrentEventDialog.As<BattleEventDialogScript>().get();
            // Comparing with the dialog seen last counts each dialog once, however many frames it
            // stays open.
            if (dialog && dialog != seen.get()) {
                seen = dialog;
                ++dialogs;
                EXPECT_EQ(bm.CurrentStep, Step::WaveStart);
                EXPECT_EQ(bm.CurrentWave(), 5) << "shown before the wave index moves on";
                if (auto* chest = dynamic_cast<ChestEventScript*>(dialog->Events.empty() ? nullptr : dialog->Events[0].get()))
                    chestBullet = chest->bullet ? chest->bullet->itemKey : "";
            }
            // Waits until the dialog reacts and stops once it is closing, so the chest is chosen a
            // single time and not again in each later frame.
            if (c.take && dialog && dialog->canOperate && !dialog->Closing()) dialog->Events[0]->selected();
            return bm.CurrentWave() == 6 && bm.CurrentStep == Step::PlayerOperate;
        }, 900);
        ASSERT_TRUE(through) << "stalled at " << StepName(bm.CurrentStep) << " of wave " << bm.CurrentWave();
        EXPECT_EQ(dialogs, 1);
        // An empty key would mean that no chest with a bullet was seen, and the checks on the pool
        // and the record would then have nothing to look for.
        ASSERT_FALSE(chestBullet.empty());
        const auto pool = bm.BulletPool();
        // The pool may hold empty entries, so each one is tested before its key is read.
        const bool inPool = std::any_of(pool.begin(), pool.end(), [&](const auto& b) { return b && b->itemKey == chestBullet; });
        EXPECT_EQ(inPool, c.take);
        // Saved at the wave's start, after the dialog: the used list holds the chest's bullet, taken or not.
        const PlayingRecordModel& saved = BattleCoreSeam::GetPlayingRecord();
        EXPECT_EQ(saved.BattleProcess.CurrentWaveIndex, 6);
        EXPECT_NE(std::find(saved.BEUsedList.begin(), saved.BEUsedList.end(), chestBullet), saved.BEUsedList.end());
        // Ends the battle before the next case, and the resumed run below, start one of their own.
        EndBattle();
    }

    // The run resumed at that wave's start plays its first round without the dialog.
    TracingBattleManager& bm = Start(6);
    ASSERT_TRUE(RunToOperate(10));
    EXPECT_FALSE(bm.battleWaveManager->CurrentEventDialog);
    EXPECT_TRUE(engine::FindObjectsOfType<BattleEventDialogScript>().empty());
    EXPECT_EQ(bm.CurrentWave(), 6);
}

// A person at the shipped battle scene: the pointer over the cards, a click on one, the skip button.
class BattleEventSceneTest : public BattleSceneTest {
protected:
    void PointAt(engine::Component* target) {
        auto corners = target->GetComponent<engine::RectTransform>()->GetWorldCorners();
        engine::PointerState p;
        // Corners 0 and 2 lie diagonally opposite, so their average is the centre: (100, 200) and
        // (300, 400) give (200, 300).
        p.position = {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
        engine::EventSystem::current().SetPointer(p);
        app().RunFrames(1);
    }
    // Opens the dialog through the wave manager with the cards that the shipped mode has for this
    // wave, where the first fixture picks its cards by hand.
    BattleEventDialogScript* OpenAfterWave(int wave) {
        BattleWaveManager& waves = *battle().battleWaveManager;
        waves.CurrentWave = wave;
        const BattleWaveDataBase* events = waves.GetBattleEvents();
        EXPECT_TRUE(events) << wave;
        waves.ShowWaveEvent(events, [this] { ++finished_; });
        BattleEventDialogScript* dialog = waves.CurrentEventDialog.As<BattleEventDialogScript>().get();
        EXPECT_TRUE(app().RunUntil([dialog] { return dialog->canOperate; }, 2));
        return dialog;
    }
    int finished_ = 0;
};

TEST_F(BattleEventSceneTest, CardsAnswerThePointerAndTheSkipButtonSkips) {
    BattleManager& bm = OpenBattle();
    BattleEventDialogScript* dialog = OpenAfterWave(2);  // the tea rest and the blacksmith
    ASSERT_EQ(dialog->Events.size(), 2u);
    auto* smith = dynamic_cast<BlacksmithBattleEventScript*>(dialog->Events[1].get());
    ASSERT_TRUE(smith);
    app().RunFrames(15);  // the frames have faded in
    PointAt(smith->border.get());
    EXPECT_TRUE(smith->shortKey->gameObject()->activeSelf());
    EXPECT_EQ(smith->border->color, (engine::Color{1, 1, 1, 1}));
    // Moving to an image of the other card makes the pointer leave the blacksmith, whose badge
    // must hide and whose frame must dim again.
    PointAt(dialog->Events[0]->gameObject()->GetComponentInChildren<engine::Image>());
    EXPECT_FALSE(smith->shortKey->gameObject()->activeSelf());
    EXPECT_EQ(smith->border->color, (engine::Color{0.8f, 0.8f, 0.8f, 1}));

    const int energy = bm.battleEnemyManager->DroppedBlacksmithEnergy;
    const size_t pool = bm.BulletPool().size();
    Click(smith->border.get());
    EXPECT_TRUE(dialog->Closing());
    EXPECT_TRUE(app().RunUntil([&] { return finished_ == 1; }, 5));
    EXPECT_EQ(bm.battleEnemyManager->DroppedBlacksmithEnergy, energy + 10);
    EXPECT_EQ(bm.BulletPool().size(), pool + 1);

    dialog = OpenAfterWave(5);  // the chest
    // Copied after the chest was shown, so its bullet is already in the list; the skip must
    // neither add to it nor take the key back.
    const auto used = bm.battleExtraManager->BEUsedList;
    Click(dialog->btnJump.get());
    EXPECT_TRUE(dialog->Closing());
    EXPECT_TRUE(app().RunUntil([&] { return finished_ == 2; }, 2));
    EXPECT_EQ(bm.BulletPool().size(), pool + 1) << "a skipped chest gives nothing";
    EXPECT_EQ(bm.battleExtraManager->BEUsedList, used) << "and its bullet was marked when shown";

    // Once the wave goes on, the pointer reaches the battle through what is left of the dialog.
    ASSERT_TRUE(dialog);
    // The centre of the mask is a spot that the dialog covered. Hits on other objects are allowed
    // there, but none may belong to the dialog's own tree.
    const auto corners = dialog->mask->GetComponent<engine::RectTransform>()->GetWorldCorners();
    for (const auto& hit : engine::EventSystem::current().RaycastAll({(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2}))
        EXPECT_NE(hit.gameObject->transform()->root(), dialog->transform()) << hit.gameObject->name << " still catches the pointer";
}
}  // namespace
