#include "Battle/Component/BattleUIManager.h"

#include <algorithm>

#include "Battle/Component/BattlegroundManager.h"
#include "Battle/UI/BulletShowScript.h"
#include "Common/Global.h"
#include "Battle/Manager/BattleManager.h"
#include "Battle/UI/BulletInfoScript.h"
#include "Battle/UI/RankManagerScript.h"
#include "Effect/FromTemplate.h"
#include "Model/Buff/BuffBase.h"
#include "Model/Item/BulletBase.h"
#include "Model/Item/RemainsBase.h"
#include "Model/Item/UsableItemBase.h"
#include "Model/Life/EnemyBase.h"
#include "Model/Life/PetBase.h"
#include "Model/Life/PlayerBase.h"
#include "engine/resources/Resources.h"
#include "engine/core/Fields.h"
#include "engine/core/Registry.h"
#include "engine/resources/Resources.h"

void BattleUIManager::Fields(engine::FieldVisitor& v) {
    v("btnBulletBag", btnBulletBag);
    v("uiCanvas", uiCanvas);
    v("bulletInfoPrefab", bulletInfoPrefab);
    v("LeftBorderSide", LeftBorderSide);
    v("RightBorderSide", RightBorderSide);
    v("EventBuffPos", EventBuffPos);
    v("WaveProgressTip4Pos", WaveProgressTip4Pos);
    v("LastRoundIconPos", LastRoundIconPos);
    v("bulletShowPrefab", bulletShowPrefab);
    v("bulletPos", bulletPos);
    v("bulletContainer", bulletContainer);
    v("rankManager", rankManager);
    v("dmgShowPrefab", DmgShows.dmgShowPrefab);
    v("dmgShowContainer", DmgShows.dmgShowContainer);
    v("healShowPrefab", healShowPrefab);
    v("battleCanvas", battleCanvas);
}

namespace {
constexpr int kSlotsPerRow = 6;
constexpr float kSlotSpacing = 1.2f;
}  // namespace

void BattleUIManager::ensureSlots() {
    engine::Transform* parent = uiCanvas ? uiCanvas->transform() : transform();
    if (!bulletContainer) bulletContainer = engine::CreateGameObject("BulletContainer", parent);
    if (!bulletPos.empty()) return;
    for (int i = 0; i < Global::Param_MagazineLenth; ++i) {
        engine::GameObject* anchor = engine::CreateGameObject("BulletPos" + std::to_string(i), parent);
        const float x = static_cast<float>(i % kSlotsPerRow) * kSlotSpacing;
        const float y = i >= kSlotsPerRow ? -kSlotSpacing : 0.f;
        anchor->transform()->setLocalPosition({x, y, 0});
        bulletPos.emplace_back(anchor);
    }
}

engine::GameObject* BattleUIManager::GetMagazineSlot(int index) {
    ensureSlots();
    if (index < 0 || index >= static_cast<int>(bulletPos.size())) return nullptr;
    return bulletPos[static_cast<size_t>(index)].get();
}

BulletShowScript* BattleUIManager::makeBulletShow(BulletBase* bulletTemplate, int index) {
    ensureSlots();
    if (!bulletShowPrefab) bulletShowPrefab = engine::Resources::Load<engine::GameObject>("Battle/UI/BulletShow");
    BulletShowScript* view = BulletShowScript::Create(bulletShowPrefab.get(), bulletContainer->transform());
    view->transform()->setLocalScale({1, 1, 1});
    if (bulletTemplate)
        view->Init(bulletTemplate->icon, index, bulletTemplate->CurrentCountDown, bulletTemplate->GetCountdownTarget(),
                   bulletTemplate->UpgradeLevel);
    else
        view->Init("", index, -1, BulletRelativeEnum::None, 0);
    return view;
}

engine::GameObject* BattleUIManager::GetBulletShow(BulletBase* bulletTemplate, int index) {
    engine::GameObject* anchor = GetMagazineSlot(index);
    if (!anchor) return nullptr;
    BulletShowScript* view = makeBulletShow(bulletTemplate, index);
    view->transform()->setPosition(anchor->transform()->position());
    return view->gameObject();
}

engine::GameObject* BattleUIManager::GetHiddenBulletShow(BulletBase* bulletTemplate) {
    BulletShowScript* view = makeBulletShow(bulletTemplate, BulletShowScript::kHiddenIndex);
    view->transform()->setLocalScale({0, 0, 0});
    view->transform()->setPosition({0, 0, 0});
    return view->gameObject();
}

void BattleUIManager::ResetBulletContainer() {
    if (!bulletContainer) return;
    for (BulletShowScript* view : BulletShows()) engine::DestroyImmediate(view->gameObject());
}

std::vector<BulletShowScript*> BattleUIManager::BulletShows() const {
    std::vector<BulletShowScript*> views;
    if (!bulletContainer) return views;
    for (engine::Transform* child : bulletContainer->transform()->children())
        if (auto* view = child->gameObject()->GetComponent<BulletShowScript>()) views.push_back(view);
    return views;
}

void BattleUIManager::Init(BattleManager* battle) {
    battle_ = battle;
    if (!DmgShows.dmgShowPrefab) DmgShows.dmgShowPrefab = engine::Resources::Load<engine::GameObject>("Battle/UI/DmgShow");
    if (!healShowPrefab) healShowPrefab = engine::Resources::Load<engine::GameObject>("Battle/UI/HealShow");
    if (!rankManager)
        rankManager = FromTemplateOrBare<RankManagerScript>(engine::Resources::Load<engine::GameObject>("Battle/UI/RankPanel"),
                                                            "RankPanel", transform());
    rankManager->Init(battle);
}

void BattleUIManager::startCombat() {
    if (!rankManager) return;
    rankManager->Reset();
    rankManager->StartCount();
    CurrentRoundRank();
}

const RoundRankModel& BattleUIManager::CurrentRoundRank() {
    if (!rankManager) return RoundRank;
    const RankManagerScript& panel = *rankManager;
    RoundRank.RoundSum = static_cast<int>(std::min<int64_t>(panel.allDmg, INT32_MAX));
    RoundRank.ElementRows.clear();
    for (const auto& [element, row] : panel.RoundRank())
        if (row) RoundRank.ElementRows[element] = row->currentDmg;
    RoundRank.SourceRows.clear();
    for (const ItemRankModel* row : panel.SourceRows())
        RoundRank.SourceRows[row->InstanceKey] = static_cast<int>(std::min<int64_t>(row->Damage, INT32_MAX));
    SingleMaxDmgInRound = static_cast<int>(std::min<int64_t>(panel.SingleMaxDmgInRound(), INT32_MAX));
    return RoundRank;
}

void BattleUIManager::ShowPlayerHeal(int amount, bool isHeal) {
    if (battle_) ShowHeal(battle_->CurrentPlayer(), amount, isHeal);
}

void BattleUIManager::ShowHeal(ILife* life, int amount, bool isHeal) {
    ShowHealNumber(healShowPrefab.get(), battleCanvas.get(), life, amount, isHeal);
}

void BattleUIManager::CanOperate(bool isCanOperate, bool isStartCombat) {
    ControlsEnabled = isCanOperate;
    if (isStartCombat) StartButtonRunning = !isCanOperate;
}

void BattleUIManager::ShowDmg(ILife* target, const AttackModelPtr& attackModel, const AttackResultModelPtr& result) {
    if (!target || !result) return;
    if (dynamic_cast<EnemyBase*>(target) && attackModel) {
        if (rankManager) {
            rankManager->AddDmg(*attackModel, *result);
            CurrentRoundRank();
        }
    }
    DmgShows.Show(this, target, *result);
}

void BattleUIManager::ShowLearnSub(int index, float, float, std::function<void()> closeAction) {
    ShownLearnSub = index;
    learnClose_ = std::move(closeAction);
}

void BattleUIManager::CloseLearnSub() {
    ShownLearnSub = -1;
    auto close = std::move(learnClose_);
    learnClose_ = nullptr;
    if (close) close();
}

void BattleUIManager::ShowSelectRemainsDialog(std::function<void()> finish) {
    if (finish) finish();
}

bool BattleUIManager::playerOperating() const {
    return battle_ && battle_->CurrentStep == Step::PlayerOperate && !battle_->runningDialog;
}

void BattleUIManager::ShowInfoCard(ActionTypeEnum actionType, engine::Component* owner) {
    if (actionType == ActionTypeEnum::PointEnter) ShownInfo = owner;
    else if (actionType == ActionTypeEnum::PointExit && ShownInfo.get() == owner) ShownInfo = nullptr;
}

void BattleUIManager::PointEnterBullet(bool isEnter, BulletBase* bulletInstance) {
    if (!playerOperating()) return;
    ShowInfoCard(isEnter ? ActionTypeEnum::PointEnter : ActionTypeEnum::PointExit, bulletInstance);
    ShowBulletInfo(isEnter, bulletInstance);
}

void BattleUIManager::ShowBulletInfo(bool show, BulletBase* bullet) {
    if (!bullet) return;
    if (show) {
        if (ShownBulletInfo) ShownBulletInfo->DestroySelf(0, 0);
        ShownBulletInfo = nullptr;
        if (!bulletInfoPrefab) return;
        BulletInfoScript* card =
            engine::Instantiate(bulletInfoPrefab.get(), uiCanvas ? uiCanvas->transform() : nullptr);
        if (!card) return;
        card->Init(bullet, BulletInfoScript::BulletInfoTypeEnum::ShowBulletInBattle);
        ShownBulletInfo = card;
        return;
    }
    if (ShownBulletInfo && ShownBulletInfo->Bullet &&
        ShownBulletInfo->Bullet->ItemInstanceKey == bullet->ItemInstanceKey) {
        ShownBulletInfo->DestroySelf(0, 0);
        ShownBulletInfo = nullptr;
    }
}

void BattleUIManager::PointEnterUsableItem(ActionTypeEnum actionType, UsableItemBase* item) {
    if (playerOperating()) ShowInfoCard(actionType, item);
}

void BattleUIManager::OpenChooseBulletDialog(std::function<float(int)> callback, const std::string& msg) {
    if (!battle_ || !battle_->CanMainOperate() || battle_->DeleteTimes() < 1) return;
    ChooseBulletDialogMsg = msg;
    if (callback) callback(-1);
}

void BattlegroundManager::Fields(engine::FieldVisitor& v) {
    v("PlayerInitXPos", PlayerInitXPos);
    v("PlayerStartXPos", PlayerStartXPos);
    v("EnemyStartXPos", EnemyStartXPos);
}

ENGINE_REGISTER_COMPONENT(BattleUIManager);
ENGINE_REGISTER_COMPONENT(BattlegroundManager);
