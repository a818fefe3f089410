/*
 * Gives status buffs, built from their shipped templates, to an enemy, the player or the portal of
 * a running battle and reads what they do as differences in hit points, hook counts and object
 * lifetimes. The battle is halted at the player's turn, so a buff acts only when a test raises an
 * event, lands a hit or runs a status step itself. Give puts a buff on a life, HitFor and
 * StatusStep measure it, and Relic adds the relics that change its rule. Tests that need a battle
 * free of earlier relics call Restart between their cases, which also replaces the shared enemy.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "Buff/EventBuff/NamedEventBuffs.h"
#include "Buff/StatusBuffs.h"
#include "Effect/StatusBuffEffects.h"
#include "Item/Remains/PairSeals.h"
#include "Model/Life/MoveRateModel.h"
#include "engine/core/Scene.h"
#include "engine/render/Renderer.h"
#include "support/BattleFixture.h"
#include "support/content/TestEnemies.h"

namespace {

// The life that a row of the story table gives its buff to.
enum class On { Player, Enemy };

class StatusBuffsTest : public ShippedBattleTest {
protected:
    void SetUp() override {
        ShippedBattleTest::SetUp();
        StartBattle(Bare());
        // The last figure is the enemy's attack damage: the stories below read 10 from its attack
        // model when no buff changes it.
        enemy = PlaceEnemy<TestWalker>("Life/Enemy/TestWalker", 40, 100, 10);
        // The battle waits for the player from here, so no round step runs under the test.
        EXPECT_TRUE(RunToOperate());
        ASSERT_NE(enemy, nullptr);
    }

    // A new battle with one enemy, the last one's objects gone.
    void Restart() {
        // Destroy only marks an object until the frame ends, so one frame has to run before the
        // new battle starts, or the old enemies and the old battle would still be in the scene
        // beside it.
        for (EnemyBase* e : battle().EnemyList()) engine::Destroy(e->gameObject());
        engine::Destroy(battle().gameObject());
        app().RunFrames(1);
        StartBattle(Bare());
        // The old enemy went with its battle, so the member has to point at the new one before a
        // helper reads it.
        enemy = PlaceEnemy<TestWalker>("Life/Enemy/TestWalker", 40, 100, 10);
        // The battle waits for the player from here, so no round step runs under the test.
        EXPECT_TRUE(RunToOperate());
    }
    // A player of 100 hit points with nothing to fire, so a hit's figures read as they are.
    static BattleStart Bare() { return {.playerHp = 100, .bullets = NoPool()}; }
    // Returns a Ref because it turns false once the buff object is gone, which tests rely on after
    // a removal. When the life already holds the key and merges, the Ref is to the new object
    // about to go, not to the buff that grew, so keep the first Ref to read the total.
    engine::Ref<BuffBase> Give(ILife* life, const std::string& key, int stack) {
        BuffBase* prefab = LoadTemplate<BuffBase>("Buff/" + key);
        EXPECT_NE(prefab, nullptr) << "no template Buff/" << key;
        return battle().AddBuff(life, prefab, stack);
    }
    // The hit points a plain physical hit of dmg takes off the life.
    int HitFor(ILife* life, int dmg) {
        // Only lost hit points are counted, so whatever a shield takes does not show in the
        // result.
        const int before = life->HP;
        auto attack = std::make_shared<AttackModel>();
        attack->Damage = dmg;
        attack->AttackType = ElementTypeEnum::Physical;
        battle().HitLife(life, attack, nullptr);
        return before - life->HP;
    }
    // One status step of the life's buffs, waited out as the battle waits it; the enemy's loss.
    int StatusStep(ILife* life, Step step) {
        // The loss is read from the fixture's enemy even when the life is the player, because the
        // demon blade sits on the player and strikes the enemy.
        const int before = enemy->HP;
        // RunBuffs returns how long the step takes, and damage and removals may land during that
        // time. The wait is turned into frames at 60 a second with 6 to spare, so a wait of 0.5
        // runs 36 frames.
        const float wait = life->RunBuffs(step);
        app().RunFrames(static_cast<int>(wait * 60) + 6);
        return before - enemy->HP;
    }
    // Adds a relic to the battle and switches it on. The flag and the two parameters are written
    // to the object that AddRemains hands back, since that is the one the battle works with.
    template <class T>
    T* Relic(const char* key, int p1 = 0, int p2 = 0) {
        auto* prefab = engine::CreateGameObject(key)->AddComponent<T>();
        prefab->itemKey = key;
        auto* relic = dynamic_cast<T*>(battle().AddRemains(prefab));
        relic->Actived = true;
        relic->ParamTag1 = p1;
        relic->ParamTag2 = p2;
        return relic;
    }
    // Objects at the root of the scene drawing the sprite, those on their timed way out included.
    int Showing(const std::string& sprite) {
        int n = 0;
        for (engine::GameObject* go : engine::App::Instance().scenes().GetActiveScene()->GetRootGameObjects())
            if (auto* r = go->GetComponent<engine::SpriteRenderer>(); r && r->sprite == sprite) ++n;
        return n;
    }

    // Not owned here: the battle's enemy list holds it and Restart destroys it, so a copy of this
    // pointer must not be kept across a Restart.
    TestWalker* enemy = nullptr;
};

// The story of every buff: given to its life, hooked to what it acts on, acting, and inert once removed.
TEST_F(StatusBuffsTest, EveryBuffIsGivenHooksActsAndStopsWhenRemoved) {
    using Probe = std::function<int(ILife*)>;
    const Probe hit10 = [this](ILife* life) { return HitFor(life, 10); };
    const Probe enemyStep = [this](ILife* life) { return StatusStep(life, Step::EnemyStatusRun); };
    // Ignores the life it is given and reads the enemy's outgoing damage, so it suits only rows
    // whose buff is on the enemy.
    const Probe ownAttack = [this](ILife*) { return enemy->GetAttackModel()->Damage; };
    // One row per buff and holder. The hook count is what the buff must be listening to right
    // after it is given; it is 0 for those that act in a status step, and for Stable, which takes
    // effect when the shield is cleared.
    struct Story {
        const char* key;
        On on;
        int stack;
        size_t hooks;
        Probe act;
        int acting, removed;  // what the probe reads while the buff acts and once it is gone
    };
    const Story stories[] = {
        {"Burn", On::Enemy, 3, 0, enemyStep, 3, 0},
        {"Elec", On::Enemy, 2, 0, enemyStep, 6, 0},
        {"DemonBlade", On::Player, 7, 0, [this](ILife* life) { return StatusStep(life, Step::PlayerStatusRun); }, 7, 0},
        {"Cut", On::Enemy, 4, 1, [this](ILife*) {
             // Raising the event by hand stands for one step of a move, so the enemy loses its 4
             // stacks in hit points without moving.
             const int before = enemy->HP;
             enemy->OnMoveStep.Raise(enemy);
             return before - enemy->HP;
         }, 4, 0},
        {"Frozen", On::Enemy, 25, 1, [this](ILife*) {
             // The hook changes the rate inside the shared model, which is why it is read back
             // afterwards. Adding 0.5 before the cast rounds to the nearest percent, so a float
             // just under 0.2 still reads as 20.
             auto model = std::make_shared<MoveRateModel>();
             model->OriginMoveRate = model->CurrentMoveRate = 1;
             enemy->OnLocalMoveRateChange.Raise(enemy, model);
             return static_cast<int>(model->CurrentMoveRate * 100 + 0.5f);
         }, 20, 100},
        {"Heavy", On::Enemy, 1, 1, [this](ILife*) {
             // The range goes to the hooks by reference, so Heavy lowers this local from 2 to 1
             // and it stays 2 once the buff is gone.
             int range = 2;
             enemy->OnLocalHitBack.Raise(enemy, range);
             return range;
         }, 1, 2},
        {"Fury", On::Enemy, 5, 1, ownAttack, 11, 10},
        {"ChaosCharge", On::Enemy, 3, 1, ownAttack, 20, 10},
        {"HighEnergy", On::Enemy, 3, 1, ownAttack, 13, 10},
        {"HighEnergy", On::Player, 3, 1, [this](ILife*) { return HitFor(enemy, 10); }, 13, 10},
        {"Hard", On::Enemy, 50, 1, hit10, 9, 10},
        {"Weak", On::Player, 3, 1, hit10, 11, 10},
        {"Protect", On::Enemy, 3, 1, hit10, 7, 10},
        {"Stable", On::Player, 5, 0, [this](ILife*) {
             // The shield is set anew on each call so both readings start from 30: 5 stacks keep 5
             // tenths, which is 15, and without the buff nothing is left.
             player().Shield = 30;
             player().ClearShield(false);
             return player().Shield;
         }, 15, 0},
        // new-content buff: {"{key}", On::Enemy, 1, 1, hit10, 10, 10},
    };
    // The rows share one battle, so each has to leave its life without buffs; the last check of
    // the loop guards that for the next row.
    for (const Story& s : stories) {
        SCOPED_TRACE(std::string(s.key) + (s.on == On::Player ? " on the player" : " on an enemy"));
        // Full hit points before each probe keep the losses of earlier rows from adding up until a
        // life dies or a reading is cut short.
        enemy->HP = enemy->HPMax;
        player().HP = player().HPMax;
        ILife* life = s.on == On::Player ? static_cast<ILife*>(&player()) : enemy;
        engine::Ref<BuffBase> buff = Give(life, s.key, s.stack);
        ASSERT_TRUE(buff);
        EXPECT_EQ(buff->Target.get(), life);
        EXPECT_EQ(buff->Stack, s.stack);
        EXPECT_EQ(buff->ListenerCount(), s.hooks);
        EXPECT_EQ(s.act(life), s.acting);
        // A buff can use itself up while acting, as Elec does with its single strike, so the Ref
        // is tested before the removal and again before the object is read.
        if (buff) life->RemoveBuff(buff.get());
        if (buff) {
            // Removal happens in two stages: the hooks are dropped and the flag is set at once,
            // while the object stays for a short delay. The second probe therefore starts while
            // the buff may still exist and shows that it no longer acts.
            EXPECT_TRUE(buff->WaitDestory);
            EXPECT_EQ(buff->ListenerCount(), 0u);
        }
        enemy->HP = enemy->HPMax;
        player().HP = player().HPMax;
        EXPECT_EQ(s.act(life), s.removed);
        app().RunFrames(12);
        EXPECT_FALSE(buff) << "the object goes after its delay";
        EXPECT_TRUE(life->Buffs.empty());
    }
}

TEST_F(StatusBuffsTest, ASecondBuffOfAKeyMergesItsStacksExceptWhereItCannot) {
    // The first object keeps the total, 2 + 3 = 5, and the second only carries its stacks over.
    engine::Ref<BuffBase> burn = Give(&player(), "Burn", 2);
    engine::Ref<BuffBase> merged = Give(&player(), "Burn", 3);
    ASSERT_TRUE(merged) << "the new object is handed back";
    EXPECT_TRUE(merged->gameObject()->IsDestroyPending()) << "and goes at the frame's end";
    EXPECT_EQ(burn->Stack, 5);
    // The blade shows its arrival from the new object and again from the merge.
    Give(&player(), "DemonBlade", 1);
    EXPECT_EQ(Showing("effect_DemonBladeAdd"), 1);
    Give(&player(), "DemonBlade", 1);
    EXPECT_EQ(Showing("effect_DemonBladeAdd"), 3);
    // The merged objects are gone after these frames, which leaves one Burn and one DemonBlade.
    app().RunFrames(2);
    EXPECT_EQ(player().Buffs.size(), 2u);

    // The flag is set by hand to hold the buff in its leaving state without starting the removal.
    // It still counts in the list, so the enemy shows two buffs of one key.
    engine::Ref<BuffBase> leaving = Give(enemy, "Weak", 1);
    leaving->WaitDestory = true;
    engine::Ref<BuffBase> fresh = Give(enemy, "Weak", 2);
    ASSERT_TRUE(fresh) << "an enemy never merges into a leaving buff";
    EXPECT_EQ(enemy->Buffs.size(), 2u);
    EXPECT_EQ(HitFor(enemy, 10), 11) << "only the fresh one acts";

    for (int i = 0; i < 11; ++i) Give(&portal(), "Burn", 1);
    app().RunFrames(2);
    EXPECT_EQ(portal().Buffs.size(), 10u) << "the portal holds ten, unmerged, and refuses the eleventh";
    const int portalHp = portal().HP;
    // A whole round is played with ten burns on the portal, so a status step that polled them
    // would show as lost hit points.
    ASSERT_FALSE(PlayRound().empty());
    EXPECT_EQ(portal().HP, portalHp) << "the portal's buffs are never polled";
}

TEST_F(StatusBuffsTest, ACutCalledFromOutsideHitsTheSenderOrElseItsOwnEnemy) {
    auto* other = PlaceEnemy<TestWalker>("Life/Enemy/TestWalker", 50, 100, 10);
    engine::Ref<BuffBase> given = Give(enemy, "Cut", 4);
    auto* cut = dynamic_cast<CutBuffScript*>(given.get());
    ASSERT_NE(cut, nullptr);
    // The damage is the 4 stacks of the cut whoever takes it: the life passed in is hit instead of
    // the holder, and null falls back to the holder.
    cut->CutActive(other);
    EXPECT_EQ(other->HPMax - other->HP, 4);
    EXPECT_EQ(enemy->HPMax - enemy->HP, 0);
    cut->CutActive(nullptr);
    EXPECT_EQ(enemy->HPMax - enemy->HP, 4);
    // No frame runs after the removal, so the object still exists and the plain pointer can be
    // used for one more call.
    enemy->RemoveBuff(cut);
    cut->CutActive(nullptr);
    EXPECT_EQ(enemy->HPMax - enemy->HP, 4) << "a leaving cut does nothing";
}

TEST_F(StatusBuffsTest, TheDemonBladeGrowsWithItsStack) {
    auto* blade = engine::Instantiate(LoadTemplate<DemonBladeEffectScript>("Effect/StatusBuff/DemonBladeEffect"));
    ASSERT_NE(blade, nullptr);
    // The pairs sit on both sides of each threshold: up to 99 the small sequence, from 100 to 499
    // the middle one, from 500 the large one. Addresses are compared, so the blade must return the
    // very member and not an equal copy.
    for (auto [stack, sequence] : {std::pair{99, &blade->sSprite}, std::pair{100, &blade->mSprite},
                                   std::pair{499, &blade->mSprite}, std::pair{500, &blade->lSprite}}) {
        SCOPED_TRACE(stack);
        blade->setStack(stack, nullptr);
        EXPECT_EQ(&blade->Sequence(), sequence);
    }
}

TEST_F(StatusBuffsTest, StacksStayWithinTheCapOfTheMode) {
    struct Case {
        bool echo;
        int stack, add, after;
    };
    // The sums are held between 0 and the cap of the mode: 11000 becomes 9999 in a normal run but
    // stands in Echo mode, 99990 + 20 = 100010 becomes 99999, and 3 - 5 = -2 becomes 0.
    const Case cases[] = {{false, 6000, 5000, 9999}, {true, 6000, 5000, 11000}, {true, 99990, 20, 99999}, {false, 3, -5, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.stack) + " + " + std::to_string(c.add) + (c.echo ? " in Echo mode" : ""));
        battle().IsEchoMode = c.echo;
        engine::Ref<BuffBase> buff = Give(enemy, "Hard", c.stack);
        EXPECT_EQ(buff->Stack, c.stack) << "the first count is taken as it is";
        Give(enemy, "Hard", c.add);
        EXPECT_EQ(buff->Stack, c.after);
        // Without the removal the next case's first Give would merge into this buff. No frame is
        // needed, because an enemy does not merge into a leaving one.
        enemy->RemoveBuff(buff.get());
    }
}

TEST_F(StatusBuffsTest, AFastBurnCastsTwiceAndBurnsItselfOut) {
    struct Case {
        const char* name;
        bool fastBurn;
        int stack, damage, stackAfter;
        bool stays;
    };
    // Both casts deal the full stack and the burn then loses 2 in all: 3 stacks deal 3 + 3 and
    // leave 1, while 2 stacks deal 2 + 2 and leave 0, which removes the buff.
    const Case cases[] = {
        {"plain", false, 3, 3, 3, true},
        {"fast, stack 3", true, 3, 6, 1, true},
        {"fast, stack 2", true, 2, 4, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        if (c.fastBurn) Relic<FastBurnSealScript>("FastBurnSeal");
        engine::Ref<BuffBase> burn = Give(enemy, "Burn", c.stack);
        EXPECT_EQ(StatusStep(enemy, Step::EnemyStatusRun), c.damage);
        // The frames run by StatusStep outlast the removal delay, so a burnt-out buff's Ref is
        // already false here.
        EXPECT_EQ(bool(burn), c.stays);
        if (burn) {
            EXPECT_EQ(burn->Stack, c.stackAfter);
        }
        EXPECT_EQ(enemy->Buffs.size(), c.stays ? 1u : 0u);
    }
}

TEST_F(StatusBuffsTest, AHellMarkerBurnTakesHoldByChanceAndSpreadsOverItsArea) {
    auto* seal = Relic<HellMarkerSealScript>("HellMarkerSeal", 60);
    engine::Ref<BuffBase> burn = Give(enemy, "Burn", 3);
    int held = 0;
    // A parameter of 60 gives 61 chances in 101, so 1010 tries should hold about 610 times. The
    // margin of 60 is nearly four standard deviations, which makes a chance failure rare. Asking
    // does not use the burn up, as its later damage is still 3.
    for (int i = 0; i < 1010; ++i) held += burn->CheckActive(Step::EnemyStatusRun) ? 1 : 0;
    EXPECT_NEAR(held, 610, 60) << "61 in 101";
    EXPECT_FALSE(burn->CheckActive(Step::PlayerRun)) << "only in the status steps";

    // At 100 the chance becomes 101 in 101, so the spread below no longer depends on luck. The
    // relic's parameter is read at each check, so changing it now is enough.
    seal->ParamTag1 = 100;
    auto* near = PlaceEnemy<TestWalker>("Life/Enemy/TestWalker", 40, 100, 10);
    // Set 0.6 from the burning enemy to be inside the area. It has no burn of its own, so its loss
    // can only come from the spread, while the enemy at 60 is out of reach.
    near->transform()->setPosition(enemy->transform()->position() + engine::Vector3{0.6f, 0, 0});
    auto* far = PlaceEnemy<TestWalker>("Life/Enemy/TestWalker", 60, 100, 10);
    EXPECT_EQ(StatusStep(enemy, Step::EnemyStatusRun), 3);
    EXPECT_EQ(near->HPMax - near->HP, 3);
    EXPECT_EQ(far->HPMax - far->HP, 0);
    EXPECT_EQ(Showing("effect_HellMarkerMark"), 1);
}

TEST_F(StatusBuffsTest, AnElectricChargeStrikesOnceUnlessAThunderclapKeepsIt) {
    struct Case {
        const char* name;
        bool thunderclap;
        int enrichment;                  // the enrichment relic's P1, 0 for none
        int scriptureP1, scriptureP2;    // 0: no scripture relic
        int firstStrike, secondStrike;
    };
    // The relics add to the plain strike of 6: enrichment adds its 4 for 10, and the scripture
    // adds 4 / 2 x 5 = 10 for 16. The second strike is 0 wherever the charge was spent by the
    // first.
    const Case cases[] = {
        {"alone", false, 0, 0, 0, 6, 0},
        {"thunderclap", true, 0, 0, 0, 6, 6},
        {"enrichment", false, 4, 0, 0, 10, 0},
        // The neighbour's 2 stacks and the target's 2: 4 / 2 x 5.
        {"scripture", false, 0, 2, 5, 16, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        if (c.thunderclap) Relic<ThunderclapSealScript>("ThunderclapSeal");
        if (c.enrichment) Relic<EnrichmentSealScript>("EnrichmentSeal", c.enrichment);
        if (c.scriptureP1) {
            Relic<ThunderScriptureSealScript>("ThunderScriptureSeal", c.scriptureP1, c.scriptureP2);
            // Only the target's buffs are run in the steps below, so the neighbour's charge counts
            // towards the scripture but never strikes.
            Give(PlaceEnemy<TestWalker>("Life/Enemy/TestWalker", 45, 100, 10), "Elec", 2);
        }
        Give(enemy, "Elec", 2);
        EXPECT_EQ(StatusStep(enemy, Step::EnemyStatusRun), c.firstStrike);
        EXPECT_EQ(enemy->Buffs.size(), c.thunderclap ? 1u : 0u);
        EXPECT_EQ(StatusStep(enemy, Step::EnemyStatusRun), c.secondStrike);
    }
}

TEST_F(StatusBuffsTest, HardTakesOneOffWhateverItsStackAndProtectTakesItsStack) {
    struct Case {
        const char* key;
        int stack, goldArmor, taken;
    };
    // Protect stops at 0 when its stack exceeds the hit, so 50 stacks against 10 do not heal. The
    // gold armor takes off another 3 for the 3 stacks, from 7 down to 4.
    const Case cases[] = {{"Hard", 50, 0, 9}, {"Protect", 50, 0, 0}, {"Protect", 3, 0, 7}, {"Protect", 3, 1, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.stack));
        Restart();
        if (c.goldArmor) Relic<GoldArmorSealScript>("GoldArmorSeal", c.goldArmor);
        Give(enemy, c.key, c.stack);
        EXPECT_EQ(HitFor(enemy, 10), c.taken);
    }
}

TEST_F(StatusBuffsTest, AStableBuffKeepsATenthOfTheShieldPerStackAtARoundEnd) {
    struct Case {
        int stable;  // 0: none
        bool forced;
        int shield;
        bool breaks;
    };
    // Ten stacks keep the whole shield and 20 double it to 60, so the share is not capped at the
    // full shield. The break effect belongs to the rows where the shield shrinks, and a forced
    // clear ignores the buff.
    const Case cases[] = {{5, false, 15, true}, {10, false, 30, false}, {20, false, 60, false},
                          {10, true, 0, true}, {0, false, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE("stack " + std::to_string(c.stable) + (c.forced ? ", forced" : ""));
        engine::Ref<BuffBase> stable = c.stable ? Give(&player(), "Stable", c.stable) : engine::Ref<BuffBase>();
        player().Shield = 30;
        player().ClearShield(c.forced);
        EXPECT_EQ(player().Shield, c.shield);
        engine::GameObject* shown = engine::GameObject::Find("ShieldBreakEffect");
        EXPECT_EQ(shown != nullptr, c.breaks);
        // Destroyed at once because no frame runs between cases; a delayed destroy would let the
        // next case find this effect.
        if (shown) engine::DestroyImmediate(shown);
        if (stable) player().RemoveBuff(stable.get());
    }
}

TEST_F(StatusBuffsTest, AnEnemyOnlyBuffOnThePlayerHooksNothingUntilTheWaveClearsIt) {
    for (const char* key : {"Cut", "Frozen", "Fury", "ChaosCharge", "Heavy"}) {
        SCOPED_TRACE(key);
        // The buff is accepted and listed like any other and only its hooks are left out, so the
        // player carries it without effect.
        engine::Ref<BuffBase> buff = Give(&player(), key, 3);
        ASSERT_TRUE(buff);
        EXPECT_EQ(buff->ListenerCount(), 0u);
    }
    EXPECT_EQ(HitFor(&player(), 10), 10);
    player().ClearBuff();
    EXPECT_TRUE(player().Buffs.empty());
}

TEST_F(StatusBuffsTest, ACrystalStorageWithEnoughDeleteChargesTrimsThePlayersBuffsAtTheWaveEnd) {
    struct Case {
        const char* name;
        bool disabled;
        int deletes;
        bool kept;
    };
    const Case cases[] = {{"enough charges", false, 12, true}, {"too few", false, 9, false}, {"disabled", true, 12, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        auto* prefab = engine::CreateGameObject("CrystalStorage")->AddComponent<CrystalStorageEventBuffScript>();
        EventBuffBase* storage = battle().AddEventBuff(prefab, -1, -1, -1);
        if (c.disabled) storage->Disable();
        // The call takes a difference, so this brings the count to exactly the case's number
        // whatever it was before.
        battle().AddDeleteTimes(c.deletes - battle().DeleteTimes());
        engine::Ref<BuffBase> seven = Give(&player(), "Protect", 7);
        engine::Ref<BuffBase> one = Give(&player(), "Weak", 1);
        player().ClearBuff();
        if (c.kept) {
            ASSERT_EQ(player().Buffs.size(), 2u);
            // Half of 7 is 3 in whole numbers, which leaves 4, and half of 1 is 0, so a single
            // stack survives.
            EXPECT_EQ(seven->Stack, 4) << "loses half, rounded down";
            EXPECT_EQ(one->Stack, 1) << "a loss of 0 is not applied";
        } else {
            EXPECT_TRUE(player().Buffs.empty());
            // The list is emptied at once, but the object outlives it for its delay, so the flag
            // can still be read.
            EXPECT_TRUE(seven->WaitDestory);
        }
    }
}
}  // namespace
