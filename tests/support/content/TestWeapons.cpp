/*
 * Carries out the weapon rules set by template fields and logs effects, countdowns and enchant
 * events to the shared battle trace, so the order of its lines is the order in which the hooks
 * ran. The self-deleting bullet builds on the ordinary one's hit effect, and both remove bullets
 * by marking them first and then asking the battle manager to delete the slot.
 */
#include "support/content/TestWeapons.h"

#include "Model/Battle/BattleServices.h"
#include "engine/core/Fields.h"
#include "engine/core/Registry.h"
#include "engine/time/Time.h"
#include "support/BattleFixture.h"

void TestGun::Fields(engine::FieldVisitor& v) {
    GunBase::Fields(v);
    v("Cooldown", Cooldown);
}

void TestGun::SingleFire(BulletBase* bullet, std::function<void(BulletBase*)> finishAction, EnemyBase* target) {
    // The time is noted before the base fires, so it marks the shot's start, not its finish.
    ShotTimes.push_back(engine::Time::timeAsDouble());
    GunBase::SingleFire(bullet, std::move(finishAction), target);
}
ENGINE_REGISTER_COMPONENT(TestGun);

void TestWeaponBullet::Fields(engine::FieldVisitor& v) {
    BulletBase::Fields(v);
    v("Damage", Damage);
    v("HitPoints", HitPoints);
    v("Countdown", Countdown);
    v("EffectTime", EffectTime);
    v("Weight", Weight);
    v("Target", Target);
    v("CountdownTime", CountdownTime);
    v("CountdownPower", CountdownPower);
    v("CountdownDeletesTargets", CountdownDeletesTargets);
    v("Repeat", Repeat);
}

void TestWeaponBullet::onInitData(int& damage, int& hp, int& countdown) {
    damage = Damage;
    hp = HitPoints;
    countdown = Countdown;
}

// Subscribes the weight rule, which adds to the weight passed in and so keeps what other listeners
// contributed.
void TestWeaponBullet::OnTemplateInit() { OnGetReloadWeight.Add(this, &TestWeaponBullet::weigh); }

float TestWeaponBullet::ActiveEffect(ILife*) {
    BattleTrace().push_back("Effect:" + itemKey);
    return EffectTime;
}

float TestWeaponBullet::OnRunCountDown(const std::vector<BulletBase*>& targets) {
    std::string slots;
    // The slots are listed before the loop below can delete anything: targets in slots 1 and 3
    // give "1,3", and no targets give an empty list.
    for (BulletBase* t : targets) slots += (slots.empty() ? "" : ",") + std::to_string(t->MagazineIndex);
    BattleTrace().push_back("Countdown:" + itemKey + ":" + slots);
    for (BulletBase* t : targets) {
        if (CountdownPower) t->AddPower(CountdownPower);
        // The bullet running the countdown is spared even when it is among its own targets; the
        // others receive their power before being deleted.
        if (CountdownDeletesTargets && t != this && BATTLE_MANAGER) {
            t->WaitRemove = BulletRemoveType::All;
            BATTLE_MANAGER->DeleteBullet(t->MagazineIndex, false, true);
        }
    }
    return CountdownTime;
}
ENGINE_REGISTER_COMPONENT(TestWeaponBullet);

float TestSelfDeleteBullet::ActiveEffect(ILife* target) {
    float t = TestWeaponBullet::ActiveEffect(target);
    // The base effect has already written its trace line and given its time; the check keeps a
    // bullet already waiting for removal from being deleted again.
    if (BATTLE_MANAGER && !WaitRemoveAtInstance()) {
        WaitRemove = BulletRemoveType::All;
        BATTLE_MANAGER->DeleteBullet(MagazineIndex, false, true);
    }
    return t;
}
ENGINE_REGISTER_COMPONENT(TestSelfDeleteBullet);

void TestEnchant::Fields(engine::FieldVisitor& v) {
    EnchantBase::Fields(v);
    v("DamagePerStack", DamagePerStack);
    v("EffectTime", EffectTime);
    v("ExtraRuns", ExtraRuns);
}

void TestEnchant::OnHitLife(AttackModelPtr& model, BulletBase*, int hitTimes, ILife*) {
    if (!model) return;
    // With 2 damage per stack and 3 stacks, a hit of 10 becomes 16.
    model->Damage += DamagePerStack * StackNum;
    BattleTrace().push_back("Enchant:" + enchantKey + ":hit " + std::to_string(hitTimes));
}

void TestEnchant::OnReload(BulletBase* bulletInstance) {
    BattleTrace().push_back("Enchant:" + enchantKey + ":reload slot " + std::to_string(bulletInstance->MagazineIndex));
}
ENGINE_REGISTER_COMPONENT(TestEnchant);

// The body is empty because the call itself is the point: a reference to this symbol makes the
// linker keep this object file, and with it the static registrations above.
void KeepTestWeaponsLinked() {}
