// The screens a new player meets first, with the shipped pictures, in English and Simplified
// Chinese, at the two common window sizes: a battle as a round begins, the blacksmith's bullet
// offer, the relic offer's cards, the run set-up and the main menu.
#include <gtest/gtest.h>

#include "Common/Global.h"
#include "Data/Local.h"
#include "Core/GameManager.h"
#include "Menu/MainMenuManager.h"
#include "Core/StandInRun.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "engine/sdl/Backend.h"
#include "sdl/GoldenPicture.h"
#include "sdl/ScreenshotScenes.h"
#include "support/BattleFixture.h"
#include "support/BattleScene.h"
#include "support/content/TestItems.h"

namespace {

// One language and window size; each parameterised test runs once per Look and keeps a golden
// picture for each.
struct Look {
    GameLanguage language;
    int width, height;
};

// For example, look_battle in English at 1280 x 720 gives look_battle_english_1280x720. Every
// language but English is named schinese, so a third one would need its own name here to avoid
// sharing pictures.
std::string GoldenName(const std::string& screen, const Look& look) {
    return screen + (look.language == GameLanguage::English ? "_english_" : "_schinese_") + std::to_string(look.width) +
           "x" + std::to_string(look.height);
}

// The empty screen name leaves a leading underscore, which substr(1) drops: _english_1280x720
// becomes english_1280x720. GoogleTest needs these names unique and made of letters, digits and
// underscores.
std::string LookName(const ::testing::TestParamInfo<Look>& info) {
    return GoldenName("", info.param).substr(1);
}

// Four looks over five tests make 20 golden pictures; another look adds five.
const auto kLooks = ::testing::Values(Look{GameLanguage::English, 1280, 720}, Look{GameLanguage::English, 1920, 1080},
                                      Look{GameLanguage::SChinese, 1280, 720}, Look{GameLanguage::SChinese, 1920, 1080});

// The setting changes before the clear, so texts read afterwards are in the new language.
void UseLanguage(GameLanguage language) {
    GameManager::Instance().Config.Language = language;
    Local::ClearCatch();
}

void Snap(engine::sdl::Backend& backend, const std::string& name, const std::filesystem::path& temp) {
    backend.DrawFrame();
    backend.Present();
    CompareWithGolden(backend, name, temp);
}

bool OpenWindow(engine::sdl::Backend& backend, const Look& look) {
    std::string err;
    EXPECT_TRUE(backend.OpenOffscreen(look.width, look.height, &err)) << err;
    return err.empty();
}

// WithParamInterface adds the parameter to a fixture that is already a GoogleTest test;
// TestWithParam would bring in a second test base.
class SceneLookTest : public BattleSceneTest, public ::testing::WithParamInterface<Look> {
protected:
    bool Open(engine::sdl::Backend& backend) { return OpenWindow(backend, GetParam()); }
};

class DialogLookTest : public ShippedBattleTest, public ::testing::WithParamInterface<Look> {
protected:
    // The language is chosen before the battle starts, so its texts are read in that language. A
    // false result means the window did not open or the battle never reached the player's turn,
    // and the caller's assertion stops the test.
    bool Open(engine::sdl::Backend& backend) {
        if (!OpenWindow(backend, GetParam())) return false;
        UseLanguage(GetParam().language);
        MakeScreenshotCamera(engine::Color::FromBytes(20, 24, 40));
        StartBattle();
        return RunToOperate();
    }
};

TEST_P(SceneLookTest, TheBattleAsARoundBegins) {
    engine::sdl::Backend backend;
    ASSERT_TRUE(Open(backend));
    // The game is loaded first, so the language set next is the last one written before the scene
    // opens.
    StandInRun::EnsureGameLoaded();
    UseLanguage(GetParam().language);
    OpenBattle();
    app().RunFrames(30);  // the masks and the slot views settle
    Snap(backend, GoldenName("look_battle", GetParam()), TempDir());
}

TEST_P(SceneLookTest, TheRunSetUp) {
    engine::sdl::Backend backend;
    ASSERT_TRUE(Open(backend));
    StandInRun::EnsureGameLoaded();
    UseLanguage(GetParam().language);
    ASSERT_TRUE(OpenRunSetUp(app()));
    Snap(backend, GoldenName("look_run_setup", GetParam()), TempDir());
}

TEST_P(SceneLookTest, TheMainMenu) {
    engine::sdl::Backend backend;
    ASSERT_TRUE(Open(backend));
    StandInRun::EnsureGameLoaded();
    UseLanguage(GetParam().language);
    ASSERT_TRUE(app().scenes().LoadScene(Global::Scene_Main));
    app().RunFrames(20);
    ASSERT_TRUE(engine::FindObjectOfType<MainMenuManager>());
    Snap(backend, GoldenName("look_main_menu", GetParam()), TempDir());
}

TEST_P(DialogLookTest, ABulletOffer) {
    engine::sdl::Backend backend;
    ASSERT_TRUE(Open(backend));
    // Takes one bullet each from the Normal, Epic and Rare folders, so one picture covers three
    // qualities.
    OfferBullets(battle(), {"Item/Bullet/Normal/FireBullet", "Item/Bullet/Epic/FrozenWand", "Item/Bullet/Rare/RubyRare"});
    app().RunFrames(40);
    Snap(backend, GoldenName("look_bullet_offer", GetParam()), TempDir());
}

// Relic cards of the test relics (none is shipped yet), which show shipped relics' pictures.
TEST_P(DialogLookTest, ARelicCard) {
    engine::sdl::Backend backend;
    // Stops early if the test relic's type is not registered under a name.
    ASSERT_TRUE(engine::ComponentRegistry::NameOf(typeid(TestNumberRelic)));
    ASSERT_TRUE(Open(backend));
    LoadPool({"TestBullet", "TestIceBullet"});
    // The flag selects Chinese wording for the test relics; English passes false.
    DealTestRelics(app(), battle(), GetParam().language == GameLanguage::SChinese);
    Snap(backend, GoldenName("look_relic_card", GetParam()), TempDir());
}

INSTANTIATE_TEST_SUITE_P(Looks, SceneLookTest, kLooks, LookName);
INSTANTIATE_TEST_SUITE_P(Looks, DialogLookTest, kLooks, LookName);

}  // namespace
