// What the shipped mode templates name until the shipped enemies and level buffs exist: plain
// enemies of the enemy base, and a level buff that makes each level's boss, whose scene key gives
// the level its own scene set.
#include <algorithm>

#include "Data/Local.h"
#include "Model/Buff/LevelBuffBase.h"
#include "Model/ContentTable.h"
#include "Model/Life/EnemyBase.h"
#include "engine/core/Fields.h"
#include "engine/core/Registry.h"

class StandInEnemy : public EnemyBase {
public:
    // The stand-ins of one kind numbered by level ("StandInLevelBoss7") share the text of the kind,
    // with the number as {0}.
    std::string GetName() override { return text(false); }
    std::string GetInfo() override { return text(true); }
    void Fields(engine::FieldVisitor& v) override {
        EnemyBase::Fields(v);
        v("HPMax", HPMax);
        v("HP", HP);
        v("Damage", Damage);
        v("ActionPoint", ActionPoint);
    }

private:
    std::string text(bool isInfo) const {
        const size_t digits = LifeKey.find_last_not_of("0123456789") + 1;
        if (digits == 0 || digits == LifeKey.size()) return Local::GetEnemyLocal(LifeKey, isInfo);
        return FillInfo(Local::GetEnemyLocal(LifeKey.substr(0, digits), isInfo), {LifeKey.substr(digits)});
    }

protected:
    // A plain enemy of its template's action points that takes no turn.
    void OnInit() override {}
    void InitData(int& actionPoint, float& hpRate, int& attackRange, float& damageRate, LifeLevelEnum& level) override {
        actionPoint = ActionPoint;
        hpRate = 1;
        attackRange = 0;
        damageRate = 1;
        level = Level;
    }
    void OnChangeLifeStatus(LifeActionEnum) override {}
    bool OnCheckAction(Step) override { return false; }
    engine::Routine Attack(std::function<void(float)> finish) override {
        if (finish) finish(0);
        co_return;
    }
};
ENGINE_REGISTER_COMPONENT(StandInEnemy);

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
