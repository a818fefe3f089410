/*
 * Puts the judge's Epic and Legendary bullets into a running battle and checks their numbers,
 * their offer and their effects on lives, counters and stacks. Tests with several cases open a
 * battle for each case, load the pool or magazine, trigger one effect and end the battle, so
 * nothing carries over to the next case. Effects that answer an attack are set off through HitLife
 * or by raising the battle event itself, and listeners on OnBeforeAttack record the attacks that
 * follow. Effects that take time are read only after Settle has let them land.
 */
#include "Item/Bullet/PoolAchievementBullets.h"
#include "Life/Pet/AreaPets.h"
#include "Life/Pet/FalconPet.h"
#include "Model/Life/PetBase.h"
#include "engine/resources/Resources.h"
#include "engine/time/Time.h"
#include "game/Item/CharacterBulletFixture.h"

namespace {
// The judge's own Epic and Legendary bullets: numbers, texts, who is offered them and what each does.
class JudgeEpicBulletFamilyTest : public CharacterBulletTest {
protected:
    static std::string Epic(const std::string& key) { return "PlayerBullet/Judge/Epic/" + key; }
    static std::string Legendary(const std::string& key) { return "PlayerBullet/Judge/Legendary/" + key; }
    // The pet decides whether effects tied to falcon strikes apply. Left null, the attack has no
    // pet behind it, which is what the light attacks of the contract demon tests need.
    static AttackModelPtr Attack(ElementTypeEnum element, int damage, PetBase* pet = nullptr) {
        auto attack = std::make_shared<AttackModel>();
        attack->PetSource = pet;
        attack->AttackType = element;
        attack->Damage = damage;
        return attack;
    }
};

TEST_F(JudgeEpicBulletFamilyTest, EveryBulletHasItsNumbersAndTextAndOnlyTheJudgeIsOfferedThem) {
    // After the key come three plain parameters, the same three once upgraded, the damage, and the
    // rounds to wait, plain then upgraded, with -1 for a bullet that waits for none. CommandWand
    // therefore waits 2 rounds, or 1 once upgraded.
    const Numbers epic[] = {
        {"CommandWand", 2, 1, 0, 1, 1, 0, 0, 2, 1,
         "Every 2 rounds in the magazine, every Harp in the magazine counts down 1 round sooner, never to zero."},
        {"FrostNuclear", 1, 0, 0, 10, 0, 0, 1, -1, -1, "On hit, an ice blast deals 1 ice damage around the target."},
    };
    // The effect tests below repeat some of these values as literals: BoundVol's 9 and 180 are the
    // gains measured on falcon strikes, ConDemon's 40 and 60 its damage threshold and its chance.
    // Changing a number here means changing it there too.
    const Numbers legendary[] = {
        {"BoundVol", 9, 5, 0, 180, 5, 0, 15, -1, -1,
         "While in your pool, every falcon strike deals 9 more damage. When a bullet next to it in the magazine is "
         "deleted, it gains 5 stacks of Later Fire."},
        {"ConDemon", 40, 60, 0, 40, 100, 0, 5, -1, -1,
         "While in your pool, every light attack of at least 40 damage has a 60% chance to be echoed on the same target "
         "by a fire attack of the same damage."},
        {"MultiCrystal", 1, 1, 5, 2, 2, 5, 2, -1, -1,
         "Each hit raises 5 ice crystals around the target, each dealing 1 ice damage and 1 stacks of Frozen."},
    };
    // The keys are gathered from the same rows that are checked, so the offer check cannot drift
    // from the tables. A new bullet needs one new row and no second list.
    std::vector<std::string> epicKeys, legendaryKeys;
    for (const auto& row : epic) {
        CheckNumbers("Item/PlayerBullet/Judge/Epic/", ItemQualityEnum::Epic, row);
        epicKeys.emplace_back(row.key);
    }
    for (const auto& row : legendary) {
        CheckNumbers("Item/PlayerBullet/Judge/Legendary/", ItemQualityEnum::Legendary, row);
        legendaryKeys.emplace_back(row.key);
    }
    CheckOfferedOnlyTo(PlayerEnum::Judge, ItemQualityEnum::Epic, epicKeys);
    CheckOfferedOnlyTo(PlayerEnum::Judge, ItemQualityEnum::Legendary, legendaryKeys);
    EXPECT_TRUE(LoadTemplate<BulletBase>("Item/PlayerBullet/Judge/Legendary/MultiCrystal")->CheckTagKey(TagKeyEnum::TagRepeat));
}

TEST_F(JudgeEpicBulletFamilyTest, ACommandWandBringsHarpsNearerButNeverToZero) {
    // The harp's own template waits for its effect; the class the wand looks for stands in.
    auto* harp = engine::Resources::NewTemplate("Item/Bullet/Rare/Harp", "Harp")->AddComponent<HarpBulletScript>();
    harp->itemKey = "Harp";
    // A harp at 3 drops to 2, while one at 1 stays at 1 because the wand must not bring it to
    // zero.
    for (const auto& [copied, after] : {std::pair{3, 2}, std::pair{1, 1}}) {
        SCOPED_TRACE(copied);
        auto& bm = Ready();
        BulletBase* poolHarp = bm.AddBullet(harp, {}, false);
        poolHarp->CountDown = 4;
        // CountDown is the full wait and CurrentCountDown what is left of it. Setting the latter
        // before the magazine is loaded lets the copy in the magazine start from the same value,
        // which is checked first.
        poolHarp->CurrentCountDown = copied;
        auto magazine = LoadMagazine({Epic("CommandWand"), "Harp"});
        EXPECT_EQ(magazine[1]->CurrentCountDown, copied);
        EXPECT_EQ(RoundsToAction(magazine[0]), 2);
        // The result is read on the harp in the pool, not on its copy in the magazine, whose own
        // counter also moves as the rounds pass.
        EXPECT_EQ(poolHarp->CurrentCountDown, after);
        EndBattle();
    }
}

TEST_F(JudgeEpicBulletFamilyTest, BoundVolumesRaiseFalconStrikesOnly) {
    struct Row {
        int volumes;
        bool upgraded;
        int gain;
    };
    // Volumes add up, so two plain ones give 2 * 9 = 18. The upgrade replaces the gain instead of
    // adding to it: 180, not 189.
    for (const Row row : {Row{1, false, 9}, Row{1, true, 180}, Row{2, false, 18}}) {
        SCOPED_TRACE(std::to_string(row.volumes) + (row.upgraded ? " upgraded" : ""));
        auto& bm = Ready();
        auto pool = LoadPool(std::vector<std::string>(static_cast<size_t>(row.volumes), Legendary("BoundVol")));
        if (row.upgraded) pool[0]->SetTemplateUpgradeLevel(1);
        auto* falcon = engine::CreateGameObject("Falcon")->AddComponent<FalconScript>();
        auto* other = engine::CreateGameObject("Pet")->AddComponent<IceBowScript>();
        auto* enemy = SpawnEnemy(10000, 30);
        // Both strikes go through HitLife with the same 10 damage and differ only in the pet. The
        // enemy is not healed between them, so the second check is cumulative: with one plain
        // volume 19 HP are gone after the falcon and 29 after the other pet.
        bm.HitLife(enemy, Attack(ElementTypeEnum::Physical, 10, falcon), nullptr);
        EXPECT_EQ(10000 - enemy->HP, 10 + row.gain);
        bm.HitLife(enemy, Attack(ElementTypeEnum::Physical, 10, other), nullptr);
        EXPECT_EQ(10000 - enemy->HP, 10 + row.gain + 10);
        EndBattle();
    }
}

TEST_F(JudgeEpicBulletFamilyTest, ABoundVolumeLoadsLaterWhenABulletNextToItsInstanceIsDeleted) {
    for (const auto& [deleted, stack] : {std::pair{8, 5}, std::pair{4, 0}}) {
        SCOPED_TRACE(deleted);
        auto& bm = Ready();
        auto pool = LoadPool({Legendary("BoundVol")});
        std::vector<std::string> keys(12, "Bullet/Normal/FireBullet");
        // Twelve slots make two rows of six, so the slot below slot 2 is 2 + 6 = 8. Only the
        // volume in the magazine has neighbours; the one in the pool has no slot.
        keys[2] = Legendary("BoundVol");
        keys[8] = "Bullet/Normal/IceCrystal";
        LoadMagazine(keys);
        // slot 8 lies right below the volume in slot 2; slot 5 three columns away
        bm.OnDeleteBullet.Raise(deleted == 8 ? 8 : 5, true);
        // The event concerns the instance in slot 2, yet the stacks are read on the pool's bullet,
        // so the gain has to reach the template and not just the copy in the magazine.
        EXPECT_EQ(StackOf(pool[0], "LaterFire"), stack);
        EndBattle();
    }
}

TEST_F(JudgeEpicBulletFamilyTest, AContractDemonEchoesStrongLightAttacksAsFireEvenOnThePlayer) {
    struct Row {
        const char* name;
        int light;
        bool upgraded, onPlayer;
    };
    // All rows are upgraded, which lifts the chance from 60 to 100 percent. The outcome then
    // depends on the damage alone: 39 falls below the threshold and 40 just meets it.
    const Row rows[] = {
        {"a light attack of 39 calls nothing", 39, true, false},
        {"one of 40 on an enemy, always once upgraded", 40, true, false},
        {"one of 40 on the player, say by an enemy, is echoed onto the player", 40, true, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto& bm = Ready();
        auto pool = LoadPool({Legendary("ConDemon")});
        if (row.upgraded) pool[0]->SetTemplateUpgradeLevel(1);
        auto* enemy = SpawnEnemy(1000, 30);
        // The player gets the same 1000 HP as the enemy, so the loss can be computed as 1000 - HP
        // whichever of the two is the target.
        player().HPMax = player().HP = 1000;
        // Both branches of the conditional need one common type, hence the cast of the player's
        // address to ILife.
        ILife* target = row.onPlayer ? static_cast<ILife*>(&player()) : enemy;
        std::vector<std::pair<ILife*, AttackModelPtr>> echoes;
        bm.OnBeforeAttack.AddDetached([&](ILife* t, AttackModifyModelPtr&, AttackModelPtr& a) {
            if (a->AttackType == ElementTypeEnum::Fire) echoes.emplace_back(t, a);
        });
        // Only the event is raised; the light attack itself is never dealt. The whole HP loss
        // measured below therefore comes from the echo.
        bm.OnAfterAttack.Raise(target, Attack(ElementTypeEnum::Light, row.light), nullptr);
        ASSERT_EQ(echoes.size(), row.light >= 40 ? 1u : 0u);
        if (!echoes.empty()) {
            EXPECT_EQ(echoes[0].first, target);
            EXPECT_EQ(echoes[0].second->Damage, row.light);
            EXPECT_EQ(echoes[0].second->HitBack, HitBackEnum::None);
            EXPECT_TRUE(echoes[0].second->NotBulletHit);
            EXPECT_EQ(echoes[0].second->BulletSource.get(), pool[0]);
            EXPECT_EQ(1000 - target->HP, row.light);
        }
        EndBattle();
    }
}

TEST_F(JudgeEpicBulletFamilyTest, APlainContractDemonEchoesFortyForADrawUpToSixty) {
    int echoed = 0;
    const int seeds = 20;
    // Each seed starts its own battle, since the plain demon's chance has to be tested against
    // different draws.
    for (std::uint64_t seed = 1; seed <= seeds; ++seed) {
        SCOPED_TRACE(seed);
        auto& bm = StartBattle({.seed = seed, .bullets = NoPool()});
        ASSERT_TRUE(RunToOperate());
        LoadPool({Legendary("ConDemon")});
        auto* enemy = SpawnEnemy(1000, 30);
        int fire = 0;
        bm.OnBeforeAttack.AddDetached([&](ILife*, AttackModifyModelPtr&, AttackModelPtr& a) {
            fire += a->AttackType == ElementTypeEnum::Fire;
        });
        // The probe is a copy of the game stream, so drawing from it leaves the battle's own
        // stream where it was. It must be taken after all set-up and right before the raise, or
        // the demon would draw a different number. A draw of 60 echoes, one of 61 does not.
        engine::Random probe = bm.Streams.Game;
        const bool echo = probe.Range(0, 101) <= 60;
        bm.OnAfterAttack.Raise(enemy, Attack(ElementTypeEnum::Light, 40), nullptr);
        EXPECT_EQ(fire, echo ? 1 : 0);
        echoed += echo;
        EndBattle();
    }
    // These two bounds make sure that the seeds covered both outcomes; without them a demon that
    // echoed on every seed or on none could match a one-sided run of draws.
    EXPECT_GT(echoed, 0);
    EXPECT_LT(echoed, seeds);
}

TEST_F(JudgeEpicBulletFamilyTest, AMultiCrystalWithItsRepeatTagRaisesFiveCrystalsAHitWithinHalfASecond) {
    Ready();
    auto* enemy = SpawnEnemy(1000, 30);
    auto* crystal = LoadMagazine({Legendary("MultiCrystal")})[0];
    std::vector<double> landed;
    const double start = engine::Time::time();
    // Only ice attacks are timed, so a hit of another element would not count as a crystal.
    battle().OnBeforeAttack.AddDetached([&](ILife*, AttackModifyModelPtr&, AttackModelPtr& a) {
        if (a->AttackType == ElementTypeEnum::Ice) landed.push_back(engine::Time::time() - start);
    });
    crystal->ForcusActiveEffect(enemy);
    Settle(3);
    // This has to be an ASSERT: the iterators taken from the list below are dereferenced, which is
    // invalid on an empty list.
    ASSERT_EQ(landed.size(), 5u);
    EXPECT_EQ(1000 - enemy->HP, 5);
    const auto [first, last] = std::minmax_element(landed.begin(), landed.end());
    // The crystals must not all land at the same instant, yet the last may follow the first by
    // half a second at most, with a thirtieth of a second allowed on top.
    EXPECT_GT(*last - *first, 0.0);
    EXPECT_LE(*last - *first, 0.5 + 1.0 / 30);
}

TEST_F(JudgeEpicBulletFamilyTest, AFrostNucleusBlastsItsTarget) {
    for (const bool upgraded : {false, true}) {
        SCOPED_TRACE(upgraded);
        Ready();
        auto* enemy = SpawnEnemy(1000, 30);
        auto* nucleus = MagazineUpgraded({Epic("FrostNuclear")}, {upgraded})[0];
        nucleus->ActiveEffect(enemy);
        Settle(2);
        // The plain blast costs 1 HP and the upgraded one 10, the first parameter of each half of
        // the FrostNuclear row.
        EXPECT_EQ(1000 - enemy->HP, upgraded ? 10 : 1);
        EndBattle();
    }
}

TEST_F(JudgeEpicBulletFamilyTest, AFullMagazineOfThemPlaysItsRound) {
    Ready();
    LoadMagazine({Epic("CommandWand"), Epic("FrostNuclear"), Legendary("BoundVol"), Legendary("ConDemon"),
                  Legendary("MultiCrystal")});
    // With 10000 HP the enemy has room to take the whole magazine, so the check asks only that the
    // round finished and that something hurt it.
    auto* enemy = SpawnEnemy(10000, 12);
    ASSERT_FALSE(PlayRound().empty()) << "the round stalled";
    EXPECT_LT(enemy->HP, 10000);
}
}  // namespace
