/*
 * Checks the lookups shared across the game: element colours, hit flash sprites and effect
 * templates. The tests write the content files they need into the scratch folder first, because
 * the getters read them on demand and then keep what they found. CoreDataTest supplies the folders
 * and the clean state in between.
 */
#include "Common/Global.h"

#include <gtest/gtest.h>

#include "game/Common/CoreDataTest.h"

namespace {

class GlobalTest : public CoreDataTest {};

TEST_F(GlobalTest, ElementColoursAndTheirTexts) {
    using E = ElementTypeEnum;
    const engine::Color white = engine::Color::FromBytes(255, 255, 255, 255);
    EXPECT_EQ(Global::GetBulletColor(E::Light), white);
    EXPECT_EQ(Global::GetBulletColor(E::Physical), white);
    EXPECT_EQ(Global::GetBulletColor(E::Other), white);
    EXPECT_EQ(Global::GetBulletColor(E::Fire), engine::Color::FromBytes(255, 232, 128));
    EXPECT_EQ(Global::GetBulletTrailColor(E::Chaos), engine::Color::FromBytes(255, 0, 42));
    EXPECT_EQ(Global::GetBulletLightColor(E::Heart), engine::Color::FromBytes(255, 0, 0));
}

// Badges, frames, hit numbers, ranking rows and rich text take their element colour from the one
// palette of the art mapping; an element it leaves out is white (black in rich text).
TEST_F(GlobalTest, ElementColoursComeFromTheArtMappingsPalette) {
    using E = ElementTypeEnum;
    // Rows starting with @ name the palette's colours, while the last row is an ordinary art entry
    // that refers to one. As bytes, #bb5266 is 187, 82, 102 and #F2602C is 242, 96, 44.
    WriteFile(ContentDir() / "ArtMap.tsv", "@Heart\t#bb5266\n@Mud\t#cdaea0\n@Fire\t#F2602C\nUI/Element/Fire\tflame\t@Fire\n");
    EXPECT_EQ(Global::GetElementColor(E::Heart), engine::Color::FromBytes(187, 82, 102));
    EXPECT_EQ(Global::GetElementColor(E::Fire), engine::Color::FromBytes(242, 96, 44));
    EXPECT_EQ(Global::GetElementColor(E::Ice), engine::Color::White()) << "not in the palette";
    EXPECT_EQ(Global::GetElementColorStr(E::Mud), "#cdaea0");
    // The text comes out in lower case although the mapping spells this colour in capitals.
    EXPECT_EQ(Global::GetElementColorStr(E::Fire), "#f2602c");
    EXPECT_EQ(Global::GetElementColorStr(E::Heart), "#000000");
    EXPECT_EQ(Global::GetElementColorStr(static_cast<E>(-1)), "#000000");
    EXPECT_EQ(Global::GetElementColorStr(E::None), "#FFFFFF");
}

TEST_F(GlobalTest, HitFlashVariantIsFixedAtTheFirstHitOfEachKind) {
    for (int variant = 1; variant <= 3; ++variant)
        for (const char* kind : {"Ice", "IceCrit"}) {
            const auto dir = ContentDir() / "Art" / "Effect" / "HitEffect" / kind / std::to_string(variant);
            for (const char* frame : {"a.png", "b.png"}) WriteFile(dir / frame, "");
        }
    // Copies the list, so that the later calls are compared with the first answer itself and not
    // with whatever the getter holds by then.
    const auto first = *Global::GetHitEffectSprites(ElementTypeEnum::Ice, false);
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0].rfind("Effect/HitEffect/Ice/", 0), 0u) << first[0];
    // Were one of the three variants drawn anew on each call, twenty equal answers in a row would
    // be next to impossible.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(*Global::GetHitEffectSprites(ElementTypeEnum::Ice, false), first);
    const auto crit = *Global::GetHitEffectSprites(ElementTypeEnum::Ice, true);
    ASSERT_EQ(crit.size(), 2u);
    EXPECT_EQ(crit[0].rfind("Effect/HitEffect/IceCrit/", 0), 0u) << crit[0];
    // No folder was written for this element: the result is an empty list, not a null pointer.
    EXPECT_TRUE(Global::GetHitEffectSprites(ElementTypeEnum::Mud, false)->empty());
}

TEST_F(GlobalTest, TemplateGettersAreNullUntilTheirTemplatesExistAndThenCached) {
    // Asking too early must not fix the answer: the null is not remembered, and the same getter
    // finds the template once its file exists.
    EXPECT_EQ(Global::Pre_HealEffect(), nullptr);
    WriteContent("Resources/Effect/Common/HealEffect.json", "{}");
    engine::GameObject* heal = Global::Pre_HealEffect();
    ASSERT_NE(heal, nullptr);
    EXPECT_EQ(Global::Pre_HealEffect(), heal);
    EXPECT_TRUE(Global::Pre_RBEList().empty());
}

}  // namespace
