/*
 * Fills and drives a card for one RemainsBase, either as a passive hover card or as a choice the
 * player can pick. Init binds the card to its item, writes icon, title and description, and hands
 * the element badges to showOrder or showCount depending on the item's derived type. Clicks and
 * number keys both end in selected(), which passes the card to the callback given to Init. The
 * shared canOperate flag gates hovering and selecting: ShowAnim clears it and sets it again once
 * the fade-in ends, while selected() and DestroySelf clear it.
 */
#include "Battle/UI/RemainsInfoScript.h"
#include "Battle/UI/Shown.h"

#include "Battle/Manager/BattleManager.h"
#include "Common/AnimationHelper.h"
#include "Common/GameRandom.h"
#include "Core/GameManager.h"
#include "Core/GameObjectAudioHelper.h"
#include "Core/KeywordCards.h"
#include "Core/MainBackHelper.h"
#include "Core/MainBackManager.h"
#include "Model/Item/BulletBase.h"
#include "Model/Item/OrderRemainsBase.h"
#include "engine/audio/Audio.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

ENGINE_REGISTER_COMPONENT(RemainsInfoScript);

void RemainsInfoScript::Fields(engine::FieldVisitor& v) {
    v("back", back);
    v("icon", icon);
    v("title", title);
    v("info", info);
    v("part1", part1);
    v("part2", part2);
    v("part3", part3);
    v("line1", line1);
    v("line2", line2);
    v("num1", num1);
    v("num2", num2);
    v("num3", num3);
    // The sprite set visits its own fields through the same visitor, so its entries sit beside the
    // card's.
    elementSprites.Fields(v);
    v("arrow", arrow);
    v("selectAnim", selectAnim);
    v("enterInfoClip", enterInfoClip);
    v("learn3SubPos", learn3SubPos);
    v("shortKey", shortKey);
    v("shortKeyIcon", shortKeyIcon);
}

// Fire stands in for an element outside the eight.
std::string RemainsInfoScript::getSpriteByElement(ElementTypeEnum element) const {
    const std::string* name = elementSprites.Find(element);
    return name ? *name : elementSprites.fire;
}

void RemainsInfoScript::Init(BattleManager* battle, RemainsBase* remains, RemainsInfoTypeEnum infoType,
                             SelectCallback selectAction) {
    // The highlights are switched off before anything else, so they are hidden even when Init
    // returns early for a null item.
    SetShown(shortKey.get(), false);
    if (selectAnim) selectAnim->SetActive(false);
    SetShown(arrow.get(), false);
    Remains = remains;
    battle_ = battle;
    InfoType = infoType;
    SelectAction = std::move(selectAction);
    // Without an item the card keeps the texts, sprites and badges it already had; only the
    // bindings above have changed.
    if (!remains) return;
    remains->InfoInit();

    const std::string cnIcon =
        GameManager::Instance().ChineseVersion() ? remains->GetCNIcon() : std::string{};
    // An empty Chinese icon name, whether from another language or from an item without one, falls
    // back to the ordinary icon.
    if (icon) icon->sprite = cnIcon.empty() ? remains->Icon() : cnIcon;

    if (title) title->text = remains->GetName();
    const bool hover = infoType != RemainsInfoTypeEnum::SelectRemains;
    // A hover card never takes the pointer from what it describes.
    if (hover) DisableCardRayCast(gameObject());
    if (info) {
        const std::string description = remains->GetInfo(false);
        MainBackManager* mainBack = MainBackHelper::GetMainBack();
        // With no main back present the description is shown as it came, without keyword
        // processing.
        info->text =
            mainBack ? mainBack->ModifyKeyword(GroupKey, description, hover, nullptr, false) : description;
    }

    // The order type is tested first, and an item of neither type leaves the badge parts
    // untouched.
    if (auto* order = dynamic_cast<OrderRemainsBase*>(remains)) {
        engine::Log::Info("order");
        showOrder(order->ActiveGroups());
    } else if (auto* count = dynamic_cast<NumberRemainsBase*>(remains)) {
        showCount(battle, count->ActiveGroups());
    }
}

void RemainsInfoScript::showOrder(const std::vector<ElementTypeEnum>& order) {
    // Order badges carry no counts, so the number texts are hidden whatever the size of the order.
    for (engine::Text* num : {num1.get(), num2.get(), num3.get()}) SetShown(num, false);
    // An order badge outside the lane's elements shows the first element's picture.
    auto badge = [this](engine::Image* part, ElementTypeEnum element) {
        if (!part) return;
        SetShown(part, true);
        // The range test relies on the enum keeping the lane's elements contiguous from Fire to
        // Mud.
        const bool known = element >= ElementTypeEnum::Fire && element <= ElementTypeEnum::Mud;
        part->sprite = known ? getSpriteByElement(element) : elementSprites.fire;
    };
    // One element sits alone in part2; two use part2 and part3 with line2 left between them; three
    // fill the parts from left to right in order. Any other size, including empty, hides every
    // part and line.
    switch (order.size()) {
        case 1:
            for (engine::Image* hidden : {part1.get(), part3.get(), line1.get(), line2.get()})
                SetShown(hidden, false);
            badge(part2.get(), order[0]);
            break;
        case 2:
            SetShown(part1.get(), false);
            SetShown(line1.get(), false);
            badge(part2.get(), order[0]);
            badge(part3.get(), order[1]);
            break;
        case 3:
            badge(part1.get(), order[0]);
            badge(part2.get(), order[1]);
            badge(part3.get(), order[2]);
            break;
        default:
            for (engine::Image* hidden : {part1.get(), part2.get(), part3.get(), line1.get(), line2.get()})
                SetShown(hidden, false);
    }
}

void RemainsInfoScript::showCount(BattleManager* battle,
                                  const std::vector<NumberRemainsBase::NumberRemainModel>& groups) {
    SetShown(line1.get(), false);
    SetShown(line2.get(), false);
    auto badge = [this](engine::Image* part, ElementTypeEnum element) {
        if (!part) return;
        SetShown(part, true);
        part->sprite = getSpriteByElement(element);
    };
    // Two groups take part1 and part2 here, whereas showOrder puts a pair in part2 and part3. Each
    // number text must go with the part of the same number, so a change to one needs the same
    // change to the other.
    switch (groups.size()) {
        case 1:
            SetShown(part1.get(), false);
            SetShown(part3.get(), false);
            badge(part2.get(), groups[0].ElementType);
            setText(battle, num2.get(), groups[0]);
            break;
        case 2:
            badge(part1.get(), groups[0].ElementType);
            badge(part2.get(), groups[1].ElementType);
            SetShown(part3.get(), false);
            setText(battle, num1.get(), groups[0]);
            setText(battle, num2.get(), groups[1]);
            break;
        case 3:
            badge(part1.get(), groups[0].ElementType);
            badge(part2.get(), groups[1].ElementType);
            badge(part3.get(), groups[2].ElementType);
            setText(battle, num1.get(), groups[0]);
            setText(battle, num2.get(), groups[1]);
            setText(battle, num3.get(), groups[2]);
            break;
        default:
            for (engine::Image* hidden : {part1.get(), part2.get(), part3.get()}) SetShown(hidden, false);
    }
}

void RemainsInfoScript::setText(BattleManager* battle, engine::Text* text,
                                const NumberRemainsBase::NumberRemainModel& group) {
    if (!text) return;
    // Outside a battle there is no pool to count, so only the required number appears, in white.
    if (!battle) {
        text->text = std::to_string(group.ElementNumber);
        text->color = engine::Color{1, 1, 1, 1};
        return;
    }
    int have = 0;
    // Bullets marked for removal are left out, and one bullet can add more than one to the count.
    // With 3 required, two matching bullets giving 1 and 2 show "3/3" in green, while 1 and 1 show
    // "2/3" in red.
    for (const auto& bullet : battle->BulletPool())
        if (bullet && bullet->WaitRemove == BulletRemoveType::None &&
            bullet->ElementType == group.ElementType)
            have += bullet->GetNumberSealActiveTimes();
    text->text = std::to_string(have) + "/" + std::to_string(group.ElementNumber);
    text->color = have >= group.ElementNumber ? engine::Color{0, 1, 0, 1} : engine::Color{1, 0, 0, 1};
}

void RemainsInfoScript::ShowAnim() {
    canOperate = false;
    // The random delay of up to 0.2 seconds is drawn from the battle's cosmetic stream, or from
    // the global cosmetic one when the card has no battle.
    engine::Random& looks = battle_ ? battle_->Streams.Cosmetic : GameRandom::Cosmetic();
    const float delay = looks.Range(0.f, 0.2f);
    AnimationHelper::ChangeAllUI(gameObject(), 0, 0, 0, 0);
    // The fade outlives a card destroyed meanwhile, so it holds the card by handle.
    engine::Ref<RemainsInfoScript> self(this);
    AnimationHelper::ShowAllUI(gameObject(), 0.2f, delay, [self] {
        if (self) self->canOperate = true;
    });
}

// The index is zero-based and also picks the key Update listens for: 0 answers to 1, 3 to 4. An
// index without a matching sprite is still stored, but the picture stays as it was.
void RemainsInfoScript::SetSelectIndex(int index) {
    SelectIndex = index;
    if (shortKey && index >= 0 && index < static_cast<int>(shortKeyIcon.size()))
        shortKey->sprite = shortKeyIcon[index];
}

void RemainsInfoScript::OnPointerEnter(engine::PointerEventData&) {
    if (InfoType != RemainsInfoTypeEnum::SelectRemains || !canOperate) return;
    if (enterInfoClip) GameObjectAudioHelper::PlayClipOneShot(this, enterInfoClip);
    SetShown(arrow.get(), true);
    // The returned text is dropped, since the card already shows its description; the call is made
    // for the keyword display, which OnPointerExit hides under the same GroupKey.
    if (Remains)
        if (MainBackManager* mainBack = MainBackHelper::GetMainBack())
            mainBack->ModifyKeyword(GroupKey, Remains->GetInfo(true), true, nullptr, false);
    SetShown(shortKey.get(), true);
}

void RemainsInfoScript::OnPointerExit(engine::PointerEventData&) {
    // After a selection this returns early, so selected() hides the arrow itself and DestroySelf
    // hides the keywords.
    if (InfoType != RemainsInfoTypeEnum::SelectRemains || !canOperate) return;
    SetShown(arrow.get(), false);
    if (MainBackManager* mainBack = MainBackHelper::GetMainBack()) mainBack->HideKeyword(GroupKey);
    SetShown(shortKey.get(), false);
}

void RemainsInfoScript::OnPointerClick(engine::PointerEventData&) {
    selected();
}

void RemainsInfoScript::Update() {
    using engine::KeyCode;
    static constexpr KeyCode main[] = {KeyCode::Alpha1, KeyCode::Alpha2, KeyCode::Alpha3, KeyCode::Alpha4};
    static constexpr KeyCode pad[] = {KeyCode::Keypad1, KeyCode::Keypad2, KeyCode::Keypad3, KeyCode::Keypad4};
    // Both key tables have four entries, so this check also keeps the indexing below in bounds.
    if (SelectIndex < 0 || SelectIndex > 3) return;
    if (!engine::Input::GetKeyUp(main[SelectIndex]) && !engine::Input::GetKeyUp(pad[SelectIndex])) return;
    if (MainBackManager* mainBack = MainBackHelper::GetMainBack()) mainBack->HideAllInfo();
    selected();
}

void RemainsInfoScript::selected() {
    if (InfoType != RemainsInfoTypeEnum::SelectRemains || !canOperate) return;
    if (selectAnim) selectAnim->SetActive(true);
    // Cleared before the callback runs, so a second click or key press cannot select the same card
    // again.
    canOperate = false;
    SetShown(arrow.get(), false);
    if (SelectAction) SelectAction(this);
}

// Input is shut off first, so a card that is fading out can no longer be picked. The object is
// destroyed at once only if both times are zero or less; a hideTime of 0.2 with no delay still
// goes through the fade.
void RemainsInfoScript::DestroySelf(float hideTime, float delayTime, bool) {
    canOperate = false;
    if (MainBackManager* mainBack = MainBackHelper::GetMainBack()) mainBack->HideKeyword(GroupKey);
    if (hideTime <= 0 && delayTime <= 0) {
        engine::Destroy(gameObject());
        return;
    }
    // The object may be destroyed by something else before the fade ends, so the callback checks
    // this handle first.
    engine::Ref<engine::GameObject> self(gameObject());
    AnimationHelper::HideAllUI(gameObject(), hideTime, delayTime, [self] {
        if (self) engine::Destroy(self.get());
    });
}
