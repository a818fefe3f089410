/*
 * Plays the portal's state changes as animations and commits them only when the clips end.
 * ChangeLifeStatus sets a trigger and statusChanging; the clip's end event comes back by name
 * through SendMessage, whose handler clears the flag and sets CurrentAction. Level buffs are only
 * hung under one of two containers here.
 */
#include "Life/PortalScripts.h"

#include "Model/Battle/BattleRecords.h"
#include "Model/Buff/LevelBuffBase.h"
#include "engine/core/Fields.h"
#include "engine/core/Registry.h"
#include "engine/render/Animator.h"
#include "engine/render/Renderer.h"

// The countdown starts with the object, so whoever creates the explosion need not keep or destroy
// it.
void PortalExploScript::Start() { engine::Destroy(gameObject(), lifeTime); }

void PortalExploScript::Fields(engine::FieldVisitor& v) { v("lifeTime", lifeTime); }

void DefaultPoartalScript::SetColor(engine::Color color) {
    if (light) light->color = color;
}

void DefaultPoartalScript::ChangeLifeStatus(LifeActionEnum action) {
    const char* trigger = action == LifeActionEnum::Stun ? "Stun" : action == LifeActionEnum::Idle ? "Burn" : nullptr;
    // Other states are ignored: they start no clip, and CurrentAction keeps its value.
    if (!trigger) return;
    statusChanging = true;
    if (anim) anim->SetTrigger(trigger);
}

void DefaultPoartalScript::finishStunAnim() {
    statusChanging = false;
    CurrentAction = LifeActionEnum::Stun;
}

void DefaultPoartalScript::finishBurnAnim() {
    statusChanging = false;
    CurrentAction = LifeActionEnum::Idle;
    // Reported once: a later closing must not finish the same action again.
    auto finish = std::move(finishAction);
    finishAction = nullptr;
    if (finish) finish(this);
}

bool DefaultPoartalScript::SendMessage(std::string_view method, std::string_view) {
    // The names must match the events set in the clips; an unknown one returns false and changes
    // nothing.
    if (method == "finishStunAnim") finishStunAnim();
    else if (method == "finishBurnAnim") finishBurnAnim();
    else return false;
    return true;
}

void DefaultPoartalScript::ShowDeadExplo() {
    if (exploPrefab) engine::Instantiate(exploPrefab.get(), transform()->position());
}

void DefaultPoartalScript::AddLevelBuff(const std::vector<LevelBuffBase*>& levelBuffs) {
    for (LevelBuffBase* buff : levelBuffs) {
        if (!buff) continue;
        // ShowInBattle picks the container; if that one is not set, the buff keeps its present
        // parent.
        engine::GameObject* container = buff->ShowInBattle() ? showLevelBuffContainer.get() : hideLevelBuffContainer.get();
        if (container) buff->transform()->SetParent(container->transform(), false);
    }
}

void DefaultPoartalScript::AddUnlimitBuff(UnlimitLevelBuffBase* unlimitBuff) {
    if (!unlimitBuff) return;
    if (showLevelBuffContainer) unlimitBuff->transform()->SetParent(showLevelBuffContainer->transform(), false);
    // Shown even without a container, unlike the level buffs, which are only moved.
    unlimitBuff->Show();
}

bool DefaultPoartalScript::OnCheckAction(Step step) { return step == Step::EnemyReady; }

void DefaultPoartalScript::OnRunAction(Step, std::function<void(ILife*)> finish) {
    finishAction = finish;
    if (finish) finish(this);
}

void DefaultPoartalScript::Fields(engine::FieldVisitor& v) {
    PortalBase::Fields(v);
    v("anim", anim);
    v("exploPrefab", exploPrefab);
    v("showLevelBuffContainer", showLevelBuffContainer);
    v("hideLevelBuffContainer", hideLevelBuffContainer);
    v("light", light);
}

ENGINE_REGISTER_COMPONENT(PortalExploScript);
ENGINE_REGISTER_COMPONENT(DefaultPoartalScript);
