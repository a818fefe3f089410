// The mine crystals: reward targets on the lane that give a gem bullet of their quality, in one of
// the player's elements, when broken.
#include "Core/GameManager.h"
#include "Model/Battle/BattleServices.h"
#include "Model/ContentTable.h"
#include "Model/Item/BulletDataModel.h"
#include "Model/Life/MineBase.h"
#include "engine/core/Registry.h"

namespace {
struct MineKind {
    float HpRate = 1;
    ItemQualityEnum Quality = ItemQualityEnum::Normal;
};

const ContentTable<MineKind> kMineCrystals = {
    {"MineCrystalNormal", {2.0f, ItemQualityEnum::Normal}},
    {"MineCrystalRare", {2.6f, ItemQualityEnum::Rare}},
    {"MineCrystalEpic", {3.2f, ItemQualityEnum::Epic}},
    {"MineCrystalLegendary", {3.8f, ItemQualityEnum::Legendary}},
};
}  // namespace

class MineCrystal : public MineBase {
public:
    void ReadRows() const override { Row(); }

protected:
    const MineKind& Row() const { return kMineCrystals.Of(LifeKey); }
    void OnInit() override {}
    void InitMineData(float& hpRate) override { hpRate = Row().HpRate; }
    // A gem of its quality in one of the elements; none when no gem of them is in the catalogue.
    void SetMineDrop(const std::vector<ElementTypeEnum>& elements) override {
        const auto& catalogue = GameManager::Instance().BulletData;
        if (!BATTLE_MANAGER || !catalogue || elements.empty()) return;
        BulletBase* gem = catalogue->GetGemBullet(Row().Quality, elements);
        if (!gem) return;
        if (BulletBase* added = BATTLE_MANAGER->AddBullet(gem, {}, false)) BATTLE_MANAGER->ShowAddBullet(added);
    }
};

class MineCrystalNormalScript : public MineCrystal {};
class MineCrystalRareScript : public MineCrystal {};
class MineCrystalEpicScript : public MineCrystal {};
class MineCrystalLegendaryScript : public MineCrystal {};

ENGINE_REGISTER_COMPONENT(MineCrystalNormalScript);
ENGINE_REGISTER_COMPONENT(MineCrystalRareScript);
ENGINE_REGISTER_COMPONENT(MineCrystalEpicScript);
ENGINE_REGISTER_COMPONENT(MineCrystalLegendaryScript);
