#pragma once
// The player side: the character, the bullet pool and the delete charges. Reload, countdown,
// firing and the pets are not here yet; their steps report at once.
#include <string>
#include <vector>

#include "Battle/CoreDataSeam.h"
#include "engine/core/GameObject.h"

class BattleManager;
class BulletBase;
class PetBase;
class PlayerBase;

class BattlePlayerManager : public engine::Component {
public:
    engine::Ref<BattleManager> BATTLE_MANAGER;
    std::string ManagerName = "BattlePlayerManager";
    std::string PetManagerName = "BattlePetManager";
    engine::Ref<PlayerBase> CurrentPlayer;
    std::vector<engine::Ref<BulletBase>> BulletPool;
    std::vector<std::string> BanPools;
    int DeleteTimes = 0;

    void InitData(const PlayingRecordModel&) {}
    void LoadData(const PlayingRecordModel&) {}
    std::vector<PetBase*> PetList() const { return {}; }
    std::vector<PetBase*> ActivePetList() const { return {}; }
    void ChangeDeleteTimes(int change);
    void Reload();
    void BulletCountdown();
    void Fire();
    void PetAction();
    void CheckPetRemove();
};
