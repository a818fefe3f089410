/*
 * Plays an enemy's poses as sprite frames through coroutines. OnChangeLifeStatus picks the routine
 * for a pose and startLoop puts it in place of the running one, while a looping routine also ends
 * by itself once CurrentAction leaves its pose. Attack runs beside the frames on its own timing,
 * sends the hit to the battle and tells its caller how long to wait.
 */
#include "Model/Life/AnimEnemyBase.h"

#include <algorithm>

#include "Data/Local.h"
#include "Model/Battle/BattleServices.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"

// Logs each missing list once per enemy. Callers must stop on false, since the loops index the
// list and take a remainder by its size.
bool FramedEnemy::hasFrames(const std::vector<std::string>& frames, const char* listName) {
    if (!frames.empty()) return true;
    if (std::find(warned_.begin(), warned_.end(), listName) == warned_.end()) {
        warned_.emplace_back(listName);
        Log("enemy template " + gameObject()->name + " (" + LifeKey + ") has no " + listName + "; the pose plays no frames");
    }
    return false;
}

void FramedEnemy::showFrame(const std::string& sprite) {
    if (Render) Render->sprite = sprite;
}

void FramedEnemy::startLoop(engine::Routine routine) {
    // The old routine is stopped first, otherwise both would write frames to the same renderer.
    engine::StopRoutine(loop_);
    loop_ = engine::StartRoutine(this, std::move(routine));
}

// The list is passed by pointer and read across waits, so it must outlive the routine; the callers
// here pass member lists.
engine::Routine FramedEnemy::loop(const std::vector<std::string>* frames, LifeActionEnum pose, const char* listName,
                                  bool walking) {
    if (!hasFrames(*frames, listName)) co_return;
    size_t i = 0;
    while (CurrentAction == pose) {
        showFrame((*frames)[i]);
        i = (i + 1) % frames->size();
        // A faster enemy moves its legs faster.
        const float wait = walking && MoveRate > 0 ? animSpeed / MoveRate : animSpeed;
        // With animSpeed 0.2 and MoveRate 2, a walking frame lasts 0.1 s. A MoveRate of zero or
        // less falls back to animSpeed, which avoids dividing by zero.
        co_await engine::Seconds(wait);
    }
}

// Does not watch CurrentAction, so a pose change alone will not cut it short.
engine::Routine FramedEnemy::once(const std::vector<std::string>* frames, const char* listName) {
    if (!hasFrames(*frames, listName)) co_return;
    for (size_t i = 0; i < frames->size(); ++i) {
        showFrame((*frames)[i]);
        co_await engine::Seconds(animSpeed);
    }
}

std::string AnimEnemyBase::GetName() { return Local::GetEnemyLocal(LifeKey, false); }

bool AnimEnemyBase::OnCheckAction(Step step) { return step == Step::EnemyRun; }

void AnimEnemyBase::OnChangeLifeStatus(LifeActionEnum action) {
    switch (action) {
        case LifeActionEnum::Idle:
        case LifeActionEnum::Stun: startLoop(loop(&idleSprites, LifeActionEnum::Idle, "idleSprites", false)); break;
        case LifeActionEnum::Walk: startLoop(loop(&runSprites, LifeActionEnum::Walk, "runSprites", true)); break;
        // Sleep borrows the idle frames but passes its own pose, which keeps the loop going while
        // the enemy sleeps.
        case LifeActionEnum::Sleep: startLoop(loop(&idleSprites, LifeActionEnum::Sleep, "idleSprites", false)); break;
        case LifeActionEnum::Attack: startLoop(attackFrames()); break;
        default: break;
    }
}

engine::Routine AnimEnemyBase::attackFrames() {
    if (!hasFrames(attackSprites, "attackSprites")) co_return;
    size_t i = 0;
    while (CurrentAction == LifeActionEnum::Attack) {
        showFrame(attackSprites[i]);
        ++i;
        if (i < attackSprites.size()) {
            co_await engine::Seconds(animSpeed);
            continue;
        }
        // Must come before the idle loop, which runs only while CurrentAction is Idle. That loop
        // is awaited here because startLoop would stop the routine now running.
        CurrentAction = LifeActionEnum::Idle;
        // The idle loop takes over at once, as the running loop.
        co_await loop(&idleSprites, LifeActionEnum::Idle, "idleSprites", false);
        co_return;
    }
}

engine::Routine AnimEnemyBase::Attack(std::function<void(float)> finish) {
    // Set before the frames start, because attackFrames plays only while CurrentAction is Attack.
    CurrentAction = LifeActionEnum::Attack;
    OnChangeLifeStatus(LifeActionEnum::Attack);
    co_await engine::Seconds(0.33);
    AttackModelPtr model = GetAttackModel();
    model->AttackType = attackType;
    if (!BATTLE_MANAGER) {
        // Without a battle nothing is hit, but finish is still called so that its caller can go
        // on.
        if (finish) finish(0.67f);
        co_return;
    }
    BATTLE_MANAGER->HitLife(AttackTarget.get(), model, [finish](AttackResultModelPtr result) {
        // The wait is at least 0.67 s, which with the 0.33 s above makes 1 s. An effect delay of
        // 1.2 is passed on as 1.2, while 0.2 or a null result gives 0.67.
        if (finish) finish(std::max(result ? result->EffectFinishDelay : 0.f, 0.67f));
    });
}

void AnimEnemyBase::Fields(engine::FieldVisitor& v) {
    EnemyBase::Fields(v);
    v("idleSprites", idleSprites);
    v("runSprites", runSprites);
    v("attackSprites", attackSprites);
    v("animSpeed", animSpeed);
}
