#include <gtest/gtest.h>

#include <string>

#include "Common/Hook.h"
#include "Core/GameManager.h"
#include "Core/MainBackManager.h"
#include "Data/Local.h"
#include "support/EngineTest.h"

namespace {

class HookTest : public EngineTest {};

int Twice(int x) { return 2 * x; }
int Thrice(int x) { return 3 * x; }

// A lower layer calls up through a hook; the layer above installs the answer once.
TEST_F(HookTest, AnswersThroughWhatWasInstalledAndNamesItselfInEachMistake) {
    Hook<int(int)> hook("Test::Scale");

    // Called before anything answers: the call is logged with the hook's name and gives R{}.
    EXPECT_FALSE(hook.Installed());
    EXPECT_EQ(hook(21), 0);
    auto errors = TakeErrors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("before it was installed: Test::Scale"), std::string::npos) << errors[0];

    hook.Install(&Twice);
    EXPECT_TRUE(hook.Installed());
    EXPECT_EQ(hook(21), 42);

    // The same installer twice (a header seen by two sources) is no mistake.
    hook.Install(&Twice);
    EXPECT_TRUE(TakeErrors().empty());

    // A second answer is: two layers claim the call.
    hook.Install(&Thrice);
    errors = TakeErrors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("installed twice: Test::Scale"), std::string::npos) << errors[0];
}

// The game's own hooks are installed by the layers above before any test runs: the link keeps
// every installer, whether the layers are static archives or shared libraries.
TEST_F(HookTest, EveryHookOfTheGameIsInstalledAtStartUp) {
    EXPECT_TRUE(Local::Language.Installed());
    EXPECT_TRUE(Local::ChineseVersion.Installed());
    EXPECT_TRUE(GameManager::LoadBulletData.Installed());
    EXPECT_TRUE(GameManager::LoadItemData.Installed());
    EXPECT_TRUE(GameManager::HasBullet.Installed());
    EXPECT_TRUE(MainBackManager::BulletCardByName.Installed());
}

}  // namespace
