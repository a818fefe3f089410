// The usable items of the item bar: heal potions heal at once; debris and stones put stacks of
// their element's enchant (stones also power) on a magazine bullet the player picks.
#include "Data/Local.h"
#include "Model/Battle/BattleServices.h"
#include "Model/ContentTable.h"
#include "Model/Enchant/EnchantBase.h"
#include "Model/Item/BulletBase.h"
#include "Model/Item/UsableItemBase.h"
#include "Model/Life/PlayerBase.h"
#include "engine/core/Fields.h"
#include "engine/core/Registry.h"

namespace {
// Potions: P1 the heal. Debris: P1 the stacks. Stones: P1 the stacks, P2 the power.
const ContentTable<ContentNumbers>& UsableItemRows() {
    // Built once, on the first call, and alive until the program ends, so the references that
    // Row() hands out stay valid.
    static const ContentTable<ContentNumbers> rows = {
        {"MiniHealPotion", {.Param = {20, 0, 0}, .Info = {InfoValue::P1}}},
        {"HealPotion", {.Param = {40, 0, 0}, .Info = {InfoValue::P1}}},
        {"BigHealPotion", {.Param = {80, 0, 0}, .Info = {InfoValue::P1}}},
        {"FireDebris", {.Param = {3, 0, 0}, .Info = {InfoValue::P1}}},
        {"FrostDebris", {.Param = {3, 0, 0}, .Info = {InfoValue::P1}}},
        {"LightDebris", {.Param = {3, 0, 0}, .Info = {InfoValue::P1}}},
        {"ShadowDebris", {.Param = {3, 0, 0}, .Info = {InfoValue::P1}}},
        {"FireStone", {.Param = {5, 2, 0}, .Info = {InfoValue::P1, InfoValue::P2}}},
        {"FrostStone", {.Param = {5, 2, 0}, .Info = {InfoValue::P1, InfoValue::P2}}},
        {"LightStone", {.Param = {5, 2, 0}, .Info = {InfoValue::P1, InfoValue::P2}}},
        {"ShadowStone", {.Param = {5, 2, 0}, .Info = {InfoValue::P1, InfoValue::P2}}},
    };
    return rows;
}

// Holds no numbers of its own: itemKey picks the row, so two items of one class with different
// keys act with different strengths.
class UsableItem : public UsableItemBase {
public:
    // The row's Info list decides which numbers go into the text: FireStone passes P1 and P2, thus
    // 5 and 2, while FireDebris passes only its 3.
    std::string GetInfo(bool) override { return FillInfo(Local::GetItemLocal(itemKey, true), Row().InfoValues()); }
    // The result is dropped on purpose; the lookup itself is the point, as it reaches the row
    // without using the item.
    void ReadRows() const override { Row(); }
    void OnInit() override {}

protected:
    const ContentNumbers& Row() const { return UsableItemRows().Of(itemKey); }
};

class HealPotion : public UsableItem {
public:
    // Without a battle or a current player the click does nothing and the potion is kept.
    void OnClick() override {
        PlayerBase* player = BATTLE_MANAGER ? BATTLE_MANAGER->CurrentPlayer() : nullptr;
        if (!player) return;
        // Set ahead of the heal, so whatever runs inside Heal already sees the potion as spent.
        WaitDestroy = true;
        player->Heal(Row().P(1), true);
        // Comes last because nothing of this item may be needed once the bar has let go of it.
        BATTLE_MANAGER->RemoveUsableItem(this);
    }
};

// The item stays in the bar until a slot is chosen; a cancelled or refused pick leaves it usable.
template <ElementTypeEnum Element, bool WithPower>
class EnchantItem : public UsableItem {
public:
    engine::Ref<EnchantBase> enchantPrefab;
    void Fields(engine::FieldVisitor& v) override {
        UsableItem::Fields(v);
        // Required, unlike a plain field, since enchant() hands the prefab on without testing it.
        v.Required("enchantPrefab", enchantPrefab);
    }
    void OnClick() override {
        if (!BATTLE_MANAGER) return;
        // The pick comes after this call has returned, so the callback keeps a Ref instead of a
        // bare this and answers 0 if the Ref has become empty.
        engine::Ref<EnchantItem> self(this);
        BATTLE_MANAGER->OpenChooseBulletDialog([self](int index) { return self ? self->enchant(index) : 0.f; },
                                               Local::GetUILocal("SelectBullet"));
    }
    // Returns 0 for a refused pick and 0.5 for a done one. Every test stands before the first
    // change, so a refusal leaves item and bullet untouched.
    float enchant(int index) {
        PlayerBase* player = BATTLE_MANAGER ? BATTLE_MANAGER->CurrentPlayer() : nullptr;
        // With six bullets, 0 to 5 pass while -1 and 6 are refused. Negatives leave here, which
        // keeps the later cast to size_t exact.
        if (!player || index < 0 || index >= static_cast<int>(player->Magazine.size())) return 0;
        BulletBase* bullet = player->Magazine[static_cast<size_t>(index)].get();
        // An item already spent is refused, so a second pick cannot enchant twice.
        if (!bullet || WaitDestroy) return 0;
        WaitDestroy = true;
        bullet->AddTemplateEnchant(enchantPrefab.get(), Row().P(1));
        // Decided at compile time: the debris classes contain no power calls at all. A FireStone
        // gives 5 stacks and passes 2 to both calls.
        if constexpr (WithPower) {
            bullet->AddTemplatePower(Row().P(2));
            bullet->AddPower(Row().P(2));
        }
        // Has to precede the removal, because the effect starts from this item's own object.
        BATTLE_MANAGER->ShowEnchantTransfer(gameObject(), bullet, Element);
        BATTLE_MANAGER->RemoveUsableItem(this);
        return 0.5f;
    }
};

// The potions differ only by row: 20, 40 and 80 healed through the same OnClick.
class MiniHealPotionScript : public HealPotion {};
class HealPotionScript : public HealPotion {};
class BigHealPotionScript : public HealPotion {};
// The element given here reaches only the transfer effect; the enchant itself comes from
// enchantPrefab, so the two must be kept in step on the template.
class FireDebrisScript : public EnchantItem<ElementTypeEnum::Fire, false> {};
class FrostDebrisScript : public EnchantItem<ElementTypeEnum::Ice, false> {};
class LightDebrisScript : public EnchantItem<ElementTypeEnum::Light, false> {};
class ShadowDebrisScript : public EnchantItem<ElementTypeEnum::Dark, false> {};
class FireStoneScript : public EnchantItem<ElementTypeEnum::Fire, true> {};
class FrostStoneScript : public EnchantItem<ElementTypeEnum::Ice, true> {};
class LightStoneScript : public EnchantItem<ElementTypeEnum::Light, true> {};
class ShadowStoneScript : public EnchantItem<ElementTypeEnum::Dark, true> {};
}  // namespace

// Registration stays in this file because the anonymous namespace hides these classes from every
// other one.
ENGINE_REGISTER_COMPONENT(MiniHealPotionScript);
ENGINE_REGISTER_COMPONENT(HealPotionScript);
ENGINE_REGISTER_COMPONENT(BigHealPotionScript);
ENGINE_REGISTER_COMPONENT(FireDebrisScript);
ENGINE_REGISTER_COMPONENT(FrostDebrisScript);
ENGINE_REGISTER_COMPONENT(LightDebrisScript);
ENGINE_REGISTER_COMPONENT(ShadowDebrisScript);
ENGINE_REGISTER_COMPONENT(FireStoneScript);
ENGINE_REGISTER_COMPONENT(FrostStoneScript);
ENGINE_REGISTER_COMPONENT(LightStoneScript);
ENGINE_REGISTER_COMPONENT(ShadowStoneScript);
