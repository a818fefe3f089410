/*
 * Deals two or three relic cards, lets the player select one, and adds the confirmed relic to the
 * battle. Init builds a pool of relics once, and the opening deal and each paid re-deal draw from
 * that same pool. Confirm and skip are the two ways out, and both reach the caller's finish action
 * through a guard that runs it a single time. The flag isOperating is the shared lock: a deal, an
 * open bag viewer, a confirm or a skip holds it, and the player's actions are ignored meanwhile. A
 * small badge beside the cards shows how many are offered and explains it on hover.
 */
#include "Battle/UI/MobileSelectRemainsScript.h"
#include "Battle/UI/Shown.h"

#include <algorithm>
#include <exception>

#include "Battle/Component/BattleUIManager.h"
#include "Battle/Manager/BattleManager.h"
#include "Battle/UI/BagViewerScripts.h"
#include "Battle/UI/ItemTooltips.h"
#include "Common/AnimationHelper.h"
#include "Common/CodeNames.h"
#include "Common/SystemHelper.h"
#include "Core/GameManager.h"
#include "Core/GameObjectAudioHelper.h"
#include "Core/MainBackHelper.h"
#include "Core/MainBackManager.h"
#include "Data/Local.h"
#include "Model/Item/CarpetBase.h"
#include "Model/Item/ItemDataModel.h"
#include "Model/Item/RemainsBase.h"
#include "Model/Life/PlayerBase.h"
#include "engine/audio/Audio.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

ENGINE_REGISTER_COMPONENT(SelectSealNumShow);
ENGINE_REGISTER_COMPONENT(MobileSelectRemainsScript);

namespace {
// The fade-in of Init ends at this alpha and the fade-out of skipData starts from it, so one value
// keeps the closing fade from jumping.
constexpr float kMaskAlpha = 0.8f;
constexpr float kButtonScale = 4;
// The carpet whose run pays one charge less for a re-deal; named, as its class comes with the carpets.
constexpr const NamedInCode& kCheapRedealCarpet = CodeName("BitAnthemCarpetScript");


// Finds the enum value by comparing the key with the registered value names. A key that matches
// none gives Everyone, so an unknown player is still offered the relics open to all.
PlayerEnum PlayerFlagOf(const std::string& lifeKey) {
    for (const auto& [value, name] : engine::EnumNames<PlayerEnum>::Get())
        if (lifeKey == name) return value;
    return PlayerEnum::Everyone;
}
}  // namespace

// ---- the offer count badge ---------------------------------------------------------------------

void SelectSealNumShow::Fields(engine::FieldVisitor& v) {
    v("render", render);
    v("select2Sprite", select2Sprite);
    v("select3Sprite", select3Sprite);
    v("key", key);
    v("label", label);
}

// Any count other than 2 gets the three-card look, which fits because buildPool returns 2 or 3.
void SelectSealNumShow::Init(int num) {
    const bool two = num == 2;
    if (render) render->sprite = two ? select2Sprite : select3Sprite;
    const std::string name =
        Local::GetKeywordLocal(two ? Local::KeywordText::SealSelect2 : Local::KeywordText::SealSelect3, false);
    // The bracketed form is the key that OnPointerEnter passes on for the tooltip, while the label
    // shows the bare name. Init therefore has to run before a hover can find its text.
    key = "[" + name + "]";
    if (label) label->text = name;
}

void SelectSealNumShow::OnPointerEnter(engine::PointerEventData&) {
    engine::Log::Info("SelectSealNumShow");
    if (MainBackManager* mainBack = MainBackHelper::GetMainBack()) mainBack->ModifyKeyword(GroupKey, key, true, nullptr, false);
}

void SelectSealNumShow::OnPointerExit(engine::PointerEventData&) {
    engine::Log::Info("SelectSealNumShow1");
    if (MainBackManager* mainBack = MainBackHelper::GetMainBack()) mainBack->HideAllInfo();
}

// ---- the dialog ---------------------------------------------------------------------------------

void MobileSelectRemainsScript::Fields(engine::FieldVisitor& v) {
    v("mask", mask);
    v("mask1", mask1);
    v("canvas", canvas);
    v("remainsContainer", remainsContainer);
    v("infoPrefab", infoPrefab);
    v("showClip", showClip);
    v("selectClip", selectClip);
    v("titleBorder", titleBorder);
    v("btnSkip", btnSkip);
    v("btnRefresh", btnRefresh);
    v("btnBag", btnBag);
    v("btnMagicItem", btnMagicItem);
    v("btnConfirm", btnConfirm);
    v("refreshTimesTxt", refreshTimesTxt);
    v("bulletBagPrefab", bulletBagPrefab);
    v("remainsBagPrefab", remainsBagPrefab);
    v("carpetObj", carpetObj);
    v("carpetShow", carpetShow);
    v("carpetInfo", carpetInfo);
    v("sealNumShow", sealNumShow);
    v("reduceNumRender", reduceNumRender);
    v("reduce1", reduce1);
    v("reduce2", reduce2);
    v("changeAnim", changeAnim);
    v("titleTxt", titleTxt);
    v("skipTxt", skipTxt);
    v("refreshTxt", refreshTxt);
    v("bagTxt", bagTxt);
    v("magicItemTxt", magicItemTxt);
    v("confirmTxt", confirmTxt);
}

// The parts that Init grows in and skipData shrinks away, leaving out those the template doesn't
// set. Confirm is not among them, because it starts hidden and appears by changing places with
// Skip.
std::vector<engine::Ref<engine::GameObject>> MobileSelectRemainsScript::buttonObjects() const {
    std::vector<engine::Ref<engine::GameObject>> out;
    if (titleBorder) out.emplace_back(titleBorder);
    for (engine::Button* b : {btnSkip.get(), btnRefresh.get(), btnBag.get(), btnMagicItem.get()})
        if (b) out.emplace_back(b->gameObject());
    return out;
}

void MobileSelectRemainsScript::Init(BattleManager* battleManager, std::function<void()> finishAction) {
    BATTLE_MANAGER = battleManager;
    FinishAction = std::move(finishAction);
    isOperating = true;
    for (auto [label, key] : {std::pair{titleTxt.get(), "SelectSeal"}, {skipTxt.get(), "Skip"}, {refreshTxt.get(), "Refresh"},
                              {bagTxt.get(), "BulletBag"}, {magicItemTxt.get(), "RemainsBag"}, {confirmTxt.get(), "ConfirmSeal"}})
        if (label) label->text = Local::GetUILocal(key);
    CarpetBase* carpet = battleManager ? battleManager->CurrentCarpet() : nullptr;
    if (carpetShow && carpet) carpetShow->sprite = carpet->Icon();
    // This has to come before the re-deal button is set up below, since refreshSpend decides
    // whether that button starts enabled. With a cost of 1, a single charge is enough.
    if (carpet && IsOfClass(carpet, kCheapRedealCarpet)) {
        refreshSpend = 1;
        if (reduceNumRender) reduceNumRender->sprite = reduce1;
    }

    // The opening: masks dim the battle, the title and buttons grow in, the carpet fades in.
    for (engine::Image* m : {mask.get(), mask1.get()}) {
        if (!m) continue;
        AnimationHelper::Hide(m);
        AnimationHelper::ChangeAlpha(m, 0.2f, 0, 0, kMaskAlpha);
    }
    for (auto& obj : buttonObjects()) {
        obj->transform()->setLocalScale({0, 0, 0});
        engine::Tween::Scale(obj.get(), {kButtonScale, kButtonScale, 0}, 0.2f).SetEase(engine::Ease::OutBack);
    }
    // A run always has a carpet; a battle without one shows no empty panel.
    if (carpetObj) carpetObj->SetActive(carpet != nullptr);
    if (carpetObj && carpet) {
        AnimationHelper::ChangeAllUI(carpetObj.get(), 0, 0, 0, 0);
        AnimationHelper::ShowAllUI(carpetObj.get(), 0.2f, 0);
    }
    if (showClip) GameObjectAudioHelper::PlayClipOneShot(this, showClip);
    // Skip takes clicks once the buttons have grown in.
    engine::Tween::Value(this, 0.f, 1.f, 0.2f, [](float) {}).OnComplete([this] { skipWired_ = true; });
    if (btnSkip) btnSkip->onClick.Add(this, &MobileSelectRemainsScript::skipData);

    const int charges = battleManager ? battleManager->DeleteTimes() : 0;
    if (refreshTimesTxt) refreshTimesTxt->text = std::to_string(charges);
    if (btnRefresh) {
        btnRefresh->interactable = charges >= refreshSpend;
        btnRefresh->onClick.Add(this, &MobileSelectRemainsScript::refreshData);
    }

    // The count is kept so that each re-deal offers as many cards as the first deal and the badge
    // stays right. The pool must be filled before loadData draws from it.
    elemetTypeCount = buildPool();
    if (sealNumShow) sealNumShow->Init(elemetTypeCount);
    engine::Log::Info("pool.Count:" + std::to_string(pool.size()));
    loadData(elemetTypeCount);

    if (btnBag) btnBag->onClick.Add(this, &MobileSelectRemainsScript::openBag);
    if (btnMagicItem) btnMagicItem->onClick.Add(this, &MobileSelectRemainsScript::openRemains);
    if (btnConfirm) btnConfirm->onClick.Add(this, &MobileSelectRemainsScript::confirm);
    if (carpetInfo) carpetInfo->Init(carpet);
    if (changeAnim) changeAnim->SetActive(false);
    SetShown(btnConfirm.get(), false);
}

// Fills the pool with the relics that may be offered and returns how many cards to deal: 3 when
// the bullets held cover two or more elements, otherwise 2. Without a battle the pool stays empty
// and the count is 2.
int MobileSelectRemainsScript::buildPool() {
    pool.clear();
    BattleManager* battle = BATTLE_MANAGER.get();
    if (!battle) return 2;
    std::vector<std::string> owned;
    for (const auto& relic : battle->RemainsList())
        if (relic) owned.push_back(relic->ItemKey());
    PlayerBase* player = battle->CurrentPlayer();
    const PlayerEnum flag = player ? PlayerFlagOf(player->LifeKey) : PlayerEnum::Everyone;
    const std::vector<ElementTypeEnum> elements = battle->GetBulletElementList();
    // A relic qualifies when its element group accepts the elements held and no relic with the
    // same key is already owned. The owned keys are gathered once at the opening, so the pool does
    // not follow later changes to the player's relics.
    auto offerable = [&](RemainsBase* relic) {
        if (!relic || !relic->CheckElementGroup(elements)) return false;
        return std::find(owned.begin(), owned.end(), relic->ItemKey()) == owned.end();
    };
    const ItemDataModel* items = GameManager::Instance().ItemData.get();
    if (items) {
        for (const auto& relic : items->RemainsList())
            if (offerable(relic.get())) pool.push_back(relic);
        engine::Log::Info("pool1 count:" + std::to_string(pool.size()));
        // Player relics pass the same test and must also be meant for the current player or for
        // everyone.
        for (const auto& relic : items->PlayerRemainsList())
            if (offerable(relic.get()) && (relic->CheckPlayer(flag) || relic->CheckPlayer(PlayerEnum::Everyone)))
                pool.push_back(relic);
    }
    return elements.size() >= 2 ? 3 : 2;
}

// Deals up to count cards from a random order of the pool and holds the lock until afterDeal
// releases it. Callers clear the previous cards first, as new ones are appended to InfoList.
void MobileSelectRemainsScript::loadData(int count) {
    isOperating = true;
    auto order = SystemHelper::RandomOrder(pool);
    // Only the local order is cut, so the pool stays whole and a re-deal can bring back a relic
    // just shown. A short pool deals what it has: 2 relics with a count of 3 give two cards, and
    // an empty pool gives none.
    if (static_cast<int>(order.size()) > count) order.resize(static_cast<size_t>(count));
    for (size_t index = 0; index < order.size(); ++index) {
        RemainsBase* relic = order[index].get();
        GameManager::Instance().AddCollection(relic->ItemKey());
        relic->InfoInit();
        if (!infoPrefab) continue;
        Card* card = engine::Instantiate(infoPrefab.get(), remainsContainer ? remainsContainer->transform() : transform());
        if (!card) continue;
        card->transform()->setLocalScale({1, 1, 1});
        card->Init(BATTLE_MANAGER.get(), relic, Card::RemainsInfoTypeEnum::SelectRemains,
                   [this](Card* picked) { selectedRemains(picked); });
        card->ShowAnim();
        card->SetSelectIndex(static_cast<int>(index));
        InfoList.emplace_back(card);
    }
    engine::StartRoutine(this, afterDeal());
}

engine::Routine MobileSelectRemainsScript::afterDeal() {
    co_await engine::Seconds(0.4);
    // The lock is released before the checks below, so a deal without cards still leaves skip and
    // re-deal usable. The tip is anchored to the last card dealt.
    isOperating = false;
    if (InfoList.empty() || !InfoList.back() || !BATTLE_MANAGER) co_return;
    if (engine::GameObject* anchor = InfoList.back()->Learn3SubPos()) {
        const engine::Vector3 at = anchor->transform()->position();
        BATTLE_MANAGER->ShowLearnSub(3, at.x, at.y);
    }
}

void MobileSelectRemainsScript::showSelection(bool selected) {
    SetShown(btnSkip.get(), !selected);
    SetShown(btnConfirm.get(), selected);
}

// Called by a card when it is clicked. Clicking A selects it, clicking B then moves the selection
// to B, and clicking B again clears it, which hides Confirm and brings Skip back.
void MobileSelectRemainsScript::selectedRemains(Card* info) {
    if (!info) return;
    if (isOperating) {
        // Ignored, so the card takes clicks again as if it had never been picked.
        info->canOperate = true;
        if (info->selectAnim) info->selectAnim->SetActive(false);
        return;
    }
    // The card took itself out of play when picked; every card takes clicks again, the picked one
    // to take its selection back.
    for (auto& card : InfoList) {
        if (!card) continue;
        card->canOperate = true;
        if (card.get() != info && card->selectAnim) card->selectAnim->SetActive(false);
    }
    const bool selected = currentSelect.get() != info;
    if (!selected && info->selectAnim) info->selectAnim->SetActive(false);
    currentSelect = selected ? info : nullptr;
    showSelection(selected);
    if (selectClip) GameObjectAudioHelper::PlayClipOneShot(this, selectClip);
    if (changeAnim) {
        changeAnim->SetActive(true);
        engine::Ref<engine::GameObject> anim = changeAnim;
        engine::StartRoutine(this, [anim]() -> engine::Routine {
            co_await engine::Seconds(0.85);
            if (anim) anim->SetActive(false);
        });
    }
}

// The flag is set and the action moved out before the call, so an action that leads back here
// finds nothing left to run.
void MobileSelectRemainsScript::finishOnce() {
    if (finished_) return;
    finished_ = true;
    auto finish = std::move(FinishAction);
    FinishAction = nullptr;
    if (finish) finish();
}

// The lock taken here is not released again, so a second click during the closing delay can't add
// another relic.
void MobileSelectRemainsScript::confirm() {
    if (isOperating || !currentSelect) return;
    isOperating = true;
    engine::StartRoutine(this, confirmRoutine(currentSelect));
}

// The card is taken by value, so the coroutine keeps its own reference across the wait instead of
// relying on currentSelect.
engine::Routine MobileSelectRemainsScript::confirmRoutine(engine::Ref<Card> chosen) {
    if (MainBackManager* mainBack = MainBackHelper::GetMainBack()) mainBack->HideAllInfo();
    // Whatever the relic does as it joins, the wave must still end.
    try {
        // Show is called on the relic that AddRemains returns, not on the one the card displays,
        // and is left out when it returns null.
        if (BATTLE_MANAGER && chosen && chosen->Remains)
            if (RemainsBase* relic = BATTLE_MANAGER->AddRemains(chosen->Remains.get())) relic->Show();
    } catch (const std::exception& e) {
        engine::Log::Warn(std::string("AddRemains:") + e.what());
    }
    co_await engine::EndOfFrame();
    finishOnce();
    engine::Destroy(gameObject(), 0.1f);
}

// Empties the list at once while the old cards are still fading, so the next deal's cards are the
// only ones that selectedRemains and afterDeal see. It leaves currentSelect alone; refreshData
// resets that itself.
void MobileSelectRemainsScript::clearCards() {
    for (auto& card : InfoList) {
        if (!card) continue;
        // Departing cards go to the top layer so the new deal never covers their fade.
        if (canvas) card->transform()->SetParent(canvas->transform());
        card->DestroySelf(0.2f, 0, false);
    }
    InfoList.clear();
}

void MobileSelectRemainsScript::skipData() {
    if (isOperating || !skipWired_) return;
    isOperating = true;
    clearCards();
    if (MainBackManager* mainBack = MainBackHelper::GetMainBack()) mainBack->HideAllKeyword();
    for (engine::Image* m : {mask.get(), mask1.get()})
        if (m) AnimationHelper::ChangeAlpha(m, 0.2f, 0, kMaskAlpha, 0);
    if (carpetObj) AnimationHelper::HideAllUI(carpetObj.get(), 0.2f, 0);
    for (auto& obj : buttonObjects()) engine::Tween::Scale(obj.get(), {0, 0, 0}, 0.2f);
    // Again a timer: the finish action and the destruction wait 0.2 s, as long as the fades and
    // the shrinking take. The lock stays held to the end.
    engine::Tween::Value(this, 0.f, 1.f, 0.2f, [](float) {}).OnComplete([this] {
        finishOnce();
        engine::Destroy(gameObject());
    });
}

// Enlarges the charge count to 1.4 times its size and back. The base size is read from the live
// scale, so a pulse begun during another would take an enlarged size as normal: starting at 1.2,
// it would settle at 1.2 instead of 1. The delay and two loops outlast the 0.4 s deal lock, so a
// quick second re-deal can arrive mid-pulse; changingTxt then drops the new pulse, while the
// number itself is still updated.
void MobileSelectRemainsScript::pulseRefreshText() {
    if (!refreshTimesTxt || changingTxt) return;
    changingTxt = true;
    engine::Transform* t = refreshTimesTxt->transform();
    const engine::Vector3 size = t->localScale();
    engine::Tween::Scale(t, size * 1.4f, 0.2f)
        .SetLoops(2, engine::LoopType::PingPong)
        .SetDelay(0.2f)
        .OnComplete([self = engine::Ref<MobileSelectRemainsScript>(this)] {
            if (self) self->changingTxt = false;
        });
}

// Pays for the re-deal first, then replaces the cards. At a cost of 1, going from 2 charges to 1
// leaves the button enabled, and going from 1 to 0 disables it.
void MobileSelectRemainsScript::refreshData() {
    if (isOperating || !BATTLE_MANAGER || BATTLE_MANAGER->DeleteTimes() < refreshSpend) return;
    isOperating = true;
    BATTLE_MANAGER->AddDeleteTimes(-refreshSpend);
    const int charges = BATTLE_MANAGER->DeleteTimes();
    if (refreshTimesTxt) refreshTimesTxt->text = std::to_string(charges);
    pulseRefreshText();
    if (btnRefresh && charges < refreshSpend) btnRefresh->interactable = false;
    // The selected card is about to be destroyed, so the selection is dropped and Skip takes
    // Confirm's place before the new deal.
    currentSelect = nullptr;
    showSelection(false);
    clearCards();
    loadData(elemetTypeCount);
}

namespace {
// The template's own prefab wins; the default path is loaded only when the field is unset.
template <class T>
T* viewerTemplate(const engine::Ref<T>& field, const char* defaultPath) {
    return field ? field.get() : engine::Resources::Load<T>(defaultPath);
}
}  // namespace

// Opens the bullet bag or the relic bag over the offer and keeps the dialog locked until the
// viewer calls done. The callback holds a checked reference, so it does nothing if the dialog is
// gone by then.
void MobileSelectRemainsScript::openViewer(bool bullets) {
    if (isOperating) return;
    isOperating = true;
    engine::Ref<MobileSelectRemainsScript> self(this);
    auto done = [self] {
        if (self) self->isOperating = false;
    };
    if (bullets) {
        if (BulletBagScript* prefab = viewerTemplate(bulletBagPrefab, "Battle/UI/BulletBag"))
            return engine::Instantiate(prefab)->Init(BATTLE_MANAGER.get(), done);
    } else if (RemainsBagScript* prefab = viewerTemplate(remainsBagPrefab, "Battle/UI/RemainsBag")) {
        return engine::Instantiate(prefab)->Init(BATTLE_MANAGER.get(), done);
    }
    // Reached only when no viewer prefab was found. Releasing the lock here keeps the dialog from
    // staying blocked with nothing open.
    done();
}

void MobileSelectRemainsScript::openBag() { openViewer(true); }

void MobileSelectRemainsScript::openRemains() { openViewer(false); }
