// Hover cards: at most one of each kind open at a time.
#include "Battle/Component/BattleUIManager.h"

#include "Battle/Manager/BattleManager.h"
#include "Battle/UI/BulletInfoScript.h"
#include "Model/Item/BulletBase.h"
#include "Model/Item/UsableItemBase.h"
#include "engine/core/Fields.h"

void BattleUIManager::cardFields(engine::FieldVisitor& v) {
    v("uiCanvas", uiCanvas);
    v("bulletInfoPrefab", bulletInfoPrefab);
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

void BattleUIManager::clearInfo() {
    if (ShownBulletInfo) ShownBulletInfo->DestroySelf(0, 0);
}

void BattleUIManager::HideBulletInfo() {
    if (ShownBulletInfo && ShownBulletInfo->Bullet) ShownBulletInfo->DestroySelf(0, 0);
    ShownBulletInfo = nullptr;
}
