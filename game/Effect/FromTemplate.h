#pragma once
// A battle view or effect from its template, or a bare object with the component when the
// template is missing (headless tests, content still to come), so callers never meet a null.
#include "engine/core/GameObject.h"

template <class T>
T* FromTemplateOrBare(engine::GameObject* prefab, const char* name, engine::Transform* parent = nullptr) {
    if (prefab)
        if (auto* t = prefab->GetComponent<T>()) return engine::Instantiate(t, parent);
    return engine::CreateGameObject(name, parent)->template AddComponent<T>();
}
