#pragma once
// What many bullet rules do the same way: an attack of the bullet's own, and a bullet ending its own life.
#include "Model/Battle/BattleServices.h"
#include "Model/Item/BulletBase.h"

namespace BulletActs {

// The bullet's enchants see the attack, then it goes through the pipeline.
inline void DealOwn(BulletBase* bullet, ILife* target, AttackModelPtr attack) {
    if (!bullet || !bullet->BATTLE_MANAGER || !target || !attack) return;
    bullet->EnchantOnHit(attack, target, nullptr, false);
    bullet->BATTLE_MANAGER->HitLife(target, attack, nullptr);
}

// Right after an attack on a life, one of the bullet's own on the same life, of the damage and
// element given, with no hit-back and not a bullet hit; the enchants of the first attack's source
// bullet act on it (none when it had none).
inline void FollowUp(BulletBase* bullet, ILife* target, const AttackModelPtr& first, int damage,
                     ElementTypeEnum element) {
    if (!bullet || !bullet->BATTLE_MANAGER || !target || !first) return;
    auto follow = bullet->GetAttackModel(target, false);
    follow->Damage = damage;
    follow->NotBulletHit = true;
    follow->AttackType = element;
    follow->HitBack = HitBackEnum::None;
    if (BulletBase* source = first->BulletSource.get()) source->EnchantOnHit(follow, target, nullptr, false);
    bullet->BATTLE_MANAGER->HitLife(target, follow, nullptr);
}

// Marked as going first, so no later rule of this walk picks it; the deletion is raised at once
// and the instance and its pool template leave at the frame's end. No delete charge is spent.
inline void DeleteItself(BulletBase* instance) {
    if (!instance || !instance->BATTLE_MANAGER) return;
    instance->WaitRemove = BulletRemoveType::All;
    instance->BATTLE_MANAGER->DeleteBullet(instance->MagazineIndex, false, true);
}

}  // namespace BulletActs
