/*
 * Supplies the shared parts of a game mode: the entry point that stores the battle and seed before
 * handing over to the mode's own OnInit, the choice of random stream, and lookups for rounds,
 * events, buff pools and scenes. The Fields methods present members to a visitor under fixed
 * names, which is how template data reaches these records. Lookups by index answer a bad index
 * with null or an empty list, so callers have to check the result.
 */
#include "Battle/Data/GameModeBase.h"

#include "Battle/Manager/BattleManager.h"
#include "Model/Battle/BattleEventBase.h"
#include "Model/Battle/BattleRecords.h"
#include "Model/Buff/LevelBuffBase.h"
#include "Model/Life/EnemyBase.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"

std::span<const std::pair<WaveTypeEnum, const char*>> engine::EnumNames<WaveTypeEnum>::Get() {
    static const std::pair<WaveTypeEnum, const char*> names[] = {{WaveTypeEnum::BattleWave, "BattleWave"},
                                                                 {WaveTypeEnum::CustomeWave, "CustomeWave"}};
    return names;
}

// Fields is not virtual on rounds, so a derived round has to call this from its own Fields or the
// shared members go unvisited.
void SingleRoundDataBase::BaseFields(engine::FieldVisitor& v) {
    v("RoundType", RoundType);
    v("HasElite", HasElite);
    v("HasBoss", HasBoss);
    v("CustomeRound", CustomeRound);
}

void SingleWaveDataBase::BaseFields(engine::FieldVisitor& v) {
    v("WaveIndex", WaveIndex);
    v("WaveType", WaveType);
    v("CustomeWave", CustomeWave);
}

// The vector dies on return while the pointer taken from it lives on, so an override of
// GetRoundDatas must point at rounds the wave itself keeps, not at temporaries.
const SingleRoundDataBase* SingleWaveDataBase::Round(int index) const {
    auto rounds = GetRoundDatas();
    if (index < 0 || index >= static_cast<int>(rounds.size())) return nullptr;
    return rounds[static_cast<size_t>(index)];
}

// Only the first entry counts: if it is unset there is no icon, even when GetEvents would still
// return later entries.
std::string BattleWaveDataBase::GetEventIcon() const {
    if (EventPool.empty() || !EventPool.front()) return "";
    return EventPool.front()->SmallIcon();
}

std::vector<BattleEventBase*> BattleWaveDataBase::GetEvents() const {
    std::vector<BattleEventBase*> out;
    for (const auto& e : EventPool)
        if (e) out.push_back(e.get());
    return out;
}

void BattleWaveDataBase::Fields(engine::FieldVisitor& v) {
    v("MinLevel", MinLevel);
    v("AfterWaveIndex", AfterWaveIndex);
    v("EventPool", EventPool);
}

void LevelBuffData::Fields(engine::FieldVisitor& v) {
    v("BuffLevel", BuffLevel);
    v("Buff", Buff);
}

void SingleLevelBuffData::Fields(engine::FieldVisitor& v) {
    v("GameLevel", GameLevel);
    v("Pool", Pool);
}

// The fallback is the highest level listed, not the nearest below: with entries for 1, 3 and 5,
// level 4 gets the pool of 5, and so does level 0. The result points into LevelBuffDatas and is
// valid only while that list is unchanged.
const std::vector<LevelBuffData>* GameLevelBuffData::GetLevelBuffs(int level) const {
    const SingleLevelBuffData* highest = nullptr;
    for (const auto& entry : LevelBuffDatas) {
        if (entry.GameLevel == level) return &entry.Pool;
        if (!highest || entry.GameLevel > highest->GameLevel) highest = &entry;
    }
    return highest ? &highest->Pool : nullptr;
}

void GameLevelBuffData::Fields(engine::FieldVisitor& v) { v("LevelBuffDatas", LevelBuffDatas); }

// The manager and seed are stored before OnInit runs, so that an override can already use Seed and
// draw from the battle's stream through Rng().
void GameModeBase::Init(BattleManager* battleManager, int level, int seed) {
    BATTLE_MANAGER = battleManager;
    Seed = seed;
    OnInit(battleManager, level);
}

void GameModeBase::Load(int tag1, int tag2, int tag3) {
    WaveTag1 = tag1;
    WaveTag2 = tag2;
    WaveTag3 = tag3;
}

void GameModeBase::Fields(engine::FieldVisitor& v) { v("defaultUnlockMode", defaultUnlockMode); }

engine::Random& GameModeBase::Rng() const {
    return BATTLE_MANAGER ? BATTLE_MANAGER->Streams.Game : engine::Random::Game();
}

// The wave is printed as the zero-based index it was passed, so "wave 0" in the log is the first
// wave.
void GameModeBase::LogNoCandidate(const char* what, int level, int waveIndex) const {
    engine::Log::Warn(GetModeKey() + ": no candidate for " + what + " at level " + std::to_string(level) + ", wave " +
                      std::to_string(waveIndex));
}

void GameModeSetData::Fields(engine::FieldVisitor& v) { v("modeList", modeList); }

void BattleSceneEnemy::Fields(engine::FieldVisitor& v) {
    v("Enemies", Enemies);
    v("ShowWave", ShowWave);
}

void BattleSceneModel::Fields(engine::FieldVisitor& v) {
    v("EnemyDatas", EnemyDatas);
    v("Scene", Scene);
    v("HugeUnit", HugeUnit);
    v("MaskColor", MaskColor);
    v("PortalColor", PortalColor);
}

// The upper bound of Range is exclusive, so a draw over three scenes gives 0, 1 or 2, which
// GetScene accepts as it is.
int BattleSceneData::GenerateSceneIndex(engine::Random& rng) const {
    return rng.Range(0, static_cast<int>(Scenes.size()));
}

const BattleSceneModel* BattleSceneData::GetScene(int index, int) const {
    if (index < 0 || index >= static_cast<int>(Scenes.size())) return nullptr;
    return &Scenes[static_cast<size_t>(index)];
}

std::vector<EnemyBase*> BattleSceneData::GetEnemyList(int index, int level, int) const {
    std::vector<EnemyBase*> out;
    const BattleSceneModel* scene = GetScene(index, level);
    if (!scene) return out;
    for (const auto& group : scene->EnemyDatas)
        if (group.ShowWave <= level)
            for (const auto& e : group.Enemies)
                if (e) out.push_back(e.get());
    return out;
}

void BattleSceneData::Fields(engine::FieldVisitor& v) { v("Scenes", Scenes); }

ENGINE_REGISTER_COMPONENT(GameModeSetData);
ENGINE_REGISTER_COMPONENT(BattleSceneData);
