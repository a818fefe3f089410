/*
 * Fills one dealt relic card and takes it from a fade in, through a click, to a fade out.
 * canOperate links the steps: ShowAnim clears it and sets it again once the fade has ended, while
 * a pick or DestroySelf clears it. Init comes before ShowAnim, which takes its random stream from
 * the battle stored there.
 */
#include "Battle/UI/RemainsOfferCard.h"

#include "Battle/Manager/BattleManager.h"
#include "Common/AnimationHelper.h"
#include "Common/GameRandom.h"
#include "Common/MainBackHelper.h"
#include "Core/MainBackManager.h"
#include "Model/Item/RemainsBase.h"
#include "engine/core/Fields.h"
#include "engine/core/Registry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

ENGINE_REGISTER_COMPONENT(RemainsOfferCard);

void RemainsOfferCard::Fields(engine::FieldVisitor& v) {
    v("icon", icon);
    v("arrow", arrow);
    v("title", title);
    v("info", info);
    v("selectAnim", selectAnim);
    v("learn3SubPos", learn3SubPos);
}

void RemainsOfferCard::Init(BattleManager* battleManager, RemainsBase* remains, RemainsInfoTypeEnum infoType,
                            std::function<void(RemainsOfferCard*)> selectAction) {
    battle_ = battleManager;
    if (selectAnim) selectAnim->SetActive(false);
    if (arrow) arrow->gameObject()->SetActive(false);
    Remains = remains;
    InfoType = infoType;
    SelectAction = std::move(selectAction);
    // With no relic the texts and icon keep what they had, though the type and callback are
    // already set.
    if (!remains) return;
    remains->InfoInit();
    if (icon) icon->sprite = remains->Icon();
    if (title) title->text = remains->GetName();
    if (info) {
        MainBackManager* mainBack = MainBackHelper::GetMainBack();
        const std::string text = remains->GetInfo(false);
        info->text = mainBack ? mainBack->ModifyKeyword(GroupKey, text, false, nullptr, false) : text;
    }
}

void RemainsOfferCard::ShowAnim() {
    canOperate = false;
    // The delay comes from a Cosmetic stream, so showing a card draws nothing from the battle's
    // Game stream.
    engine::Random& rnd = battle_ ? battle_->Streams.Cosmetic : GameRandom::Cosmetic();
    AnimationHelper::ChangeAllUI(gameObject(), 0, 0, 0, 0);
    engine::Ref<RemainsOfferCard> self(this);
    AnimationHelper::ShowAllUI(gameObject(), 0.2f, rnd.Range(0.f, 0.2f), [self] {
        if (self) self->canOperate = true;
    });
}

void RemainsOfferCard::DestroySelf(float hideTime, float delayTime, bool) {
    canOperate = false;
    if (MainBackManager* mainBack = MainBackHelper::GetMainBack()) mainBack->HideKeyword(GroupKey);
    engine::GameObject* self = gameObject();
    // Both times must be zero or less for an immediate end; 0.1 and 0 still go through the fade.
    if (hideTime <= 0 && delayTime <= 0) {
        engine::Destroy(self);
        return;
    }
    engine::Ref<engine::GameObject> held(self);
    AnimationHelper::HideAllUI(self, hideTime, delayTime, [held] {
        if (held) engine::Destroy(held.get());
    });
}

void RemainsOfferCard::OnPointerClick(engine::PointerEventData&) {
    // Open info closes on a click even when the card can't be picked.
    if (MainBackManager* mainBack = MainBackHelper::GetMainBack()) mainBack->HideAllInfo();
    if (InfoType != RemainsInfoTypeEnum::SelectRemains || !canOperate) return;
    if (selectAnim) selectAnim->SetActive(true);
    // Cleared before the callback runs, so a second click can't report the same pick again.
    canOperate = false;
    if (arrow) arrow->gameObject()->SetActive(false);
    if (SelectAction) SelectAction(this);
}
