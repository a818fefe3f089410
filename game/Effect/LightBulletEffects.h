#pragma once
// The light family's effects: what light bullets spawn on a hit, on their countdown or when the
// fight starts, and what three relics spawn. The harp and the moon flame raise the battle's
// effect-run event for the relics that follow them; the light flame and the meteor debris are told
// apart by class in other content's damage handlers. The meteor debris lives with the shared shape
// (Effect/BulletEffects.h) and comes with this header.
#include <vector>

#include "Effect/BulletEffects.h"

// Raises the effect-run event once its delay has passed, 0.1 s before its area hits.
class HarpEffectScript : public ShapedEffect {
public:
    int lightDmg = 1;
    void setDmg(int light) { lightDmg = light; }
    void Fields(engine::FieldVisitor& v) override;

protected:
    EffectShape Shape() const override;
    engine::Vector3 Place(const EffectShape& shape) override;
};

// Counts the enemies of its wide area, then shields the player by shieldRate per per of them.
class HolyGeometryEffectScript : public ShapedEffect {
public:
    int per = 2;
    int shieldRate = 1;
    int collRs = 0;  // enemies counted
    void setRate(int perEnemies, int rate) { per = perEnemies, shieldRate = rate; }
    void Fields(engine::FieldVisitor& v) override;

protected:
    EffectShape Shape() const override;
    void OnHit(ILife* life) override;
    void HitOver() override;
};

class JudgementSwordEffectScript : public ShapedEffect {
public:
    int lightDmg = 30;
    void setDmg(int damage) { lightDmg = damage; }
    void Fields(engine::FieldVisitor& v) override;

protected:
    EffectShape Shape() const override;
};

// A light hit, then a fire hit of the same damage, on every life in its small area.
class LightFireEffectScript : public ShapedEffect {
public:
    int lightDmg = 1;
    engine::AudioClip* boomClip = nullptr;
    void setDmg(int light) { lightDmg = light; }
    void Fields(engine::FieldVisitor& v) override;

protected:
    EffectShape Shape() const override;
    void OnHit(ILife* life) override;
};

// Pushes the enemies of its area back 2 cells; no damage.
class LightSwordEffectScript : public ShapedEffect {
protected:
    EffectShape Shape() const override;
    void OnHit(ILife* life) override;
};

// Raises the effect-run event inside Run; a dark hit, then a light one, on its small area.
class MoonFireEffectScript : public ShapedEffect {
public:
    int lightDmg = 1;
    int darkDmg = 1;
    void setDmg(int light, int dark) { lightDmg = light, darkDmg = dark; }
    float Run(float delay) override;
    void Fields(engine::FieldVisitor& v) override;

protected:
    EffectShape Shape() const override;
    void OnHit(ILife* life) override;
};

// Sends fragments from its target to other enemies; each landing copies the target's buffs, as
// they stand then, onto its receiver.
class OriginFragmentEffectScript : public BulletEffect {
public:
    int targetNum = 2;
    engine::Ref<engine::GameObject> showPrefab;
    std::vector<engine::Ref<BuffBase>> prefabs;  // the target's buffs at Init
    void SetTargetNum(int num) { targetNum = num; }
    float Run(float delay) override;
    void Fields(engine::FieldVisitor& v) override;

protected:
    void OnInit() override;

private:
    void singleRun(ILife* receiver);
};

class PureWhiteStoneEffectScript : public ShapedEffect {
public:
    int dmg = 3;
    engine::AudioClip* boomClip = nullptr;
    void setDmgRate(int damage) { dmg = damage; }
    void Fields(engine::FieldVisitor& v) override;

protected:
    EffectShape Shape() const override;
    void OnHit(ILife* life) override;
};

// Light, fire and thunder hits on every life entering its own collider.
class RainbowExploEffectScript : public TriggerEffect {
public:
    int lightDmg = 3;
    int fireDmg = 2;
    int thunderDmg = 1;
    void SetDmg(int light, int fire, int thunder) { lightDmg = light, fireDmg = fire, thunderDmg = thunder; }
    float Run(float delay) override;
    void Fields(engine::FieldVisitor& v) override;

protected:
    EffectShape Shape() const override;
    void OnHit(ILife* life) override;
};
