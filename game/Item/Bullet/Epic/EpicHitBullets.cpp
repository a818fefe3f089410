// The Epic bullets that act when a fired instance touches a life: each spawns its effect with its
// parameters; the lightning rod spends the player's high energy to strike a random enemy.
#include "Item/Bullet/Epic/EpicHitBullets.h"

#include "Buff/StatusBuffs.h"
#include "Effect/DarkBulletEffects.h"
#include "Effect/LightBulletEffects.h"
#include "Effect/OlderBulletEffects.h"
#include "Effect/ThunderBulletEffects.h"
#include "Effect/WindBulletEffects.h"
#include "Model/Battle/BattleServices.h"
#include "Model/Buff/BuffBase.h"
#include "Model/Life/EnemyBase.h"
#include "Model/Life/PlayerBase.h"
#include "engine/core/Fields.h"
#include "engine/core/Registry.h"

const ContentTable<ContentShape>& EpicHitBulletRows() {
    static const ContentTable<ContentShape> rows = {
        {"BattleAxe", {}},    {"FireBall", {}},     {"FrozenNova", {}},  {"LightningRod", {}},
        {"MagicOil", {}},     {"Nightmare", {}},    {"RainbowExplo", {}}, {"ThunderWave", {}},
    };
    return rows;
}

void BattleAxeBulletScript::Fields(engine::FieldVisitor& v) {
    EpicHitBullet::Fields(v);
    v.Required("hitPrefab", hitPrefab);
}

float BattleAxeBulletScript::ActiveEffect(ILife* target) {
    auto* e = SpawnEffect(hitPrefab, target);
    e->SetDmg(ParamTag1());
    return e->Run(0);
}

void FrozenNovaBulletScript::Fields(engine::FieldVisitor& v) {
    EpicHitBullet::Fields(v);
    v.Required("effectPrefab", effectPrefab);
}

float FrozenNovaBulletScript::ActiveEffect(ILife* target) {
    auto* e = SpawnEffect(effectPrefab, target);
    e->SetDmg(ParamTag1(), ParamTag2());
    return e->Run(0);
}

namespace {
// One effect on the touched life, in the field the template names.
template <class E>
class EffectBullet : public EpicHitBullet {
public:
    engine::Ref<E> effectPrefab;
    void Fields(engine::FieldVisitor& v) override {
        EpicHitBullet::Fields(v);
        v.Required("effectPrefab", effectPrefab);
    }
};

class FireBallBulletScript : public EffectBullet<FireBallEffectScript> {
    float ActiveEffect(ILife* target) override {
        auto* e = SpawnEffect(effectPrefab, target);
        e->SetDmg(ParamTag1(), ParamTag2(), ParamTag3());
        return e->Run(0);
    }
};

class MagicOilBulletScript : public EffectBullet<MagicOilEffectScript> {
    float ActiveEffect(ILife* target) override {
        auto* e = SpawnEffect(effectPrefab, target);
        e->setDmg(ParamTag1());
        return e->Run(0);
    }
};

class NightmareBulletScript : public EffectBullet<NightmareEffectScript> {
    float ActiveEffect(ILife* target) override {
        auto* e = SpawnEffect(effectPrefab, target);
        e->setDmg(ParamTag1());
        return e->Run(0);
    }
};

class RainbowExploBulletScript : public EffectBullet<RainbowExploEffectScript> {
    float ActiveEffect(ILife* target) override {
        auto* e = SpawnEffect(effectPrefab, target);
        e->SetDmg(ParamTag1(), ParamTag2(), ParamTag3());
        return e->Run(0);
    }
};

// The wave's own time is not the hit's.
class ThunderWaveBulletScript : public EffectBullet<ThunderWaveEffectScript> {
    float ActiveEffect(ILife* target) override {
        auto* e = SpawnEffect(effectPrefab, target);
        e->SetDmg(ParamTag1());
        e->Run(0);
        return 0.5f;
    }
};

// With more than P1 high energy it spends P2 of it on a lightning of P3 at a random enemy, the
// touched one among them; the stacks stay spent when no enemy can be struck.
class LightningRodBulletScript : public EffectBullet<LightningRodEffectScript> {
    float ActiveEffect(ILife*) override {
        PlayerBase* player = BATTLE_MANAGER ? BATTLE_MANAGER->CurrentPlayer() : nullptr;
        if (!player || player->Buffs.empty()) return 0;
        BuffBase* energy = nullptr;
        for (const auto& b : player->Buffs)
            if (dynamic_cast<HighEnergyBuffScript*>(b.get()) && !b->WaitDestory && b->Stack > ParamTag1()) {
                energy = b.get();
                break;
            }
        if (!energy) return 0;
        energy->AddStack(-ParamTag2());
        EnemyBase* enemy = BATTLE_MANAGER->GetRandomCanOperateEnemy(nullptr);
        if (!enemy) return 0;
        auto* e = SpawnEffect(effectPrefab, enemy);
        e->setDmg(ParamTag3());
        e->Run(0);
        return 0.5f;
    }
};
}  // namespace

ENGINE_REGISTER_COMPONENT(BattleAxeBulletScript);
ENGINE_REGISTER_COMPONENT(FireBallBulletScript);
ENGINE_REGISTER_COMPONENT(FrozenNovaBulletScript);
ENGINE_REGISTER_COMPONENT(LightningRodBulletScript);
ENGINE_REGISTER_COMPONENT(MagicOilBulletScript);
ENGINE_REGISTER_COMPONENT(NightmareBulletScript);
ENGINE_REGISTER_COMPONENT(RainbowExploBulletScript);
ENGINE_REGISTER_COMPONENT(ThunderWaveBulletScript);
