/*
 * Tests the player's own rules: damage and its cap, healing and shields, merging of buffs,
 * animations, slots, walking and skins. SetUp brings the battle to the point where the player may
 * operate, and the tests then set fields on that one player directly. Checks inside a test
 * therefore often build on the state left by the lines before, so their order matters.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "Core/SkinModel.h"
#include "Model/Buff/BuffBase.h"
#include "engine/time/Time.h"
#include "support/BattleFixture.h"

namespace {
class PlayerBaseTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        StartBattle();
        ASSERT_TRUE(RunToOperate());
    }
    // Frames shown over the next game seconds, one entry per change.
    std::vector<std::string> FramesFor(double seconds) {
        std::vector<std::string> seen{player().CurrentFrame()};
        // The end is measured in game time. The limit given to RunUntil is one second longer, so
        // the lambda's own end time decides when to stop.
        const double end = engine::Time::timeAsDouble() + seconds;
        app().RunUntil(
            [&] {
                if (player().CurrentFrame() != seen.back()) seen.push_back(player().CurrentFrame());
                return engine::Time::timeAsDouble() >= end;
            },
            seconds + 1);
        return seen;
    }
};

TEST_F(PlayerBaseTest, DamageFromOutsideTheEnemiesTakesAtMostAnEighthOfTheHitPoints) {
    struct Case {
        const char* name;
        bool fromEnemy;
        int damage, hp, shield;
        bool crit;
        float critRate;
        int hpAfter, shieldAfter, total, absorbed, recordDamage;
    };
    // With no enemy as source, damage is cut to an eighth of the current hit points in whole
    // numbers: 40/8 = 5, and the other 95 count as absorbed. At 7 hit points the eighth is 0, so
    // the hit does nothing. The critical rate applies after the cap, 5 * 2 = 10, and drops
    // fractions: 7 * 1.5 = 10.5 becomes 10. The total includes what the shield took, 10 + 20 = 30.
    const Case cases[] = {
        {"enemy through the shield", true, 30, 40, 10, false, 2, 20, 0, 30, 0, 30},
        {"no source: capped at 40/8", false, 100, 40, 0, false, 2, 35, 0, 5, 95, 5},
        {"no source on 7 hit points: all absorbed", false, 3, 7, 0, false, 2, 7, 0, 0, 3, 0},
        {"critical after the cap", false, 100, 40, 0, true, 2, 30, 0, 10, 95, 5},
        {"critical enemy hit truncates", true, 7, 40, 0, true, 1.5f, 30, 0, 10, 0, 7},
        {"negative damage deals nothing", true, -5, 40, 3, false, 2, 40, 3, 0, 0, -5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        player().HP = c.hp;
        player().Shield = c.shield;
        auto attack = std::make_shared<AttackModel>();
        attack->Damage = c.damage;
        attack->IsCirt = c.crit;
        attack->CirtDamageRate = c.critRate;
        // The source is what lifts the cap; rows without it are treated as damage from outside the
        // enemies.
        if (c.fromEnemy) attack->LifeSource = SpawnEnemy(10);
        auto result = player().DirectDamage(attack);
        EXPECT_EQ(player().HP, c.hpAfter);
        EXPECT_EQ(player().Shield, c.shieldAfter);
        EXPECT_EQ(result->TotalDamage, c.total);
        EXPECT_EQ(result->AbsorbDamage, c.absorbed);
        EXPECT_EQ(result->HasAbsorb, c.absorbed > 0);
        // The cap is written back into the attack record, so 100 becomes 5 there. The critical
        // rate and the shield leave the record alone.
        EXPECT_EQ(attack->Damage, c.recordDamage);
        EXPECT_FALSE(result->IsDead);
    }
    // Kept for the end because it kills the player. 9 damage on 3 hit points stops at 0.
    player().HP = 3;
    auto lethal = std::make_shared<AttackModel>();
    lethal->Damage = 9;
    lethal->LifeSource = SpawnEnemy(10);
    EXPECT_TRUE(player().DirectDamage(lethal)->IsDead);
    EXPECT_TRUE(player().IsDead);
    EXPECT_EQ(player().HP, 0);
}

TEST_F(PlayerBaseTest, HealsShieldsAndMaximumChangesKeepTheirBounds) {
    int healed = -1;
    battle().OnLifeHealEvent.AddDetached([&](ILife*, int h) { healed = h; });
    player().HPMax = 100;
    player().HP = 95;
    player().Heal(20);
    EXPECT_EQ(player().HP, 100);
    // The event reports the 5 points actually gained, not the 20 asked for.
    EXPECT_EQ(healed, 5);

    struct Case {
        int change, hpMaxAfter, hpAfter;
    };
    // Lowering stops at a maximum of 1 and pulls the hit points down with it. Raising by 10 also
    // heals by 10, from 50 to 60.
    for (const Case& c : {Case{-200, 1, 1}, Case{10, 110, 60}}) {
        player().HPMax = 100;
        player().HP = 50;
        player().ChangeHpMax(c.change);
        EXPECT_EQ(player().HPMax, c.hpMaxAfter);
        EXPECT_EQ(player().HP, c.hpAfter);
    }
    // Starts from the last row's 110 and 60: the maximum goes to 160 while the hit points stay.
    player().ChangeHpMaxWithoutHeal(+50);
    EXPECT_EQ(player().HP, 60);

    player().AddShield(8);
    EXPECT_EQ(player().Shield, 8);
    player().ClearShield(false);
    EXPECT_EQ(player().Shield, 0);

    // Once dead, the player ignores healing, shields and changes of the maximum, so the values
    // from above must still stand.
    player().IsDead = true;
    player().Heal(10);
    player().AddShield(10);
    player().ChangeHpMax(10);
    EXPECT_EQ(player().HP, 60);
    EXPECT_EQ(player().Shield, 0);
    EXPECT_EQ(player().HPMax, 160);
}

TEST_F(PlayerBaseTest, ABuffOfAKeyThePlayerListsAddsItsStacksThereEvenWhileThatBuffIsLeaving) {
    auto* a = LoadTemplate<BuffBase>("Buff/TestBuffA");
    BuffBase* first = battle().AddBuff(&player(), a, 2);
    engine::Ref<BuffBase> merged = battle().AddBuff(&player(), a, 3);
    ASSERT_TRUE(merged);  // handed back, though it goes at the frame's end
    // AddBuff returns the new instance, not the listed buff that received its stacks. Whoever
    // needs the total has to ask the player by key.
    EXPECT_NE(merged.get(), first);
    app().RunFrames(1);
    EXPECT_EQ(first->Stack, 5);
    EXPECT_FALSE(merged);
    EXPECT_EQ(player().CheckBuffStack(first->buffKey), 5);

    first->WaitDestory = true;  // still listed: the player merges into it all the same
    engine::Ref<BuffBase> again = battle().AddBuff(&player(), a, 4);
    ASSERT_TRUE(again);
    EXPECT_NE(again.get(), first);
    app().RunFrames(1);
    EXPECT_FALSE(again);
    EXPECT_EQ(player().Buffs.size(), 1u);
    EXPECT_EQ(first->Stack, 9);
}

TEST_F(PlayerBaseTest, AnimationsPlayTheirFramesAndOneShotsReturnToIdle) {
    app().SetFixedDelta(0.001);  // fine frames, so the waits are measured, not the frame rate
    player().ChangeLifeStatus(LifeActionEnum::Skill3);  // 4 reload frames at 0.08 s
    const double t0 = engine::Time::timeAsDouble();
    // The frames start at 0, 0.08, 0.16 and 0.24 s, so 0.28 s ends inside the fourth, before idle
    // begins at 0.32 s.
    EXPECT_EQ(FramesFor(0.28), (std::vector<std::string>{"reload0", "reload1", "reload2", "reload3"}));
    app().RunUntil([&] { return player().CurrentAction == LifeActionEnum::Idle; }, 1);
    EXPECT_NEAR(engine::Time::timeAsDouble() - t0, 0.32, 0.01);
    EXPECT_EQ(player().CurrentFrame(), "idle0");

    player().ChangeLifeStatus(LifeActionEnum::ReadyFire);
    FramesFor(0.5);
    EXPECT_EQ(player().CurrentFrame(), "ready1");  // the last frame stays
    EXPECT_EQ(player().CurrentAction, LifeActionEnum::ReadyFire);

    // Asking for the running firing loop again starts no second loop.
    player().ChangeLifeStatus(LifeActionEnum::Attack);
    app().RunFrames(2);
    player().ChangeLifeStatus(LifeActionEnum::Attack);
    // The running loop changes the frame at a steady pace, giving six or seven entries depending
    // on where in a frame the sampling starts. A second loop alongside it would add changes and
    // exceed that.
    const auto frames = FramesFor(0.48);
    EXPECT_LE(frames.size(), 7u);
    EXPECT_GE(frames.size(), 6u);

    // The firing cycle plays to its end before the finishing pose takes over.
    player().ChangeLifeStatus(LifeActionEnum::FinishFire);
    app().RunUntil([&] { return player().CurrentAction == LifeActionEnum::Idle; }, 1);
    EXPECT_EQ(player().CurrentAction, LifeActionEnum::Idle);
}

TEST_F(PlayerBaseTest, AnEmptySlotIsOneNoSlotBuffHolds) {
    struct Slot {
        int SlotIndex;
    };
    // GetEmptySlotIndex needs only pointers to something with a SlotIndex, so a small local struct
    // can stand for the slot buffs. Indices run from 0 to 11, and -1 means all twelve are held.
    std::vector<std::unique_ptr<Slot>> held;
    for (int i = 0; i < 11; ++i) held.push_back(std::make_unique<Slot>(Slot{i}));
    EXPECT_EQ(PlayerBase::GetEmptySlotIndex(held), 11);
    held.push_back(std::make_unique<Slot>(Slot{11}));
    EXPECT_EQ(PlayerBase::GetEmptySlotIndex(held), -1);
    // The end of the range is exclusive, so exactly the holders of 3, 4 and 5 go.
    held.erase(held.begin() + 3, held.begin() + 6);
    std::set<int> seen;
    // The answer varies among the free slots, so it is asked often enough that each of the three
    // turns up with near certainty.
    for (int i = 0; i < 60; ++i) seen.insert(PlayerBase::GetEmptySlotIndex(held));
    EXPECT_EQ(seen, (std::set<int>{3, 4, 5}));
}

TEST_F(PlayerBaseTest, AMoveWalksToItsPlaceAndThenIdles) {
    player().MoveToX(3, 0.5f);
    EXPECT_EQ(player().CurrentAction, LifeActionEnum::Walk);
    // The time limit makes a walk that does not finish fail at the checks below instead of running
    // on.
    app().RunUntil([&] { return player().CurrentAction == LifeActionEnum::Idle; }, 2);
    EXPECT_FLOAT_EQ(player().transform()->position().x, 3.f);
    EXPECT_EQ(player().CurrentAction, LifeActionEnum::Idle);
}

TEST_F(PlayerBaseTest, ASkinReplacesTheFramesOnlyForItsOwnCharacter) {
    auto* skin = engine::CreateGameObject("Skin")->AddComponent<SkinModel>();
    PlayerSkinModel other;
    other.Player = PlayerEnum::Judge;
    other.IdleSprites = {"judge"};
    skin->PlayerSkinModels = {other};
    PetSkinModel cat;
    cat.PetKey = "Cat";
    skin->PetSkinModels = {cat};
    // Set before SetSkin, which compares it with the Player of each skin entry.
    player().playerEnum = PlayerEnum::Mage;
    player().SetSkin(skin);
    EXPECT_EQ(player().active_idleSprites, (std::vector<std::string>{"idle0", "idle1"}));
    // The pet skins are taken only together with a matching player entry, so the cat is left out
    // here and arrives with the second call.
    EXPECT_TRUE(player().PetSkinModels.empty());

    PlayerSkinModel mine;
    mine.Player = PlayerEnum::Mage;
    mine.IdleSprites = {"mage"};
    // Added behind the Judge entry, so the match must be found by character and not by taking the
    // first in the list.
    skin->PlayerSkinModels.push_back(mine);
    player().SetSkin(skin);
    EXPECT_EQ(player().active_idleSprites, (std::vector<std::string>{"mage"}));
    ASSERT_EQ(player().PetSkinModels.size(), 1u);
}
}  // namespace
