/*
 * Declares the endless mode as a game mode with a single level, and the wave and round types it
 * fills on demand. The pools, mines and scene are set as fields; the rest is computed from the
 * wave index or fixed inline. The level argument therefore changes no wave, and the set-up hooks
 * do nothing, because a wave is built when it is first asked for.
 */
#pragma once
// The endless mode: waves generated on demand, all of one seven-round shape whose enemy counts grow
// from wave index 5 and 10, with base strength from closed formulas of the wave index.
#include <memory>
#include <string>
#include <vector>

#include "Battle/Data/GameModeBase.h"

class EchoModeData : public GameModeBase {
public:
    enum class PosTypeEnum { A = 0, B = 1, C = 2, D = 3, S = 4 };

    struct LevelModel {
        float LegendaryRate = 0;
        float EpicRate = 0;
        float RareRate = 0;
    };

    struct PosOption {
        PosTypeEnum Pos = PosTypeEnum::A;
        // May be fractional; the draw rounds it up to whole enemies.
        float PosNum = 0;
    };

    class EchoRoundData : public SingleRoundDataBase {
    public:
        std::vector<PosOption> EnemyOptions;
        int BossNumber = 0;
    };

    class EchoWaveDataBase : public SingleWaveDataBase {
    public:
        LevelModel BulletLevel;
        std::vector<EchoRoundData> RoundDatas;
        int BasicHp = 0;
        int BasicDamage = 0;
        // Read when Init first sizes the round list. The option table there has seven rows, so a
        // larger value needs more rows as well.
        int roundMax = 7;
        void Init(int waveIndex);
        std::vector<const SingleRoundDataBase*> GetRoundDatas() const override;
        bool IsBossWave() const override { return true; }
    };

    class EchoWaveEvent : public BattleWaveDataBase {};

    std::string modeKey;
    // Drawn from by index, where a null entry is skipped. An empty pool is logged and adds no
    // enemies.
    std::vector<engine::Ref<EnemyBase>> PoolA, PoolB, PoolC, PoolD, PoolS, PoolBoss;
    engine::Ref<EnemyBase> normalMinePrefab, rareMinePrefab, epicMinePrefab, legendaryMinePrefab;
    engine::Ref<SceneData> sceneData;
    // Held by value, because GetWaveEvents hands out its address.
    EchoWaveEvent waveEvent;
    // The latest wave only, null until the first request. It is shared, so replacing it does not
    // invalidate a wave the battle still holds.
    std::shared_ptr<EchoWaveDataBase> currentWaveData;

    void OnInit(BattleManager*, int) override {}
    void InitWave(int, int) override {}
    std::string GetModeKey() const override { return modeKey; }
    std::string GetModeName() const override;
    std::string GetBigIcon(int) const override { return ""; }
    int GetLevelCount() const override { return 1; }
    std::string GetLevelIcon(int) const override { return ""; }
    bool IsDefaultUnlockLevel(int) const override { return true; }
    // Large enough to serve as no end at all.
    int GetWaveCount(int) override { return 9999999; }
    WaveDataPtr GetSingleWaveData(int level, int waveIndex) override;
    std::vector<EnemyBase*> GetEnemyList(int level, int waveIndex, int roundIndex) override;
    std::vector<EnemyBase*> GetExtraEnemyList(int, int, int) override { return {}; }
    int GetEnemyBasicHp(int level, int waveIndex) override;
    int GetEnemyBasicDamage(int level, int waveIndex) override;
    float GetBulletQualityRate(int level, int waveIndex, ItemQualityEnum quality) override;
    const BattleWaveDataBase* GetWaveEvents(int level, int waveIndex) override;
    std::vector<LevelBuffData> GetLevelBuffs(int) override { return {}; }
    // Each wave counts as a boss wave, so the next one is simply the following index: after wave 4
    // comes 5.
    int FindNextBossWaveIndex(int, int currentWave) override { return currentWave + 1; }
    EnemyBase* GetMine(int level, int waveIndex, int roundIndex) override;
    SceneData* GetScene(int) override { return sceneData.get(); }
    int GetSeed() override { return Rng().Range(0, 101); }
    float GetDeleteTimesRate() const override { return -1; }
    float GetBlacksmithEnergyRate() const override { return 0.2f; }

    void Fields(engine::FieldVisitor& v) override;

private:
    const std::vector<engine::Ref<EnemyBase>>* poolOf(PosTypeEnum pos) const;
};
