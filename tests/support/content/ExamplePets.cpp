// The pet example: it stands by the player and acts in the player's fire step.
#include <memory>

#include "Data/Local.h"
#include "Model/Battle/AttackModels.h"
#include "Model/Battle/BattleServices.h"
#include "Model/Life/EnemyBase.h"
#include "Model/Life/PetBase.h"
#include "engine/core/Registry.h"
#include "support/content/ExampleFamilies.h"

const ContentTable<ContentNumbers>& TestPetRows() {
    static const ContentTable<ContentNumbers> rows = {
        {"TestWisp", {.Damage = 6, .Info = {InfoValue::Damage}}},
    };
    return rows;
}

namespace {
// Each turn it strikes the nearest enemy for its damage, as an attack of its element.
class TestWispScript : public PetBase {
public:
    std::string GetInfo() override { return FillInfo(Local::GetLifeLocal(itemKey, true), Row().InfoValues()); }
    float Show() override { return 0; }
    bool OnCheckRemove() override { return false; }
    float OnRemove() override { return 0; }
    void OnInit() override {}
    float OnAction(Step) override {
        EnemyBase* nearest = nullptr;
        for (EnemyBase* e : BATTLE_MANAGER->EnemyList())
            if (e && !e->IsDead && (!nearest || e->CurrentGrid.GridIndex < nearest->CurrentGrid.GridIndex)) nearest = e;
        if (!nearest) return 0.3f;
        auto attack = std::make_shared<AttackModel>();
        attack->AttackSource = gameObject();
        attack->PetSource = this;
        attack->AttackType = mainType;
        attack->Damage = Row().Damage;
        BATTLE_MANAGER->HitLife(nearest, attack, nullptr);
        return 0.3f;
    }

private:
    const ContentNumbers& Row() const { return TestPetRows().Of(itemKey); }
};
}  // namespace

ENGINE_REGISTER_COMPONENT(TestWispScript);
