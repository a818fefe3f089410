// The burdens omens grant: event buffs that make the rest of the run harder through the battle's
// events, each for as long as the run lasts.
#include <algorithm>

#include "Common/CodeNames.h"
#include "Common/GameNumbers.h"
#include "Model/Battle/AttackModels.h"
#include "Model/Battle/BattleServices.h"
#include "Model/Buff/BuffBase.h"
#include "Model/Buff/EventBuffBase.h"
#include "Model/Item/BulletBase.h"
#include "Model/Life/EnemyBase.h"
#include "Model/Life/MoveRateModel.h"
#include "Model/Life/PlayerBase.h"
#include "engine/core/Fields.h"
#include "engine/core/Registry.h"

namespace {
// One length for the pictures of all omens, handed on by ShowAt.
constexpr float kVisualSeconds = 2;

// Every call moves the battle's game stream on by a draw, so the place of the call among a
// listener's tests decides which events use one up.
int D100(BattleServices* battle) { return BattleServices::GameStreamOf(battle).Range(0, 100); }

// The whole part of a percentage of an amount.
int PercentOf(int amount, int percent) {
    // There is no minimum: 5 percent of 50 gives 2, from 2.5, and 5 percent of 19 gives 0, from
    // 0.95. Callers that want at least 1 apply std::max themselves.
    return GameNumbers::ToInt(static_cast<float>(amount) * static_cast<float>(percent) * 0.01f);
}

std::string Num(int n) { return std::to_string(n); }

// Accepts null, so a list with empty entries can be filtered by this one test.
bool Living(const EnemyBase* e) { return e && !e->IsDead; }

// What every omen's buff shares: the living enemies and a picture at a life's feet.
class OmenEventBuff : public EventBuffBase {
public:
    engine::Ref<engine::GameObject> effectPrefab;
    void Fields(engine::FieldVisitor& v) override {
        EventBuffBase::Fields(v);
        v("effectPrefab", effectPrefab);
    }

protected:
    // Builds a new list on each call, in the order of the battle's own. Listeners can heal or buff
    // while walking it without depending on the battle's list staying unchanged. The pointers are
    // borrowed for the length of the handler and must not be kept.
    std::vector<EnemyBase*> LivingEnemies() const {
        std::vector<EnemyBase*> out;
        for (EnemyBase* e : BATTLE_MANAGER->EnemyList())
            if (Living(e)) out.push_back(e);
        return out;
    }
    // Only the horizontal position follows the life; the other two coordinates are 0, whatever
    // height the life stands at. A null life shows nothing.
    void ShowAt(const ILife* life) const {
        if (life) ShowVisual(effectPrefab, {life->transform()->position().x, 0, 0}, kVisualSeconds);
    }
    bool IsEnemy(ILife* life) const { return life && dynamic_cast<EnemyBase*>(life) != nullptr; }
    // Rounds count from 0. OnRoundStart comes for later rounds too, so listeners that act once a
    // wave need this test.
    bool FirstRound() const { return BATTLE_MANAGER->CurrentRound() == 0; }
};

// ---- at a wave's first round ---------------------------------------------------------------------------

// num enemies of its template join every wave (SniperUnit: one).
class BugWaveEventBuffScript : public OmenEventBuff {
public:
    int num = 3;
    engine::Ref<EnemyBase> enemyPrefab;
    void Fields(engine::FieldVisitor& v) override {
        OmenEventBuff::Fields(v);
        v("num", num);
        v("enemyPrefab", enemyPrefab);
    }
    void OnInit() override { Listen(&BattleEvents::OnRoundStart, &BugWaveEventBuffScript::roundStart); }
    std::vector<std::string> TextValues() override { return {Num(num)}; }

protected:
    // The number of enemies is asked through this virtual method, so a derived class can change it
    // and keep the listener, the round test and the template.
    virtual int Count() const { return num; }

private:
    void roundStart() {
        // Without a template nothing is generated, and the buff stays in place for the waves to
        // come.
        if (!FirstRound() || !enemyPrefab) return;
        for (int i = 0; i < Count(); ++i) BATTLE_MANAGER->GenerateSingleEnemy(enemyPrefab.get(), -1);
    }
};

// Takes over everything from the bug wave but the number, which is one whatever num holds. Its
// text therefore has no value to fill in.
class SniperUnitEventBuffScript : public BugWaveEventBuffScript {
public:
    std::vector<std::string> TextValues() override { return {}; }

protected:
    int Count() const override { return 1; }
};

// Adds num bullets of its template to the pool at the start of each wave, through the same round
// test as the bug wave.
class MagicTideEventBuffScript : public OmenEventBuff {
public:
    int num = 2;
    engine::Ref<BulletBase> bulletPrefab;
    void Fields(engine::FieldVisitor& v) override {
        OmenEventBuff::Fields(v);
        v("num", num);
        v("bulletPrefab", bulletPrefab);
    }
    void OnInit() override { Listen(&BattleEvents::OnRoundStart, &MagicTideEventBuffScript::roundStart); }
    std::vector<std::string> TextValues() override { return {Num(num)}; }

private:
    void roundStart() {
        if (!FirstRound() || !bulletPrefab) return;
        // Each addition stands alone: if AddBullet returns null for one copy, that copy is not
        // shown and the loop goes on to the next.
        for (int i = 0; i < num; ++i)
            if (BulletBase* added = BATTLE_MANAGER->AddBullet(bulletPrefab.get(), {}, false)) BATTLE_MANAGER->ShowAddBullet(added);
    }
};

// ---- at every round start ------------------------------------------------------------------------------

class ParticleEventBuffScript : public OmenEventBuff {
public:
    int rate = 75;
    int dmg = 1;
    void Fields(engine::FieldVisitor& v) override {
        OmenEventBuff::Fields(v);
        v("rate", rate);
        v("dmg", dmg);
    }
    void OnInit() override { Listen(&BattleEvents::OnRoundStart, &ParticleEventBuffScript::roundStart); }
    std::vector<std::string> TextValues() override { return {Num(rate), Num(dmg)}; }

private:
    void roundStart() {
        PlayerBase* player = BATTLE_MANAGER->CurrentPlayer();
        if (!player || D100(BATTLE_MANAGER.get()) > rate) return;
        // The attack is built anew for each hit, because attack listeners such as those further
        // down write to the Damage of the model they receive. A reused model would carry their
        // changes into the next hit.
        auto attack = std::make_shared<AttackModel>();
        attack->Damage = dmg;
        attack->AttackType = ElementTypeEnum::Dark;
        attack->HitBack = HitBackEnum::None;
        attack->PlayDefaultWound = true;
        // The hit names this buff's own object as its source, not an enemy.
        attack->AttackSource = gameObject();
        BATTLE_MANAGER->HitLife(player, attack, nullptr);
        ShowAt(player);
    }
};

// ---- when the fight starts -------------------------------------------------------------------------------

class CorruptionEarthEventBuffScript : public OmenEventBuff {
public:
    int heavyBuffStack = 1;
    int hardBuffStack = 1;
    engine::Ref<BuffBase> heavyBuffPrefab;
    engine::Ref<BuffBase> hardBuffPrefab;
    void Fields(engine::FieldVisitor& v) override {
        OmenEventBuff::Fields(v);
        v("heavyBuffStack", heavyBuffStack);
        v("hardBuffStack", hardBuffStack);
        v("heavyBuffPrefab", heavyBuffPrefab);
        v("hardBuffPrefab", hardBuffPrefab);
    }
    void OnInit() override { Listen(&BattleEvents::OnFireBullet, &CorruptionEarthEventBuffScript::fire); }
    std::vector<std::string> TextValues() override { return {Num(heavyBuffStack), Num(hardBuffStack)}; }

private:
    // The enemy nearest the player, the first listed on a tie.
    void fire() {
        EnemyBase* nearest = nullptr;
        for (EnemyBase* e : LivingEnemies())
            if (!nearest || e->CurrentGrid.GridIndex < nearest->CurrentGrid.GridIndex) nearest = e;
        // With no living enemy there is nobody to receive the buffs, and no picture is shown.
        if (!nearest) return;
        ShowAt(nearest);
        // Both buffs go to the same enemy, chosen once above, and each has its own stack. Each
        // call names a prefab field together with a code name, so the two have to be kept
        // matching.
        BATTLE_MANAGER->AddBuff(nearest, BuffOr(heavyBuffPrefab, CodeName("Heavy")), heavyBuffStack);
        BATTLE_MANAGER->AddBuff(nearest, BuffOr(hardBuffPrefab, CodeName("Hard")), hardBuffStack);
    }
};

class FuryEventBuffScript : public OmenEventBuff {
public:
    int rate = 20;
    int stack = 1;
    engine::Ref<BuffBase> buffPrefab;
    void Fields(engine::FieldVisitor& v) override {
        OmenEventBuff::Fields(v);
        v("rate", rate);
        v("stack", stack);
        v("buffPrefab", buffPrefab);
    }
    void OnInit() override { Listen(&BattleEvents::OnFireBullet, &FuryEventBuffScript::fire); }
    std::vector<std::string> TextValues() override { return {Num(rate), Num(stack)}; }

private:
    // The enemy farthest from the player, the first listed on a tie.
    void fire() {
        // The test for an empty field comes before the draw, so a fight without enemies takes
        // nothing from the game stream. Enemies that are listed but dead do not prevent the draw.
        if (BATTLE_MANAGER->EnemyList().empty() || D100(BATTLE_MANAGER.get()) > rate) return;
        EnemyBase* farthest = nullptr;
        // A larger GridIndex is farther from the player. The strict comparison is what lets the
        // first listed win a tie; with grids 3, 5 and 5 the second enemy is chosen.
        for (EnemyBase* e : LivingEnemies())
            if (!farthest || e->CurrentGrid.GridIndex > farthest->CurrentGrid.GridIndex) farthest = e;
        if (!farthest) return;
        ShowAt(farthest);
        BATTLE_MANAGER->AddBuff(farthest, BuffOr(buffPrefab, CodeName("Fury")), stack);
    }
};

// Elites and bosses heal rate percent of their maximum (at least 1) and gain as much shield.
class LordFlagEventBuffScript : public OmenEventBuff {
public:
    int rate = 5;
    void Fields(engine::FieldVisitor& v) override {
        OmenEventBuff::Fields(v);
        v("rate", rate);
    }
    void OnInit() override { Listen(&BattleEvents::OnFireBullet, &LordFlagEventBuffScript::fire); }
    std::vector<std::string> TextValues() override { return {Num(rate)}; }

private:
    void fire() {
        for (EnemyBase* e : LivingEnemies()) {
            // The three levels listed are the elites and bosses; a new level of that rank has to
            // be added here to be included.
            if (e->Level != LifeLevelEnum::S && e->Level != LifeLevelEnum::SS && e->Level != LifeLevelEnum::SSR) continue;
            ShowAt(e);
            // At rate 5 a maximum of 50 gives 2, from 2.5, and one of 12 gives 1, lifted from 0.
            // The shield gets this same amount however much of the heal the enemy had room for.
            const int h = std::max(1, PercentOf(e->HPMax, rate));
            e->Heal(h, true);
            e->AddShield(h);
        }
    }
};

// Enemies beyond the world mask heal rate percent of their maximum, nearest first.
class ShadowHealEventBuffScript : public OmenEventBuff {
public:
    int rate = 5;
    void Fields(engine::FieldVisitor& v) override {
        OmenEventBuff::Fields(v);
        v("rate", rate);
    }
    void OnInit() override { Listen(&BattleEvents::OnFireBullet, &ShadowHealEventBuffScript::fire); }
    std::vector<std::string> TextValues() override { return {Num(rate)}; }

private:
    void fire() {
        // The enemies are gathered and sorted before the first heal, so what a heal sets off
        // cannot change who is healed or in which order.
        std::vector<EnemyBase*> beyond;
        for (EnemyBase* e : LivingEnemies())
            if (e->CheckInWorldMask()) beyond.push_back(e);
        // The stable sort keeps enemies on the same grid in the battle's own order, so the
        // sequence of heals is the same for the same field.
        std::stable_sort(beyond.begin(), beyond.end(),
                         [](EnemyBase* a, EnemyBase* b) { return a->CurrentGrid.GridIndex < b->CurrentGrid.GridIndex; });
        for (EnemyBase* e : beyond) {
            ShowAt(e);
            // No minimum applies, unlike for the lord flag: at rate 5 a maximum of 50 heals 2, and
            // one below 20 has a whole part of 0.
            e->Heal(PercentOf(e->HPMax, rate), true);
        }
    }
};

// ---- attacks ---------------------------------------------------------------------------------------------

class CutinEventBuffScript : public OmenEventBuff {
public:
    int dmgReduce = 1;
    void Fields(engine::FieldVisitor& v) override {
        OmenEventBuff::Fields(v);
        v("dmgReduce", dmgReduce);
    }
    void OnInit() override { Listen(&BattleEvents::OnBeforeAttack, &CutinEventBuffScript::beforeAttack); }
    std::vector<std::string> TextValues() override { return {Num(dmgReduce)}; }

private:
    void beforeAttack(ILife* target, AttackModifyModelPtr&, AttackModelPtr& attack) {
        // No lower limit is set here: with dmgReduce at 1, a hit of 1 goes on with 0 and a hit of
        // 0 with -1. Hits on the player are left alone.
        if (attack && IsEnemy(target)) attack->Damage -= dmgReduce;
    }
};

// A big enough hit on an enemy may come to nothing.
class VoidShieldEventBuffScript : public OmenEventBuff {
public:
    int dmg = 15;
    int rate = 10;
    void Fields(engine::FieldVisitor& v) override {
        OmenEventBuff::Fields(v);
        v("dmg", dmg);
        v("rate", rate);
    }
    void OnInit() override { Listen(&BattleEvents::OnBeforeAttack, &VoidShieldEventBuffScript::beforeAttack); }
    std::vector<std::string> TextValues() override { return {Num(dmg), Num(rate)}; }

private:
    void beforeAttack(ILife* target, AttackModifyModelPtr&, AttackModelPtr& attack) {
        // The draw stands last, so hits on the player and hits below the threshold use nothing of
        // the game stream. At the default dmg a hit of 15 qualifies and one of 14 does not,
        // measured on the damage as earlier listeners have left it.
        if (!attack || !IsEnemy(target) || attack->Damage < dmg || D100(BATTLE_MANAGER.get()) > rate) return;
        ShowAt(target);
        // The damage is replaced, not reduced, so its former size no longer matters. Being so far
        // below zero, it also stays negative when a later listener adds an ordinary bonus.
        attack->Damage = -99999;
    }
};

// The dead rush of an enemy beyond the world mask hits harder.
class DeathCometEventBuffScript : public OmenEventBuff {
public:
    int rate = 15;
    void Fields(engine::FieldVisitor& v) override {
        OmenEventBuff::Fields(v);
        v("rate", rate);
    }
    void OnInit() override { Listen(&BattleEvents::OnBeforeAttack, &DeathCometEventBuffScript::beforeAttack); }
    std::vector<std::string> TextValues() override { return {Num(rate)}; }

private:
    void beforeAttack(ILife*, AttackModifyModelPtr&, AttackModelPtr& attack) {
        if (!attack || !attack->IsDeadRush) return;
        // The attack's source may be missing or be something other than an enemy; the cast gives
        // null for both, and the damage stays as it was.
        auto* source = dynamic_cast<EnemyBase*>(attack->LifeSource.get());
        if (!source || !source->CheckInWorldMask()) return;
        // At rate 15 a rush of 30 gains 4, from 4.5, and one of 4 gains 1, lifted from 0.6.
        attack->Damage += std::max(1, PercentOf(attack->Damage, rate));
    }
};

// Every dead rush on the player takes maximum hit points for good.
class PermanentDamageEventBuffScript : public OmenEventBuff {
public:
    int hurt = 2;
    void Fields(engine::FieldVisitor& v) override {
        OmenEventBuff::Fields(v);
        v("hurt", hurt);
    }
    void OnInit() override { Listen(&BattleEvents::OnAfterAttack, &PermanentDamageEventBuffScript::afterAttack); }
    std::vector<std::string> TextValues() override { return {Num(hurt)}; }

private:
    void afterAttack(ILife* target, AttackModelPtr attack, AttackResultModelPtr) {
        PlayerBase* player = BATTLE_MANAGER->CurrentPlayer();
        // Runs after the attack, when the player may already be dead; then the maximum is left
        // alone. The loss is the fixed hurt, whatever damage the rush did.
        if (!attack || !attack->IsDeadRush || !player || target != player || player->IsDead) return;
        player->ChangeHpMax(-hurt);
    }
};

// ---- heals, shields and moves of enemies -------------------------------------------------------------------

class EffulgenceEventBuffScript : public OmenEventBuff {
public:
    int rate = 30;
    void Fields(engine::FieldVisitor& v) override {
        OmenEventBuff::Fields(v);
        v("rate", rate);
    }
    void OnInit() override {
        // Hit points and shield report their changes in the same form, so one handler covers both,
        // and a life that gains both has each raised separately.
        Listen(&BattleEvents::OnLifeHpChange, &EffulgenceEventBuffScript::gain);
        Listen(&BattleEvents::OnLifeShieldChange, &EffulgenceEventBuffScript::gain);
    }
    std::vector<std::string> TextValues() override { return {Num(rate)}; }

private:
    // Losses pass through the same event: only a gain grows.
    void gain(ILife* target, int, int& change) {
        if (change < 0 || !IsEnemy(target)) return;
        // The change is passed by reference, so the raised value is what goes on. At rate 30 a
        // gain of 7 becomes 9, from 2.1, and a gain of 2 becomes 3, lifted from 0.6.
        change += std::max(1, PercentOf(change, rate));
    }
};

// Speeds up the moves of enemies beyond the world mask by writing to the move model that the event
// passes along.
class TailWindEventBuffScript : public OmenEventBuff {
public:
    int rate = 25;
    void Fields(engine::FieldVisitor& v) override {
        OmenEventBuff::Fields(v);
        v("rate", rate);
    }
    void OnInit() override { Listen(&BattleEvents::OnEnemyMoveRateChange, &TailWindEventBuffScript::moveRate); }
    std::vector<std::string> TextValues() override { return {Num(rate)}; }

private:
    void moveRate(EnemyBase* sender, std::shared_ptr<MoveRateModel>& model) {
        if (!sender || !model || !sender->CheckInWorldMask()) return;
        ShowAt(sender);
        // The bonus is a share of the original rate and not of the current one, so it does not
        // compound with other changes: at rate 25, an original rate of 2 that now stands at 3
        // becomes 3.5.
        model->CurrentMoveRate += model->OriginMoveRate * static_cast<float>(rate) * 0.01f;
    }
};

// ---- the blacksmith ----------------------------------------------------------------------------------------

// A skipped blacksmith choice may bring its bullet into a pool that holds none.
class CrystallizationEventBuffScript : public OmenEventBuff {
public:
    int rate = 25;
    engine::Ref<BulletBase> bulletPrefab;
    void Fields(engine::FieldVisitor& v) override {
        OmenEventBuff::Fields(v);
        v("rate", rate);
        v("bulletPrefab", bulletPrefab);
    }
    void OnInit() override { Listen(&BattleEvents::OnBlacksmithResult, &CrystallizationEventBuffScript::blacksmithResult); }
    std::vector<std::string> TextValues() override { return {Num(rate)}; }

private:
    void blacksmithResult(BulletBase* sender, const EnchantDataList&) {
        if (sender || !bulletPrefab) return;
        // A bullet already waiting for its removal does not count as held, so a replacement can
        // come while it is leaving. The pool is searched by class name but the addition uses
        // bulletPrefab; the two must mean the same bullet, or the limit of one does not hold.
        for (const auto& b : BATTLE_MANAGER->BulletPool())
            if (b && !b->WaitRemoveAtTemplate() && IsOfClass(b.get(), CodeName("BlackMagicStoneBulletScript"))) return;
        // The draws 0 to 24 succeed at the default rate, 25 in 100. It comes after the search, so
        // a pool that already holds the bullet uses no draw.
        if (D100(BATTLE_MANAGER.get()) >= rate) return;
        if (BulletBase* added = BATTLE_MANAGER->AddBullet(bulletPrefab.get(), {}, false)) BATTLE_MANAGER->ShowAddBullet(added);
    }
};
}  // namespace

// These classes sit in the unnamed namespace and cannot be named from other files, so each omen
// buff added above needs its own line here.
ENGINE_REGISTER_COMPONENT(BugWaveEventBuffScript);
ENGINE_REGISTER_COMPONENT(CorruptionEarthEventBuffScript);
ENGINE_REGISTER_COMPONENT(CrystallizationEventBuffScript);
ENGINE_REGISTER_COMPONENT(CutinEventBuffScript);
ENGINE_REGISTER_COMPONENT(DeathCometEventBuffScript);
ENGINE_REGISTER_COMPONENT(EffulgenceEventBuffScript);
ENGINE_REGISTER_COMPONENT(FuryEventBuffScript);
ENGINE_REGISTER_COMPONENT(LordFlagEventBuffScript);
ENGINE_REGISTER_COMPONENT(MagicTideEventBuffScript);
ENGINE_REGISTER_COMPONENT(ParticleEventBuffScript);
ENGINE_REGISTER_COMPONENT(PermanentDamageEventBuffScript);
ENGINE_REGISTER_COMPONENT(ShadowHealEventBuffScript);
ENGINE_REGISTER_COMPONENT(SniperUnitEventBuffScript);
ENGINE_REGISTER_COMPONENT(TailWindEventBuffScript);
ENGINE_REGISTER_COMPONENT(VoidShieldEventBuffScript);
