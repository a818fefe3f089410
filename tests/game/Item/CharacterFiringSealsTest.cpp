// The character relics that act when the magazine is used, held in a shipped battle and driven by
// the start of the fight, a bullet's countdown and the end of the firing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Battle/Manager/BattleWaveManager.h"
#include "Model/Item/BulletDataModel.h"
#include "Enchant/Enchants.h"
#include "Item/Remains/MarkerSeals.h"
#include "Model/Item/BulletBase.h"
#include "Model/Life/EnemyBase.h"
#include "Model/Life/PetBase.h"
#include "Model/Life/PlayerBase.h"
#include "engine/resources/Resources.h"
#include "support/SealFixture.h"

namespace {

// Apart from the first test, each one holds a relic, raises a battle event by hand and reads the
// effect, so no bullet has to be fired. Table tests call Restart after each case to keep its
// relic, enemies and buffs out of the next.
class CharacterFiringSealsTest : public SealFamilyTest {
protected:
    void Restart() {
        EndBattle();
        StartBattle({.bullets = NoPool()});
        ASSERT_TRUE(RunToOperate());
    }
    // Adds up the stacks of the critical enchants on a template. Other enchants fail the cast and
    // are passed over, so a template without a critical one gives 0.
    static int CriticalStacks(BulletBase* tpl) {
        int n = 0;
        for (const auto& e : tpl->Enchants)
            if (dynamic_cast<CriticalEnchantScript*>(e.get())) n += e->StackNum;
        return n;
    }
    // Adds the pet to the battle and returns the last one listed, which is taken to be the new
    // one. A missing template is reported and gives nullptr, as does an empty pet list, so callers
    // assert the result before using it.
    PetBase* AddPet(const std::string& key) {
        auto* prefab = LoadTemplate<PetBase>("Life/Pet/" + key);
        EXPECT_TRUE(prefab) << key;
        if (!prefab) return nullptr;
        battle().AddPet(prefab);
        auto pets = battle().PetList();
        return pets.empty() ? nullptr : pets.back();
    }
};

TEST_F(CharacterFiringSealsTest, EveryRelicIsACharactersOwn) {
    for (const char* key : {"AggregationSeal", "AutoGrillSeal", "BatteryPackSeal", "BlastChargedSeal", "BlizzardSeal",
                            "BolasSeal", "ConcertSeal", "CreationPillarSeal", "CrescendoSeal", "DeathMarkerSeal",
                            "ElementRice", "EnergyCoreSeal"}) {
        SCOPED_TRACE(key);
        RemainsBase* prefab = GameManager::Instance().ItemData->GetRemainsPrefab(key);
        ASSERT_TRUE(prefab);
        EXPECT_NE(prefab->UsablePlayer(), PlayerEnum::Everyone);
        bool inCharacterFolder = false;
        // Compares addresses, not keys: the prefab found by key has to be the very object in the
        // players' relic list.
        for (const auto& r : GameManager::Instance().ItemData->PlayerRemainsList()) inCharacterFolder |= r.get() == prefab;
        EXPECT_TRUE(inCharacterFolder);
    }
}

TEST_F(CharacterFiringSealsTest, BlastChargeEnchantsTheFirstSlotAndBreaksAfterItsCharges) {
    struct Case {
        const char* name;
        bool firstSlot;
        // tagBefore is the count so far and charges the number at which the relic breaks: 2 before
        // a firing with 3 charges makes 3, so the relic breaks and its count goes back to 0. With
        // an empty first slot nothing is added, yet a count already at 3 still breaks it.
        int charges, tagBefore;
        int stacks, tagAfter;
        bool broken;
    } cases[] = {
        {"empty slot: no enchant, no count", false, 3, 0, 0, 0, false},
        {"empty slot still breaks once charged", false, 3, 3, 0, 0, true},
        {"counts toward the charges", true, 3, 0, 5, 1, false},
        {"the last charge breaks it", true, 3, 2, 5, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RemainsBase* blast = Hold("BlastChargedSeal");
        ASSERT_TRUE(blast);
        // Writes the limit and the running count straight onto the relic, so a case can start part
        // way through its charges.
        blast->ParamTag2 = c.charges;
        blast->ItemTag1 = c.tagBefore;
        // Both slots use the same key and so share a template: the 5 critical stacks given through
        // the first slot show up through the second as well. An empty key leaves its slot empty
        // but keeps the positions, so index 1 is still the second slot.
        auto magazine = LoadMagazine({c.firstSlot ? "Bullet/Normal/RubyNormal" : "", "Bullet/Normal/RubyNormal"});
        battle().OnFireBullet.Raise();
        if (c.firstSlot) {
            EXPECT_EQ(CriticalStacks(magazine[0]->Template.get()), c.stacks);
        }
        EXPECT_EQ(CriticalStacks(magazine[1]->Template.get()), c.firstSlot ? c.stacks : 0) << "one template";
        EXPECT_EQ(blast->ItemTag1, c.tagAfter);
        EXPECT_EQ(blast->Broken, c.broken);
        Restart();
    }
}

// The count is divided by P1, 30, and the remainder is dropped: 65 gives two rounds, and the 5
// left over are lost when the count returns to 0.
TEST_F(CharacterFiringSealsTest, ConcertTurnsCountedActionsIntoRoundsOfTheStoneAudio) {
    struct Case {
        int counted;
        bool acting;
        int countAfter;  // each forced round is counted again by the one stone audio
    } cases[] = {
        {29, true, 0},   // fewer than P1: no round, and the count still resets
        {65, true, 2},   // 65 / 30: two rounds
        {65, false, 0},  // inactive: only the reset
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.counted) + (c.acting ? "" : " inactive"));
        RemainsBase* concert = Hold("ConcertSeal", c.acting);
        ASSERT_TRUE(concert);
        SpawnEnemy(100000);  // the stone audio stands at an enemy
        ASSERT_TRUE(AddPet("StoneAudio"));
        for (int i = 0; i < c.counted; ++i) static_cast<ConcertSealScript*>(concert)->ActiveOnce();
        EXPECT_EQ(concert->ItemTag1, c.counted) << "counted while the relic waits";
        // The reset shows at once, while the forced rounds run during the wait and feed the same
        // counter, so ItemTag1 is read on both sides of it. The second value, 2 for 65, is how the
        // test sees the number of rounds.
        battle().OnFireBullet.Raise();
        EXPECT_EQ(concert->ItemTag1, 0);
        Wait(1);
        EXPECT_EQ(concert->ItemTag1, c.countAfter);
        Restart();
    }
}

TEST_F(CharacterFiringSealsTest, ElementRiceGivesEpicBeforeTheTenthWaveIndexAndLegendaryFromIt) {
    struct Case {
        int wave;
        ItemQualityEnum quality;
    } cases[] = {{9, ItemQualityEnum::Epic}, {10, ItemQualityEnum::Legendary}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wave);
        if (!GameManager::Instance().BulletData) GameManager::Instance().LoadBullet();
        RemainsBase* rice = Hold("ElementRice");
        battle().battleWaveManager->CurrentWave = c.wave;
        const size_t before = battle().BulletPool().size();
        battle().OnFireBullet.Raise();
        // Asks the same data whether it has a bullet of this quality at all. If it has, the pool
        // must grow by one bullet of that quality; if not, the pool must stay as it was. In either
        // case the relic is used up.
        BulletBase* offered = GameManager::Instance().BulletData->GetBullet(c.quality);
        if (offered) {
            ASSERT_EQ(battle().BulletPool().size(), before + 1);
            EXPECT_EQ(battle().BulletPool().back()->itemQuality, c.quality);
        } else {
            EXPECT_EQ(battle().BulletPool().size(), before) << "none of that quality: no lower one instead";
        }
        EXPECT_TRUE(rice->Broken);
        const size_t given = battle().BulletPool().size();
        battle().OnFireBullet.Raise();
        EXPECT_EQ(battle().BulletPool().size(), given) << "used up";
        Restart();
    }
}

TEST_F(CharacterFiringSealsTest, CrescendoGrowsOnlyTheSixthSlotForTheRun) {
    Hold("CrescendoSeal");
    std::vector<std::string> keys(7, "Bullet/Normal/RubyNormal");
    // A different bullet gives the sixth slot, index 5, a template of its own. Were it another
    // ruby, growth kept by the template would belong to its neighbours as well.
    keys[5] = "Bullet/Normal/SapphireNormal";
    auto magazine = LoadMagazine(keys);
    const int sixth = magazine[5]->CurrentDamage, sixthTpl = magazine[5]->Template->CurrentDamage;
    const int fifth = magazine[4]->CurrentDamage, seventh = magazine[6]->CurrentDamage;
    battle().OnFireBullet.Raise();
    EXPECT_EQ(magazine[5]->CurrentDamage, sixth + 1);
    EXPECT_EQ(magazine[5]->Template->CurrentDamage, sixthTpl + 1) << "kept by the template";
    EXPECT_EQ(magazine[4]->CurrentDamage, fifth);
    EXPECT_EQ(magazine[6]->CurrentDamage, seventh);
    battle().OnFireBullet.Raise();
    EXPECT_EQ(magazine[5]->Template->CurrentDamage, sixthTpl + 2);
}

TEST_F(CharacterFiringSealsTest, DeathMarkerMarksTheFarthestEnemyForOneFight) {
    Hold("DeathMarkerSeal");
    EnemyBase* near = SpawnEnemy(1000, 30);
    EnemyBase* far = SpawnEnemy(1000, 50);
    battle().OnFireBullet.Raise();
    // A hit of 10 costs the marked enemy 13 and the other 10, so the loss tells which enemy
    // carries the mark.
    EXPECT_EQ(Lost(far, Attack(ElementTypeEnum::Physical, 10)), 13);
    EXPECT_EQ(Lost(near, Attack(ElementTypeEnum::Physical, 10)), 10);
    far->HP = 0;
    far->IsDead = true;
    EXPECT_EQ(Lost(near, Attack(ElementTypeEnum::Physical, 10)), 10) << "no new mark until the next fight";
    battle().OnFireBullet.Raise();
    EXPECT_EQ(Lost(near, Attack(ElementTypeEnum::Physical, 10)), 13);
}

TEST_F(CharacterFiringSealsTest, BatteryPackTopsUpHighEnergyUpToItsLimit) {
    struct Case {
        // P1 is the highest amount that still gets the top-up and P2 is what is added: 5 is within
        // the limit and becomes 9, while 6 is over it and stays. The result itself may pass the
        // limit.
        int before, after;
    } cases[] = {{0, 4}, {5, 9}, {6, 6}};  // P1 5, P2 4
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        Hold("BatteryPackSeal");
        if (c.before) battle().AddBuff(&hero(), Buff("HighEnergy"), c.before);
        ASSERT_EQ(Stacks(&hero(), "HighEnergy"), c.before);
        battle().OnFireBullet.Raise();
        EXPECT_EQ(Stacks(&hero(), "HighEnergy"), c.after);
        Restart();
    }
}

TEST_F(CharacterFiringSealsTest, AggregationPassesOverEveryEnemyThatCarriesAnyBuff) {
    RemainsBase* aggregation = Hold("AggregationSeal");
    aggregation->ParamTag1 = 100;
    EnemyBase* bare = SpawnEnemy(1000, 30);
    EnemyBase* cut = SpawnEnemy(1000, 40);
    EnemyBase* energised = SpawnEnemy(1000, 50);
    battle().AddBuff(cut, Buff("Cut"), 1);
    // HighEnergy is not among the buffs checked below as the relic's gifts, and still it keeps the
    // enemy from being chosen.
    battle().AddBuff(energised, Buff("HighEnergy"), 1);
    battle().OnFireBullet.Raise();
    for (const char* key : {"Frozen", "Burn", "Cut"}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(Stacks(bare, key), 2);
        EXPECT_EQ(Stacks(cut, key), std::string(key) == "Cut" ? 1 : 0);
        EXPECT_EQ(Stacks(energised, key), 0);
    }
}

TEST_F(CharacterFiringSealsTest, EnergyCoreCountsThePoolsEnchantsForTheFalconOnly) {
    RemainsBase* core = Hold("EnergyCoreSeal");  // 5 more for every 3 stacks
    auto pool = LoadPool({"Bullet/Normal/RubyNormal", "Bullet/Normal/RubyNormal"});
    // 4 and 3 stacks make 7 across the pool, which holds two full groups of 3, so the bonus is 10
    // and the falcon's hit of 10 becomes 20. The stack left over adds nothing.
    pool[0]->AddTemplateEnchant(engine::Resources::Load<EnchantBase>("Enchant/Pierce"), 4);
    pool[1]->AddTemplateEnchant(engine::Resources::Load<EnchantBase>("Enchant/Pierce"), 3);
    PetBase* falcon = AddPet("Falcon");
    ASSERT_TRUE(falcon);
    EnemyBase* enemy = SpawnEnemy(1000);
    core->Actived = false;
    battle().OnFireBullet.Raise();  // counts while inactive too
    core->Actived = true;
    AttackModelPtr byFalcon = Attack(ElementTypeEnum::Physical, 10);
    byFalcon->PetSource = falcon;
    EXPECT_EQ(Lost(enemy, byFalcon), 20);
    EXPECT_EQ(Lost(enemy, Attack(ElementTypeEnum::Physical, 10)), 10);
}

TEST_F(CharacterFiringSealsTest, BlizzardAndBolasStrikeByPetsAndByShield) {
    struct Case {
        const char* key;
        int pets, shield;
        bool finish;  // driven by the end of the firing
        int lost;
        float delay;
    } cases[] = {
        {"BlizzardSeal", 0, 0, false, 0, 0},
        {"BlizzardSeal", 2, 0, false, 2, 0},      // one strike of 1 per pet
        {"BolasSeal", 0, 50, true, 50, 1.5f},     // five bolas of 20 % of 50
        {"BolasSeal", 0, 0, true, 0, 1.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.pets) + " " + std::to_string(c.shield));
        Hold(c.key);
        for (int i = 0; i < c.pets; ++i) ASSERT_TRUE(AddPet("TestPet"));
        hero().Shield = c.shield;
        EnemyBase* enemy = SpawnEnemy(1000);
        // The event takes this by reference and may change it. The bolas set it to 1.5 even with
        // no shield and no damage; in the blizzard rows it is not passed on and stays 0.
        float delay = 0;
        if (c.finish)
            battle().OnFireFinish.Raise(delay);
        else
            battle().OnFireBullet.Raise();
        Wait(1);
        EXPECT_EQ(enemy->HPMax - enemy->HP, c.lost);
        EXPECT_FLOAT_EQ(delay, c.delay);
        Restart();
    }
}

TEST_F(CharacterFiringSealsTest, CreationPillarDropsAMeteoriteAtTheFightAndOnEveryCountdown) {
    Hold("CreationPillarSeal");
    EnemyBase* enemy = SpawnEnemy(1000);
    battle().OnFireBullet.Raise();
    Wait(2);
    const int afterFight = enemy->HPMax - enemy->HP;
    // Only a lower bound is checked. The loss so far becomes the baseline, so the second check
    // needs 10 more after the countdown event.
    EXPECT_GE(afterFight, 10);
    auto magazine = LoadMagazine({"Bullet/Normal/RubyNormal"});
    battle().OnBulletCDZero.Raise(magazine[0]);
    Wait(2);
    EXPECT_GE(enemy->HPMax - enemy->HP, afterFight + 10);
}

}  // namespace
