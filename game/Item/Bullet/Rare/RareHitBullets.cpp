#include "Item/Bullet/Rare/RareHitBullets.h"

#include "Common/GameNumbers.h"
#include "Effect/BulletEffects.h"
#include "Effect/FireBulletEffects.h"
#include "Item/Bullet/BulletActs.h"
#include "Item/Bullet/Epic/EpicEventBullets.h"
#include "Model/Battle/BattleServices.h"
#include "Model/Buff/BuffBase.h"
#include "Model/Life/EnemyBase.h"
#include "engine/core/Fields.h"
#include "engine/core/Registry.h"

const ContentTable<ContentShape>& RareHitBulletRows() {
    static const ContentTable<ContentShape> rows = {
        {"ElecClaw", {}},
        {"FireSnake", {}},
        {"TripIceCrystal", {}},
    };
    return rows;
}

void FireSnakeBulletScript::Fields(engine::FieldVisitor& v) {
    RareHitBullet::Fields(v);
    v.Required("prefab", prefab);
}

float FireSnakeBulletScript::ActiveEffect(ILife* target) {
    auto* e = SpawnEffect(prefab, target);
    e->stack = ParamTag1();
    return e->Run(0);
}

namespace {
// P2 thunder strikes of P1 on every enemy that carries any buff, the touched one too.
class ElecClawBulletScript : public RareHitBullet {
public:
    engine::Ref<engine::GameObject> effectPrefab;
    void Fields(engine::FieldVisitor& v) override {
        RareHitBullet::Fields(v);
        v("effectPrefab", effectPrefab);
    }
    float ActiveEffect(ILife*) override {
        if (!BATTLE_MANAGER) return 0.1f;
        const auto enemies = BATTLE_MANAGER->EnemyList();
        if (enemies.empty()) return 0.1f;
        engine::Random& looks = BATTLE_MANAGER->Streams.Cosmetic;
        for (EnemyBase* enemy : enemies) {
            // A dead enemy still in the list is struck too.
            if (!enemy || enemy->Buffs.empty()) continue;
            for (int i = 0; i < ParamTag2(); ++i) {
                auto attack = GetAttackModel(enemy, false);
                attack->Damage = ParamTag1();
                attack->AttackType = ElementTypeEnum::Thunder;
                attack->HitBack = HitBackEnum::None;
                BulletActs::DealOwn(this, enemy, attack);
                engine::Vector3 at = enemy->CenterPos();
                at.x += looks.Range(-0.2f, 0.2f);
                at.y += looks.Range(-0.2f, 0.2f);
                ShowVisual(effectPrefab, at, 1.f, static_cast<float>(looks.Range(0, 360)));
            }
        }
        return 0.2f;
    }
};

// Three crystals, each on its own random enemy at its own moment, of P1 damage and P2 frozen
// stacks; the frozen wands of the pool add power whenever the repeat count is asked.
class TripIceCrystalBulletScript : public RareHitBullet {
public:
    engine::Ref<IceCrystalEffectNewScript> prefab;
    engine::Ref<BuffBase> buffPrefab;
    int frozenWandDmg = 0;
    void Fields(engine::FieldVisitor& v) override {
        RareHitBullet::Fields(v);
        v.Required("prefab", prefab);
        v("buffPrefab", buffPrefab);
    }
    int OnGetRepeatTimes() override {
        frozenWandDmg = PoolParamTag1Sum<FrozenWandBulletScript>(BATTLE_MANAGER.get());
        AddPower(frozenWandDmg);
        return 3;
    }
    float ActiveEffect(ILife*) override {
        if (!BATTLE_MANAGER) return 0;
        EnemyBase* target = BATTLE_MANAGER->GetRandomCanOperateEnemy(nullptr);
        if (!target) return 0;
        auto* e = SpawnEffect(prefab, target);
        engine::Ref<TripIceCrystalBulletScript> self(this);
        const int damage = ParamTag1() + frozenWandDmg;
        const int stacks = ParamTag2();
        e->SetHitAction([self, damage, stacks](EnemyBase* enemy, EffectBase* crystal) {
            if (!self || !enemy || !self->BATTLE_MANAGER) return;
            auto attack = self->GetAttackModel(enemy, false);
            attack->HitBack = HitBackEnum::None;
            attack->Damage = damage;
            attack->EffectSource = crystal;
            BuffBase* frozen = self->BuffOr(self->buffPrefab, CodeName("Frozen"));
            for (int i = 0; i < stacks && frozen; ++i) attack->Buffs->emplace_back(frozen);
            BulletActs::DealOwn(self.get(), enemy, attack);
        });
        return e->Run(BATTLE_MANAGER->Streams.Game.Range(0.f, 0.5f));
    }
};
}  // namespace

ENGINE_REGISTER_COMPONENT(ElecClawBulletScript);
ENGINE_REGISTER_COMPONENT(FireSnakeBulletScript);
ENGINE_REGISTER_COMPONENT(TripIceCrystalBulletScript);
