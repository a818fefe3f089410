// The judge's own Rare bullets: the eagle claw that follows falcon strikes, the spatula that adds a
// share of the target's hit points to two item bullets' hits, the windmill that sets chain and bow
// pets off, and five countdowns: rare gems, delete charges, first-row power, a hastened bullet in
// the other row and a shackled left neighbour.
#include <algorithm>
#include <cmath>

#include "Common/CodeNames.h"
#include "Common/GameNumbers.h"
#include "Core/GameManager.h"
#include "Enchant/Enchants.h"
#include "Item/Bullet/BulletActs.h"
#include "Item/Bullet/RowBullet.h"
#include "Life/Pet/AreaPets.h"
#include "Life/Pet/FalconPet.h"
#include "Model/Battle/BattleServices.h"
#include "Model/Item/BulletDataModel.h"
#include "Model/Life/PlayerBase.h"
#include "engine/core/Fields.h"
#include "engine/core/Registry.h"

const ContentTable<ContentShape>& JudgeRareBulletRows() {
    static const ContentTable<ContentShape> rows = {
        {"EagleClaw", {}},
        {"FrostChest", {}},
        {"LeftWheelNest", {}},
        {"Shackle", {}},
        {"Spatula", {}},
        {"Stove", {}},
        {"TeleScope", {}},
        {"Windmill", {}},
    };
    return rows;
}

namespace {
using BulletActs::DealOwn;
using BulletActs::DeleteItself;
using JudgeRareBullet = RowBullet<JudgeRareBulletRows>;

using CountdownBullet = CountdownRowBullet<JudgeRareBulletRows>;

// A falcon strike calls, with a chance of P1 %, a fire and an ice strike of P2 on the enemy with
// the most hit points.
class EagleClawBulletScript : public JudgeRareBullet {
public:
    engine::Ref<engine::GameObject> prefab;
    void Fields(engine::FieldVisitor& v) override {
        JudgeRareBullet::Fields(v);
        v("prefab", prefab);
    }
    float ActiveEffect(ILife*) override { return 0; }

private:
    void OnTemplateInit() override { Listen(&BattleEvents::OnAfterAttack, &EagleClawBulletScript::afterAttack); }
    void afterAttack(ILife*, AttackModelPtr attack, AttackResultModelPtr) {
        if (!attack || !dynamic_cast<FalconScript*>(attack->PetSource.get())) return;
        if (!Chance(ParamTag1())) return;
        ILife* victim = BATTLE_MANAGER->GetHighestHpEnemy();
        if (!victim) return;
        // The claw's turn is only a look.
        ShowVisual(prefab, victim->CenterPos(), 2.f, static_cast<float>(BATTLE_MANAGER->Streams.Cosmetic.Range(0, 360)));
        engine::Ref<ILife> held(victim);
        for (ElementTypeEnum element : {ElementTypeEnum::Fire, ElementTypeEnum::Ice}) {
            if (!held) return;
            auto strike = GetAttackModel(held.get(), false);
            strike->AttackType = element;
            strike->Damage = ParamTag2();
            strike->HitBack = HitBackEnum::None;
            strike->NotBulletHit = true;
            DealOwn(this, held.get(), strike);
        }
    }
};

// After P1 rounds P2 random Rare gem bullets join the pool, then the chest is spent.
class FrostChestBulletScript : public CountdownBullet {
    float OnRunCountDown(const std::vector<BulletBase*>&) override {
        BulletDataModel* catalogue = GameManager::Instance().BulletData.get();
        for (int i = 0; i < ParamTag2() && catalogue; ++i) {
            BulletBase* gem = catalogue->GetGemBullet(ItemQualityEnum::Rare);
            if (!gem) continue;
            BATTLE_MANAGER->AddBullet(gem, {}, false);
            BATTLE_MANAGER->ShowAddBullet(gem);
        }
        WaitRemove = BulletRemoveType::All;
        DeleteItself(this);
        return 0.1f;
    }
};

// Every P1 rounds each bullet of the first row gains P2 power, this round and for good.
class LeftWheelNestBulletScript : public CountdownBullet {
    float OnRunCountDown(const std::vector<BulletBase*>&) override {
        const PlayerBase* player = BATTLE_MANAGER->CurrentPlayer();
        if (!player || player->Magazine.empty()) return 0;
        for (const auto& b : player->Magazine) {
            if (!b || b->GetMagazineRow() != 0) continue;
            b->AddPower(ParamTag2());
            b->AddTemplatePower(ParamTag2());
        }
        return 0.1f;
    }
};

// After P1 rounds its left neighbour gains P2 LaterFire stacks and, when plain, can never be
// upgraded; then the shackle is spent.
class ShackleBulletScript : public CountdownBullet {
public:
    engine::Ref<LaterFireEnchantScript> enchant;
    void Fields(engine::FieldVisitor& v) override {
        CountdownBullet::Fields(v);
        v.Required("enchant", enchant);
    }
    BulletRelativeEnum GetCountdownTarget() override { return BulletRelativeEnum::SingleLeft; }
    float OnRunCountDown(const std::vector<BulletBase*>& targets) override {
        if (!targets.empty() && targets.front()) {
            BulletBase* left = targets.front();
            left->AddTemplateEnchant(enchant.get(), ParamTag2());
            if (left->UpgradeLevel == 0) left->SetTemplateUpgradeLevel(-1);
        }
        WaitRemove = BulletRemoveType::All;
        DeleteItself(this);
        return 0.1f;
    }
};

// While in the pool every hit of a fire snake or a frozen nova adds a physical strike of P1 % of
// the target's maximum hit points, at least 1.
class SpatulaBulletScript : public JudgeRareBullet {
public:
    float ActiveEffect(ILife*) override { return 0; }

private:
    void OnTemplateInit() override { Listen(&BattleEvents::OnBulletBeforeHit, &SpatulaBulletScript::bulletHit); }
    void bulletHit(BulletBase* bullet, ILife* target) {
        if (!bullet || !target) return;
        if (!IsOfClass(bullet, CodeName("FireSnakeBulletScript")) && !IsOfClass(bullet, CodeName("FrozenNovaBulletScript")))
            return;
        auto attack = std::make_shared<AttackModel>();
        attack->AttackSource = gameObject();
        attack->BulletSource = this;
        attack->AttackType = ElementTypeEnum::Physical;
        attack->Damage = std::max(1, GameNumbers::ToInt(static_cast<float>(target->HPMax * ParamTag1()) / 100.f));
        attack->NotBulletHit = true;
        BATTLE_MANAGER->HitLife(target, attack, nullptr);
    }
};

// Every P1 rounds, P2 delete charges; the stove stays.
class StoveBulletScript : public CountdownBullet {
    float OnRunCountDown(const std::vector<BulletBase*>&) override {
        BATTLE_MANAGER->AddDeleteTimes(ParamTag2(), nullptr);
        return 0.1f;
    }
};

// Every P1 rounds the bullet of the other row in its column gains P2 FasterFire stacks.
class TeleScopeBulletScript : public CountdownBullet {
public:
    engine::Ref<FasterFireEnchantScript> enchant;
    void Fields(engine::FieldVisitor& v) override {
        CountdownBullet::Fields(v);
        v.Required("enchant", enchant);
    }
    float OnRunCountDown(const std::vector<BulletBase*>&) override {
        if (BulletBase* other = BATTLE_MANAGER->FindSameColBullet(this)) other->AddTemplateEnchant(enchant.get(), ParamTag2());
        return 0.1f;
    }
};

// Its hit sets off at once every chain and ice bow pet within 3 along the lane of the target.
class WindmillBulletScript : public JudgeRareBullet {
public:
    engine::Ref<engine::GameObject> effectPrefab;
    void Fields(engine::FieldVisitor& v) override {
        JudgeRareBullet::Fields(v);
        v("effectPrefab", effectPrefab);
    }
    float ActiveEffect(ILife* target) override {
        if (!target || !BATTLE_MANAGER) return 0.1f;
        const float x = target->CenterPos().x;
        ShowVisual(effectPrefab, {x, 0, 0}, 2.f);
        for (PetBase* pet : BATTLE_MANAGER->ActivePetList()) {
            if (!pet || (!dynamic_cast<IceBowScript*>(pet) && !dynamic_cast<ChainScript*>(pet))) continue;
            if (std::abs(pet->transform()->position().x - x) <= 3.0f) pet->ForceAction();
        }
        return 0.1f;
    }
};
}  // namespace

ENGINE_REGISTER_COMPONENT(EagleClawBulletScript);
ENGINE_REGISTER_COMPONENT(FrostChestBulletScript);
ENGINE_REGISTER_COMPONENT(LeftWheelNestBulletScript);
ENGINE_REGISTER_COMPONENT(ShackleBulletScript);
ENGINE_REGISTER_COMPONENT(SpatulaBulletScript);
ENGINE_REGISTER_COMPONENT(StoveBulletScript);
ENGINE_REGISTER_COMPONENT(TeleScopeBulletScript);
ENGINE_REGISTER_COMPONENT(WindmillBulletScript);
