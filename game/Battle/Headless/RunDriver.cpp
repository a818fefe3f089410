/*
 * Plays battles unattended from a seed and reports how they went. PlayRun is the core: it brings
 * up one battle, from a scene or from templates, hooks a trace and the pilot to it, runs the
 * engine until the battle is over, then gathers the figures and tears it down. PlayShippedRun
 * starts the game afresh around it and may chain an Echo run to a won Normal one. RunDriverMain
 * reads the command line, sends saves to a scratch folder and plays one run per seed. Engine,
 * paths and saves are shared by the whole process, so runs go strictly one after another.
 */
#include "Battle/Headless/RunDriver.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <ostream>

#include <unistd.h>

#include "Background/BattlegroundManager.h"
#include "Battle/Data/GameModeBase.h"
#include "Battle/Headless/RunTrace.h"
#include "Battle/Manager/BattleEnemyManager.h"
#include "Battle/Manager/BattleManager.h"
#include "Battle/Manager/BattlePlayerManager.h"
#include "Battle/Manager/BattleWaveManager.h"
#include "Battle/NewRunRecord.h"
#include "Battle/UI/ResultScripts.h"
#include "Common/Enums.h"
#include "Common/GameRandom.h"
#include "Common/Global.h"
#include "Core/GameManager.h"
#include "Data/Local.h"
#include "Data/SaveFiles.h"
#include "Model/Life/EnemyBase.h"
#include "Model/Life/PlayerBase.h"
#include "Model/Life/PortalBase.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/resources/Resources.h"
#include "engine/services/Paths.h"
#include "engine/services/Random.h"
#include "engine/time/Time.h"

namespace {
// Null for an empty path as for a template that does not load; PlayRun checks the results together
// and reports them as "no battle".
template <class T>
T* Spawn(const std::string& path) {
    if (path.empty()) return nullptr;
    T* prefab = engine::Resources::Load<T>(path);
    return prefab ? engine::Instantiate(prefab) : nullptr;
}

constexpr const char* kAfterRunScene = "RunDriverAfterRun";
// The battle scene the game opens on its own: the shipped battle object, HUD and backdrop.
constexpr const char* kBattleScene = "Battle";
// The seed of the Echo run that follows a won Normal run, apart from the Normal run's streams.
constexpr std::uint64_t kEchoRunPurpose = 0x200;

// Leaving the scene unloads everything the run made.
void LeaveScene() {
    auto& scenes = engine::App::Instance().scenes();
    if (!scenes.HasScene(kAfterRunScene)) scenes.RegisterBuilder(kAfterRunScene, [] {});
    scenes.LoadScene(kAfterRunScene);
    engine::App::Instance().RunFrames(1);
}
}  // namespace

// A given record decides character, mode, level and hit points, and the matching options are then
// ignored. The outcome's text is also read by code: PlayShippedRun compares it with "victory", and
// Failed looks for the beginnings "no battle" and "stalled", so those words must change together.
RunOutcome PlayRun(const RunOptions& options) {
    RunOutcome out;
    PlayingRecordModel record = options.record.value_or(PlayingRecordModel{});
    if (!options.record) {
        record.CurrentPlayerKey = options.playerKey;
        record.CurrentModeKey = options.modeKey;
        record.Level = options.level;
    }
    out.RecordID = record.RecordID;

    // The two ways to start differ in who builds the battle: a scene brings its own ground, player
    // and portal, so those refs stay null, while the template form spawns each of them here.
    const bool inScene = !options.scene.empty();
    engine::Ref<BattlegroundManager> ground;
    engine::Ref<PlayerBase> player;
    engine::Ref<PortalBase> portal;
    engine::Ref<BattleManager> battle;
    if (inScene) {
        // The record is set before the scene loads, so it is in place when the scene's objects
        // come up.
        BattleCoreSeam::SetPlayingRecord(record);
        if (engine::App::Instance().scenes().LoadScene(options.scene)) battle = engine::FindObjectOfType<BattleManager>();
        // A scene's battle need not carry a pilot, so one is added if missing. The template form
        // adds none: a battle template without a pilot ends as "no battle".
        if (battle && !battle->GetComponent<HeadlessPilot>()) battle->gameObject()->AddComponent<HeadlessPilot>();
    } else {
        ground = Spawn<BattlegroundManager>(options.groundTemplate);
        // The player is spawned before the record is set because a new run's starting hit points
        // may come from it: playerHp if above 0, else the template's HPMax, else its originHp.
        // With playerHp 0, HPMax 0 and originHp 50 the record gets 50.
        player = Spawn<PlayerBase>(options.playerTemplate);
        // A new run starts the character at the hit points asked for, else at its template's.
        if (player && !options.record)
            record.DefaultHp = options.playerHp > 0 ? options.playerHp : (player->HPMax > 0 ? player->HPMax : player->originHp);
        BattleCoreSeam::SetPlayingRecord(record);
        portal = Spawn<PortalBase>(options.portalTemplate);
        battle = Spawn<BattleManager>(options.battleTemplate);
    }
    engine::Ref<HeadlessPilot> pilot = battle ? battle->GetComponent<HeadlessPilot>() : nullptr;
    // Shared by the early return and the normal end, so it must cope with a half-built battle:
    // refs that are null are passed over.
    auto cleanUp = [&] {
        if (inScene) {
            LeaveScene();
            return;
        }
        for (engine::Component* c : {static_cast<engine::Component*>(battle.get()), static_cast<engine::Component*>(ground.get()),
                                     static_cast<engine::Component*>(player.get()), static_cast<engine::Component*>(portal.get())})
            if (c) engine::Destroy(c->gameObject());
    };
    if (!battle || !pilot || (!inScene && (!ground || !player || !portal))) {
        out.Outcome = inScene ? "no battle: the scene has none" : "no battle: a template is missing or has no pilot";
        cleanUp();
        return out;
    }
    if (!inScene) {
        // The player and enemy managers create these once they are built; until then the driver does.
        if (auto* pm = battle->GetComponent<BattlePlayerManager>()) pm->CurrentPlayer = player.get();
        if (auto* em = battle->GetComponent<BattleEnemyManager>()) em->CurrentPortal = portal.get();
    }
    auto* em = battle->GetComponent<BattleEnemyManager>();
    // Set before any frame is run here, since the pilot draws its thinking time from
    // MaxThinkSeconds as soon as the battle first waits for the player.
    pilot->MaxThinkSeconds = options.maxThinkSeconds;
    pilot->SelectEnemy = true;
    pilot->Style = options.pilot;

    RunTrace trace;
    trace.Attach(*battle);
    // The callback refers to the local trace, so it is taken off again before this function
    // returns.
    pilot->Report = [&trace](const std::string& line) { trace.Note(line); };
    // Beside the trace, the character's hit points as each wave ends.
    BattleManager* bm = battle.get();
    // The observer in place is copied into the new one and called first, so the trace still sees
    // each step. Attach therefore has to come before this, or the wrapper would hold the earlier
    // observer instead of the trace's.
    battle->StepObserver = [traced = battle->StepObserver, bm, &out](Step step) {
        if (traced) traced(step);
        // A wave's end passes through WaveEvent (its WaveFinish is set, not dispatched).
        if (step == Step::WaveEvent)
            if (PlayerBase* hero = bm->CurrentPlayer()) out.WaveEndHp.push_back(hero->HP);
    };
    // Loading and spawning are left out of both times. Game time is taken as a difference, because
    // the engine's clock may already have run for an earlier battle in the same process.
    const auto wallStart = std::chrono::steady_clock::now();
    const float gameStart = engine::Time::time();
    // Needed before the first frame: the pilot seeds its stream from RunSeed at its first draw and
    // again only when the wave changes, and falls back to 0 if no seed is set.
    battle->RunSeed = options.seed;
    // The scene's own start sets the battle going at its first frame.
    if (!inScene) battle->Init(nullptr, ground.get());

    // Extra enemies are optional; without a template or born cells none are placed.
    if (em && !options.enemyTemplate.empty()) {
        auto cells = battle->BornGridList();
        for (int i = 0; i < options.enemies && !cells.empty(); ++i) {
            auto* enemy = Spawn<EnemyBase>(options.enemyTemplate);
            if (!enemy) break;
            // Key and cell both come from the battle's seeded stream, key first. Changing the
            // order or number of these draws places the enemies differently for the same seed.
            // Cells stay in the list once drawn, so two enemies may get the same one.
            enemy->LifeInstanceKey = battle->Streams.Game.NewGuid();
            const auto& cell = cells[static_cast<size_t>(battle->Streams.Game.Range(0, static_cast<int>(cells.size())))];
            enemy->transform()->setPosition(cell.GridCenterPos);
            em->EnemyList.emplace_back(enemy);
            trace.Note("enemy " + enemy->LifeKey + " at cell " + std::to_string(cell.GridIndex));
        }
    }

    // Any negative number becomes -1, which the pilot never counts down, so such a run ends by its
    // result or by the time limit.
    pilot->FightsLeft = options.rounds < 0 ? -1 : options.rounds;
    int savedWave = battle->CurrentWave();
    // More than a test: it also collects the saved record of each new wave as the run goes on. The
    // run is over at a result, or when the fights are used up and the battle waits for the player
    // again, so the last fight is played out. With rounds 0 it ends at the first PlayerOperate.
    auto finished = [&] {
        if (!battle || !pilot) return true;
        // A wave's start saves the run before its first round: keep that record.
        if (battle->CurrentWave() != savedWave) {
            savedWave = battle->CurrentWave();
            PlayingRecordModel saved = BattleCoreSeam::GetPlayingRecord();
            // The record counts only if it belongs to a running game and to this very wave; one
            // left from an earlier wave would be filed under the wrong number.
            if (saved.GameRunning && saved.BattleProcess.CurrentWaveIndex == savedWave) out.SavedAtWave[savedWave] = saved;
        }
        return battle->CurrentStep == Step::Result || battle->LastResultShown.has_value() ||
               (pilot->FightsLeft == 0 && battle->CurrentStep == Step::PlayerOperate);
    };
    engine::App::Instance().RunUntil(finished, options.maxGameSeconds);

    out.WallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    out.GameSeconds = engine::Time::time() - gameStart;
    // The refs are tested again because the battle may have been destroyed while the frames ran.
    if (!battle || !pilot) {
        out.Outcome = "no battle: it was destroyed";
    } else {
        // TotalRound serves runs without a limit. With one, the fights started are what was asked
        // less what is left: 5 rounds with 2 left gives 3.
        out.RoundsPlayed = battle->battleWaveManager ? battle->battleWaveManager->TotalRound : 0;
        if (options.rounds >= 0) out.RoundsPlayed = options.rounds - pilot->FightsLeft;
        out.Wave = battle->CurrentWave();
        // 0 stands for a total that is not known, and WaveText then leaves it off.
        out.WaveCount = battle->battleWaveManager && battle->battleWaveManager->WaveData ? battle->TotalWave() : 0;
        out.Killed = em ? em->TotalKilled : 0;
        if (battle->LastResultShown) out.Reward = battle->LastResultShown->Reward;
        // The order matters: a shown win has to be tested before the step, because the Result step
        // alone reads as a defeat. A run that ended by another of finished's tests counts as
        // "played", and one that meets none of them has run out of game time, so the step it hangs
        // at is named.
        if (battle->LastResultShown && battle->LastResultShown->IsWin) out.Outcome = "victory";
        else if (battle->CurrentStep == Step::Result) out.Outcome = "defeat";
        else if (finished()) out.Outcome = "played";
        else out.Outcome = std::string("stalled at ") + StepName(battle->CurrentStep);
        // The hit points where the run ended: the last wave's end, or the fall.
        if (PlayerBase* hero = battle->CurrentPlayer()) out.WaveEndHp.push_back(std::max(0, hero->HP));
        // The observer holds a reference to the local outcome, so it must be gone before the
        // clean-up and the return.
        battle->StepObserver = nullptr;
    }
    if (pilot) pilot->Report = nullptr;
    // The trace lets go of the battle while it still exists; its lines, figures and hash are read
    // after that, so nothing from the clean-up gets into them.
    trace.Detach();
    out.Trace = trace.Lines();
    out.Figures = trace.Figures();
    out.TraceHash = trace.Hash();
    cleanUp();
    return out;
}

// ---- the shipped game ----------------------------------------------------------------------------

ShippedOutcome PlayShippedRun(const ShippedRun& run) {
    // Ends after the Normal run unless an Echo run was asked for, the Normal run was won and its
    // level is high enough for the crack; echo then stays empty, which is how callers tell that it
    // was not reached.
    ShippedOutcome result;
    // A new game, read from the save folder and the content as the start-up reads them.
    GameManager::ResetForTests();
    GameManager& gm = GameManager::Instance();
    gm.Init(true);  // the plain balance files, as edited; the encrypted twins hold the same rows
    gm.LoadSource();
    if (gm.Config.Language == GameLanguage::None) {
        gm.Config.Language = GameLanguage::English;
        // The keyword table was built before a language was known: its names were bare keys.
        Local::ClearCatch();
        gm.loadKeyword();
    }

    // The set-up's draws, from the run's seed, so a seed starts the same run every time.
    engine::Random::Game().Seed(GameRandom::StreamSeed(run.seed, GameRandom::kRunSetUpPurpose));
    // The same options serve both runs; for the Echo run only record and seed are replaced, so the
    // time limit and the pilot's style carry over.
    RunOptions options;
    options.scene = kBattleScene;
    options.record = NewRunRecord({run.character, run.level});
    options.seed = run.seed;
    // No limit on fights: the run goes on to its result or to maxGameSeconds.
    options.rounds = -1;
    options.maxGameSeconds = run.maxGameSeconds;
    options.pilot = run.pilot;
    result.normal = PlayRun(options);
    if (run.mode != "Echo" || result.normal.Outcome != "victory" || run.level < WinResultScript::kCrackLevel) return result;

    // The win screen's crack: the Echo run continues the kept run.
    const auto& kept = gm.BattleSave.Records;
    // Searched from the back, so the latest record kept under this run's ID is found.
    auto it = std::find_if(kept.rbegin(), kept.rend(),
                           [&](const BattleSingleSaveModel& r) { return r.RecordID == result.normal.RecordID; });
    // Without a kept record there is nothing to continue, and the Normal run is returned alone.
    if (it == kept.rend()) return result;
    // The Echo run gets an ID of its own, drawn from the global stream that was seeded above for
    // the set-up.
    options.record = WinResultScript::EchoRecordOf(it->playingRecord, it->RecordID, engine::Random::Game().NewGuid());
    options.seed = GameRandom::StreamSeed(run.seed, kEchoRunPurpose);
    result.echo = PlayRun(options);
    return result;
}

// ---- the tool ------------------------------------------------------------------------------------

namespace {
const char* kUsage =
    "usage: run_driver [--content DIR] [--mode Normal|Echo] [--level N] [--character KEY] [--runs N]\n"
    "                  [--seed N] [--pilot fire|good] [--trace]\n"
    "       run_driver [--content DIR] [--seed N] [--runs N] [--rounds N] [--enemies N] [--battle TEMPLATE]\n"
    "                  [--enemy TEMPLATE] [--player-key KEY] [--pilot fire|good] [--trace]\n"
    "The first form plays the shipped game from a new run (defaults: Normal, level 1, LittleMagician,\n"
    "the good pilot); the second plays the test content's battle (default pilot: fire).\n";

// The two flags note which form's own options were used. --content, --seed, --runs, --pilot and
// --trace fit both and set neither; with no flag set the shipped game is played. pilot stays empty
// until given, because its default differs by form.
struct DriverArgs {
    bool testForm = false;
    bool shippedForm = false;
    std::string content;
    std::string mode = "Normal";
    int level = 1;
    std::string character = EnumName(PlayerEnum::LittleMagician);
    std::optional<PilotStyle> pilot;
    std::uint64_t seed = 1;
    std::uint64_t runs = 1;
    bool trace = false;
    RunOptions test;
};

// A leading minus is refused by hand, since strtoull accepts "-1" and wraps it to
// 18446744073709551615. The check on end refuses trailing text, as in "12x".
bool ParseCount(const std::string& text, std::uint64_t& out) {
    if (text.empty() || text[0] == '-') return false;
    char* end = nullptr;
    out = std::strtoull(text.c_str(), &end, 10);
    return end && *end == '\0';
}

// The parsed command line, or the problem with it.
std::optional<DriverArgs> Parse(const std::vector<std::string>& args, std::string& problem) {
    DriverArgs a;
    a.test.enemyTemplate = "Life/TestEnemy";
    a.test.enemies = 3;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--trace") {
            a.trace = true;
            continue;
        }
        // Every option but --trace takes a value, so a last word without one stops here, whether
        // it is known or not; hence the two cases in the message.
        if (i + 1 >= args.size()) {
            problem = "unknown option or missing value: " + arg;
            return std::nullopt;
        }
        const std::string value = args[++i];
        std::uint64_t n = 0;
        // The value is tried as a number before the option is known; a failure matters only to
        // options that call needCount, so "fire" or a folder name passes.
        const bool count = ParseCount(value, n);
        auto needCount = [&] {
            if (!count) problem = arg + " takes a whole number, not \"" + value + "\"";
            return count;
        };
        if (arg == "--content") a.content = value;
        else if (arg == "--seed") { if (!needCount()) return std::nullopt; a.seed = n; }
        else if (arg == "--runs") {
            if (!needCount()) return std::nullopt;
            // At least one run is required because the summary divides by the number of runs.
            if (n < 1) { problem = "--runs takes 1 or more"; return std::nullopt; }
            a.runs = n;
        } else if (arg == "--pilot") {
            if (value == "fire") a.pilot = PilotStyle::Fire;
            else if (value == "good") a.pilot = PilotStyle::Good;
            else { problem = "--pilot is fire or good, not \"" + value + "\""; return std::nullopt; }
        } else if (arg == "--mode") {
            a.shippedForm = true;
            if (value != "Normal" && value != "Echo") { problem = "--mode is Normal or Echo, not \"" + value + "\""; return std::nullopt; }
            a.mode = value;
        } else if (arg == "--level") {
            a.shippedForm = true;
            if (!needCount()) return std::nullopt;
            // The bound keeps the cast to int in range; whether the mode has that level is checked
            // later, once the content can be read.
            if (n < 1 || n > 1000) { problem = "--level counts from 1"; return std::nullopt; }
            a.level = static_cast<int>(n);
        } else if (arg == "--character") { a.shippedForm = true; a.character = value; }
        else if (arg == "--battle") { a.testForm = true; a.test.battleTemplate = value; }
        else if (arg == "--enemy") { a.testForm = true; a.test.enemyTemplate = value; }
        else if (arg == "--player-key") { a.testForm = true; a.test.playerKey = value; }
        else if (arg == "--rounds") {
            a.testForm = true;
            if (!needCount()) return std::nullopt;
            // Clamped, not refused, so the count fits an int: --rounds 250000 plays 100000.
            a.test.rounds = static_cast<int>(std::min<std::uint64_t>(n, 100000));
        } else if (arg == "--enemies") {
            a.testForm = true;
            if (!needCount()) return std::nullopt;
            a.test.enemies = static_cast<int>(std::min<std::uint64_t>(n, 1000));
        } else {
            problem = "unknown option: " + arg;
            return std::nullopt;
        }
    }
    // Checked after the loop, so the order of the options does not matter.
    if (a.testForm && a.shippedForm) {
        problem = "--mode, --level and --character play the shipped game; --battle, --enemy, --player-key, "
                  "--rounds and --enemies the test content: not both";
        return std::nullopt;
    }
    return a;
}

std::string HpList(const std::vector<int>& hp) {
    std::string text;
    for (int v : hp) text += (text.empty() ? "" : " ") + std::to_string(v);
    return text.empty() ? "-" : text;
}

// Waves count from 0 inside and from 1 in the report: Wave 4 of 30 prints "wave 5/30". The total
// is dropped when it is 0 or reaches 1000.
std::string WaveText(const RunOutcome& run) {
    std::string text = "wave " + std::to_string(run.Wave + 1);
    if (run.WaveCount > 0 && run.WaveCount < 1000) text += "/" + std::to_string(run.WaveCount);
    return text;
}

// Works on its own copy, since sorting would disturb the caller's list. Doubling keeps it in whole
// numbers until the end: 3, 8, 5, 6 sorts to 3, 5, 6, 8, the middle pair adds up to 11, and that
// prints "5.5".
std::string Median(std::vector<int> values) {
    if (values.empty()) return "-";
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    const int twice = n % 2 ? 2 * values[n / 2] : values[n / 2 - 1] + values[n / 2];
    return std::to_string(twice / 2) + (twice % 2 ? ".5" : "");
}

// Tells runs that could not be played through from lost ones: a defeat is a proper result and
// leaves the exit code at 0.
bool Failed(const RunOutcome& run) {
    return run.Outcome.rfind("no battle", 0) == 0 || run.Outcome.rfind("stalled", 0) == 0;
}

void PrintTrace(std::ostream& out, const RunOutcome& run) {
    for (const auto& line : run.Trace) out << "  " << line << "\n";
    for (const auto& figure : run.Figures) out << "  = " << figure << "\n";
}

std::string Speed(const RunOutcome& run) {
    char text[64];
    std::snprintf(text, sizeof text, "%.0f game s per wall s", run.GameSecondsPerWallSecond());
    return text;
}

// Returns 2 for a request that cannot be started, 1 if a run failed and 0 otherwise. The checks
// come first, so a bad request is refused before any run is played.
int PlayShipped(const DriverArgs& a, std::ostream& out, std::ostream& err, const std::filesystem::path& saves) {
    const PilotStyle pilot = a.pilot.value_or(PilotStyle::Good);
    // What the set-up would refuse: a character without a template, a level the mode lacks.
    if (!engine::Resources::LoadKey<PlayerBase>(Global::Path_PlayerPth, a.character)) {
        err << "run_driver: no character \"" << a.character << "\" can be started\n" << kUsage;
        return 2;
    }
    if (auto* mode = engine::Resources::LoadKey<GameModeBase>(Global::Path_GameMode, EnumName(GameModeEnum::NormalMode)))
        if (a.level > mode->GetLevelCount()) {
            err << "run_driver: Normal mode has levels 1 to " << mode->GetLevelCount() << "\n" << kUsage;
            return 2;
        }
    if (a.mode == "Echo" && a.level < WinResultScript::kCrackLevel) {
        err << "run_driver: an Echo run follows a won Normal level " << WinResultScript::kCrackLevel
            << " or higher, where the win screen offers the crack\n" << kUsage;
        return 2;
    }
    int failures = 0, won = 0, reachedEcho = 0;
    std::vector<int> waves, echoWaves;
    for (std::uint64_t r = 0; r < a.runs; ++r) {
        // Every run is a new player's first: nothing of the last run's progress carries over.
        // The folder is let go first, so the run opens (and locks) the new one afresh.
        SaveFiles::Close();
        ClearMemorySaves();
        // With an error code these calls report failure without throwing, so a folder that is not
        // there yet does not stop the loop.
        std::error_code ec;
        std::filesystem::remove_all(saves, ec);
        std::filesystem::create_directories(saves, ec);
        ShippedRun run;
        run.mode = a.mode;
        run.level = a.level;
        run.character = a.character;
        // Seeds go up by one per run and each is printed, so with --seed 10 the third run is seed
        // 12 and can be asked for by itself with --seed 12.
        run.seed = a.seed + r;
        run.pilot = pilot;
        const ShippedOutcome played = PlayShippedRun(run);
        const RunOutcome& normal = played.normal;
        out << "seed " << run.seed << ": " << normal.Outcome << ", " << WaveText(normal) << ", hp " << HpList(normal.WaveEndHp)
            << ", trace " << HashText(normal.TraceHash);
        if (played.echo) {
            const RunOutcome& echo = *played.echo;
            out << "; Echo " << echo.Outcome << ", " << WaveText(echo) << ", hp " << HpList(echo.WaveEndHp) << ", trace "
                << HashText(echo.TraceHash);
            ++reachedEcho;
            echoWaves.push_back(echo.Wave + 1);
            if (Failed(echo)) ++failures;
        }
        // Only the Normal run's speed is shown, even if an Echo run followed.
        out << ", " << Speed(normal) << "\n";
        if (a.trace) {
            PrintTrace(out, normal);
            if (played.echo) PrintTrace(out, *played.echo);
        }
        if (normal.Outcome == "victory") ++won;
        waves.push_back(normal.Wave + 1);
        if (Failed(normal)) ++failures;
    }
    // Adding a half before the cast rounds to the nearest whole: 2 of 3 runs is 66.7, shown as
    // 67%. The Echo share too is taken of all runs, not of the won ones.
    const auto percent = [&](int n) { return std::to_string(static_cast<int>(100.0 * n / static_cast<double>(a.runs) + 0.5)) + "%"; };
    out << "summary: " << a.character << ", Normal level " << a.level << ", " << (pilot == PilotStyle::Good ? "good" : "fire")
        << " pilot, " << a.runs << " runs: won " << won << " (" << percent(won) << "), median wave " << Median(waves);
    // The median covers only runs that reached Echo and prints "-" if none did.
    if (a.mode == "Echo") out << ", reached Echo " << reachedEcho << " (" << percent(reachedEcho) << "), median Echo wave " << Median(echoWaves);
    out << "\n";
    return failures == 0 ? 0 : 1;
}

int PlayTestContent(const DriverArgs& a, std::ostream& out) {
    int failures = 0;
    for (std::uint64_t r = 0; r < a.runs; ++r) {
        // A fresh copy for each run, so only the seed differs between them.
        RunOptions run = a.test;
        run.seed = a.seed + r;
        run.pilot = a.pilot.value_or(PilotStyle::Fire);
        RunOutcome outcome = PlayRun(run);
        // The wave is printed as its index from 0 here, where the shipped form's report counts
        // from 1.
        out << "seed " << run.seed << ": " << outcome.Outcome << ", " << outcome.RoundsPlayed << " rounds, wave " << outcome.Wave
            << ", trace " << HashText(outcome.TraceHash) << ", " << Speed(outcome) << "\n";
        if (a.trace) PrintTrace(out, outcome);
        if (Failed(outcome)) ++failures;
    }
    return failures == 0 ? 0 : 1;
}
}  // namespace

int RunDriverMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, const std::string& testContentDir) {
    std::string problem;
    const std::optional<DriverArgs> parsed = Parse(args, problem);
    // Returning before anything is reset leaves engine, paths and saves as they were after a bad
    // command line.
    if (!parsed) {
        err << "run_driver: " << problem << "\n" << kUsage;
        return 2;
    }
    const DriverArgs& a = *parsed;
    // Saves of the driver's runs go to a scratch folder, never the player's.
    const auto saves = std::filesystem::temp_directory_path() / ("chambers-run-driver-" + std::to_string(::getpid()));
    engine::App::Reset();
    // A given --content wins in both forms. Otherwise the test form uses the folder passed in, and
    // the shipped form leaves the content root as it stands.
    if (!a.content.empty()) engine::Paths::SetContentRoot(a.content);
    else if (a.testForm) engine::Paths::SetContentRoot(testContentDir);
    // The process ID in the folder's name keeps drivers running at the same time apart.
    engine::Paths::SetSaveFolder(saves);
    // The runs save as the game does, into memory: the same files, without waiting on the disk.
    SaveFiles::KeepInMemory(true);
    engine::Resources::Reset();
    // The runs' own chatter stays out of the report.
    engine::Log::SetPrintLevel(engine::LogLevel::Warning);

    const int code = a.testForm ? PlayTestContent(a, out) : PlayShipped(a, out, err, saves);
    // Reached by refused requests as well, since PlayShipped returns its code to here. The
    // settings changed above hold for the whole process, so in-memory saving is switched off and
    // the print level set to Info for whatever runs next in it.
    engine::App::Reset();
    GameManager::ResetForTests();
    engine::Log::SetPrintLevel(engine::LogLevel::Info);
    SaveFiles::KeepInMemory(false);
    ClearMemorySaves();
    std::error_code ec;
    std::filesystem::remove_all(saves, ec);
    return code;
}
