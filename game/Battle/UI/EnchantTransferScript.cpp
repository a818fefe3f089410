/*
 * Flies a tinted or icon image from one point to another and removes its object afterwards. Both
 * Init overloads make sure there is an image, set its look and hand over to fly, which starts
 * every tween. The random stream comes from the caller and is used for the delay and the landing
 * spot.
 */
#include "Battle/UI/EnchantTransferScript.h"

#include "Common/Global.h"
#include "engine/core/Fields.h"
#include "engine/services/Random.h"
#include "engine/core/Registry.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"

namespace {
bool CarriedByEnchants(ElementTypeEnum element) {
    switch (element) {
        case ElementTypeEnum::Fire:
        case ElementTypeEnum::Ice:
        case ElementTypeEnum::Thunder:
        case ElementTypeEnum::Wood:
        case ElementTypeEnum::Physical:
        case ElementTypeEnum::Dark:
        case ElementTypeEnum::Light:
        case ElementTypeEnum::Mud: return true;
        default: return false;
    }
}
}  // namespace

void EnchantTransferScript::Init(engine::Vector3 from, engine::Vector3 to, ElementTypeEnum element,
                                 engine::Random& looks) {
    // On this path Arrived stays false, so a caller cannot wait for it with such an element.
    if (!CarriedByEnchants(element)) {
        engine::Destroy(gameObject());
        return;
    }
    if (!render) render = gameObject()->AddComponent<engine::Image>();
    render->color = Global::GetElementColor(element);
    fly(from, to, looks);
}

void EnchantTransferScript::Init(engine::Vector3 from, engine::Vector3 to, const std::string& icon,
                                 engine::Random& looks) {
    if (!render) render = gameObject()->AddComponent<engine::Image>();
    render->sprite = icon;
    fly(from, to, looks);
}

void EnchantTransferScript::fly(engine::Vector3 from, engine::Vector3 to, engine::Random& looks) {
    const float delay = looks.Range(0.f, kMaxDelay);
    to.x += looks.Range(-kJitter, kJitter);
    to.y += looks.Range(-kJitter, kJitter);
    // Cleared after Init has set the colour, since that assignment brings its own alpha. The image
    // stays invisible at the start point until its delay has run out.
    render->color.a = 0;
    engine::Tween::Alpha(render.get(), 1, 0.05f).SetDelay(delay);
    transform()->setPosition(from);
    engine::Tween::Move(this, to, kFlightSeconds).SetEase(engine::Ease::InCirc).SetDelay(delay).OnComplete([this] {
        Arrived = true;
        if (render) engine::Tween::Alpha(render.get(), 0, 0.05f);
        // Arrived is set 0.1 s before the object goes, which leaves time for the fade. With the
        // longest delay the whole life is 0.3 + 0.5 + 0.1 = 0.9 s.
        engine::Destroy(gameObject(), 0.1f);
    });
}

void EnchantTransferScript::Fields(engine::FieldVisitor& v) { v("render", render); }

ENGINE_REGISTER_COMPONENT(EnchantTransferScript);
