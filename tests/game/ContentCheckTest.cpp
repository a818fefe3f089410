#include <gtest/gtest.h>

#include "engine/resources/Resources.h"
#include "engine/services/Paths.h"
#include "support/EngineTest.h"

// Every template the game ships and every test template loads without a problem.
class ContentCheckTest : public EngineTest {};

TEST_F(ContentCheckTest, AllTemplatesLoadCleanly) {
    for (const char* root : {CHAMBERS_SOURCE_DIR "/content", CHAMBERS_TEST_CONTENT_DIR}) {
        engine::Paths::SetContentRoot(root);
        engine::Resources::Reset();
        auto problems = engine::Resources::CheckAll();
        EXPECT_TRUE(problems.empty()) << root << ": " << (problems.empty() ? "" : problems.front());
        engine::App::Reset();
    }
}
