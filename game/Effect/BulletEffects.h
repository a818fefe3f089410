#pragma once
// The effects the Normal hit bullets spawn. Each is made from its template, initialised with the
// bullet and the life it hit, given its numbers and run; Run answers the seconds the bullet waits
// while the hits land later. Other content tests some of them as the EffectSource of an attack.
#include <functional>
#include <optional>

#include "Model/Battle/AttackModels.h"
#include "Model/Effect/EffectBase.h"
#include "engine/time/Routine.h"

class BuffBase;
class EnemyBase;
namespace engine {
class Animator;
class AudioClip;
class Collider2D;
class Random;
class SpriteRenderer;
}  // namespace engine

// What the family shares: the blast animation and sound of the template, and one way of building
// and dealing a hit that carries this effect and its bullet.
class BulletEffect : public EffectBase {
public:
    engine::Ref<engine::Animator> boomAnim;
    engine::AudioClip* clip = nullptr;
    void Fields(engine::FieldVisitor& v) override;

protected:
    void OnInit() override { showBoom(false); }
    void showBoom(bool show);
    void playClip(float volume = 1) { playSound(clip, volume); }
    void playSound(engine::AudioClip* sound, float volume = 1);
    // The effect's own attack of element and damage, without push.
    AttackModelPtr NewAttack(ElementTypeEnum element, int damage);
    // The bullet's enchants see the effect's target, then the attack goes through the pipeline.
    void Deal(ILife* life, AttackModelPtr attack);
    void Strike(ILife* life, ElementTypeEnum element, int damage) { Deal(life, NewAttack(element, damage)); }
    // The same, the enchants seeing enchantTarget instead of the effect's target.
    void Deal(ILife* life, AttackModelPtr attack, ILife* enchantTarget);
    // a percent of stat: the product in wide integers, divided in float, truncated toward zero.
    static int PercentOf(int stat, int percent);
    // The same, never below 1.
    static int ShareOf(int stat, int percent);
    // Where a ground effect stands: the target's x on the ground, or where it is without a target.
    engine::Vector3 TargetGround() const;
    // A uniform offset in [-range, range] from the battle's game stream.
    float Jitter(float range);
    engine::Random& Stream();
    // An area under the effect at its own x on the ground, live 0.2 s after the frame ends, whose
    // entering lives get onEnter while this effect lives.
    void OwnTrigger(std::function<void(ILife*)> onEnter, float radius);
    // A standing hit area of the range class at the effect's own x on the ground.
    void AreaHere(std::function<void(ILife*)> onEnter, RangeEnum range);
    // A standing hit area of the range class at a point of the lane.
    void AreaAt(std::function<void(ILife*)> onEnter, engine::Vector2 at, RangeEnum range);
};

enum class EffectSound { None, AtShow, AtHit };

// The numbers of an effect's common shape, which each class answers in Shape().
struct EffectShape {
    float wait = 0.5f;           // what Run answers: how long the source waits
    bool waitFromDelay = false;  // Run answers the delay it was given plus wait
    bool startsAtOnce = false;   // the source's delay is not waited, not even to the frame's end
    float extraDelay = 0;        // a delay in [0, extraDelay] drawn from the game stream at Run
    float jitter = 0;            // its x moves by an offset in [-jitter, jitter] when it lands
    float hitTime = 0.1f;        // from its blast showing to its hit; 0: at once
    EffectSound sound = EffectSound::None;
    engine::AudioClip* clip = nullptr;  // what it sounds; null: the template's clip
    float volume = 1;
    RangeEnum range = RangeEnum::Middle;  // the standing hit area at its x
    float radius = 0;                     // above 0: an area of this radius under it instead
    float linger = 0;                     // from the hit to HitOver
    float destroyAfter = 3;               // from HitOver to the object's end; below 0: the class ends it
    // What its hit does to each life it reaches: an attack of the element (when it has one) for
    // damage, then stacks of its buff (the template's, else the shipped one of buffKey).
    std::optional<ElementTypeEnum> element = std::nullopt;
    int damage = 0;
    const NamedInCode* buffKey = nullptr;
    int stacks = 0;
};

// The common shape of a spawned effect. Run starts it and answers how long the source waits; after
// the delay it lands at its place, shows its blast, waits the hit time, sounds and hits, and goes.
// A class answers Shape() and, only where the default does not fit, where it lands (Place), what
// comes before its blast shows (Approach), what a hit does to one life (OnHit) or the hit itself (Hit).
class ShapedEffect : public BulletEffect {
public:
    engine::Ref<BuffBase> buff;
    float Run(float delay) override;
    void Fields(engine::FieldVisitor& v) override;

protected:
    virtual EffectShape Shape() const = 0;
    // The target's x on the ground, moved by the shape's jitter.
    virtual engine::Vector3 Place(const EffectShape& shape);
    // Between landing and the blast: a flight or a fall. Nothing by default.
    virtual engine::Routine Approach() { co_return; }
    virtual void Show() { showBoom(true); }
    // The shape's area, each life it reaches getting OnHit while the effect lives.
    virtual void Hit(const EffectShape& shape);
    virtual void OnHit(ILife* life);
    virtual void HitOver() {}

private:
    engine::Routine play(float delay);
};

// The common shape with a collider of its own instead of a hit area: shut from Init, open from
// the hit for the shape's linger (its window); each life entering it meanwhile gets OnHit.
class TriggerEffect : public ShapedEffect {
public:
    engine::Ref<engine::Collider2D> coll;
    void Fields(engine::FieldVisitor& v) override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;

protected:
    void OnInit() override;
    void openColl(bool open);
    // At the target's x (jittered), open 0.1 s after the blast for 0.2 s, gone 2 s after that.
    static EffectShape WindowShape(float jitter, EffectSound sound);
    void Hit(const EffectShape&) override { openColl(true); }
    void HitOver() override { openColl(false); }
};

class DemonSpikeEffectScript : public ShapedEffect {
public:
    int dmg = 1;
    int buffNum = 1;  // the demon blade the player gains for every life hit
    void setDmg(int damage, int stacks) { dmg = damage, buffNum = stacks; }
    void Fields(engine::FieldVisitor& v) override;

protected:
    EffectShape Shape() const override;
    void OnHit(ILife* life) override;
};

class FlashBallEffectScript : public ShapedEffect {
public:
    int stack = 1;  // electrified
    void setDmg(int stacks) { stack = stacks; }
    void Fields(engine::FieldVisitor& v) override;

protected:
    EffectShape Shape() const override;
    void OnHit(ILife* life) override;
};

class IceCrystalEffectNewScript : public ShapedEffect {
public:
    // The spawner's hit on every enemy the crystal touches; the crystal deals nothing itself.
    std::function<void(EnemyBase*, EffectBase*)> hitAction;
    float collRadius = 0.8f;
    void SetHitAction(std::function<void(EnemyBase*, EffectBase*)> action) { hitAction = std::move(action); }
    void Fields(engine::FieldVisitor& v) override;

protected:
    EffectShape Shape() const override;
    void OnHit(ILife* life) override;
};

class IronHammerEffectScript : public ShapedEffect {
public:
    int fireDmg = 1;
    int hitExtra = 0;  // impact stacks of the bullet: cells pushed beyond the first
    float collRadius = 1.2f;
    float Run(float delay) override;
    void Fields(engine::FieldVisitor& v) override;

protected:
    EffectShape Shape() const override;
    void OnHit(ILife* life) override;
};

class KukriEffectScript : public ShapedEffect {
public:
    int stack = 1;  // cut
    float collRadius = 1.2f;
    void SetDmg(int num) { stack = num; }
    void Fields(engine::FieldVisitor& v) override;

protected:
    EffectShape Shape() const override;
    void OnHit(ILife* life) override;
};

class MeteDebrisEffectScript : public ShapedEffect {
public:
    int lightDmg = 1;
    void setDmg(int light) { lightDmg = light; }
    void Fields(engine::FieldVisitor& v) override;

protected:
    EffectShape Shape() const override;
};

class RollingStoneEffectScript : public ShapedEffect {
public:
    int mudDMg = 3;
    void setDmg(int damage) { mudDMg = damage; }
    void Fields(engine::FieldVisitor& v) override;

protected:
    EffectShape Shape() const override;
};

class ShadowBoltEffectScript : public ShapedEffect {
public:
    int dmg = 1;
    int buffNum = 1;  // weakness
    engine::Ref<engine::GameObject> ball;
    void setDmg(int damage, int stacks) { dmg = damage, buffNum = stacks; }
    void Fields(engine::FieldVisitor& v) override;

protected:
    EffectShape Shape() const override;
    engine::Vector3 Place(const EffectShape& shape) override;
    engine::Routine Approach() override;
};

class StoneHammerEffectScript : public ShapedEffect {
public:
    int mudDMg = 15;
    void setDmg(int damage) { mudDMg = damage; }
    void Fields(engine::FieldVisitor& v) override;

protected:
    EffectShape Shape() const override;
    engine::Vector3 Place(const EffectShape& shape) override;
};
