/*
 * Bullets that act at the moment they touch a target: ActiveEffect gets what was struck, does the
 * bullet's special work and returns the time the hit takes. Most spawn an effect, hand it the
 * bullet's P numbers and then call Run, whose result or a fixed number becomes that time. Bullets
 * that strike with an attack of their own build it with GetAttackModel and send it through
 * DealOwn, while the burn and the single crystal give their buff directly through the battle
 * manager. The two crystal bullets act later, in a callback that runs when the crystal touches an
 * enemy.
 */
#include "Item/Bullet/Normal/NormalHitBullets.h"

#include "Buff/StatusBuffs.h"
#include "Common/FromTemplate.h"
#include "Common/GameNumbers.h"
#include "Effect/BulletEffects.h"
#include "Effect/FireBulletEffects.h"
#include "Item/Bullet/Epic/EpicEventBullets.h"
#include "Model/Battle/BattleServices.h"
#include "Model/Buff/BuffBase.h"
#include "Model/Life/EnemyBase.h"
#include "Model/Life/PlayerBase.h"
#include "engine/core/Fields.h"
#include "engine/core/Registry.h"

const ContentTable<ContentShape>& NormalHitBulletRows() {
    // Built on the first call and kept from then on, so the returned reference stays valid for
    // every caller.
    static const ContentTable<ContentShape> rows = {
        {"DemonSlayer", {}},
        {"DemonSpike", {}},
        {"DoubleIceCrystal", {}},
        {"FireBullet", {}},
        {"FireRing", {}},
        {"FlameFragment", {}},
        {"FlashBall", {}},
        {"IceCrystal", {}},
        {"IronHammer", {}},
        {"Kukri", {}},
        {"MeteDebris", {}},
        {"RollingStone", {}},
        {"ShadowBolt", {}},
        {"SilverArrowHead", {}},
        {"StoneHammer", {}},
    };
    return rows;
}

namespace {
// An attack of the bullet's own that its enchants see before it goes through the pipeline.
void DealOwn(BulletBase* bullet, ILife* target, AttackModelPtr attack) {
    // Without a battle or a target the attack is dropped whole, and the enchants do not see it
    // either.
    if (!bullet->BATTLE_MANAGER || !target) return;
    bullet->EnchantOnHit(attack, target, nullptr, false);
    bullet->BATTLE_MANAGER->HitLife(target, attack, nullptr);
}

// Reads life without a check, so the caller must rule out null first, as DemonSlayer does. An
// electric buff whose stacks are down to 0 does not count.
bool IsElectrified(ILife* life) {
    for (const auto& b : life->Buffs)
        if (auto* elec = dynamic_cast<ElecBuffScript*>(b.get()); elec && elec->Stack > 0) return true;
    return false;
}

// The names the templates give the effect field.
constexpr char kPrefab[] = "prefab";
// These are named arrays because a string literal cannot be a template argument. The text is the
// key Fields reads, so it has to match the templates letter for letter.
constexpr char kEffectPrefab[] = "effectPrefab";
constexpr char kHitPrefab[] = "hitPrefab";

// Effect bullets: one effect on the touched target, whose time is the hit's.
template <class E, const char* Field = kPrefab>
class EffectBullet : public NormalHitBullet {
public:
    // Whatever key Field names, the member is prefab, so derived bullets read the same even when
    // their templates spell it effectPrefab or hitPrefab.
    engine::Ref<E> prefab;
    void Fields(engine::FieldVisitor& v) override {
        NormalHitBullet::Fields(v);
        v.Required(Field, prefab);
    }
};

class DemonSpikeBulletScript : public EffectBullet<DemonSpikeEffectScript> {
    float ActiveEffect(ILife* target) override {
        auto* e = SpawnEffect(prefab, target);
        // The numbers go in before Run, so that the effect has them when it starts; the bullets
        // below keep the same order.
        e->setDmg(ParamTag1(), ParamTag2());
        return e->Run(0);
    }
};

class FireRingBulletScript : public EffectBullet<FireRingEffectScript> {
    float ActiveEffect(ILife* target) override {
        auto* e = SpawnEffect(prefab, target);
        e->setDmg(ParamTag1());
        return e->Run(0);
    }
};

class FlameFragmentBulletScript : public EffectBullet<FlameFragmentEffectScript, kEffectPrefab> {
    float ActiveEffect(ILife* target) override {
        auto* e = SpawnEffect(prefab, target);
        // P1 is a number of targets here, not damage.
        e->SetTargetNum(ParamTag1());
        return e->Run(0);
    }
};

class FlashBallBulletScript : public EffectBullet<FlashBallEffectScript, kEffectPrefab> {
    float ActiveEffect(ILife* target) override {
        auto* e = SpawnEffect(prefab, target);
        e->setDmg(ParamTag1());
        e->Run(0);
        // Run's own time is dropped: the hit takes half a second however long the flash lasts.
        return 0.5f;
    }
};

class IronHammerBulletScript : public EffectBullet<IronHammerEffectScript, kHitPrefab> {
    float ActiveEffect(ILife* target) override { return SpawnEffect(prefab, target)->Run(0); }
};

class KukriBulletScript : public EffectBullet<KukriEffectScript, kHitPrefab> {
    float ActiveEffect(ILife* target) override {
        auto* e = SpawnEffect(prefab, target);
        e->SetDmg(ParamTag1());
        return e->Run(0);
    }
};

class RollingStoneBulletScript : public EffectBullet<RollingStoneEffectScript, kHitPrefab> {
    float ActiveEffect(ILife* target) override {
        auto* e = SpawnEffect(prefab, target);
        e->setDmg(ParamTag1());
        return e->Run(0);
    }
};

// Mud damage of the player's shield / P1 x P2, in float left to right; a P1 of 0 gives 0.
class StoneHammerBulletScript : public EffectBullet<StoneHammerEffectScript> {
    float ActiveEffect(ILife* target) override {
        const PlayerBase* player = BATTLE_MANAGER ? BATTLE_MANAGER->CurrentPlayer() : nullptr;
        // With no battle or no player the shield counts as 0; the effect still runs, with no
        // damage to deal.
        const int shield = player ? player->Shield : 0;
        // A shield of 25 with P1 10 and P2 4 gives 2.5 x 4 = 10; whole-number division would lose
        // the half and give 8. The test for 0 keeps the division from running with a zero divisor.
        const int damage = ParamTag1() == 0
                               ? 0
                               : GameNumbers::ToInt(static_cast<float>(shield) / static_cast<float>(ParamTag1()) *
                                                    static_cast<float>(ParamTag2()));
        auto* e = SpawnEffect(prefab, target);
        e->setDmg(damage);
        return e->Run(0);
    }
};

// An extra thunder attack, stronger on an electrified target; it keeps the one-cell push.
class DemonSlayerBulletScript : public EffectBullet<engine::GameObject, kEffectPrefab> {
    float ActiveEffect(ILife* target) override {
        if (!target) return 0.5f;
        ShowVisual(prefab, target->CenterPos(), 2.f);
        auto attack = GetAttackModel(target, false);
        attack->Damage = ParamTag1();
        attack->AttackType = ElementTypeEnum::Thunder;
        // Judged before the attack is dealt, so a buff this attack brings cannot raise its own
        // damage. With P1 10 and P2 5, an electrified target takes 15 and any other 10, before
        // enchants.
        if (IsElectrified(target)) attack->Damage += ParamTag2();
        DealOwn(this, target, attack);
        return 0.5f;
    }
};

// The crystal bullets: the crystal's template and the frozen buff its touch gives.
class CrystalBullet : public EffectBullet<IceCrystalEffectNewScript> {
public:
    engine::Ref<BuffBase> buffPrefab;
    void Fields(engine::FieldVisitor& v) override {
        EffectBullet::Fields(v);
        v("buffPrefab", buffPrefab);
    }

protected:
    // The template may leave buffPrefab out; the buff named Frozen then stands in for it.
    BuffBase* Frozen() const { return BuffOr(buffPrefab, CodeName("Frozen")); }
};

// Two crystals on random enemies, each an attack of the bullet with frozen stacks; the frozen
// wands of the pool add power whenever the repeat count is asked.
class DoubleIceCrystalBulletScript : public CrystalBullet {
public:
    // Set by OnGetRepeatTimes and read by ActiveEffect; until the repeat count has been asked for,
    // the crystals get no wand bonus.
    int frozenWandDmg = 0;
    int OnGetRepeatTimes() override {
        // The sum is replaced on each call while the power adds up: with wands worth 3, two calls
        // leave frozenWandDmg at 3 but add 3 power twice.
        frozenWandDmg = PoolParamTag1Sum<FrozenWandBulletScript>(BATTLE_MANAGER.get());
        AddPower(frozenWandDmg);
        return 2;
    }
    float ActiveEffect(ILife*) override {
        if (!BATTLE_MANAGER) return 0;
        // The struck target is ignored; each run draws its own enemy, and with none to draw the
        // hit takes no time.
        const auto drawn = BATTLE_MANAGER->GetRandomCanOperateEnemy(1);
        if (drawn.empty() || !drawn.front()) return 0;
        auto* e = SpawnEffect(prefab, drawn.front());
        engine::Ref<DoubleIceCrystalBulletScript> self(this);
        // Fixed at launch, so a later change of the wand sum does not reach a crystal already on
        // its way. P1 6 with wands worth 3 makes 9.
        const int damage = ParamTag1() + frozenWandDmg;
        const int stacks = ParamTag2();
        e->SetHitAction([self, damage, stacks](EnemyBase* enemy, EffectBase* crystal) {
            // The touch comes after ActiveEffect has returned, so the bullet and the battle are
            // checked again here.
            if (!self || !enemy || !self->BATTLE_MANAGER) return;
            auto attack = self->GetAttackModel(enemy, false);
            attack->HitBack = HitBackEnum::None;
            attack->Damage = damage;
            // Names the crystal as the source, which lets attack listeners tell what kind of
            // effect struck.
            attack->EffectSource = crystal;
            BuffBase* frozen = self->Frozen();
            // One entry per stack: P2 of 2 lists the buff twice. Without a frozen buff the attack
            // keeps its damage alone.
            for (int i = 0; i < stacks && frozen; ++i) attack->Buffs->emplace_back(frozen);
            DealOwn(self.get(), enemy, attack);
        });
        return e->Run(0);
    }
};

// P1 burn stacks on the target.
class FireBulletScript : public NormalHitBullet {
public:
    engine::Ref<BuffBase> buffPrefab;
    engine::Ref<engine::GameObject> hitPrefab;
    void Fields(engine::FieldVisitor& v) override {
        NormalHitBullet::Fields(v);
        v("buffPrefab", buffPrefab);
        v("hitPrefab", hitPrefab);
    }
    float ActiveEffect(ILife* target) override {
        if (!target || !BATTLE_MANAGER) return 0;
        BATTLE_MANAGER->AddBuff(target, BuffOr(buffPrefab, CodeName("Burn")), ParamTag1());
        const engine::Vector3 at = target->transform()->position();
        // Shown at the target's x and the height of its centre, with z flattened to 0.
        ShowVisual(hitPrefab, {at.x, target->GetCenterY(), 0}, 2.f);
        return 0;
    }
};

// A crystal on the target whose touch freezes every enemy it reaches by P1, without damage.
class IceCrystalBulletScript : public CrystalBullet {
    float ActiveEffect(ILife* target) override {
        auto* e = SpawnEffect(prefab, target);
        engine::Ref<IceCrystalBulletScript> self(this);
        const int stacks = ParamTag1();
        e->SetHitAction([self, stacks](EnemyBase* enemy, EffectBase*) {
            // The buff goes straight to the enemy with no attack model, so DealOwn and the
            // enchants' hit step play no part.
            if (self && self->BATTLE_MANAGER) self->BATTLE_MANAGER->AddBuff(enemy, self->Frozen(), stacks);
        });
        return e->Run(0);
    }
};

// Its plain hit pushes five cells beyond the usual one.
class SilverArrowHeadBulletScript : public EffectBullet<engine::GameObject, kHitPrefab> {
    float ActiveEffect(ILife* target) override {
        if (target) ShowVisual(prefab, {target->transform()->position().x, 0, 0}, 2.f);
        return 0.25f;
    }
    AttackModelPtr GetAttackModel(ILife* target, bool isBasicDmg) override {
        auto attack = NormalHitBullet::GetAttackModel(target, isBasicDmg);
        // Applies to every attack model built for this bullet, basic or not, and replaces any
        // extra push the base has set.
        attack->ExtraHitBack = 5;
        return attack;
    }
};
}  // namespace

void MeteDebrisBulletScript::Fields(engine::FieldVisitor& v) {
    NormalHitBullet::Fields(v);
    v.Required("prefab", prefab);
}

// The enemy is drawn before the plain hit lands, so a target it kills can still be struck.
float MeteDebrisBulletScript::ActiveEffect(ILife*) {
    // Every path returns 0.4, so the hit keeps the same pace whether or not debris falls.
    if (!BATTLE_MANAGER) return 0.4f;
    const auto drawn = BATTLE_MANAGER->GetRandomCanOperateEnemy(1);
    if (drawn.empty() || !drawn.front()) return 0.4f;
    auto* e = SpawnEffect(prefab, drawn.front());
    e->setDmg(ParamTag1());
    e->Run(0);
    return 0.4f;
}

void ShadowBoltBulletScript::Fields(engine::FieldVisitor& v) {
    NormalHitBullet::Fields(v);
    v.Required("prefab", prefab);
}

float ShadowBoltBulletScript::ActiveEffect(ILife* target) {
    auto* e = SpawnEffect(prefab, target);
    e->setDmg(ParamTag1(), ParamTag2());
    // Drawn from the game stream, not the cosmetic one, so removing or moving this draw shifts the
    // results of later game draws.
    return e->Run(BattleServices::GameStreamOf(BATTLE_MANAGER.get()).Range(0.f, 0.3f));
}

// Each key in the table at the top has its component registered here; a new bullet needs both
// entries.
ENGINE_REGISTER_COMPONENT(DemonSlayerBulletScript);
ENGINE_REGISTER_COMPONENT(DemonSpikeBulletScript);
ENGINE_REGISTER_COMPONENT(DoubleIceCrystalBulletScript);
ENGINE_REGISTER_COMPONENT(FireBulletScript);
ENGINE_REGISTER_COMPONENT(FireRingBulletScript);
ENGINE_REGISTER_COMPONENT(FlameFragmentBulletScript);
ENGINE_REGISTER_COMPONENT(FlashBallBulletScript);
ENGINE_REGISTER_COMPONENT(IceCrystalBulletScript);
ENGINE_REGISTER_COMPONENT(IronHammerBulletScript);
ENGINE_REGISTER_COMPONENT(KukriBulletScript);
ENGINE_REGISTER_COMPONENT(MeteDebrisBulletScript);
ENGINE_REGISTER_COMPONENT(RollingStoneBulletScript);
ENGINE_REGISTER_COMPONENT(ShadowBoltBulletScript);
ENGINE_REGISTER_COMPONENT(SilverArrowHeadBulletScript);
ENGINE_REGISTER_COMPONENT(StoneHammerBulletScript);
