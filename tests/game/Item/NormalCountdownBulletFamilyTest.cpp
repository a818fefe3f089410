/*
 * Checks the shipped Normal bullets that act when their countdown reaches zero: scrolls that
 * strengthen their neighbours, a bubble that weakens them, gold that sends energy and a guard that
 * calls a pet. Most tests load a magazine into a battle with an empty pool, drive a countdown by
 * hand and then run frames, because a bullet is marked as leaving at once but its deletion lands
 * later. Lasting changes are read on the instance in the magazine and on its pool template. One
 * test plays a whole round instead, to see the bullets work together.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Core/GameManager.h"
#include "Data/Local.h"
#include "Item/Remains/MarkerSeals.h"
#include "Life/Pet/HuntingPets.h"
#include "Model/Enchant/EnchantBase.h"
#include "support/BattleFixture.h"

namespace {
// The shipped Normal countdown bullets: their numbers and texts, and what each countdown does to
// the magazine around it.
class NormalCountdownBulletFamilyTest : public ShippedBattleTest {
protected:
    void SetUp() override {
        ShippedBattleTest::SetUp();
        // The expected texts are in English, so the language is set before a bullet's text is
        // read.
        GameManager::Instance().Config.Language = GameLanguage::English;
        Local::ClearCatch();
    }
    TracingBattleManager& Ready() {
        auto& bm = StartBattle({.bullets = NoPool()});
        // EXPECT and not ASSERT, since a GoogleTest ASSERT cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(RunToOperate());
        return bm;
    }
    // Counts the instance's template down to zero and runs its action as the countdown step does;
    // the seconds it takes. The deletions it asks for land at the frame's end.
    float CountDownToAction(BulletBase* instance) {
        float seconds = 0;
        // A bullet with a countdown of 2 takes two calls, and the seconds returned are those of
        // the last one, in which it acts. A bullet whose countdown does not reach zero would keep
        // this loop running.
        for (bool zero = false; !zero;) seconds = instance->RunCountDown(zero, 0);
        return seconds;
    }
    // Compares addresses and not keys, so another bullet of the same kind is not taken for this
    // one.
    bool InPool(BulletBase* poolTemplate) {
        for (const auto& b : battle().BulletPool())
            if (b.get() == poolTemplate) return true;
        return false;
    }
    // An enchant the bullet does not carry counts as 0 stacks, so "not enchanted" can be checked
    // as a number. Empty entries in the list are skipped.
    int StackOf(BulletBase* bullet, const std::string& enchantKey) {
        for (const auto& e : bullet->RunStateHolder()->Enchants)
            if (e && e->enchantKey == enchantKey) return e->StackNum;
        return 0;
    }
    template <class T>
    T* AddRelic(bool actived, int p1 = 0) {
        // The relic is put straight into the battle's list with its active flag set by the caller,
        // so a test can own one that is switched off.
        auto* seal = engine::CreateGameObject("Relic")->AddComponent<T>();
        seal->Actived = actived;
        seal->ParamTag1 = p1;
        battle().battleExtraManager->RemainsList.emplace_back(seal);
        return seal;
    }
};

// The markup a bullet's text puts around a number that the upgrade has changed.
std::string Up(int v) { return "<b><color=#2dfdcd>" + std::to_string(v) + "</color></b>"; }

TEST_F(NormalCountdownBulletFamilyTest, EveryBulletHasItsNumbersAndTextAtLevelZeroAndUpgraded) {
    struct Row {
        const char* key;
        // p1 and p2 are the parameters at level 0, u1 and u2 those after the upgrade. upCountdown
        // stands apart because the frozen guard's countdown falls from 2 to 1, while the others
        // keep theirs.
        int p1, p2, u1, u2, damage, countdown, upCountdown;
        const char* info;  // at level 0
    };
    const Row rows[] = {
        {"CriticalScroll", 1, 2, 1, 4, 2, 1, 1,
         "After 1 round in the magazine, gives the bullet on its left 2 stacks of Critical, then is consumed."},
        {"DeriveScroll", 1, 1, 1, 2, 2, 1, 1,
         "After 1 round in the magazine, gives the bullet on its left 1 stacks of Derive, then is consumed."},
        {"GrowScroll", 1, 1, 1, 2, 1, 1, 1,
         "After 1 round in the magazine, gives the bullet on its left 1 stacks of Booster, then is consumed."},
        {"PowerScroll", 2, 1, 2, 2, 2, 2, 2,
         "After 2 rounds in the magazine, every bullet in its row gains 1 power for good, then it is consumed."},
        {"MagicBubble", 0, 0, 0, 0, 4, 2, 2,
         "After 2 rounds in the magazine, every bullet around it loses 1 power for good, then it bursts."},
        {"FoolishGold", 1, 1, 1, 2, 2, 1, 1, "Every 1 round in the magazine, sends you 1 blacksmith energy."},
        {"FrozenGuard", 2, 0, 1, 0, 4, 2, 1, "Every 2 rounds in the magazine, calls a Frozen Guard to your side."},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.key);
        auto* prefab = LoadTemplate<BulletBase>(std::string("Item/Bullet/Normal/") + row.key);
        ASSERT_NE(prefab, nullptr);
        EXPECT_EQ(prefab->itemQuality, ItemQualityEnum::Normal);
        auto* bullet = engine::Instantiate(prefab);
        bullet->InfoInit(0);
        EXPECT_EQ(bullet->ParamTag1(), row.p1);
        EXPECT_EQ(bullet->ParamTag2(), row.p2);
        EXPECT_EQ(bullet->CurrentDamage, row.damage);
        EXPECT_EQ(bullet->Hp, 1);
        EXPECT_EQ(bullet->CountDown, row.countdown);
        EXPECT_EQ(bullet->GetInfo(true), row.info);
        // These bullets do nothing by a hit: it takes no time and copes with having no target.
        EXPECT_FLOAT_EQ(bullet->ActiveEffect(nullptr), 0.f);
        // The same instance is set up again at level 1, so the numbers of level 0 must give way.
        bullet->InfoInit(1);
        EXPECT_EQ(bullet->CountDown, row.upCountdown);
        EXPECT_EQ(bullet->ParamTag2(), row.u2);
        // The text marks a number only when the upgrade changes it. The critical scroll goes from
        // 2 to 4 and shows a marked 4, while the magic bubble stays at 0 and has nothing to look
        // for.
        if (row.u2 != row.p2) {
            EXPECT_THAT(bullet->GetInfo(true), testing::HasSubstr(Up(row.u2)));
        }
        // Made by hand outside a battle, so it is also removed by hand.
        engine::Destroy(bullet->gameObject());
    }
}

TEST_F(NormalCountdownBulletFamilyTest, AnEnchantScrollEnchantsItsLeftNeighbourAndLeavesEvenWithoutOne) {
    struct Row {
        const char* key;
        const char* enchant;
        int slot;       // of the scroll; its left neighbour is a frozen wand
        bool emptyLeft;  // the slot on its left holds nothing
        bool leftGoing;  // the left neighbour is about to leave
        int before;     // stacks the neighbour carries already
        int after;
    };
    const Row rows[] = {
        {"CriticalScroll", "Critical", 3, false, false, 0, 2},
        {"CriticalScroll", "Critical", 3, false, false, 3, 5},
        {"CriticalScroll", "Critical", 3, false, false, 9, 10},  // stacks stop at 10
        {"CriticalScroll", "Critical", 6, false, false, 0, 0},   // first slot of the second row
        {"CriticalScroll", "Critical", 3, true, false, 0, 0},
        {"CriticalScroll", "Critical", 3, false, true, 0, 0},
        {"DeriveScroll", "Derive", 1, false, false, 0, 1},
        {"GrowScroll", "Booster", 1, false, false, 0, 1},
        {"GrowScroll", "Booster", 0, false, false, 0, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.key) + " at " + std::to_string(row.slot) + " before " + std::to_string(row.before));
        Ready();
        // Two rows of six slots, empty but for the scroll and its neighbour.
        std::vector<std::string> keys(12, "");
        keys[static_cast<size_t>(row.slot)] = std::string("Bullet/Normal/") + row.key;
        if (row.slot > 0 && !row.emptyLeft) keys[static_cast<size_t>(row.slot - 1)] = "Bullet/Epic/FrozenWand";
        auto magazine = LoadMagazine(keys);
        // For slot 6 this is the wand in slot 5, at the end of the first row. It is not a left
        // neighbour, so it has to keep 0 stacks. Slot 0 has nothing before it.
        BulletBase* left = row.slot > 0 ? magazine[static_cast<size_t>(row.slot - 1)] : nullptr;
        // Marked as leaving before the scroll acts, so the scroll has to pass it over although it
        // still sits in its slot.
        if (left && row.leftGoing) left->WaitRemove = BulletRemoveType::AtInstance;
        if (left && row.before)
            left->AddTemplateEnchant(LoadTemplate<EnchantBase>(std::string("Enchant/") + row.enchant), row.before);
        BulletBase* scroll = magazine[static_cast<size_t>(row.slot)];
        // Held so that the pool can be searched after the deletion. The reference is tested before
        // use below, since the template may be gone by then.
        engine::Ref<BulletBase> scrollTemplate = scroll->Template;
        int deletions = 0;
        // The deletion reports the scroll's own slot and says that it did not come from the delete
        // skill. The charges compared further down stay the same for that reason.
        battle().OnDeleteBullet.AddDetached([&](int index, bool byDeleteSkill) {
            EXPECT_EQ(index, row.slot);
            EXPECT_FALSE(byDeleteSkill);
            ++deletions;
        });
        const int charges = battle().DeleteTimes();
        EXPECT_FLOAT_EQ(CountDownToAction(scroll), 0.1f);
        // Marked for removal as soon as it has acted, before a frame has run. The pool and the
        // slot are checked after the frames.
        EXPECT_EQ(scroll->WaitRemove, BulletRemoveType::All);
        app().RunFrames(2);
        EXPECT_EQ(deletions, 1);
        EXPECT_EQ(battle().DeleteTimes(), charges);
        EXPECT_FALSE(scrollTemplate && InPool(scrollTemplate.get()));
        EXPECT_EQ(hero().Magazine[static_cast<size_t>(row.slot)].get(), nullptr);
        // The scroll has left in all rows by now, with or without a neighbour to enchant.
        if (left) {
            EXPECT_EQ(StackOf(left, row.enchant), row.after);
        }
        EndBattle();
    }
}

TEST_F(NormalCountdownBulletFamilyTest, TheScrollScriberAndMessyWriteRelicsStrengthenOnlyWhileActive) {
    struct Row {
        const char* key;
        bool scriber, scriberActive, messy;
        int gain;  // stacks of Booster, or power for each bullet of the row
    };
    const Row rows[] = {
        {"GrowScroll", false, false, false, 1},
        {"GrowScroll", true, true, false, 3},
        {"GrowScroll", true, false, false, 1},
        {"PowerScroll", false, false, false, 1},
        {"PowerScroll", true, true, false, 4},
        {"PowerScroll", true, true, true, 7},  // P2 + 3 + the messy write's 3
        {"PowerScroll", false, false, true, 4},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.key) + (row.scriber ? " scriber" : "") + (row.scriberActive ? " active" : "") +
                     (row.messy ? " messy" : ""));
        Ready();
        // An active scriber adds 2 to the grow scroll's 1 stack and 3 to the power scroll's 1
        // power. Switched off, it adds nothing.
        if (row.scriber) AddRelic<ScrollScriberSealScript>(row.scriberActive);
        // The 3 is the relic's parameter and comes back as its share of the power: 1 and 3 make
        // the 4 of the last row.
        if (row.messy) AddRelic<MessyWriteSealScript>(true, 3);
        // Slots 0 to 2 are the scroll between two bullets of its row. The kukri in slot 6 opens
        // the second row and shows that the power stops at the row's end.
        auto magazine = LoadMagazine({"Bullet/Normal/IronHammer", std::string("Bullet/Normal/") + row.key,
                                      "Bullet/Normal/SilverArrowHead", "", "", "", "Bullet/Normal/Kukri"});
        // A power scroll counts two rounds here and a grow scroll one; the helper runs as many as
        // are needed.
        CountDownToAction(magazine[1]);
        app().RunFrames(2);
        if (std::string(row.key) == "GrowScroll") {
            EXPECT_EQ(StackOf(magazine[0], "Booster"), row.gain);
        } else {
            // A gain for good shows on the instance and on its template, measured from the damage
            // the bullet was made with.
            for (int slot : {0, 2}) {
                EXPECT_EQ(magazine[static_cast<size_t>(slot)]->CurrentDamage,
                          magazine[static_cast<size_t>(slot)]->OriginDamage + row.gain);
                EXPECT_EQ(magazine[static_cast<size_t>(slot)]->Template->CurrentDamage,
                          magazine[static_cast<size_t>(slot)]->OriginDamage + row.gain);
            }
            EXPECT_EQ(magazine[6]->CurrentDamage, magazine[6]->OriginDamage);  // the other row
        }
        EndBattle();
    }
}

TEST_F(NormalCountdownBulletFamilyTest, APowerScrollActsInItsSecondRoundAndAnEmptyRowStillSeesItGo) {
    Ready();
    auto magazine = LoadMagazine({"Bullet/Normal/PowerScroll"});
    // Starts as true to show that a countdown step which does not reach zero clears it.
    bool zero = true;
    magazine[0]->RunCountDown(zero, 0);
    EXPECT_FALSE(zero);
    // After the first of its two rounds the scroll has not acted and is not marked as leaving.
    EXPECT_EQ(magazine[0]->WaitRemove, BulletRemoveType::None);
    magazine[0]->RunCountDown(zero, 0);
    EXPECT_TRUE(zero);
    app().RunFrames(2);
    // It was the sole bullet, so there was nobody to strengthen, and it is used up all the same.
    EXPECT_TRUE(battle().BulletPool().empty());
}

TEST_F(NormalCountdownBulletFamilyTest, AMagicBubbleWeakensTheBulletsAroundItForGoodAndBursts) {
    Ready();
    // Columns 1 to 3 of both rows around the bubble at column 2 of the first row; a 0 damage
    // meteor debris beside it stays at 0, columns 0 and 4 stay as they were.
    auto magazine = LoadMagazine({"Bullet/Normal/IronHammer", "Bullet/Normal/MeteDebris", "Bullet/Normal/MagicBubble",
                                  "Bullet/Normal/SilverArrowHead", "Bullet/Normal/Kukri", "",
                                  "Bullet/Normal/FireRing", "Bullet/Normal/RollingStone", "Bullet/Normal/StoneHammer",
                                  "Bullet/Normal/FireBullet", "Bullet/Normal/FlashBall"});
    // Taken before the bubble bursts. The empty slot gets a 0 to keep the indexes in step with the
    // slots.
    std::vector<int> before;
    for (auto* b : magazine) before.push_back(b ? b->CurrentDamage : 0);
    engine::Ref<BulletBase> bubble = magazine[2]->Template;
    EXPECT_FLOAT_EQ(CountDownToAction(magazine[2]), 0.1f);
    EXPECT_EQ(magazine[2]->WaitRemove, BulletRemoveType::All);
    app().RunFrames(2);
    EXPECT_FALSE(InPool(bubble.get()));
    // What each slot should lose. Slots 3, 7, 8 and 9 lose 1. Slot 1 also lies next to the bubble
    // but has no damage to lose, and slots 0, 4, 6 and 10 are in columns out of its reach.
    const std::vector<int> lost = {0, 0, 0, 1, 0, 0, 0, 1, 1, 1, 0};
    // Leaves out slot 2, the bubble itself, and slot 5, which is empty.
    for (size_t i : {0u, 1u, 3u, 4u, 6u, 7u, 8u, 9u, 10u}) {
        SCOPED_TRACE(i);
        const int want = std::max(0, before[i] - lost[i]);
        EXPECT_EQ(magazine[i]->CurrentDamage, want);
        // The template must have lost the same, or the loss would not be for good.
        EXPECT_EQ(magazine[i]->Template->CurrentDamage, want);
    }
    EXPECT_EQ(magazine[1]->CurrentDamage, 0);
}

TEST_F(NormalCountdownBulletFamilyTest, AnExtraActivationRepeatsTheRuleAndTheDeletionButTheBulletGoesOnce) {
    Ready();
    auto magazine = LoadMagazine({"Bullet/Epic/FrozenWand", "Bullet/Normal/CriticalScroll"});
    int deletions = 0;
    battle().OnDeleteBullet.AddDetached([&](int, bool) { ++deletions; });
    const size_t pool = battle().BulletPool().size();
    // The base's second call for an enchant's extra activation, with targets asked again.
    for (int i = 0; i < 2; ++i) magazine[1]->OnRunCountDown(magazine[1]->GetRelativeTarget());
    app().RunFrames(2);
    // Both calls ask for the deletion and both are announced, yet the pool shrinks by one bullet.
    // The rule ran twice as well: 2 and 2 stacks of Critical make 4.
    EXPECT_EQ(deletions, 2);
    EXPECT_EQ(StackOf(magazine[0], "Critical"), 4);
    EXPECT_EQ(battle().BulletPool().size(), pool - 1);
}

TEST_F(NormalCountdownBulletFamilyTest, FoolsGoldSendsItsOrbsEveryRoundAndTheCapRefusesThem) {
    struct Row {
        int energyBefore;  // the cap of the run's blacksmith level is the level's progress maximum
        bool atCap;
    };
    for (const Row row : {Row{0, false}, Row{0, true}}) {
        SCOPED_TRACE(row.atCap);
        auto& bm = Ready();
        auto* extra = bm.battleExtraManager.get();
        // Filled to the cap first, so the energy that arrives finds no room.
        if (row.atCap) extra->CurrentBlacksmith = extra->BlacksmithCap();
        const int before = extra->CurrentBlacksmith;
        const int dropped = bm.battleEnemyManager->DroppedBlacksmithEnergy;
        auto* gold = LoadMagazine({"Bullet/Normal/FoolishGold"})[0];
        EXPECT_FLOAT_EQ(CountDownToAction(gold), 0.1f);
        // The countdown is back at 1 right after the action, so the gold is ready to act again
        // next round.
        EXPECT_EQ(gold->RunStateHolder()->CurrentCountDown, 1);
        // The energy travels before it is counted, hence the long wait.
        app().RunFrames(240);
        // The amount sent rises by 1 in both rows. The cap acts on arrival, so at the cap the
        // energy counts as dropped while the total stays as it was.
        EXPECT_EQ(bm.battleEnemyManager->DroppedBlacksmithEnergy, dropped + 1);
        EXPECT_EQ(extra->CurrentBlacksmith, row.atCap ? before : before + 1);
        EXPECT_EQ(bm.BulletPool().size(), 1u);  // it stays
        EndBattle();
    }
}

TEST_F(NormalCountdownBulletFamilyTest, AFullMagazineOfThemPlaysItsRoundAndTheScrollsAreGoneAfterIt) {
    Ready();
    // Eight bullets reach into the second row, so the two last ones stand in slots 6 and 7.
    auto magazine = LoadMagazine({"Bullet/Normal/IronHammer", "Bullet/Normal/CriticalScroll", "Bullet/Normal/DeriveScroll",
                                  "Bullet/Normal/GrowScroll", "Bullet/Normal/PowerScroll", "Bullet/Normal/MagicBubble",
                                  "Bullet/Normal/FoolishGold", "Bullet/Normal/FrozenGuard"});
    auto* enemy = SpawnEnemy(10000, 12);
    ASSERT_FALSE(PlayRound().empty()) << "the round stalled";
    EXPECT_LT(enemy->HP, 10000);
    std::vector<std::string> left;
    for (const auto& b : battle().BulletPool()) left.push_back(b->itemKey);
    // One round uses up the three scrolls with a countdown of 1. The power scroll and the magic
    // bubble count 2 rounds and are still waiting, while the gold and the guard are not consumed
    // by acting. The order in the pool does not matter here.
    EXPECT_THAT(left, testing::UnorderedElementsAre("IronHammer", "PowerScroll", "MagicBubble", "FoolishGold", "FrozenGuard"));
}
TEST_F(NormalCountdownBulletFamilyTest, ABurstingMagicBubbleIsNoTargetForAScrollLaterInTheSameWalk) {
    Ready();
    auto magazine = LoadMagazine({"Bullet/Normal/MagicBubble", "Bullet/Normal/CriticalScroll"});
    // No frame runs between the two countdowns, so the bubble is still in its slot when the scroll
    // looks for a target.
    CountDownToAction(magazine[0]);
    // Marked as going before its deletion lands, so the scroll's left neighbour is none.
    EXPECT_THAT(magazine[1]->GetRelativeTarget(), testing::Each(testing::IsNull()));
    // The scroll finds nobody to enchant but leaves too, so the pool ends up empty.
    CountDownToAction(magazine[1]);
    app().RunFrames(2);
    EXPECT_TRUE(battle().BulletPool().empty());
}

TEST_F(NormalCountdownBulletFamilyTest, AFrozenGuardCallsAGuardPetEverySecondRoundEveryRoundOnceUpgraded) {
    for (const bool upgraded : {false, true}) {
        SCOPED_TRACE(upgraded);
        auto& bm = Ready();
        auto* guard = LoadMagazine({"Bullet/Normal/FrozenGuard"})[0];
        if (upgraded) {
            // As the blacksmith upgrades a pool bullet.
            guard->SetTemplateUpgradeLevel(1);
            guard->Template->RefreshCountdown();
        }
        // Counts frozen guards alone among the active pets, reading the list afresh at each call.
        auto guards = [&] {
            int n = 0;
            for (PetBase* pet : bm.ActivePetList()) n += dynamic_cast<FrozenGuardScript*>(pet) != nullptr;
            return n;
        };
        bool zero = false;
        // Upgraded, the countdown is 1 and this first call already brings the guard. At level 0 it
        // only counts from 2 to 1, takes no time and brings nobody.
        const float first = guard->RunCountDown(zero, 0);
        EXPECT_EQ(zero, upgraded);
        EXPECT_EQ(guards(), upgraded ? 1 : 0);
        if (!upgraded) {
            EXPECT_FLOAT_EQ(first, 0.f);
            // The second round reaches zero, and one guard has come in all.
            const float second = guard->RunCountDown(zero, 0);
            EXPECT_TRUE(zero);
            EXPECT_GT(second, 0.f);  // the guard's arrival
            EXPECT_EQ(guards(), 1);
        }
        EXPECT_EQ(bm.BulletPool().size(), 1u);  // it stays
        EndBattle();
    }
}
}  // namespace
