#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Common/Global.h"
#include "Core/GameManager.h"
#include "Data/Local.h"
#include "Data/UserData.h"
#include "Menu/MainMenuManager.h"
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
        EXPECT_TRUE(app().scenes().LoadScene(Global::Scene_Main));
        app().RunFrames(1);
        menu_ = engine::FindObjectOfType<MainMenuManager>();
        EXPECT_TRUE(menu_);
        menu_->mainMenuAction = [this](MainMenuStatusEnum code) { reports.push_back(static_cast<int>(code)); };
        app().RunFrames(10);  // past the fade-in
        return *menu_;
    }
    static bool shown(const engine::Component* c) { return c && c->gameObject()->activeInHierarchy(); }

    engine::Ref<MainMenuManager> menu_;
    std::vector<int> reports;
};
}  // namespace

TEST_F(MainMenuTest, FirstOpeningGrantsTalents14And15OnceToOwnersOfTalent1) {
    struct Case {
        const char* name;
        std::vector<PlayerTalent> owned;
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
        GameManager::ResetForTests();
        OpenMenu();
        GameManager& gm = GameManager::Instance();
        EXPECT_EQ(gm.CheckPlayerTalent(14), c.owns14);
        EXPECT_EQ(gm.CheckPlayerTalent(15), c.owns15);
        if (c.isOn14)
            for (const PlayerTalent& t : gm.GameProcess.PlayerTalents)
                if (t.TalentID == 14) {
                    EXPECT_TRUE(t.isOn);
                }
        GameProcessModel saved = UserData::GetProcess();
        EXPECT_EQ(saved.CheckTalent14_15, 1) << "the flag is saved whether or not anything was granted";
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
    EXPECT_EQ(reports, std::vector<int>{static_cast<int>(MainMenuStatusEnum::SelectMode)});
    app().RunFrames(20);
    EXPECT_FALSE(menu_) << "the menu destroys itself after its fade-out";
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
    const std::string marker = (TempDir() / "ran").string();
    const Case cases[] = {
        {m.btnQQ.get(), &m.qqLink, "https://chambers.example/qq?group=1&lang=en"},
        {m.btnDiscord.get(), &m.discordLink, "https://x.example/a b;touch " + marker + " $(touch " + marker + ") `id` 'q' \"d\" | &"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        std::filesystem::remove(out);
        *c.link = c.address;
        Click(c.button);
        for (int i = 0; i < 250 && !std::filesystem::exists(out); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        std::ifstream in(out);
        std::stringstream got;
        got << in.rdbuf();
        EXPECT_EQ(got.str(), "1\n" + c.address + "\n");
        EXPECT_FALSE(std::filesystem::exists(marker)) << "the address was read by a shell";
    }
    engine::UrlOpener::SetProgram(previous);
}

TEST(UrlOpenerTest, AnEmptyAddressOrAMissingProgramReportsFalse) {
    const std::string previous = engine::UrlOpener::Program();
    EXPECT_FALSE(engine::UrlOpener::Open(""));
    engine::UrlOpener::SetProgram("/nonexistent/opener");
    EXPECT_FALSE(engine::UrlOpener::Open("https://chambers.example/"));
    engine::UrlOpener::SetProgram(previous);
}
