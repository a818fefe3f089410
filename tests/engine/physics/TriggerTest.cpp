/*
 * Checks when trigger colliders report meeting and parting, to whom and in what order. Recorder
 * components write each callback as text into the fixture's log, so a test places objects, runs
 * frames or physics steps, and compares the whole sequence. The cases range from plain overlap and
 * layers to fast movement swept over a step, changes to colliders at rest, and callbacks that
 * switch off or destroy the other side. Further tests compare fixed steps with the game clock and
 * query overlaps directly. Tests built on a table of cases start each case on a new App.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {
using Log = std::vector<std::string>;

// Writes "receiver+other" on enter and "receiver-other" on exit.
struct Recorder : Component {
    // Points at the fixture's log. The callbacks use it unchecked, so it has to be set before the
    // first physics step.
    Log* log = nullptr;
    void OnTriggerEnter2D(Collider2D* o) override { log->push_back(name() + "+" + o->name()); }
    void OnTriggerExit2D(Collider2D* o) override { log->push_back(name() + "-" + o->name()); }
};

// Destroys whatever enters, at once.
struct Crusher : Component {
    // The other object is gone when this returns, while the physics step may still have events to
    // deliver.
    void OnTriggerEnter2D(Collider2D* o) override { DestroyImmediate(o->gameObject()); }
};

// A bullet's hit: the first enemy it touches ends it by switching its trigger off.
struct Enemy : Component {
    int hits = 0;
    void OnTriggerEnter2D(Collider2D* o) override {
        if (o->gameObject()->name != "bullet") return;
        ++hits;
        o->SetEnabled(false);
    }
};

class TriggerTest : public EngineTest {
public:
    Log log;
    // Makes an object with a trigger collider and a Recorder, a circle unless C names another
    // shape. The collider is switched on or off before a step has run, so with on = false it takes
    // no part until a test enables it.
    template <class C = CircleCollider2D>
    C* Make(const std::string& name, Vector2 pos, bool on = true) {
        GameObject* go = CreateGameObject(name);
        go->transform()->setPosition(pos);
        go->AddComponent<Recorder>()->log = &log;
        C* c = go->AddComponent<C>();
        c->isTrigger = true;
        c->SetEnabled(on);
        return c;
    }
    // The game's bullet: a 0.16 × 0.04 trigger box on a 0.1 mass body, pushed by an impulse of 2.3.
    GameObject* FireBullet(Vector2 from) {
        GameObject* go = CreateGameObject("bullet");
        go->layer = Layers::NameToLayer("Bullet");
        go->transform()->setPosition(from);
        go->AddComponent<Recorder>()->log = &log;
        auto* body = go->AddComponent<Rigidbody2D>();
        body->mass = 0.1f;
        // Keeps the bullet on the horizontal line it starts on.
        body->gravityScale = 0;
        auto* box = go->AddComponent<BoxCollider2D>();
        box->isTrigger = true;
        box->size = {0.16f, 0.04f};
        // An impulse changes the velocity at once by impulse / mass, 2.3 / 0.1 = 23 units a
        // second, so the mass has to be set before this call.
        body->AddForce({2.3f, 0}, ForceMode2D::Impulse);
        return go;
    }
};
}  // namespace

TEST_F(TriggerTest, SwitchingOnAndOffReportsEnterAndExitOnce) {
    struct Case {
        const char* name;
        bool areaStartsOn;
        std::function<void(CircleCollider2D* area, CircleCollider2D* life)> act;
        Log expected;
    };
    // The life is made first and so hears first. Who hears an exit depends on how the area left: a
    // collider that is switched off or moved away still hears its own, while one that is
    // destroyed, or whose object is deactivated or destroyed, does not.
    const std::vector<Case> cases = {
        {"collider switched on over a life", false, [](auto* a, auto*) { a->SetEnabled(true); },
         {"life+area", "area+life"}},
        {"object activated over a life", false,
         [](auto* a, auto*) {
             // The area starts switched off, so it is enabled first. Hiding and showing its object
             // before a step runs must still add up to a single enter.
             a->SetEnabled(true);
             a->gameObject()->SetActive(false);
             a->gameObject()->SetActive(true);
         },
         {"life+area", "area+life"}},
        {"collider switched off: both sides hear the exit", true, [](auto* a, auto*) { a->SetEnabled(false); },
         {"life-area", "area-life"}},
        {"object deactivated: only the other side", true, [](auto* a, auto*) { a->gameObject()->SetActive(false); },
         {"life-area"}},
        {"object destroyed", true, [](auto* a, auto*) { Destroy(a->gameObject()); }, {"life-area"}},
        {"collider destroyed at once", true, [](auto* a, auto*) { DestroyImmediate(a); }, {"life-area"}},
        {"life moved away", true,
         [](auto*, auto* l) { l->transform()->setPosition(Vector3{5, 0}); }, {"life-area", "area-life"}},
        {"off and on again between steps", true,
         [](auto* a, auto*) {
             // No step runs between these two calls, yet both sides hear an exit and a new enter:
             // switching off is not lost by being undone before the next step.
             a->SetEnabled(false);
             a->SetEnabled(true);
         },
         {"life-area", "area-life", "life+area", "area+life"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        App::Reset();
        log.clear();
        auto* life = Make("life", {0, 0});
        auto* area = Make("area", {0.3f, 0}, c.areaStartsOn);
        // Lets an area that starts on meet the life. Those enters are then cleared, so the log
        // holds only what act causes.
        app().RunFrames(3);
        log.clear();
        c.act(area, life);
        // Five frames, 5 / 60 s, span several steps of 1/50 s, so an event repeated on each step
        // would show as extra entries.
        app().RunFrames(5);
        EXPECT_EQ(log, c.expected);
    }
}

TEST_F(TriggerTest, SolidCollidersAndSameObjectPartsDoNotMeet) {
    auto* a = Make("a", {0, 0});
    auto* b = Make("b", {0.2f, 0});
    a->isTrigger = false;
    b->isTrigger = false;
    auto* second = a->gameObject()->AddComponent<BoxCollider2D>();
    second->isTrigger = true;
    // With b hidden, the only pair left is a's own solid circle and trigger box, which overlap.
    b->gameObject()->SetActive(false);
    app().RunFrames(3);
    EXPECT_TRUE(log.empty()) << "two parts of one object never report each other";
    b->gameObject()->SetActive(true);
    app().RunFrames(3);
    // b was made before a's box, so b hears first.
    EXPECT_EQ(log, (Log{"b+a", "a+b"})) << "only the trigger box of a meets the solid b";
}

TEST_F(TriggerTest, LayerMatrixDecidesWhoMeets) {
    const int life = Layers::NameToLayer("Life"), bullet = Layers::NameToLayer("Bullet"),
              pet = Layers::NameToLayer("Pet");
    struct Case {
        const char* name;
        int layerA, layerB;
        std::vector<std::pair<int, int>> ignored, restored;
        bool meet;
    };
    // The matrix is symmetric, so the pairs come in either order: {bullet, life} is ignored and
    // {life, bullet} restores it.
    const std::vector<Case> cases = {
        {"all layers meet by default", bullet, life, {}, {}, true},
        {"ignored pair", bullet, life, {{life, bullet}}, {}, false},
        {"another pair ignored", bullet, life, {{bullet, pet}}, {}, true},
        {"ignored and restored", bullet, life, {{bullet, life}}, {{life, bullet}}, true},
        {"a layer ignoring itself", life, life, {{life, life}}, {}, false},
        {"out of range layers are left alone", bullet, life, {{-1, 40}}, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The layer matrix has to start afresh too: "another pair ignored" would otherwise still
        // find life and bullet ignored by the case before it.
        App::Reset();
        log.clear();
        for (auto [x, y] : c.ignored) Physics2D::IgnoreLayerCollision(x, y);
        for (auto [x, y] : c.restored) Physics2D::IgnoreLayerCollision(x, y, false);
        auto* a = Make("a", {0, 0});
        auto* b = Make("b", {0.2f, 0});
        // Both layers are set before a step runs, so the pair is judged by them from the start.
        a->gameObject()->layer = c.layerA;
        b->gameObject()->layer = c.layerB;
        // Asks with the two layers swapped, which has to give the same answer.
        EXPECT_EQ(Physics2D::GetIgnoreLayerCollision(c.layerB, c.layerA), !c.meet);
        app().RunFrames(3);
        EXPECT_EQ(log, (c.meet ? Log{"a+b", "b+a"} : Log{}));
    }
}

TEST_F(TriggerTest, FastBulletCannotPassThroughAThinTrigger) {
    struct Target {
        const char* name;
        std::function<Collider2D*(TriggerTest&)> make;
    };
    const std::vector<Target> targets = {
        {"box 0.1 wide", [](TriggerTest& t) -> Collider2D* {
             auto* b = t.Make<BoxCollider2D>("wall", {0, 0});
             b->size = {0.1f, 1};
             return b;
         }},
        {"circle 0.1 across", [](TriggerTest& t) -> Collider2D* {
             // The circle sits 0.03 above the bullet's line and reaches down to 0.03 - 0.05 =
             // -0.02, so the bullet cuts it off centre.
             auto* c = t.Make("wall", {0, 0.03f});
             c->radius = 0.05f;
             return c;
         }},
        {"turned box", [](TriggerTest& t) -> Collider2D* {
             auto* b = t.Make<BoxCollider2D>("wall", {0, 0});
             b->size = {0.1f, 0.6f};
             b->transform()->setLocalRotation(30);
             return b;
         }},
    };
    // The scale changes how much game time a frame brings, not the length of a step: 1.15 / 60 is
    // about 0.019 s, just under one step of 0.02 s, while 1.8 / 60 = 0.03 s makes some frames run
    // two.
    for (float scale : {1.15f, 1.4f, 1.8f}) {
        for (const Target& target : targets) {
            SCOPED_TRACE(std::string(target.name) + " at time scale " + std::to_string(scale));
            App::Reset();
            log.clear();
            Time::SetTimeScale(scale);
            target.make(*this);
            GameObject* bullet = FireBullet({-3, 0});
            auto* body = bullet->GetComponent<Rigidbody2D>();
            EXPECT_FLOAT_EQ(body->velocity.x, 23) << "impulse 2.3 on mass 0.1";
            // One step carries the bullet further than bullet and wall are wide together.
            ASSERT_GT(23 * Physics2D::fixedTimeStep(), 0.16 + 0.1);
            // The bullet moves 23 * 0.02 = 0.46 a step, and the two widths add up to 0.26, so
            // looking only at where steps end could miss the wall. Running on to x = 3 leaves room
            // for the exits.
            app().RunUntil([&] { return body->position().x > 3; }, 2);
            EXPECT_EQ(log, (Log{"wall+bullet", "bullet+wall", "wall-bullet", "bullet-wall"}));
        }
    }
}

TEST_F(TriggerTest, SweptPathsMeetOnlyWhereTheyCross) {
    struct Case {
        const char* name;
        Vector2 bFrom, bVelocity, aFrom, aVelocity;
        bool meet;
        bool aRound = false;  // a is a circle 0.2 across instead of a box
    };
    // What counts is a's path relative to b. In the first diagonal a follows y = x - 0.5; boxes of
    // 0.2 overlap only within 0.2 on both axes, and at y = -0.2 x is already 0.3. For the circles,
    // b's corner (0.1, -0.1) lies |0.2 - 0.37| / √2, about 0.12, from the path, more than the
    // radius of 0.1; in the clipping case it is |0.2 - 0.25| / √2, about 0.035.
    const std::vector<Case> cases = {
        {"side by side at one speed", {0.5f, 0}, {20, 0}, {0, 0}, {20, 0}, false},
        {"diagonal passing a corner", {0, 0}, {}, {-1, -1.5f}, {50, 50}, false},
        {"diagonal through the middle", {0, 0}, {}, {-1, -1}, {50, 50}, true},
        {"head on, crossing within one step", {0.5f, 0}, {-30, 0}, {-0.5f, 0}, {30, 0}, true},
        {"same lane, the faster one catches up", {0.3f, 0}, {5, 0}, {-0.3f, 0}, {45, 0}, true},
        // The path crosses the box's bounds grown by the radius, but not its rounded corner.
        {"circle passing a corner", {0, 0}, {}, {-1, -1.37f}, {50, 50}, false, true},
        {"circle clipping a corner", {0, 0}, {}, {-1, -1.25f}, {50, 50}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        App::Reset();
        log.clear();
        // b is made first, so it is the first receiver in the expected log.
        for (auto [name, from, velocity] : {std::tuple{"b", c.bFrom, c.bVelocity}, std::tuple{"a", c.aFrom, c.aVelocity}}) {
            Collider2D* shape;
            // name is a const char*, so it is compared as a std::string; comparing the pointers
            // would compare addresses.
            if (c.aRound && name == std::string("a")) {
                shape = Make(name, from);
                // The cast holds because Make without a template argument creates a
                // CircleCollider2D.
                static_cast<CircleCollider2D*>(shape)->radius = 0.1f;
            } else {
                auto* box = Make<BoxCollider2D>(name, from);
                box->size = {0.2f, 0.2f};
                shape = box;
            }
            shape->gameObject()->AddComponent<Rigidbody2D>()->velocity = velocity;
        }
        app().RunFrames(6);
        EXPECT_EQ(log, (c.meet ? Log{"b+a", "a+b", "b-a", "a-b"} : Log{}));
    }
}

TEST_F(TriggerTest, BodiesMoveInFixedStepsOfScaledTime) {
    GameObject* go = CreateGameObject("body");
    auto* body = go->AddComponent<Rigidbody2D>();
    body->mass = 2;
    body->AddForce({4, 0}, ForceMode2D::Impulse);
    EXPECT_FLOAT_EQ(body->velocity.x, 2);
    Time::SetTimeScale(0);
    app().RunFrames(30);
    EXPECT_FLOAT_EQ(body->position().x, 0) << "nothing moves at time scale 0";
    Time::SetTimeScale(1);
    app().RunFrames(60);  // one second: 50 steps of 1/50 s
    // 2 units a second for one second. The tolerance is the way covered in one step, 2 * 0.02 =
    // 0.04, as the last step may not have run yet.
    EXPECT_NEAR(body->position().x, 2, 2 * Physics2D::fixedTimeStep() + 1e-4);

    body->velocity = {};
    body->AddForce({1, 0});  // a force acts over one step only
    app().RunFrames(3);
    // Force 1 on mass 2 over one step gives 1 / 2 * 0.02 = 0.01. Three frames are 0.05 s, more
    // than one step, so a force that kept acting would give a higher speed.
    EXPECT_NEAR(body->velocity.x, 1.0 / 2 * Physics2D::fixedTimeStep(), 1e-6);

    auto* kinematic = CreateGameObject("k")->AddComponent<Rigidbody2D>();
    kinematic->bodyType = RigidbodyType2D::Kinematic;
    kinematic->AddForce({5, 0}, ForceMode2D::Impulse);
    EXPECT_FLOAT_EQ(kinematic->velocity.x, 0) << "forces move dynamic bodies only";
    kinematic->velocity = {1, 0};
    auto* fixed = CreateGameObject("s")->AddComponent<Rigidbody2D>();
    fixed->bodyType = RigidbodyType2D::Static;
    fixed->velocity = {1, 0};
    app().RunFrames(30);
    // Half a second at speed 1 is about 0.5, and 0.4 leaves room for a step still due. The static
    // body stays put although it has a velocity.
    EXPECT_GT(kinematic->position().x, 0.4f);
    EXPECT_FLOAT_EQ(fixed->position().x, 0);
}

TEST_F(TriggerTest, CallbackDestroyingTheOtherColliderIsSafe) {
    auto* area = Make("area", {0, 0}, false);
    area->gameObject()->AddComponent<Crusher>();
    // The lives are 0.8 apart with radii of 0.2, so they can meet the area but not each other.
    Make("life1", {0.4f, 0})->radius = 0.2f;
    Make("life2", {-0.4f, 0})->radius = 0.2f;
    app().RunFrames(2);
    log.clear();
    // Both lives come into contact in the same step, so the first is destroyed while the enter for
    // the second is still to be delivered.
    area->SetEnabled(true);
    app().RunFrames(5);
    // Each life is reported entering, then leaving as it is destroyed; neither hears its own enter.
    EXPECT_EQ(log, (Log{"area+life1", "area-life1", "area+life2", "area-life2"}));
}

TEST_F(TriggerTest, ABulletSwitchedOffByItsFirstHitReachesNoOtherEnemy) {
    const int life = Layers::NameToLayer("Life");
    // The enemies overlap, and without this they would fill the log with reports about each other.
    Physics2D::IgnoreLayerCollision(life, life);
    // Made far to near, all three reached within one step: the nearest is made last.
    std::vector<Enemy*> enemies;
    for (int i = 0; i < 3; ++i) {
        // The centres lie at 0.04, 0.02 and 0 with a half width of 0.2, so the near edges are at
        // -0.16, -0.18 and -0.2. A bullet from the left reaches enemy2 first, although it is made
        // last.
        auto* e = Make<BoxCollider2D>("enemy" + std::to_string(i), {0.02f * (2 - i), 0});
        e->size = {0.4f, 0.4f};
        e->gameObject()->layer = life;
        enemies.push_back(e->gameObject()->AddComponent<Enemy>());
    }
    FireBullet({-2, 0});
    app().RunFrames(20);
    // The enemies behind the first may have been reached in the same step, but by the time their
    // turn comes the bullet's collider is off.
    EXPECT_EQ(enemies[0]->hits + enemies[1]->hits + enemies[2]->hits, 1);
    EXPECT_EQ(enemies[2]->hits, 1) << "the enemy the bullet reaches first is hit";
    // The bullet never heard its enter, so it hears no exit either.
    EXPECT_EQ(log, (Log{"enemy2+bullet", "enemy2-bullet"}));
}

TEST_F(TriggerTest, EntersOfOneStepComeInTheOrderOfFirstContact) {
    struct Case {
        const char* name;
        std::vector<float> wallsX;  // in the order they are made
        Log enters;                 // what the bullet hears
    };
    const std::vector<Case> cases = {
        {"made far to near", {0.2f, 0.1f, 0}, {"bullet+wall2", "bullet+wall1", "bullet+wall0"}},
        {"made near to far", {0, 0.1f, 0.2f}, {"bullet+wall0", "bullet+wall1", "bullet+wall2"}},
        {"level walls: the one made first", {0.1f, 0, 0.1f}, {"bullet+wall1", "bullet+wall0", "bullet+wall2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        App::Reset();
        log.clear();
        for (size_t i = 0; i < c.wallsX.size(); ++i) Make<BoxCollider2D>("wall" + std::to_string(i), {c.wallsX[i], 0})->size = {0.1f, 1};
        // The bullet's front starts at -2 + 0.08 = -1.92. Four steps of 0.46 bring it to -0.08,
        // short of the nearest edge at -0.05, and the fifth to 0.38, past the farthest at 0.15.
        // All contacts thus fall into one step, and only their order along the path can sort them.
        GameObject* bullet = FireBullet({-2, 0});
        // One step (0.46) carries the bullet's front over all three near edges.
        app().RunUntil([&] { return bullet->transform()->position().x > 0.2f; }, 1);
        // Keeps just the bullet's own enters; what the walls hear and all the exits are left out.
        Log heard;
        for (const std::string& e : log)
            if (e.starts_with("bullet+")) heard.push_back(e);
        EXPECT_EQ(heard, c.enters);
    }
}

TEST_F(TriggerTest, ATriggerMovedWithoutABodyIsSweptOverTheStep) {
    // Each mover crosses a wall 0.1 wide, a unit a frame, and stops beyond it.
    struct Case {
        const char* name;
        std::function<void(App& app, CircleCollider2D* mover)> act;
        Log expected;
    };
    const Log crossed{"wall+shot", "shot+wall", "wall-shot", "shot-wall"};
    const std::vector<Case> cases = {
        {"by a tween", [](App& app, CircleCollider2D* m) {
             // Six units, from -3 to 3, in the time of six frames. The other six frames let the
             // exits arrive.
             Tween::MoveX(m->gameObject(), 3, 6 * static_cast<float>(app.FixedDelta()));
             app.RunFrames(12);
         }, crossed},
        {"by its transform, frame by frame", [](App& app, CircleCollider2D* m) {
             for (int i = 0; i < 6; ++i) {
                 m->transform()->Translate({1, 0, 0});
                 app.RunFrames(1);
             }
             app.RunFrames(6);
         }, crossed},
        {"by its parent", [](App& app, CircleCollider2D* m) {
             GameObject* holder = CreateGameObject("holder");
             // The holder starts where the mover is, and SetParent keeps the world position, so
             // attaching is no movement in itself; only the tween of the holder carries the mover
             // along.
             holder->transform()->setPosition(m->transform()->position());
             m->transform()->SetParent(holder->transform());
             Tween::MoveX(holder, 3, 6 * static_cast<float>(app.FixedDelta()));
             app.RunFrames(12);
         }, crossed},
        {"switched off, moved, switched on: not swept", [](App& app, CircleCollider2D* m) {
             m->SetEnabled(false);
             // Frames run while the collider is off, so physics sees it gone before it moves.
             app.RunFrames(2);
             m->transform()->setPosition(Vector3{3, 0});
             m->SetEnabled(true);
             app.RunFrames(6);
         }, {}},
        {"hidden, moved, shown: not swept", [](App& app, CircleCollider2D* m) {
             // Here no frame runs between hiding and showing, so the collider is active at the
             // step before and at the step after, and the move must still count as a jump.
             m->gameObject()->SetActive(false);
             m->transform()->setPosition(Vector3{3, 0});
             m->gameObject()->SetActive(true);
             app.RunFrames(6);
         }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        App::Reset();
        log.clear();
        Make<BoxCollider2D>("wall", {0, 0})->size = {0.1f, 1};
        auto* shot = Make("shot", {-3, 0});
        shot->radius = 0.05f;
        // Physics has to have seen the shot at -3 before it moves.
        app().RunFrames(2);
        c.act(app(), shot);
        // Each case has to end beyond the wall; a shot that never got there would make an empty
        // log meaningless.
        EXPECT_NEAR(shot->transform()->position().x, 3, 1e-4);
        EXPECT_EQ(log, c.expected);
    }
}

TEST_F(TriggerTest, ChangesToCollidersAtRestAreNoticed) {
    const int life = Layers::NameToLayer("Life"), pet = Layers::NameToLayer("Pet");
    struct Case {
        const char* name;
        std::function<void(CircleCollider2D* a, CircleCollider2D* b)> act;
        Log expected;
    };
    // At the start the centres are 0.5 - 0.3 = 0.2 apart and the radii add up to 0.4. Shrinking
    // brings the sum down to 0.1. Scaling a by 0.1 moves its centre to 0.03, 0.47 away, with radii
    // of 0.22 together. The half turn moves it to -0.3, 0.8 away.
    const std::vector<Case> cases = {
        {"layers ignored", [&](CircleCollider2D*, CircleCollider2D*) { Physics2D::IgnoreLayerCollision(life, life); }, {"a-b", "b-a"}},
        {"moved to an ignored layer", [&](CircleCollider2D* a, CircleCollider2D*) { a->gameObject()->layer = pet; }, {"a-b", "b-a"}},
        {"both made solid", [](CircleCollider2D* a, CircleCollider2D* b) { a->isTrigger = b->isTrigger = false; }, {"a-b", "b-a"}},
        {"shrunk apart", [](CircleCollider2D* a, CircleCollider2D* b) { a->radius = b->radius = 0.05f; }, {"a-b", "b-a"}},
        {"scaled apart", [](CircleCollider2D* a, CircleCollider2D*) { a->transform()->setLocalScale({0.1f, 0.1f, 1}); }, {"a-b", "b-a"}},
        {"turned apart", [](CircleCollider2D* a, CircleCollider2D*) { a->transform()->setLocalRotation(180); }, {"a-b", "b-a"}},
        {"body no longer simulated", [](CircleCollider2D* a, CircleCollider2D*) {
             a->gameObject()->GetComponent<Rigidbody2D>()->simulated = false;
         }, {"a-b", "b-a"}},
        {"made a part of a's body", [](CircleCollider2D* a, CircleCollider2D* b) {
             // b keeps its place and still overlaps a; the pair ends because both colliders now
             // belong to the same body.
             b->transform()->SetParent(a->transform());
         }, {"a-b", "b-a"}},
        {"nothing changed", [](CircleCollider2D*, CircleCollider2D*) {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        App::Reset();
        log.clear();
        auto* a = Make("a", {0, 0});
        a->offset = {0.3f, 0};  // so that a half turn carries it away from b
        a->radius = 0.2f;
        a->gameObject()->AddComponent<Rigidbody2D>();
        auto* b = Make("b", {0.5f, 0});
        b->radius = 0.2f;
        a->gameObject()->layer = life;
        b->gameObject()->layer = life;
        // Set up in each case, so that a change of a's layer to pet is all it takes to part the
        // pair.
        Physics2D::IgnoreLayerCollision(pet, life);
        app().RunFrames(3);
        // The two have to be paired first, or the exits expected below could not occur.
        ASSERT_EQ(log, (Log{"a+b", "b+a"}));
        log.clear();
        c.act(a, b);
        app().RunFrames(3);
        EXPECT_EQ(log, c.expected);
    }
}

TEST_F(TriggerTest, PhysicsRunsOnTheSameGameTimeAsTheClock) {
    struct Case {
        const char* name;
        double frame;
        float scale;
        int frames;
    };
    const std::vector<Case> cases = {
        {"1/60 s frames at time scale 1", 1.0 / 60, 1, 60},
        {"1/15 s frames at time scale 3", 1.0 / 15, 3, 5},
        {"1/15 s frames at time scale 1.8", 1.0 / 15, 1.8f, 9},
        {"stalled frames at time scale 3", 2.0, 3, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        App::Reset();
        // Frame length and time scale are set after the Reset and before the first frame, so they
        // hold for the whole case.
        app().SetFixedDelta(c.frame);
        Time::SetTimeScale(c.scale);
        auto* body = CreateGameObject("body")->AddComponent<Rigidbody2D>();
        body->velocity = {23, 0};
        app().RunFrames(c.frames);
        // A long frame is cut before the time scale is applied, so the bound is the maximum times
        // the scale.
        EXPECT_LE(Time::deltaTime(), Time::maximumDeltaTime() * c.scale + 1e-6) << "a stall is cut short for every system";
        // Physics trails the clock by less than one step.
        const double covered = 23 * Time::timeAsDouble();
        EXPECT_LE(body->position().x, covered + 1e-3);
        EXPECT_GT(body->position().x, covered - 23 * Physics2D::fixedTimeStep() - 1e-3);
    }
}

TEST_F(TriggerTest, OverlapQueries) {
    const int life = Layers::NameToLayer("Life");
    auto* circle = Make("circle", {0, 0});
    // Scaled by 2, the radius becomes 1: the point at 0.9 is inside and the one at 1.1 outside.
    circle->radius = 0.5f;
    circle->transform()->setLocalScale({2, 1, 1});  // radius grows with the larger scale
    auto* box = Make<BoxCollider2D>("box", {3, 0});
    box->size = {2, 0.2f};
    box->offset = {0, 0.5f};
    // The turn takes the offset (0, 0.5) to (-0.5, 0), so the box is centred at (2.5, 0) and spans
    // x from 2.4 to 2.6 and y from -1 to 1.
    box->transform()->setLocalRotation(90);  // long side up, offset to the left
    box->gameObject()->layer = life;
    // Lies at the centre of the circle, so the query at the origin would list it if switched-off
    // colliders counted.
    auto* off = Make("off", {0, 0}, false);
    (void)off;

    EXPECT_EQ(Physics2D::OverlapPoint({0.9f, 0}), circle);
    EXPECT_EQ(Physics2D::OverlapPoint({1.1f, 0}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({2.5f, 0.9f}), box);
    EXPECT_EQ(Physics2D::OverlapPoint({3.0f, 0.9f}), nullptr) << "the offset turns with the box";
    // The mask has a bit for each layer; this one leaves out life, the layer of the box.
    EXPECT_EQ(Physics2D::OverlapPoint({2.5f, 0.9f}, ~(1 << life)), nullptr);
    EXPECT_EQ(Physics2D::OverlapPointAll({0, 0}), (std::vector<Collider2D*>{circle}))
        << "switched-off colliders are not found";
    // The query reaches from 0.45 to 2.55 along x, so it touches the circle, which ends at 1, and
    // the box, which begins at 2.4.
    EXPECT_EQ(Physics2D::OverlapCircleAll({1.5f, 0}, 1.05f), (std::vector<Collider2D*>{circle, box}));
    EXPECT_EQ(Physics2D::OverlapCircleAll({1.5f, 0}, 1.05f, 1 << life), (std::vector<Collider2D*>{box}));
    EXPECT_TRUE(Physics2D::OverlapCircleAll({1.75f, 2}, 0.1f).empty());
}

// In a crowd of overlapping triggers (more pairs a collider than a short walk covers), one that
// goes or is switched off parts from each of the others once, and the rest stay paired.
TEST_F(TriggerTest, OneLeavingACrowdPartsFromEachOtherOnce) {
    std::vector<CircleCollider2D*> crowd;
    // The centres span only 0.11, so each circle overlaps all the others: 12 * 11 / 2 = 66 pairs.
    for (int i = 0; i < 12; ++i) crowd.push_back(Make("c" + std::to_string(i), {0.01f * static_cast<float>(i), 0}));
    PhysicsSystem* physics = App::Instance().Get<PhysicsSystem>();
    // Steps are made by hand here, so each count is read after exactly one step.
    physics->Step(0.02);
    ASSERT_EQ(physics->contactCount(), 66u);
    log.clear();
    // c5 is destroyed while c9 is still on, so c9 hears it go before being switched off itself.
    DestroyImmediate(crowd[5]->gameObject());
    crowd[9]->SetEnabled(false);
    physics->Step(0.02);
    auto count = [&](const std::string& s) { return std::count(log.begin(), log.end(), s); };
    for (int i = 0; i < 12; ++i) {
        if (i == 5 || i == 9) continue;
        const std::string me = "c" + std::to_string(i);
        EXPECT_EQ(count(me + "-c5"), 1) << me;
        EXPECT_EQ(count(me + "-c9"), 1) << me;
        // Parting must not be followed by a new enter with either of the two that left.
        EXPECT_EQ(count(me + "+c9") + count(me + "+c5"), 0) << me;
    }
    EXPECT_EQ(count("c9-c5"), 1) << "the one switched off later heard the first one go";
    // Ten colliders are left: 10 * 9 / 2 = 45 pairs.
    EXPECT_EQ(physics->contactCount(), 45u);
    log.clear();
    crowd[9]->SetEnabled(true);
    physics->Step(0.02);
    // c9 pairs again with the ten others, 45 + 10 = 55, and each new pair is heard by both sides,
    // which makes 20 entries.
    EXPECT_EQ(physics->contactCount(), 55u);
    EXPECT_EQ(log.size(), 20u) << "c9 and each of the ten others hear one enter";
}
