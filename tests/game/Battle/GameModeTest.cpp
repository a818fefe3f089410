/*
 * Checks what the game modes hand to a battle for a given level, wave and round: enemies, extra
 * enemies, mines, events, strength values and the scene. A mode under test is a copy of a template
 * that has been through Init, so a test can edit its waves and pools while the template stays as
 * it was. Wave numbers from the database are taken over during Init, whereas talents, pools and
 * the seed are read when a question is asked, which decides what has to be set up first. Random
 * draws are compared as counts per enemy key, since their order is not fixed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "Battle/Data/EchoModeData.h"
#include "Battle/Data/NormalModeData.h"
#include "Core/GameManager.h"
#include "Model/Buff/LevelBuffBase.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "support/BattleFixture.h"

namespace {

// A boss whose template names the scene set of its level.
class TestSceneBoss : public TestEnemy {
public:
    std::string relativeSceneKey;
    // The base is visited first so that the inherited fields stay in the visit. No override
    // returns the scene key, so the name given here is how code that doesn't know this type can
    // reach it.
    void Fields(engine::FieldVisitor& v) override {
        TestEnemy::Fields(v);
        v("relativeSceneKey", relativeSceneKey);
    }
};
ENGINE_REGISTER_COMPONENT(TestSceneBoss);

// A level buff that makes the level's boss; records the seed and level it was asked with.
class TestBossGeneratorBuff : public LevelBuffBase, public IBossGenerator {
public:
    engine::Ref<EnemyBase> boss;
    // Stays at -1 until a mode asks for the boss, which lets a test show that a generator was
    // passed over.
    int AskedLevel = -1;
    EnemyBase* GenerateEnemyPrefab(int level) override {
        AskedLevel = level;
        return boss.get();
    }
    void Fields(engine::FieldVisitor& v) override {
        LevelBuffBase::Fields(v);
        v("boss", boss);
    }
};
ENGINE_REGISTER_COMPONENT(TestBossGeneratorBuff);

// Has no IBossGenerator side, so the choice of a boss must skip it even when it sits in the pool.
class TestPlainLevelBuff : public LevelBuffBase {};
ENGINE_REGISTER_COMPONENT(TestPlainLevelBuff);

std::map<std::string, int> CountByKey(const std::vector<EnemyBase*>& enemies) {
    std::map<std::string, int> out;
    // A null entry gets a key of its own, so it shows up as a failed comparison and not as a
    // crash.
    for (EnemyBase* e : enemies) out[e ? e->LifeKey : "<null>"] += 1;
    return out;
}

// Warnings written while alive.
struct WarningLog {
    std::vector<std::string> lines;
    int id;
    WarningLog() {
        // The listener keeps this object's address, so the object must stay in place until the
        // destructor removes the listener by its id.
        id = engine::Log::AddListener([this](engine::LogLevel level, const std::string& msg) {
            if (level == engine::LogLevel::Warning) lines.push_back(msg);
        });
    }
    ~WarningLog() { engine::Log::RemoveListener(id); }
};

class GameModeTest : public BattleTest {
protected:
    // Init runs inside this call, so anything it reads, such as the rows of the wave table, must
    // be in place before a mode is made.
    template <class T>
    T* MakeMode(const std::string& path, int level = 0, int seed = 7) {
        T* mode = engine::Instantiate(LoadTemplate<T>(path));
        mode->Init(nullptr, level, seed);
        return mode;
    }
    NormalModeData* Normal(int level = 0) { return MakeMode<NormalModeData>("Battle/Data/TestNormal", level); }
    EchoModeData* Echo() { return MakeMode<EchoModeData>("Battle/Data/TestEcho"); }
    // Talents are kept by the GameManager singleton and not by the mode, so one added after the
    // mode was made still counts.
    static void Talent(int id) { GameManager::Instance().GameProcess.PlayerTalents.push_back({id, true}); }
};

// ---- contract --------------------------------------------------------------------------------------

TEST(GameLevelBuffDataTest, ALevelWithoutItsOwnPoolTakesTheHighestListed) {
    struct Case {
        std::vector<int> levels;
        int asked;
        int expectedPoolOf;
    };
    // The last case has the highest level twice: asked for 0, the pool must come from the first
    // entry of level 5, whose size is 1, and not from the third, whose size is 3.
    const Case cases[] = {{{1, 3, 5}, 7, 5}, {{1, 7, 5}, 7, 7}, {{1, 3, 5}, 3, 3}, {{5, 1, 5}, 0, 5}};
    for (const Case& c : cases) {
        GameLevelBuffData data;
        for (size_t i = 0; i < c.levels.size(); ++i) {
            SingleLevelBuffData entry;
            entry.GameLevel = c.levels[i];
            entry.Pool.resize(i + 1);  // the pool's size tells which entry answered
            data.LevelBuffDatas.push_back(entry);
        }
        const auto* pool = data.GetLevelBuffs(c.asked);
        ASSERT_NE(pool, nullptr);
        // Turns the expected level into the position of its first entry; the pool there was given
        // a size of that position plus one.
        size_t at = static_cast<size_t>(std::find(c.levels.begin(), c.levels.end(), c.expectedPoolOf) - c.levels.begin());
        EXPECT_EQ(pool->size(), at + 1) << "asked " << c.asked;
    }
    // With no entries at all the answer is null and not an empty pool, so callers have to check
    // it.
    EXPECT_EQ(GameLevelBuffData{}.GetLevelBuffs(1), nullptr);
}

TEST_F(GameModeTest, TheRunsTagsAreNotGivenBackOnInit) {
    NormalModeData* mode = Normal();
    mode->WaveTag2 = 5;
    // A second Init on the same mode replaces the seed, 7 by 3; a tag of 0 needs a new instance.
    mode->Init(nullptr, 1, 3);
    EXPECT_EQ(mode->WaveTag2, 5);  // Init leaves the tags as they stand
    EXPECT_EQ(mode->Seed, 3);
    auto* fresh = Normal();
    EXPECT_EQ(fresh->WaveTag2, 0);
}

TEST_F(GameModeTest, EveryShippedAndTestModeEndsEachWaveWithItsOnlyEliminateRound) {
    for (const char* root : {CHAMBERS_SOURCE_DIR "/content", CHAMBERS_TEST_CONTENT_DIR}) {
        engine::Paths::SetContentRoot(root);
        // Follows the change of root, so that LoadAll reads the new content and does not answer
        // with templates loaded from the root before.
        engine::Resources::Reset();
        for (GameModeBase* templ : engine::Resources::LoadAll<GameModeBase>("Battle/Data")) {
            GameModeBase* mode = engine::Instantiate(templ);
            SCOPED_TRACE(mode->GetModeKey());
            // The bound is inclusive: a level count of 3 gives four passes, levels 0 to 3.
            for (int level = 0; level <= mode->GetLevelCount(); ++level) {
                mode->Init(nullptr, level, 1);
                // The cap keeps the loop short for a mode that reports a very large number of
                // waves.
                const int waves = std::min(mode->GetWaveCount(level), 30);
                ASSERT_GT(waves, 0);
                for (int w = 0; w < waves; ++w) {
                    auto rounds = mode->GetSingleWaveData(level, w)->GetRoundDatas();
                    ASSERT_FALSE(rounds.empty());
                    for (size_t r = 0; r < rounds.size(); ++r) {
                        bool last = r + 1 == rounds.size();
                        // Comparing the two booleans checks both directions: the last round must
                        // be the eliminate round, and no earlier one may be.
                        EXPECT_EQ(rounds[r]->RoundType == RoundTypeEnum::EliminateRound, last) << "wave " << w << " round " << r;
                        EXPECT_NE(rounds[r]->RoundType, RoundTypeEnum::CustomeRound);
                    }
                }
            }
        }
    }
}

// ---- Normal mode ----------------------------------------------------------------------------------------

TEST_F(GameModeTest, NormalRoundsDrawTheirPositionsElitesAndBoss) {
    NormalModeData* mode = Normal();
    // 3 x 1.5 = 4.5 enemies: four.
    EXPECT_EQ(CountByKey(mode->GetEnemyList(0, 0, 0)), (std::map<std::string, int>{{"ModeA", 4}}));
    // 2 x 1.5 = 3 from B or C, then 1.2 x 1.5 = 1.8 elites: both, each once.
    auto elite = CountByKey(mode->GetEnemyList(0, 0, 1));
    // The choice between B and C is random, so only their sum is fixed. A key that was not drawn
    // reads as 0 through operator[].
    EXPECT_EQ(elite["ModeB"] + elite["ModeC"], 3);
    EXPECT_EQ(elite["ModeEliteX"], 1);
    EXPECT_EQ(elite["ModeEliteY"], 1);
    EXPECT_TRUE(mode->GetEnemyList(0, 0, 2).empty());  // a blank round
    EXPECT_TRUE(mode->GetEnemyList(0, 9, 0).empty());  // no such wave
    EXPECT_EQ(CountByKey(mode->GetEnemyList(0, 1, 0)), (std::map<std::string, int>{{"ModeA", 1}, {"ModeBoss", 1}}));

    // A fractional elite limit rounds up, but never past the pool: 1.2 elites with one in the pool.
    mode->eliteEnemyPool.pop_back();
    // At rate 1 the round draws 2 x 1 = 2 plain enemies, and its 1.2 elites round up to 2 before
    // the single pool entry cuts them to 1.
    mode->waveDatas[0]->EnemyNumRate = 1;
    auto one = CountByKey(mode->GetEnemyList(0, 0, 1));
    EXPECT_EQ(one["ModeEliteX"], 1);
    EXPECT_EQ(one["ModeB"] + one["ModeC"], 2);
}

TEST_F(GameModeTest, NormalWavesTakeTheirNumbersFromTheWaveTableRowOfTheirLevel) {
    // This is a reference, so the assignment replaces the manager's own table. It must come before
    // Normal(1), which copies the rows into its waves.
    auto& rows = GameManager::Instance().NormalDatabase;
    // WaveIndex, XRate, ExtraRate, BasicHp, BasicDamage, Rare, Epic, Legendary, Level
    rows = {{0, 2, 3, 500, 9, 0.5f, 0.25f, 0.125f, 1}, {1, 4, 1, 700, 11, 0.1f, 0.f, 0.f, 1}};
    NormalModeData* mode = Normal(1);
    const auto& w0 = *mode->waveDatas[0];
    EXPECT_FLOAT_EQ(w0.EnemyNumRate, 2);
    EXPECT_FLOAT_EQ(w0.EnemyExtraRate, 3);
    EXPECT_EQ(w0.BasicHp, 500);
    EXPECT_EQ(mode->GetEnemyBasicDamage(1, 0), 9);
    EXPECT_FLOAT_EQ(mode->GetBulletQualityRate(1, 0, ItemQualityEnum::Legendary), 0.125f);
    ASSERT_TRUE(mode->waveDatas[1]->BulletLevel);  // made where the template had none
    EXPECT_FLOAT_EQ(mode->GetBulletQualityRate(1, 1, ItemQualityEnum::Rare), 0.1f);
    // Wave 2 lies past the two rows: it takes the row of the last index.
    EXPECT_EQ(mode->waveDatas[2]->BasicHp, 700);
    // A level without rows keeps the editor values.
    EXPECT_EQ(Normal(2)->waveDatas[0]->BasicHp, 40);
    // The template itself is untouched.
    EXPECT_EQ(LoadTemplate<NormalModeData>("Battle/Data/TestNormal")->waveDatas[0]->BasicHp, 40);
}

TEST_F(GameModeTest, NormalAnswersWithoutAWave) {
    NormalModeData* mode = Normal();
    // Index 3 is one past the three waves of the template. The wave itself is null, while the
    // strength queries below still answer, with 10.
    EXPECT_EQ(mode->GetSingleWaveData(0, 3), nullptr);
    EXPECT_EQ(mode->GetEnemyBasicHp(0, 3), 10);
    EXPECT_EQ(mode->GetEnemyBasicDamage(0, 3), 10);
    // Without a wave Normal has rate 1 and the others 0, so a missing wave offers no better
    // quality.
    const std::pair<ItemQualityEnum, float> noWave[] = {
        {ItemQualityEnum::Normal, 1}, {ItemQualityEnum::Rare, 0}, {ItemQualityEnum::Epic, 0}, {ItemQualityEnum::Legendary, 0}};
    for (auto [q, rate] : noWave) EXPECT_FLOAT_EQ(mode->GetBulletQualityRate(0, 3, q), rate);
    const std::pair<ItemQualityEnum, float> wave0[] = {{ItemQualityEnum::Normal, 1},
                                                       {ItemQualityEnum::Rare, 0.3f},
                                                       {ItemQualityEnum::Epic, 0.1f},
                                                       {ItemQualityEnum::Legendary, 0.05f}};
    for (auto [q, rate] : wave0) EXPECT_FLOAT_EQ(mode->GetBulletQualityRate(0, 0, q), rate);
    // The level is held to the range of the icons: -1 and 0 give the first one, 9 gives the last.
    const std::pair<int, const char*> big[] = {{-1, "Big1"}, {0, "Big1"}, {1, "Big1"}, {2, "Big2"}, {3, "Big3"}, {9, "Big3"}};
    for (auto [level, icon] : big) EXPECT_EQ(mode->GetBigIcon(level), icon) << level;
    EXPECT_EQ(mode->GetLevelIcon(3), "Lv3");
    EXPECT_TRUE(mode->IsDefaultUnlockLevel(0));
    EXPECT_FALSE(mode->IsDefaultUnlockLevel(1));
}

TEST_F(GameModeTest, NormalExtraEnemiesAndMines) {
    NormalModeData* mode = Normal(2);
    mode->waveDatas[0]->EnemyNumRate = 2;
    mode->waveDatas[0]->EnemyExtraRate = 1.5f;
    // The two rates multiply to 2 x 1.5 = 3 extra enemies.
    EXPECT_EQ(CountByKey(mode->GetExtraEnemyList(2, 0, 0)), (std::map<std::string, int>{{"ModeExtra", 3}}));
    EXPECT_TRUE(mode->GetExtraEnemyList(2, 0, 4).empty());  // the last round
    auto later = CountByKey(mode->GetExtraEnemyList(2, 1, 0));
    // From wave 1 on a mine is a candidate too. The draw is random, so only the sum is certain.
    EXPECT_EQ(later["ModeExtra"] + later["ModeMine"], 1);

    // Mines: only in the second-to-last round and never in the last wave.
    EXPECT_EQ(mode->GetMine(2, 0, 2), nullptr);
    EXPECT_EQ(mode->GetMine(2, 2, 0), nullptr);
    // Wave 0 has five rounds, so index 3 is the second-to-last. Without the talent the mine's
    // place is taken by a draw from the extra enemies.
    EnemyBase* substitute = mode->GetMine(2, 0, 3);
    ASSERT_NE(substitute, nullptr);
    EXPECT_EQ(substitute->LifeKey, "ModeExtra");  // the only candidate at wave 0

    // With talent 14 the mine follows the wave's tier: a 12-wave level, round 3 of wave 0's shape.
    Talent(14);
    while (mode->waveDatas.size() < 12) mode->waveDatas.push_back(std::make_shared<NormalModeData::NormalWaveDataBase>(*mode->waveDatas[0]));
    // The tier changes between wave indexes 4 and 5 and again between 7 and 10. Index 10 is also
    // the last that can have a mine, because 11 is the final wave of the twelve.
    const std::pair<int, const char*> tiers[] = {{4, "ModeNormalMine"}, {5, "ModeRareMine"}, {7, "ModeRareMine"}, {10, "ModeEpicMine"}};
    for (auto [wave, key] : tiers) {
        EnemyBase* mine = mode->GetMine(2, wave, 3);
        ASSERT_NE(mine, nullptr) << wave;
        EXPECT_EQ(mine->LifeKey, key) << wave;
    }
    EXPECT_EQ(mode->GetMine(2, 11, 3), nullptr);
}

TEST_F(GameModeTest, ADrawWithoutCandidatesLogsOneLineAndDrawsNothing) {
    NormalModeData* mode = Normal();
    mode->ExtraEnemies.clear();
    // The option stays and only its candidates go, so there is still a draw to attempt and to warn
    // about.
    mode->waveDatas[0]->RoundDatas[0].EnemyOptions[0].PosList.clear();
    // Created after the mode, so warnings from making it are not counted.
    WarningLog log;
    EXPECT_TRUE(mode->GetExtraEnemyList(0, 0, 0).empty());
    EXPECT_EQ(mode->GetMine(0, 0, 3), nullptr);
    EXPECT_TRUE(mode->GetEnemyList(0, 0, 0).empty());
    // One line for each of the three draws: extra enemies, mine and round enemies.
    ASSERT_EQ(log.lines.size(), 3u);
    for (const auto& line : log.lines) EXPECT_NE(line.find("TestNormal"), std::string::npos) << line;
    EXPECT_NE(log.lines[0].find("level 0"), std::string::npos);

    // An empty Echo pool: one line for the five draws it cannot make.
    EchoModeData* echo = Echo();
    echo->PoolA.clear();
    log.lines.clear();
    auto opening = CountByKey(echo->GetEnemyList(0, 2, 0));
    // Uses count and not operator[], since the key must be missing altogether. The other pools
    // still deliver their enemies.
    EXPECT_EQ(opening.count("ModeA"), 0u);
    EXPECT_EQ(opening["ModeB"], 5);
    EXPECT_EQ(log.lines.size(), 1u);
}

TEST_F(GameModeTest, NormalEventsAndBossWaves) {
    NormalModeData* mode = Normal();
    EXPECT_EQ(mode->GetWaveEvents(0, 1), nullptr);  // below the event's level
    EXPECT_NE(mode->GetWaveEvents(1, 1), nullptr);  // after wave index 1 means AfterWaveIndex 2
    EXPECT_EQ(mode->GetWaveEvents(1, 2), nullptr);
    // The event is there although its pool is empty, so the icon must come back as an empty
    // string.
    EXPECT_EQ(mode->GetWaveEvents(1, 1)->GetEventIcon(), "");  // an empty pool
    EXPECT_EQ(mode->FindNextBossWaveIndex(0, 0), 1);
    // The search starts after the given index, so a real answer is at least 1 and 0 is free to
    // mean none.
    EXPECT_EQ(mode->FindNextBossWaveIndex(0, 1), 0);  // none after the last boss wave
}

TEST_F(GameModeTest, TheBossGeneratorOfTheLevelChoosesTheScene) {
    auto* bossTemplate = engine::Resources::NewTemplate("Test/SceneBoss", "SceneBoss")->AddComponent<TestSceneBoss>();
    bossTemplate->relativeSceneKey = "TestBossScene";
    auto makeBuff = [&](const std::string& key, bool generator) -> LevelBuffBase* {
        auto* go = engine::Resources::NewTemplate("Test/LB" + key, key);
        if (!generator) return go->AddComponent<TestPlainLevelBuff>();
        auto* b = go->AddComponent<TestBossGeneratorBuff>();
        b->boss = bossTemplate;
        return b;
    };
    LevelBuffBase* c = makeBuff("C", true);
    LevelBuffBase* a = makeBuff("A", true);
    LevelBuffBase* plain = makeBuff("P", false);
    LevelBuffBase* b = makeBuff("B", true);
    // The key decides the order of the generators, so it has to be set before the first GetScene
    // call that finds them in the pool.
    for (auto* buff : {a, b, c, plain}) buff->buffKey = buff->gameObject()->name;

    NormalModeData* mode = MakeMode<NormalModeData>("Battle/Data/TestNormal", 0, 7);
    auto setPool = [&](std::vector<LevelBuffBase*> buffs) {
        mode->levelData.LevelBuffDatas[0].Pool.clear();
        // The 4 stored beside each buff is the level its generator is asked with, as AskedLevel
        // shows later; it is not the level passed to GetScene.
        for (auto* buff : buffs) mode->levelData.LevelBuffDatas[0].Pool.push_back({4, buff});
    };
    SceneData* fallback = mode->defaultScene.get();
    ASSERT_NE(fallback, nullptr);
    EXPECT_EQ(mode->GetScene(0), fallback);  // no pool entries

    // The pool order C, P, A, B differs from the key order, so picking B shows that the generators
    // are sorted and the plain buff is left out before the seed is applied.
    setPool({c, plain, a, b});  // 7 mod 3 = 1: B of A, B, C
    SceneData* chosen = mode->GetScene(0);
    EXPECT_EQ(chosen, LoadTemplate<SceneData>("Background/TestBossScene"));
    auto* gen = dynamic_cast<TestBossGeneratorBuff*>(b);
    EXPECT_EQ(gen->AskedLevel, 4);
    EXPECT_EQ(gen->Seed, 7);
    // Only the chosen generator is asked; A still holds its starting value.
    EXPECT_EQ(dynamic_cast<TestBossGeneratorBuff*>(a)->AskedLevel, -1);

    setPool({plain, c});  // exactly one generator: whatever the seed
    // Any seed modulo 1 is 0, so a single generator is always taken. The seed is changed without
    // Init because GetScene reads it when called.
    mode->Seed = 12345;
    EXPECT_EQ(mode->GetScene(0), chosen);
    EXPECT_EQ(dynamic_cast<TestBossGeneratorBuff*>(c)->AskedLevel, 4);

    setPool({plain});
    EXPECT_EQ(mode->GetScene(0), fallback);
    // Keys are looked up below Background/, so one that climbs out of that folder is turned down
    // and the default scene is used.
    bossTemplate->relativeSceneKey = "../Elsewhere";  // a key is never a path
    setPool({a});
    EXPECT_EQ(mode->GetScene(0), fallback);
}

// ---- Echo mode -------------------------------------------------------------------------------------------

TEST_F(GameModeTest, EchoOpeningRoundsGrowByBand) {
    EchoModeData* mode = Echo();
    struct Case {
        int wave;
        int a;
        int s1;
        int s5;
    };
    // The bands change at wave indexes 5 and 10: the A count goes 5, 8, 10 and then stays, as wave
    // 30 shows. Each band is tested at its edges.
    const Case cases[] = {{0, 5, 4, 6}, {4, 5, 4, 6}, {5, 8, 6, 8}, {9, 8, 6, 8}, {10, 10, 8, 10}, {30, 10, 8, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wave);
        // Comparing whole maps also fails on an enemy that is not listed, which single lookups
        // would miss.
        EXPECT_EQ(CountByKey(mode->GetEnemyList(0, c.wave, 0)),
                  (std::map<std::string, int>{{"ModeA", c.a}, {"ModeB", 5}, {"ModeC", 5}, {"ModeD", 5}, {"ModeBoss", 1}}));
        EXPECT_EQ(CountByKey(mode->GetEnemyList(0, c.wave, 1)), (std::map<std::string, int>{{"ModeS", c.s1}}));
        EXPECT_EQ(CountByKey(mode->GetEnemyList(0, c.wave, 2)),
                  (std::map<std::string, int>{{"ModeB", 8}, {"ModeC", 4}, {"ModeD", 4}}));
        EXPECT_EQ(CountByKey(mode->GetEnemyList(0, c.wave, 5)), (std::map<std::string, int>{{"ModeS", c.s5}}));
        EXPECT_EQ(CountByKey(mode->GetEnemyList(0, c.wave, 6)), (std::map<std::string, int>{{"ModeC", 1}, {"ModeD", 1}}));
        // Index 7 is one past the seven rounds, and the answer is an empty list.
        EXPECT_TRUE(mode->GetEnemyList(0, c.wave, 7).empty());
        auto wave = mode->GetSingleWaveData(0, c.wave);
        EXPECT_EQ(wave->GetRoundDatas().size(), 7u);
        EXPECT_TRUE(wave->IsBossWave());
        // One mine a wave, in round index 5.
        for (int r = 0; r < 7; ++r) EXPECT_EQ(mode->GetMine(0, c.wave, r) != nullptr, r == 5) << r;
    }
}

TEST_F(GameModeTest, EchoStrengthFollowsItsFormulas) {
    EchoModeData* mode = Echo();
    // The values fit (5600 + 52 x n x n) x (1 + n / 10) with whole-number division. Wave 9 gives
    // 5600 + 4212 = 9812, and wave 10 gives 10800 x 2 = 21600, so the step at each tenth wave is
    // much larger than the growth between.
    const std::pair<int, int> hp[] = {{0, 5600}, {1, 5652}, {5, 6900}, {9, 9812}, {10, 21600}, {20, 79200}};
    for (auto [n, v] : hp) EXPECT_EQ(mode->GetEnemyBasicHp(0, n), v) << n;
    // The values fit 8 + n x n / 5 with the fraction dropped: wave 9 gives 8 + 16.2, so 24, and
    // wave 20 gives 8 + 80 = 88.
    const std::pair<int, int> dmg[] = {{0, 8}, {1, 8}, {4, 11}, {5, 13}, {9, 24}, {10, 28}, {20, 88}, {30, 188}};
    for (auto [n, v] : dmg) EXPECT_EQ(mode->GetEnemyBasicDamage(0, n), v) << n;
    EXPECT_FLOAT_EQ(mode->GetBulletQualityRate(0, 3, ItemQualityEnum::Epic), 0.1575f);
    EXPECT_FLOAT_EQ(mode->GetBulletQualityRate(0, 3, ItemQualityEnum::Normal), 1);
}

TEST_F(GameModeTest, EchoOffersEventsAfterOddWavesAndRegeneratesWavesAlike) {
    EchoModeData* mode = Echo();
    for (int w = 0; w < 8; ++w) EXPECT_EQ(mode->GetWaveEvents(0, w) != nullptr, w % 2 == 1) << w;
    auto first = mode->GetSingleWaveData(0, 3);
    EXPECT_EQ(mode->GetSingleWaveData(0, 3), first);  // the same wave is not made again
    // Asking for another wave replaces the one the mode keeps, so wave 3 has to be made again
    // afterwards.
    auto other = mode->GetSingleWaveData(0, 4);
    auto again = mode->GetSingleWaveData(0, 3);
    // Comparing the pointers is meaningful because first still holds the old wave, so its address
    // cannot be reused for the new one.
    EXPECT_NE(again, first);  // made anew
    EXPECT_EQ(other->WaveIndex, 4);
    EXPECT_EQ(first->WaveIndex, 3);  // the earlier one is still whole for whoever holds it
    auto* a = dynamic_cast<EchoModeData::EchoWaveDataBase*>(first.get());
    auto* b = dynamic_cast<EchoModeData::EchoWaveDataBase*>(again.get());
    ASSERT_TRUE(a && b);
    // Must be an ASSERT, because the loop below uses indexes from one list in the other.
    ASSERT_EQ(a->RoundDatas.size(), b->RoundDatas.size());
    for (size_t r = 0; r < a->RoundDatas.size(); ++r) {
        EXPECT_EQ(a->RoundDatas[r].RoundType, b->RoundDatas[r].RoundType);
        EXPECT_EQ(a->RoundDatas[r].EnemyOptions.size(), b->RoundDatas[r].EnemyOptions.size());
        EXPECT_EQ(a->RoundDatas[r].HasBoss, b->RoundDatas[r].HasBoss);
    }
    // Echo waves are boss waves, so the next one after 6 is simply 7.
    EXPECT_EQ(mode->FindNextBossWaveIndex(0, 6), 7);
}

}  // namespace
