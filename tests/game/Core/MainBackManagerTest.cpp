/*
 * Drives the manager returned by back() through simulated time: the two bars that cover a scene
 * change, the fades between menu and battle music, the clip getters with their guards, and the
 * reporting of achievements. A test calls one action, advances the clock with RunSeconds,
 * RunFrames or RunUntil, then reads public fields, so the moment of each check is part of the rule
 * being tested. Scenes are built in code, and their builder leaves its name and time in the
 * fixture. The achievement tests install a recording platform that posts its answer to the main
 * thread, so frames must run before the result counts.
 */
#include "Core/MainBackManager.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "Common/Global.h"
#include "Item/Bullet/PoolAchievementBullets.h"
#include "Item/Bullet/Rare/RareCountdownBullets.h"
#include "Model/Item/ItemAchievements.h"
#include "Model/Item/RemainsBase.h"
#include "engine/core/Scene.h"
#include "engine/services/MainThread.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "game/Core/BackTest.h"

namespace {

class MainBackManagerTest : public BackTest {
protected:
    // Both helpers go through back() on each call, so they still find the right bars after the app
    // has been reset.
    engine::GameObject* Top() { return back()->topMask->gameObject(); }
    engine::GameObject* Bottom() { return back()->bottomMask->gameObject(); }
    // Scenes made in code; each records when it was built.
    void RegisterScene(const std::string& name) {
        // The name is captured by value because the builder runs long after this call has
        // returned. It writes into the fixture, so loaded stays empty until the scene is really
        // built, which is what the tests poll.
        app().scenes().RegisterBuilder(name, [this, name] {
            engine::CreateGameObject("in " + name);
            loadedAt = engine::Time::time();
            loaded = name;
        });
    }
    // Holds -1 until a scene is built. The case loop clears loaded but not this field, so read it
    // only once loaded is filled again.
    float loadedAt = -1;
    std::string loaded;
};

TEST_F(MainBackManagerTest, FoundByTagOrMadeOnceAndKeptAcrossScenes) {
    MainBackManager* first = back();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject()->tag, Global::Param_MainBackTag);
    EXPECT_FALSE(Top()->activeSelf());
    EXPECT_FALSE(Bottom()->activeSelf());
    EXPECT_EQ(back(), first);

    RegisterScene("Other");
    app().scenes().LoadScene("Other");
    app().RunFrames(2);
    EXPECT_EQ(back(), first);
    // The same pointer from back() would not reveal a duplicate elsewhere in the scene; counting
    // the live managers does.
    EXPECT_EQ(engine::FindObjectsOfType<MainBackManager>().size(), 1u);
}

TEST_F(MainBackManagerTest, JumpCoversLoadsAndUncoversOrKeepsTheMask) {
    struct Case {
        std::string scene;
        bool needSound, stayMask;
        bool menuMusic;
    };
    // The music column follows the scene name alone: both MainScene rows expect it and both Battle
    // rows do not, whichever way the sound and mask flags are set.
    const Case cases[] = {
        {"MainScene", true, false, true},
        {"MainScene", false, true, true},
        {"Battle", false, false, false},
        {"Battle", true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene + (c.stayMask ? " staying" : " uncovering"));
        // The reset has to come first. The scene is registered and the manager fetched again
        // afterwards, so nothing from the previous case is carried into this one.
        engine::App::Reset();
        loaded.clear();
        RegisterScene(c.scene);
        MainBackManager* b = back();
        bool oldTweenDone = false;
        // Lasts 5 s, far longer than the jump, so it is still running when the old scene goes
        // away. Its callback writes to a local variable, which stays alive until this case has
        // finished running time.
        engine::Tween::ValueDetached(0.f, 1.f, 5.f, [](float) {}).OnComplete([&] { oldTweenDone = true; });

        const float start = engine::Time::time();
        b->Jump(c.scene, c.needSound, c.stayMask);
        EXPECT_TRUE(Top()->activeSelf());
        EXPECT_TRUE(Bottom()->activeSelf());
        EXPECT_FLOAT_EQ(Top()->transform()->localPosition().y, b->topStart);
        EXPECT_FLOAT_EQ(Bottom()->transform()->localPosition().y, b->bottomStart);
        EXPECT_EQ(OneShots().size(), c.needSound ? 1u : 0u);

        // The bars need 0.5 s to close, so 0.4 s is just short of the load. The wait that follows
        // then catches the frame in which the scene appears, with the bars still at their finish
        // positions.
        RunSeconds(0.4);
        EXPECT_TRUE(loaded.empty()) << "nothing loads before the bars are closed";
        ASSERT_TRUE(app().RunUntil([&] { return !loaded.empty(); }, 1));
        EXPECT_GE(loadedAt - start, 0.5f);
        EXPECT_FLOAT_EQ(Top()->transform()->localPosition().y, b->topFinish);
        EXPECT_FLOAT_EQ(Bottom()->transform()->localPosition().y, b->bottomFinish);
        // Staying: the music starts as soon as the scene is in; else only once the bars are back.
        EXPECT_EQ(b->SoundMenu->isPlaying(), c.menuMusic && c.stayMask);

        // Uncovering takes about 0.1 s, so after 0.2 s the bars are either gone or meant to stay.
        RunSeconds(0.2);
        EXPECT_EQ(Top()->activeSelf(), c.stayMask);
        EXPECT_EQ(Bottom()->activeSelf(), c.stayMask);
        if (!c.stayMask) {
            EXPECT_FLOAT_EQ(Bottom()->transform()->localPosition().y, b->bottomStart);
        }
        EXPECT_EQ(b->SoundMenu->isPlaying(), c.menuMusic);
        if (c.menuMusic) {
            EXPECT_EQ(b->SoundMenu->clip, b->MainMenuMusic);
        }

        // With at least 0.5 s before the load and 0.2 s after it, these five seconds carry the
        // clock past the tween's end at 5 s. A tween that had survived the jump would have
        // completed by now.
        RunSeconds(5);
        EXPECT_FALSE(oldTweenDone) << "tweens of the old scene are cancelled without completing";
    }
}

// An unknown scene has to be refused before anything else happens. Sound and a staying mask are
// both requested here, so a jump that had begun would be seen in the one-shots or in bars left
// active.
TEST_F(MainBackManagerTest, JumpToAMissingSceneLeavesTheScreenUncovered) {
    MainBackManager* b = back();
    bool oldTweenDone = false;
    engine::Tween::ValueDetached(0.f, 1.f, 0.5f, [](float) {}).OnComplete([&] { oldTweenDone = true; });
    b->Jump("NoSuchScene", true, true);
    EXPECT_EQ(TakeErrors().size(), 1u);
    EXPECT_FALSE(Top()->activeSelf());
    EXPECT_FALSE(Bottom()->activeSelf());
    EXPECT_TRUE(OneShots().empty());
    // The tween lasts 0.5 s, so one second lets it finish. In contrast to a successful jump, a
    // refused one must not cancel running tweens.
    RunSeconds(1);
    EXPECT_FALSE(Top()->activeSelf());
    EXPECT_TRUE(oldTweenDone) << "the screen goes on as it was";
}

TEST_F(MainBackManagerTest, MenuMusicStartsOnlyAfterTheBottomBarIsBack) {
    RegisterScene("MainScene");
    MainBackManager* b = back();
    b->Jump(Global::Scene_Main, false, false);
    ASSERT_TRUE(app().RunUntil([&] { return !loaded.empty(); }, 1));
    // Stops at the first frame with music, so the state of the bar and the clock below belong to
    // that very moment.
    ASSERT_TRUE(app().RunUntil([&] { return b->SoundMenu->isPlaying(); }, 1));
    EXPECT_FALSE(Bottom()->activeSelf());
    // The music is due 0.1 s after the scene was built. The tolerance is two frames of a sixtieth
    // of a second, about 0.033 s, because time moves in whole frames.
    EXPECT_NEAR(engine::Time::time() - loadedAt, 0.1f, 2.f / 60);
}

TEST_F(MainBackManagerTest, ShowAndHideMainMaskRunTheirActionOnceTheBarsArrive) {
    MainBackManager* b = back();
    int shown = 0, hidden = 0;
    b->ShowMainMask([&] { ++shown; });
    // The two waits enclose the closing time of 0.5 s: at 0.4 s the action must not have run, and
    // at 0.6 s it must have run exactly once.
    RunSeconds(0.4);
    EXPECT_EQ(shown, 0);
    RunSeconds(0.2);
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(Bottom()->activeSelf());
    EXPECT_TRUE(OneShots().empty()) << "no change sound";

    b->HideMainMask([&] { ++hidden; });
    RunSeconds(0.15);
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(Top()->activeSelf());
    EXPECT_FALSE(Bottom()->activeSelf());
    // Covers two edge cases at once: no action is given, and the hide begins while the show is
    // still moving. Nothing is expected afterwards except that a second of frames passes without a
    // failure.
    b->ShowMainMask(nullptr);
    b->HideMainMask(nullptr);
    RunSeconds(1);
}

TEST_F(MainBackManagerTest, MainMusicAfterABattleFadesTheBattleOutThenTheMenuIn) {
    GameManager::Instance().Config.MusicConfig = 5;  // 0.2
    MainBackManager* b = back();
    // All three sources start playing at volume 0. Going from battle to boss music can then be
    // done by volume alone, while the return to the menu also stops the battle sources.
    b->InitMusic();
    for (auto* s : {b->Sound1.get(), b->Sound2.get(), b->SoundMenu.get()}) {
        EXPECT_TRUE(s->isPlaying());
        EXPECT_EQ(s->volume, 0);
    }
    b->PlayBattleMusic(false);
    RunSeconds(1.0);
    EXPECT_EQ(b->Sound1->volume, 0) << "the battle tracks wait 1.1 s";
    // Brings the total to 2.2 s, so the wait of 1.1 s and the fade after it are both over. Sound1
    // carries the battle track and Sound2, still silent, the boss track.
    RunSeconds(1.2);
    EXPECT_FLOAT_EQ(b->Sound1->volume, 0.2f);
    EXPECT_FLOAT_EQ(b->Sound2->volume, 0.f);
    EXPECT_EQ(b->BattleMusicType, BattleMusicType::Battle);

    b->PlayBossMusic();
    EXPECT_EQ(b->BattleMusicType, BattleMusicType::Boss);
    // Checks the middle of the fade first: Sound1 must lie strictly between 0 and 0.2, which a
    // sudden cut would miss. At 3.1 s in total the two tracks have changed places.
    RunSeconds(1.5);
    EXPECT_GT(b->Sound1->volume, 0.f);
    EXPECT_LT(b->Sound1->volume, 0.2f);
    RunSeconds(1.6);
    EXPECT_FLOAT_EQ(b->Sound1->volume, 0.f);
    EXPECT_FLOAT_EQ(b->Sound2->volume, 0.2f);

    b->PlayMainMusic();
    // The type returns to Battle at once, while the boss track is still fading, so code that reads
    // it does not wait for the music.
    EXPECT_EQ(b->BattleMusicType, BattleMusicType::Battle);
    RunSeconds(0.55);
    EXPECT_FALSE(b->Sound1->isPlaying());
    EXPECT_FALSE(b->Sound2->isPlaying());
    EXPECT_EQ(b->SoundMenu->volume, 0) << "the menu waits 1 s";
    // Now 1.55 s after the call: the menu's 1 s wait is over and its fade is partly done. The next
    // 0.6 s bring it to 2.15 s and full volume.
    RunSeconds(1.0);
    EXPECT_GT(b->SoundMenu->volume, 0.f);
    EXPECT_LT(b->SoundMenu->volume, 0.2f);
    RunSeconds(0.6);
    EXPECT_FLOAT_EQ(b->SoundMenu->volume, 0.2f);
    EXPECT_TRUE(b->SoundMenu->loop);

    b->StopMenuMusic();
    // Stopping the menu is a fade as well. The source counts as stopped only once that has ended,
    // so the check comes 1.1 s later.
    RunSeconds(1.1);
    EXPECT_FALSE(b->SoundMenu->isPlaying());
}

TEST_F(MainBackManagerTest, VolumeSettingsReachTheSourcesThatExist) {
    MainBackManager* b = back();
    // A setting of 10 gives volume 0.4 and a setting of 5 gives 0.2. SetMusicVol applies the value
    // to all three sources, whichever track is current.
    GameManager::Instance().Config.MusicConfig = 10;
    b->SetMusicVol();
    for (auto* s : {b->Sound1.get(), b->Sound2.get(), b->SoundMenu.get()}) EXPECT_FLOAT_EQ(s->volume, 0.4f);

    GameManager::Instance().Config.MusicConfig = 5;
    // With Boss current, SetBattleMusic touches Sound2 alone. Sound1 keeps the 0.4 from the
    // earlier call, which shows that the other battle track was left as it was.
    b->BattleMusicType = BattleMusicType::Boss;
    b->SetBattleMusic();
    EXPECT_FLOAT_EQ(b->Sound1->volume, 0.4f);
    EXPECT_FLOAT_EQ(b->Sound2->volume, 0.2f);

    // The type is still Boss, so SetBattleMusic now aims at a source that is gone and must cope.
    // SetMusicVol has to pass over it too and still reach the menu source, which drops from 0.4 to
    // 0.2.
    engine::DestroyImmediate(b->Sound2->gameObject());
    b->SetBattleMusic();
    b->SetMusicVol();
    EXPECT_FLOAT_EQ(b->SoundMenu->volume, 0.2f);
}

TEST_F(MainBackManagerTest, SoundLimitAllowsAtMostTheMaximumPerWindow) {
    MainBackManager* b = back();
    struct Step {
        double advance;
        int requests;
        int allowed;
    };
    // The window is fixed by the request that opens it and does not slide. The one opened at 3.1 s
    // takes 1999 more requests at 5.1 s, which makes 2000, so the next is refused. At 6.2 s it is
    // past its end at 6.1 s and a request is allowed again.
    const Step steps[] = {
        {0, 2000, 2000},
        {0, 1, 0},      // the 2001st of the window
        {2.9, 1, 0},    // the window is still open
        {0.2, 1, 1},    // closed at 3 s: this one opens a new window
        {2.0, 1999, 1999},
        {0, 1, 0},
        {1.1, 1, 1},
    };
    int i = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(i++);
        RunSeconds(s.advance);
        int allowed = 0;
        // Each call counts as a request and may use up part of the limit, so it is made exactly
        // once per loop step.
        for (int n = 0; n < s.requests; ++n) allowed += b->CheckPlayAudio() ? 1 : 0;
        EXPECT_EQ(allowed, s.allowed);
    }
}

TEST_F(MainBackManagerTest, TeaRestClipsAreGuardedForHalfASecond) {
    MainBackManager* b = back();
    EXPECT_EQ(b->PlayTeaRestSmith(), b->teaRestSmith);
    EXPECT_EQ(b->PlayTeaRestHeal(), nullptr) << "heal, smith and out share one guard";
    EXPECT_EQ(b->PlayTeaRestOut(), nullptr);
    EXPECT_EQ(b->PlayTeaRestIn(), b->teaRestIN) << "the entry clip has its own";
    EXPECT_EQ(b->PlayTeaRestIn(), nullptr);
    // The refused call at 0.4 s must not restart the guard. It runs from the smith clip at 0 s, so
    // heal is free again at 0.55 s; counted from the refusal, only 0.15 s would have passed.
    RunSeconds(0.4);
    EXPECT_EQ(b->PlayTeaRestHeal(), nullptr);
    RunSeconds(0.15);
    EXPECT_EQ(b->PlayTeaRestHeal(), b->teaRestHeal);
    EXPECT_EQ(b->PlayTeaRestIn(), b->teaRestIN);
}

TEST_F(MainBackManagerTest, ClipGetters) {
    MainBackManager* b = back();
    // S and SS select the big clip, while SSR belongs with None, A and F and gets the small one.
    for (auto level : {LifeLevelEnum::S, LifeLevelEnum::SS}) EXPECT_EQ(b->GetEnemyDeadClip(level), b->bigEnemyDeadClip);
    for (auto level : {LifeLevelEnum::None, LifeLevelEnum::A, LifeLevelEnum::F, LifeLevelEnum::SSR})
        EXPECT_EQ(b->GetEnemyDeadClip(level), b->smallEnemyDeadClip);
    // Collects each different clip once. A hundred draws must stay inside the list and also reach
    // every entry, so a picker that leaves out the first or last clip fails.
    std::vector<engine::AudioClip*> seen;
    for (int i = 0; i < 100; ++i) {
        auto* clip = b->GetPlayerHitClip();
        ASSERT_NE(std::find(b->playerHitClips.begin(), b->playerHitClips.end(), clip), b->playerHitClips.end());
        if (std::find(seen.begin(), seen.end(), clip) == seen.end()) seen.push_back(clip);
    }
    EXPECT_EQ(seen.size(), b->playerHitClips.size());
    // An empty list has to give null instead of an index into nothing.
    b->playerHitClips.clear();
    EXPECT_EQ(b->GetPlayerHitClip(), nullptr);
    EXPECT_EQ(b->GetMineLeaveClip(), b->mineLevelClip);
}

// ---- achievements ---------------------------------------------------------------------------------

struct RecordingPlatform : engine::LocalStorePlatform {
    std::vector<std::string> names;
    std::string failWith;
    // Selects how a report fails: No answers through the callback, Error throws a standard
    // exception, and Other throws an int, which a handler for std::exception would not catch.
    enum class Throw { No, Error, Other } throwIt = Throw::No;
    void UnlockAchievement(const std::string& name, ResultCallback done) override {
        // Recorded before any throw, so names counts attempts and not successes.
        names.push_back(name);
        if (throwIt == Throw::Error) throw std::runtime_error(failWith);
        if (throwIt == Throw::Other) throw 42;
        // An empty failWith means success. The text is copied into the posted call, so a test may
        // change failWith afterwards without altering an answer already on its way.
        engine::MainThread::Post([done, fail = failWith] { done(fail.empty(), fail); });
    }
};

class AchievementTest : public MainBackManagerTest {
protected:
    void SetUp() override {
        MainBackManagerTest::SetUp();
        engine::StorePlatform::Install(platform);
    }
    // The fixture keeps its own pointer so that tests can read the names and set up failures after
    // the platform has been installed.
    std::shared_ptr<RecordingPlatform> platform = std::make_shared<RecordingPlatform>();
    bool Cached(AchievementEnum a) {
        auto& c = back()->achieveCache;
        return std::find(c.begin(), c.end(), a) != c.end();
    }
};

TEST_F(AchievementTest, ReportedOncePerStartAndSentOnlyOnTheTwoChannels) {
    const std::pair<GameChannelEnum, bool> cases[] = {
        {GameChannelEnum::Steam, false},  {GameChannelEnum::TapTap, true}, {GameChannelEnum::iPhoneCN, true},
        {GameChannelEnum::iPhoneGlobal, false}, {GameChannelEnum::Google, false}, {GameChannelEnum::SteamCN, false},
    };
    for (auto [channel, sent] : cases) {
        SCOPED_TRACE(EnumName(channel));
        // All channels share one manager and one platform, so both records must be emptied or the
        // previous channel's result would hide this one's.
        back()->achieveCache.clear();
        platform->names.clear();
        GameManager::Instance().GameChannel = channel;
        back()->SetAchievement(AchievementEnum::FireBomb);
        // The second request comes while the first answer is still pending, the third after it has
        // arrived. One recorded name for all three shows that repeats are dropped in both states.
        back()->SetAchievement(AchievementEnum::FireBomb);
        app().RunFrames(1);
        back()->SetAchievement(AchievementEnum::FireBomb);
        EXPECT_TRUE(Cached(AchievementEnum::FireBomb));
        // The channels that send nothing still cache the achievement, so there too it is handled
        // once per start.
        EXPECT_EQ(back()->achieveCache.size(), 1u);
        EXPECT_EQ(platform->names, sent ? std::vector<std::string>{"FireBomb"} : std::vector<std::string>{});
    }
}

TEST_F(AchievementTest, FailedReportIsLoggedNotCachedAndTriedAgain) {
    GameManager::Instance().GameChannel = GameChannelEnum::TapTap;
    using Throw = RecordingPlatform::Throw;
    // The same outcome is required for a failed answer and for both kinds of exception: one log
    // line and no cache entry. A thrown int has no message to show, hence the unknown error text.
    const std::pair<Throw, const char*> cases[] = {
        {Throw::No, "acievement error:no network"},
        {Throw::Error, "acievement error:no network"},
        {Throw::Other, "acievement error:unknown error"},
    };
    for (auto [throws, logged] : cases) {
        SCOPED_TRACE(logged);
        back()->achieveCache.clear();
        platform->names.clear();
        log.clear();
        platform->failWith = "no network";
        platform->throwIt = throws;
        back()->SetAchievement(AchievementEnum::Rock);
        app().RunFrames(1);
        EXPECT_FALSE(Cached(AchievementEnum::Rock));
        EXPECT_EQ(LogCount(logged), 1);

        // The platform works from here on. Rock appears twice in the record because the failed
        // attempt left nothing in the cache to block the second.
        platform->failWith.clear();
        platform->throwIt = Throw::No;
        back()->SetAchievement(AchievementEnum::Rock);
        app().RunFrames(1);
        EXPECT_TRUE(Cached(AchievementEnum::Rock));
        EXPECT_EQ(platform->names, (std::vector<std::string>{"Rock", "Rock"}));
    }
}

TEST_F(AchievementTest, LocalPlatformRecordsTheUnlockInTheSaveFolder) {
    // Installing null puts the local platform back in charge. The recording one overrides
    // UnlockAchievement without calling its base, so it would leave the saved list empty.
    engine::StorePlatform::Install(nullptr);
    GameManager::Instance().GameChannel = GameChannelEnum::iPhoneCN;
    back()->SetAchievement(AchievementEnum::SocialLess);
    app().RunFrames(1);
    EXPECT_TRUE(Cached(AchievementEnum::SocialLess));
    EXPECT_EQ(engine::LocalStorePlatform::Unlocked(), (std::vector<std::string>{"SocialLess"}));
}

TEST_F(AchievementTest, RelicPairsCountOnlyActiveRelicsOfTheExactClasses) {
    struct Relic {
        const char* className;
        bool active;
    };
    struct Case {
        const char* name;
        std::vector<Relic> relics;
        std::vector<AchievementEnum> expected;
    };
    // The case with three relics and two achievements makes one relic serve both pairs, so a match
    // must not use a relic up. Expected lists are in the order in which the achievements enter the
    // cache.
    const std::vector<Case> cases = {
        {"nothing", {}, {}},
        {"one pair", {{"BrustBarrelSealScript", true}, {"HellMarkerSealScript", true}}, {AchievementEnum::FireBomb}},
        {"one of them inactive", {{"BrustBarrelSealScript", true}, {"HellMarkerSealScript", false}}, {}},
        {"one relic twice", {{"BrustBarrelSealScript", true}, {"BrustBarrelSealScript", true}}, {}},
        {"a relic in two pairs",
         {{"TowerShieldSealScript", true}, {"GroundSpikeSealScript", true}, {"LastDogmaSealScript", true}},
         {AchievementEnum::ArmorTime, AchievementEnum::ImpactN}},
        {"the last row", {{"BatteryPackSealScript", true}, {"DivinePunishmentSealScript", true}},
         {AchievementEnum::ThunderStrike}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        back()->achieveCache.clear();
        log.clear();
        std::vector<engine::Ref<RemainsBase>> seals;
        auto* holder = engine::CreateGameObject("relics");
        for (const Relic& r : c.relics) {
            // Components are created from the class name as text, so a misspelt name is found only
            // at run time. The assertion stops the test before the null pointer is used.
            auto* seal = dynamic_cast<RemainsBase*>(holder->AddComponent(r.className));
            ASSERT_NE(seal, nullptr) << r.className;
            seal->Actived = r.active;
            seals.emplace_back(seal);
        }
        seals.emplace_back(nullptr);  // a relic destroyed meanwhile
        CheckSealAchieve(*back(), seals);
        // No frame runs between the check and this line, so the achievements have to enter the
        // cache within the call itself.
        EXPECT_EQ(back()->achieveCache, c.expected);
        for (auto a : c.expected) EXPECT_EQ(LogCount("setAchieve:" + EnumName(a)), 1);
    }
    // Pins the size of the pair table; adding or removing a pair means changing this number too.
    EXPECT_EQ(SealPairAchievements().size(), 23u);
}

// Adds nothing to its base. It exists to show that a derived bullet counts as a chicken leg,
// whereas relics must match their class exactly.
class SpicyChickenLegBulletScript : public ChickenLegBulletScript {};

TEST_F(AchievementTest, BulletPoolAchievementsCountByType) {
    struct Case {
        const char* name;
        int chicken, spicy, harp, rage, wind;
        std::vector<AchievementEnum> expected;
    };
    // The limits are four chicken legs, three harps, or one rage together with one wind. Each has
    // a row just below it, and the row of 3 plus 1 reaches four only if the derived class is
    // counted.
    const Case cases[] = {
        {"empty pool", 0, 0, 0, 0, 0, {}},
        {"three chicken legs", 3, 0, 0, 0, 0, {}},
        {"four chicken legs, one derived", 3, 1, 0, 0, 0, {AchievementEnum::AllChicken}},
        {"two harps", 0, 0, 2, 0, 0, {}},
        {"three harps", 0, 0, 3, 0, 0, {AchievementEnum::Art}},
        {"rage alone", 0, 0, 0, 2, 0, {}},
        {"rage and wind", 0, 0, 0, 1, 1, {AchievementEnum::DragonFans}},
        {"all three", 4, 0, 3, 1, 1, {AchievementEnum::AllChicken, AchievementEnum::Art, AchievementEnum::DragonFans}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        back()->achieveCache.clear();
        auto* holder = engine::CreateGameObject("pool");
        std::vector<engine::Ref<BulletBase>> pool;
        auto add = [&]<class T>(int n) {
            for (int i = 0; i < n; ++i) pool.emplace_back(holder->AddComponent<T>());
        };
        // The type cannot be deduced from the number passed, so the lambda's call operator has to
        // be named to state it.
        add.operator()<ChickenLegBulletScript>(c.chicken);
        add.operator()<SpicyChickenLegBulletScript>(c.spicy);
        add.operator()<HarpBulletScript>(c.harp);
        add.operator()<DragonRageBulletScript>(c.rage);
        add.operator()<WindDragonScaleBulletScript>(c.wind);
        // Two plain bullets are added in every case, even the one called empty, to show that
        // unrelated types count for nothing.
        add.operator()<BulletBase>(2);
        CheckBulletAchieve(*back(), pool);
        EXPECT_EQ(back()->achieveCache, c.expected);
    }
}

}  // namespace
