#pragma once
// The one game-wide object: settings, meta progress, kept runs, collection, catalogues, keyword
// table, balance tables and skins, loaded at start-up and living as long as the process.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Common/Enums.h"
#include "Common/Hook.h"
#include "Core/KeywordValueDataModel.h"
#include "Core/SkinModel.h"
#include "Data/Model/BalanceModels.h"
#include "Data/Model/SaveModels.h"

class BulletDataModel;
class ItemDataModel;
namespace engine {
class Component;
}

class GameManager {
public:
    static GameManager& Instance();
    // Replaces the one instance by a fresh one (tests start from a clean game).
    static void ResetForTests();

    ConfigModel Config;
    GameProcessModel GameProcess;
    BattleSaveModel BattleSave;
    CollectionModel Collection;
    std::shared_ptr<BulletDataModel> BulletData;
    std::shared_ptr<ItemDataModel> ItemData;
    // The catalogues index the model's templates, a layer up, so the model installs how they are
    // loaded (Model/Item/BulletDataModel.cpp, ItemDataModel.cpp) and how the keyword table asks
    // whether an item key names a bullet.
    static inline constinit Hook<std::shared_ptr<BulletDataModel>()> LoadBulletData{"GameManager::LoadBulletData"};
    static inline constinit Hook<std::shared_ptr<ItemDataModel>()> LoadItemData{"GameManager::LoadItemData"};
    static inline constinit Hook<bool(BulletDataModel&, const std::string& itemKey)> HasBullet{"GameManager::HasBullet"};
    std::map<std::string, KeywordValueDataModel> KeywordData;
    CoordinatesModel Coordinates;
    ItemParamsModel ItemParams;
    bool DevelopMode = false;
    GameChannelEnum GameChannel = GameChannelEnum::Steam;
    std::string UserID;
    std::string UserTag1, UserTag2;
    float MainVersion = 0;
    bool IsChildUser = false;
    bool AutoSave = false;
    std::vector<NormalDatabaseModel> NormalDatabase;
    bool WaitTransferEchoMode = false;
    std::vector<engine::Ref<SkinModel>> SkinList;  // templates owned by the resource system

    // The Chinese editions (TapTap, iPhoneCN, SteamCN): "_CN" texts and Chinese pictures.
    bool ChineseVersion() const;
    bool getChineseVersion() const { return ChineseVersion(); }
    int GameCrystal() const { return GameProcess.GameCrystal; }

    // ---- start-up and loading ----
    void Init(bool developMode);
    void LoadSource();        // desktop
    void ConfigPreInit();     // mobile, before the texts
    void MobileLoadSource();  // mobile, after MobileLoadParam
    // Mobile: reads the three packaged plain files one after the other in timed sequences on the
    // component (detached without one), stores them into the game manager and then runs finish.
    // A bad line stops the chain with the error "index:<n>,content:<line>".
    static void MobileLoadParam(engine::Component* owner, bool developMode, std::function<void()> finish);
    void LoadItemParam();
    void LoadCoordinates();
    void LoadConfig();
    void LoadBullet();
    void LoadItem();
    void loadKeyword();
    void LoadModeData();
    void LoadCollection();
    void LoadBattleSave();

    // ---- reloads and reset ----
    void ReloadMobileResource();
    void ReloadSource();
    void ReinitGameProcess();
    void ReloadLanguage();
    void DeleteAccount();

    // ---- progress ----
    bool CheckPlayerTalent(int talentID) const;
    bool CheckFirstTalent() const;
    bool CheckAllTalentFinish() const;
    void SpendCrystal(int crystal);
    void AddCollection(const std::string& key);
    void SetAutoSave(bool isAuto);

    // ---- balance look-ups ----
    const std::vector<NormalDatabaseModel>& GetNormalDatabase(int level) const;
    std::optional<float> CoordinateEnemyHp(const std::string& enemyKey) const;
    std::optional<float> CoordinateEnemyAttack(const std::string& enemyKey) const;
    std::optional<int> CoordinateEnemyRange(const std::string& enemyKey) const;
    std::optional<int> CoordinateEnemyAttackRange(const std::string& enemyKey) const;
    std::optional<int> CoordinateBulletDamage(const std::string& bulletKey) const;
    std::optional<int> CoordinateSealElementNum(const std::string& elementKey, ElementTypeEnum elementType) const;
    bool LoadBulletParam(const std::string& bulletKey, int& p1, int& p2, int& p3) const;
    bool LoadUpgradeBulletParam(const std::string& bulletKey, int& p1, int& p2, int& p3) const;
    bool LoadSealParam(const std::string& SealKey, int& p1, int& p2, int& p3) const;

    // ---- skins ----
    std::vector<OwnedSkinModel> GetSkinList(PlayerEnum player, const std::string& defaultSmallSprite,
                                            const std::string& defaultBigSprite) const;
    SkinModel* GetSkinBySkinName(const std::string& skinName) const;

    // ---- sound damping ----
    // Volume for a one-shot sound that starts now: a burst of sounds less than 0.05 s apart
    // gets quieter step by step, down to 0.3 of the asked volume.
    float GetClipVol(float vol);
    // The same at a given real time in seconds since start.
    float GetClipVolAt(float vol, double now);

private:
    GameManager();

    static std::unique_ptr<GameManager> _instance;

    double lastClipTime = 0;
    float clipTimeSplit = 0.05f;
    float clipVolRate = 1;
};
