// The little magician's own Rare bullets: two hits (a deeper burn, an ice-and-fire blast), three
// countdowns (a pressure bottle for the left neighbour, the sleeping dragon egg, delete charges)
// and two that act from the pool (rune swords answering every countdown zero, the turtle shell).
#include "Item/Bullet/LittleMagician/LittleMagicianRareBullets.h"

#include "Buff/StatusBuffs.h"
#include "Core/GameManager.h"
#include "Effect/IceBulletEffects.h"
#include "Effect/OlderBulletEffects.h"
#include "Enchant/Enchants.h"
#include "Item/Bullet/BulletActs.h"
#include "Item/Bullet/LittleMagician/LittleMagicianEpicBullets.h"
#include "Model/Battle/BattleServices.h"
#include "Model/Item/BulletDataModel.h"
#include "Model/Life/EnemyBase.h"
#include "Model/Life/PlayerBase.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"

const ContentTable<ContentShape>& LittleMagicianRareBulletRows() {
    static const ContentTable<ContentShape> rows = {
        {"DragonDung", {}},
        {"IceFire", {}},
        {"PressureBottle", {}},
        {"RuneSword", {}},
        {"SleepDragonEgg", {}},
        {"SunStone", {}},
        {"TurtleShell", {}},
    };
    return rows;
}

using BulletActs::DealOwn;
using BulletActs::DeleteItself;
using LittleMagicianRareBullet = RowBullet<LittleMagicianRareBulletRows>;

void SleepDragonEggBulletScript::Fields(engine::FieldVisitor& v) {
    LittleMagicianRareBullet::Fields(v);
    v("prefab1", prefab1);
    v.Required("prefab2", prefab2);
}

void SleepDragonEggBulletScript::onInitData(int& damage, int& hp, int& countdown) {
    LittleMagicianRareBullet::onInitData(damage, hp, countdown);
    countdown = ParamTag1();
}

float SleepDragonEggBulletScript::OnRunCountDown(const std::vector<BulletBase*>&) {
    BulletBase* sleeping = prefab1.get();
    if (!sleeping)
        if (BulletDataModel* catalogue = GameManager::Instance().BulletData.get()) sleeping = catalogue->GetBullet(itemKey);
    bool capped = false;
    for (int i = 0; i < ParamTag2(); ++i) {
        const bool asleep = Chance(50);
        BulletBase* chosen = asleep ? sleeping : static_cast<BulletBase*>(prefab2.get());
        if (!chosen) continue;
        if (asleep) {
            int standing = 0;
            for (const auto& b : BATTLE_MANAGER->BulletPool())
                if (b && !b->WaitRemoveAtTemplate() && dynamic_cast<SleepDragonEggBulletScript*>(b.get())) ++standing;
            if (standing >= kMaxSleepingEggs) {
                if (!capped)
                    engine::Log::Info("A sleeping dragon egg hatches no more sleeping eggs: " +
                                      std::to_string(kMaxSleepingEggs) + " stand in the pool");
                capped = true;
                continue;
            }
        }
        BulletBase* hatched = BATTLE_MANAGER->AddBullet(chosen, {}, false);
        BATTLE_MANAGER->ShowAddBullet(chosen);
        if (hatched && UpgradeLevel == 1) {
            hatched->SetTemplateUpgradeLevel(1);
            hatched->RefreshCountdown();
        }
    }
    WaitRemove = BulletRemoveType::All;
    DeleteItself(this);
    return 0.1f;
}

namespace {
using CountdownBullet = CountdownRowBullet<LittleMagicianRareBulletRows>;

// On a burning enemy its hit first strikes for the burn's stacks.
class DragonDungBulletScript : public LittleMagicianRareBullet {
public:
    engine::Ref<engine::GameObject> effectPrefab;
    void Fields(engine::FieldVisitor& v) override {
        LittleMagicianRareBullet::Fields(v);
        v("effectPrefab", effectPrefab);
    }
    float ActiveEffect(ILife* target) override {
        if (!target || !BATTLE_MANAGER) return 0.1f;
        BurnBuffScript* burn = nullptr;
        for (const auto& b : target->Buffs)
            if (auto* found = dynamic_cast<BurnBuffScript*>(b.get()); found && !found->WaitDestory) {
                burn = found;
                break;
            }
        if (!burn) return 0.1f;
        ShowVisual(effectPrefab, {target->transform()->position().x, 0, 0}, 2.f);
        auto attack = GetAttackModel(target, false);
        attack->Damage = burn->Stack;
        DealOwn(this, target, attack);
        return 0.1f;
    }
};

// An ice-and-fire blast: P1 fire and P2 ice damage, P3 more times on a burning life.
class IceFireBulletScript : public LittleMagicianRareBullet {
public:
    engine::Ref<IceFireEffectScript> effectPrefab;
    void Fields(engine::FieldVisitor& v) override {
        LittleMagicianRareBullet::Fields(v);
        v.Required("effectPrefab", effectPrefab);
    }
    float ActiveEffect(ILife* target) override {
        auto* e = SpawnEffect(effectPrefab, target);
        e->SetDmg(ParamTag1(), ParamTag2(), ParamTag3());
        return e->Run(0);
    }
};

// After P1 rounds its left neighbour gains P2 Impact stacks and P3 power (this shot and for
// good), then the bottle is spent.
class PressureBottleBulletScript : public CountdownBullet {
public:
    engine::Ref<ImpactEnchantScript> impactPrefab;
    void Fields(engine::FieldVisitor& v) override {
        CountdownBullet::Fields(v);
        v.Required("impactPrefab", impactPrefab);
    }
    BulletRelativeEnum GetCountdownTarget() override { return BulletRelativeEnum::SingleLeft; }
    float OnRunCountDown(const std::vector<BulletBase*>& targets) override {
        if (!targets.empty() && targets.front()) {
            BulletBase* left = targets.front();
            left->AddTemplateEnchant(impactPrefab.get(), ParamTag2());
            left->AddPower(ParamTag3());
            left->AddTemplatePower(ParamTag3());
        }
        WaitRemove = BulletRemoveType::All;
        DeleteItself(this);
        return 0.1f;
    }
};

// While in the pool, every countdown that reaches zero sends an ice strike of P1 at a random enemy.
class RuneSwordBulletScript : public LittleMagicianRareBullet {
public:
    engine::Ref<RuneSwordEffectScript> prefab;
    void Fields(engine::FieldVisitor& v) override {
        LittleMagicianRareBullet::Fields(v);
        v.Required("prefab", prefab);
    }
    float ActiveEffect(ILife*) override { return 0; }

private:
    void OnTemplateInit() override { Listen(&BattleEvents::OnBulletCDZero, &RuneSwordBulletScript::bulletZero); }
    void bulletZero(BulletBase*) {
        if (BATTLE_MANAGER->EnemyList().empty()) return;
        EnemyBase* victim = BATTLE_MANAGER->GetRandomCanOperateEnemy(static_cast<ILife*>(nullptr));
        if (!victim) return;
        auto* e = SpawnEffect(prefab, victim);
        e->setDmg(ParamTag1());
        e->Run(0);
    }
};

// Every P1 rounds, P2 delete charges; the stone stays.
class SunStoneBulletScript : public CountdownBullet {
    float OnRunCountDown(const std::vector<BulletBase*>&) override {
        BATTLE_MANAGER->AddDeleteTimes(ParamTag2(), nullptr);
        return 0.1f;
    }
};

// While in the pool, every attack on the player in the last round of a wave deals P1 less.
class TurtleShellBulletScript : public LittleMagicianRareBullet {
public:
    float ActiveEffect(ILife*) override { return 0; }

private:
    void OnTemplateInit() override { Listen(&BattleEvents::OnBeforeAttack, &TurtleShellBulletScript::beforeAttack); }
    void beforeAttack(ILife* target, AttackModifyModelPtr&, AttackModelPtr& attack) {
        if (!attack || !dynamic_cast<PlayerBase*>(target)) return;
        if (BATTLE_MANAGER->CurrentRound() == BATTLE_MANAGER->CurrentWaveRoundCount() - 1) attack->Damage -= ParamTag1();
    }
};
}  // namespace

ENGINE_REGISTER_COMPONENT(DragonDungBulletScript);
ENGINE_REGISTER_COMPONENT(IceFireBulletScript);
ENGINE_REGISTER_COMPONENT(PressureBottleBulletScript);
ENGINE_REGISTER_COMPONENT(RuneSwordBulletScript);
ENGINE_REGISTER_COMPONENT(SleepDragonEggBulletScript);
ENGINE_REGISTER_COMPONENT(SunStoneBulletScript);
ENGINE_REGISTER_COMPONENT(TurtleShellBulletScript);
