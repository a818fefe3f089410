// Counters, the blacksmith, the wave strip and the gains that fly into the HUD. None of them changes
// a resource: the battle has changed it already, or changes it when what flies lands.
#include <algorithm>

#include "Battle/Component/BattleUIManager.h"
#include "Battle/Manager/BattleExtraManager.h"
#include "Battle/Manager/BattleManager.h"
#include "Battle/UI/BlacksmithScript.h"
#include "Battle/UI/BulletInfoScript.h"
#include "Battle/UI/CounterEffects.h"
#include "Battle/UI/ItemVisuals.h"
#include "Battle/UI/WaveProgressScript.h"
#include "Battle/UI/WaveShowScript.h"
#include "Common/FromTemplate.h"
#include "Model/Buff/EventBuffBase.h"
#include "Common/Global.h"
#include "Model/Item/UsableItemBase.h"
#include "Model/Life/PlayerBase.h"
#include "engine/core/Fields.h"
#include "engine/resources/Resources.h"
#include "engine/services/Random.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

// An effect template left empty here is loaded by TemplateOr when its effect is first shown. The
// blacksmith widget, the energy parent and the wave counter are made on demand by the methods that
// need them, so a HUD that names none of them still works.
void BattleUIManager::counterFields(engine::FieldVisitor& v) {
    v("btnBulletBag", btnBulletBag);
    v("LeftBorderSide", LeftBorderSide);
    v("RightBorderSide", RightBorderSide);
    v("EventBuffPos", EventBuffPos);
    v("eventBuffContainer", eventBuffContainer);
    v("addDeleteEffectPrefab", addDeleteEffectPrefab);
    v("deleteEffectPrefab", deleteEffectPrefab);
    v("deleteSkillEffectPrefab", deleteSkillEffectPrefab);
    v("addExchangeEffectPrefab", addExchangeEffectPrefab);
    v("exchangeFlyEffectPrefab", exchangeFlyEffectPrefab);
    v("exchangeSkillEffectPrefab", exchangeSkillEffectPrefab);
    v("addSmithEffectPrefab", addSmithEffectPrefab);
    v("bulletChangeShowPrefab", bulletChangeShowPrefab);
    v("startSkillEffect", startSkillEffect);
    v("blacksmithSkillEffect", blacksmithSkillEffect);
    v("blacksmithController", blacksmithController);
    v("blacksmithEnergyParent", blacksmithEnergyParent);
    v("blacksmithEnergyPrefab", blacksmithEnergyPrefab);
    v("WaveShowPos", WaveShowPos);
    v("waveShowPrefab", waveShowPrefab);
    v("waveProgressShow", waveProgressShow);
    v("waveProgressPrefab", waveProgressPrefab);
}

namespace {

// A template field the HUD names, else the widget's default template.
engine::GameObject* TemplateOr(engine::Ref<engine::GameObject>& field, const char* path) {
    // The result is kept in the field, so the path is read once; after a failed load the next call
    // tries again.
    if (!field) field = engine::Resources::Load<engine::GameObject>(path);
    return field.get();
}

engine::Vector3 PlayerPosition(BattleManager* battle) {
    // With no battle or no player the origin stands in, so effects can still be started.
    PlayerBase* player = battle ? battle->CurrentPlayer() : nullptr;
    return player ? player->transform()->position() : engine::Vector3{};
}

// The pulse of a button: up to 1.2 times its scale and back in 0.1 s each, then done.
void Pulse(engine::GameObject* button, std::function<void()> atPeak, std::function<void()> done) {
    // The resting scale is read at the start, so a second pulse must not begin during the first:
    // caught at the peak of a button of scale 1, it would take 1.2 as rest, climb to 1.44 and
    // leave the button at 1.2. Both callers keep a flag against this.
    const engine::Vector3 s = button->transform()->localScale();
    engine::Ref<engine::GameObject> hold(button);
    engine::Tween::Scale(button, s * 1.2f, 0.1f).OnComplete([hold, s, atPeak = std::move(atPeak), done = std::move(done)] {
        if (atPeak) atPeak();
        // The button can be destroyed during the first tween. atPeak has run by then, but the way
        // back and done are dropped with the button.
        if (!hold) return;
        engine::Tween::Scale(hold.get(), s, 0.1f).OnComplete(done);
    });
}

}  // namespace

// Parent for widgets that have no place of their own: the canvas when the HUD names one, else this
// manager's transform.
engine::Transform* BattleUIManager::hudParent() { return uiCanvas ? uiCanvas->transform() : transform(); }

namespace {
// A widget made for a HUD button takes the button's size, its picture with it.
void FitTo(engine::GameObject* widget, engine::GameObject* button) {
    // Without a rect on the button there is no size to take, and the widget keeps its own.
    auto* rect = button ? button->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) return;
    for (engine::Transform* t : {widget->transform(), widget->transform()->Find("Render")})
        if (auto* own = t ? t->gameObject()->GetComponent<engine::RectTransform>() : nullptr) own->setSizeDelta(rect->sizeDelta());
}

template <class T>
T* SkillEffectOn(engine::GameObject* button, const char* path, const char* name) {
    if (!button) return nullptr;
    // An effect already under the button is reused, so a skin that brings its own keeps it and no
    // second one is stacked on top.
    if (auto* found = button->GetComponentInChildren<T>(true)) return found;
    auto* effect = FromTemplateOrBare<T>(engine::Resources::Load<engine::GameObject>(path), name, button->transform());
    FitTo(effect->gameObject(), button);
    return effect;
}
}  // namespace

// ---- delete counter ------------------------------------------------------------------------------

void BattleUIManager::ShowDeleteEffect() {
    if (!btnDelete) return;
    auto* effect = FromTemplateOrBare<AddDeleteEffectScript>(TemplateOr(addDeleteEffectPrefab, "Battle/UI/AddDeleteEffect"),
                                                             "AddDeleteEffect", btnDelete->transform());
    effect->Init(HudRandom(battle_.get()));
}

// With a source and fly set, the counter waits until the orb's callback runs; otherwise it is
// updated at once. Either way the change goes through showDeleteTimes.
void BattleUIManager::ShowDeleteTimesAnim(engine::GameObject* source, bool fly, int change) {
    if (!source || !fly) {
        showDeleteTimes(change);
        return;
    }
    auto* orb = FromTemplateOrBare<DeleteEffectScript>(TemplateOr(deleteEffectPrefab, "Battle/UI/DeleteEffect"),
                                                       "DeleteEffect", nullptr);
    // The orb has no parent and can outlive this manager, so the callback holds a ref and checks
    // it before use.
    engine::Ref<BattleUIManager> self(this);
    orb->Init(battle_.get(), PlayerPosition(battle_.get()), source->transform()->position(), [self, change] {
        if (self) self->showDeleteTimes(change);
    });
}

// The number is read from the battle when it is shown and is not computed from change, which only
// decides whether the skill effect plays. Example: the count goes from 2 to 3 and the pulse writes
// 3 at 0.1 s; if it becomes 4 at 0.15 s, that call returns at the flag and the end of the pulse
// writes 4 at 0.2 s.
void BattleUIManager::showDeleteTimes(int change) {
    // Also keeps Pulse from reading a scale that is still being animated.
    if (showingDeleteTimes) return;
    showingDeleteTimes = true;
    engine::Ref<BattleUIManager> self(this);
    const auto showNumber = [self] {
        if (self && self->DeleteTimesTxt && self->battle_)
            self->DeleteTimesTxt->text = std::to_string(self->battle_->DeleteTimes());
    };
    if (btnDelete) {
        // A change that came during the pulse started none of its own, so the end shows it too.
        Pulse(btnDelete->gameObject(), showNumber, [self, showNumber] {
            showNumber();
            if (self) self->showingDeleteTimes = false;
        });
    } else {
        // No tween will run without the button, so the number is written and the flag released
        // right here; left set, it would block every later update.
        showNumber();
        showingDeleteTimes = false;
    }
    // The effect is for gains only; a change of zero or less just updates the number.
    if (change <= 0 || !btnDelete) return;
    // Placed beside the button, under its parent, so that the pulse does not scale the effect as
    // well.
    auto* skill = FromTemplateOrBare<DeleteSkillEffectScript>(
        TemplateOr(deleteSkillEffectPrefab, "Battle/UI/DeleteSkillEffect"), "DeleteSkillEffect",
        btnDelete->transform()->parent());
    SettleRect(skill);
    // The position is set after SettleRect and in world space, two units above the button.
    skill->transform()->setPosition(btnDelete->transform()->position() + engine::Vector3{0, 2, 0});
    skill->Init(deleteSkillEffectSprites, [] {});
}

// ---- exchange counter ----------------------------------------------------------------------------

void BattleUIManager::ensureExchangeShows() {
    BattleExtraManager* extras = battle_ ? battle_->battleExtraManager.get() : nullptr;
    // The indicators are kept in the battle's extras, not in this manager, and are built only
    // while that list is empty. Repeated calls are therefore cheap, and without a battle nothing
    // is built.
    if (!extras || !extras->bulletChangeShows.empty()) return;
    // Three indicators, half and full at each pair of the six energy steps.
    engine::Transform* parent = bulletExchangeContainer ? bulletExchangeContainer->transform() : hudParent();
    for (int i = 0; i < BattleExtraManager::BulletChangeCap / 2; ++i) {
        auto* show = FromTemplateOrBare<BulletChangeShowScript>(
            TemplateOr(bulletChangeShowPrefab, "Battle/UI/BulletChangeShow"), "BulletChangeShow", parent);
        SettleRect(show);
        // Each indicator covers two steps: i = 0 gets 1 and 2, i = 1 gets 3 and 4, i = 2 gets 5
        // and 6. With a spacing of 24 and a shift of -24 they stand at x = -24, 0 and 24, centred
        // on the parent.
        show->val0 = 2 * i + 1;
        show->val1 = 2 * i + 2;
        show->transform()->setLocalPosition({static_cast<float>(i) * 24.f - 24.f, 38, 0});
        // Starts from the current energy, so indicators built in the middle of a battle show the
        // right state at once.
        show->Init(extras->CurrentBulletChange);
        extras->bulletChangeShows.emplace_back(show);
    }
}

void BattleUIManager::RefreshBulletExchange() {
    ensureExchangeShows();
    // The battle decides whether an exchange is possible; with no battle the button is disabled.
    if (btnBulletExchange) btnBulletExchange->interactable = battle_ && battle_->CheckBulletExchange();
}

// The amount is ignored: any gain plays the same two effects, one on the button and one beside it
// at the same position.
void BattleUIManager::ShowExchange(int) {
    if (!btnBulletExchange) return;
    auto* gain = FromTemplateOrBare<AddExchangeEffectScript>(
        TemplateOr(addExchangeEffectPrefab, "Battle/UI/AddExchangeEffect"), "AddExchangeEffect", btnBulletExchange->transform());
    gain->Init(HudRandom(battle_.get()));
    auto* skill = FromTemplateOrBare<ExchangeSkillEffectScript>(
        TemplateOr(exchangeSkillEffectPrefab, "Battle/UI/ExchangeSkillEffect"), "ExchangeSkillEffect",
        btnBulletExchange->transform()->parent());
    SettleRect(skill);
    skill->transform()->setPosition(btnBulletExchange->transform()->position());
    skill->Init(exchangeSkillEffectSprites, nullptr);
}

void BattleUIManager::ShowFlyExchange(engine::GameObject* source, const std::function<void()>& arrive) {
    // Arrive may carry the actual change, so it has to run even when there is nothing to fly from.
    if (!source) {
        if (arrive) arrive();
        return;
    }
    auto* orb = FromTemplateOrBare<ExchangeFlyEffectScript>(TemplateOr(exchangeFlyEffectPrefab, "Battle/UI/ExchangeFlyEffect"),
                                                            "ExchangeFlyEffect", nullptr);
    orb->Init(battle_.get(), PlayerPosition(battle_.get()), source->transform()->position(), arrive);
}

// ---- the gained bullet's card --------------------------------------------------------------------

void BattleUIManager::ShowAddBullet(BulletBase* bulletTemplate) {
    if (!bulletTemplate) return;
    // The template field is shared with ShowBulletInfo; whichever of the two runs first fills it
    // for both.
    if (!bulletInfoPrefab) bulletInfoPrefab = engine::Resources::Load<BulletInfoScript>("Battle/UI/BulletInfo");
    if (!bulletInfoPrefab) return;
    // This card is not stored in currentBulletInfo, so hovering over bullets or clearing the hover
    // cards does not cut its flight short.
    BulletInfoScript* card = engine::Instantiate(bulletInfoPrefab.get(), hudParent());
    if (!card) return;
    engine::Random& random = HudRandom(battle_.get());
    SettleRect(card);
    card->transform()->setLocalScale({1, 1, 1});
    // Scattered up to 200 across and 100 up or down from the centre, so that several bullets
    // gained together do not cover each other exactly.
    card->transform()->setLocalPosition({random.Range(-200.f, 200.f), random.Range(-100.f, 100.f), 0});
    card->Init(bulletTemplate, BulletInfoScript::BulletInfoTypeEnum::ShowAddBullet);
    card->ShowAnim();
    if (!btnBulletBag) return;
    // Both ends are taken now, before the 0.8 s wait; the path does not follow the bag button if
    // it moves later.
    const engine::Vector3 from = card->transform()->position();
    const engine::Vector3 bag = btnBulletBag->transform()->position();
    engine::Vector3 mid = (from + bag) * 0.5f;
    // Shifting the midpoint by up to one unit each way bends every flight a little differently.
    mid.x += random.Range(-1.f, 1.f);
    mid.y += random.Range(-1.f, 1.f);
    engine::Ref<BulletInfoScript> flying(card);
    engine::Ref<BattleUIManager> self(this);
    // Shrink and flight share a delay of 0.8 s and a length of 0.4 s, so the card reaches the bag
    // at 1.2 s at a fifth of its size. It then shrinks to nothing by 1.3 s and the bag pulses.
    // Change one of the two timings and the other has to follow.
    engine::Tween::Scale(card, {0.2f, 0.2f, 0}, 0.4f).SetDelay(0.8f).OnComplete([self, flying] {
        auto pulseBag = [self] {
            // Cards landing close together share one pulse: while the flag is set a further
            // landing adds none, which also keeps Pulse from reading an enlarged scale.
            if (!self || self->bulletBagShowingAnim || !self->btnBulletBag) return;
            self->bulletBagShowingAnim = true;
            Pulse(self->btnBulletBag.get(), nullptr, [self] {
                if (self) self->bulletBagShowingAnim = false;
            });
        };
        // If the card was destroyed in flight, the bag still pulses, only without the last shrink.
        if (!flying) return pulseBag();
        engine::Tween::Scale(flying.get(), {0, 0, 0}, 0.1f).OnComplete(pulseBag);
    });
    engine::Tween::MovePath(card, {from, from, mid, bag, bag}, 0.4f)
        .SetEase(engine::Ease::InCirc)
        .SetDelay(0.8f)
        .OnComplete([flying] {
            // The flight ends at 1.2 s and the object goes at 1.7 s, which leaves room for the 0.1
            // s shrink that starts on landing and triggers the bag's pulse.
            if (flying) engine::Destroy(flying->gameObject(), 0.5f);
        });
}

// ---- blacksmith ----------------------------------------------------------------------------------

BlacksmithScript* BattleUIManager::ensureBlacksmith() {
    // Works as a pair with InitBlacksmith, each calling the other. The field is set before
    // InitBlacksmith is called, so that call finds the widget and does not come back here; the
    // other order would recurse without end. A widget named by the HUD skips this block and is set
    // up only when InitBlacksmith is called from elsewhere.
    if (!blacksmithController) {
        // On the HUD's blacksmith button, behind its label and mask, when the HUD names no widget.
        engine::Transform* face = btnBlacksmith ? btnBlacksmith->transform()->Find("Face") : nullptr;
        // First choice is the button's Face child, then the button itself, then the HUD parent
        // when there is no button.
        engine::Transform* parent = face ? face : btnBlacksmith ? btnBlacksmith->transform() : hudParent();
        blacksmithController = FromTemplateOrBare<BlacksmithScript>(
            engine::Resources::Load<engine::GameObject>("Battle/UI/Blacksmith"), "Blacksmith", parent);
        if (btnBlacksmith) blacksmithController->transform()->SetAsFirstSibling();
        InitBlacksmith();
    }
    return blacksmithController.get();
}

void BattleUIManager::InitBlacksmith() {
    ensureExchangeShows();
    // Without a widget, ensureBlacksmith makes one and calls this method again, so the setup below
    // has already run by the time it returns.
    if (!blacksmithController) {
        ensureBlacksmith();
        return;
    }
    // The button does what the F key does.
    blacksmithController->Init(battle_.get(), [this] {
        // Hover cards go before the battle acts, so none stays open over what the blacksmith
        // changes.
        clearInfo();
        if (battle_) battle_->ActiveBlacksmith();
    });
}

// This and the next methods go through ensureBlacksmith, so they may be called before
// InitBlacksmith: the widget is then made and set up on the spot.
void BattleUIManager::DisableBlacksmith(bool disable) { ensureBlacksmith()->Disable(disable); }

void BattleUIManager::RefreshBlacksmith() { ensureBlacksmith()->RefreshShow(false); }

void BattleUIManager::UpgradeBlacksmith() { ensureBlacksmith()->Upgrade(); }

void BattleUIManager::ShowAddSmith() {
    engine::GameObject* button = ensureBlacksmith()->gameObject();
    auto* gain = FromTemplateOrBare<AddSmithEffectScript>(TemplateOr(addSmithEffectPrefab, "Battle/UI/AddSmithEffect"),
                                                          "AddSmithEffect", button->transform());
    gain->Init(HudRandom(battle_.get()));
}

void BattleUIManager::ShowBlacksmithSkillEffect() {
    // The effect is kept after the first call. It goes on the HUD's blacksmith button, or on the
    // blacksmith widget itself when there is no such button, which may create that widget.
    if (!blacksmithSkillEffect)
        blacksmithSkillEffect = SkillEffectOn<BlacksmithSkillEffectScript>(
            btnBlacksmith ? btnBlacksmith.get() : ensureBlacksmith()->gameObject(), "Battle/UI/BlacksmithSkillEffect",
            "BlacksmithSkillEffect");
    if (!blacksmithSkillEffect) return;
    // The skin's frames; a skin without them leaves the animation silent.
    if (!BlacksmithSkillSprites.empty()) blacksmithSkillEffect->Init(BlacksmithSkillSprites);
    // Run comes after Init, so a skin's frames are in place before the animation starts.
    blacksmithSkillEffect->Run();
}

void BattleUIManager::ShowShotSkillEffect() {
    // Unlike the blacksmith's effect this one has no substitute to sit on: without a start button
    // and without an effect named by the HUD, nothing plays.
    if (!startSkillEffect && btnStart)
        startSkillEffect = SkillEffectOn<ShotSkillEffectScript>(btnStart->gameObject(), "Battle/UI/ShotSkillEffect", "ShotSkillEffect");
    if (!startSkillEffect) return;
    if (!ShotSkillSprites.empty()) startSkillEffect->Init(ShotSkillSprites);
    startSkillEffect->Run();
}

// The children of this object are the list of waiting orbs; no separate list is kept. Reparenting
// an orb is therefore what adds it to the count or takes it out.
engine::GameObject* BattleUIManager::ensureEnergyParent() {
    if (!blacksmithEnergyParent) blacksmithEnergyParent = engine::CreateGameObject("BlacksmithEnergyParent", transform());
    return blacksmithEnergyParent.get();
}

void BattleUIManager::ShowBlacksmithEnergyAnim(engine::Vector3 sourcePos) {
    PlayerBase* player = battle_ ? battle_->CurrentPlayer() : nullptr;
    // The orb is created without a parent and handed the energy parent in Init; BlacksmithOrbs
    // counts it only once it is a child there.
    auto* orb = FromTemplateOrBare<BlacksmithEnergyScript>(TemplateOr(blacksmithEnergyPrefab, "Battle/UI/BlacksmithEnergy"),
                                                           "BlacksmithEnergy", nullptr);
    orb->Init(battle_.get(), sourcePos, player ? player->gameObject() : nullptr, ensureEnergyParent());
}

std::vector<engine::GameObject*> BattleUIManager::BlacksmithOrbs() const {
    std::vector<engine::GameObject*> orbs;
    // Does not create the parent: if it does not exist yet, no orb has been handed to it and the
    // list is empty.
    if (!blacksmithEnergyParent) return orbs;
    // An orb about to be destroyed can still be a child for a while, so it is left out here;
    // otherwise it could be picked up or counted down once more. The result keeps the order of the
    // children.
    for (engine::Transform* child : blacksmithEnergyParent->transform()->children())
        if (!child->gameObject()->IsDestroyPending()) orbs.push_back(child->gameObject());
    return orbs;
}

// Takes the first waiting orb and returns what its Pickup gives; -1 means there was none to take.
float BattleUIManager::PickupBlacksmithEnergy() {
    const auto orbs = BlacksmithOrbs();
    if (orbs.empty()) return -1;
    engine::GameObject* first = orbs.front();
    // Detached before the pickup starts, so the next call no longer sees this orb: two quick calls
    // with two orbs waiting take one each.
    first->transform()->SetParent(nullptr);
    auto* orb = first->GetComponent<BlacksmithEnergyScript>();
    if (!orb) return -1;
    PlayerBase* player = battle_ ? battle_->CurrentPlayer() : nullptr;
    return orb->Pickup(player ? player->gameObject() : nullptr);
}

void BattleUIManager::BlacksmithEnergyCountdown() {
    // Every orb waiting when the round starts counts once, also when one before it leaves meanwhile.
    std::vector<engine::Ref<BlacksmithEnergyScript>> orbs;
    for (engine::GameObject* go : BlacksmithOrbs())
        if (auto* orb = go->GetComponent<BlacksmithEnergyScript>()) orbs.emplace_back(orb);
    // Countdown may destroy an orb or move it out of the parent, so the loop runs over refs
    // gathered beforehand and skips those that have gone empty.
    for (auto& orb : orbs)
        if (orb) orb->Countdown();
}

// ---- wave strip and counter ----------------------------------------------------------------------

void BattleUIManager::LoadWaveShow(const SingleWaveDataBase* wave, const BattleWaveDataBase* battleWave, bool show) {
    // Destroyed at once and not at the end of the frame, so the old strip and the new one never
    // stand in the same place together.
    if (currentWaveShow) engine::DestroyImmediate(currentWaveShow->gameObject());
    currentWaveShow = FromTemplateOrBare<WaveShowScript>(TemplateOr(waveShowPrefab, "Battle/UI/WaveShow"), "WaveShow",
                                                         hudParent());
    SettleRect(currentWaveShow.get());
    if (WaveShowPos) currentWaveShow->transform()->setPosition(WaveShowPos->transform()->position());
    // The strip holds the preview's action but its pointer handlers never call it.
    engine::Ref<BattleUIManager> self(this);
    currentWaveShow->Init(wave, show, [self](bool isEnter) {
        if (self) self->waveShowAction(isEnter);
    });
    // The strip is rebuilt for each load, while the wave counter is made once and then only given
    // the new wave.
    if (!waveProgressShow)
        waveProgressShow = FromTemplateOrBare<WaveProgressShowScript>(
            engine::Resources::Load<engine::GameObject>("Battle/UI/WaveProgressShow"), "WaveProgressShow", hudParent());
    waveProgressShow->LoadWave(battle_.get(), battleWave);
    // Comes last, because it measures both widgets set up above.
    UpdateTipAnchors();
}

void BattleUIManager::waveShowAction(bool isEnter) {
    // Leaving closes the preview through its own DestroySelf and clears the field, so the next
    // enter starts from nothing.
    if (!isEnter) {
        if (WaveProgress) WaveProgress->DestroySelf();
        WaveProgress = nullptr;
        return;
    }
    // A new preview replaces an open one at once.
    if (WaveProgress) engine::DestroyImmediate(WaveProgress->gameObject());
    WaveProgress = FromTemplateOrBare<WaveProgressScript>(TemplateOr(waveProgressPrefab, "Battle/UI/WaveProgress"),
                                                          "WaveProgress", hudParent());
    SettleRect(WaveProgress.get());
    // The preview hangs 100 units below the point where the strip stands, as both are placed from
    // WaveShowPos.
    if (WaveShowPos) WaveProgress->transform()->setPosition(WaveShowPos->transform()->position() + engine::Vector3{0, -100, 0});
    WaveProgress->Init(battle_.get(), battle_ ? battle_->CurrentWave() : 0);
}

void BattleUIManager::ChangeRoundShow(int round) {
    if (currentWaveShow) currentWaveShow->ChangeSelect(round);
    // LastRoundIconPos comes from the strip that has just changed its selection, so the anchors
    // are measured again.
    UpdateTipAnchors();
}

void BattleUIManager::UpdateTipAnchors() {
    // Markers made this frame stand where their layout puts them only once it has run.
    engine::RectTransform::SyncAll();
    // A marker that does not exist leaves its anchor at the last known value; it is not reset to
    // zero.
    if (waveProgressShow && waveProgressShow->LearnSub4Pos()) {
        const engine::Vector3 p = waveProgressShow->LearnSub4Pos()->transform()->position();
        WaveProgressTip4Pos = {p.x, p.y};
    }
    // The emptiness test has to precede back(), which needs at least one entry. Only the last icon
    // counts, and only its x and y are kept.
    if (currentWaveShow && !currentWaveShow->RoundList().empty() && currentWaveShow->RoundList().back()) {
        const engine::Vector3 p = currentWaveShow->RoundList().back()->transform()->position();
        LastRoundIconPos = {p.x, p.y};
    }
}

// ---- items ---------------------------------------------------------------------------------------

void BattleUIManager::ShowItemTransfer(engine::Vector3 from, UsableItemBase* itemPrefab, const std::function<void()>& arrive) {
    PlayerBase* player = battle_ ? battle_->CurrentPlayer() : nullptr;
    // Without a player the item flies to where it already is, so the callback still comes through
    // the same flight.
    const engine::Vector3 to = player ? player->CenterPos() : from;
    auto* flight = FromTemplateOrBare<ItemTransferScript>(Global::Pre_ItemTransfer(), "ItemTransfer");
    flight->Init(from, to, [arrive](UsableItemBase*) {
        if (arrive) arrive();
    }, itemPrefab);
}

void BattleUIManager::ShowItemExplo(UsableItemBase* itemPrefab) {
    // Counts each call, also one without an item.
    ++ItemExplosShown;
    auto* burst = FromTemplateOrBare<ItemExploEffectScript>(Global::Pre_ItemExplo(), "ItemExploEffect");
    burst->Init(battle_.get(), itemPrefab ? itemPrefab->Icon() : std::string());
}

// The run's event buffs stand in one row, in the order they were granted.
void BattleUIManager::AddEventBuff(EventBuffBase* buff) {
    if (!buff || !eventBuffContainer) return;
    engine::Transform* row = eventBuffContainer->transform();
    // Read before the buff joins the row, otherwise it would count itself. The third buff finds
    // two children, so place is 2 and its x is 24 + 56 * 2 = 136.
    const int place = row->childCount();
    buff->transform()->SetParent(row, false);
    if (auto* rect = buff->GetComponent<engine::RectTransform>()) {
        // Both anchors sit at the middle of the row's left edge, so the x below is measured from
        // there and does not depend on the row's width.
        rect->setAnchorMin({0, 0.5f});
        rect->setAnchorMax({0, 0.5f});
        rect->setAnchoredPosition({24.f + 56.f * static_cast<float>(place), 0});
    }
}
