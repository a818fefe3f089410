// One enemy phase on a full lane, headless: 60 enemies spread from the player to the portal take
// their turns in the same frame, walk toward the player paid with action points and attack in
// range; the phase ends when every one has reported. Measures the CPU time of the whole phase
// (all its frames), at the normal game speed: a lane of plain melee enemies, and a mixed lane of
// the shipped roster (melee, ranged with their shots, healers, auras).
#include <benchmark/benchmark.h>

#include <vector>

#include "Background/BattlegroundManager.h"
#include "Battle/Component/BattleUIManager.h"
#include "Battle/Manager/BattleEnemyManager.h"
#include "Battle/Manager/BattleExtraManager.h"
#include "Battle/Manager/BattleManager.h"
#include "Battle/Manager/BattleMapManager.h"
#include "Battle/Manager/BattlePlayerManager.h"
#include "Battle/Manager/BattleWaveManager.h"
#include "Core/GameManager.h"
#include "Model/Life/AnimEnemyBase.h"
#include "Model/Life/PlayerBase.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/resources/Resources.h"
#include "engine/render/Renderer.h"
#include "engine/time/Time.h"

namespace {
// Builds a battle by hand, fills its lane with enemies and times one enemy turn from EnemyRun
// until no enemy is still running. Each of the two benchmarks has its own builder: one makes
// identical enemies in code, the other loads the shipped templates. A builder first runs the
// battle up to the player's step, then places the enemies, and the benchmark puts them back on
// their cells before each timed phase. The App holds the scene all of this shares, so it is reset
// before building and after measuring.
class PhaseEnemy : public AnimEnemyBase {
protected:
    void OnInit() override {}
    // The values go back through the reference parameters. Each enemy of this kind gets the same
    // ones, so the plain lane differs only in where its enemies stand.
    void InitData(int& actionPoint, float& hpRate, int& attackRange, float& damageRate, LifeLevelEnum& level) override {
        actionPoint = 250;
        hpRate = 1;
        attackRange = 3;
        damageRate = 1;
        level = LifeLevelEnum::F;
    }
};

class PhasePlayer : public PlayerBase {};

// enemies[i] starts on cells[i]. The two lists must grow together, because the benchmark uses one
// index for both when it puts the enemies back.
struct Lane {
    engine::Ref<BattleManager> battle;
    std::vector<PhaseEnemy*> enemies;
    std::vector<int> cells;
};

// Sets up the record, ground, player and managers, runs the battle to the player's step and only
// then adds the enemies, so none of them takes part in the start of the battle.
Lane BuildLane(int count) {
    engine::App::Reset();
    PlayingRecordModel record;
    record.CurrentPlayerKey = "Mage";
    BattleCoreSeam::SetPlayingRecord(record);
    auto* ground = engine::CreateGameObject("Ground")->AddComponent<BattlegroundManager>();
    auto* player = engine::CreateGameObject("Player")->AddComponent<PhasePlayer>();
    // About a thousand million HP, as the player is not healed between iterations and has to
    // outlast the attacks of them all.
    player->HPMax = player->HP = 1 << 30;
    engine::GameObject* go = engine::CreateGameObject("Battle");
    auto* bm = go->AddComponent<BattleManager>();
    go->AddComponent<BattleWaveManager>();
    go->AddComponent<BattleEnemyManager>();
    // The managers sit on one object with the BattleManager, and the player is assigned before
    // Init runs.
    go->AddComponent<BattlePlayerManager>()->CurrentPlayer = player;
    go->AddComponent<BattleExtraManager>();
    go->AddComponent<BattleMapManager>();
    go->AddComponent<BattleUIManager>();
    bm->RunSeed = 7;
    bm->Init(nullptr, ground);
    engine::App::Instance().RunUntil([bm] { return bm->CurrentStep == Step::PlayerOperate; }, 5);
    // Set after the start of the battle, so the phases are measured at scale 1 whatever scale was
    // in force before.
    engine::Time::SetTimeScale(1);

    Lane lane{bm, {}, {}};
    for (int i = 0; i < count; ++i) {
        engine::GameObject* e = engine::CreateGameObject("Enemy");
        e->AddComponent<engine::SpriteRenderer>();
        auto* enemy = e->AddComponent<PhaseEnemy>();
        enemy->idleSprites = {"idle0", "idle1"};
        enemy->runSprites = {"run0", "run1"};
        enemy->attackSprites = {"attack0", "attack1"};
        enemy->LifeKey = "PhaseEnemy";
        enemy->Init(bm);
        enemy->SetData(1 << 20, 1, -1);
        // Multiplies before dividing, so integer division still spreads the enemies evenly. If the
        // grid had 32 cells and count were 60, i = 0 would give cell 1, i = 30 cell 16 and i = 59
        // cell 30. The result stays between 1 and Param_MapGridNum - 2, and enemies share cells
        // when there are more of them than cells in that range.
        const int cell = 1 + (i * (Global::Param_MapGridNum - 2)) / count;
        lane.cells.push_back(cell);
        enemy->SetDefaultPos(bm->GetGrid(cell));
        // The battle's own list and the lane's list name the same enemies; the lane's copy is
        // there for putting them back between phases.
        bm->battleEnemyManager->EnemyList.emplace_back(enemy);
        lane.enemies.push_back(enemy);
    }
    return lane;
}

void BM_EnemyPhase(benchmark::State& state) {
    // The turn's diagnostic lines still reach listeners; printing them is not the phase's cost.
    engine::Log::SetPrintLevel(engine::LogLevel::Warning);
    Lane lane = BuildLane(60);
    BattleManager* bm = lane.battle.get();
    BattleEnemyManager* em = bm->battleEnemyManager.get();
    // Overwritten in each iteration, so the counter reports the frames of the last phase, not a
    // sum or an average.
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The last phase left the enemies where they had walked to. Without this untimed step,
        // later iterations would start closer to the player and measure a shorter walk.
        for (size_t i = 0; i < lane.enemies.size(); ++i) {
            lane.enemies[i]->SetDefaultPos(bm->GetGrid(lane.cells[i]));
            lane.enemies[i]->ChangeLifeStatus(LifeActionEnum::Idle);
        }
        // The step is set by hand because EnemyRun is called directly here, not reached through
        // the player ending a turn.
        bm->CurrentStep = Step::EnemyRun;
        state.ResumeTiming();
        em->EnemyRun();
        const int64_t start = engine::Time::frameCount();
        // The phase is over when the set of running enemies is empty; the limit of 10 keeps a
        // stuck enemy from running the loop forever.
        engine::App::Instance().RunUntil([em] { return em->RunningEnemies().empty(); }, 10);
        frames = static_cast<int>(engine::Time::frameCount() - start);
    }
    state.counters["enemies"] = static_cast<double>(lane.enemies.size());
    state.counters["frames"] = frames;
    engine::App::Reset();
    engine::Log::SetPrintLevel(engine::LogLevel::Info);
}
BENCHMARK(BM_EnemyPhase)->Unit(benchmark::kMillisecond);

// The shipped roster, by its templates and balance rows: melee, ranged, support and aura kinds.
const char* const kMixedKinds[] = {"CircleBeetle", "BowMan",     "Soldier",     "Gunner",        "Doctor",
                                   "SharpBeetle",  "Sniper",     "FlagBearer",  "SpearThrower",  "HeavyShield",
                                   "BladeShield",  "FireWarlock", "Priest",     "HeavyFirepower", "Ninja"};

// Paired by index like Lane, but holds the base type, since each template may be a different kind
// of enemy.
struct MixedLane {
    engine::Ref<BattleManager> battle;
    std::vector<EnemyBase*> enemies;
    std::vector<int> cells;
};

// Unlike BuildLane, it resets the GameManager and loads its source before the battle is made. The
// enemies are then copied from templates instead of being put together in code.
MixedLane BuildMixedLane(int count) {
    engine::App::Reset();
    GameManager::ResetForTests();
    GameManager& gm = GameManager::Instance();
    gm.Init(true);
    gm.LoadSource();
    PlayingRecordModel record;
    record.CurrentPlayerKey = "Mage";
    BattleCoreSeam::SetPlayingRecord(record);
    auto* ground = engine::CreateGameObject("Ground")->AddComponent<BattlegroundManager>();
    auto* player = engine::CreateGameObject("Player")->AddComponent<PhasePlayer>();
    player->HPMax = player->HP = 1 << 30;
    // The shots fly to a body, as they do to a character.
    auto* body = player->gameObject()->AddComponent<engine::BoxCollider2D>();
    body->isTrigger = true;
    body->size = {0.5f, 1.2f};
    // Half the height of 1.2, so the box reaches from the player's origin up to 1.2 and not below
    // it.
    body->offset = {0, 0.6f};
    engine::GameObject* go = engine::CreateGameObject("Battle");
    auto* bm = go->AddComponent<BattleManager>();
    go->AddComponent<BattleWaveManager>();
    go->AddComponent<BattleEnemyManager>();
    go->AddComponent<BattlePlayerManager>()->CurrentPlayer = player;
    go->AddComponent<BattleExtraManager>();
    go->AddComponent<BattleMapManager>();
    go->AddComponent<BattleUIManager>();
    bm->RunSeed = 7;
    bm->Init(nullptr, ground);
    engine::App::Instance().RunUntil([bm] { return bm->CurrentStep == Step::PlayerOperate; }, 5);
    engine::Time::SetTimeScale(1);

    MixedLane lane{bm, {}, {}};
    const int kinds = static_cast<int>(std::size(kMixedKinds));
    for (int i = 0; i < count; ++i) {
        // The kinds repeat in order: with 15 names, i = 16 takes the second one, BowMan, and 60
        // enemies make four of each.
        auto* prefab = engine::Resources::Load<EnemyBase>(std::string("Life/Enemy/") + kMixedKinds[i % kinds]);
        // A template that does not load leaves a gap in the lane. Nothing is added to either list,
        // so the pairs still match, and the "enemies" counter shows the smaller number.
        if (!prefab) continue;
        EnemyBase* enemy = engine::Instantiate(prefab);
        enemy->Init(bm);
        enemy->SetData(1 << 20, 1, -1);
        const int cell = 1 + (i * (Global::Param_MapGridNum - 2)) / count;
        lane.cells.push_back(cell);
        enemy->SetDefaultPos(bm->GetGrid(cell));
        enemy->Show(0);
        bm->battleEnemyManager->EnemyList.emplace_back(enemy);
        lane.enemies.push_back(enemy);
    }
    // Lets the new enemies run their first frames here, so that work is not charged to the first
    // timed phase.
    engine::App::Instance().RunFrames(60);
    return lane;
}

void BM_EnemyPhaseMixed(benchmark::State& state) {
    engine::Log::SetPrintLevel(engine::LogLevel::Warning);
    MixedLane lane = BuildMixedLane(60);
    BattleManager* bm = lane.battle.get();
    BattleEnemyManager* em = bm->battleEnemyManager.get();
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (size_t i = 0; i < lane.enemies.size(); ++i) {
            lane.enemies[i]->SetDefaultPos(bm->GetGrid(lane.cells[i]));
            // Refills HP as well as position, so damage or healing from one phase does not change
            // the work of the next.
            lane.enemies[i]->SetHP(lane.enemies[i]->HPMax);
            lane.enemies[i]->ChangeLifeStatus(LifeActionEnum::Idle);
        }
        bm->CurrentStep = Step::EnemyRun;
        state.ResumeTiming();
        em->EnemyRun();
        const int64_t start = engine::Time::frameCount();
        engine::App::Instance().RunUntil([em] { return em->RunningEnemies().empty(); }, 10);
        frames = static_cast<int>(engine::Time::frameCount() - start);
    }
    state.counters["enemies"] = static_cast<double>(lane.enemies.size());
    state.counters["frames"] = frames;
    engine::App::Reset();
    engine::Log::SetPrintLevel(engine::LogLevel::Info);
}
BENCHMARK(BM_EnemyPhaseMixed)->Unit(benchmark::kMillisecond);
}  // namespace

BENCHMARK_MAIN();
