/*
 * Declares the records of the mode and the state its getters share. A wave holds its rounds by
 * value, and a round names position letters rather than enemies; the pool chosen by WaveTag1 then
 * maps each letter to an enemy, so the same authored wave can produce different enemies. The
 * mode's Fields hands over the top-level lists, and the nested records describe themselves through
 * their own Fields.
 */
#pragma once
// The level-based mode: a chosen level of authored waves. The waves' enemy-count rates, base
// strength and offer chances come from the wave table of the balance data at initialisation.
#include <memory>
#include <string>
#include <vector>

#include "Battle/Data/GameModeBase.h"

class NormalModeData : public GameModeBase {
public:
    enum class PosTypeEnum { A = 0, B = 1, C = 2, D = 3 };

    // Offer rates for the three upper qualities; Normal has no field because GetBulletQualityRate
    // answers 1 for it.
    struct LevelModel {
        float LegendaryRate = 0;
        float EpicRate = 0;
        float RareRate = 0;
        void Fields(engine::FieldVisitor& v);
    };

    struct PosOption {
        // Repeating a letter raises its weight: with A, A, B each enemy has a two in three chance
        // of position A.
        std::vector<PosTypeEnum> PosList;
        float PosNum = 0;
        void Fields(engine::FieldVisitor& v);
    };

    class NormalRoundData : public SingleRoundDataBase {
    public:
        std::vector<PosOption> EnemyOptions;
        // Multiplied by the wave's EnemyNumRate, with a fractional result rounded up and capped at
        // the size of eliteEnemyPool.
        float EliteNum = 0;
        std::vector<engine::Ref<EnemyBase>> BossPool;
        void Fields(engine::FieldVisitor& v);
    };

    class NormalWaveDataBase : public SingleWaveDataBase {
    public:
        // May be null until OnInit finds a table row for the wave, so readers have to check it.
        std::shared_ptr<LevelModel> BulletLevel;
        std::vector<NormalRoundData> RoundDatas;
        float EnemyNumRate = 1;
        float EnemyExtraRate = 1;
        int BasicHp = 0;
        int BasicDamage = 0;
        std::vector<const SingleRoundDataBase*> GetRoundDatas() const override;
        bool IsBossWave() const override;
        void Fields(engine::FieldVisitor& v);
    };

    struct NormalEnemyPool {
        engine::Ref<EnemyBase> PosA, PosB, PosC, PosD;
        EnemyBase* Of(PosTypeEnum pos) const;
        void Fields(engine::FieldVisitor& v);
    };

    class NormalWaveEvent : public BattleWaveDataBase {
    public:
        std::vector<BattleEventBase*> GetEvents() const override;
    };

    // An enemy that becomes available once both minimums are reached; it serves as an extra spawn
    // and, without talent 14, as a mine.
    struct NormalExtraEnemy {
        engine::Ref<EnemyBase> Enemy;
        int MinWave = 0;
        int MinLv = 0;
        void Fields(engine::FieldVisitor& v);
    };

    std::string modeKey;
    std::vector<NormalEnemyPool> normalEnemyPools;
    // The position in this list is the wave index. Unset entries are tolerated but still count in
    // GetWaveCount.
    std::vector<std::shared_ptr<NormalWaveDataBase>> waveDatas;
    std::vector<engine::Ref<EnemyBase>> eliteEnemyPool;
    std::vector<NormalWaveEvent> waveEvents;
    GameLevelBuffData levelData;
    int maxLevel = 0;
    engine::Ref<EnemyBase> normalMinePrefab, rareMinePrefab, epicMinePrefab, legendaryMinePrefab;
    std::vector<NormalExtraEnemy> ExtraEnemies;
    engine::Ref<BattleSceneData> sceneData;
    std::vector<std::string> bigIcons;
    std::vector<std::string> levelIcons;
    engine::Ref<SceneData> defaultScene;

    void OnInit(BattleManager* battle, int level) override;
    // A random pool for WaveTag1; nothing calls it in play.
    void InitWave(int level, int waveIndex) override;
    std::string GetModeKey() const override { return modeKey; }
    std::string GetModeName() const override;
    std::string GetBigIcon(int level) const override;
    int GetLevelCount() const override { return maxLevel; }
    std::string GetLevelIcon(int level) const override;
    // Levels count from 0 here, and only the first one is open from the start.
    bool IsDefaultUnlockLevel(int level) const override { return level == 0; }
    int GetWaveCount(int) override { return static_cast<int>(waveDatas.size()); }
    WaveDataPtr GetSingleWaveData(int level, int waveIndex) override;
    std::vector<EnemyBase*> GetEnemyList(int level, int waveIndex, int round) override;
    std::vector<EnemyBase*> GetExtraEnemyList(int level, int waveIndex, int round) override;
    int GetEnemyBasicHp(int level, int waveIndex) override;
    int GetEnemyBasicDamage(int level, int waveIndex) override;
    float GetBulletQualityRate(int level, int waveIndex, ItemQualityEnum quality) override;
    const BattleWaveDataBase* GetWaveEvents(int level, int waveIndex) override;
    std::vector<LevelBuffData> GetLevelBuffs(int level) override;
    int FindNextBossWaveIndex(int level, int currentWave) override;
    EnemyBase* GetMine(int level, int waveIndex, int roundIndex) override;
    SceneData* GetScene(int level) override;
    // Draws a new number from 0 to 100 on each call and advances the stream; the stored Seed is
    // neither read nor changed.
    int GetSeed() override { return Rng().Range(0, 101); }

    void Fields(engine::FieldVisitor& v) override;

private:
    // Null for an index out of range and also for an unset entry, so one check by the caller
    // covers both.
    NormalWaveDataBase* wave(int waveIndex) const;
    // The returned pointers aim into ExtraEnemies and are meant for immediate use, before that
    // list can change.
    std::vector<const NormalExtraEnemy*> extraCandidates(int level, int waveIndex) const;
    SceneData* getScene(const std::string& sceneKey);
};
ENGINE_ENUM_NAMES(NormalModeData::PosTypeEnum)
