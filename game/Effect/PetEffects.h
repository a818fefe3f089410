#pragma once
// The effects of the pets: the mana cannon's blast, the spell books' flying ball and their four
// spells, and the pictures of the death star's and the frozen guard's strikes, whose damage the
// pets deal themselves. The blast and the spells hit enemies only, with the pet as their source.
#include <functional>
#include <string>
#include <vector>

#include "Effect/BulletEffects.h"

namespace engine {
class LineRenderer;
}

// What the blast and the spells share: a blast that lands, waits its hit time and hits an area;
// Run answers the delay plus 1.2 s, which the pets never wait for.
class PetSpellEffect : public ShapedEffect {
protected:
    // Only enemies take the hit.
    void OnHit(ILife* life) override;
    virtual void OnEnemyHit(EnemyBase* enemy) = 0;
};

// A small blast at the cannon's own x that deals light to every enemy it reaches.
class ManaCannonEffectScript : public PetSpellEffect {
public:
    int lightDmg = 80;
    void Fields(engine::FieldVisitor& v) override;

protected:
    EffectShape Shape() const override;
    engine::Vector3 Place(const EffectShape& shape) override;
    void OnEnemyHit(EnemyBase* enemy) override;
};

// The spells land on the target's ground position and hit a middle area 0.1 s after their blast.
class SpellBookSpellEffect : public PetSpellEffect {
protected:
    EffectShape Shape() const override;
    engine::Vector3 Place(const EffectShape& shape) override;
};

class SpellBookDarkEffectScript : public SpellBookSpellEffect {
public:
    int darkDmg = 3;
    int buffStack = 1;  // of the weak buff, after the damage
    void setDmg(int dmg, int stack) { darkDmg = dmg, buffStack = stack; }
    void Fields(engine::FieldVisitor& v) override;

protected:
    void OnEnemyHit(EnemyBase* enemy) override;
};

class SpellBookLightEffectScript : public SpellBookSpellEffect {
public:
    int lihgtDmg = 2;
    int attackTimes = 3;  // separate hits on each enemy
    void setDmg(int dmg, int times) { lihgtDmg = dmg, attackTimes = times; }
    void Fields(engine::FieldVisitor& v) override;

protected:
    void OnEnemyHit(EnemyBase* enemy) override;
};

class SpellBookThunderEffectScript : public SpellBookSpellEffect {
public:
    int thunderDmg = 20;
    void Fields(engine::FieldVisitor& v) override;

protected:
    void OnEnemyHit(EnemyBase* enemy) override;
};

// No damage: a gust whose reach grows with its hit-back stack pushes every enemy it reaches back
// and cuts it.
class SpellBookWindEffectScript : public EffectBase {
public:
    int hitStack = 1;
    int buffStack = 1;
    int hitBackDistance = 2;
    float xpos1 = 1.18f, xpos2 = 1.78f, xpos3 = 2.36f, xpos4 = 2.96f, xpos5 = 3.54f;
    engine::Ref<engine::SpriteRenderer> render;
    std::vector<std::string> anim1, anim2, anim3, anim4, anim5;
    engine::AudioClip* clip = nullptr;
    engine::Ref<BuffBase> buff;  // the cut buff
    void Fields(engine::FieldVisitor& v) override;
    void setDmg(int hitBack, int stack, int distance);
    float Run(float delay) override;
    // The reach and the frames its stack calls for.
    float Reach() const;
    const std::vector<std::string>& Frames() const;

protected:
    void OnInit() override;

private:
    engine::Routine gust();
    engine::Routine frames();
    void hit(ILife* life);
};

// A ball in the book's colour rises from the book and drops onto the target; its arrival calls the
// finish action with the cast it belongs to.
class SpellBookBallScript : public engine::Component {
public:
    engine::Ref<engine::SpriteRenderer> render;
    std::function<void(int)> FinishAction;
    int ActiveIndex = 0;
    void Fields(engine::FieldVisitor& v) override;
    // Its timing decides when the spell lands, so it is drawn from the game stream it is given.
    void Init(engine::Transform* pet, engine::Transform* target, engine::Color color, std::function<void(int)> finish,
              int activeIndex, engine::Random& game);

private:
    engine::Routine fly(engine::Vector3 top, float rise, engine::Vector3 end, float drop);
};

// The death star's strike on one enemy, turned toward the star; a picture only.
class DeathStarEffectScript : public engine::Component {
public:
    void Init(engine::GameObject* star, ILife* enemy);
};

// The frozen guard's beam from its laser point to an enemy; a picture only, gone after 1 s.
class FrozenGuardLineEffectScript : public engine::Component {
public:
    engine::Ref<engine::SpriteRenderer> point1, point2;
    engine::Ref<engine::LineRenderer> line;
    std::vector<std::string> pointSprites;
    std::vector<std::string> lineSprites;
    void Fields(engine::FieldVisitor& v) override;
    float Init(engine::Vector3 from, engine::Vector3 to, BattleServices* battle);

private:
    engine::Routine flash(float wait);
    void shown(bool show);
};
