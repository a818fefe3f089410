// The enemy example: the family's base gives every class its kind's numbers from the table
// (Coordinate.dat rows of target 1 scale them) and its description; a class adds its rule.
#include "Data/Local.h"
#include "Model/Battle/BattleServices.h"
#include "Model/Life/AnimEnemyBase.h"
#include "engine/core/Registry.h"
#include "support/content/ExampleFamilies.h"

const ContentTable<ContentNumbers>& TestEnemyRows() {
    static const ContentTable<ContentNumbers> rows = {
        {"TestSlime", {.Param = {3, 0, 0}, .Info = {InfoValue::P1}}},
    };
    return rows;
}

namespace {
class TestFamilyEnemy : public AnimEnemyBase {
public:
    std::string GetInfo() override { return FillInfo(Local::GetEnemyLocal(LifeKey, true), Row().InfoValues()); }

protected:
    const ContentNumbers& Row() const { return TestEnemyRows().Of(LifeKey); }
    void OnInit() override {}
    // A slow walker that strikes from the next cell.
    void InitData(int& actionPoint, float& hpRate, int& attackRange, float& damageRate, LifeLevelEnum& level) override {
        actionPoint = 200, hpRate = 1, attackRange = 1, damageRate = 1, level = LifeLevelEnum::E;
    }
};

// Heals P1 at every round start.
class TestSlimeScript : public TestFamilyEnemy {
protected:
    void OnInit() override { Listen(&BattleEvents::OnRoundStart, &TestSlimeScript::roundStart); }

private:
    void roundStart() {
        if (!IsDead) Heal(Row().P(1), false);
    }
};
}  // namespace

ENGINE_REGISTER_COMPONENT(TestSlimeScript);
