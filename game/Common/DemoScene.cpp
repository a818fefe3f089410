// Parts of the demo scene that need code: a bobbing sprite and a button that answers. They live
// in the game library so that the content check and the schema see them.
#include "engine/core/Registry.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace {

class DemoBob : public engine::Component {
public:
    float height = 0.5f;
    void Fields(engine::FieldVisitor& v) override { v("height", height); }
    void Start() override {
        engine::Tween::MoveY(transform(), transform()->position().y + height, 0.8f)
            .SetEase(engine::Ease::InOutSine)
            .SetLoops(-1, engine::LoopType::PingPong);
    }
};
ENGINE_REGISTER_COMPONENT(DemoBob);

class DemoCounter : public engine::Component {
public:
    engine::Ref<engine::Text> label;
    int clicks = 0;
    void Fields(engine::FieldVisitor& v) override { v("label", label); }
    void Start() override {
        if (auto* b = GetComponent<engine::Button>())
            b->onClick.Add([this] {
                if (label) label->text = "Clicks: " + std::to_string(++clicks);
            }, this);
    }
};
ENGINE_REGISTER_COMPONENT(DemoCounter);

}  // namespace
