/*
 * Checks buffs and battle events by driving their base classes through small subclasses that
 * record calls or return fixed delays. For temporary buffs the battle's attack events are raised
 * by hand, the bullet event first and the after-attack event last, and the log of the recording
 * buff is compared with the expected sequence. Cards and random events return times that differ
 * from hook to hook, so a test can tell where a delay came from. Tests that need a battle start
 * one first; the level text and growth tests do without.
 */
#include <gtest/gtest.h>

#include "Data/Local.h"
#include "Model/Battle/BattleEventBase.h"
#include "Model/Buff/BuffWidgets.h"
#include "Model/Buff/EventBuffBase.h"
#include "Model/Buff/LevelBuffBase.h"
#include "Model/Buff/TemporaryBuffBase.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"
#include "support/BattleFixture.h"

namespace {

// Records what reaches its two content hooks.
class RecordingTpBuff : public TemporaryBuffBase {
public:
    std::vector<std::string> calls;
    // The all-source event carries no bullet, so this hook can get null and then logs "none". The
    // after hook takes the bullet from the attack instead, which is why one hit can log
    // "before:none" and "after:A".
    void OnBeforeAttack(BulletBase* bullet, ILife*, AttackModifyModelPtr&, AttackModelPtr&, engine::Vector3) override {
        calls.push_back("before:" + (bullet ? bullet->ItemInstanceKey : std::string("none")));
    }
    void OnAfterAttack(ILife*, AttackModelPtr attack, AttackResultModelPtr, engine::Vector3) override {
        calls.push_back("after:" + (attack->BulletSource ? attack->BulletSource->ItemInstanceKey : std::string("none")));
    }
};

// A card whose times can be told apart: the 0.1 of OnShow comes back from Init, and the 0.5 of
// OnClick reaches the pick callback.
class TestCard : public BattleEventBase {
public:
    int enters = 0;
    int clicks = 0;
    float OnShow() override { return 0.1f; }
    void OnEnter() override { ++enters; }
    void OnExit() override {}
    float OnClick() override {
        ++clicks;
        return 0.5f;
    }
    std::string GetInfo(BattleServices*) override { return ""; }
    float OnDestroySelf(bool) override { return 0.3f; }
};
ENGINE_REGISTER_COMPONENT(TestCard);

// The 1.5 of OnRun is the time after which a run event's object goes; the last test measures it.
class TestInvasion : public RandomBattleEventBase {
public:
    std::string GetName() override { return _RBEKey; }
    std::string GetInfo() override { return ""; }
    float OnRun() override { return 1.5f; }
    int EnemyBornWave() override { return 3; }
    int EnemyBornNum() override { return 2; }
};

class TestLevelBuff : public LevelBuffBase {};
class TestEventBuff : public EventBuffBase {};

class RunBuffAndEventTest : public BattleTest {
protected:
    BulletBase* Bullet(const std::string& key) {
        auto* b = engine::CreateGameObject("Bullet" + key)->AddComponent<BulletBase>();
        b->ItemInstanceKey = key;
        return b;
    }
    // One bullet hit by each of the bullets, then one attack with no bullet, through the battle's events.
    void HitWith(const std::vector<BulletBase*>& bullets, bool fromTempBuff = false, TemporaryBuffBase* maker = nullptr) {
        TestEnemy* target = SpawnEnemy(100);
        for (BulletBase* b : bullets) {
            auto attack = std::make_shared<AttackModel>();
            attack->BulletSource = b;
            // The maker counts only together with the flag; without it the attack keeps its
            // default source.
            if (fromTempBuff) attack->TPBuffSource = maker;
            auto modify = std::make_shared<AttackModifyModel>();
            // A bullet's attack raises both before-events, so a buff has to answer the one that
            // fits its type. Answering both would log two "before" entries for one hit.
            battle().OnBulletTempBuffActive.Raise(b, target, modify, attack);
            battle().OnAllSourceTempBuffActive.Raise(target, modify, attack);
            battle().OnAfterAttack.Raise(target, attack, std::make_shared<AttackResultModel>());
        }
        // With no bullet there is no bullet event to raise, so only a buff aimed at all sources
        // should log this attack.
        auto plain = std::make_shared<AttackModel>();
        if (fromTempBuff) plain->TPBuffSource = maker;
        auto modify = std::make_shared<AttackModifyModel>();
        battle().OnAllSourceTempBuffActive.Raise(target, modify, plain);
        battle().OnAfterAttack.Raise(target, plain, std::make_shared<AttackResultModel>());
    }
    RecordingTpBuff* TpBuff(TemporaryBuffTypeEnum type, const std::vector<BulletBase*>& targets) {
        auto* buff = engine::CreateGameObject("Tp")->AddComponent<RecordingTpBuff>();
        buff->Init(&battle(), 1, 0, 0);
        buff->SetTarget(type, targets);
        return buff;
    }
    static void ReleaseKey(engine::KeyCode key) {
        // Down for one frame, then up for one, so the app gets to see both the press and the
        // release.
        engine::Input::SetKey(key, true);
        engine::App::Instance().RunFrames(1);
        engine::Input::SetKey(key, false);
        engine::App::Instance().RunFrames(1);
    }
};

TEST_F(RunBuffAndEventTest, TemporaryBuffsActOnTheAttacksTheyAimAt) {
    StartBattle();
    BulletBase* a = Bullet("A");
    BulletBase* b = Bullet("B");
    BulletBase* c = Bullet("C");
    using T = TemporaryBuffTypeEnum;
    using Calls = std::vector<std::string>;
    struct Case {
        const char* name;
        T type;
        std::vector<BulletBase*> targets;
        Calls expected;
    };
    // A single aim uses the first target only, so B stays out although it is listed. The magazine
    // takes every bullet without any targets but not the attack that has none. All sources takes
    // that one too, which makes four pairs from three bullets.
    const Case cases[] = {
        {"single", T::SingleBullet, {a, b}, {"before:A", "after:A"}},
        {"multi", T::MultiBullet, {a, b}, {"before:A", "after:A", "before:B", "after:B"}},
        {"magazine", T::AllMagazine, {}, {"before:A", "after:A", "before:B", "after:B", "before:C", "after:C"}},
        {"all sources", T::AllSource, {}, {"before:none", "after:A", "before:none", "after:B", "before:none", "after:C",
                                           "before:none", "after:none"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        RecordingTpBuff* buff = TpBuff(k.type, k.targets);
        HitWith({a, b, c});
        EXPECT_EQ(buff->calls, k.expected);
        // The extra attacks a temporary buff makes trigger none, not even their maker.
        buff->calls.clear();
        HitWith({a, b, c}, true, buff);
        EXPECT_TRUE(buff->calls.empty());
        // Gone, it reacts to nothing although its object lives on for a while.
        buff->DestroySelf();
        HitWith({a, b, c});
        EXPECT_TRUE(buff->calls.empty());
        EXPECT_TRUE(buff->WaitDestroy);
    }
}

TEST_F(RunBuffAndEventTest, TemporaryBuffTargetsAndStacks) {
    StartBattle();
    // A null target is kept as an empty key, so the list still has two places.
    auto* buff = TpBuff(TemporaryBuffTypeEnum::MultiBullet, {Bullet("A"), nullptr});
    EXPECT_EQ(buff->Targets, (std::vector<std::string>{"A", ""}));
    buff->SetTarget(TemporaryBuffTypeEnum::SingleBullet, {});  // an empty aim keeps the old one
    EXPECT_EQ(buff->Targets.size(), 2u);
    // The type follows the call even though the targets were kept.
    EXPECT_EQ(buff->BuffType, TemporaryBuffTypeEnum::SingleBullet);
    buff->StackMax = 5;
    // Cut to the maximum: 10 more would pass 5, so the stack stops there.
    buff->AddStack(10);
    EXPECT_EQ(buff->Stack, 5);
    buff->AddStack(-12);
    EXPECT_EQ(buff->Stack, -7);  // no lower bound
    // Every tag of the second argument must be in the first. Random with Delay contains Delay, but
    // Random alone lacks the Delay asked for in the second check.
    EXPECT_TRUE(TemporaryBuffBase::CheckTagKey(TagKeyEnum::TagRandom | TagKeyEnum::TagDelay, TagKeyEnum::TagDelay));
    EXPECT_FALSE(TemporaryBuffBase::CheckTagKey(TagKeyEnum::TagRandom, TagKeyEnum::TagRandom | TagKeyEnum::TagDelay));
}

TEST_F(RunBuffAndEventTest, EventBuffsShowTheWaveTheyWaitForAndRestoreTheirState) {
    StartBattle();
    // Waves count from 0 and are shown from 1, so wave 2 reads "3" and wave 0 reads "1". With -1
    // there is no wave to wait for and the label is hidden.
    for (auto [wave, shown] : {std::pair{2, "3"}, std::pair{0, "1"}, std::pair{-1, ""}}) {
        auto* buff = engine::CreateGameObject("EventBuff")->AddComponent<TestEventBuff>();
        buff->Init(&battle(), wave, 1, -1);
        ASSERT_TRUE(buff->Status && buff->Status->waveCD);
        // A hidden label counts as empty whatever text it still holds.
        EXPECT_EQ(buff->Status->waveCD->gameObject()->activeSelf() ? buff->Status->waveCD->text : "", shown);
        EXPECT_FALSE(buff->BuffInstanceKey.empty());
    }
    auto* buff = engine::CreateGameObject("EventBuff")->AddComponent<TestEventBuff>();
    buff->Init(&battle(), 1, 1, 1);
    // Each number differs from the 1 given to Init and from the others, so a value that was not
    // restored or went to the wrong field shows up.
    buff->LoadData("4", "x", "", true, 6, 2, 3);
    EXPECT_EQ(buff->TargetWave, 6);
    EXPECT_EQ(buff->SpendCountdown, 2);
    EXPECT_EQ(buff->TargetRound, 3);
    EXPECT_EQ(buff->BuffTag1, "4");
    EXPECT_FALSE(buff->CanOperate());
}

// Each level of a level buff has texts of its own: the key followed by the level, and its "_Info".
TEST_F(RunBuffAndEventTest, LevelBuffTextsCarryTheLevel) {
    // The bare key has texts as well, so a lookup that forgot the level would answer "Gate"
    // instead of "Gate II".
    Local::SetBuffLocal({{"K", "Gate"}, {"K_Info", "A gate."}, {"K2", "Gate II"}, {"K2_Info", "Opens in the last wave."},
                         {"K5", "Gate V"}});
    auto* buff = engine::CreateGameObject("LB")->AddComponent<TestLevelBuff>();
    buff->buffKey = "K";
    buff->Init(nullptr, 2, nullptr);
    // -1 asks for the buff's own level, here the 2 from Init; any other number names the level
    // directly, whatever the buff has reached.
    EXPECT_EQ(buff->GetName(-1), "Gate II");
    EXPECT_EQ(buff->GetInfo(-1), "Opens in the last wave.");
    EXPECT_EQ(buff->GetName(5), "Gate V");
    EXPECT_EQ(buff->GetInfo(5), "K5_Info") << "a level without its text shows its key";
    buff->levelDatas = {{1, "one", ""}, {2, "two", "two_cn"}};
    // The row is found by its level, not by its position, and the picture is its second entry
    // here, not the third.
    EXPECT_EQ(buff->GetSprite(2), "two");
    EXPECT_EQ(buff->GetSprite(3), "Buff/K") << "a level without a picture shows the buff family's picture of the key";
}

TEST(UnlimitLevelBuffTest, GrowthIsLinearThenByOnePointEight) {
    // With a linear part of 3 levels, level 3 gives 30. Beyond it, 10 x 1.8^(level - 3) is added
    // to that 30: level 4 gives 30 + 18 = 48, level 5 gives 30 + 32.4, so 62, and level 10 gives
    // 30 + 612.2, so 642.
    const std::pair<int, int> levels[] = {{1, 10}, {2, 20}, {3, 30}, {4, 48}, {5, 62}, {6, 88}, {10, 642}};
    for (auto [level, value] : levels) EXPECT_EQ(UnlimitLevelBuffBase::Calculate(level, 10, 3), value) << level;
    // Without the third argument level 4 is still linear, 4 x 10, where the limit of 3 gave 48.
    EXPECT_EQ(UnlimitLevelBuffBase::Calculate(4, 10), 40);
    // The two forms read their second argument differently: with whole numbers it is the new
    // value, 5, while with floats it is the increase, so 1.5 and 0.25 show 1.75.
    EXPECT_EQ(UnlimitLevelBuffBase::getUpgradeColorInfo(3, 5), "3-><color=red>5</color>");
    EXPECT_EQ(UnlimitLevelBuffBase::getUpgradeColorInfo(1.5f, 0.25f), "1.5-><color=red>1.75</color>");
}

TEST_F(RunBuffAndEventTest, NumberKeysPickOnlyTheCardOfTheirPlace) {
    StartBattle();
    std::vector<std::pair<BattleEventBase*, float>> picks;
    std::vector<TestCard*> cards;
    for (int i = 0; i < 2; ++i) {
        auto* card = engine::CreateGameObject("Card")->AddComponent<TestCard>();
        // The second argument is the card's place, counted from 0, so place 0 answers key 1 and
        // place 1 answers key 2. Init hands back the time from OnShow.
        EXPECT_FLOAT_EQ(card->Init(&battle(), i, nullptr, [&](BattleEventBase* c, float d) { picks.emplace_back(c, d); }),
                        0.1f);
        cards.push_back(card);
    }
    ReleaseKey(engine::KeyCode::Alpha2);
    EXPECT_TRUE(picks.empty());  // not enabled yet
    for (auto* c : cards) c->SetCanOperate(true);
    // The keypad digit works like the one in the top row, which was tried above while the cards
    // were still disabled.
    ReleaseKey(engine::KeyCode::Keypad2);
    ASSERT_EQ(picks.size(), 1u);
    EXPECT_EQ(picks[0].first, cards[1]);
    EXPECT_FLOAT_EQ(picks[0].second, 0.5f);
    // There are two cards, so key 3 has no place to match and must not fall to another card.
    ReleaseKey(engine::KeyCode::Alpha3);
    EXPECT_EQ(picks.size(), 1u);
    EXPECT_EQ(cards[0]->clicks, 0);
}

TEST_F(RunBuffAndEventTest, APointerOnACardThatCannotOperateDoesNothing) {
    StartBattle();
    int entered = 0;
    auto* card = engine::CreateGameObject("Card")->AddComponent<TestCard>();
    // Only entering is counted, not leaving. The pick callback is null, as no click is meant to
    // get through in this test.
    card->Init(&battle(), 0, [&](BattleEventBase*, bool in) { entered += in ? 1 : 0; }, nullptr);
    engine::PointerEventData e;
    card->OnPointerEnter(e);
    card->OnPointerClick(e);
    EXPECT_EQ(card->enters, 0);
    EXPECT_EQ(card->clicks, 0);
    EXPECT_EQ(entered, 0);
    card->SetCanOperate(true);
    // The same call as before now reaches both the card's own hook and the callback, so the
    // disabled state was what held it back.
    card->OnPointerEnter(e);
    EXPECT_EQ(card->enters, 1);
    EXPECT_EQ(entered, 1);
}

TEST_F(RunBuffAndEventTest, RandomEventsHonourTheirLevelAndLeaveAfterTheirDelay) {
    StartBattle();
    auto make = [&](const std::string& key, int showLevel) {
        auto* e = engine::Resources::NewTemplate("Test/RBE" + key, key)->AddComponent<TestInvasion>();
        e->_RBEKey = key;
        e->showLevel = showLevel;
        return static_cast<RandomBattleEventBase*>(e);
    };
    std::vector<RandomBattleEventBase*> all = {make("High", 3), make("Low", 1)};
    // The pick is random, so one draw could be right by chance; 20 draws make a wrongly admitted
    // "High" very likely to appear. Its level 3 is above the 2 asked for, while "Low" with 1 fits.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(PickRandomBattleEvent(all, 2, nullptr)->RBEKey(), "Low");
    // True means that the key may be picked. It refuses "Low", and "High" already fails on its
    // level, so no candidate is left.
    auto usedLow = [](const std::string& key) { return key != "Low"; };
    EXPECT_NE(PickRandomBattleEvent(all, 2, usedLow), nullptr);  // none qualifies: any is taken
    EXPECT_EQ(PickRandomBattleEvent({}, 2, nullptr), nullptr);

    auto* run = engine::CreateGameObject("Run")->AddComponent<TestInvasion>();
    run->Init(&battle());  // an empty enemy pool invades with nothing
    EXPECT_FALSE(run->CurrentEnemy);
    auto* leave = engine::CreateGameObject("Leave")->AddComponent<TestInvasion>();
    // These references turn false once their objects are destroyed, which lets the waits below
    // notice it without touching a dead object.
    engine::Ref<engine::GameObject> runObj(run->gameObject()), leaveObj(leave->gameObject());
    const float start = engine::Time::time();
    // Both delays start here and run side by side: the first object goes at 1.5, the second at 3
    // from the same start, not 3 after the first.
    run->Run();
    leave->DestrySelf();
    EXPECT_TRUE(app().RunUntil([&] { return !runObj; }, 5));
    EXPECT_NEAR(engine::Time::time() - start, 1.5f, 0.05f);
    EXPECT_TRUE(leaveObj);
    EXPECT_TRUE(app().RunUntil([&] { return !leaveObj; }, 5));
    EXPECT_NEAR(engine::Time::time() - start, 3.f, 0.05f);
}

}  // namespace
