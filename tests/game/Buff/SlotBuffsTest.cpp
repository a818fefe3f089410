// The slot marks the random battle events place: each put on its slot as the event puts it and
// met by the hits, countdowns, exchanges and fights of the bullets in its slot.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "Model/Buff/SlotBuffBase.h"
#include "Model/Enchant/EnchantBase.h"
#include "support/BattleFixture.h"

namespace {

// Counts how often the bullet's effect reaches each target. Reading a target that was never
// reached gives 0, because the map creates the missing entry with that value. The effect itself
// returns 0.
class EffectCountingBullet : public TestBullet {
public:
    std::map<ILife*, int> Effects;
    float ActiveEffect(ILife* target) override {
        ++Effects[target];
        return 0;
    }
};

class SlotBuffsTest : public ShippedBattleTest {
protected:
    void SetUp() override {
        ShippedBattleTest::SetUp();
        StartBattle({.playerHp = 100, .bullets = NoPool()});
        enemy = SpawnEnemy(500, 40);
        ASSERT_TRUE(RunToOperate());
    }
    // Passes on what AddSlotBuff returns, which is null when the mark was not placed, so callers
    // check it.
    SlotBuffBase* Place(const std::string& key, int slot) {
        auto* prefab = LoadTemplate<SlotBuffBase>("Buff/SlotBuff/" + key);
        EXPECT_NE(prefab, nullptr) << key;
        return battle().AddSlotBuff(prefab, slot);
    }
    // Built by hand and not loaded into the magazine: MagazineIndex alone tells the marks which
    // slot it belongs to. The 99 hit points leave plenty for repeated hits.
    EffectCountingBullet* Bullet(int slot, int damage) {
        auto* b = engine::CreateGameObject("bullet" + std::to_string(slot))->AddComponent<EffectCountingBullet>();
        b->BATTLE_MANAGER = &battle();
        b->ItemInstanceKey = b->gameObject()->name;
        b->CurrentDamage = damage;
        b->Hp = 99;
        b->ElementType = ElementTypeEnum::Physical;
        b->MagazineIndex = slot;
        return b;
    }
    TestEnemy* enemy = nullptr;
};

// A hit of the slot's bullet heals or shields the player by a share of its damage, at least 1.
TEST_F(SlotBuffsTest, HealingAndStoneSlotsGiveAShareOfTheHitAtLeastOne) {
    struct Case {
        const char* key;
        int bulletSlot, damage, healed, shielded;
    } cases[] = {
        {"SlotHeal", 2, 5, 1, 0},    // 10 % of 5 is 0.5: the least is 1
        {"SlotHeal", 2, 25, 2, 0},   // 2.5
        {"SlotHeal", 3, 25, 0, 0},   // another slot's bullet
        {"SlotStone", 2, 3, 0, 1},   // 25 % of 3 is 0.75
        {"SlotStone", 2, 30, 0, 7},  // 7.5
        {"SlotStone", 8, 30, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " with damage " + std::to_string(c.damage));
        // Slot 2 is marked in each case, so each needs a new battle. The enemy belongs to the old
        // battle and has to be spawned again before it is hit.
        EndBattle();
        StartBattle({.playerHp = 100, .bullets = NoPool()});
        enemy = SpawnEnemy(500, 40);
        ASSERT_TRUE(RunToOperate());
        // 50 of 100 hit points let the whole heal show. Shares are cut down, not rounded: 2.5
        // heals 2 and 7.5 shields 7.
        hero().HP = 50;
        hero().Shield = 0;
        ASSERT_TRUE(Place(c.key, 2));
        battle().BulletHitEnemy(enemy, Bullet(c.bulletSlot, c.damage));
        EXPECT_EQ(hero().HP - 50, c.healed);
        EXPECT_EQ(hero().Shield, c.shielded);
    }
}

// The farthest enemy is sought among the living: the dead one in cell 80 is passed over for the
// one in cell 70. After two hits the struck enemy has had the effect twice, the far one once.
TEST_F(SlotBuffsTest, TheShadowSlotLendsOnlyTheFirstHitToTheFarthestEnemy) {
    TestEnemy* far = SpawnEnemy(500, 70);
    TestEnemy* farButDead = SpawnEnemy(500, 80);
    farButDead->IsDead = true;
    ASSERT_TRUE(Place("SlotShadow", 4));
    EffectCountingBullet* bullet = Bullet(4, 5);
    battle().BulletHitEnemy(enemy, bullet);
    battle().BulletHitEnemy(enemy, bullet);
    EXPECT_EQ(bullet->Effects[far], 1);
    EXPECT_EQ(bullet->Effects[farButDead], 0);
    EXPECT_EQ(bullet->Effects[enemy], 2);
    EffectCountingBullet* elsewhere = Bullet(5, 5);
    battle().BulletHitEnemy(enemy, elsewhere);
    EXPECT_EQ(elsewhere->Effects[far], 0);
}

// The mark on slot 2 lends the enchants of the bullet on slot 8 to the hits of slot 2, not the other way round.
TEST_F(SlotBuffsTest, TheResonanceSlotLendsTheEnchantsOfTheOtherRow) {
    // Twelve slots make two rows of six, so slot 2 faces slot 8, six places on.
    std::vector<std::string> keys(12, "");
    keys[2] = "TestBullet";
    keys[8] = "TestHitBullet";
    auto magazine = LoadMagazine(keys);
    ASSERT_TRUE(magazine[2] && magazine[8]);
    auto* enchant = LoadTemplate<EnchantBase>("Enchant/Critical");
    ASSERT_NE(enchant, nullptr);
    magazine[8]->Template->AddTemplateEnchant(enchant, 2);
    ASSERT_TRUE(Place("SlotResonance", 2));
    EnchantList lent;
    // The hook fills the list it is handed, so each raise gets a fresh one; a shared list would
    // carry the lent enchant into the second check.
    battle().OnBulletEnchantBeforeHit.Raise(magazine[2], enemy, lent);
    ASSERT_EQ(lent.size(), 1u);
    EXPECT_EQ(lent[0]->enchantKey, enchant->enchantKey);
    EnchantList none;
    battle().OnBulletEnchantBeforeHit.Raise(magazine[8], enemy, none);
    EXPECT_TRUE(none.empty());
}

TEST_F(SlotBuffsTest, TheTimeSlotAddsACountdownStepAndTheExtinctionSlotHitPointsInTheLastRound) {
    ASSERT_TRUE(Place("SlotTime", 1));
    int onSlot = 0, elsewhere = 0;
    battle().OnBulletCD.Raise(Bullet(1, 1), onSlot);
    battle().OnBulletCD.Raise(Bullet(0, 1), elsewhere);
    EXPECT_EQ(onSlot, 1);
    EXPECT_EQ(elsewhere, 0);

    ASSERT_TRUE(Place("SlotExtinction", 0));
    auto magazine = LoadMagazine({"TestBullet", "TestBullet"});
    ASSERT_TRUE(magazine[0] && magazine[1]);
    // Three stubbed rounds fix the length of the wave, which makes round index 2 the last one
    // whatever the level's own waves look like.
    battle().battleWaveManager->StubRoundTypes = {RoundTypeEnum::BlankRound, RoundTypeEnum::BlankRound, RoundTypeEnum::EliminateRound};
    const int rounds = battle().CurrentWaveRoundCount();
    ASSERT_EQ(rounds, 3);
    struct Case {
        int round, gained;
    } cases[] = {{rounds - 2, 0}, {rounds - 1, 5}};
    // Round index 1 gives nothing and index 2 gives 5 hit points. The neighbour in slot 1 stays
    // the same in both.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.round);
        battle().battleWaveManager->CurrentRound = c.round;
        const int before = magazine[0]->Hp, other = magazine[1]->Hp;
        battle().OnFireBullet.Raise();
        EXPECT_EQ(magazine[0]->Hp - before, c.gained);
        EXPECT_EQ(magazine[1]->Hp, other);
    }
}

TEST_F(SlotBuffsTest, TheFlyingSlotRefundsTheFirstExchangeOfEachRound) {
    ASSERT_TRUE(Place("SlotFlying", 3));
    battle().battleExtraManager->CurrentBulletChange = 0;
    struct Step {
        int round, one, other, energyAfter;
    } steps[] = {{0, 3, 9, 2}, {0, 9, 3, 2}, {0, 1, 2, 2}, {1, 1, 2, 2}, {1, 4, 3, 4}};
    for (const Step& s : steps) {
        SCOPED_TRACE("round " + std::to_string(s.round) + ": " + std::to_string(s.one) + " with " + std::to_string(s.other));
        battle().battleWaveManager->CurrentRound = s.round;
        battle().OnBeforeExchangeMagazineBullet.Raise(s.one, s.other);
        // The refund is read only after 50 frames have run, not straight after the raise.
        app().RunFrames(50);
        EXPECT_EQ(battle().battleExtraManager->CurrentBulletChange, s.energyAfter);
    }
}

// With every slot marked, a slot event has no slot: nothing is placed and the battle goes on.
TEST_F(SlotBuffsTest, AMarkForNoFreeSlotIsNotPlaced) {
    for (int slot = 0; slot < 12; ++slot) ASSERT_TRUE(Place("SlotTime", slot));
    // A full board gives -1, and placing a mark there returns null and leaves the twelve marks as
    // they are.
    const int free = PlayerBase::GetEmptySlotIndex(battle().SlotBuffs());
    EXPECT_EQ(free, -1);
    EXPECT_EQ(Place("SlotHeal", free), nullptr);
    EXPECT_EQ(battle().SlotBuffs().size(), 12u);
}

}  // namespace
