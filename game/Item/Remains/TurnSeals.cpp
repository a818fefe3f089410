// General relics that act at the turns of the battle: the start of the fight, the end of the
// firing, deaths and energy drops, round starts, enemy moves and pushes, repeat counts, deletions,
// and once inside the check.
#include <algorithm>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

#include "Buff/StatusBuffs.h"
#include "Effect/RelicEffects.h"
#include "Item/Remains/MarkerSeals.h"
#include "Item/Remains/SealBase.h"
#include "Model/Battle/BattleServices.h"
#include "Model/Enchant/EnchantBase.h"
#include "Model/Item/BulletBase.h"
#include "Model/Life/EnemyBase.h"
#include "Model/Life/PetBase.h"
#include "Model/Life/PlayerBase.h"
#include "engine/core/Fields.h"
#include "engine/core/Registry.h"
#include "engine/time/Routine.h"

namespace {
using P = InfoValue;

const ContentTable<ContentNumbers>& TurnSealRows() {
    static const ContentTable<ContentNumbers> rows = {
        {"BlameBoomSeal", {}},
        {"BurstShotSeal", {}},
        {"DoppelgangerSeal", {.Param = {2, 2, 0}, .Info = {P::P1, P::P2}}},
        {"EarthSmithSeal", {}},
        {"FrostFlowerSeal", {.Param = {20, 15, 0}, .Info = {P::P1, P::P2}}},
        {"HighTemperatureSeal", {}},
        {"IgniteSeal", {}},
        {"ImpactDrillSeal", {}},
        {"ImpactWaveSeal", {}},
        {"InterTwineSeal", {}},
        {"LowPressureSeal", {}},
        {"SoulWeaponSeal", {.Param = {3, 0, 0}, .Info = {P::P1}}},
        {"TridentSeal", {}},
        {"WeakPointSeal", {}},
        {"WindEyeSeal", {}},
        {"WinterHarvestSeal", {.Param = {120, 0, 0}, .Info = {P::P1}}},
        {"WitherSeal", {.Param = {200, 0, 0}, .Info = {P::P1}}},
    };
    return rows;
}

using TurnSeal = RowSeal<TurnSealRows>;

std::string Num(int n) { return std::to_string(n); }

// The stacks of the operable buffs of the key a life carries.
int OperableStacks(ILife* life, const std::string& key) {
    int n = 0;
    if (!life) return 0;
    for (const auto& b : life->Buffs)
        if (b && b->CanOperate() && b->buffKey == key) n += b->Stack;
    return n;
}

// A burning enemy that dies bursts for part of its burn on the enemies round it.
class BlameBoomSealScript : public TurnSeal {
public:
    engine::Ref<BuffBase> buff;
    engine::Ref<BlameBoomSealEffectScript> effectPrefab;
    int dmgUnit = 2;
    int dmgRate = 1;
    void Fields(engine::FieldVisitor& v) override {
        TurnSeal::Fields(v);
        v("buff", buff);
        v("effectPrefab", effectPrefab);
        v("dmgUnit", dmgUnit);
        v("dmgRate", dmgRate);
    }

protected:
    void OnNumberInit() override { Listen(&BattleEvents::OnEnemyDead, &BlameBoomSealScript::enemyDead); }
    std::vector<std::string> InfoArgs(bool) override { return {Num(dmgUnit), Num(dmgRate)}; }

private:
    void enemyDead(EnemyBase* enemy) {
        BuffBase* burn = BuffOr(buff, CodeName("Burn"));
        if (!Acting() || !enemy || !burn) return;
        BuffBase* carried = enemy->FindBuff(burn->buffKey);
        if (!carried) return;
        auto* boom = SpawnEffect(effectPrefab, enemy);
        boom->setDmg(GameNumbers::ToInt(static_cast<float>(carried->Stack) / static_cast<float>(dmgUnit) * static_cast<float>(dmgRate)), this);
        boom->Run(0);
    }
};

// When the fight starts the frozen stacks on the player and the enemies strike random enemies as
// ice, once per cast: one more for every active pet.
class BurstShotSealScript : public TurnSeal {
public:
    engine::Ref<engine::GameObject> effectPrefab;
    engine::Ref<BuffBase> buff;
    void Fields(engine::FieldVisitor& v) override {
        TurnSeal::Fields(v);
        v("effectPrefab", effectPrefab);
        v("buff", buff);
    }

protected:
    void OnNumberInit() override { Listen(&BattleEvents::OnFireBullet, &BurstShotSealScript::fireBullet); }
    int OnGetRepeatTimes() override {
        const int pets = BATTLE_MANAGER ? static_cast<int>(BATTLE_MANAGER->ActivePetList().size()) : 0;
        return pets > 0 ? pets + 1 : 1;
    }

private:
    void fireBullet() {
        BuffBase* frozen = BuffOr(buff, CodeName("Frozen"));
        if (!Acting() || !frozen) return;
        std::vector<EnemyBase*> enemies;
        for (EnemyBase* e : BATTLE_MANAGER->EnemyList())
            if (e && e->CanOperate()) enemies.push_back(e);
        if (enemies.empty()) return;
        int dmg = OperableStacks(BATTLE_MANAGER->CurrentPlayer(), frozen->buffKey);
        for (EnemyBase* e : enemies) dmg += OperableStacks(e, frozen->buffKey);
        if (dmg <= 0) return;
        auto& stream = BATTLE_MANAGER->Streams.Game;
        stream.Shuffle(enemies);
        const int casts = GetRepeatTimes();
        for (int i = 0; i < casts; ++i) {
            EnemyBase* target = enemies[static_cast<size_t>(stream.Range(0, static_cast<int>(enemies.size())))];
            engine::StartRoutine(this, cast(target, dmg, stream.Range(0.f, 0.5f)));
        }
    }
    engine::Routine cast(engine::Ref<EnemyBase> target, int dmg, float wait) {
        co_await engine::Seconds(wait);
        if (!target) co_return;
        ShowVisual(effectPrefab, target->CenterPos(), 2);
        co_await engine::Seconds(0.2f);
        if (target) HitAs(target.get(), ElementTypeEnum::Ice, dmg);
    }
};

// Once per run, the first time it acts: P1 copies of its bullet join the pool and P2 times 4
// exchange energy are given.
class DoppelgangerSealScript : public TurnSeal {
public:
    engine::Ref<BulletBase> bullet;
    void Fields(engine::FieldVisitor& v) override {
        TurnSeal::Fields(v);
        v("bullet", bullet);
    }
    void CheckActive() override {
        TurnSeal::CheckActive();
        if (!FirstTimeActive()) return;
        for (int i = 0; i < ParamTag1; ++i)
            if (BulletBase* added = BATTLE_MANAGER->AddBullet(bullet.get(), {}, false)) BATTLE_MANAGER->ShowAddBullet(added);
        for (int i = 0; i < ParamTag2; ++i) BATTLE_MANAGER->AddBulletExchange(4);
    }
};

// The fight starts with `energy` blacksmith energy dropped beside the player.
class EarthSmithSealScript : public TurnSeal {
public:
    engine::Ref<engine::GameObject> effectPrefab;
    int energy = 3;
    void Fields(engine::FieldVisitor& v) override {
        TurnSeal::Fields(v);
        v("effectPrefab", effectPrefab);
        v("energy", energy);
    }

protected:
    void OnNumberInit() override { Listen(&BattleEvents::OnFireBullet, &EarthSmithSealScript::fireBullet); }
    std::vector<std::string> InfoArgs(bool) override { return {Num(energy)}; }

private:
    void fireBullet() {
        if (Acting()) DropEnergyNearPlayer(effectPrefab, energy);
    }
};

// At a round start every enemy with at least P1 frozen stacks on one buff takes P2 % of its hit
// points as ice, a little later.
class FrostFlowerSealScript : public TurnSeal {
public:
    engine::Ref<engine::GameObject> effectPrefab;
    void Fields(engine::FieldVisitor& v) override {
        TurnSeal::Fields(v);
        v("effectPrefab", effectPrefab);
    }

protected:
    void OnNumberInit() override { Listen(&BattleEvents::OnRoundStart, &FrostFlowerSealScript::roundStart); }

private:
    void roundStart() {
        if (!Acting()) return;
        for (EnemyBase* enemy : BATTLE_MANAGER->EnemyList()) {
            if (!enemy || enemy->IsDead || enemy->Buffs.empty()) continue;
            for (const auto& b : enemy->Buffs)
                if (dynamic_cast<FrozenBuffScript*>(b.get()) && b->Stack >= ParamTag1)
                    engine::StartRoutine(enemy, strike(enemy, BATTLE_MANAGER->Streams.Game.Range(0.f, 0.5f)));
        }
    }
    engine::Routine strike(engine::Ref<EnemyBase> enemy, float wait) {
        engine::Ref<FrostFlowerSealScript> self(this);
        co_await engine::Seconds(wait);
        if (!enemy || !self) co_return;
        const int hp = enemy->HP;
        ShowVisual(effectPrefab, enemy->CenterPos(), 2);
        HitAs(enemy.get(), ElementTypeEnum::Ice, PercentOf(hp, ParamTag2));
    }
};

// A burning enemy that dies hands its burn to the enemy nearest to it on the lane.
class HighTemperatureSealScript : public TurnSeal {
public:
    engine::Ref<BuffBase> buffPrefab;
    void Fields(engine::FieldVisitor& v) override {
        TurnSeal::Fields(v);
        v("buffPrefab", buffPrefab);
    }

protected:
    void OnNumberInit() override { Listen(&BattleEvents::OnEnemyDead, &HighTemperatureSealScript::enemyDead); }

private:
    void enemyDead(EnemyBase* dead) {
        BuffBase* burn = BuffOr(buffPrefab, CodeName("Burn"));
        if (!Acting() || !dead || !burn) return;
        const int stacks = dead->CheckBuffStack(burn->buffKey);
        if (stacks <= 0) return;
        EnemyBase* nearest = nullptr;
        int best = 100;
        for (EnemyBase* e : BATTLE_MANAGER->EnemyList()) {
            if (!e || e->IsDead || e->LifeInstanceKey == dead->LifeInstanceKey) continue;
            const int d = std::abs(e->CurrentGrid.GridIndex - dead->CurrentGrid.GridIndex);
            if (d < best) best = d, nearest = e;
        }
        if (nearest) BATTLE_MANAGER->AddBuff(nearest, burn, stacks);
    }
};

// When the fight starts every burning enemy's burn acts once at once.
class IgniteSealScript : public TurnSeal {
public:
    engine::Ref<BuffBase> buff;
    void Fields(engine::FieldVisitor& v) override {
        TurnSeal::Fields(v);
        v("buff", buff);
    }

protected:
    void OnNumberInit() override { Listen(&BattleEvents::OnFireBullet, &IgniteSealScript::fireBullet); }

private:
    void fireBullet() {
        BuffBase* burn = BuffOr(buff, CodeName("Burn"));
        if (!Acting() || !burn) return;
        const auto enemies = BATTLE_MANAGER->GetEnemiesHasBuff(burn->buffKey);
        if (!enemies) return;
        for (EnemyBase* e : *enemies)
            if (BuffBase* carried = e ? e->FindBuff(burn->buffKey) : nullptr) carried->Active(Step::EnemyStatusRun);
    }
};

// Soon after the fight starts each enchanted magazine bullet may, by a chance of rate %, gain 1 power.
class ImpactDrillSealScript : public TurnSeal {
public:
    int rate = 40;
    void Fields(engine::FieldVisitor& v) override {
        TurnSeal::Fields(v);
        v("rate", rate);
    }

protected:
    void OnNumberInit() override { Listen(&BattleEvents::OnFireBullet, &ImpactDrillSealScript::fireBullet); }
    std::vector<std::string> InfoArgs(bool) override { return {Num(rate)}; }

private:
    void fireBullet() {
        if (Acting()) engine::StartRoutine(this, drill(BATTLE_MANAGER->Streams.Game.Range(0.f, 0.1f)));
    }
    engine::Routine drill(float wait) {
        co_await engine::Seconds(wait);
        for (const auto& bullet : CurrentMagazine()) {
            if (!bullet || bullet->WaitRemoveAtInstance() || !bullet->Template || bullet->Template->Enchants.empty()) continue;
            if (!Chance(rate)) continue;
            bullet->AddTemplatePower(1);
            bullet->AddPower(1);
        }
    }
};

// Every push of an enemy goes a cell farther, whenever the relic is held.
class ImpactWaveSealScript : public TurnSeal {
protected:
    void OnNumberInit() override { Listen(&BattleEvents::OnEnemyHitBackModifyEvent, &ImpactWaveSealScript::hitBack); }

private:
    // Held is enough: this relic's rule asks nothing of its state.
    void hitBack(EnemyBase*, int& range) { range += 1; }
};

// A physical magazine bullet that is deleted gives its damage as power to its left neighbour.
class InterTwineSealScript : public TurnSeal {
protected:
    void OnNumberInit() override { Listen(&BattleEvents::OnDeleteBullet, &InterTwineSealScript::deleteBullet); }

private:
    void deleteBullet(int index, bool) {
        if (!Acting()) return;
        const auto magazine = CurrentMagazine();
        if (index < 0 || index >= static_cast<int>(magazine.size())) return;
        BulletBase* deleted = magazine[static_cast<size_t>(index)].get();
        if (!deleted || deleted->ElementType != ElementTypeEnum::Physical || deleted->GetMagazineCol() == 0) return;
        for (const auto& b : magazine) {
            if (!b || b->WaitRemoveAtInstance() || b->GetMagazineRow() != deleted->GetMagazineRow() ||
                b->GetMagazineCol() != deleted->GetMagazineCol() - 1)
                continue;
            b->AddPower(deleted->CurrentDamage);
            b->AddTemplatePower(deleted->CurrentDamage);
            return;
        }
    }
};

// Enemies walk two cells less between moves.
class LowPressureSealScript : public TurnSeal {
protected:
    void OnNumberInit() override { Listen(&BattleEvents::OnModifyEnemyStepGrid, &LowPressureSealScript::stepGrid); }

private:
    void stepGrid(int& grids) {
        if (Acting()) grids -= 2;
    }
};

// Every enemy death gives the player P1 demon blade stacks.
class SoulWeaponSealScript : public TurnSeal {
public:
    engine::Ref<BuffBase> buff;
    void Fields(engine::FieldVisitor& v) override {
        TurnSeal::Fields(v);
        v("buff", buff);
    }

protected:
    void OnNumberInit() override { Listen(&BattleEvents::OnEnemyDead, &SoulWeaponSealScript::enemyDead); }

private:
    void enemyDead(EnemyBase*) {
        if (Acting()) BATTLE_MANAGER->AddBuff(BATTLE_MANAGER->CurrentPlayer(), BuffOr(buff, CodeName("DemonBlade")), ParamTag1);
    }
};

// Every repeat count, of bullets and relics, is one higher.
class TridentSealScript : public TurnSeal {
protected:
    void OnNumberInit() override { Listen(&BattleEvents::OnModifyRepeatTimes, &TridentSealScript::repeatTimes); }

private:
    void repeatTimes(int& times) {
        if (Acting()) times += 1;
    }
};

// A weakened enemy that dies hands its weakness to the healthiest enemy.
class WeakPointSealScript : public TurnSeal {
public:
    engine::Ref<BuffBase> buff;
    void Fields(engine::FieldVisitor& v) override {
        TurnSeal::Fields(v);
        v("buff", buff);
    }

protected:
    void OnNumberInit() override { Listen(&BattleEvents::OnEnemyDead, &WeakPointSealScript::enemyDead); }

private:
    void enemyDead(EnemyBase* dead) {
        BuffBase* weak = BuffOr(buff, CodeName("Weak"));
        if (!Acting() || !dead || !weak) return;
        const int stacks = dead->CheckBuffStack(weak->buffKey);
        if (stacks <= 0) return;
        if (ILife* healthiest = BATTLE_MANAGER->GetHighestHpEnemy()) BATTLE_MANAGER->AddBuff(healthiest, weak, stacks);
    }
};

// A pushed enemy's cut acts once for every cell of the push, 1 to 10 times.
class WindEyeSealScript : public TurnSeal {
protected:
    void OnNumberInit() override { Listen(&BattleEvents::OnBeforeEnemyHitBack, &WindEyeSealScript::beforeHitBack); }

private:
    void beforeHitBack(EnemyBase* enemy, int range) {
        if (!Acting() || !enemy || enemy->IsDead || enemy->Buffs.empty()) return;
        CutBuffScript* cut = nullptr;
        for (const auto& b : enemy->Buffs)
            if ((cut = dynamic_cast<CutBuffScript*>(b.get()))) break;
        if (cut) engine::StartRoutine(this, cuts(cut, std::clamp(range, 1, 10)));
    }
    engine::Routine cuts(engine::Ref<CutBuffScript> cut, int times) {
        for (int i = 0; i < times; ++i) {
            if (!cut) co_return;
            try {
                cut->CutActive(nullptr);
            } catch (const std::exception&) {
                // one failed cut does not stop the others
            }
            co_await engine::Seconds(0.05f);
        }
    }
};

// The pets' damage of one firing comes back at its end as an ice strike of P1 % of it.
class WinterHarvestSealScript : public TurnSeal {
public:
    engine::Ref<WinterHarvestEffectScript> effectPrefab;
    int totalDmg = 0;
    void Fields(engine::FieldVisitor& v) override {
        TurnSeal::Fields(v);
        v("effectPrefab", effectPrefab);
    }

protected:
    void OnNumberInit() override {
        Listen(&BattleEvents::OnFireFinish, &WinterHarvestSealScript::fireFinish);
        Listen(&BattleEvents::OnFireBullet, &WinterHarvestSealScript::fireBullet);
        Listen(&BattleEvents::OnAfterAttack, &WinterHarvestSealScript::afterAttack);
    }

private:
    // The sum runs whatever the relic's state; only the strike asks it to act.
    void afterAttack(ILife*, AttackModelPtr attack, AttackResultModelPtr result) {
        if (attack && attack->PetSource && result) totalDmg += result->TotalDamage;
    }
    void fireBullet() { totalDmg = 0; }
    void fireFinish(float& delay) {
        if (!Acting()) return;
        totalDmg = PercentOf(totalDmg, ParamTag1);
        if (totalDmg <= 0) return;
        if (EnemyBase* enemy = BATTLE_MANAGER->GetRandomCanOperateEnemy(nullptr)) {
            auto* harvest = SpawnEffect(effectPrefab, enemy);
            harvest->setDmg(totalDmg);
            harvest->Run(0);
        }
        delay = std::max(delay, 1.0f);
    }
};

// At a round start the weakest enemy takes P1 % of its hit points as dark.
class WitherSealScript : public TurnSeal {
public:
    engine::Ref<engine::GameObject> effectPrefab;
    void Fields(engine::FieldVisitor& v) override {
        TurnSeal::Fields(v);
        v("effectPrefab", effectPrefab);
    }

protected:
    void OnNumberInit() override { Listen(&BattleEvents::OnRoundStart, &WitherSealScript::roundStart); }

private:
    void roundStart() {
        if (!Acting()) return;
        EnemyBase* weakest = nullptr;
        for (EnemyBase* e : BATTLE_MANAGER->EnemyList())
            if (e && e->CanOperate() && (!weakest || e->HP < weakest->HP)) weakest = e;
        if (!weakest) return;
        HitAs(weakest, ElementTypeEnum::Dark, PercentOf(weakest->HP, ParamTag1));
        ShowVisual(effectPrefab, weakest->CenterPos(), 2);
    }
};

}  // namespace

// When a dead enemy's energy drop is counted it may, by a chance of rate %, drop `energy` more
// beside the player; the enemy's own drop stays.
void FortitudeSmithSealScript::OnNumberInit() {
    Listen(&BattleEvents::OnEnemyBlacksmithEnergyDrop, &FortitudeSmithSealScript::energyDrop);
}

void FortitudeSmithSealScript::energyDrop(ILife*, int&) {
    if (Acting() && Chance(rate)) DropEnergyNearPlayer(effectPrefab, energy);
}

void FortitudeSmithSealScript::Fields(engine::FieldVisitor& v) {
    MarkerSeal::Fields(v);
    v("effectPrefab", effectPrefab);
    v("rate", rate);
    v("energy", energy);
}

std::vector<std::string> FortitudeSmithSealScript::InfoArgs(bool) { return {std::to_string(rate), std::to_string(energy)}; }

ENGINE_REGISTER_COMPONENT(BlameBoomSealScript);
ENGINE_REGISTER_COMPONENT(BurstShotSealScript);
ENGINE_REGISTER_COMPONENT(DoppelgangerSealScript);
ENGINE_REGISTER_COMPONENT(EarthSmithSealScript);
ENGINE_REGISTER_COMPONENT(FortitudeSmithSealScript);
ENGINE_REGISTER_COMPONENT(FrostFlowerSealScript);
ENGINE_REGISTER_COMPONENT(HighTemperatureSealScript);
ENGINE_REGISTER_COMPONENT(IgniteSealScript);
ENGINE_REGISTER_COMPONENT(ImpactDrillSealScript);
ENGINE_REGISTER_COMPONENT(ImpactWaveSealScript);
ENGINE_REGISTER_COMPONENT(InterTwineSealScript);
ENGINE_REGISTER_COMPONENT(LowPressureSealScript);
ENGINE_REGISTER_COMPONENT(SoulWeaponSealScript);
ENGINE_REGISTER_COMPONENT(TridentSealScript);
ENGINE_REGISTER_COMPONENT(WeakPointSealScript);
ENGINE_REGISTER_COMPONENT(WindEyeSealScript);
ENGINE_REGISTER_COMPONENT(WinterHarvestSealScript);
ENGINE_REGISTER_COMPONENT(WitherSealScript);
