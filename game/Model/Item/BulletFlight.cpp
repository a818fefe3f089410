// A fired instance: its flight, its hits and the three ends of its life. Every fired bullet reports
// its end exactly once: after its life time, after its killing hit, or when it leaves the magazine
// before either.
#include <algorithm>

#include "Common/AnimationHelper.h"
#include "Model/Battle/BattleServices.h"
#include "Model/Enchant/EnchantBase.h"
#include "Model/Item/BulletBase.h"
#include "Model/Item/BulletView.h"
#include "Model/Life/ILife.h"
#include "Model/Life/PlayerBase.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/time/Routine.h"

namespace {
// Owned by the battle, so the report comes when the bullet's object went before its time.
// The report hands over the bullet while it lives, else null.
engine::Routine delayedReport(float delay, BulletBase::FinishBulletAction report, engine::Ref<BulletBase> sender) {
    // Both report and sender are taken by value, so the coroutine holds its own copies through the
    // wait; references could dangle once the caller had returned.
    co_await engine::Seconds(delay);
    report(sender.get());
}
}  // namespace

void BulletBase::FireBullet(engine::Vector3 firePos, engine::Vector2 force, FinishBulletAction finishAction) {
    if (BulletShow) BulletShow->Fired(ElementType);
    transform()->setPosition(firePos);
    HideOnInstance(false);
    if (RigidBody) RigidBody->AddForce(force, engine::ForceMode2D::Impulse);
    // Stored before the life timer starts, so that the timer finds a callback to report to.
    finishAction_ = std::move(finishAction);
    engine::StartRoutine(this, finishNotHit());
}

void BulletBase::MeleeFireBullet(engine::Vector3 firePos, engine::Vector2 force, FinishBulletAction finishAction) {
    if (BulletShow) BulletShow->Fired(ElementType);
    IsMeleeBullet = true;
    transform()->setPosition(firePos);
    // An invisible striker.
    transform()->setLocalScale({1, 1, 1});
    if (Trail) Trail->SetActive(false);
    if (Render) AnimationHelper::Hide(Render.get());
    finishAction_ = std::move(finishAction);
    engine::StartRoutine(this, meleeAddForce(force));
}

// The push waits for the end of the frame, and the life time is counted from there, not from the
// call to MeleeFireBullet.
engine::Routine BulletBase::meleeAddForce(engine::Vector2 force) {
    co_await engine::EndOfFrame();
    if (RigidBody) RigidBody->AddForce(force, engine::ForceMode2D::Impulse);
    co_await finishNotHit();
}

engine::Routine BulletBase::finishNotHit() {
    co_await engine::Seconds(CurrentLifeTime);
    // A bullet that died during the wait has had its ending, and its report is left to the path
    // that ended it.
    if (IsDead) co_return;
    FinishBulletLife();
    reportNow();
}

// Moves the callback to a local and clears the member before the call, so a report that leads back
// here finds nothing and can't fire twice. Unload, DestroySelf and OnDestroy can therefore call it
// without checking first.
void BulletBase::reportNow() {
    if (!finishAction_) return;
    auto report = std::move(finishAction_);
    finishAction_ = nullptr;
    report(this);
}

// Takes the bullet out of play at once but sends no report; that is left to the callers. The
// object itself stays for 3 seconds, so code that runs after this, such as the rest of OnHitEnemy,
// still has a live object.
void BulletBase::FinishBulletLife() {
    IsDead = true;
    if (Coll) Coll->SetEnabled(false);
    AnimationHelper::HideAllRender(gameObject(), 0, 0);
    if (Trail) Trail->SetActive(false);
    engine::Destroy(gameObject(), 3.f);
}

void BulletBase::FinishAction(float delay) {
    if (!finishAction_) return;
    // Without a battle there is nothing to own the waiting routine, so the report goes out at
    // once, as it does for a delay of 0.
    if (delay <= 0 || !BATTLE_MANAGER) {
        reportNow();
        return;
    }
    // Taking the callback off the bullet keeps OnDestroy from reporting early. If a bullet dies
    // and is given a delay of 4 s, its object goes after 3 s and the report then receives null.
    auto report = std::move(finishAction_);
    finishAction_ = nullptr;
    engine::StartRoutine(BATTLE_MANAGER.get(), delayedReport(delay, std::move(report), engine::Ref<BulletBase>(this)));
}

// A bullet with Hp left after a hit is not dead, so it keeps its callback and flies on.
void BulletBase::TryFinishAction(float delay) {
    if (IsDead) FinishAction(delay);
}

void BulletBase::Unload() {
    if (BulletShow) BulletShow->Unload();
    // Sets IsDead before the report, so the life timer still waiting in finishNotHit returns
    // without ending the bullet again.
    FinishBulletLife();
    reportNow();
}

void BulletBase::DestroySelf() {
    if (BulletShow) BulletShow->Delete();
    FinishBulletLife();
    reportNow();
}

void BulletBase::OnDestroy() {
    // A fired bullet that goes without reporting would hold the firing step for ever.
    reportNow();
    BattleContent::OnDestroy();
}

int BulletBase::GetRepeatTimes() {
    int times = OnGetRepeatTimes();
    return BATTLE_MANAGER ? BATTLE_MANAGER->ModifyRepeatTimes(times) : times;
}

// Triggers only the active effect, without touching Hp, HitTimes or enchants. Repeats count as
// overlapping: effects of 0.2, 0.5 and 0.3 s give 0.5. A repeat count of 0 triggers nothing and
// returns 0.
float BulletBase::ForcusActiveEffect(ILife* target) {
    if (!CheckTagKey(TagKeyEnum::TagRepeat) || itemTag == TagKeyEnum::TagNone) return ActiveEffect(target);
    float longest = 0;
    for (int i = 0; i < GetRepeatTimes(); ++i) longest = std::max(longest, ActiveEffect(target));
    return longest;
}

// Spends one Hp, runs the effects, then builds the attack, so damage changed by an effect is
// already in CurrentDamage. Repeats and enchants each count with their longest time, and the two
// are added: repeats of 0.2 and 0.5 s with enchants of 0.1 and 0.3 s give 0.8. A killing hit sends
// no report here; TryFinishAction can do so afterwards.
AttackModelPtr BulletBase::OnHitEnemy(ILife* enemy, float& hitEffectTime, std::vector<EnchantBase*>& extraEnchants) {
    hitEffectTime = 0;
    Hp -= 1;
    if (Hp <= 0) FinishBulletLife();
    // Raised before the enchants run, so they see 1 on the first hit.
    HitTimes += 1;
    if (CheckTagKey(TagKeyEnum::TagRepeat)) {
        for (int i = 0; i < GetRepeatTimes(); ++i) hitEffectTime = std::max(hitEffectTime, ActiveEffect(enemy));
    } else {
        hitEffectTime = ActiveEffect(enemy);
    }
    float enchantTime = 0;
    auto enchants = RunStateHolder()->Enchants;
    for (auto& e : enchants)
        if (e) enchantTime = std::max(enchantTime, e->OnEffectActive(this, enemy));
    hitEffectTime += enchantTime;
    AttackModelPtr attack = GetAttackModel(enemy, true);
    EnchantOnHit(attack, enemy, &extraEnchants, false);
    return attack;
}

AttackModelPtr BulletBase::GetAttackModel(ILife*, bool isBasicDmg) {
    auto attack = std::make_shared<AttackModel>();
    if (BATTLE_MANAGER) attack->LifeSource = static_cast<ILife*>(BATTLE_MANAGER->CurrentPlayer());
    attack->AttackSource = gameObject();
    attack->AttackType = ElementType;
    attack->BulletSource = this;
    attack->CirtDamageRate = 2;
    attack->IsCirt = false;
    attack->NotBulletHit = false;
    attack->HitBack = HitBackEnum::Normal;
    attack->Damage = CurrentDamage;
    attack->IsBasicDmg = isBasicDmg;
    return attack;
}

// Run enchants act first, then the extra ones, all on the same attack, so a later one sees what
// earlier ones changed. With byEnchant set, enchants that ignore such triggers are skipped. The
// attack is passed by reference, so a handler's changes reach the caller.
void BulletBase::EnchantOnHit(AttackModelPtr& attack, ILife* target, std::vector<EnchantBase*>* extraEnchants,
                              bool byEnchant) {
    auto enchants = RunStateHolder()->Enchants;
    for (auto& e : enchants) {
        if (!e || (byEnchant && e->IgnoreOnEnchantTrigger())) continue;
        e->OnHitLife(attack, this, HitTimes, target);
    }
    if (!extraEnchants) return;
    for (EnchantBase* e : *extraEnchants) {
        if (!e || (byEnchant && e->IgnoreOnEnchantTrigger())) continue;
        e->OnHitLife(attack, this, HitTimes, target);
    }
}
