#pragma once
// The centre of one battle: the step machine with its sub-step barrier, the event hub and the
// damage pipeline. Every battle object reaches the rest of the battle only through it: content
// and its bases through what it implements of BattleServices (over the hub, BattleEvents), both
// in Model/Battle/, so they never include this header; the managers, the HUD and tests through
// the whole of it. An override keeps the default arguments its BattleServices declaration has.
#include <functional>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include "Battle/CoreDataSeam.h"
#include "Common/GameRandom.h"
#include "Model/Battle/AttackModels.h"
#include "Model/Battle/BattleRecords.h"
#include "Model/Battle/BattleServices.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/time/Routine.h"

class ILife;
class BulletBase;
class BuffBase;
class EffectBase;
class EnchantBase;
class EnemyBase;
class PetBase;
class PlayerBase;
class PortalBase;
class RemainsBase;
class UsableItemBase;
class EventBuffBase;
class CarpetBase;
class SlotBuffBase;
class UnlimitLevelBuffBase;
class MoveRateModel;
class SingleWaveDataBase;
class BattlegroundManager;
class BattlePlayerManager;
class BattleHud;
class BattleMapManager;
class BattleEnemyManager;
class BattleWaveManager;
class BattleExtraManager;
class WorldChangeMaskScript;
class DebugManagerScript;
class LevelBuffBase;
class TemporaryBuffBase;
class BattleWaveDataBase;
struct LevelBuffData;
enum class ActionTypeEnum;
enum class TemporaryBuffTypeEnum;
struct RoundRankModel;

class BattleManager : public BattleServices {
public:
    // ---- fields --------------------------------------------------------------------------------
    engine::Ref<engine::Component> MAIN_MANAGER;
    engine::Ref<BattlegroundManager> battlegroundManager;
    engine::Ref<BattlegroundManager> innerBattlegroundManager;
    engine::Ref<BattlePlayerManager> battlePlayerManager;
    engine::Ref<BattleHud> battleUIManager;  // the HUD (BattleUIManager), none in a battle without a screen
    engine::Ref<BattleMapManager> battleMapManager;
    engine::Ref<BattleEnemyManager> battleEnemyManager;
    engine::Ref<BattleWaveManager> battleWaveManager;
    engine::Ref<BattleExtraManager> battleExtraManager;
    engine::Ref<DebugManagerScript> debugManagerPrefab;
    bool ChangeWaved = false;
    bool openDebug = false;
    std::string crackShowClip;
    std::string crackFinishClip;
    std::map<Step, StepModel> StepList;
    Step PrevStep = Step::BattleReady;
    std::vector<std::string> StepSubList;
    bool runningDialog = false;
    bool runningDialogWithBag = false;
    bool bigBossDead = false;
    engine::Ref<EnemyBase> CurrentSelectEnemy;
    engine::Ref<WorldChangeMaskScript> worldMaskPrefab;
    engine::Ref<WorldChangeMaskScript> WorldMask;
    bool shaking = false;
    // The run's seed; when none is given before Init it comes from the run record; the streams
    // (BattleServices::Streams) are seeded from it.
    std::optional<std::uint64_t> RunSeed;
    // A battle built without a stage (tests, tools) starts its run at once, without the openings.
    bool SkipOpening = false;
    // Told of every step the machine dispatches, before its work (traces of the run driver and tests).
    std::function<void(Step)> StepObserver;

    void Fields(engine::FieldVisitor& v) override;
    void Update() override;

    // ---- wiring and flow -----------------------------------------------------------------------
    void Init(engine::Component* mainManager, BattlegroundManager* battleground);
    void LoadBulletPool(const std::string& playerKey);
    // Seeds every stream of the battle from the run seed (Init does, before anything draws).
    void SeedStreams(std::uint64_t runSeed);
    // Seeds the game streams from the run seed and the current wave, as each wave's first round
    // begins, so a run resumed at a wave's start draws what the uninterrupted run drew.
    void SeedWaveStreams();
    // The saved wave's first round begins: on the next frame's routine pass, whichever road got
    // here (a wave change, wherever in a frame its last step ended, or a resume), so what the
    // wave does counts its frames and physics steps from one point.
    engine::Routine BeginWave();
    void setSkin(const PlayingRecordModel&) {}
    void InitStep();
    void nextStepProcess();
    void NextStep(float delay);
    void FinishSubStep(const std::string& subname) override;
    void InsertSubStep(const std::string& subName) override;
    bool StartFight();
    void runRoundStart();
    void runbeforePlayerOperate();
    void runCombatFinish();
    void RemainsCheck();
    void runFireFinish();
    void runWaveFinish(bool& clearShield, bool& clearPet);
    void ClearSelectEnemy();
    void roundFinish();
    void finishSelectRemains();
    // The Echo buff choice's finish: a new buff joins the run, a held one rises a level.
    void finishUnlimitBuffSelect(UnlimitLevelBuffBase* buff, bool isNew);
    void FinishBattleEvent();
    // With talent 2 the blacksmith rises a level when the tenth wave starts, at most to 3.
    void CheckBlacksmithUpgrade();

    // ---- player-operation flags ----------------------------------------------------------------
    void ActiveDialog(bool isActive);
    void ActiveDialogWithBag(bool isActive);
    bool CanOpenConfig() const;
    bool CanMainOperate() const override;
    bool CanOpenBag() const;
    bool CanSkipChessSelect() const { return true; }

    // ---- game speed and tutorial pause ---------------------------------------------------------
    void initSpeed();
    int GetGameSpeed() const;
    int ChangeGameSpeed();
    void ShowLearnSub(int index, float x, float y);

    // ---- queries -------------------------------------------------------------------------------
    float PlayerStartXPos() const;
    PlayerBase* CurrentPlayer() const override;
    PortalBase* CurrentPortal() const override;
    const std::vector<engine::Ref<BulletBase>>& BulletPool() const override;
    const std::vector<std::string>& BanPools() const;
    int DeleteTimes() const override;
    std::vector<PetBase*> PetList() const override;
    std::vector<PetBase*> ActivePetList() const override;
    const std::vector<engine::Ref<RemainsBase>>& RemainsList() const override;
    CarpetBase* CurrentCarpet() const;
    const std::vector<engine::Ref<SlotBuffBase>>& SlotBuffs() const override;
    const std::vector<engine::Ref<EventBuffBase>>& EventBuffs() const override;
    const std::vector<engine::Ref<UnlimitLevelBuffBase>>& UnlimitLevelBuffs() const;
    int BlacksmithLevel() const;
    int CurrentBlacksmith() const;
    const std::vector<int>& BlacksmithProgressMax() const;
    std::vector<EnemyBase*> ActiveEnemyList() const override;
    std::vector<EnemyBase*> EnemyList() const override;
    int CurrentRound() const override;
    int CurrentWave() const override;
    RoundTypeEnum GetCurrentRoundAction() const override;
    int GameLevel() const override;
    SingleWaveDataBase* CurrentWaveData() const;
    int CurrentWaveRoundCount() const override;
    int TotalWave() const;
    // Shared: Echo waves are made on demand and replaced as the run asks for others.
    std::vector<std::shared_ptr<SingleWaveDataBase>> GetWaveList(int startIndex, int length) const;
    engine::GameObject* BtnBulletBag() const;
    engine::GameObject* UICanvas() const;
    engine::Vector3 LeftBorderSide() const override;
    engine::Vector3 RightBorderSide() const override;
    engine::Vector3 EventBuffPos() const;
    const RoundRankModel* RoundRank() const;
    int SingleMaxDmgInRound() const override;

    // ---- relic and pet queries (BattleRemainsQueries.cpp) -----------------------------------------
    // The first relic, in gain order, that is active, not broken and exactly of class t (a subclass
    // does not count); none when there is none.
    RemainsBase* CheckActivedRemains(const std::type_info& t) const;
    template <class T>
    T* CheckActivedRemains() const {
        return static_cast<T*>(CheckActivedRemains(typeid(T)));
    }
    // The same by the relic's item key.
    RemainsBase* CheckActivedRemains(const std::string& remainsKey) const;
    // Hands a pet template to the player character; the seconds its arrival takes.
    float AddPet(PetBase* pet, int gridIndex = 0) override;

    // ---- HUD relays (BattleHudRelays.cpp) --------------------------------------------------------
    void PointEnterBullet(bool isEnter, BulletBase* bulletInstance);
    void RefreshPlayerHp();
    void ShowPlayerHeal(int heal, bool isHeal);
    void LoadWaveShow(const SingleWaveDataBase* data, const BattleWaveDataBase* events, bool show = false);
    void ChangeRoundShow(int round);
    void ShowEnchantTransfer(BulletBase* source, BulletBase* target, ElementTypeEnum type);
    void ShowEnchantTransfer(BulletBase* source, BulletBase* target, EnchantBase* enchant) override;
    void ShowEnchantTransfer(engine::GameObject* source, BulletBase* target, ElementTypeEnum type) override;
    // The callback gets the chosen slot, or -1, and answers its delay.
    void OpenChooseBulletDialog(std::function<float(int)> callback, const std::string& msg) override;
    engine::GameObject* GetMagazineSlot(int index);
    engine::GameObject* GetBulletShow(BulletBase* bulletTemplate, int magazineIndex) override;
    engine::GameObject* GetHiddenBulletShow(BulletBase* bulletTemplate) override;
    void ResetBulletContainer();
    void ShowAddBullet(BulletBase* bulletTemplate) override;
    void RefreshBlacksmithShow() {}
    void ShowLevelBuffInfo(ActionTypeEnum actionType, LevelBuffBase* buff);
    void ShowEchoBuffInfo(ActionTypeEnum actionType, UnlimitLevelBuffBase* buff);
    void PointEnterRemains(ActionTypeEnum actionType, RemainsBase* remains);
    void PointEnterUsableItem(ActionTypeEnum actionType, UsableItemBase* item);
    TemporaryBuffBase* AddTpBuff(TemporaryBuffBase* buffPrefab, int stack, int rowIndex,
                                 TemporaryBuffTypeEnum buffType, const std::vector<BulletBase*>& targets = {}) override;
    TemporaryBuffBase* AddTpBuff(TemporaryBuffBase* buffPrefab, int stack, int rowIndex);
    std::vector<LevelBuffData> LoadLevelBuff() const;

    // ---- grid and world mask -------------------------------------------------------------------
    MapGridModel GetGrid(int index) const override;
    int GetGridByXPos(float x) const;
    std::vector<MapGridModel> BornGridList() const;
    std::vector<MapGridModel> BornMineGridList() const;
    void initWorldMask(bool staticPos, bool hidden);
    void loadMask(int grid);
    std::optional<int> WorldMaskTargetGrid() const override;
    std::optional<int> WorldMaskCurrentGrid() const override;
    void MoveWorldMaskForward(int step) override;
    void HitBackWorldMask(int range) override;

    // ---- thin actions --------------------------------------------------------------------------
    EventBuffBase* AddEventBuff(EventBuffBase* eventPrefab, int targetWave, int targetRound, int spendCD) override;
    void AddDeleteTimes(int times, engine::GameObject* source = nullptr) override;
    // With a source the energy flies from it to the player and is added when it arrives; the
    // answer is then true at once.
    bool AddBulletExchange(int addVal = 1, engine::GameObject* source = nullptr) override;
    bool CheckBulletExchange() const;
    void UseBulletExchange();
    // The extras manager's relics, items and buff lists, with their HUD rows.
    RemainsBase* AddRemains(RemainsBase* remainsPrefab);
    UsableItemBase* AddUsableItem(UsableItemBase* itemPrefab);
    // The item's icon flies from sourcePos to the player and the item joins at its arrival (the
    // icon bursts when the bag is full); finish gets the new item or none.
    void AddUsableItemWithAnim(engine::Vector3 sourcePos, UsableItemBase* itemPrefab,
                               std::function<void(UsableItemBase*)> finish);
    void RemoveUsableItem(UsableItemBase* item) override;
    SlotBuffBase* AddSlotBuff(SlotBuffBase* buffPrefab, int index) override;
    UnlimitLevelBuffBase* AddUnlimitBuff(const std::string& buffKey);
    bool CheckBECanUse(const std::string& key) const override;
    void AddBEUsed(const std::string& key) override;
    void RemoveBEUsedBullet() override;
    // Called by the energy orbs only: false when the energy is at its cap.
    bool AddBlacksmithEnergy() override;
    // The player's blacksmith action: in PlayerOperate with no dialog open only.
    void ActiveBlacksmith();
    // The end of the blacksmith's bullet choice; both none when the player skipped.
    void finishSingleBlacksmith(BulletBase* sender, const EnchantDataList& enchants);
    // After the wave-start upgrade: the larger room collects waiting orbs.
    void afterBlacksmithUpgrade();

    // ---- magazine edits -------------------------------------------------------------------------
    // Raises OnDeleteBullet at once (when needTrigger); the instance and its pool template leave at
    // the end of the frame, then OnDeleteBulletSuccess.
    void DeleteBullet(int index, bool byDeleteSkill, bool needTrigger = true) override;
    void ExchangeMagazineBullet(int one, int other, std::function<void()> finish = nullptr);
    void ReloadBullet(BulletBase* poolTemplate, int index);
    // An enchant's template by key, or null.
    EnchantBase* GetEnchantPrefab(const std::string& enchantKey) const override;

    // ---- pool services ---------------------------------------------------------------------------
    // The new pool template; not upgradable unless the blacksmith gave it.
    BulletBase* AddBullet(BulletBase* bullet, const EnchantDataList& enchantDatas, bool byBlacksmith = false) override;
    void RemoveBulletPool(BulletBase* bulletTemplate, bool byDeleteSkill) override;
    void RemoveAllBulletPoolByKey(const std::string& itemKey) override;
    void AddBan(const std::string& itemKey);
    std::vector<ElementTypeEnum> GetBulletElementList() const;
    BulletList GetBulletSelection(ElementTypeEnum bulletType, int num, int currentRefreshTime,
                                  const std::vector<std::string>& excludes);
    BulletBase* GetSingleBullet(ItemQualityEnum quality);
    BulletList GetBulletPrefab(ElementTypeEnum bulletType, ItemQualityEnum quality, int num) const override;
    BuffBase* GetBuffPrefab(const std::string& buffKey) const override;
    SlotBuffBase* GetSlotBuffPrefab(const std::string& buffKey) const;
    // typeNum pool enchants in a seeded random order, each with stack; the bullet is not read.
    EnchantDataList GetInitEnchant(BulletBase* bullet, int typeNum = 1, int stack = 1);
    // The same draw without the enchants that change their template's reload weight.
    EnchantDataList GetInitEnchantWithoutLaterAndFaster(int typeNum, int stack) override;
    // The same draw leaving out the enchants of the classes registered under these names and of
    // classes derived from them.
    EnchantDataList GetInitEnchantWithout(int typeNum, int stack, const std::vector<std::string>& classNames);
    // Magazine neighbours; a bullet waiting for removal is never answered.
    BulletBase* FindSameColBullet(BulletBase* source) const override;
    BulletBase* FindLeftBullet(BulletBase* source) const override;
    BulletBase* GetMagazineBullet(int magazineIndex) const override;
    // A bullet is near itself and its eight neighbours.
    static bool CheckNearbyMagazineBullet(BulletBase* one, BulletBase* other);

    // ---- damage pipeline -----------------------------------------------------------------------
    void BulletHitEnemy(ILife* enemy, BulletBase* bullet) override;
    void HitLife(ILife* target, AttackModelPtr attackModel, FinishAttack finishAttack,
                 AttackModifyModelPtr modify = nullptr) override;
    void HitLife(RemainsBase* remainSource, ILife* target, int dmg, ElementTypeEnum elementType,
                 bool playDefaultWound = false, FinishAttack finishAttack = nullptr, BulletBase* bulletSource = nullptr,
                 BuffBase* buffSource = nullptr, HitBackEnum hitBack = HitBackEnum::None) override;
    void HitLife(EnemyBase* enemySource, ILife* target, int dmg, ElementTypeEnum elementType,
                 bool playDefaultWound = true, FinishAttack finishAttack = nullptr, BuffBase* buffSource = nullptr,
                 HitBackEnum hitBack = HitBackEnum::None) override;
    // The new instance when the life took it; none when it was merged into a buff it carries or refused.
    engine::Ref<BuffBase> AddBuff(ILife* target, BuffBase* buffPrefab, int stack) override;

    // ---- raising members -----------------------------------------------------------------------
    float CheckDeleteDropRate(float currentRate) override;
    float CheckRefreshDropRate(float currentRate);
    int ModifyEnemyStepGrid(int origin) override;
    void EnemyMoveChange(EnemyBase* sender, std::shared_ptr<MoveRateModel>& model) override;
    int OnEnemyHitBackModify(EnemyBase* enemy, int originHitRange) override;
    int OnEnemyPullModify(EnemyBase* enemy, int originHitRange) override;
    void OnEnemyHitBack(EnemyBase* enemy, int originHitRange) override;
    int LifeShieldModify(ILife* target, int currentShield, int originChange) override;
    int LifeHpModify(ILife* target, int currentHp, int originChange) override;
    void LifeHealNotify(ILife* target, int heal) override;
    void TriggerEffectRun(EffectBase* effect);
    int GetBulletExtraCountdown(BulletBase* instance);
    int ModifyAddPower(BulletBase* bullet, int power) override;
    void NotifyBulletCountdownZero(BulletBase* instance);
    int GetBulletTripEnchantExtra(BulletBase* bullet, EnchantBase* enchant);
    void NotifyReloaded();
    void NotifyTripBulletBySmith(BulletBase* bullet, const EnchantDataList& enchantDatas, int dmg);
    int ModifyRepeatTimes(int currentTimes) override;
    void PetActionTrigger(PetBase* pet, bool isForceActive) override;
    void CustomAction(PlayerEnum player, int actionIndex) override;
    int GetWorldMaskStep();
    EnchantDataList ModifyEnchantsBeforeSelect(BulletBase* bulletPrefab);

    // ---- enemy death, drops and enemy services -------------------------------------------------
    // Every death path of an enemy calls this once its IsDead is set.
    void NotifyDead(EnemyBase* enemy) override;
    bool CheckAllBigBossDead(EnemyBase* enemy) const;
    bool CheckAllBigBossDead() const;
    void AddBlacksmithEnergy(int times, EnemyBase* enemy) override;
    void AddBlacksmithEnergy(int times, engine::Vector3 sourcePos) override;
    // One energy orb per unit flies from sourcePos to the player.
    void dropBlacksmithOrbs(int count, engine::Vector3 sourcePos);
    int EnemyCanOperateCount() const override;
    std::vector<ILife*> GetRandomCanOperateEnemy(int count) override;
    EnemyBase* GetRandomCanOperateEnemy(ILife* exclude) override;
    ILife* GetHighestHpEnemy() const override;
    EnemyBase* AddEnemyByPrefab(EnemyBase* enemyPrefab) override;
    EnemyBase* GenerateSingleEnemy(const std::string& lifeKey) override;
    EnemyBase* GenerateSingleEnemy(EnemyBase* enemyPrefab, int pos) override;
    // The wave manager's spawn lists of the round, each followed by its event.
    std::vector<EnemyBase*> GetBornEnemy();
    std::vector<EnemyBase*> GetExtraBornEnemy();
    // None (not an empty list) when no operable enemy qualifies.
    std::optional<std::vector<EnemyBase*>> GetEnemiesHasBuff(const std::string& buffKey) const override;
    std::optional<std::vector<EnemyBase*>> GetEnemiesHasBuff() const;
    std::optional<std::vector<EnemyBase*>> GetEnemiesHasDebuff() const;
    void RemoveRandomDebuff(ILife* life, int removeNum);
    void RemoveRandomDebuffWithStack(ILife* life, int stack) override;
    int FindNextBossWaveIndex() const override;
    int LastBossWaveIndex() const override;
    void SelectEnemy(EnemyBase* enemy) override;
    void UnSelectEnemy(EnemyBase* enemy) override;
    // The character shows its outline and panel only while the player may act and no dialog is open.
    void SelectPlayer(PlayerBase* player) override;
    void UnSelectPlayer(PlayerBase* player) override;

    // ---- run snapshot and end of battle (BattleSnapshot.cpp, BattleEnd.cpp) -------------------
    // What the result screen was last asked to show; the screens come with the battle HUD.
    struct ResultShown {
        bool IsEcho = false;
        bool IsWin = false;
        int Reward = 0;
        int Extra = 0;  // the newly unlocked level (or -1, or 1 after a defeat); the wave of an Echo result
    };
    std::optional<ResultShown> LastResultShown;
    // Copies the battle into the run record; at the end of a Normal run the run joins the kept runs.
    void SaveGame(bool finishSave, bool collectionWin);
    // In Echo mode: the kept run this run came from learns the best wave reached.
    void SaveEchoLevelRecord(const PlayingRecordModel& record);
    int getGameReward(int killBossRound);
    // The crystals of an Echo end: 60 a wave past the first, never fewer than none.
    int EchoReward() const;
    void SaveGameEnd(bool isWin, int reward);
    // The newly unlocked level of the mode for the character, or -1.
    int CheckUnlock();
    void Achievement(bool isWin);
    void Abandon();
    void ShowResult(bool isWin, int reward, int extra);
    void ShowEchoResult(bool isWin, int reward, int wave);
    engine::Routine showLose(int reward);
    engine::Routine showEchoResult(int reward);

protected:
    // The dispatch of one step; called only by nextStepProcess.
    virtual void StepEvent(Step currentStep);

    // Started by the blacksmith after the collected energy orbs have flown.
    engine::Routine finishPickupBlacksmithEnergy(float delay);
    engine::Routine finishUpgradePickupBlacksmithEnergy(float delay);

private:
    int hitDepth_ = 0;  // hits in progress inside one another
    void startRun(const PlayingRecordModel& record);
    void runWaveStart();
    void finishWaveStart();
    bool isEchoRoad() const;
    engine::Routine StartNewGame();
    engine::Routine StartEchoGame();
    engine::Routine LoadGame(int erosionRate, bool echo);
    void checkTimeGate();
    void finishStartNewGame();
    void createInnerBattleground();
    void forBothBattlegrounds(const std::function<void(BattlegroundManager&)>& fn);
    void hideMainBattleground();
    void placePlayerAt(float x);
    void colourPortal();
    void ModeConditionInit();
    void checkDebugKeys();
    engine::Routine NextStepDelay(float delay);
    engine::Routine fireFinish(float delay);
};
