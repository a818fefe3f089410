// A seeded monkey plays the game from its first scene as a careless person would: random pointer
// moves, clicks and keys, fed through the key and mouse state as the window feeds them, across
// menus, run set-ups, battles, dialogs and result screens, run after run. After every burst it
// checks what a person would meet: no logged error, time running whenever no pausing panel is
// open, and, once every dialog is closed by its own way out (close, skip, cancel, continue, else
// confirm), the Fire button reachable again within seconds, or the result screen's way back, or
// some button of a menu screen.
//
// CHAMBERS_MONKEY_EVENTS sets the number of inputs (a longer run), CHAMBERS_MONKEY_SEED the seed,
// and CHAMBERS_MONKEY_TRACE=1 prints where each burst ended.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <deque>
#include <set>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "Battle/Component/BattleUIManager.h"
#include "Battle/Manager/BattleManager.h"
#include "Battle/UI/BattleConfigScript.h"
#include "Battle/UI/LearnScript.h"
#include "Battle/UI/MobileTripUpgradeScript.h"
#include "Battle/UI/ResultScripts.h"
#include "Battle/UI/TimeGateScripts.h"
#include "Common/Global.h"
#include "Common/PanelPause.h"
#include "Battle/NewRunRecord.h"
#include "Core/GameManager.h"
#include "Data/Local.h"
#include "Data/UserData.h"
#include "Menu/BattleSaveManager.h"
#include "Menu/CarpetSettingScript.h"
#include "Menu/CollectionManager.h"
#include "Menu/SelectEchoScript.h"
#include "Menu/TalentMenuScript.h"
#include "Menu/Startup/StarterManager.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/platform/UrlOpener.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/services/Random.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "support/EngineTest.h"

namespace {

// The suite's short budget; the sanitizers make every frame about ten times slower.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kDefaultEvents = 2000;
#else
constexpr int kDefaultEvents = 10000;
#endif
constexpr int kBurst = 150;
// How long a battle may take to give the Fire button back once every dialog is closed: the rest
// of a fight, the wave's end and its offers.
constexpr double kRecoverSeconds = 30;

int EnvInt(const char* name, int fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::atoi(v) : fallback;
}

// The keys a player of this game presses, and a few others.
const engine::KeyCode kKeys[] = {
    engine::KeyCode::Escape, engine::KeyCode::Q,      engine::KeyCode::B,      engine::KeyCode::F,
    engine::KeyCode::M,      engine::KeyCode::T,      engine::KeyCode::Space,  engine::KeyCode::Alpha1,
    engine::KeyCode::Alpha2, engine::KeyCode::Alpha3, engine::KeyCode::Alpha4, engine::KeyCode::Return,
    engine::KeyCode::LeftArrow, engine::KeyCode::RightArrow, engine::KeyCode::A,
    // The desktop dialogs' letters: the relic bag, a re-deal or re-draw, a skip.
    engine::KeyCode::R, engine::KeyCode::D, engine::KeyCode::S,
};

template <class T>
T* Live() {
    for (T* c : engine::FindObjectsOfType<T>())
        if (!c->gameObject()->IsDestroyPending()) return c;
    return nullptr;
}

engine::Vector2 MiddleOf(engine::Component* c) {
    auto* rect = c->GetComponent<engine::RectTransform>();
    if (!rect) return {};
    const auto corners = rect->GetWorldCorners();
    return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
}

// A button a click at its middle would reach: shown, live, interactable and not covered.
bool Reachable(engine::Button* b) {
    if (!b || !b->gameObject()->activeInHierarchy() || b->gameObject()->IsDestroyPending() || !b->interactable)
        return false;
    engine::GameObject* hit = engine::EventSystem::current().Raycast(MiddleOf(b)).gameObject;
    return hit && hit->transform()->IsChildOf(b->transform());
}

// Every button lives under a canvas: walking the canvases' trees is cheaper than every component.
std::vector<engine::Button*> ReachableButtons() {
    std::vector<engine::Button*> out;
    for (engine::Canvas* canvas : engine::Canvas::AllInDrawOrder())
        if (canvas->isRootCanvas())
            for (engine::Button* b : canvas->gameObject()->GetComponentsInChildren<engine::Button>())
                if (Reachable(b)) out.push_back(b);
    return out;
}

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The way out of a dialog as a person looks for it: close, skip, cancel, continue or back, else
// confirm what was chosen (a bullet offer with a card picked). 0 for any other button.
int WayOutRank(engine::Button* b) {
    const std::string name = Lower(b->gameObject()->name);
    for (const char* word : {"close", "skip", "jump", "cancel", "continue", "back"})
        if (name.find(word) != std::string::npos) return 2;
    return name.find("confirm") != std::string::npos ? 1 : 0;
}

class MonkeyTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Paths::SetContentRoot(CHAMBERS_SOURCE_DIR "/content");
        engine::Resources::Reset();
        GameManager::ResetForTests();
        Local::ClearCatch();
        engine::Screen::SetResolution(1280, 720, false);
        // The monkey changes the settings thousands of times, each save synced to disk: where the
        // machine has a memory folder the saves go there, so the run measures the game, not the disk.
        std::error_code ec;
        if (std::filesystem::is_directory("/dev/shm", ec)) {
            memorySaves_ = std::filesystem::path("/dev/shm") / ("chambers-monkey-" + TempDir().filename().string());
            std::filesystem::create_directories(memorySaves_, ec);
            if (!ec) engine::Paths::SetSaveFolder(memorySaves_);
        }
        SeedProgress();
        opener_ = engine::UrlOpener::Program();
        engine::UrlOpener::SetProgram("true");  // the community links open no browser here
        // The pointer comes from the mouse state, as the window's backend feeds it.
        engine::EventSystem::current().SetInputProvider([] {
            engine::UIInput in;
            const engine::Vector3 m = engine::Input::mousePosition();
            in.pointer.position = {m.x, m.y};
            for (int b = 0; b < 3; ++b) {
                in.pointer.down[b] = engine::Input::GetMouseButtonDown(b);
                in.pointer.up[b] = engine::Input::GetMouseButtonUp(b);
            }
            in.inputString = engine::Input::inputString();
            return in;
        });
    }
    void TearDown() override {
        engine::Input::SetMouseButton(0, false);
        for (engine::KeyCode k : kKeys) engine::Input::SetKey(k, false);
        engine::UrlOpener::SetProgram(opener_);
        GameManager::ResetForTests();
        Local::ClearCatch();
        EngineTest::TearDown();
        std::error_code ec;
        if (!memorySaves_.empty()) std::filesystem::remove_all(memorySaves_, ec);
    }

    std::string scene() { return app().scenes().GetActiveScene()->name(); }

    // A returning player (the settings still unsaved, so the start asks for a language): crystals to
    // spend, the carpet talent, the time gate with its re-draws (the last run went past wave 5) and
    // the enchant choice, a roster at Normal level 8 for Echo mode and a recorded run, so the meta
    // screens and the run's dialogs have something to show and to buy.
    static void SeedProgress() {
        GameProcessModel process = UserData::getDefaultGameProcess();
        process.GameCrystal = 1500;
        process.PlayerTalents = {{3, true}, {11, true}, {13, true}, {15, true}};
        process.LastBattleWave = 6;
        for (PlayerRecordModel& record : process.PlayerRecords)
            for (PlayerModeUnlockModel& unlock : record.UnlockRecords) unlock.CurrentModeLevel = 8;
        UserData::SaveProcess(process);
        BattleSingleSaveModel run;
        run.RecordID = run.playingRecord.RecordID = "monkey-run";
        run.SaveDate = "2026/12/24 20:00:00";
        run.playingRecord = NewRunRecord({"LittleMagician", 8, ""});
        run.playingRecord.RecordID = run.RecordID;
        BattleSaveModel saves;
        saves.Records = {run};
        UserData::SaveBattleSave(saves);
    }

    // The screens of the meta game the monkey has been on.
    void NoteScreens() {
        auto seen = [this](engine::Component* c, const char* name) {
            if (c) screens_.insert(name);
        };
        seen(Live<TalentMenuScript>(), "talents");
        seen(Live<CarpetSettingScript>(), "carpets");
        seen(Live<CollectionManager>(), "collection");
        seen(Live<BattleSaveManager>(), "run records");
        seen(Live<SelectEchoScript>(), "Echo set-up");
        seen(Live<MobileTimeGateScript>(), "time gate");
        seen(Live<MobileTripUpgradeScript>(), "enchant choice");
    }

    void Note(const std::string& what) {
        recent_.push_back(what);
        if (recent_.size() > 24) recent_.pop_front();
    }

    void ClickAt(engine::Vector2 at, const std::string& what) {
        Note("click " + what);
        engine::Input::SetMousePosition(at);
        engine::Input::SetMouseButton(0, true);
        app().RunFrames(1);
        engine::Input::SetMouseButton(0, false);
        app().RunFrames(1);
    }
    void Click(engine::Button* b) { ClickAt(MiddleOf(b), b->gameObject()->name); }

    void Tap(engine::KeyCode key) {
        Note("key " + std::to_string(static_cast<int>(key)));
        engine::Input::SetKey(key, true);
        app().RunFrames(1);
        engine::Input::SetKey(key, false);
        app().RunFrames(1);
    }

    engine::Vector2 RandomPoint() {
        return {random_.Range(0.f, 1280.f), random_.Range(0.f, 720.f)};
    }

    // Now and then the monkey takes a step on: into a run, through a battle and out of its result,
    // so that the random input meets every screen in a test's short budget.
    void StepOn() {
        const auto buttons = ReachableButtons();
        for (const char* name : {"btnStart", "btnMode1", "btnEN", "btnPlayer1"})
            for (engine::Button* b : buttons)
                if (b->gameObject()->name == name) return Click(b);
        if (ResultScriptBase* result = Live<ResultScriptBase>(); result && Reachable(result->btnBack.get()))
            return Click(result->btnBack.get());
        ClickAt(RandomPoint(), "anywhere");
    }

    // One input of a careless player, and the frames until the next.
    void RandomEvent() {
        const int kind = random_.Range(0, 100);
        if (kind < 15) {
            StepOn();
        } else if (kind < 45) {
            const auto buttons = ReachableButtons();
            if (!buttons.empty()) Click(buttons[static_cast<size_t>(random_.Range(0, static_cast<int>(buttons.size())))]);
            else ClickAt(RandomPoint(), "anywhere");
        } else if (kind < 60) {
            ClickAt(RandomPoint(), "anywhere");
        } else if (kind < 80) {
            engine::Vector2 at = RandomPoint();
            Note("move");
            engine::Input::SetMousePosition(at);
        } else {
            Tap(kKeys[static_cast<size_t>(random_.Range(0, static_cast<int>(std::size(kKeys))))]);
        }
        app().RunFrames(random_.Range(0, 3));
        NoteScreens();
    }

    // The panels that hold the game still, as they stand on screen.
    static std::vector<std::string> PausingPanels() {
        std::vector<std::string> open;
        auto add = [&open](engine::Component* c, const char* name) {
            if (c && c->gameObject()->activeInHierarchy()) open.emplace_back(name);
        };
        add(Live<BattleConfigScript>(), "settings");
        add(Live<LearnScript>(), "tutorial");
        add(Live<LearnTipScript>(), "tip");
        return open;
    }

    std::string Describe() {
        std::ostringstream out;
        out << "seed " << seed_ << ", input " << events_ << ", scene " << scene() << ", time scale "
            << engine::Time::timeScale() << (PanelPause::AnyHeld() ? ", a pause holds" : "");
        for (const std::string& p : PausingPanels()) out << ", " << p << " open";
        if (BattleManager* bm = Live<BattleManager>()) {
            out << ", battle step " << static_cast<int>(bm->CurrentStep) << ", wave " << bm->CurrentWave()
                << (bm->runningDialog ? ", dialog lock" : "") << (bm->runningDialogWithBag ? ", dialog-with-bag lock" : "");
            if (Live<ResultScriptBase>()) out << ", result screen";
        }
        out << "; canvases:";
        for (engine::Canvas* c : engine::Canvas::AllInDrawOrder())
            if (c->isScreenSpace()) out << " " << c->gameObject()->name << "=" << c->sortingOrder;
        out << "; reachable:";
        for (engine::Button* b : ReachableButtons()) out << " " << b->gameObject()->name;
        out << "; last inputs:";
        for (const std::string& e : recent_) out << " [" << e << "]";
        return out.str();
    }

    // What must hold at any moment.
    bool CheckNow() {
        for (const std::string& e : TakeErrors()) {
            ADD_FAILURE() << "logged error: " << e << "\n  " << Describe();
            return false;
        }
        if (PausingPanels().empty()) {
            if (engine::Time::timeScale() <= 0) {
                ADD_FAILURE() << "the game stands still with no pausing panel open\n  " << Describe();
                return false;
            }
            if (PanelPause::AnyHeld()) {
                ADD_FAILURE() << "a pause holds with no panel on screen\n  " << Describe();
                return false;
            }
        }
        return true;
    }

    bool FireReachable(BattleManager* bm) {
        BattleUIManager* hud = BattleUIManager::Of(bm);
        return hud && bm->CurrentStep == Step::PlayerOperate && !bm->runningDialog && !bm->runningDialogWithBag &&
               Reachable(hud->btnStart.get());
    }

    // Every dialog closed by its own way out, then the battle gives the Fire button back.
    bool CheckRecovers() {
        const double until = engine::Time::unscaledTimeAsDouble() + kRecoverSeconds;
        while (engine::Time::unscaledTimeAsDouble() < until) {
            if (!CheckNow()) return false;
            NoteScreens();  // a dialog that opens here is closed here too
            BattleManager* bm = Live<BattleManager>();
            if (!bm) {
                // A menu screen offers some button once its change of screen is over; the start-up
                // pictures are left by a click anywhere or by themselves.
                const std::string at = scene();
                if (at == StarterManager::SceneName || at == Global::Scene_Logo || at == Global::Scene_CG) return true;
                if (!ReachableButtons().empty()) return true;
                app().RunFrames(6);
                continue;
            }
            if (ResultScriptBase* result = Live<ResultScriptBase>()) {
                // A run that has ended: its screen's way back answers, with nothing left open over it.
                if (!result->isOperating && Reachable(result->btnBack.get()) && PausingPanels().empty()) return true;
            } else if (FireReachable(bm)) {
                return true;
            }
            engine::Button* out = nullptr;
            int rank = 0;
            for (engine::Button* b : ReachableButtons())
                if (const int r = WayOutRank(b); r > 0 && r >= rank) {
                    out = b;
                    rank = r;
                }
            if (out) Click(out);
            app().RunFrames(6);
        }
        ADD_FAILURE() << "no way on (the Fire button, the result screen's way back, a menu's button) answered within "
                      << kRecoverSeconds << " s of closing every dialog\n  " << Describe();
        return false;
    }

    engine::Random random_{1};
    uint64_t seed_ = 0;
    int events_ = 0;
    std::deque<std::string> recent_;
    std::set<std::string> screens_;
    std::string opener_;
    std::filesystem::path memorySaves_;
};

TEST_F(MonkeyTest, RandomInputFromTheFirstSceneFindsNoSoftLock) {
    seed_ = static_cast<uint64_t>(EnvInt("CHAMBERS_MONKEY_SEED", 25));
    random_ = engine::Random(seed_);
    const int budget = EnvInt("CHAMBERS_MONKEY_EVENTS", kDefaultEvents);
    ASSERT_TRUE(app().scenes().LoadScene(StarterManager::SceneName));
    int battles = 0, results = 0;
    bool inBattle = false, atResult = false;
    while (events_ < budget) {
        for (int i = 0; i < kBurst && events_ < budget; ++i, ++events_) RandomEvent();
        ASSERT_TRUE(CheckNow());
        ASSERT_TRUE(CheckRecovers());
        if (std::getenv("CHAMBERS_MONKEY_TRACE")) std::cout << "burst " << events_ << ": " << Describe() << "\n";
        const bool battle = Live<BattleManager>() != nullptr;
        const bool result = battle && Live<ResultScriptBase>() != nullptr;
        battles += battle && !inBattle;
        results += result && !atResult;
        inBattle = battle;
        atResult = result;
    }
    // Not a target, a sign the monkey went where it should: into battles and out of them.
    std::cout << "monkey: " << events_ << " inputs, " << battles << " battles entered, " << results
              << " result screens; meta screens met:";
    for (const std::string& name : screens_) std::cout << " " << name;
    std::cout << "\n";
}

}  // namespace
