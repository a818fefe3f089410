#pragma once
// What many bullet rules do the same way: an attack of the bullet's own, and a bullet ending its own life.
#include <cstdlib>

#include "Model/Battle/BattleServices.h"
#include "Model/Item/BulletBase.h"
#include "Model/Life/PlayerBase.h"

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

// A deletion request for the magazine slot index lands next to (or on) a magazine instance of the
// pool template: their rows and their columns each differ by at most 1.
inline bool DeletedNextToInstance(BulletBase* poolTemplate, int index) {
    const PlayerBase* player = poolTemplate && poolTemplate->BATTLE_MANAGER ? poolTemplate->BATTLE_MANAGER->CurrentPlayer() : nullptr;
    if (!player || index < 0 || index >= static_cast<int>(player->Magazine.size())) return false;
    const BulletBase* deleted = player->Magazine[static_cast<size_t>(index)].get();
    if (!deleted) return false;
    for (const auto& b : player->Magazine)
        if (b && b->Template.get() == poolTemplate && std::abs(b->GetMagazineRow() - deleted->GetMagazineRow()) <= 1 &&
            std::abs(b->GetMagazineCol() - deleted->GetMagazineCol()) <= 1)
            return true;
    return false;
}

}  // namespace BulletActs
