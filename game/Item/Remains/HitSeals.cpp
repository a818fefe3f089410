// General relics that change or answer single hits: more damage by element, source or the
// target's state, hits of their own beside a bullet's, buffs on the target, and the fire that
// reaches the player turned on the enemies.
#include <algorithm>
#include <string>
#include <vector>

#include "Buff/StatusBuffs.h"
#include "Common/GameNumbers.h"
#include "Common/Global.h"
#include "Effect/FireBulletEffects.h"
#include "Enchant/Enchants.h"
#include "Item/Remains/SealBase.h"
#include "Model/Battle/BattleServices.h"
#include "Model/Enchant/EnchantBase.h"
#include "Model/Item/BulletBase.h"
#include "Model/Life/EnemyBase.h"
#include "Model/Life/PlayerBase.h"
#include "engine/core/Fields.h"
#include "engine/core/Registry.h"

namespace {
using P = InfoValue;

const ContentTable<ContentNumbers>& HitSealRows() {
    static const ContentTable<ContentNumbers> rows = {
        {"ArmorBreakerSeal", {}},
        {"BeholderSeal", {.Param = {8, 0, 0}, .Info = {P::P1}}},
        {"BladeSeal", {.Param = {2, 0, 0}, .Info = {P::P1}}},
        {"BloomingSeal", {.Param = {3, 900, 2}, .Info = {P::P1, P::P2, P::P3}}},
        {"BrillianceSeal", {.Param = {2, 0, 0}, .Info = {P::P1}}},
        {"DecompositionSeal", {.Param = {3, 0, 0}, .Info = {P::P1}}},
        {"ExecuteSeal", {.Param = {15, 0, 0}, .Info = {P::P1}}},
        {"ExplosionSeal", {}},
        {"FireDragonVein", {}},
        {"HarvestSeal", {.Param = {2, 0, 0}, .Info = {P::P1}}},
        {"HeavyCrossbowSeal", {}},
        {"HotScriptureSeal", {.Param = {2, 3, 0}, .Info = {P::P1, P::P2}}},
        {"LowTemperatureSeal", {.Param = {2, 0, 0}, .Info = {P::P1}}},
        {"OldCastleSeal", {.Param = {8, 0, 0}, .Info = {P::P1}}},
        {"PocketWatchSeal", {}},
        {"PoisonedArrowSeal", {.Param = {1, 0, 0}, .Info = {P::P1}}},
        {"PrismSeal", {.Param = {1, 1, 0}, .Info = {P::P1, P::P2}}},
        {"RiderSeal", {}},
        {"SoulStoneSeal", {.Param = {1, 5, 1}, .Info = {P::P1, P::P2, P::P3}}},
    };
    return rows;
}

using HitSeal = RowSeal<HitSealRows>;

EnemyBase* AsEnemy(ILife* life) { return dynamic_cast<EnemyBase*>(life); }

// The first buff of class T the life carries, operable or not.
template <class T>
T* FirstBuff(ILife* life) {
    if (!life) return nullptr;
    for (const auto& b : life->Buffs)
        if (auto* found = dynamic_cast<T*>(b.get())) return found;
    return nullptr;
}

std::string Num(int n) { return std::to_string(n); }

// A bullet with a pierce enchant of at least limit stacks may pass on to another life.
class ArmorBreakerSealScript : public HitSeal {
public:
    int limit = 5;
    int rate = 40;
    void Fields(engine::FieldVisitor& v) override {
        HitSeal::Fields(v);
        v("limit", limit);
        v("rate", rate);
    }

protected:
    void OnNumberInit() override { Listen(&BattleEvents::OnBulletBeforeHit, &ArmorBreakerSealScript::beforeHit); }
    std::vector<std::string> InfoArgs(bool) override { return {Num(limit), Num(rate)}; }

private:
    void beforeHit(BulletBase* bullet, ILife*) {
        if (!Acting() || !bullet || !bullet->Template) return;
        const auto& enchants = bullet->Template->Enchants;
        const bool pierces = std::any_of(enchants.begin(), enchants.end(), [this](const auto& e) {
            return dynamic_cast<PierceEnchantScript*>(e.get()) && e->StackNum >= limit;
        });
        if (pierces && Chance(rate)) bullet->InstanceHpChange(1);
    }
};

// Fire bullets hit enemies that carry a debuff for P1 more.
class BeholderSealScript : public HitSeal {
protected:
    void OnNumberInit() override { Listen(&BattleEvents::OnBeforeAttack, &BeholderSealScript::beforeAttack); }

private:
    void beforeAttack(ILife* target, AttackModifyModelPtr&, AttackModelPtr& attack) {
        if (!Acting() || !attack || !attack->BulletSource) return;
        EnemyBase* enemy = AsEnemy(target);
        if (enemy && attack->BulletSource->ElementType == ElementTypeEnum::Fire && enemy->HasDebuff())
            attack->Damage += ParamTag1;
    }
};

// Cut given to an enemy comes with P1 more stacks.
class BladeSealScript : public HitSeal {
public:
    engine::Ref<BuffBase> buff;
    void Fields(engine::FieldVisitor& v) override {
        HitSeal::Fields(v);
        v("buff", buff);
    }

protected:
    void OnNumberInit() override { Listen(&BattleEvents::OnAddBuff, &BladeSealScript::addBuff); }

private:
    void addBuff(ILife*& target, BuffBase*& buffPrefab, int& stack) {
        if (!Acting() || !AsEnemy(target) || !buffPrefab) return;
        BuffBase* cut = BuffOr(buff, CodeName("Cut"));
        if (cut && buffPrefab->buffKey == cut->buffKey) stack += ParamTag1;
    }
};

// Fire on enemies deals P1 more; fire on the player is turned into P3 fire hits of P2 % of it on
// random enemies, and the player takes none of it.
class BloomingSealScript : public HitSeal {
public:
    engine::Ref<engine::GameObject> effectPrefab;
    void Fields(engine::FieldVisitor& v) override {
        HitSeal::Fields(v);
        v("effectPrefab", effectPrefab);
    }

protected:
    void OnNumberInit() override { Listen(&BattleEvents::OnBeforeAttack, &BloomingSealScript::beforeAttack); }

private:
    void beforeAttack(ILife* target, AttackModifyModelPtr&, AttackModelPtr& attack) {
        if (!Acting() || !attack || attack->AttackType != ElementTypeEnum::Fire) return;
        if (AsEnemy(target)) {
            attack->Damage += ParamTag1;
            return;
        }
        if (!dynamic_cast<PlayerBase*>(target)) return;
        const int dmg = attack->Damage;
        for (int i = 0; i < ParamTag3; ++i) {
            EnemyBase* enemy = BATTLE_MANAGER->GetRandomCanOperateEnemy(nullptr);
            if (!enemy) continue;
            ShowVisual(effectPrefab, enemy->CenterPos(), 2);
            HitAs(enemy, ElementTypeEnum::Fire, dmg * ParamTag2 / 100);
        }
        attack->Damage -= 9999999;
    }
};

// Every attack on an enemy deals P1 more.
class BrillianceSealScript : public HitSeal {
protected:
    void OnNumberInit() override { Listen(&BattleEvents::OnBeforeAttack, &BrillianceSealScript::beforeAttack); }

private:
    void beforeAttack(ILife* target, AttackModifyModelPtr&, AttackModelPtr& attack) {
        if (Acting() && attack && AsEnemy(target)) attack->Damage += ParamTag1;
    }
};

// After every bullet hit the life it hit takes P1 dark hits of the wave's number + 1.
class DecompositionSealScript : public HitSeal {
protected:
    void OnNumberInit() override { Listen(&BattleEvents::OnBulletAfterHit, &DecompositionSealScript::afterHit); }

private:
    void afterHit(BulletBase*, ILife* target) {
        if (!Acting() || !target) return;
        for (int i = 0; i < ParamTag1; ++i) HitAs(target, ElementTypeEnum::Dark, BATTLE_MANAGER->CurrentWave() + 1);
    }
};

// A battle axe may, by a chance of P1 %, first strike an enemy for all its hit points.
class ExecuteSealScript : public HitSeal {
protected:
    void OnNumberInit() override { Listen(&BattleEvents::OnBulletBeforeHit, &ExecuteSealScript::beforeHit); }

private:
    void beforeHit(BulletBase* bullet, ILife* target) {
        if (!Acting() || !AsEnemy(target) || !IsOfClass(bullet, CodeName("BattleAxeBulletScript"))) return;
        if (!Chance(ParamTag1)) return;
        auto attack = std::make_shared<AttackModel>();
        attack->AttackType = ElementTypeEnum::Physical;
        attack->Damage = target->HP;
        attack->AttackSource = gameObject();
        attack->RemainsSource = this;
        attack->BulletSource = bullet;
        attack->HitBack = HitBackEnum::None;
        bullet->EnchantOnHit(attack, target, nullptr, false);
        BATTLE_MANAGER->HitLife(target, attack, nullptr);
    }
};

// A bullet hit on a life whose first burn can act may, by a chance of rate %, set off a fire hit
// of that burn's stacks.
class ExplosionSealScript : public HitSeal {
public:
    engine::Ref<engine::GameObject> effectPrefab;
    int rate = 40;
    void Fields(engine::FieldVisitor& v) override {
        HitSeal::Fields(v);
        v("effectPrefab", effectPrefab);
        v("rate", rate);
    }

protected:
    void OnNumberInit() override { Listen(&BattleEvents::OnBeforeBulletAttack, &ExplosionSealScript::beforeBulletAttack); }
    std::vector<std::string> InfoArgs(bool) override { return {Num(rate)}; }

private:
    void beforeBulletAttack(BulletBase*, ILife* target, AttackModifyModelPtr&, AttackModelPtr&) {
        if (!Acting()) return;
        BurnBuffScript* burn = FirstBuff<BurnBuffScript>(target);
        if (!burn || !burn->CanOperate() || !Chance(rate)) return;
        ShowVisual(effectPrefab, target->transform()->position(), 1);
        HitAs(target, ElementTypeEnum::Fire, burn->Stack);
    }
};

// Dragon rage and dragon breath hit for dmg more, whatever they hit.
class FireDragonVeinScript : public HitSeal {
public:
    int dmg = 18;
    void Fields(engine::FieldVisitor& v) override {
        HitSeal::Fields(v);
        v("dmg", dmg);
    }

protected:
    void OnNumberInit() override { Listen(&BattleEvents::OnBeforeAttack, &FireDragonVeinScript::beforeAttack); }
    std::vector<std::string> InfoArgs(bool) override { return {Num(dmg)}; }

private:
    void beforeAttack(ILife*, AttackModifyModelPtr&, AttackModelPtr& attack) {
        if (!Acting() || !attack) return;
        BulletBase* bullet = attack->BulletSource.get();
        if (IsOfClass(bullet, CodeName("DragonRageBulletScript")) || IsOfClass(bullet, CodeName("DragonBreathBulletScript")))
            attack->Damage += dmg;
    }
};

// Pets hit enemies that carry a debuff for P1 more.
class HarvestSealScript : public HitSeal {
protected:
    void OnNumberInit() override { Listen(&BattleEvents::OnBeforeAttack, &HarvestSealScript::beforeAttack); }

private:
    void beforeAttack(ILife* target, AttackModifyModelPtr&, AttackModelPtr& attack) {
        if (!Acting() || !attack || !attack->PetSource) return;
        EnemyBase* enemy = AsEnemy(target);
        if (enemy && enemy->HasDebuff()) attack->Damage += ParamTag1;
    }
};

// A bullet hit on an enemy adds a physical hit of the bullet's damage scaled by how far down the
// lane the enemy stands: nearly the whole damage again at the far end, 1 at the near one.
class HeavyCrossbowSealScript : public HitSeal {
public:
    engine::Ref<engine::GameObject> effectPrefab;
    void Fields(engine::FieldVisitor& v) override {
        HitSeal::Fields(v);
        v("effectPrefab", effectPrefab);
    }

protected:
    void OnNumberInit() override { Listen(&BattleEvents::OnBulletBeforeHit, &HeavyCrossbowSealScript::beforeHit); }

private:
    void beforeHit(BulletBase* bullet, ILife* target) {
        EnemyBase* enemy = AsEnemy(target);
        if (!Acting() || !enemy || !bullet) return;
        const engine::Vector3 at{enemy->transform()->position().x, bullet->transform()->position().y, 0};
        ShowVisual(effectPrefab, at, 1);
        const float share = static_cast<float>(enemy->CurrentGrid.GridIndex) / static_cast<float>(Global::Param_MapGridNum);
        HitAs(enemy, ElementTypeEnum::Physical, std::max(1, GameNumbers::ToInt(share * static_cast<float>(bullet->CurrentDamage))));
    }
};

// Fire rings hit for P2 more per P1 enchant stacks of the pool, counted when the fight starts.
class HotScriptureSealScript : public HitSeal {
public:
    int stackCount = 0;

protected:
    void OnNumberInit() override {
        Listen(&BattleEvents::OnFireBullet, &HotScriptureSealScript::fireBullet);
        Listen(&BattleEvents::OnBeforeAttack, &HotScriptureSealScript::beforeAttack);
    }

private:
    // A running count for the hits to come: it is kept whatever the relic's state.
    void fireBullet() {
        stackCount = 0;
        for (const auto& bullet : BATTLE_MANAGER->BulletPool()) {
            if (!bullet || bullet->WaitRemoveAtTemplate()) continue;
            for (const auto& enchant : bullet->Enchants)
                if (enchant) stackCount += enchant->StackNum;
        }
    }
    void beforeAttack(ILife*, AttackModifyModelPtr&, AttackModelPtr& attack) {
        if (!Acting() || !attack || !dynamic_cast<FireRingEffectScript*>(attack->EffectSource.get())) return;
        attack->Damage += Quotient(stackCount, ParamTag1) * ParamTag2;
    }
};

// Ice on enemies deals P1 more.
class LowTemperatureSealScript : public HitSeal {
protected:
    void OnNumberInit() override { Listen(&BattleEvents::OnBeforeAttack, &LowTemperatureSealScript::beforeAttack); }

private:
    void beforeAttack(ILife* target, AttackModifyModelPtr&, AttackModelPtr& attack) {
        if (Acting() && attack && attack->AttackType == ElementTypeEnum::Ice && AsEnemy(target)) attack->Damage += ParamTag1;
    }
};

// A bat wing's hit on a weakened enemy gives the player P1 demon blade stacks per weak stack.
class OldCastleSealScript : public HitSeal {
public:
    engine::Ref<BuffBase> buff;
    void Fields(engine::FieldVisitor& v) override {
        HitSeal::Fields(v);
        v("buff", buff);
    }

protected:
    void OnNumberInit() override { Listen(&BattleEvents::OnAfterAttack, &OldCastleSealScript::afterAttack); }

private:
    void afterAttack(ILife* target, AttackModelPtr attack, AttackResultModelPtr) {
        if (!Acting() || !attack || !AsEnemy(target) || !IsOfClass(attack->BulletSource.get(), CodeName("BatWingBulletScript")))
            return;
        WeakBuffScript* weak = nullptr;
        for (const auto& b : target->Buffs)
            if (auto* w = dynamic_cast<WeakBuffScript*>(b.get()); w && w->CanOperate()) {
                weak = w;
                break;
            }
        if (!weak || weak->Stack <= 0) return;
        BATTLE_MANAGER->AddBuff(BATTLE_MANAGER->CurrentPlayer(), BuffOr(buff, CodeName("DemonBlade")), weak->Stack * ParamTag1);
    }
};

// Delayed attacks become critical, at least twice the damage.
class PocketWatchSealScript : public HitSeal {
protected:
    void OnNumberInit() override { Listen(&BattleEvents::OnBeforeAttack, &PocketWatchSealScript::beforeAttack); }

private:
    void beforeAttack(ILife*, AttackModifyModelPtr&, AttackModelPtr& attack) {
        if (!Acting() || !attack || !RemainsBase::CheckTagKey(attack->TagKey, TagKeyEnum::TagDelay)) return;
        attack->IsCirt = true;
        attack->CirtDamageRate = std::max(attack->CirtDamageRate, 2.0f);
    }
};

// Every bullet hit weakens the life it hits by P1 stacks.
class PoisonedArrowSealScript : public HitSeal {
public:
    engine::Ref<BuffBase> weakBuff;
    void Fields(engine::FieldVisitor& v) override {
        HitSeal::Fields(v);
        v("weakBuff", weakBuff);
    }

protected:
    void OnNumberInit() override { Listen(&BattleEvents::OnBulletBeforeHit, &PoisonedArrowSealScript::beforeHit); }

private:
    void beforeHit(BulletBase*, ILife* target) {
        if (Acting() && target) BATTLE_MANAGER->AddBuff(target, BuffOr(weakBuff, CodeName("Weak")), ParamTag1);
    }
};

// Light on a life other than the player is followed by a fire hit of P1 and a thunder hit of P2.
class PrismSealScript : public HitSeal {
protected:
    void OnNumberInit() override { Listen(&BattleEvents::OnAfterAttack, &PrismSealScript::afterAttack); }

private:
    void afterAttack(ILife* target, AttackModelPtr attack, AttackResultModelPtr) {
        if (!Acting() || !attack || !target || attack->AttackType != ElementTypeEnum::Light) return;
        if (dynamic_cast<PlayerBase*>(target)) return;
        HitAs(target, ElementTypeEnum::Fire, ParamTag1);
        HitAs(target, ElementTypeEnum::Thunder, ParamTag2);
    }
};

// A physical bullet first strikes an enemy for its own damage again.
class RiderSealScript : public HitSeal {
protected:
    void OnNumberInit() override { Listen(&BattleEvents::OnBeforeBulletAttack, &RiderSealScript::beforeBulletAttack); }

private:
    void beforeBulletAttack(BulletBase* bullet, ILife* target, AttackModifyModelPtr&, AttackModelPtr&) {
        if (!Acting() || !bullet || !AsEnemy(target) || bullet->ElementType != ElementTypeEnum::Physical) return;
        HitAs(target, ElementTypeEnum::Physical, bullet->CurrentDamage, true);
    }
};

// Counts the frozen enemies that die (saved); pets hit for P1, and P3 more per P2 of them.
class SoulStoneSealScript : public HitSeal {
public:
    engine::Ref<BuffBase> buff;
    void Fields(engine::FieldVisitor& v) override {
        HitSeal::Fields(v);
        v("buff", buff);
    }

protected:
    void OnNumberInit() override {
        Listen(&BattleEvents::OnEnemyDead, &SoulStoneSealScript::enemyDead);
        Listen(&BattleEvents::OnBeforeAttack, &SoulStoneSealScript::beforeAttack);
    }
    std::vector<std::string> InfoArgs(bool isTemplate) override {
        const int steps = isTemplate ? 0 : Quotient(std::max(ItemTag1, 0), ParamTag2);
        return {Num(ParamTag1), Num(ParamTag2), Num(ParamTag3), Num(steps)};
    }

private:
    void enemyDead(EnemyBase* enemy) {
        BuffBase* frozen = BuffOr(buff, CodeName("Frozen"));
        if (Acting() && enemy && frozen && enemy->CheckBuff(frozen->buffKey)) ++ItemTag1;
    }
    void beforeAttack(ILife*, AttackModifyModelPtr&, AttackModelPtr& attack) {
        if (!Acting() || !attack || !attack->PetSource) return;
        attack->Damage += ParamTag1 + Quotient(ItemTag1, ParamTag2) * ParamTag3;
    }
};

}  // namespace

ENGINE_REGISTER_COMPONENT(ArmorBreakerSealScript);
ENGINE_REGISTER_COMPONENT(BeholderSealScript);
ENGINE_REGISTER_COMPONENT(BladeSealScript);
ENGINE_REGISTER_COMPONENT(BloomingSealScript);
ENGINE_REGISTER_COMPONENT(BrillianceSealScript);
ENGINE_REGISTER_COMPONENT(DecompositionSealScript);
ENGINE_REGISTER_COMPONENT(ExecuteSealScript);
ENGINE_REGISTER_COMPONENT(ExplosionSealScript);
ENGINE_REGISTER_COMPONENT(FireDragonVeinScript);
ENGINE_REGISTER_COMPONENT(HarvestSealScript);
ENGINE_REGISTER_COMPONENT(HeavyCrossbowSealScript);
ENGINE_REGISTER_COMPONENT(HotScriptureSealScript);
ENGINE_REGISTER_COMPONENT(LowTemperatureSealScript);
ENGINE_REGISTER_COMPONENT(OldCastleSealScript);
ENGINE_REGISTER_COMPONENT(PocketWatchSealScript);
ENGINE_REGISTER_COMPONENT(PoisonedArrowSealScript);
ENGINE_REGISTER_COMPONENT(PrismSealScript);
ENGINE_REGISTER_COMPONENT(RiderSealScript);
ENGINE_REGISTER_COMPONENT(SoulStoneSealScript);
