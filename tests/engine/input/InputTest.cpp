/*
 * Checks that input fed from outside becomes state that holds for whole frames. The setters and
 * Add calls of Input only record what happened; the next frame of the app turns it into what the
 * getters return. The tests therefore feed first, run one frame and look afterwards.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {
class InputTest : public EngineTest {};

// What a component polling in Update would see, frame by frame: "H" held, "D" down, "U" up.
std::string Seen(KeyCode k) {
    std::string s;
    if (Input::GetKey(k)) s += "H";
    if (Input::GetKeyDown(k)) s += "D";
    if (Input::GetKeyUp(k)) s += "U";
    return s.empty() ? "-" : s;
}
}  // namespace

TEST_F(InputTest, DownAndUpLastExactlyOneFrame) {
    struct Case {
        const char* name;
        // feed[i] runs before frame i
        std::vector<std::function<void()>> feed;
        // seen[i] is read after frame i, so it has as many entries as feed.
        std::vector<std::string> seen;
        KeyCode key = KeyCode::Space;
    };
    auto press = [] { Input::SetKey(KeyCode::Space, true); };
    auto release = [] { Input::SetKey(KeyCode::Space, false); };
    auto none = [] {};
    // A tap that starts and ends before one frame is spread over two: the first shows it held and
    // down, the second only up. Code that polls once a frame thus sees both edges.
    const std::vector<Case> cases = {
        {"press, hold, release", {press, none, none, release, none}, {"HD", "H", "H", "U", "-"}},
        {"a tap between two frames still shows", {[] { Input::SetKey(KeyCode::Space, true);
                                                        Input::SetKey(KeyCode::Space, false); }, none, none},
         {"HD", "U", "-"}},
        {"repeated presses while held are no new press", {press, press, release}, {"HD", "H", "U"}},
        {"mouse buttons are keys too", {[] { Input::SetMouseButton(0, true); }, none,
                                        [] { Input::SetMouseButton(0, false); }},
         {"HD", "H", "U"}, KeyCode::Mouse0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new App for each case, so key state from the case before does not carry over.
        App::Reset();
        std::vector<std::string> seen;
        for (auto& f : c.feed) {
            f();
            app().RunFrames(1);
            seen.push_back(Seen(c.key));
        }
        EXPECT_EQ(seen, c.seen);
    }
}

TEST_F(InputTest, MouseScrollAndTextBelongToOneFrame) {
    Input::SetMouseButton(1, true);
    Input::SetMousePosition({100, 40});
    Input::AddScroll({0, 1});
    Input::AddScroll({0, 2});
    Input::AddText("ab");
    Input::AddText("c");
    EXPECT_FALSE(Input::GetMouseButton(1)) << "fed state waits for the next frame";
    app().RunFrames(1);
    EXPECT_TRUE(Input::GetMouseButton(1));
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Mouse1));
    EXPECT_FALSE(Input::GetMouseButton(0));
    // A button that was never fed reads as not held.
    EXPECT_FALSE(Input::GetMouseButton(7));
    EXPECT_TRUE(Input::anyKeyDown());
    EXPECT_EQ(Input::mousePosition(), (Vector3{100, 40, 0}));
    // Scroll fed before one frame adds up, 1 + 2 = 3, and text is joined in the order it came.
    // Both are empty again a frame later, while the held button and the pointer persist.
    EXPECT_EQ(Input::mouseScrollDelta(), (Vector2{0, 3}));
    EXPECT_EQ(Input::inputString(), "abc");
    app().RunFrames(1);
    EXPECT_TRUE(Input::GetMouseButton(1));
    EXPECT_FALSE(Input::GetMouseButtonDown(1));
    EXPECT_FALSE(Input::anyKeyDown());
    EXPECT_EQ(Input::mousePosition(), (Vector3{100, 40, 0})) << "the pointer stays where it was";
    EXPECT_EQ(Input::mouseScrollDelta(), (Vector2{}));
    EXPECT_EQ(Input::inputString(), "");
    Input::SetMouseButton(1, false);
    app().RunFrames(1);
    EXPECT_TRUE(Input::GetMouseButtonUp(1));
}
