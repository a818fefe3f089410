// The Echo buff offer as a player meets it at a won wave's end: the drawn buff shown new or as an
// upgrade of the one the run holds, accepted with the button or S, answering once.
#include <gtest/gtest.h>

#include <string>

#include "Battle/Manager/BattleExtraManager.h"
#include "Battle/UI/SelectULBScript.h"
#include "Model/Buff/LevelBuffBase.h"
#include "engine/input/Input.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "support/BattleFixture.h"
#include "support/BattleScene.h"

namespace {

class EchoBuffOfferTest : public ShippedBattleTest {
protected:
    void SetUp() override {
        ShippedBattleTest::SetUp();
        StartBattle({.bullets = NoPool()});
        ASSERT_TRUE(RunToOperate());
        battle().IsEchoMode = true;
        // The shipped panel, offering only the far shield (the loaded template is this test's own).
        auto* panel = LoadTemplate<SelectULBScript>("Battle/UI/SelectULB");
        ASSERT_NE(panel, nullptr);
        panel->buffs = {engine::Ref<UnlimitLevelBuffBase>(LoadTemplate<UnlimitLevelBuffBase>("Buff/UnlimitLevelBuff/ULB_Shield"))};
    }
    // Opens the offer as the battle does; the answer applies the buff as the battle's finish does.
    SelectULBScript* Open() {
        BattleUIManager::Of(battle())->ShowUnlimitBuffDialog([this](UnlimitLevelBuffBase* buff, bool isNew) {
            ++answers;
            if (!buff) return;
            if (isNew) battle().AddUnlimitBuff(buff->buffKey);
            else buff->Upgrade();
        });
        return BattleUIManager::Of(battle())->currentSelectULB.get();
    }
    void PressS() {
        engine::Input::SetKey(engine::KeyCode::S, true);
        app().RunFrames(1);
        engine::Input::SetKey(engine::KeyCode::S, false);
        app().RunFrames(1);
    }
    const std::vector<engine::Ref<UnlimitLevelBuffBase>>& Held() { return battle().battleExtraManager->UnlimitLevelBuffs; }
    int answers = 0;
};

// Three draws of one buff: a new one at level 1, then two upgrades of the held one, never a second.
TEST_F(EchoBuffOfferTest, ADrawnBuffIsNewOnceAndAnUpgradeAfter) {
    struct Draw {
        const char* kind;
        std::string desc;
        int levelAfter;
    } draws[] = {
        {"New Echo Buff", "26% chance to gain a shield of 1% of", 1},
        {"Echo Buff Grows Stronger", "of 1-><color=red>2</color>%", 2},
        {"Echo Buff Grows Stronger", "of 2-><color=red>3</color>%", 3},
    };
    for (const Draw& d : draws) {
        SCOPED_TRACE(d.levelAfter);
        SelectULBScript* panel = Open();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->IsNewBuff, d.levelAfter == 1);
        EXPECT_EQ(panel->kindTxt->text, d.kind);
        EXPECT_EQ(panel->title->text, "Far Shield");
        EXPECT_NE(panel->desc->text.find(d.desc), std::string::npos) << panel->desc->text;
        EXPECT_EQ(panel->backTxt->text, "Accept");
        app().RunFrames(45);  // the opening plays before the button takes clicks
        ClickAtMiddle(panel->btnBack.get());
        app().RunFrames(12);
        EXPECT_EQ(engine::FindObjectOfType<SelectULBScript>(), nullptr);
        ASSERT_EQ(Held().size(), 1u);
        EXPECT_EQ(Held()[0]->Level, d.levelAfter);
    }
    EXPECT_EQ(answers, 3);
    EXPECT_NE(Held()[0]->GetInfo().find("of 3%"), std::string::npos);
}

// S accepts from the moment the panel exists; a second S or a click after it changes nothing.
TEST_F(EchoBuffOfferTest, TheOfferAnswersOnceWhateverAcceptsIt) {
    SelectULBScript* panel = Open();
    ASSERT_NE(panel, nullptr);
    engine::Ref<engine::Button> button = panel->btnBack;
    PressS();
    PressS();
    EXPECT_EQ(answers, 0);  // the fade-out runs first
    app().RunFrames(12);
    EXPECT_EQ(answers, 1);
    if (button) ClickAtMiddle(button.get());
    PressS();
    app().RunFrames(12);
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(Held().size(), 1u);
}

}  // namespace
