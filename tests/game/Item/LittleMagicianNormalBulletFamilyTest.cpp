/*
 * Triggers the little magician's Normal bullets in battles and checks their effects against fixed
 * numbers. The tests fill the magazine or pool through CharacterBulletTest, set up enemies, relics
 * or the player's health, and set a bullet off by its countdown, an ActiveEffect call or a plain
 * hit. They then read hit points, stacks and pool contents. The strike tests also listen to
 * OnBeforeAttack, which shows an attack's element as well as its damage. Slots 0 to 11 form two
 * rows of six, and that decides which bullets are neighbours.
 */
#include "Buff/StatusBuffs.h"
#include "Item/Remains/MarkerSeals.h"
#include "game/Item/CharacterBulletFixture.h"

namespace {
// The little magician's own Normal bullets: numbers, texts, who is offered them and what each does.
class LittleMagicianNormalBulletFamilyTest : public CharacterBulletTest {
protected:
    static std::string Key(const std::string& key) { return "PlayerBullet/LittleMagician/Normal/" + key; }
};

TEST_F(LittleMagicianNormalBulletFamilyTest, EveryBulletHasItsNumbersAndTextAndOnlyTheLittleMagicianIsOfferedThem) {
    // Three plain values come first, then three upgraded ones, and the last two numbers are the
    // plain and upgraded countdowns. SwordOil thus waits 12 rounds, or 3 upgraded, while CoarseOre
    // stays at 5 and gains a second gem instead.
    const Numbers rows[] = {
        {"ChickenLeg", 1, 3, 0, 1, 6, 0, 1, 1, 1, "After 1 round in the magazine, heals you by 3, then is eaten."},
        {"CoarseOre", 5, 1, 0, 5, 2, 0, 2, 5, 5,
         "After 5 rounds in the magazine, 1 random Normal gem bullets join your pool, then it is spent."},
        {"EagleFeather", 2, 0, 0, 4, 0, 0, 1, -1, -1,
         "On hit, the living enemy farthest along the lane takes its damage x 2 as physical damage 0.5 s later."},
        {"GlacierSpike", 1, 1, 0, 1, 2, 0, 1, 1, 1,
         "Every 1 round in the magazine, the bullet in the other row of its column can hit 1 more enemies this round."},
        {"RockSword", 12, 0, 0, 24, 0, 0, 0, -1, -1, "On hit, also deals 12 mud damage."},
        {"SnowBrick", 3, 1, 0, 3, 2, 0, 1, -1, -1,
         "While in your pool, every attack on a life with at least 3 Frozen stacks deals 1 more damage."},
        {"SwordOil", 12, 0, 0, 3, 0, 0, 0, 12, 3,
         "Every 12 rounds in the magazine, gives the bullet on its right 1 stack of Faster Fire."},
    };
    std::vector<std::string> keys;
    for (const auto& row : rows) {
        CheckNumbers("Item/PlayerBullet/LittleMagician/Normal/", ItemQualityEnum::Normal, row);
        keys.emplace_back(row.key);
    }
    CheckOfferedOnlyTo(PlayerEnum::LittleMagician, ItemQualityEnum::Normal, keys);
}

// From 50 the heal reaches 53; from 100 it is capped at the maximum, and the leg is spent all the
// same.
TEST_F(LittleMagicianNormalBulletFamilyTest, AChickenLegHealsThreeAndIsEatenBeforeTheFireEvenAtFullHealth) {
    for (int hp : {50, 100}) {
        SCOPED_TRACE(hp);
        auto& bm = Ready();
        player().HPMax = 100;
        player().HP = hp;
        auto* leg = LoadMagazine({Key("ChickenLeg")})[0];
        // Taken while the leg is still there; after the frames have run, only this address is
        // looked up in the pool.
        BulletBase* poolTemplate = leg->Template.get();
        int deletions = 0;
        bm.OnDeleteBullet.AddDetached([&](int index, bool) { deletions += index == 0; });
        EXPECT_EQ(RoundsToAction(leg), 1);
        EXPECT_EQ(player().HP, std::min(100, hp + 3));
        // Removal comes in two steps: the action marks the leg, and the deletion event and the
        // exit from the pool follow within the next two frames.
        EXPECT_EQ(leg->WaitRemove, BulletRemoveType::All);
        app().RunFrames(2);
        EXPECT_EQ(deletions, 1);
        EXPECT_FALSE(InPool(poolTemplate));
        EndBattle();
    }
}

// The pool ends at exactly 2 because the ore has left and its two gems have joined. The gems must
// not be at level 1, so the ore's own upgrade is not handed on to them.
TEST_F(LittleMagicianNormalBulletFamilyTest, AnUpgradedCoarseOreAddsTwoNormalGemsAtItsFifthRoundAndIsSpent) {
    Ready();
    auto* ore = MagazineUpgraded({Key("CoarseOre")}, {true})[0];
    BulletBase* poolTemplate = ore->Template.get();
    EXPECT_EQ(RoundsToAction(ore), 5);
    app().RunFrames(2);
    EXPECT_FALSE(InPool(poolTemplate));
    ASSERT_EQ(battle().BulletPool().size(), 2u);
    for (const auto& gem : battle().BulletPool()) {
        EXPECT_TRUE(gem->gemBullet) << gem->itemKey;
        EXPECT_EQ(gem->itemQuality, ItemQualityEnum::Normal) << gem->itemKey;
        EXPECT_NE(gem->UpgradeLevel, 1) << gem->itemKey;
    }
}

// The upgraded feather multiplies its damage by 4, so 6 becomes 24. After 0.3 s nothing may have
// landed, and after 0.6 s in total the strike must have. The enemy that was touched loses nothing,
// as ActiveEffect covers only the extra strike.
TEST_F(LittleMagicianNormalBulletFamilyTest, AnEagleFeatherStrikesTheFarthestLivingEnemyHalfASecondAfterItsHit) {
    Ready();
    auto* touched = SpawnEnemy(100, 20);
    auto* farthest = SpawnEnemy(100, 50);
    auto* dead = SpawnEnemy(100, 60);
    // The dead enemy stands farther off than the expected target, so the test would fail if the
    // feather went by distance alone.
    dead->IsDead = true;
    auto* feather = MagazineUpgraded({Key("EagleFeather")}, {true})[0];
    feather->AddPower(5);  // 6 in all
    ASSERT_EQ(feather->CurrentDamage, 6);
    std::vector<AttackModelPtr> strikes;
    battle().OnBeforeAttack.AddDetached([&](ILife*, AttackModifyModelPtr&, AttackModelPtr& a) { strikes.push_back(a); });
    EXPECT_FLOAT_EQ(feather->ActiveEffect(touched), 0.5f);
    Settle(0.3);
    EXPECT_EQ(farthest->HP, 100);
    Settle(0.3);
    EXPECT_EQ(farthest->HP, 100 - 24);
    EXPECT_EQ(touched->HP, 100);
    EXPECT_EQ(farthest->CurrentGrid.GridIndex, 50);  // no push
    ASSERT_EQ(strikes.size(), 1u);
    EXPECT_EQ(strikes[0]->AttackType, ElementTypeEnum::Physical);
    EXPECT_FALSE(strikes[0]->PlayDefaultWound);
}

// With nobody to strike, the feather returns 0.1 instead of the 0.5 of a real strike, and the null
// target is accepted.
TEST_F(LittleMagicianNormalBulletFamilyTest, AnEagleFeatherWithoutALivingEnemyTakesATenthOfASecond) {
    Ready();
    auto* feather = LoadMagazine({Key("EagleFeather")})[0];
    EXPECT_FLOAT_EQ(feather->ActiveEffect(nullptr), 0.1f);
}

// The other row of a column is 6 slots away: slot 2 raises 8, slot 0 raises 6, and slot 6 raises
// 0. An active relic adds the slot to the left, but not across a row's start, so slot 6 does not
// reach slot 5.
TEST_F(LittleMagicianNormalBulletFamilyTest, AGlacierSpikeRaisesItsColumnAndWithAProSpikeItsLeftNeighbour) {
    struct Row {
        const char* name;
        int slot;
        bool proSpike, active;
        std::vector<int> raised;  // slots whose hit points rise by 1
    };
    const Row rows[] = {
        {"slot 2: the bullet below", 2, false, false, {8}},
        {"slot 2 with a pro-spike relic: also the left neighbour", 2, true, true, {8, 1}},
        {"an inactive pro-spike relic counts for nothing", 2, true, false, {8}},
        {"slot 0 has no left neighbour", 0, true, true, {6}},
        {"slot 6 has no left neighbour and raises the bullet above", 6, true, true, {0}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Ready();
        if (row.proSpike) AddRelic<ProSpikeSealScript>(row.active);
        std::vector<std::string> keys(12, "Bullet/Normal/FireBullet");
        keys[static_cast<size_t>(row.slot)] = Key("GlacierSpike");
        auto magazine = LoadMagazine(keys);
        CountDownToAction(magazine[static_cast<size_t>(row.slot)]);
        // All twelve slots are checked, so a raise that lands on a wrong bullet, or on the spike
        // itself, is caught too.
        for (int i = 0; i < 12; ++i) {
            const bool raised = std::find(row.raised.begin(), row.raised.end(), i) != row.raised.end();
            EXPECT_EQ(magazine[static_cast<size_t>(i)]->Hp, raised ? 2 : 1) << "slot " << i;
        }
        EXPECT_EQ(magazine[8]->Template->Hp, 1);  // for this round only
        EndBattle();
    }
}

// ActiveEffect is called directly, so the sword's ordinary hit is not part of this and exactly one
// strike of 12 is seen. The enemy's loss is read without running frames, so the mud damage must
// land at once.
TEST_F(LittleMagicianNormalBulletFamilyTest, ARockSwordAddsAMudStrikeToItsHit) {
    Ready();
    auto* enemy = SpawnEnemy(100, 30);
    auto* sword = LoadMagazine({Key("RockSword")})[0];
    std::vector<AttackModelPtr> strikes;
    battle().OnBeforeAttack.AddDetached([&](ILife*, AttackModifyModelPtr&, AttackModelPtr& a) { strikes.push_back(a); });
    EXPECT_FLOAT_EQ(sword->ActiveEffect(enemy), 0.1f);
    ASSERT_EQ(strikes.size(), 1u);
    EXPECT_EQ(strikes[0]->AttackType, ElementTypeEnum::Mud);
    EXPECT_EQ(strikes[0]->BulletSource.get(), sword);
    EXPECT_EQ(enemy->HP, 100 - 12);
}

// Each brick in the pool adds 1 once the target has 3 Frozen stacks. An active igloo makes one
// brick's gain 2, so a hit of 10 leaves 100 - 10 - 2 = 88; two bricks without it come to the same.
// At 2 stacks nothing is added.
TEST_F(LittleMagicianNormalBulletFamilyTest, ASnowBrickInThePoolRaisesEveryAttackOnADeeplyFrozenLife) {
    struct Row {
        const char* name;
        int frozen, bricks;
        bool igloo;
        int gain;
    };
    const Row rows[] = {
        {"3 frozen stacks", 3, 1, false, 1},      {"2 frozen stacks: too few", 2, 1, false, 0},
        {"an active igloo doubles it", 3, 1, true, 2}, {"two bricks add theirs each", 3, 2, false, 2},
        {"not frozen at all", 0, 1, false, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto& bm = Ready();
        if (row.igloo) AddRelic<IglooSealScript>(true);
        LoadPool(std::vector<std::string>(static_cast<size_t>(row.bricks), Key("SnowBrick")));
        auto* enemy = SpawnEnemy(100, 30);
        if (row.frozen) bm.AddBuff(enemy, bm.GetBuffPrefab("Frozen"), row.frozen);
        bm.HitLife(static_cast<EnemyBase*>(nullptr), enemy, 10, ElementTypeEnum::Physical, false);
        Settle(0.1);
        EXPECT_EQ(enemy->HP, 100 - 10 - row.gain);
        EndBattle();
    }
}

// Slot 1 hastens slot 2. Slot 5 ends the first row, so slot 6, though next in number, gets no
// stack. The oil acts at its twelfth round in both cases.
TEST_F(LittleMagicianNormalBulletFamilyTest, ASwordOilHastensItsRightNeighbourButNotAcrossTheRowsEnd) {
    struct Row {
        int slot;
        int stack;  // FasterFire on the bullet to its right in the slots
    };
    for (const Row row : {Row{1, 1}, Row{5, 0}}) {
        SCOPED_TRACE(row.slot);
        Ready();
        std::vector<std::string> keys(12, "Bullet/Normal/FireBullet");
        keys[static_cast<size_t>(row.slot)] = Key("SwordOil");
        auto magazine = LoadMagazine(keys);
        EXPECT_EQ(RoundsToAction(magazine[static_cast<size_t>(row.slot)]), 12);
        EXPECT_EQ(StackOf(magazine[static_cast<size_t>(row.slot) + 1], "FasterFire"), row.stack);
        EndBattle();
    }
}

// Puts all seven Normal bullets into one round, which must finish and cost the enemy some hit
// points; the exact loss is left open.
TEST_F(LittleMagicianNormalBulletFamilyTest, AFullMagazineOfThemPlaysItsRound) {
    Ready();
    LoadMagazine({Key("ChickenLeg"), Key("CoarseOre"), Key("EagleFeather"), Key("GlacierSpike"), Key("RockSword"),
                  Key("SnowBrick"), Key("SwordOil")});
    auto* enemy = SpawnEnemy(10000, 12);
    ASSERT_FALSE(PlayRound().empty()) << "the round stalled";
    EXPECT_LT(enemy->HP, 10000);
}
}  // namespace
