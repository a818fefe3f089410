#include "sdl/ScreenshotScenes.h"

#include <memory>

#include "Battle/Component/BattleUIManager.h"
#include "Battle/CoreDataSeam.h"
#include "Battle/Manager/BattleManager.h"
#include "Core/GameManager.h"
#include "Core/ItemDataModel.h"
#include "Data/UserData.h"
#include "Menu/SelectPlayerScript.h"
#include "Menu/StandInRun.h"
#include "Model/Item/BulletBase.h"
#include "Model/Item/RemainsBase.h"
#include "engine/core/App.h"
#include "engine/resources/Resources.h"
#include "sdl/GoldenPicture.h"

SelectPlayerScript* OpenRunSetUp(engine::App& app, const std::string& shown) {
    StandInRun::EnsureGameLoaded();
    GameManager& gm = GameManager::Instance();
    gm.MainVersion = 1.6f;
    gm.GameProcess = UserData::getDefaultGameProcess();
    if (!shown.empty()) gm.GameProcess.SelectPlayerKey = shown;
    MakeScreenshotCamera({0.05f, 0.04f, 0.09f, 1});
    auto* screen = engine::Instantiate(engine::Resources::LoadObject("Menu/SelectPlayer/SelectPlayer"))
                       ->GetComponent<SelectPlayerScript>();
    if (!screen) return nullptr;
    screen->Init([](MainMenuStatusEnum) {});
    if (!app.RunUntil([screen] { return screen->canOperate; }, 1)) return nullptr;
    app.RunFrames(2);
    return screen;
}

void OfferBullets(BattleManager& battle, const std::vector<std::string>& templates) {
    GameManager::Instance().LoadBullet();
    GameManager::Instance().loadKeyword();
    BattleCoreSeam::SaveLearnSub(1);
    battle.OnChangeBulletSelectPool.AddDetached([templates](BulletList& list) {
        list.clear();
        for (const std::string& path : templates) list.push_back(engine::Resources::Load<BulletBase>(path));
    });
    battle.battleUIManager->ShowSelectChessDialog([](BulletBase*, std::vector<EnchantDataModel>) {},
                                                  ItemQualityEnum::None);
}

void DealRelics(BattleManager& battle, const std::vector<RemainsBase*>& relics) {
    auto items = std::make_shared<ItemDataModel>();
    items->RemainsList(ItemDataModel::RemainsRefs(relics.begin(), relics.end()));
    GameManager::Instance().ItemData = items;
    battle.AddDeleteTimes(3);
    battle.battleUIManager->ShowSelectRemainsDialog([] {});
}
