// The effect example: its numbers come from the bullet that spawns it, its shape is its own.
#include "engine/core/Fields.h"
#include "engine/core/Registry.h"
#include "support/content/ExampleFamilies.h"

void TestFrostBurstEffectScript::Fields(engine::FieldVisitor& v) {
    ShapedEffect::Fields(v);
    v("dmg", dmg);
}

// 0.3 s after its blast shows, every life on a small area round the target takes dmg of ice.
EffectShape TestFrostBurstEffectScript::Shape() const {
    return {.hitTime = 0.3f, .sound = EffectSound::AtHit, .range = RangeEnum::Small, .element = ElementTypeEnum::Ice,
            .damage = dmg};
}

ENGINE_REGISTER_COMPONENT(TestFrostBurstEffectScript);
