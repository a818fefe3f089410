#pragma once
// The game-mode contract: everything that makes one run differ from another (levels, waves,
// rounds, enemies and their strength, offer chances, battle events, level buffs, mines, scenes).
// The battle reaches a mode only through the wave manager; the menus read names and icons.
#include <memory>
#include <string>
#include <vector>

#include "Common/Enums.h"
#include "Model/Battle/BattleRecords.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/services/Random.h"

class BattleManager;
class BattleEventBase;
class EnemyBase;
class LevelBuffBase;

namespace engine {
// Shared records read from templates: each copy of a template gets records of its own.
template <class T>
    requires HasFields<T>
struct FieldTraits<std::shared_ptr<T>> {
    static FieldValue To(const std::shared_ptr<T>& p) { return p ? FieldTraits<T>::To(*p) : FieldValue(); }
    static bool From(const FieldValue& v, std::shared_ptr<T>& p) {
        if (v.IsNull()) { p.reset(); return true; }
        auto made = std::make_shared<T>();
        if (!FieldTraits<T>::From(v, *made)) return false;
        p = std::move(made);
        return true;
    }
};
}  // namespace engine

enum class WaveTypeEnum { BattleWave = 0, CustomeWave = 1 };
ENGINE_ENUM_NAMES(WaveTypeEnum)

class SingleRoundDataBase {
public:
    virtual ~SingleRoundDataBase() = default;
    RoundTypeEnum RoundType = RoundTypeEnum::BlankRound;
    bool HasElite = false;
    bool HasBoss = false;
    engine::Ref<RoundBase> CustomeRound;

protected:
    void BaseFields(engine::FieldVisitor& v);
};

class SingleWaveDataBase {
public:
    virtual ~SingleWaveDataBase() = default;
    int WaveIndex = 0;
    WaveTypeEnum WaveType = WaveTypeEnum::BattleWave;
    engine::Ref<WaveBase> CustomeWave;

    virtual std::vector<const SingleRoundDataBase*> GetRoundDatas() const = 0;
    virtual bool IsBossWave() const = 0;
    // Entry i of the round list, or none.
    const SingleRoundDataBase* Round(int index) const;

protected:
    void BaseFields(engine::FieldVisitor& v);
};

using WaveDataPtr = std::shared_ptr<SingleWaveDataBase>;

// The battle events offered at one wave change.
class BattleWaveDataBase {
public:
    virtual ~BattleWaveDataBase() = default;
    int MinLevel = 0;
    int AfterWaveIndex = 0;
    std::vector<engine::Ref<BattleEventBase>> EventPool;

    // The small icon of the first event, shown on the wave strip; none for an empty pool.
    virtual std::string GetEventIcon() const;
    // The cards of the event dialog.
    virtual std::vector<BattleEventBase*> GetEvents() const;
    void Fields(engine::FieldVisitor& v);
};

// One entry of a level's stage-modifier pool.
struct LevelBuffData {
    int BuffLevel = 0;
    engine::Ref<LevelBuffBase> Buff;
    void Fields(engine::FieldVisitor& v);
};

struct SingleLevelBuffData {
    int GameLevel = 0;
    std::vector<LevelBuffData> Pool;
    void Fields(engine::FieldVisitor& v);
};

// Level-buff pools by game level.
struct GameLevelBuffData {
    std::vector<SingleLevelBuffData> LevelBuffDatas;
    // The pool of the level, else the pool of the highest level listed (the first such entry);
    // none only for an empty list.
    const std::vector<LevelBuffData>* GetLevelBuffs(int level) const;
    void Fields(engine::FieldVisitor& v);
};

class GameModeBase : public engine::Component {
public:
    engine::Ref<BattleManager> BATTLE_MANAGER;
    int Seed = 0;
    int WaveTag1 = 0;
    int WaveTag2 = 0;
    int WaveTag3 = 0;
    bool defaultUnlockMode = false;
    bool DefaultUnlockMode() const { return defaultUnlockMode; }

    // Stores the battle and the seed, then prepares the level; new and resumed battles alike.
    void Init(BattleManager* battleManager, int level, int seed);
    // Sets the three run-state tags (nothing calls it on resume: the saved tags are not read back).
    void Load(int tag1, int tag2, int tag3);

    virtual void OnInit(BattleManager* battle, int level) = 0;
    virtual void InitWave(int level, int waveIndex) = 0;
    virtual std::string GetModeKey() const = 0;
    virtual std::string GetModeName() const = 0;
    virtual std::string GetBigIcon(int level) const = 0;
    virtual int GetLevelCount() const = 0;
    virtual std::string GetLevelIcon(int level) const = 0;
    virtual bool IsDefaultUnlockLevel(int level) const = 0;
    virtual int GetWaveCount(int level) = 0;
    virtual WaveDataPtr GetSingleWaveData(int level, int waveIndex) = 0;
    virtual std::vector<EnemyBase*> GetEnemyList(int level, int waveIndex, int round) = 0;
    virtual std::vector<EnemyBase*> GetExtraEnemyList(int level, int waveIndex, int round) = 0;
    virtual int GetEnemyBasicHp(int level, int waveIndex) = 0;
    virtual int GetEnemyBasicDamage(int level, int waveIndex) = 0;
    virtual float GetBulletQualityRate(int level, int waveIndex, ItemQualityEnum quality) = 0;
    virtual const BattleWaveDataBase* GetWaveEvents(int level, int waveIndex) = 0;
    virtual std::vector<LevelBuffData> GetLevelBuffs(int level) = 0;
    virtual int FindNextBossWaveIndex(int level, int currentWave) = 0;
    virtual EnemyBase* GetMine(int level, int waveIndex, int roundIndex) = 0;
    virtual SceneData* GetScene(int level) = 0;
    virtual int GetSeed() = 0;
    virtual float GetDeleteTimesRate() const { return 1; }
    virtual float GetBlacksmithEnergyRate() const { return 1; }

    void Fields(engine::FieldVisitor& v) override;

protected:
    // The battle's game stream; outside a battle (menus) the game-wide one.
    engine::Random& Rng() const;
    // One line for a draw that found no candidate; the run goes on without it.
    void LogNoCandidate(const char* what, int level, int waveIndex) const;
};

// The modes the menus offer (an editor asset).
class GameModeSetData : public engine::Component {
public:
    std::vector<engine::Ref<GameModeBase>> modeList;
    const std::vector<engine::Ref<GameModeBase>>& ModeList() const { return modeList; }
    void Fields(engine::FieldVisitor& v) override;
};

struct BattleSceneEnemy {
    std::vector<engine::Ref<EnemyBase>> Enemies;
    int ShowWave = 0;
    void Fields(engine::FieldVisitor& v);
};

struct BattleSceneModel {
    std::vector<BattleSceneEnemy> EnemyDatas;
    engine::Ref<engine::GameObject> Scene;
    engine::Ref<engine::GameObject> HugeUnit;
    engine::Color MaskColor;
    engine::Color PortalColor;
    void Fields(engine::FieldVisitor& v);
};

// Scene sets with their enemies by wave (an editor asset the modes do not read).
class BattleSceneData : public engine::Component {
public:
    std::vector<BattleSceneModel> Scenes;
    int GenerateSceneIndex(engine::Random& rng) const;
    const BattleSceneModel* GetScene(int index, int level) const;
    std::vector<EnemyBase*> GetEnemyList(int index, int level, int waveIndex) const;
    void Fields(engine::FieldVisitor& v) override;
};
