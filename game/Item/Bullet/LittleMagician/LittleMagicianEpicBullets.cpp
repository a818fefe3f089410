// The little magician's own Epic and Legendary bullets: the egg that hatches dragons, the mirror
// that copies its left neighbour, pets on a countdown or a hit, exchange energy, three hit effects,
// the crystal that raises mud attacks on enemies, and two that turn cut, burn and frost into damage.
#include "Item/Bullet/LittleMagician/LittleMagicianEpicBullets.h"

#include "Buff/StatusBuffs.h"
#include "Common/GameNumbers.h"
#include "Core/GameManager.h"
#include "Data/Local.h"
#include "Effect/FireBulletEffects.h"
#include "Effect/MudBulletEffects.h"
#include "Effect/WindBulletEffects.h"
#include "Enchant/Enchants.h"
#include "Item/Bullet/BulletActs.h"
#include "Model/Battle/BattleServices.h"
#include "Model/Item/BulletDataModel.h"
#include "Model/Life/EnemyBase.h"
#include "Model/Life/PetBase.h"
#include "Model/Life/PlayerBase.h"
#include "engine/core/Fields.h"
#include "engine/core/Registry.h"

const ContentTable<ContentShape>& LittleMagicianEpicBulletRows() {
    static const ContentTable<ContentShape> rows = {
        {"DragonEgg", {}},
        {"DwarfHelmet", {}},
        {"KnifeFan", {}},
        {"MagicMirror", {}},
        {"TarBucket", {}},
        {"DiamondRing", {}},
        {"FlyingBroom", {}},
        {"Meteorite", {}},
        {"MulitCrystal", {}},
        {"PermeationPower", {}},
        {"VortexBlades", {}},
    };
    return rows;
}

using BulletActs::DealOwn;
using BulletActs::DeleteItself;
using LittleMagicianEpicBullet = RowBullet<LittleMagicianEpicBulletRows>;

void DragonEggBulletScript::Fields(engine::FieldVisitor& v) {
    LittleMagicianEpicBullet::Fields(v);
    v.Required("prefab1", prefab1);
    v.Required("prefab2", prefab2);
}

void DragonEggBulletScript::onInitData(int& damage, int& hp, int& countdown) {
    LittleMagicianEpicBullet::onInitData(damage, hp, countdown);
    countdown = ParamTag1();
}

float DragonEggBulletScript::OnRunCountDown(const std::vector<BulletBase*>&) {
    for (int i = 0; i < ParamTag2(); ++i) {
        BulletBase* chosen = Chance(50) ? prefab1.get() : prefab2.get();
        if (!chosen) continue;
        BulletBase* hatched = BATTLE_MANAGER->AddBullet(chosen, {}, false);
        BATTLE_MANAGER->ShowAddBullet(chosen);
        // The hatchlings have no countdown to restart.
        if (hatched && UpgradeLevel == 1) hatched->SetTemplateUpgradeLevel(1);
    }
    WaitRemove = BulletRemoveType::All;
    DeleteItself(this);
    return 0.1f;
}

namespace {
using CountdownBullet = CountdownRowBullet<LittleMagicianEpicBulletRows>;

// Every P1 rounds P2 armoured dwarves join the player; the helmet stays.
class DwarfHelmetBulletScript : public CountdownBullet {
public:
    engine::Ref<PetBase> prefab;
    void Fields(engine::FieldVisitor& v) override {
        CountdownBullet::Fields(v);
        v.Required("prefab", prefab);
    }
    float OnRunCountDown(const std::vector<BulletBase*>&) override {
        for (int i = 0; i < ParamTag2(); ++i) BATTLE_MANAGER->AddPet(prefab.get(), 0);
        return 0.5f;
    }
};

// A fan of knives round the target: P1 wind damage and P2 cut stacks for each life it reaches.
class KnifeFanBulletScript : public LittleMagicianEpicBullet {
public:
    engine::Ref<KnifeFanEffectScript> prefab;
    void Fields(engine::FieldVisitor& v) override {
        LittleMagicianEpicBullet::Fields(v);
        v.Required("prefab", prefab);
    }
    float ActiveEffect(ILife* target) override {
        auto* e = SpawnEffect(prefab, target);
        e->setDmg(ParamTag1(), ParamTag2());
        return e->Run(0);
    }
};

// After its round it copies its left neighbour into the pool (damage, level, enchants and all; a
// plain copy can never be upgraded), then it is spent.
class MagicMirrorBulletScript : public CountdownBullet {
public:
    std::string GetInfo(bool) override {
        return FillInfo(Local::GetItemLocal(itemKey, true), {std::to_string(CountDown)});
    }
    BulletRelativeEnum GetCountdownTarget() override { return BulletRelativeEnum::SingleLeft; }
    float OnRunCountDown(const std::vector<BulletBase*>&) override {
        WaitRemove = BulletRemoveType::All;
        if (BulletBase* left = MagazineIndex != 0 ? LeftNeighbour() : nullptr) copyOf(left);
        DeleteItself(this);
        return 0.1f;
    }

protected:
    void onInitData(int& damage, int& hp, int& countdown) override {
        LittleMagicianEpicBullet::onInitData(damage, hp, countdown);
        countdown = 1;
    }

private:
    BulletBase* LeftNeighbour() const {
        const PlayerBase* player = BATTLE_MANAGER->CurrentPlayer();
        if (!player) return nullptr;
        for (const auto& b : player->Magazine)
            if (b && !b->WaitRemoveAtInstance() && b->GetMagazineRow() == GetMagazineRow() &&
                b->GetMagazineCol() == GetMagazineCol() - 1)
                return b.get();
        return nullptr;
    }
    void copyOf(BulletBase* left) {
        BulletDataModel* catalogue = GameManager::Instance().BulletData.get();
        BulletBase* original = catalogue ? catalogue->GetBullet(left->itemKey) : nullptr;
        if (!original) return;
        BulletBase* copy = BATTLE_MANAGER->AddBullet(original, {}, false);
        if (!copy) return;
        copy->TemplateCopyFrom(left->Template ? left->Template.get() : left);
        if (copy->UpgradeLevel == 0) {
            copy->SetTemplateUpgradeLevel(-1);
        } else if (copy->UpgradeLevel == 1) {
            copy->SetTemplateUpgradeLevel(1);
            copy->RefreshCountdown();
        }
        BATTLE_MANAGER->ShowAddBullet(copy);
    }
};

// A tar blast of P1 mud damage that makes the burns of the lives it reaches act at once.
class TarBucketBulletScript : public LittleMagicianEpicBullet {
public:
    engine::Ref<TarBucketEffectScript> prefab;
    void Fields(engine::FieldVisitor& v) override {
        LittleMagicianEpicBullet::Fields(v);
        v.Required("prefab", prefab);
    }
    float ActiveEffect(ILife* target) override {
        auto* e = SpawnEffect(prefab, target);
        e->setDmg(ParamTag1());
        e->Run(0);
        return 1.5f;
    }
};

// Every hit summons an ice princess; its countdown only flashes its slot and raises the zero.
class DiamondRingBulletScript : public LittleMagicianEpicBullet {
public:
    engine::Ref<PetBase> prefab;
    void Fields(engine::FieldVisitor& v) override {
        LittleMagicianEpicBullet::Fields(v);
        v.Required("prefab", prefab);
    }
    float ActiveEffect(ILife*) override { return BATTLE_MANAGER ? BATTLE_MANAGER->AddPet(prefab.get(), 0) : 0; }

protected:
    void onInitData(int& damage, int& hp, int& countdown) override {
        LittleMagicianEpicBullet::onInitData(damage, hp, countdown);
        countdown = ParamTag1();
    }
};

// Every P1 rounds, 2 x P2 exchange energy.
class FlyingBroomBulletScript : public CountdownBullet {
    float OnRunCountDown(const std::vector<BulletBase*>&) override {
        BATTLE_MANAGER->AddBulletExchange(2 * ParamTag2());
        return 0.1f;
    }
};

// A meteor of P1 fire damage falls on a random enemy, not necessarily the one touched.
class MeteoriteBulletScript : public LittleMagicianEpicBullet {
public:
    engine::Ref<MeteoriteEffectScript> prefab;
    void Fields(engine::FieldVisitor& v) override {
        LittleMagicianEpicBullet::Fields(v);
        v.Required("prefab", prefab);
    }
    int OnGetRepeatTimes() override { return 2; }
    float ActiveEffect(ILife*) override {
        if (!BATTLE_MANAGER) return 0.1f;
        const auto drawn = BATTLE_MANAGER->GetRandomCanOperateEnemy(1);
        if (drawn.empty() || !drawn.front()) return 0.1f;
        auto* e = SpawnEffect(prefab, drawn.front());
        e->setDmg(ParamTag1());
        e->Run(0);
        return 1.5f;
    }
};

// While in the pool every mud attack on an enemy deals P1 more; a deletion next to its magazine
// instance makes it load later (P2 LaterFire stacks).
class MulitCrystalBulletScript : public LittleMagicianEpicBullet {
public:
    engine::Ref<LaterFireEnchantScript> prefab;
    void Fields(engine::FieldVisitor& v) override {
        LittleMagicianEpicBullet::Fields(v);
        v.Required("prefab", prefab);
    }
    float ActiveEffect(ILife*) override { return 0; }

private:
    void OnTemplateInit() override {
        Listen(&BattleEvents::OnBeforeAttack, &MulitCrystalBulletScript::beforeAttack);
        Listen(&BattleEvents::OnDeleteBullet, &MulitCrystalBulletScript::deleteBullet);
    }
    void beforeAttack(ILife* target, AttackModifyModelPtr&, AttackModelPtr& attack) {
        if (attack && attack->AttackType == ElementTypeEnum::Mud && dynamic_cast<EnemyBase*>(target))
            attack->Damage += ParamTag1();
    }
    void deleteBullet(int index, bool) {
        if (BulletActs::DeletedNextToInstance(this, index)) AddTemplateEnchant(prefab.get(), ParamTag2());
    }
};

// Every P1 rounds each enemy's cut acts P2 times.
class PermeationPowerBulletScript : public CountdownBullet {
    float OnRunCountDown(const std::vector<BulletBase*>&) override {
        for (EnemyBase* enemy : BATTLE_MANAGER->EnemyList()) {
            if (!enemy || enemy->IsDead) continue;
            CutBuffScript* cut = nullptr;
            for (const auto& b : enemy->Buffs)
                if (auto* c = dynamic_cast<CutBuffScript*>(b.get()); c && c->Stack > 0) {
                    cut = c;
                    break;
                }
            engine::Ref<CutBuffScript> held(cut);
            for (int i = 0; i < ParamTag2() && held; ++i) held->CutActive(nullptr);
        }
        return 0.1f;
    }
};

// Passes through P1 more lives; each hit takes the target's burn and frost away and deals their
// product as physical damage. Its vortices go with the bullet.
class VortexBladesBulletScript : public LittleMagicianEpicBullet {
public:
    engine::Ref<engine::GameObject> prefab;
    void Fields(engine::FieldVisitor& v) override {
        LittleMagicianEpicBullet::Fields(v);
        v("prefab", prefab);
    }
    void OnInit() override { InstanceHpChange(ParamTag1()); }
    void OnDestroy() override {
        for (auto& vortex : vortices_)
            if (vortex) engine::Destroy(vortex.get());
        vortices_.clear();
        LittleMagicianEpicBullet::OnDestroy();
    }
    float ActiveEffect(ILife* target) override {
        if (!target) return 1.5f;
        if (prefab) vortices_.emplace_back(engine::Instantiate(prefab.get(), {target->transform()->position().x, 0, 0}));
        cast(target);
        return 1.5f;
    }

private:
    std::vector<engine::Ref<engine::GameObject>> vortices_;

    void cast(ILife* target) {
        BuffBase *burn = nullptr, *frost = nullptr;
        for (size_t i = 0; i < target->Buffs.size(); ++i) {
            BuffBase* b = target->Buffs[i].get();
            if (!b || !b->CanRemove()) continue;
            if (dynamic_cast<BurnBuffScript*>(b)) burn = b;
            else if (dynamic_cast<FrozenBuffScript*>(b)) frost = b;
        }
        const int burns = burn ? burn->Stack : 0, frosts = frost ? frost->Stack : 0;
        if (burn) target->RemoveBuff(burn);
        if (frost) target->RemoveBuff(frost);
        const int damage = burns * frosts;
        if (damage < 1 || !BATTLE_MANAGER) return;
        auto attack = std::make_shared<AttackModel>();
        attack->AttackSource = gameObject();
        attack->BulletSource = this;
        attack->AttackType = ElementTypeEnum::Physical;
        attack->Damage = damage;
        attack->HitBack = HitBackEnum::None;
        DealOwn(this, target, attack);
    }
};
}  // namespace

ENGINE_REGISTER_COMPONENT(DragonEggBulletScript);
ENGINE_REGISTER_COMPONENT(DwarfHelmetBulletScript);
ENGINE_REGISTER_COMPONENT(KnifeFanBulletScript);
ENGINE_REGISTER_COMPONENT(MagicMirrorBulletScript);
ENGINE_REGISTER_COMPONENT(TarBucketBulletScript);
ENGINE_REGISTER_COMPONENT(DiamondRingBulletScript);
ENGINE_REGISTER_COMPONENT(FlyingBroomBulletScript);
ENGINE_REGISTER_COMPONENT(MeteoriteBulletScript);
ENGINE_REGISTER_COMPONENT(MulitCrystalBulletScript);
ENGINE_REGISTER_COMPONENT(PermeationPowerBulletScript);
ENGINE_REGISTER_COMPONENT(VortexBladesBulletScript);
