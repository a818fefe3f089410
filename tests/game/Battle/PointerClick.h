#pragma once
// A left click at the middle of a UI element, through the engine's pointer events, as a player's
// click arrives; the frame that handles it is run.
#include "engine/core/App.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

inline void ClickMiddleOf(engine::Component* target) {
    const auto corners = target->GetComponent<engine::RectTransform>()->GetWorldCorners();
    engine::UIInput in;
    in.pointer.position = {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    in.pointer.down[0] = in.pointer.up[0] = true;
    engine::EventSystem::current().SetInput(in);
    engine::App::Instance().RunFrames(1);
}
