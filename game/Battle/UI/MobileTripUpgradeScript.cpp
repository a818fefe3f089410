/*
 * Runs the choice between two enchant cards. Init prepares the dialog and calls loadData, which
 * clears both places and deals new cards; each card hands its enchant and stack back through a
 * callback to selectedAction. A pick, a skip and the timed skip all end in answer, where answered_
 * lets one answer through, and then in DestroySelf. The dialog's canOperate gates the buttons and
 * picks, and stays down during a deal or while a bag is open; each card has its own canOperate for
 * its fade-in.
 */
#include "Battle/UI/MobileTripUpgradeScript.h"

#include <algorithm>

#include "Battle/Component/BattleUIManager.h"
#include "Battle/Manager/BattleManager.h"
#include "Battle/UI/MobileBulletInfoScript.h"
#include "Common/AnimationHelper.h"
#include "Common/GameRandom.h"
#include "Common/Global.h"
#include "Common/SystemHelper.h"
#include "Core/GameManager.h"
#include "Core/GameObjectAudioHelper.h"
#include "Core/MainBackHelper.h"
#include "Core/MainBackManager.h"
#include "Data/Local.h"
#include "Model/ContentTable.h"
#include "Model/Enchant/EnchantBase.h"
#include "Model/Item/BulletBase.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace {
constexpr int kTalentEnchantChoice = 15;

// Draws that change the outcome, such as stacks and special enchants, use this stream, and fade
// delays use the cosmetic one, so decoration does not shift the sequence of game draws. Without a
// battle the shared streams stand in.
engine::Random& GameStream(BattleManager* battle) { return battle ? battle->Streams.Game : engine::Random::Game(); }
engine::Random& CosmeticStream(BattleManager* battle) { return battle ? battle->Streams.Cosmetic : GameRandom::Cosmetic(); }

// Empty references are dropped before the draw, so the entries that remain are equally likely.
// With nothing left it returns null and draws no number. Range's upper bound is exclusive: three
// entries give Range(0, 3), so an index from 0 to 2.
EnchantBase* RandomOf(const std::vector<engine::Ref<EnchantBase>>& list, BattleManager* battle) {
    std::vector<EnchantBase*> present;
    for (const auto& e : list)
        if (e) present.push_back(e.get());
    if (present.empty()) return nullptr;
    return present[static_cast<size_t>(GameStream(battle).Range(0, static_cast<int>(present.size())))];
}
}  // namespace

// ---- the card ------------------------------------------------------------------------------------

void TripUpgradeInfoScript::Fields(engine::FieldVisitor& v) {
    v("border", border);
    v("shortKey", shortKey);
    v("keySprites", keySprites);
    v("arrow", arrow);
    v("title", title);
    v("content", content);
    v("stack", stack);
    v("ice", ice);
    v("thunder", thunder);
    v("wood", wood);
    v("wind", wind);
    v("dark", dark);
    v("lightIcon", lightIcon);
    v("mud", mud);
    v("fire", fire);
    v("enterInfoClip", enterInfoClip);
}

// Upper bounds are exclusive, so legendary gives 6 to 8, epic 4 to 6, rare 3 or 4, and the rest 2
// or 3. Each call takes a number from the game stream, so drawing again for the same card would
// change its stack and later draws.
int TripUpgradeInfoScript::DrawStack(int quality) {
    engine::Random& random = GameStream(BATTLE_MANAGER.get());
    switch (static_cast<ItemQualityEnum>(quality)) {
        case ItemQualityEnum::Legendary: return random.Range(6, 9);
        case ItemQualityEnum::Epic: return random.Range(4, 7);
        case ItemQualityEnum::Rare: return random.Range(3, 5);
        default: return random.Range(2, 4);
    }
}

// BATTLE_MANAGER must be set before this runs, because DrawStack and ShowAnim choose their random
// streams from it. With no bullet the stack is drawn as for normal quality.
void TripUpgradeInfoScript::Init(MobileBulletInfoScript* info, EnchantBase* enchant, Answer answer) {
    BulletBase* bullet = info ? info->Bullet.get() : nullptr;
    stackNum = DrawStack(static_cast<int>(bullet ? bullet->itemQuality : ItemQualityEnum::Normal));
    SelectedAction = std::move(answer);
    if (arrow) arrow->SetActive(false);
    Enchant = enchant;
    if (border && enchant) {
        // Physical enchants use the wind border, and an element without a case of its own gets the
        // fire border.
        switch (enchant->mainType) {
            case ElementTypeEnum::Ice: border->sprite = ice; break;
            case ElementTypeEnum::Thunder: border->sprite = thunder; break;
            case ElementTypeEnum::Wood: border->sprite = wood; break;
            case ElementTypeEnum::Physical: border->sprite = wind; break;
            case ElementTypeEnum::Dark: border->sprite = dark; break;
            case ElementTypeEnum::Light: border->sprite = lightIcon; break;
            case ElementTypeEnum::Mud: border->sprite = mud; break;
            default: border->sprite = fire; break;
        }
    }
    if (enchant) {
        if (title) title->text = enchant->GetName();
        // Inside this block the string hides the bullet info parameter of the same name.
        const std::string info = enchant->GetInfo(true);
        MainBackManager* mainBack = MainBackHelper::GetMainBack();
        if (content) content->text = mainBack ? mainBack->ModifyKeyword(GroupKey, info, false, nullptr, false) : info;
    }
    // The number shown is the stackNum that selected later passes on, so the player gets the stack
    // the card promised.
    if (stack) stack->text = FillInfo(Local::GetUILocal("TripUpgradeStack"), {std::to_string(stackNum)});
    ShowAnim();
}

// The key picture is prepared here but stays hidden until the card is hovered. An index of -1
// leaves the sprite alone, and OnPointerEnter then never shows it. The index is stored before the
// shared Init runs.
void TripUpgradeInfoScript::Init(MobileBulletInfoScript* info, EnchantBase* enchant, Answer answer, int index) {
    selectIndex = index;
    if (shortKey) {
        if (index >= 0 && index < static_cast<int>(keySprites.size())) shortKey->sprite = keySprites[static_cast<size_t>(index)];
        shortKey->gameObject()->SetActive(false);
    }
    Init(info, enchant, std::move(answer));
}

// A random delay of up to 0.2 seconds keeps the two cards from fading in together. The card
// ignores the pointer until its fade ends. The callback checks its reference because a re-deal can
// destroy the card first.
void TripUpgradeInfoScript::ShowAnim() {
    canOperate = false;
    const float delay = CosmeticStream(BATTLE_MANAGER.get()).Range(0.f, 0.2f);
    AnimationHelper::ChangeAllUI(gameObject(), 0, 0, 0, 0);
    engine::Ref<TripUpgradeInfoScript> self(this);
    AnimationHelper::ShowAllUI(gameObject(), 0.2f, delay, [self] {
        if (self) self->canOperate = true;
    });
}

void TripUpgradeInfoScript::OnPointerEnter(engine::PointerEventData&) {
    if (!canOperate) return;
    if (enterInfoClip) GameObjectAudioHelper::PlayClipOneShot(this, enterInfoClip);
    if (arrow) arrow->SetActive(true);
    if (shortKey && selectIndex >= 0) shortKey->gameObject()->SetActive(true);
    if (MainBackManager* mainBack = MainBackHelper::GetMainBack(); mainBack && Enchant)
        mainBack->ModifySecondKeyword(GroupKey, Enchant->GetInfo(true));
}

// Once selected has cleared canOperate this does nothing, which is why selected hides the arrow
// and the tooltip itself.
void TripUpgradeInfoScript::OnPointerExit(engine::PointerEventData&) {
    if (!canOperate) return;
    if (arrow) arrow->SetActive(false);
    if (shortKey) shortKey->gameObject()->SetActive(false);
    if (MainBackManager* mainBack = ExistingMainBack()) mainBack->HideKeyword(GroupKey);
}

void TripUpgradeInfoScript::OnPointerClick(engine::PointerEventData&) {
    if (canOperate) selected();
}

// canOperate drops first, so a second click cannot report the card again. The callback comes last
// because the dialog's answer to it destroys this card.
void TripUpgradeInfoScript::selected() {
    canOperate = false;
    if (arrow) arrow->SetActive(false);
    if (MainBackManager* mainBack = ExistingMainBack()) mainBack->HideKeyword(GroupKey);
    if (SelectedAction) SelectedAction(Enchant.get(), stackNum);
}

// With both times at zero or below the card goes at once; otherwise it is destroyed when the fade
// ends. The reference is checked then, since the card may already have gone another way.
void TripUpgradeInfoScript::DestroySelf(float hideTime, float delayTime) {
    canOperate = false;
    if (hideTime <= 0 && delayTime <= 0) {
        engine::Destroy(gameObject());
        return;
    }
    engine::Ref<engine::GameObject> go(gameObject());
    AnimationHelper::HideAllUI(gameObject(), hideTime, delayTime, [go] {
        if (go) engine::Destroy(go.get());
    });
}

// ---- the dialog ----------------------------------------------------------------------------------

void MobileTripUpgradeScript::Fields(engine::FieldVisitor& v) {
    v("upgradeInfoPrefab", upgradeInfoPrefab);
    v("title", title);
    v("group", group);
    v("btnBag", btnBag);
    v("btnSeal", btnSeal);
    v("btnJump", btnJump);
    v("btnRefresh", btnRefresh);
    v("arrowLeft", arrowLeft);
    v("arrowRight", arrowRight);
    v("refreshTimesTxt", refreshTimesTxt);
    v("titleTxt", titleTxt);
    v("bagTxt", bagTxt);
    v("sealTxt", sealTxt);
    v("jumpTxt", jumpTxt);
    v("refreshTxt", refreshTxt);
    v("takeInEnchants", takeInEnchants);
    v("countDownEnchants", countDownEnchants);
}

// Stores the offer, fills the labels and hides the parts before anything fades in. canOperate
// stays false until the title has appeared or the deal has finished.
void MobileTripUpgradeScript::Init(BattleManager* battleManager, MobileBulletInfoScript* bulletInfo, int replaceIndex,
                                   SelectCallback selectAction) {
    ReplaceIndex = replaceIndex;
    BATTLE_MANAGER = battleManager;
    Info = bulletInfo;
    canOperate = false;
    SelectAction = std::move(selectAction);
    const int charges = battleManager ? battleManager->DeleteTimes() : 0;
    if (refreshTimesTxt) refreshTimesTxt->text = std::to_string(charges);
    for (auto [label, key] : {std::pair{titleTxt.get(), "TripUpgradeTitle"}, {bagTxt.get(), "BulletBag"},
                              {sealTxt.get(), "RemainsBag"}, {jumpTxt.get(), "Skip"}, {refreshTxt.get(), "Refresh"}})
        if (label) label->text = Local::GetUILocal(key);
    for (engine::GameObject* part : {title.get(), group.get()})
        if (part) AnimationHelper::ChangeAllUI(part, 0, 0, 0, 0);
    for (engine::Image* a : {arrowLeft.get(), arrowRight.get()}) AnimationHelper::Hide(a);

    // Without the talent no card is dealt and no button wired. canOperate stays false, so the
    // routine gives the only answer.
    if (!GameManager::Instance().CheckPlayerTalent(kTalentEnchantChoice)) {
        engine::StartRoutine(this, skipAfterASecond());
        return;
    }
    engine::Ref<MobileTripUpgradeScript> self(this);
    if (group) AnimationHelper::ShowAllUI(group.get(), 0.15f, 0);
    // Buttons are wired once the title is fully shown, so a click during the fade reaches no
    // handler. Without a title there is nothing to wait for and this runs directly.
    auto opened = [self] {
        if (!self) return;
        self->canOperate = true;
        self->wireButtons();
    };
    if (title) AnimationHelper::ShowAllUI(title.get(), 0.15f, 0, opened);
    else opened();
    // A list that was filled beforehand is kept. Re-deals reuse it, as loadData never loads
    // enchants itself.
    if (EnchantPrefabs.empty())
        for (EnchantBase* e : engine::Resources::LoadAll<EnchantBase>(Global::Path_Enchant)) EnchantPrefabs.emplace_back(e);
    loadData(true);
}

// Calls answer directly, since skip would refuse while canOperate is false. The zero time then
// hides the dialog without a fade.
engine::Routine MobileTripUpgradeScript::skipAfterASecond() {
    co_await engine::Seconds(1.0f);
    answer(nullptr, 0, "replaceIndex22:");
    DestroySelf(0);
}

// wired_ keeps the handlers from being added twice, which would run each action twice per click.
void MobileTripUpgradeScript::wireButtons() {
    if (wired_) return;
    wired_ = true;
    if (btnBag) btnBag->onClick.Add(this, &MobileTripUpgradeScript::openBag);
    if (btnSeal) btnSeal->onClick.Add(this, &MobileTripUpgradeScript::openSeal);
    if (btnJump) btnJump->onClick.Add(this, &MobileTripUpgradeScript::skip);
    if (btnRefresh) {
        // The charge count when the buttons are wired decides whether refresh works at all;
        // refresh tests the count again before spending one.
        if (BATTLE_MANAGER && BATTLE_MANAGER->DeleteTimes() > 0) btnRefresh->onClick.Add(this, &MobileTripUpgradeScript::refresh);
        else btnRefresh->interactable = false;
    }
}

void MobileTripUpgradeScript::loadData(bool isInit) {
    // The pairs hold pointers to the left and right fields, so clearing through them empties the
    // fields themselves. On the first deal both are empty and the arrows hide at once; on a
    // re-deal they fade over 0.1 seconds.
    for (auto [card, arrowImage] : {std::pair{&left, arrowLeft.get()}, {&right, arrowRight.get()}}) {
        if (*card) {
            engine::Destroy((*card)->gameObject());
            *card = nullptr;
            if (arrowImage) AnimationHelper::Hide(arrowImage, 0.1f, 0);
        } else {
            AnimationHelper::Hide(arrowImage);
        }
    }
    std::vector<EnchantBase*> eligible;
    for (const auto& e : EnchantPrefabs)
        if (e && !e->disablePool) eligible.push_back(e.get());
    // The first two of the shuffled list are the offers, so they are different entries. With one
    // eligible enchant the right offer is null, with none both are.
    std::vector<EnchantBase*> order = SystemHelper::RandomOrder(eligible);
    EnchantBase* offers[2] = {order.size() > 0 ? order[0] : nullptr, order.size() > 1 ? order[1] : nullptr};
    BulletBase* bullet = Info ? Info->Bullet.get() : nullptr;
    if (isInit && bullet) {
        firstDeal(offers, bullet, eligible);
        // A special enchant on the left can match the random one on the right. With C and A dealt
        // and A as the special, the offers become A and A, so the right one is replaced by B or C.
        // Keys are compared, not pointers, because the special lists may hold another object for
        // the same enchant.
        if (offers[0] && offers[1] && offers[0]->enchantKey == offers[1]->enchantKey) {
            EnchantBase* other = nullptr;
            std::vector<EnchantBase*> all;
            for (const auto& e : EnchantPrefabs)
                if (e) all.push_back(e.get());
            const std::vector<EnchantBase*> reordered = SystemHelper::RandomOrder(all);
            for (EnchantBase* e : reordered)
                if (!e->disablePool && e->enchantKey != offers[0]->enchantKey) {
                    other = e;
                    break;
                }
            // When no other eligible key exists, the first of the shuffled list is taken whatever
            // its key or disablePool, so the second card still appears.
            if (!other && !reordered.empty()) other = reordered.front();
            offers[1] = other;
        }
    }
    left = deal(offers[0], -400, arrowLeft.get(), false);
    right = deal(offers[1], 400, arrowRight.get(), true);
    // Normally the right card's timer in deal gives control back. Without that card no timer runs,
    // and after a re-deal the buttons would stay dead.
    if (!right) canOperate = true;
}

// The test reads the bullet's localized text, so it depends on the keyword being written there. An
// empty keyword is refused because find would match it in any text.
bool MobileTripUpgradeScript::takesInBag(BulletBase* bullet) {
    const std::string takeIn = Local::GetKeywordLocal(Local::KeywordText::TakeInBag, false);
    return !takeIn.empty() && bullet->GetInfo(true).find(takeIn) != std::string::npos;
}

// Only the left offer can change. A bullet that both takes from the bag and has a countdown draws
// from takeInEnchants, as that test comes first. An empty list keeps the random offer.
void MobileTripUpgradeScript::firstDeal(EnchantBase* (&offers)[2], BulletBase* bullet, const std::vector<EnchantBase*>&) {
    EnchantBase* special = nullptr;
    if (takesInBag(bullet)) special = RandomOf(takeInEnchants, BATTLE_MANAGER.get());
    else if (bullet->CountDown > 0) special = RandomOf(countDownEnchants, BATTLE_MANAGER.get());
    if (special) offers[0] = special;
}

EnchantBase* MobileTripUpgradeScript::randomOf(const std::vector<engine::Ref<EnchantBase>>& list) {
    return RandomOf(list, BATTLE_MANAGER.get());
}

TripUpgradeInfoScript* MobileTripUpgradeScript::deal(EnchantBase* enchant, float x, engine::Image* arrowImage, bool last) {
    if (!enchant || !upgradeInfoPrefab) return nullptr;
    TripUpgradeInfoScript* card = engine::Instantiate(upgradeInfoPrefab.get(), transform());
    // Set before Init, which already draws the stack from this battle's stream.
    card->BATTLE_MANAGER = BATTLE_MANAGER;
    card->transform()->setLocalScale({1, 1, 1});
    // The template's anchored position would win over a plain move of the transform.
    if (auto* rect = card->GetComponent<engine::RectTransform>()) rect->setAnchoredPosition({x, 75});
    else card->transform()->setLocalPosition({x, 75, 0});
    engine::Ref<MobileTripUpgradeScript> self(this);
    // The callback holds a checked reference, so a card that outlives the dialog reports to
    // nobody. cardKey gets 0 for the left place and 1 for the right, and returns -1 unless a
    // derived dialog overrides it.
    card->Init(Info.get(), enchant, [self](EnchantBase* e, int stack) {
        if (self) self->selectedAction(e, stack);
    }, cardKey(last ? 1 : 0));
    if (arrowImage) {
        const engine::Color colour = Global::GetBulletColor(enchant->mainType);
        arrowImage->color = {colour.r, colour.g, colour.b, 0};
        AnimationHelper::ChangeAlpha(arrowImage, 0.2f, 0, 0, 1);
    }
    if (last) {
        engine::Ref<MobileTripUpgradeScript> me(this);
        // This tween changes nothing and serves as a 0.2 second timer that unlocks the dialog
        // after a deal. The answered_ test keeps a late end from unlocking a dialog that has
        // already answered.
        engine::Tween::Value(this, 0.f, 1.f, 0.2f, [](float) {}).OnComplete([me] {
            if (me && !me->answered_) me->canOperate = true;
        });
    }
    return card;
}

// answered_ is set before the callback runs, so a call made from inside it is dropped. A null
// enchant with stack 0 tells the receiver that the player skipped.
void MobileTripUpgradeScript::answer(EnchantBase* enchant, int stack, const char* logKey) {
    if (answered_) return;
    answered_ = true;
    canOperate = false;
    engine::Log::Info(logKey + std::to_string(ReplaceIndex));
    if (SelectAction) SelectAction(Info.get(), enchant, stack, ReplaceIndex);
}

void MobileTripUpgradeScript::selectedAction(EnchantBase* sender, int stackNum) {
    if (!canOperate) return;
    answer(sender, stackNum, "replaceIndex2:");
    DestroySelf(0.1f);
}

void MobileTripUpgradeScript::skip() {
    if (!canOperate) return;
    answer(nullptr, 0, "replaceIndex22:");
    DestroySelf(0.1f);
}

// Locks the dialog until the new right card's timer ends. The charge is spent before the deal:
// with two left the label shows 1. Passing false leaves out the bullet's special enchant, so both
// new cards are random.
void MobileTripUpgradeScript::refresh() {
    if (!canOperate || !BATTLE_MANAGER || BATTLE_MANAGER->DeleteTimes() <= 0) return;
    canOperate = false;
    BATTLE_MANAGER->AddDeleteTimes(-1, nullptr);
    if (refreshTimesTxt) refreshTimesTxt->text = std::to_string(BATTLE_MANAGER->DeleteTimes());
    loadData(false);
}

// The dialog is locked while the bag is open, so no card beneath can be taken. Closing the bag
// unlocks it unless an answer was given meanwhile.
void MobileTripUpgradeScript::openBag() {
    if (!canOperate || !BATTLE_MANAGER || !BATTLE_MANAGER->battleUIManager) return;
    canOperate = false;
    engine::Ref<MobileTripUpgradeScript> self(this);
    BattleUIManager::Of(BATTLE_MANAGER.get())->createBulletBag([self] {
        if (self && !self->answered_) self->canOperate = true;
    });
}

// The relic bag follows the same locking as openBag.
void MobileTripUpgradeScript::openSeal() {
    if (!canOperate || !BATTLE_MANAGER || !BATTLE_MANAGER->battleUIManager) return;
    canOperate = false;
    engine::Ref<MobileTripUpgradeScript> self(this);
    BattleUIManager::Of(BATTLE_MANAGER.get())->createRemainsBag([self] {
        if (self && !self->answered_) self->canOperate = true;
    });
}

// Hidden, the dialog stays under the offer until that one goes; it no longer takes the pointer.
void MobileTripUpgradeScript::DestroySelf(float time) {
    canOperate = false;
    // The cards go at once and their fields are cleared, while the arrows, title and group may
    // still fade.
    for (auto* card : {&left, &right}) {
        if (*card) engine::Destroy((*card)->gameObject());
        *card = nullptr;
    }
    for (engine::Image* a : {arrowLeft.get(), arrowRight.get()})
        if (a) AnimationHelper::Hide(a, time, 0);
    if (title) AnimationHelper::HideAllUI(title.get(), time, 0);
    // The dialog object is deactivated, not destroyed, and with a fade only once the group has
    // vanished. With time 0, as in the timed skip, it is hidden immediately.
    engine::Ref<engine::GameObject> me(gameObject());
    auto putAway = [me] {
        if (me) me->SetActive(false);
    };
    if (group && time > 0) AnimationHelper::HideAllUI(group.get(), time, 0, putAway);
    else putAway();
}

ENGINE_REGISTER_COMPONENT(TripUpgradeInfoScript);
ENGINE_REGISTER_COMPONENT(MobileTripUpgradeScript);
