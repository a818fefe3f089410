/*
 * Brings the run set-up, the bullet offer and the relic offer into a state that can be
 * photographed. Each function first changes the shared GameManager, text or battle state that its
 * screen shows, and then opens the screen. The two offers need a battle that is already running,
 * while the run set-up loads the game by itself.
 */
#include "sdl/ScreenshotScenes.h"

#include <memory>

#include "Battle/Component/BattleUIManager.h"
#include "Battle/CoreDataSeam.h"
#include "Battle/Manager/BattleManager.h"
#include "Core/GameManager.h"
#include "Data/Local.h"
#include "Model/Item/ItemDataModel.h"
#include "Data/UserData.h"
#include "Menu/SelectPlayerScript.h"
#include "Core/StandInRun.h"
#include "Model/Item/BulletBase.h"
#include "Model/Item/RemainsBase.h"
#include "engine/core/App.h"
#include "engine/resources/Resources.h"
#include "sdl/GoldenPicture.h"

// Null means that the prefab has no SelectPlayerScript or that the screen did not become operable
// within its one second limit.
SelectPlayerScript* OpenRunSetUp(engine::App& app, const std::string& shown) {
    StandInRun::EnsureGameLoaded();
    GameManager& gm = GameManager::Instance();
    gm.MainVersion = 1.6f;
    gm.GameProcess = UserData::getDefaultGameProcess();
    // An empty name keeps the character that the default progress selects.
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
    // The handler empties the list first, so the offer holds exactly the given templates in their
    // order. It holds its own copy of the paths because it can run after this function has
    // returned.
    battle.OnChangeBulletSelectPool.AddDetached([templates](BulletList& list) {
        list.clear();
        for (const std::string& path : templates) list.push_back(engine::Resources::Load<BulletBase>(path));
    });
    BattleUIManager::Of(battle)->ShowSelectChessDialog([](BulletBase*, std::vector<EnchantDataModel>) {},
                                                  ItemQualityEnum::None);
}

void DealTestRelics(engine::App& app, BattleManager& battle, bool simplifiedChinese) {
    const bool cn = simplifiedChinese;
    // The texts are set before the dialog opens; each relic has its name under its key and its
    // description under the key with _Info.
    Local::SetRemainsLocal({{"TestFireSeal", cn ? "余烬印记" : "Ember Seal"},
                            {"TestFireSeal_Info", cn ? "池中有3颗火焰子弹时，每颗火焰子弹多造成2点伤害。"
                                                     : "With 3 fire bullets in the pool, each fire bullet deals 2 more damage."},
                            {"TestFireIceSeal", cn ? "蒸汽印记" : "Steam Seal"},
                            {"TestFireIceSeal_Info", cn ? "有2颗火焰和2颗冰霜子弹时，每回合第一颗子弹发射两次。"
                                                        : "With 2 fire and 2 ice bullets, the first bullet of each round fires twice."},
                            {"TestOrderSeal", cn ? "先火后冰" : "Frost After Flame"},
                            {"TestOrderSeal_Info", cn ? "紧随火焰子弹发射的冰霜子弹会冻结目标。"
                                                      : "An ice bullet fired right after a fire bullet freezes its target."}});
    auto items = std::make_shared<ItemDataModel>();
    std::vector<RemainsBase*> relics;
    for (const char* key : {"TestFireSeal", "TestFireIceSeal", "TestOrderSeal"})
        relics.push_back(engine::Resources::Load<RemainsBase>(std::string("Item/Remains/") + key));
    items->RemainsList(ItemDataModel::RemainsRefs(relics.begin(), relics.end()));
    // The item data is replaced as a whole, so the offer finds these three relics and no others in
    // its list.
    GameManager::Instance().ItemData = items;
    battle.AddDeleteTimes(3);
    BattleUIManager::Of(battle)->ShowSelectRemainsDialog([] {});
    app.RunFrames(30);
    // A negative ShownLearnSub means that no tip is open, so there is nothing to close. The frame
    // after it lets the closing take effect.
    if (BattleUIManager::Of(battle)->ShownLearnSub >= 0) BattleUIManager::Of(battle)->CloseLearnSub();
    app.RunFrames(1);
}
