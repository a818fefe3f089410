/*
 * Lists the saved battles, shows the selected one in detail and stores collection marks. Init
 * fades the panel in and builds the rows, whose callbacks lead to selectRecord and setCollection.
 * Leaving runs through backMenu, which fades out, calls FinishAction and destroys the panel.
 */
#include "Menu/BattleSaveManager.h"

#include <algorithm>

#include "Common/AnimationHelper.h"
#include "Core/GameManager.h"
#include "Data/UserData.h"
#include "Menu/MenuFade.h"
#include "engine/core/Fields.h"
#include "engine/core/Registry.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"

void BattleSaveManager::Fields(engine::FieldVisitor& v) {
    v("mask", mask);
    v("back", back);
    v("recordPrefab", recordPrefab);
    v("recordContainer", recordContainer);
    detail.Fields(v);
    v("btnBack", btnBack);
}

void BattleSaveManager::Init(std::function<void()> finishAction) {
    if (btnBack) {
        engine::Ref<BattleSaveManager> self(this);
        MenuFade::In(btnBack->gameObject(), kFade, [self] {
            // Connected only after the fade, so a click during the opening does not start the way
            // back.
            if (self && self->btnBack) self->btnBack->onClick.Add([s = self.get()] { s->backMenu(); }, self.get());
        });
    }
    if (mask) AnimationHelper::ChangeAlpha(mask.get(), kFade, 0, 0, mask->color.a);
    if (back) {
        const engine::Vector3 scale = back->transform()->localScale();
        back->transform()->setLocalScale({scale.x, 0, scale.z});
        engine::Tween::ScaleY(back->gameObject(), scale.x, kFade);
    }
    FinishAction = std::move(finishAction);
    // Must come before the first row is selected, or it would hide the details just shown; without
    // records the texts stay hidden.
    detail.HideTexts();
    loadSaveRecords();
    if (!records.empty()) records.front()->Select(true);
}

void BattleSaveManager::OnDestroy() {
    detail.cards.CloseAll();
    MenuPanel::OnDestroy();
}

void BattleSaveManager::loadSaveRecords() {
    records = BuildRecordRows(
        recordPrefab.get(), recordContainer.get(), this, [this](BattleSaveShowScript* r) { selectRecord(r); },
        [this](BattleSaveShowScript* r, bool isSet) { setCollection(r, isSet); }, BattleSaveShowScript::ShowTypeEnum::BattleSave);
}

void BattleSaveManager::selectRecord(BattleSaveShowScript* sender) {
    for (const auto& row : records)
        if (row && row.get() != sender) row->Select(false);
    if (sender && sender->HasModel) detail.Show(sender->Model, this);
}

void BattleSaveManager::setCollection(BattleSaveShowScript* sender, bool isSet) {
    if (!sender) return;
    // A copy, because loadSaveRecords replaces the rows and the sender may be gone when its id is
    // needed to select the new row.
    const std::string id = sender->Model.RecordID;
    GameManager& gm = GameManager::Instance();
    for (BattleSingleSaveModel& record : gm.BattleSave.Records)
        if (record.RecordID == id) record.Collectioned = isSet;
    UserData::SaveBattleSave(gm.BattleSave);
    loadSaveRecords();
    for (const auto& row : records)
        if (row && row->Model.RecordID == id) row->Select(true);
}

void BattleSaveManager::backMenu() {
    // A second click during the fade would otherwise call FinishAction twice.
    if (leaving) return;
    leaving = true;
    detail.cards.CloseAll();
    engine::Ref<BattleSaveManager> self(this);
    MenuFade::Out(gameObject(), kFade, [self] {
        if (!self) return;
        // Called before Destroy, as the callback is stored in the panel itself.
        if (self->FinishAction) self->FinishAction();
        engine::Destroy(self->gameObject());
    });
}

ENGINE_REGISTER_COMPONENT(BattleSaveManager);
