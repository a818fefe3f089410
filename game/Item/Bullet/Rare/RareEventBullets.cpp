// The Rare bullets that act through battle events while their template is in the pool (each copy
// acts once per event, in the magazine or not), and the mintage, which only the electric buff counts.
#include "Item/Bullet/BulletActs.h"
#include "Item/Bullet/RowBullet.h"
#include "Model/Battle/BattleServices.h"
#include "Model/Buff/BuffBase.h"
#include "Model/Life/PlayerBase.h"
#include "engine/core/Fields.h"
#include "engine/core/Registry.h"

const ContentTable<ContentShape>& RareEventBulletRows() {
    static const ContentTable<ContentShape> rows = {
        {"Battery", {}},
        {"Candle", {}},
        {"FlashFeather", {}},
        {"LightShield", {}},
        {"Mintage", {}},
    };
    return rows;
}

namespace {
class EventBullet : public RowBullet<RareEventBulletRows> {
public:
    float ActiveEffect(ILife*) override { return 0; }

protected:
    PlayerBase* Player() const { return BATTLE_MANAGER ? BATTLE_MANAGER->CurrentPlayer() : nullptr; }
};

// P1 high energy for the player at the first round of every wave that runs a round start.
class BatteryBulletScript : public EventBullet {
public:
    engine::Ref<BuffBase> buff;
    void Fields(engine::FieldVisitor& v) override {
        EventBullet::Fields(v);
        v.Required("buff", buff);
    }

private:
    void OnTemplateInit() override { Listen(&BattleEvents::OnRoundStart, &BatteryBulletScript::roundStart); }
    void roundStart() {
        if (BATTLE_MANAGER->CurrentRound() == 0) BATTLE_MANAGER->AddBuff(Player(), buff.get(), ParamTag1());
    }
};

// Every attack that names a fire bullet as its source deals P1 more.
class CandleBulletScript : public EventBullet {
public:
    BulletRelativeEnum GetCountdownTarget() override { return BulletRelativeEnum::OnlySelf; }

private:
    void OnTemplateInit() override { Listen(&BattleEvents::OnBeforeAttack, &CandleBulletScript::beforeBulletAttack); }
    void beforeBulletAttack(ILife*, AttackModifyModelPtr&, AttackModelPtr& attack) {
        if (attack && attack->BulletSource && attack->BulletSource->ElementType == ElementTypeEnum::Fire)
            attack->Damage += ParamTag1();
    }
};

// Every light attack, whoever makes it and on whomever, is followed at once by a physical one of P1.
class FlashFeatherBulletScript : public EventBullet {
    void OnTemplateInit() override { Listen(&BattleEvents::OnBeforeAttack, &FlashFeatherBulletScript::beforeAttack); }
    void beforeAttack(ILife* target, AttackModifyModelPtr&, AttackModelPtr& attack) {
        if (!attack || attack->AttackType != ElementTypeEnum::Light || !target) return;
        auto follow = GetAttackModel(target, false);
        follow->Damage = ParamTag1();
        follow->NotBulletHit = true;
        follow->AttackType = ElementTypeEnum::Physical;
        follow->HitBack = HitBackEnum::None;
        if (BulletBase* source = attack->BulletSource.get()) source->EnchantOnHit(follow, target, nullptr, false);
        BATTLE_MANAGER->HitLife(target, follow, nullptr);
    }
};

// When the fight starts, a chance of 15 % to protect the player with P1 stacks.
class LightShieldBulletScript : public EventBullet {
public:
    engine::Ref<BuffBase> prefab;
    void Fields(engine::FieldVisitor& v) override {
        EventBullet::Fields(v);
        v.Required("prefab", prefab);
    }

private:
    void OnTemplateInit() override { Listen(&BattleEvents::OnFireBullet, &LightShieldBulletScript::fireBullet); }
    void fireBullet() {
        if (Chance(15)) BATTLE_MANAGER->AddBuff(Player(), prefab.get(), ParamTag1());
    }
};

// No rule of its own: the electric buff strikes more often for each one in the pool.
class MintageBulletScript : public EventBullet {};
}  // namespace

ENGINE_REGISTER_COMPONENT(BatteryBulletScript);
ENGINE_REGISTER_COMPONENT(CandleBulletScript);
ENGINE_REGISTER_COMPONENT(FlashFeatherBulletScript);
ENGINE_REGISTER_COMPONENT(LightShieldBulletScript);
ENGINE_REGISTER_COMPONENT(MintageBulletScript);
