/*
 * Checks the four shipped ranged characters: their starting gear, the timing of their volleys, the
 * marks on their magazine slots, and the extra bullets of the mage. Most tests go through a table
 * of rows, and each row starts a battle of its own, runs to the operate step, acts on the
 * character or the magazine, and tears both down again. Times are read from the engine's clock
 * instead of being counted in frames, so they are in battle time. The last two tests cover a
 * starting pool with an unknown bullet key and a resumed run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "Buff/SlotBuff/SlotBuffs.h"
#include "Core/GameManager.h"
#include "Data/Local.h"
#include "Life/Player/RangedPlayers.h"
#include "Model/Weapon/GunBase.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/time/Time.h"
#include "support/BattleFixture.h"

namespace {
// The shipped characters, each made from its template by the battle as in a run.
class RangedPlayersTest : public ShippedBattleTest {
protected:
    // The base set-up comes first. The language is then fixed and the text cache cleared, so names
    // and descriptions compare with English text whatever ran before.
    void SetUp() override {
        ShippedBattleTest::SetUp();
        GameManager::Instance().Config.Language = GameLanguage::English;
        Local::ClearCatch();
    }
    // With the opening, the battle's start sequence shows the character as in a run.
    PlayerBase& Begin(const std::string& key, bool opening = false) {
        StartBattle({.playerKey = key, .opening = opening, .shippedPlayer = true});
        // EXPECT and not ASSERT: a fatal assertion returns without a value, which a function that
        // returns a reference cannot do.
        EXPECT_TRUE(RunToOperate(20));
        return hero();
    }
    // The character of 100 hit points without its starting pool, for tests that load their own.
    PlayerBase& BeginBare(const std::string& key) {
        StartBattle({.playerKey = key, .playerHp = 100, .bullets = NoPool(), .shippedPlayer = true});
        EXPECT_TRUE(RunToOperate(20));
        return hero();
    }
    // Runs frames for that many seconds of battle time.
    void RunGameSeconds(double seconds) {
        // The end is fixed on the battle clock, so the length holds at any time scale; a plain
        // frame count would depend on it.
        const double until = engine::Time::timeAsDouble() + seconds;
        app().RunUntil([until] { return engine::Time::timeAsDouble() >= until; }, 60);
    }
    std::vector<std::pair<std::string, int>> SlotMarks() {
        std::vector<std::pair<std::string, int>> out;
        for (const auto& b : battle().SlotBuffs())
            if (b) out.emplace_back(b->buffKey, b->SlotIndex);
        // Sorted by slot, so a comparison does not depend on the order in which the marks were
        // added. Empty entries have been left out above.
        std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
        return out;
    }
    // Fires and answers the game seconds from Fire to the one report (-1 when none came).
    double FireAndTime(PlayerBase& p) {
        const double start = engine::Time::timeAsDouble();
        double reported = -1;
        reports = 0;
        // The count is a member and the time a local, both written by the callback. The time
        // starts at -1, which is what comes back when no report arrives before the limit.
        p.Fire([&] {
            ++reports;
            reported = engine::Time::timeAsDouble() - start;
        });
        app().RunUntil([&] { return reports > 0; }, 10);
        app().RunFrames(3);  // a second report would land here
        return reported;
    }
    // The next row starts a battle of its own.
    void EndBattle() {
        // Character and battle are separate objects and both must go. The frame that follows
        // carries out the destruction, so the next row does not meet the old pair.
        engine::Destroy(hero().gameObject());
        engine::Destroy(battle().gameObject());
        app().RunFrames(1);
    }
    int reports = 0;
};

// Slot 5 carries the judge's own mark and slots 6 to 11 are forbidden, which leaves slots 0 to 5
// to fire: the same six as the fire count in the judge's row.
std::vector<std::pair<std::string, int>> JudgeMarks() {
    std::vector<std::pair<std::string, int>> out{{"SlotJudge", 5}};
    for (int i = 6; i < 12; ++i) out.emplace_back("SlotForbidden", i);
    return out;
}

// What a new run must show for one character. The marks are listed in slot order, because they are
// compared with the sorted list.
struct StartRow {
    std::string key, name, cls, gun;
    float attackCD, fireDelay;
    int fireCount;
    std::vector<std::pair<std::string, int>> marks;
};

TEST_F(RangedPlayersTest, EachCharacterStartsARunWithItsGunFiringShapeAndSlotMarks) {
    const StartRow rows[] = {
        {"LittleMagician", "Little Magician", "Player1Script", "Gun1Script", 0.167f, 0.5f, 12, {{"SlotArmorBreaker", 0}}},
        {"Judge", "Judge", "JudgeScript", "Gun2Script", 0.25f, 1.0f, 6, JudgeMarks()},
        {"Mage", "Mage", "MageScript", "Gun3Script", 0.167f, 0.5f, 12, {}},
        {"Succubus", "Succubus", "SuccubusScript", "Gun5Script", 0.25f, 0.5f, 12, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.key);
        // Started with the opening, since the alpha check below looks at the result of that
        // sequence.
        PlayerBase& p = Begin(row.key, true);
        EXPECT_EQ(p.ClassName(), row.cls);
        EXPECT_EQ(p.LifeKey, row.key);
        EXPECT_EQ(p.GetName(), row.name);
        // The key with "_Info" added is what would come back for a character without a text, so it
        // must not appear.
        EXPECT_NE(p.GetInfo(), row.key + "_Info") << "no description text";
        ASSERT_NE(p.CurrentGun.get(), nullptr);
        EXPECT_EQ(p.CurrentGun->ClassName(), row.gun);
        EXPECT_EQ(p.CurrentGun->transform()->parent(), p.transform());
        EXPECT_FLOAT_EQ(p.CurrentGun->AttackCD, row.attackCD);
        EXPECT_FLOAT_EQ(p.FireDelay(), row.fireDelay);
        EXPECT_EQ(p.FireCount(), row.fireCount);
        EXPECT_EQ(SlotMarks(), row.marks);
        ASSERT_NE(p.Render.get(), nullptr);
        EXPECT_FLOAT_EQ(p.Render->color.a, 1.f) << "the start sequence fades the character in";
        EXPECT_EQ(static_cast<int>(p.originBullets.size()), p.originBulletsNum);
        EXPECT_EQ(p.active_idleSprites.front(), row.key + "_idle0");
        // One skin serves all the characters: the name of the skin goes between the character's
        // key and the pose, as in Judge_Moonlight_idle0.
        p.SetSkin(LoadTemplate<SkinModel>("Skin/Moonlight"));
        EXPECT_EQ(p.active_idleSprites.front(), row.key + "_Moonlight_idle0") << "the skin has a look for it";
        EndBattle();
    }
}

TEST_F(RangedPlayersTest, AVolleyWaitsTheGunsCooldownBetweenShotsAndReportsOnce) {
    // No enemy: every fired bullet flies its whole second.
    const struct {
        // The report is due after the delay, one cooldown fewer than there are shots, and the last
        // bullet's second of flight. The judge gets 1.0 + 5 x 0.25 + 1 = 3.25 s, the succubus 0.5
        // + 11 x 0.25 + 1 = 4.25 s.
        std::string key;
        int fired;
        double reportAt;
    } rows[] = {
        {"LittleMagician", 12, 0.5 + 11 * 0.167 + 1},
        {"Judge", 6, 1.0 + 5 * 0.25 + 1},
        {"Mage", 12, 0.5 + 11 * 0.167 + 1},
        {"Succubus", 12, 0.5 + 11 * 0.25 + 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.key);
        PlayerBase& p = Begin(row.key);
        // Held as references and not as plain pointers, because spent bullets may be destroyed
        // during the volley. A reference then tests false, which the check below counts as fired.
        std::vector<engine::Ref<BulletBase>> magazine;
        for (BulletBase* b : LoadMagazine(std::vector<std::string>(12, "TestPierceBullet"))) magazine.emplace_back(b);
        EXPECT_NEAR(FireAndTime(p), row.reportAt, 0.3);
        EXPECT_EQ(reports, 1);
        // A spent bullet goes a few seconds after its end; one never fired stays.
        for (size_t i = 0; i < magazine.size(); ++i)
            EXPECT_EQ(!magazine[i] || magazine[i]->IsDead, static_cast<int>(i) < row.fired) << "slot " << i;
        EndBattle();
    }
}

TEST_F(RangedPlayersTest, SlotMarksAddHitPointsToTheBulletInTheirSlotWhenTheFightStarts) {
    const struct {
        std::string key;
        size_t slot;
        int gain;
        std::string info;
    } rows[] = {
        {"LittleMagician", 0, 3, "When the fight starts, the bullet in this slot gains 3 hit points."},
        {"Judge", 5, 7,
         "When the fight starts, the bullet in this slot gains 7 hit points. The first exchange with this slot each "
         "round gives back 2 exchange energy."},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.key);
        Begin(row.key);
        auto magazine = LoadMagazine(std::vector<std::string>(12, "TestPierceBullet"));
        // Raises the event alone instead of firing, so the magazine is still whole when the hit
        // points are read.
        battle().OnFireBullet.Raise();
        // The test bullet starts with 2 hit points: slot 0 of the little magician reaches 5, slot
        // 5 of the judge 9, and the others stay at 2.
        for (size_t i = 0; i < magazine.size(); ++i) EXPECT_EQ(magazine[i]->Hp, i == row.slot ? 2 + row.gain : 2) << i;
        // A row has to name a slot that bears a mark, because the entry found is used directly.
        auto& mark = *std::find_if(battle().SlotBuffs().begin(), battle().SlotBuffs().end(),
                                   [&](const auto& b) { return b && b->SlotIndex == static_cast<int>(row.slot); });
        EXPECT_EQ(mark->GetInfo(), row.info);
        EndBattle();
    }
}

TEST_F(RangedPlayersTest, TheJudgesSlotRefundsTheFirstExchangeOfARoundThatTouchesIt) {
    Begin("Judge");
    LoadMagazine(std::vector<std::string>(12, "TestPierceBullet"));
    // A reference to the battle's own counter, so each later check reads the present value.
    auto& energy = battle().battleExtraManager->CurrentBulletChange;
    energy = 0;
    // Waits a little past the delay, so a refund that should not come would have landed before the
    // check.
    auto exchangeAndWait = [&](int one, int other) {
        battle().ExchangeMagazineBullet(one, other);
        RunGameSeconds(SlotJudgeScript::RefundDelay + 0.1);
    };
    exchangeAndWait(1, 2);
    EXPECT_EQ(energy, 0) << "an exchange away from the judge's slot";
    battle().ExchangeMagazineBullet(4, 5);
    // The two waits enclose the delay: 0.1 s before it nothing has come, and 0.2 s later, 0.1 s
    // after it, the 2 energy are there.
    RunGameSeconds(SlotJudgeScript::RefundDelay - 0.1);
    EXPECT_EQ(energy, 0) << "the refund comes late";
    RunGameSeconds(0.2);
    EXPECT_EQ(energy, 2);
    exchangeAndWait(5, 0);
    EXPECT_EQ(energy, 2) << "once a round";

    // Playing a round makes the slot ready to refund again. The counter goes from 2 to 4, so the
    // round itself adds nothing to it.
    ASSERT_FALSE(PlayRound().empty());
    exchangeAndWait(3, 5);
    EXPECT_EQ(energy, 4) << "a new round refunds again";
}

TEST_F(RangedPlayersTest, TheMageAddsUnseenPoolBulletsThatAreNotLoadedUpToOnePerWave) {
    // The cast to a reference throws if the battle made another class, so the test cannot go on
    // with the wrong character.
    auto& mage = dynamic_cast<MageScript&>(BeginBare("Mage"));
    EXPECT_TRUE(mage.GetExtraFireBulletInstance().empty()) << "an empty pool";

    LoadMagazine({"TestPierceBullet"});
    EXPECT_TRUE(mage.GetExtraFireBulletInstance().empty()) << "the whole pool is loaded";

    auto pool = LoadPool(std::vector<std::string>(20, "TestPierceBullet"));
    auto magazine = LoadMagazine({"TestPierceBullet", "", "TestPierceBullet"});
    BulletBase* loaded = magazine[0]->Template.get();
    // Waves count from 0, so these ask for 1, 4 and 10 bullets. The pool of 20 has enough that are
    // not loaded, so the wave alone sets the number.
    for (int wave : {0, 3, 9}) {
        SCOPED_TRACE(wave);
        battle().battleWaveManager->CurrentWave = wave;
        auto extras = mage.GetExtraFireBulletInstance();
        EXPECT_EQ(extras.size(), static_cast<size_t>(wave + 1));
        std::vector<BulletBase*> sources;
        for (BulletBase* b : extras) {
            EXPECT_TRUE(b->HideReload);
            EXPECT_EQ(b->MagazineIndex, -99);
            // The bullets share one key, so only the address of the template tells whether a
            // loaded one was taken or one was taken twice.
            EXPECT_NE(b->Template.get(), loaded);
            EXPECT_EQ(std::count(sources.begin(), sources.end(), b->Template.get()), 0) << "a template chosen twice";
            sources.push_back(b->Template.get());
        }
    }
}

TEST_F(RangedPlayersTest, TheMagesUnseenBulletsLoseEightDamageOnEnemiesPerSixWaves) {
    BeginBare("Mage");
    auto* enemy = SpawnEnemy(100, 30);
    BulletBase* shown = LoadMagazine({"TestPierceBullet"})[0];
    // Made from the same template as the shown bullet, so the two differ in being hidden and the
    // table can tell what that alone changes.
    BulletBase* hidden = shown->Template->HideReloadBullet();
    const struct {
        int wave;
        // The loss is 8 for every six full waves: none at wave 5, 8 at waves 6 and 11, 16 at wave
        // 12, so 20 becomes 4. A damage of 5 stops at 0 instead of healing. Shown bullets and hits
        // on the player keep their damage.
        BulletBase* bullet;
        ILife* target;
        int damage, taken;
    } rows[] = {
        {0, hidden, enemy, 20, 20},   {5, hidden, enemy, 20, 20},  {6, hidden, enemy, 20, 12},
        {11, hidden, enemy, 20, 12},  {12, hidden, enemy, 20, 4},  {6, hidden, enemy, 5, 0},
        {12, shown, enemy, 20, 20},   {12, hidden, &hero(), 10, 10},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << "wave " << row.wave << ", damage " << row.damage);
        battle().battleWaveManager->CurrentWave = row.wave;
        // Read anew in each row, because the targets are not healed between rows. The enemy rows
        // take 88 altogether, which the 100 it is spawned with can bear.
        const int before = row.target->HP;
        auto attack = row.bullet->GetAttackModel(row.target, false);
        // Set after the model is made, so the reduction seen below must come while the hit is
        // dealt.
        attack->Damage = row.damage;
        battle().HitLife(row.target, attack, nullptr, nullptr);
        EXPECT_EQ(before - row.target->HP, row.taken);
    }
}
}  // namespace

namespace {
// A starting pool may name a bullet whose template is not shipped yet: the run goes on without it.
TEST_F(RangedPlayersTest, APoolKeyTheCatalogueLacksIsLeftOutAndReportedOnce) {
    std::vector<std::string> warnings;
    const int listener = engine::Log::AddListener([&](engine::LogLevel level, const std::string& line) {
        if (level == engine::LogLevel::Warning && line.find("NoSuchBullet") != std::string::npos) warnings.push_back(line);
    });
    GameManager::Instance().LoadBullet();
    BulletModel missing;
    missing.BulletKey = "NoSuchBullet";
    // The same missing key stands twice in the pool and gives one warning, so the report goes by
    // key and not by entry.
    StartBattle({.playerKey = "Mage", .bullets = std::vector<BulletModel>{missing, missing}, .shippedPlayer = true});
    // Removed while the list of warnings still exists, since the listener writes to it by
    // reference.
    engine::Log::RemoveListener(listener);
    EXPECT_TRUE(battle().BulletPool().empty());
    EXPECT_EQ(warnings.size(), 1u);
}
}  // namespace

namespace {
// A resumed run gets its slot marks back from the save, never a second set from the character.
TEST_F(RangedPlayersTest, AResumedRunAddsNoSlotMarksOfItsOwn) {
    // These two characters bring marks in a new run, so a second set would show; the mage and the
    // succubus have none to add.
    for (std::string key : {"LittleMagician", "Judge"}) {
        SCOPED_TRACE(key);
        StartBattle({.resume = true, .playerKey = key, .shippedPlayer = true});
        ASSERT_TRUE(RunToOperate());
        EXPECT_TRUE(battle().SlotBuffs().empty());
        engine::Destroy(hero().gameObject());
        engine::Destroy(battle().gameObject());
        app().RunFrames(1);
    }
}
}  // namespace
