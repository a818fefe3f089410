/*
 * Proves the rules that relics built on a content table row share, first with a small test relic
 * and then with the shipped marker relics. A table row supplies three numbers and the order in
 * which the text shows them; the test relic turns the first into extra damage and the second into
 * a line of the battle trace. The battle tests add that relic, fill the bullet pool and magazine
 * so that its groups hold, run its check, and then measure what a hit costs a fresh enemy. The
 * later tests ask the marker lookups for relics by class, and hold the shipped texts against
 * numbers that are easy to tell apart.
 */
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <optional>

#include "Core/GameManager.h"
#include "Data/Local.h"
#include "Data/UserData.h"
#include "Item/Remains/MarkerSeals.h"
#include "Item/Remains/SealBase.h"
#include "Model/Item/ItemDataModel.h"
#include "support/BattleFixture.h"
#include "support/content/TestEnemies.h"

namespace {

// The table is a local static, so it is built on the first call and the reference stays good for
// the rest of the run. RowSeal takes the function itself as its template argument, which is how
// the relic class below is tied to these rows.
const ContentTable<ContentNumbers>& TestSealRows() {
    // The text takes P3 before P1, so a filler that walks the parameters in order shows.
    static const ContentTable<ContentNumbers> rows = {
        {"TestRowSeal", {.Param = {4, 2, 25}, .Info = {InfoValue::P3, InfoValue::P1}}},
    };
    return rows;
}

// Adds P1 to every attack on an enemy while it acts, and gives P2 once per run when first active.
class TestRowSealScript : public RowSeal<TestSealRows> {
public:
    // The base check runs first because it settles whether the relic is active, and
    // FirstTimeActive() has to ask after that. With the row's P2 of 2 the trace line reads
    // "Gift:2".
    void CheckActive() override {
        RowSeal::CheckActive();
        if (FirstTimeActive()) BattleTrace().push_back("Gift:" + std::to_string(ParamTag2));
    }
    void OnNumberInit() override { Listen(&BattleManager::OnBeforeAttack, &TestRowSealScript::beforeAttack); }
    using SealBase::Chance;
    using SealBase::HitAs;
    using SealBase::SpawnEffect;

private:
    // Damage is changed in place on the shared attack, so each relic adds to what the handlers
    // before it left: a hit of 10 becomes 14 with one relic and 18 with two. Acting() is asked at
    // every attack, which lets a break count at once without a new check. A target that is null or
    // no enemy fails the cast and leaves the attack as it was.
    void beforeAttack(ILife* target, AttackModifyModelPtr&, AttackModelPtr& attack) {
        if (Acting() && dynamic_cast<EnemyBase*>(target)) attack->Damage += ParamTag1;
    }
};
// Registration lets the class be made from its name, which the marker test below does with
// AddComponent.
ENGINE_REGISTER_COMPONENT(TestRowSealScript);

// Another class under another name: a tester asking for the igloo does not take it.
class DerivedIglooSealScript : public IglooSealScript {};
ENGINE_REGISTER_COMPONENT(DerivedIglooSealScript);

class SealConventionsTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        GameManager::Instance().LoadItem();
        // The placeholders count along the row's Info list and not along the parameters. Info is
        // P3, P1, so {0} becomes 25 and {1} becomes 4.
        Local::SetRemainsLocal({{"TestRowSeal", "Row Seal"}, {"TestRowSeal_Info", "Gives {0}, adds {1}."}});
    }
    static RemainsBase* Prefab() { return GameManager::Instance().ItemData->GetRemainsPrefab("TestRowSeal"); }
    TestRowSealScript* Add() { return dynamic_cast<TestRowSealScript*>(battle().AddRemains(Prefab())); }
    // Three fire bullets in the pool and one in the magazine: the test seal's groups hold.
    void MeetTheGroups() {
        LoadPool({"TestBullet", "TestBullet", "TestBullet"});
        LoadMagazine({"TestBullet"});
    }
    // Returns what a hit of dmg really costs. Each call spawns its own enemy, so losses never add
    // up between calls, and 1000 hit points leave room for the hit and its bonus. The typed null
    // picks the overload with a relic source while naming no relic.
    int DamageOfAHit(int dmg) {
        TestEnemy* enemy = SpawnEnemy(1000);
        battle().HitLife(static_cast<RemainsBase*>(nullptr), enemy, dmg, ElementTypeEnum::Ice);
        return 1000 - enemy->HP;
    }
    static int Gifts() {
        int n = 0;
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test; its bool adds 0 or 1.
        for (const auto& line : BattleTrace()) n += line.rfind("Gift:", 0) == 0;
        return n;
    }
};

TEST_F(SealConventionsTest, ParametersAreTheRowUnlessABalanceRowReplacesAllThreeAndTheTextShowsThem) {
    struct Case {
        const char* name;
        std::optional<std::array<int, 3>> balance;
        std::array<int, 3> params;
        const char* info;
    };
    // The second case holds zeros on purpose: a zero in a balance row is a value and does not fall
    // back to the row's own 2 or 25, so the text says "Gives 0".
    const Case cases[] = {
        {"the family's row", std::nullopt, {4, 2, 25}, "Gives 25, adds 4."},
        {"a balance row, zeros included", std::array<int, 3>{7, 0, 0}, {7, 0, 0}, "Gives 0, adds 7."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& rows = GameManager::Instance().ItemParams.SealParams;
        // The balance rows belong to the one GameManager, so they are emptied for each case and
        // filled before any relic reads its numbers.
        rows.clear();
        if (c.balance) rows.push_back({ItemTypeEnum::Remains, "TestRowSeal", (*c.balance)[0], (*c.balance)[1], (*c.balance)[2]});
        // A card outside the battle and a relic in it read the same numbers.
        auto* card = engine::Instantiate(Prefab());
        card->InfoInit();
        StartBattle();
        RemainsBase* relic = Add();
        for (RemainsBase* r : {card, relic}) {
            EXPECT_EQ((std::array<int, 3>{r->ParamTag1, r->ParamTag2, r->ParamTag3}), c.params);
            EXPECT_EQ(r->GetInfo(true), c.info);
            EXPECT_EQ(r->GetName(), "Row Seal");
        }
        EndBattle();
    }
}

// Walks one relic through inactive, active and broken in that order, measuring after each change.
TEST_F(SealConventionsTest, HandlersActWhileActiveSeeTheRelicsOwnHitsAndStopOnceBroken) {
    StartBattle();
    auto* relic = Add();
    relic->CheckActive();
    EXPECT_EQ(DamageOfAHit(10), 10) << "inactive before its groups hold";

    MeetTheGroups();
    relic->CheckActive();
    ASSERT_TRUE(relic->Actived);
    EXPECT_EQ(DamageOfAHit(10), 14);
    // 100 less the 10 of the hit and the 4 of the relic's own bonus leaves 86.
    TestEnemy* enemy = SpawnEnemy(100);
    relic->HitAs(enemy, ElementTypeEnum::Fire, 10);
    EXPECT_EQ(enemy->HP, 86) << "its own hit passes its handler too";
    EXPECT_EQ(battle().CheckActivedRemains<TestRowSealScript>(), relic);
    auto* blast = relic->SpawnEffect(engine::Ref<TestBlastEffect>(), enemy);
    EXPECT_EQ(blast->RemainsSource.get(), relic) << "an effect it spawns, even without a template, is its own";

    // No CheckActive comes between the break and the next hit, so the bonus must end through the
    // broken flag alone while the last check's result is still the active one.
    relic->Break(true);
    EXPECT_EQ(DamageOfAHit(10), 10) << "broken acts no more, before any check";
    EXPECT_EQ(battle().CheckActivedRemains<TestRowSealScript>(), nullptr);
    relic->CheckActive();
    EXPECT_FALSE(relic->Actived);
    // Forcing is tried last, because a broken relic has to refuse both the ordinary check with its
    // groups held and the forced one.
    relic->ForceActive();
    relic->CheckActive();
    EXPECT_EQ(DamageOfAHit(10), 10) << "not even forced";
}

TEST_F(SealConventionsTest, OneShotTagsAndTheBrokenFlagComeBackFromTheSave) {
    StartBattle();
    ASSERT_TRUE(RunToOperate());
    auto* kept = Add();
    auto* spent = Add();
    MeetTheGroups();
    // Three checks in a row would give three gifts per relic if the mark were not spent on the
    // first.
    for (int check = 0; check < 3; ++check) {
        kept->CheckActive();
        spent->CheckActive();
    }
    EXPECT_EQ(Gifts(), 2) << "each once, however often checked";
    EXPECT_EQ(DamageOfAHit(10), 18) << "two of one class both act";
    spent->Break(true);
    battle().SaveGame(false, false);
    // The record is held by value, so the end of this battle and the start of the next work on
    // other data than the one loaded below.
    const PlayingRecordModel saved = UserData::GetPlayingRecord();
    // After the key come the three tags and the broken flag. The first tag is 1 on both relics,
    // since both have given their gift, and only the second relic is broken.
    EXPECT_EQ(saved.RemainsList, (std::vector<RemainsModel>{{"TestRowSeal", 1, 0, 0, false}, {"TestRowSeal", 1, 0, 0, true}}));
    EndBattle();

    // Gifts() counts the whole trace, so the two lines of the first run must go before the resumed
    // one is judged.
    BattleTrace().clear();
    StartBattle();
    ASSERT_TRUE(RunToOperate());
    battle().battleExtraManager->LoadData(saved);
    ASSERT_EQ(battle().RemainsList().size(), 2u);
    // Loading keeps the order of the saved list, so index 0 is the whole relic and index 1 the
    // broken one.
    auto* keptAgain = dynamic_cast<TestRowSealScript*>(battle().RemainsList()[0].get());
    auto* spentAgain = dynamic_cast<TestRowSealScript*>(battle().RemainsList()[1].get());
    ASSERT_TRUE(keptAgain && spentAgain);
    EXPECT_EQ(keptAgain->ParamTag1, 4) << "parameters are the row's again, not saved";
    MeetTheGroups();
    keptAgain->CheckActive();
    spentAgain->CheckActive();
    EXPECT_EQ(Gifts(), 0) << "the one-shot mark came back";
    EXPECT_TRUE(keptAgain->Actived);
    EXPECT_TRUE(spentAgain->Broken);
    EXPECT_FALSE(spentAgain->Actived);
    // Only the unbroken relic adds its 4; two acting relics would give 18.
    EXPECT_EQ(DamageOfAHit(10), 14);
}

// A draw has 101 possible values and wins when it is not above the chance. At 0 only the draw 0
// wins, so 2020 tries give about 20 wins; none at all has odds of roughly one in 500 million, and
// 60 is three times the expected count. At 100 each draw wins, at -1 none can.
TEST_F(SealConventionsTest, AChanceDrawsFromZeroToAHundredInclusive) {
    StartBattle();
    auto* relic = Add();
    int zero = 0, hundred = 0, below = 0;
    for (int i = 0; i < 2020; ++i) {
        zero += relic->Chance(0);
        hundred += relic->Chance(100);
        below += relic->Chance(-1);
    }
    EXPECT_EQ(hundred, 2020);
    EXPECT_EQ(below, 0);
    EXPECT_GT(zero, 0) << "0 % still wins once in 101";
    EXPECT_LT(zero, 60);
}

TEST_F(SealConventionsTest, TestersFindAMarkerAsItsPresenceSays) {
    struct Held {
        const char* className;
        bool active = false, broken = false, leaving = false;
    };
    struct Case {
        const char* name;
        const char* asked;
        std::vector<Held> held;
        int found;  // index in the relic list, -1 for none
    };
    // The rows differ in how the search treats a relic that fails its test. For the igloo an
    // inactive first relic is passed over and index 1 is found, while for the scrolls the first
    // one owned decides, so an inactive first hides the active second.
    const std::vector<Case> cases = {
        {"owned whatever its state", "StorageBoxSealScript", {{"StorageBoxSealScript", false, true}}, 0},
        {"active skips the inactive", "IglooSealScript", {{"IglooSealScript"}, {"IglooSealScript", true}}, 1},
        {"active needs one", "IglooSealScript", {{"IglooSealScript"}}, -1},
        {"exact class only", "IglooSealScript", {{"DerivedIglooSealScript", true}}, -1},
        {"in play skips the leaving", "ChoirSealScript", {{"ChoirSealScript", true, false, true}, {"ChoirSealScript", true}}, 1},
        {"unbroken skips the broken", "MulticastSealScript", {{"MulticastSealScript", true, true}}, -1},
        {"first owned must be active", "DeadSeaScrollsSealScript",
         {{"DeadSeaScrollsSealScript"}, {"DeadSeaScrollsSealScript", true}}, -1},
        {"first owned and active", "DeadSeaScrollsSealScript", {{"DeadSeaScrollsSealScript", true}}, 0},
        {"no marker", "TestRowSealScript", {{"TestRowSealScript", true}}, -1},
    };
    auto& bm = StartBattle();
    auto& list = bm.battleExtraManager->RemainsList;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        list.clear();
        for (const Held& h : c.held) {
            // The relics are made by class name and put straight into the list, bypassing
            // AddRemains and any check, so the three flags stay exactly as the case sets them.
            auto* relic = static_cast<RemainsBase*>(engine::CreateGameObject(h.className)->AddComponent(h.className));
            relic->Actived = h.active;
            relic->Broken = h.broken;
            relic->WaitDestroy = h.leaving;
            list.emplace_back(relic);
        }
        // Pointers are compared, because two relics of one class in the list could not be told
        // apart by class.
        EXPECT_EQ(MarkedSeal(&bm, c.asked), c.found < 0 ? nullptr : list[static_cast<size_t>(c.found)].get());
    }
    list.clear();
    auto* igloo = engine::CreateGameObject("Igloo")->AddComponent<IglooSealScript>();
    igloo->Actived = true;
    list.emplace_back(igloo);
    // Asking by type has to find the same relic as asking by name.
    EXPECT_EQ(MarkedSeal<IglooSealScript>(&bm), igloo);
}

class MarkerSealContentTest : public ShippedBattleTest {};

TEST_F(MarkerSealContentTest, EveryMarkerIsItsRowsClassWithItsNumbersAndItsTextInEveryLanguage) {
    // Numbers set apart from each other, so a text that shows the wrong one, or none, is caught.
    const std::array<int, 3> probe = {101, 202, 303};
    // Arguments that a relic computes for itself come ahead of the row's Info values. With the
    // probe's P1 of 101 the first entry shows 100 - 101 = -1.
    const std::map<std::string, std::vector<std::string>> ownArgs = {
        {"HellMarkerSeal", {"-1"}},              // 100 - P1
        {"FortitudeSmithSeal", {"50", "1"}},     // its fields
    };
    for (GameLanguage lang : {GameLanguage::English, GameLanguage::SChinese, GameLanguage::TChinese}) {
        GameManager::Instance().Config.Language = lang;
        // Texts already looked up are dropped after the language changes, or the next round could
        // read the previous language again.
        Local::ClearCatch();
        for (const auto& [key, row] : MarkerSealRows().Entries()) {
            SCOPED_TRACE(key + " in " + EnumName(lang));
            auto* relic = dynamic_cast<SealBase*>(
                static_cast<RemainsBase*>(engine::CreateGameObject(key)->AddComponent(key + "Script")));
            ASSERT_NE(relic, nullptr) << "no relic class " << key << "Script";
            relic->itemKey = key;
            relic->InfoInit();
            // The row's numbers are compared before the probes overwrite them on the next line.
            EXPECT_EQ((std::array<int, 3>{relic->ParamTag1, relic->ParamTag2, relic->ParamTag3}), row.Numbers.Param);
            relic->ParamTag1 = probe[0], relic->ParamTag2 = probe[1], relic->ParamTag3 = probe[2];
            std::vector<std::string> args;
            if (auto own = ownArgs.find(key); own != ownArgs.end()) args = own->second;
            // The InfoValue serves as an index into the probe, which relies on P1, P2 and P3
            // having the values 0, 1 and 2.
            for (InfoValue v : row.Numbers.Info) args.push_back(std::to_string(probe[static_cast<size_t>(v)]));
            EXPECT_NE(relic->GetName(), key);
            const std::string info = relic->GetInfo(true);
            // A brace left in the finished text means that a placeholder got no argument.
            EXPECT_EQ(info.find('{'), std::string::npos) << info;
            for (const auto& arg : args) EXPECT_NE(info.find(arg), std::string::npos) << arg << " in " << info;
        }
    }
    EXPECT_TRUE(MarkerSealRows().DuplicateKeys().empty());
}

}  // namespace
