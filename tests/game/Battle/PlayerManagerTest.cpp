/*
 * Drives the battle's player manager through whole battles with test content: reloads, countdowns,
 * firing, magazine edits, the bullet pool, pets, and restoring from and writing to a saved record.
 * A pool entry is a template; a reload loads instances of it into the magazine, and each instance
 * points back through Template, so the tests compare both sides. Some tests call the manager
 * directly once RunToOperate has brought the battle to the player's turn, others let the step
 * machine play the rounds. Steps that take time report by removing a name from StepSubList, which
 * is how their length is measured.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "Core/GameManager.h"
#include "Model/Enchant/EnchantBase.h"
#include "Model/Item/BulletDataModel.h"
#include "engine/time/Time.h"
#include "support/BattleFixture.h"
#include "support/content/TestItems.h"
#include "support/content/TestWeapons.h"

namespace {
class PlayerManagerTest : public BattleTest {
protected:
    BattlePlayerManager& pm() { return *battle().battlePlayerManager; }
    // Reloads outside the step machine and answers the loaded templates' keys by slot.
    std::vector<std::string> ReloadKeys() {
        pm().Reload();
        std::vector<std::string> keys;
        // An empty slot answers "", so positions in the answer still match the slots.
        for (auto& b : player().Magazine) keys.push_back(b ? b->Template->ItemInstanceKey : "");
        return keys;
    }
    // A magazine of one fresh pool template per key ("" leaves a slot empty), each loaded as a reload would.
    std::vector<BulletBase*> LoadOwnTemplates(const std::vector<std::string>& keys) {
        // The pool gets the non-empty keys alone, so slots and pool positions drift apart after
        // the first gap: for {"X", "", "Y"} slot 2 takes pool entry 1. That is why next counts
        // separately from i.
        std::vector<std::string> poolKeys;
        for (const auto& k : keys)
            if (!k.empty()) poolKeys.push_back(k);
        auto pool = LoadPool(poolKeys);
        std::vector<BulletBase*> magazine;
        size_t next = 0;
        for (size_t i = 0; i < keys.size(); ++i) {
            float delay = 0;
            // Each instance is made for the slot its key stands in, so weights and the seeded
            // shuffle have no say and a test can rely on fixed positions.
            magazine.push_back(keys[i].empty() ? nullptr
                                               : pool[next++]->ReloadBullet({}, static_cast<int>(i), delay, nullptr));
        }
        player().ReloadMagazine(magazine);
        return magazine;
    }
    TestPet* AddPet(const std::string& key) {
        battle().AddPet(LoadTemplate<PetBase>("Life/Pet/" + key));  // as content summons them
        // Takes the pet that was just added from the end of the list; the answer is null if it is
        // not a TestPet.
        return dynamic_cast<TestPet*>(pm().PetList().back());
    }
    std::vector<std::string> PetKeys() {
        std::vector<std::string> keys;
        for (PetBase* pet : pm().PetList()) keys.push_back(pet ? pet->itemKey : "");
        return keys;
    }
    static TestWeaponBullet* Weapon(BulletBase* b) { return dynamic_cast<TestWeaponBullet*>(b); }
    // Holds the manager's barrier name and answers how many frames pass until it is released.
    template <class Start>
    int FramesUntilReleased(Start start, double& seconds, const std::string& name = "BattlePlayerManager") {
        // The second name keeps the list from running empty when the manager removes its own, so
        // the release shows as a size of 1 and the list can be watched without being emptied.
        battle().StepSubList = {name, "hold"};
        const auto f0 = engine::Time::frameCount();
        const double t0 = engine::Time::timeAsDouble();
        start();
        app().RunUntil([this] { return battle().StepSubList.size() == 1; }, 10);
        seconds = engine::Time::timeAsDouble() - t0;
        // Takes the helper's own "hold" out again, or it would stay behind as a barrier nobody
        // releases.
        battle().StepSubList.clear();
        return static_cast<int>(engine::Time::frameCount() - f0);
    }
};

TEST_F(PlayerManagerTest, ReloadPutsHeavierTemplatesFirstAndShufflesEqualWeightsByTheSeed) {
    // Plays one battle for a seed and answers which pool position landed in each slot. The battle
    // is destroyed at the end, so the next call starts from a new one.
    auto orderOf = [this](std::uint64_t seed) {
        StartBattle({.seed = seed});
        EXPECT_TRUE(RunToOperate());
        auto pool = LoadPool(std::vector<std::string>(20, "TestPierceBullet"));
        std::set<std::string> heavy;
        // The heavy templates lie scattered through the pool, so finding them in front cannot come
        // from pool order. All 20 share one item key; the instance key tells them apart.
        for (int i : {4, 11, 17}) {
            Weapon(pool[static_cast<size_t>(i)])->Weight = 5;
            heavy.insert(pool[static_cast<size_t>(i)]->ItemInstanceKey);
        }
        std::vector<int> order;  // pool positions by slot
        for (const auto& key : ReloadKeys()) {
            // Turns a key back into a pool position. A key that is not in the pool would give 20,
            // one past the last position.
            auto it = std::find_if(pool.begin(), pool.end(), [&](BulletBase* b) { return b->ItemInstanceKey == key; });
            order.push_back(static_cast<int>(it - pool.begin()));
        }
        // A pool of 20 still loads 12 slots, the size of a full magazine.
        EXPECT_EQ(order.size(), 12u);
        // Compared as a set, because the three heavy ones are shuffled among themselves as well.
        std::set<int> firstThree(order.begin(), order.begin() + 3);
        EXPECT_EQ(firstThree, (std::set<int>{4, 11, 17}));
        engine::Destroy(battle().gameObject());
        app().RunFrames(1);
        return order;
    };
    const auto a = orderOf(11), b = orderOf(11), c = orderOf(12);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

TEST_F(PlayerManagerTest, ASmallPoolFillsItsSlotsAndEveryReloadCountsOnTheLoadedTemplates) {
    StartBattle();
    ASSERT_TRUE(RunToOperate());
    auto pool = LoadPool(std::vector<std::string>(5, "TestPierceBullet"));
    // A starting count other than zero shows that a reload adds one (4 to 5) instead of setting
    // the count.
    pool[0]->ReloadTimes = 4;
    ReloadKeys();
    ASSERT_EQ(player().Magazine.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(player().Magazine[static_cast<size_t>(i)]);
        EXPECT_EQ(player().Magazine[static_cast<size_t>(i)]->MagazineIndex, i);
    }
    EXPECT_EQ(pool[0]->ReloadTimes, 5);
    // The shuffle may have put this template in any slot, so its instance is looked up by
    // Template. Template and instance must show the same count.
    auto instance = std::find_if(player().Magazine.begin(), player().Magazine.end(),
                                 [&](const auto& m) { return m->Template.get() == pool[0]; });
    EXPECT_EQ((*instance)->ReloadTimes, 5);
    EXPECT_GE(pm().LastReloadWait, 1.5f);
    EXPECT_EQ(pool[1]->ReloadTimes, 1);

    // An empty pool clears the magazine of the previous reload and shortens the wait from at least
    // 1.5 s to 0.1 s.
    LoadPool({});
    pm().Reload();
    EXPECT_TRUE(player().Magazine.empty());
    EXPECT_FLOAT_EQ(pm().LastReloadWait, 0.1f);
}

TEST_F(PlayerManagerTest, TheCountdownWalkTakesAFrameASlotThenWaitsForTheLongestAction) {
    StartBattle();
    ASSERT_TRUE(RunToOperate());
    double seconds = 0;
    LoadMagazine(std::vector<std::string>(12, "TestPierceBullet"));
    // Twelve slots take a frame each and the release comes one frame later, hence 13.
    EXPECT_EQ(FramesUntilReleased([this] { pm().BulletCountdown(); }, seconds), 13);

    auto magazine = LoadOwnTemplates({"TestCountdownBullet", "", "TestPierceBullet", "TestCountdownBullet"});
    // One step before zero: the walk brings both countdowns to their end in the same pass.
    magazine[0]->Template->CurrentCountDown = 1;
    magazine[3]->Template->CurrentCountDown = 1;
    Weapon(magazine[3])->CountdownTime = 1.2f;
    FramesUntilReleased([this] { pm().BulletCountdown(); }, seconds);
    // About 0.06 s of walking plus 1.2 s. If the actions were waited for one after the other, 0.4
    // s more would be added and the result would fall outside the 0.03 s allowed.
    EXPECT_NEAR(seconds, 3.0 / 60 * 1.15 + 1.2, 0.03);  // three live slots, then the longer of 0.4 and 1.2 s
    // Reached: both act on their right neighbours and start again at their length.
    EXPECT_EQ(magazine[0]->Template->CurrentCountDown, 2);
    EXPECT_EQ(magazine[2]->CurrentDamage, 5);  // empty slot 1 is no neighbour of slot 0
}

TEST_F(PlayerManagerTest, ADeletionByACountdownIsInPlaceBeforeTheNextSlot) {
    StartBattle();
    ASSERT_TRUE(RunToOperate());
    auto magazine = LoadOwnTemplates({"TestCountdownBullet", "TestCountdownBullet", "TestCountdownBullet"});
    auto* deleter = Weapon(magazine[0]);
    // Slot 0 alone deletes what it acts on. Its right neighbour, slot 1, is due in the same walk,
    // so the test shows whether a bullet deleted a moment ago still gets its turn.
    deleter->CountdownDeletesTargets = true;
    for (auto* b : magazine) b->Template->CurrentCountDown = 1;
    const size_t poolBefore = pm().BulletPool.size();
    // Drops what the start of the battle traced, so the list below holds this walk and nothing
    // else.
    BattleTrace().clear();
    double seconds = 0;
    FramesUntilReleased([this] { pm().BulletCountdown(); }, seconds);
    // Two entries for three due bullets: slot 0 acts on slot 1, which is gone before the walk
    // reaches it, and slot 2 then acts on nobody.
    EXPECT_EQ(BattleTrace(), (std::vector<std::string>{"Countdown:TestCountdownBullet:1",
                                                       "Countdown:TestCountdownBullet:"}));  // slot 2: nobody right
    EXPECT_FALSE(player().Magazine[1]);
    EXPECT_EQ(pm().BulletPool.size(), poolBefore - 1);  // the deleted slot's template left the pool
}

TEST_F(PlayerManagerTest, DeleteAndExchangeDuringTheFiringChangeWhatIsFired) {
    StartBattle();
    ASSERT_TRUE(RunToOperate());
    auto magazine = LoadMagazine({"TestPierceBullet", "TestHitBullet", "TestCountdownBullet", "TestRepeatBullet"});
    auto* gun = dynamic_cast<TestGun*>(player().CurrentGun.get());
    std::vector<std::string> fired;
    int reports = 0;
    player().Fire([&] { ++reports; });
    // The edits below have to land while the firing is under way: after the first shot, before
    // slots 1 to 3 have had theirs.
    app().RunUntil([&] { return gun->ShotTimes.size() == 1; }, 2);
    battle().ExchangeMagazineBullet(1, 3);
    battle().DeleteBullet(2, false);
    // An exchange moves the same instances, so each one's own index must follow it to the new
    // slot.
    EXPECT_EQ(magazine[3]->MagazineIndex, 1);
    EXPECT_EQ(magazine[1]->MagazineIndex, 3);
    app().RunUntil([&] { return reports > 0; }, 5);
    EXPECT_EQ(reports, 1);
    // Four were loaded and the one in slot 2 was deleted before its turn, which leaves three
    // shots. The emptied slot must not stop the firing or keep its report from coming.
    EXPECT_EQ(gun->ShotTimes.size(), 3u);
    EXPECT_FALSE(player().Magazine[2]);
}

TEST_F(PlayerManagerTest, MagazineEditsKeepTheirLimits) {
    StartBattle({.deleteTimes = 3});
    ASSERT_TRUE(RunToOperate());
    LoadPool(std::vector<std::string>(5, "TestPierceBullet"));
    pm().Reload();
    ASSERT_EQ(player().Magazine.size(), 5u);

    struct Case {
        const char* name;
        int index;
        bool bySkill;
        bool deleted;
        int chargesLeft;
    };
    // The rows run in order on one magazine and build on each other: the third needs slot 0
    // emptied by the second, and the charges carry over. A deletion with bySkill set costs a
    // charge (3 to 2), one without it is free, and a refused one costs nothing.
    const Case cases[] = {{"out of the magazine", 7, true, false, 3},
                          {"by content", 0, false, true, 3},
                          {"the emptied slot again", 0, true, false, 3},
                          {"by the player", 1, true, true, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int finished = 0;
        bool deleted = false;
        pm().DeleteMagazineBullet(c.index, c.bySkill, [&](bool ok, BulletBase*) {
            ++finished;
            deleted = ok;
        });
        // The callback comes later, not from inside the call, and it comes for refused deletions
        // too, so a caller waiting for it is released either way.
        EXPECT_EQ(finished, 0);  // the end of the frame
        app().RunFrames(1);
        EXPECT_EQ(finished, 1);
        EXPECT_EQ(deleted, c.deleted);
        EXPECT_EQ(pm().DeleteTimes, c.chargesLeft);
    }
    EXPECT_EQ(player().CurrentAction, LifeActionEnum::Skill2);
    // Both successful deletions took their templates out of the pool: 5 - 2 = 3.
    EXPECT_EQ(pm().BulletPool.size(), 3u);

    pm().ReloadBullet(pm().BulletPool[0].get(), 7);  // beyond the last reload's 5 slots
    EXPECT_EQ(player().Magazine.size(), 5u);
    // Slot 0 was emptied above and can be filled again. The three templates left are still loaded
    // in slots 2 to 4, so this one is now in the magazine twice.
    pm().ReloadBullet(pm().BulletPool[0].get(), 0);
    ASSERT_TRUE(player().Magazine[0]);
    EXPECT_EQ(player().Magazine[0]->MagazineIndex, 0);
    EXPECT_EQ(player().Magazine[0]->Template.get(), pm().BulletPool[0].get());

    // The charges are held between 0 and 99: 2 + 200 stops at 99, and 99 - 200 stops at 0.
    pm().ChangeDeleteTimes(+200);
    EXPECT_EQ(pm().DeleteTimes, 99);
    pm().ChangeDeleteTimes(-200);
    EXPECT_EQ(pm().DeleteTimes, 0);
}

TEST_F(PlayerManagerTest, RemovingByKeyKeepsUpgradedAndFixedCopies) {
    StartBattle();
    ASSERT_TRUE(RunToOperate());
    // Three copies of one key that differ in upgrade level alone: untouched, upgraded (1) and
    // fixed (-1). Just the untouched one may go, and the rest keep their order.
    auto pool = LoadPool({"TestPierceBullet", "TestPierceBullet", "TestPierceBullet", "TestHitBullet"});
    pool[1]->UpgradeLevel = 1;
    pool[2]->UpgradeLevel = -1;
    pm().RemoveAllBulletPoolByKey("TestPierceBullet");
    ASSERT_EQ(pm().BulletPool.size(), 3u);
    EXPECT_EQ(pm().BulletPool[0].get(), pool[1]);
    EXPECT_EQ(pm().BulletPool[1].get(), pool[2]);
    // Two piercing bullets and one hit bullet are left, yet the list has two entries: each element
    // appears once.
    EXPECT_EQ(pm().GetBulletElementList(), (std::vector<ElementTypeEnum>{ElementTypeEnum::None, ElementTypeEnum::Fire}));

    // The last argument tells whether the blacksmith made the bullet. Without it the new template
    // is fixed at -1 and cannot be upgraded, with it the level starts at 0.
    auto* byShop = pm().AddBulletPool(LoadTemplate<BulletBase>("Item/TestHitBullet"), nullptr, false);
    auto* bySmith = pm().AddBulletPool(LoadTemplate<BulletBase>("Item/TestHitBullet"), nullptr, true);
    EXPECT_EQ(byShop->UpgradeLevel, -1);
    EXPECT_EQ(bySmith->UpgradeLevel, 0);
}

// The whole road: the step machine reloads from the pool, walks the countdowns and fires real
// bullets through the gun at enemies on the lane.
TEST_F(PlayerManagerTest, ARoundFiresThePoolAtTheEnemies) {
    StartBattle();
    ASSERT_TRUE(RunToOperate());
    LoadPool({"TestHitBullet", "TestPierceBullet"});
    auto* near = SpawnEnemy(50, 20);
    auto* far = SpawnEnemy(50, 40);
    ASSERT_TRUE(PlayRounds(1));  // this round fires the magazine the opening loaded: none
    ASSERT_EQ(player().Magazine.size(), 2u);
    ASSERT_TRUE(PlayRounds(1));
    // The hit bullet (7) stops at the first enemy; the piercing one (5, two hit points) hits both.
    EXPECT_EQ(near->HP, 50 - 7 - 5);
    // The two damages add up the same whichever bullet the shuffle fires first: near ends at 38,
    // far at 45.
    EXPECT_EQ(far->HP, 50 - 5);
}

TEST_F(PlayerManagerTest, ABulletThatDeletesItselfWithHitPointsLeftStillEndsTheFiring) {
    StartBattle();
    ASSERT_TRUE(RunToOperate());
    LoadPool({"TestSelfDeleteBullet"});
    auto* enemy = SpawnEnemy(50, 20);
    ASSERT_TRUE(PlayRounds(1));
    // The opening loaded nothing, so this second round is the one that fires. A bullet that
    // deleted itself without reporting would keep the round from ending.
    ASSERT_TRUE(PlayRounds(1, 5));
    EXPECT_EQ(enemy->HP, 44);
    // The template is gone from the pool as well, not just the bullet in flight.
    EXPECT_TRUE(battle().BulletPool().empty());
}

TEST_F(PlayerManagerTest, ABulletWhoseTargetDiesInFlightFliesOnAndReportsAtTheEndOfItsLife) {
    StartBattle();
    ASSERT_TRUE(RunToOperate());
    auto magazine = LoadMagazine({"TestHitBullet", "TestHitBullet"});
    // Its 7 hit points are exactly one hit bullet's damage, so the first bullet kills it while the
    // second still has to arrive.
    auto* enemy = SpawnEnemy(7, 40);
    int reports = 0;
    player().Fire([&] { ++reports; });
    ASSERT_TRUE(app().RunUntil([&] { return reports > 0; }, 5));
    EXPECT_TRUE(enemy->IsDead);
    EXPECT_EQ(magazine[0]->Hp, 0);
    EXPECT_EQ(magazine[1]->Hp, 1);  // it never met the dead enemy
    EXPECT_TRUE(magazine[1]->IsDead);
}

TEST_F(PlayerManagerTest, AResumedBattleRestoresThePoolFromTheCatalogue) {
    auto& gm = GameManager::Instance();
    gm.BulletData = std::make_shared<BulletDataModel>();
    // The catalogue holds this one bullet, so a saved key can be found in it or not.
    gm.BulletData->OriginNormalBullet.push_back(LoadTemplate<BulletBase>("Item/TestCountdownBullet"));
    BulletModel saved;
    saved.BulletKey = "TestCountdownBullet";
    saved.BulletTag1 = 4;
    saved.BulletDamage = 33;
    saved.Countdown = 1;
    saved.ReloadTimes = 6;
    saved.HitTimes = 9;
    saved.UpgradeLevel = 1;
    // The second enchant has no template. It must be dropped without taking the first one or the
    // bullet with it.
    saved.EnchantList = {{.EnchantKey = "TestEnchant", .Stack = 3}, {.EnchantKey = "NoSuchEnchant", .Stack = 1}};
    BulletModel unknown;
    unknown.BulletKey = "NoSuchBullet";
    // The unknown bullet stands first, so the one behind it shows that a failed lookup skips a
    // single entry and does not end the restore. The ban listed twice has to come back twice.
    StartBattle({.resume = true, .bullets = std::vector<BulletModel>{unknown, saved}, .deleteTimes = 4, .banned = {"A", "A"}});
    ASSERT_EQ(pm().BulletPool.size(), 1u);
    BulletBase* t = pm().BulletPool[0].get();
    EXPECT_EQ(t->UpgradeLevel, 1);
    EXPECT_EQ(t->ItemTag1, 4);
    EXPECT_EQ(t->CurrentDamage, 33);
    EXPECT_EQ(t->CurrentCountDown, 1);
    EXPECT_EQ(t->ReloadTimes, 6);
    EXPECT_EQ(t->HitTimes, 9);
    ASSERT_EQ(t->Enchants.size(), 1u);
    EXPECT_EQ(t->Enchants[0]->StackNum, 3);
    EXPECT_EQ(pm().DeleteTimes, 4);
    EXPECT_EQ(pm().BanPools, (std::vector<std::string>{"A", "A"}));
    EXPECT_EQ(player().HP, 100);

    // The snapshot writes the template back as it stands.
    t->Enchants[0]->LoadData(1, 2, 3);
    battle().SaveGame(false, false);
    const auto record = BattleCoreSeam::GetPlayingRecord();
    ASSERT_EQ(record.Bullets.size(), 1u);
    // The whole record is compared, so each field not named here must survive the way from save to
    // battle and back unchanged. The enchant list differs: the unknown entry is gone and the three
    // tags are those set above.
    BulletModel expected = saved;
    expected.EnchantList = {{.EnchantKey = "TestEnchant", .EnchantTag1 = 1, .EnchantTag2 = 2, .EnchantTag3 = 3, .Stack = 3}};
    EXPECT_EQ(record.Bullets[0], expected);
}
TEST_F(PlayerManagerTest, ThePetsPartOfTheFireStepWaitsForTheLongestPet) {
    StartBattle();
    ASSERT_TRUE(RunToOperate());
    // PetAction is called by hand here, so the battle is put into the step it belongs to first.
    battle().CurrentStep = Step::PlayerRun;
    double seconds = 0;
    EXPECT_EQ(FramesUntilReleased([this] { pm().PetAction(); }, seconds, pm().PetManagerName), 1) << "no pets";
    auto* quick = AddPet("TestPet");
    auto* slow = AddPet("TestSlowPet");
    FramesUntilReleased([this] { pm().PetAction(); }, seconds, pm().PetManagerName);
    // The pets act side by side: the time is the slow pet's 1.2 s, not the sum of both.
    EXPECT_NEAR(seconds, 1.2, 0.03);
    EXPECT_EQ(quick->LiveRound, 1);
    EXPECT_EQ(slow->LiveRound, 1);

    // Played by the step machine: every round each pet takes one turn beside the firing.
    battle().CurrentStep = Step::PlayerOperate;
    LoadPool({"TestPierceBullet"});
    // Sturdy enough to outlive both rounds, so the wave does not end and take the pets with it.
    SpawnEnemy(500);
    ASSERT_TRUE(PlayRounds(2));
    // One turn from the direct call above and one for each of the two rounds.
    EXPECT_EQ(quick->LiveRound, 3);
    EXPECT_EQ(slow->LiveRound, 3);
}

TEST_F(PlayerManagerTest, AWaveEndLetsThePetsGoUnlessAHandlerKeepsThem) {
    for (bool keep : {false, true}) {
        SCOPED_TRACE(keep ? "kept" : "cleared");
        auto& bm = StartBattle({.modeKey = "TestNormal"});
        ASSERT_TRUE(RunToOperate());
        // The handler gets the decision by reference; setting it to false keeps the pets.
        if (keep) bm.OnCheckClearPet.AddDetached([](bool& clear) { clear = false; });
        // The reference turns false once the pet is destroyed, so it tells a pet that is gone from
        // one merely taken off the list.
        engine::Ref<PetBase> pet(AddPet("TestSlowPet"));
        auto& wm = *bm.battleWaveManager;
        // Jumps to the wave's last round, so that finishing it ends the wave and not just a round.
        wm.CurrentRound = static_cast<int>(wm.CurrentWaveData->GetRoundDatas().size()) - 1;
        bm.CurrentStep = Step::RoundFinish;
        bm.StepTrace.clear();
        bm.roundFinish();
        ASSERT_TRUE(RunToOperate());
        EXPECT_EQ(bm.CurrentWave(), 1);
        EXPECT_EQ(static_cast<bool>(pet), keep);
        EXPECT_EQ(PetKeys(), keep ? std::vector<std::string>{"TestSlowPet"} : std::vector<std::string>{});
        EndBattle();
    }
}

TEST_F(PlayerManagerTest, AResumedBattleBringsItsPetsBackByKeyWithoutTheirState) {
    // Five saved pets give three: the unknown key and the saw blade are passed over, while order
    // and the repeated TestPet are kept.
    StartBattle({.resume = true,
                 .pets = {{"TestPet", 1, 2, 3}, {"NoSuchPet"}, {"TestSawBlade"}, {"TestSlowPet"}, {"TestPet"}}});
    EXPECT_TRUE(pm().PetList().empty()) << "they come at the end of the set-up frame";
    app().RunFrames(1);
    ASSERT_EQ(PetKeys(), (std::vector<std::string>{"TestPet", "TestSlowPet", "TestPet"}));
    // The saved tag was 1. A pet comes back fresh from its template, and its tags are not carried
    // over.
    EXPECT_EQ(pm().PetList()[0]->PetTag1, 0);

    // The snapshot keeps every pet's key and tags.
    pm().PetList()[1]->PetTag2 = 8;
    battle().SaveGame(false, false);
    const auto record = BattleCoreSeam::GetPlayingRecord();
    EXPECT_EQ(record.Pets, (std::vector<PetModel>{{"TestPet"}, {"TestSlowPet", 0, 8, 0}, {"TestPet"}}));
}
}  // namespace
