/*
 * Gives the enemy-side test content its behaviour: numbers flow from template fields through the
 * Fields visitors into the init hooks, and hits go out through the battle manager's HitLife. The
 * blast runs as a routine that brackets its work with a wait request, while the slow buff works by
 * changing the move model that an enemy's event passes round.
 */
#include "support/content/TestEnemies.h"

#include "Model/Battle/BattleServices.h"
#include "Model/Life/MoveRateModel.h"
#include "engine/core/Fields.h"
#include "engine/core/Registry.h"

void TestWalker::OnInit() {
    // The bar and target are stored as bools, so the snapshot keeps what was there at this moment
    // even if either changes later.
    AtOnInit = {HPRate, DamageRate, MoveRate, ActionPoint, AttackRange, static_cast<bool>(Status),
                static_cast<bool>(AttackTarget)};
}

void TestWalker::InitData(int& actionPoint, float& hpRate, int& attackRange, float& damageRate, LifeLevelEnum& level) {
    actionPoint = kindActionPoint;
    hpRate = kindHpRate;
    attackRange = kindAttackRange;
    damageRate = kindDamageRate;
    level = kindLevel;
}

// The count goes up before the base attack is awaited, so an attack still in progress is already
// counted.
engine::Routine TestWalker::Attack(std::function<void(float)> finish) {
    ++Attacks;
    co_await AnimEnemyBase::Attack(finish);
}

void TestWalker::Fields(engine::FieldVisitor& v) {
    AnimEnemyBase::Fields(v);
    v("kindActionPoint", kindActionPoint);
    v("kindHpRate", kindHpRate);
    v("kindAttackRange", kindAttackRange);
    v("kindDamageRate", kindDamageRate);
    v("kindLevel", kindLevel);
}

void TestMine::Fields(engine::FieldVisitor& v) {
    MineBase::Fields(v);
    v("kindHpRate", kindHpRate);
}

float TestBlastEffect::Run(float delay) {
    RequestWait();
    engine::StartRoutine(this, blast(delay));
    // The returned time matches the routine's two waits: a delay of 0.5 gives 0.8 seconds.
    return delay + 0.3f;
}

engine::Routine TestBlastEffect::blast(float delay) {
    co_await engine::Seconds(delay);
    // The target is checked and its position read only after the delay, so the blast lands where
    // the target stands then; without a target nothing is hit, but the wait is still finished
    // below.
    if (Target) {
        const engine::Vector3 at = Target->transform()->position();
        engine::Ref<TestBlastEffect> self(this);
        RegisterColl(
            [self](ILife* life) {
                // The callback holds a Ref to the effect and tests it before each use, as it may
                // find the effect or its battle manager gone.
                if (!self || !self->BATTLE_MANAGER) return;
                auto attack = std::make_shared<AttackModel>();
                attack->Damage = self->Damage;
                attack->EffectSource = self.get();
                self->BATTLE_MANAGER->HitLife(life, attack, nullptr);
            },
            {at.x, at.y}, RangeEnum::Small);
    }
    co_await engine::Seconds(0.3);
    FinishWait();
}

bool TestBurnBuff::CheckActive(Step step) { return step == Step::EnemyStatusRun; }

float TestBurnBuff::OnActive(Step) {
    auto attack = std::make_shared<AttackModel>();
    attack->Damage = Stack;
    attack->BuffSource = this;
    attack->PlayDefaultWound = false;
    if (BATTLE_MANAGER && Target) BATTLE_MANAGER->HitLife(Target.get(), attack, nullptr);
    return 0.2f;
}

void TestBurnBuff::Fields(engine::FieldVisitor& v) {
    BuffBase::Fields(v);
    v("RemoveKeep", RemoveKeep);
}

void TestSlowBuff::OnAttachToLife() {
    if (auto* enemy = dynamic_cast<EnemyBase*>(Target.get())) Listen(enemy, &EnemyBase::OnLocalMoveRateChange, &TestSlowBuff::slow);
}

// Works from the origin rate, not the current one, so other changes to the current rate do not
// alter the amount: with an origin of 200 and 3 stacks it takes off 60.
void TestSlowBuff::slow(EnemyBase*, std::shared_ptr<MoveRateModel>& model) {
    if (model) model->CurrentMoveRate -= model->OriginMoveRate * 0.1f * static_cast<float>(Stack);
}

ENGINE_REGISTER_COMPONENT(TestWalker);
ENGINE_REGISTER_COMPONENT(TestMine);
ENGINE_REGISTER_COMPONENT(TestHugeUnit);
ENGINE_REGISTER_COMPONENT(TestBlastEffect);
ENGINE_REGISTER_COMPONENT(TestEnemyEffect);
ENGINE_REGISTER_COMPONENT(TestBurnBuff);
ENGINE_REGISTER_COMPONENT(TestSlowBuff);
