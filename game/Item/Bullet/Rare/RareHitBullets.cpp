/*
 * Carries out what these bullets do when a fired instance hits: ActiveEffect turns the row's P
 * numbers into damage, stacks, chances or pets and returns a time in seconds. Damage takes one of
 * two paths. Either a spawned effect is given its numbers and then started with Run, or an attack
 * model is built here and handed to BulletActs::DealOwn. Prefabs and buffs come in through Fields,
 * which has to run before the first hit. Some bullets act on the touched target, while others draw
 * their own or go through the whole enemy list.
 */
#include "Item/Bullet/Rare/RareHitBullets.h"

#include "Common/GameNumbers.h"
#include "Effect/BulletEffects.h"
#include "Effect/DarkBulletEffects.h"
#include "Effect/FireBulletEffects.h"
#include "Effect/LightBulletEffects.h"
#include "Effect/MudBulletEffects.h"
#include "Effect/OlderBulletEffects.h"
#include "Effect/ThunderBulletEffects.h"
#include "Effect/WindBulletEffects.h"
#include "Enchant/Enchants.h"
#include "Item/Bullet/BulletActs.h"
#include "Item/Bullet/Epic/EpicEventBullets.h"
#include "Life/Pet/AreaPets.h"
#include "Life/Pet/HuntingPets.h"
#include "Model/Battle/BattleServices.h"
#include "Model/Buff/BuffBase.h"
#include "Model/Life/EnemyBase.h"
#include "Model/Life/PlayerBase.h"
#include "Model/Life/PortalBase.h"
#include "engine/core/Fields.h"
#include "engine/core/Registry.h"

const ContentTable<ContentShape>& RareHitBulletRows() {
    // Built once, on the first call; later calls return the same table.
    static const ContentTable<ContentShape> rows = {
        {"BatWing", {}},
        {"DestroyRay", {}},
        {"DragonBreath", {}},
        {"ElecClaw", {}},
        {"FireSnake", {}},
        {"FireStoneBullet", {}},
        {"FrostWind", {}},
        {"IceBow", {}},
        {"Javelin", {}},
        {"MoonFire", {}},
        {"RedFlash", {}},
        {"SnowflakeGear", {}},
        {"TripIceCrystal", {}},
        {"WindGasTank", {}},
    };
    return rows;
}

void FireSnakeBulletScript::Fields(engine::FieldVisitor& v) {
    RareHitBullet::Fields(v);
    v.Required("prefab", prefab);
}

float FireSnakeBulletScript::ActiveEffect(ILife* target) {
    auto* e = SpawnEffect(prefab, target);
    // The stacks are set between spawning and Run, so the effect has them when it starts. The time
    // returned is the effect's own.
    e->stack = ParamTag1();
    return e->Run(0);
}

void BatWingBulletScript::Fields(engine::FieldVisitor& v) {
    RareHitBullet::Fields(v);
    v.Required("prefab", prefab);
}

float BatWingBulletScript::ActiveEffect(ILife* target) {
    auto* e = SpawnEffect(prefab, target);
    // Both numbers have to be in place before Run.
    e->setDmg(ParamTag1(), ParamTag2());
    return e->Run(0);
}

void MoonFireBulletScript::Fields(engine::FieldVisitor& v) {
    RareHitBullet::Fields(v);
    v.Required("prefab", prefab);
}

// The touched target is ignored and one enemy is drawn instead. The result is 0.4 seconds with or
// without a strike, and the effect's own time is dropped.
float MoonFireBulletScript::ActiveEffect(ILife*) {
    if (!BATTLE_MANAGER) return 0.4f;
    // This overload returns a list, so both an empty list and a null first entry have to be ruled
    // out.
    const auto drawn = BATTLE_MANAGER->GetRandomCanOperateEnemy(1);
    if (drawn.empty() || !drawn.front()) return 0.4f;
    auto* e = SpawnEffect(prefab, drawn.front());
    e->setDmg(ParamTag1(), ParamTag2());
    e->Run(0);
    return 0.4f;
}

void RedFlashBulletScript::Fields(engine::FieldVisitor& v) {
    RareHitBullet::Fields(v);
    v.Required("effectPrefab", effectPrefab);
}

float RedFlashBulletScript::ActiveEffect(ILife*) {
    if (!BATTLE_MANAGER) return 0;
    // P3 replaces P1 and is not added to it: with P1 of 20 and P3 of 50, a critical enchant makes
    // the chance 50. The enchants are read from the template, not from this copy, and without a
    // template P1 stands.
    int chance = ParamTag1();
    if (BulletBase* holder = Template.get())
        for (const auto& e : holder->Enchants)
            if (dynamic_cast<CriticalEnchantScript*>(e.get())) {
                // One critical enchant is enough; a second would not raise the chance further.
                chance = ParamTag3();
                break;
            }
    // The roll comes before the target is drawn, so a failed roll uses no draw for a target. The
    // times differ by outcome: 0 for a failed roll, 0.1 without an enemy, 0.5 for a strike.
    if (!Chance(chance)) return 0;
    EnemyBase* target = BATTLE_MANAGER->GetRandomCanOperateEnemy(nullptr);
    if (!target) return 0.1f;
    auto* e = SpawnEffect(effectPrefab, target);
    e->setDmg(ParamTag2());
    e->Run(0);
    return 0.5f;
}

namespace {
// A destroy ray on the touched enemy of P1, and P2 more for every weak stack on the field.
class DestroyRayBulletScript : public RareHitBullet {
public:
    engine::Ref<DestroyRayEffectScript> prefab;
    engine::Ref<BuffBase> buff;
    void Fields(engine::FieldVisitor& v) override {
        RareHitBullet::Fields(v);
        v.Required("prefab", prefab);
        v("buff", buff);
    }
    float ActiveEffect(ILife* target) override {
        // Stacks are summed over the living enemies and the player. With P1 of 10, P2 of 3,
        // enemies carrying 2 and 1 stacks and a player carrying 1, the ray deals 10 + 4 x 3 = 22.
        int damage = ParamTag1();
        // The buff serves only as a key for counting and is not applied. If neither the field nor
        // the name gives one, the ray keeps plain P1.
        const BuffBase* weak = BuffOr(buff, CodeName("Weak"));
        if (BATTLE_MANAGER && weak) {
            for (EnemyBase* e : BATTLE_MANAGER->EnemyList())
                if (e && !e->IsDead) damage += e->CheckBuffStack(weak->buffKey) * ParamTag2();
            // Weak stacks on the player strengthen the ray just as those on enemies do.
            if (PlayerBase* player = BATTLE_MANAGER->CurrentPlayer()) damage += player->CheckBuffStack(weak->buffKey) * ParamTag2();
        }
        auto* e = SpawnEffect(prefab, target);
        e->setDmg(damage);
        return e->Run(0);
    }
};

// P2 thunder strikes of P1 on every enemy that carries any buff, the touched one too.
class ElecClawBulletScript : public RareHitBullet {
public:
    engine::Ref<engine::GameObject> effectPrefab;
    void Fields(engine::FieldVisitor& v) override {
        RareHitBullet::Fields(v);
        v("effectPrefab", effectPrefab);
    }
    float ActiveEffect(ILife*) override {
        if (!BATTLE_MANAGER) return 0.1f;
        // This is a copy of the list, so the loop keeps its footing if a strike changes the
        // manager's own list.
        const auto enemies = BATTLE_MANAGER->EnemyList();
        if (enemies.empty()) return 0.1f;
        // The scatter of the visuals draws from the Cosmetic stream, so it does not shift the
        // random results of the fight.
        engine::Random& looks = BATTLE_MANAGER->Streams.Cosmetic;
        for (EnemyBase* enemy : enemies) {
            // A dead enemy still in the list is struck too.
            if (!enemy || enemy->Buffs.empty()) continue;
            for (int i = 0; i < ParamTag2(); ++i) {
                // Each strike gets its own model. With P1 of 4, P2 of 2 and three enemies carrying
                // buffs, six separate attacks of 4 are dealt.
                auto attack = GetAttackModel(enemy, false);
                attack->Damage = ParamTag1();
                attack->AttackType = ElementTypeEnum::Thunder;
                attack->HitBack = HitBackEnum::None;
                BulletActs::DealOwn(this, enemy, attack);
                engine::Vector3 at = enemy->CenterPos();
                // Only the visual is moved, by up to 0.2 on each axis, so that repeated strikes do
                // not cover each other exactly.
                at.x += looks.Range(-0.2f, 0.2f);
                at.y += looks.Range(-0.2f, 0.2f);
                ShowVisual(effectPrefab, at, 1.f, static_cast<float>(looks.Range(0, 360)));
            }
        }
        return 0.2f;
    }
};

// Three crystals, each on its own random enemy at its own moment, of P1 damage and P2 frozen
// stacks; the frozen wands of the pool add power whenever the repeat count is asked.
class TripIceCrystalBulletScript : public RareHitBullet {
public:
    engine::Ref<IceCrystalEffectNewScript> prefab;
    engine::Ref<BuffBase> buffPrefab;
    // Carries the wands' sum from OnGetRepeatTimes to ActiveEffect; it stays 0 until the repeat
    // count has been asked.
    int frozenWandDmg = 0;
    void Fields(engine::FieldVisitor& v) override {
        RareHitBullet::Fields(v);
        v.Required("prefab", prefab);
        v("buffPrefab", buffPrefab);
    }
    int OnGetRepeatTimes() override {
        // The sum is taken afresh and replaces the earlier one, so wands gained or lost count from
        // the next call. Two wands with P1 of 2 and 3 give 5.
        frozenWandDmg = PoolParamTag1Sum<FrozenWandBulletScript>(BATTLE_MANAGER.get());
        AddPower(frozenWandDmg);
        // The three crystals come from this count: one call of ActiveEffect launches a single
        // crystal and draws its own enemy, so the same enemy can be drawn again.
        return 3;
    }
    float ActiveEffect(ILife*) override {
        if (!BATTLE_MANAGER) return 0;
        EnemyBase* target = BATTLE_MANAGER->GetRandomCanOperateEnemy(nullptr);
        if (!target) return 0;
        auto* e = SpawnEffect(prefab, target);
        // The hit can come after this method has returned, so the action captures a Ref to the
        // bullet and not a bare pointer, and tests it before use.
        engine::Ref<TripIceCrystalBulletScript> self(this);
        // Damage and stacks are fixed at launch and captured by value; a change to the row or the
        // wands while the crystal is on its way does not affect it.
        const int damage = ParamTag1() + frozenWandDmg;
        const int stacks = ParamTag2();
        // The action has to be set before Run, which may start the crystal without delay.
        e->SetHitAction([self, damage, stacks](EnemyBase* enemy, EffectBase* crystal) {
            if (!self || !enemy || !self->BATTLE_MANAGER) return;
            auto attack = self->GetAttackModel(enemy, false);
            attack->HitBack = HitBackEnum::None;
            attack->Damage = damage;
            attack->EffectSource = crystal;
            BuffBase* frozen = self->BuffOr(self->buffPrefab, CodeName("Frozen"));
            // One list entry is one stack, so P2 of 3 adds the same buff three times. If no frozen
            // buff is found, the damage is still dealt without stacks.
            for (int i = 0; i < stacks && frozen; ++i) attack->Buffs->emplace_back(frozen);
            BulletActs::DealOwn(self.get(), enemy, attack);
        });
        // The delay of up to half a second settles when the damage lands, so it draws from the
        // Game stream. It is the same Run argument that other bullets here leave at 0.
        return e->Run(BATTLE_MANAGER->Streams.Game.Range(0.f, 0.5f));
    }
};

// A hit that is one effect on the touched target with the bullet's numbers; the seconds it takes.
template <class E>
class EffectHitBullet : public RareHitBullet {
public:
    engine::Ref<E> effect;
    void Fields(engine::FieldVisitor& v) override {
        RareHitBullet::Fields(v);
        // The name comes from the derived class, because templates do not all call this field the
        // same. Changing a returned string cuts the bullet off from its template data.
        v.Required(EffectField(), effect);
    }
    float ActiveEffect(ILife* target) override {
        E* e = SpawnEffect(effect, target);
        // The derived class fills in its numbers after the spawn and before Run; a new bullet of
        // this kind needs only its two overrides and its registration.
        SetNumbers(*e);
        return e->Run(0);
    }

protected:
    // The template's name for the effect field.
    virtual const char* EffectField() const = 0;
    virtual void SetNumbers(E& e) = 0;
};

// A dragon breath of P1 fire damage that carries P2 burn.
class DragonBreathBulletScript : public EffectHitBullet<DragonBreathEffectScript> {
    const char* EffectField() const override { return "effectPrefab"; }
    void SetNumbers(DragonBreathEffectScript& e) override { e.setDmg(ParamTag1(), ParamTag2()); }
};

// A fire stone that falls for P1 mud damage on the touched enemy.
class FireStoneBulletScript : public EffectHitBullet<FireStoneEffectScript> {
    const char* EffectField() const override { return "hitPrefab"; }
    // This effect takes its damage through a plain field, not a setter.
    void SetNumbers(FireStoneEffectScript& e) override { e.mudDMg = ParamTag1(); }
};

// An icy wind of P1 frozen stacks and P2 ice damage.
class FrostWindScript : public EffectHitBullet<IceWindEffectScript> {
    const char* EffectField() const override { return "effectPrefab"; }
    // Stacks come first and damage second, the reverse of the dragon breath above; swapping them
    // would still compile.
    void SetNumbers(IceWindEffectScript& e) override { e.SetDmg(ParamTag1(), ParamTag2()); }
};

// A gas cloud that adds P1 stacks to every buff of each enemy it reaches.
class WindGasTankBulletScript : public EffectHitBullet<WindGasTankffectScript> {
    const char* EffectField() const override { return "hitPrefab"; }
    void SetNumbers(WindGasTankffectScript& e) override { e.SetDmg(ParamTag1()); }
};

// P1 ice-bow pets a hit; the roster decides what happens past its limit.
class IceBowBulletScript : public RareHitBullet {
public:
    engine::Ref<IceBowScript> prefab;
    void Fields(engine::FieldVisitor& v) override {
        RareHitBullet::Fields(v);
        v.Required("prefab", prefab);
    }
    float ActiveEffect(ILife*) override {
        // The pets' own arrivals are not waited for.
        for (int i = 0; BATTLE_MANAGER && i < ParamTag1(); ++i) BATTLE_MANAGER->AddPet(prefab.get(), 0);
        return 0.5f;
    }
};

// An extra strike of one per 5 / P1 cells between the player and the enemy, P1 to P2; the portal
// takes P2.
class JavelinBulletScript : public RareHitBullet {
public:
    engine::Ref<JavelinEffectScript> hitPrefab;
    void Fields(engine::FieldVisitor& v) override {
        RareHitBullet::Fields(v);
        v.Required("hitPrefab", hitPrefab);
    }
    float ActiveEffect(ILife* target) override {
        // P1 stands for any target that is neither an enemy nor the portal.
        int damage = ParamTag1();
        if (auto* enemy = dynamic_cast<EnemyBase*>(target)) {
            // The grid index is divided by 5 / P1. With P1 of 2 and P2 of 6, index 10 gives 10 /
            // 2.5 = 4, index 20 gives 8 and is cut to 6, and index 2 gives less than 1 and is
            // lifted to 2 below. The float casts matter, as whole-number division would lose the
            // fraction of 5 / P1.
            damage = GameNumbers::ToInt(static_cast<float>(enemy->CurrentGrid.GridIndex) / (5.f / static_cast<float>(ParamTag1())));
            if (damage > ParamTag2()) damage = ParamTag2();
        } else if (dynamic_cast<PortalBase*>(target)) {
            damage = ParamTag2();
        }
        // The floor is applied after the cap and to every kind of target, so if P1 is larger than
        // P2, P1 wins.
        if (damage < ParamTag1()) damage = ParamTag1();
        auto* e = SpawnEffect(hitPrefab, target);
        // The effect gets no damage number; the strike is dealt separately below, right after the
        // effect starts and without waiting for its seconds.
        const float seconds = e->Run(0);
        auto attack = GetAttackModel(target, false);
        attack->Damage = damage;
        attack->HitBack = HitBackEnum::None;
        BulletActs::DealOwn(this, target, attack);
        return seconds;
    }
};

// An extra strike of P1 on an enemy, then by a chance of P2 in 101 every frozen guard fires.
class SnowflakeGearScript : public RareHitBullet {
public:
    engine::Ref<engine::GameObject> effectPrefab;
    void Fields(engine::FieldVisitor& v) override {
        RareHitBullet::Fields(v);
        v("effectPrefab", effectPrefab);
    }
    float ActiveEffect(ILife* target) override {
        if (!BATTLE_MANAGER || !target) return 0;
        ShowVisual(effectPrefab, target->CenterPos(), 2.f);
        // A target that is not an enemy gets the visual but no extra strike, and the draw for the
        // guards still takes place.
        if (dynamic_cast<EnemyBase*>(target)) {
            auto attack = GetAttackModel(target, false);
            attack->Damage = ParamTag1();
            attack->HitBack = HitBackEnum::None;
            BulletActs::DealOwn(this, target, attack);
        }
        // Unlike Chance, a draw equal to P2 fails.
        if (BATTLE_MANAGER->Streams.Game.Range(0, 101) >= ParamTag2()) return 0;
        // The guards are gathered before the first one acts, so the pet list is not being walked
        // if Active changes it. Guards already waiting to be destroyed are left out.
        std::vector<FrozenGuardScript*> guards;
        for (PetBase* pet : BATTLE_MANAGER->ActivePetList())
            if (auto* guard = dynamic_cast<FrozenGuardScript*>(pet); guard && !guard->WaitDestroy) guards.push_back(guard);
        if (guards.empty()) return 0;
        for (FrozenGuardScript* guard : guards) guard->Active();
        // The longer time is returned only when at least one guard fired; a failed draw or an
        // absence of guards returns 0.
        return 0.75f;
    }
};
}  // namespace

// The registrations of the classes in the unnamed namespace have to stay in this source, where
// their names are visible.
ENGINE_REGISTER_COMPONENT(BatWingBulletScript);
ENGINE_REGISTER_COMPONENT(DestroyRayBulletScript);
ENGINE_REGISTER_COMPONENT(DragonBreathBulletScript);
ENGINE_REGISTER_COMPONENT(ElecClawBulletScript);
ENGINE_REGISTER_COMPONENT(FireSnakeBulletScript);
ENGINE_REGISTER_COMPONENT(FireStoneBulletScript);
ENGINE_REGISTER_COMPONENT(FrostWindScript);
ENGINE_REGISTER_COMPONENT(IceBowBulletScript);
ENGINE_REGISTER_COMPONENT(JavelinBulletScript);
ENGINE_REGISTER_COMPONENT(MoonFireBulletScript);
ENGINE_REGISTER_COMPONENT(RedFlashBulletScript);
ENGINE_REGISTER_COMPONENT(SnowflakeGearScript);
ENGINE_REGISTER_COMPONENT(TripIceCrystalBulletScript);
ENGINE_REGISTER_COMPONENT(WindGasTankBulletScript);
