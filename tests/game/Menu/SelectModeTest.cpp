/*
 * Checks when the mode choice opens Echo mode and when its buttons may report. The fixture puts a
 * roster into GameManager, instantiates the shipped screen and gives Init a callback that appends
 * each reported code to `reports`. The tests click, run frames and compare `reports` with the
 * codes they expect. A press is answered only once canOperate is true, so the tests wait for it
 * before any click that should count.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Core/GameManager.h"
#include "Core/StandInRun.h"
#include "Data/UserData.h"
#include "Menu/SelectModeScript.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "support/BattleScene.h"

namespace {
class SelectModeTest : public BattleSceneTest {
protected:
    // The shipped mode choice over a roster whose characters reached these Normal levels.
    SelectModeScript& Open(const std::vector<int>& levels) {
        StandInRun::EnsureGameLoaded();
        GameProcessModel process = UserData::getDefaultGameProcess();
        // The default records go, so the roster holds only the given levels and an empty list
        // means nobody has a record.
        process.PlayerRecords.clear();
        // Keys pair with levels by position, so `levels` may hold at most three entries: {1, 8}
        // gives LittleMagician level 1 and Judge level 8.
        const char* keys[] = {"LittleMagician", "Judge", "Mage"};
        for (size_t i = 0; i < levels.size(); ++i) {
            PlayerRecordModel record;
            record.PlayerKey = keys[i];
            PlayerModeUnlockModel unlock;
            unlock.ModeKey = "NormalMode";
            unlock.CurrentModeLevel = levels[i];
            record.UnlockRecords.push_back(unlock);
            process.PlayerRecords.push_back(record);
        }
        GameManager::Instance().GameProcess = process;
        engine::GameObject* obj = engine::Instantiate(engine::Resources::LoadObject("Menu/SelectMode/SelectMode"));
        screen_ = obj->GetComponent<SelectModeScript>();
        EXPECT_TRUE(screen_);
        screen_->Init([this](MainMenuStatusEnum code) { reports.push_back(static_cast<int>(code)); });
        return *screen_;
    }
    SelectModeScript& screen() { return *screen_; }

    // Turns false once the screen is destroyed, which is how a test sees that it has gone.
    engine::Ref<SelectModeScript> screen_;
    std::vector<int> reports;
};
}  // namespace

// Echo mode opens once some character has reached Normal level 8; until then its button shows the
// lock and the hint in white and does not react.
TEST_F(SelectModeTest, EchoOpensAtTheRostersLevel8) {
    using C = MainMenuStatusEnum;
    struct Case {
        const char* name;
        std::vector<int> levels;
        bool open;
    };
    const Case cases[] = {
        {"nobody has a record", {}, false},
        {"best level 7", {7, 3}, false},
        {"best level exactly 8, not the first character", {1, 8}, true},
        {"best level 15", {15}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open(c.levels);
        EXPECT_EQ(screen().lockMode2->gameObject()->activeSelf(), !c.open);
        EXPECT_EQ(screen().lockInfo->text, c.open ? "Carry a winning build into endless waves"
                                                  : "Unlocks when any character reaches Normal Mode level 8");
        // Red alone tells the two states apart: 1 for the white hint of the locked mode, 0 for the
        // open one.
        EXPECT_EQ(screen().lockInfo->color.r, c.open ? 0.f : 1.f);
        ASSERT_TRUE(app().RunUntil([this] { return screen_->canOperate; }, 1));
        Click(screen().btnMode2.get());
        app().RunFrames(8);
        EXPECT_EQ(reports, c.open ? std::vector<int>{static_cast<int>(C::SelectEchoMode)} : std::vector<int>{});
        if (!c.open) {
            // The locked screen still leaves by its other buttons.
            Click(screen().btnMode1.get());
            app().RunFrames(8);
            EXPECT_EQ(reports, std::vector<int>{static_cast<int>(C::SelectPlayer)});
        }
        app().RunFrames(8);
        EXPECT_FALSE(screen_) << "destroyed 0.1 s after its fade-out";
        // The cases share one fixture, so codes left here would spoil the next comparison.
        reports.clear();
    }
}

// The buttons answer only after the show sequence, and two quick presses report only the first.
TEST_F(SelectModeTest, ReportsOnceAndOnlyAfterTheShow) {
    Open({8});
    Click(screen().btnBack.get());
    app().RunFrames(10);
    EXPECT_TRUE(reports.empty()) << "pressed during the show sequence";
    ASSERT_TRUE(app().RunUntil([this] { return screen_->canOperate; }, 1));
    Click(screen().btnBack.get());
    // Comes while the screen is already leaving after the back press; a single code in `reports`
    // shows that it was dropped.
    Click(screen().btnMode1.get());
    app().RunFrames(10);
    EXPECT_EQ(reports, std::vector<int>{static_cast<int>(MainMenuStatusEnum::ReturnToMainMenu)});
}
