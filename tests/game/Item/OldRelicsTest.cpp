// The older relics, brought into a shipped battle by a template that names their class (no
// catalogue ships one), with their names and texts from the item table.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "Battle/Manager/BattleWaveManager.h"
#include "Data/Local.h"
#include "Model/Effect/EffectBase.h"
#include "Model/Item/BulletBase.h"
#include "Model/Life/EnemyBase.h"
#include "Model/Life/PetBase.h"
#include "Model/Life/PlayerBase.h"
#include "engine/resources/Resources.h"
#include "support/SealFixture.h"
#include "support/content/TestItems.h"

namespace {

// The blizzard and the death star are other families'; these stand in until they land.
class StandInBlizzard : public EffectBase {
public:
    // Deals no damage and only reports a fixed time of 0.4.
    float Run(float) override { return 0.4f; }

protected:
    void OnInit() override {}
};
class StandInDeathStar : public TestPet {};

// An effect of the test that strikes its target for 5 dark when it runs.
class OldRelicTestShot : public EffectBase {
public:
    float Run(float) override {
        // The null source is cast to pick the overload that takes a relic. Without a target the
        // shot does nothing.
        if (Target && BATTLE_MANAGER) BATTLE_MANAGER->HitLife(static_cast<RemainsBase*>(nullptr), Target.get(), 5, ElementTypeEnum::Dark);
        return 0;
    }

protected:
    void OnInit() override {}
};
// Template creates components by class name, so the shot has to be registered under its own.
ENGINE_REGISTER_COMPONENT(OldRelicTestShot);

class OldRelicsTest : public SealFamilyTest {
protected:
    void SetUp() override {
        // Relics and effects here are asked for by class name, so both names are settled before
        // the rest of the set-up.
        StandInUnlessBuilt<StandInBlizzard>("BlizzardEffectScript");
        StandInUnlessBuilt<StandInDeathStar>("DeathStarScript");
        SealFamilyTest::SetUp();
    }
    // A template of the class under a key of the test, held and acting.
    RemainsBase* Old(const std::string& className, const std::map<std::string, int>& fields = {},
                     const std::map<std::string, engine::Object*>& refs = {}) {
        // The key is the class name behind "Test", which is why the item table below uses names
        // such as TestLensScript.
        const std::string key = "Test" + className;
        auto* tpl = engine::Resources::NewTemplate("Item/Remains/" + key, key);
        auto* prefab = static_cast<RemainsBase*>(tpl->AddComponent(className));
        EXPECT_TRUE(prefab) << className;
        prefab->itemKey = key;
        // Fields and references are set on the template before the battle takes it, and a misspelt
        // field name fails the test here instead of leaving a default in place.
        for (const auto& [name, value] : fields) EXPECT_TRUE(SetIntField(prefab, name, value)) << name;
        for (const auto& [name, target] : refs) EXPECT_TRUE(SetRefField(prefab, name, target)) << name;
        RemainsBase* relic = battle().AddRemains(prefab);
        // Switched on by hand, so a test need not wait for the check that would do it.
        relic->Actived = true;
        return relic;
    }
    engine::Object* Template(const std::string& className) {
        // Returns the component and not its object, as that is what the effect fields are given.
        return engine::Resources::NewTemplate("Effect/Test/" + className, className)->AddComponent(className);
    }
    // Loads a one-bullet magazine and overwrites the element on that bullet, so the same ruby can
    // stand for any element.
    BulletBase* Fired(ElementTypeEnum element) {
        BulletBase* bullet = LoadMagazine({"Bullet/Normal/RubyNormal"})[0];
        bullet->ElementType = element;
        return bullet;
    }
    // The modify record's delay after the bullet's attack of the element on the target.
    float BulletAttack(BulletBase* bullet, ILife* target, ElementTypeEnum element, RemainsBase* source = nullptr) {
        auto modify = std::make_shared<AttackModifyModel>();
        // The attack carries 0 damage and only the event is raised, with no hit behind it. Any hit
        // points the target loses therefore come from the relics that answer.
        auto attack = Attack(element, 0);
        attack->BulletSource = bullet;
        attack->RemainsSource = source;
        battle().OnBeforeBulletAttack.Raise(bullet, target, modify, attack);
        return modify->ModifyDelay;
    }
};

TEST_F(OldRelicsTest, NamesAndTextsComeFromTheItemTableFilledWithTheirFields) {
    Local::SetItemLocal({{"TestShadowGapScript", "Shadow Gap"}, {"TestShadowGapScript_Info", "{0} chance to take {1}."},
                         {"TestLensScript", "Lens"}, {"TestLensScript_Info", "Heals {0}, twice from wave {1}."}});
    RemainsBase* gap = Old("ShadowGapScript");
    RemainsBase* lens = Old("LensScript", {{"heal", 5}});
    EXPECT_EQ(gap->GetName(), "Shadow Gap");
    // The 15 and the 4 are the class's own defaults, as Old was given no fields here.
    EXPECT_EQ(gap->GetInfo(true), "15% chance to take 4.");
    // The 5 replaces the default heal, while the 12 is the default wave.
    EXPECT_EQ(lens->GetInfo(false), "Heals 5, twice from wave 12.");
    // All three general parameters are 0, which shows that the text was filled from the relic's
    // fields.
    EXPECT_EQ((std::vector<int>{gap->ParamTag1, gap->ParamTag2, gap->ParamTag3}), (std::vector<int>{0, 0, 0}));
}

TEST_F(OldRelicsTest, ElementAnswersChainThroughThePipeline) {
    // All four are held at once, so an answer from one could set off another. The exact total of
    // 16 below leaves no room for further answers.
    Old("HotShadowScript");
    Old("LowTeampShadowScript");
    Old("HotBreechScript");
    Old("SilverCoatingScript");
    EnemyBase* enemy = SpawnEnemy(100);
    EXPECT_EQ(Lost(enemy, Attack(ElementTypeEnum::Dark, 10)), 10 + 3 + 3) << "one fire and one ice";
    EnemyBase* other = SpawnEnemy(100);
    BulletAttack(Fired(ElementTypeEnum::Fire), other, ElementTypeEnum::Fire);
    EXPECT_EQ(other->HPMax - other->HP, 2);
    BulletAttack(Fired(ElementTypeEnum::Light), other, ElementTypeEnum::Light);
    // The enemy is the same as above, so this counts both attacks: 2 from the fire one and 2 from
    // the light one.
    EXPECT_EQ(other->HPMax - other->HP, 4);
}

TEST_F(OldRelicsTest, BurnIceAnswersOnlyOtherRelicsBulletAttacks) {
    RemainsBase* burnIce = Old("BurnIceScript");
    // Serves as the foreign source of the attacks below.
    RemainsBase* other = Hold("BrillianceSeal", false);
    EnemyBase* enemy = SpawnEnemy(100);
    BulletBase* bullet = Fired(ElementTypeEnum::Fire);
    BulletAttack(bullet, enemy, ElementTypeEnum::Fire);
    EXPECT_EQ(enemy->HP, 100) << "no relic source";
    BulletAttack(bullet, enemy, ElementTypeEnum::Fire, burnIce);
    EXPECT_EQ(enemy->HP, 100) << "its own";
    BulletAttack(bullet, enemy, ElementTypeEnum::Fire, other);
    BulletAttack(bullet, enemy, ElementTypeEnum::Ice, other);
    BulletAttack(bullet, enemy, ElementTypeEnum::Dark, other);
    // The 6 points lost are the sum over the last three attacks, since the enemy was still at 100
    // before them.
    EXPECT_EQ(enemy->HP, 94);
}

TEST_F(OldRelicsTest, PerTurnRelicsActAtTheStatusStep) {
    auto* luck = engine::Resources::Load<EnchantBase>("Enchant/Luck");
    ASSERT_TRUE(luck);
    // The heal rises from 1 to 2 once the bullet has Luck, and a third stack adds nothing more.
    struct Case {
        int luckStacks;  // on the one magazine bullet; 0 for none
        int healed;
    } cases[] = {{0, 1}, {2, 2}, {3, 2}};
    for (const Case& c : cases) {
        RemainsBase* stone = Old("HealStoneScript");
        auto magazine = LoadMagazine({"Bullet/Normal/RubyNormal"});
        if (c.luckStacks) magazine[0]->AddTemplateEnchant(luck, c.luckStacks);
        hero().HPMax = 100;
        // Far enough below the maximum that no heal is cut short.
        hero().HP = 50;
        EXPECT_FLOAT_EQ(stone->RunActive(), 0.1f);
        EXPECT_EQ(hero().HP - 50, c.healed) << c.luckStacks << " luck stacks";
        // A new battle for each case, or the stone of the last one would still be held.
        EndBattle();
        StartBattle({.bullets = NoPool()});
        ASSERT_TRUE(RunToOperate());
    }
    RemainsBase* magnifier = Old("MagnifierScript", {{"num", 2}});
    const int charges = battle().DeleteTimes();
    // Calls the relic's step directly, without playing a round up to it.
    EXPECT_FLOAT_EQ(magnifier->RunActive(), 0.5f);
    EXPECT_EQ(battle().DeleteTimes(), charges + 2);

    RemainsBase* furnace = Old("DwarfFurnaceScript", {}, {{"enchantPrefab", engine::Resources::Load<EnchantBase>("Enchant/Booster")}});
    // Both filled slots hold the same bullet and share one template, with an empty slot between
    // them that the furnace has to pass over.
    auto magazine = LoadMagazine({"Bullet/Normal/SapphireNormal", "", "Bullet/Normal/SapphireNormal"});
    furnace->RunActive();
    furnace->RunActive();
    int boosters = 0;
    // Counts on the template, because the boosters are meant to outlast this round's copies: 2
    // slots x 2 stacks x 2 runs = 8.
    for (const auto& e : magazine[0]->Template->Enchants)
        if (e && e->enchantKey == "Booster") boosters += e->StackNum;
    EXPECT_EQ(boosters, 2 * 2 * 2) << "one template for both slots, 2 stacks each turn each";
}

TEST_F(OldRelicsTest, LensHealsTwiceOnceTheWaveIsReached) {
    Old("LensScript");
    struct Case {
        int wave;
        // Wave 12 itself already counts as reached: 11 heals 3 and 12 heals 6.
        int healed;
    } cases[] = {{11, 3}, {12, 6}};
    for (const Case& c : cases) {
        battle().battleWaveManager->CurrentWave = c.wave;
        hero().HPMax = 100;
        hero().HP = 50;
        Lost(&hero(), EnemyAttack(ElementTypeEnum::Light, 1));
        // The hit that sets the lens off costs 1, which is added back: on wave 11 the hero goes 50
        // - 1 + 3 = 52, and 52 - 50 + 1 = 3.
        EXPECT_EQ(hero().HP - 50 + 1, c.healed) << "wave " << c.wave;
    }
}

TEST_F(OldRelicsTest, SpentRelicsActOnceUntilTheNextCheck) {
    RemainsBase* heart = Old("FireGiantHeartScript");
    EnemyBase* burning = SpawnEnemy(100);
    SpawnEnemy(100);
    // Two stacks on one enemy still raise the maximum by only 1, so enemies are counted and not
    // stacks.
    battle().AddBuff(burning, Buff("Burn"), 2);
    hero().HPMax = 100;
    Lost(SpawnEnemy(100), Attack(ElementTypeEnum::Fire, 1));
    EXPECT_EQ(hero().HPMax, 101) << "one burning enemy";
    EXPECT_FALSE(heart->Actived);
    // Nothing has switched the relic on again, though the burning enemy is still there.
    Lost(SpawnEnemy(100), Attack(ElementTypeEnum::Fire, 1));
    EXPECT_EQ(hero().HPMax, 101) << "spent until the next check";
}

TEST_F(OldRelicsTest, BloodStaffShootsAfterEveryDeathWhileEnemiesRemain) {
    Old("BloodStaffScript", {{"num", 3}}, {{"effectPrefab", Template("OldRelicTestShot")}});
    EnemyBase* survivor = SpawnEnemy(100);
    EnemyBase* dying = SpawnEnemy(5);
    Lost(dying, Attack(ElementTypeEnum::Physical, 5));
    Wait(0.5);
    // Three shots of 5 each, all on the one enemy left.
    EXPECT_EQ(survivor->HPMax - survivor->HP, 15);
    // Kills the last enemy, so the relic answers a death with no target left on the lane.
    Lost(survivor, Attack(ElementTypeEnum::Physical, 1000));
    Wait(0.5);
    EXPECT_TRUE(survivor->IsDead) << "and nothing to shoot at is no fault";
}

TEST_F(OldRelicsTest, BuffsFromHitsAndFrozenScales) {
    Old("HolyFireScript", {{"num", 2}});
    Old("FrozenDragonScaleScript", {{"dmg", 3}});
    Old("CrushingHoleScript");
    EnemyBase* enemy = SpawnEnemy(1000);
    Lost(enemy, Attack(ElementTypeEnum::Light, 1));
    EXPECT_EQ(Stacks(enemy, "Burn"), 2);
    battle().AddBuff(enemy, Buff("Frozen"), 5);
    // With 5 stacks on the enemy the bonus is still one times 3, so 10 becomes 13 and not 25.
    EXPECT_EQ(Lost(enemy, Attack(ElementTypeEnum::Ice, 10)), 13) << "one frozen buff, whatever its stacks";
    auto* star = static_cast<PetBase*>(engine::CreateGameObject("Star")->AddComponent("DeathStarScript"));
    auto byStar = Attack(ElementTypeEnum::Dark, 1);
    byStar->PetSource = star;
    Lost(enemy, byStar);
    EXPECT_EQ(Stacks(enemy, "Weak"), 2);
    auto byOther = Attack(ElementTypeEnum::Dark, 1);
    byOther->PetSource = engine::CreateGameObject("Pet")->AddComponent<TestPet>();
    Lost(enemy, byOther);
    EXPECT_EQ(Stacks(enemy, "Weak"), 2) << "only the death star";
}

TEST_F(OldRelicsTest, FireBeetleDeflagratesByItsRateAndHoldsTheBullet) {
    auto* deflagration = engine::Resources::Load<EffectBase>("Effect/Relic/Deflagration");
    ASSERT_TRUE(deflagration);
    struct Case {
        int rate;
        // A rate of 99 has to act on all 400 attacks, while a rate of 0 may still act now and
        // then, up to 12 times.
        int low, high;  // of 400 fire attacks
    } cases[] = {{99, 400, 400}, {0, 0, 12}};
    for (const Case& c : cases) {
        RemainsBase* beetle = Old("FireBettleScript", {{"rate", c.rate}}, {{"effectPrefab", deflagration}});
        BulletBase* bullet = Fired(ElementTypeEnum::Fire);
        int acted = 0;
        // A delay above 0 is the sign that the beetle acted. A new enemy for each attack keeps
        // earlier blasts from mattering.
        for (int i = 0; i < 400; ++i) acted += BulletAttack(bullet, SpawnEnemy(10), ElementTypeEnum::Fire) > 0;
        EXPECT_GE(acted, c.low) << c.rate;
        EXPECT_LE(acted, c.high) << c.rate;
        // Switched off, or this beetle would go on answering the attacks of the next case.
        beetle->Actived = false;
    }
    Old("FireBettleScript", {{"rate", 99}, {"num", 2}}, {{"effectPrefab", deflagration}});
    Old("LingFireScript");
    EnemyBase* enemy = SpawnEnemy(100);
    battle().AddBuff(enemy, Buff("Burn"), 4);
    EXPECT_FLOAT_EQ(BulletAttack(Fired(ElementTypeEnum::Fire), enemy, ElementTypeEnum::Fire), 0.3f);
    Wait(0.2);
    EXPECT_EQ(enemy->HPMax - enemy->HP, 2) << "two blasts of one operable burn each";
    // Two blasts add one stack each to the 4 already there: 4 + 1 + 1 = 6.
    EXPECT_EQ(Stacks(enemy, "Burn"), 6) << "each blast doubles up one stack of a buff it finds";
}

TEST_F(OldRelicsTest, BlizzardsComeFromIceAndAreRaised) {
    // One template serves both relics, whose blizzards differ only in number here.
    engine::Object* blizzard = Template("BlizzardEffectScript");
    Old("IceButterflyScript", {{"num", 2}}, {{"effectPrefab", blizzard}});
    RemainsBase* snowflake = Old("BlackSnowflakeScript", {{"num", 3}}, {{"effectPrefab", blizzard}});
    Old("AncientStingScript");
    EnemyBase* enemy = SpawnEnemy(100);
    // A shard falls for 0.3-0.5 s and bursts for 0.25 s; the attack waits for the longer of the two.
    const float wait = BulletAttack(Fired(ElementTypeEnum::Ice), enemy, ElementTypeEnum::Ice);
    EXPECT_GE(wait, 0.55f) << "the longest blizzard";
    EXPECT_LE(wait, 0.75f) << "the longest blizzard";
    EXPECT_FLOAT_EQ(BulletAttack(Fired(ElementTypeEnum::Fire), enemy, ElementTypeEnum::Fire), 0) << "only ice";
    Lost(enemy, Attack(ElementTypeEnum::Ice, 1));
    EXPECT_FALSE(snowflake->Actived) << "the snowflake spends itself";

    auto fromBlizzard = Attack(ElementTypeEnum::Ice, 10);
    // The blizzard is only named as the source and not run, so the 2 extra come from the relic
    // that strengthens such hits.
    fromBlizzard->EffectSource = static_cast<EffectBase*>(engine::CreateGameObject("B")->AddComponent("BlizzardEffectScript"));
    EXPECT_EQ(Lost(SpawnEnemy(100), fromBlizzard), 12) << "a fixed 2 more";
    // The same attack without that source stays at 10, which ties the bonus to the blizzard and
    // not to ice.
    EXPECT_EQ(Lost(SpawnEnemy(100), Attack(ElementTypeEnum::Ice, 10)), 10);
}

TEST_F(OldRelicsTest, ShadowGapCutsMaximumHitPointsByItsRate) {
    Old("ShadowGapScript", {{"rate", 99}});
    EnemyBase* enemy = SpawnEnemy(100);
    Lost(enemy, Attack(ElementTypeEnum::Light, 1));
    // A light hit cuts the maximum by 4. The fire hit on the same enemy must leave it at 96, so
    // the cut hangs on the element.
    EXPECT_EQ(enemy->HPMax, 96);
    Lost(enemy, Attack(ElementTypeEnum::Fire, 1));
    EXPECT_EQ(enemy->HPMax, 96);
}

TEST_F(OldRelicsTest, ABookPutsABulletOfItsElementInItsSlot) {
    Old("FireBookScript");
    auto* fireA = LoadTemplate<BulletBase>("Item/Bullet/Normal/RubyNormal");
    int replaced = 0;
    for (int i = 0; i < 400; ++i) {
        // The first slot holds a bullet of another element and the second one already has fire, so
        // only the first may change.
        BulletList offer = {LoadTemplate<BulletBase>("Item/Bullet/Normal/SapphireNormal"), fireA};
        battle().OnChangeBulletSelectPool.Raise(offer);
        if (offer[0] && offer[0]->ElementType == ElementTypeEnum::Fire) ++replaced;
        EXPECT_EQ(offer[1], fireA) << "only its slot";
    }
    EXPECT_GT(replaced, 60);
    // One in four of 400 is 100, and the bounds leave 40 on either side for chance.
    EXPECT_LT(replaced, 140) << "about one in four";
    // Repeated because a replacement is a matter of chance, and one untouched offer would show
    // little.
    for (int i = 0; i < 100; ++i) {
        BulletList offer = {fireA};
        battle().OnChangeBulletSelectPool.Raise(offer);
        EXPECT_EQ(offer[0], fireA) << "a slot of its element is left alone";
    }
}

}  // namespace
