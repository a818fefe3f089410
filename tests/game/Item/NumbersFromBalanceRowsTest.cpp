/*
 * Takes balance rows away one case at a time and checks the error that using the item then logs.
 * Each case does the same use twice in one battle, before and after the drop, and collects the
 * logged errors after both, so the missing row is the only difference. The shipped tables must be
 * loaded again before the next case.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "Core/GameManager.h"
#include "support/BattleFixture.h"

namespace {

// The hit, event and gem bullets and the melee enemies keep no numbers beside their balance rows:
// a row taken away leaves its number at zero and says so.
class NumbersFromBalanceRowsTest : public ShippedBattleTest {};

// Without the extra condition all rows with the key go; with it, only those that also meet it.
template <class Row, class Key>
void Drop(std::vector<Row>& rows, const std::string& key, Key Row::*field, std::function<bool(const Row&)> also = {}) {
    std::erase_if(rows, [&](const Row& r) { return r.*field == key && (!also || also(r)); });
}

TEST_F(NumbersFromBalanceRowsTest, AMissingRowIsAnErrorNamingItsFileAndKey) {
    GameManager& gm = GameManager::Instance();
    struct Case {
        const char* name;
        std::function<void()> drop;
        std::function<void()> use;
        std::vector<std::string> errors;
    };
    auto bullet = [this](const char* path) {
        // Makes a new bullet on each call, so the rows are read afresh after the drop.
        return [this, path] { engine::Instantiate(LoadTemplate<BulletBase>(path))->InfoInit(0); };
    };
    const Case cases[] = {
        {"a hit bullet's parameters", [&] { Drop(gm.ItemParams.BulletParams, "FireBullet", &ItemParamModel::ItemKey); },
         bullet("Item/Bullet/Normal/FireBullet"), {"CoreData/Param.dat: no bullet row (kind 2) for \"FireBullet\""}},
        {"an event bullet's upgraded parameters",
         [&] { Drop(gm.ItemParams.UpgradeBulletParams, "FrozenWand", &ItemParamModel::ItemKey); },
         bullet("Item/Bullet/Epic/FrozenWand"), {"CoreData/Param.dat: no upgraded bullet row (kind 4) for \"FrozenWand\""}},
        {"a gem's damage", [&] { Drop(gm.Coordinates.BulletList, "RubyRare", &CoordinateUnitModel::TargetKey); },
         bullet("Item/Bullet/Rare/RubyRare"), {"CoreData/Coordinate.dat: no bullet damage row (target 2) for \"RubyRare\""}},
        {"a melee enemy's action points",
         [&] {
             // The row type is spelled out because it can't be deduced from a lambda passed as a
             // std::function. Only the Lancer's Range rows go; its others stay.
             Drop<CoordinateUnitModel>(gm.Coordinates.MonsterList, "Lancer", &CoordinateUnitModel::TargetKey,
                                       [](const CoordinateUnitModel& r) { return r.CoordinateType == CoordinateTypeEnum::Range; });
         },
         [this] { PlaceEnemy("Life/Enemy/Lancer", 30); }, {"CoreData/Coordinate.dat: no enemy row of type 1003 for \"Lancer\""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartBattle({.bullets = NoPool()});
        c.use();
        EXPECT_TRUE(TakeErrors().empty()) << "the shipped rows are all there";
        c.drop();
        c.use();
        // Once for each time the numbers are read.
        const std::vector<std::string> errors = TakeErrors();
        ASSERT_FALSE(errors.empty());
        // The same error may come several times, so each logged one is looked up in the expected
        // list.
        for (const std::string& e : errors) EXPECT_THAT(c.errors, ::testing::Contains(e));
        EndBattle();
        // The drop changed tables of the shared GameManager, which ending the battle does not
        // restore.
        LoadShippedData();
    }
}

}  // namespace
