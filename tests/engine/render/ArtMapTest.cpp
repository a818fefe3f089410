/*
 * Checks how a sprite name is resolved to a picture file through a tab-separated mapping, and how
 * that mapping's palette and faulty lines are read. Each test writes its own mapping into the
 * temporary content folder before asking.
 */
#include <gtest/gtest.h>

#include "engine/render/ArtMap.h"
#include "engine/render/Placeholder.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

class ArtMapTest : public EngineTest {};

// A sprite name shows its own picture, else what an exact alias names, else the longest prefix's;
// a name no line covers has none.
TEST_F(ArtMapTest, ANameShowsItsPictureThroughTheMapping) {
    WriteContent("Art/Enemy/Slime.svg", "<svg/>");
    WriteContent("Art/Enemy/SlimeKing.svg", "<svg/>");
    // An empty file is enough, since the lookup yields a path and its content plays no part here.
    WriteContent("Art/UI/Back.png", "");
    WriteContent("ArtMap.tsv",
                 "# comment\n"
                 "Enemy/Slime\tslime\t#80e060\n"
                 "enemy_Slime_*\t=Enemy/Slime\n"
                 "enemy_Slime_King_*\t=Enemy/SlimeKing\n"
                 "enemy_Slime_idle9\t=UI/Back\n"
                 "hop\t=enemy_Slime_run0\n");
    const auto art = TempDir() / "content" / "Art";
    struct Case {
        const char* sprite;
        std::filesystem::path picture;  // empty: none
    };
    // "enemy_Slime_King_idle0" fits two prefixes and takes the longer. "enemy_Slime_idle9" fits a
    // prefix too, but its exact line wins. "hop" goes through enemy_Slime_run0 and the prefix to
    // Enemy/Slime. The last name would reach a real file as a path, yet has no picture.
    const Case cases[] = {
        {"Enemy/Slime", art / "Enemy/Slime.svg"},
        {"UI/Back", art / "UI/Back.png"},
        {"enemy_Slime_idle0", art / "Enemy/Slime.svg"},
        {"enemy_Slime_King_idle0", art / "Enemy/SlimeKing.svg"},
        {"enemy_Slime_idle9", art / "UI/Back.png"},
        {"hop", art / "Enemy/Slime.svg"},
        {"enemy_Bat_idle0", {}},
        {"../Art/Enemy/Slime", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(SpriteArtPath(c.sprite), c.picture) << c.sprite;
}

TEST_F(ArtMapTest, ThePaletteAndTheLinesItCannotRead) {
    WriteContent("ArtMap.tsv", "@Fire\t#f2602c\n@Ice\tblue\nBullet/X\tfireball\t@Fire\nBullet/Y\n");
    Color fire;
    ASSERT_TRUE(ArtPaletteColour("Fire", &fire));
    EXPECT_EQ(fire, Color::FromBytes(0xf2, 0x60, 0x2c));
    EXPECT_FALSE(ArtPaletteColour("Ice", nullptr)) << "a colour that is not #rrggbb is no colour";
    std::vector<std::string> errors;
    const auto lines = ReadArtMap(TempDir() / "content" / "ArtMap.tsv", &errors);
    // Four lines less two faulty ones: the palette entry counts as a line as well. Errors give the
    // file, the line number from 1 and the raw text.
    EXPECT_EQ(lines.size(), 2u);
    EXPECT_EQ(errors, (std::vector<std::string>{"ArtMap.tsv:2: @Ice\tblue", "ArtMap.tsv:4: Bullet/Y"}));
    // The mapping written anew is read anew.
    WriteContent("ArtMap.tsv", "@Fire\t#000001\n");
    ASSERT_TRUE(ArtPaletteColour("Fire", &fire));
    EXPECT_EQ(fire, Color::FromBytes(0, 0, 1));
}

}  // namespace
