// The start of a run: the road the run record chooses (resume, new Normal run, Echo run), the
// order the managers are filled in, and the timed openings that bring the stage up before the
// step machine leaves BattleReady.
#include <algorithm>

#include "Background/BattlegroundManager.h"
#include "Battle/Data/NormalModeData.h"
#include "Battle/Manager/BattleEnemyManager.h"
#include "Battle/Manager/BattleExtraManager.h"
#include "Battle/Manager/BattleHud.h"
#include "Battle/Manager/BattleManager.h"
#include "Battle/Manager/BattleMapManager.h"
#include "Battle/Manager/BattlePlayerManager.h"
#include "Battle/Manager/BattleWaveManager.h"
#include "Common/Global.h"
#include "Core/GameManager.h"
#include "Core/MainBackManager.h"
#include "Data/UserData.h"
#include "Model/Life/PlayerBase.h"
#include "Model/Life/PortalBase.h"
#include "engine/physics/Physics2D.h"

namespace {
// Looked up by tag on every call and never stored, so a back object that has gone yields null
// instead of a stale pointer. An object without the component gives null too.
MainBackManager* Back() {
    engine::GameObject* back = engine::GameObject::FindWithTag("MainBack");
    return back ? back->GetComponent<MainBackManager>() : nullptr;
}

// The mask over the screen lifts, then finish runs; with no back object there is no mask.
void HideMainMask(std::function<void()> finish) {
    // Without a back object, finish runs at once inside this call, so an opening that waits for it
    // still goes on. An empty function is tested first, because calling one throws.
    if (MainBackManager* back = Back()) back->HideMainMask(std::move(finish));
    else if (finish) finish();
}

void PlayBattleMusic(bool bossMusic) {
    if (MainBackManager* back = Back()) back->PlayBattleMusic(bossMusic);
}
}  // namespace

// Every mode that is not a Normal mode takes the Echo road; a battle with no mode at all (tests,
// tools) plays as a Normal run.
bool BattleManager::isEchoRoad() const {
    GameModeBase* mode = battleWaveManager ? battleWaveManager->WaveData.get() : nullptr;
    // The cast also accepts classes derived from NormalModeData, so those count as Normal. A null
    // mode gives false.
    return mode && !dynamic_cast<NormalModeData*>(mode);
}

// A record with GameRunning set is resumed through LoadData; any other starts a new run. In both
// cases the managers are filled before an opening or the step machine starts, because those read
// from them.
void BattleManager::startRun(const PlayingRecordModel& record) {
    if (record.GameRunning) {
        if (battlePlayerManager) battlePlayerManager->LoadData(record);
        if (battleEnemyManager) battleEnemyManager->LoadData(record);
        if (battleMapManager) battleMapManager->LoadData();
        if (battleWaveManager) battleWaveManager->LoadData(record);
        if (battleExtraManager) battleExtraManager->LoadData(record);
        if (battleUIManager) battleUIManager->LoadData(record);
        // Can only be asked once the wave manager has loaded, as isEchoRoad looks at its WaveData.
        const bool normal = !isEchoRoad();
        if (SkipOpening) {
            // The mask has to exist before loadMask can move it to the saved grid.
            initWorldMask(false, false);
            loadMask(record.BattleProcess.ErosionRate);
            // Set before BeginWave, whose nextStepProcess goes on from this step.
            CurrentStep = Step::WaveStart;
            engine::StartRoutine(this, BeginWave());
        } else {
            engine::StartRoutine(this, LoadGame(record.BattleProcess.ErosionRate, !normal));
        }
        return;
    }
    // The wave manager goes first here, because the mode it sets up decides whether the player and
    // extra managers below are initialised or loaded.
    if (battleWaveManager) battleWaveManager->InitData(record);
    const bool normal = !isEchoRoad();
    // An Echo run carries on the build of the kept run it came from: the player side is loaded.
    if (battlePlayerManager) {
        if (normal) battlePlayerManager->InitData(record);
        else battlePlayerManager->LoadData(record);
    }
    if (battleEnemyManager) battleEnemyManager->InitData();
    if (battleMapManager) battleMapManager->InitData();
    if (battleExtraManager) {
        if (normal) battleExtraManager->InitData(record);
        else battleExtraManager->LoadData(record);
    }
    if (battleUIManager) battleUIManager->InitData(record);
    if (SkipOpening) {
        initWorldMask(!normal, !normal);
        // An Echo run starts with the mask half-way across. The division drops the remainder: 21
        // grids would give grid 10.
        if (!normal) loadMask(Global::Param_MapGridNum / 2);
        nextStepProcess();
        return;
    }
    if (normal) engine::StartRoutine(this, StartNewGame());
    else engine::StartRoutine(this, StartEchoGame());
}

// ---- the stage ----------------------------------------------------------------------------------

void BattleManager::createInnerBattleground() {
    // Loads the scene data that is read on the next line and, later in the openings, by the mask
    // and the portal colour. So this method comes first in an opening.
    if (battleWaveManager) battleWaveManager->LoadSceneData();
    ::SceneData* scene = battleWaveManager ? battleWaveManager->SceneData.get() : nullptr;
    if (!scene || !scene->Scene) return;
    engine::GameObject* made = engine::Instantiate(scene->Scene.get(), engine::Vector3{0, 0, 0});
    // A scene without the component leaves this null, and forBothBattlegrounds then works on the
    // main one alone.
    innerBattlegroundManager = made ? made->GetComponent<BattlegroundManager>() : nullptr;
}

void BattleManager::forBothBattlegrounds(const std::function<void(BattlegroundManager&)>& fn) {
    if (battlegroundManager) fn(*battlegroundManager);
    if (innerBattlegroundManager) fn(*innerBattlegroundManager);
}

// The main scene's backdrop goes out of sight where the level brings its own (Echo runs).
void BattleManager::hideMainBattleground() {
    if (!battlegroundManager) return;
    // Shrunk and moved away but neither destroyed nor deactivated, as the Echo openings still ask
    // it for PlayerStartXPos and switch its lamp afterwards.
    battlegroundManager->transform()->setLocalScale({0, 0, 0});
    battlegroundManager->transform()->setPosition({1000, 1000, 0});
}

// The player keeps its height, while z is reset to 0.
void BattleManager::placePlayerAt(float x) {
    PlayerBase* player = CurrentPlayer();
    if (!player) return;
    engine::Vector3 p = player->transform()->position();
    player->transform()->setPosition({x, p.y, 0});
}

void BattleManager::colourPortal() {
    ::SceneData* scene = battleWaveManager ? battleWaveManager->SceneData.get() : nullptr;
    if (PortalBase* portal = CurrentPortal(); portal && scene) portal->SetColor(scene->PortalColor);
}

// ---- the openings -------------------------------------------------------------------------------

engine::Routine BattleManager::StartNewGame() {
    // Comes first because the huge units, the mask and the portal colour all read the scene data
    // it loads. The waits of this opening add up to 4.825 seconds before the time gate is checked.
    createInnerBattleground();
    if (battleExtraManager) battleExtraManager->InitHugeUnits(battleWaveManager ? battleWaveManager->SceneData.get() : nullptr);
    co_await engine::Seconds(0.225f);
    // The change is given 1.125 seconds but the next wait is only 0.825, so the lamp is switched
    // on 0.3 seconds before that time is up.
    forBothBattlegrounds([](BattlegroundManager& g) { g.ChangeTime(DayTime::Night, 1.125f); });
    co_await engine::Seconds(0.825f);
    if (battlegroundManager) battlegroundManager->SwitchLamp(true, 0.45f);
    co_await engine::Seconds(0.675f);
    if (battlegroundManager) battlegroundManager->OpenDoor();
    co_await engine::Seconds(0.3f);
    placePlayerAt(battlegroundManager ? battlegroundManager->PlayerInitXPos : 0.f);
    // The player is looked up again after each wait, as it may have gone in the meantime.
    if (PlayerBase* player = CurrentPlayer()) player->Show(0);
    co_await engine::Seconds(1.425f);
    // The walk, the scene change and the wait below all get 1.125 seconds, so the HUD appears as
    // the player arrives.
    if (PlayerBase* player = CurrentPlayer()) player->MoveToX(PlayerStartXPos(), 1.125f);
    forBothBattlegrounds([](BattlegroundManager& g) { g.ReadyBattleScene(1.125f); });
    PlayBattleMusic(true);
    co_await engine::Seconds(1.125f);
    if (battleUIManager) battleUIManager->showUI(0.25f);
    if (PortalBase* portal = CurrentPortal()) portal->Show(0);
    initWorldMask(false, false);
    colourPortal();
    co_await engine::Seconds(0.25f);
    if (MainBackManager* back = Back()) back->SetAchievement(AchievementEnum::LostHome);
    checkTimeGate();
}

// A player with talent 11 whose last run reached wave index 4 may pass the time gate.
void BattleManager::checkTimeGate() {
    GameManager& gm = GameManager::Instance();
    // The saved value is a zero-based index: 3 gives 4 and fails, 4 gives 5 and passes.
    if (gm.CheckPlayerTalent(11) && gm.GameProcess.LastBattleWave + 1 >= 5) {
        // Lowered and saved before the gate opens, so one far run earns one gate: the next check
        // would see 1 + 1 = 2. SaveGame raises the value again as the new run advances.
        gm.GameProcess.LastBattleWave = 1;
        UserData::SaveProcess(gm.GameProcess);
        // The dialog may close after the battle has gone, so the callback holds a reference it can
        // test instead of a bare this.
        engine::Ref<BattleManager> self(this);
        auto finish = [self] {
            if (self) self->finishStartNewGame();
        };
        if (battleUIManager) battleUIManager->OpenTimeGate(finish);
        else finish();
        return;
    }
    finishStartNewGame();
}

// The step machine starts only when the learning dialog calls back. It starts at once when
// LearnGame is not 0 or there is no HUD to show the dialog.
void BattleManager::finishStartNewGame() {
    if (GameManager::Instance().Config.LearnGame != 0 || !battleUIManager) {
        nextStepProcess();
        return;
    }
    engine::Ref<BattleManager> self(this);
    battleUIManager->OpenLearn([self] {
        if (self) self->nextStepProcess();
    });
}

// Much of the stage is set with zero durations, because the main mask still covers the screen
// until HideMainMask is called.
engine::Routine BattleManager::StartEchoGame() {
    co_await engine::Seconds(0.1f);
    createInnerBattleground();
    if (battleExtraManager) battleExtraManager->InitHugeUnits(battleWaveManager ? battleWaveManager->SceneData.get() : nullptr);
    hideMainBattleground();
    forBothBattlegrounds([](BattlegroundManager& g) { g.ChangeTime(DayTime::Night, 0.1f); });
    if (battlegroundManager) battlegroundManager->SwitchLamp(true, 0);
    PlayBattleMusic(true);
    placePlayerAt(PlayerStartXPos());
    forBothBattlegrounds([](BattlegroundManager& g) { g.ReadyBattleScene(0); });
    if (battleUIManager) battleUIManager->showUI(0);
    if (PortalBase* portal = CurrentPortal()) portal->Show(0);
    initWorldMask(true, true);
    loadMask(Global::Param_MapGridNum / 2);
    co_await engine::Seconds(0.5f);
    engine::Ref<BattleManager> self(this);
    HideMainMask([self] {
        // Both the battle and its player may have gone by the time the mask has lifted.
        PlayerBase* player = self ? self->CurrentPlayer() : nullptr;
        if (!player) return;
        if (engine::GameObject* prefab = Global::Pre_EchoPlayerEnterEffect()) {
            engine::Vector3 p = player->transform()->position();
            engine::Destroy(engine::Instantiate(prefab, engine::Vector3{p.x, 0, 0}), 3.f);
        }
    });
    // This wait starts when the lifting is requested, not when it ends, so the player's entry does
    // not depend on the callback.
    co_await engine::Seconds(1.5f);
    if (PlayerBase* player = CurrentPlayer()) player->Show(0);
    co_await engine::Seconds(0.3f);
    NextStep(0);
}

// A resumed run replays its saved wave from the first round; the wave's start is not repeated.
engine::Routine BattleManager::LoadGame(int erosionRate, bool echo) {
    createInnerBattleground();
    if (echo) hideMainBattleground();
    forBothBattlegrounds([](BattlegroundManager& g) { g.ChangeTime(DayTime::Night, 0); });
    // Relies on the wave that startRun has already loaded from the record.
    PlayBattleMusic(CurrentWave() == LastBossWaveIndex());
    if (battlegroundManager) battlegroundManager->SwitchLamp(true, 0);
    placePlayerAt(PlayerStartXPos());
    if (PlayerBase* player = CurrentPlayer()) player->Show(0);
    forBothBattlegrounds([](BattlegroundManager& g) { g.ReadyBattleScene(0); });
    if (battleUIManager) battleUIManager->showUI(0);
    if (PortalBase* portal = CurrentPortal()) portal->Show(0);
    if (echo) {
        initWorldMask(true, true);
        loadMask(Global::Param_MapGridNum / 2);
    } else {
        initWorldMask(false, false);
    }
    colourPortal();
    // The saved grid must come last. It replaces the start grid from initWorldMask and, in an Echo
    // run, the half-way grid set above.
    loadMask(erosionRate);
    co_await engine::Seconds(0.5f);
    // With this step set, BeginWave's nextStepProcess enters the first round rather than the wave
    // change.
    CurrentStep = Step::WaveStart;
    engine::Ref<BattleManager> self(this);
    HideMainMask([self] {
        if (self) engine::StartRoutine(self.get(), self->BeginWave());
    });
}

// Reached from a resume and from finishWaveStart alike. Seeding comes right before the step
// machine moves, so random draws made during an opening or a dialog do not shift the wave's own
// sequence.
engine::Routine BattleManager::BeginWave() {
    co_await engine::NextFrame();
    SeedWaveStreams();
    nextStepProcess();
}

// Derives the seeds from the run seed and the wave alone, so the same wave gets the same numbers
// whether it was reached in play or resumed. Wave 3 uses purpose 0x103. A negative wave is raised
// to 0, since casting it to unsigned would give a huge number. A run without a seed counts as seed
// 0.
void BattleManager::SeedWaveStreams() {
    // Purposes from 0x100 on are the waves', clear of the run's own streams.
    const std::uint64_t waveSeed =
        GameRandom::StreamSeed(RunSeed.value_or(0), 0x100u + static_cast<std::uint64_t>(std::max(0, CurrentWave())));
    // Two purposes give the two generators separate seeds, so draws from one do not shift the
    // other.
    Streams.Game.Seed(GameRandom::StreamSeed(waveSeed, GameRandom::kGamePurpose));
    engine::Random::Game().Seed(GameRandom::StreamSeed(waveSeed, GameRandom::kSharedGamePurpose));
    // Physics steps count from the wave's start too, as they do in a run resumed at this wave.
    engine::Physics2D::RestartStepClock();
}
