#pragma once
// The sixteen enchants a bullet template can carry. Only the classes that other code tests by type
// or sets up by field live here; their rules are in Enchants.cpp.
#include <string>

#include "Model/Enchant/EnchantBase.h"
#include "engine/services/Random.h"

// The common part of the shipped enchants: the rolls they make.
class EnchantScript : public EnchantBase {
protected:
    // A whole number from 0 to n, both ends included, from the battle's game stream.
    int Roll(int n);
    engine::Random& GameStream();
};

class BoosterEnchantScript : public EnchantScript {
public:
    void OnHitLife(AttackModelPtr& model, BulletBase* bulletInstance, int hitTimes, ILife* target) override;
};

class CriticalEnchantScript : public EnchantScript {
public:
    int rate = 10;
    void Fields(engine::FieldVisitor& v) override;
    void OnHitLife(AttackModelPtr& model, BulletBase* bulletInstance, int hitTimes, ILife* target) override;
};

class DeriveEnchantScript : public EnchantScript {
public:
    int rate = 10;
    void Fields(engine::FieldVisitor& v) override;
    float OnEffectActive(BulletBase* bulletInstance, ILife* enemy) override;
    int ExtraRoundActiveTimes() override;
};

class FasterFireEnchantScript : public EnchantScript {
public:
    void OnInit() override;

private:
    void onGetReloadWeight(int& weight);
};

class ImpactEnchantScript : public EnchantScript {
public:
    void OnHitLife(AttackModelPtr& model, BulletBase* bulletInstance, int hitTimes, ILife* target) override;
};

class InjectionEnchantScript : public EnchantScript {
public:
    int rate = 10;
    int unit = 2;
    engine::Ref<engine::GameObject> effectPrefab;  // the visual where the energy flies from
    void Fields(engine::FieldVisitor& v) override;
    void OnInit() override;

private:
    void onBulletBeforeHit(BulletBase* bullet, ILife* target);
};

class LaterFireEnchantScript : public EnchantScript {
public:
    void OnInit() override;

private:
    void onGetReloadWeight(int& weight);
};

class LuckEnchantScript : public EnchantScript {
public:
    int rate = 1;
    void Fields(engine::FieldVisitor& v) override;
    void OnHitLife(AttackModelPtr& model, BulletBase* bulletInstance, int hitTimes, ILife* target) override;
};

class NewLuckEnchantScript : public EnchantScript {
public:
    void OnInit() override;

private:
    void onBeforeBulletSelection(struct SelectionModifyModel& modify);
};

class PierceEnchantScript : public EnchantScript {
public:
    float rate = 10.0f;
    void Fields(engine::FieldVisitor& v) override;
    void OnReload(BulletBase* bulletInstance) override;
};

class SlashEnchantScript : public EnchantScript {
public:
    int unit = 10;
    void Fields(engine::FieldVisitor& v) override;
    // Its own hit passes the bullet's enchants as an enchant hit: it must skip itself.
    bool IgnoreOnEnchantTrigger() const override { return true; }
    void OnHitLife(AttackModelPtr& model, BulletBase* bulletInstance, int hitTimes, ILife* target) override;
};

class SpatterEnchantScript : public EnchantScript {
public:
    int unit = 10;
    int hited = 0;
    void Fields(engine::FieldVisitor& v) override;
    void OnReload(BulletBase* bulletInstance) override;
    void OnHitLife(AttackModelPtr& model, BulletBase* bulletInstance, int hitTimes, ILife* target) override;
};

class SpikeEnchantScript : public EnchantScript {
public:
    int dmg = 3;
    void Fields(engine::FieldVisitor& v) override;
    bool IgnoreOnEnchantTrigger() const override { return true; }
    void OnHitLife(AttackModelPtr& model, BulletBase* bulletInstance, int hitTimes, ILife* target) override;
};

class StableEnchantScript : public EnchantScript {
public:
    // The status buff of the same key owns the buff-table texts "Stable".
    std::string TextKey() const override;
    void OnHitLife(AttackModelPtr& model, BulletBase* bulletInstance, int hitTimes, ILife* target) override;
};

class TripUpgradeEnchantScript : public EnchantScript {
public:
    void OnReload(BulletBase* bulletInstance) override;
};

class TwinEnchantScript : public EnchantScript {
public:
    int rate = 10;
    void Fields(engine::FieldVisitor& v) override;
    float OnEffectActive(BulletBase* bulletInstance, ILife* enemy) override;
};
