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

// Marked as going first, so no later rule of this walk picks it; the deletion is raised at once
// and the instance and its pool template leave at the frame's end. No delete charge is spent.
inline void DeleteItself(BulletBase* instance) {
    if (!instance || !instance->BATTLE_MANAGER) return;
    instance->WaitRemove = BulletRemoveType::All;
    instance->BATTLE_MANAGER->DeleteBullet(instance->MagazineIndex, false, true);
}

}  // namespace BulletActs
