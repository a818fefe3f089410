/*
 * Checks what buff widgets show: the stack label on a buff icon, the wave label on an event buff,
 * and the panel opened by hovering over one. The fixture starts a battle for each test, EventBuff
 * builds a buff under a chosen key, and OpenPanels searches the scene for the panels that hovering
 * left open.
 */
#include <gtest/gtest.h>

#include "Buff/EventBuff/NamedEventBuffs.h"
#include "Common/AnimationHelper.h"
#include "Core/MainBackHelper.h"
#include "Core/MainBackManager.h"
#include "Data/Local.h"
#include "Model/Buff/BuffWidgets.h"
#include "engine/core/Scene.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"
#include "support/BattleFixture.h"

namespace {

class BuffWidgetsTest : public ShippedBattleTest {
protected:
    void SetUp() override {
        ShippedBattleTest::SetUp();
        StartBattle();
    }
    EventBuffBase* EventBuff(const std::string& key, int targetWave) {
        auto* buff = engine::CreateGameObject(key)->AddComponent<CrystalStorageEventBuffScript>();
        // The key is set before Init so that initialisation already sees it. One component class
        // serves every key, which lets a test use made-up ones.
        buff->buffKey = key;
        buff->Init(&battle(), targetWave, -1, -1);
        return buff;
    }
    // The event-buff panels on screen, those already closing left out.
    std::vector<EventBuffInfScript*> OpenPanels() {
        std::vector<EventBuffInfScript*> out;
        // Only root objects are searched, so a panel parented under another object would not be
        // counted.
        for (engine::GameObject* go : engine::App::Instance().scenes().GetActiveScene()->GetRootGameObjects())
            if (auto* p = go->GetComponent<EventBuffInfScript>(); p && !go->IsDestroyPending()) out.push_back(p);
        return out;
    }
};

TEST_F(BuffWidgetsTest, ABuffIconNeverShowsItsStack) {
    auto* enemy = SpawnEnemy(100);
    engine::Ref<BuffBase> burn = battle().AddBuff(enemy, LoadTemplate<BuffBase>("Buff/Burn"), 57);
    ASSERT_TRUE(burn && burn->BuffComponent && burn->BuffComponent->stackShow);
    EXPECT_FALSE(burn->BuffComponent->stackShow->gameObject()->activeSelf());
    // Adding to the stack later must not switch the label on either.
    burn->AddStack(3);
    EXPECT_FALSE(burn->BuffComponent->stackShow->gameObject()->activeSelf());
}

TEST_F(BuffWidgetsTest, AnEventBuffLabelShowsItsWaveCountedFromOne) {
    for (auto [wave, shown] : {std::pair{-1, ""}, std::pair{0, "1"}, std::pair{4, "5"}}) {
        SCOPED_TRACE(wave);
        EventBuffBase* buff = EventBuff("CrystalStorage", wave);
        ASSERT_TRUE(buff->Status && buff->Status->waveCD);
        const engine::Text* label = buff->Status->waveCD.get();
        // A hidden label counts as empty whatever text it still holds, which is how wave -1
        // matches its case.
        EXPECT_EQ(label->gameObject()->activeSelf() ? label->text : "", shown);
    }
}

TEST_F(BuffWidgetsTest, HoveringFromIconToIconLeavesOnePanelAndClosingItClosesItsKeywordCards) {
    // The panel takes its title from the entry named like the buff's key, and its description from
    // that key with "_Info" added.
    Local::SetBuffLocal({{"Alpha", "Alpha"}, {"Alpha_Info", "First."}, {"Beta", "Beta"}, {"Beta_Info", "Second."}});
    EventBuffBase* alpha = EventBuff("Alpha", -1);
    EventBuffBase* beta = EventBuff("Beta", -1);
    engine::PointerEventData pointer;
    alpha->OnPointerEnter(pointer);
    alpha->OnPointerExit(pointer);
    // No frame runs between leaving alpha and entering beta, so alpha's panel must already be
    // closing by now to be left out of the count.
    beta->OnPointerEnter(pointer);
    const auto open = OpenPanels();
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(open[0]->title->text, "Beta");
    EXPECT_EQ(open[0]->desc->text, "Second.");
    MainBackManager* back = MainBackHelper::GetMainBack();
    ASSERT_NE(back, nullptr);
    EXPECT_FALSE(back->KeywordList.empty()) << "the description opened its card group";

    open[0]->DisableRayCast();
    // A graphic still marked as a raycast target could take the pointer away from what lies
    // beneath the panel.
    for (engine::Graphic* g : AnimationHelper::SearchAllUI(open[0]->gameObject())) EXPECT_FALSE(g->raycastTarget);

    beta->OnPointerExit(pointer);
    // Again no frame has run: the exit call itself must close the panel and empty the keyword
    // list.
    EXPECT_TRUE(OpenPanels().empty());
    EXPECT_TRUE(back->KeywordList.empty());
}
}  // namespace
