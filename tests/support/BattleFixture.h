#pragma once
// A headless battle on the small templates under tests/content, driven frame by frame: the
// player's choices and start of combat are scripted, every dispatched step is traced, and test
// lives, buffs and bullets write what happens to them into one shared trace. Content tests load a
// pool and a magazine by key, queue choices, play a round and read the run's trace.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Background/BattlegroundManager.h"
#include "Battle/Component/BattleUIManager.h"
#include "Battle/Headless/HeadlessPilot.h"
#include "Battle/Headless/RunTrace.h"
#include "Battle/Manager/BattleEnemyManager.h"
#include "Battle/Manager/BattleExtraManager.h"
#include "Battle/Manager/BattleManager.h"
#include "Battle/Manager/BattleMapManager.h"
#include "Battle/Manager/BattlePlayerManager.h"
#include "Battle/Manager/BattleWaveManager.h"
#include "Battle/Manager/WorldChangeMaskScript.h"
#include "Common/FromTemplate.h"
#include "Model/Buff/BuffBase.h"
#include "Model/Item/BulletBase.h"
#include "Model/Life/EnemyBase.h"
#include "Model/Life/PlayerBase.h"
#include "Model/Life/PortalBase.h"
#include "engine/resources/Resources.h"
#include "support/EngineTest.h"

// What test objects report, in order ("DirectDamage:<life>", "Buff:<key>", ...).
std::vector<std::string>& BattleTrace();

// The battle manager of the test battle: records every step it dispatches.
class TracingBattleManager : public BattleManager {
public:
    std::vector<Step> StepTrace;

protected:
    void StepEvent(Step currentStep) override;
};


// A life whose hits and before-hit report into the trace; the effect delay of its damage is set by the test.
class TestEnemy : public EnemyBase {
public:
    float NextEffectDelay = 0;
    void Fields(engine::FieldVisitor& v) override;
    void BeforeHit(AttackModifyModelPtr& model, AttackModelPtr& attackModel) override;
    AttackResultModelPtr DirectDamage(AttackModelPtr attackModel) override;

protected:
    // A plain enemy of rate 1 that never takes a turn.
    void OnInit() override {}
    void InitData(int& actionPoint, float& hpRate, int& attackRange, float& damageRate, LifeLevelEnum& level) override;
    void OnChangeLifeStatus(LifeActionEnum) override {}
    bool OnCheckAction(Step) override { return false; }
    engine::Routine Attack(std::function<void(float)> finish) override;
};

class TestPlayer : public PlayerBase {
public:
    void Fields(engine::FieldVisitor& v) override;
};

class TestPortal : public PortalBase {};

class TestBuff : public BuffBase {
public:
    void Init(BattleServices* battleManager) override;
};

// A bullet whose hit action takes HitActionTime and which records its finish delay.
class TestBullet : public BulletBase {
public:
    float HitActionTime = 0;
    float FinishedAfter = -1;
    void Fields(engine::FieldVisitor& v) override;
    AttackModelPtr OnHitEnemy(ILife* enemy, float& hitEffectTime, std::vector<EnchantBase*>& extraEnchants) override;
    void TryFinishAction(float delay) override;
};

// How a test battle starts. Unset values are the run's own: on the test content a level-0 run of
// 100 hit points with no pool and no delete charges; on the shipped content the run the Normal run
// set-up writes for the character (level 1, its starting hit points and pool, the blacksmith at
// level 2 with 15 energy, 2 exchange energy).
struct BattleStart {
    bool resume = false;
    int savedWave = 0;
    int savedTotalRound = 0;
    int erosionRate = Global::Param_MaskStartGridNum;
    std::string playerKey = "Mage";
    std::string modeKey{};  // a "Battle/Data/" template; none plays the wave manager's stand-in list
    std::optional<int> level = {};
    std::uint64_t seed = 7;  // the run seed
    std::optional<int> playerHp = {};                      // the run's starting hit points
    std::optional<std::vector<BulletModel>> bullets = {};  // the run's pool, looked up in the bullet catalogue
    std::optional<int> deleteTimes = {};
    std::optional<int> blacksmithLevel = {};
    std::optional<int> blacksmithEnergy = {};
    std::vector<std::string> banned = {};
    std::vector<PetModel> pets = {};         // the saved pets a resumed run brings back
    bool opening = false;    // plays the run's timed opening; without it the run starts at once
    bool shippedPlayer = false;  // the character comes from "Life/Player/<playerKey>", as in a run
};

// A start without the starting pool, for tests that load their own magazine or fire nothing.
inline std::vector<BulletModel> NoPool() { return {}; }

// What a battle played to its result left behind.
struct PlayedRun {
    bool ended = false;  // the result was shown in time
    bool win = false;
    Step step = Step::BattleReady;
    int wave = 0;
    int rounds = 0;
    std::uint64_t hash = 0;
};

// The content root's balance rows, read as edited, into the game manager: the test content's
// give its example bullets' numbers.
void LoadContentBalanceRows();

class BattleTest : public EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // The test content has no views or effect pictures: bare ones stand in without an error. The
    // shipped content has them all, so ShippedBattleTest takes the switch away.
    std::optional<AllowBareStandIns> bareViews_;

    // Builds the battle object and runs Init (the first segment runs at once).
    TracingBattleManager& StartBattle(const BattleStart& start = {});
    // Takes down everything StartBattle made, as leaving the battle scene does, so a second battle
    // in one test meets nothing of the first.
    void EndBattle();
    // The pilot plays every fight of the started battle until its result shows, then the battle is
    // taken down and the game manager reset.
    PlayedRun PlayToResult(double maxSeconds);
    TracingBattleManager& battle() { return *battle_; }
    TestPlayer& player() { return *player_; }
    // The battle's character: the test player, or the shipped one a shippedPlayer start made.
    PlayerBase& hero() { return *battle_->CurrentPlayer(); }
    TestPortal& portal() { return *portal_; }
    // A new enemy on the field at cell index.
    TestEnemy* SpawnEnemy(int hp, int gridIndex = 40);
    // An enemy from its template set up as the enemy manager does (Init, SetData with the wave's
    // basic hit points and damage, SetDefaultPos, Show) and put on the field.
    template <class T = EnemyBase>
    T* PlaceEnemy(const std::string& path, int gridIndex, int basicHp = 100, int basicDamage = 10) {
        return dynamic_cast<T*>(PlaceEnemyBase(path, gridIndex, basicHp, basicDamage));
    }
    // Runs frames until the machine waits at PlayerOperate; false when it did not get there.
    bool RunToOperate(double maxSeconds = 5);
    // Plays whole rounds: the scripted player starts each fight; true when the machine is back at PlayerOperate.
    bool PlayRounds(int rounds, double maxSeconds = 10);
    // Plays one round and answers the lines the run's trace gained in it (empty when it stalled).
    std::vector<std::string> PlayRound(double maxSeconds = 10);
    // A choice the scripted player makes at the next PlayerOperate, before it starts the fight.
    void Choose(HeadlessPilot::Choice choice) { pilot().Choices.push_back(std::move(choice)); }
    HeadlessPilot& pilot() { return *battle_->GetComponent<HeadlessPilot>(); }
    // Steps, hits, buffs and deaths of the battle since it started.
    RunTrace& runTrace() { return runTrace_; }

    // The pool of the run from bullet keys ("Item/<key>" templates): one pool template each, under
    // the player, in order. Until the pool operations land it replaces the pool as a whole.
    std::vector<BulletBase*> LoadPool(const std::vector<std::string>& keys);
    // The magazine from bullet keys: an instance of the pool template of each key (loaded into the
    // pool first when it has none), by slot; "" leaves a slot empty.
    std::vector<BulletBase*> LoadMagazine(const std::vector<std::string>& keys);
    template <class T>
    T* LoadTemplate(const std::string& path) { return engine::Resources::Load<T>(path); }

    // The record a new run of the start begins from, before the start's own values are set.
    virtual PlayingRecordModel NewRecord(const BattleStart& start);

private:
    BulletBase* AddPoolTemplate(const std::string& key);
    EnemyBase* PlaceEnemyBase(const std::string& path, int gridIndex, int basicHp, int basicDamage);

    engine::Ref<TracingBattleManager> battle_;
    engine::Ref<TestPlayer> player_;
    engine::Ref<TestPortal> portal_;
    engine::Ref<BattlegroundManager> ground_;
    RunTrace runTrace_;
};

// The same battle on the shipped content: its templates, texts and balance files, with the test
// battle, player and portal templates filled in from tests/content. Its runs start from the record
// the Normal run set-up writes. Shipped families test here.
class ShippedBattleTest : public BattleTest {
protected:
    void SetUp() override;
    // The game's data as the start-up loads it (the progress, the balance files with the wave
    // table, the catalogues) and the English texts, again after a GameManager reset.
    void LoadShippedData();
    PlayingRecordModel NewRecord(const BattleStart& start) override;
};
