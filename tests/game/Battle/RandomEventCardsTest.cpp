/*
 * Plays the shipped random event and omen cards in their dialog, and runs the events behind them
 * directly. A card draws an event whose key is not yet in BEUsedList, shows its texts, and on
 * being chosen grants a buff and, for some events, books an invasion for a later wave. The used
 * list belongs to the battle, so dialogs opened one after another affect each other; tests steer
 * the draw by filling it. Waves are counted from 0 in the code and from 1 on the cards.
 */
#include <gtest/gtest.h>

#include <set>

#include "Battle/Component/BattleEvent/RandomEventCards.h"
#include "Battle/Data/EchoModeData.h"
#include "Battle/Data/GameModeBase.h"
#include "Battle/Manager/BattleEnemyManager.h"
#include "Battle/UI/BattleEventDialogScript.h"
#include "Buff/EventBuff/NamedEventBuffs.h"
#include "Common/Global.h"
#include "Core/GameManager.h"
#include "Data/Local.h"
#include "Model/Battle/BattleEventBase.h"
#include "Model/Buff/EventBuffBase.h"
#include "Model/ContentTable.h"
#include "Model/Enchant/EnchantBase.h"
#include "Model/Item/BulletBase.h"
#include "Model/Item/BulletDataModel.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "support/BattleFixture.h"

namespace {
constexpr const char* kCards = "Battle/Component/BattleEvent/";

// The shipped random event and omen cards in the shipped dialog, between two waves of a battle.
class RandomEventCardsTest : public ShippedBattleTest {
protected:
    // The bullets and keywords are loaded before the battle starts. The step is then set to
    // WaveStart and the time scale to 1, so the closing times measured below are in plain seconds.
    void SetUp() override {
        ShippedBattleTest::SetUp();
        GameManager::Instance().LoadBullet();
        GameManager::Instance().loadKeyword();
        StartBattle({.bullets = NoPool()});
        ASSERT_TRUE(RunToOperate());
        battle().CurrentStep = Step::WaveStart;
        engine::Time::SetTimeScale(1);
    }
    BattleEventBase* Card(const std::string& name) { return LoadTemplate<BattleEventBase>(kCards + name); }
    // Sets the wave before the cards are made, since their events book enemies relative to it. It
    // returns once the dialog accepts input. The finished_ counter is not reset between dialogs,
    // so a test that opens several waits for 1, 2, 3 and so on.
    BattleEventDialogScript* OpenReady(const std::vector<std::string>& cards, int wave = 1) {
        battle().battleWaveManager->CurrentWave = wave;
        std::vector<BattleEventBase*> prefabs;
        for (const auto& c : cards) prefabs.push_back(Card(c));
        auto* dialog = engine::Instantiate(LoadTemplate<BattleEventDialogScript>(kCards + std::string("BattleEventDialog")));
        dialog->Init(&battle(), prefabs, [this] { ++finished_; });
        EXPECT_TRUE(app().RunUntil([dialog] { return dialog->canOperate; }, 2));
        return dialog;
    }
    template <class T>
    static T* At(BattleEventDialogScript* dialog, int showIndex) {
        // Looks a card up by the place it is shown at, not by its position in Events. The answer
        // is null when the card is gone or of another type.
        for (auto& card : dialog->Events)
            if (card && card->ShowIndex == showIndex) return dynamic_cast<T*>(card.get());
        return nullptr;
    }
    std::vector<std::string>& Used() { return battle().battleExtraManager->BEUsedList; }
    // Every key of a folder but the one given is used, so a card draws that one.
    template <class T, class KeyOf>
    void UseAllBut(const std::vector<engine::GameObject*>& all, const std::string& keep, KeyOf keyOf) {
        // Starts from an empty list, so the wanted key is free again even if an earlier draw used
        // it.
        Used().clear();
        for (engine::GameObject* t : all)
            if (auto* e = t->GetComponent<T>(); e && keyOf(e) != keep) Used().push_back(keyOf(e));
    }
    void OnlyEvent(const std::string& key) {
        UseAllBut<RandomBattleEventBase>(Global::Pre_RBEList(), key, [](auto* e) { return e->RBEKey(); });
    }
    // Makes an event without card or dialog, for tests that look at what it books or does when
    // run.
    RandomBattleEventBase* Event(const std::string& key) {
        auto* made = engine::Instantiate(LoadTemplate<RandomBattleEventBase>(kCards + std::string("RandomBattleEvent/") + key));
        made->Init(&battle());
        return made;
    }
    void RunFor(double seconds) {
        const double until = engine::Time::timeAsDouble() + seconds;
        app().RunUntil([until] { return engine::Time::timeAsDouble() >= until - 1e-6; }, seconds + 1);
    }
    int finished_ = 0;
};

TEST_F(RandomEventCardsTest, ACardDrawsEachEventOnceAndNoneAboveTheLevelWhileOthersAreLeft) {
    const int level = battle().GameLevel();
    std::set<std::string> allowed, drawn;
    // Collects the events the battle's level permits. The loop below opens exactly that many
    // dialogs, so each must bring a new one and none may come from above the level.
    for (engine::GameObject* t : Global::Pre_RBEList())
        if (auto* e = t->GetComponent<RandomBattleEventBase>(); e && e->ShowLevel() <= level) allowed.insert(e->RBEKey());
    ASSERT_GE(allowed.size(), 2u);
    for (size_t i = 0; i < allowed.size(); ++i) {
        BattleEventDialogScript* dialog = OpenReady({"RandomBattleEventCard"});
        auto* card = At<RandomBattleEventScript>(dialog, 0);
        ASSERT_TRUE(card && card->selectedData);
        const std::string key = card->selectedData->RBEKey();
        EXPECT_TRUE(allowed.count(key)) << key << " is above level " << level;
        EXPECT_TRUE(drawn.insert(key).second) << key << " twice";
        EXPECT_NE(card->title->text, key) << "its name, not its key";
        dialog->Skip();  // a skipped card uses its event up too
        EXPECT_TRUE(app().RunUntil([&] { return finished_ == static_cast<int>(i) + 1; }, 3));
    }
    // Every allowed one used: the card still shows an event.
    BattleEventDialogScript* dialog = OpenReady({"RandomBattleEventCard"});
    auto* card = At<RandomBattleEventScript>(dialog, 0);
    // With nothing fresh left, an event is still selected, so the card is not blank. Which one it
    // is stays open.
    ASSERT_TRUE(card && card->selectedData);
}

TEST_F(RandomEventCardsTest, ChoosingTheCardGrantsItsBoonAndBooksTheInvasionItShows) {
    // Narrows the draw to a single event, so the numbers below are fixed.
    OnlyEvent("RBE_Sun");
    BattleEventDialogScript* dialog = OpenReady({"RandomBattleEventCard"}, 4);
    auto* card = At<RandomBattleEventScript>(dialog, 0);
    ASSERT_TRUE(card && card->selectedData);
    ASSERT_EQ(card->selectedData->RBEKey(), "RBE_Sun");
    EXPECT_EQ(card->simpleRoundInfo->text, "a6") << "next wave: index 5, shown as 6";
    EXPECT_EQ(card->fullRoundInfo->text, FillInfo(Local::GetUILocal("EnemyAtWave"), {"6"}));
    EXPECT_EQ(card->showNum->text, "6") << "six enemies";
    EXPECT_NE(card->desc->text.find('4'), std::string::npos) << card->desc->text;
    const std::string enemy = card->selectedData->CurrentEnemy->lifeKey();

    // Counted beforehand because the battle may already hold buffs: the boon lands at this index
    // and the invasion right after it.
    const size_t buffs = battle().EventBuffs().size();
    const double clicked = engine::Time::timeAsDouble();
    card->selected();
    ASSERT_EQ(battle().EventBuffs().size(), buffs + 2);
    EXPECT_EQ(battle().EventBuffs()[buffs]->buffKey, "SunEventBuff");
    auto* invasion = dynamic_cast<InvasionEventBuffScript*>(battle().EventBuffs()[buffs + 1].get());
    ASSERT_TRUE(invasion);
    // Wave 4 is current, so the invasion is due at index 5, the wave the card announced as 6.
    EXPECT_EQ(invasion->TargetWave, 5);
    EXPECT_EQ(invasion->TargetRound, 1);
    EXPECT_EQ(invasion->BuffTag1, enemy);
    EXPECT_EQ(invasion->Count(), 6);
    ASSERT_TRUE(app().RunUntil([&] { return finished_ == 1; }, 4));
    EXPECT_NEAR(engine::Time::timeAsDouble() - clicked, 2, 0.05) << "the dialog closes 2 s after the click";
}

TEST_F(RandomEventCardsTest, EventsBookTheirEnemiesForTheirWave) {
    battle().battleWaveManager->CurrentWave = 4;
    const int last = battle().LastBossWaveIndex();
    struct Case {
        const char* key;
        int wave;
    };
    // One event for each way of choosing the wave: the very next one, the last boss wave, and the
    // next boss wave ahead.
    const Case cases[] = {{"RBE_Sun", 5}, {"RBE_Gift", last}, {"RBE_Analysis", battle().FindNextBossWaveIndex()}};
    for (const Case& c : cases) {
        RandomBattleEventBase* e = Event(c.key);
        EXPECT_EQ(e->EnemyBornWave(), c.wave) << c.key;
        EXPECT_GT(e->EnemyBornNum(), 0) << c.key;
        EXPECT_TRUE(e->CurrentEnemy) << c.key;
    }
}

// On the Normal mode's waves the next boss wave is the first boss wave ahead, not the last wave.
TEST_F(RandomEventCardsTest, ANextBossWaveEventBooksTheFirstBossWaveAhead) {
    // The battle from SetUp has to end first, since this test needs the shipped mode with its own
    // list of waves.
    EndBattle();
    LoadShippedData();
    StartBattle({.modeKey = "NormalMode", .level = 1, .bullets = NoPool()});
    ASSERT_TRUE(RunToOperate());
    BattleWaveManager& waves = *battle().battleWaveManager;
    ASSERT_TRUE(waves.WaveData);
    int ahead = -1;
    // Finds the expected wave without asking the method under test: the first one after wave 0
    // whose list holds a single entry that is a boss wave.
    for (int w = 1; w < waves.TotalWave() && ahead < 0; ++w)
        if (waves.GetWaveList(w, 1).size() == 1 && waves.GetWaveList(w, 1)[0]->IsBossWave()) ahead = w;
    ASSERT_GT(ahead, 0);
    // If the first boss wave were also the last, both events would book the same wave and the test
    // could not tell them apart.
    ASSERT_LT(ahead, waves.LastBossWaveIndex()) << "the level has a boss before its last wave";
    waves.CurrentWave = 0;
    EXPECT_EQ(Event("RBE_Analysis")->EnemyBornWave(), ahead);
    EXPECT_EQ(Event("RBE_Gift")->EnemyBornWave(), waves.LastBossWaveIndex());
}

TEST_F(RandomEventCardsTest, TheHolyHallRemovesOnlyRepeatedPlainBullets) {
    struct Case {
        const char* name;
        std::vector<int> levels;  // upgrade levels of three copies of one bullet
        size_t left;
    };
    // All plain copies go as soon as there are two, and none is kept: levels 0, 0, 1 leave the
    // upgraded one. Copies at 1 or -1 do not count as repeats, so 0 and -1 both stay.
    const Case cases[] = {{"two plain and one upgraded", {0, 0, 1}, 1},
                          {"one plain and one that cannot be upgraded", {0, -1}, 2},
                          {"one plain copy", {0}, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> keys(c.levels.size(), "Bullet/Normal/FireBullet");
        auto pool = LoadPool(keys);
        for (size_t i = 0; i < pool.size(); ++i) pool[i]->UpgradeLevel = c.levels[i];
        const size_t buffs = battle().EventBuffs().size();
        Event("RBE_HolyHall")->Run();
        // The bullets are counted after two frames, not straight after Run.
        app().RunFrames(2);
        EXPECT_EQ(battle().BulletPool().size(), c.left);
        // The buff is granted even when no bullet was removed.
        EXPECT_EQ(battle().EventBuffs().size(), buffs + 1);
    }
    LoadPool({});
    const size_t buffs = battle().EventBuffs().size();
    Event("RBE_HolyHall")->Run();
    EXPECT_EQ(battle().EventBuffs().size(), buffs) << "an empty pool: nothing, not even the buff";
}

TEST_F(RandomEventCardsTest, SuperMagicTakesTheCommonestElementTheFirstMetOnATie) {
    // Three of each element make a tie, and the ice crystal stands first, so its element is taken.
    auto pool = LoadPool({"Bullet/Normal/IceCrystal", "Bullet/Normal/FireBullet", "Bullet/Normal/IceCrystal",
                          "Bullet/Normal/FireBullet", "Bullet/Normal/IceCrystal", "Bullet/Normal/FireBullet"});
    ASSERT_EQ(pool.size(), 6u);
    for (BulletBase* b : pool) b->CurrentDamage = 5;
    Event("RBE_SuperMagic")->Run();
    // Bullets of the chosen element drop from 5 damage to 0; the others keep their 5.
    for (BulletBase* b : pool) EXPECT_EQ(b->CurrentDamage, b->ElementType == pool[0]->ElementType ? 0 : 5) << b->itemKey;
}

// The events that act by themselves: what each leaves in the pool, the delete charges and the
// blacksmith energy the moment it runs.
TEST_F(RandomEventCardsTest, EventsWithAnEffectOfTheirOwnChangeThePoolChargesAndEnergy) {
    // The catalogue is prepared for a battle before it is asked for bullets by quality just below.
    GameManager::Instance().BulletData->InitBattleData(PlayerEnum::Everyone);
    const std::vector<std::string> five(5, "Bullet/Normal/FireBullet");
    // The gift brings a legendary and then an epic bullet, as far as the catalogue has one.
    std::vector<ItemQualityEnum> gift;
    // A quality the catalogue lacks is left out, so the expected number and order of gifts follow
    // the shipped data.
    for (ItemQualityEnum q : {ItemQualityEnum::Legendary, ItemQualityEnum::Epic})
        if (GameManager::Instance().BulletData->GetBullet(q)) gift.push_back(q);
    ASSERT_FALSE(gift.empty());
    struct Case {
        const char* key;
        std::vector<std::string> pool;
        std::vector<int> upgraded;  // pool indexes set to upgrade level 1
        int poolChange, charges, energy;
        std::vector<ItemQualityEnum> added;  // the qualities that joined, in order
    };
    // The mirror copies upgraded bullets alone: two of three upgraded add 2, a single plain one
    // adds nothing. Optimize takes 3 of the 5 bullets and gives 15 charges, and it gives them on
    // an empty pool too.
    const Case cases[] = {
        {"RBE_Gift", {}, {}, static_cast<int>(gift.size()), 0, 0, gift},
        {"RBE_HolyMirror", {"Bullet/Normal/FireBullet", "Bullet/Normal/IceCrystal", "Bullet/Normal/FireBullet"}, {0, 1}, 2, 0, 0, {}},
        {"RBE_HolyMirror", {"Bullet/Normal/FireBullet"}, {}, 0, 0, 0, {}},
        {"RBE_Optimize", five, {}, -3, 15, 0, {}},
        {"RBE_Optimize", {}, {}, 0, 15, 0, {}},
        {"RBE_NaturalEvolution", {}, {}, 0, 5, 35, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " on a pool of " + std::to_string(c.pool.size()));
        auto pool = LoadPool(c.pool);
        for (int i : c.upgraded) {
            pool[static_cast<size_t>(i)]->UpgradeLevel = 1;
            // Different damages, 17 and 18, which show whether each twin copied its own original.
            pool[static_cast<size_t>(i)]->CurrentDamage = 17 + i;
        }
        // The charges are brought to 0 first, so the table holds plain totals; the energy is
        // compared as a difference instead.
        battle().AddDeleteTimes(-battle().DeleteTimes());
        const int energy = battle().battleEnemyManager->DroppedBlacksmithEnergy;
        const size_t before = battle().BulletPool().size();
        Event(c.key)->Run();
        app().RunFrames(2);
        const auto& after = battle().BulletPool();
        // The sizes are unsigned, so both are cast before subtracting; otherwise a pool that
        // shrinks from 5 to 2 would not give -3.
        EXPECT_EQ(static_cast<int>(after.size()) - static_cast<int>(before), c.poolChange);
        EXPECT_EQ(battle().DeleteTimes(), c.charges);
        EXPECT_EQ(battle().battleEnemyManager->DroppedBlacksmithEnergy - energy, c.energy);
        for (size_t i = 0; i < c.added.size(); ++i) EXPECT_EQ(after[before + i]->itemQuality, c.added[i]);
        // A mirror's twin is upgraded and carries its original's damage; twins are not copied again.
        for (size_t i = 0; i < c.upgraded.size() && before + i < after.size(); ++i) {
            // New bullets join at the end of the pool, so twin i sits at before + i, in the order
            // the originals stand in.
            const BulletBase* original = pool[static_cast<size_t>(c.upgraded[i])];
            const BulletBase* twin = after[before + i].get();
            EXPECT_EQ(twin->itemKey, original->itemKey);
            EXPECT_EQ(twin->UpgradeLevel, 1);
            EXPECT_EQ(twin->CurrentDamage, original->CurrentDamage);
        }
    }
}

// In Echo mode the last wave is the endless run's last and a next boss wave is the next wave.
TEST_F(RandomEventCardsTest, InEchoModeEventsBookTheEndlessRunsWaves) {
    // Swaps the wave data in the running battle, so the same events now ask the Echo mode for
    // their waves.
    battle().battleWaveManager->WaveData = engine::Instantiate(LoadTemplate<EchoModeData>("Battle/Data/EchoMode"));
    battle().battleWaveManager->CurrentWave = 4;
    EXPECT_EQ(Event("RBE_Gift")->EnemyBornWave(), 9999998);
    // The event that waits for a boss and the one for the next wave both land on 4 + 1 = 5.
    EXPECT_EQ(Event("RBE_Analysis")->EnemyBornWave(), 5);
    EXPECT_EQ(Event("RBE_Sun")->EnemyBornWave(), 5);
}

TEST_F(RandomEventCardsTest, EventTextsShowTheNumbersOfWhatTheyGrant) {
    EXPECT_EQ(Event("RBE_UnstableReality")->GetInfo(),
              FillInfo(Local::GetBuffLocal("RBE_UnstableReality", true), {"2", "14"}));
    EXPECT_EQ(Event("RBE_NaturalEvolution")->GetInfo(),
              FillInfo(Local::GetBuffLocal("RBE_NaturalEvolution", true), {"35", "5"}));
    // Goes through every shipped event: a brace left in the text means a placeholder got no value,
    // and a name equal to the key means no translated name was found.
    for (engine::GameObject* t : Global::Pre_RBEList()) {
        auto* e = t->GetComponent<RandomBattleEventBase>();
        ASSERT_TRUE(e);
        RandomBattleEventBase* made = Event(e->RBEKey());
        EXPECT_EQ(made->GetInfo().find('{'), std::string::npos) << e->RBEKey();
        EXPECT_NE(made->GetName(), e->RBEKey());
    }
}

TEST_F(RandomEventCardsTest, TheInsectShellEventGrowsThePlayerOnceForTheNextWave) {
    hero().HPMax = 100;
    hero().HP = 50;
    battle().battleWaveManager->CurrentWave = 4;
    Event("RBE_InsectShell")->Run();
    // Both values grow by the same 60: the maximum from 100 to 160, the health from 50 to 110. The
    // player is not healed to full.
    EXPECT_EQ(hero().HPMax, 160);
    EXPECT_EQ(hero().HP, 110);
    EXPECT_EQ(battle().EventBuffs().back()->TargetWave, 5);
}

TEST_F(RandomEventCardsTest, AnOmenMustBeTakenAndGrantsItsBurden) {
    // Marks the other omens as used, so the card has to draw this one.
    UseAllBut<RandomOmenEventBase>(Global::Pre_ROEList(), "ROE_Cutin", [](auto* e) { return e->ROEKey(); });
    BattleEventDialogScript* dialog = OpenReady({"RandomOmenEventCard", "TeaRestBattleEvent"});
    auto* omen = At<RandomOmenEventScript>(dialog, 0);
    ASSERT_TRUE(omen && omen->selectedData);
    EXPECT_EQ(omen->selectedData->ROEKey(), "ROE_Cutin");
    EXPECT_NE(omen->desc->text.find('1'), std::string::npos);
    // With an omen on the table the dialog refuses to be skipped, even though another card lies
    // beside it.
    dialog->Skip();
    EXPECT_FALSE(dialog->Closing());
    const double clicked = engine::Time::timeAsDouble();
    omen->selected();
    EXPECT_EQ(battle().EventBuffs().back()->buffKey, "CutinEventBuff");
    ASSERT_TRUE(app().RunUntil([&] { return finished_ == 1; }, 3));
    // The dialog closes 1 s after an omen is taken, sooner than the 2 s after an event card.
    EXPECT_NEAR(engine::Time::timeAsDouble() - clicked, 1, 0.05);
}

TEST_F(RandomEventCardsTest, AnOmenNotChosenIsUsedUpAndOnceAllAreTheCardStillDrawsOne) {
    std::set<std::string> seen;
    const size_t omens = Global::Pre_ROEList().size();
    ASSERT_GE(omens, 2u);
    // As many dialogs as there are omens, each time with the other card chosen. A repeat before
    // the last round would mean that an omen passed over was not marked as used.
    for (size_t i = 0; i < omens; ++i) {
        BattleEventDialogScript* dialog = OpenReady({"TeaRestBattleEvent", "RandomOmenEventCard"});
        auto* omen = At<RandomOmenEventScript>(dialog, 1);
        ASSERT_TRUE(omen && omen->selectedData);
        EXPECT_TRUE(seen.insert(omen->selectedData->ROEKey()).second);
        At<BattleEventBase>(dialog, 0)->selected();  // the tea rest: the omen leaves, used up
        ASSERT_TRUE(app().RunUntil([&] { return finished_ == static_cast<int>(i) + 1; }, 4));
    }
    BattleEventDialogScript* dialog = OpenReady({"RandomOmenEventCard"});
    auto* omen = At<RandomOmenEventScript>(dialog, 0);
    ASSERT_TRUE(omen && omen->selectedData);
    // All keys have been seen by now, so the draw falls back on a used one and does not leave the
    // card empty.
    EXPECT_TRUE(seen.count(omen->selectedData->ROEKey()));
}

}  // namespace
