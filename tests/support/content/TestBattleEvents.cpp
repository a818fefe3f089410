/*
 * Both getters share one helper that makes sure a component is registered under the given class
 * name, then returns the template at the given path, building it there when the load finds none.
 */
#include "support/content/TestBattleEvents.h"

#include <memory>

#include "engine/core/Registry.h"

namespace {
template <class T>
T* TemplateOf(const char* className, const char* path) {
    // A name already registered is left alone, so repeated calls do not register twice.
    if (!engine::ComponentRegistry::Has(className))
        engine::ComponentRegistry::Register(
            className, typeid(T), []() -> std::unique_ptr<engine::Component> { return std::make_unique<T>(); },
            [](const engine::Component* c) { return dynamic_cast<const T*>(c) != nullptr; });
    if (auto* made = engine::Resources::Load<T>(path)) return made;
    return engine::Resources::NewTemplate(path, className)->AddComponent<T>();
}
}  // namespace

TestOmenCard* TestOmenCardTemplate() { return TemplateOf<TestOmenCard>("RandomOmenEventScript", "Test/OmenCard"); }

TestRandomEventCard* TestRandomEventCardTemplate() {
    return TemplateOf<TestRandomEventCard>("RandomBattleEventScript", "Test/RandomEventCard");
}
