/*
 * Puts single enemies of the animated kinds on the field and checks their numbers, their walk,
 * their strikes and their special rules. Most tests start a battle, place an enemy at a chosen
 * cell and play a round, reading the player's loss as the result. Handlers hung on the battle's
 * events count hits, note elements or change damage on the way. The tablet, which neither moves
 * nor strikes, is tested for its push resistance, its reward and its choice of look.
 */
#include <gtest/gtest.h>

#include <set>

#include "Data/Local.h"
#include "engine/render/Renderer.h"
#include "game/Life/EnemyRosterFixture.h"

namespace {

// Writes the looks of a tablet as its template would.
class SetLooks final : public engine::FieldVisitor {
public:
    explicit SetLooks(const std::vector<std::string>& looks) {
        for (const auto& l : looks) list_.emplace_back(l);
    }
    // Fields() offers the fields by name, and only showSprites is written; the others keep what
    // the template gave them.
    void Visit(const char* name, engine::FieldIO& io) override {
        if (std::string(name) == "showSprites") io.Write(engine::FieldValue(list_));
    }

private:
    engine::FieldList list_;
};

class AnimatorEnemiesTest : public EnemyRosterTest {};

// Each fighter gets two battles: one from cell 60, too far to strike, to measure its walk, and one
// from the very edge of its range, to measure its blow. The beetles with Fury hit for 3 + 1 = 4,
// the mushroom four times for 1.
TEST_F(AnimatorEnemiesTest, EachFighterStrikesInRangeWithItsOwnElementAndBuff) {
    struct Case {
        const char* key;
        int hpMax, damage, actionPoint, range;
        int cellsWalkedFrom60;
        const char* buff;
        int stack;
        ElementTypeEnum element;
        int hits, lossPerHit;  // basic damage 3: fury adds 1 to each blow it builds
    };
    const std::vector<Case> cases = {
        {"RedBeetle", 110, 3, 250, 3, 24, "Fury", 2, ElementTypeEnum::Fire, 1, 4},
        {"FlyRedBeetle", 250, 3, 300, 4, 35, "Fury", 3, ElementTypeEnum::Fire, 1, 4},
        {"ShieldBeetle", 130, 3, 150, 3, 8, "Hard", 2, ElementTypeEnum::Mud, 1, 3},
        {"SwordMushroom", 250, 1, 230, 6, 21, "", 0, ElementTypeEnum::Physical, 4, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        Start();
        EnemyBase* walker = Place(c.key, 60, 100, 3);
        ASSERT_NE(walker, nullptr);
        EXPECT_EQ(walker->HPMax, c.hpMax);
        EXPECT_EQ(walker->Damage, c.damage);
        EXPECT_EQ(walker->ActionPoint, c.actionPoint);
        EXPECT_EQ(walker->AttackRange, c.range);
        EXPECT_EQ(walker->Level, LifeLevelEnum::C);
        EXPECT_EQ(walker->GetName(), Local::GetEnemyLocal(c.key, false));
        EXPECT_EQ(walker->GetInfo(), Local::GetEnemyLocal(c.key, true));
        // A row with an empty buff name has no starting buff to check.
        if (*c.buff) {
            EXPECT_EQ(walker->CheckBuffStack(c.buff), c.stack);
        }
        EXPECT_EQ(LossOverRound(), 0);
        // Enemies walk towards lower cells, so 24 cells from 60 end at 36.
        EXPECT_EQ(walker->CurrentGrid.GridIndex, 60 - c.cellsWalkedFrom60);
        EndBattle();

        Start();
        Place(c.key, c.range, 100, 3);
        HitCounter counter;
        CountPlayerHits(counter);
        ElementTypeEnum seen = ElementTypeEnum::None;
        // The handler writes to a local of this loop round, so the battle has to end before that
        // local goes out of scope.
        battle().OnAfterAttack.AddDetached([&seen](ILife*, AttackModelPtr attack, AttackResultModelPtr) {
            if (attack) seen = attack->AttackType;
        });
        EXPECT_EQ(LossOverRound(), c.hits * c.lossPerHit);
        EXPECT_EQ(counter.hits, c.hits);
        EXPECT_EQ(seen, c.element);
        EndBattle();
    }
}

// One point is taken off each blow: 1 becomes 0 and 5 becomes 4.
TEST_F(AnimatorEnemiesTest, ShieldBeetleTakesNothingFromAHitOfOne) {
    auto& bm = Start();
    EnemyBase* beetle = Place("ShieldBeetle", 40);
    const int hp = beetle->HP;
    bm.HitLife(beetle, Blow(1), nullptr);
    EXPECT_EQ(beetle->HP, hp);
    bm.HitLife(beetle, Blow(5), nullptr);
    EXPECT_EQ(beetle->HP, hp - 4);
}

// The four strikes share one record: a handler that adds 1 to each hit adds to what it added before.
TEST_F(AnimatorEnemiesTest, SwordMushroomsStrikesShareOneRecord) {
    Start();
    Place("SwordMushroom", 6, 100, 7);  // Damage 2
    PlayerBase* me = &player();
    battle().OnBeforeAttack.AddDetached([me](ILife* target, AttackModifyModelPtr&, AttackModelPtr& attack) {
        if (target == me && attack) attack->Damage += 1;
    });
    HitCounter counter;
    CountPlayerHits(counter);
    // The base of 2 grows before each strike, giving 3, 4, 5 and 6, or 18 in all. Separate records
    // would give 3 four times, or 12.
    EXPECT_EQ(LossOverRound(), 3 + 4 + 5 + 6);
    EXPECT_EQ(counter.hits, 4);
}

TEST_F(AnimatorEnemiesTest, TabletNeverActsIgnoresPushesAndRewardsItsBreaking) {
    auto& bm = Start();
    EnemyBase* tablet = Place("EnemyTablet", 30);
    EXPECT_EQ(tablet->ActionPoint, 0);
    EXPECT_EQ(tablet->AttackRange, 0);
    EXPECT_EQ(tablet->HPMax, 130);
    EXPECT_EQ(tablet->GetDeadRushDmg(), 1);
    EXPECT_EQ(LossOverRound(), 0);
    EXPECT_EQ(LossOverRound(), 0);
    EXPECT_EQ(tablet->CurrentGrid.GridIndex, 30);
    // A push and a pull are both tried, since either could move it from cell 30.
    tablet->DirectHitBack(5, 0.1f);
    tablet->Pull(0.1f, 10);
    EXPECT_EQ(tablet->CurrentGrid.GridIndex, 30);

    int energy = 0;
    // Drops are counted only when they come from this tablet, and the amount may be 1 or 2.
    bm.OnEnemyBlacksmithEnergyDrop.AddDetached([&energy, tablet](ILife* from, int& n) {
        if (from == tablet) energy += n;
    });
    // 1000 is far above its 130 hit points, so one blow breaks it.
    bm.HitLife(tablet, Blow(1000), nullptr);
    EXPECT_TRUE(tablet->IsDead);
    EXPECT_GE(energy, 1);
    EXPECT_LE(energy, 2);
}

// A single look is shown as it is; with more, the last is held back, so two looks show one and
// three show two.
TEST_F(AnimatorEnemiesTest, TabletShowsAnyLookButTheLast) {
    auto* prefab = LoadTemplate<EnemyBase>("Life/Enemy/EnemyTablet");
    ASSERT_NE(prefab, nullptr);
    struct Case {
        std::vector<std::string> looks;
        std::set<std::string> shown;
    };
    const std::vector<Case> cases = {
        {{"Enemy/EnemyTablet"}, {"Enemy/EnemyTablet"}},
        {{"Enemy/EnemyTablet", "Enemy/RedBeetle"}, {"Enemy/EnemyTablet"}},
        {{"Enemy/EnemyTablet", "Enemy/RedBeetle", "Enemy/ShieldBeetle"}, {"Enemy/EnemyTablet", "Enemy/RedBeetle"}},
    };
    for (const auto& c : cases) {
        Start();
        std::set<std::string> shown;
        // With two looks drawn evenly, thirty tablets would all show the same one about once in
        // 500 million runs.
        for (int i = 0; i < 30; ++i) {
            auto* tablet = engine::Instantiate(prefab);
            SetLooks looks(c.looks);
            // The looks must be written before Init, after which the chosen sprite is read.
            tablet->Fields(looks);
            tablet->Init(&battle());
            shown.insert(tablet->Render->sprite);
            engine::Destroy(tablet->gameObject());
        }
        EXPECT_EQ(shown, c.shown);
        EndBattle();
    }
}

}  // namespace
