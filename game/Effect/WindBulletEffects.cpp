/*
 * Runs the strikes, cuts and pushes of wind bullets. The axe, the javelin and the sickle drive
 * themselves from their own Run; the others hand an EffectShape to a shared base and override the
 * steps that differ, such as placing, hitting or showing. Buff stacks are the common currency:
 * some effects add cuts, while others read the stacks on a life or across the field and turn them
 * into damage, or feed them. Values a shape or a hit depends on are fixed earlier, in OnInit or at
 * the start of Run.
 */
#include "Effect/WindBulletEffects.h"

#include <algorithm>

#include "Buff/StatusBuffs.h"
#include "Common/AnimationHelper.h"
#include "Common/CodeNames.h"
#include "Model/Battle/BattleServices.h"
#include "Model/Buff/BuffBase.h"
#include "Model/Item/BulletBase.h"
#include "Model/Life/EnemyBase.h"
#include "Model/Life/PlayerBase.h"
#include "Model/Life/PortalBase.h"
#include "engine/core/Fields.h"
#include "engine/core/Registry.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Animator.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tween.h"

using Range = RangeEnum;

namespace {
// The stacks of the first buff of class T a life carries; 0 without one.
template <class T>
int FirstStacks(const ILife* life) {
    // Null is accepted because the current player is passed in unchecked.
    if (!life) return 0;
    for (const auto& b : life->Buffs)
        if (dynamic_cast<const T*>(b.get())) return b->Stack;
    return 0;
}

// The stacks of the last one.
template <class T>
int LastStacks(const ILife* life) {
    // Each match overwrites the one before: stacks of 3 and then 5 give 5, where FirstStacks would
    // give 3. The life must not be null.
    int stacks = 0;
    for (const auto& b : life->Buffs)
        if (dynamic_cast<const T*>(b.get())) stacks = b->Stack;
    return stacks;
}
}  // namespace

// ---- the axe and the javelin: no routine of their own -------------------------------------------------

void BattleAxeEffectScript::Fields(engine::FieldVisitor& v) {
    BulletEffect::Fields(v);
    v("Dmg", Dmg);
}

// Everything at once; the delay is not waited.
float BattleAxeEffectScript::Run(float) {
    transform()->setLocalScale({1, 1, 1});
    transform()->setPosition({TargetGround().x + Jitter(0.25f), 0, 0});
    // Only the target is hit; no area is opened. Without a target the axe is still shown at its
    // place and removed after 2 s.
    if (Target) {
        auto attack = NewAttack(ElementTypeEnum::Fire, Dmg);
        attack->HitBack = HitBackEnum::Big;
        Deal(Target.get(), attack);
    }
    engine::Destroy(gameObject(), 2.f);
    return 0.1f;
}

void JavelinEffectScript::OnInit() {
    BulletEffect::OnInit();
    // The place is fixed when the effect is made, so a target that moves before Run is not
    // followed.
    transform()->setPosition({TargetGround().x, 0, 0});
}

float JavelinEffectScript::Run(float) {
    playClip(0.5f);
    engine::Destroy(gameObject(), 2.f);
    return 0;
}

// ---- the knives -----------------------------------------------------------------------------------------

void KnifeFanEffectScript::Fields(engine::FieldVisitor& v) {
    ShapedEffect::Fields(v);
    v("windDmg", windDmg);
    v("stack", stack);
}

EffectShape KnifeFanEffectScript::Shape() const {
    return {.element = ElementTypeEnum::Physical, .damage = windDmg, .buffKey = &CodeName("Cut"), .stacks = stack};
}

void KnifeStormEffectScript::Fields(engine::FieldVisitor& v) {
    TriggerEffect::Fields(v);
    v("Dmg", Dmg);
    v("Stack", Stack);
}

EffectShape KnifeStormEffectScript::Shape() const { return WindowShape(0, EffectSound::AtShow); }

// The cuts ride on the attack, one entry a stack.
void KnifeStormEffectScript::OnHit(ILife* life) {
    auto attack = NewAttack(ElementTypeEnum::Fire, Dmg);
    // Stack 3 gives a list of three entries that all refer to one buff. The max keeps a negative
    // Stack from turning into a huge size when it is cast to size_t.
    attack->Buffs = std::make_shared<BuffList>(static_cast<size_t>(std::max(0, Stack)),
                                               engine::Ref<BuffBase>(BuffOr(buff, CodeName("Cut"))));
    Deal(life, attack);
}

EffectShape VortexBladesEffectScript::Shape() const { return {}; }

void VortexBladesEffectScript::OnHit(ILife* life) {
    if (life->Buffs.empty()) return;
    // Burn 4 and frozen 3 give 12. LastStacks answers 0 when a buff is missing, so a life with
    // just one of the two has a product of 0 and is not struck.
    const int product = LastStacks<BurnBuffScript>(life) * LastStacks<FrozenBuffScript>(life);
    if (product > 0) Strike(life, ElementTypeEnum::Physical, product);
}

// ---- the cloud --------------------------------------------------------------------------------------------

void WindCloudEffectScript::Fields(engine::FieldVisitor& v) {
    ShapedEffect::Fields(v);
    v("rate", rate);
}

int WindCloudEffectScript::FieldCutStacks() const {
    if (!BATTLE_MANAGER) return 0;
    // A player with 2 cut stacks and enemies with 3 and 0 give 5. Without a battle the sum is 0.
    int stacks = FirstStacks<CutBuffScript>(BATTLE_MANAGER->CurrentPlayer());
    for (EnemyBase* e : BATTLE_MANAGER->EnemyList()) stacks += FirstStacks<CutBuffScript>(e);
    return stacks;
}

// Cuts added during the delay do not count.
float WindCloudEffectScript::Run(float delay) {
    // Must be set before the base run, because Shape copies Dmg into the damage. With 5 cut stacks
    // and the default rate of 400 percent, Dmg becomes 20.
    Dmg = PercentOf(FieldCutStacks(), rate);
    return ShapedEffect::Run(delay);
}

EffectShape WindCloudEffectScript::Shape() const {
    return {.wait = 1.5f, .hitTime = 0.64f, .sound = EffectSound::AtHit, .element = ElementTypeEnum::Ice,
            .damage = Dmg};
}

engine::Vector3 WindCloudEffectScript::Place(const EffectShape&) {
    // Starts from the target's centre, or stays where it is without a target. The two axes draw
    // their jitter separately, so the cloud can shift diagonally.
    engine::Vector3 at = Target ? Target->CenterPos() : transform()->position();
    at.x += Jitter(0.15f);
    at.y += Jitter(0.15f);
    return at;
}

void WindCloudEffectScript::Hit(const EffectShape& shape) {
    // The area is centred on the cloud's full position, height included, so that it matches the
    // raised spot Place chose.
    const engine::Vector3 at = transform()->position();
    AreaAt([this](ILife* life) { OnHit(life); }, {at.x, at.y}, shape.range);
}

// ---- the dragon scale and the spike ---------------------------------------------------------------------

void WindDragonScaleEffectScript::Fields(engine::FieldVisitor& v) {
    TriggerEffect::Fields(v);
    v("Dmg", Dmg);
}

EffectShape WindDragonScaleEffectScript::Shape() const { return WindowShape(0, EffectSound::AtShow); }

void WindDragonScaleEffectScript::OnHit(ILife* life) {
    // Other lives that touch the collider, the player among them, are neither hurt nor pushed.
    if (!dynamic_cast<EnemyBase*>(life)) return;
    auto attack = NewAttack(ElementTypeEnum::Physical, Dmg);
    attack->HitBack = HitBackEnum::Middle;
    attack->ExtraHitBack = 1;
    Deal(life, attack);
}

void WindSpikeEffectScript::Fields(engine::FieldVisitor& v) {
    ShapedEffect::Fields(v);
    v("dmg", dmg);
}

EffectShape WindSpikeEffectScript::Shape() const {
    return {.startsAtOnce = true, .hitTime = 0.5f, .sound = EffectSound::AtShow, .element = ElementTypeEnum::Physical,
            .damage = dmg};
}

void WindSpikeEffectScript::Hit(const EffectShape& shape) {
    // Only the area is shifted; the effect itself stays where it was placed. Standing at x 3, it
    // strikes around x 4.2 on the ground line.
    AreaAt([this](ILife* life) { OnHit(life); }, {transform()->position().x + Reach, 0}, shape.range);
}

// ---- the gas tank ---------------------------------------------------------------------------------------

void WindGasTankffectScript::Fields(engine::FieldVisitor& v) {
    TriggerEffect::Fields(v);
    v("extra", extra);
    v("upgradeAnim", upgradeAnim);
}

// The pool as it stands when the tank is made decides its size for good.
void WindGasTankffectScript::OnInit() {
    // The base set-up runs before the collider is resized and before the upgraded look is hidden.
    // That look stays off until Show decides which of the two to play.
    TriggerEffect::OnInit();
    if (upgradeAnim) {
        upgradeAnim->gameObject()->SetActive(false);
        upgradeAnim->SetEnabled(false);
    }
    if (BATTLE_MANAGER)
        for (const auto& b : BATTLE_MANAGER->BulletPool())
            if (b && !b->WaitRemoveAtTemplate() && IsOfClass(b.get(), CodeName("CrystalFlaskBulletScript"))) {
                isUpgrade = true;
                // Each flask adds its own ParamTag1, so two flasks worth 3 raise upgradeStack to
                // 6. The radius has just two sizes, however many flasks there are.
                upgradeStack += b->ParamTag1();
            }
    // A collider that is not a circle keeps the size it has.
    if (auto* circle = dynamic_cast<engine::CircleCollider2D*>(coll.get())) circle->radius = isUpgrade ? 1.2f : 0.4f;
}

EffectShape WindGasTankffectScript::Shape() const {
    EffectShape shape = WindowShape(0, EffectSound::AtShow);
    shape.volume = 0.7f;
    return shape;
}

void WindGasTankffectScript::Show() {
    // An upgraded tank without an animator falls back to the plain blast, but keeps its wider
    // radius and its extra stacks.
    if (!isUpgrade || !upgradeAnim) {
        showBoom(true);
        return;
    }
    upgradeAnim->gameObject()->SetActive(true);
    upgradeAnim->SetEnabled(true);
}

void WindGasTankffectScript::OnHit(ILife* life) {
    if (!dynamic_cast<EnemyBase*>(life) && !dynamic_cast<PortalBase*>(life)) return;
    // With extra 2 and upgradeStack 6, each buff that can be operated gains 8.
    const int stacks = isUpgrade ? extra + upgradeStack : extra;
    // Walks by index and reads the size again on each pass, because AddStack may change the list;
    // an iterator could be left dangling by that.
    for (size_t i = 0; i < life->Buffs.size(); ++i)
        if (BuffBase* b = life->Buffs[i].get(); b && b->CanOperate()) b->AddStack(stacks);
}

// ---- the sickle -----------------------------------------------------------------------------------------

void WindSickleEffectScript::Fields(engine::FieldVisitor& v) {
    BulletEffect::Fields(v);
    v("Dmg", Dmg);
    v("Stack", Stack);
    v("render", render);
    v("coll", coll);
    v("buff", buff);
}

void WindSickleEffectScript::OnInit() {
    BulletEffect::OnInit();
    // Starts from the left border whatever the target is. Without a battle it stays at its own
    // place.
    const float left = BATTLE_MANAGER ? BATTLE_MANAGER->LeftBorderSide().x : transform()->position().x;
    transform()->setPosition({left, 0, 0});
    if (render) AnimationHelper::Hide(render.get());
}

float WindSickleEffectScript::Run(float delay) {
    engine::StartRoutine(this, run(delay));
    // The answer is a fixed 1 and does not include the delay, which the routine waits out by
    // itself.
    return 1;
}

engine::Routine WindSickleEffectScript::run(float delay) {
    co_await engine::Seconds(delay);
    playClip();
    if (render) AnimationHelper::Show(render.get(), 0.1f, 0, 1);
    const float right = BATTLE_MANAGER ? BATTLE_MANAGER->RightBorderSide().x : transform()->position().x;
    // The sprite fades and the collider closes when the sweep ends at 0.7 s, so a blade resting at
    // the right border cuts nothing more.
    engine::Tween::Move(this, {right, 0, 0}, SweepTime).OnComplete([this] {
        if (render) AnimationHelper::Hide(render.get(), 0.1f, 0, 0);
        if (coll) coll->SetEnabled(false);
    });
    // Counted from the start of the sweep, not from Run, which leaves 1.3 s after the sweep for
    // the fade to finish.
    engine::Destroy(gameObject(), 2.f);
}

void WindSickleEffectScript::OnTriggerEnter2D(engine::Collider2D* other) {
    // The enabled test drops contacts reported after the sweep has closed the collider.
    if (!other || !coll || !coll->enabled() || !BATTLE_MANAGER) return;
    auto* enemy = dynamic_cast<EnemyBase*>(other->GetComponent<ILife>());
    if (!enemy) return;
    // The cut goes on before the strike, so the enemy already carries it when the damage is worked
    // out.
    BATTLE_MANAGER->AddBuff(enemy, BuffOr(buff, CodeName("Cut")), Stack);
    Strike(enemy, ElementTypeEnum::Physical, Dmg);
}

ENGINE_REGISTER_COMPONENT(BattleAxeEffectScript);
ENGINE_REGISTER_COMPONENT(JavelinEffectScript);
ENGINE_REGISTER_COMPONENT(KnifeFanEffectScript);
ENGINE_REGISTER_COMPONENT(KnifeStormEffectScript);
ENGINE_REGISTER_COMPONENT(VortexBladesEffectScript);
ENGINE_REGISTER_COMPONENT(WindCloudEffectScript);
ENGINE_REGISTER_COMPONENT(WindDragonScaleEffectScript);
ENGINE_REGISTER_COMPONENT(WindGasTankffectScript);
ENGINE_REGISTER_COMPONENT(WindSickleEffectScript);
ENGINE_REGISTER_COMPONENT(WindSpikeEffectScript);
