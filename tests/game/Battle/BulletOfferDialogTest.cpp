/*
 * Plays the bullet offer from opening to answer in a running battle and checks what reaches the
 * battle. Deal queues card lists, which a handler on the battle's draw event swaps in one per
 * draw; Open shows the dialog through the HUD with a callback that fills answer_. The tests then
 * press keys, click or call dialog methods, let frames pass, and read answer_, the bullet pool,
 * the ban list and the delete charges. A test that wants a different battle calls Restart before
 * Deal and Open, since Restart drops queued lists. The desktop fixture reuses all of this with a
 * different game channel.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>

#include "Battle/CoreDataSeam.h"
#include "Battle/UI/MobileBulletInfoScript.h"
#include "Battle/UI/MobileSelectBulletScript.h"
#include "Battle/UI/SelectBulletScript.h"
#include "Buff/EventBuff/NamedEventBuffs.h"
#include "Core/GameManager.h"
#include "Model/Enchant/EnchantBase.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "support/BattleFixture.h"
#include "support/BattleScene.h"
#include "support/content/TestItems.h"

namespace {
using engine::KeyCode;

// What the offer answered the battle, once per offer.
struct Answer {
    // Counts callback runs, so a test can tell no answer (0) from a skip (1 with an empty bullet)
    // and notice a second answer.
    int calls = 0;
    engine::Ref<BulletBase> bullet;
    std::vector<EnchantDataModel> enchants;
};

// The bullet offer on the shipped dialog and card templates, opened by the HUD as the blacksmith does.
class BulletOfferDialogTest : public ShippedBattleTest {
protected:
    void SetUp() override {
        ShippedBattleTest::SetUp();
        GameManager::Instance().GameChannel = GameChannelEnum::Google;  // the mobile editions' offer
        GameManager::Instance().LoadBullet();  // the catalogue the offers draw from
        GameManager::Instance().loadKeyword();
        Begin({});
    }
    // The assertion returns from this helper alone, so after a failed start the test body goes on
    // without the draw handler below attached. The handler hangs on the battle object, which is
    // why each new battle has to subscribe again.
    void Begin(const BattleStart& start) {
        StartBattle(start);
        ASSERT_TRUE(RunToOperate());
        BattleCoreSeam::SaveLearnSub(1);  // the tutorial tip would stop time
        battle().OnChangeBulletSelectPool.AddDetached([this](BulletList& list) {
            // With nothing queued the game's own draw stays as it is. Tests that never call Deal
            // depend on this, and so does any draw beyond the queued ones, such as the replacement
            // for a banned card.
            if (deals_.empty()) return;
            list.clear();
            for (const std::string& key : deals_.front()) list.push_back(Catalogue(key));
            deals_.pop_front();
        });
    }
    // Queued lists are dropped so that one case's leftovers can't be dealt in the next, which
    // means Deal has to follow Restart. answer_ is kept, so tests that loop over cases reset it
    // themselves.
    void Restart(const BattleStart& start) {
        EndBattle();
        deals_.clear();
        Begin(start);
    }
    // Tries the quality folders in order and returns the first hit, so callers name a bullet by
    // key alone: "FireBullet" is looked up first as Item/Bullet/Normal/FireBullet. The result is
    // the loaded object itself, which lets tests compare it by address with the offered bullet.
    static BulletBase* Catalogue(const std::string& key) {
        for (const char* quality : {"Normal", "Rare", "Epic", "Legendary"})
            if (auto* b = engine::Resources::Load<BulletBase>(std::string("Item/Bullet/") + quality + "/" + key)) return b;
        // A non-fatal failure, because the fatal assertions can't be used in a function that
        // returns a value.
        ADD_FAILURE() << "no catalogue bullet " << key;
        return nullptr;
    }
    // The next draws deal these bullets, one list per draw.
    void Deal(std::vector<std::string> keys) { deals_.push_back(std::move(keys)); }
    // Looked up from the current battle on each call, so it still fits after Restart has replaced
    // the battle.
    BattleUIManager& ui() { return *BattleUIManager::Of(battle()); }
    // The bag-dialog flag goes up before the dialog is shown and comes down in the callback, so a
    // flag still set means the offer has not been answered. The returned pointer doesn't keep
    // track of the dialog's life; a test that wants to see it disappear holds an engine::Ref
    // instead.
    MobileSelectBulletScript* Open(ItemQualityEnum extra = ItemQualityEnum::None) {
        battle().ActiveDialogWithBag(true);
        ui().ShowSelectChessDialog(
            [this](BulletBase* bullet, std::vector<EnchantDataModel> enchants) {
                ++answer_.calls;
                answer_.bullet = bullet;
                answer_.enchants = std::move(enchants);
                battle().ActiveDialogWithBag(false);
            },
            extra);
        return ui().mobileCurrentSelectDialog.get();
    }
    void Settle() { app().RunFrames(30); }  // past the 0.4 s deal
    // Empty entries are left out, so an index into the result matches the card's place in the row
    // only while InfoList has no gaps.
    std::vector<MobileBulletInfoScript*> Cards(MobileSelectBulletScript* dialog) {
        std::vector<MobileBulletInfoScript*> out;
        for (const auto& c : dialog->InfoList)
            if (c) out.push_back(c.get());
        return out;
    }
    // A card without a bullet yields an empty key instead of being dropped, which keeps keys and
    // cards at the same index.
    static std::vector<std::string> Keys(const std::vector<MobileBulletInfoScript*>& cards) {
        std::vector<std::string> out;
        for (auto* c : cards) out.push_back(c->Bullet ? c->Bullet->itemKey : "");
        return out;
    }
    // A left click at the centre of the object, as the window hands it to the event system.
    void ClickOn(engine::GameObject* target) {
        // A null target ends this helper but not the calling test, as fatal assertions return from
        // the current function only.
        ASSERT_TRUE(target);
        const engine::Vector3 p = target->transform()->position();
        engine::UIInput in;
        in.pointer.position = {p.x, p.y};
        in.pointer.down[0] = true;
        // Press and release are handed over in separate frames, so the event system gets to
        // process each of them; together they make one click.
        engine::EventSystem::current().SetInput(in);
        app().RunFrames(1);
        in.pointer.down[0] = false;
        in.pointer.up[0] = true;
        engine::EventSystem::current().SetInput(in);
        app().RunFrames(1);
    }
    // The key is down for exactly one frame. The two frames after the release give the dialog time
    // to react before the caller checks the result.
    void PressKey(KeyCode key) {
        engine::Input::SetKey(key, true);
        app().RunFrames(1);
        engine::Input::SetKey(key, false);
        app().RunFrames(2);
    }
    // Keeps the pool's order. Tests rely on that: the bullet just taken is expected at the end,
    // behind copies that were already held.
    std::vector<BulletBase*> PoolOf(const std::string& key) {
        std::vector<BulletBase*> out;
        for (const auto& b : battle().BulletPool())
            if (b && b->itemKey == key) out.push_back(b.get());
        return out;
    }
    void AddEventBuff(EventBuffBase* buff) { battle().battleExtraManager->EventBuffs.emplace_back(buff); }
    void GiveTalent(int id) { GameManager::Instance().GameProcess.PlayerTalents.push_back({id, true}); }

    // One inner list per draw, used from the front. An opening followed by one re-deal therefore
    // needs two Deal calls, in that order.
    std::deque<std::vector<std::string>> deals_;
    Answer answer_;
};

TEST_F(BulletOfferDialogTest, APickMergesOnceEnoughPlainCopiesAreHeldAndConsumesAtMostTwo) {
    enum Buff { None, HolyHall, Division, Both };
    struct Case {
        const char* name;
        // The length is also the number of copies held: {0, 0, 0} means three copies at level 0.
        std::vector<int> copyLevels;  // upgrade levels of the FireBullet templates held
        Buff buff;
        bool merged;
        // The consumed copies are taken to be the first ones in the held order, which the damage
        // sum below depends on.
        int consumed;
    };
    const Case cases[] = {
        {"one copy is taken singly", {0}, None, false, 0},
        {"two copies merge", {0, 0}, None, true, 2},
        {"three copies still consume two", {0, 0, 0}, None, true, 2},
        {"a holy hall merges from one copy", {0}, HolyHall, true, 1},
        {"a holy hall with two copies consumes both", {0, 0}, HolyHall, true, 2},
        {"a division never merges", {0, 0}, Division, false, 0},
        {"a division wins over a holy hall", {0, 0}, Both, false, 0},
        {"upgraded and unupgradable copies do not count", {1, -1}, None, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart({});
        answer_ = {};
        std::vector<std::string> keys(c.copyLevels.size(), "Bullet/Normal/FireBullet");
        std::vector<engine::Ref<BulletBase>> held;
        int heldDamage = 0;
        for (BulletBase* copy : LoadPool(keys)) {
            // held grows at the end of each pass, so its size is the index of the current copy.
            // Damages become 5, 6, 7 and so on; being different, they reveal which copies a merge
            // used. With three copies the first two add 5 + 6 = 11, whereas the first and third
            // would add 12.
            copy->UpgradeLevel = c.copyLevels[held.size()];
            copy->CurrentDamage = 5 + static_cast<int>(held.size());
            held.emplace_back(copy);
        }
        // Summed before the pick, because a merge removes these copies and their references may be
        // empty afterwards.
        for (int i = 0; i < c.consumed; ++i) heldDamage += held[i]->CurrentDamage;
        if (c.buff == HolyHall || c.buff == Both)
            AddEventBuff(engine::CreateGameObject("HolyHall")->AddComponent<HolyHallEventBuffScript>());
        if (c.buff == Division || c.buff == Both)
            AddEventBuff(engine::CreateGameObject("Division")->AddComponent<DivisionEventBuffScript>());
        // FireBullet is dealt first so that key 1 takes the bullet whose copies are held.
        Deal({"FireBullet", "IceCrystal", "FireRing"});
        MobileSelectBulletScript* dialog = Open();
        Settle();
        MobileBulletInfoScript* card = Cards(dialog).at(0);
        const int offeredDamage = card->CurrentBulletDmg;
        PressKey(KeyCode::Alpha1);
        // A merge first plays out the arrival of its copies, so the answer is awaited instead of
        // being expected right after the key press.
        app().RunUntil([&] { return answer_.calls > 0; }, 4);
        ASSERT_EQ(answer_.calls, 1);
        EXPECT_EQ(answer_.bullet.get(), Catalogue("FireBullet"));  // the offered object, not the new template
        app().RunFrames(2);

        const auto pool = PoolOf("FireBullet");
        int leftCopies = 0;
        // A reference to a destroyed copy tests false, so it is checked before its address is
        // looked for in the pool.
        for (const auto& copy : held)
            if (copy && std::find(pool.begin(), pool.end(), copy.get()) != pool.end()) ++leftCopies;
        EXPECT_EQ(leftCopies, static_cast<int>(held.size()) - c.consumed);
        // The copies left over plus the bullet just taken. Three held with two consumed gives 3 -
        // 2 + 1 = 2.
        ASSERT_EQ(pool.size(), held.size() - c.consumed + 1);
        BulletBase* taken = pool.back();
        EXPECT_EQ(taken->UpgradeLevel, c.merged ? 1 : 0);
        // A merged bullet adds the damage of the copies it used to the damage shown on the card.
        // When nothing is consumed heldDamage is 0, so the bullet has just the offered damage.
        EXPECT_EQ(taken->CurrentDamage, offeredDamage + heldDamage);
    }
}

// Three copies are held and two get consumed, both loaded in the magazine. The second half repeats
// the merge with a copy that isn't loaded, where no magazine slot may change.
TEST_F(BulletOfferDialogTest, AMergeReloadsIntoTheLowestSlotOfAConsumedCopyAndRemovesACopyOutsideTheMagazineAtOnce) {
    LoadPool({"Bullet/Normal/FireBullet", "Bullet/Normal/FireBullet", "Bullet/Normal/FireBullet"});
    const auto copies = PoolOf("FireBullet");
    std::vector<std::string> slots(12, "Bullet/Normal/IceCrystal");
    slots[2] = slots[7] = "Bullet/Normal/FireBullet";
    const auto magazine = LoadMagazine(slots);
    // Slot 7 holds the first copy, slot 2 the second; the third copy is not consumed.
    magazine[7]->Template = copies[0];
    // Slot order and pool order are crossed on purpose. The first copy sits in slot 7, so finding
    // the new bullet in slot 2 proves that the lowest slot decides, not the first copy.
    magazine[2]->Template = copies[1];

    Deal({"FireBullet", "IceCrystal", "FireRing"});
    Open();
    Settle();
    PressKey(KeyCode::Alpha1);
    app().RunUntil([&] { return answer_.calls > 0; }, 4);
    app().RunFrames(2);
    const auto pool = PoolOf("FireBullet");
    ASSERT_EQ(pool.size(), 2u);  // the new bullet and the copy that was not consumed
    EXPECT_EQ(pool[0], copies[2]);
    ASSERT_TRUE(hero().Magazine[2]);
    // Compared through Template by address, since the key alone would also match a round still
    // linked to an old copy.
    EXPECT_EQ(hero().Magazine[2]->Template.get(), pool[1]);

    // A holy hall merge whose only copy sits outside the magazine leaves the magazine alone.
    Restart({});
    answer_ = {};
    LoadPool({"Bullet/Normal/FireBullet"});
    LoadMagazine({"Bullet/Normal/IceCrystal"});
    // With this buff a single held copy is enough for a merge, so the pool can be emptied of fire
    // bullets before the new one is added.
    AddEventBuff(engine::CreateGameObject("HolyHall")->AddComponent<HolyHallEventBuffScript>());
    Deal({"FireBullet", "IceCrystal", "FireRing"});
    Open();
    Settle();
    PressKey(KeyCode::Alpha1);
    app().RunFrames(100);  // past the copy's arrival at 1.5 s
    // Checked before the answer is awaited: the consumed copy has already left the pool while the
    // merged bullet has yet to join it.
    ASSERT_TRUE(PoolOf("FireBullet").empty());  // gone at once, not a frame later
    app().RunUntil([&] { return answer_.calls > 0; }, 4);
    ASSERT_EQ(answer_.calls, 1);
    ASSERT_EQ(hero().Magazine.size(), 1u);
    EXPECT_EQ(hero().Magazine[0]->itemKey, "IceCrystal");
    ASSERT_EQ(PoolOf("FireBullet").size(), 1u);
    EXPECT_EQ(PoolOf("FireBullet")[0]->UpgradeLevel, 1);
}

// EnchantDatas pairs a catalogue enchant with a stack count, while Enchants holds the card's own
// objects. Every change in stacks has to show in those two and leave the catalogue enchant's
// StackNum as it was.
TEST_F(BulletOfferDialogTest, OfferedEnchantsAreTheCardsOwnCopiesSoStackingNeverTouchesTheCatalogue) {
    Deal({"FireBullet", "IceCrystal", "FireRing"});
    MobileSelectBulletScript* dialog = Open(ItemQualityEnum::Epic);
    Settle();
    const auto cards = Cards(dialog);
    ASSERT_EQ(cards.size(), 4u);  // three and the epic extra
    EXPECT_EQ(cards[3]->Bullet->itemQuality, ItemQualityEnum::Epic);
    std::vector<std::pair<EnchantBase*, int>> catalogue;
    for (auto* card : cards) {
        ASSERT_EQ(card->EnchantDatas.size(), 2u);
        EXPECT_NE(card->EnchantDatas[0].Enchant->enchantKey, card->EnchantDatas[1].Enchant->enchantKey);
        ASSERT_EQ(card->Enchants.size(), 2u);
        for (size_t i = 0; i < 2; ++i) {
            EXPECT_EQ(card->EnchantDatas[i].Stack, 2);
            EXPECT_NE(card->Enchants[i], card->EnchantDatas[i].Enchant.get());
            EXPECT_EQ(card->Enchants[i]->StackNum, 2);
            // Remembers each catalogue enchant with its stack count before anything is stacked, to
            // be compared once after stacking and again after the pick.
            catalogue.emplace_back(card->EnchantDatas[i].Enchant.get(), card->EnchantDatas[i].Enchant->StackNum);
        }
    }
    // Stacking the same enchant on a card caps at 10 and changes the card's copy only.
    MobileBulletInfoScript* card = cards[0];
    EnchantBase* shared = card->EnchantDatas[0].Enchant.get();
    // The card starts with 2 stacks. Adding 7 gives 9, and adding 3 more would give 12, which is
    // cut to 10.
    card->AddEnchantTemplate({engine::Ref<EnchantBase>(shared), 7});
    card->AddEnchantTemplate({engine::Ref<EnchantBase>(shared), 3});
    EXPECT_EQ(card->EnchantDatas[0].Stack, 10);
    EXPECT_EQ(card->Enchants[0]->StackNum, 10);
    for (const auto& [enchant, stack] : catalogue) EXPECT_EQ(enchant->StackNum, stack) << enchant->enchantKey;

    // A taken card hands the catalogue entries to the battle; the pool template gets its own.
    PressKey(KeyCode::Alpha1);
    app().RunUntil([&] { return answer_.calls > 0; }, 2);
    ASSERT_EQ(answer_.enchants.size(), 2u);
    EXPECT_EQ(answer_.enchants[0].Enchant.get(), shared);
    for (const auto& [enchant, stack] : catalogue) EXPECT_EQ(enchant->StackNum, stack) << enchant->enchantKey;
    const auto pool = PoolOf("FireBullet");
    ASSERT_EQ(pool.size(), 1u);
    ASSERT_EQ(pool[0]->Enchants.size(), 2u);
    // The stacks gained on the card go along into the pool, but on an object separate from the
    // catalogue enchant, as the next check shows.
    EXPECT_EQ(pool[0]->Enchants[0]->StackNum, 10);
    EXPECT_NE(pool[0]->Enchants[0].get(), shared);
}

TEST_F(BulletOfferDialogTest, ABanReplacesTheCardAndStaysInForceForLaterDeals) {
    Restart({.deleteTimes = 5});
    GiveTalent(12);
    Deal({"IceCrystal", "FireBullet", "Kukri"});
    MobileSelectBulletScript* dialog = Open();
    Settle();
    ASSERT_TRUE(dialog->btnBan->gameObject()->activeSelf());
    auto cards = Cards(dialog);
    ASSERT_EQ(cards.size(), 3u);
    // A card's own ban button stays hidden until the dialog's ban button switches ban mode on.
    EXPECT_FALSE(cards[1]->btnBan->gameObject()->activeSelf());
    ClickOn(dialog->btnBan->gameObject());
    ASSERT_TRUE(cards[1]->btnBan->gameObject()->activeSelf());
    ClickOn(cards[1]->btnBan->gameObject());
    EXPECT_EQ(battle().BanPools(), (std::vector<std::string>{"FireBullet"}));
    app().RunFrames(40);  // the new card settles into the row
    cards = Cards(dialog);
    ASSERT_EQ(cards.size(), 3u);
    const auto after = Keys(cards);
    EXPECT_EQ(after[0], "IceCrystal");
    EXPECT_EQ(after[2], "Kukri");
    // The replacement takes over the banned card's index and the neighbours keep their places, so
    // number keys still match the row.
    EXPECT_EQ(cards[1]->SelectIndex, 1);
    for (const char* shown : {"FireBullet", "IceCrystal", "Kukri"}) EXPECT_NE(after[1], shown);
    // The first dialog is answered and given time to close before a second one is created.
    ClickOn(dialog->btnSkip->gameObject());
    ASSERT_EQ(answer_.calls, 1);
    app().RunFrames(30);

    // A later offer of fire bullets only, where the banned one would soon come back: re-deals
    // leave ban mode and never offer it.
    auto* fireOffer = engine::Instantiate(engine::Resources::Load<MobileSelectBulletScript>("Battle/Component/MobileSelectBullet"));
    // This dialog is created directly, not through the HUD, and gets no callback, because only its
    // deals are looked at.
    fireOffer->Init(&battle(), nullptr, ItemQualityEnum::None);
    SelectionDataModel fire;
    fire.ElementType = ElementTypeEnum::Fire;
    fireOffer->AddData(fire);
    Settle();
    // Five rounds use up the five delete charges the battle started with, as each re-deal costs
    // one.
    for (int deal = 0; deal < 5; ++deal) {
        SCOPED_TRACE(deal);
        // Ban mode is switched on before every re-deal, so finding it off afterwards shows that
        // the re-deal ended it.
        fireOffer->switchBan();
        fireOffer->refreshData();
        EXPECT_FALSE(fireOffer->showBan);
        Settle();
        const auto keys = Keys(Cards(fireOffer));
        // Without this an empty deal would pass the loop below, having no key to compare.
        EXPECT_FALSE(keys.empty());
        for (const std::string& key : keys) EXPECT_NE(key, "FireBullet");
    }
}

TEST_F(BulletOfferDialogTest, TheFifthBanDisablesBanning) {
    GiveTalent(12);
    // Four placeholder entries bring the list one short of the limit, so a single real ban makes 4
    // + 1 = 5.
    battle().battlePlayerManager->BanPools = {"A", "B", "C", "D"};
    MobileSelectBulletScript* dialog = Open();
    Settle();
    dialog->switchBan();
    auto cards = Cards(dialog);
    ASSERT_FALSE(cards.empty());
    EXPECT_TRUE(dialog->btnBan->interactable);
    cards[0]->BanClick();
    app().RunFrames(40);
    EXPECT_EQ(battle().BanPools().size(), 5u);
    EXPECT_FALSE(dialog->btnBan->interactable);
    // Ban mode itself stays on at the limit; it is the cards' own buttons that disappear.
    EXPECT_TRUE(dialog->showBan);
    for (auto* card : Cards(dialog)) EXPECT_FALSE(card->btnBan->gameObject()->activeSelf());
    Cards(dialog)[0]->BanClick();  // a press that still arrives changes nothing
    app().RunFrames(40);
    EXPECT_EQ(battle().BanPools().size(), 5u);
}

TEST_F(BulletOfferDialogTest, AReDealSpendsOneDeleteChargeAndTheLastChargeDisablesIt) {
    Restart({.deleteTimes = 1});
    Deal({"FireBullet", "IceCrystal", "FireRing"});
    Deal({"Kukri", "IceCrystal", "FireBullet"});
    MobileSelectBulletScript* dialog = Open();
    Settle();
    // A copy of the references, because the dialog replaces its list on a re-deal. The old cards
    // can then be seen to be destroyed.
    const auto first = dialog->InfoList;
    EXPECT_EQ(dialog->refreshTimesTxt->text, "1");
    ClickOn(dialog->btnRefresh->gameObject());
    EXPECT_EQ(battle().DeleteTimes(), 0);
    EXPECT_EQ(dialog->refreshTimesTxt->text, "0");
    EXPECT_FALSE(dialog->btnRefresh->interactable);
    EXPECT_EQ(dialog->curentRefreshTime, 1);
    Settle();
    EXPECT_EQ(Keys(Cards(dialog)), (std::vector<std::string>{"Kukri", "IceCrystal", "FireBullet"}));
    for (const auto& old : first) EXPECT_FALSE(old) << "the old deal is gone";
    // Called directly to get past the disabled button: the method also has to refuse when no
    // charge is left.
    dialog->refreshData();
    EXPECT_EQ(dialog->curentRefreshTime, 1);  // no charge left
    EXPECT_EQ(answer_.calls, 0);

    // With no charge at the start the button never works.
    Restart({});
    dialog = Open();
    Settle();
    EXPECT_FALSE(dialog->btnRefresh->interactable);
    ClickOn(dialog->btnRefresh->gameObject());
    EXPECT_EQ(dialog->curentRefreshTime, 0);
}

TEST_F(BulletOfferDialogTest, SkipAnswersNoneOnceItsButtonIsUpAndSpendsNothing) {
    Restart({.deleteTimes = 2});
    MobileSelectBulletScript* dialog = Open();
    // Taken while the dialog exists. It turns false once the dialog is destroyed, which the raw
    // pointer could not show.
    engine::Ref<MobileSelectBulletScript> alive(dialog);
    const size_t poolBefore = battle().BulletPool().size();
    app().RunFrames(4);
    ClickOn(dialog->btnSkip->gameObject());  // the opening has not wired skip yet
    EXPECT_EQ(answer_.calls, 0);
    Settle();
    ClickOn(dialog->btnSkip->gameObject());
    ASSERT_EQ(answer_.calls, 1);
    EXPECT_FALSE(answer_.bullet);
    EXPECT_TRUE(answer_.enchants.empty());
    EXPECT_EQ(battle().DeleteTimes(), 2);
    EXPECT_TRUE(battle().BanPools().empty());
    EXPECT_EQ(battle().BulletPool().size(), poolBefore);
    // Cleared by the callback given in Open, so this also confirms that the skip went through it.
    EXPECT_FALSE(battle().runningDialogWithBag);
    app().RunFrames(20);
    EXPECT_FALSE(alive);
    EXPECT_FALSE(ui().mobileCurrentSelectDialog);
}

TEST_F(BulletOfferDialogTest, KeysAndClicksTakeTheCardOfThatPositionOnlyOnceFadedIn) {
    struct Case {
        const char* name;
        KeyCode key;  // None: click the card, then the confirm button
        // Counted from 0, so key 2 belongs to position 1.
        int position;
    };
    const Case cases[] = {
        {"key 2 of the main row", KeyCode::Alpha2, 1},
        {"key 3 of the keypad", KeyCode::Keypad3, 2},
        {"a click on the first card", KeyCode::None, 0},
        {"a click on the third card", KeyCode::None, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart({});
        answer_ = {};
        Deal({"FireBullet", "IceCrystal", "FireRing"});
        MobileSelectBulletScript* dialog = Open();
        app().RunFrames(2);  // the cards are still fading in
        MobileBulletInfoScript* card = Cards(dialog).at(c.position);
        if (c.key == KeyCode::None) ClickOn(card->gameObject());
        else PressKey(c.key);
        EXPECT_FALSE(card->Selected);
        PressKey(KeyCode::Alpha4);  // there is no fourth card
        Settle();
        // Early input is dropped, not saved up: once the cards have faded in, the earlier press or
        // click still has no effect.
        EXPECT_EQ(answer_.calls, 0);
        if (c.key == KeyCode::None) {
            ClickOn(card->gameObject());
            // A click merely selects on this edition, swapping the skip button for the confirm
            // button, and the answer waits for the confirmation. A number key answers without that
            // step.
            ASSERT_TRUE(card->Selected);
            EXPECT_TRUE(dialog->btnConfirm->gameObject()->activeSelf());
            EXPECT_FALSE(dialog->btnSkip->gameObject()->activeSelf());
            ClickOn(dialog->btnConfirm->gameObject());
        } else {
            PressKey(c.key);
        }
        ASSERT_EQ(answer_.calls, 1);
        EXPECT_EQ(answer_.bullet.get(), Catalogue(Keys({card})[0]));
        PressKey(KeyCode::Alpha1);  // the offer is answered once
        EXPECT_EQ(answer_.calls, 1);
    }
}

TEST_F(BulletOfferDialogTest, ACardIgnoresClicksAndBanPressesWhileFadingInAndWhileLeaving) {
    GiveTalent(12);
    MobileSelectBulletScript* dialog = Open();
    app().RunFrames(2);
    auto cards = Cards(dialog);
    ASSERT_EQ(cards.size(), 3u);
    // Shows the ban button directly, so the fade-in is what blocks the ban and not a hidden
    // button.
    cards[0]->ShowBan(true);
    cards[0]->BanClick();
    ClickOn(cards[1]->gameObject());
    EXPECT_TRUE(battle().BanPools().empty());
    EXPECT_FALSE(cards[1]->Selected);
    Settle();
    // Starts the card's exit. The click and ban press that follow reach it while it is still
    // leaving.
    cards[2]->DestroySelf(0.5f, 0);
    ClickOn(cards[2]->gameObject());
    cards[2]->BanClick();
    EXPECT_FALSE(cards[2]->Selected);
    EXPECT_TRUE(battle().BanPools().empty());
    EXPECT_FALSE(dialog->btnConfirm->gameObject()->activeSelf());
    ClickOn(cards[1]->gameObject());  // the others answer as before
    EXPECT_TRUE(cards[1]->Selected);
}

TEST_F(BulletOfferDialogTest, ADialogAnsweredAfterTheBattleEndedDoesNothingHarmful) {
    struct Case {
        const char* name;
        KeyCode key;  // None: skip
    };
    for (const Case& c : {Case{"a pick", KeyCode::Alpha1}, Case{"a skip", KeyCode::None}}) {
        SCOPED_TRACE(c.name);
        Restart({});
        battle().battleExtraManager->BlacksmithLevel = 1;
        battle().battleExtraManager->CurrentBlacksmith = 99;
        // Opened the way the game does it and not through Open, so the dialog reports to the
        // battle's own handler and answer_ plays no part.
        battle().ActiveBlacksmith();
        engine::Ref<MobileSelectBulletScript> dialog = ui().mobileCurrentSelectDialog;
        ASSERT_TRUE(dialog);
        Settle();
        // Destroys just the battle object, leaving the dialog open with nobody to answer to. The
        // frame after it lets the destruction take effect.
        engine::Destroy(battle().gameObject());
        app().RunFrames(1);
        if (c.key == KeyCode::None) dialog->skipData();
        else PressKey(c.key);
        app().RunFrames(90);
        EXPECT_FALSE(dialog);  // closed and gone, with nothing left to tell
        // Leaves a battle for the next pass to end, since Restart begins with EndBattle.
        StartBattle({});
    }
}
}  // namespace

// ---- the desktop edition's bullet offer --------------------------------------------------------------

namespace {
// Inherits the helpers and state but not the tests, which gtest registers for the fixture they
// name.
class DesktopBulletOfferTest : public BulletOfferDialogTest {
protected:
    void SetUp() override {
        BulletOfferDialogTest::SetUp();
        // Has to come after the base SetUp, which sets the mobile channel and would overwrite this
        // value.
        GameManager::Instance().GameChannel = GameChannelEnum::Steam;
    }
};
}  // namespace

// A click on a card or its number key takes it at once; the offer has no confirmation.
TEST_F(DesktopBulletOfferTest, AClickOrANumberKeyTakesTheCardAtOnce) {
    struct Case {
        const char* name;
        KeyCode key;  // None: a click
        int position;
    } cases[] = {{"a click on the second card", KeyCode::None, 1}, {"key 3", KeyCode::Alpha3, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart({});
        answer_ = {};
        Deal({"FireBullet", "IceCrystal", "FireRing"});
        MobileSelectBulletScript* dialog = Open();
        // Open returns the mobile type, from which the desktop dialog derives; the cast shows that
        // the channel really chose the desktop edition.
        ASSERT_TRUE(dynamic_cast<SelectBulletScript*>(dialog));
        EXPECT_FALSE(dialog->btnConfirm) << "no confirmation on the desktop";
        Settle();
        MobileBulletInfoScript* card = Cards(dialog).at(static_cast<size_t>(c.position));
        if (c.key == KeyCode::None) ClickOn(card->gameObject());
        else PressKey(c.key);
        ASSERT_EQ(answer_.calls, 1);
        EXPECT_EQ(answer_.bullet.get(), Catalogue(Keys({card})[0]));
        // Both ways of taking a card are tried again after the answer, and neither may run the
        // callback a second time.
        ClickOn(card->gameObject());
        PressKey(KeyCode::Alpha1);
        EXPECT_EQ(answer_.calls, 1) << "answered once";
    }
}

// D re-deals for a delete charge and does nothing without one; S skips.
TEST_F(DesktopBulletOfferTest, KeysReDealAndSkip) {
    Restart({.deleteTimes = 1});
    Deal({"FireBullet", "IceCrystal", "FireRing"});
    // The second list has the same bullets in another order, so the comparison below notices a
    // re-deal by position.
    Deal({"FireRing", "FireBullet", "IceCrystal"});
    MobileSelectBulletScript* dialog = Open();
    Settle();
    PressKey(KeyCode::D);
    EXPECT_EQ(battle().DeleteTimes(), 0);
    Settle();
    EXPECT_EQ(Keys(Cards(dialog)), (std::vector<std::string>{"FireRing", "FireBullet", "IceCrystal"}));
    PressKey(KeyCode::D);
    EXPECT_EQ(Keys(Cards(dialog)), (std::vector<std::string>{"FireRing", "FireBullet", "IceCrystal"})) << "no charge, no re-deal";
    PressKey(KeyCode::S);
    app().RunFrames(30);
    EXPECT_EQ(answer_.calls, 1);
    EXPECT_FALSE(answer_.bullet) << "skipped";
}

// Hovering a card shows the relics that act on its element; leaving it takes them away.
TEST_F(DesktopBulletOfferTest, HoveringACardShowsTheRelicsOfItsElement) {
    Deal({"FireBullet", "IceCrystal", "FireRing"});
    auto* tpl = engine::Resources::NewTemplate("Item/Remains/OfferHoverSeal", "OfferHoverSeal");
    auto* relic = tpl->AddComponent<TestNumberRelic>();
    relic->itemKey = "OfferHoverSeal";
    // The relic acts on ice alone, so of the two cards hovered below one matches it and the other
    // doesn't.
    relic->activeGroups = {{ElementTypeEnum::Ice, 1}};
    battle().AddRemains(relic);
    MobileSelectBulletScript* dialog = Open();
    Settle();
    std::vector<MobileBulletInfoScript*> cards = Cards(dialog);
    HoverAtMiddle(cards[1]);
    EXPECT_TRUE(dialog->bulletSealShowObj->activeSelf()) << "the ice card shows the ice relic";
    HoverAtMiddle(cards[0]);
    // Moving straight from the ice card to the fire card has to hide the display, not leave the
    // previous card's relic on show.
    EXPECT_FALSE(dialog->bulletSealShowObj->activeSelf()) << "no relic acts on fire";
    HoverAtMiddle(nullptr);
    EXPECT_EQ(answer_.calls, 0) << "a hover takes nothing";
}
