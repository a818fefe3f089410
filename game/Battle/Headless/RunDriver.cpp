#include "Battle/Headless/RunDriver.h"

#include <chrono>

#include "Battle/Component/BattlegroundManager.h"
#include "Battle/Headless/HeadlessPilot.h"
#include "Battle/Headless/RunTrace.h"
#include "Battle/Manager/BattleEnemyManager.h"
#include "Battle/Manager/BattleManager.h"
#include "Battle/Manager/BattlePlayerManager.h"
#include "Battle/Manager/BattleWaveManager.h"
#include "Model/Life/EnemyBase.h"
#include "Model/Life/PlayerBase.h"
#include "Model/Life/PortalBase.h"
#include "engine/core/App.h"
#include "engine/resources/Resources.h"
#include "engine/time/Time.h"

namespace {
template <class T>
T* Spawn(const std::string& path) {
    T* prefab = engine::Resources::Load<T>(path);
    return prefab ? engine::Instantiate(prefab) : nullptr;
}
}  // namespace

RunOutcome PlayRun(const RunOptions& options) {
    RunOutcome out;
    PlayingRecordModel record = options.record.value_or(PlayingRecordModel{});
    if (!options.record) {
        record.CurrentPlayerKey = options.playerKey;
        record.CurrentModeKey = options.modeKey;
        record.Level = options.level;
    }

    engine::Ref<BattlegroundManager> ground = Spawn<BattlegroundManager>(options.groundTemplate);
    engine::Ref<PlayerBase> player = Spawn<PlayerBase>(options.playerTemplate);
    // A new run starts the character at the hit points asked for, else at its template's.
    if (player && !options.record)
        record.DefaultHp = options.playerHp > 0 ? options.playerHp : (player->HPMax > 0 ? player->HPMax : player->originHp);
    BattleCoreSeam::SetPlayingRecord(record);
    engine::Ref<PortalBase> portal = Spawn<PortalBase>(options.portalTemplate);
    engine::Ref<BattleManager> battle = Spawn<BattleManager>(options.battleTemplate);
    engine::Ref<HeadlessPilot> pilot = battle ? battle->GetComponent<HeadlessPilot>() : nullptr;
    auto cleanUp = [&] {
        for (engine::Component* c : {static_cast<engine::Component*>(battle.get()), static_cast<engine::Component*>(ground.get()),
                                     static_cast<engine::Component*>(player.get()), static_cast<engine::Component*>(portal.get())})
            if (c) engine::Destroy(c->gameObject());
    };
    if (!ground || !player || !portal || !battle || !pilot) {
        out.Outcome = "no battle: a template is missing or has no pilot";
        cleanUp();
        return out;
    }
    // The player and enemy managers create these once they are built; until then the driver does.
    if (auto* pm = battle->GetComponent<BattlePlayerManager>()) pm->CurrentPlayer = player.get();
    auto* em = battle->GetComponent<BattleEnemyManager>();
    if (em) em->CurrentPortal = portal.get();
    pilot->MaxThinkSeconds = options.maxThinkSeconds;
    pilot->SelectEnemy = true;

    RunTrace trace;
    trace.Attach(*battle);
    const auto wallStart = std::chrono::steady_clock::now();
    const float gameStart = engine::Time::time();
    battle->RunSeed = options.seed;
    battle->Init(nullptr, ground.get());

    if (em && !options.enemyTemplate.empty()) {
        auto cells = battle->BornGridList();
        for (int i = 0; i < options.enemies && !cells.empty(); ++i) {
            auto* enemy = Spawn<EnemyBase>(options.enemyTemplate);
            if (!enemy) break;
            enemy->LifeInstanceKey = battle->Streams.Game.NewGuid();
            const auto& cell = cells[static_cast<size_t>(battle->Streams.Game.Range(0, static_cast<int>(cells.size())))];
            enemy->transform()->setPosition(cell.GridCenterPos);
            em->EnemyList.emplace_back(enemy);
            trace.Note("enemy " + enemy->LifeKey + " at cell " + std::to_string(cell.GridIndex));
        }
    }

    pilot->FightsLeft = options.rounds < 0 ? -1 : options.rounds;
    int savedWave = battle->CurrentWave();
    auto finished = [&] {
        if (!battle || !pilot) return true;
        // A wave's start saves the run before its first round: keep that record.
        if (battle->CurrentWave() != savedWave) {
            savedWave = battle->CurrentWave();
            PlayingRecordModel saved = BattleCoreSeam::GetPlayingRecord();
            if (saved.GameRunning && saved.BattleProcess.CurrentWaveIndex == savedWave) out.SavedAtWave[savedWave] = saved;
        }
        return battle->CurrentStep == Step::Result || battle->LastResultShown.has_value() ||
               (pilot->FightsLeft == 0 && battle->CurrentStep == Step::PlayerOperate);
    };
    engine::App::Instance().RunUntil(finished, options.maxGameSeconds);

    out.WallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    out.GameSeconds = engine::Time::time() - gameStart;
    if (!battle || !pilot) {
        out.Outcome = "no battle: it was destroyed";
    } else {
        out.RoundsPlayed = battle->battleWaveManager ? battle->battleWaveManager->TotalRound : 0;
        if (options.rounds >= 0) out.RoundsPlayed = options.rounds - pilot->FightsLeft;
        out.Wave = battle->CurrentWave();
        out.Killed = em ? em->TotalKilled : 0;
        if (battle->LastResultShown) out.Reward = battle->LastResultShown->Reward;
        if (battle->LastResultShown && battle->LastResultShown->IsWin) out.Outcome = "victory";
        else if (battle->CurrentStep == Step::Result) out.Outcome = "defeat";
        else if (finished()) out.Outcome = "played";
        else out.Outcome = std::string("stalled at ") + StepName(battle->CurrentStep);
    }
    trace.Detach();
    out.Trace = trace.Lines();
    out.Figures = trace.Figures();
    out.TraceHash = trace.Hash();
    cleanUp();
    return out;
}
