/*
 * Opens a circle trigger at a point for a short time and passes the lives that enter it to a
 * callback. Init stores the callback, places the object, sets the radius and starts live, which
 * switches the collider on, waits ActionTime, switches it off and schedules the object's removal.
 * OnTriggerEnter2D is where the hits come in, and it relies on the enabled state that live
 * controls.
 */
#include "Model/Effect/CommonCollEffectScript.h"

#include "Common/FromTemplate.h"
#include "Common/Global.h"
#include "Model/Life/ILife.h"
#include "engine/core/Fields.h"
#include "engine/core/Registry.h"
#include "engine/physics/Collider2D.h"

void CommonCollEffectScript::Awake() {
    if (!coll) coll = GetComponent<engine::CircleCollider2D>();
    if (!coll) coll = gameObject()->AddComponent<engine::CircleCollider2D>();
    coll->isTrigger = true;
    // Stays off until live opens the window, so nothing is reported while the place and radius are
    // still unset.
    coll->SetEnabled(false);
}

float CommonCollEffectScript::RadiusOf(RangeEnum range) const {
    switch (range) {
        case RangeEnum::Small: return smallRange;
        case RangeEnum::Big: return bigRande;
        case RangeEnum::Super: return superRande;
        default: return middleRange;
    }
}

int CommonCollEffectScript::GridRadiusOf(RangeEnum range) {
    switch (range) {
        case RangeEnum::Middle: return 6;
        case RangeEnum::Big: return 10;
        case RangeEnum::Super: return 15;
        // Small and unknown classes both get 3 here, whereas RadiusOf sends unknown ones to
        // Middle.
        default: return 3;
    }
}

void CommonCollEffectScript::Init(std::function<void(ILife*)> collAction, engine::Vector3 targetPos, RangeEnum collRange,
                                  float actionTime) {
    Init(std::move(collAction), targetPos, RadiusOf(collRange), actionTime);
}

void CommonCollEffectScript::Init(std::function<void(ILife*)> collAction, engine::Vector3 targetPos, float collRange,
                                  float actionTime) {
    CollAction = std::move(collAction);
    transform()->setPosition(targetPos);
    if (coll) coll->radius = collRange;
    ActionTime = actionTime;
    engine::StartRoutine(this, live());
}

engine::Routine CommonCollEffectScript::live() {
    co_await engine::EndOfFrame();
    if (coll) coll->SetEnabled(true);
    co_await engine::Seconds(ActionTime);
    if (coll) coll->SetEnabled(false);
    // Removal is set 3 s after the window closes: with ActionTime 0.2 the object lasts about 3.2
    // s.
    engine::Destroy(gameObject(), 3.f);
}

void CommonCollEffectScript::OnTriggerEnter2D(engine::Collider2D* other) {
    // A contact delivered after live has closed the window is dropped here.
    if (!other || !coll || !coll->enabled()) return;
    ILife* life = other->GetComponent<ILife>();
    if (life && CollAction) CollAction(life);
}

CommonCollEffectScript* CommonCollEffectScript::Create(engine::Transform* parent) {
    return FromTemplateOrBare<CommonCollEffectScript>(Global::Pre_CommonCollEffect(), "CommonCollEffect", parent);
}

void CommonCollEffectScript::Register(std::function<void(ILife*)> triggerAction, engine::Vector2 pos, RangeEnum range) {
    Create()->Init(std::move(triggerAction), {pos.x, pos.y, 0}, range, 0.2f);
}

void CommonCollEffectScript::Fields(engine::FieldVisitor& v) {
    v("coll", coll);
    v("ActionTime", ActionTime);
    v("smallRange", smallRange);
    v("middleRange", middleRange);
    v("bigRande", bigRande);
    v("superRande", superRande);
}

ENGINE_REGISTER_COMPONENT(CommonCollEffectScript);
