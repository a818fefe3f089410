#pragma once
// The run's position (level, wave, round, rounds played), the game mode and the scene set, and what
// the battle takes from the mode: a round's enemies with their base strength, its mine, the battle
// events of a wave change, the wave strip's list and the quality draw of offered bullets.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Battle/CoreDataSeam.h"
#include "Battle/Data/GameModeBase.h"
#include "Model/Battle/BattleRecords.h"
#include "engine/core/GameObject.h"

class BattleManager;
class WaveEventDialog;
class BulletBase;

class BattleWaveManager : public engine::Component {
public:
    // The bullet catalogue's draw: up to count random non-gem, pool-enabled templates of a quality
    // and element (None for any), none of the excluded keys.
    using BulletDraw = std::function<std::vector<BulletBase*>(ItemQualityEnum quality, int count,
                                                              const std::vector<std::string>& excludes,
                                                              ElementTypeEnum element)>;

    engine::Ref<BattleManager> BATTLE_MANAGER;
    std::string ManagerName = "BattleWaveManager";
    int GameLevel = 0;
    int CurrentWave = 0;
    int CurrentRound = 0;
    int TotalRound = 0;
    engine::Ref<GameModeBase> WaveData;
    engine::Ref<::SceneData> SceneData;
    std::int64_t TotalDmg = 0;
    WaveDataPtr CurrentWaveData;
    engine::Ref<engine::GameObject> eventDialogPrefab;
    engine::Ref<WaveEventDialog> CurrentEventDialog;  // the dialog of the wave change under way
    bool HasMineInThisWave = false;
    // Where offered bullets come from; the bullet catalogue sets it (until then offers are empty).
    BulletDraw BulletCatalogue;
    // A battle without a mode (step-machine tests) walks this wave count and round list instead.
    int StubWaveCount = 0;
    std::vector<RoundTypeEnum> StubRoundTypes;

    void Init(BattleManager* battleManager) { BATTLE_MANAGER = battleManager; }
    void InitData(const PlayingRecordModel& record);
    void LoadData(const PlayingRecordModel& record);
    void LoadSceneData();

    int TotalWave() const;
    int LastBossWaveIndex() const { return TotalWave() - 1; }
    bool CheckLastWave() const { return CurrentWave >= TotalWave() - 1; }
    RoundTypeEnum GetCurrentRoundAction() const;
    bool IsEchoMode() const;
    void RoundStart();
    void WaveStart();
    // None (empty) for length <= 0 or a start at or past the last wave; indices past it are skipped.
    std::vector<WaveDataPtr> GetWaveList(int startIndex, int length) const;
    int FindNextBossWaveIndex() const;
    void SetDmg(int dmg) { TotalDmg += dmg; }

    const BattleWaveDataBase* GetBattleEvents() const;
    // Opens the battle-event dialog on the wave's cards; finish runs when it closes.
    void ShowWaveEvent(const BattleWaveDataBase* data, std::function<void()> finish);
    std::vector<LevelBuffData> LoadLevelBuff() const;
    int GetEnemyBasicHp() const;
    int GetEnemyBasicDamage() const;

    std::vector<EnemyBase*> GetBornEnemy();
    std::vector<EnemyBase*> GetExtraBornEnemy();
    // At most one mine a wave.
    EnemyBase* CheckMine();

    BulletBase* GetSingleBullet(ItemQualityEnum quality) const;
    std::vector<BulletBase*> GetBulletPrefab(ElementTypeEnum bulletType, ItemQualityEnum quality, int num) const;
    std::vector<BulletBase*> GetBulletSelection(const SelectionModifyModel& modifyModel, ElementTypeEnum elementType,
                                                int num, const std::vector<std::string>& excludes) const;

    void Fields(engine::FieldVisitor& v) override;

private:
    void makeMode(const PlayingRecordModel& record);
    std::vector<EnemyBase*> born(const std::vector<EnemyBase*>& templates, int hp, int damage);
    std::vector<BulletBase*> drawBullets(ItemQualityEnum quality, int count, const std::vector<std::string>& excludes,
                                         ElementTypeEnum element) const;
};
