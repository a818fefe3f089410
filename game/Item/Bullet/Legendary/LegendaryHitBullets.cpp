// The Legendary bullets that act when a fired instance touches a life: some hand their parameters to
// an effect, others strike with attacks of their own, and the earth core and the obsidian dagger
// play short timed sequences on the fired instance.
#include "Item/Bullet/Legendary/LegendaryHitBullets.h"

#include <algorithm>

#include "Buff/StatusBuffs.h"
#include "Common/GameNumbers.h"
#include "Core/GameObjectAudioHelper.h"
#include "Effect/DarkBulletEffects.h"
#include "Effect/LightBulletEffects.h"
#include "Effect/MudBulletEffects.h"
#include "Effect/OlderBulletEffects.h"
#include "Effect/ThunderBulletEffects.h"
#include "Effect/WindBulletEffects.h"
#include "Item/Bullet/BulletActs.h"
#include "Model/Battle/BattleServices.h"
#include "Model/Buff/BuffBase.h"
#include "Model/Life/EnemyBase.h"
#include "Model/Life/PlayerBase.h"
#include "engine/audio/Audio.h"
#include "engine/core/Fields.h"
#include "engine/core/Registry.h"
#include "engine/time/Routine.h"

const ContentTable<ContentShape>& LegendaryHitBulletRows() {
    static const ContentTable<ContentShape> rows = {
        {"DarkDragonScale", {}}, {"DragonRage", {}},     {"EarthCore", {}},     {"FingerBone", {}},
        {"FireGodStone", {}},    {"JudgementSword", {}}, {"ObsidianDagger", {}}, {"ThunderHammer", {}},
        {"TripThron", {}},       {"WindDragonScale", {}}, {"WindSickle", {}},
    };
    return rows;
}

using BulletActs::DealOwn;

namespace {
// The first high-energy buff of the player above the threshold, not about to go; none without one.
BuffBase* HighEnergyAbove(PlayerBase* player, int threshold) {
    if (!player) return nullptr;
    for (const auto& b : player->Buffs)
        if (dynamic_cast<HighEnergyBuffScript*>(b.get()) && !b->WaitDestory && b->Stack > threshold) return b.get();
    return nullptr;
}
}  // namespace

void DragonRageBulletScript::Fields(engine::FieldVisitor& v) {
    LegendaryHitBullet::Fields(v);
    v.Required("effectPrefab", effectPrefab);
}

float DragonRageBulletScript::ActiveEffect(ILife* target) {
    auto* e = SpawnEffect(effectPrefab, target);
    e->SetDmg(ParamTag1(), ParamTag2());
    return e->Run(0);
}

void WindDragonScaleBulletScript::Fields(engine::FieldVisitor& v) {
    LegendaryHitBullet::Fields(v);
    v.Required("hitPrefab", hitPrefab);
}

float WindDragonScaleBulletScript::ActiveEffect(ILife* target) {
    auto* e = SpawnEffect(hitPrefab, target);
    e->setDmg(ParamTag1());
    return e->Run(0);
}

void FingerBoneBulletScript::Fields(engine::FieldVisitor& v) {
    LegendaryHitBullet::Fields(v);
    v("effectPrefab", effectPrefab);
    v("clip", clip);
}

// With more than P1 high energy it spends P2 on a strike of P3 at the touched life; the stacks
// stay spent when no enemy can act.
float FingerBoneBulletScript::ActiveEffect(ILife* target) {
    if (!BATTLE_MANAGER || !target) return 0;
    PlayerBase* player = BATTLE_MANAGER->CurrentPlayer();
    if (!player || player->Buffs.empty()) return 0;
    BuffBase* energy = HighEnergyAbove(player, ParamTag1());
    if (!energy) return 0;
    energy->AddStack(-ParamTag2());
    if (!BATTLE_MANAGER->GetRandomCanOperateEnemy(nullptr)) return 0;
    if (clip) GameObjectAudioHelper::PlayClipOneShot(this, clip);
    ShowVisual(effectPrefab, {target->CenterPos().x, 0, 0}, 2.f);
    auto attack = GetAttackModel(target, false);
    attack->Damage = ParamTag3();
    DealOwn(this, target, attack);
    return 0.5f;
}

namespace {
// An effect of the class on the touched life, in the field the template names.
template <class E>
class EffectBullet : public LegendaryHitBullet {
public:
    engine::Ref<E> effectPrefab;
    void Fields(engine::FieldVisitor& v) override {
        LegendaryHitBullet::Fields(v);
        v.Required("effectPrefab", effectPrefab);
    }
};

template <class E>
class HitPrefabBullet : public LegendaryHitBullet {
public:
    engine::Ref<E> hitPrefab;
    void Fields(engine::FieldVisitor& v) override {
        LegendaryHitBullet::Fields(v);
        v.Required("hitPrefab", hitPrefab);
    }
};

class DarkDragonScaleBulletScript : public EffectBullet<DarkDragonScaleEffectScript> {
    float ActiveEffect(ILife* target) override {
        auto* e = SpawnEffect(effectPrefab, target);
        e->setDmg(ParamTag1(), ParamTag2());
        return e->Run(0);
    }
};

// Two earth cores on the target, 1 s apart: the second falls where the target then stands.
class EarthCoreBulletScript : public EffectBullet<EarthCoreEffectScript> {
    float ActiveEffect(ILife* target) override {
        engine::StartRoutine(this, cast(engine::Ref<ILife>(target)));
        return 1.5f;
    }
    engine::Routine cast(engine::Ref<ILife> target) {
        drop(target.get());
        co_await engine::Seconds(1);
        if (target) drop(target.get());
    }
    void drop(ILife* target) {
        auto* e = SpawnEffect(effectPrefab, target);
        e->setDmg(ParamTag1());
        e->Run(0);
    }
};

// P1 fire damage carrying P2 burn stacks, one from each copy of the burn in its list.
class FireGodStoneBulletScript : public LegendaryHitBullet {
public:
    engine::Ref<BurnBuffScript> buffPrefab;
    void Fields(engine::FieldVisitor& v) override {
        LegendaryHitBullet::Fields(v);
        v.Required("buffPrefab", buffPrefab);
    }
    float ActiveEffect(ILife* target) override {
        auto attack = GetAttackModel(target, false);
        attack->Damage = ParamTag1();
        attack->AttackType = ElementTypeEnum::Fire;
        attack->Buffs = std::make_shared<BuffList>();
        for (int i = 0; i < ParamTag2(); ++i) attack->Buffs->emplace_back(buffPrefab.get());
        DealOwn(this, target, attack);
        return 0.3f;
    }
};

// P2 swords of P1 light damage, each after its own wait below 0.5 s.
class JudgementSwordBulletScript : public HitPrefabBullet<JudgementSwordEffectScript> {
    float ActiveEffect(ILife* target) override {
        float longest = 0;
        for (int i = 0; i < ParamTag2(); ++i) {
            auto* e = SpawnEffect(hitPrefab, target);
            e->setDmg(ParamTag1());
            longest = std::max(longest, e->Run(BattleServices::GameStreamOf(BATTLE_MANAGER.get()).Range(0.f, 0.5f)));
        }
        return longest;
    }
};

// Mud damage of P2 for every P1 shield of the player at every living enemy, each after its own
// wait below 0.25 s.
class ObsidianDaggerBulletScript : public LegendaryHitBullet {
public:
    engine::Ref<engine::GameObject> hitPrefab;
    void Fields(engine::FieldVisitor& v) override {
        LegendaryHitBullet::Fields(v);
        v("hitPrefab", hitPrefab);
    }
    float ActiveEffect(ILife*) override {
        if (!BATTLE_MANAGER || BATTLE_MANAGER->EnemyList().empty()) return 0;
        PlayerBase* player = BATTLE_MANAGER->CurrentPlayer();
        const int shield = player ? player->Shield : 0;
        const int damage = ParamTag1() == 0 ? 0 : shield / ParamTag1() * ParamTag2();
        for (EnemyBase* enemy : BATTLE_MANAGER->EnemyList())
            if (enemy && !enemy->IsDead) engine::StartRoutine(this, cast(engine::Ref<ILife>(enemy), damage));
        return 0.5f;
    }

private:
    engine::Routine cast(engine::Ref<ILife> enemy, int damage) {
        co_await engine::Seconds(BATTLE_MANAGER->Streams.Game.Range(0.f, 0.25f));
        if (!enemy || !BATTLE_MANAGER) co_return;
        const float x = enemy->transform()->position().x + BATTLE_MANAGER->Streams.Cosmetic.Range(-0.2f, 0.2f);
        ShowVisual(hitPrefab, {x, 0, 0}, 2.f);
        auto attack = GetAttackModel(enemy.get(), false);
        attack->AttackType = ElementTypeEnum::Mud;
        attack->HitBack = HitBackEnum::None;
        attack->Damage = damage;
        DealOwn(this, enemy.get(), attack);
    }
};

// A hammer of P1 % of each struck life's maximum hit points on a random enemy; it repeats P2 + 1
// times when its tag says so.
class ThunderHammerBulletScript : public EffectBullet<ThunderHammerEffectScript> {
    float ActiveEffect(ILife*) override {
        EnemyBase* enemy = BATTLE_MANAGER ? BATTLE_MANAGER->GetRandomCanOperateEnemy(nullptr) : nullptr;
        if (!enemy) return 0.1f;
        auto* e = SpawnEffect(effectPrefab, enemy);
        e->setDmg(ParamTag1());
        e->Run(0);
        return 0.5f;
    }

protected:
    int OnGetRepeatTimes() override { return ParamTag2() + 1; }
};

// P1 ice damage, and P2 more for each stack of the first frozen buff of the target that can act.
class TripThronBulletScript : public LegendaryHitBullet {
public:
    engine::Ref<engine::GameObject> effectPrefab;
    void Fields(engine::FieldVisitor& v) override {
        LegendaryHitBullet::Fields(v);
        v("effectPrefab", effectPrefab);
    }
    float ActiveEffect(ILife* target) override {
        if (!target) return 0.1f;
        ShowVisual(effectPrefab, {target->transform()->position().x, 0, 0}, 2.f);
        auto attack = GetAttackModel(target, false);
        attack->Damage = ParamTag1();
        attack->AttackType = ElementTypeEnum::Ice;
        attack->HitBack = HitBackEnum::None;
        for (const auto& b : target->Buffs)
            if (dynamic_cast<FrozenBuffScript*>(b.get()) && b->CanOperate()) {
                attack->Damage += b->Stack * ParamTag2();
                break;
            }
        DealOwn(this, target, attack);
        return 0.1f;
    }
};

// A sickle of P1 damage and P2 cut along the lane; one that hits nothing ends after 1.5 s, delay
// tag or not.
class WindSickleBulletScript : public HitPrefabBullet<WindSickleEffectScript> {
public:
    float SetLifeTime() override { return 1.5f; }
    float ActiveEffect(ILife* target) override {
        auto* e = SpawnEffect(hitPrefab, target);
        e->SetDmg(ParamTag1(), ParamTag2());
        return e->Run(0);
    }
};
}  // namespace

ENGINE_REGISTER_COMPONENT(DarkDragonScaleBulletScript);
ENGINE_REGISTER_COMPONENT(DragonRageBulletScript);
ENGINE_REGISTER_COMPONENT(EarthCoreBulletScript);
ENGINE_REGISTER_COMPONENT(FingerBoneBulletScript);
ENGINE_REGISTER_COMPONENT(FireGodStoneBulletScript);
ENGINE_REGISTER_COMPONENT(JudgementSwordBulletScript);
ENGINE_REGISTER_COMPONENT(ObsidianDaggerBulletScript);
ENGINE_REGISTER_COMPONENT(ThunderHammerBulletScript);
ENGINE_REGISTER_COMPONENT(TripThronBulletScript);
ENGINE_REGISTER_COMPONENT(WindDragonScaleBulletScript);
ENGINE_REGISTER_COMPONENT(WindSickleBulletScript);
