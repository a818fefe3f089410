// General relics that protect the player: shield and protective buffs when the fight starts, more
// of every shield gain and heal, less damage in the eliminate round, and the player's shield,
// buffs and losses turned into heals or strikes on enemies.
#include <algorithm>
#include <string>
#include <vector>

#include "Buff/StatusBuffs.h"
#include "Effect/RelicEffects.h"
#include "Item/Remains/SealBase.h"
#include "Model/Battle/BattleServices.h"
#include "Model/Item/BulletBase.h"
#include "Model/Life/EnemyBase.h"
#include "Model/Life/PlayerBase.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/time/Routine.h"

namespace {
using P = InfoValue;

const ContentTable<ContentNumbers>& DefenceSealRows() {
    static const ContentTable<ContentNumbers> rows = {
        {"BucklerSeal", {}},
        {"CrusaderSeal", {.Param = {2, 0, 0}, .Info = {P::P1}}},
        {"EnhancedArmorSeal", {}},
        {"FortSeal", {}},
        {"FortitudeShieldSeal", {}},
        {"GoldMaskSeal", {.Param = {2, 1, 0}, .Info = {P::P1, P::P2}}},
        {"GroundSpikeSeal", {.Param = {50, 0, 0}, .Info = {P::P1}}},
        {"IceShieldSeal", {}},
        {"LastDogmaSeal", {.Param = {50, 1, 0}, .Info = {P::P1, P::P2}}},
        {"LifeStealSeal", {.Param = {1, 0, 0}, .Info = {P::P1}}},
        {"ScaredShieldSeal", {.Param = {10, 10, 0}, .Info = {P::P1, P::P2}}},
        {"TowerShieldSeal", {}},
        {"UnyieldingSeal", {.Param = {5, 2, 1}, .Info = {P::P1, P::P2, P::P3}}},
    };
    return rows;
}

std::string Num(int n) { return std::to_string(n); }

// What the family shares: the player and where its visuals stand.
class DefenceSeal : public RowSeal<DefenceSealRows> {
protected:
    PlayerBase* Player() const { return BATTLE_MANAGER ? BATTLE_MANAGER->CurrentPlayer() : nullptr; }
    bool IsPlayer(ILife* life) const { return life && life == Player(); }
    void ShowAtPlayer(const engine::Ref<engine::GameObject>& visual) {
        if (PlayerBase* player = Player()) ShowVisual(visual, {player->transform()->position().x, 0, 0}, 2);
    }
    bool InEliminateRound() const { return BATTLE_MANAGER->GetCurrentRoundAction() == RoundTypeEnum::EliminateRound; }
};

// A relic of the family that shows a plain visual where the player stands.
class VisualDefenceSeal : public DefenceSeal {
public:
    engine::Ref<engine::GameObject> effectPrefab;
    void Fields(engine::FieldVisitor& v) override {
        DefenceSeal::Fields(v);
        v("effectPrefab", effectPrefab);
    }
};

// The fight starts with a shield of the wave's number + 1.
class BucklerSealScript : public VisualDefenceSeal {
protected:
    void OnNumberInit() override { Listen(&BattleEvents::OnFireBullet, &BucklerSealScript::fireBullet); }

private:
    void fireBullet() {
        if (!Acting() || !Player()) return;
        ShowAtPlayer(effectPrefab);
        Player()->AddShield(BATTLE_MANAGER->CurrentWave() + 1);
    }
};

// Every shield gain and heal of the player is P1 larger.
class CrusaderSealScript : public DefenceSeal {
protected:
    void OnNumberInit() override {
        Listen(&BattleEvents::OnLifeShieldChange, &CrusaderSealScript::raise);
        Listen(&BattleEvents::OnLifeHpChange, &CrusaderSealScript::raise);
    }

private:
    void raise(ILife* target, int, int& change) {
        if (Acting() && IsPlayer(target) && change > 0) change += ParamTag1;
    }
};

// Every shield change of the player is 1 larger; the text shows its field.
class EnhancedArmorSealScript : public DefenceSeal {
public:
    int shield = 1;
    void Fields(engine::FieldVisitor& v) override {
        DefenceSeal::Fields(v);
        v("shield", shield);
    }

protected:
    void OnNumberInit() override { Listen(&BattleEvents::OnLifeShieldChange, &EnhancedArmorSealScript::shieldChange); }
    std::vector<std::string> InfoArgs(bool) override { return {Num(shield)}; }

private:
    void shieldChange(ILife* target, int, int& change) {
        if (Acting() && IsPlayer(target)) change += 1;
    }
};

// Soon after the fight starts the player gains buffNum stacks of stability.
class FortSealScript : public VisualDefenceSeal {
public:
    int buffNum = 1;
    int shieldRate = 3;  // what the stability keeps, as the text says
    engine::Ref<BuffBase> buffPrefab;
    void Fields(engine::FieldVisitor& v) override {
        VisualDefenceSeal::Fields(v);
        v("buffNum", buffNum);
        v("shieldRate", shieldRate);
        v("buffPrefab", buffPrefab);
    }

protected:
    void OnNumberInit() override { Listen(&BattleEvents::OnFireBullet, &FortSealScript::fireBullet); }
    std::vector<std::string> InfoArgs(bool) override { return {Num(buffNum), Num(shieldRate)}; }

private:
    void fireBullet() {
        if (Acting()) engine::StartRoutine(this, addBuff(BATTLE_MANAGER->Streams.Game.Range(0.f, 0.1f)));
    }
    engine::Routine addBuff(float wait) {
        co_await engine::Seconds(wait);
        PlayerBase* player = Player();
        if (!player) co_return;
        ShowAtPlayer(effectPrefab);
        BATTLE_MANAGER->AddBuff(player, BuffOr(buffPrefab, CodeName("Stable")), buffNum);
    }
};

// In the eliminate round the player takes dmgMax less, and from the wave before `wave` dmgMax2 less again.
class FortitudeShieldSealScript : public DefenceSeal {
public:
    int dmgMax = 6;
    int dmgMax2 = 12;
    int wave = 10;
    void Fields(engine::FieldVisitor& v) override {
        DefenceSeal::Fields(v);
        v("dmgMax", dmgMax);
        v("dmgMax2", dmgMax2);
        v("wave", wave);
    }

protected:
    void OnNumberInit() override { Listen(&BattleEvents::OnBeforeAttack, &FortitudeShieldSealScript::beforeAttack); }
    std::vector<std::string> InfoArgs(bool) override { return {Num(dmgMax), Num(dmgMax2), Num(wave)}; }

private:
    void beforeAttack(ILife* target, AttackModifyModelPtr&, AttackModelPtr& attack) {
        if (!Acting() || !attack || !IsPlayer(target) || !InEliminateRound()) return;
        attack->Damage -= dmgMax;
        if (BATTLE_MANAGER->CurrentWave() >= wave - 1) attack->Damage -= dmgMax2;
    }
};

// The fight starts with P2 protection per P1 legendary bullets of the pool.
class GoldMaskSealScript : public VisualDefenceSeal {
public:
    engine::Ref<BuffBase> buffPrefab;
    void Fields(engine::FieldVisitor& v) override {
        VisualDefenceSeal::Fields(v);
        v("buffPrefab", buffPrefab);
    }

protected:
    void OnNumberInit() override { Listen(&BattleEvents::OnFireBullet, &GoldMaskSealScript::fireBullet); }

private:
    void fireBullet() {
        if (!Acting() || !Player() || BATTLE_MANAGER->BulletPool().empty()) return;
        const auto& pool = BATTLE_MANAGER->BulletPool();
        const int legendary = static_cast<int>(std::count_if(pool.begin(), pool.end(), [](const auto& b) {
            return b && b->itemQuality == ItemQualityEnum::Legendary;
        }));
        const int stacks = Quotient(legendary, ParamTag1) * ParamTag2;
        if (stacks <= 0) return;
        ShowAtPlayer(effectPrefab);
        BATTLE_MANAGER->AddBuff(Player(), BuffOr(buffPrefab, CodeName("Protect")), stacks);
    }
};

// A hit the player's shield outlasts sends a mud spike of P1 % of what is left on a random enemy.
class GroundSpikeSealScript : public DefenceSeal {
public:
    engine::Ref<GroundSpikeEffectScript> prefab;
    void Fields(engine::FieldVisitor& v) override {
        DefenceSeal::Fields(v);
        v("effectPrefab", prefab);
    }

protected:
    void OnNumberInit() override { Listen(&BattleEvents::OnAfterAttack, &GroundSpikeSealScript::afterAttack); }

private:
    void afterAttack(ILife* target, AttackModelPtr, AttackResultModelPtr) {
        if (!Acting() || !IsPlayer(target) || target->Shield <= 0) return;
        const int amount = PercentOf(target->Shield, ParamTag1);
        if (amount <= 0) return;
        EnemyBase* enemy = BATTLE_MANAGER->GetRandomCanOperateEnemy(nullptr);
        if (!enemy) return;
        auto* spike = SpawnEffect(prefab, enemy);
        spike->setDmg(amount);
        spike->Run(0);
    }
};

// The fight starts with shield for every ice bullet in the magazine.
class IceShieldSealScript : public VisualDefenceSeal {
public:
    int shield = 2;
    void Fields(engine::FieldVisitor& v) override {
        VisualDefenceSeal::Fields(v);
        v("shield", shield);
    }

protected:
    void OnNumberInit() override { Listen(&BattleEvents::OnFireBullet, &IceShieldSealScript::fireBullet); }
    std::vector<std::string> InfoArgs(bool) override { return {Num(shield)}; }

private:
    void fireBullet() {
        if (!Acting() || !Player()) return;
        int count = 0;
        for (const auto& bullet : CurrentMagazine())
            if (bullet && !bullet->WaitRemoveAtInstance() && bullet->ElementType == ElementTypeEnum::Ice) ++count;
        if (count <= 0) return;
        ShowAtPlayer(effectPrefab);
        Player()->AddShield(count * shield);
    }
};

// Protection given to the player raises its maximum hit points by P2 and sends a light strike of P1 %
// of its hit points on a random enemy.
class LastDogmaSealScript : public DefenceSeal {
public:
    engine::Ref<LastDogmaEffectScript> prefab;
    void Fields(engine::FieldVisitor& v) override {
        DefenceSeal::Fields(v);
        v("effectPrefab", prefab);
    }

protected:
    void OnNumberInit() override { Listen(&BattleEvents::OnAddBuff, &LastDogmaSealScript::addBuff); }

private:
    void addBuff(ILife*& target, BuffBase*& buffPrefab, int&) {
        if (!Acting() || !IsPlayer(target) || !dynamic_cast<ProtectBuffScript*>(buffPrefab)) return;
        PlayerBase* player = Player();
        player->ChangeHpMax(ParamTag2);
        EnemyBase* enemy = BATTLE_MANAGER->GetRandomCanOperateEnemy(nullptr);
        if (!enemy) return;
        auto* strike = SpawnEffect(prefab, enemy);
        strike->setDmg(PercentOf(player->HP, ParamTag1));
        strike->Run(BATTLE_MANAGER->Streams.Game.Range(0.f, 0.5f));
    }
};

// Demon blade hits heal P1 % of their damage, and the player's demon blade acts once more at the
// round's end.
class LifeStealSealScript : public DefenceSeal {
protected:
    void OnNumberInit() override {
        Listen(&BattleEvents::OnBeforeRoundFinish, &LifeStealSealScript::beforeRoundFinish);
        Listen(&BattleEvents::OnAfterAttack, &LifeStealSealScript::afterAttack);
    }

private:
    void afterAttack(ILife*, AttackModelPtr attack, AttackResultModelPtr result) {
        if (!Acting() || !attack || !result || !Player() || !dynamic_cast<DemonBladeBuffScript*>(attack->BuffSource.get())) return;
        Player()->Heal(std::max(1, PercentOf(result->TotalDamage, ParamTag1)), true);
    }
    void beforeRoundFinish() {
        PlayerBase* player = Player();
        if (!Acting() || !player) return;
        for (const auto& b : player->Buffs)
            if (auto* blade = dynamic_cast<DemonBladeBuffScript*>(b.get()); blade && blade->CanOperate()) {
                blade->Active(Step::PlayerRun);
                return;
            }
    }
};

// In the eliminate round, with at least P1 protection, the player takes P2 less.
class ScaredShieldSealScript : public VisualDefenceSeal {
protected:
    void OnNumberInit() override { Listen(&BattleEvents::OnBeforeAttack, &ScaredShieldSealScript::beforeAttack); }

private:
    void beforeAttack(ILife* target, AttackModifyModelPtr&, AttackModelPtr& attack) {
        if (!Acting() || !attack || !IsPlayer(target) || !InEliminateRound()) return;
        const bool guarded = std::any_of(target->Buffs.begin(), target->Buffs.end(), [this](const auto& b) {
            return dynamic_cast<ProtectBuffScript*>(b.get()) && !b->WaitDestory && b->Stack >= ParamTag1;
        });
        if (!guarded) return;
        ShowAtPlayer(effectPrefab);
        engine::Log::Info("origin dmg:" + std::to_string(attack->Damage));
        attack->Damage -= ParamTag2;
        engine::Log::Info("after dmg:" + std::to_string(attack->Damage));
    }
};

// Every shield change of the player is `shield` larger; every bullet's attack, on any life, is
// dmgReduce weaker.
class TowerShieldSealScript : public DefenceSeal {
public:
    int dmgReduce = 3;
    int shield = 3;
    void Fields(engine::FieldVisitor& v) override {
        DefenceSeal::Fields(v);
        v("dmgReduce", dmgReduce);
        v("shield", shield);
    }

protected:
    void OnNumberInit() override {
        Listen(&BattleEvents::OnLifeShieldChange, &TowerShieldSealScript::shieldChange);
        Listen(&BattleEvents::OnBeforeAttack, &TowerShieldSealScript::beforeAttack);
    }
    std::vector<std::string> InfoArgs(bool) override { return {Num(dmgReduce), Num(shield)}; }

private:
    void shieldChange(ILife* target, int, int& change) {
        if (Acting() && IsPlayer(target)) change += shield;
    }
    void beforeAttack(ILife*, AttackModifyModelPtr&, AttackModelPtr& attack) {
        if (Acting() && attack && attack->BulletSource) attack->Damage -= dmgReduce;
    }
};

// A hit of at least P1 on the player heals P2 and gives P1 shield.
class UnyieldingSealScript : public VisualDefenceSeal {
protected:
    void OnNumberInit() override { Listen(&BattleEvents::OnAfterAttack, &UnyieldingSealScript::afterAttack); }

private:
    void afterAttack(ILife* target, AttackModelPtr, AttackResultModelPtr result) {
        if (!Acting() || !IsPlayer(target) || !result || result->TotalDamage < ParamTag1) return;
        ShowAtPlayer(effectPrefab);
        Player()->Heal(ParamTag2, true);
        Player()->AddShield(ParamTag1);
    }
};

}  // namespace

ENGINE_REGISTER_COMPONENT(BucklerSealScript);
ENGINE_REGISTER_COMPONENT(CrusaderSealScript);
ENGINE_REGISTER_COMPONENT(EnhancedArmorSealScript);
ENGINE_REGISTER_COMPONENT(FortSealScript);
ENGINE_REGISTER_COMPONENT(FortitudeShieldSealScript);
ENGINE_REGISTER_COMPONENT(GoldMaskSealScript);
ENGINE_REGISTER_COMPONENT(GroundSpikeSealScript);
ENGINE_REGISTER_COMPONENT(IceShieldSealScript);
ENGINE_REGISTER_COMPONENT(LastDogmaSealScript);
ENGINE_REGISTER_COMPONENT(LifeStealSealScript);
ENGINE_REGISTER_COMPONENT(ScaredShieldSealScript);
ENGINE_REGISTER_COMPONENT(TowerShieldSealScript);
ENGINE_REGISTER_COMPONENT(UnyieldingSealScript);
