/*
 * Checks the judge's Rare bullets in a running battle, from their numbers and offer to what each
 * does to neighbours, rows, the pool, pets and enemies. Round-driven bullets are advanced with
 * RoundsToAction and then looked up on the magazine instance, its template or the pool, depending
 * on where the effect should last. Reactions to strikes and hits are isolated by raising the
 * battle event alone, so that a listener on OnBeforeAttack sees just the attacks the bullet adds.
 * Where chance decides, a copy of the battle's random stream predicts the outcome.
 */
#include "Life/Pet/AreaPets.h"
#include "Life/Pet/FalconPet.h"
#include "Model/Life/PetBase.h"
#include "game/Item/CharacterBulletFixture.h"

namespace {
// The judge's own Rare bullets: numbers, texts, who is offered them and what each does.
class JudgeRareBulletFamilyTest : public CharacterBulletTest {
protected:
    static std::string Key(const std::string& key) { return "PlayerBullet/Judge/Rare/" + key; }
    // It only builds the attack; the caller chooses between dealing it with HitLife and announcing
    // it through OnAfterAttack. Despite the name any pet can be passed, and one test uses that to
    // pose an ice bow as the striker.
    AttackModelPtr FalconStrike(PetBase* falcon, int damage) {
        auto attack = std::make_shared<AttackModel>();
        attack->PetSource = falcon;
        attack->AttackSource = falcon->gameObject();
        attack->AttackType = ElementTypeEnum::Physical;
        attack->Damage = damage;
        return attack;
    }
};

TEST_F(JudgeRareBulletFamilyTest, EveryBulletHasItsNumbersAndTextAndOnlyTheJudgeIsOfferedThem) {
    // The halves hold the plain and the upgraded parameters. EagleClaw goes from a 1 percent
    // chance of 1 damage to a 10 percent chance of 150, and FrostChest from 4 rounds and 1 gem to
    // 2 rounds and 2 gems, which the tests below rely on.
    const Numbers rows[] = {
        {"EagleClaw", 1, 1, 0, 10, 150, 0, 9, -1, -1,
         "While in your pool, every falcon strike has a 1% chance to call a claw: the enemy with the most HP takes 1 fire "
         "and 1 ice damage."},
        {"FrostChest", 4, 1, 0, 2, 2, 0, 4, 4, 2,
         "After 4 rounds in the magazine, 1 random Rare gem bullets join your pool, then it is spent."},
        {"LeftWheelNest", 5, 2, 0, 2, 1, 0, 4, 5, 2,
         "Every 5 rounds in the magazine, every bullet of the first row gains 2 power for good."},
        {"Shackle", 2, 5, 0, 1, 5, 0, 0, 2, 1,
         "After 2 rounds in the magazine, gives the bullet on its left 5 stacks of Later Fire; a plain one can then "
         "never be upgraded. Then it is consumed."},
        {"Spatula", 2, 0, 0, 30, 0, 0, 8, -1, -1,
         "While in your pool, every hit of a Fire Snake or a Frozen Nova also deals 2% of the target's max HP as "
         "physical damage."},
        {"Stove", 5, 1, 0, 5, 2, 0, 3, 5, 5, "Every 5 rounds in the magazine, gives you 1 delete charges."},
        {"TeleScope", 4, 1, 0, 2, 1, 0, 0, 4, 2,
         "Every 4 rounds in the magazine, gives the bullet in the other row of its column 1 stack of Faster Fire."},
        {"Windmill", 0, 0, 0, 0, 0, 0, 0, -1, -1, "On hit, every chain and ice bow near the target strikes at once."},
    };
    std::vector<std::string> keys;
    for (const auto& row : rows) {
        CheckNumbers("Item/PlayerBullet/Judge/Rare/", ItemQualityEnum::Rare, row);
        keys.emplace_back(row.key);
    }
    CheckOfferedOnlyTo(PlayerEnum::Judge, ItemQualityEnum::Rare, keys);
}

TEST_F(JudgeRareBulletFamilyTest, AFalconStrikeCallsTheEagleClawOnTheToughestEnemyForItsDraw) {
    int calls = 0;
    const int seeds = 40;
    for (std::uint64_t seed = 1; seed <= seeds; ++seed) {
        // Even seeds test the upgraded claw and odd seeds the plain one, twenty battles each.
        const bool upgraded = seed % 2 == 0;
        SCOPED_TRACE(seed);
        auto& bm = StartBattle({.seed = seed, .bullets = NoPool()});
        ASSERT_TRUE(RunToOperate());
        auto pool = LoadPool({Key("EagleClaw")});
        if (upgraded) pool[0]->SetTemplateUpgradeLevel(1);
        auto* struck = SpawnEnemy(1000, 20);
        auto* toughest = SpawnEnemy(1000, 40);
        // Both enemies have a maximum of 1000, so only the current HP tells them apart. The claw
        // must leave the struck enemy at 500 and go for the other.
        struck->HP = 500;
        auto* falcon = engine::CreateGameObject("Falcon")->AddComponent<FalconScript>();
        std::vector<AttackModelPtr> claws;
        bm.OnBeforeAttack.AddDetached([&](ILife* t, AttackModifyModelPtr&, AttackModelPtr& a) {
            // The check sits in the listener, so an attack aimed at any other life fails the test
            // at once.
            EXPECT_EQ(t, toughest);
            claws.push_back(a);
        });
        // Drawing from a copy leaves the battle's stream untouched, so the claw gets the same
        // number as the probe. Anything that draws from the game stream between this line and the
        // raise would break the prediction.
        engine::Random probe = bm.Streams.Game;
        const bool called = probe.Range(0, 101) <= (upgraded ? 10 : 1);
        bm.OnAfterAttack.Raise(struck, FalconStrike(falcon, 10), nullptr);
        // A call consists of two attacks, fire first and then ice, and the checks below depend on
        // that order.
        ASSERT_EQ(claws.size(), called ? 2u : 0u);
        if (called) {
            EXPECT_EQ(claws[0]->AttackType, ElementTypeEnum::Fire);
            EXPECT_EQ(claws[1]->AttackType, ElementTypeEnum::Ice);
            for (auto& c : claws) {
                EXPECT_EQ(c->Damage, upgraded ? 150 : 1);
                EXPECT_EQ(c->HitBack, HitBackEnum::None);
                EXPECT_TRUE(c->NotBulletHit);
            }
            // The claw carries no hit back, so the enemy must still stand where it was spawned.
            EXPECT_EQ(toughest->CurrentGrid.GridIndex, 40);
        }
        calls += called;
        EndBattle();
    }
    // Without this the test could pass on seeds where the claw never came.
    EXPECT_GT(calls, 0);
}

TEST_F(JudgeRareBulletFamilyTest, NoClawWithoutAFalconOrWithoutALivingEnemy) {
    auto& bm = Ready();
    auto pool = LoadPool({Key("EagleClaw")});
    pool[0]->nParamTag1 = 100;  // it would always come
    auto* last = SpawnEnemy(10, 20);
    int attacks = 0;
    bm.OnBeforeAttack.AddDetached([&](ILife*, AttackModifyModelPtr&, AttackModelPtr&) { ++attacks; });
    auto* pet = engine::CreateGameObject("Pet")->AddComponent<IceBowScript>();
    // With the chance at 100 no draw can hide a wrong call, so zero attacks means that the ice bow
    // was refused as a striker.
    bm.OnAfterAttack.Raise(last, FalconStrike(pet, 10), nullptr);
    EXPECT_EQ(attacks, 0);
    auto* falcon = engine::CreateGameObject("Falcon")->AddComponent<FalconScript>();
    // The strike of 50 kills an enemy with 10 HP, so no living target is left for a claw. This
    // time HitLife is used, which is why the count becomes 1 and not 0.
    bm.HitLife(last, FalconStrike(falcon, 50), nullptr);  // kills the only enemy
    EXPECT_TRUE(last->IsDead);
    EXPECT_EQ(attacks, 1);  // the falcon's own
}

TEST_F(JudgeRareBulletFamilyTest, AnUpgradedFrostChestAddsTwoRareGemsAtItsSecondRoundAndIsSpent) {
    auto& bm = Ready();
    auto* chest = MagazineUpgraded({Key("FrostChest")}, {true})[0];
    EXPECT_EQ(RoundsToAction(chest), 2);
    app().RunFrames(2);
    // The size proves two things at once: two gems came in and the chest itself is gone. If the
    // chest had stayed there would be three.
    ASSERT_EQ(bm.BulletPool().size(), 2u);
    for (const auto& gem : bm.BulletPool()) {
        EXPECT_TRUE(gem->gemBullet) << gem->itemKey;
        EXPECT_EQ(gem->itemQuality, ItemQualityEnum::Rare) << gem->itemKey;
    }
}

TEST_F(JudgeRareBulletFamilyTest, ALeftWheelNestPowersTheFirstRowWhereverItStands) {
    // Slot 8 is in the second row and slot 2 in the first. In slot 2 the nest belongs to the row
    // it powers, so it must gain 2 as well.
    for (const int slot : {8, 2}) {
        SCOPED_TRACE(slot);
        Ready();
        // Each slot its own template, so one template gains once.
        std::vector<std::string> keys = {"FireBullet", "IceCrystal", "Kukri", "IronHammer", "StoneHammer", "RollingStone",
                                         "ShadowBolt", "SilverArrowHead", "DemonSlayer", "DemonSpike", "FireRing", "FlashBall"};
        for (auto& k : keys) k = "Bullet/Normal/" + k;
        keys[static_cast<size_t>(slot)] = Key("LeftWheelNest");
        auto magazine = LoadMagazine(keys);
        std::vector<int> before, templateBefore;
        // The comma joins both calls into the single statement of the loop, so the instance and
        // the template are recorded for each slot.
        for (auto* b : magazine) before.push_back(b->CurrentDamage), templateBefore.push_back(b->Template->CurrentDamage);
        EXPECT_EQ(RoundsToAction(magazine[static_cast<size_t>(slot)]), 5);
        for (size_t i = 0; i < magazine.size(); ++i) {
            // The first row is slots 0 to 5. Instance and template must gain the same amount,
            // since a gain for good has to outlast the copy in the magazine.
            const int gain = i < 6 ? 2 : 0;
            EXPECT_EQ(magazine[i]->CurrentDamage, before[i] + gain) << i;
            EXPECT_EQ(magazine[i]->Template->CurrentDamage, templateBefore[i] + gain) << i;
        }
        EndBattle();
    }
}

TEST_F(JudgeRareBulletFamilyTest, AShackleMakesItsLeftNeighbourLoadLaterAndAPlainOneUnupgradable) {
    struct Row {
        const char* name;
        int leftLevel, laterBefore;
        int laterAfter, levelAfter;
    };
    // The shackle adds 5 stacks: from 0 that makes 5, and from 8 it stops at 10 instead of 13. A
    // level of 0 turns into -1, which bars upgrades, while 1 and -1 stay as they are.
    const Row rows[] = {
        {"a plain neighbour", 0, 0, 5, -1},
        {"an upgraded one keeps its level; at most 10 stacks", 1, 8, 10, 1},
        {"one that can never be upgraded stays so", -1, 0, 5, -1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Ready();
        std::vector<std::string> keys(6, "");
        keys[3] = "Bullet/Rare/Dart";
        keys[4] = Key("Shackle");
        auto pool = LoadPool({"Bullet/Rare/Dart", Key("Shackle")});
        // The level is set on the pool's bullet before the magazine is loaded, so the neighbour
        // already has it when the shackle acts.
        pool[0]->SetTemplateUpgradeLevel(row.leftLevel);
        auto magazine = LoadMagazine(keys);
        if (row.laterBefore) magazine[3]->AddTemplateEnchant(LoadTemplate<EnchantBase>("Enchant/LaterFire"), row.laterBefore);
        EXPECT_EQ(RoundsToAction(magazine[4]), 2);
        app().RunFrames(2);
        EXPECT_EQ(PoolCount("Shackle"), 0);
        // The stacks were added through the instance in slot 3 but are read on the pool's bullet,
        // so this also checks that both share one template.
        EXPECT_EQ(StackOf(pool[0], "LaterFire"), row.laterAfter);
        EXPECT_EQ(pool[0]->UpgradeLevel, row.levelAfter);
        EndBattle();
    }
}

TEST_F(JudgeRareBulletFamilyTest, ASpatulaAddsAShareOfMaximumHitPointsToFireSnakeHitsOnly) {
    struct Row {
        const char* bullet;
        int hpMax, strike;
    };
    // Upgraded, the share is 30 percent: 30 of 100, while 3 gives 0.9 and must still come out as
    // 1. The ordinary fire bullet adds no strike at all, even though it is a fire bullet too.
    for (const Row row : {Row{"Bullet/Rare/FireSnake", 100, 30}, Row{"Bullet/Rare/FireSnake", 3, 1},
                          Row{"Bullet/Normal/FireBullet", 100, 0}}) {
        SCOPED_TRACE(std::string(row.bullet) + " on " + std::to_string(row.hpMax));
        auto& bm = Ready();
        auto pool = LoadPool({Key("Spatula")});
        pool[0]->SetTemplateUpgradeLevel(1);
        auto* bullet = LoadMagazine({row.bullet})[0];
        auto* enemy = SpawnEnemy(row.hpMax, 30);
        std::vector<AttackModelPtr> strikes;
        bm.OnBeforeAttack.AddDetached([&](ILife*, AttackModifyModelPtr&, AttackModelPtr& a) { strikes.push_back(a); });
        // Only the event before the hit is raised and the bullet itself never strikes, so one
        // recorded attack is the spatula's own.
        bm.OnBulletBeforeHit.Raise(bullet, enemy);
        ASSERT_EQ(strikes.size(), row.strike ? 1u : 0u);
        if (row.strike) {
            EXPECT_EQ(strikes[0]->Damage, row.strike);
            EXPECT_EQ(strikes[0]->AttackType, ElementTypeEnum::Physical);
            EXPECT_EQ(strikes[0]->BulletSource.get(), pool[0]);
            EXPECT_TRUE(strikes[0]->NotBulletHit);
        }
        EndBattle();
    }
}

TEST_F(JudgeRareBulletFamilyTest, AStoveGivesDeleteChargesAndStays) {
    auto& bm = Ready();
    // The battle may start with charges of its own, so the gain of 2 is measured against this
    // count.
    const int before = bm.DeleteTimes();
    auto* stove = MagazineUpgraded({Key("Stove")}, {true})[0];
    EXPECT_EQ(RoundsToAction(stove), 5);
    app().RunFrames(2);
    EXPECT_EQ(bm.DeleteTimes(), before + 2);
    EXPECT_EQ(PoolCount("Stove"), 1);
}

TEST_F(JudgeRareBulletFamilyTest, ATelescopeHastensTheBulletBelowIt) {
    struct Row {
        const char* name;
        bool below, belowLeaving;
        int stack;
    };
    // Slot 7 lies below slot 1, as a row has six slots. A bullet already marked for removal must
    // not receive the stack.
    const Row rows[] = {{"slot 7 filled", true, false, 1}, {"slot 7 empty", false, false, 0}, {"slot 7 leaving", true, true, 0}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Ready();
        std::vector<std::string> keys(12, "");
        keys[1] = Key("TeleScope");
        if (row.below) keys[7] = "Bullet/Rare/Dart";
        auto magazine = LoadMagazine(keys);
        // The mark is set after loading and before the rounds run, so the telescope finds the
        // bullet still in its slot but on its way out.
        if (row.belowLeaving) magazine[7]->WaitRemove = BulletRemoveType::All;
        EXPECT_EQ(RoundsToAction(magazine[1]), 4);
        if (row.below) {
            EXPECT_EQ(StackOf(magazine[7], "FasterFire"), row.stack);
        }
        EndBattle();
    }
}

TEST_F(JudgeRareBulletFamilyTest, AWindmillSetsOffTheChainsNearItsTarget) {
    auto& bm = Ready();
    auto* enemy = SpawnEnemy(1000, 30);  // chains stay only where there is an enemy
    auto* chainPrefab = LoadTemplate<PetBase>("Life/Pet/Chain");
    bm.AddPet(chainPrefab, 0);
    bm.AddPet(chainPrefab, 0);
    // The chains are given time to appear before they are counted and moved. Moving them only
    // afterwards keeps these frames from changing the positions set below.
    app().RunFrames(30);
    auto pets = bm.ActivePetList();
    ASSERT_EQ(pets.size(), 2u);
    const engine::Vector3 at = enemy->transform()->position();
    enemy->transform()->setPosition({4.0f, at.y, at.z});
    // Along x the chains stand 2.8 and 3.1 away from the enemy, one on each side of the windmill's
    // reach. A changed reach must stay between these two values or the test has to move with it.
    pets[0]->transform()->setPosition({4.0f - 2.8f, 0, 0});
    pets[1]->transform()->setPosition({4.0f - 3.1f, 0, 0});
    std::vector<PetBase*> forced;
    bm.OnPetAction.AddDetached([&](PetBase* p, bool force) {
        // Only forced actions are kept, so a chain that strikes on its own does not count as set
        // off by the windmill.
        if (force) forced.push_back(p);
    });
    auto* windmill = LoadMagazine({Key("Windmill")})[0];
    EXPECT_FLOAT_EQ(windmill->ActiveEffect(enemy), 0.1f);
    // The match is exact: the nearer chain must strike once and the farther one not at all.
    EXPECT_THAT(forced, testing::ElementsAre(pets[0]));
}

TEST_F(JudgeRareBulletFamilyTest, AFullMagazineOfThemPlaysItsRound) {
    Ready();
    // The shackle and the chest are both spent during play while others add stacks or power, so
    // this round also covers bullets leaving and joining while it runs.
    LoadMagazine({Key("EagleClaw"), Key("FrostChest"), Key("LeftWheelNest"), Key("Shackle"), Key("Spatula"), Key("Stove"),
                  Key("TeleScope"), Key("Windmill")});
    auto* enemy = SpawnEnemy(10000, 12);
    ASSERT_FALSE(PlayRound().empty()) << "the round stalled";
    EXPECT_LT(enemy->HP, 10000);
}
}  // namespace
