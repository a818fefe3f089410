// The relic example: a family's table gives P1..P3 (a Param.dat row of kind 3 replaces all three),
// each class subscribes its rule in OnNumberInit and acts only while Acting().
#include "Item/Remains/SealBase.h"
#include "Model/Battle/BattleServices.h"
#include "engine/core/Registry.h"
#include "support/content/ExampleFamilies.h"

const ContentTable<ContentNumbers>& TestRelicRows() {
    static const ContentTable<ContentNumbers> rows = {
        {"TestWhetstone", {.Param = {5, 0, 0}, .Info = {InfoValue::P1}}},
    };
    return rows;
}

namespace {
// Every bullet deals P1 more damage while it acts.
class TestWhetstoneScript : public RowSeal<TestRelicRows> {
    void OnNumberInit() override {
        Listen(&BattleEvents::OnBeforeBulletAttack, &TestWhetstoneScript::beforeBulletAttack);
    }
    void beforeBulletAttack(BulletBase*, ILife*, AttackModifyModelPtr&, AttackModelPtr& attack) {
        if (Acting() && attack) attack->Damage += ParamTag1;
    }
};
}  // namespace

ENGINE_REGISTER_COMPONENT(TestWhetstoneScript);
