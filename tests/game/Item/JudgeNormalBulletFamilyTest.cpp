/*
 * Checks the judge's Normal bullets in a running battle: their numbers and offer first, then the
 * effect of each on neighbours, pets, energy, buffs and damage. Bullets that act after some rounds
 * are driven by RoundsToAction, which returns the rounds that passed, and a few frames are run
 * before the pool is asked whether the bullet stayed or left. Bullets that act on a hit are fired
 * through ActiveEffect, and those that change damage are measured as HP lost through HitLife.
 * Cases in a loop each get a battle of their own.
 */
#include "Life/Pet/AreaPets.h"
#include "Life/Pet/FalconPet.h"
#include "Model/Life/PetBase.h"
#include "game/Item/CharacterBulletFixture.h"

namespace {
// The judge's own Normal bullets: numbers, texts, who is offered them and what each does.
class JudgeNormalBulletFamilyTest : public CharacterBulletTest {
protected:
    static std::string Key(const std::string& key) { return "PlayerBullet/Judge/Normal/" + key; }
    int PetsOf(const char* cls) {
        // The comparison binds tighter than the and, so a null entry in the list counts as zero
        // and is never dereferenced.
        int n = 0;
        for (PetBase* p : battle().ActivePetList()) n += p && p->ClassName() == cls;
        return n;
    }
    // An attack of the pet on the target, as a pet's strike reaches the battle.
    int PetStrike(PetBase* pet, ILife* target, int damage) {
        auto attack = std::make_shared<AttackModel>();
        attack->PetSource = pet;
        attack->AttackSource = pet->gameObject();
        attack->AttackType = ElementTypeEnum::Physical;
        attack->Damage = damage;
        // The result is the HP actually lost, not the attack's own damage, so whatever the pool
        // adds to the strike is included. The target must have enough HP left to show the full
        // loss.
        const int before = target->HP;
        battle().HitLife(target, attack, nullptr);
        return before - target->HP;
    }
};

TEST_F(JudgeNormalBulletFamilyTest, EveryBulletHasItsNumbersAndTextAndOnlyTheJudgeIsOfferedThem) {
    // Parameters come first, plain then upgraded, followed by the damage and the two waits.
    // YinRanWood's 99 is what each wood takes off and its 20 the damage that the wood test starts
    // from.
    const Numbers rows[] = {
        {"BattleOrder", 2, 1, 0, 2, 2, 0, 8, 2, 2,
         "After 2 rounds in the magazine, gives the bullet on its left 1 stacks of Faster Fire, then is consumed."},
        {"BrightStone", 1, 0, 0, 2, 0, 0, 1, -1, -1, "On hit, a big blast deals 1 light damage to every life around the target."},
        {"Chain", 1, 0, 0, 2, 0, 0, 0, -1, -1, "Every hit summons 1 chains."},
        {"ExpBook", 3, 0, 0, 50, 0, 0, 5, -1, -1, "While in your pool, every falcon strike deals 3 more damage."},
        {"FireBottle", 1, 0, 0, 2, 0, 0, 2, -1, -1,
         "On hit, every life in a big area around the target gains 1 stacks of Burn."},
        {"FlashBrooch", 3, 1, 0, 3, 2, 0, 1, 3, 3, "Every 3 rounds in the magazine, gives you twice 1 exchange energy."},
        {"SnowBall", 1, 0, 0, 2, 0, 0, 6, -1, -1,
         "On hit, every life in a big area around the target gains 1 stacks of Frozen."},
        {"YinRanWood", 99, 0, 0, 99, 0, 0, 20, -1, -1,
         "Its hits deal 99 less damage for each Yin-Ran Wood in your pool, but its damage counts in full for the falcon."},
    };
    std::vector<std::string> keys;
    for (const auto& row : rows) {
        CheckNumbers("Item/PlayerBullet/Judge/Normal/", ItemQualityEnum::Normal, row);
        keys.emplace_back(row.key);
    }
    CheckOfferedOnlyTo(PlayerEnum::Judge, ItemQualityEnum::Normal, keys);
}

TEST_F(JudgeNormalBulletFamilyTest, ABattleOrderHastensItsLeftNeighbourAtItsSecondRoundAndLeaves) {
    struct Row {
        int slot;
        bool upgraded;
        int stack;
    };
    // Upgrading raises the stacks from 1 to 2 but leaves the wait at 2 rounds. In slot 0 there is
    // no left neighbour, and the order must still be consumed.
    for (const Row row : {Row{3, false, 1}, Row{3, true, 2}, Row{0, false, 0}}) {
        SCOPED_TRACE(std::to_string(row.slot) + (row.upgraded ? " upgraded" : ""));
        Ready();
        std::vector<std::string> keys(6, "Bullet/Normal/FireBullet");
        keys[static_cast<size_t>(row.slot)] = Key("BattleOrder");
        std::vector<bool> upgraded(6, false);
        upgraded[static_cast<size_t>(row.slot)] = row.upgraded;
        auto magazine = MagazineUpgraded(keys, upgraded);
        EXPECT_EQ(RoundsToAction(magazine[static_cast<size_t>(row.slot)]), 2);
        // The order is looked up in the pool only after these frames, which give its removal time
        // to happen.
        app().RunFrames(2);
        EXPECT_EQ(PoolCount("BattleOrder"), 0);
        // The guard is needed for the index as well: with slot 0 the unsigned subtraction would
        // wrap to a huge number.
        if (row.slot > 0) {
            EXPECT_EQ(StackOf(magazine[static_cast<size_t>(row.slot) - 1], "FasterFire"), row.stack);
        }
        EndBattle();
    }
}

TEST_F(JudgeNormalBulletFamilyTest, AChainBulletSummonsItsChainsOnEveryHit) {
    struct Row {
        bool upgraded;
        int hits, chains;
    };
    // Two upgraded hits summon four; the roster keeps three chains.
    for (const Row row : {Row{false, 1, 1}, Row{true, 1, 2}, Row{true, 2, 3}}) {
        SCOPED_TRACE(std::to_string(row.hits) + (row.upgraded ? " hits, upgraded" : " hits"));
        Ready();
        auto* chain = MagazineUpgraded({Key("Chain")}, {row.upgraded})[0];
        auto* enemy = SpawnEnemy(1000, 30);
        for (int i = 0; i < row.hits; ++i) {
            // The value returned is a time in seconds, and it is the same for one chain and for
            // two.
            EXPECT_FLOAT_EQ(chain->ActiveEffect(enemy), 0.1f);
        }
        // The summoned chains are counted after two frames, not right after the hit.
        app().RunFrames(2);
        EXPECT_EQ(PetsOf("ChainScript"), row.chains);
        EndBattle();
    }
}

TEST_F(JudgeNormalBulletFamilyTest, ExperienceBooksRaiseFalconStrikesOnly) {
    Ready();
    auto pool = LoadPool({Key("ExpBook"), Key("ExpBook")});
    // Only the first book is upgraded, so the two copies must keep separate levels and add up as
    // 50 + 3 = 53.
    pool[0]->SetTemplateUpgradeLevel(1);
    auto* falcon = engine::CreateGameObject("Falcon")->AddComponent<FalconScript>();
    auto* other = engine::CreateGameObject("Pet")->AddComponent<IceBowScript>();
    auto* enemy = SpawnEnemy(1000, 30);
    EXPECT_EQ(PetStrike(falcon, enemy, 10), 10 + 53);
    EXPECT_EQ(PetStrike(other, enemy, 10), 10);
    auto* bullet = LoadMagazine({"Bullet/Normal/FireBullet"})[0];
    // An ordinary bullet's attack has no falcon behind it, so with both books still in the pool it
    // must deal exactly its own current damage.
    auto attack = bullet->GetAttackModel(enemy, false);
    // The enemy has already lost HP to the two pet strikes, so the loss is taken from this point
    // and not from 1000.
    const int before = enemy->HP;
    battle().HitLife(enemy, attack, nullptr);
    EXPECT_EQ(before - enemy->HP, bullet->CurrentDamage);
}

TEST_F(JudgeNormalBulletFamilyTest, AYinRanWoodsHitsLoseNinetyNineForEachWoodYetItsDamageStands) {
    struct Row {
        int woods, power, dealt;
    };
    // The damage is 20 plus the power, less 99 for each wood, and never below zero. One wood with
    // 79 gives 99 - 99 = 0, with 100 it gives 120 - 99 = 21, and two woods with 180 give 200 - 198
    // = 2.
    for (const Row row : {Row{1, 0, 0}, Row{1, 79, 0}, Row{1, 100, 21}, Row{2, 180, 2}}) {
        SCOPED_TRACE(std::to_string(row.woods) + " woods, +" + std::to_string(row.power));
        Ready();
        LoadPool(std::vector<std::string>(static_cast<size_t>(row.woods), Key("YinRanWood")));
        // Loading a wood into the magazine must not count as one more in the pool, or the case of
        // one wood at 120 damage would deal nothing instead of 21.
        auto* wood = LoadMagazine({Key("YinRanWood")})[0];
        // The power goes to both the instance, whose attack is dealt below, and the template,
        // whose damage is checked at the end.
        wood->AddPower(row.power);
        wood->Template->AddPower(row.power);
        auto* enemy = SpawnEnemy(1000, 30);
        auto attack = wood->GetAttackModel(enemy, false);
        battle().HitLife(enemy, attack, nullptr);
        EXPECT_EQ(1000 - enemy->HP, row.dealt);
        EXPECT_EQ(wood->Template->CurrentDamage, 20 + row.power);  // what the falcon sums
        EndBattle();
    }
}

TEST_F(JudgeNormalBulletFamilyTest, AnUpgradedFlashBroochGivesFourExchangeEnergyEveryThirdRoundAndStays) {
    auto& bm = Ready();
    // Starting from zero lets the result be compared as an absolute amount: the upgraded brooch
    // gives 2 twice, so 4.
    bm.battleExtraManager->CurrentBulletChange = 0;
    auto* brooch = MagazineUpgraded({Key("FlashBrooch")}, {true})[0];
    EXPECT_EQ(RoundsToAction(brooch), 3);
    EXPECT_EQ(bm.battleExtraManager->CurrentBulletChange, 4);
    app().RunFrames(2);
    // Unlike the battle order, the brooch is not consumed by acting, so one must remain after the
    // same two frames.
    EXPECT_EQ(PoolCount("FlashBrooch"), 1);
}

TEST_F(JudgeNormalBulletFamilyTest, TheEffectBulletsBlastBurnAndFreezeAroundTheirTarget) {
    struct Row {
        const char* key;
        float seconds;
        int damage;
        const char* buff;
        int stack;
    };
    // A zero in the damage or stack column means that the value is not checked for that bullet,
    // not that it is expected to be zero.
    const Row rows[] = {
        {"BrightStone", 0.7f, 1, "", 0},
        {"FireBottle", 0.1f, 0, "Burn", 1},
        {"SnowBall", 0.1f, 0, "Frozen", 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.key);
        Ready();
        auto* enemy = SpawnEnemy(1000, 30);
        auto* bullet = LoadMagazine({Key(row.key)})[0];
        EXPECT_FLOAT_EQ(bullet->ActiveEffect(enemy), row.seconds);
        // The blast and the buffs may land after ActiveEffect has returned, so the enemy is read
        // only once things have settled.
        Settle(2);
        if (row.damage) {
            EXPECT_EQ(1000 - enemy->HP, row.damage);
        }
        if (row.stack) {
            EXPECT_EQ(enemy->CheckBuffStack(row.buff), row.stack);
        }
        EndBattle();
    }
}

TEST_F(JudgeNormalBulletFamilyTest, AFullMagazineOfThemPlaysItsRound) {
    Ready();
    LoadMagazine({Key("BattleOrder"), Key("BrightStone"), Key("Chain"), Key("ExpBook"), Key("FireBottle"),
                  Key("FlashBrooch"), Key("SnowBall"), Key("YinRanWood")});
    // This runs all eight together for a full round, to catch one that blocks the others, such as
    // an order that leaves the magazine while the round is going on.
    auto* enemy = SpawnEnemy(10000, 12);
    ASSERT_FALSE(PlayRound().empty()) << "the round stalled";
    EXPECT_LT(enemy->HP, 10000);
}
}  // namespace
