/*
 * Checks that the engine's own sprites, images and lights accept tweens of alpha, colour and
 * intensity, by running past each tween's end and reading the components' fields.
 */
#include <gtest/gtest.h>

#include "engine/render/Renderer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "support/EngineTest.h"

using namespace engine;

class TweenableTest : public EngineTest {};

TEST_F(TweenableTest, AlphaTreeFadesSpritesAndGraphicsButNotGroups) {
    GameObject* root = CreateGameObject("root");
    auto* group = root->AddComponent<CanvasGroup>();
    auto* sprite = CreateGameObject("s", root->transform())->AddComponent<SpriteRenderer>();
    auto* image = CreateGameObject("i", root->transform())->AddComponent<Image>();
    Tween::AlphaTree(root, 0.f, 0.5f);
    // The fade needs 30 frames; the extra ones let it finish. A faded group would multiply with
    // its children: at half time 0.5 * 0.5 would show 0.25.
    app().RunFrames(40);
    EXPECT_FLOAT_EQ(sprite->color.a, 0.f);
    EXPECT_FLOAT_EQ(image->color.a, 0.f);
    EXPECT_FLOAT_EQ(group->alpha, 1.f) << "the group would square the fade";
}

TEST_F(TweenableTest, LightIntensityAndSpriteColour) {
    auto* light = CreateGameObject("l")->AddComponent<Light2D>();
    auto* sprite = CreateGameObject("s")->AddComponent<SpriteRenderer>();
    Tween::Intensity(light, 3.f, 0.25f);
    Tween::Color(sprite, Color{1, 0, 0, 1}, 0.25f);
    app().RunFrames(30);
    EXPECT_FLOAT_EQ(light->intensity, 3.f);
    EXPECT_EQ(sprite->color, (Color{1, 0, 0, 1}));
}
