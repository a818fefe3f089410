#pragma once
// The service panel of the mobile editions' main menu: a page of information and its back button.
#include <functional>

#include "Menu/MenuScreen.h"

namespace engine {
class Button;
}

class ServiceScript : public MenuPanel {
public:
    engine::Ref<engine::Button> btnBack;
    std::function<void()> action;

    void Fields(engine::FieldVisitor& v) override;
    void Init(std::function<void()> finishAction) override;
    void back();
};
