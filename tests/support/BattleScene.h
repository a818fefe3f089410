#pragma once
// The shipped battle scene, opened headless as the game opens it: the HUD, the mage on the first
// Normal level, driven through the engine's key state and pointer events.
#include <initializer_list>

#include "Battle/Component/BattleUIManager.h"
#include "Battle/Manager/BattleManager.h"
#include "engine/input/Input.h"
#include "support/EngineTest.h"

// A left click at the middle of a UI object's rectangle, pressed and released on two frames, as
// the pointer reports a person's click.
void ClickAtMiddle(engine::Component* target);
// Rests the pointer on the middle of a UI object's rectangle (off every object for null) for a frame.
void HoverAtMiddle(const engine::Component* target);
// A left click on an empty spot of the screen, its bottom-left corner.
void ClickNowhere();

class BattleSceneTest : public EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // Loads the scene and plays its opening until the player may act and the HUD has grown in.
    BattleManager& OpenBattle();
    BattleManager& battle() { return *battle_; }
    BattleUIManager& hud() { return *BattleUIManager::Of(battle_); }
    // Presses the keys on one frame and releases them all on the next, which handles them.
    void Release(std::initializer_list<engine::KeyCode> keys);
    // A left click at the middle of the object's rectangle, pressed and released on two frames.
    void Click(engine::Component* target);
    bool RunToOperate(double maxSeconds = 30);

private:
    engine::Ref<BattleManager> battle_;
};
