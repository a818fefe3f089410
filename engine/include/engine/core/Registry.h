#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace engine {

class Component;

class ComponentRegistry {
public:
    using Factory = std::unique_ptr<Component> (*)();
    using Test = bool (*)(const Component*);
    // A name is taken once and a class registers once: a second registration of either stops the
    // program at start-up with both names in the message, so no file order ever picks a winner.
    static bool Register(const char* name, const std::type_info& type, Factory factory, Test isA, size_t size = 0);
    static std::unique_ptr<Component> Create(std::string_view name);
    static bool Has(std::string_view name);
    // The registered name of a class, or null when it never registered.
    static const std::string* NameOf(const std::type_info& type);
    // The factory and object size of a registered class (null and 0 when it never registered).
    static Factory FactoryOf(const std::type_info& type);
    static size_t SizeOf(const std::type_info& type);
    static std::vector<std::string> Names();
    // Whether c is of the class registered under name or of one derived from it; false for a
    // name nothing registered. Lets code test for a class it does not include.
    static bool IsA(const Component* c, std::string_view name);
};

}  // namespace engine

#define ENGINE_CONCAT_INNER(a, b) a##b
#define ENGINE_CONCAT(a, b) ENGINE_CONCAT_INNER(a, b)
// Registers a component class under a name that templates use. One line in the class's source file.
#define ENGINE_REGISTER_COMPONENT_NAMED(Class, Name)                                                   \
    static const bool ENGINE_CONCAT(engine_component_registered_, __LINE__) =                        \
        ::engine::ComponentRegistry::Register(                                                         \
            Name, typeid(Class),                                                                       \
            []() -> std::unique_ptr<::engine::Component> { return std::make_unique<Class>(); },       \
            [](const ::engine::Component* c) { return dynamic_cast<const Class*>(c) != nullptr; },   \
            sizeof(Class))
#define ENGINE_REGISTER_COMPONENT(Class) ENGINE_REGISTER_COMPONENT_NAMED(Class, #Class)
