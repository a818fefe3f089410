/*
 * Checks what battle content leans on: falling back from an empty buff field to a key,
 * subscriptions that end with their buff, and tables that turn rows into numbers and text. Two
 * small helper classes make the inherited calls reachable, one counting the events it hears and
 * one asking for a fallback buff. The buff tests start a battle and call Init before they listen.
 * Lookups that must succeed but don't report an error and still return, so the tests collect the
 * messages with TakeErrors and compare them word for word.
 */
#include <gtest/gtest.h>

#include "Common/CodeNames.h"
#include "Model/ContentTable.h"
#include "engine/core/Registry.h"
#include "support/BattleFixture.h"

namespace {
// A buff that counts the attacks it hears of, on the battle and on one life.
class ListeningBuff : public BuffBase {
public:
    int Heard = 0;
    // The first subscription hears attacks on anyone, the second only damage to the given life. A
    // hit on that life therefore counts twice and a hit on another once.
    void ListenTo(ILife* life) {
        Listen(&BattleManager::OnBeforeAttack, &ListeningBuff::beforeAttack);
        Listen(life, &ILife::OnLocalBeforeDamage, &ListeningBuff::localBeforeDamage);
    }

private:
    // The two events hand over their models in opposite order, so the handlers' parameters can't
    // be swapped.
    void beforeAttack(ILife*, AttackModifyModelPtr&, AttackModelPtr&) { ++Heard; }
    void localBeforeDamage(AttackModelPtr&, AttackModifyModelPtr&) { ++Heard; }
};

class BattleContentTest : public BattleTest {};

// Content that asks for a buff by the key written in code when its field names none.
class FallbackAsker : public BattleContent {
public:
    engine::Ref<BuffBase> buff;
    BuffBase* Ask(const NamedInCode& key) const { return BuffOr(buff, key); }
};
ENGINE_REGISTER_COMPONENT(FallbackAsker);

TEST_F(BattleContentTest, ABuffFallenBackOnByAKeyWithoutATemplateIsAnErrorNamingTheClassAndKey) {
    auto& bm = StartBattle();
    auto* asker = engine::CreateGameObject("asker")->AddComponent<FallbackAsker>();
    asker->BATTLE_MANAGER = &bm;
    asker->buff = LoadTemplate<BuffBase>("Buff/TestBuffA");
    EXPECT_EQ(asker->Ask(CodeName("Burn")), asker->buff.get()) << "the field comes first";
    // With the field empty only the key is left to go by. The first Ask adds no error although
    // Burn has no template, because a filled field is returned without needing the key.
    asker->buff = nullptr;
    EXPECT_EQ(asker->Ask(CodeName("Burn")), nullptr) << "the test content has no Burn";
    EXPECT_EQ(TakeErrors(), std::vector<std::string>{"FallbackAsker: no buff template of the key \"Burn\" to fall back on"});
}

TEST_F(BattleContentTest, SubscriptionsEndWhenTheBuffLeavesPlayOrGoes) {
    struct Case {
        const char* name;
        std::function<void(ListeningBuff&)> end;
        // RemoveSelf takes the buff out of play but leaves its object, while DestroyImmediate
        // takes the object too.
        bool objectLivesOn;
    };
    const std::vector<Case> cases = {
        {"removed from play", [](ListeningBuff& b) { b.RemoveSelf(); }, true},
        {"destroyed", [](ListeningBuff& b) { engine::DestroyImmediate(b.gameObject()); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& bm = StartBattle();
        auto* enemy = SpawnEnemy(100);
        // The battle may have listeners of its own, so the count is compared with this one and not
        // with zero.
        const size_t before = bm.OnBeforeAttack.Count();
        auto* buff = engine::CreateGameObject("Listening")->AddComponent<ListeningBuff>();
        // After the destroying case the raw pointer is dangling; the Ref turns false and can be
        // asked safely.
        engine::Ref<ListeningBuff> ref(buff);
        buff->Init(&bm);
        buff->ListenTo(enemy);
        EXPECT_EQ(buff->ListenerCount(), 2u);
        // This hit lands on the player, so only the battle's subscription hears it; the next lands
        // on the enemy and is heard by both, 1 + 2 = 3.
        bm.HitLife(enemy, &player(), 1, ElementTypeEnum::Physical);
        bm.HitLife(enemy, enemy, 1, ElementTypeEnum::Physical);
        EXPECT_EQ(buff->Heard, 3);  // two attacks on the battle, one on its life

        c.end(*buff);
        EXPECT_EQ(static_cast<bool>(ref), c.objectLivesOn);
        EXPECT_EQ(bm.OnBeforeAttack.Count(), before);
        EXPECT_TRUE(enemy->OnLocalBeforeDamage.Empty());
        // One more attack after the end: a subscription left behind would raise the count to 5 or
        // call into a destroyed buff.
        bm.HitLife(enemy, enemy, 1, ElementTypeEnum::Physical);
        if (ref) {
            EXPECT_EQ(ref->Heard, 3);
        }
        EndBattle();
    }
}

TEST_F(BattleContentTest, ListeningToALifeThatIsGoneDoesNothingAndDroppingAfterItIsSafe) {
    auto& bm = StartBattle();
    auto* enemy = SpawnEnemy(100);
    auto* buff = engine::CreateGameObject("Listening")->AddComponent<ListeningBuff>();
    buff->Init(&bm);
    buff->ListenTo(enemy);
    // The life goes before the buff, so RemoveSelf has to drop a subscription whose event no
    // longer exists.
    engine::DestroyImmediate(enemy->gameObject());
    buff->RemoveSelf();
    EXPECT_EQ(buff->ListenerCount(), 0u);
    buff->ListenTo(nullptr);  // the battle's event still; no life
    EXPECT_EQ(buff->ListenerCount(), 1u);
}

class ContentTableTest : public EngineTest {};

TEST_F(ContentTableTest, InfoPlaceholdersTakeTheRowsNumbersInOrder) {
    struct Case {
        const char* text;
        std::vector<std::string> values;
        const char* filled;
    };
    // An index without a value, or braces without a plain number, stay as written. Two digits are
    // read as one index: {10} takes the eleventh value, not the second followed by a 0.
    const Case cases[] = {
        {"Deals {0} damage {1} times", {"7", "2"}, "Deals 7 damage 2 times"},
        {"{1}/{0}/{1}", {"a", "b"}, "b/a/b"},
        {"No value for {2}", {"x"}, "No value for {2}"},
        {"Not a placeholder: {x} {} {-1} {0", {"x"}, "Not a placeholder: {x} {} {-1} {0"},
        {"{10} is the eleventh", {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "ten"}, "ten is the eleventh"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FillInfo(c.text, c.values), c.filled);
    }
    const ContentNumbers row{.Param = {4, 5, 6}, .Upgraded = {8, 10, 12}, .Damage = 9, .Countdown = 2,
                             .Info = {InfoValue::P2, InfoValue::Damage, InfoValue::Countdown, InfoValue::Stack}};
    // P2 is the second parameter, 5 here and 10 when upgraded. Damage and countdown are the same
    // either way, and the stack is the second argument.
    EXPECT_EQ(row.InfoValues(false, 3), (std::vector<std::string>{"5", "9", "2", "3"}));
    EXPECT_EQ(row.InfoValues(true, 0), (std::vector<std::string>{"10", "9", "2", "0"}));
}

TEST_F(ContentTableTest, AKeyWrittenTwiceIsFoundAndAMissingOneIsAnErrorNamingTheTablesFile) {
    const ContentTable<ContentNumbers> table = {
        {"A", {.Damage = 1}}, {"B", {.Damage = 2}}, {"A", {.Damage = 3}}};
    EXPECT_EQ(table.DuplicateKeys(), std::vector<std::string>{"A"});
    // The first row of a repeated key wins, so A gives 1 and not 3.
    EXPECT_EQ(table.Of("A").Damage, 1);
    // Find answers a missing key with null and no error, as the next line confirms; Of is the one
    // that reports.
    EXPECT_EQ(table.Find("C"), nullptr);
    EXPECT_TRUE(TakeErrors().empty());
    EXPECT_EQ(table.Of("C").Countdown, -1);  // still an empty row, so the caller goes on
    EXPECT_EQ(TakeErrors(), std::vector<std::string>{
                                "tests/game/Model/BattleContentTest.cpp: the content table has no row for \"C\""});
}
}  // namespace
