// The damage pipeline: every hit of the battle passes here in one fixed order. Handlers may call
// back in; a nested hit completes, callback included, before the outer one goes on.
#include <algorithm>

#include "Battle/Manager/BattleHud.h"
#include "Battle/Manager/BattleManager.h"
#include "Battle/Manager/BattleWaveManager.h"
#include "Model/Buff/BuffBase.h"
#include "Model/Item/BulletBase.h"
#include "Model/Item/RemainsBase.h"
#include "Model/Life/EnemyBase.h"
#include "Model/Life/ILife.h"
#include "Model/Life/PetBase.h"
#include "engine/core/Log.h"

void BattleManager::BulletHitEnemy(ILife* enemy, BulletBase* bullet) {
    if (!bullet) return;
    engine::Ref<BulletBase> bulletRef(bullet);
    EnchantList extraEnchants;
    OnBulletEnchantBeforeHit.Raise(bullet, enemy, extraEnchants);
    OnBulletBeforeHit.Raise(bullet, enemy);
    float hitEffectTime = 0;
    AttackModelPtr attack = bullet->OnHitEnemy(enemy, hitEffectTime, extraEnchants);
    auto modify = std::make_shared<AttackModifyModel>();
    OnBeforeBulletAttack.Raise(bullet, enemy, modify, attack);
    if (bulletRef) OnBulletTempBuffActive.Raise(bullet, enemy, modify, attack);
    // HitLife calls back before it returns, so the bullet's memory outlives the call even when a
    // handler destroyed the bullet during the hit: it still gets its report (what a dead bullet does
    // with it is its own rule), or the firing step would wait for it for ever.
    HitLife(
        enemy, attack,
        [bullet, hitEffectTime](AttackResultModelPtr result) {
            bullet->TryFinishAction(std::max(hitEffectTime, result->EffectFinishDelay));
        },
        modify);
    OnBulletAfterHit.Raise(bullet, enemy);
}

namespace {
// Far deeper than any chain of handlers that hit again; only data that feeds itself gets here.
constexpr int kMaxHitDepth = 64;

struct DepthGuard {
    int& depth;
    explicit DepthGuard(int& d) : depth(++d) {}
    ~DepthGuard() { --depth; }
};
}  // namespace

void BattleManager::HitLife(ILife* target, AttackModelPtr attackModel, FinishAttack finishAttack,
                            AttackModifyModelPtr modify) {
    DepthGuard guard(hitDepth_);
    if (hitDepth_ > kMaxHitDepth) {
        engine::Log::Error("hits nested deeper than " + std::to_string(kMaxHitDepth) + " on " +
                           (target ? target->LifeKey : std::string("nothing")) + ": the chain stops here");
        if (finishAttack) finishAttack(std::make_shared<AttackResultModel>());
        return;
    }
    if (!attackModel) attackModel = std::make_shared<AttackModel>();
    if (attackModel->BulletSource && attackModel->BulletSource->itemTag != TagKeyEnum::TagNone)
        attackModel->TagKey = attackModel->BulletSource->itemTag;
    else if (attackModel->PetSource && attackModel->PetSource->lifeTagKey != TagKeyEnum::TagNone)
        attackModel->TagKey = attackModel->PetSource->lifeTagKey;
    if (!modify) modify = std::make_shared<AttackModifyModel>();
    if (!target) {
        if (finishAttack) finishAttack(std::make_shared<AttackResultModel>());
        return;
    }

    OnBeforeAttack.Raise(target, modify, attackModel);
    OnAllSourceTempBuffActive.Raise(target, modify, attackModel);
    target->BeforeHit(modify, attackModel);
    OnHighBeforeAttack.Raise(target, modify, attackModel);
    // A handler that drops a record gets a fresh one rather than a crash.
    if (!attackModel) attackModel = std::make_shared<AttackModel>();
    if (!modify) modify = std::make_shared<AttackModifyModel>();

    AttackResultModelPtr result = target->DirectDamage(attackModel);
    if (!result) result = std::make_shared<AttackResultModel>();
    // A copy: a buff that lands may add to the attack's list while we walk it.
    BuffList buffs = attackModel->Buffs ? *attackModel->Buffs : BuffList{};
    for (const auto& buff : buffs)
        if (buff) AddBuff(target, buff.get(), 1);
    OnAfterAttack.Raise(target, attackModel, result);
    if (battleUIManager) battleUIManager->ShowDmg(target, attackModel, result);
    if (battleWaveManager) battleWaveManager->SetDmg(result->TotalDamage);
    if (modify->ModifyDelay > result->EffectFinishDelay) result->EffectFinishDelay = modify->ModifyDelay;
    if (finishAttack) finishAttack(result);
}

namespace {
// The attack record of a relic's or an enemy's direct hit.
AttackModelPtr SourceAttack(engine::Component* source, int dmg, ElementTypeEnum elementType, bool playDefaultWound,
                            BuffBase* buffSource, HitBackEnum hitBack) {
    auto attack = std::make_shared<AttackModel>();
    attack->AttackType = elementType;
    attack->AttackSource = source ? source->gameObject() : nullptr;
    attack->Damage = dmg;
    attack->HitBack = hitBack;
    attack->PlayDefaultWound = playDefaultWound;
    if (buffSource) attack->BuffSource = buffSource;
    return attack;
}
}  // namespace

void BattleManager::HitLife(RemainsBase* remainSource, ILife* target, int dmg, ElementTypeEnum elementType,
                            bool playDefaultWound, FinishAttack finishAttack, BulletBase* bulletSource,
                            BuffBase* buffSource, HitBackEnum hitBack) {
    auto attack = SourceAttack(remainSource, dmg, elementType, playDefaultWound, buffSource, hitBack);
    attack->RemainsSource = remainSource;
    if (bulletSource) {
        attack->BulletSource = bulletSource;
        bulletSource->EnchantOnHit(attack, target, nullptr, false);
    }
    HitLife(target, attack, std::move(finishAttack));
}

void BattleManager::HitLife(EnemyBase* enemySource, ILife* target, int dmg, ElementTypeEnum elementType,
                            bool playDefaultWound, FinishAttack finishAttack, BuffBase* buffSource, HitBackEnum hitBack) {
    auto attack = SourceAttack(enemySource, dmg, elementType, playDefaultWound, buffSource, hitBack);
    attack->LifeSource = enemySource;
    HitLife(target, attack, std::move(finishAttack));
}

engine::Ref<BuffBase> BattleManager::AddBuff(ILife* target, BuffBase* buffPrefab, int stack) {
    if (!target) return nullptr;
    OnAddBuff.Raise(target, buffPrefab, stack);
    if (!target || !buffPrefab) return nullptr;
    BuffBase* buff = engine::Instantiate(buffPrefab);
    if (!buff) return nullptr;
    engine::Ref<BuffBase> ref(buff);
    buff->Init(this);
    target->AddBuff(buff, stack);
    // Also when it merged or was refused: the caller gets the new object, which goes at the frame's end.
    return ref;
}
