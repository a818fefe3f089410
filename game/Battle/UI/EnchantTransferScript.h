#pragma once
// An enchant's icon flying from one slot view (or a HUD element) to another; only a look.
#include <string>

#include "Common/Enums.h"
#include "engine/core/GameObject.h"

namespace engine {
class Image;
class Random;
}

class EnchantTransferScript : public engine::Component {
public:
    static constexpr float kFlightSeconds = 0.5f;
    static constexpr float kMaxDelay = 0.3f;
    static constexpr float kJitter = 20;

    engine::Ref<engine::Image> render;
    bool Arrived = false;

    // The element's colour; an element that no enchant carries shows nothing and goes at once.
    void Init(engine::Vector3 from, engine::Vector3 to, ElementTypeEnum element, engine::Random& looks);
    // The enchant's own icon.
    void Init(engine::Vector3 from, engine::Vector3 to, const std::string& icon, engine::Random& looks);
    void Fields(engine::FieldVisitor& v) override;

private:
    void fly(engine::Vector3 from, engine::Vector3 to, engine::Random& looks);
};
