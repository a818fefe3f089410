/*
 * Photographs two dialogs of a running battle, each with the pointer resting on a card. SetUp
 * opens one offscreen backend for the fixture and loads bullets and keywords under the Steam
 * channel; each test then adds its talent, starts the battle, opens its dialog, waits until it
 * accepts input, hovers a card and hands over to Shoot. Talents and channel are set before
 * StartBattle, so the battle begins with them in place.
 */
#include <gtest/gtest.h>

#include "Battle/Component/BattleUIManager.h"
#include "Battle/CoreDataSeam.h"
#include "Battle/Manager/BattleManager.h"
#include "Battle/UI/TimeGateScripts.h"
#include "Battle/UI/TripUpgradeScript.h"
#include "Core/GameManager.h"
#include "Model/Enchant/EnchantBase.h"
#include "Model/Item/BulletBase.h"
#include "engine/input/Input.h"
#include "engine/resources/Resources.h"
#include "engine/sdl/Backend.h"
#include "sdl/GoldenPicture.h"
#include "support/BattleFixture.h"
#include "support/BattleScene.h"

namespace {
// The desktop edition's time gate and enchant choice on the shipped battle, settled.
class DesktopDialogsScreenshotTest : public ShippedBattleTest {
protected:
    void SetUp() override {
        ShippedBattleTest::SetUp();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use
        // backend_ without checking it again.
        ASSERT_TRUE(backend_.OpenOffscreen(640, 360, &err_)) << err_;
        MakeScreenshotCamera(engine::Color::FromBytes(20, 24, 40));
        GameManager& gm = GameManager::Instance();
        gm.GameChannel = GameChannelEnum::Steam;
        gm.LoadBullet();
        gm.loadKeyword();
    }
    void Shoot(const std::string& name) {
        backend_.DrawFrame();
        backend_.Present();
        CompareWithGolden(backend_, name, TempDir());
    }
    engine::sdl::Backend backend_;
    std::string err_;
};

// Three bullets with their arrival waves, the pointer over the middle card showing its full label.
TEST_F(DesktopDialogsScreenshotTest, TheTimeGateWithACardHovered) {
    GameManager::Instance().GameProcess.PlayerTalents.push_back({13, true});
    GameManager::Instance().GameProcess.GameCrystal = 120;
    StartBattle();
    ASSERT_TRUE(RunToOperate());
    BattleCoreSeam::SaveLearnSub(1);
    BattleUIManager::Of(battle())->OpenTimeGate([] {});
    auto* gate = engine::FindObjectOfType<TimeGateScript>();
    ASSERT_TRUE(gate);
    // The gate is still operating while it opens; hovering waits until that ends and a further 30
    // frames have passed.
    ASSERT_TRUE(app().RunUntil([gate] { return !gate->isOperating; }, 2));
    app().RunFrames(30);
    // Index 1 is read next, so at least two cards must exist; with three it is the middle one.
    ASSERT_GE(gate->InfoList.size(), 2u);
    HoverAtMiddle(gate->InfoList[1].get());
    app().RunFrames(5);
    Shoot("desktop_time_gate");
}

// A merge of three fire bullets: the two enchants offered, the left one hovered with its key.
TEST_F(DesktopDialogsScreenshotTest, TheEnchantChoiceWithACardHovered) {
    GameManager::Instance().GameProcess.PlayerTalents.push_back({15, true});
    StartBattle({.bullets = NoPool(), .deleteTimes = 2});
    ASSERT_TRUE(RunToOperate());
    BattleCoreSeam::SaveLearnSub(1);
    const std::string path = "Bullet/Normal/FireBullet";
    // Two copies in the pool plus the one picked from the offer make the three that merge.
    // LoadPool takes the path without the Item/ prefix that Resources::Load is given.
    LoadPool({path, path});
    BulletBase* offered = engine::Resources::Load<BulletBase>("Item/" + path);
    ASSERT_TRUE(offered);
    // Replaces whatever was drawn for the offer, so the first card is surely the matching fire
    // bullet. It has to be attached before the dialog asks for its list.
    battle().OnChangeBulletSelectPool.AddDetached([offered](BulletList& list) {
        list = {offered, engine::Resources::Load<BulletBase>("Item/Bullet/Normal/IceCrystal"),
                engine::Resources::Load<BulletBase>("Item/Bullet/Normal/FireRing")};
    });
    battle().ActiveDialogWithBag(true);
    BattleUIManager::Of(battle())->ShowSelectChessDialog([](BulletBase*, std::vector<EnchantDataModel>) {}, ItemQualityEnum::None);
    app().RunFrames(30);
    // Key 1 picks the first card. It is held for one whole frame so that the dialog's update can
    // see it, then released so it cannot act on the next dialog.
    engine::Input::SetKey(engine::KeyCode::Alpha1, true);
    app().RunFrames(1);
    engine::Input::SetKey(engine::KeyCode::Alpha1, false);
    // The enchant dialog appears only after the pick, so it is looked up anew on each try and may
    // be null at first.
    ASSERT_TRUE(app().RunUntil([] {
        auto* d = engine::FindObjectOfType<TripUpgradeScript>();
        return d && d->canOperate;
    }, 3));
    app().RunFrames(40);
    auto* choice = engine::FindObjectOfType<TripUpgradeScript>();
    ASSERT_TRUE(choice && choice->left);
    // The picture shows shipped enchants only: the fixtures' test enchants share the folder.
    std::erase_if(choice->EnchantPrefabs, [](const auto& e) { return !e || e->enchantKey.rfind("Test", 0) == 0; });
    // Deals the choice again from the filtered prefabs; the left card is therefore checked and
    // fetched again afterwards.
    choice->loadData(true);
    app().RunFrames(40);
    ASSERT_TRUE(choice->left);
    HoverAtMiddle(choice->left.get());
    app().RunFrames(5);
    Shoot("desktop_enchant_choice");
}
}  // namespace
