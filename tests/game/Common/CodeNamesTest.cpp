/*
 * Checks how component classes are looked up by name: a component built from a registered name
 * matches that name and one of another class does not, while a name marked as still to come
 * matches nothing and logs no error.
 */
#include <gtest/gtest.h>

#include "Common/CodeNames.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "support/EngineTest.h"

namespace {

class CodeNamesTest : public EngineTest {};

TEST_F(CodeNamesTest, ANamedClassIsFoundByItsNameAndOneStillToComeIsNeverAnError) {
    engine::GameObject* go = engine::CreateGameObject("pool");
    go->SetActive(false);
    engine::Component* gem = go->AddComponent(std::string(CodeName("DemonGemBulletScript").name));
    engine::Component* scroll = go->AddComponent("FlameRingScrollBulletScript");
    ASSERT_NE(gem, nullptr);
    ASSERT_NE(scroll, nullptr);
    EXPECT_TRUE(IsOfClass(gem, CodeName("DemonGemBulletScript")));
    EXPECT_TRUE(IsExactly(gem, CodeName("DemonGemBulletScript")));
    EXPECT_FALSE(IsOfClass(scroll, CodeName("DemonGemBulletScript")));
    // A null component is of no class, so callers may ask about one without checking it first.
    EXPECT_FALSE(IsOfClass(nullptr, CodeName("DemonGemBulletScript")));

    // Not built yet: nothing is of it, quietly, until something registers it.
    static_assert(CodeName("DoubleFireRingBulletScript").toCome);
    EXPECT_FALSE(engine::ComponentRegistry::Has("DoubleFireRingBulletScript"));
    EXPECT_FALSE(IsOfClass(scroll, CodeName("DoubleFireRingBulletScript")));
    EXPECT_TRUE(TakeErrors().empty());
}

}  // namespace
