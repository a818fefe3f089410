// The level buffs: the modifiers a Normal level carries, shown at the portal. Two bring the level's
// boss in the last wave (and so name its scene), one speeds the world mask, the rest only show.
#include "Buff/LevelBuff/LevelBuffs.h"

#include <string>
#include <vector>

#include "Common/ContentPictures.h"
#include "Common/Global.h"
#include "Model/Battle/BattleServices.h"
#include "Model/Buff/LevelBuffBase.h"
#include "Model/Life/EnemyBase.h"
#include "engine/core/Fields.h"
#include "engine/core/Registry.h"
#include "engine/ui/Image.h"

void GateLevelData::Fields(engine::FieldVisitor& v) {
    LevelData::Fields(v);
    v("prefabs", prefabs);
}

EnemyBase* BossLevelBuff::GenerateEnemyPrefab(int level) {
    const GateLevelData* entry = bossEntry(level);
    if (!entry || entry->prefabs.empty()) return nullptr;
    const int count = static_cast<int>(entry->prefabs.size());
    const int at = Seed == -1 ? BattleServices::GameStreamOf(BATTLE_MANAGER.get()).Range(0, count) : ((Seed % count) + count) % count;
    return entry->prefabs[static_cast<size_t>(at)].get();
}

void BossLevelBuff::OnInit() { Listen(&BattleEvents::OnBornEnemyModify, &BossLevelBuff::bornEnemyModify); }

void BossLevelBuff::Fields(engine::FieldVisitor& v) {
    LevelBuffBase::Fields(v);
    v("bossLevelDatas", bossLevelDatas);
}

void BossLevelBuff::bornEnemyModify() {
    if (!BATTLE_MANAGER || BATTLE_MANAGER->CurrentWave() != BATTLE_MANAGER->LastBossWaveIndex() ||
        BATTLE_MANAGER->CurrentRound() != 0)
        return;
    EnemyBase* boss = GenerateEnemyPrefab(Level);
    if (!boss) return;
    const int cell = BATTLE_MANAGER->Streams.Game.Range(Global::Param_MapGridNum - 10, Global::Param_MapGridNum);
    BATTLE_MANAGER->GenerateSingleEnemy(boss, cell);
}

// Its icon is the boss list's of its level.
class LB_BossIconScript : public BossLevelBuff {
public:
    std::string GetSprite(int level) override {
        const GateLevelData* entry = bossEntry(level);
        if (entry && !entry->Icon.empty()) return entry->Icon;
        return PictureOr(render ? render->sprite : std::string(), PictureFamily::Buff, buffKey);
    }
};

class LB_GateScript : public BossLevelBuff {};

// The world mask walks its level more cells at every wave start.
class LB_RiftExtendScript : public LevelBuffBase {
public:
    void OnInit() override { Listen(&BattleEvents::OnLBWorldMaskMoveForward, &LB_RiftExtendScript::maskForward); }

private:
    void maskForward(int& cells) { cells += Level; }
};

// Icons and texts only.
class LB_BellScript : public LevelBuffBase {};
class LB_OmenScript : public LevelBuffBase {};
class LB_ShadowSkullScript : public LevelBuffBase {};
class LB_VoidShieldScript : public LevelBuffBase {};

ENGINE_REGISTER_COMPONENT(LB_BossIconScript);
ENGINE_REGISTER_COMPONENT(LB_GateScript);
ENGINE_REGISTER_COMPONENT(LB_RiftExtendScript);
ENGINE_REGISTER_COMPONENT(LB_BellScript);
ENGINE_REGISTER_COMPONENT(LB_OmenScript);
ENGINE_REGISTER_COMPONENT(LB_ShadowSkullScript);
ENGINE_REGISTER_COMPONENT(LB_VoidShieldScript);
