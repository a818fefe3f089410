/*
 * Deals bullet cards that each carry an arrival wave, and turns the chosen one into an event buff
 * that holds its key and wave. Init animates the panel in and calls ShowData, which fills InfoList
 * and waves; a card's SelectIndex ties it to its wave and labels. The gate ends through pick,
 * which runs confirmRoutine, or through skipData, and both reach finishOnce. isOperating blocks
 * input during deals, viewers and closing, and closing_ keeps late callbacks from lifting that
 * block. The desktop class reuses this flow with later waves, hover labels, keys and a single
 * click in place of select and confirm.
 */
#include "Battle/UI/TimeGateScripts.h"

#include <algorithm>
#include <iterator>

#include "Battle/Manager/BattleManager.h"
#include "Battle/UI/BagViewerScripts.h"
#include "Battle/UI/Shown.h"
#include "Buff/EventBuff/NamedEventBuffs.h"
#include "Common/AnimationHelper.h"
#include "Common/TransformHelper.h"
#include "Core/GameManager.h"
#include "Core/GameObjectAudioHelper.h"
#include "Core/MainBackHelper.h"
#include "Core/MainBackManager.h"
#include "Data/Local.h"
#include "Model/ContentTable.h"
#include "Model/Item/BulletBase.h"
#include "Model/Item/BulletDataModel.h"
#include "engine/audio/Audio.h"
#include "engine/core/Fields.h"
#include "engine/core/Registry.h"
#include "engine/input/Input.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

ENGINE_REGISTER_COMPONENT(MobileTimeGateScript);
ENGINE_REGISTER_COMPONENT(TimeGateScript);

namespace {
constexpr float kMaskAlpha = 0.8f;
constexpr int kRedrawTalent = 13;

// The template set on the component wins; the resource path is only the fallback, and the result
// may still be null.
template <class T>
T* viewerTemplate(const engine::Ref<T>& field, const char* defaultPath) {
    return field ? field.get() : engine::Resources::Load<T>(defaultPath);
}

void HideAllInfo() {
    if (MainBackManager* back = MainBackHelper::FindMainBack()) back->HideAllInfo();
}

engine::Random& Draws(BattleManager* battle) { return BattleServices::GameStreamOf(battle); }
}  // namespace

void MobileTimeGateScript::Fields(engine::FieldVisitor& v) {
    v("mask", mask);
    v("mask1", mask1);
    v("canvas", canvas);
    v("bulletContainer", bulletContainer);
    v("infoPrefab", infoPrefab);
    v("titleBorder", titleBorder);
    v("btnSkip", btnSkip);
    v("btnConfirm", btnConfirm);
    v("btnRefresh", btnRefresh);
    v("btnBag", btnBag);
    v("btnSeal", btnSeal);
    v("refreshTimesTxt", refreshTimesTxt);
    v("bulletBagPrefab", bulletBagPrefab);
    v("remainsBagPrefab", remainsBagPrefab);
    v("showClip", showClip);
    v("selectClip", selectClip);
    // This one is required because confirmRoutine hands it to AddEventBuff without a check of its
    // own.
    v.Required("eventPrefab", eventPrefab);
    v("simpleWave1", simpleWave1);
    v("fullWave1", fullWave1);
    v("simpleWave2", simpleWave2);
    v("fullWave2", fullWave2);
    v("simpleWave3", simpleWave3);
    v("fullWave3", fullWave3);
    v("lockRefresh", lockRefresh);
    v("txtRefreshTitle", txtRefreshTitle);
    v("crystalSpend", crystalSpend);
    v("totalCrystal", totalCrystal);
    v("changeAnim", changeAnim);
    v("currentSpend", currentSpend);
    v("spendIncrease", spendIncrease);
    v("titleTxt", titleTxt);
    v("skipTxt", skipTxt);
    v("confirmTxt", confirmTxt);
    v("bagTxt", bagTxt);
    v("sealTxt", sealTxt);
}

// Parts the template leaves out are skipped, so the list can be shorter, but its order is fixed.
// Init depends on that when it pairs the sizes saved from one call with the objects of the next.
std::vector<engine::Ref<engine::GameObject>> MobileTimeGateScript::buttonObjects() const {
    std::vector<engine::Ref<engine::GameObject>> out;
    if (titleBorder) out.emplace_back(titleBorder);
    for (engine::Button* b : {btnSkip.get(), btnConfirm.get(), btnRefresh.get(), btnBag.get(), btnSeal.get()})
        if (b) out.emplace_back(b->gameObject());
    return out;
}

std::array<engine::Text*, MobileTimeGateScript::CardCount> MobileTimeGateScript::shortLabels() const {
    return {simpleWave1.get(), simpleWave2.get(), simpleWave3.get()};
}
std::array<engine::Text*, MobileTimeGateScript::CardCount> MobileTimeGateScript::fullLabels() const {
    return {fullWave1.get(), fullWave2.get(), fullWave3.get()};
}

void MobileTimeGateScript::Init(BattleManager* battleManager, std::function<void()> finishAction) {
    if (changeAnim) changeAnim->SetActive(false);
    BATTLE_MANAGER = battleManager;
    FinishAction = std::move(finishAction);
    hasTalent13 = GameManager::Instance().CheckPlayerTalent(kRedrawTalent);
    // Input is locked from the start; afterDeal opens it once the first cards have been dealt.
    isOperating = true;
    for (auto [label, key] : {std::pair{titleTxt.get(), "TimeGate"}, {skipTxt.get(), "Skip"}, {confirmTxt.get(), "TimeGateConfirm"},
                              {bagTxt.get(), "BulletBag"}, {sealTxt.get(), "RemainsBag"}, {txtRefreshTitle.get(), "Refresh"}})
        if (label) label->text = Local::GetUILocal(key);
    for (engine::Image* m : {mask.get(), mask1.get()})
        if (m) AnimationHelper::Hide(m);
    // Confirm has nothing to act on until a card is selected. It is hidden but still scaled with
    // the other buttons, so it has its full size when it is shown later.
    SetShown(btnConfirm.get(), false);
    // The title and buttons grow in to the size their template gives them.
    std::vector<engine::Vector3> fullScales;
    for (auto& obj : buttonObjects()) {
        // The size must be read before it is set to zero, since it is the target of the growth
        // below.
        fullScales.push_back(obj->transform()->localScale());
        obj->transform()->setLocalScale({0, 0, 0});
    }

    if (showClip) GameObjectAudioHelper::PlayClipOneShot(this, showClip);
    for (engine::Image* m : {mask.get(), mask1.get()})
        if (m) AnimationHelper::ChangeAlpha(m, 0.2f, 0, 0, kMaskAlpha);
    const auto grow = buttonObjects();
    for (size_t i = 0; i < grow.size(); ++i)
        engine::Tween::Scale(grow[i].get(), fullScales[i], 0.2f).SetEase(engine::Ease::OutBack);
    // Skip and re-draw take clicks once the buttons have grown in.
    engine::Ref<MobileTimeGateScript> self(this);
    // This tween changes nothing; it is a timer as long as the growth, and it ends with the gate.
    engine::Tween::Value(this, 0.f, 1.f, 0.2f, [](float) {}).OnComplete([self] {
        if (!self) return;
        if (self->btnSkip) self->btnSkip->onClick.Add(self.get(), &MobileTimeGateScript::skipData);
        if (self->btnRefresh) self->btnRefresh->onClick.Add(self.get(), &MobileTimeGateScript::refreshData);
    });
    if (btnBag) btnBag->onClick.Add(this, &MobileTimeGateScript::openBag);
    if (btnSeal) btnSeal->onClick.Add(this, &MobileTimeGateScript::openSeal);
    ShowData(0);
    checkRefreshStatus();
    // Confirm needs no delay: the button is hidden and confirm itself refuses while isOperating is
    // set.
    if (btnConfirm) btnConfirm->onClick.Add(this, &MobileTimeGateScript::confirm);
}

// The earliest arrival wave, counted from 0, so a Rare bullet's 3 reads as wave 4 on its label.
// Better bullets arrive later. ShowData adds the random part and the limit.
int MobileTimeGateScript::ArrivalBase(ItemQualityEnum quality) const {
    switch (quality) {
        case ItemQualityEnum::Rare: return 3;
        case ItemQualityEnum::Epic: return 5;
        case ItemQualityEnum::Legendary: return 7;
        default: return 1;
    }
}

std::vector<BulletBase*> MobileTimeGateScript::getBulletSelection() {
    std::vector<BulletBase*> out;
    BulletDataModel* catalogue = GameManager::Instance().BulletData.get();
    engine::Random& rng = Draws(BATTLE_MANAGER.get());
    for (int i = 0; i < CardCount; ++i) {
        // One roll per card picks the quality by rising limits: 20% Legendary, 25% Epic (0.2 to
        // 0.45), 30% Rare (0.45 to 0.75) and the remaining 25% Normal. A roll of 0.5 gives Rare.
        const float r = rng.Range(0.f, 1.f);
        const ItemQualityEnum quality = r <= 0.2f    ? ItemQualityEnum::Legendary
                                        : r <= 0.45f ? ItemQualityEnum::Epic
                                        : r <= 0.75f ? ItemQualityEnum::Rare
                                                     : ItemQualityEnum::Normal;
        // A quality that yields no bullet drops its card, so the result can be shorter than
        // CardCount, and it is empty without a catalogue. Callers must go by its size.
        if (BulletBase* bullet = catalogue ? catalogue->GetBullet(quality) : nullptr) out.push_back(bullet);
    }
    return out;
}

void MobileTimeGateScript::WireCard(Card* card, BulletBase* bullet) {
    engine::Ref<MobileTimeGateScript> self(this);
    card->Init(bullet, Card::BulletInfoTypeEnum::SelectBullet,
               [self](Card* c, bool selected) {
                   if (self) self->selectedBullet(c, selected);
               },
               nullptr);
}

void MobileTimeGateScript::ShowData(float) {
    isOperating = true;
    // This only forgets the cards and does not destroy them, so a re-draw has to call clearCards
    // first.
    InfoList.clear();
    const std::vector<BulletBase*> bullets = getBulletSelection();
    // The waves run parallel to the bullets, and a card's SelectIndex is its place in both.
    waves.assign(bullets.size(), 0);
    // A bullet never arrives after the level's last wave.
    const int lastWave = BATTLE_MANAGER ? std::max(0, BATTLE_MANAGER->LastBossWaveIndex()) : 0;
    const auto shorts = shortLabels();
    const auto fulls = fullLabels();
    // The labels belong to fixed places, so those beyond the dealt bullets are hidden, and the
    // rest go back to their short form after a re-draw.
    for (size_t i = 0; i < CardCount; ++i) {
        SetShown(shorts[i], i < bullets.size());
        SetShown(fulls[i], false);
    }
    for (size_t i = 0; i < bullets.size(); ++i) {
        BulletBase* bullet = bullets[i];
        // The bullet is set up for the card level before the card is made from it.
        bullet->InfoInit(CardLevel());
        if (infoPrefab) {
            Card* card = engine::Instantiate(infoPrefab.get(), bulletContainer ? bulletContainer->transform() : transform());
            card->transform()->setLocalScale({1, 1, 1});
            WireCard(card, bullet);
            card->ShowAnim();
            card->SetSelectIndex(static_cast<int>(i));
            InfoList.emplace_back(card);
        }
        const int base = ArrivalBase(bullet->itemQuality);
        // The random step varies the arrival within a quality. The limit then applies to the
        // result: a Legendary bullet with base 7 in a level whose last wave index is 4 gets wave
        // 4, and its label shows 5.
        int wave = Draws(BATTLE_MANAGER.get()).Range(base, base + 2);
        if (BATTLE_MANAGER) wave = std::min(wave, lastWave);
        waves[i] = wave;
        const std::string shown = std::to_string(wave + 1);
        if (shorts[i]) shorts[i]->text = "a" + shown;
        if (fulls[i]) fulls[i]->text = FillInfo(Local::GetUILocal("GetAtWave"), {shown});
    }
    engine::StartRoutine(this, afterDeal());
}

engine::Routine MobileTimeGateScript::afterDeal() {
    co_await engine::Seconds(0.4f);
    // A gate that began to close during the wait must stay locked.
    if (!closing_) isOperating = false;
}

// The price and the crystal count are read afresh here, so this has to run after each change to
// either. Without the talent the lock is shown in place of the title and price, and the button
// stays disabled whatever the player owns.
void MobileTimeGateScript::checkRefreshStatus() {
    SetShown(lockRefresh.get(), !hasTalent13);
    SetShown(txtRefreshTitle.get(), hasTalent13);
    SetShown(crystalSpend.get(), hasTalent13);
    const int crystals = GameManager::Instance().GameCrystal();
    if (totalCrystal) totalCrystal->text = std::to_string(crystals);
    if (refreshTimesTxt) refreshTimesTxt->text = std::to_string(currentSpend);
    if (crystalSpend) crystalSpend->text = std::to_string(currentSpend);
    if (btnRefresh) btnRefresh->interactable = hasTalent13 && crystals >= currentSpend;
}

void MobileTimeGateScript::refreshData() {
    // The conditions are tested again here because the desktop's key reaches this method without
    // passing through the button's interactable state.
    if (isOperating || !hasTalent13 || GameManager::Instance().GameCrystal() < currentSpend) return;
    isOperating = true;
    // The current price is paid first and raised afterwards. With a price of 10 and an increase of
    // 5, this re-draw costs 10 and the button then asks for 15.
    GameManager::Instance().SpendCrystal(currentSpend);
    currentSpend += spendIncrease;
    checkRefreshStatus();
    clearCards(0.2f);
    // A new deal has no selected card, so the buttons return to their first state, with skip
    // visible and confirm hidden.
    SetShown(btnConfirm.get(), false);
    SetShown(btnSkip.get(), true);
    showChangeAnim();
    ShowData(0);
}

void MobileTimeGateScript::clearCards(float fade) {
    for (auto& card : InfoList) {
        if (!card) continue;
        // Departing cards go to the top layer so a new deal never covers their fade.
        if (canvas) card->transform()->SetParent(canvas->transform());
        card->DestroySelf(fade, 0);
    }
    InfoList.clear();
}

// The card at this place shows the full wave text and the others the short one. A place of -1
// matches no card and puts them all back to short.
void MobileTimeGateScript::showFullLabel(int place) {
    const auto shorts = shortLabels();
    const auto fulls = fullLabels();
    for (int i = 0; i < CardCount; ++i) {
        const bool has = i < static_cast<int>(waves.size());
        SetShown(shorts[static_cast<size_t>(i)], has && i != place);
        SetShown(fulls[static_cast<size_t>(i)], has && i == place);
    }
}

void MobileTimeGateScript::selectedBullet(Card* info, bool isSelected) {
    if (!info || !info->Bullet) return;
    // On a selection the other cards are released, which keeps at most one selected for confirm to
    // find. On a deselection all of them are released, the clicked one included.
    for (auto& card : InfoList)
        if (card && (!isSelected || card.get() != info)) card->Unselect();
    if (isSelected) info->Selected = true;
    showFullLabel(isSelected ? info->SelectIndex : -1);
    // Skip and confirm take turns: a selected card offers confirm, and no selection offers skip.
    SetShown(btnSkip.get(), !isSelected);
    SetShown(btnConfirm.get(), isSelected);
    showChangeAnim();
}

void MobileTimeGateScript::showChangeAnim() {
    // Calls during the 0.64 seconds of a running animation are dropped, not queued.
    if (animRunning || !changeAnim) return;
    animRunning = true;
    changeAnim->SetActive(true);
    engine::Ref<MobileTimeGateScript> self(this);
    engine::StartRoutine(this, [self]() -> engine::Routine {
        co_await engine::Seconds(0.64f);
        if (!self) co_return;
        if (self->changeAnim) self->changeAnim->SetActive(false);
        self->animRunning = false;
    });
}

void MobileTimeGateScript::confirm() {
    if (isOperating) return;
    for (auto& card : InfoList)
        if (card && card->Selected) return pick(card);
}

// Both editions take a card through here. Setting both flags before the routine starts means a
// second press, a pending afterDeal or a closing viewer cannot open the gate's input again.
void MobileTimeGateScript::pick(engine::Ref<Card> chosen) {
    if (isOperating || !chosen) return;
    isOperating = true;
    closing_ = true;
    engine::StartRoutine(this, confirmRoutine(chosen));
}

// The masks start from kMaskAlpha, the value Init faded them to, so the two have to match or the
// masks would jump.
void MobileTimeGateScript::closeParts(float seconds) {
    if (MainBackManager* back = MainBackHelper::FindMainBack()) back->HideAllKeyword();
    for (engine::Image* m : {mask.get(), mask1.get()})
        if (m) AnimationHelper::ChangeAlpha(m, seconds, 0, kMaskAlpha, 0);
    for (auto& obj : buttonObjects()) engine::Tween::Scale(obj.get(), {0, 0, 0}, seconds);
}

engine::Routine MobileTimeGateScript::confirmRoutine(engine::Ref<Card> chosen) {
    engine::Transform* top = canvas ? canvas->transform() : transform();
    // The cards not taken fade from the top layer. The chosen card is left out, moved up there as
    // well and kept for the flight.
    for (auto& card : InfoList) {
        if (!card || card == chosen) continue;
        card->transform()->SetParent(top);
        card->DestroySelf(0.1f, 0);
    }
    InfoList.clear();
    chosen->transform()->SetParent(top);

    // An index below 0 is raised to 0, and one past the dealt waves falls back to wave 0, so the
    // lookup stays within the vector.
    const size_t place = static_cast<size_t>(std::max(0, chosen->SelectIndex));
    const int wave = place < waves.size() ? waves[place] : 0;
    EventBuffBase* granted = BATTLE_MANAGER ? BATTLE_MANAGER->AddEventBuff(eventPrefab.get(), wave, 0, -1) : nullptr;
    // The cast gives null both when no buff was granted and when it is of another type; then no
    // bullet key is stored.
    if (auto* gate = dynamic_cast<TimeGateEventScript*>(granted))
        if (chosen->Bullet) gate->SetData(chosen->Bullet->itemKey);

    for (engine::Text* label : shortLabels()) SetShown(label, false);
    for (engine::Text* label : fullLabels()) SetShown(label, false);
    closeParts(0.1f);
    co_await engine::EndOfFrame();

    engine::Ref<MobileTimeGateScript> self(this);
    engine::Ref<EventBuffBase> buff(granted);
    // The card is held by a Ref and may have been destroyed during the wait. The gate then skips
    // the flight but still reports its end, so the battle is not left waiting.
    if (!chosen) {
        finishOnce();
        engine::Destroy(gameObject(), 1);
        co_return;
    }
    // The card flies to the new buff's place in the row.
    const engine::Vector3 from = chosen->transform()->position();
    // The target is read after the end of the frame, not right after the buff was added. Without a
    // buff the battle's own position for the row is used, and without a battle the card stays
    // where it is and only shrinks.
    engine::Vector3 to = buff ? buff->transform()->position() : (BATTLE_MANAGER ? BATTLE_MANAGER->EventBuffPos() : from);
    const engine::Vector3 bend = TransformHelper::Shift((from + to) * 0.5f, 1, 1);
    constexpr float kDelay = 0.3f, kFlight = 0.4f;
    engine::Ref<Card> card = chosen;
    // Flight and shrinking share delay and duration, so the card reaches its place at its
    // smallest, 0.7 seconds after this point (0.3 + 0.4). Only then does the battle go on; the
    // gate object stays for one more second.
    engine::Tween::MovePath(card->transform(), {from, from, bend, to, to}, kFlight)
        .SetDelay(kDelay)
        .SetEase(engine::Ease::InCirc)
        .OnComplete([self, card] {
            if (card) card->gameObject()->SetActive(false);
            if (!self) return;
            self->finishOnce();
            engine::Destroy(self->gameObject(), 1);
        });
    engine::AudioClip* clip = selectClip;
    // The sound hangs on the start of this tween, so it is heard when the card leaves and not
    // during the delay before it.
    engine::Tween::Scale(card->transform(), {0.2f, 0.2f, 0}, kFlight).SetDelay(kDelay).OnStart([self, clip] {
        if (self && clip) GameObjectAudioHelper::PlayClipOneShot(self.get(), clip);
    });
}

void MobileTimeGateScript::skipData() {
    if (isOperating) return;
    isOperating = true;
    closing_ = true;
    clearCards(0.2f);
    closeParts(0.2f);
    engine::Ref<MobileTimeGateScript> self(this);
    // The timer is as long as the fades above, so the battle continues when the gate has
    // disappeared from view.
    engine::Tween::Value(this, 0.f, 1.f, 0.2f, [](float) {}).OnComplete([self] {
        if (!self) return;
        self->finishOnce();
        engine::Destroy(self->gameObject(), 1);
    });
}

void MobileTimeGateScript::finishOnce() {
    if (finished_) return;
    finished_ = true;
    // The gate fades out on its own from here; the pointer passes through it to the battle.
    auto* group = GetComponent<engine::CanvasGroup>();
    if (!group) group = gameObject()->AddComponent<engine::CanvasGroup>();
    group->blocksRaycasts = false;
    // The callback is moved out and the member set to null before the call, since a moved-from
    // std::function has no specified content. Whatever the callback does, it finds the gate
    // already finished.
    auto finish = std::move(FinishAction);
    FinishAction = nullptr;
    if (finish) finish();
}

// The gate is locked while a viewer is open and unlocked by the viewer's callback.
void MobileTimeGateScript::openViewer(bool bullets) {
    if (isOperating) return;
    isOperating = true;
    engine::Ref<MobileTimeGateScript> self(this);
    // The viewer can outlast the gate, hence the Ref; and a gate that is closing keeps its lock.
    auto done = [self] {
        if (self && !self->closing_) self->isOperating = false;
    };
    if (bullets) {
        if (BulletBagScript* prefab = viewerTemplate(bulletBagPrefab, "Battle/UI/BulletBag"))
            return engine::Instantiate(prefab)->Init(BATTLE_MANAGER.get(), done);
    } else if (RemainsBagScript* prefab = viewerTemplate(remainsBagPrefab, "Battle/UI/RemainsBag")) {
        return engine::Instantiate(prefab)->Init(BATTLE_MANAGER.get(), done);
    }
    // With no viewer to open, the lock is lifted at once; otherwise the gate would stay blocked.
    done();
}

void MobileTimeGateScript::openBag() { openViewer(true); }
void MobileTimeGateScript::openSeal() { openViewer(false); }

// ---- the desktop gate ------------------------------------------------------------------------------------

int TimeGateScript::ArrivalBase(ItemQualityEnum quality) const {
    // Desktop bullets arrive later than the mobile ones at each quality, for example 5 against 3
    // for Rare. The limit in ShowData still applies, so a base of 11 is cut to the last wave in a
    // shorter level.
    switch (quality) {
        case ItemQualityEnum::Rare: return 5;
        case ItemQualityEnum::Epic: return 8;
        case ItemQualityEnum::Legendary: return 11;
        default: return 2;
    }
}

void TimeGateScript::WireCard(Card* card, BulletBase* bullet) {
    // The base wiring runs first because it calls the card's Init; the hover callback is added to
    // the card after that.
    MobileTimeGateScript::WireCard(card, bullet);
    engine::Ref<TimeGateScript> self(this);
    card->HoverAction = [self](Card* c, bool entered) {
        if (self) self->enterBullet(c, entered);
    };
}

// One click takes the card.
void TimeGateScript::selectedBullet(Card* info, bool isSelected) {
    if (!info || !info->Bullet || !isSelected) return;
    // A click during a deal, or while a viewer is open, must not leave the card looking selected,
    // so its selection is taken back.
    if (isOperating) {
        info->Unselect();
        return;
    }
    pick(info);
}

void TimeGateScript::enterBullet(Card* info, bool isEnter) {
    // Hovering asks only whether the gate is closing, so the labels respond even while cards are
    // being dealt. Leaving a card passes -1, which restores the short labels.
    if (!info || Closing()) return;
    showFullLabel(isEnter ? info->SelectIndex : -1);
}

void TimeGateScript::Update() {
    using engine::Input;
    using engine::KeyCode;
    struct Key {
        KeyCode key;
        void (MobileTimeGateScript::*action)();
    };
    // The table is tried in order, and the first released key ends the frame's input, so two keys
    // let go together cause one action.
    for (const Key& k : {Key{KeyCode::B, &MobileTimeGateScript::openBag}, Key{KeyCode::R, &MobileTimeGateScript::openSeal},
                         Key{KeyCode::D, &MobileTimeGateScript::refreshData}, Key{KeyCode::S, &MobileTimeGateScript::skipData}})
        if (Input::GetKeyUp(k.key)) {
            // Open info popups are closed even when the action then refuses because the gate is
            // locked.
            HideAllInfo();
            (this->*k.action)();
            return;
        }
    // The number keys take the card of their place, as a click does.
    const KeyCode row[] = {KeyCode::Alpha1, KeyCode::Alpha2, KeyCode::Alpha3, KeyCode::Alpha4};
    const KeyCode pad[] = {KeyCode::Keypad1, KeyCode::Keypad2, KeyCode::Keypad3, KeyCode::Keypad4};
    for (size_t i = 0; i < std::size(row); ++i) {
        if (!Input::GetKeyUp(row[i]) && !Input::GetKeyUp(pad[i])) continue;
        // There are four keys, but fewer cards may have been dealt. With three cards, key 4 has
        // index 3 and stops here.
        if (isOperating || i >= InfoList.size()) return;
        // Going through Click gives the key the same path as the pointer, ending in
        // selectedBullet. A card that cannot be operated or is already selected is left alone.
        if (Card* card = InfoList[i].get(); card && card->canOperate && !card->Selected) card->Click();
        return;
    }
}
