// The temporary buffs: each left on the battle as a bullet leaves it, then met by the attacks of
// one fight (bullet hits through the battle's own hit road, other attacks straight into HitLife).
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Model/Buff/TemporaryBuffBase.h"
#include "Model/Effect/EffectBase.h"
#include "Model/Life/PetBase.h"
#include "support/BattleFixture.h"

namespace {

// A bullet that counts on which lives its hit effect ran.
class EffectCountingBullet : public TestBullet {
public:
    std::map<ILife*, int> Effects;
    float ActiveEffect(ILife* target) override {
        ++Effects[target];
        return 0;
    }
};

enum class Source { None, Bullet, Pet, LightFire, OtherEffect };
enum class Target { Enemy, Player };

class TemporaryBuffsTest : public ShippedBattleTest {
protected:
    void SetUp() override {
        ShippedBattleTest::SetUp();
        StartBattle({.playerHp = 500, .bullets = NoPool()});
        enemy = SpawnEnemy(500, 40);
        ASSERT_TRUE(RunToOperate());
    }
    TemporaryBuffBase* Add(const std::string& key, int stack, TemporaryBuffTypeEnum type = TemporaryBuffTypeEnum::AllSource,
                           const std::vector<BulletBase*>& targets = {}) {
        auto* prefab = LoadTemplate<TemporaryBuffBase>("Buff/Temporary/" + key);
        EXPECT_NE(prefab, nullptr) << key;
        return battle().AddTpBuff(prefab, stack, 0, type, targets);
    }
    EffectCountingBullet* Bullet(const std::string& name, int damage) {
        auto* b = engine::CreateGameObject(name)->AddComponent<EffectCountingBullet>();
        b->BATTLE_MANAGER = &battle();
        b->itemKey = name;
        b->ItemInstanceKey = name;
        b->CurrentDamage = damage;
        b->Hp = 99;
        b->ElementType = ElementTypeEnum::Physical;
        return b;
    }
    // The hit points an attack of dmg takes off its target.
    int Hit(Target on, ElementTypeEnum element, int dmg, Source source = Source::None) {
        ILife* target = on == Target::Enemy ? static_cast<ILife*>(enemy) : static_cast<ILife*>(&hero());
        auto attack = std::make_shared<AttackModel>();
        attack->Damage = dmg;
        attack->AttackType = element;
        if (source == Source::Bullet) attack->BulletSource = Bullet("source", dmg);
        if (source == Source::Pet) attack->PetSource = LoadTemplate<PetBase>("Life/Pet/TestWisp");
        if (source == Source::LightFire) attack->EffectSource = LoadTemplate<EffectBase>("Effect/Bullet/LightFire");
        if (source == Source::OtherEffect) attack->EffectSource = LoadTemplate<EffectBase>("Effect/Event/DegrowthEvent");
        const int before = target->HP;
        battle().HitLife(target, attack, nullptr);
        return before - target->HP;
    }
    const std::vector<engine::Ref<TemporaryBuffBase>>& Held() { return battle().battleExtraManager->TpBuffs; }

    TestEnemy* enemy = nullptr;
};

TEST_F(TemporaryBuffsTest, EachBonusMeetsOnlyTheAttacksItsRuleNames) {
    using E = ElementTypeEnum;
    struct Case {
        const char* key;
        int stack;
        Target on;
        E element;
        Source source;
        bool frozen;
        int taken;
    } cases[] = {
        {"TpMagicMayhem", 3, Target::Enemy, E::Fire, Source::Bullet, false, 13},
        {"TpMagicMayhem", 3, Target::Player, E::Fire, Source::Bullet, false, 13},
        {"TpMagicMayhem", 3, Target::Enemy, E::Fire, Source::None, false, 10},
        {"TPSandArrow", 3, Target::Enemy, E::Mud, Source::None, false, 13},
        {"TPSandArrow", 3, Target::Player, E::Mud, Source::None, false, 10},
        {"TPSandArrow", 3, Target::Enemy, E::Physical, Source::None, false, 10},
        {"TpSilk", 3, Target::Enemy, E::Physical, Source::Bullet, false, 13},
        {"TpSilk", 3, Target::Player, E::Physical, Source::None, false, 10},
        {"TpSilk", 3, Target::Enemy, E::Ice, Source::None, false, 10},
        {"TPColorWindow", 3, Target::Enemy, E::Light, Source::LightFire, false, 13},
        {"TPColorWindow", 3, Target::Enemy, E::Light, Source::OtherEffect, false, 10},
        {"TPColorWindow", 3, Target::Enemy, E::Light, Source::Bullet, false, 10},
        {"TPSnowfieldSong", 2, Target::Enemy, E::Ice, Source::Pet, true, 18},     // rate 4 for each of 2
        {"TPSnowfieldSong", 2, Target::Enemy, E::Ice, Source::Pet, false, 10},
        {"TPSnowfieldSong", 2, Target::Enemy, E::Ice, Source::Bullet, true, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " taking " + std::to_string(c.taken));
        battle().battleExtraManager->ClearTpBuff();
        for (auto& buff : enemy->Buffs)
            if (buff) buff->RemoveSelf();
        app().RunFrames(1);
        if (c.frozen) battle().AddBuff(enemy, LoadTemplate<BuffBase>("Buff/Frozen"), 1);
        Add(c.key, c.stack);
        EXPECT_EQ(Hit(c.on, c.element, 10, c.source), c.taken);
    }
}

// The bonus grows with every light attack of the fight, and every later attack on an enemy gets it.
TEST_F(TemporaryBuffsTest, TheLightSpearGrowsWithEveryLightAttack) {
    Add("TPLightSpear", 2);
    EXPECT_EQ(Hit(Target::Enemy, ElementTypeEnum::Light, 10), 12);
    EXPECT_EQ(Hit(Target::Player, ElementTypeEnum::Light, 10), 10);  // it grows, the player gets nothing
    EXPECT_EQ(Hit(Target::Enemy, ElementTypeEnum::Physical, 10), 14);
    EXPECT_EQ(Hit(Target::Enemy, ElementTypeEnum::Light, 10), 16);
}

// Merging kinds grow one buff; the others get a buff each, each acting on its own; no buff
// reacts to a temporary buff's attack, its own included.
TEST_F(TemporaryBuffsTest, MergingKindsGrowOneBuffAndNoBuffFeedsOnAnother) {
    TemporaryBuffBase* mica = Add("TpMicaPlate", 2);
    EXPECT_EQ(Add("TpMicaPlate", 3), mica);
    EXPECT_EQ(mica->Stack, 5);
    TemporaryBuffBase* bottle = Add("TPLightningBottle", 2);
    EXPECT_NE(Add("TPLightningBottle", 2), bottle);
    EXPECT_EQ(Held().size(), 3u);

    // Two thunder strikes of 2 follow a physical attack, on the player as well.
    EXPECT_EQ(Hit(Target::Player, ElementTypeEnum::Physical, 10), 14);
    // A delayed attack lands once and five copies; the copies bring no thunder and no copies.
    auto delayed = std::make_shared<AttackModel>();
    delayed->Damage = 10;
    delayed->AttackType = ElementTypeEnum::Physical;
    delayed->TagKey = TagKeyEnum::TagDelay;
    const int before = enemy->HP;
    battle().HitLife(enemy, delayed, nullptr);
    EXPECT_EQ(before - enemy->HP, 60 + 4);  // the attack's own two thunder strikes
}

TEST_F(TemporaryBuffsTest, AimedKindsActOnTheHitsOfTheirBullets) {
    TestEnemy* far = SpawnEnemy(500, 70);
    EffectCountingBullet* first = Bullet("first", 5);
    EffectCountingBullet* second = Bullet("second", 5);
    Add("TPVolcanicSpike", 1, TemporaryBuffTypeEnum::SingleBullet, {first, second});
    battle().BulletHitEnemy(enemy, second);
    EXPECT_EQ(second->Effects[far], 0);  // only the first target counts
    battle().BulletHitEnemy(enemy, first);
    EXPECT_EQ(first->Effects[far], 1);
    EXPECT_EQ(first->Effects[enemy], 1);  // its own hit
    battle().battleExtraManager->ClearTpBuff();

    // Each aimed bullet's hit is followed by a physical one of its damage for each stack.
    Add("TpWindHorn", 2, TemporaryBuffTypeEnum::MultiBullet, {first, second});
    EffectCountingBullet* other = Bullet("other", 5);
    struct Case {
        EffectCountingBullet* bullet;
        int taken;
    } cases[] = {{second, 15}, {first, 15}, {other, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bullet->itemKey);
        const int before = enemy->HP;
        battle().BulletHitEnemy(enemy, c.bullet);
        EXPECT_EQ(before - enemy->HP, c.taken);
    }
}

TEST_F(TemporaryBuffsTest, TheScatterNecklaceRunsTheHitEffectOnEveryLifeRoundTheHit) {
    TestEnemy* beside = SpawnEnemy(500, 40);
    TestEnemy* far = SpawnEnemy(500, 60);
    EffectCountingBullet* aimed = Bullet("aimed", 5);
    aimed->transform()->setPosition(enemy->CenterPos());
    Add("TPScatterNecklace", 1, TemporaryBuffTypeEnum::SingleBullet, {aimed});
    battle().BulletHitEnemy(enemy, aimed);
    app().RunFrames(20);
    EXPECT_EQ(aimed->Effects[enemy], 2);  // its own hit, then the necklace's
    EXPECT_EQ(aimed->Effects[beside], 1);
    EXPECT_EQ(aimed->Effects[far], 0);
}

TEST_F(TemporaryBuffsTest, TheNextPlayerOperationEndsEveryTemporaryBuff) {
    engine::Ref<TemporaryBuffBase> buff(Add("TpMagicMayhem", 4));
    ASSERT_TRUE(PlayRounds(1));
    EXPECT_TRUE(Held().empty());
    EXPECT_TRUE(!buff || buff->WaitDestroy);
    EXPECT_EQ(Hit(Target::Enemy, ElementTypeEnum::Fire, 10, Source::Bullet), 10);
}

}  // namespace
