#pragma once
// A battle view or effect from its template. A missing template (or one without the component) is
// a content fault: it is logged with the object and class asked for, and a bare object with the
// component stands in, so callers never meet a null. Only a test that runs on content without
// those templates lets bare objects stand in quietly, by holding an AllowBareStandIns.
#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

// While one is alive, a missing template is met by a bare object without an error (tests only).
class AllowBareStandIns {
public:
    AllowBareStandIns();
    ~AllowBareStandIns();
    AllowBareStandIns(const AllowBareStandIns&) = delete;
    AllowBareStandIns& operator=(const AllowBareStandIns&) = delete;
    static bool Active();
};

// Logs that name was made bare: prefab was null, or held no component of type.
void ReportBareStandIn(const std::type_info& type, const char* name, const engine::GameObject* prefab);

template <class T>
T* FromTemplateOrBare(engine::GameObject* prefab, const char* name, engine::Transform* parent = nullptr) {
    if (prefab)
        if (auto* t = prefab->GetComponent<T>()) return engine::Instantiate(t, parent);
    if (!AllowBareStandIns::Active()) ReportBareStandIn(typeid(T), name, prefab);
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
