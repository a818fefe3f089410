/*
 * Exercises the rules that switch relics on and off, along with their parameters, animations,
 * pointer callbacks and removal. The fixture clones a relic from its template, fills the player's
 * pool and magazine, and records the actions the relic reports. Number relics are judged by the
 * weight of the pool once a magazine is loaded, order relics by the layout of the magazine slots.
 * Changing the pool, the magazine or the relic's fields is followed by CheckActive before Actived
 * is read.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Core/GameManager.h"
#include "support/BattleFixture.h"
#include "support/content/TestItems.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"

namespace {
constexpr auto Fire = ElementTypeEnum::Fire;
constexpr auto Ice = ElementTypeEnum::Ice;
}  // namespace

class RemainsBaseTest : public BattleTest {
protected:
    // The template is loaded as the base type and the clone is cast to T. T must be a type the
    // cloned component really has, because dynamic_cast gives null otherwise and Init is called
    // through the result.
    template <class T = RemainsBase>
    T* MakeRelic(const std::string& key) {
        auto* prefab = LoadTemplate<RemainsBase>("Item/Remains/" + key);
        EXPECT_NE(prefab, nullptr) << key;
        auto* relic = dynamic_cast<T*>(engine::Instantiate(prefab));
        relic->Init(&battle(), [this](ActionTypeEnum action, RemainsBase*) { actions.push_back(action); });
        return relic;
    }
    // A pool of bullet keys; the first `upgraded` of them are upgraded.
    void Pool(const std::vector<std::string>& keys, int upgraded = 0) {
        auto bullets = LoadPool(keys);
        // The bullets are indexed without a bound check, so upgraded must not exceed the number of
        // keys.
        for (int i = 0; i < upgraded; ++i) bullets[i]->UpgradeLevel = 1;
    }
    // A magazine of 12 slots: the given elements by slot, the rest empty.
    void Magazine(const std::map<int, ElementTypeEnum>& slots) {
        std::vector<std::string> keys(12, "");
        // Only Fire is told apart; every other element becomes an ice bullet, so the slot maps
        // should name Fire and Ice alone.
        for (auto [slot, element] : slots) keys[slot] = element == Fire ? "TestBullet" : "TestIceBullet";
        LoadMagazine(keys);
    }
    float Alpha(RemainsBase* relic) { return relic->imgRender->color.a; }
    // Rounds to the nearest frame, since a product a hair under a whole number would lose a frame
    // if truncated. For example 0.15 s gives 9 frames.
    void RunSeconds(double s) { app().RunFrames(static_cast<int>(std::lround(s * 60))); }

    std::vector<ActionTypeEnum> actions;
};

TEST_F(RemainsBaseTest, NumberRelicCountsPoolWeightOnceTheMagazineIsLoaded) {
    struct Case {
        const char* name;
        std::vector<std::string> pool;
        int upgraded;
        int notUpgradable;  // of the bullets after the upgraded ones
        bool loadMagazine;
        bool active;
    };
    // The relic needs a weight of 3. An upgraded fire bullet weighs 3 and reaches it alone, while
    // plain and not upgradable ones weigh 1 each, so three of them reach 3 and two stop at 2.
    const std::vector<Case> cases = {
        {"one upgraded fire weighs 3", {"TestBullet"}, 1, 0, true, true},
        {"three plain fire", {"TestBullet", "TestBullet", "TestBullet"}, 0, 0, true, true},
        {"not upgradable counts 1", {"TestBullet", "TestBullet", "TestBullet"}, 0, 3, true, true},
        {"two plain fire", {"TestBullet", "TestBullet"}, 0, 0, true, false},
        {"other elements do not count", {"TestBullet", "TestBullet", "TestIceBullet"}, 0, 0, true, false},
        {"nothing before the first reload", {"TestBullet"}, 1, 0, false, false},
    };
    StartBattle();
    auto* relic = MakeRelic("TestFireSeal");
    // One relic serves all the cases, so the fourth row also shows it switching off again after
    // three active ones.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto bullets = LoadPool(c.pool);
        for (int i = 0; i < c.upgraded; ++i) bullets[i]->UpgradeLevel = 1;
        // Starts behind the upgraded bullets, so the two marks never land on the same one. The
        // level -1 is what makes a bullet not upgradable.
        for (int i = 0; i < c.notUpgradable; ++i) bullets[c.upgraded + i]->UpgradeLevel = -1;
        // Without this the last case would still see the magazine of the case before it. When a
        // magazine is loaded it holds a single ice bullet, so the fire weight can only come from
        // the pool.
        player().Magazine.clear();
        if (c.loadMagazine) LoadMagazine({"TestIceBullet"});
        relic->CheckActive();
        EXPECT_EQ(relic->Actived, c.active);
        EXPECT_FLOAT_EQ(Alpha(relic), c.active ? 1.f : 0.5f);
    }
}

TEST_F(RemainsBaseTest, SealRowOfTheBalanceOverridesRaisesTheNeededWeight) {
    struct Case {
        const char* name;
        std::optional<std::string> value;
        int needed;
    };
    StartBattle();
    Pool({"TestBullet", "TestBullet", "TestBullet"});
    Magazine({{0, Fire}});
    auto& seals = GameManager::Instance().Coordinates.SealList;
    // The pool weighs 3 throughout. No row, or a row of 0, leaves the need at 3 and the relic
    // switches on; the text 40000 yields a need of 4, which 3 does not reach.
    for (const Case& c : {Case{"no row", std::nullopt, 3}, Case{"a row of 0", "0", 3}, Case{"a row of 4", "40000", 4}}) {
        SCOPED_TRACE(c.name);
        seals.clear();
        if (c.value) seals.push_back({CoordinateTargetTypeEnum::Seal, "TestFireSeal", CoordinateTypeEnum::None, Fire, *c.value});
        auto* relic = MakeRelic<NumberRemainsBase>("TestFireSeal");
        ASSERT_EQ(relic->ActiveGroups().size(), 1u);
        // The method ActiveGroups() gives the groups with the balance row applied, while the field
        // activeGroups keeps what the template holds. Code that wants the need in force has to ask
        // the method.
        EXPECT_EQ(relic->ActiveGroups()[0].ElementNumber, c.needed);
        EXPECT_EQ(relic->activeGroups[0].ElementNumber, 3) << "the template's own number stays";
        relic->CheckActive();
        EXPECT_EQ(relic->Actived, c.needed <= 3);
    }
}

TEST_F(RemainsBaseTest, OrderRelicNeedsItsElementsSideBySideInOneRow) {
    struct Case {
        const char* name;
        std::map<int, ElementTypeEnum> slots;
        bool active;
    };
    // The twelve slots form two rows of six, 0 to 5 and 6 to 11. Slots 5 and 6 follow each other
    // by index but lie in different rows, so a pair placed there does not count as side by side.
    const std::vector<Case> cases = {
        {"first row", {{0, Fire}, {1, Ice}}, true},
        {"end of the first row", {{4, Fire}, {5, Ice}}, true},
        {"across the rows", {{5, Fire}, {6, Ice}}, false},
        {"second row", {{6, Fire}, {7, Ice}}, true},
        {"wrong order", {{0, Ice}, {1, Fire}}, false},
        {"a gap", {{0, Fire}, {2, Ice}}, false},
        {"empty magazine", {}, false},
    };
    StartBattle();
    auto* relic = MakeRelic("TestOrderSeal");
    Pool({"TestBullet", "TestIceBullet"});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Magazine with an empty map would still load twelve slots, whereas this case is about a
        // magazine without any.
        if (c.slots.empty())
            player().Magazine.clear();
        else
            Magazine(c.slots);
        relic->CheckActive();
        EXPECT_EQ(relic->Actived, c.active);
    }
}

TEST_F(RemainsBaseTest, OrderRelicOfOneOrThreeElements) {
    StartBattle();
    auto* relic = MakeRelic<OrderRemainsBase>("TestOrderSeal");
    Pool({"TestBullet", "TestIceBullet"});
    // The pattern is written straight into this clone, so one relic can be tried with one, three
    // and four elements.
    relic->activeGroups = {Ice};
    Magazine({{11, Ice}});
    relic->CheckActive();
    EXPECT_TRUE(relic->Actived) << "one element anywhere";
    relic->activeGroups = {Fire, Ice, Fire};
    // With three elements the main one is the second, whereas with two it is the first.
    EXPECT_EQ(relic->MainElementType(), Ice);
    Magazine({{3, Fire}, {4, Ice}, {5, Fire}});
    relic->CheckActive();
    EXPECT_TRUE(relic->Actived);
    Magazine({{4, Fire}, {5, Ice}, {6, Fire}});
    relic->CheckActive();
    EXPECT_FALSE(relic->Actived) << "three across the rows";
    Magazine({{9, Fire}, {10, Ice}, {11, Fire}});
    relic->CheckActive();
    EXPECT_TRUE(relic->Actived);
    relic->activeGroups = {Fire, Ice, Fire, Ice};
    // The slots repeat the pattern exactly and within one row, so only its length of four keeps
    // the relic off.
    Magazine({{0, Fire}, {1, Ice}, {2, Fire}, {3, Ice}});
    relic->CheckActive();
    EXPECT_FALSE(relic->Actived) << "four elements are never met";
}

TEST_F(RemainsBaseTest, BrokenBeatsForcedAndForcedLastsUntilRunActive) {
    StartBattle();
    auto* relic = MakeRelic("TestFireSeal");
    // With nothing but ice in the pool the fire rule is never met, so whenever this relic is
    // active here it is because it was forced.
    Pool({"TestIceBullet"});
    Magazine({{0, Ice}});

    relic->ForceActive();
    EXPECT_FLOAT_EQ(Alpha(relic), 1.f);
    relic->CheckActive();
    relic->CheckActive();
    EXPECT_TRUE(relic->Actived) << "forced through every check";
    // RunActive uses up the force. The check after it falls back to the pool rule, which fails.
    relic->RunActive();
    relic->CheckActive();
    EXPECT_FALSE(relic->Actived) << "back to its rule after its turn";

    relic->Break(true);
    // Forcing a broken relic neither lights its icon nor survives the check. Once it is mended,
    // the same two calls switch it on.
    relic->ForceActive();
    relic->CheckActive();
    EXPECT_FALSE(relic->Actived);
    EXPECT_FLOAT_EQ(Alpha(relic), 0.5f);
    relic->Break(false);
    relic->ForceActive();
    relic->CheckActive();
    EXPECT_TRUE(relic->Actived);
}

TEST_F(RemainsBaseTest, CheckActiveByBulletHintsWhatOneMoreBulletWouldDo) {
    struct Case {
        const char* name;
        const char* relic;
        std::vector<std::string> pool;
        ElementTypeEnum element;
        SealActiveTypeEnum hint;
    };
    // The hint weighs one more plain bullet of the element. Fire at 1 would come to 2 of 3, which
    // is only Update; at 2 it would come to 3, which is Active, and a group already at 3 also
    // answers Active. With two groups the other one must be met already, otherwise the answer is
    // None: one ice bullet is too few for it and two are enough.
    const std::vector<Case> cases = {
        {"fire weight 1 of 3", "TestFireSeal", {"TestBullet"}, Fire, SealActiveTypeEnum::Update},
        {"fire weight 2 of 3", "TestFireSeal", {"TestBullet", "TestBullet"}, Fire, SealActiveTypeEnum::Active},
        {"fire weight 3 of 3", "TestFireSeal", {"TestBullet", "TestBullet", "TestBullet"}, Fire,
         SealActiveTypeEnum::Active},
        {"no group of the element", "TestFireSeal", {"TestBullet"}, Ice, SealActiveTypeEnum::None},
        {"the other group is short", "TestFireIceSeal", {"TestBullet", "TestIceBullet"}, Fire,
         SealActiveTypeEnum::None},
        {"the other group is met", "TestFireIceSeal", {"TestBullet", "TestIceBullet", "TestIceBullet"}, Fire,
         SealActiveTypeEnum::Active},
        {"order relics never hint", "TestOrderSeal", {"TestBullet"}, Fire, SealActiveTypeEnum::None},
    };
    StartBattle();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* relic = MakeRelic(c.relic);
        Pool(c.pool);
        EXPECT_EQ(relic->CheckActiveByBullet(c.element), c.hint);
    }
}

TEST_F(RemainsBaseTest, MainElementAndElementChecksOfBothBases) {
    StartBattle();
    auto* two = MakeRelic("TestFireIceSeal");
    auto* one = MakeRelic("TestFireSeal");
    auto* order = MakeRelic("TestOrderSeal");
    EXPECT_EQ(two->MainElementType(), Ice) << "the second of two groups";
    EXPECT_EQ(one->MainElementType(), Fire);
    EXPECT_EQ(order->MainElementType(), Fire) << "the first of two elements";
    // One match out of the listed elements is enough: this relic has no wood group and passes
    // through ice alone.
    EXPECT_TRUE(two->CheckElementGroup({ElementTypeEnum::Wood, Ice}));
    EXPECT_FALSE(one->CheckElementGroup({ElementTypeEnum::Wood, Ice}));
    EXPECT_TRUE(order->CheckElement(Ice));
    EXPECT_FALSE(order->CheckElement(ElementTypeEnum::Dark));
}

TEST_F(RemainsBaseTest, InitHidesTheRelicAndShowGrowsItInAThirdOfASecond) {
    StartBattle();
    auto* relic = MakeRelic("TestFireSeal");
    EXPECT_EQ(relic->ItemType, ItemTypeEnum::Remains);
    EXPECT_FALSE(relic->ItemInstanceKey.empty());
    // Init leaves the scale at zero, so a relic stays invisible until Show is called.
    EXPECT_EQ(relic->transform()->localScale().x, 0.f);
    relic->Show();
    RunSeconds(0.15);
    // After 0.15 s of a third of a second, even growth would have reached only 0.45, so the growth
    // has to be faster at its start. The next wait brings the total to 0.35 s, just past the end.
    EXPECT_GT(relic->transform()->localScale().x, 0.5f);
    RunSeconds(0.2);
    EXPECT_FLOAT_EQ(relic->transform()->localScale().x, 1.f);
}

TEST_F(RemainsBaseTest, RunActivePulsesOnlyWhenTheRelicTakesTime) {
    StartBattle();
    auto* relic = MakeRelic<TestNumberRelic>("TestFireSeal");
    // Init left the scale at zero and Show is not called here, so full size is set by hand as the
    // base of the pulse.
    relic->transform()->setLocalScale({1, 1, 1});
    EXPECT_EQ(relic->RunActive(), 0.f);
    RunSeconds(0.05);
    EXPECT_FLOAT_EQ(relic->transform()->localScale().x, 1.f);
    EXPECT_FALSE(relic->runActiveAnim);

    relic->RunDelay = 0.5f;
    // RunActive returns the relic's RunDelay, and a delay of zero also means no pulse. With 0.5
    // the scale peaks at 1.2 after 0.1 s and is back at 1 by 0.22 s.
    EXPECT_EQ(relic->RunActive(), 0.5f);
    RunSeconds(0.1);
    EXPECT_NEAR(relic->transform()->localScale().x, 1.2f, 0.01f);
    RunSeconds(0.12);
    EXPECT_FLOAT_EQ(relic->transform()->localScale().x, 1.f) << "and back once";
    // This still tests true when the scale is back at 1, so it does not tell whether a pulse is in
    // motion.
    EXPECT_TRUE(relic->runActiveAnim);
}

TEST_F(RemainsBaseTest, ParametersComeFromTheSealRowWhenThereIsOne) {
    // The row is in place before the relic is cloned and initialised. Its three numbers land in
    // ParamTag1 to ParamTag3 in order, and a relic without a row has 0 in ParamTag1.
    GameManager::Instance().ItemParams.SealParams.push_back({ItemTypeEnum::Remains, "TestFireSeal", 7, 8, 9});
    StartBattle();
    auto* withRow = MakeRelic("TestFireSeal");
    auto* withoutRow = MakeRelic("TestOrderSeal");
    EXPECT_EQ(std::vector<int>({withRow->ParamTag1, withRow->ParamTag2, withRow->ParamTag3}),
              std::vector<int>({7, 8, 9}));
    EXPECT_EQ(withoutRow->ParamTag1, 0);
}

// Without a battle running, so that no end of battle takes the scene away meanwhile.
TEST_F(RemainsBaseTest, PointerCallsBackAndRemovalFadesThenGoes) {
    auto* relic = engine::Instantiate(LoadTemplate<RemainsBase>("Item/Remains/TestFireSeal"));
    // Init takes a null battle here, and both the pointer callbacks and the removal must work
    // without one.
    relic->Init(nullptr, [this](ActionTypeEnum action, RemainsBase*) { actions.push_back(action); });
    engine::PointerEventData pointer;
    relic->OnPointerEnter(pointer);
    relic->OnPointerExit(pointer);
    EXPECT_EQ(actions, (std::vector<ActionTypeEnum>{ActionTypeEnum::PointEnter, ActionTypeEnum::PointExit}));

    // The reference tests false once the relic is destroyed, which a raw pointer could not tell.
    engine::Ref<RemainsBase> held(relic);
    relic->ForceActive();
    relic->ItemRemove();
    // The flags change within the ItemRemove call, before any frame runs; only the fade and the
    // destruction take time.
    EXPECT_TRUE(relic->WaitDestroy);
    EXPECT_TRUE(relic->Broken);
    EXPECT_FALSE(relic->Actived);
    RunSeconds(0.15);
    EXPECT_FLOAT_EQ(Alpha(relic), 0.f);
    // The waits add up to 1.95 s, still inside the 2 s that follow the fade. Another 0.3 s makes
    // 2.25 s, past both the fade and the 2 s.
    RunSeconds(1.8);
    EXPECT_TRUE(held) << "stays 2 s after its fade";
    RunSeconds(0.3);
    EXPECT_FALSE(held);
}

TEST_F(RemainsBaseTest, PlayerAndTagFlagsMustAllBeHeld) {
    StartBattle();
    auto* relic = MakeRelic("TestFireSeal");
    // The relic's flags are a set of bits, and a check passes only when every bit asked for is in
    // it. Mage alone is held, but Mage with Succubus fails for want of Succubus. The static
    // overload takes the held flags first and the asked ones second.
    relic->usablePlayer = PlayerEnum::Mage | PlayerEnum::Judge;
    relic->remainsTagKey = TagKeyEnum::TagRepeat | TagKeyEnum::TagDelay;
    EXPECT_TRUE(relic->CheckPlayer(PlayerEnum::Mage));
    EXPECT_FALSE(relic->CheckPlayer(PlayerEnum::Mage | PlayerEnum::Succubus));
    EXPECT_FALSE(relic->CheckPlayer(PlayerEnum::Everyone));
    EXPECT_TRUE(relic->CheckTagKey(TagKeyEnum::TagDelay));
    EXPECT_FALSE(relic->CheckTagKey(TagKeyEnum::TagRandom));
    EXPECT_TRUE(RemainsBase::CheckTagKey(TagKeyEnum::TagRandom | TagKeyEnum::TagDelay, TagKeyEnum::TagRandom));
}
