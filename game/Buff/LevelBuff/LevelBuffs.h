#pragma once
// The level buffs that bring a level's boss: the scene choice and the battle ask them by type.
#include <string>
#include <vector>

#include "Model/Buff/LevelBuffBase.h"
#include "engine/core/GameObject.h"

// A level's boss list: the boss is one of prefabs, picked by the seed.
struct GateLevelData : LevelData {
    std::vector<engine::Ref<EnemyBase>> prefabs;
    void Fields(engine::FieldVisitor& v);
};

// Brings the boss of its level in round 0 of the last wave, on one of the last ten cells.
class BossLevelBuff : public LevelBuffBase, public IBossGenerator {
public:
    std::vector<GateLevelData> bossLevelDatas;

    // The seed's entry of the level's list (a random one for seed -1); none without a list.
    EnemyBase* GenerateEnemyPrefab(int level) override;
    void OnInit() override;
    void Fields(engine::FieldVisitor& v) override;

protected:
    const GateLevelData* bossEntry(int level) const {
        for (const GateLevelData& d : bossLevelDatas)
            if (d.Level == level) return &d;
        return nullptr;
    }

private:
    void bornEnemyModify();
};
