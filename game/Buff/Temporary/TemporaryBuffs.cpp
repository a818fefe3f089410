// The temporary buffs: bonuses a bullet leaves on the attacks of one fight, gone at the next
// player operation. Their strength is the stack the creating bullet gives; they have no texts.
#include <algorithm>
#include <string>
#include <vector>

#include "Buff/StatusBuffs.h"
#include "Common/CodeNames.h"
#include "Model/Battle/BattleServices.h"
#include "Model/Buff/TemporaryBuffBase.h"
#include "Model/Effect/CommonCollEffectScript.h"
#include "Model/Effect/EffectBase.h"
#include "Model/Item/BulletBase.h"
#include "Model/Life/EnemyBase.h"
#include "engine/core/Fields.h"
#include "engine/core/Registry.h"

namespace {
bool IsEnemy(ILife* life) { return dynamic_cast<EnemyBase*>(life) != nullptr; }

// The buff that adds its stack to the attacks its rule picks; merges when Merges says so.
template <bool Merges>
class AddingTemporaryBuff : public TemporaryBuffBase {
public:
    bool HasStack(int, BulletBase*) override { return Merges; }
    void OnBeforeAttack(BulletBase* bullet, ILife* target, AttackModifyModelPtr&, AttackModelPtr& attack,
                        engine::Vector3) override {
        if (attack && Applies(bullet, target, *attack)) attack->Damage += Bonus();
    }

protected:
    virtual bool Applies(BulletBase* bullet, ILife* target, const AttackModel& attack) = 0;
    virtual int Bonus() const { return Stack; }
};
}  // namespace

// Every attack a bullet makes.
class TpMagicMayhemScript : public AddingTemporaryBuff<false> {
    bool Applies(BulletBase*, ILife*, const AttackModel& attack) override { return static_cast<bool>(attack.BulletSource); }
};

// Every attack of a light-fire effect.
class TPColorWindowScript : public AddingTemporaryBuff<false> {
    bool Applies(BulletBase*, ILife*, const AttackModel& attack) override {
        return attack.EffectSource && IsOfClass(attack.EffectSource.get(), CodeName("LightFireEffectScript"));
    }
};

// Every light attack raises the bonus by the stack first; every attack on an enemy gets the bonus.
class TPLightSpearScript : public TemporaryBuffBase {
public:
    int DmgIncrease = 0;
    void OnBeforeAttack(BulletBase*, ILife* target, AttackModifyModelPtr&, AttackModelPtr& attack, engine::Vector3) override {
        if (!attack) return;
        if (attack->AttackType == ElementTypeEnum::Light) DmgIncrease += Stack;
        if (IsEnemy(target)) attack->Damage += DmgIncrease;
    }
};

// A delayed attack lands again once per stack, as it stood when it was made.
class TpMicaPlateScript : public TemporaryBuffBase {
public:
    bool HasStack(int, BulletBase*) override { return true; }
    void OnBeforeAttack(BulletBase*, ILife* target, AttackModifyModelPtr&, AttackModelPtr& attack, engine::Vector3) override {
        if (!attack || !target || !BATTLE_MANAGER || !CheckTagKey(attack->TagKey, TagKeyEnum::TagDelay)) return;
        std::vector<AttackModelPtr> copies;
        for (int i = 0; i < Stack; ++i) {
            AttackModelPtr copy = attack->Copy();
            copy->TPBuffSource = this;
            copies.push_back(copy);
        }
        engine::Ref<ILife> aimed(target);
        for (auto& copy : copies)
            if (aimed) BATTLE_MANAGER->HitLife(aimed.get(), copy, nullptr);
    }
};

// Mud attacks on enemies.
class TPSandArrow : public AddingTemporaryBuff<true> {
    bool Applies(BulletBase*, ILife* target, const AttackModel& attack) override {
        return attack.AttackType == ElementTypeEnum::Mud && IsEnemy(target);
    }
};

// Physical attacks on enemies.
class TpSilkScript : public AddingTemporaryBuff<true> {
    bool Applies(BulletBase*, ILife* target, const AttackModel& attack) override {
        return attack.AttackType == ElementTypeEnum::Physical && IsEnemy(target);
    }
};

// A pet's attack on a frozen enemy: rate for each stack.
class TPSnowfieldSongScript : public AddingTemporaryBuff<true> {
public:
    int rate = 4;
    void Fields(engine::FieldVisitor& v) override {
        AddingTemporaryBuff<true>::Fields(v);
        v("rate", rate);
    }

private:
    bool Applies(BulletBase*, ILife* target, const AttackModel& attack) override {
        if (!attack.PetSource || !IsEnemy(target)) return false;
        return std::any_of(target->Buffs.begin(), target->Buffs.end(), [](const engine::Ref<BuffBase>& buff) {
            auto* frozen = dynamic_cast<FrozenBuffScript*>(buff.get());
            return frozen && frozen->CanOperate();
        });
    }
    int Bonus() const override { return rate * Stack; }
};

// After every physical attack the same life takes thunder for the stack.
class TPLightningBottleScript : public TemporaryBuffBase {
public:
    void OnAfterAttack(ILife* target, AttackModelPtr attack, AttackResultModelPtr, engine::Vector3) override {
        if (!attack || !target || !BATTLE_MANAGER || attack->AttackType != ElementTypeEnum::Physical) return;
        auto thunder = std::make_shared<AttackModel>();
        thunder->Damage = Stack;
        thunder->AttackType = ElementTypeEnum::Thunder;
        thunder->TPBuffSource = this;
        thunder->AttackSource = gameObject();
        BATTLE_MANAGER->HitLife(target, thunder, nullptr);
    }
};

// The aimed bullet's hit effect runs again on every life round the hit.
class TPScatterNecklaceScript : public TemporaryBuffBase {
public:
    void OnBeforeAttack(BulletBase* bullet, ILife*, AttackModifyModelPtr&, AttackModelPtr&, engine::Vector3 hitPos) override {
        if (!bullet) return;
        engine::Ref<BulletBase> aimed(bullet);
        CommonCollEffectScript::Register(
            [aimed](ILife* life) {
                if (aimed && life) aimed->ForcusActiveEffect(life);
            },
            {hitPos.x, hitPos.y}, RangeEnum::Small);
    }
};

// The first aimed bullet's hit effect also strikes the farthest enemy that can act.
class TPVolcanicSpikeScript : public TemporaryBuffBase {
public:
    void OnBeforeAttack(BulletBase* bullet, ILife*, AttackModifyModelPtr&, AttackModelPtr&, engine::Vector3) override {
        if (!bullet || !BATTLE_MANAGER) return;
        EnemyBase* farthest = nullptr;
        for (EnemyBase* enemy : BATTLE_MANAGER->EnemyList())
            if (enemy && enemy->CanOperate() && (!farthest || enemy->CurrentGrid.GridIndex > farthest->CurrentGrid.GridIndex))
                farthest = enemy;
        if (farthest) bullet->ForcusActiveEffect(farthest);
    }
};

// An aimed bullet's own hit is followed by a physical one of its damage for each stack, with its enchants.
class TpWindHornScript : public TemporaryBuffBase {
public:
    void OnBeforeAttack(BulletBase* bullet, ILife* target, AttackModifyModelPtr&, AttackModelPtr& attack, engine::Vector3) override {
        if (!bullet || !target || !attack || !BATTLE_MANAGER) return;
        if (attack->PetSource || attack->BuffSource || attack->EffectSource || attack->RemainsSource) return;
        auto gust = std::make_shared<AttackModel>();
        gust->AttackType = ElementTypeEnum::Physical;
        gust->BulletSource = bullet;
        gust->TPBuffSource = this;
        gust->IsCirt = false;
        gust->HitBack = HitBackEnum::None;
        gust->Damage = bullet->CurrentDamage * Stack;
        bullet->EnchantOnHit(gust, target, nullptr, false);
        BATTLE_MANAGER->HitLife(target, gust, nullptr);
    }
};

ENGINE_REGISTER_COMPONENT(TpMagicMayhemScript);
ENGINE_REGISTER_COMPONENT(TPColorWindowScript);
ENGINE_REGISTER_COMPONENT(TPLightSpearScript);
ENGINE_REGISTER_COMPONENT(TpMicaPlateScript);
ENGINE_REGISTER_COMPONENT(TPSandArrow);
ENGINE_REGISTER_COMPONENT(TpSilkScript);
ENGINE_REGISTER_COMPONENT(TPSnowfieldSongScript);
ENGINE_REGISTER_COMPONENT(TPLightningBottleScript);
ENGINE_REGISTER_COMPONENT(TPScatterNecklaceScript);
ENGINE_REGISTER_COMPONENT(TPVolcanicSpikeScript);
ENGINE_REGISTER_COMPONENT(TpWindHornScript);
