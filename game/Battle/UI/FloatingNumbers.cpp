/*
 * Shows damage, heal and shield numbers above a life. Damage goes through DmgShowPool::Show, which
 * takes the next slot, makes its object on first use and restarts it with Init; the slot can be
 * used again when its routine clears running_. Heals and shields get a new object each time, which
 * destroys itself. Both places the number with OverLife and draw their jitter from one shared
 * stream.
 */
#include "Battle/UI/FloatingNumbers.h"

#include <string>

#include "Common/FromTemplate.h"
#include "Common/Global.h"
#include "Model/Battle/AttackModels.h"
#include "Model/Life/ILife.h"
#include "engine/core/Fields.h"
#include "engine/core/Registry.h"
#include "engine/services/Random.h"
#include "engine/time/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"

namespace {

constexpr float kJitter = 0.35f;

// The numbers' jitter has its own stream so that showing them never moves the battle's draws.
engine::Random& NumberRandom() {
    static engine::Random random(0x4E756D6265727301ull);
    return random;
}

// Dereferences the life and its object unchecked, so callers test both for null first. The jitter
// is up to 0.35 to each side and is added to the top of the life, not to its feet.
engine::Vector3 OverLife(ILife* life) {
    auto& random = NumberRandom();
    engine::Vector3 p = life->GameObj()->transform()->position();
    p.x += random.Range(-kJitter, kJitter);
    p.y += random.Range(-kJitter, kJitter) + life->GetTopY();
    return p;
}

// Looks for a text in three steps: the template's field, a text on the same object, then a newly
// added one. This lets a number made without a prefab still work, and the result is kept in the
// field for the next call.
engine::Text* TextOf(engine::Component* owner, engine::Ref<engine::Text>& field) {
    if (!field) field = owner->GetComponent<engine::Text>();
    if (!field) field = owner->gameObject()->AddComponent<engine::Text>();
    return field.get();
}

}  // namespace

void DmgShowScript::Init(int number, ElementTypeEnum element, bool isCrit, bool destroy) {
    running_ = true;
    engine::Text* text = TextOf(this, dmg);
    // The letter is part of the displayed string: a critical 120 becomes "d120", a normal one
    // "120".
    text->text = (isCrit ? "d" : "") + std::to_string(number);
    text->color = Global::GetElementColor(element);  // also makes a reused number opaque again
    const float scale = isCrit ? 1.5f : 1.f;
    transform()->setLocalScale({scale, scale, scale});
    const float delay = static_cast<float>(NumberRandom().RangeDouble(0, 0.15));
    // A routine left from an earlier Init would otherwise fade the new number early and clear
    // running_ while it is still showing.
    engine::StopAllRoutines(this);
    engine::StartRoutine(this, [this, delay]() -> engine::Routine {
        co_await engine::Seconds(delay + 0.75);
        engine::Tween::Alpha(dmg.get(), 0, 0.2f);
        // Covers the 0.2 s fade and 0.6 s more before the slot counts as free. Together with the
        // first wait a number runs for 1.55 to 1.7 s.
        co_await engine::Seconds(0.2 + 0.6);
        running_ = false;
    });
    if (destroy) engine::Destroy(gameObject(), 3.f);
}

void DmgShowScript::Fields(engine::FieldVisitor& v) { v("dmg", dmg); }

void HealShoScript::Init(int number, bool isHeal) {
    engine::Text* text = TextOf(this, info);
    // A heal of 12 reads "+12e" and a shield of 12 reads "+12f". Only the shield is painted white;
    // a heal keeps the colour its text already has.
    text->text = "+" + std::to_string(number) + (isHeal ? "e" : "f");
    if (!isHeal) text->color = engine::Color{1, 1, 1, 1};
    text->color.a = 0;
    engine::Tween::Scale(this, {1.2f, 1.2f, 1.2f}, 0.3f).SetLoops(2, engine::LoopType::PingPong);
    engine::Tween::Alpha(text, 1, 0.2f);
    // Delayed so that it starts well after the fade-in has ended at 0.2 s. The number is gone from
    // view at 1.7 s, before its object is destroyed at 3 s.
    engine::Tween::Alpha(text, 0, 0.2f).SetDelay(1.5f);
    engine::Destroy(gameObject(), 3.f);
}

void HealShoScript::Fields(engine::FieldVisitor& v) { v("info", info); }

DmgShowScript* DmgShowPool::Show(const engine::Object* owner, ILife* target, const AttackResultModel& result) {
    if (!target || !target->GameObj()) return nullptr;
    // The flag goes up with the first number of a burst, so later hits do not start a second
    // reset. A call without an owner starts none, and the index then keeps climbing.
    if (!waitResetDmgShowIndex && owner) {
        waitResetDmgShowIndex = true;
        engine::StartRoutine(owner, [this]() -> engine::Routine {
            co_await engine::Seconds(3);
            DmgShowIndex = 0;
            waitResetDmgShowIndex = false;
        });
    }
    const int i = DmgShowIndex;
    // Hits dropped here do not advance the index. At index 501 a hit of 0 damage is skipped while
    // a hit of 5 is still shown; from index 1999 on nothing is shown until the reset.
    if (i >= kSize - 1 || (i > kBusyIndex && result.TotalDamage <= 0)) return nullptr;
    auto& slot = dmglist[static_cast<size_t>(i)];
    // Advanced before the running check, so a slot still busy from the previous burst costs this
    // one hit its number and the next hit tries the following slot.
    ++DmgShowIndex;
    if (slot && slot->Running()) return nullptr;
    if (!slot) slot = FromTemplateOrBare<DmgShowScript>(dmgShowPrefab.get(), "DmgShow",
                                                        dmgShowContainer ? dmgShowContainer->transform() : nullptr);
    slot->transform()->setPosition(OverLife(target));
    slot->transform()->setLocalScale({1, 1, 1});
    // Passes false for destroy because the pool keeps the object for reuse. Init sets the scale
    // again, so a critical hit ends at 1.5 and not at the 1 set above.
    slot->Init(result.TotalDamage, result.AttackType, result.IsCrit, false);
    return slot.get();
}

HealShoScript* ShowHealNumber(engine::GameObject* prefab, engine::GameObject* parent, ILife* life, int amount,
                              bool isHeal) {
    if (!life || !life->GameObj()) return nullptr;
    auto* number = FromTemplateOrBare<HealShoScript>(prefab, "HealShow", parent ? parent->transform() : nullptr);
    number->transform()->setPosition(OverLife(life));
    number->transform()->setLocalScale({1, 1, 1});
    number->Init(amount, isHeal);
    return number;
}

ENGINE_REGISTER_COMPONENT(DmgShowScript);
ENGINE_REGISTER_COMPONENT(HealShoScript);
