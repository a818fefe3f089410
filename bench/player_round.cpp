// One round of the player side, headless (also with pets): a reload of a full 12-slot magazine from a pool of 12,
// the countdown walk and the firing through the gun at 20 enemies on the lane, with the frames
// the sequence waits in between. Aim: under 0.5 ms of CPU per round beyond the idle frames those
// waits cost (the counter idle_us_per_round measures them on the same scene with nothing to do).
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "Battle/Manager/BattleEnemyManager.h"
#include "Battle/Manager/BattleManager.h"
#include "Battle/Manager/BattlePlayerManager.h"
#include "Model/Life/PetBase.h"
#include "Model/Life/PetsManagerScript.h"
#include "engine/resources/Resources.h"
#include "Model/Item/BulletBase.h"
#include "Model/Life/EnemyBase.h"
#include "Model/Life/PlayerBase.h"
#include "Model/Weapon/GunBase.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/physics/Collider2D.h"
#include "engine/time/Routine.h"

using namespace engine;

namespace {
// A bullet with two hit points and a countdown of 2 that powers up its right neighbour.
class RoundBullet : public BulletBase {
public:
    void onInitData(int& damage, int& hp, int& countdown) override {
        damage = 5;
        hp = 2;
        countdown = 2;
    }
    BulletRelativeEnum GetCountdownTarget() override { return BulletRelativeEnum::SingleRight; }
    float OnRunCountDown(const std::vector<BulletBase*>& targets) override {
        for (BulletBase* t : targets) t->AddPower(1);
        return 0;
    }
};
ENGINE_REGISTER_COMPONENT(RoundBullet);

// An enemy that never dies and takes every bullet its box touches.
class RoundEnemy : public EnemyBase {
public:
    void OnTriggerEnter2D(Collider2D* other) override {
        auto* b = other->GetComponent<BulletBase>();
        if (b && !b->IsDead && b->BATTLE_MANAGER) b->BATTLE_MANAGER->BulletHitEnemy(this, b);
        HP = HPMax;
    }

protected:
    void OnInit() override {}
    void InitData(int& actionPoint, float& hpRate, int& attackRange, float& damageRate, LifeLevelEnum& level) override {
        actionPoint = 0;
        hpRate = damageRate = 1;
        attackRange = 0;
        level = LifeLevelEnum::A;
    }
    void OnChangeLifeStatus(LifeActionEnum) override {}
    bool OnCheckAction(Step) override { return false; }
    engine::Routine Attack(std::function<void(float)> finish) override {
        if (finish) finish(0);
        co_return;
    }
};
ENGINE_REGISTER_COMPONENT(RoundEnemy);

struct Round {
    BattleManager* battle = nullptr;
    BattlePlayerManager* players = nullptr;

    Round() {
        GameObject* root = CreateGameObject("Battle");
        battle = root->AddComponent<BattleManager>();
        players = root->AddComponent<BattlePlayerManager>();
        battle->battlePlayerManager = players;
        players->BATTLE_MANAGER = battle;
        battle->SeedStreams(5);
        auto* player = CreateGameObject("Player")->AddComponent<PlayerBase>();
        players->CurrentPlayer = player;
        player->Init(battle);
        auto* gun = CreateGameObject("Gun")->AddComponent<GunBase>();
        gun->Init(battle);
        player->EquipGun(gun);
        auto* bulletTemplate = CreateGameObject("RoundBullet")->AddComponent<RoundBullet>();
        bulletTemplate->itemKey = "RoundBullet";
        for (int i = 0; i < 12; ++i) players->AddBulletPool(bulletTemplate, nullptr, true);
        Destroy(bulletTemplate->gameObject());
        for (int i = 0; i < 20; ++i) {
            auto* e = CreateGameObject("Enemy")->AddComponent<RoundEnemy>();
            e->HPMax = e->HP = 1000000;
            e->transform()->setPosition({2.f + i * 0.5f, 0, 0});
            e->gameObject()->AddComponent<BoxCollider2D>()->size = {0.3f, 2};
        }
    }
    bool Released() const { return battle->StepSubList.empty(); }
    // Runs one step's work of the manager and the frames until it hands its name back.
    template <class Work>
    int Step(Work work) {
        battle->StepSubList = {players->ManagerName};
        work();
        int frames = 0;
        while (!Released()) {
            App::Instance().RunFrames(1);
            ++frames;
        }
        return frames;
    }
    int Play() {
        return Step([this] { players->Reload(); }) + Step([this] { players->BulletCountdown(); }) +
               Step([this] { players->Fire(); });
    }
};

void BM_PlayerRound(benchmark::State& state) {
    App::Reset();
    Round round;
    int frames = round.Play();  // warm: the pools of flashes and the caches fill
    for (auto _ : state) frames = round.Play();
    state.counters["frames_per_round"] = frames;

    // The same frames on the same scene with no round running.
    const auto start = std::chrono::steady_clock::now();
    constexpr int kIdleRounds = 20;
    for (int i = 0; i < kIdleRounds; ++i) App::Instance().RunFrames(frames);
    const double idle = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
    state.counters["idle_us_per_round"] = idle / kIdleRounds;
    App::Reset();
}
BENCHMARK(BM_PlayerRound)->Unit(benchmark::kMicrosecond);

// The round's own work with no frame between: the reload's instances, one countdown step of every
// slot, twelve shots and a hit of each bullet on the first enemy, then one frame long enough (3.1 s)
// for the round's reports to come and its dead bullets to go, as they do between real rounds.
void BM_PlayerRoundWork(benchmark::State& state) {
    App::Reset();
    Round round;
    round.Play();
    std::vector<EnemyBase*> enemies;
    for (auto* e : FindObjectsOfType<RoundEnemy>()) enemies.push_back(e);
    App::Instance().SetFixedDelta(3.1);
    for (auto _ : state) {
        round.players->Reload();
        PlayerBase* player = round.players->CurrentPlayer.get();
        for (auto& slot : player->Magazine) {
            bool zero = false;
            slot->RunCountDown(zero, round.battle->GetBulletExtraCountdown(slot.get()));
        }
        for (auto& slot : player->Magazine) {
            player->CurrentGun->SingleFire(slot.get(), [](BulletBase*) {}, nullptr);
            round.battle->BulletHitEnemy(enemies.front(), slot.get());
        }
        App::Instance().RunFrames(1);
    }
    App::Reset();
}
BENCHMARK(BM_PlayerRoundWork)->Unit(benchmark::kMicrosecond);

// The same round with six shipped pets beside the character and two spell books summoned at its
// start, which charge on the round's hits, throw their balls and cast. Aim: under 1 ms of CPU per
// round beyond the idle frames.
void BM_PlayerRoundWithPets(benchmark::State& state) {
    App::Reset();
    Round round;
    auto* enemies = round.battle->gameObject()->AddComponent<BattleEnemyManager>();
    round.battle->battleEnemyManager = enemies;
    int cell = 20;
    for (auto* e : FindObjectsOfType<RoundEnemy>()) {
        e->BATTLE_MANAGER = round.battle;
        e->SetGrid(round.battle->GetGrid(cell++));
        enemies->EnemyList.emplace_back(e);
    }
    PlayerBase* player = round.players->CurrentPlayer.get();
    for (const char* key : {"FrozenGuard", "DeathStar", "Falcon", "ManaCannon", "IcePrincess", "LurkingDemon"})
        player->AddPet(Resources::Load<PetBase>(std::string("Life/Pet/") + key), 0);
    auto* dark = Resources::Load<PetBase>("Life/Pet/SpellBookDark");
    auto* light = Resources::Load<PetBase>("Life/Pet/SpellBookLight");
    auto play = [&] {
        player->AddPet(dark, 0);
        player->AddPet(light, 0);
        round.battle->CurrentStep = Step::PlayerRun;
        const int frames = round.Step([&] { round.players->Reload(); }) +
                           round.Step([&] {
                               round.battle->StepSubList = {round.players->ManagerName, round.players->PetManagerName};
                               round.players->Fire();
                               round.players->PetAction();
                           });
        round.battle->OnBeforeRoundFinish.Raise();
        return frames;
    };
    int frames = play();
    for (auto _ : state) frames = play();
    state.counters["frames_per_round"] = frames;
    state.counters["pets"] = static_cast<double>(player->PetsManager->ActivePetList().size());
    App::Reset();
}
BENCHMARK(BM_PlayerRoundWithPets)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
