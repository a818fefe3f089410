#pragma once
// The effects the Normal hit bullets spawn. Each is made from its template, initialised with the
// bullet and the life it hit, given its numbers and run; Run answers the seconds the bullet waits
// while the hits land later. Other content tests some of them as the EffectSource of an attack.
#include <functional>

#include "Model/Battle/AttackModels.h"
#include "Model/Effect/EffectBase.h"
#include "engine/time/Routine.h"

class BuffBase;
class EnemyBase;
namespace engine {
class Animator;
class AudioClip;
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
    // The plain area run: after delay, shown at the target's x (jittered) on the ground; after the
    // hit time the sound plays and an area opens there; the object goes 3 s later.
    engine::Routine AreaRun(float delay, float jitter, float hitTime, engine::AudioClip* sound,
                            RangeEnum range, std::function<void(ILife*)> onEnter);
};

class DemonSpikeEffectScript : public BulletEffect {
public:
    int dmg = 1;
    int buffNum = 1;
    engine::Ref<BuffBase> buff;  // demon blade for the player
    void setDmg(int damage, int stacks) { dmg = damage, buffNum = stacks; }
    float Run(float delay) override;
    void Fields(engine::FieldVisitor& v) override;

private:
    engine::Routine run();
};

class FlashBallEffectScript : public BulletEffect {
public:
    int stack = 1;
    engine::Ref<BuffBase> buff;  // electrified
    void setDmg(int stacks) { stack = stacks; }
    float Run(float delay) override;
    void Fields(engine::FieldVisitor& v) override;

private:
    engine::Routine run();
};

class IceCrystalEffectNewScript : public BulletEffect {
public:
    // The spawner's hit on every enemy the crystal touches; the crystal deals nothing itself.
    std::function<void(EnemyBase*, EffectBase*)> hitAction;
    float collRadius = 0.8f;
    void SetHitAction(std::function<void(EnemyBase*, EffectBase*)> action) { hitAction = std::move(action); }
    float Run(float delay) override;
    void Fields(engine::FieldVisitor& v) override;

private:
    engine::Routine run(float delay);
};

class IronHammerEffectScript : public BulletEffect {
public:
    int fireDmg = 1;
    int hitExtra = 0;  // impact stacks of the bullet: cells pushed beyond the first
    float collRadius = 1.2f;
    float Run(float delay) override;
    void Fields(engine::FieldVisitor& v) override;

private:
    engine::Routine run(float delay);
};

class KukriEffectScript : public BulletEffect {
public:
    int stack = 1;
    float collRadius = 1.2f;
    engine::Ref<BuffBase> buff;  // cut
    void SetDmg(int num) { stack = num; }
    float Run(float delay) override;
    void Fields(engine::FieldVisitor& v) override;

private:
    engine::Routine run(float delay);
};

class MeteDebrisEffectScript : public BulletEffect {
public:
    int lightDmg = 1;
    void setDmg(int light) { lightDmg = light; }
    float Run(float delay) override;
    void Fields(engine::FieldVisitor& v) override;

private:
    engine::Routine run(float delay);
};

class RollingStoneEffectScript : public BulletEffect {
public:
    int mudDMg = 3;
    void setDmg(int damage) { mudDMg = damage; }
    float Run(float delay) override;
    void Fields(engine::FieldVisitor& v) override;

private:
    engine::Routine run(float delay);
};

class ShadowBoltEffectScript : public BulletEffect {
public:
    int dmg = 1;
    int buffNum = 1;
    engine::Ref<engine::GameObject> ball;
    engine::Ref<BuffBase> buff;  // weakness
    void setDmg(int damage, int stacks) { dmg = damage, buffNum = stacks; }
    float Run(float delay) override;
    void Fields(engine::FieldVisitor& v) override;

private:
    engine::Routine run(float delay);
};

class StoneHammerEffectScript : public BulletEffect {
public:
    int mudDMg = 15;
    void setDmg(int damage) { mudDMg = damage; }
    float Run(float delay) override;
    void Fields(engine::FieldVisitor& v) override;

private:
    engine::Routine run(float delay);
};
