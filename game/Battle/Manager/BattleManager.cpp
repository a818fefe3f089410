#include "Battle/Manager/BattleManager.h"

#include <algorithm>

#include "Battle/Component/BattleUIManager.h"
#include "Battle/Component/BattlegroundManager.h"
#include "Battle/Manager/BattleEnemyManager.h"
#include "Battle/Manager/BattleExtraManager.h"
#include "Battle/Manager/BattleInput.h"
#include "Battle/Manager/BattleMapManager.h"
#include "Battle/Manager/BattlePlayerManager.h"
#include "Battle/Manager/BattleWaveManager.h"
#include "Battle/Manager/DebugManagerScript.h"
#include "Battle/Manager/WorldChangeMaskScript.h"
#include "Model/Buff/EventBuffBase.h"
#include "Model/Life/EnemyBase.h"
#include "Model/Life/PlayerBase.h"
#include "Model/Life/PortalBase.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/time/Time.h"

void BattleManager::Fields(engine::FieldVisitor& v) {
    v("debugManagerPrefab", debugManagerPrefab);
    v("worldMaskPrefab", worldMaskPrefab);
    v("crackShowClip", crackShowClip);
    v("crackFinishClip", crackFinishClip);
}

// ---- wiring and flow ---------------------------------------------------------------------------------

void BattleManager::Init(engine::Component* mainManager, BattlegroundManager* battleground) {
    engine::Log::Info("start0");
    initSpeed();
    PlayingRecordModel record = BattleCoreSeam::GetPlayingRecord();
    LoadBulletPool(record.CurrentPlayerKey);
    MAIN_MANAGER = mainManager;
    InitStep();
    battlegroundManager = battleground;

    battlePlayerManager = GetComponent<BattlePlayerManager>();
    battleUIManager = GetComponent<BattleUIManager>();
    battleMapManager = GetComponent<BattleMapManager>();
    battleEnemyManager = GetComponent<BattleEnemyManager>();
    battleWaveManager = GetComponent<BattleWaveManager>();
    battleExtraManager = GetComponent<BattleExtraManager>();
    if (battlePlayerManager) battlePlayerManager->BATTLE_MANAGER = this;
    if (battleUIManager) battleUIManager->Init(this);
    if (battleMapManager) battleMapManager->Init(this);
    if (battleEnemyManager) battleEnemyManager->BATTLE_MANAGER = this;
    if (battleWaveManager) battleWaveManager->BATTLE_MANAGER = this;
    if (battleExtraManager) battleExtraManager->Init(this);

    startRun(record);
    ModeConditionInit();
}

// Until the opening sequences exist a run starts at once: the managers are filled from the record
// and the machine leaves BattleReady (a resumed run re-enters its saved wave at RoundStart).
void BattleManager::startRun(const PlayingRecordModel& record) {
    if (record.GameRunning) {
        if (battlePlayerManager) battlePlayerManager->LoadData(record);
        if (battleEnemyManager) battleEnemyManager->LoadData(record);
        if (battleMapManager) battleMapManager->LoadData();
        if (battleWaveManager) battleWaveManager->LoadData(record);
        if (battleExtraManager) battleExtraManager->LoadData(record);
        if (battleUIManager) battleUIManager->LoadData(record);
        initWorldMask(false, false);
        loadMask(record.BattleProcess.ErosionRate);
        CurrentStep = Step::WaveStart;
        nextStepProcess();
        return;
    }
    if (battleWaveManager) battleWaveManager->InitData(record);
    if (battlePlayerManager) battlePlayerManager->InitData(record);
    if (battleEnemyManager) battleEnemyManager->InitData();
    if (battleMapManager) battleMapManager->InitData();
    if (battleExtraManager) battleExtraManager->InitData(record);
    if (battleUIManager) battleUIManager->InitData(record);
    initWorldMask(false, false);
    nextStepProcess();
}

void BattleManager::ModeConditionInit() { IsEchoMode = battleWaveManager && battleWaveManager->IsEchoMode(); }

void BattleManager::LoadBulletPool(const std::string& playerKey) {
    auto player = BattleCoreSeam::ParsePlayerEnum(playerKey);
    if (!player) {
        engine::Log::Warn("unknown player key: " + playerKey);
        return;
    }
    BattleCoreSeam::InitBattleData(*player);
}

void BattleManager::InitStep() {
    StepList.clear();
    const std::pair<Step, Step> rows[] = {
        {Step::BattleReady, Step::EnemyReady},      {Step::WaveStart, Step::RoundStart},
        {Step::RoundStart, Step::SelectBullet},     {Step::SelectBullet, Step::EnemyReady},
        {Step::EnemyReady, Step::Reload},           {Step::Reload, Step::SealCheck},
        {Step::SealCheck, Step::PlayerOperate},     {Step::PlayerOperate, Step::PlayerStatusRun},
        {Step::PlayerStatusRun, Step::PlayerRun},   {Step::PlayerRun, Step::PlayerRunFinish},
        {Step::PlayerRunFinish, Step::EnemyStatusRun}, {Step::EnemyStatusRun, Step::EnemyRun},
        {Step::EnemyRun, Step::CombatFinish},       {Step::CombatFinish, Step::RoundFinish},
        {Step::RoundFinish, Step::RoundStart},      {Step::WaveFinish, Step::WaveEvent},
        {Step::WaveEvent, Step::WaveStart},
    };
    for (const auto& [current, next] : rows) StepList[current] = StepModel(current, next, false);
    CurrentStep = Step::BattleReady;
}

void BattleManager::nextStepProcess() {
    if (CurrentStep == Step::Result) return;
    Step next;
    if (CurrentStep == Step::StepCheck) {
        auto it = StepList.find(PrevStep);
        if (it == StepList.end()) return;
        next = it->second.NextStep;
    } else {
        auto it = StepList.find(CurrentStep);
        if (it == StepList.end()) return;
        PrevStep = CurrentStep;
        next = it->second.NeedCheck ? Step::StepCheck : it->second.NextStep;
    }
    CurrentStep = next;
    StepEvent(next);
}

void BattleManager::NextStep(float delay) {
    if (delay <= 0) nextStepProcess();
    else engine::StartRoutine(this, NextStepDelay(delay));
}

engine::Routine BattleManager::NextStepDelay(float delay) {
    co_await engine::Seconds(delay);
    nextStepProcess();
}

void BattleManager::StepEvent(Step currentStep) {
    // Every step registers all its names before it starts the work that releases them.
    switch (currentStep) {
        case Step::RoundStart:
            if (battleWaveManager) battleWaveManager->RoundStart();
            if (battleUIManager) {
                battleUIManager->RefreshBulletExchange();
                battleUIManager->BlacksmithEnergyCountdown();
            }
            OnRoundStart.Raise();
            StepSubList.push_back(battleExtraManager ? battleExtraManager->EventBuffManagerName : "EventBuffManagerName");
            if (battleExtraManager) battleExtraManager->CheckEventBuff();
            if (battleEnemyManager) battleEnemyManager->ResetEnemyTargetTimes();
            break;
        case Step::SelectBullet:
            nextStepProcess();
            break;
        case Step::EnemyReady:
            StepSubList.push_back("BattleEnemyManager");
            if (battleEnemyManager) battleEnemyManager->EnemyReadyNew();
            break;
        case Step::Reload:
            StepSubList.push_back("BattlePlayerManager");
            if (battlePlayerManager) battlePlayerManager->Reload();
            break;
        case Step::SealCheck:
            RemainsCheck();
            nextStepProcess();
            break;
        case Step::PlayerOperate: {
            if (battleEnemyManager) battleEnemyManager->NotifyStartPlayerOperate(true);
            OnBeforePlayerOperate.Raise();
            if (battleExtraManager) battleExtraManager->ClearTpBuff();
            if (battleUIManager) battleUIManager->CanOperate(true, true);
            if (CurrentWave() == 4 && battleUIManager)
                ShowLearnSub(4, battleUIManager->WaveProgressTip4Pos.x, battleUIManager->WaveProgressTip4Pos.y);
            if (battleWaveManager && battleWaveManager->GetCurrentRoundAction() == RoundTypeEnum::EliminateRound &&
                battleUIManager)
                ShowLearnSub(5, battleUIManager->LastRoundIconPos.x, battleUIManager->LastRoundIconPos.y);
            break;
        }
        case Step::PlayerStatusRun:
            ClearSelectEnemy();
            if (battleEnemyManager) battleEnemyManager->NotifyStartPlayerOperate(false);
            StepSubList.push_back("BattleExtraManager");
            StepSubList.push_back("BattleRemainsManager");
            StepSubList.push_back("BattlePlayerManager");
            if (battleExtraManager) {
                battleExtraManager->RunPlayerBuff();
                battleExtraManager->RemainsRun();
            }
            if (battlePlayerManager) battlePlayerManager->BulletCountdown();
            break;
        case Step::PlayerRun:
            StepSubList.push_back("BattlePlayerManager");
            StepSubList.push_back("BattlePetManager");
            if (battlePlayerManager) {
                battlePlayerManager->Fire();
                battlePlayerManager->PetAction();
            }
            break;
        case Step::PlayerRunFinish:
            runFireFinish();
            break;
        case Step::EnemyStatusRun:
            StepSubList.push_back("BattleExtraManager");
            if (battleExtraManager) battleExtraManager->RunEnemyBuff();
            break;
        case Step::EnemyRun:
            StepSubList.push_back("BattleEnemyManager");
            if (battleEnemyManager) battleEnemyManager->EnemyRun();
            break;
        case Step::CombatFinish:
            OnBeforeRoundFinish.Raise();
            nextStepProcess();
            break;
        case Step::RoundFinish:
            if (PlayerBase* player = CurrentPlayer()) player->ClearShield(false);
            roundFinish();
            break;
        case Step::WaveStart:
            // The battle events of the wave change, the exchange energy, the blacksmith and the save
            // come with the wave transitions; the wave counter and the world mask move here.
            if (battleWaveManager) battleWaveManager->WaveStart();
            nextStepProcess();
            break;
        case Step::WaveFinish:
            nextStepProcess();
            break;
        case Step::WaveEvent: {
            if (PlayerBase* player = CurrentPlayer()) player->ClearBuff();
            bool clearShield = true, clearPet = true;
            runWaveFinish(clearShield, clearPet);
            if (clearShield)
                if (PlayerBase* player = CurrentPlayer()) player->ClearShield(true);
            if (clearPet) {
                StepSubList.push_back("BattlePetManager");
                if (battlePlayerManager) battlePlayerManager->CheckPetRemove();
            } else {
                nextStepProcess();
            }
            break;
        }
        case Step::BattleReady:
        case Step::StepCheck:
            nextStepProcess();
            break;
        case Step::Result:
            break;
    }
}

// The outcome of a round as far as it stands without the game modes and result screens: defeat,
// the next round, or the end of the wave through the relic choice.
void BattleManager::roundFinish() {
    PlayerBase* player = CurrentPlayer();
    if (player && player->HP <= 0) {
        CurrentStep = Step::Result;
        return;
    }
    if (!battleWaveManager || battleWaveManager->GetCurrentRoundAction() != RoundTypeEnum::EliminateRound) {
        nextStepProcess();
        return;
    }
    bool needSelect = true;
    OnCheckNeedSelectRemains.Raise(needSelect);
    if (!needSelect) {
        CurrentStep = Step::WaveFinish;
        nextStepProcess();
        return;
    }
    engine::Ref<BattleManager> self(this);
    if (battleUIManager) battleUIManager->ShowSelectRemainsDialog([self] {
        if (self) self->finishSelectRemains();
    });
    else finishSelectRemains();
}

void BattleManager::finishSelectRemains() {
    CurrentStep = Step::WaveFinish;
    nextStepProcess();
}

void BattleManager::FinishSubStep(const std::string& subname) {
    auto it = std::find(StepSubList.begin(), StepSubList.end(), subname);
    if (it == StepSubList.end()) return;
    StepSubList.erase(it);
    if (StepSubList.empty()) nextStepProcess();
}

void BattleManager::InsertSubStep(const std::string& subName) {
    if (std::find(StepSubList.begin(), StepSubList.end(), subName) != StepSubList.end()) return;
    StepSubList.push_back(subName);
}

bool BattleManager::StartFight() {
    if (CurrentStep != Step::PlayerOperate || runningDialog || runningDialogWithBag) return false;
    OnFireBullet.Raise();
    nextStepProcess();
    return true;
}

void BattleManager::runRoundStart() { OnRoundStart.Raise(); }
void BattleManager::runbeforePlayerOperate() { OnBeforePlayerOperate.Raise(); }
void BattleManager::runCombatFinish() { OnBeforeRoundFinish.Raise(); }

void BattleManager::RemainsCheck() {
    OnBeforeRemainsCheck.Raise();
    if (battleExtraManager) battleExtraManager->RemainsCheck();
}

void BattleManager::runFireFinish() {
    float delay = 0;
    OnFireFinish.Raise(delay);
    engine::StartRoutine(this, fireFinish(delay));
}

engine::Routine BattleManager::fireFinish(float delay) {
    if (delay != 0) co_await engine::Seconds(delay);
    else co_await engine::EndOfFrame();
    NextStep(0);
}

void BattleManager::runWaveFinish(bool& clearShield, bool& clearPet) {
    clearShield = true;
    clearPet = true;
    OnCheckClearPet.Raise(clearPet);
    OnWaveFinish.Raise();
}

void BattleManager::ClearSelectEnemy() {
    if (!CurrentSelectEnemy) return;
    CurrentSelectEnemy->Select(false);
    CurrentSelectEnemy.reset();
}

engine::Routine BattleManager::finishPickupBlacksmithEnergy(float delay) {
    co_await engine::Seconds(delay);
    if (battleUIManager) battleUIManager->RefreshBlacksmith();
    ActiveDialogWithBag(false);
}

engine::Routine BattleManager::finishUpgradePickupBlacksmithEnergy(float delay) {
    co_await engine::Seconds(delay);
    if (battleUIManager) battleUIManager->RefreshBlacksmith();
}

// ---- player-operation flags ----------------------------------------------------------------------

void BattleManager::ActiveDialog(bool isActive) {
    engine::Log::Info(std::string("ActiveDialog:") + (isActive ? "True" : "False"));
    runningDialog = isActive;
    if (battleUIManager) battleUIManager->CanOperate(!isActive, false);
}

void BattleManager::ActiveDialogWithBag(bool isActive) {
    runningDialogWithBag = isActive;
    if (battleUIManager) battleUIManager->CanOperate(!isActive, false);
}

bool BattleManager::CanOpenConfig() const { return !runningDialog && !runningDialogWithBag; }

bool BattleManager::CanMainOperate() const {
    return CurrentStep == Step::PlayerOperate && !runningDialog && !runningDialogWithBag;
}

bool BattleManager::CanOpenBag() const { return CurrentStep == Step::PlayerOperate && !runningDialog; }

// ---- game speed and tutorial pause ---------------------------------------------------------------

namespace {
float TimeScaleOfSpeed(int speed) {
    if (speed > 2) return 1.8f;
    if (speed == 2) return 1.4f;
    return 1.15f;
}
}  // namespace

void BattleManager::initSpeed() { engine::Time::SetTimeScale(TimeScaleOfSpeed(GetGameSpeed())); }

int BattleManager::GetGameSpeed() const { return BattleCoreSeam::GetSpeedConfig(); }

int BattleManager::ChangeGameSpeed() {
    int speed = GetGameSpeed();
    int next = speed == 1 ? 2 : speed == 2 ? 3 : 1;
    engine::Time::SetTimeScale(TimeScaleOfSpeed(next));
    BattleCoreSeam::SaveSpeedConfig(next);
    return next;
}

void BattleManager::ShowLearnSub(int index, float x, float y) {
    if (BattleCoreSeam::HasLearnSub(index)) return;
    BattleCoreSeam::SaveLearnSub(index);
    engine::Time::SetTimeScale(0);
    engine::Ref<BattleManager> self(this);
    auto close = [self] {
        if (self) self->initSpeed();
    };
    if (battleUIManager) battleUIManager->ShowLearnSub(index, x, y, close);
    else close();
}

// ---- per frame -------------------------------------------------------------------------------------

void BattleManager::Update() { checkDebugKeys(); }

void BattleManager::checkDebugKeys() {
    if (openDebug || !BattleInput::DebugPanelChord()) return;
    AddDeleteTimes(99, nullptr);
    AddBulletExchange(6);
    openDebug = true;
    if (!debugManagerPrefab) return;
    DebugManagerScript* panel = engine::Instantiate(debugManagerPrefab.get());
    if (!panel) return;
    engine::Ref<BattleManager> self(this);
    panel->Init(this, [self] {
        if (self) self->openDebug = false;
    });
}

// ---- queries ---------------------------------------------------------------------------------------

namespace {
template <class T>
const std::vector<T>& EmptyList() {
    static const std::vector<T> empty;
    return empty;
}
}  // namespace

float BattleManager::PlayerStartXPos() const {
    return battlegroundManager ? battlegroundManager->PlayerStartXPos : 0.f;
}
PlayerBase* BattleManager::CurrentPlayer() const {
    return battlePlayerManager ? battlePlayerManager->CurrentPlayer.get() : nullptr;
}
PortalBase* BattleManager::CurrentPortal() const {
    return battleEnemyManager ? battleEnemyManager->CurrentPortal.get() : nullptr;
}
const std::vector<engine::Ref<BulletBase>>& BattleManager::BulletPool() const {
    return battlePlayerManager ? battlePlayerManager->BulletPool : EmptyList<engine::Ref<BulletBase>>();
}
const std::vector<std::string>& BattleManager::BanPools() const {
    return battlePlayerManager ? battlePlayerManager->BanPools : EmptyList<std::string>();
}
int BattleManager::DeleteTimes() const { return battlePlayerManager ? battlePlayerManager->DeleteTimes : 0; }
std::vector<PetBase*> BattleManager::PetList() const {
    return battlePlayerManager ? battlePlayerManager->PetList() : std::vector<PetBase*>{};
}
std::vector<PetBase*> BattleManager::ActivePetList() const {
    return battlePlayerManager ? battlePlayerManager->ActivePetList() : std::vector<PetBase*>{};
}
const std::vector<engine::Ref<RemainsBase>>& BattleManager::RemainsList() const {
    return battleExtraManager ? battleExtraManager->RemainsList : EmptyList<engine::Ref<RemainsBase>>();
}
CarpetBase* BattleManager::CurrentCarpet() const {
    return battleExtraManager ? battleExtraManager->CurrentCarpet.get() : nullptr;
}
const std::vector<engine::Ref<SlotBuffBase>>& BattleManager::SlotBuffs() const {
    return battleExtraManager ? battleExtraManager->SlotBuffs : EmptyList<engine::Ref<SlotBuffBase>>();
}
const std::vector<engine::Ref<EventBuffBase>>& BattleManager::EventBuffs() const {
    return battleExtraManager ? battleExtraManager->EventBuffs : EmptyList<engine::Ref<EventBuffBase>>();
}
const std::vector<engine::Ref<UnlimitLevelBuffBase>>& BattleManager::UnlimitLevelBuffs() const {
    return battleExtraManager ? battleExtraManager->UnlimitLevelBuffs : EmptyList<engine::Ref<UnlimitLevelBuffBase>>();
}
int BattleManager::BlacksmithLevel() const { return battleExtraManager ? battleExtraManager->BlacksmithLevel : 1; }
int BattleManager::CurrentBlacksmith() const { return battleExtraManager ? battleExtraManager->CurrentBlacksmith : 0; }
const std::vector<int>& BattleManager::BlacksmithProgressMax() const {
    return battleExtraManager ? battleExtraManager->BlacksmithProgressMax : EmptyList<int>();
}
std::vector<EnemyBase*> BattleManager::ActiveEnemyList() const {
    return battleEnemyManager ? battleEnemyManager->ActiveEnemyList() : std::vector<EnemyBase*>{};
}
std::vector<EnemyBase*> BattleManager::EnemyList() const {
    return battleEnemyManager ? battleEnemyManager->LiveEnemyList() : std::vector<EnemyBase*>{};
}
int BattleManager::CurrentRound() const { return battleWaveManager ? battleWaveManager->CurrentRound : 0; }
int BattleManager::CurrentWave() const { return battleWaveManager ? battleWaveManager->CurrentWave : 0; }
int BattleManager::GameLevel() const { return battleWaveManager ? battleWaveManager->GameLevel : 0; }
SingleWaveDataBase* BattleManager::CurrentWaveData() const {
    return battleWaveManager ? battleWaveManager->CurrentWaveData : nullptr;
}
int BattleManager::TotalWave() const { return battleWaveManager ? battleWaveManager->TotalWave() : 0; }
std::vector<SingleWaveDataBase*> BattleManager::GetWaveList(int startIndex, int length) const {
    return battleWaveManager ? battleWaveManager->GetWaveList(startIndex, length) : std::vector<SingleWaveDataBase*>{};
}
engine::GameObject* BattleManager::BtnBulletBag() const {
    return battleUIManager ? battleUIManager->btnBulletBag.get() : nullptr;
}
engine::GameObject* BattleManager::UICanvas() const { return battleUIManager ? battleUIManager->uiCanvas.get() : nullptr; }
engine::Vector3 BattleManager::LeftBorderSide() const {
    return battleUIManager ? battleUIManager->LeftBorderSide : engine::Vector3{};
}
engine::Vector3 BattleManager::RightBorderSide() const {
    return battleUIManager ? battleUIManager->RightBorderSide : engine::Vector3{};
}
engine::Vector3 BattleManager::EventBuffPos() const {
    return battleUIManager ? battleUIManager->EventBuffPos : engine::Vector3{};
}
const RoundRankModel* BattleManager::RoundRank() const { return battleUIManager ? &battleUIManager->RoundRank : nullptr; }
int BattleManager::SingleMaxDmgInRound() const { return battleUIManager ? battleUIManager->SingleMaxDmgInRound : 0; }

// ---- grid and world mask -----------------------------------------------------------------------------

MapGridModel BattleManager::GetGrid(int index) const {
    return battleMapManager ? battleMapManager->GetGrid(index) : MapGridModel{};
}
int BattleManager::GetGridByXPos(float x) const { return battleMapManager ? battleMapManager->GetGridByXPos(x) : 0; }
std::vector<MapGridModel> BattleManager::BornGridList() const {
    if (!battleMapManager) return {};
    int maskGrid = WorldMask ? WorldMask->TargetGridIndex : Global::Param_MaskStartGridNum;
    return battleMapManager->BornGridList(maskGrid);
}
std::vector<MapGridModel> BattleManager::BornMineGridList() const {
    return battleMapManager ? battleMapManager->BornMineGridList() : std::vector<MapGridModel>{};
}

void BattleManager::initWorldMask(bool staticPos, bool hidden) {
    if (!worldMaskPrefab) return;
    WorldChangeMaskScript* mask = engine::Instantiate(worldMaskPrefab.get());
    if (!mask) return;
    WorldMask = mask;
    // The scene set's mask colour comes with the game modes; white until then.
    mask->Init(this, engine::Color::White(), staticPos, hidden);
    engine::Vector3 p = mask->transform()->position();
    p.x = RightBorderSide().x;
    mask->transform()->setPosition(p);
    mask->MoveToStartGrid(Global::Param_MaskStartGridNum);
}

void BattleManager::loadMask(int grid) {
    if (WorldMask) WorldMask->MoveToStartGrid(grid);
}

// ---- thin actions ------------------------------------------------------------------------------------

EventBuffBase* BattleManager::AddEventBuff(EventBuffBase* eventPrefab, int targetWave, int targetRound, int spendCD) {
    if (!eventPrefab) return nullptr;
    EventBuffBase* buff = engine::Instantiate(eventPrefab);
    if (!buff) return nullptr;
    buff->Init(this, targetWave, targetRound, spendCD);
    if (battleUIManager) battleUIManager->AddEventBuff(buff);
    if (battleExtraManager) battleExtraManager->EventBuffs.emplace_back(buff);
    return buff;
}

void BattleManager::AddDeleteTimes(int times, engine::GameObject* source) {
    if (times > 0 && battleUIManager) battleUIManager->ShowDeleteEffect();
    if (battlePlayerManager) battlePlayerManager->ChangeDeleteTimes(times);
    if (battleUIManager) battleUIManager->ShowDeleteTimesAnim(source, times > 0 && source != nullptr, times);
}

bool BattleManager::AddBulletExchange(int addVal) {
    if (battleUIManager) battleUIManager->ShowExchange(addVal);
    if (PlayerBase* player = CurrentPlayer()) player->PlayGetExchangeClip();
    bool added = battleExtraManager && battleExtraManager->AddBulletExchange(addVal);
    if (battleUIManager) battleUIManager->RefreshBulletExchange();
    return added;
}

bool BattleManager::CheckBulletExchange() const {
    return battleExtraManager && battleExtraManager->CheckBulletExchange();
}

// ---- raising members ---------------------------------------------------------------------------------

float BattleManager::CheckDeleteDropRate(float currentRate) {
    return OnDeleteCheckDropRate.Raise(currentRate, currentRate);
}
float BattleManager::CheckRefreshDropRate(float currentRate) {
    return OnRefreshCheckDropRate.Raise(currentRate, currentRate);
}
int BattleManager::ModifyEnemyStepGrid(int origin) {
    OnModifyEnemyStepGrid.Raise(origin);
    return origin;
}
void BattleManager::EnemyMoveChange(EnemyBase* sender, std::shared_ptr<MoveRateModel>& model) {
    OnEnemyMoveRateChange.Raise(sender, model);
}
int BattleManager::OnEnemyHitBackModify(EnemyBase* enemy, int originHitRange) {
    OnEnemyHitBackModifyEvent.Raise(enemy, originHitRange);
    OnBeforeEnemyHitBack.Raise(enemy, originHitRange);
    return originHitRange;
}
int BattleManager::OnEnemyPullModify(EnemyBase* enemy, int originHitRange) {
    OnEnemyPullModifyEvent.Raise(enemy, originHitRange);
    OnBeforeEnemyPull.Raise(enemy, originHitRange);
    return originHitRange;
}
void BattleManager::OnEnemyHitBack(EnemyBase* enemy, int originHitRange) {
    OnEnemyHitBackEvent.Raise(enemy, originHitRange);
}
int BattleManager::LifeShieldModify(ILife* target, int currentShield, int originChange) {
    OnLifeShieldChange.Raise(target, currentShield, originChange);
    return originChange;
}
int BattleManager::LifeHpModify(ILife* target, int currentHp, int originChange) {
    OnLifeHpChange.Raise(target, currentHp, originChange);
    return originChange;
}
void BattleManager::LifeHealNotify(ILife* target, int heal) { OnLifeHealEvent.Raise(target, heal); }
void BattleManager::TriggerEffectRun(EffectBase* effect) { OnEffectRun.Raise(effect); }
int BattleManager::GetBulletExtraCountdown(BulletBase* instance) {
    int extra = 0;
    OnBulletCD.Raise(instance, extra);
    return extra;
}
int BattleManager::ModifyAddPower(BulletBase* bullet, int power) {
    OnBulletAddPower.Raise(bullet, power);
    return power;
}
void BattleManager::NotifyBulletCountdownZero(BulletBase* instance) { OnBulletCDZero.Raise(instance); }
int BattleManager::GetBulletTripEnchantExtra(BulletBase* bullet, EnchantBase* enchant) {
    int stack = 0;
    OnTripUpgrade.Raise(bullet, enchant, stack);
    return stack;
}
void BattleManager::NotifyReloaded() { OnReloaded.Raise(); }
void BattleManager::NotifyTripBulletBySmith(BulletBase* bullet, const EnchantDataList& enchantDatas, int dmg) {
    OnTripBulletToPool.Raise(bullet, enchantDatas, dmg);
}
int BattleManager::ModifyRepeatTimes(int currentTimes) {
    OnModifyRepeatTimes.Raise(currentTimes);
    return currentTimes;
}
void BattleManager::PetActionTrigger(PetBase* pet, bool isForceActive) { OnPetAction.Raise(pet, isForceActive); }
void BattleManager::CustomAction(PlayerEnum player, int actionIndex) { OnCustomAction.Raise(player, actionIndex); }
int BattleManager::GetWorldMaskStep() {
    int total = TotalWave();
    int val = total == 0 ? 0 : Global::Param_MaskStartGridNum / total;
    OnLBWorldMaskMoveForward.Raise(val);
    return val;
}
EnchantDataList BattleManager::ModifyEnchantsBeforeSelect(BulletBase* bulletPrefab) {
    EnchantDataList rs;
    OnModifyEnchantBeforeSelect.Raise(rs, bulletPrefab);
    return rs;
}

ENGINE_REGISTER_COMPONENT(BattleManager);
