#pragma once
// The enemies' attack effects: shots that fly to the player and hit what of the player's side
// they touch first, the meteor, the shield and burn areas, the healer's flask, the laser and the
// blast that hurt the player and heal enemies, and the visuals whose damage the enemy deals itself.
#include <array>
#include <functional>

#include "Common/FromTemplate.h"
#include "Model/Effect/EffectBase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/time/Routine.h"

class BuffBase;
class EnemyBase;
namespace engine {
class Random;
class Animator;
class Collider2D;
class ParticleSystem;
class SpriteRenderer;
class TrailRenderer;
}  // namespace engine

// The point a shot flies to: the middle of the life's body (its collider), its centre without one.
engine::Vector3 BodyCentre(ILife* life);
// Whether a life is of the player's side, the only side enemy attacks hurt.
bool OnPlayerSide(const ILife* life);

// An enemy effect from its template (an error when there is none), set going by source on target.
template <class E>
E* SpawnEnemyEffect(const engine::Ref<E>& prefab, BattleServices* battle, EnemyBase* source, ILife* target) {
    E* effect = FromTemplateOrBare<E>(prefab ? prefab->gameObject() : nullptr, "EnemyEffect");
    effect->Init(battle, source, target);
    return effect;
}

// A shot from an enemy: placed at its start, flown at its target, and on its first touch of a life
// of the player's side it hits that life through the enemy form of the pipeline, then fades.
class EnemyProjectileEffect : public EnemyEffectBase {
public:
    engine::Ref<engine::SpriteRenderer> render;
    engine::Ref<engine::Collider2D> coll;
    engine::Ref<engine::ParticleSystem> ps;
    bool hited = false;

    // The damage and the start point (the enemy's fire point).
    virtual void SetParam(int damage, engine::Vector3 startPos);
    float Run(float delay) override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void Fields(engine::FieldVisitor& v) override;

    enum class Flight { AlongX, ToCentre, Spline };
    struct Shot {
        ElementTypeEnum element = ElementTypeEnum::Thunder;
        Flight flight = Flight::AlongX;
        float seconds = 0.5f;   // the flight
        float wait = 0.5f;      // what Run answers
        bool fromSource = false;  // placed at the source's x on the ground at Init
        bool aimed = false;
        bool collOffOnArrival = false;
    };

protected:
    virtual Shot Describe() const = 0;
    virtual int& Dmg() = 0;
    virtual int Hits() const { return 1; }
    // The five points of a spline flight from the start to the target's centre.
    virtual std::array<engine::Vector3, 5> Path(engine::Vector3 from, engine::Vector3 to);
    void OnInit() override;
    virtual void Hit(ILife* life);
    void FadeOut();

private:
    void arrive();
};

#define CHAMBERS_ENEMY_SHOT(Name, field)                      \
    class Name : public EnemyProjectileEffect {               \
    public:                                                   \
        int field = 1;                                        \
        void Fields(engine::FieldVisitor& v) override;        \
                                                              \
    protected:                                                \
        Shot Describe() const override;                       \
        int& Dmg() override { return field; }                 \
    };

CHAMBERS_ENEMY_SHOT(BowManAttackEffectScript, iceDmg)
CHAMBERS_ENEMY_SHOT(GunnerAttackEffectScript, thunderDmg)
CHAMBERS_ENEMY_SHOT(FireMasterEffectScript, fireDmg)
CHAMBERS_ENEMY_SHOT(HeavyFirepowerBulletEffectScript, woodDmg)
CHAMBERS_ENEMY_SHOT(LightlessMageEffectScript, darkDmg)
CHAMBERS_ENEMY_SHOT(MarksmanEffectScript, thunderDmg)
CHAMBERS_ENEMY_SHOT(SniperEffectScript, darkDmg)
#undef CHAMBERS_ENEMY_SHOT

// Deals all its hits at its one touch.
class FireWarlockAttackEffectScript : public EnemyProjectileEffect {
public:
    int fireDmg = 1;
    int times = 1;
    void SetParam(int damage, engine::Vector3 startPos, int attackTimes);
    void Fields(engine::FieldVisitor& v) override;

protected:
    Shot Describe() const override;
    int& Dmg() override { return fireDmg; }
    int Hits() const override { return times; }
};

// A blade thrown in an arc.
class NinjaEffectScript : public EnemyProjectileEffect {
public:
    int darkDmg = 1;
    void Fields(engine::FieldVisitor& v) override;

protected:
    Shot Describe() const override;
    int& Dmg() override { return darkDmg; }
    std::array<engine::Vector3, 5> Path(engine::Vector3 from, engine::Vector3 to) override;
};

// The spear's trigger, a child of the spear: reports each life of the player's side that enters.
class SpearHitScript : public engine::Component {
public:
    void Init(std::function<void(ILife*)> onHit);
    void OnTriggerEnter2D(engine::Collider2D* other) override;

private:
    std::function<void(ILife*)> onHit_;
};

// A spear thrown high: an unseen guide leads, the spear follows its arc pointing along its path.
class SpearEffectScript : public EnemyEffectBase {
public:
    engine::Ref<engine::GameObject> guide;
    engine::Ref<engine::SpriteRenderer> spear;
    engine::Ref<engine::Collider2D> coll;
    engine::Ref<SpearHitScript> hit;
    int woodDmg = 1;
    engine::Vector3 firePos{};
    bool hited = false;

    void SetParam(int damage, engine::Vector3 start);
    float Run(float delay) override;
    void Fields(engine::FieldVisitor& v) override;

protected:
    void OnInit() override;

private:
    void onHit(ILife* life);
};

// A shield cast on an enemy: a big area there shields every life it reaches by its own maximum.
class StromProphetEffectScript : public EnemyEffectBase {
public:
    engine::Ref<engine::Animator> boomAnim;
    int shieldRate = 5;
    float Run(float delay) override;
    void Fields(engine::FieldVisitor& v) override;

protected:
    void OnInit() override;
};

// A meteor on the player, then a big area that heals the living enemies in it.
class WitchKingEffectScript : public EnemyEffectBase {
public:
    int darkDmg = 10;
    int healRate = 20;
    engine::Ref<engine::Animator> boomAnim;
    engine::Ref<engine::GameObject> meteor;
    engine::Ref<engine::ParticleSystem> ps;

    void setParam(int damage, int rate) {
        darkDmg = damage;
        healRate = rate;
    }
    float Run(float delay) override;
    void Fields(engine::FieldVisitor& v) override;

protected:
    void OnInit() override;

private:
    engine::Routine fall(float delay);
};

// A big area at the player that burns every life in it, the enemies too.
class MeltanEffectScript : public EnemyEffectBase {
public:
    engine::Ref<engine::GameObject> show;
    engine::Ref<BuffBase> buffPrefab;
    int burnStack = 5;
    float Run(float delay) override;
    void Fields(engine::FieldVisitor& v) override;

protected:
    void OnInit() override;
};

// The healer's flask: a visual that flies to the enemy the doctor heals.
class DoctorEffectScript : public EnemyEffectBase {
public:
    engine::Ref<engine::ParticleSystem> ps;
    engine::Ref<engine::SpriteRenderer> render;
    engine::Vector3 startPos{};
    void SetStartPos(engine::Vector3 pos);
    float Run(float delay) override;
    void Fields(engine::FieldVisitor& v) override;

protected:
    void OnInit() override;
};

// A beam or blast that hurts the player and heals enemies it reaches, from its own trigger.
class EnemyBeamEffect : public EffectBase {
public:
    engine::Ref<engine::SpriteRenderer> render;
    engine::Ref<engine::Animator> boomAnim;
    engine::Ref<engine::Collider2D> coll;
    int Dmg = 1;
    int Heal = 1;
    float Run(float delay) override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void Fields(engine::FieldVisitor& v) override;

protected:
    struct Beam {
        ElementTypeEnum element;
        float openAfter;  // after the blast shows
        float open;       // how long the trigger stays on
    };
    virtual Beam Describe() const = 0;
    virtual bool Heals(EnemyBase* enemy) const = 0;
    void OnInit() override;

private:
    engine::Routine play(float delay);
};

// The Bonelizard's ice laser: heals the enemies it crosses by 200 times the heal given, never a Bonelizard.
class BonelizardLaserScript : public EnemyBeamEffect {
public:
    void SetData(engine::Vector3 pos, int damage, int heal);

protected:
    Beam Describe() const override { return {ElementTypeEnum::Ice, 0.5f, 0.2f}; }
    bool Heals(EnemyBase* enemy) const override;
};

// The crawl wizard's chaos blast: heals every enemy it reaches, the wizard too.
class CrawlWizardExploScript : public EnemyBeamEffect {
public:
    void SetData(engine::Vector3 pos, int damage, int heal);

protected:
    Beam Describe() const override { return {ElementTypeEnum::Chaos, 0.1f, 0.1f}; }
    bool Heals(EnemyBase*) const override { return true; }
};

// The glow of one charge of the Bonelizard's egg.
class BonelizardCaryStalChargeScript : public engine::Component {
public:
    engine::Ref<engine::SpriteRenderer> render;
    void Init(int sortingOrder);
    void Fields(engine::FieldVisitor& v) override;
};

// A shell lobbed at the target; the mushroom deals its damage itself.
class CannonMushroomBulletScript : public engine::Component {
public:
    engine::Ref<engine::SpriteRenderer> bulletRender;
    engine::Ref<engine::ParticleSystem> ps;
    engine::Ref<engine::Animator> hitRender;
    float speed = 12;
    // Sets the shell flying; its flight time.
    float Init(engine::Vector3 firePos, ILife* target, engine::Random& cosmetic);
    void Fields(engine::FieldVisitor& v) override;
};

// A straight shot at the target; the fire gunner deals its damage itself.
class FireGunnerBulletScript : public engine::Component {
public:
    engine::Ref<engine::SpriteRenderer> bulletRender;
    engine::Ref<engine::GameObject> trail;
    engine::Ref<engine::Animator> hitRender;
    float speed = 30;
    float Init(engine::Vector3 firePos, ILife* target);
    void Fields(engine::FieldVisitor& v) override;
};

// The aura sensor of the shield-bearing enemies: tells its owner of each body entering or leaving.
class HeavyShielCollEffectdScript : public engine::Component {
public:
    std::function<void(engine::Collider2D*, bool)> Action;
    void Init(std::function<void(engine::Collider2D*, bool)> action) { Action = std::move(action); }
    void OnTriggerEnter2D(engine::Collider2D* other) override {
        if (Action) Action(other, true);
    }
    void OnTriggerExit2D(engine::Collider2D* other) override {
        if (Action) Action(other, false);
    }
};
