#pragma once
// The shipped guns: four ranged guns that differ in their cool-down and texts, and the melee gun
// that puts each bullet straight onto its target and marks a bullet that passes through.
#include <functional>
#include <string>

#include "Model/Weapon/GunBase.h"

class ILife;
namespace engine {
class SpriteRenderer;
}

// The wave drawn on a bullet that the melee gun sent through its first target.
class DragonWarriorMeleeWaveScript : public engine::Component {
public:
    engine::Ref<engine::SpriteRenderer> render;
    void Fields(engine::FieldVisitor& v) override;
    void Init(BulletBase* bullet);
};

class Gun1Script : public GunBase {};

class Gun2Script : public GunBase {
public:
    std::string GetName() override { return ""; }
    std::string GetInfo(bool) override { return ""; }
    void onInitData(float& attackCD) override { attackCD = 0.25f; }
};

class Gun3Script : public GunBase {
public:
    std::string GetName() override { return ""; }
    std::string GetInfo(bool) override { return ""; }
};

class Gun4Script : public GunBase {
public:
    engine::Ref<DragonWarriorMeleeWaveScript> wavePrefab;
    void Fields(engine::FieldVisitor& v) override;
    std::string GetName() override { return ""; }
    std::string GetInfo(bool) override { return ""; }
    void OnInit() override;
    void SingleFire(BulletBase* bullet, std::function<void(BulletBase*)> finishAction, EnemyBase* target) override;

private:
    void afterHit(BulletBase* bullet, ILife* target);
};

class Gun5Script : public GunBase {
public:
    std::string GetName() override { return ""; }
    std::string GetInfo(bool) override { return ""; }
    void onInitData(float& attackCD) override { attackCD = 0.25f; }
};
