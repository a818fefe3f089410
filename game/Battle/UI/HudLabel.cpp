// A HUD label in the player's language: its text is the UI text of its key, set at its start, once the
// game's language is known.
#include "Data/Local.h"
#include "engine/core/Fields.h"
#include "engine/core/Registry.h"
#include "engine/ui/Text.h"

class HudLabel : public engine::Component {
public:
    std::string key;
    void Fields(engine::FieldVisitor& v) override { v("key", key); }
    void Start() override {
        if (auto* label = GetComponent<engine::Text>(); label && !key.empty()) label->text = Local::GetUILocal(key);
    }
};

ENGINE_REGISTER_COMPONENT(HudLabel);
