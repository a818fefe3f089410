/*
 * Loads the main scene in a headless-style app loop and drives its menu by clicks and frames,
 * checking what the player would see, what is saved and what leaves the process. The fixture swaps
 * the menu's outgoing action for a recorder, so a press that would leave the menu ends up as a
 * number in a list. Table-driven tests reset the shared GameManager for each row, because saved
 * progress and channel must be in place before the menu starts. Tests that replace the link
 * opener's program store the old one first and put it back at the end, since that setting is
 * static and outlives a test.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Common/Global.h"
#include "Core/GameManager.h"
#include "Core/MainBackHelper.h"
#include "Core/MainBackManager.h"
#include "Data/Local.h"
#include "Data/UserData.h"
#include "Menu/BattleSaveManager.h"
#include "Menu/CarpetSettingScript.h"
#include "Menu/CollectionManager.h"
#include "Menu/MainMenuManager.h"
#include "Menu/ServiceScript.h"
#include "Menu/TalentMenuScript.h"
#include "Menu/MainSceneManager.h"
#include "engine/core/Scene.h"
#include "engine/platform/UrlOpener.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "support/BattleScene.h"

namespace {
class MainMenuTest : public BattleSceneTest {
protected:
    // The main scene's menu, with its reports caught instead of switching screens.
    MainMenuManager& OpenMenu() {
        // Loading alone is not enough: one frame runs before the lookup, and the action is
        // replaced only after that frame. ASSERT macros need a void function, hence EXPECT in this
        // helper.
        EXPECT_TRUE(app().scenes().LoadScene(Global::Scene_Main));
        app().RunFrames(1);
        menu_ = engine::FindObjectOfType<MainMenuManager>();
        EXPECT_TRUE(menu_);
        menu_->mainMenuAction = [this](MainMenuStatusEnum code) { reports.push_back(static_cast<int>(code)); };
        app().RunFrames(10);  // past the fade-in
        return *menu_;
    }
    // A null component and one under an inactive parent both count as not shown, so callers need
    // no separate null check.
    static bool shown(const engine::Component* c) { return c && c->gameObject()->activeInHierarchy(); }
    template <class T>
    static T* Live() {
        // Skips objects already marked for destruction, so a panel that is closing counts as gone
        // even while the engine still lists it.
        for (T* t : engine::FindObjectsOfType<T>())
            if (!t->gameObject()->IsDestroyPending()) return t;
        return nullptr;
    }

    // Tests false once the menu object is destroyed, which a raw pointer could not tell; the
    // fade-out test depends on this.
    engine::Ref<MainMenuManager> menu_;
    std::vector<int> reports;
};
}  // namespace

TEST_F(MainMenuTest, FirstOpeningGrantsTalents14And15OnceToOwnersOfTalent1) {
    struct Case {
        const char* name;
        std::vector<PlayerTalent> owned;
        // Starting value of the saved CheckTalent14_15: 0 lets the grant run, 1 marks it as done.
        int flag;
        bool owns14, owns15, isOn14;
    };
    const Case cases[] = {
        {"owner of 1, first time", {{1, true}}, 0, true, true, true},
        {"an off entry of 14 is switched on", {{1, true}, {14, false}}, 0, true, true, true},
        {"no talent 1: nothing granted", {{2, true}}, 0, false, false, false},
        {"grant already ran", {{1, true}}, 1, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameProcessModel process = UserData::GetProcess();
        process.PlayerTalents = c.owned;
        process.CheckTalent14_15 = c.flag;
        UserData::SaveProcess(process);
        // Reset comes after the save, so the manager created for this row starts from the progress
        // just written and not from the previous row's talents.
        GameManager::ResetForTests();
        OpenMenu();
        GameManager& gm = GameManager::Instance();
        EXPECT_EQ(gm.CheckPlayerTalent(14), c.owns14);
        EXPECT_EQ(gm.CheckPlayerTalent(15), c.owns15);
        // Owning 14 is not enough: in the second row the entry exists beforehand with isOn false,
        // and opening the menu must flip it. Rows that grant nothing have no entry to look at.
        if (c.isOn14)
            for (const PlayerTalent& t : gm.GameProcess.PlayerTalents)
                if (t.TalentID == 14) {
                    EXPECT_TRUE(t.isOn);
                }
        GameProcessModel saved = UserData::GetProcess();
        EXPECT_EQ(saved.CheckTalent14_15, 1) << "the flag is saved whether or not anything was granted";
        // Equal lengths show that granted talents reached the save and do not live only in memory.
        EXPECT_EQ(saved.PlayerTalents.size(), gm.GameProcess.PlayerTalents.size());
        GameManager::ResetForTests();
    }
}

TEST_F(MainMenuTest, ChannelAndVersionChooseTheButtons) {
    struct Case {
        GameChannelEnum channel;
        float version;
        bool chinaAlert, social, mobile, records;
        const char* quitLabel;
    };
    // The version rows sit on both sides of the run records limit: 1.19 hides the button and 1.2
    // shows it. TapTap and SteamCN expect the Chinese quit label although the language is set to
    // English below, so there the channel decides the label.
    const Case cases[] = {
        {GameChannelEnum::Steam, 1.6f, false, true, false, true, "Quit"},
        {GameChannelEnum::TapTap, 1.2f, true, false, true, true, "登出"},
        {GameChannelEnum::Google, 1.19f, false, false, true, false, "Quit"},
        {GameChannelEnum::SteamCN, 1.6f, true, false, true, true, "登出"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.channel));
        GameManager::ResetForTests();
        GameManager::Instance().Init(false);
        GameManager::Instance().LoadSource();
        GameManager::Instance().Config.Language = GameLanguage::English;
        // The channel must be set before the scene's first frames, since the menu picks its
        // buttons when it starts.
        GameManager::Instance().GameChannel = c.channel;
        Local::ClearCatch();
        ASSERT_TRUE(app().scenes().LoadScene(Global::Scene_Main));
        // The scene's version comes from its controller before the menu starts.
        engine::FindObjectOfType<MainSceneManager>()->mainVersion = c.version;
        app().RunFrames(2);
        auto* m = engine::FindObjectOfType<MainMenuManager>();
        ASSERT_TRUE(m);
        EXPECT_EQ(m->chinaAlert->activeInHierarchy(), c.chinaAlert);
        EXPECT_EQ(m->socialObj->activeInHierarchy(), c.social);
        EXPECT_EQ(m->mobileObj->activeInHierarchy(), c.mobile);
        EXPECT_EQ(shown(m->btnBattleSave.get()), c.records);
        EXPECT_EQ(m->txtQuit->text, c.quitLabel);
    }
}

// Start, then Settings while the menu fades out: only the first press reports.
TEST_F(MainMenuTest, OnlyTheFirstLeavingPressReports) {
    MainMenuManager& m = OpenMenu();
    Click(m.btnStart.get());
    Click(m.btnConfig.get());
    // Comparing the whole list checks both that Start was reported and that the later Settings
    // press added nothing.
    EXPECT_EQ(reports, std::vector<int>{static_cast<int>(MainMenuStatusEnum::SelectMode)});
    app().RunFrames(20);
    EXPECT_FALSE(menu_) << "the menu destroys itself after its fade-out";
}

// Every panel button opens its panel over the menu, and the panel's own way back gives the menu
// its buttons again; the service panel belongs to the mobile editions.
TEST_F(MainMenuTest, EveryPanelButtonOpensItsPanelAndItsWayBackReturns) {
    struct Case {
        const char* name;
        GameChannelEnum channel;
        // A pointer to member, because each row loads a fresh menu and a stored button would
        // belong to an earlier one.
        engine::Ref<engine::Button> MainMenuManager::*button;
        // Looked up on each call: it yields the panel's back button while the panel is open and
        // null once it is gone, so the same function serves both checks.
        std::function<engine::Button*()> wayBack;
    };
    auto backOf = [](auto* panel) -> engine::Button* { return panel ? panel->btnBack.get() : nullptr; };
    const Case cases[] = {
        {"talents", GameChannelEnum::Steam, &MainMenuManager::btnTalent, [&] { return backOf(Live<TalentMenuScript>()); }},
        {"carpets", GameChannelEnum::Steam, &MainMenuManager::btnCarpet, [&] { return backOf(Live<CarpetSettingScript>()); }},
        {"collection", GameChannelEnum::Steam, &MainMenuManager::btnCollection, [&] { return backOf(Live<CollectionManager>()); }},
        {"run records", GameChannelEnum::Steam, &MainMenuManager::btnBattleSave, [&] { return backOf(Live<BattleSaveManager>()); }},
        {"service", GameChannelEnum::Google, &MainMenuManager::btnService, [&] { return backOf(Live<ServiceScript>()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameProcessModel process = UserData::GetProcess();
        process.PlayerTalents = {{3, true}};
        // With the flag at 1 the talent grant is skipped, and every row opens the menu with talent
        // 3 alone.
        process.CheckTalent14_15 = 1;
        UserData::SaveProcess(process);
        GameManager::ResetForTests();
        GameManager::Instance().Init(false);
        GameManager::Instance().LoadSource();
        GameManager::Instance().GameChannel = c.channel;
        MainMenuManager& m = OpenMenu();
        engine::Button* button = (m.*c.button).get();
        ASSERT_TRUE(shown(button));
        Click(button);
        app().RunFrames(30);
        engine::Button* back = c.wayBack();
        ASSERT_TRUE(back) << "the button opened its panel";
        EXPECT_TRUE(m.processing) << "the menu waits for the panel";
        Click(back);
        app().RunFrames(30);
        EXPECT_FALSE(c.wayBack()) << "the panel is gone";
        EXPECT_FALSE(m.processing) << "the menu answers again";
        // The list is never cleared between rows, so it also proves that no earlier panel caused a
        // report.
        EXPECT_TRUE(reports.empty());
    }
}

// The link buttons hand their address, as it stands, to the browser opener as its only argument.
TEST_F(MainMenuTest, LinkButtonsPassTheirAddressUnchanged) {
    const std::filesystem::path out = TempDir() / "opened.txt";
    const std::filesystem::path recorder = TempDir() / "opener.sh";
    {
        std::ofstream script(recorder);
        script << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" << out.string() << ".part'\nmv '" << out.string()
               << ".part' '" << out.string() << "'\n";
    }
    std::filesystem::permissions(recorder, std::filesystem::perms::owner_all);
    const std::string previous = engine::UrlOpener::Program();
    engine::UrlOpener::SetProgram(recorder.string());

    MainMenuManager& m = OpenMenu();
    struct Case {
        engine::Button* button;
        std::string* link;
        std::string address;
    };
    // This file would appear only if something ran the touch commands embedded in the second
    // address.
    const std::string marker = (TempDir() / "ran").string();
    const Case cases[] = {
        {m.btnQQ.get(), &m.qqLink, "https://chambers.example/qq?group=1&lang=en"},
        {m.btnDiscord.get(), &m.discordLink, "https://x.example/a b;touch " + marker + " $(touch " + marker + ") `id` 'q' \"d\" | &"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        // Removes the previous row's result, so the file's existence signals this press.
        std::filesystem::remove(out);
        *c.link = c.address;
        Click(c.button);
        // Waits at most 250 × 20 ms, about 5 seconds, for the separate opener process to finish
        // writing.
        for (int i = 0; i < 250 && !std::filesystem::exists(out); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        std::ifstream in(out);
        std::stringstream got;
        got << in.rdbuf();
        // The leading 1 is the argument count: an address split at its spaces would give a larger
        // number.
        EXPECT_EQ(got.str(), "1\n" + c.address + "\n");
        EXPECT_FALSE(std::filesystem::exists(marker)) << "the address was read by a shell";
    }
    engine::UrlOpener::SetProgram(previous);
}

// Without a browser (an opener that cannot start, or one that ends with an error) the press says so.
TEST_F(MainMenuTest, ALinkThatCannotOpenSaysSoOnScreen) {
    const std::string previous = engine::UrlOpener::Program();
    MainMenuManager& m = OpenMenu();
    MainBackManager* back = MainBackHelper::GetMainBack();
    ASSERT_TRUE(back && back->saveNotice);
    // The first program does not exist and so cannot start; the second starts and exits with a
    // non-zero status.
    for (const char* program : {"/nonexistent/opener", "false"}) {
        SCOPED_TRACE(program);
        // Clears the notice left by the previous program, which would otherwise satisfy the wait
        // at once.
        back->HideSaveFailure();
        engine::UrlOpener::SetProgram(program);
        Click(m.btnDiscord.get());
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!back->saveNotice->activeSelf() && std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            // Frames must keep running during the wait, so the game gets a chance to notice the
            // failure and show it.
            app().RunFrames(1);
        }
        EXPECT_TRUE(back->saveNotice->activeSelf());
        EXPECT_EQ(back->saveNoticeText->text, Local::GetUILocal("LinkFailed"));
    }
    back->HideSaveFailure();
    engine::UrlOpener::SetProgram("true");
    Click(m.btnDiscord.get());
    // Gives the opener time to exit before the frames in which a wrong notice would show up.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    app().RunFrames(3);
    EXPECT_FALSE(back->saveNotice->activeSelf()) << "an opener that succeeds shows nothing";
    engine::UrlOpener::SetProgram(previous);
}

// Needs no scene or fixture: both failures must come back directly as the return value of Open.
// The empty address is tried with the program still unchanged, so its refusal does not depend on a
// missing opener.
TEST(UrlOpenerTest, AnEmptyAddressOrAMissingProgramReportsFalse) {
    const std::string previous = engine::UrlOpener::Program();
    EXPECT_FALSE(engine::UrlOpener::Open(""));
    engine::UrlOpener::SetProgram("/nonexistent/opener");
    EXPECT_FALSE(engine::UrlOpener::Open("https://chambers.example/"));
    engine::UrlOpener::SetProgram(previous);
}
