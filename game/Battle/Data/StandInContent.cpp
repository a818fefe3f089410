// What the shipped mode templates name until the shipped level buffs exist: a level buff that makes
// each level's boss, whose scene key gives the level its own scene set.
#include <algorithm>

#include "Data/Local.h"
#include "Model/Buff/LevelBuffBase.h"
#include "Model/ContentTable.h"
#include "Model/Life/EnemyBase.h"
#include "engine/core/Fields.h"
#include "engine/core/Registry.h"

class StandInBossLevelBuff : public LevelBuffBase, public IBossGenerator {
public:
    std::vector<engine::Ref<EnemyBase>> bossByLevel;  // entry i: the boss of level i; the last for any beyond
    EnemyBase* GenerateEnemyPrefab(int level) override {
        if (bossByLevel.empty()) return nullptr;
        size_t at = static_cast<size_t>(std::clamp(level, 0, static_cast<int>(bossByLevel.size()) - 1));
        return bossByLevel[at].get();
    }
    // One text for every level, the level filled in, until each level's buff has texts of its own.
    std::string GetName(int level) override { return withLevel(Local::GetBuffLocal(buffKey, false), level); }
    std::string GetInfo(int level) override { return withLevel(Local::GetBuffLocal(buffKey, true), level); }
    void Fields(engine::FieldVisitor& v) override {
        LevelBuffBase::Fields(v);
        v("bossByLevel", bossByLevel);
    }

private:
    std::string withLevel(const std::string& text, int level) const {
        return FillInfo(text, {std::to_string(level == -1 ? Level : level)});
    }
};
ENGINE_REGISTER_COMPONENT(StandInBossLevelBuff);
