#pragma once
// A battle view or effect from its template, or a bare object with the component when the
// template is missing (headless tests, content still to come), so callers never meet a null.
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

template <class T>
T* FromTemplateOrBare(engine::GameObject* prefab, const char* name, engine::Transform* parent = nullptr) {
    if (prefab)
        if (auto* t = prefab->GetComponent<T>()) return engine::Instantiate(t, parent);
    return engine::CreateGameObject(name, parent)->template AddComponent<T>();
}

// A UI child of a bare view, and one carrying a component.
inline engine::GameObject* UiChild(engine::GameObject* parent, const char* name) {
    engine::GameObject* go = engine::CreateGameObject(name, parent->transform());
    go->AddComponent<engine::RectTransform>();
    return go;
}

template <class T>
T* UiChildWith(engine::GameObject* parent, const char* name) {
    return UiChild(parent, name)->template AddComponent<T>();
}
