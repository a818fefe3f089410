#pragma once
// The weapons of the test content: a gun, a bullet whose numbers, hit effect, countdown rule and
// weight come from its template, one that deletes itself on its first hit, and an enchant. Each
// writes what it does into the battle trace ("Effect:<key>", "Countdown:<key>:<slots>", ...).
#include "Common/Enums.h"
#include "Model/Enchant/EnchantBase.h"
#include "Model/Item/BulletBase.h"
#include "Model/Weapon/GunBase.h"

class TestGun : public GunBase {
public:
    float Cooldown = 0.167f;
    std::vector<double> ShotTimes;  // game time of every shot
    void Fields(engine::FieldVisitor& v) override;
    void onInitData(float& attackCD) override { attackCD = Cooldown; }
    void SingleFire(BulletBase* bullet, std::function<void(BulletBase*)> finishAction, EnemyBase* target) override;
};

class TestWeaponBullet : public BulletBase {
public:
    int Damage = 10;
    int HitPoints = 1;
    int Countdown = -1;
    float EffectTime = 0;
    int Weight = 0;
    BulletRelativeEnum Target = BulletRelativeEnum::OnlySelf;
    float CountdownTime = 0;
    int CountdownPower = 0;  // power the countdown adds to each target for this round
    bool CountdownDeletesTargets = false;
    int Repeat = 2;

    void Fields(engine::FieldVisitor& v) override;
    void onInitData(int& damage, int& hp, int& countdown) override;
    void OnTemplateInit() override;
    float ActiveEffect(ILife* target) override;
    int OnGetRepeatTimes() override { return Repeat; }
    BulletRelativeEnum GetCountdownTarget() override { return Target; }
    float OnRunCountDown(const std::vector<BulletBase*>& targets) override;

private:
    void weigh(int& weight) { weight += Weight; }
};

// Deletes itself from the magazine at its first hit, while it still has hit points.
class TestSelfDeleteBullet : public TestWeaponBullet {
public:
    float ActiveEffect(ILife* target) override;
};

class TestEnchant : public EnchantBase {
public:
    int DamagePerStack = 1;
    float EffectTime = 0;
    int ExtraRuns = 0;
    void Fields(engine::FieldVisitor& v) override;
    void OnHitLife(AttackModelPtr& model, BulletBase* bulletInstance, int hitTimes, ILife* target) override;
    void OnReload(BulletBase* bulletInstance) override;
    float OnEffectActive(BulletBase*, ILife*) override { return EffectTime; }
    int ExtraRoundActiveTimes() override { return ExtraRuns; }
};

// Referenced by the battle fixture so the registrations of this file are always linked.
void KeepTestWeaponsLinked();
