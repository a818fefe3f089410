// The lives' damage and buff entries until their own areas replace them: shield first, then
// hit points, never below 0; a buff of a key the player or an enemy already carries adds its
// stacks there, the portal keeps at most 10.
#include <algorithm>

#include "Common/GameNumbers.h"
#include "Model/Buff/BuffBase.h"
#include "Model/Life/EnemyBase.h"
#include "Model/Life/PlayerBase.h"
#include "Model/Life/PortalBase.h"
#include "engine/core/Fields.h"

namespace {
AttackResultModelPtr TakeDamage(ILife& life, const AttackModel& attack, bool useShield) {
    auto result = std::make_shared<AttackResultModel>();
    result->AttackType = attack.AttackType;
    result->IsCrit = attack.IsCirt;
    int damage = attack.IsCirt ? GameNumbers::ToInt(attack.Damage * attack.CirtDamageRate) : attack.Damage;
    damage = std::max(damage, 0);
    int total = 0;
    if (useShield && life.Shield > 0) {
        int s = std::min(life.Shield, damage);
        life.Shield -= s;
        damage -= s;
        total += s;
    }
    int h = std::min(life.HP, damage);
    life.HP -= h;
    total += h;
    result->TotalDamage = total;
    return result;
}

void AttachBuff(ILife& life, BuffBase* buff, int stack) {
    if (!buff) return;
    buff->Stack += stack;
    buff->Target = &life;
    life.Buffs.emplace_back(buff);
}

// A buff of a key the life already carries adds its stacks there; the new instance goes.
void MergeOrAttachBuff(ILife& life, BuffBase* buff, int stack, bool skipLeaving) {
    if (!buff) return;
    for (const auto& held : life.Buffs) {
        if (!held || held.get() == buff || held->buffKey != buff->buffKey) continue;
        if (skipLeaving && held->WaitDestory) continue;
        held->Stack += stack;
        engine::Destroy(buff->gameObject());
        return;
    }
    AttachBuff(life, buff, stack);
}

// Takes every buff off and answers how many there were.
int RemoveCountingBuffs(ILife& life) {
    int removed = 0;
    auto buffs = life.Buffs;
    for (auto& b : buffs) {
        if (!b) continue;
        ++removed;
        b->RemoveSelf();
    }
    life.Buffs.clear();
    return removed;
}

// A life that can die: a dead one answers with an empty result.
AttackResultModelPtr DamageMortal(ILife& life, const AttackModelPtr& attackModel) {
    if (!attackModel || life.IsDead) return std::make_shared<AttackResultModel>();
    auto r = TakeDamage(life, *attackModel, true);
    if (life.HP <= 0) life.IsDead = r->IsDead = true;
    return r;
}
}  // namespace


AttackResultModelPtr EnemyBase::DirectDamage(AttackModelPtr attackModel) { return DamageMortal(*this, attackModel); }
void EnemyBase::AddBuff(BuffBase* buff, int stack) { MergeOrAttachBuff(*this, buff, stack, true); }

AttackResultModelPtr PortalBase::DirectDamage(AttackModelPtr attackModel) {
    if (!attackModel) return std::make_shared<AttackResultModel>();
    return TakeDamage(*this, *attackModel, false);
}
void PortalBase::AddBuff(BuffBase* buff, int stack) {
    if (Buffs.size() >= 10) {
        if (buff) engine::Destroy(buff->gameObject());
        return;
    }
    AttachBuff(*this, buff, stack);
}

int PortalBase::RemoveAllBuff() { return RemoveCountingBuffs(*this); }
