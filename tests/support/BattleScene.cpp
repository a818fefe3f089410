/*
 * Opens the battle scene headless and plays it through key states and pointer events, a frame at a
 * time. SetUp fixes the random seed and saves a config before a test loads the scene; OpenBattle
 * then finds the battle and keeps it in battle_, which the waiting code reads. Clicks and hovers
 * are free functions, so other fixtures can use them without a battle: each sets a whole pointer
 * state and runs a frame for the engine to see it.
 */
#include "support/BattleScene.h"

#include "Core/GameManager.h"
#include "Data/UserData.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/services/Random.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

void BattleSceneTest::SetUp() {
    EngineTest::SetUp();
    engine::Paths::SetContentRoot(CHAMBERS_SOURCE_DIR "/content");
    engine::Resources::Reset();
    GameManager::ResetForTests();
    engine::Screen::SetResolution(1280, 720, false);
    // The scene's new run draws its mode seed, pool order and key from the game-wide stream.
    engine::Random::Game().Seed(7);
    // A player who has read the tutorial: the first round comes without it.
    ConfigModel config = UserData::GetConfig();
    // Saved before the test body runs, so the config is in place when OpenBattle loads the scene.
    config.LearnGame = 1;
    UserData::SaveConfig(config);
}

// Keys are set through static calls, not on the fixture, so a key that a test left down is let go
// here.
void BattleSceneTest::TearDown() {
    for (engine::KeyCode k : {engine::KeyCode::Escape, engine::KeyCode::Q, engine::KeyCode::B, engine::KeyCode::F,
                              engine::KeyCode::M, engine::KeyCode::T, engine::KeyCode::Space})
        engine::Input::SetKey(k, false);
    GameManager::ResetForTests();
    EngineTest::TearDown();
}

BattleManager& BattleSceneTest::OpenBattle() {
    EXPECT_TRUE(app().scenes().LoadScene("Battle"));
    app().RunFrames(1);
    battle_ = engine::FindObjectOfType<BattleManager>();
    EXPECT_TRUE(battle_) << "the scene has no battle";
    EXPECT_TRUE(RunToOperate()) << "the battle never let the player act";
    // The HUD grows in over its opening; wait until it stands at its design size.
    app().RunUntil([this] { return hud().btnStart && hud().btnStart->transform()->localScale().x >= 4; }, 5);
    return *battle_;
}

bool BattleSceneTest::RunToOperate(double maxSeconds) {
    // battle_ is tested first, so before OpenBattle has found a battle this waits out maxSeconds
    // and gives false.
    return app().RunUntil([this] { return battle_ && battle_->CurrentStep == Step::PlayerOperate; }, maxSeconds);
}

void BattleSceneTest::Release(std::initializer_list<engine::KeyCode> keys) {
    for (engine::KeyCode k : keys) engine::Input::SetKey(k, true);
    app().RunFrames(1);
    for (engine::KeyCode k : keys) engine::Input::SetKey(k, false);
    app().RunFrames(1);
}

void ClickAtMiddle(engine::Component* target) {
    // A failed ASSERT returns from this function only; the calling test runs on without a click.
    ASSERT_NE(target, nullptr);
    auto* rect = target->GetComponent<engine::RectTransform>();
    ASSERT_NE(rect, nullptr);
    auto corners = rect->GetWorldCorners();
    engine::PointerState p;
    // Corners 0 and 2 lie opposite each other, so their mean is the middle: (100, 40) and (300,
    // 100) give (200, 70).
    p.position = {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    p.down[0] = true;
    engine::EventSystem::current().SetPointer(p);
    engine::App::Instance().RunFrames(1);
    p.down[0] = false;
    p.up[0] = true;
    engine::EventSystem::current().SetPointer(p);
    engine::App::Instance().RunFrames(1);
}

void HoverAtMiddle(const engine::Component* target) {
    engine::PointerState p;
    // Off the 1280 by 720 screen; it also stands when the target has no RectTransform.
    p.position = {-1000, -1000};
    if (target)
        if (auto* rect = target->GetComponent<engine::RectTransform>()) {
            auto corners = rect->GetWorldCorners();
            p.position = {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
        }
    engine::EventSystem::current().SetPointer(p);
    engine::App::Instance().RunFrames(1);
}

void ClickNowhere() {
    engine::PointerState p;
    p.position = {2, 2};
    p.down[0] = true;
    engine::EventSystem::current().SetPointer(p);
    engine::App::Instance().RunFrames(1);
    p.down[0] = false;
    p.up[0] = true;
    engine::EventSystem::current().SetPointer(p);
    engine::App::Instance().RunFrames(1);
}

void BattleSceneTest::Click(engine::Component* target) { ClickAtMiddle(target); }
