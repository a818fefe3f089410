#include "Battle/Component/BattleUIManager.h"

#include <algorithm>

#include "Battle/Component/BattlegroundManager.h"
#include "Battle/UI/BulletShowScript.h"
#include "Common/Global.h"
#include "Battle/Manager/BattleManager.h"
#include "Model/Buff/BuffBase.h"
#include "Model/Item/BulletBase.h"
#include "Model/Item/RemainsBase.h"
#include "Model/Item/UsableItemBase.h"
#include "Model/Life/EnemyBase.h"
#include "Model/Life/PetBase.h"
#include "engine/core/Fields.h"
#include "engine/core/Registry.h"
#include "engine/resources/Resources.h"

void BattleUIManager::Fields(engine::FieldVisitor& v) {
    v("btnBulletBag", btnBulletBag);
    v("uiCanvas", uiCanvas);
    v("LeftBorderSide", LeftBorderSide);
    v("RightBorderSide", RightBorderSide);
    v("EventBuffPos", EventBuffPos);
    v("WaveProgressTip4Pos", WaveProgressTip4Pos);
    v("LastRoundIconPos", LastRoundIconPos);
    v("bulletShowPrefab", bulletShowPrefab);
    v("bulletPos", bulletPos);
    v("bulletContainer", bulletContainer);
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

void BattleUIManager::Init(BattleManager* battle) { battle_ = battle; }

void BattleUIManager::CanOperate(bool isCanOperate, bool isStartCombat) {
    ControlsEnabled = isCanOperate;
    if (isStartCombat) StartButtonRunning = !isCanOperate;
}

void BattleUIManager::ShowDmg(ILife* target, const AttackModelPtr& attackModel, const AttackResultModelPtr& result) {
    if (!dynamic_cast<EnemyBase*>(target) || !result || !attackModel) return;
    int total = result->TotalDamage;
    if (total < 0) return;
    SingleMaxDmgInRound = std::max(SingleMaxDmgInRound, total);
    RoundRank.RoundSum += total;
    RoundRank.ElementRows[result->AttackType] += total;
    const AttackModel& a = *attackModel;
    std::string key;
    if (a.PetSource) key = a.PetSource->itemKey;
    else if (a.BuffSource) key = a.BuffSource->buffKey;
    else if (a.BulletSource) key = a.BulletSource->Template ? a.BulletSource->Template->ItemInstanceKey : a.BulletSource->ItemInstanceKey;
    else if (a.RemainsSource) key = a.RemainsSource->ItemInstanceKey;
    else return;
    RoundRank.SourceRows[key] += total;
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
    if (playerOperating())
        ShowInfoCard(isEnter ? ActionTypeEnum::PointEnter : ActionTypeEnum::PointExit, bulletInstance);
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
