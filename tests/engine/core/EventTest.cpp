/*
 * Raises events whose handlers note each call or change a shared argument, so the notes and the
 * final value show who ran and in what order. The tests cover receivers added, removed or
 * destroyed, also while a raise is under way, results returned by handlers, and entries whose
 * owner is gone or was not given. Listener is the receiver they share.
 */
#include <gtest/gtest.h>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {
struct Listener : Component {
    std::vector<std::string>* out = nullptr;
    std::string id;
    Event<int&>* ev = nullptr;
    // Notes the value before changing it, so the text shows what earlier handlers left in the
    // shared argument.
    void Add(int& x) { out->push_back(id + "+" + std::to_string(x)); x += 1; }
    void Double(int& x) { out->push_back(id + "*" + std::to_string(x)); x *= 2; }
    void RemoveSelf(int& x) { out->push_back(id + "-self"); ev->Remove(this, &Listener::RemoveSelf); (void)x; }
    int Rate(int base) { return base + static_cast<int>(id.size()); }
};
class EventTest : public EngineTest {};

// Two listeners "a" and "b" on one event, writing what they do into `out`.
class TwoListenerTest : public EventTest {
protected:
    std::vector<std::string> out;
    Listener* a = nullptr;
    Listener* b = nullptr;
    Event<int&> ev;
    void SetUp() override {
        EventTest::SetUp();
        a = CreateGameObject("a")->AddComponent<Listener>();
        b = CreateGameObject("b")->AddComponent<Listener>();
        a->out = b->out = &out;
        // Built strings, not literals: g++ 12 sees a false overlap in assigning a literal here.
        a->id = std::string("a");
        b->id = std::string("b");
        a->ev = b->ev = &ev;
    }
};
}  // namespace

TEST_F(TwoListenerTest, RaiseOrderRemovalAndSharedReferences) {
    ev.Add(a, &Listener::Add);
    ev.Add(b, &Listener::Double);
    ev.Add(a, &Listener::Add);  // twice: runs twice
    int x = 1;
    ev.Raise(x);
    EXPECT_EQ(x, 5) << "(1+1)*2+1";
    ev.Remove(a, &Listener::Add);  // removes the last equal entry only
    x = 1;
    ev.Raise(x);
    // Had the first of a's two entries gone instead, the result would be 1*2+1 = 3.
    EXPECT_EQ(x, 4) << "(1+1)*2";
    EXPECT_EQ(out, (std::vector<std::string>{"a+1", "b*2", "a+4", "a+1", "b*2"}));
}

TEST_F(TwoListenerTest, RaiseWalksTheListAsItStoodAndSkipsDestroyedReceivers) {
    ev.Add(a, &Listener::RemoveSelf);
    ev.Add(b, &Listener::Add);
    // A handler added during a raise runs from the next raise on.
    EventToken late = ev.AddDetached([&](int&) { ev.Add(b, &Listener::Double); });
    int x = 1;
    ev.Raise(x);
    EXPECT_EQ(out, (std::vector<std::string>{"a-self", "b+1"}));
    // Without this the next raise would run the lambda again and add one more entry for b,
    // destroyed by then.
    ev.Remove(late);
    out.clear();
    DestroyImmediate(b->gameObject());
    x = 1;
    ev.Raise(x);
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(x, 1);
}

TEST_F(EventTest, NestedRaiseCompletesBeforeTheOuterGoesOn) {
    Event<int&> ev;
    std::vector<int> seen;
    int depth = 0;
    ev.AddDetached([&](int& v) {
        seen.push_back(v);
        // Only the first call raises again; without the depth check the handler would call itself
        // without end. The inner raise runs both handlers (10, 110) before the outer one reaches
        // its second (101).
        if (depth++ == 0) {
            int inner = 10;
            ev.Raise(inner);
        }
    });
    ev.AddDetached([&](int& v) { seen.push_back(v + 100); });
    int v = 1;
    ev.Raise(v);
    EXPECT_EQ(seen, (std::vector<int>{1, 10, 110, 101}));
}

TEST_F(EventTest, ResultEventKeepsTheLastHandlersResult) {
    auto* a = CreateGameObject("a")->AddComponent<Listener>();
    auto* b = CreateGameObject("b")->AddComponent<Listener>();
    a->id = std::string("a");  // as in TwoListenerTest
    b->id = std::string("bbb");
    ResultEvent<int, int> ev;
    EXPECT_EQ(ev.Raise(-1, 10), -1) << "no handler: the fallback";
    ev.Add(a, &Listener::Rate);
    ev.Add(b, &Listener::Rate);
    // 11 would mean the first result was kept, 14 that one handler's result was fed to the next.
    EXPECT_EQ(ev.Raise(0, 10), 13) << "every handler gets the raiser's value; the last one counts";
}

TEST_F(EventTest, EntriesOfDestroyedOwnersAreDroppedSoTheListStaysSmall) {
    Event<int&> ev;
    int heard = 0;
    for (int i = 0; i < 100; ++i) {
        auto* l = CreateGameObject("short-lived")->AddComponent<Listener>();
        ev.Add(l, &Listener::Add);
        ev.Add([&heard](int&) { ++heard; }, l);
        DestroyImmediate(l->gameObject());
    }
    // Without dropping, 200 entries would stand here: two for each of 100 owners.
    EXPECT_LE(ev.Count(), 2u) << "only the last owner's entries wait for the next change";
    int x = 0;
    // These listeners have no output list, so an Add that still ran would write through a null
    // pointer.
    ev.Raise(x);
    EXPECT_EQ(heard, 0);
    EXPECT_EQ(x, 0);
}

TEST_F(EventTest, AFunctionEntryWithoutAnOwnerIsRefused) {
    std::vector<std::string> errors;
    int id = Log::AddListener([&](LogLevel level, const std::string& text) {
        if (level >= LogLevel::Error) errors.push_back(text);
    });
    Event<> ev;
    bool ran = false;
    // A null owner is refused, whereas AddDetached takes a function without asking for one.
    ev.Add([&ran] { ran = true; }, nullptr);
    ev.Raise();
    // The listener writes into a local vector by reference, so it must be removed before the test
    // returns.
    Log::RemoveListener(id);
    EXPECT_FALSE(ran);
    EXPECT_EQ(ev.Count(), 0u);
    EXPECT_EQ(errors.size(), 1u);
    TakeErrors();  // the refusal is logged as an error on purpose
}
