/*
 * Covers special cases around the extras: a buff that blocks the cheapest blacksmith level,
 * enchant draws that leave classes out, items that fly into the bag, and the pick-up sound of
 * energy orbs. The tests fill the manager's state by hand or through the battle, act, and read
 * back the lists, the UI counters or the record of played sounds. The item and sound checks run
 * frames between calls, because the flight and the gap between sounds are measured in time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "Battle/UI/ItemVisuals.h"
#include "Buff/EventBuff/NamedEventBuffs.h"
#include "Core/GameManager.h"
#include "Core/MainBackManager.h"
#include "Model/Item/UsableItemBase.h"
#include "engine/audio/Audio.h"
#include "engine/core/Registry.h"
#include "support/BattleFixture.h"
#include "support/content/TestWeapons.h"

namespace {
// An enchant class left out of a draw by its registered name, and one derived from it.
class DrawLeftOutEnchant : public TestEnchant {};
// Not registered itself, so it can be left out only through its base class.
class DerivedLeftOutEnchant : public DrawLeftOutEnchant {};
ENGINE_REGISTER_COMPONENT(DrawLeftOutEnchant);

class ExtrasExceptionsTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        GameManager::Instance().LoadItem();
    }
    BattleExtraManager& extras() { return *battle().battleExtraManager; }
    // Puts a new enchant straight into the manager's pool and returns it so that the caller can
    // still set its fields.
    template <class T>
    T* Enchant(const std::string& key) {
        auto* e = engine::CreateGameObject(key)->AddComponent<T>();
        e->enchantKey = key;
        extras().Enchants.emplace_back(e);
        return e;
    }
    // A set ignores the order of the draw and merges repeats, so its size counts different
    // enchants, not drawn entries.
    static std::set<std::string> Keys(const EnchantDataList& drawn) {
        std::set<std::string> keys;
        for (const auto& d : drawn) keys.insert(d.Enchant->enchantKey);
        return keys;
    }
};

TEST_F(ExtrasExceptionsTest, AnOperableClipperRefusesOnlyTheLevelOneBlacksmith) {
    struct Case {
        const char* name;
        int energy;
        bool clipper, clipperDisabled;
        int level, left;
    };
    const Case cases[] = {
        {"no clipper", 29, false, false, 1, 19},
        {"operable clipper", 29, true, false, 0, 29},
        {"disabled clipper", 29, true, true, 1, 19},
        {"clipper at level two", 35, true, false, 2, 5},
    };
    StartBattle();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one battle, so a clipper from the case before has to go.
        extras().EventBuffs.clear();
        if (c.clipper) {
            auto* clipper = engine::CreateGameObject("Clipper")->AddComponent<GorgeousClipperEventBuffScript>();
            clipper->Disabled = c.clipperDisabled;
            extras().EventBuffs.emplace_back(clipper);
        }
        extras().BlacksmithLevel = 3;
        // 29 reaches only level 1, costing 10 and leaving 19; the clipper turns that into 0 taken
        // and 29 kept. 35 reaches level 2, costing 30, which the clipper lets through.
        extras().CurrentBlacksmith = c.energy;
        EXPECT_EQ(extras().CheckAndUseBlacksmithAction(), c.level);
        EXPECT_EQ(extras().CurrentBlacksmith, c.left);
    }
}

TEST_F(ExtrasExceptionsTest, TheBlacksmithActionUnderAnOperableClipperOpensNothing) {
    StartBattle();
    ASSERT_TRUE(RunToOperate());
    extras().EventBuffs.emplace_back(engine::CreateGameObject("Clipper")->AddComponent<GorgeousClipperEventBuffScript>());
    extras().BlacksmithLevel = 2;
    // Enough for level 1 but not for level 2, so the clipper's refusal leaves nothing to open.
    extras().CurrentBlacksmith = 29;
    const int opened = BattleUIManager::Of(battle())->ChessDialogsOpened;
    battle().ActiveBlacksmith();
    EXPECT_EQ(BattleUIManager::Of(battle())->ChessDialogsOpened, opened);
    EXPECT_EQ(extras().CurrentBlacksmith, 29);
    EXPECT_FALSE(battle().runningDialogWithBag);
}

TEST_F(ExtrasExceptionsTest, AnInitialEnchantDrawLeavesOutTheNamedClassesAndTheirSubclasses) {
    StartBattle();
    extras().Enchants.clear();
    // Marks the pool as loaded so that it holds just the enchants added below.
    extras().EnchantsLoaded = true;
    Enchant<TestEnchant>("Plain");
    Enchant<DrawLeftOutEnchant>("LeftOut");
    Enchant<DerivedLeftOutEnchant>("DerivedLeftOut");
    Enchant<TestEnchant>("Hidden")->disablePool = true;
    Enchant<TestEnchant>("Other");

    // Only two enchants qualify although 10 are asked for: Hidden is kept out by disablePool, and
    // the two left-out ones by the named class.
    const EnchantDataList drawn = battle().GetInitEnchantWithout(10, 2, {"DrawLeftOutEnchant"});
    EXPECT_EQ(Keys(drawn), (std::set<std::string>{"Plain", "Other"}));
    EXPECT_TRUE(std::all_of(drawn.begin(), drawn.end(), [](const EnchantDataModel& d) { return d.Stack == 2; }));
    EXPECT_EQ(battle().GetInitEnchantWithout(1, 1, {"DrawLeftOutEnchant"}).size(), 1u);
    // A name nothing registered leaves nothing out, and is an error.
    EXPECT_EQ(Keys(battle().GetInitEnchantWithout(10, 1, {"NoSuchEnchantClass"})).size(), 4u);
    EXPECT_FALSE(TakeErrors().empty());

    // The reload-weight enchants, found by their registered names, are left out of that draw only.
    for (const char* className : {"LaterFireEnchantScript", "FasterFireEnchantScript"}) {
        auto* e = static_cast<EnchantBase*>(engine::CreateGameObject(className)->AddComponent(className));
        ASSERT_TRUE(e) << className;
        e->enchantKey = className;
        extras().Enchants.emplace_back(e);
    }
    EXPECT_EQ(Keys(battle().GetInitEnchantWithoutLaterAndFaster(10, 1)),
              (std::set<std::string>{"Plain", "LeftOut", "DerivedLeftOut", "Other"}));
    // The two reload enchants come back in, making 6; Hidden is still absent.
    EXPECT_EQ(Keys(battle().GetInitEnchant(nullptr, 10, 1)).size(), 6u);
}

TEST_F(ExtrasExceptionsTest, AnItemThatFliesInJoinsTheBagOrBurstsWhenTheBagIsFull) {
    StartBattle();
    auto* potion = LoadTemplate<UsableItemBase>("Item/UsableItem/TestPotion");
    // Leaves one free place, for the first flight to fill.
    for (int i = 0; i < BattleExtraManager::UsableItemCap - 1; ++i) battle().AddUsableItem(potion);
    std::vector<UsableItemBase*> finished;
    // Gets the item that joined the bag, or null when the bag was full.
    auto finish = [&finished](UsableItemBase* item) { finished.push_back(item); };
    battle().AddUsableItemWithAnim({3, 1, 0}, potion, finish);
    EXPECT_TRUE(finished.empty()) << "it flies for 1 s first";
    // 75 frames are 1.25 s at 60 a second, enough for the 1 s flight to end.
    app().RunFrames(75);
    ASSERT_EQ(finished.size(), 1u);
    ASSERT_TRUE(finished[0]);
    EXPECT_EQ(extras().UsableItemList.back().get(), finished[0]);
    EXPECT_EQ(BattleUIManager::Of(battle())->ItemExplosShown, 0);

    battle().AddUsableItemWithAnim({3, 1, 0}, potion, finish);
    app().RunFrames(75);
    ASSERT_EQ(finished.size(), 2u);
    EXPECT_EQ(finished[1], nullptr);
    EXPECT_EQ(BattleUIManager::Of(battle())->ItemExplosShown, 1);
    EXPECT_EQ(extras().UsableItemList.size(), static_cast<size_t>(BattleExtraManager::UsableItemCap));
    EXPECT_TRUE(engine::FindObjectsOfType<ItemTransferScript>().empty()) << "a flight goes once it arrived";
}

TEST_F(ExtrasExceptionsTest, OrbsArrivingTogetherPlayOnePickUpSoundAlsoAtTheCap) {
    StartBattle();
    static engine::AudioClip pick("pick", 0.2f);  // outlives the app, whose voices point at it
    auto* backObject = engine::CreateGameObject("Back");
    backObject->tag = Global::Param_MainBackTag;
    backObject->AddComponent<MainBackManager>()->pickSmithEnergyClip = &pick;
    // Counts how often the clip has been played so far, so the expected numbers add up: 1, then 2.
    auto picks = [this] {
        const auto plays = app().Get<engine::AudioSystem>()->Plays();
        return std::count_if(plays.begin(), plays.end(), [](const engine::AudioEvent& e) { return e.clip == "pick"; });
    };
    extras().BlacksmithLevel = 1;
    // One below the cap of 10: the first orb is taken, the second refused, and the two share one
    // sound.
    extras().CurrentBlacksmith = 9;
    EXPECT_TRUE(battle().AddBlacksmithEnergy());
    EXPECT_FALSE(battle().AddBlacksmithEnergy());  // at the cap
    EXPECT_EQ(picks(), 1);
    app().RunFrames(5);  // past 0.05 s
    // Refused again, but the gap is over, so a second sound is heard: the sound does not depend on
    // the energy being taken.
    EXPECT_FALSE(battle().AddBlacksmithEnergy());
    EXPECT_EQ(picks(), 2);
    EXPECT_EQ(extras().CurrentBlacksmith, 10);
    engine::Destroy(backObject);
}
}  // namespace
