// The shipped relics that change or answer single hits, held in a shipped battle and driven by the
// hit they answer: an attack through the pipeline, or the bullet event their rule hangs on.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "Effect/FireBulletEffects.h"
#include "Model/Item/BulletBase.h"
#include "Model/Life/EnemyBase.h"
#include "Model/Life/PlayerBase.h"
#include "support/SealFixture.h"
#include "support/content/TestItems.h"

namespace {

// Battle axes and bat wings are other families' bullets; these stand in until they land.
class StandInAxe : public BulletBase {};
class StandInBatWing : public BulletBase {};
// Any other bullet.
class PlainBullet : public BulletBase {};

class HitSealsTest : public SealFamilyTest {
protected:
    void SetUp() override {
        StandInUnlessBuilt<StandInAxe>("BattleAxeBulletScript");
        StandInUnlessBuilt<StandInBatWing>("BatWingBulletScript");
        SealFamilyTest::SetUp();
    }
    // "Gem" is not a class name but a key for PlainBullet; other names are looked up at run time
    // and must name a class derived from BulletBase, as the cast does not check. The battle
    // manager is set by hand because the bullet doesn't come from a magazine. It is given no
    // template here, so tests that need one use Fired.
    BulletBase* Bullet(const std::string& className, ElementTypeEnum element, int damage) {
        engine::GameObject* obj = engine::CreateGameObject(className);
        auto* bullet = className == "Gem" ? obj->AddComponent<PlainBullet>() : static_cast<BulletBase*>(obj->AddComponent(className));
        bullet->BATTLE_MANAGER = &battle();
        bullet->ElementType = element;
        bullet->CurrentDamage = damage;
        return bullet;
    }
    // A bullet instance of a shipped gem in the magazine, of the element and damage.
    BulletBase* Fired(ElementTypeEnum element, int damage) {
        BulletBase* bullet = LoadMagazine({"Bullet/Normal/RubyNormal"})[0];
        bullet->ElementType = element;
        bullet->CurrentDamage = damage;
        return bullet;
    }
    // Raises the two events that come before a bullet's damage, without dealing that damage. The
    // attack carries 0 and is thrown away afterwards, so any HP the target loses comes from a
    // relic. Relics answering OnBulletAfterHit need that event raised separately.
    void BulletTouches(BulletBase* bullet, ILife* target) {
        battle().OnBulletBeforeHit.Raise(bullet, target);
        auto modify = std::make_shared<AttackModifyModel>();
        auto attack = Attack(bullet->ElementType, 0);
        battle().OnBeforeBulletAttack.Raise(bullet, target, modify, attack);
    }
};

enum class Source { None, FireBullet, IceBullet, Pet, DragonRage, FireRing };
// Debuffed is an enemy given one stack of Cut before the attack.
enum class Who { Enemy, Debuffed, Player };

// Each case sends one attack of 10 and compares what is lost. BeholderSeal gives 18 for a physical
// attack from a fire bullet on a debuffed enemy, but leaves 10 when either the fire bullet or the
// debuff is missing. A case with acting set to false holds the relic inactive and must also leave
// 10.
TEST_F(HitSealsTest, DamageBonusesByElementSourceAndTarget) {
    struct Case {
        const char* key;
        ElementTypeEnum element;
        Source source;
        Who target;
        int lost;  // of an attack of 10
        bool acting = true;
    } cases[] = {
        // the bullet's own element counts, not the attack's
        {"BeholderSeal", ElementTypeEnum::Physical, Source::FireBullet, Who::Debuffed, 18},
        {"BeholderSeal", ElementTypeEnum::Fire, Source::FireBullet, Who::Enemy, 10},
        {"BeholderSeal", ElementTypeEnum::Fire, Source::IceBullet, Who::Debuffed, 10},
        {"BrillianceSeal", ElementTypeEnum::Dark, Source::None, Who::Enemy, 12},
        {"BrillianceSeal", ElementTypeEnum::Dark, Source::None, Who::Player, 10},
        {"BrillianceSeal", ElementTypeEnum::Dark, Source::None, Who::Enemy, 10, false},
        {"LowTemperatureSeal", ElementTypeEnum::Ice, Source::None, Who::Enemy, 12},
        {"LowTemperatureSeal", ElementTypeEnum::Fire, Source::None, Who::Enemy, 10},
        {"HarvestSeal", ElementTypeEnum::Wood, Source::Pet, Who::Debuffed, 12},
        {"HarvestSeal", ElementTypeEnum::Wood, Source::Pet, Who::Enemy, 10},
        {"HarvestSeal", ElementTypeEnum::Wood, Source::None, Who::Debuffed, 10},
        {"FireDragonVein", ElementTypeEnum::Fire, Source::DragonRage, Who::Player, 28},
        {"FireDragonVein", ElementTypeEnum::Fire, Source::FireBullet, Who::Enemy, 10},
        {"SoulStoneSeal", ElementTypeEnum::Ice, Source::Pet, Who::Player, 11},  // any life
        {"BloomingSeal", ElementTypeEnum::Fire, Source::None, Who::Enemy, 13},
        {"BloomingSeal", ElementTypeEnum::Ice, Source::None, Who::Enemy, 10},
        {"HotScriptureSeal", ElementTypeEnum::Fire, Source::FireRing, Who::Enemy, 10},  // no enchants counted
    };
    for (const Case& c : cases) {
        // The pointer difference gives the case's index, which tells apart the several rows that
        // share a relic.
        SCOPED_TRACE(std::string(c.key) + " case " + std::to_string(&c - cases));
        auto* pet = engine::CreateGameObject("Pet")->AddComponent<TestPet>();
        auto* ring = engine::CreateGameObject("Ring")->AddComponent<FireRingEffectScript>();
        RemainsBase* relic = Hold(c.key, c.acting);
        ASSERT_TRUE(relic);
        EnemyBase* enemy = SpawnEnemy(100);
        if (c.target == Who::Debuffed) battle().AddBuff(enemy, Buff("Cut"), 1);
        ILife* target = c.target == Who::Player ? static_cast<ILife*>(&hero()) : enemy;
        // Gives the player enough HP that an attack of up to 28 can be counted in full.
        hero().HP = hero().HPMax = 100;
        auto attack = c.target == Who::Player ? EnemyAttack(c.element, 10) : Attack(c.element, 10);
        // Only the field for this case's source is filled in. The pet and the ring exist in every
        // case but count for nothing unless the attack names them.
        switch (c.source) {
            case Source::FireBullet: attack->BulletSource = Bullet("Gem", ElementTypeEnum::Fire, 10); break;
            case Source::IceBullet: attack->BulletSource = Bullet("Gem", ElementTypeEnum::Ice, 10); break;
            case Source::DragonRage: attack->BulletSource = Bullet("DragonRageBulletScript", ElementTypeEnum::Fire, 10); break;
            case Source::Pet: attack->PetSource = pet; break;
            case Source::FireRing: attack->EffectSource = ring; break;
            case Source::None: break;
        }
        EXPECT_EQ(Lost(target, attack), c.lost);
        // Each case goes on in a new battle with an empty pool, so relics held for earlier cases
        // cannot add their bonuses to later ones.
        EndBattle();
        StartBattle({.bullets = NoPool()});
        ASSERT_TRUE(RunToOperate());
    }
}

TEST_F(HitSealsTest, BloomingTurnsFireOnThePlayerIntoFireOnRandomEnemies) {
    RemainsBase* relic = Hold("BloomingSeal");
    // The only enemy in the battle, so both randomly aimed hits land on it and can be added up: 2
    // x 93 = 186.
    EnemyBase* enemy = SpawnEnemy(1000);
    hero().HP = hero().HPMax = 100;
    EXPECT_EQ(Lost(&hero(), EnemyAttack(ElementTypeEnum::Fire, 10)), 0);
    EXPECT_EQ(enemy->HPMax - enemy->HP, 2 * (90 + 3)) << "P3 hits of P2 % of 10, each raised by P1 as fire on an enemy";
    EXPECT_EQ(Lost(&hero(), EnemyAttack(ElementTypeEnum::Ice, 10)), 10) << "only fire";

    // With no hits to give back, the block must still work, which shows the two halves of the rule
    // to be independent.
    relic->ParamTag3 = 0;
    enemy->HP = enemy->HPMax;
    EXPECT_EQ(Lost(&hero(), EnemyAttack(ElementTypeEnum::Fire, 10)), 0) << "still blocked with no hits to give";
    EXPECT_EQ(enemy->HP, enemy->HPMax);
}

// A delayed attack becomes critical and its rate is raised to at least 2, so 1.5 turns into 2
// while 3 stays 3. The tag is tested as a flag, since an attack tagged both random and delayed
// counts too. Others keep their rate and don't become critical.
TEST_F(HitSealsTest, ThePocketWatchMakesDelayedAttacksCriticalAtTwiceOrMore) {
    Hold("PocketWatchSeal");
    struct Case {
        TagKeyEnum tag;
        float rate;
        bool crit;
        float after;
    } cases[] = {
        {TagKeyEnum::TagDelay, 3, true, 3},
        {TagKeyEnum::TagDelay, 1.5f, true, 2},
        {TagKeyEnum::TagRandom | TagKeyEnum::TagDelay, 1, true, 2},
        {TagKeyEnum::TagRandom, 1.5f, false, 1.5f},
        {TagKeyEnum::TagNone, 1.5f, false, 1.5f},
    };
    for (const Case& c : cases) {
        auto attack = Attack(ElementTypeEnum::Fire, 10);
        attack->TagKey = c.tag;
        attack->CirtDamageRate = c.rate;
        auto modify = std::make_shared<AttackModifyModel>();
        // Raising the event alone is enough, because the relic changes the attack object in place
        // and no damage has to be dealt.
        battle().OnBeforeAttack.Raise(SpawnEnemy(100), modify, attack);
        EXPECT_EQ(attack->IsCirt, c.crit);
        EXPECT_FLOAT_EQ(attack->CirtDamageRate, c.after);
    }
}

// The bullet has 20 damage but never deals it, so lost is the relic's part alone.
// HeavyCrossbowSeal grows with the cell: 1 at cell 0, 10 at cell 44 and 19 at cell 87. RiderSeal
// adds 20 for a physical bullet on an enemy and nothing for fire or on the player.
TEST_F(HitSealsTest, BulletHitsAddHitsAndBuffsOfTheirOwn) {
    struct Case {
        const char* key;
        int cell;
        ElementTypeEnum element;
        bool onPlayer;
        int lost;  // by the target, from the relic alone
        const char* buff = nullptr;
        int stacks = 0;
    };
    // Read once before the loop although every case restarts the battle, so the expected 3 x (wave
    // + 1) relies on each new battle standing at this same wave.
    const int wave = battle().CurrentWave();
    const Case cases[] = {
        {"HeavyCrossbowSeal", 0, ElementTypeEnum::Fire, false, 1},  // at least 1 on the first cell
        {"HeavyCrossbowSeal", 44, ElementTypeEnum::Fire, false, 10},
        {"HeavyCrossbowSeal", 87, ElementTypeEnum::Fire, false, 19},
        {"HeavyCrossbowSeal", 44, ElementTypeEnum::Fire, true, 0},
        {"RiderSeal", 40, ElementTypeEnum::Physical, false, 20},
        {"RiderSeal", 40, ElementTypeEnum::Fire, false, 0},
        {"RiderSeal", 40, ElementTypeEnum::Physical, true, 0},
        {"DecompositionSeal", 40, ElementTypeEnum::Ice, false, 3 * (wave + 1)},
        {"DecompositionSeal", 40, ElementTypeEnum::Ice, true, 3 * (wave + 1)},
        {"PoisonedArrowSeal", 40, ElementTypeEnum::Ice, true, 0, "Weak", 1},
        {"PoisonedArrowSeal", 40, ElementTypeEnum::Ice, false, 0, "Weak", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " at cell " + std::to_string(c.cell));
        Hold(c.key);
        EnemyBase* enemy = SpawnEnemy(100, c.cell);
        ILife* target = c.onPlayer ? static_cast<ILife*>(&hero()) : enemy;
        hero().HP = hero().HPMax = 100;
        BulletBase* bullet = Fired(c.element, 20);
        BulletTouches(bullet, target);
        // Some of these relics may answer before the hit and others after it, so the events are
        // raised in the order of a real hit, whichever one a relic listens to.
        battle().OnBulletAfterHit.Raise(bullet, target);
        EXPECT_EQ(target->HPMax - target->HP, c.lost);
        if (c.buff) {
            EXPECT_EQ(Stacks(target, c.buff), c.stacks);
        }
        EndBattle();
        StartBattle({.bullets = NoPool()});
        ASSERT_TRUE(RunToOperate());
    }
}

TEST_F(HitSealsTest, ExplosionSetsOffTheFirstBurnThatCanAct) {
    RemainsBase* relic = Hold("ExplosionSeal");
    // A rate of 100 takes the chance out of the test, so the relic acts on each touch. The burning
    // enemy then loses 4, as much as its Burn stack, and the one without Burn loses nothing.
    ASSERT_TRUE(SetIntField(relic, "rate", 100));
    EnemyBase* burning = SpawnEnemy(100);
    battle().AddBuff(burning, Buff("Burn"), 4);
    EnemyBase* plain = SpawnEnemy(100);
    BulletBase* bullet = Fired(ElementTypeEnum::Ice, 0);
    BulletTouches(bullet, burning);
    BulletTouches(bullet, plain);
    EXPECT_EQ(burning->HPMax - burning->HP, 4);
    EXPECT_EQ(plain->HP, plain->HPMax);
}

// A chance of n % draws a whole number from 0 to 100 and succeeds when it does not exceed n: 0 still
// succeeds once in 101, 100 always.
TEST_F(HitSealsTest, ExecuteStrikesABattleAxesEnemyForItsHitPointsByChance) {
    RemainsBase* relic = Hold("ExecuteSeal");
    // 505 is 5 x 101, which makes the expected counts whole: 5 successes for a parameter of 0 and
    // 16 x 5 = 80 for 15. The bounds leave room for luck around those numbers, while 100 allows no
    // miss.
    struct Case {
        int p1;
        int low, high;  // successes in 505 hits
    } cases[] = {{100, 505, 505}, {0, 1, 14}, {15, 55, 105}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.p1);
        relic->ParamTag1 = c.p1;
        int executed = 0;
        for (int i = 0; i < 505; ++i) {
            EnemyBase* enemy = SpawnEnemy(30);
            battle().OnBulletBeforeHit.Raise(Bullet("BattleAxeBulletScript", ElementTypeEnum::Physical, 1), enemy);
            // IsDead adds 1 for each enemy struck down. A fresh enemy of 30 HP is used for each
            // hit, since the damage equals the HP the enemy has left.
            executed += enemy->IsDead;
            engine::Destroy(enemy->gameObject());
            if (i % 100 == 0) app().RunFrames(1);
        }
        EXPECT_GE(executed, c.low);
        EXPECT_LE(executed, c.high);
    }
    relic->ParamTag1 = 100;
    EnemyBase* enemy = SpawnEnemy(30);
    battle().OnBulletBeforeHit.Raise(Bullet("Gem", ElementTypeEnum::Physical, 1), enemy);
    EXPECT_EQ(enemy->HP, 30) << "only battle axes";
    // The damage is the enemy's 30 HP and doesn't include the shield. The shield takes 12 of it
    // and the other 18 leave 12 HP, so a shielded enemy survives.
    enemy->Shield = 12;
    battle().OnBulletBeforeHit.Raise(Bullet("BattleAxeBulletScript", ElementTypeEnum::Physical, 1), enemy);
    EXPECT_EQ(enemy->Shield, 0);
    EXPECT_EQ(enemy->HP, 12) << "its hit points as damage, the shield taking its part first";
}

TEST_F(HitSealsTest, ArmorBreakerLetsAPiercingBulletPassOnOnceMore) {
    RemainsBase* relic = Hold("ArmorBreakerSeal");
    ASSERT_TRUE(SetIntField(relic, "rate", 100));
    BulletBase* bullet = Fired(ElementTypeEnum::Physical, 1);
    auto* pierce = engine::Resources::Load<EnchantBase>("Enchant/Pierce");
    ASSERT_TRUE(pierce);
    struct Case {
        // Pierce has to reach 5 stacks before the relic acts; 4 is the largest stack that gains
        // nothing.
        int stack;
        int gained;
    } cases[] = {{4, 0}, {5, 1}};
    for (const Case& c : cases) {
        // The relic is tested against the template's enchants. They are cleared first because the
        // stacks of the previous case would otherwise be added to these, 4 + 5 = 9.
        bullet->Template->Enchants.clear();
        bullet->Template->AddTemplateEnchant(pierce, c.stack);
        // Remembered for each case because the bullet is reused, so only the Hp gained from this
        // one event is compared.
        const int hp = bullet->Hp;
        battle().OnBulletBeforeHit.Raise(bullet, SpawnEnemy(100));
        EXPECT_EQ(bullet->Hp - hp, c.gained) << c.stack << " stacks";
    }
}

TEST_F(HitSealsTest, BladeAddsToCutGivenToEnemiesOnly) {
    Hold("BladeSeal");
    EnemyBase* enemy = SpawnEnemy(100);
    // The relic adds 2 to the 1 stack given, making 3. Burn on the same enemy and Cut on the
    // player each stay at 1, which shows that both the kind of buff and its receiver matter.
    battle().AddBuff(enemy, Buff("Cut"), 1);
    battle().AddBuff(enemy, Buff("Burn"), 1);
    battle().AddBuff(&hero(), Buff("Cut"), 1);
    EXPECT_EQ(Stacks(enemy, "Cut"), 3);
    EXPECT_EQ(Stacks(enemy, "Burn"), 1);
    EXPECT_EQ(Stacks(&hero(), "Cut"), 1);
}

TEST_F(HitSealsTest, PrismAnswersLightOfOthersButNotItsOwnHits) {
    Hold("PrismSeal");
    EnemyBase* enemy = SpawnEnemy(100);
    // 10 from the attack and 2 from the relic's answer. If the relic answered its own hit as well,
    // the loss would go beyond 12.
    EXPECT_EQ(Lost(enemy, Attack(ElementTypeEnum::Light, 10)), 12);
    hero().HP = hero().HPMax = 100;
    EXPECT_EQ(Lost(&hero(), EnemyAttack(ElementTypeEnum::Light, 10)), 10) << "not on the player";
    // Held inactive, since it serves only as the source of the light hit and must not bring in a
    // bonus of its own. The 5 it deals is answered with 2 more, which makes 7.
    RemainsBase* other = Hold("BrillianceSeal", false);
    const int before = enemy->HP;
    battle().HitLife(other, enemy, 5, ElementTypeEnum::Light);
    EXPECT_EQ(before - enemy->HP, 7) << "another relic's light is answered once";
}

TEST_F(HitSealsTest, OldCastleTurnsABatWingsHitOnTheWeakIntoDemonBlades) {
    Hold("OldCastleSeal");
    EnemyBase* weak = SpawnEnemy(1000);
    battle().AddBuff(weak, Buff("Weak"), 2);
    auto attack = Attack(ElementTypeEnum::Dark, 1);
    attack->BulletSource = Bullet("BatWingBulletScript", ElementTypeEnum::Dark, 1);
    // Called to send the attack through the pipeline; the damage it returns is of no interest.
    // With 2 stacks of Weak and 8 blades for each, the player gets 16.
    Lost(weak, attack);
    EXPECT_EQ(Stacks(&hero(), "DemonBlade"), 16) << "P1 for each of the 2 weak stacks";
    auto other = Attack(ElementTypeEnum::Dark, 1);
    other->BulletSource = Bullet("Gem", ElementTypeEnum::Dark, 1);
    Lost(weak, other);
    EXPECT_EQ(Stacks(&hero(), "DemonBlade"), 16) << "only bat wings";
}

TEST_F(HitSealsTest, HotScriptureCountsThePoolsEnchantsWhenTheFightStarts) {
    RemainsBase* relic = Hold("HotScriptureSeal");
    auto pool = LoadPool({"Bullet/Normal/RubyNormal", "Bullet/Normal/RubyNormal"});
    auto* pierce = engine::Resources::Load<EnchantBase>("Enchant/Pierce");
    // The two bullets carry 5 stacks together. The bonus uses whole steps of 2, so 5 / 2 gives 2
    // steps of 3 damage and the ring deals 16.
    pool[0]->AddTemplateEnchant(pierce, 3);
    pool[1]->AddTemplateEnchant(pierce, 2);
    auto* ring = engine::CreateGameObject("Ring")->AddComponent<FireRingEffectScript>();
    // Uses a new enemy on each call, so no loss is carried over from an earlier hit.
    auto hitByRing = [&] {
        auto attack = Attack(ElementTypeEnum::Fire, 10);
        attack->EffectSource = ring;
        return Lost(SpawnEnemy(100), attack);
    };
    EXPECT_EQ(hitByRing(), 10) << "nothing counted before the fight";
    // Switched off only while the fight starts, then on again for the hit. The stacks must be
    // counted even by an inactive relic, or it would have no bonus to give once it becomes active.
    relic->Actived = false;
    battle().OnFireBullet.Raise();
    relic->Actived = true;
    EXPECT_EQ(hitByRing(), 10 + (5 / 2) * 3) << "counted whatever the relic's state";
    relic->ParamTag1 = 0;
    EXPECT_EQ(hitByRing(), 10) << "a divisor of 0 gives 0";
}

// The death event is raised by hand for 11 enemies, and the last has no Frozen, so 10 are counted.
// Every 5 deaths make a step: 10 / 5 = 2 steps, which brings a pet's attack of 10 to 10 + 1 + 2 =
// 13.
TEST_F(HitSealsTest, SoulStoneCountsFrozenDeathsAndShowsItsStepsOnlyInBattle) {
    RemainsBase* relic = Hold("SoulStoneSeal");
    auto* pet = engine::CreateGameObject("Pet")->AddComponent<TestPet>();
    for (int i = 0; i < 11; ++i) {
        EnemyBase* enemy = SpawnEnemy(100);
        if (i < 10) battle().AddBuff(enemy, Buff("Frozen"), 1);
        battle().OnEnemyDead.Raise(enemy);
    }
    EXPECT_EQ(relic->ItemTag1, 10);
    auto byPet = Attack(ElementTypeEnum::Ice, 10);
    byPet->PetSource = pet;
    EXPECT_EQ(Lost(SpawnEnemy(100), byPet), 10 + 1 + 2 * 1);
    EXPECT_EQ(relic->GetInfo(false), "Pets deal 1 more damage, and 1 more for every 5 frozen enemies slain. Bonus steps now: 2.");
    EXPECT_EQ(relic->GetInfo(true), "Pets deal 1 more damage, and 1 more for every 5 frozen enemies slain. Bonus steps now: 0.");
    // Here the parameter is the number of deaths needed for a step. At 0 no steps are counted, so
    // 10 + 1 = 11 is left even with 10 deaths on record.
    relic->ParamTag2 = 0;
    auto again = Attack(ElementTypeEnum::Ice, 10);
    again->PetSource = pet;
    EXPECT_EQ(Lost(SpawnEnemy(100), again), 11) << "P2 0 gives P1 alone";
}


// The relic offer draws from the shipped general relics whose groups the pool's elements meet.
TEST_F(HitSealsTest, TheRelicOfferFindsShippedRelicsForThePoolsElements) {
    LoadPool({"Bullet/Normal/RubyNormal", "Bullet/Normal/SapphireNormal"});
    // The elements are taken from the pool loaded just above. They must not be empty, since the
    // group check below depends on them.
    const std::vector<ElementTypeEnum> elements = battle().GetBulletElementList();
    ASSERT_FALSE(elements.empty());
    int offerable = 0;
    for (const auto& relic : GameManager::Instance().ItemData->RemainsList()) {
        // Skips empty catalogue entries before anything is read from them, then relics whose group
        // doesn't match the pool's elements.
        if (!relic || !relic->CheckElementGroup(elements)) continue;
        // the catalogue also holds the test content's relics through the fallback root
        if (!std::filesystem::exists(CHAMBERS_SOURCE_DIR "/content/Resources/Item/Remains/" + relic->ItemKey() + ".json")) continue;
        ++offerable;
        // A name equal to the key would mean that no display text was found for the relic.
        EXPECT_NE(relic->GetName(), relic->ItemKey()) << "a shipped relic has its name";
    }
    EXPECT_GE(offerable, 3) << "enough for a whole offer";
}

}  // namespace
