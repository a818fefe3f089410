/*
 * Puts thirteen gem bullets, in four qualities each, into a shipped battle and checks what one
 * countdown step does: the gem hands enchant stacks and power to the bullet on its left, then
 * leaves magazine and pool. The fixture loads the bullets, steps a gem's countdown directly and
 * collects the slots named by the battle's delete event. Enchant, power and that event can be read
 * straight after the step, but the emptied slot and pool only after a frame has run. The usual
 * neighbour, TestHitBullet, starts at 7 damage, hence sums such as 7 + 1 = 8.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "Enchant/Enchants.h"
#include "Item/Bullet/GemBullets.h"
#include "game/Enchant/EnglishShippedBattle.h"

namespace {

// One row covers a gem in its four qualities. Both arrays are indexed like kQualities, so the Ruby
// row at q = 1 describes RubyRare: 5 stacks of Booster to give and 2 damage of its own.
struct GemKind {
    const char* kind;
    const char* enchant;
    std::array<int, 4> stacks;  // Normal, Rare, Epic, Legendary
    std::array<int, 4> damage;
};
const GemKind kKinds[] = {
    {"Amethyst", "Derive", {2, 5, 8, 10}, {1, 1, 1, 1}},
    {"BlueGem", "FasterFire", {2, 5, 8, 10}, {1, 2, 4, 8}},
    {"BrownRuby", "LaterFire", {2, 2, 8, 10}, {1, 1, 1, 1}},
    {"Ruby", "Booster", {2, 5, 8, 10}, {1, 2, 4, 8}},
    {"Sapphire", "Pierce", {2, 5, 8, 10}, {1, 1, 1, 1}},
    {"Topaz", "Luck", {2, 5, 8, 10}, {1, 2, 4, 8}},
    {"WhiteRuby", "Impact", {2, 5, 8, 10}, {1, 1, 1, 1}},
    {"FireRune", "Spatter", {2, 5, 8, 10}, {1, 2, 4, 8}},
    {"IceRune", "Spike", {2, 5, 8, 10}, {1, 2, 4, 8}},
    {"LightRune", "NewLuck", {2, 5, 8, 10}, {1, 2, 4, 8}},
    {"StoneRune", "Injection", {2, 5, 8, 10}, {1, 2, 4, 8}},
    {"ThunderRune", "Critical", {2, 5, 8, 10}, {1, 2, 4, 8}},
    {"WindRune", "Slash", {2, 5, 8, 10}, {1, 2, 4, 8}},
};
// The order is shared with the arrays in GemKind and with itemQuality, which is expected to be q +
// 1. Reordering it would pair gems with the wrong numbers.
const char* const kQualities[] = {"Normal", "Rare", "Epic", "Legendary"};

// The quality appears twice, as folder and as suffix: "Ruby" and "Rare" give
// "Bullet/Rare/RubyRare".
std::string PathOf(const std::string& kind, const std::string& quality) {
    return "Bullet/" + quality + "/" + kind + quality;
}

// Searches the enchants of the bullet's run state holder, skipping null entries, and gives nullptr
// when the key is missing. The list keeps ownership of what is returned.
EnchantBase* Held(BulletBase* bullet, const std::string& key) {
    for (auto& e : bullet->RunStateHolder()->Enchants)
        if (e && e->enchantKey == key) return e.get();
    return nullptr;
}

// Compares addresses only and never reads through pooled, so it can be asked about a template that
// has already left the pool.
bool InPool(BattleManager& bm, BulletBase* pooled) {
    for (auto& held : bm.battlePlayerManager->BulletPool)
        if (held.get() == pooled) return true;
    return false;
}

class GemBulletFamilyTest : public EnglishShippedBattleTest {
protected:
    void SetUp() override {
        EnglishShippedBattleTest::SetUp();
        // A failed ASSERT in the base SetUp returns from that function alone, so without this
        // check the next line could use a battle that was not set up.
        if (HasFatalFailure()) return;
        battle().OnDeleteBullet.AddDetached([this](int index, bool) { deleted_.push_back(index); });
    }
    // A fresh pool and magazine of the given slots.
    std::vector<BulletBase*> Magazine(const std::vector<std::string>& slots) {
        LoadPool({});
        // Emptied after the pool is replaced, so that each loop case compares only the slots its
        // own gem reports.
        deleted_.clear();
        return LoadMagazine(slots);
    }
    // One countdown step of a loaded gem, its removal landing at the end of the frame.
    float CountDown(BulletBase* gem) {
        // RunCountDown reports through this flag that the count has reached zero. Gems start at a
        // CountDown of 1, so a single step must set it.
        bool zero = false;
        const float time = gem->RunCountDown(zero, 0);
        EXPECT_TRUE(zero) << gem->itemKey << " waits one round";
        return time;
    }
    std::vector<int> deleted_;
};

TEST_F(GemBulletFamilyTest, EachGemHasItsNumbersAndTexts) {
    for (const GemKind& k : kKinds) {
        for (size_t q = 0; q < 4; ++q) {
            SCOPED_TRACE(PathOf(k.kind, kQualities[q]));
            auto* gem = dynamic_cast<GemBulletScript*>(LoadPool({PathOf(k.kind, kQualities[q])})[0]);
            ASSERT_NE(gem, nullptr);
            EXPECT_TRUE(gem->gemBullet);
            // The quality values start at 1 for Normal, while q starts at 0.
            EXPECT_EQ(static_cast<int>(gem->itemQuality), static_cast<int>(q) + 1);
            ASSERT_NE(gem->GrantedEnchant(), nullptr);
            EXPECT_EQ(gem->GrantedEnchant()->enchantKey, k.enchant);
            EXPECT_EQ(gem->CurrentDamage, k.damage[q]);
            EXPECT_EQ(gem->Hp, 1);
            EXPECT_EQ(gem->CountDown, 1);
            const std::string mention = std::to_string(k.stacks[q]) + " stacks of " + gem->GrantedEnchant()->GetName();
            for (int level : {0, 1}) {  // an upgrade changes nothing without an upgraded row
                gem->SetTemplateUpgradeLevel(level);
                EXPECT_EQ((std::array{gem->ParamTag1(), gem->ParamTag2(), gem->ParamTag3()}), (std::array{1, k.stacks[q], 1}));
                const std::string info = gem->GetInfo(true);
                EXPECT_THAT(info, ::testing::HasSubstr("Countdown 1:"));
                EXPECT_THAT(info, ::testing::HasSubstr(mention));
                EXPECT_THAT(info, ::testing::HasSubstr("and 1 power"));
                EXPECT_THAT(info, ::testing::Not(::testing::HasSubstr("<")));  // plain numbers, no mark-up
            }
        }
    }
}

TEST_F(GemBulletFamilyTest, EachGemHandsItsEnchantAndPowerLeftAndLeaves) {
    for (const GemKind& k : kKinds) {
        for (size_t q = 0; q < 4; ++q) {
            SCOPED_TRACE(PathOf(k.kind, kQualities[q]));
            auto mag = Magazine({"TestHitBullet", PathOf(k.kind, kQualities[q])});
            BulletBase *left = mag[0], *gem = mag[1];
            // Taken before the step, because the magazine slot is null once the frame has run and
            // the template could no longer be reached through it.
            BulletBase* gemTemplate = gem->Template.get();
            EXPECT_FLOAT_EQ(CountDown(gem), 0.1f);
            EnchantBase* given = Held(left, k.enchant);
            ASSERT_NE(given, nullptr);
            EXPECT_EQ(given->StackNum, k.stacks[q]);
            EXPECT_EQ(left->CurrentDamage, 8) << "this round";
            EXPECT_EQ(left->Template->CurrentDamage, 8) << "for good";
            // The delete event has already named slot 1 here, although the slot itself is checked
            // as empty only after the next frame.
            EXPECT_EQ(deleted_, std::vector<int>{1});
            app().RunFrames(1);
            EXPECT_EQ(player().Magazine[1], nullptr);
            EXPECT_FALSE(InPool(battle(), gemTemplate));
            EXPECT_TRUE(InPool(battle(), left->Template.get()));
        }
    }
}

TEST_F(GemBulletFamilyTest, AGemWithoutALeftNeighbourGrantsNothingAndIsStillConsumed) {
    struct Case {
        const char* name;
        std::vector<std::string> slots;
        int gemSlot;
        bool leftLeaving = false;
    };
    const std::string gem = PathOf("Amethyst", "Normal");
    // A row has six slots, so the gem in slot 6 opens the second row. Slot 5 is one index lower
    // but ends the first row, and must not be taken for its left neighbour.
    const Case cases[] = {
        {"first column of the first row", {gem, "TestHitBullet"}, 0},
        {"first column of the second row", {"TestHitBullet", "TestHitBullet", "TestHitBullet", "TestHitBullet", "TestHitBullet", "TestHitBullet", gem}, 6},
        {"an empty slot on its left", {"TestHitBullet", "", gem}, 2},
        {"its left neighbour is leaving", {"TestHitBullet", gem}, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto mag = Magazine(c.slots);
        BulletBase* g = mag[static_cast<size_t>(c.gemSlot)];
        BulletBase* gemTemplate = g->Template.get();
        if (c.leftLeaving) mag[static_cast<size_t>(c.gemSlot - 1)]->WaitRemove = BulletRemoveType::AtInstance;
        CountDown(g);
        // An empty slot name leaves a null entry in the magazine, hence the null check. The others
        // must keep their 7 damage and have no enchants on their templates.
        for (BulletBase* b : mag)
            if (b && b != g) {
                EXPECT_TRUE(b->Template->Enchants.empty());
                EXPECT_EQ(b->CurrentDamage, 7);
            }
        EXPECT_EQ(deleted_, std::vector<int>{c.gemSlot});
        app().RunFrames(1);
        EXPECT_FALSE(InPool(battle(), gemTemplate));
    }
}

TEST_F(GemBulletFamilyTest, OfTwoGemsSideBySideOnlyTheLeftOneFindsATarget) {
    auto mag = Magazine({"TestHitBullet", PathOf("Ruby", "Rare"), PathOf("Sapphire", "Epic")});
    // The order matters: Ruby has to be leaving already when Sapphire looks left. Sapphire then
    // grants nothing and does not reach past Ruby to the hit bullet, which holds only Ruby's 5
    // Booster.
    CountDown(mag[1]);
    CountDown(mag[2]);
    EXPECT_EQ(Held(mag[0], "Booster")->StackNum, 5);
    EXPECT_EQ(Held(mag[0], "Pierce"), nullptr);
    EXPECT_TRUE(mag[1]->Template->Enchants.empty()) << "the leaving gem is no target";
    EXPECT_EQ(deleted_, (std::vector<int>{1, 2}));
}

TEST_F(GemBulletFamilyTest, StacksStopAtTen) {
    auto mag = Magazine({"TestHitBullet", PathOf("BlueGem", "Normal")});
    // 9 stacks plus the 2 of a Normal gem would make 11, so this case crosses the limit. The
    // Legendary gem below lands exactly on it, 0 + 10.
    mag[0]->AddTemplateEnchant(LoadTemplate<EnchantBase>("Enchant/FasterFire"), 9);
    CountDown(mag[1]);
    EXPECT_EQ(Held(mag[0], "FasterFire")->StackNum, 10);
    EXPECT_EQ(mag[0]->Template->BulletTemplateWeight(), 10);

    mag = Magazine({"TestHitBullet", PathOf("BlueGem", "Legendary")});
    CountDown(mag[1]);
    EXPECT_EQ(Held(mag[0], "FasterFire")->StackNum, 10);
}

TEST_F(GemBulletFamilyTest, TheNormalRubyGrantsItsFirstParameterAsPowerTheOthersTheirThird) {
    for (const char* kind : {"Ruby", "Topaz"}) {
        SCOPED_TRACE(kind);
        auto mag = Magazine({"TestHitBullet", PathOf(kind, "Normal")});
        // Both parameters are 1 as shipped, which would hide which one feeds the power. Set apart,
        // they give 7 + 3 = 10 for Ruby and 7 + 2 = 9 for Topaz.
        mag[1]->nParamTag1 = 3;
        mag[1]->nParamTag3 = 2;
        CountDown(mag[1]);
        EXPECT_EQ(mag[0]->Template->CurrentDamage, 7 + (std::string(kind) == "Ruby" ? 3 : 2));
    }
}

TEST_F(GemBulletFamilyTest, AddedPowerPassesThePowerModifiersOnBothCopies) {
    auto mag = Magazine({"TestHitBullet", PathOf("Topaz", "Rare")});
    // The granted power of 1 becomes 3 for the magazine copy and for the template alike, 7 + 3 =
    // 10. A modifier applied on top of an already raised value would give the second copy more.
    battle().OnBulletAddPower.AddDetached([](BulletBase*, int& power) { power *= 3; });
    CountDown(mag[1]);
    EXPECT_EQ(mag[0]->CurrentDamage, 10);
    EXPECT_EQ(mag[0]->Template->CurrentDamage, 10);
}

TEST_F(GemBulletFamilyTest, AGemCarryingDeriveActsUpToThreeTimesInOneStep) {
    auto mag = Magazine({"TestHitBullet", PathOf("Amethyst", "Normal")});
    // With 10 stacks of Derive the gem acts three times in one step: 3 x 2 = 6 stacks and 7 + 3 x
    // 1 = 10 damage. It is still removed once, like any other gem.
    mag[1]->AddTemplateEnchant(LoadTemplate<EnchantBase>("Enchant/Derive"), 10);
    CountDown(mag[1]);
    EXPECT_EQ(Held(mag[0], "Derive")->StackNum, 6);
    EXPECT_EQ(mag[0]->Template->CurrentDamage, 10);
    app().RunFrames(1);
    EXPECT_EQ(player().Magazine[1], nullptr);
}

TEST_F(GemBulletFamilyTest, InARoundTheGemActsBeforeTheMagazineFires) {
    SpawnEnemy(1000, 3);
    auto mag = Magazine({"TestHitBullet", PathOf("Ruby", "Normal")});
    BulletBase* gemTemplate = mag[1]->Template.get();
    BulletBase* left = mag[0]->Template.get();
    // Cleared so that the ":10" searched for below comes from this round's shot, 7 + 1 power + 2
    // from Booster.
    BattleTrace().clear();
    ASSERT_FALSE(PlayRound().empty());
    EXPECT_FALSE(InPool(battle(), gemTemplate));
    EXPECT_EQ(left->CurrentDamage, 8);
    ASSERT_NE(Held(left, "Booster"), nullptr);
    // Power 1 for this round and Booster 2 on the one shot fired.
    EXPECT_THAT(BattleTrace(), ::testing::Contains(::testing::HasSubstr(":10")));
}

}  // namespace
