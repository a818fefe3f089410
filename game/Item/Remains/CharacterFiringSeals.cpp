// Character relics that act when the magazine is used: at the start of the fight, when a
// magazine bullet's countdown runs out, and when the firing has finished.
#include <algorithm>
#include <string>
#include <vector>

#include "Buff/StatusBuffs.h"
#include "Core/GameManager.h"
#include "Effect/FireBulletEffects.h"
#include "Enchant/Enchants.h"
#include "Item/Remains/MarkerSeals.h"
#include "Item/Remains/SealBase.h"
#include "Model/Battle/BattleServices.h"
#include "Model/Effect/RangeEnum.h"
#include "Model/Enchant/EnchantBase.h"
#include "Model/Item/BulletBase.h"
#include "Model/Item/BulletDataModel.h"
#include "Model/Life/EnemyBase.h"
#include "Model/Life/PetBase.h"
#include "Model/Life/PlayerBase.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/time/Routine.h"

namespace {
using P = InfoValue;

// Ties relics to the battle's events: each class subscribes its handlers in OnNumberInit, and the
// battle then drives them. Handlers test Acting() before they change anything in the fight, and
// take their amounts from ParamTag1 and ParamTag2, whose starting values stand in the table below.
// Effects that should land a little later run as routines, with a short random wait drawn from the
// battle's game stream. Two relics prepare state when the fight starts, a marked enemy and a stack
// total, and read it back on every later attack. Others keep a count in ItemTag1, which is cleared
// once it has been used up.
const ContentTable<ContentNumbers>& FiringSealRows() {
    // Built on the first call and shared by every later one. The first two Param entries are the
    // P1 and P2 of the class comments; an empty row belongs to a relic that uses no numbers.
    static const ContentTable<ContentNumbers> rows = {
        {"AggregationSeal", {.Param = {40, 2, 0}, .Info = {P::P1, P::P2}}},
        {"AutoGrillSeal", {}},
        {"BatteryPackSeal", {.Param = {5, 4, 0}, .Info = {P::P1, P::P2}}},
        {"BlastChargedSeal", {.Param = {5, 1, 0}, .Info = {P::P1, P::P2}}},
        {"BlizzardSeal", {.Param = {1, 1, 0}, .Info = {P::P1, P::P2}}},
        {"BolasSeal", {.Param = {20, 5, 0}, .Info = {P::P1, P::P2}}},
        {"CreationPillarSeal", {.Param = {10, 0, 0}, .Info = {P::P1}}},
        {"CrescendoSeal", {.Param = {1, 0, 0}, .Info = {P::P1}}},
        {"DeathMarkerSeal", {.Param = {3, 0, 0}, .Info = {P::P1}}},
        {"ElementRice", {}},
        {"EnergyCoreSeal", {.Param = {3, 5, 0}, .Info = {P::P1, P::P2}}},
    };
    return rows;
}

using FiringSeal = RowSeal<FiringSealRows>;

// A wait drawn from the battle's game stream.
float Jitter(BattleServices* battle, float upTo) { return BattleServices::GameStreamOf(battle).Range(0.f, upTo); }

// Enemies that carry no buff at all may, by a chance of P1 %, take P2 frozen, burn and cut.
class AggregationSealScript : public FiringSeal {
public:
    engine::Ref<engine::GameObject> effectPrefab;
    engine::Ref<BuffBase> FrozenBuff, BurnBuff, CutBuff;
    void Fields(engine::FieldVisitor& v) override {
        FiringSeal::Fields(v);
        v("effectPrefab", effectPrefab);
        v("FrozenBuff", FrozenBuff);
        v("BurnBuff", BurnBuff);
        v("CutBuff", CutBuff);
    }

protected:
    void OnNumberInit() override { Listen(&BattleEvents::OnFireBullet, &AggregationSealScript::fireBullet); }

private:
    void fireBullet() {
        if (!Acting()) return;
        // The three buffs are looked up once, before the loop; one that cannot be found is left
        // out below while the others are still given.
        BuffBase* frozen = BuffOr(FrozenBuff, CodeName("Frozen"));
        BuffBase* burn = BuffOr(BurnBuff, CodeName("Burn"));
        BuffBase* cut = BuffOr(CutBuff, CodeName("Cut"));
        for (EnemyBase* enemy : BATTLE_MANAGER->EnemyList()) {
            // The order of the tests matters: the chance is rolled only for a living enemy without
            // buffs. One roll decides for all three buffs together, so with 40 and 2 an enemy has
            // a 40 % chance to take 2 stacks of each and otherwise gets none.
            if (!enemy || enemy->IsDead || !enemy->Buffs.empty() || !Chance(ParamTag1)) continue;
            ShowVisual(effectPrefab, enemy->CenterPos(), 3);
            for (BuffBase* buff : {frozen, burn, cut})
                if (buff) BATTLE_MANAGER->AddBuff(enemy, buff, ParamTag2);
        }
    }
};

// A chicken leg whose countdown runs out brings another chicken leg into the pool.
class AutoGrillSealScript : public FiringSeal {
public:
    engine::Ref<BulletBase> bullet;
    void Fields(engine::FieldVisitor& v) override {
        FiringSeal::Fields(v);
        v("bullet", bullet);
    }

protected:
    void OnNumberInit() override { Listen(&BattleEvents::OnBulletCDZero, &AutoGrillSealScript::cdZero); }

private:
    void cdZero(BulletBase* instance) {
        // The countdown event comes for any bullet, so the class test keeps other bullets from
        // adding one. What joins the pool is the bullet set in the field, not a copy of the
        // instance that ran out.
        if (!Acting() || !bullet || !IsOfClass(instance, CodeName("ChickenLegBulletScript"))) return;
        if (BulletBase* added = BATTLE_MANAGER->AddBullet(bullet.get(), {}, false)) BATTLE_MANAGER->ShowAddBullet(added);
    }
};

// The player's high energy is topped up by P2 while it holds no more than P1 stacks.
class BatteryPackSealScript : public FiringSeal {
public:
    engine::Ref<BuffBase> buff;
    void Fields(engine::FieldVisitor& v) override {
        FiringSeal::Fields(v);
        v("buff", buff);
    }

protected:
    void OnNumberInit() override { Listen(&BattleEvents::OnFireBullet, &BatteryPackSealScript::fireBullet); }

private:
    // Looks for the player's first high energy buff and stops there. Without such a buff the loop
    // falls through, and the player gets the P2 stacks as a fresh buff.
    void fireBullet() {
        PlayerBase* player = BATTLE_MANAGER ? BATTLE_MANAGER->CurrentPlayer() : nullptr;
        if (!Acting() || !player) return;
        for (const auto& b : player->Buffs)
            if (dynamic_cast<HighEnergyBuffScript*>(b.get())) {
                // The limit itself still counts as low: with 5 and 4, a stack of 5 is raised by 4,
                // while a stack of 6 is left alone.
                if (b->Stack > ParamTag1) return;
                break;
            }
        if (BuffBase* energy = BuffOr(buff, CodeName("HighEnergy"))) BATTLE_MANAGER->AddBuff(player, energy, ParamTag2);
    }
};

// The first magazine slot's bullet gains P1 critical stacks for good; spent after P2 fights.
class BlastChargedSealScript : public FiringSeal {
public:
    engine::Ref<EnchantBase> enchant;
    void Fields(engine::FieldVisitor& v) override {
        FiringSeal::Fields(v);
        v("enchant", enchant);
    }

protected:
    void OnNumberInit() override { Listen(&BattleEvents::OnFireBullet, &BlastChargedSealScript::fireBullet); }

private:
    void fireBullet() {
        if (!Acting()) return;
        if (BulletBase* first = BATTLE_MANAGER->GetMagazineBullet(0)) {
            // The enchant goes to the template, because the magazine bullet is only the instance
            // for this fight. A bullet without a template is treated as its own.
            BulletBase* tpl = first->Template ? first->Template.get() : first;
            if (enchant) tpl->AddTemplateEnchant(enchant.get(), ParamTag1);
            ++ItemTag1;
        }
        // Only fights with a bullet in the first slot have been counted, so an empty slot does not
        // use the relic up. With P2 at 1 the first counted fight spends it.
        if (ItemTag1 >= ParamTag2) {
            Break(true);
            ItemTag1 = 0;
        }
    }
};

// For every P1 pets in play an ice strike of P2 falls on a random enemy.
class BlizzardSealScript : public FiringSeal {
protected:
    void OnNumberInit() override { Listen(&BattleEvents::OnFireBullet, &BlizzardSealScript::fireBullet); }

private:
    void fireBullet() {
        // The wait is drawn here, as an argument, so the game stream is used at the moment of the
        // event and not when the routine resumes.
        if (Acting()) engine::StartRoutine(this, blizzard(Jitter(BATTLE_MANAGER.get(), 0.1f)));
    }
    engine::Routine blizzard(float wait) {
        co_await engine::Seconds(wait);
        // Pets are counted after the wait, so one that arrives or leaves during it is reflected.
        // With P1 at 1, four pets give four strikes; with P1 at 2, five pets would give two.
        const int pets = static_cast<int>(BATTLE_MANAGER->ActivePetList().size());
        const int dmg = ParamTag2;
        for (int i = 0; i < Quotient(pets, ParamTag1); ++i) {
            EnemyBase* enemy = BATTLE_MANAGER->GetRandomCanOperateEnemy(nullptr);
            // With no enemy to choose, the remaining strikes are dropped as well.
            if (!enemy) co_return;
            // The damage is captured by value, so the callback does not depend on the routine's
            // frame, which may be gone when it is called.
            RegisterColl([this, dmg](ILife* life) { HitAs(life, ElementTypeEnum::Ice, dmg, true); },
                         {enemy->transform()->position().x, 0}, RangeEnum::Small);
        }
    }
};

// When the firing ends, P2 bolas strike random enemies for P1 % of the player's shield as mud.
class BolasSealScript : public FiringSeal {
public:
    engine::Ref<engine::GameObject> effectPrefab;
    void Fields(engine::FieldVisitor& v) override {
        FiringSeal::Fields(v);
        v("effectPrefab", effectPrefab);
    }

protected:
    void OnNumberInit() override { Listen(&BattleEvents::OnFireFinish, &BolasSealScript::fireFinish); }
    // bolas() asks for the number of throws through GetRepeatTimes instead of reading ParamTag2
    // itself.
    int OnGetRepeatTimes() override { return ParamTag2; }

private:
    void fireFinish(float& delay) {
        if (!Acting()) return;
        engine::StartRoutine(this, bolas(Jitter(BATTLE_MANAGER.get(), 0.1f)));
        // Asks for at least 1.5 seconds and keeps a longer delay that is already set. The waits of
        // one throw add up to at most about 0.1 + 0.2 + 0.24 = 0.54 seconds, so the strikes fit
        // inside it.
        delay = std::max(delay, 1.5f);
    }
    engine::Routine bolas(float wait) {
        co_await engine::Seconds(wait);
        const int times = GetRepeatTimes();
        for (int i = 0; i < times; ++i) {
            // Each throw draws its own target, so the same enemy may be struck more than once.
            EnemyBase* enemy = BATTLE_MANAGER->GetRandomCanOperateEnemy(nullptr);
            if (!enemy) co_return;
            engine::StartRoutine(this, throwAt(enemy, Jitter(BATTLE_MANAGER.get(), 0.2f)));
        }
    }
    // The target is held as a Ref and tested again after the wait, together with the player, since
    // either may be gone by then.
    engine::Routine throwAt(engine::Ref<EnemyBase> target, float wait) {
        co_await engine::Seconds(wait);
        PlayerBase* player = BATTLE_MANAGER ? BATTLE_MANAGER->CurrentPlayer() : nullptr;
        if (!target || !player) co_return;
        // The shield is read when the bolas is thrown, so a change during the flight no longer
        // counts. With P1 at 20 and a shield of 50 the strike deals 10.
        const int dmg = GameNumbers::ToInt(static_cast<float>(ParamTag1) / 100.0f * static_cast<float>(player->Shield));
        // The spot is fixed before the second wait: visual and strike both use it, even if the
        // target moves or dies meanwhile.
        const engine::Vector3 at{target->transform()->position().x, 0, 0};
        ShowVisual(effectPrefab, at, 3);
        co_await engine::Seconds(0.24f);
        RegisterColl([this, dmg](ILife* life) { HitAs(life, ElementTypeEnum::Mud, dmg, true); }, {at.x, 0},
                     RangeEnum::Small);
    }
};

// At the start of the fight and whenever a bullet's countdown runs out, a meteorite of P1 fire
// falls on a random enemy.
class CreationPillarSealScript : public FiringSeal {
public:
    engine::Ref<MeteoriteEffectScript> effectPrefab;
    void Fields(engine::FieldVisitor& v) override {
        FiringSeal::Fields(v);
        v("effectPrefab", effectPrefab);
    }

protected:
    void OnNumberInit() override {
        Listen(&BattleEvents::OnFireBullet, &CreationPillarSealScript::fireBullet);
        Listen(&BattleEvents::OnBulletCDZero, &CreationPillarSealScript::cdZero);
    }

private:
    void fireBullet() { fall(); }
    void cdZero(BulletBase*) { fall(); }
    // Shared by both events, so each countdown that runs out brings a meteorite of its own.
    // Nothing falls when no enemy can be picked.
    void fall() {
        if (!Acting()) return;
        const std::vector<ILife*> picked = BATTLE_MANAGER->GetRandomCanOperateEnemy(1);
        if (picked.empty() || !picked.front()) return;
        auto* meteorite = SpawnEffect(effectPrefab, picked.front());
        // The damage is set before Run starts the effect.
        meteorite->setDmg(ParamTag1);
        meteorite->Run(0);
    }
};

// The bullet of the sixth slot grows by P1 every fight, for the rest of the run.
class CrescendoSealScript : public FiringSeal {
protected:
    void OnNumberInit() override { Listen(&BattleEvents::OnFireBullet, &CrescendoSealScript::fireBullet); }

private:
    void fireBullet() {
        if (!Acting()) return;
        // Slots count from 0, so index 5 is the sixth.
        BulletBase* sixth = BATTLE_MANAGER->GetMagazineBullet(5);
        // The bullet's own index must agree too; a bullet that reports another slot does not grow.
        if (!sixth || sixth->MagazineIndex != 5) return;
        // The first call strengthens the instance in this fight, the second its template, which
        // carries the growth into later fights.
        sixth->AddPower(ParamTag1);
        sixth->AddTemplatePower(ParamTag1);
    }
};

// The enemy farthest from the player is marked at the start of the fight; attacks on it deal P1
// more.
class DeathMarkerSealScript : public FiringSeal {
public:
    engine::Ref<EnemyBase> currentTarget;
    EnemyBase* Marked() const { return currentTarget.get(); }

protected:
    void OnNumberInit() override {
        Listen(&BattleEvents::OnFireBullet, &DeathMarkerSealScript::fireBullet);
        Listen(&BattleEvents::OnBeforeAttack, &DeathMarkerSealScript::beforeAttack);
    }

private:
    void fireBullet() {
        // Cleared before the Acting() test, so a relic that is not acting does not keep the mark
        // of an earlier fight.
        currentTarget = nullptr;
        if (!Acting()) return;
        // A copy, so the sort leaves the battle's own list in its order.
        std::vector<EnemyBase*> enemies = BATTLE_MANAGER->EnemyList();
        // Highest grid index first, with null entries treated as -1. The sort is stable, so among
        // equals the list order decides: for indexes 4, 7 and 7 the earlier of the two sevens is
        // marked.
        std::stable_sort(enemies.begin(), enemies.end(), [](EnemyBase* a, EnemyBase* b) {
            return (a ? a->CurrentGrid.GridIndex : -1) > (b ? b->CurrentGrid.GridIndex : -1);
        });
        for (EnemyBase* e : enemies)
            if (e && !e->IsDead) {
                // Dead enemies are still in the sorted list and are skipped here. The mark is not
                // moved to another enemy if this one dies during the fight.
                currentTarget = e;
                return;
            }
    }
    void beforeAttack(ILife* target, AttackModifyModelPtr&, AttackModelPtr& attack) {
        if (!Acting() || !target || !attack || !currentTarget) return;
        // Lives are matched by instance key, not by pointer.
        if (target->LifeInstanceKey == currentTarget->LifeInstanceKey) attack->Damage += ParamTag1;
    }
};

// One random epic bullet joins the pool (legendary from the tenth wave on), and the relic is spent.
class ElementRiceScript : public FiringSeal {
protected:
    void OnNumberInit() override { Listen(&BattleEvents::OnFireBullet, &ElementRiceScript::fireBullet); }

private:
    void fireBullet() {
        if (!Acting()) return;
        // A CurrentWave() of 9 still gives epic, 10 gives legendary.
        const auto quality = BATTLE_MANAGER->CurrentWave() < 10 ? ItemQualityEnum::Epic : ItemQualityEnum::Legendary;
        BulletDataModel* catalogue = GameManager::Instance().BulletData.get();
        if (BulletBase* pick = catalogue ? catalogue->GetBullet(quality) : nullptr)
            if (BulletBase* added = BATTLE_MANAGER->AddBullet(pick, {}, false)) BATTLE_MANAGER->ShowAddBullet(added);
        // Stands outside the tests above, so the relic is spent even when no bullet could be
        // picked or added.
        Break(true);
    }
};

// The falcon's attacks deal P2 more for every P1 enchant stacks of the pool.
class EnergyCoreSealScript : public FiringSeal {
public:
    // Counted at the start of the fight and read by beforeAttack; enchants gained during the fight
    // do not count until the next one.
    int totalStack = 0;

protected:
    void OnNumberInit() override {
        Listen(&BattleEvents::OnFireBullet, &EnergyCoreSealScript::fireBullet);
        Listen(&BattleEvents::OnBeforeAttack, &EnergyCoreSealScript::beforeAttack);
    }

private:
    // The count runs whatever the relic's state.
    void fireBullet() {
        totalStack = 0;
        for (const auto& bullet : BATTLE_MANAGER->BulletPool())
            if (bullet)
                for (const auto& e : bullet->Enchants)
                    if (e) totalStack += e->StackNum;
    }
    void beforeAttack(ILife*, AttackModifyModelPtr&, AttackModelPtr& attack) {
        if (!Acting() || !attack || !IsOfClass(attack->PetSource.get(), CodeName("FalconScript"))) return;
        // Only full groups of P1 count: with 3 and 5, a total of 10 stacks makes 3 groups and adds
        // 15 damage, and a total of 2 adds nothing.
        attack->Damage += Quotient(totalStack, ParamTag1) * ParamTag2;
    }
};

// Every round of the concert forces each stone audio in play to act once more.
engine::Routine Concert(engine::Ref<BattleServices> battle, int rounds) {
    for (int round = 1; round <= rounds; ++round) {
        // The wait comes before every round, the first included, so the battle has to be tested
        // again each time before its pets are read.
        co_await engine::Seconds(0.3f);
        if (!battle) co_return;
        bool any = false;
        for (PetBase* pet : battle->PetList()) {
            // Pets already waiting to be destroyed neither act nor keep the concert going.
            if (!pet || pet->WaitDestroy || !IsOfClass(pet, CodeName("StoneAudioScript"))) continue;
            any = true;
            engine::Log::Info("pet:" + pet->ItemInstanceKey);
            pet->ForceAction();
        }
        // A round in which no stone audio was found ends the concert early, and the rounds left
        // are lost.
        if (!any) co_return;
    }
}

}  // namespace

// Adds one activation to the count that fireBullet turns into rounds at the next start of a fight.
void ConcertSealScript::ActiveOnce() {
    ++ItemTag1;
    engine::Log::Info("add active,now:" + std::to_string(ItemTag1));
}

void ConcertSealScript::OnNumberInit() { Listen(&BattleEvents::OnFireBullet, &ConcertSealScript::fireBullet); }

void ConcertSealScript::fireBullet() {
    if (!Acting()) {
        // Activations gathered so far are dropped when the relic is not acting, so they cannot
        // pile up for a later fight.
        ItemTag1 = 0;
        return;
    }
    engine::Log::Info("ItemTag1:" + std::to_string(ItemTag1));
    engine::Log::Info("ParamTag1:" + std::to_string(ParamTag1));
    // If ParamTag1 were 3, seven activations would give two rounds. The count is cleared right
    // after, so the one left over is not carried on.
    const int rounds = Quotient(ItemTag1, ParamTag1);
    ItemTag1 = 0;
    if (rounds > 0) engine::StartRoutine(this, Concert(BATTLE_MANAGER, rounds));
}

// Each relic class of the unnamed namespace has one line here and one row in FiringSealRows, whose
// key is the class name without Script.
ENGINE_REGISTER_COMPONENT(AggregationSealScript);
ENGINE_REGISTER_COMPONENT(AutoGrillSealScript);
ENGINE_REGISTER_COMPONENT(BatteryPackSealScript);
ENGINE_REGISTER_COMPONENT(BlastChargedSealScript);
ENGINE_REGISTER_COMPONENT(BlizzardSealScript);
ENGINE_REGISTER_COMPONENT(BolasSealScript);
ENGINE_REGISTER_COMPONENT(CreationPillarSealScript);
ENGINE_REGISTER_COMPONENT(CrescendoSealScript);
ENGINE_REGISTER_COMPONENT(DeathMarkerSealScript);
ENGINE_REGISTER_COMPONENT(ElementRiceScript);
ENGINE_REGISTER_COMPONENT(EnergyCoreSealScript);
