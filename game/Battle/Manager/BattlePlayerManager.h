#pragma once
// The player side of one battle: the character and its gun, the bullet pool (one template per
// owned bullet) with the ban list and the delete charges; the reload that fills the magazine, the
// countdown walk, the firing, and the edits of the loaded magazine. Each timed step ends with
// FinishSubStep under the manager's name.
#include <functional>
#include <string>
#include <vector>

#include "Battle/CoreDataSeam.h"
#include "engine/core/GameObject.h"

class BattleManager;
class BulletBase;
class EnchantBase;
class GunBase;
class PetBase;
class PlayerBase;
struct EnchantDataModel;
enum class ActionTypeEnum;
namespace engine {
class Routine;
}

class BattlePlayerManager : public engine::Component {
public:
    using DeleteFinish = std::function<void(bool deleted, BulletBase* instance)>;

    engine::Ref<BattleManager> BATTLE_MANAGER;
    std::string ManagerName = "BattlePlayerManager";
    std::string PetManagerName = "BattlePetManager";
    engine::Ref<PlayerBase> CurrentPlayer;
    engine::Ref<GunBase> CurrentGun;
    std::vector<engine::Ref<BulletBase>> BulletPool;
    std::vector<std::string> BanPools;
    int DeleteTimes = 0;
    // The reload's wait, kept for the bench and tests.
    float LastReloadWait = 0;

    void Init(BattleManager* battleManager) { BATTLE_MANAGER = battleManager; }
    void InitData(const PlayingRecordModel& record);
    void LoadData(const PlayingRecordModel& record);
    std::vector<PetBase*> PetList() const { return {}; }
    std::vector<PetBase*> ActivePetList() const { return {}; }
    // The character takes the pet; the seconds its arrival takes (0 without a character).
    float AddPet(PetBase* pet, int gridIndex);

    // ---- the pool --------------------------------------------------------------------------------
    BulletBase* AddBulletPool(BulletBase* catalogueTemplate, const std::vector<EnchantDataModel>* enchants,
                              bool byBlacksmith);
    void RemoveBulletPool(BulletBase* poolTemplate, bool byDeleteSkill);
    void RemoveAllBulletPoolByKey(const std::string& key);
    std::vector<ElementTypeEnum> GetBulletElementList() const;
    void AddBan(const std::string& key) { BanPools.push_back(key); }
    void ChangeDeleteTimes(int change);

    // ---- the round's steps -----------------------------------------------------------------------
    void Reload();
    // The reload's draw: the pool in random order, then stably by reload weight, highest first.
    std::vector<BulletBase*> ReloadOrder();
    void BulletCountdown();
    void Fire();
    void PetAction();
    void CheckPetRemove();

    // ---- magazine edits --------------------------------------------------------------------------
    // Completes at the end of the frame of the request.
    void DeleteMagazineBullet(int index, bool byDeleteSkill, DeleteFinish finish);
    void ExchangeMagazineBullet(int one, int other, std::function<void()> finish);
    void ReloadBullet(BulletBase* poolTemplate, int index);

private:
    void setUpPlayer(const PlayingRecordModel& record, bool resume);
    void buildPool(const PlayingRecordModel& record, bool resume);
    void bulletUIAction(ActionTypeEnum action, BulletBase* bullet);
    BulletBase* makePoolTemplate(BulletBase* catalogueTemplate);
    engine::Routine finishAfter(float seconds, std::string name);
    engine::Routine countdownWalk();
    engine::Routine deleteAtEndOfFrame(int index, bool byDeleteSkill, DeleteFinish finish);
};
