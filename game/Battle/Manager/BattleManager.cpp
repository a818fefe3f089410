// The battle's wiring at start, the player-operation flags, the game speed and the per-frame keys.
// The step machine, the queries, the actions and the event relays have files of their own.
#include "Battle/Manager/BattleManager.h"
#include "engine/physics/Physics2D.h"

#include "Background/BattlegroundManager.h"
#include "Battle/Manager/BattleEnemyManager.h"
#include "Battle/Manager/BattleExtraManager.h"
#include "Battle/Manager/BattleHud.h"
#include "Battle/Manager/BattleInput.h"
#include "Battle/Manager/BattleMapManager.h"
#include "Battle/Manager/BattlePlayerManager.h"
#include "Battle/Manager/BattleWaveManager.h"
#include "Battle/Manager/DebugManagerScript.h"
#include "Battle/Manager/WorldChangeMaskScript.h"
#include "Common/PanelPause.h"
#include "Core/GameManager.h"
#include "Model/Item/BulletDataModel.h"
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
    SeedStreams(RunSeed.value_or(GameRandom::SeedOfRun(record.RecordID, record.ModeSeed)));
    LoadBulletPool(record.CurrentPlayerKey);
    MAIN_MANAGER = mainManager;
    InitStep();
    battlegroundManager = battleground;

    battlePlayerManager = GetComponent<BattlePlayerManager>();
    battleUIManager = GetComponent<BattleHud>();
    battleMapManager = GetComponent<BattleMapManager>();
    battleEnemyManager = GetComponent<BattleEnemyManager>();
    battleWaveManager = GetComponent<BattleWaveManager>();
    battleExtraManager = GetComponent<BattleExtraManager>();
    if (battlePlayerManager) battlePlayerManager->BATTLE_MANAGER = this;
    if (battleUIManager) battleUIManager->Init(this);
    if (battleMapManager) battleMapManager->Init(this);
    if (battleEnemyManager) battleEnemyManager->BATTLE_MANAGER = this;
    if (battleWaveManager) {
        battleWaveManager->BATTLE_MANAGER = this;
        // Offers draw from the run pools of the catalogue unless a test gave the wave manager its own.
        if (!battleWaveManager->BulletCatalogue)
            battleWaveManager->BulletCatalogue = [](ItemQualityEnum quality, int count, const std::vector<std::string>& excludes,
                                                    ElementTypeEnum element) {
                const auto& catalogue = GameManager::Instance().BulletData;
                return catalogue ? catalogue->GetBullet(quality, count, &excludes, false, element) : BulletList{};
            };
    }
    if (battleExtraManager) battleExtraManager->Init(this);

    startRun(record);
    ModeConditionInit();
}

// The battle's own streams and the process-wide ones that code with no battle at hand draws from.
void BattleManager::SeedStreams(std::uint64_t runSeed) {
    RunSeed = runSeed;
    Streams.Seed(runSeed);
    engine::Random::Game().Seed(GameRandom::StreamSeed(runSeed, GameRandom::kSharedGamePurpose));
    GameRandom::Cosmetic().Seed(GameRandom::StreamSeed(runSeed, GameRandom::kSharedCosmeticPurpose));
    // A battle steps its physics from its own start, however long the game ran before it.
    engine::Physics2D::RestartStepClock();
}

void BattleManager::ModeConditionInit() { IsEchoMode = battleWaveManager && battleWaveManager->IsEchoMode(); }

// A key that names no character builds the pools of no particular character, never keeps the
// previous character's.
void BattleManager::LoadBulletPool(const std::string& playerKey) {
    BattleCoreSeam::InitBattleData(BattleCoreSeam::ParsePlayerEnum(playerKey).value_or(PlayerEnum::Everyone));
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

// A panel holding the battle still keeps it so; the speed applies when the last one closes.
void BattleManager::initSpeed() { PanelPause::SetRunningScale(TimeScaleOfSpeed(GetGameSpeed())); }

int BattleManager::GetGameSpeed() const { return BattleCoreSeam::GetSpeedConfig(); }

int BattleManager::ChangeGameSpeed() {
    int speed = GetGameSpeed();
    int next = speed == 1 ? 2 : speed == 2 ? 3 : 1;
    PanelPause::SetRunningScale(TimeScaleOfSpeed(next));
    BattleCoreSeam::SaveSpeedConfig(next);
    return next;
}

void BattleManager::ShowLearnSub(int index, float x, float y) {
    if (BattleCoreSeam::HasLearnSub(index)) return;
    BattleCoreSeam::SaveLearnSub(index);
    // The tip's pause ends when it closes, or when its close action is dropped unrun.
    auto pause = std::make_shared<PanelPause>();
    pause->Hold();
    engine::Ref<BattleManager> self(this);
    auto close = [self, pause] {
        if (self) self->initSpeed();
        pause->Release();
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

ENGINE_REGISTER_COMPONENT(BattleManager);
