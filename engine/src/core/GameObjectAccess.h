#pragma once
// What the scene builder and the loaders may set on an object that content code must not.
#include <memory>

#include "engine/core/GameObject.h"

namespace engine {

struct GameObjectAccess {
    static void SetRootScene(GameObject* go, Scene* s) { go->SetRootScene(s); }
    static void SetParkedRoot(GameObject* go, bool parked) { go->SetParkedRoot(parked); }
    static void Attach(GameObject* go, std::unique_ptr<Component> c) { go->AttachComponent(std::move(c)); }
};

}  // namespace engine
