/*
 * Drives a JSON-described state machine and a frame-list player through simulated frames, and
 * compares the state name, sprite and received events with times worked out by hand. The fixture
 * writes the template, instantiates it and keeps its Animator and event receiver, so the tests
 * only set parameters, run frames and look. A parameter set between runs takes effect in the next
 * frame run. Timings count from the frame in which a state is entered, so changing a frame count
 * moves the checks after it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Registry.h"
#include "engine/render/Animator.h"
#include "engine/render/FramePlayer.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {
// Answers the animation events a game class would know.
class EventReceiver : public Component {
public:
    // Accepted events in call order, as "method(arg)". Tests clear it to drop events from earlier
    // steps.
    std::vector<std::string> calls;
    // False means the method is unknown here, so "nobody" in the Stun state leaves no entry. The
    // views are copied into a string because the log outlives the call.
    bool SendMessage(std::string_view method, std::string_view arg) override {
        if (method != "finishStunAnim" && method != "footstep") return false;
        calls.push_back(std::string(method) + "(" + std::string(arg) + ")");
        return true;
    }
};
// The template names this class by text, so it needs a registration to be built from JSON.
ENGINE_REGISTER_COMPONENT(EventReceiver);

// At 1/60 s frames: Idle loops two frames at 10 fps; Fire lasts 0.5 s and returns to Idle at its end;
// Walk runs while Speed > 0.1; Stun is entered from any state and calls back halfway.
const char* kAnimated = R"({
  "components": [
    {"type": "SpriteRenderer"},
    {"type": "EventReceiver"},
    {"type": "Animator", "fields": {
      "parameters": [{"name": "Fire", "type": "Trigger"}, {"name": "Stun", "type": "Trigger"},
                     {"name": "Speed", "type": "Float"}, {"name": "Dead", "type": "Bool"}],
      "states": [
        {"name": "Idle", "frames": ["idle0", "idle1"], "fps": 10, "loop": true,
         "events": [{"time": 0, "method": "footstep", "arg": "idle"}]},
        {"name": "Fire", "length": 0.5},
        {"name": "Walk", "frames": ["walk0"], "fps": 10, "loop": true},
        {"name": "Stun", "length": 1, "events": [{"time": 0.5, "method": "finishStunAnim"}, {"time": 0.6, "method": "nobody"}]},
        {"name": "Dead", "length": 1}
      ],
      "transitions": [
        {"from": "Idle", "to": "Fire", "conditions": [{"param": "Fire", "mode": "Trigger"}]},
        {"from": "Fire", "to": "Idle", "hasExitTime": true, "exitTime": 1},
        {"from": "Idle", "to": "Walk", "conditions": [{"param": "Speed", "mode": "Greater", "threshold": 0.1}]},
        {"from": "Walk", "to": "Idle", "conditions": [{"param": "Speed", "mode": "Less", "threshold": 0.1}]},
        {"from": "*", "to": "Stun", "conditions": [{"param": "Stun", "mode": "Trigger"}]},
        {"from": "*", "to": "Dead", "conditions": [{"param": "Dead", "mode": "If"}]}
      ]}}]
})";

class AnimatorTest : public EngineTest {
protected:
    // Both pointers belong to the object instantiated in SetUp; the fixture does not own them.
    Animator* anim = nullptr;
    EventReceiver* rx = nullptr;
    void SetUp() override {
        EngineTest::SetUp();
        WriteContent("Resources/Anim.json", kAnimated);
        GameObject* go = Instantiate(Resources::Load<GameObject>("Anim"));
        anim = go->GetComponent<Animator>();
        rx = go->GetComponent<EventReceiver>();
    }
    // Reads the renderer anew at each call, so it gives the sprite shown after the last frame run.
    const std::string& sprite() { return anim->GetComponent<SpriteRenderer>()->sprite; }
};
}  // namespace

TEST_F(AnimatorTest, StartsInTheDefaultStateAndLoopsFrames) {
    app().RunFrames(1);
    EXPECT_EQ(anim->currentStateName(), "Idle");
    EXPECT_EQ(sprite(), "idle0");
    // Seven frames in all are 7/60 = 0.1166 s. At 10 fps a sprite lasts 0.1 s, so index 1 shows.
    app().RunFrames(6);  // 0.1166 s
    EXPECT_EQ(sprite(), "idle1");
    app().RunFrames(6);  // 0.2166 s: wrapped
    EXPECT_EQ(sprite(), "idle0");
    // One call comes from entering Idle at time 0, the other from the wrap at 0.2 s.
    EXPECT_EQ(rx->calls, (std::vector<std::string>{"footstep(idle)", "footstep(idle)"}))
        << "a looping state calls its events every cycle, the first at entry";
}

TEST_F(AnimatorTest, TriggerIsSpentAndExitTimeReturns) {
    app().RunFrames(1);
    anim->SetTrigger("Fire");
    app().RunFrames(1);
    EXPECT_EQ(anim->currentStateName(), "Fire");
    EXPECT_FALSE(anim->GetBool("Fire")) << "the transition used the trigger up";
    // Exit time 1 means one full length, here 0.5 s or 30 frames. At 29/60 = 0.483 s Fire must
    // still hold; two more frames pass the end.
    app().RunFrames(29);  // 29/60 s into Fire
    EXPECT_EQ(anim->currentStateName(), "Fire");
    app().RunFrames(2);
    EXPECT_EQ(anim->currentStateName(), "Idle");
    // A trigger that no transition can use waits, and ResetTrigger drops it.
    anim->SetFloat("Speed", 1);
    app().RunFrames(1);
    ASSERT_EQ(anim->currentStateName(), "Walk");
    // Walk has no transition on Fire, so the trigger stays pending, and GetBool shows it.
    anim->SetTrigger("Fire");
    app().RunFrames(3);
    EXPECT_EQ(anim->currentStateName(), "Walk");
    EXPECT_TRUE(anim->GetBool("Fire"));
    // Must come before Speed drops: with Fire still pending, the second frame below could go on
    // from Idle to Fire.
    anim->ResetTrigger("Fire");
    anim->SetFloat("Speed", 0);
    app().RunFrames(2);
    EXPECT_EQ(anim->currentStateName(), "Idle");
}

TEST_F(AnimatorTest, AnyStateTransitionsAndEventsByName) {
    app().RunFrames(1);
    // Moves to Walk first, so that Stun is entered from a state other than the default one.
    anim->SetFloat("Speed", 1);
    app().RunFrames(1);
    anim->SetTrigger("Stun");
    app().RunFrames(1);
    EXPECT_EQ(anim->currentStateName(), "Stun");
    rx->calls.clear();
    // 28/60 = 0.467 s is short of the event at 0.5 s; the two frames after it reach it.
    app().RunFrames(28);
    EXPECT_TRUE(rx->calls.empty());
    app().RunFrames(2);
    EXPECT_EQ(rx->calls, (std::vector<std::string>{"finishStunAnim()"}));
    // Runs past the 1 s length and past the 0.6 s event, which the receiver refuses and so does
    // not log.
    app().RunFrames(60);
    EXPECT_EQ(rx->calls.size(), 1u) << "a state that does not loop calls its events once";
    EXPECT_EQ(anim->currentStateName(), "Stun") << "no way out without a transition";
    anim->SetBool("Dead", true);
    app().RunFrames(1);
    EXPECT_EQ(anim->currentStateName(), "Dead");
    // Dead is a Bool and stays true, so the condition still holds in these frames.
    app().RunFrames(5);
    EXPECT_EQ(anim->currentStateName(), "Dead") << "an any-state transition does not re-enter its own target";
}

TEST_F(AnimatorTest, PlayJumpsAndDisabledAnimatorStands) {
    // No frame has run yet: Play itself enters the state and sets the sprite.
    EXPECT_TRUE(anim->Play("Walk"));
    EXPECT_EQ(sprite(), "walk0") << "the first frame shows at once";
    EXPECT_FALSE(anim->Play("Nowhere"));
    anim->SetEnabled(false);
    // 0 is below the 0.1 threshold, so an enabled animator would leave Walk on the next frame.
    anim->SetFloat("Speed", 0);
    app().RunFrames(3);
    EXPECT_EQ(anim->currentStateName(), "Walk");
    anim->SetEnabled(true);
    app().RunFrames(1);
    // Idle is both the target of Walk's transition at Speed 0 and the default state a re-enabled
    // animator restarts in.
    EXPECT_EQ(anim->currentStateName(), "Idle");
    // Starts part of the way in: 0.4 + 7/60 = 0.5166 passes the event at 0.5 but not the one at
    // 0.6.
    EXPECT_TRUE(anim->Play("Stun", 0.4f));
    rx->calls.clear();
    app().RunFrames(7);  // 0.4 + 0.1166
    EXPECT_EQ(rx->calls, (std::vector<std::string>{"finishStunAnim()"}));
}

TEST_F(EngineTest, FramePlayerPlaysOnceOrLoops) {
    GameObject* go = CreateGameObject("Fx");
    auto* img = go->AddComponent<Image>();
    auto* fp = go->AddComponent<FramePlayer>();
    fp->sprites = {"a", "b", "c", "d"};
    fp->framesPerSecond = 12.5f;  // 0.08 s a frame: 0.32 s in all
    fp->loop = false;
    int finished = 0;
    fp->onFinished.AddDetached([&] { ++finished; });
    fp->Play();
    EXPECT_EQ(img->sprite, "a");
    std::vector<std::string> seen;
    // The condition doubles as a sampler. A sprite stays for about five frames, so a name is
    // stored only when it differs from the last one.
    app().RunUntil([&] {
        if (seen.empty() || seen.back() != img->sprite) seen.push_back(img->sprite);
        return !fp->isPlaying();
    }, 2);
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "b", "c", "d"}));
    // Four sprites of 0.08 s end at 0.32 s, but the end is noticed on a frame boundary, up to 1/60
    // s later.
    EXPECT_NEAR(Time::time(), 0.32, 1.0 / 60 + 1e-6);
    EXPECT_EQ(finished, 1);
    app().RunFrames(10);
    EXPECT_EQ(img->sprite, "d") << "the last frame stays";
    EXPECT_EQ(finished, 1);

    fp->loop = true;
    fp->Play();
    // 20/60 = 0.333 s is 0.013 s into the second pass. A looping player does not report a finish,
    // so the count stays 1.
    app().RunFrames(20);  // 0.33 s: one pass, back on the first frame
    EXPECT_EQ(img->sprite, "a");
    EXPECT_TRUE(fp->isPlaying());
    EXPECT_EQ(finished, 1);
}

TEST_F(AnimatorTest, SwitchedOnAgainItStartsOverFromTheDefaultState) {
    // A flash shown by switching its object on and hidden by switching it off plays anew each time.
    struct Case {
        const char* name;
        std::function<void(Animator*, bool on)> toggle;
    };
    // Both ways of switching off must behave alike. The cases share one animator, so the second
    // relies on the first having brought the parameters back to their defaults.
    const std::vector<Case> cases = {
        {"component", [](Animator* a, bool on) { a->SetEnabled(on); }},
        {"object", [](Animator* a, bool on) { a->gameObject()->SetActive(on); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        app().RunFrames(1);
        // Takes state and parameters away from their defaults, so that a restart can be told from
        // a mere resume.
        anim->SetFloat("Speed", 1);
        app().RunFrames(1);
        anim->SetBool("Dead", true);
        app().RunFrames(1);
        ASSERT_EQ(anim->currentStateName(), "Dead");
        c.toggle(anim, false);
        app().RunFrames(2);
        EXPECT_EQ(anim->currentStateName(), "Dead") << "a switched-off animator stands";
        // Drops earlier footsteps, leaving just those of the restart to be counted.
        rx->calls.clear();
        c.toggle(anim, true);
        app().RunFrames(1);
        EXPECT_EQ(anim->currentStateName(), "Idle");
        EXPECT_EQ(sprite(), "idle0");
        EXPECT_EQ(rx->calls, (std::vector<std::string>{"footstep(idle)"})) << "entry events fire again";
        EXPECT_FALSE(anim->GetBool("Dead"));
        EXPECT_EQ(anim->GetFloat("Speed"), 0.f) << "parameters are back at their defaults";
    }
}
