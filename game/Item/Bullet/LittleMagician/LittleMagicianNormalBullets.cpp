// The little magician's own Normal bullets: a snack, a gem producer, two hits that strike again,
// the spike that strengthens its column, the oil that hastens its right neighbour and the brick
// that makes frozen lives take more from every attack.
#include "Item/Bullet/LittleMagician/LittleMagicianNormalBullets.h"

#include <algorithm>

#include "Buff/StatusBuffs.h"
#include "Core/GameManager.h"
#include "Enchant/Enchants.h"
#include "Item/Bullet/BulletActs.h"
#include "Item/Remains/MarkerSeals.h"
#include "Model/Battle/BattleServices.h"
#include "Model/Item/BulletDataModel.h"
#include "Model/Life/EnemyBase.h"
#include "Model/Life/PlayerBase.h"
#include "engine/core/Fields.h"
#include "engine/core/Registry.h"
#include "engine/tween/Tween.h"

const ContentTable<ContentShape>& LittleMagicianNormalBulletRows() {
    static const ContentTable<ContentShape> rows = {
        {"ChickenLeg", {}},
        {"CoarseOre", {}},
        {"EagleFeather", {}},
        {"GlacierSpike", {}},
        {"RockSword", {}},
        {"SnowBrick", {}},
        {"SwordOil", {}},
    };
    return rows;
}

using BulletActs::DealOwn;
using BulletActs::DeleteItself;
using LittleMagicianNormalBullet = RowBullet<LittleMagicianNormalBulletRows>;

void ChickenLegBulletScript::Fields(engine::FieldVisitor& v) {
    LittleMagicianNormalBullet::Fields(v);
    v("heal", heal);
}

void ChickenLegBulletScript::onInitData(int& damage, int& hp, int& countdown) {
    LittleMagicianNormalBullet::onInitData(damage, hp, countdown);
    countdown = 1;
}

float ChickenLegBulletScript::OnRunCountDown(const std::vector<BulletBase*>&) {
    WaitRemove = BulletRemoveType::All;
    if (PlayerBase* player = BATTLE_MANAGER ? BATTLE_MANAGER->CurrentPlayer() : nullptr) player->Heal(heal, true);
    DeleteItself(this);
    return 0.1f;
}

namespace {
using CountdownBullet = CountdownRowBullet<LittleMagicianNormalBulletRows>;

// After P1 rounds P2 random Normal gem bullets join the pool, then the ore is spent.
class CoarseOreBulletScript : public CountdownBullet {
    float OnRunCountDown(const std::vector<BulletBase*>&) override {
        WaitRemove = BulletRemoveType::All;
        BulletDataModel* catalogue = GameManager::Instance().BulletData.get();
        for (int i = 0; i < ParamTag2() && catalogue; ++i) {
            BulletBase* gem = catalogue->GetGemBullet(ItemQualityEnum::Normal);
            if (!gem) continue;
            BATTLE_MANAGER->AddBullet(gem, {}, false);
            BATTLE_MANAGER->ShowAddBullet(gem);
        }
        DeleteItself(this);
        return 0.1f;
    }
};

// Its hit calls a strike of damage x P1 on the living enemy farthest along the lane, 0.5 s later.
class EagleFeatherBulletScript : public LittleMagicianNormalBullet {
public:
    engine::Ref<engine::GameObject> hitPrefab;
    void Fields(engine::FieldVisitor& v) override {
        LittleMagicianNormalBullet::Fields(v);
        v("hitPrefab", hitPrefab);
    }
    std::string GetName() override { return LittleMagicianNormalBullet::GetName(); }
    float ActiveEffect(ILife*) override {
        if (!BATTLE_MANAGER) return 0.1f;
        std::vector<EnemyBase*> enemies = BATTLE_MANAGER->EnemyList();
        std::stable_sort(enemies.begin(), enemies.end(), [](EnemyBase* a, EnemyBase* b) {
            return a && b && a->CurrentGrid.GridIndex > b->CurrentGrid.GridIndex;
        });
        auto found = std::find_if(enemies.begin(), enemies.end(), [](EnemyBase* e) { return e && e->CanOperate(); });
        if (found == enemies.end()) return 0.1f;
        engine::Ref<EnemyBase> victim(*found);
        ShowVisual(hitPrefab, {victim->transform()->position().x, 0, 0}, 2.f);
        engine::Ref<EagleFeatherBulletScript> self(this);
        // The strike belongs to this instance: it is lost with it.
        engine::Tween::Value(this, 0.f, 1.f, 0.5f, [](float) {}).OnComplete([self, victim] {
            if (!self || !victim || !self->BATTLE_MANAGER) return;
            auto attack = self->GetAttackModel(victim.get(), false);
            attack->HitBack = HitBackEnum::None;
            attack->Damage = self->CurrentDamage * self->ParamTag1();
            attack->AttackType = ElementTypeEnum::Physical;
            attack->PlayDefaultWound = false;
            DealOwn(self.get(), victim.get(), attack);
        });
        return 0.5f;
    }
};

// The bullet of the other row in its column (and, with a pro-spike relic, its left neighbour) can
// hit P2 more lives this round.
class GlacierSpikeBulletScript : public CountdownBullet {
    float OnRunCountDown(const std::vector<BulletBase*>&) override {
        if (PlayerBase* player = BATTLE_MANAGER->CurrentPlayer()) {
            for (const auto& b : player->Magazine) {
                if (!b || b->GetMagazineCol() != GetMagazineCol() || b->ItemInstanceKey == ItemInstanceKey) continue;
                b->InstanceHpChange(ParamTag2());
                break;
            }
        }
        if (MarkedSeal<ProSpikeSealScript>(BATTLE_MANAGER.get()))
            if (BulletBase* left = BATTLE_MANAGER->FindLeftBullet(this)) left->InstanceHpChange(ParamTag2());
        return 0.1f;
    }
};

// A mud strike of P1 beside its plain hit.
class RockSwordBulletScript : public LittleMagicianNormalBullet {
public:
    engine::Ref<engine::GameObject> effectPrefab;
    void Fields(engine::FieldVisitor& v) override {
        LittleMagicianNormalBullet::Fields(v);
        v("effectPrefab", effectPrefab);
    }
    float ActiveEffect(ILife* target) override {
        if (!target || !BATTLE_MANAGER) return 0.1f;
        ShowVisual(effectPrefab, {target->transform()->position().x, 0, 0}, 2.f);
        auto attack = GetAttackModel(target, false);
        attack->Damage = ParamTag1();
        attack->AttackType = ElementTypeEnum::Mud;
        DealOwn(this, target, attack);
        return 0.1f;
    }
};

// While in the pool, every attack on a life frozen at least P1 deep deals P2 more (twice that
// with an igloo relic).
class SnowBrickBulletScript : public LittleMagicianNormalBullet {
public:
    float ActiveEffect(ILife*) override { return 0; }

private:
    void OnTemplateInit() override { Listen(&BattleEvents::OnBeforeAttack, &SnowBrickBulletScript::beforeAttack); }
    void beforeAttack(ILife* target, AttackModifyModelPtr&, AttackModelPtr& attack) {
        if (!target || !attack) return;
        for (const auto& buff : target->Buffs) {
            if (!buff || buff->Stack < ParamTag1() || !dynamic_cast<FrozenBuffScript*>(buff.get())) continue;
            const bool igloo = MarkedSeal<IglooSealScript>(BATTLE_MANAGER.get()) != nullptr;
            attack->Damage += igloo ? 2 * ParamTag2() : ParamTag2();
            return;
        }
    }
};

// Every P1 rounds its right neighbour's template gains one FasterFire stack.
class SwordOilBulletScript : public CountdownBullet {
public:
    engine::Ref<FasterFireEnchantScript> prefab;
    void Fields(engine::FieldVisitor& v) override {
        CountdownBullet::Fields(v);
        v.Required("prefab", prefab);
    }
    BulletRelativeEnum GetCountdownTarget() override { return BulletRelativeEnum::SingleRight; }
    float OnRunCountDown(const std::vector<BulletBase*>& targets) override {
        if (!targets.empty() && targets.front()) targets.front()->RunStateHolder()->AddTemplateEnchant(prefab.get(), 1);
        return 0.1f;
    }
};
}  // namespace

ENGINE_REGISTER_COMPONENT(ChickenLegBulletScript);
ENGINE_REGISTER_COMPONENT(CoarseOreBulletScript);
ENGINE_REGISTER_COMPONENT(EagleFeatherBulletScript);
ENGINE_REGISTER_COMPONENT(GlacierSpikeBulletScript);
ENGINE_REGISTER_COMPONENT(RockSwordBulletScript);
ENGINE_REGISTER_COMPONENT(SnowBrickBulletScript);
ENGINE_REGISTER_COMPONENT(SwordOilBulletScript);
