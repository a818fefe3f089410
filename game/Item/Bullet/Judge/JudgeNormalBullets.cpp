// The judge's own Normal bullets: three hit effects (light, burn, frost), chains summoned by a hit,
// the battle order that hastens its left neighbour, exchange energy, and two for the falcon: the
// book that raises its strikes and the wood that weighs in the pool but never hurts by its hits.
#include "Buff/StatusBuffs.h"
#include "Data/Local.h"
#include "Effect/FireBulletEffects.h"
#include "Effect/IceBulletEffects.h"
#include "Enchant/Enchants.h"
#include "Item/Bullet/BulletActs.h"
#include "Item/Bullet/RowBullet.h"
#include "Life/Pet/FalconPet.h"
#include "Model/Battle/BattleServices.h"
#include "Model/Life/PetBase.h"
#include "engine/core/Fields.h"
#include "engine/core/Registry.h"

const ContentTable<ContentShape>& JudgeNormalBulletRows() {
    static const ContentTable<ContentShape> rows = {
        {"BattleOrder", {}},
        {"BrightStone", {}},
        {"Chain", {}},
        {"ExpBook", {}},
        {"FireBottle", {}},
        {"FlashBrooch", {}},
        {"SnowBall", {}},
        {"YinRanWood", {}},
    };
    return rows;
}

namespace {
using BulletActs::DeleteItself;
using JudgeNormalBullet = RowBullet<JudgeNormalBulletRows>;

using CountdownBullet = CountdownRowBullet<JudgeNormalBulletRows>;

// An effect on the touched target from the template's effectPrefab.
template <class E>
class EffectBullet : public JudgeNormalBullet {
public:
    engine::Ref<E> effectPrefab;
    void Fields(engine::FieldVisitor& v) override {
        JudgeNormalBullet::Fields(v);
        v.Required("effectPrefab", effectPrefab);
    }
};

// After P1 rounds its left neighbour gains P2 FasterFire stacks, then the order is spent.
class BattleOrderBulletScript : public CountdownBullet {
public:
    engine::Ref<FasterFireEnchantScript> enchantPrefab;
    void Fields(engine::FieldVisitor& v) override {
        CountdownBullet::Fields(v);
        v.Required("enchantPrefab", enchantPrefab);
    }
    BulletRelativeEnum GetCountdownTarget() override { return BulletRelativeEnum::SingleLeft; }
    float OnRunCountDown(const std::vector<BulletBase*>& targets) override {
        if (!targets.empty() && targets.front()) targets.front()->AddTemplateEnchant(enchantPrefab.get(), ParamTag2());
        WaitRemove = BulletRemoveType::All;
        DeleteItself(this);
        return 0.1f;
    }
};

// A big blast of P1 light damage round the target.
class BrightStoneBulletScript : public EffectBullet<BrightStoneEffectScript> {
    float ActiveEffect(ILife* target) override {
        auto* e = SpawnEffect(effectPrefab, target);
        e->setDmg(ParamTag1());
        e->Run(0);
        return 0.7f;
    }
};

// Every hit brings P1 chain pets.
class ChainBulletScript : public JudgeNormalBullet {
public:
    engine::Ref<PetBase> pet;
    void Fields(engine::FieldVisitor& v) override {
        JudgeNormalBullet::Fields(v);
        v.Required("pet", pet);
    }
    float ActiveEffect(ILife*) override {
        for (int i = 0; i < ParamTag1() && BATTLE_MANAGER; ++i) BATTLE_MANAGER->AddPet(pet.get(), 0);
        return 0.1f;
    }
};

// While in the pool every falcon strike deals P1 more.
class ExpBookBulletScript : public JudgeNormalBullet {
public:
    float ActiveEffect(ILife*) override { return 0; }

private:
    void OnTemplateInit() override { Listen(&BattleEvents::OnBeforeAttack, &ExpBookBulletScript::beforeAttack); }
    void beforeAttack(ILife*, AttackModifyModelPtr&, AttackModelPtr& attack) {
        if (attack && dynamic_cast<FalconScript*>(attack->PetSource.get())) attack->Damage += ParamTag1();
    }
};

// P1 burn stacks on every life of a big area round the target.
class FireBottleBulletScript : public EffectBullet<FireBottleEffectScript> {
    float ActiveEffect(ILife* target) override {
        auto* e = SpawnEffect(effectPrefab, target);
        e->setStack(ParamTag1());
        e->Run(0);
        return 0.1f;
    }
};

// Every P1 rounds, 2 x P2 exchange energy; the brooch stays.
class FlashBroochBulletScript : public CountdownBullet {
    float OnRunCountDown(const std::vector<BulletBase*>&) override {
        BATTLE_MANAGER->AddBulletExchange(2 * ParamTag2());
        return 0.1f;
    }
};

// P1 frozen stacks on every life of a big area round the target.
class SnowBallBulletScript : public EffectBullet<SnowBallEffectScript> {
    float ActiveEffect(ILife* target) override {
        auto* e = SpawnEffect(effectPrefab, target);
        e->setStack(ParamTag1());
        e->Run(0);
        return 0.1f;
    }
};

// Its damage weighs in the pool (the falcon sums it) while each wood in the pool takes P1 off the
// hits of every wood.
class YinRanWoodBulletScript : public JudgeNormalBullet {
public:
    float ActiveEffect(ILife*) override { return 0; }
    std::string GetInfo(bool) override {
        return FillInfo(Local::GetItemLocal(itemKey, true), {std::to_string(ParamTag1())});
    }

private:
    void OnTemplateInit() override { Listen(&BattleEvents::OnBeforeAttack, &YinRanWoodBulletScript::beforeAttack); }
    void beforeAttack(ILife*, AttackModifyModelPtr&, AttackModelPtr& attack) {
        if (attack && attack->BulletSource && attack->BulletSource->itemKey == itemKey) attack->Damage -= ParamTag1();
    }
};
}  // namespace

ENGINE_REGISTER_COMPONENT(BattleOrderBulletScript);
ENGINE_REGISTER_COMPONENT(BrightStoneBulletScript);
ENGINE_REGISTER_COMPONENT(ChainBulletScript);
ENGINE_REGISTER_COMPONENT(ExpBookBulletScript);
ENGINE_REGISTER_COMPONENT(FireBottleBulletScript);
ENGINE_REGISTER_COMPONENT(FlashBroochBulletScript);
ENGINE_REGISTER_COMPONENT(SnowBallBulletScript);
ENGINE_REGISTER_COMPONENT(YinRanWoodBulletScript);
