// A label of the battle's panels and result screens: the UI text of its key in the language of
// the settings, put on the object's text when it is created.
#include "Common/Local.h"
#include "engine/core/Fields.h"
#include "engine/core/Registry.h"
#include "engine/ui/Text.h"

class UITextLabel : public engine::Component {
public:
    std::string key;
    void Fields(engine::FieldVisitor& v) override { v("key", key); }
    void Awake() override {
        if (auto* label = GetComponent<engine::Text>()) label->text = Local::GetUILocal(key);
    }
};

ENGINE_REGISTER_COMPONENT(UITextLabel);
