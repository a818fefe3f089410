// What the shipped mode templates name until the shipped enemies exist: plain enemies of the enemy
// base; each level's boss among them carries the scene key that gives the level its scene set.
#include <algorithm>

#include "Data/Local.h"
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
