#pragma once
// The language choice of the first start: the first press saves its language and goes on to the
// intro; every later press is ignored.
#include "Common/Enums.h"
#include "engine/core/GameObject.h"

namespace engine {
class Button;
}

class languageManager : public engine::Component {
public:
    engine::Ref<engine::Button> btnCS, btnCT, btnEN;
    bool hited = false;

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void selectLanguage(GameLanguage language);
};
