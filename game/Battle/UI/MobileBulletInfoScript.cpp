/*
 * Runs one bullet card of the choice dialogs, from fade-in through selection to removal. Init
 * stores the dialog's callbacks and starts the frame animation, ShowAnim opens the card for input
 * when its fade ends, and DestroySelf closes it again. Click toggles Selected, drives the tooltips
 * through the back object and reports to the dialog through SelectAction. EnchantDatas holds
 * enchant templates with their stacks, while Enchants holds the objects shown, which for offered
 * entries are private copies that are destroyed with the card. canOperate, onTripUpgrade and the
 * card's mode decide whether a click counts.
 */
#include "Battle/UI/MobileBulletInfoScript.h"
#include "Battle/UI/Shown.h"

#include <algorithm>

#include "Battle/Manager/BattleManager.h"
#include "Common/AnimationHelper.h"
#include "Common/GameRandom.h"
#include "Common/Global.h"
#include "Core/GameObjectAudioHelper.h"
#include "Core/MainBackHelper.h"
#include "Core/MainBackManager.h"
#include "Model/Enchant/EnchantBase.h"
#include "Model/Item/BulletBase.h"
#include "engine/core/Fields.h"
#include "engine/core/Registry.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

ENGINE_REGISTER_COMPONENT(MobileBulletInfoScript);

namespace {
const std::string& KeyOf(const EnchantBase* enchant) {
    static const std::string none;
    return enchant ? enchant->enchantKey : none;
}
}  // namespace

void MobileBulletInfoScript::Fields(engine::FieldVisitor& v) {
    BulletInfoScript::Fields(v);
    v("qualityAninRender", qualityAninRender);
    v("btnBan", btnBan);
    v("learnSub1Pos", learnSub1Pos);
    v("learnSub2Pos", learnSub2Pos);
    v("enterInfoClip", enterInfoClip);
}

void MobileBulletInfoScript::OnDestroy() { dropCopies(); }

void MobileBulletInfoScript::Init(BulletBase* bullet, BulletInfoTypeEnum mode, SelectCallback selectAction,
                                  BanCallback banAction) {
    SelectAction = std::move(selectAction);
    BanAction = std::move(banAction);
    Selected = false;
    BulletInfoScript::Init(bullet, mode);
    if (bullet) engine::StartRoutine(this, qualityAnim());
    if (btnBan) {
        // Cleared first, so that a second Init does not make one press call BanClick twice.
        btnBan->onClick.Clear();
        btnBan->onClick.Add([this] { BanClick(); }, this);
    }
    ShowBan(false);
}

void MobileBulletInfoScript::ShowAnim() {
    canOperate = false;
    // The delay comes from a cosmetic stream, apart from Streams.Game, which the dialog rolls
    // enchants with, so showing a card uses up no game rolls.
    engine::Random& cosmetic = BATTLE_MANAGER ? BATTLE_MANAGER->Streams.Cosmetic : GameRandom::Cosmetic();
    const float delay = cosmetic.Range(0.f, 0.2f);
    AnimationHelper::ChangeAllUI(gameObject(), 0, 0, 0, 0);
    engine::Ref<MobileBulletInfoScript> self(this);
    AnimationHelper::ShowAllUI(gameObject(), 0.2f, delay, [self] {
        // The handle is empty once the card is gone, and a card already waiting for destruction
        // stays closed to input.
        if (self && !self->gameObject()->IsDestroyPending()) self->canOperate = true;
    });
}

MainBackManager* ExistingMainBack() {
    engine::GameObject* back = engine::GameObject::FindWithTag(Global::Param_MainBackTag);
    return back ? back->GetComponent<MainBackManager>() : nullptr;
}

void MobileBulletInfoScript::DestroySelf(float hideTime, float delayTime) {
    // Both flags must drop, since onTripUpgrade alone would still let a click through. Clearing
    // showQualityAnim ends the loop in qualityAnim after its current wait.
    canOperate = false;
    onTripUpgrade = false;
    showQualityAnim = false;
    if (MainBackManager* mainBack = ExistingMainBack()) {
        mainBack->HideKeyword(GroupKey);
        mainBack->HideAllEnchantInfo();
    }
    engine::GameObject* self = gameObject();
    if (hideTime <= 0 && delayTime <= 0) {
        engine::Destroy(self);
        return;
    }
    // The fade may outlive the card (a scene change), so it holds the card by handle.
    engine::Ref<engine::GameObject> card(self);
    AnimationHelper::HideAllUI(self, hideTime, delayTime, [card] {
        if (card) engine::Destroy(card.get());
    });
}

void MobileBulletInfoScript::SetSelectIndex(int index) {
    BulletInfoScript::SetSelectIndex(index);
    // The number key that takes the card; only offer cards answer keys.
    const bool keyed = InfoType == BulletInfoTypeEnum::SelectBullet && index >= 0 &&
                       index < static_cast<int>(shortKeyIcon.size());
    SetShown(shortKey.get(), keyed);
    if (!keyed) return;
    // Badges count from one: index 0 shows 1, the key for which the dialog calls TakeCardAt(0).
    if (auto* number = shortKey->gameObject()->GetComponentInChildren<engine::Text>()) number->text = std::to_string(index + 1);
}

void MobileBulletInfoScript::Unselect() {
    // SelectAction is not called, so the dialog can clear other cards from inside its own
    // selection callback without starting another round.
    SetShown(arrow.get(), false);
    Selected = false;
}

void MobileBulletInfoScript::ShowBan(bool isShow) {
    if (btnBan) btnBan->gameObject()->SetActive(isShow);
}

void MobileBulletInfoScript::SetOnTripUpgrade() {
    onTripUpgrade = true;
    SetShown(arrow.get(), false);
    SetShown(upgradeEffectRender.get(), true);
}

void MobileBulletInfoScript::OnPointerEnter(engine::PointerEventData&) {
    if (HoverAction && canOperate) HoverAction(this, true);
}

void MobileBulletInfoScript::OnPointerExit(engine::PointerEventData&) {
    // Leaving is reported even while canOperate is false, so a hover that began before DestroySelf
    // still gets its end.
    if (HoverAction) HoverAction(this, false);
}

void MobileBulletInfoScript::OnPointerClick(engine::PointerEventData& e) {
    if (e.button != engine::PointerButton::Left) return;
    Click();
}

void MobileBulletInfoScript::Click() {
    MainBackManager* mainBack = MainBackHelper::GetMainBack();
    if (mainBack) mainBack->HideAllInfo();
    // HideAllInfo has already run by now, even for a click that is refused. A card in a merge
    // passes in any state; otherwise the card must be an offered one whose fade-in has ended.
    if (!onTripUpgrade && (InfoType != BulletInfoTypeEnum::SelectBullet || !canOperate)) return;
    engine::Ref<MobileBulletInfoScript> self(this);
    if (Selected) {
        Selected = false;
        SetShown(arrow.get(), false);
        if (mainBack) {
            mainBack->HideKeyword(GroupKey);
            mainBack->HideAllEnchantInfo();
        }
        if (SelectAction) SelectAction(this, false);
        return;
    }
    Selected = true;
    if (enterInfoClip) GameObjectAudioHelper::PlayClipOneShot(this, enterInfoClip);
    if (!onTripUpgrade) SetShown(arrow.get(), true);
    if (mainBack && Bullet) {
        const KeywordSubject subject = Bullet->AsKeywordSubject();
        mainBack->ModifyKeyword(GroupKey, Bullet->GetInfo(true), true, &subject, false);
        mainBack->ShowEnchantInfo(EnchantBase::Cards(Enchants, InfoType == BulletInfoTypeEnum::SelectBullet));
    }
    if (SelectAction) SelectAction(this, true);
    // The callback may have taken the card away.
    if (self && mainBack) mainBack->SetTripUpgradeTip(SameNum, GroupKey);
}

void MobileBulletInfoScript::BanClick() {
    if (InfoType != BulletInfoTypeEnum::SelectBullet || !canOperate) return;
    if (BanAction) BanAction(this);
}

EnchantBase* MobileBulletInfoScript::copyOf(const EnchantDataModel& data) {
    if (!data.Enchant) return nullptr;
    if (!copyHolder_) {
        // Parked out of the scene's active tree, so the copies never wake up as battle content.
        engine::GameObject* holder = engine::CreateGameObject("EnchantCopies", transform());
        holder->SetActive(false);
        copyHolder_ = holder;
    }
    EnchantBase* copy = engine::Instantiate(data.Enchant.get(), copyHolder_->transform());
    if (!copy) return nullptr;
    copy->StackNum = data.Stack;
    // copies_ is the list dropCopies destroys from. The raw pointer returned is good only until
    // then, so Enchants must be emptied whenever the copies are dropped.
    copies_.emplace_back(copy);
    return copy;
}

void MobileBulletInfoScript::dropCopies() {
    for (const auto& copy : copies_)
        if (copy) engine::Destroy(copy->gameObject());
    copies_.clear();
}

void MobileBulletInfoScript::InitEnchatTemplate(const std::vector<EnchantBase*>& enchants) {
    // An empty list leaves the current entries as they are, unlike the overload below, which
    // clears them. The entries made here refer to the given objects directly, without copies, and
    // null objects are passed over.
    if (enchants.empty()) return;
    EnchantDatas.clear();
    for (EnchantBase* enchant : enchants)
        if (enchant) EnchantDatas.push_back({engine::Ref<EnchantBase>(enchant), enchant->StackNum});
    loadEnchant(EnchantDatas);
}

void MobileBulletInfoScript::InitEnchatTemplate(const std::vector<EnchantDataModel>& datas) {
    // The copies go and Enchants is emptied right after, so no pointer to a destroyed copy stays
    // in the list.
    dropCopies();
    Enchants.clear();
    EnchantDatas = datas;
    for (const EnchantDataModel& data : EnchantDatas)
        if (EnchantBase* copy = copyOf(data)) Enchants.push_back(copy);
    loadEnchant(EnchantDatas);
}

void MobileBulletInfoScript::AddEnchantTemplate(const EnchantDataModel& model) {
    if (!model.Enchant) return;
    if (EnchantDatas.empty()) {
        EnchantDatas = {model};
        if (EnchantBase* copy = copyOf(model)) Enchants.push_back(copy);
        return;
    }
    const std::string& key = KeyOf(model.Enchant.get());
    auto same = std::find_if(EnchantDatas.begin(), EnchantDatas.end(),
                             [&](const EnchantDataModel& d) { return d.Enchant && KeyOf(d.Enchant.get()) == key; });
    if (same != EnchantDatas.end()) {
        // The sum is capped at MaxStack: 2 plus 3 gives 5, or MaxStack if that is lower. The copy
        // on the card is told separately through StackChange, because the entry and the copy each
        // hold a stack.
        same->Stack = std::min(same->Stack + model.Stack, EnchantBase::MaxStack);
        auto shown = std::find_if(Enchants.begin(), Enchants.end(), [&](EnchantBase* e) { return KeyOf(e) == key; });
        if (shown != Enchants.end()) (*shown)->StackChange(model.Stack);
    } else {
        EnchantDatas.push_back(model);
        if (EnchantBase* copy = copyOf(model)) Enchants.push_back(copy);
    }
    loadEnchant(EnchantDatas);
}

engine::Vector3 MobileBulletInfoScript::LearnSub1Pos() const {
    // A card without the marker object answers with its own position, so a hint still gets an
    // anchor.
    return learnSub1Pos ? learnSub1Pos->transform()->position() : transform()->position();
}

engine::Vector3 MobileBulletInfoScript::LearnSub2Pos() const {
    return learnSub2Pos ? learnSub2Pos->transform()->position() : transform()->position();
}

engine::Routine MobileBulletInfoScript::qualityAnim() {
    if (!Bullet || !qualityAninRender) co_return;
    const std::string folder = Global::Path_BulletQulityAnim + EnumName(Bullet->ElementType) + "/";
    // Each quality has a run of 24 frames in the element's folder, and start is the first of its
    // run. Legendary uses 72 to 95; a quality without a case here uses 0 to 23.
    int start = 0;
    switch (Bullet->itemQuality) {
        case ItemQualityEnum::Rare: start = 24; break;
        case ItemQualityEnum::Epic: start = 48; break;
        case ItemQualityEnum::Legendary: start = 72; break;
        default: break;
    }
    int i = 0, step = 1;
    // Both conditions are tested again after each wait, because the image can be gone when the
    // routine resumes.
    while (showQualityAnim && qualityAninRender) {
        qualityAninRender->sprite = folder + std::to_string(start + i);
        co_await engine::Seconds(0.08);
        // The direction flips before a step would leave 0 to 23, so the frames swing back and
        // forth without showing an end twice: after 23 comes 22, and after 0 comes 1.
        if (i + step < 0 || i + step > 23) step = -step;
        i += step;
    }
}
