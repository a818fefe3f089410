#include "Item/Bullet/GemBullets.h"

#include <array>

#include "Data/Local.h"
#include "Enchant/Enchants.h"
#include "Model/Battle/BattleServices.h"
#include "Model/ContentTable.h"
#include "engine/core/Fields.h"
#include "engine/core/Registry.h"

namespace {

// Stacks and damage of a kind, by quality: Normal, Rare, Epic, Legendary.
struct GemKind {
    std::string_view Kind;
    std::array<int, 4> Stacks;
    std::array<int, 4> Damage;
};

constexpr std::array<int, 4> kRising{1, 2, 4, 8};
constexpr std::array<int, 4> kFlat{1, 1, 1, 1};
constexpr std::array<int, 4> kStacks{2, 5, 8, 10};

constexpr GemKind kGemKinds[] = {
    {"Amethyst", kStacks, kFlat},
    {"BlueGem", kStacks, kRising},
    {"BrownRuby", {2, 2, 8, 10}, kFlat},
    {"Ruby", kStacks, kRising},
    {"Sapphire", kStacks, kFlat},
    {"Topaz", kStacks, kRising},
    {"WhiteRuby", kStacks, kFlat},
    {"FireRune", kStacks, kRising},
    {"IceRune", kStacks, kRising},
    {"LightRune", kStacks, kRising},
    {"StoneRune", kStacks, kRising},
    {"ThunderRune", kStacks, kRising},
    {"WindRune", kStacks, kRising},
};

const GemKind& KindOf(std::string_view kind) {
    for (const GemKind& k : kGemKinds)
        if (k.Kind == kind) return k;
    static constexpr GemKind none{"", {}, {}};
    return none;
}

size_t QualityIndex(ItemQualityEnum quality) {
    const int q = static_cast<int>(quality) - static_cast<int>(ItemQualityEnum::Normal);
    return q >= 0 && q < 4 ? static_cast<size_t>(q) : 0;
}

}  // namespace

void GemBulletScript::OnParamInit(int& p1, int& p2, int& p3) {
    p1 = 1;
    p2 = KindOf(Kind()).Stacks[QualityIndex(Quality())];
    p3 = 1;
}

void GemBulletScript::onInitData(int& damage, int& hp, int& countdown) {
    damage = KindOf(Kind()).Damage[QualityIndex(Quality())];
    hp = 1;
    countdown = ParamTag1();
}

float GemBulletScript::OnRunCountDown(const std::vector<BulletBase*>& targets) {
    // Searches and later countdowns of this step pass over a gem that has acted.
    WaitRemove = BulletRemoveType::All;
    if (BulletBase* target = targets.empty() ? nullptr : targets.front()) {
        const int power = GrantedPower();
        target->AddTemplateEnchant(GrantedEnchant(), ParamTag2());
        target->AddPower(power);
        target->AddTemplatePower(power);
    }
    if (BATTLE_MANAGER) BATTLE_MANAGER->DeleteBullet(MagazineIndex, false, true);
    return 0.1f;
}

std::string GemBulletScript::GetInfo(bool) {
    return FillInfo(Local::GetItemLocal(itemKey, true),
                            {std::to_string(ParamTag1()), std::to_string(ParamTag2()), std::to_string(ParamTag3())});
}

namespace {

// One class per kind and quality; they differ only by their row and the enchant they hand on.
template <class Enchant>
class GemOf : public GemBulletScript {
public:
    engine::Ref<Enchant> enchantPrefab;
    void Fields(engine::FieldVisitor& v) override {
        BulletBase::Fields(v);
        v.Required("enchantPrefab", enchantPrefab);
    }
    EnchantBase* GrantedEnchant() const override { return enchantPrefab.get(); }
};

}  // namespace

#define GEM_BULLET(KindName, QualityName, EnchantKey)                                               \
    class KindName##QualityName##BulletScript : public GemOf<EnchantKey##EnchantScript> {           \
        std::string_view Kind() const override { return #KindName; }                               \
        ItemQualityEnum Quality() const override { return ItemQualityEnum::QualityName; }          \
    };                                                                                              \
    ENGINE_REGISTER_COMPONENT(KindName##QualityName##BulletScript)

// The normal ruby hands on its countdown parameter as its power.
class RubyNormalBulletScript : public GemOf<BoosterEnchantScript> {
    std::string_view Kind() const override { return "Ruby"; }
    ItemQualityEnum Quality() const override { return ItemQualityEnum::Normal; }
    int GrantedPower() const override { return ParamTag1(); }
};
ENGINE_REGISTER_COMPONENT(RubyNormalBulletScript);

GEM_BULLET(Amethyst, Normal, Derive);
GEM_BULLET(Amethyst, Rare, Derive);
GEM_BULLET(Amethyst, Epic, Derive);
GEM_BULLET(Amethyst, Legendary, Derive);
GEM_BULLET(BlueGem, Normal, FasterFire);
GEM_BULLET(BlueGem, Rare, FasterFire);
GEM_BULLET(BlueGem, Epic, FasterFire);
GEM_BULLET(BlueGem, Legendary, FasterFire);
GEM_BULLET(BrownRuby, Normal, LaterFire);
GEM_BULLET(BrownRuby, Rare, LaterFire);
GEM_BULLET(BrownRuby, Epic, LaterFire);
GEM_BULLET(BrownRuby, Legendary, LaterFire);
GEM_BULLET(Ruby, Rare, Booster);
GEM_BULLET(Ruby, Epic, Booster);
GEM_BULLET(Ruby, Legendary, Booster);
GEM_BULLET(Sapphire, Normal, Pierce);
GEM_BULLET(Sapphire, Rare, Pierce);
GEM_BULLET(Sapphire, Epic, Pierce);
GEM_BULLET(Sapphire, Legendary, Pierce);
GEM_BULLET(Topaz, Normal, Luck);
GEM_BULLET(Topaz, Rare, Luck);
GEM_BULLET(Topaz, Epic, Luck);
GEM_BULLET(Topaz, Legendary, Luck);
GEM_BULLET(WhiteRuby, Normal, Impact);
GEM_BULLET(WhiteRuby, Rare, Impact);
GEM_BULLET(WhiteRuby, Epic, Impact);
GEM_BULLET(WhiteRuby, Legendary, Impact);
GEM_BULLET(FireRune, Normal, Spatter);
GEM_BULLET(FireRune, Rare, Spatter);
GEM_BULLET(FireRune, Epic, Spatter);
GEM_BULLET(FireRune, Legendary, Spatter);
GEM_BULLET(IceRune, Normal, Spike);
GEM_BULLET(IceRune, Rare, Spike);
GEM_BULLET(IceRune, Epic, Spike);
GEM_BULLET(IceRune, Legendary, Spike);
GEM_BULLET(LightRune, Normal, NewLuck);
GEM_BULLET(LightRune, Rare, NewLuck);
GEM_BULLET(LightRune, Epic, NewLuck);
GEM_BULLET(LightRune, Legendary, NewLuck);
GEM_BULLET(StoneRune, Normal, Injection);
GEM_BULLET(StoneRune, Rare, Injection);
GEM_BULLET(StoneRune, Epic, Injection);
GEM_BULLET(StoneRune, Legendary, Injection);
GEM_BULLET(ThunderRune, Normal, Critical);
GEM_BULLET(ThunderRune, Rare, Critical);
GEM_BULLET(ThunderRune, Epic, Critical);
GEM_BULLET(ThunderRune, Legendary, Critical);
GEM_BULLET(WindRune, Normal, Slash);
GEM_BULLET(WindRune, Rare, Slash);
GEM_BULLET(WindRune, Epic, Slash);
GEM_BULLET(WindRune, Legendary, Slash);
