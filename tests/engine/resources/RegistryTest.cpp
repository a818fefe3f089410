/*
 * Checks the component registry through its name list, its factories, its refusal of clashing
 * registrations and its class queries by name. Shape and Round are registered at file scope, so
 * the tests find them in place, while Lone stays without a name. The walk over the names covers
 * whatever else is registered in the test program, so a component added elsewhere is checked here
 * too.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {
class Shape : public Component {};
class Round : public Shape {};
// Left unregistered so that its type is still free: registering it as Shape then clashes by name
// alone.
class Lone : public Component {};
ENGINE_REGISTER_COMPONENT(Shape);
ENGINE_REGISTER_COMPONENT(Round);

class RegistryTest : public EngineTest {};
}  // namespace

TEST_F(RegistryTest, EveryNameBuildsTheOneClassRegisteredUnderIt) {
    const auto names = ComponentRegistry::Names();
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
    for (const std::string& name : names) {
        auto c = ComponentRegistry::Create(name);
        ASSERT_NE(c, nullptr) << name;
        // The object is dereferenced so that typeid gives its dynamic class, not Component.
        const std::string* back = ComponentRegistry::NameOf(typeid(*c));
        ASSERT_NE(back, nullptr) << name;
        EXPECT_EQ(*back, name) << "the factory of " << name << " builds a class registered as " << *back;
    }
}

TEST(RegistryDeathTest, ASecondRegistrationStopsTheProgramNamingTheClash) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto make = []() -> std::unique_ptr<Component> { return std::make_unique<Lone>(); };
    auto is = [](const Component* c) { return dynamic_cast<const Lone*>(c) != nullptr; };
    EXPECT_DEATH(ComponentRegistry::Register("Shape", typeid(Lone), make, is), "registered twice: Shape");
    // The reverse clash: the name Other is free, but the type Shape already has a name.
    EXPECT_DEATH(ComponentRegistry::Register("Other", typeid(Shape), make, is), "two names: Shape and Other");
}

TEST_F(RegistryTest, IsATestsByNameForTheClassAndItsDerivedClassesAndAnUnknownNameIsAnError) {
    GameObject* go = CreateGameObject("x");
    Component* round = go->AddComponent<Round>();
    Component* shape = go->AddComponent<Shape>();
    Component* lone = go->AddComponent<Lone>();
    EXPECT_TRUE(ComponentRegistry::IsA(round, "Round"));
    EXPECT_TRUE(ComponentRegistry::IsA(round, "Shape"));
    EXPECT_FALSE(ComponentRegistry::IsA(shape, "Round"));
    EXPECT_FALSE(ComponentRegistry::IsA(lone, "Shape"));
    EXPECT_FALSE(ComponentRegistry::IsA(nullptr, "Shape"));
    // Asking about null under a known name is a plain no, without an error.
    EXPECT_TRUE(TakeErrors().empty());
    EXPECT_FALSE(ComponentRegistry::IsA(round, "Rond"));
    EXPECT_FALSE(ComponentRegistry::IsA(nullptr, "Rond"));  // the name is wrong whatever is asked
    EXPECT_EQ(TakeErrors(), std::vector<std::string>(2, "IsA: no component class is registered as Rond"));
}
