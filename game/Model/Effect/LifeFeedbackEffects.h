#pragma once
// What the lives show of themselves: the flash of every hit, the heal sparkle, the shield flash,
// an enemy's birth and death, and the two ends of an enemy that deal damage: the dead rush that
// flies at the player, and the death explosion.
#include <string>
#include <vector>

#include "Common/Enums.h"
#include "Model/Battle/AttackModels.h"
#include "engine/core/GameObject.h"
#include "engine/time/Routine.h"

class BattleServices;
class EnemyBase;
class ILife;
class PlayerBase;
namespace engine {
class Animator;
class AudioClip;
class ParticleSystem;
class SpriteRenderer;
}  // namespace engine

class HitEffectScript : public engine::Component {
public:
    static constexpr float FrameTime = 0.08f;
    engine::Ref<engine::SpriteRenderer> render;
    engine::AudioClip* hitClip = nullptr;
    engine::AudioClip* fireClip = nullptr;
    engine::AudioClip* iceClip = nullptr;
    engine::AudioClip* woodClip = nullptr;
    engine::AudioClip* thunderClip = nullptr;
    engine::AudioClip* darkClip = nullptr;
    engine::AudioClip* LightClip = nullptr;
    engine::AudioClip* stoneClip = nullptr;
    engine::AudioClip* windClip = nullptr;
    engine::AudioClip* CustomClip = nullptr;

    // Plays the element's frames at targetPos; without frames the object goes at once, silent.
    void Init(engine::Vector3 targetPos, ElementTypeEnum elementType, bool isCrit, engine::AudioClip* customClip);
    // The element's own sound: physical hits sound of wind, mud of stone, the rest without one of the plain hit.
    engine::AudioClip* ClipOf(ElementTypeEnum elementType) const;
    void Fields(engine::FieldVisitor& v) override;
    // A life's wound on a hit: the flash at (x, 0, 0) for the attack's element.
    // Made by Show, it waits switched off for the next Show once its frames end; made any other way, it goes.
    static HitEffectScript* Show(float x, const AttackModel& attack, bool isCrit, engine::AudioClip* customClip = nullptr);

private:
    static void Finish(engine::GameObject* owner);
    bool parksWhenDone_ = false;
};

class HealEffectScript : public engine::Component {
public:
    engine::Ref<engine::SpriteRenderer> smallRender, midRender, bigRender;
    // Sized by the amount asked for; nothing shows for 0 or less, and the object goes after 3 s.
    void Init(BattleServices* battleManager, ILife* target, int hp);
    void Fields(engine::FieldVisitor& v) override;
    static HealEffectScript* Create();
};

class ShieldEffectScript : public engine::Component {
public:
    enum class ShowSizeEnum { Small = 0, Middle = 1, Big = 2 };
    engine::Ref<engine::SpriteRenderer> smallRender, midRender, bigRender;
    void Init(BattleServices* battleManager, ILife* target, ShowSizeEnum size, float xShift, float yShift);
    void Fields(engine::FieldVisitor& v) override;
    static ShieldEffectScript* Create();
};

class BornEffectScript : public engine::Component {
public:
    engine::Ref<engine::Animator> s1, s2, s3, l1, l2, l3, xl1, xl2, xl3;
    // At (x, 0, 0) in the enemy's width; y is not used.
    void Init(float x, float y, LifeWidthEnum width);
    engine::Animator* AnimatorOf(LifeWidthEnum width) const;
    void Fields(engine::FieldVisitor& v) override;
    static BornEffectScript* Create();
};

class DeathEffectScript : public engine::Component {
public:
    engine::Ref<engine::SpriteRenderer> S_M_Render, L_XL_Render, XXL_Render;
    std::vector<std::string> S_M_Sprites1, S_M_Sprites2, S_M_Sprites3;
    std::vector<std::string> L_XL_Sprites1, L_XL_Sprites2, L_XL_Sprites3;
    std::vector<std::string> XXL_Sprites;
    float pageTime = 0.08f;
    void Init(ILife* target);
    void Fields(engine::FieldVisitor& v) override;
    static DeathEffectScript* Create();
};

class DeadRushEffectScript : public engine::Component {
public:
    engine::Ref<BattleServices> BATTLE_MANAGER;
    engine::Ref<PlayerBase> Target;
    engine::Ref<EnemyBase> Source;
    engine::Ref<engine::SpriteRenderer> render;
    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::ParticleSystem> ps;
    engine::AudioClip* clip = nullptr;
    int Damage = 1;  // fixed when the enemy dies: a dead enemy takes no more damage

    // An enemy's rush at the player.
    void Init(BattleServices* battleManager, PlayerBase* target, EnemyBase* source);
    // Starts the flight; the seconds the enemy phase waits, which end 0.4 s after the strike.
    float Run();
    // A battle event's rush from sourcePos: it flies, and strikes nothing.
    void Init(BattleServices* battleManager, engine::Vector3 sourcePos);
    float Run(engine::Vector3 targetPos);
    void Fields(engine::FieldVisitor& v) override;
    static DeadRushEffectScript* Create();

private:
    void begin(BattleServices* battleManager, engine::Vector3 from);
    float start(bool strikes, engine::Vector3 targetPos);
    engine::Routine fly(float upTime, float delay, bool strikes, engine::Vector3 targetPos);
    void strike();
};

class DeathExplosionScript : public engine::Component {
public:
    engine::Ref<BattleServices> BATTLE_MANAGER;
    engine::Ref<EnemyBase> Source;
    engine::Ref<engine::Animator> midRender, largeRender;
    int dmg = 1;

    // Its damage is the source's share of hit points left times 6 per wave.
    void Init(BattleServices* battleManager, EnemyBase* source);
    float Run();
    void Fields(engine::FieldVisitor& v) override;
    static DeathExplosionScript* Create();

private:
    engine::Routine goOff(float delay);
};
