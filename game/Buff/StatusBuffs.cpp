/*
 * Status buffs that act on the life they sit on in one of two ways. Burn, demon blade and
 * electricity work when OnActive is called: they start a routine or spawn an effect and return a
 * time in seconds or the effect's own result. The others attach listeners in OnAttachToLife and
 * change the attack, move rate or hit-back range handed to them by reference, or, for cut, deal a
 * hit on each move step. Those listeners test WaitDestory first, so a buff waiting for its removal
 * no longer counts. Relics and pool bullets are looked up at the moment of use, and timing draws
 * come from the game stream while visual scatter uses the cosmetic one.
 */
#include "Buff/StatusBuffs.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "Common/CodeNames.h"
#include "Core/GameObjectAudioHelper.h"
#include "Effect/StatusBuffEffects.h"
#include "Item/Remains/MarkerSeals.h"
#include "Model/Battle/BattleRecords.h"
#include "Model/Battle/BattleServices.h"
#include "Model/Item/BulletBase.h"
#include "Model/Life/EnemyBase.h"
#include "Model/Life/MoveRateModel.h"
#include "Model/Life/PlayerBase.h"
#include "engine/audio/Audio.h"
#include "engine/core/Fields.h"
#include "engine/core/Registry.h"

namespace {

// Accepts null, so loops over the relic list can pass entries straight in.
bool Usable(const RemainsBase* r) { return r && r->Actived && !r->WaitDestroy; }

bool IsStatusStep(Step step) { return step == Step::PlayerStatusRun || step == Step::EnemyStatusRun; }

// Pool templates of a class that lives in another family, known by its registered name.
std::vector<BulletBase*> PoolTemplatesOf(BattleServices* bm, const NamedInCode& cls) {
    // Holds one entry per matching template, so duplicates count separately. The pointers are raw:
    // both routines read them before their first wait and don't keep them across it.
    std::vector<BulletBase*> out;
    if (!bm) return out;
    for (const auto& b : bm->BulletPool())
        if (b && !b->WaitRemoveAtTemplate() && IsOfClass(b.get(), cls)) out.push_back(b.get());
    return out;
}

// A look at a random point within half a unit of at.
engine::Vector3 Jitter(BattleServices* bm, engine::Vector3 at) {
    // Drawn from the cosmetic stream so that a visual uses up no draw of the game stream.
    engine::Random& r = bm ? bm->Streams.Cosmetic : GameRandom::Cosmetic();
    at.x += r.Range(-0.5f, 0.5f);
    at.y += r.Range(-0.5f, 0.5f);
    return at;
}

}  // namespace

// ---- burn ---------------------------------------------------------------------------------------

void BurnBuffScript::OnInit() { castDelay = BattleServices::GameStreamOf(BATTLE_MANAGER.get()).Range(0.f, 0.2f); }

// Finds the first usable, unbroken relic with the marker's key. The key comes from the linked
// prefab, or from the registered code name when no prefab is set. Null means the burn stays on its
// own target.
RemainsBase* BurnBuffScript::hellMarker() const {
    if (!BATTLE_MANAGER) return nullptr;
    const std::string key = hellMarkerSeal ? hellMarkerSeal->itemKey : std::string(CodeName("HellMarkerSeal").name);
    for (const auto& r : BATTLE_MANAGER->RemainsList())
        if (Usable(r.get()) && !r->Broken && r->itemKey == key) return r.get();
    return nullptr;
}

// Without the marker relic the burn passes at each status step; with it, the roll on the relic's
// ParamTag1 decides.
bool BurnBuffScript::CheckActive(Step step) {
    if (!IsStatusStep(step)) return false;
    RemainsBase* relic = hellMarker();
    if (!relic) return true;
    // The spreading burn takes hold only now and then.
    auto* seal = dynamic_cast<HellMarkerSealScript*>(relic);
    // A relic that matches by key but is of another class fails the cast, and the burn then does
    // not take hold.
    return seal && Chance(seal->ParamTag1);
}

// Returns without waiting for the routine. castDelay is at most 0.2 s, so even the two casts of a
// fast burn wait about 0.4 s in all, inside the 0.5 returned.
float BurnBuffScript::OnActive(Step) {
    if (CanOperate() && gameObject()->activeInHierarchy()) engine::StartRoutine(this, burn());
    return 0.5f;
}

engine::Routine BurnBuffScript::burn() {
    // Each ring template adds its own ParamTag1: two rings with 1 and 2 give 1 + 1 + 2 = 4 hits
    // per cast.
    int hits = 1;
    for (BulletBase* ring : PoolTemplatesOf(BATTLE_MANAGER.get(), CodeName("DoubleFireRingBulletScript"))) hits += ring->ParamTag1();
    // Both relic checks are made once, before the first wait, so the two casts of a fast burn take
    // the same form even if the relics change in between.
    const bool fast = MarkedSeal<FastBurnSealScript>(BATTLE_MANAGER.get()) != nullptr;
    const bool spread = hellMarker() != nullptr;
    for (int cast = 0; cast < (fast ? 2 : 1); ++cast) {
        co_await engine::Seconds(castDelay);
        // The buff may have stopped operating during the wait. Leaving here also skips the stack
        // cost of a fast burn.
        if (!CanOperate()) co_return;
        GameObjectAudioHelper::PlayClipOneShot(this, clip, 0.5f);
        if (spread) multiCast(hits);
        else singleCast(hits);
    }
    // Only the fast burn pays stacks here, and only after both casts, so that the second cast
    // isn't weakened by the cost of the first.
    if (!fast) co_return;
    AddStack(-2);
    if (Stack <= 0 && Target) Target->RemoveBuff(this);
}

// Builds a new attack for each hit, because listeners such as TakenDamageBuff rewrite Damage in
// place; a shared one would carry those changes into the next hit. Stack is read at the call: 4
// stacks with a dmg of 2 make 8.
AttackModelPtr BurnBuffScript::burnAttack() {
    auto attack = std::make_shared<AttackModel>();
    attack->Damage = Stack * dmg;
    attack->AttackType = ElementTypeEnum::Fire;
    attack->BuffSource = this;
    attack->AttackSource = gameObject();
    return attack;
}

void BurnBuffScript::singleCast(int dmgTimes) {
    if (!Target || !BATTLE_MANAGER) return;
    engine::Vector3 at = Target->transform()->position();
    at.y += Target->GetCenterY();
    ShowVisual(effectPrefab, at, 1.f);
    // Target is tested again before each hit, since an earlier one may have ended it.
    for (int i = 0; i < dmgTimes && Target; ++i) BATTLE_MANAGER->HitLife(Target.get(), burnAttack(), nullptr);
}

// Burns the lives that the collision around the target's x reports, each with dmgTimes hits. The
// damage comes from this buff's Stack, whatever burn those lives carry themselves.
void BurnBuffScript::multiCast(int dmgTimes) {
    if (!Target || !BATTLE_MANAGER) return;
    const float x = Target->transform()->position().x;
    if (hellMarkerSealEffectPrefab) ShowVisual(engine::Ref<engine::GameObject>(hellMarkerSealEffectPrefab->gameObject()), {x, 0, 0}, 2.f);
    // The callback holds a Ref and not a bare this, so it can tell whether the buff still exists
    // when it runs.
    engine::Ref<BurnBuffScript> self(this);
    RegisterColl(
        [self, dmgTimes](ILife* life) {
            if (!self || !self->BATTLE_MANAGER || !life || life->IsDead) return;
            for (int i = 0; i < dmgTimes; ++i) self->BATTLE_MANAGER->HitLife(life, self->burnAttack(), nullptr);
        },
        {x, 0}, RangeEnum::Middle);
}

void BurnBuffScript::Fields(engine::FieldVisitor& v) {
    BuffBase::Fields(v);
    v("effectPrefab", effectPrefab);
    v("hellMarkerSeal", hellMarkerSeal);
    v("hellMarkerSealEffectPrefab", hellMarkerSealEffectPrefab);
    v("dmg", dmg);
    v("clip", clip);
}

// ---- chaos charge -------------------------------------------------------------------------------

void ChaosChargeBuffScript::OnAttachToLife() {
    if (auto* enemy = dynamic_cast<EnemyBase*>(Target.get()))
        Listen(enemy, &EnemyBase::OnLocalBeforeGetAttackModel, &ChaosChargeBuffScript::beforeGetAttackModel);
}

// Several chaos charges on one enemy multiply the attack once, through the buff that
// IsFirstOnSameBuff accepts. If it sets same to 2, a damage of 5 becomes 5 * 3 = 15; without that
// test each copy would multiply again.
void ChaosChargeBuffScript::beforeGetAttackModel(AttackModelPtr& attack) {
    int same = 0;
    if (!WaitDestory && attack && IsFirstOnSameBuff(same)) attack->Damage *= same + 1;
}

// ---- cut ----------------------------------------------------------------------------------------

void CutBuffScript::OnAttachToLife() {
    if (auto* enemy = dynamic_cast<EnemyBase*>(Target.get())) Listen(enemy, &EnemyBase::OnMoveStep, &CutBuffScript::moveStep);
}

void CutBuffScript::moveStep(EnemyBase* sender) {
    if (!WaitDestory) CutActive(sender);
}

// With a sender the cut comes from a move step, hits that enemy and scatters its visual. With null
// it falls back on Target and shows the visual at its centre. Damage equals Stack, which is not
// lowered here.
void CutBuffScript::CutActive(EnemyBase* sender) {
    if (WaitDestory || !BATTLE_MANAGER) return;
    ILife* victim = sender ? static_cast<ILife*>(sender) : Target.get();
    if (!victim) return;
    auto attack = std::make_shared<AttackModel>();
    attack->Damage = Stack;
    attack->AttackType = ElementTypeEnum::Physical;
    attack->IsCirt = false;
    attack->PlayDefaultWound = false;
    attack->BuffSource = this;
    attack->AttackSource = gameObject();
    GameObjectAudioHelper::PlayClipOneShot(this, clip, 1.f);
    const engine::Vector3 centre = victim->CenterPos();
    const float turn = static_cast<float>(BATTLE_MANAGER->Streams.Cosmetic.Range(0, 360));
    ShowVisual(effectPrefab, sender ? Jitter(BATTLE_MANAGER.get(), centre) : centre, 2.f, turn);
    BATTLE_MANAGER->HitLife(victim, attack, nullptr);
}

void CutBuffScript::Fields(engine::FieldVisitor& v) {
    BuffBase::Fields(v);
    v("effectPrefab", effectPrefab);
    v("clip", clip);
}

// ---- demon blade --------------------------------------------------------------------------------

void DemonBladeBuffScript::OnInit() { showAdd(); }

// Plays the visual after any stack change, a negative one included. It appears at the player and
// not at Target.
void DemonBladeBuffScript::AddStack(int stack) {
    BuffBase::AddStack(stack);
    showAdd();
}

void DemonBladeBuffScript::showAdd() {
    PlayerBase* player = BATTLE_MANAGER ? BATTLE_MANAGER->CurrentPlayer() : nullptr;
    if (player) ShowVisual(showAddPrefab, Jitter(BATTLE_MANAGER.get(), player->CenterPos()), 1.f);
}

float DemonBladeBuffScript::OnActive(Step) {
    if (!BATTLE_MANAGER || !CanOperate()) return 0.1f;
    EnemyBase* enemy = BATTLE_MANAGER->GetRandomCanOperateEnemy(nullptr);
    if (!enemy) return 0.1f;
    DemonBladeEffectScript* blade = SpawnEffect(effectPrefab, enemy);
    // The blade must get its stack and source before Run, whose result becomes this step's.
    blade->setStack(Stack, this);
    return blade->Run(0);
}

void DemonBladeBuffScript::Fields(engine::FieldVisitor& v) {
    BuffBase::Fields(v);
    v("effectPrefab", effectPrefab);
    v("showAddPrefab", showAddPrefab);
}

// ---- electricity --------------------------------------------------------------------------------

float ElecBuffScript::OnActive(Step) {
    // The strike runs on its own: its waits add up to at most 0.75 s plus a frame, inside the 0.9
    // returned.
    if (CanOperate() && gameObject()->activeInHierarchy()) engine::StartRoutine(this, strike());
    return 0.9f;
}

// Extra damage from the electricity around the target; 0 without the relic, without enemies or
// when the target is no enemy. The test of ParamTag1 against 0 also guards the division at the
// end.
int ElecBuffScript::ScriptureExtra() const {
    if (!BATTLE_MANAGER || BATTLE_MANAGER->RemainsList().empty()) return 0;
    const std::vector<EnemyBase*> enemies = BATTLE_MANAGER->EnemyList();
    auto* target = dynamic_cast<EnemyBase*>(Target.get());
    auto* seal = MarkedSeal<ThunderScriptureSealScript>(BATTLE_MANAGER.get());
    if (enemies.empty() || !target || !seal || seal->ParamTag1 == 0) return 0;
    int around = 0;
    for (EnemyBase* e : enemies) {
        // Counts living enemies up to 8 cells away on either side. The target itself is at
        // distance 0, so its own charge counts if it is in the list.
        if (!e || e->IsDead || std::abs(e->CurrentGrid.GridIndex - target->CurrentGrid.GridIndex) >= 9) continue;
        for (const auto& b : e->Buffs)
            if (auto* elec = dynamic_cast<ElecBuffScript*>(b.get())) {
                around += elec->Stack;
                // One charge per enemy is counted, the first found.
                break;
            }
    }
    // The integer division comes first, so only full groups count: 8 stacks with ParamTag1 3 and
    // ParamTag2 2 give 8 / 3 * 2 = 4. Multiplying first would give 5.
    return around / seal->ParamTag1 * seal->ParamTag2;
}

engine::Routine ElecBuffScript::strike() {
    int hits = 1;
    const std::vector<BulletBase*> mintages = PoolTemplatesOf(BATTLE_MANAGER.get(), CodeName("MintageBulletScript"));
    // Unlike the burn's rings, the first template's ParamTag1 stands for all of them: two
    // templates, the first with 2, give 1 + 2 * 2 = 5 hits.
    if (!mintages.empty()) hits = 1 + static_cast<int>(mintages.size()) * mintages.front()->ParamTag1();
    co_await engine::Seconds(BattleServices::GameStreamOf(BATTLE_MANAGER.get()).Range(0.f, 0.5f));
    if (!Target || !CanOperate()) co_return;
    ShowVisual(effectPrefab, Target->CenterPos(), 2.f);
    co_await engine::Seconds(0.25f);
    // Target and battle can vanish during a wait, so they are tested again after it. Leaving early
    // keeps the charge on the target.
    if (!Target || !CanOperate() || !BATTLE_MANAGER) co_return;
    auto* enrichment = MarkedSeal<EnrichmentSealScript>(BATTLE_MANAGER.get());
    // Worked out after the waits, so stacks gained meanwhile count, and once for all hits. With a
    // dmg of 3, 2 stacks, a scripture extra of 4 and an enrichment of 1 it is 4 + 6 + 1 = 11.
    const int damage = ScriptureExtra() + dmg * Stack + (enrichment ? enrichment->ParamTag1 : 0);
    for (int i = 0; i < hits && Target; ++i) {
        auto attack = std::make_shared<AttackModel>();
        attack->Damage = damage;
        attack->AttackType = ElementTypeEnum::Thunder;
        attack->BuffSource = this;
        attack->AttackSource = gameObject();
        BATTLE_MANAGER->HitLife(Target.get(), attack, nullptr);
    }
    co_await engine::NextFrame();
    // A thunderclap relic keeps the charge for the next status step.
    if (Target && BATTLE_MANAGER && !MarkedSeal<ThunderclapSealScript>(BATTLE_MANAGER.get())) Target->RemoveBuff(this);
}

void ElecBuffScript::Fields(engine::FieldVisitor& v) {
    BuffBase::Fields(v);
    v("dmg", dmg);
    v("effectPrefab", effectPrefab);
}

// ---- frozen -------------------------------------------------------------------------------------

void FrozenBuffScript::OnAttachToLife() {
    if (auto* enemy = dynamic_cast<EnemyBase*>(Target.get()))
        Listen(enemy, &EnemyBase::OnLocalMoveRateChange, &FrozenBuffScript::moveRateChange);
}

void FrozenBuffScript::moveRateChange(EnemyBase*, std::shared_ptr<MoveRateModel>& model) {
    if (WaitDestory || !model) return;
    // The change is a share of OriginMoveRate, so it adds to other modifiers and does not compound
    // with them. With an origin of 1, a moveRate of -0.1 and 3 stacks under the cap, the rate
    // drops by 0.3; stacks above kStackCap change nothing.
    model->CurrentMoveRate += model->OriginMoveRate * moveRate * static_cast<float>(std::min(Stack, kStackCap));
}

void FrozenBuffScript::Fields(engine::FieldVisitor& v) {
    BuffBase::Fields(v);
    v("moveRate", moveRate);
}

// ---- fury ---------------------------------------------------------------------------------------

void FuryBuffScript::OnAttachToLife() {
    if (auto* enemy = dynamic_cast<EnemyBase*>(Target.get()))
        Listen(enemy, &EnemyBase::OnLocalBeforeGetAttackModel, &FuryBuffScript::beforeGetAttackModel);
}

void FuryBuffScript::beforeGetAttackModel(AttackModelPtr& attack) {
    // A flat 1 per buff, whatever its Stack. Order matters beside a chaos charge that doubles: 5
    // becomes 12 if fury comes first and 11 if it comes second.
    if (!WaitDestory && attack) attack->Damage += 1;
}

// ---- hard, weak and protect: what the life takes -----------------------------------------------

void TakenDamageBuff::OnAttachToLife() {
    // Listens on any life, the player included, where the attack listeners above need an enemy.
    if (Target) Listen(Target.get(), &ILife::OnLocalBeforeDamage, &TakenDamageBuff::beforeDamage);
}

void TakenDamageBuff::beforeDamage(AttackModelPtr& attack, AttackModifyModelPtr&) {
    if (!WaitDestory && attack) attack->Damage = Taken(attack->Damage);
}

// Stops at 0, so a reduction of 8 turns a damage of 5 into 0 and not -3. Stack plays no part.
int HardBuffScript::Taken(int damage) { return std::max(0, damage - dmgReduce); }

void HardBuffScript::Fields(engine::FieldVisitor& v) {
    BuffBase::Fields(v);
    v("dmgReduce", dmgReduce);
}

// Adds to a damage of 0 as well, so a hit that was reduced to nothing before this listener runs
// still hurts by dmgAdd.
int WeakBuffScript::Taken(int damage) { return damage + dmgAdd; }

void WeakBuffScript::Fields(engine::FieldVisitor& v) {
    BuffBase::Fields(v);
    v("dmgAdd", dmgAdd);
}

// May go below 0: the damage step reads a negative damage as none.
int ProtectBuffScript::Taken(int damage) {
    // The relic's bonus counts per stack: with 3 stacks, a dmgReduce of 1 and a bonus of 2, a
    // damage of 10 becomes 10 - 3 * 3 = 1, and 5 becomes -4.
    auto* goldArmor = MarkedSeal<GoldArmorSealScript>(BATTLE_MANAGER.get());
    return damage - Stack * (dmgReduce + (goldArmor ? goldArmor->ParamTag1 : 0));
}

void ProtectBuffScript::Fields(engine::FieldVisitor& v) {
    BuffBase::Fields(v);
    v("dmgReduce", dmgReduce);
}

// ---- heavy and high energy ----------------------------------------------------------------------

void HeavyBuffScript::OnAttachToLife() {
    if (auto* enemy = dynamic_cast<EnemyBase*>(Target.get())) Listen(enemy, &EnemyBase::OnLocalHitBack, &HeavyBuffScript::hitBack);
}

void HeavyBuffScript::hitBack(EnemyBase*, int& range) {
    // Takes one off for each buff regardless of Stack, and never pushes the range below 0.
    if (!WaitDestory && range > 0) --range;
}

void HighEnergyBuffScript::OnAttachToLife() {
    // An enemy's own event covers its attacks. The player's bonus hangs on the battle-wide event
    // instead, which is why beforeAttack has to look at who is being hit.
    if (auto* enemy = dynamic_cast<EnemyBase*>(Target.get()))
        Listen(enemy, &EnemyBase::OnLocalBeforeGetAttackModel, &HighEnergyBuffScript::beforeGetAttackModel);
    else if (dynamic_cast<PlayerBase*>(Target.get()))
        Listen(&BattleEvents::OnBeforeAttack, &HighEnergyBuffScript::beforeAttack);
}

void HighEnergyBuffScript::beforeAttack(ILife* target, AttackModifyModelPtr&, AttackModelPtr& attack) {
    // Only attacks aimed at an enemy gain: a dmgExtra of 2 with 3 stacks adds 6, while a hit on
    // the player stays as it is.
    if (!WaitDestory && attack && dynamic_cast<EnemyBase*>(target)) attack->Damage += dmgExtra * Stack;
}

void HighEnergyBuffScript::beforeGetAttackModel(AttackModelPtr& attack) {
    if (!WaitDestory && attack) attack->Damage += dmgExtra * Stack;
}

void HighEnergyBuffScript::Fields(engine::FieldVisitor& v) {
    BuffBase::Fields(v);
    v("dmgExtra", dmgExtra);
}

ENGINE_REGISTER_COMPONENT(BurnBuffScript);
ENGINE_REGISTER_COMPONENT(ChaosChargeBuffScript);
ENGINE_REGISTER_COMPONENT(CutBuffScript);
ENGINE_REGISTER_COMPONENT(DemonBladeBuffScript);
ENGINE_REGISTER_COMPONENT(ElecBuffScript);
ENGINE_REGISTER_COMPONENT(FrozenBuffScript);
ENGINE_REGISTER_COMPONENT(FuryBuffScript);
ENGINE_REGISTER_COMPONENT(HardBuffScript);
ENGINE_REGISTER_COMPONENT(HeavyBuffScript);
ENGINE_REGISTER_COMPONENT(HighEnergyBuffScript);
ENGINE_REGISTER_COMPONENT(ProtectBuffScript);
ENGINE_REGISTER_COMPONENT(StableBuffScript);
ENGINE_REGISTER_COMPONENT(WeakBuffScript);
