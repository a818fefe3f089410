#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Common/FromTemplate.h"
#include "engine/core/Fields.h"
#include "engine/core/Registry.h"
#include "engine/resources/Resources.h"
#include "support/EngineTest.h"

namespace {

// The mark tells where a view came from: 7 is read from the template, 1 is the default of a bare
// one.
class MarkView : public engine::Component {
public:
    int mark = 1;
    void Fields(engine::FieldVisitor& v) override { v("mark", mark); }
};
ENGINE_REGISTER_COMPONENT(MarkView);

class FromTemplateTest : public EngineTest {};

TEST_F(FromTemplateTest, AViewComesFromItsTemplateAndAMissingOneIsAnErrorUnlessATestAllowsBareOnes) {
    WriteContent("Resources/View/Mark.json", R"({"components": [{"type": "MarkView", "fields": {"mark": 7}}]})");
    WriteContent("Resources/View/Plain.json", R"({"name": "Plain"})");
    auto* made = FromTemplateOrBare<MarkView>(engine::Resources::LoadObject("View/Mark"), "Mark");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->mark, 7);
    EXPECT_TRUE(TakeErrors().empty());

    struct Case {
        const char* name;
        const char* path;  // "" for no template at all
        const char* error;
    };
    const Case cases[] = {
        {"no template", "", "Mark: its template is missing; a bare MarkView stands in"},
        {"a template without the view", "View/Plain", "Mark: its template Plain holds no MarkView; a bare MarkView stands in"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject* prefab = *c.path ? engine::Resources::LoadObject(c.path) : nullptr;
        auto* bare = FromTemplateOrBare<MarkView>(prefab, "Mark");
        ASSERT_NE(bare, nullptr);  // callers never meet a null
        EXPECT_EQ(bare->mark, 1);
        // Taking the errors also empties the list, so the check after the block below sees only
        // what was logged since.
        EXPECT_THAT(TakeErrors(), ::testing::ElementsAre(c.error));
        {
            AllowBareStandIns allowed;
            EXPECT_NE(FromTemplateOrBare<MarkView>(prefab, "Mark"), nullptr);
        }
        EXPECT_TRUE(TakeErrors().empty());
    }
    // The permission must have ended with its scope, or later tests would miss real errors.
    EXPECT_FALSE(AllowBareStandIns::Active());
}

}  // namespace
