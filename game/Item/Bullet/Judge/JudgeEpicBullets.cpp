// The judge's own Epic and Legendary bullets: the wand that hastens the harps, two ice effects,
// the falcon's amplifier that loads later when its neighbours are deleted, and the demon that
// echoes every strong light attack as fire.
#include "Common/CodeNames.h"
#include "Effect/IceBulletEffects.h"
#include "Enchant/Enchants.h"
#include "Item/Bullet/BulletActs.h"
#include "Item/Bullet/RowBullet.h"
#include "Life/Pet/FalconPet.h"
#include "Model/Battle/BattleServices.h"
#include "Model/Life/PlayerBase.h"
#include "engine/core/Fields.h"
#include "engine/core/Registry.h"

const ContentTable<ContentShape>& JudgeEpicBulletRows() {
    static const ContentTable<ContentShape> rows = {
        {"CommandWand", {}},
        {"FrostNuclear", {}},
        {"BoundVol", {}},
        {"ConDemon", {}},
        {"MultiCrystal", {}},
    };
    return rows;
}

namespace {
using BulletActs::DealOwn;
using JudgeEpicBullet = RowBullet<JudgeEpicBulletRows>;

// Every P1 rounds each harp of the magazine whose copied countdown is above P2 comes P2 nearer.
class CommandWandBulletScript : public CountdownRowBullet<JudgeEpicBulletRows> {
public:
    float OnRunCountDown(const std::vector<BulletBase*>&) override {
        const PlayerBase* player = BATTLE_MANAGER->CurrentPlayer();
        if (!player || player->Magazine.empty()) return 0.1f;
        for (const auto& b : player->Magazine) {
            if (!b || !IsOfClass(b.get(), CodeName("HarpBulletScript"))) continue;
            const int value = b->CurrentCountDown;
            if (value > ParamTag2()) b->ForceSetCountdown(value - ParamTag2());
        }
        return 0.1f;
    }
};

// An ice blast of P1 round the target.
class FrostNuclearBulletScript : public JudgeEpicBullet {
public:
    engine::Ref<FrostNuclearEffectScript> effectPrefab;
    void Fields(engine::FieldVisitor& v) override {
        JudgeEpicBullet::Fields(v);
        v.Required("effectPrefab", effectPrefab);
    }
    float ActiveEffect(ILife* target) override {
        auto* e = SpawnEffect(effectPrefab, target);
        e->setDamage(ParamTag1());
        return e->Run(0);
    }
};

// While in the pool every falcon strike deals P1 more; a deletion next to its magazine instance
// makes it load later (P2 LaterFire stacks).
class BoundVolBulletScript : public JudgeEpicBullet {
public:
    engine::Ref<LaterFireEnchantScript> prefab;
    void Fields(engine::FieldVisitor& v) override {
        JudgeEpicBullet::Fields(v);
        v.Required("prefab", prefab);
    }
    float ActiveEffect(ILife*) override { return 0; }

private:
    void OnTemplateInit() override {
        Listen(&BattleEvents::OnBeforeAttack, &BoundVolBulletScript::beforeAttack);
        Listen(&BattleEvents::OnDeleteBullet, &BoundVolBulletScript::deleteBullet);
    }
    void beforeAttack(ILife*, AttackModifyModelPtr&, AttackModelPtr& attack) {
        if (attack && dynamic_cast<FalconScript*>(attack->PetSource.get())) attack->Damage += ParamTag1();
    }
    void deleteBullet(int index, bool) {
        if (BulletActs::DeletedNextToInstance(this, index)) AddTemplateEnchant(prefab.get(), ParamTag2());
    }
};

// While in the pool every light attack of at least P1, whoever makes it on whomever, is echoed
// on the same life by a fire attack of the same damage, with a chance of P2 %.
class ConDemonBulletScript : public JudgeEpicBullet {
public:
    float ActiveEffect(ILife*) override { return 0; }

private:
    void OnTemplateInit() override { Listen(&BattleEvents::OnAfterAttack, &ConDemonBulletScript::afterAttack); }
    void afterAttack(ILife* target, AttackModelPtr attack, AttackResultModelPtr) {
        if (!target || !attack || attack->Damage < ParamTag1() || attack->AttackType != ElementTypeEnum::Light) return;
        if (!Chance(ParamTag2())) return;
        auto echo = GetAttackModel(target, false);
        echo->AttackType = ElementTypeEnum::Fire;
        echo->HitBack = HitBackEnum::None;
        echo->NotBulletHit = true;
        echo->Damage = attack->Damage;
        DealOwn(this, target, echo);
    }
};

// Each hit action is an ice crystal of P1 damage and P2 frozen stacks round the target, landing
// within half a second; with its repeat tag it acts P3 times a hit.
class MultiCrystalBulletScript : public JudgeEpicBullet {
public:
    engine::Ref<MultiCrystalEffectScript> effectPrefab;
    void Fields(engine::FieldVisitor& v) override {
        JudgeEpicBullet::Fields(v);
        v.Required("effectPrefab", effectPrefab);
    }
    int OnGetRepeatTimes() override { return ParamTag3(); }
    float ActiveEffect(ILife* target) override {
        auto* e = SpawnEffect(effectPrefab, target);
        e->setDamage(ParamTag1(), ParamTag2());
        return e->Run(BattleServices::GameStreamOf(BATTLE_MANAGER.get()).Range(0.f, 0.5f));
    }
};
}  // namespace

ENGINE_REGISTER_COMPONENT(CommandWandBulletScript);
ENGINE_REGISTER_COMPONENT(FrostNuclearBulletScript);
ENGINE_REGISTER_COMPONENT(BoundVolBulletScript);
ENGINE_REGISTER_COMPONENT(ConDemonBulletScript);
ENGINE_REGISTER_COMPONENT(MultiCrystalBulletScript);
