#pragma once
// What the main scene and the main menu need of the screens and panels they open: a screen reports
// one code through the callback it is given; a panel runs its finish action when it closes.
#include <functional>

#include "Common/Enums.h"
#include "engine/core/GameObject.h"

using MainMenuAction = std::function<void(MainMenuStatusEnum)>;

class MenuScreen : public engine::Component {
public:
    virtual void Init(MainMenuAction callback) = 0;
};

class MenuPanel : public engine::Component {
public:
    virtual void Init(std::function<void()> finishAction) = 0;
};
