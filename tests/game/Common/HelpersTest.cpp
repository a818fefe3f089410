/*
 * Exercises the helpers for sounds, shuffling, positions and fades against a running game. Sound
 * tests read the volumes recorded by the audio system, and timing matters there because closely
 * spaced sounds are damped. The random helpers are sampled many times, with limits loose enough
 * for chance. Fade tests share a small tree of images built by FadeTest and step the clock with
 * RunSeconds to look before, during and after a fade.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "Common/AnimationHelper.h"
#include "Common/SystemHelper.h"
#include "Common/TransformHelper.h"
#include "Core/GameObjectAudioHelper.h"
#include "engine/render/Renderer.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "game/Core/BackTest.h"

namespace {

using engine::Vector2;
using engine::Vector3;

class HelpersTest : public BackTest {};

// ---- sounds -------------------------------------------------------------------------------------------

TEST_F(HelpersTest, OneShotsAreDampedWhileTheyFollowCloselyAndScaledBySetting) {
    auto* owner = engine::CreateGameObject("speaker")->AddComponent<engine::AudioSource>();
    auto* clip = engine::Audio::Clip("Audio/hit");
    GameManager::Instance().Config.AudioConfig = 5;
    // Lets time pass first, so the opening sound does not count as following another one.
    RunSeconds(0.5);
    struct Step {
        double wait;
        float volume;
    };
    // Within 0.05 s of the previous sound each one is 0.1 quieter, down to 0.3; a pause resets it.
    const Step steps[] = {{0, 0.5f}, {0, 0.45f}, {0, 0.4f}, {1.0 / 60, 0.35f}, {0, 0.3f}, {0, 0.25f},
                          {0, 0.2f}, {0, 0.15f}, {0, 0.15f}, {0.1, 0.5f}};
    // The expected volume is the damping factor times the setting, 5 / 10. The second sound has
    // 0.9 x 0.5 = 0.45, the eighth reaches the floor with 0.3 x 0.5 = 0.15, and the ninth stays
    // there. After 0.1 s the factor is 1 again.
    for (const Step& s : steps) {
        RunSeconds(s.wait);
        ASSERT_EQ(GameObjectAudioHelper::PlayClipOneShot(owner, clip, true), owner);
        EXPECT_NEAR(audio().Plays().back().volume, s.volume, 1e-5);
    }
    // The form with a factor is not damped.
    for (int i = 0; i < 3; ++i) {
        GameObjectAudioHelper::PlayClipOneShot(owner, clip, 0.7f);
        // 0.7 x 0.5 = 0.35 each time, however closely the sounds follow.
        EXPECT_NEAR(audio().Plays().back().volume, 0.35f, 1e-5);
    }
}

TEST_F(HelpersTest, OneShotsPassTheLimitFirstAndAddASourceWhenMissing) {
    auto* owner = engine::CreateGameObject("quiet");
    auto* comp = owner->AddComponent<engine::Image>();
    auto* clip = engine::Audio::Clip("Audio/hit");
    MainBackManager* b = back();

    EXPECT_EQ(GameObjectAudioHelper::PlayClipOneShot(comp, nullptr), nullptr);
    EXPECT_EQ(GameObjectAudioHelper::PlayClipOneShot(nullptr, clip), nullptr);
    EXPECT_EQ(b->playAudioTimes, 2) << "refused for want of a clip or owner, yet counted";
    // A refused sound must not leave a new audio source behind on the owner.
    EXPECT_EQ(owner->GetComponent<engine::AudioSource>(), nullptr);

    engine::AudioSource* used = GameObjectAudioHelper::PlayClipOneShot(comp, clip);
    ASSERT_NE(used, nullptr);
    // The object had no source, so one was added to it and returned.
    EXPECT_EQ(used, owner->GetComponent<engine::AudioSource>());

    // Puts the counter straight at its limit, so the next request is the first one refused.
    b->playAudioTimes = b->waitAudioMax;
    const size_t before = audio().Plays().size();
    EXPECT_EQ(GameObjectAudioHelper::PlayClipOneShot(comp, clip), nullptr);
    GameObjectAudioHelper::PlayClipOneShot(comp, clip, 1.f);
    EXPECT_EQ(audio().Plays().size(), before) << "the limit refuses both forms";
}

// ---- random order -------------------------------------------------------------------------------------

TEST_F(HelpersTest, RandomOrderDropsEmptyEntriesAndShuffles) {
    int items[4] = {0, 1, 2, 3};
    std::vector<int*> list = {&items[0], nullptr, &items[1], &items[2], nullptr, &items[3]};
    const std::vector<int*> expected = {&items[0], &items[1], &items[2], &items[3]};
    std::set<std::vector<int*>> orders;
    std::set<int*> firsts;
    // Four items have 4! = 24 orders. In 200 draws a fair shuffle shows nearly all of them, so
    // asking for more than 12 leaves ample room for chance.
    for (int i = 0; i < 200; ++i) {
        auto order = SystemHelper::RandomOrder(list);
        ASSERT_EQ(order.size(), 4u);
        EXPECT_TRUE(std::is_permutation(order.begin(), order.end(), expected.begin(), expected.end()));
        orders.insert(order);
        firsts.insert(order.front());
    }
    EXPECT_EQ(firsts.size(), 4u) << "each element comes first sometimes";
    EXPECT_GT(orders.size(), 12u) << "each call draws a new order";

    // Handles to destroyed objects are empty too; plain values are never dropped.
    auto* a = engine::CreateGameObject("a");
    auto* dead = engine::CreateGameObject("dead");
    std::vector<engine::Ref<engine::GameObject>> refs = {a, dead, nullptr};
    // Destroyed only after the list was filled, so the handle in it becomes empty while the list
    // keeps its three entries.
    engine::DestroyImmediate(dead);
    auto live = SystemHelper::RandomOrder(refs);
    ASSERT_EQ(live.size(), 1u);
    EXPECT_EQ(live[0].get(), a);
    EXPECT_EQ(SystemHelper::RandomOrder(std::vector<int>{0, 0, 5}).size(), 3u);
    EXPECT_TRUE(SystemHelper::RandomOrder(std::vector<int*>{nullptr}).empty());
}

// ---- positions ----------------------------------------------------------------------------------------

TEST_F(HelpersTest, ShiftStaysWithinItsBoundsAndKeepsZ) {
    const Vector3 p{1, 2, 3};
    float minX = 99, maxX = -99;
    // Each draw of x lies in 1 +/- 0.5, while a spread of 0 leaves y exactly as it was. With 500
    // draws, missing the outer tenth at either end is practically impossible, so the two limits
    // below show that the full width is used.
    for (int i = 0; i < 500; ++i) {
        Vector3 s = TransformHelper::Shift(p, 0.5f, 0.f);
        ASSERT_GE(s.x, 0.5f);
        ASSERT_LE(s.x, 1.5f);
        ASSERT_EQ(s.y, 2.f);
        ASSERT_EQ(s.z, 3.f);
        minX = std::min(minX, s.x);
        maxX = std::max(maxX, s.x);
    }
    EXPECT_LT(minX, 0.6f);
    EXPECT_GT(maxX, 1.4f);
    Vector3 neg = TransformHelper::Shift(p, -1.f, -1.f);  // a negative spread still draws between the two
    EXPECT_LE(std::abs(neg.x - 1.f), 1.f);
}

TEST_F(HelpersTest, MiddleIsThePointPartOfTheWay) {
    struct Case {
        Vector3 a, b;
        float rate;
        Vector3 expected;
    };
    // Points that coincide, or nearly do, must give the point itself and not a result spoilt by
    // their tiny distance. The rate is not clamped: 2 lands as far beyond the second point as that
    // is from the first. In the last case 2 + 0.25 x (-2 - 2) = 1.
    const Case cases[] = {
        {{1, 2, 3}, {1, 2, 3}, 0.5f, {1, 2, 3}},
        {{1, 2, 3}, {1, 2, 3.000001f}, 0.5f, {1, 2, 3}},
        {{0, 0, 0}, {10, 0, 0}, 0.5f, {5, 0, 0}},
        {{0, 0, 0}, {10, 0, 0}, 0.f, {0, 0, 0}},
        {{0, 0, 0}, {0, 4, 3}, 1.f, {0, 4, 3}},
        {{0, 0, 0}, {10, 0, 0}, 2.f, {20, 0, 0}},
        {{2, 2, 0}, {-2, -2, 0}, 0.25f, {1, 1, 0}},
    };
    for (const Case& c : cases) {
        Vector3 m = TransformHelper::Middle(c.a, c.b, c.rate);
        EXPECT_NEAR(m.x, c.expected.x, 1e-4);
        EXPECT_NEAR(m.y, c.expected.y, 1e-4);
        EXPECT_NEAR(m.z, c.expected.z, 1e-4);
        Vector2 m2 = TransformHelper::Middle(Vector2{c.a.x, c.a.y}, Vector2{c.b.x, c.b.y}, c.rate);
        if (c.a.z == c.b.z) {
            EXPECT_NEAR(m2.x, c.expected.x, 1e-4);
            EXPECT_NEAR(m2.y, c.expected.y, 1e-4);
        }
    }
}

TEST_F(HelpersTest, AimTurnsTheRightAxisToTheTarget) {
    struct Case {
        float startRotation;
        Vector3 target;
        float expected;
    };
    // The rotation is set, not added to: starting at 45 degrees, a target straight to the right
    // ends at 0. A target at the object's own position has no direction, and the rotation stays at
    // 0.
    const Case cases[] = {
        {0, {0, 5, 0}, 90}, {0, {3, 3, 0}, 45}, {45, {1, 0, 0}, 0}, {90, {0, -2, 0}, -90}, {0, {0, 0, 0}, 0},
    };
    for (const Case& c : cases) {
        auto* go = engine::CreateGameObject("gun");
        go->transform()->setRotation(c.startRotation);
        TransformHelper::Aim(go->transform(), c.target);
        Vector3 right = go->transform()->right();
        EXPECT_NEAR(std::atan2(right.y, right.x) * engine::Mathf::Rad2Deg, c.expected, 1e-3)
            << c.target.x << "," << c.target.y;
    }
    auto* gun = engine::CreateGameObject("gun");
    auto* target = engine::CreateGameObject("target");
    gun->transform()->setPosition({1, 1, 0});
    target->transform()->setPosition({1, -4, 0});
    // The form with an object uses the direction between the two positions: (1, -4) - (1, 1) = (0,
    // -5), straight down, so the right axis has y = -1.
    TransformHelper::Aim(gun->transform(), target);
    EXPECT_NEAR(gun->transform()->right().y, -1.f, 1e-5);
}

// ---- fades --------------------------------------------------------------------------------------------

class FadeTest : public HelpersTest {
protected:
    // root (image) > a (image, inactive) > a1 (image); root > b (no graphic) > b1 (image)
    engine::GameObject* root = nullptr;
    // Filled in depth-first order: root, a, a1, b1. The tests rely on this order, both to compare
    // with SearchAllUI and to pick images by index.
    std::vector<engine::Image*> images;
    void SetUp() override {
        HelpersTest::SetUp();
        root = engine::CreateGameObject("root");
        images.push_back(root->AddComponent<engine::Image>());
        auto* a = engine::CreateGameObject("a", root->transform());
        images.push_back(a->AddComponent<engine::Image>());
        auto* a1 = engine::CreateGameObject("a1", a->transform());
        images.push_back(a1->AddComponent<engine::Image>());
        // Inactive on purpose: this branch must still be found and faded. Likewise b has no
        // graphic itself, yet the search has to go on to its child.
        a->SetActive(false);
        auto* b = engine::CreateGameObject("b", root->transform());
        auto* b1 = engine::CreateGameObject("b1", b->transform());
        images.push_back(b1->AddComponent<engine::Image>());
    }
};

TEST_F(FadeTest, SearchAllUIListsTheTreeDepthFirstAndHideAtOnceNeedsNoAction) {
    auto found = AnimationHelper::SearchAllUI(root);
    EXPECT_EQ(found, (std::vector<engine::Graphic*>(images.begin(), images.end())));
    AnimationHelper::HideAllUI(root, 0, 0, nullptr);
    for (auto* img : images) EXPECT_EQ(img->color.a, 0.f);
    int done = 0;
    AnimationHelper::ChangeAllUI(root, 0, 0.4f, 0, 5, [&] { ++done; });
    // No frame has run since the call, so with a time of 0 both the change and the action happen
    // inside it.
    EXPECT_EQ(done, 1) << "time 0 ignores the delay";
    for (auto* img : images) EXPECT_FLOAT_EQ(img->color.a, 0.4f);
}

TEST_F(FadeTest, OneTweenFadesTheTreeAfterItsDelayAndOutlivesDestroyedGraphics) {
    int done = 0;
    // Blue differs from the other channels and from 1, so a fade that touched the whole colour
    // would show at the end.
    for (auto* img : images) img->color = engine::Color(0.2f, 0.3f, 0.4f, 0.7f);
    AnimationHelper::ShowAllUI(root, 1, 0.5f, [&] { ++done; });
    // The delay lasts 0.5 s and the fade 1 s, so the looks at 0.4, 1.0 and 1.6 s fall before,
    // within and after it.
    RunSeconds(0.4);
    EXPECT_FLOAT_EQ(images[1]->color.a, 0.7f) << "untouched during the delay";
    RunSeconds(0.6);
    const float mid = images[0]->color.a;
    EXPECT_GT(mid, 0.f);
    EXPECT_LT(mid, 1.f);
    for (auto* img : images) EXPECT_FLOAT_EQ(img->color.a, mid) << "the same alpha for all";
    // Destroys b1 halfway through. The shared tween has to carry on for the others and still run
    // its action once; images[3] dangles from here on, so the loop below stops at 3.
    engine::DestroyImmediate(images[3]->gameObject());
    RunSeconds(0.6);
    EXPECT_EQ(done, 1);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(images[static_cast<size_t>(i)]->color.a, 1.f);
        EXPECT_FLOAT_EQ(images[static_cast<size_t>(i)]->color.b, 0.4f) << "only alpha changes";
    }
}

TEST_F(FadeTest, SingleGraphicAndSpriteFades) {
    auto* sprite = engine::CreateGameObject("sprite")->AddComponent<engine::SpriteRenderer>();
    int done = 0;
    AnimationHelper::Hide(sprite, 0.5f, 0, 0.25f, [&] { ++done; });
    RunSeconds(0.6);
    EXPECT_FLOAT_EQ(sprite->color.a, 0.25f);
    AnimationHelper::Show(sprite, 0.5f, 0.1f, 0.8f);
    // The delay of 0.1 s and the fade of 0.5 s are over after 0.6 s.
    RunSeconds(0.7);
    EXPECT_FLOAT_EQ(sprite->color.a, 0.8f);
    EXPECT_EQ(done, 1);

    // The real-time flag carries a fade through a paused game.
    engine::Time::SetTimeScale(0);
    AnimationHelper::Hide(images[0], 0.3f, 0, [&] { ++done; }, true);
    AnimationHelper::ChangeAlpha(images[1], 0.3f, 0, 0.2f, 0.6f, true);
    AnimationHelper::Hide(images[2], 0.3f, 0, [&] { ++done; }, false);
    RunSeconds(0.5);
    EXPECT_EQ(images[0]->color.a, 0.f);
    EXPECT_FLOAT_EQ(images[1]->color.a, 0.6f);
    // The count was 1 and only the real-time fade of images[0] adds to it; the one on images[2]
    // follows game time, which stands still.
    EXPECT_EQ(done, 2);
    // The time scale is global, and the fades below need a running clock again.
    engine::Time::SetTimeScale(1);

    // Missing targets are skipped; a destroyed one ends its fade quietly.
    AnimationHelper::Show(static_cast<engine::SpriteRenderer*>(nullptr));
    AnimationHelper::Hide(static_cast<engine::Graphic*>(nullptr), 1, 0);
    AnimationHelper::Hide(sprite, 1, 0, 0, [&] { ++done; });
    engine::DestroyImmediate(sprite->gameObject());
    // Runs beyond the fade's full second, so that a step on the destroyed sprite would have had
    // its chance to fail.
    RunSeconds(1.2);
}

TEST_F(FadeTest, HeightAndClearChildren) {
    int done = 0;
    AnimationHelper::Height(root, 2.f, 0.5f, 0.2f, [&] { ++done; });
    // The growth of 0.5 s and the delay of 0.2 s end after 0.7 s, so the first look falls within
    // the growth and the second, at 0.8 s, after it.
    RunSeconds(0.5);
    EXPECT_GT(root->transform()->localScale().y, 1.f);
    RunSeconds(0.3);
    EXPECT_FLOAT_EQ(root->transform()->localScale().y, 2.f);
    EXPECT_EQ(done, 1);

    AnimationHelper::ClearChildren(root->transform());
    // The count is taken after a frame, so it does not depend on the children vanishing within the
    // call itself.
    app().RunFrames(1);
    EXPECT_EQ(root->transform()->childCount(), 0);
    EXPECT_TRUE(root->IsAlive());
}

}  // namespace
