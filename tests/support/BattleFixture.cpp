/*
 * Sets up battles for tests, drives them and records what happens. The test doubles write their
 * calls to one shared trace and otherwise lean on their base classes, while the fixture builds a
 * playing record, creates the battle from templates and lets a pilot play it. SetUp comes first,
 * then StartBattle, and only then the helpers that spawn enemies, fill the pool or play rounds,
 * since they all work on the current battle. ShippedBattleTest reuses all this with the shipped
 * content and falls back to the test content.
 */
#include "support/BattleFixture.h"

#include "Background/BattlegroundManager.h"
#include "Battle/NewRunRecord.h"
#include "Common/GameRandom.h"
#include "Core/GameManager.h"
#include "Data/Local.h"
#include "Data/UserData.h"
#include "engine/core/Fields.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider2D.h"
#include "engine/resources/Resources.h"
#include "engine/services/Paths.h"
#include "engine/services/Random.h"
#include "support/content/TestWeapons.h"

// One list for the whole process, shared by all test doubles, so entries from different objects
// stand in call order. BattleTest::SetUp empties it for each test.
std::vector<std::string>& BattleTrace() {
    static std::vector<std::string> trace;
    return trace;
}

// The step is noted before the base class handles it, so a step started from inside that handling
// is listed after this one.
void TracingBattleManager::StepEvent(Step currentStep) {
    StepTrace.push_back(currentStep);
    BattleManager::StepEvent(currentStep);
}
ENGINE_REGISTER_COMPONENT(TracingBattleManager);

// Only these three fields are visited; the base class is not asked for its own, unlike in
// TestPlayer and TestBullet.
void TestEnemy::Fields(engine::FieldVisitor& v) {
    v("LifeKey", LifeKey);
    v("HPMax", HPMax);
    v("HP", HP);
}

void TestEnemy::BeforeHit(AttackModifyModelPtr& model, AttackModelPtr& attackModel) {
    BattleTrace().push_back("BeforeHit:" + gameObject()->name);
    EnemyBase::BeforeHit(model, attackModel);
}

// The damage is traced as it comes in, before the base class works on it. The delay is written
// afterwards because it replaces the one in the base result, which must not be null.
AttackResultModelPtr TestEnemy::DirectDamage(AttackModelPtr attackModel) {
    BattleTrace().push_back("DirectDamage:" + gameObject()->name + ":" + std::to_string(attackModel->Damage));
    auto result = EnemyBase::DirectDamage(attackModel);
    result->EffectFinishDelay = NextEffectDelay;
    return result;
}
// Sets all five outputs to constants, so these figures do not depend on any balance row.
void TestEnemy::InitData(int& actionPoint, float& hpRate, int& attackRange, float& damageRate, LifeLevelEnum& level) {
    actionPoint = 250;
    hpRate = 1;
    attackRange = 0;
    damageRate = 1;
    level = LifeLevelEnum::F;
}

// Reports the end of the attack at once and finishes without waiting, so an enemy's attack takes
// no battle time. The callback may be empty.
engine::Routine TestEnemy::Attack(std::function<void(float)> finish) {
    if (finish) finish(0);
    co_return;
}
ENGINE_REGISTER_COMPONENT(TestEnemy);

void TestPlayer::Fields(engine::FieldVisitor& v) { PlayerBase::Fields(v); }
ENGINE_REGISTER_COMPONENT(TestPlayer);
ENGINE_REGISTER_COMPONENT(TestPortal);

// Traced after the base Init, so an entry means that the buff's base set-up has already run.
void TestBuff::Init(BattleServices* battleManager) {
    BuffBase::Init(battleManager);
    BattleTrace().push_back("Buff:" + buffKey);
}
ENGINE_REGISTER_COMPONENT(TestBuff);

void TestBullet::Fields(engine::FieldVisitor& v) {
    BulletBase::Fields(v);
    v("HitActionTime", HitActionTime);
    v("CurrentDamage", CurrentDamage);
}

// The base class runs first, as it may set hitEffectTime itself; the test's own time has to be the
// last one written.
AttackModelPtr TestBullet::OnHitEnemy(ILife* enemy, float& hitEffectTime, std::vector<EnchantBase*>& extraEnchants) {
    BattleTrace().push_back("OnHitEnemy");
    auto attack = BulletBase::OnHitEnemy(enemy, hitEffectTime, extraEnchants);
    hitEffectTime = HitActionTime;
    return attack;
}

// Keeps the delay of the latest call for the test to read, then lets the base class finish as
// usual.
void TestBullet::TryFinishAction(float delay) {
    BattleTrace().push_back("TryFinishAction");
    FinishedAfter = delay;
    BulletBase::TryFinishAction(delay);
}
ENGINE_REGISTER_COMPONENT(TestBullet);

// The order matters: the content root is set before the resources are reset, so later loads come
// from the test content, and the balance rows are loaded after the GameManager reset because they
// are stored in it. The fixed seed makes the draws repeat from test to test.
void BattleTest::SetUp() {
    KeepTestWeaponsLinked();
    EngineTest::SetUp();
    engine::Paths::SetContentRoot(CHAMBERS_TEST_CONTENT_DIR);
    engine::Resources::Reset();
    bareViews_.emplace();
    engine::Random::Game().Seed(7);
    GameManager::ResetForTests();
    LoadContentBalanceRows();
    BattleTrace().clear();
}

void LoadContentBalanceRows() {
    GameManager::Instance().ItemParams = UserData::GetItemParamData(true);
    GameManager::Instance().Coordinates = UserData::GetCoordinateData(true);
}

// The trace lets go of the battle first, while the objects it listens to still exist.
void BattleTest::TearDown() {
    runTrace_.Detach();
    GameManager::ResetForTests();
    EngineTest::TearDown();
}

// A plain record with 100 HP that ignores the start options; StartBattle writes those over it.
// ShippedBattleTest builds its record as a new run instead.
PlayingRecordModel BattleTest::NewRecord(const BattleStart&) {
    PlayingRecordModel record;
    record.DefaultHp = 100;
    return record;
}

// Works in three stages: the record is filled from the options, the scene objects are created from
// templates, and the battle is wired up and initialised. Optional values replace the record's own
// only when they are given, so a test names just what it cares about.
TracingBattleManager& BattleTest::StartBattle(const BattleStart& start) {
    PlayingRecordModel record = NewRecord(start);
    record.CurrentPlayerKey = start.playerKey;
    record.CurrentModeKey = start.modeKey;
    if (start.level) record.Level = *start.level;
    record.GameRunning = start.resume;
    record.BattleProcess.CurrentWaveIndex = start.savedWave;
    record.BattleProcess.CurrentWaveRound = -1;
    record.BattleProcess.TotalRound = start.savedTotalRound;
    record.BattleProcess.ErosionRate = start.erosionRate;
    if (start.playerHp) record.DefaultHp = *start.playerHp;
    // Runs after the playerHp option is applied, so both current and maximum HP follow it: an
    // option of 40 starts the player at 40 of 40.
    record.PlayerStatus.HpMax = record.PlayerStatus.Hp = record.DefaultHp;
    if (start.bullets) record.Bullets = *start.bullets;
    if (start.deleteTimes) record.DefaultDeleteTimes = *start.deleteTimes;
    record.PlayerStatus.DeleteTimes = record.DefaultDeleteTimes;
    if (start.blacksmithLevel) record.BlacksmithLv = *start.blacksmithLevel;
    if (start.blacksmithEnergy) record.BlacksmithProgress = *start.blacksmithEnergy;
    record.BanBools = start.banned;
    record.Pets = start.pets;
    // The record must be in place before Init below starts the battle from it.
    BattleCoreSeam::SetPlayingRecord(record);

    auto* ground = engine::Instantiate(LoadTemplate<BattlegroundManager>("Battle/TestBattleground"));
    ground_ = ground;
    if (!start.shippedPlayer) player_ = engine::Instantiate(LoadTemplate<TestPlayer>("Life/TestPlayer"));
    portal_ = engine::Instantiate(LoadTemplate<TestPortal>("Life/TestPortal"));
    battle_ = engine::Instantiate(LoadTemplate<TracingBattleManager>("Battle/TestBattle"));
    // The player and enemy managers create these once they are built; until then the fixture does.
    battle_->GetComponent<BattlePlayerManager>()->CurrentPlayer = player_.get();
    battle_->GetComponent<BattleEnemyManager>()->CurrentPortal = portal_.get();
    // The seed, the opening switch, the trace and the pilot's report are all set before Init, so
    // that even the first draws and events of the battle are covered.
    battle_->RunSeed = start.seed;
    battle_->SkipOpening = !start.opening;
    runTrace_.Attach(*battle_);
    pilot().Report = [this](const std::string& line) { runTrace_.Note(line); };
    battle_->Init(nullptr, ground);
    return *battle_;
}

void BattleTest::EndBattle() {
    // Leaving the battle scene unloads everything the battle made: enemies, effects, the character.
    auto& scenes = app().scenes();
    // A test may end several battles, so the empty scene is registered only the first time.
    if (!scenes.HasScene("AfterBattle")) scenes.RegisterBuilder("AfterBattle", [] {});
    scenes.LoadScene("AfterBattle");
    app().RunFrames(1);
}

// Plays until a result is shown or the time runs out. After a timeout, ended and win are false and
// the other values tell where the battle stood. Everything is read before EndBattle unloads the
// battle, so a caller needs StartBattle again before using another helper.
PlayedRun BattleTest::PlayToResult(double maxSeconds) {
    TracingBattleManager& bm = *battle_;
    pilot().FightsLeft = -1;
    pilot().MaxThinkSeconds = 0.3f;
    PlayedRun p;
    // The pilot reads the tutorial tips at once.
    p.ended = app().RunUntil([&] { return bm.LastResultShown.has_value(); }, maxSeconds);
    p.win = bm.LastResultShown && bm.LastResultShown->IsWin;
    p.step = bm.CurrentStep;
    p.wave = bm.CurrentWave();
    p.rounds = bm.battleWaveManager ? bm.battleWaveManager->TotalRound : 0;
    p.hash = runTrace().Hash();
    EndBattle();
    GameManager::ResetForTests();
    return p;
}

// Skips Init and SetData, unlike PlaceEnemyBase, and writes the HP directly, so the enemy has
// exactly the given number. Its key is drawn from the battle's own game stream, so a seeded battle
// repeats it.
TestEnemy* BattleTest::SpawnEnemy(int hp, int gridIndex) {
    auto* enemy = engine::Instantiate(LoadTemplate<TestEnemy>("Life/TestEnemy"));
    enemy->BATTLE_MANAGER = battle_.get();  // so bullets that touch it hit it
    enemy->HPMax = enemy->HP = hp;
    enemy->LifeInstanceKey = battle_->Streams.Game.NewGuid();
    enemy->transform()->setPosition(battle_->GetGrid(gridIndex).GridCenterPos);
    enemy->SetGrid(battle_->GetGrid(gridIndex));  // a push moves it on from its own cell
    battle_->battleEnemyManager->EnemyList.emplace_back(enemy);
    return enemy;
}

// Takes a real enemy through Init, SetData, placing and Show before it joins the list. A missing
// template marks the test as failed but does not stop it, so callers have to expect null.
EnemyBase* BattleTest::PlaceEnemyBase(const std::string& path, int gridIndex, int basicHp, int basicDamage) {
    auto* prefab = LoadTemplate<EnemyBase>(path);
    EXPECT_NE(prefab, nullptr) << "no enemy template " << path;
    if (!prefab) return nullptr;
    auto* enemy = engine::Instantiate(prefab);
    enemy->Init(battle_.get());
    enemy->SetData(basicHp, basicDamage, -1);
    enemy->SetDefaultPos(battle_->GetGrid(gridIndex));
    enemy->Show(0);
    battle_->battleEnemyManager->EnemyList.emplace_back(enemy);
    return enemy;
}

bool BattleTest::RunToOperate(double maxSeconds) {
    return app().RunUntil([this] { return battle_ && battle_->CurrentStep == Step::PlayerOperate; }, maxSeconds);
}

// The pilot counts FightsLeft down. Zero alone is not enough, as the last round may still be
// running; the battle must also be back at PlayerOperate. A battle that ends earlier runs into the
// time limit and gives false.
bool BattleTest::PlayRounds(int rounds, double maxSeconds) {
    auto* script = &pilot();
    script->FightsLeft = rounds;
    bool done = app().RunUntil(
        [this, script] { return script->FightsLeft == 0 && battle_->CurrentStep == Step::PlayerOperate; }, maxSeconds);
    return done;
}

// Returns only the trace lines this round added: with 12 lines before and 20 after, it gives the
// last eight. The count is kept instead of an iterator, which a growing list could invalidate. A
// round that does not finish gives an empty list.
std::vector<std::string> BattleTest::PlayRound(double maxSeconds) {
    const size_t before = runTrace_.Lines().size();
    if (!PlayRounds(1, maxSeconds)) return {};
    const auto& lines = runTrace_.Lines();
    return {lines.begin() + static_cast<std::ptrdiff_t>(before), lines.end()};
}

// The key is a path below Item, so Bullet/Normal/Kukri loads Item/Bullet/Normal/Kukri. The bullet
// becomes a child of the hero and joins the pool; a missing template fails the test and gives
// null.
BulletBase* BattleTest::AddPoolTemplate(const std::string& key) {
    auto* prefab = LoadTemplate<BulletBase>("Item/" + key);
    EXPECT_NE(prefab, nullptr) << "no bullet template Item/" << key;
    if (!prefab) return nullptr;
    auto* bullet = engine::Instantiate(prefab, hero().transform());
    bullet->TemplateInit(battle_.get());
    battle_->battlePlayerManager->BulletPool.emplace_back(bullet);
    return bullet;
}

// Replaces the whole pool. Clearing the list would leave the old objects in the scene, so they are
// destroyed first. Keys without a template are left out, so the result can be shorter than the
// keys.
std::vector<BulletBase*> BattleTest::LoadPool(const std::vector<std::string>& keys) {
    auto& pool = battle_->battlePlayerManager->BulletPool;
    for (auto& held : pool)
        if (held) engine::Destroy(held->gameObject());
    pool.clear();
    std::vector<BulletBase*> out;
    for (const auto& key : keys)
        if (auto* bullet = AddPoolTemplate(key)) out.push_back(bullet);
    return out;
}

// Fills one slot per key, so the result and the magazine keep the positions of the keys. An empty
// key gives an empty slot: the keys A, empty, B give a bullet, null and a bullet.
std::vector<BulletBase*> BattleTest::LoadMagazine(const std::vector<std::string>& keys) {
    std::vector<BulletBase*> out;
    PlayerBase& player = hero();
    player.Magazine.clear();
    for (const auto& key : keys) {
        BulletBase* source = nullptr;
        // A key may be a template path ("Bullet/Normal/Kukri"): the pool holds it under its last part.
        const std::string itemKey = key.substr(key.rfind('/') + 1);
        // A key without a slash is compared whole, because npos + 1 wraps to 0. The loop does not
        // stop at a match, so the last of several equal bullets in the pool is used.
        for (const auto& held : battle_->battlePlayerManager->BulletPool)
            if (held && held->itemKey == itemKey) source = held.get();
        if (!key.empty() && !source) source = AddPoolTemplate(key);
        BulletBase* instance = nullptr;
        if (source) {
            instance = engine::Instantiate(source);
            // The current size of the result is the slot number, as this bullet has not been added
            // yet.
            instance->Init(battle_.get(), source, static_cast<int>(out.size()), nullptr);
        }
        player.Magazine.emplace_back(instance);
        out.push_back(instance);
    }
    return out;
}

// Runs the base set-up and then moves to the shipped content. Resources and GameManager are reset
// a second time because the base set-up has already filled them from the test content.
void ShippedBattleTest::SetUp() {
    BattleTest::SetUp();
    bareViews_.reset();
    engine::Paths::SetContentRoot(CHAMBERS_SOURCE_DIR "/content");
    engine::Paths::SetFallbackContentRoot(std::filesystem::path(CHAMBERS_TEST_CONTENT_DIR));
    engine::Resources::Reset();
    GameManager::ResetForTests();
    LoadShippedData();
}

void ShippedBattleTest::LoadShippedData() {
    GameManager& gm = GameManager::Instance();
    gm.Init(true);  // the plain balance files, as edited
    gm.LoadSource();
    gm.Config.Language = GameLanguage::English;  // shipped texts read as a player sees them
    Local::ClearCatch();
    gm.loadKeyword();  // the table was built before the language was known: its names were bare keys
}

// A start without a level plays level 1. The seeding replaces the fixed seed from SetUp and must
// come before NewRunRecord, which makes the draws.
PlayingRecordModel ShippedBattleTest::NewRecord(const BattleStart& start) {
    // The set-up's draws are seeded by the run, so a seeded test starts the same run every time.
    engine::Random::Game().Seed(GameRandom::StreamSeed(start.seed, GameRandom::kRunSetUpPurpose));
    PlayingRecordModel record = NewRunRecord({start.playerKey, start.level.value_or(1)});
    // Until a carpet is shipped, the set-up would pick the test content's default one through the
    // fallback root: the shipped run has none.
    if (!std::filesystem::exists(CHAMBERS_SOURCE_DIR "/content/Resources/" + Global::Path_Carpet)) record.CurrentCarpet = {};
    return record;
}
