/*
 * Connects a temporary buff to the battle's attack events and decides which attacks it acts on.
 * Init subscribes three private handlers; each filters by WaitDestroy, the attack's source and
 * BuffType, then calls the virtual OnBeforeAttack or OnAfterAttack with a hit position. SetTarget
 * chooses the aim, and DestroySelf ends the buff.
 */
#include "Model/Buff/TemporaryBuffBase.h"

#include <algorithm>

#include "Model/Battle/BattleServices.h"
#include "Model/Item/BulletBase.h"
#include "Model/Life/ILife.h"
#include "engine/core/Fields.h"

void TemporaryBuffBase::Init(BattleServices* battleManager, int stack, int bulletRowIndex, int tpTag) {
    TpTag = tpTag;
    RowIndex = bulletRowIndex;
    BATTLE_MANAGER = battleManager;
    BuffInstanceKey = (battleManager ? battleManager->Streams.Game : engine::Random::Game()).NewGuid();
    // The handlers read BuffType and Targets at each event, so SetTarget may come after Init.
    // Until then the default type accepts every bullet.
    Listen(&BattleEvents::OnBulletTempBuffActive, &TemporaryBuffBase::beforeAttack);
    Listen(&BattleEvents::OnAllSourceTempBuffActive, &TemporaryBuffBase::beforeAllAttack);
    Listen(&BattleEvents::OnAfterAttack, &TemporaryBuffBase::afterAttack);
    Stack = stack;
    OnInit();
}

void TemporaryBuffBase::SetTarget(TemporaryBuffTypeEnum buffType, const std::vector<BulletBase*>& targets) {
    BuffType = buffType;
    bool aimed = buffType == TemporaryBuffTypeEnum::SingleBullet || buffType == TemporaryBuffTypeEnum::MultiBullet;
    // For the other types, or with an empty list, the earlier Targets stay as they were.
    if (!aimed || targets.empty()) return;
    Targets.clear();
    // Keys are kept instead of pointers, so nothing here dangles when a bullet is destroyed.
    for (const BulletBase* b : targets) Targets.push_back(b ? b->ItemInstanceKey : std::string());
}

// No lower bound: a negative change may take the stack below zero.
void TemporaryBuffBase::AddStack(int stack) {
    // Summed in 64 bits so that it cannot overflow before the cap. With Stack 8 and StackMax 10,
    // adding 5 gives 13, stored as 10.
    long long sum = static_cast<long long>(Stack) + stack;
    Stack = static_cast<int>(std::clamp<long long>(std::min<long long>(sum, StackMax), INT_MIN, INT_MAX));
}

void TemporaryBuffBase::DestroySelf() {
    DropListeners();
    // The object lives on until the delayed destroy; this flag makes all three handlers return at
    // once meanwhile.
    WaitDestroy = true;
    engine::Destroy(gameObject(), 0.5f);
}

bool TemporaryBuffBase::CheckTagKey(TagKeyEnum list, TagKeyEnum tagKey) {
    // With list 6, a tagKey of 2 passes, but 3 fails because its lowest bit is missing. A tagKey
    // of 0 passes for any list.
    return (static_cast<int>(list) & static_cast<int>(tagKey)) == static_cast<int>(tagKey);
}

bool TemporaryBuffBase::aimsAt(const BulletBase* bullet) const {
    if (!bullet) return false;
    switch (BuffType) {
        case TemporaryBuffTypeEnum::AllMagazine: return true;
        case TemporaryBuffTypeEnum::SingleBullet: return !Targets.empty() && Targets.front() == bullet->ItemInstanceKey;
        case TemporaryBuffTypeEnum::MultiBullet:
            return std::find(Targets.begin(), Targets.end(), bullet->ItemInstanceKey) != Targets.end();
        // AllSource lands here too: the handlers test for it themselves, as such an attack may
        // have no bullet.
        default: return false;
    }
}

namespace {
engine::Vector3 HitPos(ILife* target, const BulletBase* bullet) {
    float x = target && target->gameObject() ? target->gameObject()->transform()->position().x : 0;
    float y = bullet && bullet->gameObject() ? bullet->gameObject()->transform()->position().y : 0;
    return {x, y, 0};
}
}  // namespace

void TemporaryBuffBase::beforeAttack(BulletBase* bullet, ILife* target, AttackModifyModelPtr& modify,
                                     AttackModelPtr& attack) {
    // An attack that itself comes from a temporary buff is skipped, so these buffs do not set each
    // other off.
    if (WaitDestroy || (attack && attack->TPBuffSource)) return;
    if (BuffType == TemporaryBuffTypeEnum::AllSource || !aimsAt(bullet)) return;
    // The aim is checked on the bullet passed in, but the position prefers the attack's own
    // bullet.
    const BulletBase* hitting = attack && attack->BulletSource ? attack->BulletSource.get() : bullet;
    OnBeforeAttack(bullet, target, modify, attack, HitPos(target, hitting));
}

void TemporaryBuffBase::beforeAllAttack(ILife* target, AttackModifyModelPtr& modify, AttackModelPtr& attack) {
    if (WaitDestroy || (attack && attack->TPBuffSource)) return;
    if (BuffType != TemporaryBuffTypeEnum::AllSource) return;
    engine::Vector3 centre = target ? target->CenterPos() : engine::Vector3{};
    // The bullet is null here, so overrides of OnBeforeAttack must accept that.
    OnBeforeAttack(nullptr, target, modify, attack, centre);
}

void TemporaryBuffBase::afterAttack(ILife* target, AttackModelPtr attack, AttackResultModelPtr result) {
    if (WaitDestroy || (attack && attack->TPBuffSource)) return;
    const BulletBase* source = attack ? attack->BulletSource.get() : nullptr;
    bool acts = BuffType == TemporaryBuffTypeEnum::AllSource || aimsAt(source);
    if (!acts) return;
    OnAfterAttack(target, attack, result, HitPos(target, source));
}

void TemporaryBuffBase::Fields(engine::FieldVisitor& v) {
    v.Required("buffKey", buffKey);
    v("isDebuff", isDebuff);
    v("StackMax", StackMax);
}
