/*
 * Carries out a gem's single action in the magazine: the shared base marks the gem as leaving,
 * strengthens the first target it is given, then deletes the gem from its slot. What it gives
 * comes from two virtual hooks, so a concrete class supplies little more than an enchant reference
 * filled from its template fields. The macro at the end defines and registers one class for a kind
 * and quality.
 */
#include "Item/Bullet/GemBullets.h"

#include "Data/Local.h"
#include "Enchant/Enchants.h"
#include "Model/Battle/BattleServices.h"
#include "Model/ContentTable.h"
#include "engine/core/Fields.h"
#include "engine/core/Registry.h"

void GemBulletScript::OnParamInit(int& p1, int& p2, int& p3) {
    p1 = p2 = p3 = 0;
    RequireBalanceRows(false);
}

void GemBulletScript::onInitData(int& damage, int& hp, int& countdown) {
    damage = 0;
    hp = 1;
    // The first parameter has to be loaded before this runs; a value of 3 starts the gem at a
    // countdown of 3.
    countdown = ParamTag1();
}

float GemBulletScript::OnRunCountDown(const std::vector<BulletBase*>& targets) {
    // Searches and later countdowns of this step pass over a gem that has acted.
    WaitRemove = BulletRemoveType::All;
    // With no target the gem gives nothing, yet it is still deleted below.
    if (BulletBase* target = targets.empty() ? nullptr : targets.front()) {
        const int power = GrantedPower();
        target->AddTemplateEnchant(GrantedEnchant(), ParamTag2());
        // The same amount goes to the instance and to its template: with a granted power of 5,
        // each receives 5.
        target->AddPower(power);
        target->AddTemplatePower(power);
    }
    // Comes after the grants, which still read this gem's parameters; the return value needs no
    // member.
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
        // Names BulletBase directly, so a Fields override added to GemBulletScript would be
        // skipped here.
        BulletBase::Fields(v);
        v.Required("enchantPrefab", enchantPrefab);
    }
    EnchantBase* GrantedEnchant() const override { return enchantPrefab.get(); }
};

}  // namespace

// GEM_BULLET(Topaz, Rare, Luck) defines TopazRareBulletScript on GemOf<LuckEnchantScript> and
// registers it; the caller's semicolon ends the registration.
#define GEM_BULLET(KindName, QualityName, EnchantKey)                                     \
    class KindName##QualityName##BulletScript : public GemOf<EnchantKey##EnchantScript> {}; \
    ENGINE_REGISTER_COMPONENT(KindName##QualityName##BulletScript)

// The normal ruby hands on its countdown parameter as its power.
class RubyNormalBulletScript : public GemOf<BoosterEnchantScript> {
    // With a first parameter of 4 the gem counts down from 4 and grants 4 power; the third
    // parameter plays no part in the grant.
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
// Ruby has no Normal entry here because that class is written out above, and a second definition
// would not compile.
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
