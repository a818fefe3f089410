#pragma once
// The records of one hit: the attack in flight, its before-hit modification, its result, and an
// enchant with its stack as it travels with a bullet.
#include <memory>
#include <vector>

#include "Common/Enums.h"
#include "engine/core/GameObject.h"

class ILife;
class BulletBase;
class BuffBase;
class EffectBase;
class TemporaryBuffBase;
class RemainsBase;
class PetBase;
class EnchantBase;

struct AttackModel;
struct AttackModifyModel;
struct AttackResultModel;
// Records that handlers may replace along a chain are shared, and passed by reference.
using AttackModelPtr = std::shared_ptr<AttackModel>;
using AttackModifyModelPtr = std::shared_ptr<AttackModifyModel>;
using AttackResultModelPtr = std::shared_ptr<AttackResultModel>;
using BuffList = std::vector<engine::Ref<BuffBase>>;

struct AttackModel {
    int Damage = 0;
    engine::Ref<ILife> LifeSource;
    engine::Ref<engine::GameObject> AttackSource;
    engine::Ref<BulletBase> BulletSource;
    engine::Ref<BuffBase> BuffSource;
    engine::Ref<EffectBase> EffectSource;
    engine::Ref<TemporaryBuffBase> TPBuffSource;
    engine::Ref<RemainsBase> RemainsSource;
    engine::Ref<PetBase> PetSource;
    ElementTypeEnum AttackType = ElementTypeEnum::None;
    bool IsCirt = false;
    bool NotBulletHit = false;
    float CirtDamageRate = 2;
    bool PlayDefaultWound = true;
    HitBackEnum HitBack = HitBackEnum::None;
    int ExtraHitBack = 0;
    bool IsBasicDmg = false;
    int Tag1 = 0;
    int Tag2 = 0;
    bool IsDeadRush = false;
    // Shared by a record and its copies: a buff added through one is in both.
    std::shared_ptr<BuffList> Buffs = std::make_shared<BuffList>();
    TagKeyEnum TagKey = TagKeyEnum::TagNone;

    // Member by member, except NotBulletHit; the buff list is the same list.
    AttackModelPtr Copy() const;
    bool CheckNotBulletHit() const;
};

struct AttackModifyModel {
    float ModifyDelay = 0;
};

struct AttackResultModel {
    int TotalDamage = 0;
    bool IsDead = false;
    bool IsCrit = false;
    bool IsDodge = false;
    bool IsBlock = false;
    bool HasAbsorb = false;
    int AbsorbDamage = 0;
    bool IsAttackDead = false;
    float EffectFinishDelay = 0;
    ElementTypeEnum AttackType = ElementTypeEnum::Physical;
};

struct EnchantDataModel {
    engine::Ref<EnchantBase> Enchant;  // a template, never an instance
    int Stack = 0;
};
