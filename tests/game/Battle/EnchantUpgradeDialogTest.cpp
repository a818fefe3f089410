// The enchant choice after a triple merge, as a player meets it in the bullet offer: it opens while
// the copies fly in, deals two enchants with stacks by the bullet's quality, re-deals for a delete
// charge, skips, and answers the offer once; without its talent it answers a skip by itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

#include "Battle/CoreDataSeam.h"
#include "Battle/UI/BagViewerScripts.h"
#include "Battle/UI/MobileBulletInfoScript.h"
#include "Battle/UI/MobileSelectBulletScript.h"
#include "Battle/UI/MobileTripUpgradeScript.h"
#include "Battle/UI/TripUpgradeScript.h"
#include "Common/CodeNames.h"
#include "Common/Global.h"
#include "Core/GameManager.h"
#include "Data/Local.h"
#include "Model/Enchant/EnchantBase.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "support/BattleFixture.h"
#include "support/BattleScene.h"

namespace {

class EnchantUpgradeDialogTest : public ShippedBattleTest {
protected:
    void SetUp() override {
        ShippedBattleTest::SetUp();
        GameManager::Instance().GameChannel = channel;
        GameManager::Instance().LoadBullet();
        GameManager::Instance().loadKeyword();
    }
    // A battle whose pool holds two plain copies of key, and the offer dealing key first.
    void Begin(const std::string& path, bool talent, int deleteTimes = 0) {
        if (talent) GameManager::Instance().GameProcess.PlayerTalents.push_back({15, true});
        StartBattle({.bullets = NoPool(), .deleteTimes = deleteTimes});
        ASSERT_TRUE(RunToOperate());
        BattleCoreSeam::SaveLearnSub(1);  // the tutorial tip would stop time
        const std::string key = path.substr(path.rfind('/') + 1);
        LoadPool({path, path});
        offered = engine::Resources::Load<BulletBase>("Item/" + path);
        ASSERT_NE(offered, nullptr);
        battle().OnChangeBulletSelectPool.AddDetached([this](BulletList& list) {
            list = {offered, Catalogue("IceCrystal"), Catalogue("FireRing")};
        });
        battle().ActiveDialogWithBag(true);
        BattleUIManager::Of(battle())->ShowSelectChessDialog(
            [this](BulletBase*, std::vector<EnchantDataModel>) {
                ++answers;
                battle().ActiveDialogWithBag(false);
            },
            ItemQualityEnum::None);
        app().RunFrames(30);
        // The first card, taken as a player takes it; the merge starts.
        engine::Input::SetKey(engine::KeyCode::Alpha1, true);
        app().RunFrames(1);
        engine::Input::SetKey(engine::KeyCode::Alpha1, false);
        app().RunFrames(1);
    }
    static BulletBase* Catalogue(const std::string& key) { return engine::Resources::Load<BulletBase>("Item/Bullet/Normal/" + key); }
    MobileTripUpgradeScript* Dialog() { return engine::FindObjectOfType<MobileTripUpgradeScript>(); }
    // The dialog once its cards have faded in.
    MobileTripUpgradeScript* OpenDialog() {
        EXPECT_TRUE(app().RunUntil([&] { return Dialog() && Dialog()->canOperate; }, 3));
        app().RunFrames(20);
        return Dialog();
    }
    // The merged bullet of the pool, its enchants by key.
    BulletBase* Merged() {
        for (const auto& b : battle().BulletPool())
            if (b && b->UpgradeLevel == 1) return b.get();
        return nullptr;
    }
    BulletBase* offered = nullptr;
    int answers = 0;
    bool started = false;
    GameChannelEnum channel = GameChannelEnum::Google;
};

// The desktop edition, where the desktop bullet offer opens the desktop choice.
class DesktopEnchantUpgradeTest : public EnchantUpgradeDialogTest {
protected:
    void SetUp() override {
        channel = GameChannelEnum::Steam;
        EnchantUpgradeDialogTest::SetUp();
    }
    void Press(engine::KeyCode key) {
        engine::Input::SetKey(key, true);
        app().RunFrames(1);
        engine::Input::SetKey(key, false);
        app().RunFrames(1);
    }
    TripUpgradeScript* DesktopDialog() {
        MobileTripUpgradeScript* dialog = OpenDialog();
        auto* desktop = dynamic_cast<TripUpgradeScript*>(dialog);
        EXPECT_TRUE(desktop) << "the desktop offer opens the desktop choice";
        return desktop;
    }
    bool HasEnchant(const std::string& key) {
        BulletBase* merged = Merged();
        if (!merged) return false;
        const auto& enchants = merged->Enchants;
        return std::any_of(enchants.begin(), enchants.end(), [&](const auto& e) { return e && e->enchantKey == key; });
    }
};

TEST_F(EnchantUpgradeDialogTest, WithoutTheTalentTheMergedBulletIsTakenWithoutAnEnchantASecondLater) {
    Begin("Bullet/Normal/FireBullet", false);
    ASSERT_TRUE(app().RunUntil([&] { return Dialog() != nullptr; }, 2));
    EXPECT_FALSE(Dialog()->left || Dialog()->right);
    app().RunFrames(50);
    EXPECT_EQ(answers, 0);
    ASSERT_TRUE(app().RunUntil([&] { return answers > 0; }, 2));
    app().RunFrames(5);
    ASSERT_NE(Merged(), nullptr);
    EXPECT_TRUE(Merged()->Enchants.empty());
}

// The stacks grow with the merged bullet's quality; the card taken is the enchant the bullet gets.
TEST_F(EnchantUpgradeDialogTest, TheCardTakenPutsItsEnchantWithItsStackOnTheMergedBullet) {
    struct Case {
        const char* path;
        int low, high;
    } cases[] = {{"Bullet/Normal/FireBullet", 2, 3}, {"Bullet/Legendary/RubyLegendary", 6, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        if (started) EndBattle();
        answers = 0;
        Begin(c.path, true);
        started = true;
        MobileTripUpgradeScript* dialog = OpenDialog();
        ASSERT_TRUE(dialog && dialog->left && dialog->right);
        for (TripUpgradeInfoScript* card : {dialog->left.get(), dialog->right.get()}) {
            EXPECT_GE(card->stackNum, c.low);
            EXPECT_LE(card->stackNum, c.high);
            EXPECT_FALSE(card->title->text.empty());
        }
        EXPECT_NE(dialog->left->Enchant->enchantKey, dialog->right->Enchant->enchantKey);
        // Side by side on screen, so each can be pointed at.
        const auto leftCorners = dialog->left->GetComponent<engine::RectTransform>()->GetWorldCorners();
        const auto rightCorners = dialog->right->GetComponent<engine::RectTransform>()->GetWorldCorners();
        EXPECT_LT(leftCorners[2].x, rightCorners[0].x) << "the cards overlap";
        const std::string key = dialog->right->Enchant->enchantKey;
        const int stack = dialog->right->stackNum;
        ClickAtMiddle(dialog->right.get());
        engine::Ref<MobileTripUpgradeScript> put(dialog);
        ASSERT_TRUE(app().RunUntil([&] { return answers > 0; }, 3));
        app().RunFrames(12);
        EXPECT_TRUE(!put || !put->gameObject()->activeSelf());  // put away: it takes no more clicks
        ASSERT_NE(Merged(), nullptr);
        const auto& enchants = Merged()->Enchants;
        auto it = std::find_if(enchants.begin(), enchants.end(), [&](const auto& e) { return e && e->enchantKey == key; });
        ASSERT_NE(it, enchants.end());
        EXPECT_GE((*it)->StackNum, stack);
    }
}

// One delete charge buys one re-deal; the button then does nothing. Skip answers without an enchant.
TEST_F(EnchantUpgradeDialogTest, AReDealCostsAChargeAndSkipTakesNoEnchant) {
    Begin("Bullet/Normal/FireBullet", true, 1);
    MobileTripUpgradeScript* dialog = OpenDialog();
    ASSERT_TRUE(dialog && dialog->left);
    engine::Ref<TripUpgradeInfoScript> first = dialog->left;
    ClickAtMiddle(dialog->btnRefresh.get());
    app().RunFrames(30);
    EXPECT_EQ(battle().DeleteTimes(), 0);
    EXPECT_FALSE(first);
    engine::Ref<TripUpgradeInfoScript> second = dialog->left;
    ASSERT_TRUE(second);
    EXPECT_EQ(dialog->refreshTimesTxt->text, "0");
    ClickAtMiddle(dialog->btnRefresh.get());
    app().RunFrames(30);
    EXPECT_EQ(dialog->left.get(), second.get());
    ClickAtMiddle(dialog->btnJump.get());
    ClickAtMiddle(dialog->btnJump.get());
    ASSERT_TRUE(app().RunUntil([&] { return answers > 0; }, 3));
    app().RunFrames(30);
    EXPECT_EQ(answers, 1);
    ASSERT_NE(Merged(), nullptr);
    EXPECT_TRUE(Merged()->Enchants.empty());
}

// A bullet with a countdown is first offered one of the dialog's countdown enchants on the left.
TEST_F(EnchantUpgradeDialogTest, ACountdownBulletIsFirstOfferedACountdownEnchant) {
    Begin("Bullet/Normal/RubyNormal", true);
    ASSERT_GT(offered->CountDown, 0);
    MobileTripUpgradeScript* dialog = OpenDialog();
    ASSERT_TRUE(dialog && dialog->left);
    const auto& list = dialog->countDownEnchants;
    const std::string left = dialog->left->Enchant->enchantKey;
    EXPECT_TRUE(std::any_of(list.begin(), list.end(), [&](const auto& e) { return e && e->enchantKey == left; })) << left;
    EXPECT_NE(dialog->right->Enchant->enchantKey, left);
}

// Each card answers the number key of its place (main row or keypad), shown while the pointer is
// over it; S after the pick changes nothing.
TEST_F(DesktopEnchantUpgradeTest, TheNumberKeyOfACardTakesIt) {
    struct Case {
        engine::KeyCode key;
        bool right;
    } cases[] = {{engine::KeyCode::Alpha2, true}, {engine::KeyCode::Keypad1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.right ? "right" : "left");
        if (started) EndBattle();
        answers = 0;
        Begin("Bullet/Normal/FireBullet", true);
        started = true;
        TripUpgradeScript* dialog = DesktopDialog();
        ASSERT_TRUE(dialog && dialog->left && dialog->right);
        TripUpgradeInfoScript* card = c.right ? dialog->right.get() : dialog->left.get();
        ASSERT_TRUE(card->shortKey);
        EXPECT_FALSE(card->shortKey->gameObject()->activeInHierarchy());
        HoverAtMiddle(card);
        app().RunFrames(2);
        EXPECT_TRUE(card->shortKey->gameObject()->activeInHierarchy()) << "its key shows on hover";
        EXPECT_EQ(card->shortKey->sprite, c.right ? "UI/key_2" : "UI/key_1");
        const std::string key = card->Enchant->enchantKey;
        Press(c.key);
        Press(engine::KeyCode::S);  // after the pick: nothing more to skip
        ASSERT_TRUE(app().RunUntil([&] { return answers > 0; }, 3));
        app().RunFrames(10);
        EXPECT_EQ(answers, 1);
        EXPECT_TRUE(HasEnchant(key)) << key;
    }
}

// D re-deals for a charge; B opens the bag, under which no key acts; S skips once, and nothing
// answers after it.
TEST_F(DesktopEnchantUpgradeTest, LetterKeysReDealOpenTheBagAndSkipOnce) {
    Begin("Bullet/Normal/FireBullet", true, 1);
    TripUpgradeScript* dialog = DesktopDialog();
    ASSERT_TRUE(dialog && dialog->left);
    engine::Ref<TripUpgradeInfoScript> first = dialog->left;
    Press(engine::KeyCode::D);
    app().RunFrames(30);
    EXPECT_EQ(battle().DeleteTimes(), 0);
    EXPECT_FALSE(first) << "the re-deal replaced the cards";
    ASSERT_TRUE(dialog->left && dialog->canOperate);

    Press(engine::KeyCode::B);
    app().RunFrames(30);
    auto* bag = engine::FindObjectOfType<BulletBagScript>();
    ASSERT_TRUE(bag) << "B opens the bullet bag";
    Press(engine::KeyCode::Alpha1);
    Press(engine::KeyCode::S);
    app().RunFrames(5);
    EXPECT_EQ(answers, 0) << "keys do nothing while the bag is open";
    ClickAtMiddle(bag->btnClose.get());
    ASSERT_TRUE(app().RunUntil([&] { return dialog->canOperate; }, 3));

    Press(engine::KeyCode::S);
    ASSERT_TRUE(app().RunUntil([&] { return answers > 0; }, 3));
    Press(engine::KeyCode::S);
    Press(engine::KeyCode::Alpha2);
    app().RunFrames(30);
    EXPECT_EQ(answers, 1);
    ASSERT_NE(Merged(), nullptr);
    EXPECT_TRUE(Merged()->Enchants.empty());
}

// A bullet that fires at once is never first offered the enchant that delays a fire; the
// mobile choice and a re-deal may offer it.
TEST_F(DesktopEnchantUpgradeTest, ABulletWithoutACountdownIsNeverFirstOfferedALaterFire) {
    Begin("Bullet/Normal/FireBullet", true);
    ASSERT_LE(offered->CountDown, 0);
    TripUpgradeScript* dialog = DesktopDialog();
    ASSERT_TRUE(dialog);
    auto laterFire = [](const engine::Ref<TripUpgradeInfoScript>& card) {
        return card && IsOfClass(card->Enchant.get(), CodeName("LaterFireEnchantScript"));
    };
    int plainDealsWithIt = 0;
    for (int deal = 0; deal < 40; ++deal) {
        dialog->loadData(true);
        EXPECT_FALSE(laterFire(dialog->left) || laterFire(dialog->right)) << "first deal " << deal;
        EXPECT_TRUE(dialog->left && dialog->right && dialog->left->Enchant->enchantKey != dialog->right->Enchant->enchantKey);
        dialog->loadData(false);
        if (laterFire(dialog->left) || laterFire(dialog->right)) ++plainDealsWithIt;
    }
    EXPECT_GT(plainDealsWithIt, 0) << "a re-deal still offers it";
}

// A bullet whose text names the bag keyword is first offered a bag enchant on the left, with a
// countdown or without one.
TEST_F(DesktopEnchantUpgradeTest, ABagBulletIsFirstOfferedABagEnchant) {
    Begin("Bullet/Normal/FireBullet", true);
    TripUpgradeScript* dialog = DesktopDialog();
    ASSERT_TRUE(dialog && dialog->Info && dialog->Info->Bullet);
    BulletBase* bullet = dialog->Info->Bullet.get();
    const std::string bag = Local::GetKeywordLocal(Local::KeywordText::TakeInBag, false);
    ASSERT_FALSE(bag.empty());
    Local::SetItemLocal({{bullet->itemKey + Global::Param_InfoExt, "Hits once. " + bag + "."}});
    ASSERT_NE(bullet->GetInfo(true).find(bag), std::string::npos);
    const auto& list = dialog->takeInEnchants;
    for (int countDown : {0, 2}) {
        SCOPED_TRACE(countDown);
        bullet->CountDown = countDown;
        for (int deal = 0; deal < 10; ++deal) {
            dialog->loadData(true);
            ASSERT_TRUE(dialog->left && dialog->right);
            const std::string left = dialog->left->Enchant->enchantKey;
            EXPECT_TRUE(std::any_of(list.begin(), list.end(), [&](const auto& e) { return e && e->enchantKey == left; })) << left;
            EXPECT_NE(dialog->right->Enchant->enchantKey, left);
        }
    }
}

}  // namespace
