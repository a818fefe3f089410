/*
 * Runs a life that is either open or closed. ActiveDamagable opens it with fresh hit points, an
 * enabled collider and a visible bar, or turns collider and bar off and drops its buffs. Bullets
 * that touch it go through OnTrigger to the battle, while damage arrives in OnDirectDamage, which
 * lowers HP and picks the hit effect or SetDead. CanDamage decides whether reaching zero starts
 * the explosion routine that renews HP. Init has to come first, as it sets the battle reference
 * and hooks up the collider.
 */
#include "Model/Life/PortalBase.h"

#include <algorithm>
#include <cmath>

#include "Common/GameNumbers.h"
#include "Common/Global.h"
#include "Model/Battle/BattleServices.h"
#include "Model/Buff/BuffBase.h"
#include "Model/Effect/LifeFeedbackEffects.h"
#include "Model/Item/BulletBase.h"
#include "Model/Life/StatusViews.h"
#include "engine/core/Fields.h"
#include "engine/core/Layers.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Renderer.h"
#include "engine/services/Random.h"

namespace {
// Random looks draw from the cosmetic stream, so they do not advance the game stream; without a
// battle the global cosmetic stream is used.
engine::Random& Cosmetic(BattleServices* battle) { return battle ? battle->Streams.Cosmetic : GameRandom::Cosmetic(); }
}  // namespace

void PortalBase::Init(BattleServices* battleManager) {
    gameObject()->layer = engine::Layers::NameToLayer("Life");
    BATTLE_MANAGER = battleManager;
    LifeInstanceKey = (battleManager ? battleManager->Streams.Game : engine::Random::Game()).NewGuid();
    transform()->setLocalScale({1, 1, 1});
    if (coll) {
        // The callback tests this reference first, so a trigger that arrives after the portal is
        // gone does nothing.
        engine::Ref<PortalBase> self(this);
        coll->Init([self](CollTrigger::CollTypeEnum type, engine::Collider2D* sender) {
            if (self) self->OnTrigger(type, sender);
        });
    }
    setTrigger(false);
    DefualtMaterial = Render ? Render->material.name : std::string();
    CurrentShader = LifeShaderEnum::Default;
    OnInit();
}

void PortalBase::setTrigger(bool on) {
    if (coll) coll->SetEnable(on);
}

float PortalBase::ActiveDamagable(bool canDamage) {
    CanDamage = canDamage;
    if (canDamage) {
        ChangeLifeStatus(LifeActionEnum::Stun);
        // Hit points are renewed before the bar is shown, because showStatus reads HP.
        newHp();
        setTrigger(true);
        showStatus();
    } else {
        ChangeLifeStatus(LifeActionEnum::Idle);
        hideStatus();
        setTrigger(false);
        RemoveAllBuff();
    }
    return 1;
}

void PortalBase::newHp() {
    // The counter rises with each opening and each explosion and feeds the exponent. With HpRate
    // 1.5, HpBasic 16, wave 4 and a counter going from 0 to 1, the result is 1.5 squared times (16
    // + 16) = 72.
    LifeTag1 += 1;
    const int w = BATTLE_MANAGER ? BATTLE_MANAGER->CurrentWave() : 0;
    const double hp = std::pow(static_cast<double>(HpRate), LifeTag1 + 1) * (static_cast<double>(w) * w + HpBasic);
    HPMax = HP = GameNumbers::ToInt(hp);
}

void PortalBase::showStatus() {
    if (!Status) {
        Status = EnemyStatusScript::Create(this);
        if (Status) {
            Status->InitHp(HP, HP, 0);
            Status->Show();
        }
        return;
    }
    Status->FadeIn();
    Status->SetHp(HP, HP, 0);
}

void PortalBase::hideStatus() {
    if (Status) Status->FadeOut();
}

void PortalBase::RunAction(Step step, std::function<void(ILife*)> finish) {
    engine::StartRoutine(this, runActionLater(step, std::move(finish)));
}

// The step and the callback are taken by value, so the routine keeps its own copies across the
// wait.
engine::Routine PortalBase::runActionLater(Step step, std::function<void(ILife*)> finish) {
    const float wait = BATTLE_MANAGER ? BATTLE_MANAGER->Streams.Game.Range(0.f, 0.1f) : 0.f;
    co_await engine::Seconds(wait);
    OnRunAction(step, finish);
}

float PortalBase::GetTopY() { return 1.2f + Cosmetic(BATTLE_MANAGER.get()).Range(-0.08f, 0.08f); }
float PortalBase::GetCenterY() { return -0.5f + Cosmetic(BATTLE_MANAGER.get()).Range(-0.08f, 0.08f); }

AttackResultModelPtr PortalBase::OnDirectDamage(AttackModelPtr attackModel) {
    auto result = std::make_shared<AttackResultModel>();
    if (!attackModel) return result;
    int damage = attackModel->Damage;
    if (attackModel->IsCirt) {
        result->IsCrit = true;
        damage = GameNumbers::ToInt(static_cast<float>(damage) * attackModel->CirtDamageRate);
    }
    const int before = HP;
    // A negative total heals, but never above the opening's maximum.
    HP = std::min(HP - std::min(HP, damage), std::max(HPMax, before));
    result->TotalDamage = before - HP;
    result->EffectFinishDelay = HP <= 0 ? SetDead() : HitEffect(*attackModel, result->IsCrit);
    result->AttackType = attackModel->AttackType;
    if (Status) Status->SetHp(HPMax, HP, Shield);
    return result;
}

float PortalBase::SetDead() {
    if (CanDamage) engine::StartRoutine(this, explode());
    return 1;
}

engine::Routine PortalBase::explode() {
    // Cleared before the first wait, so another hit at zero HP during the explosion does not start
    // a second one through SetDead.
    CanDamage = false;
    hideStatus();
    setTrigger(false);
    ShowDeadExplo();
    co_await engine::Seconds(0.2);
    newHp();
    showStatus();
    co_await engine::Seconds(0.3);
    setTrigger(true);
    CanDamage = true;
}

float PortalBase::HitEffect(const AttackModel& attackModel, bool isCrit) {
    if (attackModel.PlayDefaultWound) ShowHitEffect(attackModel, isCrit);
    return 0.5f;
}

// The portal flashes as an enemy does, but is never pushed.
void PortalBase::ShowHitEffect(const AttackModel& attackModel, bool isCrit) {
    HitEffectScript::Show(transform()->position().x, attackModel, isCrit);
    engine::StartRoutine(this, HitFlash());
}

void PortalBase::AddBuff(BuffBase* buff, int stack) {
    if (!buff) return;
    // With ten buffs attached, a further one is destroyed, so the caller must not use it
    // afterwards.
    if (Buffs.size() >= 10) {
        engine::Destroy(buff->gameObject());
        return;
    }
    // Target and Stack are set before the attach hook so that it can read them.
    buff->Target = this;
    buff->Stack = stack;
    buff->OnAttachToLife();
    if (Status) Status->AddBuff(buff);
    Buffs.emplace_back(buff);
}

int PortalBase::RemoveAllBuff() { return RemoveAllBuffCountingBuffs(); }

void PortalBase::OnTrigger(CollTrigger::CollTypeEnum type, engine::Collider2D* sender) {
    if (type != CollTrigger::CollTypeEnum::Enter || !sender || !BATTLE_MANAGER) return;
    // A dead bullet never meets a life.
    BulletBase* bullet = sender->GetComponent<BulletBase>();
    if (bullet && !bullet->IsDead) BATTLE_MANAGER->BulletHitEnemy(this, bullet);
}

void PortalBase::Fields(engine::FieldVisitor& v) {
    v.Required("lifeKey", LifeKey);
    v("render", Render);
    v("coll", coll);
    v("HpRate", HpRate);
    v("HpBasic", HpBasic);
}
