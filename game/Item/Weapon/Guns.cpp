/*
 * Registers the guns and holds the code of the melee gun and its wave. SingleFire works out a
 * start point and hands the bullet its strike together with the finish callback. The wave takes a
 * separate path: OnInit subscribes afterHit to the battle's hit event, and afterHit hangs a wave
 * on the bullet and tints it by element.
 */
#include "Item/Weapon/Guns.h"

#include "Common/Global.h"
#include "Model/Battle/BattleServices.h"
#include "Model/Item/BulletBase.h"
#include "Model/Life/EnemyBase.h"
#include "engine/core/Fields.h"
#include "engine/core/Registry.h"
#include "engine/render/Renderer.h"

void DragonWarriorMeleeWaveScript::Fields(engine::FieldVisitor& v) { v("render", render); }

void DragonWarriorMeleeWaveScript::Init(BulletBase* bullet) {
    if (render && bullet) render->color = Global::GetBulletColor(bullet->ElementType);
}
ENGINE_REGISTER_COMPONENT(DragonWarriorMeleeWaveScript);

ENGINE_REGISTER_COMPONENT(Gun1Script);
ENGINE_REGISTER_COMPONENT(Gun2Script);
ENGINE_REGISTER_COMPONENT(Gun3Script);
ENGINE_REGISTER_COMPONENT(Gun5Script);

void Gun4Script::Fields(engine::FieldVisitor& v) {
    GunBase::Fields(v);
    v("wavePrefab", wavePrefab);
}

void Gun4Script::OnInit() { Listen(&BattleEvents::OnBulletAfterHit, &Gun4Script::afterHit); }

// No flash and no sound: the bullet appears on the target at the muzzle's height and strikes at once.
void Gun4Script::SingleFire(BulletBase* bullet, std::function<void(BulletBase*)> finishAction, EnemyBase* target) {
    if (!bullet) return;
    // Without a target the gun's own x serves, and without firePos its own y.
    const float x = target ? target->transform()->position().x : transform()->position().x;
    const float y = firePos ? firePos->transform()->position().y : transform()->position().y;
    bullet->SetAttackStartPos(x);
    bullet->MeleeFireBullet({x, y, 0}, {2.3f, 0}, std::move(finishAction));
}

// Only a bullet that goes on after its first hit carries a wave.
void Gun4Script::afterHit(BulletBase* bullet, ILife*) {
    // HitTimes must be exactly 1, so later hits add no second wave: 1 hit with Hp 1 gets one, 2
    // hits with Hp 1 get none.
    if (!bullet || bullet->HitTimes != 1 || bullet->Hp < 1 || !wavePrefab) return;
    auto* wave = engine::Instantiate(wavePrefab.get(), bullet->transform());
    // Centres the wave on its parent bullet, whatever offset the prefab carries.
    wave->transform()->setLocalPosition({0, 0, 0});
    wave->Init(bullet);
}
ENGINE_REGISTER_COMPONENT(Gun4Script);
