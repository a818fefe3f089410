/*
 * Runs the dialog that offers bullets and hands the chosen one to the battle. AddData queues
 * offers, showData deals cards for the current one, and once it is taken or skipped nextData deals
 * the next unfinished offer or closes the dialog. confirm either takes the selected card at once
 * or first merges held copies into it over a timed routine. isOperating is the shared input lock:
 * a deal, a pick or a ban sets it, and afterDeal or banRefill clears it. Init must run before
 * AddData, because showData deals nothing without a battle.
 */
#include "Battle/UI/MobileSelectBulletScript.h"
#include "Battle/UI/MobileTripUpgradeScript.h"
#include "Battle/UI/Shown.h"

#include <algorithm>

#include "Battle/Component/BattleUIManager.h"
#include "Battle/Manager/BattleManager.h"
#include "Battle/UI/MobileBulletInfoScript.h"
#include "Buff/EventBuff/NamedEventBuffs.h"
#include "Common/AnimationHelper.h"
#include "Common/FromTemplate.h"
#include "Common/Global.h"
#include "Common/TransformHelper.h"
#include "Core/GameManager.h"
#include "Core/GameObjectAudioHelper.h"
#include "Core/MainBackManager.h"
#include "Model/Enchant/EnchantBase.h"
#include "Model/Item/BulletBase.h"
#include "Model/Item/CarpetBase.h"
#include "Model/Item/RemainsBase.h"
#include "Model/Life/PlayerBase.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/input/Input.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

ENGINE_REGISTER_COMPONENT(MobileSelectBulletScript);

namespace {
using CardMode = BulletInfoScript::BulletInfoTypeEnum;
constexpr int kBanLimit = 5;
const engine::Vector3 kMergeSpot{0, 75, 0};

void SetShown(engine::GameObject* part, bool shown) {
    if (part) part->SetActive(shown);
}

void SetSprite(engine::GameObject* part, const std::string& sprite) {
    if (!part) return;
    if (auto* image = part->GetComponent<engine::Image>()) image->sprite = sprite;
}

// One stack merge of the offer's enchant list: the same enchant adds up, another is appended.
void MergeEnchants(std::vector<EnchantDataModel>& into, const std::vector<EnchantDataModel>& more) {
    // With enchant a held at stack 1, adding a at 2 and b at 1 leaves a at 3, followed by b at 1.
    // Entries whose Enchant is null are passed over.
    for (const EnchantDataModel& data : more) {
        if (!data.Enchant) continue;
        auto same = std::find_if(into.begin(), into.end(), [&](const EnchantDataModel& held) {
            return held.Enchant && held.Enchant->enchantKey == data.Enchant->enchantKey;
        });
        if (same != into.end()) same->Stack += data.Stack;
        else into.push_back(data);
    }
}

// Magazine slots whose bullet is an instance of the pool template.
std::vector<BulletBase*> InstancesOf(BattleManager* battle, const BulletBase* poolTemplate) {
    // The matches are gathered in full before absorbCopy deletes anything, so the loop over
    // Magazine does not run while its slots change. No player or no template gives an empty list.
    std::vector<BulletBase*> out;
    PlayerBase* player = battle ? battle->CurrentPlayer() : nullptr;
    if (!player || !poolTemplate) return out;
    for (const auto& bullet : player->Magazine)
        if (bullet && bullet->Template && bullet->Template->ItemInstanceKey == poolTemplate->ItemInstanceKey)
            out.push_back(bullet.get());
    return out;
}
}  // namespace

void MobileSelectBulletScript::Fields(engine::FieldVisitor& v) {
    v("mask", mask);
    v("mask1", mask1);
    v("canvas", canvas);
    v("bulletContainer", bulletContainer);
    v("infoPrefab", infoPrefab);
    v("titleBorder", titleBorder);
    v("normalTitleBorder", normalTitleBorder);
    v("rareTitleBorder", rareTitleBorder);
    v("epicTitleBorder", epicTitleBorder);
    v("btnSkip", btnSkip);
    v("btnRefresh", btnRefresh);
    v("btnBag", btnBag);
    v("btnSeal", btnSeal);
    v("btnConfirm", btnConfirm);
    v("btnBan", btnBan);
    v("banEnableSprite", banEnableSprite);
    v("banDisableSprite", banDisableSprite);
    v("refreshTimesTxt", refreshTimesTxt);
    v("bulletBagPrefab", bulletBagPrefab);
    v("remainsBagPrefab", remainsBagPrefab);
    v("carpetObj", carpetObj);
    v("carpetShow", carpetShow);
    v("carpetInfo", carpetInfo);
    v("bulletSealShowPrefab", bulletSealShowPrefab);
    v("bulletSealShowContainer", bulletSealShowContainer);
    v("bulletSealShowObj", bulletSealShowObj);
    v("showClip", showClip);
    v("selectClip", selectClip);
    v("tripUpgradePrefab", tripUpgradePrefab);
    v("tripAnim", tripAnim);
    v("changeAnim", changeAnim);
}

std::vector<engine::Transform*> MobileSelectBulletScript::controls(bool withConfirm) const {
    // The list always has six places in the same order, with null for a missing control and, when
    // withConfirm is false, for the confirm button. Callers pair it by index with fullScales_, so
    // dropping the nulls or changing the order would give controls the wrong size.
    std::vector<engine::Transform*> out;
    for (engine::Component* c : {static_cast<engine::Component*>(titleBorder.get()), static_cast<engine::Component*>(btnSkip.get()),
                                 static_cast<engine::Component*>(btnRefresh.get()), static_cast<engine::Component*>(btnBag.get()),
                                 static_cast<engine::Component*>(btnSeal.get()),
                                 static_cast<engine::Component*>(withConfirm ? btnConfirm.get() : nullptr)})
        out.push_back(c ? c->transform() : nullptr);
    return out;
}

void MobileSelectBulletScript::Init(BattleManager* battleManager, std::function<void()> finishAction,
                                    ItemQualityEnum extraItemQuality) {
    BATTLE_MANAGER = battleManager;
    SetShown(changeAnim.get(), false);
    SetShown(tripAnim.get(), false);
    const GameManager& game = GameManager::Instance();
    // These talents are read once and kept for the life of the dialog, whereas talent 9 is looked
    // up when a merge takes place.
    hasTalent7 = game.CheckPlayerTalent(7);
    hasTalent6 = game.CheckPlayerTalent(6);
    hasTalent12_ = game.CheckPlayerTalent(12);
    extraQuality = extraItemQuality;
    if (titleBorder)
        titleBorder->sprite = extraQuality == ItemQualityEnum::Rare   ? rareTitleBorder
                              : extraQuality == ItemQualityEnum::Epic ? epicTitleBorder
                                                                      : normalTitleBorder;
    FinishAction = std::move(finishAction);
    // Input stays locked from here until afterDeal has let the first deal settle.
    isOperating = true;
    CarpetBase* carpet = battleManager ? battleManager->CurrentCarpet() : nullptr;
    // The run's carpet in its picture; a run without one shows no empty plate.
    if (carpetShow && carpet) carpetShow->sprite = carpet->Icon();
    if (carpetShow) carpetShow->SetEnabled(carpet != nullptr);

    AnimationHelper::Hide(mask.get());
    AnimationHelper::Hide(mask1.get());
    if (carpetObj) AnimationHelper::ChangeAllUI(carpetObj.get(), 0, 0, 0, 0);
    // The template sets each control's full size; the opening grows them from nothing.
    fullScales_.clear();
    // The sizes have to be read before the loop below sets the scales to zero. A missing control
    // stores 1, 1, 1 only to keep the indexes in step. The confirm button is measured too,
    // although the opening leaves its scale alone, because a merge shrinks it and nextData has to
    // restore it.
    for (engine::Transform* t : controls(true)) fullScales_.push_back(t ? t->localScale() : engine::Vector3{1, 1, 1});
    const auto opening = controls(false);
    for (engine::Transform* t : opening)
        if (t) t->setLocalScale({0, 0, 0});
    if (showClip) GameObjectAudioHelper::PlayClipOneShot(this, showClip);
    AnimationHelper::ChangeAlpha(mask.get(), 0.2f, 0, 0, 0.8f);
    AnimationHelper::ChangeAlpha(mask1.get(), 0.2f, 0, 0, 0.8f);
    engine::Ref<MobileSelectBulletScript> self(this);
    for (size_t i = 0; i < opening.size(); ++i) {
        if (!opening[i]) continue;
        auto tween = engine::Tween::Scale(opening[i], fullScales_[i], 0.2f).SetEase(engine::Ease::OutBack);
        // Only the seal button's tween carries the completion, so the skip listener is added once
        // although several tweens end together.
        if (opening[i] == (btnSeal ? btnSeal->transform() : nullptr))
            tween.OnComplete([self] {
                // Skipping opens only once the controls are up.
                if (self && self->btnSkip && self->BATTLE_MANAGER && self->BATTLE_MANAGER->CanSkipChessSelect())
                    self->btnSkip->onClick.Add([self] { if (self) self->skipData(); }, self.get());
            });
    }
    if (!btnSeal && btnSkip) btnSkip->onClick.Add([self] { if (self) self->skipData(); }, this);
    if (carpetObj) AnimationHelper::ShowAllUI(carpetObj.get(), 0.2f, 0);

    const int deleteTimes = battleManager ? battleManager->DeleteTimes() : 0;
    if (refreshTimesTxt) refreshTimesTxt->text = std::to_string(deleteTimes);
    if (btnRefresh) {
        if (deleteTimes <= 0) btnRefresh->interactable = false;
        else btnRefresh->onClick.Add([self] { if (self) self->refreshData(); }, this);
    }
    if (btnBag) btnBag->onClick.Add([self] { if (self) self->openBag(); }, this);
    if (btnSeal) btnSeal->onClick.Add([self] { if (self) self->openSeal(); }, this);
    if (btnConfirm) btnConfirm->onClick.Add([self] { if (self) self->confirm(); }, this);
    if (btnBan) btnBan->onClick.Add([self] { if (self) self->switchBan(); }, this);
    SetShown(bulletSealShowObj.get(), false);
}

void MobileSelectBulletScript::AddData(SelectionDataModel data) {
    // datas and currentData share one object, so what Finish does to the current offer is seen in
    // the queue that nextData searches. While an offer is current, a new one only waits in datas.
    auto model = std::make_shared<SelectionDataModel>(std::move(data));
    datas.push_back(model);
    if (currentData) return;
    currentData = model;
    showData();
}

void MobileSelectBulletScript::Update() {
    if (isOperating || closing_) return;
    using engine::KeyCode;
    const KeyCode row[] = {KeyCode::Alpha1, KeyCode::Alpha2, KeyCode::Alpha3, KeyCode::Alpha4};
    const KeyCode pad[] = {KeyCode::Keypad1, KeyCode::Keypad2, KeyCode::Keypad3, KeyCode::Keypad4};
    // A key counts on release, for the number row and the keypad alike. Position 0 belongs to key
    // 1 and position 3 to key 4; a key beyond the cards dealt is turned away in TakeCardAt.
    for (int i = 0; i < 4; ++i)
        if (engine::Input::GetKeyUp(row[i]) || engine::Input::GetKeyUp(pad[i])) {
            TakeCardAt(i);
            return;
        }
}

// ---- dealing -------------------------------------------------------------------------------------

void MobileSelectBulletScript::showData() {
    isOperating = true;
    InfoList.clear();
    BattleManager* battle = BATTLE_MANAGER.get();
    if (!battle || !currentData) return;
    // With talent 6 the draw is told how many re-deals this offer has had; without it the draw is
    // given 0.
    BulletList bullets = battle->GetBulletSelection(currentData->ElementType, currentData->SelectNum,
                                                    hasTalent6 ? curentRefreshTime : 0, battle->BanPools());
    // The extra bullet comes on top of the normal draw: a draw of 3 with a raised quality can show
    // 4 cards. Normal is not greater than itself, so it adds none.
    if (extraQuality > ItemQualityEnum::Normal)
        if (BulletBase* extra = battle->GetSingleBullet(extraQuality)) bullets.push_back(extra);
    for (BulletBase* bullet : bullets) {
        MobileBulletInfoScript* card = setData(bullet);
        if (!card) continue;
        card->transform()->setLocalScale({1, 1, 1});
        card->ShowAnim();
        // The index is the size of InfoList before the card joins it, so a bullet that got no card
        // leaves no gap and the badge agrees with the position TakeCardAt uses.
        card->SetSelectIndex(static_cast<int>(InfoList.size()));
        InfoList.emplace_back(card);
        cardMade(card);
    }
    // An afterDeal left over from an earlier deal would otherwise unlock input while the new cards
    // are still settling.
    if (showRoutine_) engine::StopRoutine(showRoutine_);
    showRoutine_ = engine::StartRoutine(this, afterDeal());
}

engine::Routine MobileSelectBulletScript::afterDeal() {
    co_await engine::Seconds(dealSettleSeconds());
    isOperating = false;
    const int hinted = hintCard();
    // An index that is negative or past the deal gives no hint, and the card itself may have gone
    // during the wait, so its handle is tested before its position is used.
    if (BATTLE_MANAGER && hinted >= 0 && hinted < static_cast<int>(InfoList.size()) && InfoList[static_cast<size_t>(hinted)]) {
        const engine::Vector3 anchor = InfoList[static_cast<size_t>(hinted)]->LearnSub1Pos();
        BATTLE_MANAGER->ShowLearnSub(1, anchor.x, anchor.y);
    }
    SetShown(btnBan.get(), hasTalent12_);
    refreshBanState();
}

MobileBulletInfoScript* MobileSelectBulletScript::setData(BulletBase* bullet) {
    BattleManager* battle = BATTLE_MANAGER.get();
    // Without a card template there is nothing to show the bullet on.
    if (!bullet || !battle || !infoPrefab) return nullptr;
    GameManager::Instance().AddCollection(bullet->itemKey);
    bullet->InfoInit(0);
    engine::Transform* parent = bulletContainer ? bulletContainer->transform() : transform();
    MobileBulletInfoScript* card = engine::Instantiate(infoPrefab.get(), parent);
    if (!card) return nullptr;
    // Set before the callers run ShowAnim, so that the fade's delay comes from this battle's
    // cosmetic stream.
    card->BATTLE_MANAGER = battle;
    engine::Ref<MobileSelectBulletScript> self(this);
    card->Init(
        bullet, CardMode::SelectBullet,
        [self](MobileBulletInfoScript* c, bool selected) { if (self) self->selectedBullet(c, selected); },
        [self](MobileBulletInfoScript* c) { if (self) self->banBullet(c); });
    card->SetSameBulletWhenSelect(static_cast<int>(SameBullets(bullet).size()));

    // All sources go into one list, so an equal key from two of them becomes one entry: 1 from the
    // quality and 1 from the talent make 2. The card gets the list in a single call, because
    // InitEnchatTemplate replaces what it held.
    std::vector<EnchantDataModel> enchants;
    if (extraQuality == ItemQualityEnum::Epic) MergeEnchants(enchants, battle->GetInitEnchant(bullet, 2, 2));
    else if (extraQuality == ItemQualityEnum::Rare) MergeEnchants(enchants, battle->GetInitEnchant(bullet, 1, 2));
    // The order of the test matters: without talent 7 no number is taken from Streams.Game here.
    // With it, a roll of 0.35 or lower, about 35 in 100, asks for the additional enchant.
    if (hasTalent7 && battle->Streams.Game.Range(0.f, 1.f) <= 0.35f)
        MergeEnchants(enchants, battle->GetInitEnchant(bullet, 1, 1));
    MergeEnchants(enchants, battle->ModifyEnchantsBeforeSelect(bullet));
    if (!enchants.empty()) card->InitEnchatTemplate(enchants);
    return card;
}

std::vector<BulletBase*> MobileSelectBulletScript::SameBullets(const BulletBase* offered) const {
    std::vector<BulletBase*> out;
    if (!offered || !BATTLE_MANAGER) return out;
    // A held bullet counts when it has the same itemKey, is not waiting to be removed and is still
    // at UpgradeLevel 0, so an upgraded bullet is not used up by another merge. setData puts the
    // count on the card, and confirm takes its copies from the same list.
    for (const auto& held : BATTLE_MANAGER->BulletPool())
        if (held && held->WaitRemove == BulletRemoveType::None && held->itemKey == offered->itemKey &&
            held->UpgradeLevel == 0)
            out.push_back(held.get());
    return out;
}

int MobileSelectBulletScript::MergeThreshold() const {
    bool holyHall = false;
    if (BATTLE_MANAGER)
        for (const auto& buff : BATTLE_MANAGER->EventBuffs()) {
            if (!buff || !buff->CanOperate()) continue;
            // An operating DivisionEventBuffScript returns at once, so it wins over
            // HolyHallEventBuffScript wherever the two stand in the list. The number is far beyond
            // a realistic count of held copies, so confirm takes the single route.
            if (dynamic_cast<DivisionEventBuffScript*>(buff.get())) return 99999998;
            if (dynamic_cast<HolyHallEventBuffScript*>(buff.get())) holyHall = true;
        }
    // Normally two held copies and the offered card make a merge; with HolyHallEventBuffScript one
    // held copy is enough.
    return holyHall ? 1 : 2;
}

// ---- selection and taking ------------------------------------------------------------------------

void MobileSelectBulletScript::selectedBullet(MobileBulletInfoScript* card, bool selected) {
    if (!card || !card->Bullet) return;
    // Skip and confirm take turns: selecting a card brings up confirm, and dropping the selection
    // brings skip back.
    SetShown(btnSkip.get(), !selected);
    SetShown(btnConfirm.get(), selected);
    showChangeAnim();
    // On a selection the chosen card is spared, on a deselection every card is cleared. This
    // leaves at most one card Selected, which confirm relies on when it takes the first one it
    // finds.
    for (const auto& other : InfoList)
        if (other && (!selected || other.get() != card)) other->Unselect();
    showSealPreview(selected ? card : nullptr);
}

void MobileSelectBulletScript::showSealPreview(MobileBulletInfoScript* card) {
    // The old items go first, so moving the selection from card to card does not pile one preview
    // on another. A null card means nothing is selected and hides the preview.
    clearSealShows();
    if (!card || !card->Bullet) {
        SetShown(bulletSealShowObj.get(), false);
        return;
    }
    if (BATTLE_MANAGER)
        for (const auto& relic : BATTLE_MANAGER->RemainsList()) {
            if (!relic || relic->CheckActiveByBullet(card->Bullet->ElementType) == SealActiveTypeEnum::None) continue;
            engine::Transform* parent = bulletSealShowContainer ? bulletSealShowContainer->transform() : transform();
            engine::GameObject* item = bulletSealShowPrefab ? engine::Instantiate(bulletSealShowPrefab.get(), parent)
                                                            : engine::CreateGameObject("SealShow", parent);
            if (relic->imgRender) SetSprite(item, relic->imgRender->sprite);
            sealShows_.emplace_back(item);
        }
    // A card that no relic answers to hides the whole preview instead of showing an empty one.
    SetShown(bulletSealShowObj.get(), !sealShows_.empty());
}

void MobileSelectBulletScript::clearSealShows() {
    for (const auto& item : sealShows_)
        if (item) engine::Destroy(item.get());
    sealShows_.clear();
}

void MobileSelectBulletScript::TakeCardAt(int position) {
    if (isOperating || position < 0 || position >= static_cast<int>(InfoList.size())) return;
    MobileBulletInfoScript* card = InfoList[position].get();
    if (!card || !card->canOperate) return;
    // Click toggles, so a card already selected must not be clicked again before it is taken.
    // Selected is read once more afterwards, because Click can refuse.
    if (!card->Selected) card->Click();
    if (card->Selected) confirm();
}

void MobileSelectBulletScript::confirm() {
    if (isOperating || closing_) return;
    auto chosen = std::find_if(InfoList.begin(), InfoList.end(), [](const auto& c) { return c && c->Selected; });
    if (chosen == InfoList.end()) return;
    MobileBulletInfoScript* card = chosen->get();
    // This method does not release the lock itself. The next deal's afterDeal does, and when no
    // offer is left the dialog closes still locked.
    isOperating = true;
    // With a threshold of 2, a SameNum of 0 or 1 takes the card alone and 2 or more starts the
    // merge. The -1 means that no magazine slot is to be reloaded.
    if (card->SameNum < MergeThreshold()) {
        selectedSingleBullet(card, false, -1);
        return;
    }
    hideBan();
    std::vector<engine::Ref<BulletBase>> copies;
    // At most two copies are used up, matching the two side positions in selectedTripBullet. They
    // are kept by handle because that routine waits several times, and a bullet can be gone when
    // it resumes.
    for (BulletBase* copy : SameBullets(card->Bullet.get()))
        if (copies.size() < 2) copies.emplace_back(copy);
    engine::StartRoutine(this, selectedTripBullet(engine::Ref<MobileBulletInfoScript>(card), std::move(copies)));
}

void MobileSelectBulletScript::toCanvas(MobileBulletInfoScript* card) {
    if (card && canvas) card->transform()->SetParent(canvas->transform(), true);
}

void MobileSelectBulletScript::selectedSingleBullet(MobileBulletInfoScript* card, bool merged, int replaceIndex) {
    for (const auto& other : InfoList)
        if (other && other.get() != card) {
            toCanvas(other.get());
            other->DestroySelf(0.1f, 0);
        }
    toCanvas(card);
    BattleManager* battle = BATTLE_MANAGER.get();
    BulletBase* bullet = card->Bullet.get();
    if (battle && bullet) {
        // The card's EnchantDatas go along with the bullet, so enchants merged onto the card are
        // passed on too. The merge and the reload below work on the returned pool template, not on
        // the offered bullet.
        BulletBase* poolTemplate = battle->AddBullet(bullet, card->EnchantDatas, true);
        if (merged && poolTemplate) {
            // power is what the template still lacks compared with the card: 30 on the card and 12
            // on the template give 18. It is taken before AddTemplatePower, and the same figure is
            // reported to NotifyTripBulletBySmith.
            const int power = card->CurrentBulletDmg - poolTemplate->CurrentDamage;
            poolTemplate->AddTemplatePower(power);
            poolTemplate->SetTemplateUpgradeLevel(1);
            poolTemplate->RefreshCountdown();
            battle->NotifyTripBulletBySmith(bullet, card->EnchantDatas, power);
        }
        engine::Log::Info("replaceIndex:" + std::to_string(replaceIndex));
        PlayerBase* player = battle->CurrentPlayer();
        // Only a merge that found a slot gets through: -1 from confirm is below the range, and
        // 999, which stands for no slot found, lies past the end of any magazine with fewer slots
        // than that.
        if (poolTemplate && player && replaceIndex >= 0 && replaceIndex < static_cast<int>(player->Magazine.size()))
            battle->ReloadBullet(poolTemplate, replaceIndex);
    }
    flyToBag(card);
    if (currentData) {
        currentData->Finish();
        // The answer may end the battle, so copy what it needs first.
        SelectBulletFinish finish = currentData->FinishAction;
        if (finish) finish(bullet, card->EnchantDatas);
    }
    nextData(false);
}

void MobileSelectBulletScript::flyToBag(MobileBulletInfoScript* card) {
    engine::GameObject* bag = BATTLE_MANAGER ? BATTLE_MANAGER->BtnBulletBag() : nullptr;
    if (!bag) {
        // With no bag to fly to, the card waits the same 0.5 s and then fades where it is.
        card->DestroySelf(0.1f, 0.5f);
        return;
    }
    const engine::Vector3 from = card->transform()->position();
    const engine::Vector3 to = bag->transform()->position();
    const engine::Vector3 bend = TransformHelper::Shift(TransformHelper::Middle(from, to, 0.5f), 1, 1);
    // The callbacks get handles, not pointers, since the card, the bag and the dialog can each
    // disappear before the tweens end.
    engine::Ref<MobileBulletInfoScript> flying(card);
    engine::Ref<engine::GameObject> target(bag);
    engine::AudioClip* clip = selectClip;
    engine::Ref<MobileSelectBulletScript> self(this);
    // Scale and path share a 0.5 s delay and a 0.4 s length, so the card shrinks to a fifth while
    // it travels and both end together. Another 0.1 s takes it to nothing and destroys it, 1 s in
    // all, which closeDialog allows for.
    engine::Tween::Scale(card->transform(), {0.2f, 0.2f, 0}, 0.4f)
        .SetDelay(0.5f)
        .OnStart([self, clip] { if (self && clip) GameObjectAudioHelper::PlayClipOneShot(self.get(), clip); })
        .OnComplete([flying, target] {
            if (flying)
                engine::Tween::Scale(flying->transform(), {0, 0, 0}, 0.1f).OnComplete([flying] {
                    if (flying) engine::Destroy(flying->gameObject());
                });
            // The bag icon swells by a fifth and returns, since two ping-pong loops end on the
            // size they started from.
            if (target)
                engine::Tween::Scale(target->transform(), target->transform()->localScale() * 1.2f, 0.1f)
                    .SetLoops(2, engine::LoopType::PingPong);
        });
    engine::Tween::MovePath(card->transform(), {from, from, bend, to, to}, 0.4f).SetDelay(0.5f).SetEase(engine::Ease::InCirc);
}

// ---- the triple merge ----------------------------------------------------------------------------

engine::Routine MobileSelectBulletScript::selectedTripBullet(engine::Ref<MobileBulletInfoScript> card,
                                                             std::vector<engine::Ref<BulletBase>> copies) {
    // 999 marks that no slot was found; it is high enough for std::min to replace it with a real
    // slot.
    int replaceIndex = 999;
    for (const auto& other : InfoList)
        if (other && other.get() != card.get()) {
            toCanvas(other.get());
            other->DestroySelf(0.1f, 0);
        }
    for (engine::Transform* t : controls(true))
        if (t) engine::Tween::Scale(t, {0, 0, 0}, 0.1f);
    SetShown(bulletSealShowObj.get(), false);
    PlayerBase* player = BATTLE_MANAGER ? BATTLE_MANAGER->CurrentPlayer() : nullptr;
    if (player)
        for (int slot = 0; slot < static_cast<int>(player->Magazine.size()); ++slot) {
            BulletBase* bullet = player->Magazine[slot].get();
            if (!bullet || !bullet->Template) continue;
            // The lowest slot with an instance of one of the copies wins: slots 4 and 1 give 1. It
            // has to be found now, because absorbCopy later deletes those instances from the
            // magazine.
            for (const auto& copy : copies)
                if (copy && bullet->Template->ItemInstanceKey == copy->ItemInstanceKey) replaceIndex = std::min(replaceIndex, slot);
        }
    toCanvas(card.get());
    engine::Tween::MoveLocal(card->transform(), kMergeSpot, 0.25f).SetDelay(0.5f);

    // The wait is the move's 0.5 s delay plus its 0.25 s length, so the copies appear once the
    // card has reached kMergeSpot. The card can vanish meanwhile, so its handle is tested on
    // resuming.
    co_await engine::Seconds(0.75);
    if (!card) co_return;
    std::vector<engine::Ref<MobileBulletInfoScript>> copyCards;
    engine::Transform* layer = canvas ? canvas->transform() : transform();
    const float sides[] = {-400, 400};
    for (size_t i = 0; i < copies.size(); ++i) {
        BulletBase* copy = copies[i].get();
        MobileBulletInfoScript* copyCard = copy && infoPrefab ? engine::Instantiate(infoPrefab.get(), layer) : nullptr;
        // A null card is stored as well, so that copyCards and copies keep the same indexes for
        // the loop that sends them flying.
        copyCards.emplace_back(copyCard);
        if (!copyCard) continue;
        copyCard->BATTLE_MANAGER = BATTLE_MANAGER;
        copyCard->transform()->setLocalPosition({sides[i], kMergeSpot.y, 0});
        copyCard->transform()->setLocalScale({1, 1, 1});
        copyCard->Init(copy, CardMode::ShowAddBullet, nullptr, nullptr);
        std::vector<EnchantBase*> held;
        for (const auto& enchant : copy->Enchants)
            if (enchant) held.push_back(enchant.get());
        copyCard->InitEnchatTemplate(held);
        copyCard->ShowAnim();
    }

    co_await engine::Seconds(0.25);
    engine::Ref<MobileSelectBulletScript> self(this);
    for (size_t i = 0; i < copyCards.size(); ++i) {
        engine::Ref<MobileBulletInfoScript> copyCard = copyCards[i];
        engine::Ref<BulletBase> copy = copies[i];
        if (!copyCard) {
            // A copy that got no card has no flight to wait for, so it is absorbed at once instead
            // of being left out of the merge.
            if (copy) absorbCopy(card.get(), copy.get());
            continue;
        }
        // Copies with a card are absorbed when they land, 0.5 s after their flight starts, so the
        // card changes as each one arrives. The landing of the second also starts tripAnim.
        const bool second = i == 1;
        engine::Tween::MoveLocal(copyCard->transform(), kMergeSpot, 0.5f)
            .SetEase(engine::Ease::InExpo)
            .OnComplete([self, card, copyCard, copy, second] {
                if (!self || !copyCard) return;
                copyCard->DestroySelf(0.1f, 0);
                if (second && self->tripAnim) {
                    self->tripAnim->transform()->setLocalPosition(kMergeSpot);
                    self->tripAnim->SetActive(true);
                }
                if (card && copy) self->absorbCopy(card.get(), copy.get());
            });
    }

    // This wait is 0.1 s shorter than the copies' flight, which is why the choice can open before
    // they land.
    co_await engine::Seconds(0.4);
    // The additional re-deal is granted before the card is tested, so it is kept even if the card
    // has gone.
    if (GameManager::Instance().CheckPlayerTalent(9) && BATTLE_MANAGER) BATTLE_MANAGER->AddDeleteTimes(1, nullptr);
    if (!card) co_return;
    // While the copies still fly in, the enchant choice opens over the offer and answers it.
    engine::GameObject* prefab = tripUpgradePrefab ? tripUpgradePrefab.get() : engine::Resources::Load<engine::GameObject>("Battle/UI/MobileTripUpgrade");
    engine::GameObject* made = prefab ? engine::Instantiate(prefab, canvas ? canvas->transform() : transform()) : nullptr;
    auto* upgrade = made ? made->GetComponent<MobileTripUpgradeScript>() : nullptr;
    if (!upgrade) {
        if (!AllowBareStandIns::Active())
            engine::Log::Error("the enchant choice has no template: the merged bullet is taken without an enchant");
        // An object without a MobileTripUpgradeScript is of no use and is removed. The null
        // enchant with stack 0 makes tripUpgradeSeleced skip the enchant and still take the card.
        if (made) engine::Destroy(made);
        tripUpgradeSeleced(card.get(), nullptr, 0, replaceIndex);
        co_return;
    }
    made->transform()->setLocalScale({1, 1, 1});
    made->transform()->setLocalPosition({0, 0, 0});
    upgrade->Init(BATTLE_MANAGER.get(), card.get(), replaceIndex,
                  [self](MobileBulletInfoScript* merged, EnchantBase* enchant, int stack, int index) {
                      if (self) self->tripUpgradeSeleced(merged, enchant, stack, index);
                  });
}

void MobileSelectBulletScript::absorbCopy(MobileBulletInfoScript* card, BulletBase* copy) {
    // Everything needed from the copy is read before the removal at the end, which may destroy it.
    card->ChangeBulletDmg(copy->CurrentDamage);
    if (card->Bullet) {
        card->Bullet->SetTemplateUpgradeLevel(1);
        card->RefreshInfo();
        card->SetUpgradeShow(1);
    }
    BattleManager* battle = BATTLE_MANAGER.get();
    // The card gets the battle's template together with the copy's stack, not the copy's own
    // enchant object, because that object belongs to a bullet about to be removed.
    for (const auto& enchant : copy->Enchants) {
        if (!enchant || !battle) continue;
        // An enchant without a template of its key does not carry over.
        if (EnchantBase* prefab = battle->GetEnchantPrefab(enchant->enchantKey))
            card->AddEnchantTemplate({engine::Ref<EnchantBase>(prefab), enchant->StackNum});
    }
    card->SetOnTripUpgrade();
    if (!battle) return;
    const auto instances = InstancesOf(battle, copy);
    // A copy loaded in the magazine is removed through its instances, slot by slot; only a copy
    // with no instance there is taken out of the pool directly.
    for (BulletBase* instance : instances) battle->DeleteBullet(instance->MagazineIndex, false, false);
    if (instances.empty()) battle->RemoveBulletPool(copy, true);
}

void MobileSelectBulletScript::tripUpgradeSeleced(MobileBulletInfoScript* card, EnchantBase* enchant, int stack,
                                                  int replaceIndex) {
    if (!card) return;
    // The chosen stack and the battle's bonus go on together: a stack of 2 with a bonus of 1 adds
    // 3. With no enchant the merged bullet is taken as it stands.
    if (enchant && BATTLE_MANAGER)
        card->AddEnchantTemplate(
            {engine::Ref<EnchantBase>(enchant), stack + BATTLE_MANAGER->GetBulletTripEnchantExtra(card->Bullet.get(), enchant)});
    selectedSingleBullet(card, true, replaceIndex);
}

// ---- bans, re-deal, skip -------------------------------------------------------------------------

void MobileSelectBulletScript::refreshBanState() {
    const int count = BATTLE_MANAGER ? static_cast<int>(BATTLE_MANAGER->BanPools().size()) : 0;
    const bool full = count >= kBanLimit;
    if (btnBan) {
        btnBan->interactable = !full;
        const auto& sprites = full || !showBan ? banEnableSprite : banDisableSprite;
        // The index is the number of bans left: with 2 of 5 used it is 3. At the limit it is 0,
        // and banEnableSprite serves whatever showBan says. If the list is too short for the
        // index, the button keeps its sprite.
        const size_t index = full ? 0 : static_cast<size_t>(kBanLimit - count);
        if (index < sprites.size()) SetSprite(btnBan->gameObject(), sprites[index]);
    }
    for (const auto& card : InfoList)
        if (card) card->ShowBan(showBan && !full);
}

void MobileSelectBulletScript::hideBan() {
    // showBan itself is left alone, so only the display goes away and refreshBanState can bring it
    // back after the next deal.
    SetShown(btnBan.get(), false);
    for (const auto& card : InfoList)
        if (card) card->ShowBan(false);
}

void MobileSelectBulletScript::switchBan() {
    if (isOperating) return;
    showBan = !showBan;
    refreshBanState();
}

void MobileSelectBulletScript::banBullet(MobileBulletInfoScript* card) {
    if (isOperating || !card || !card->Bullet || !BATTLE_MANAGER) return;
    // The run's ban list stops at its limit, whatever still calls.
    if (static_cast<int>(BATTLE_MANAGER->BanPools().size()) >= kBanLimit) return;
    isOperating = true;
    BattleManager* battle = BATTLE_MANAGER.get();
    std::vector<std::string> exclusions;
    std::vector<engine::Ref<MobileBulletInfoScript>> cards;
    for (const auto& held : InfoList) {
        if (!held) continue;
        // The banned card is moved as well, so the localPosition read below is measured in the
        // same parent that toCanvas gives the replacement.
        toCanvas(held.get());
        if (held.get() == card) continue;
        if (held->Bullet) exclusions.push_back(held->Bullet->itemKey);
        cards.push_back(held);
    }
    // The ban is recorded before the draw, so the key just banned comes back among the exclusions
    // from BanPools. The remaining cards' keys are excluded too, to keep the replacement from
    // doubling a bullet already on offer.
    battle->AddBan(card->Bullet->itemKey);
    const engine::Vector3 place = card->transform()->localPosition();
    const int index = card->SelectIndex;
    card->DestroySelf(0.1f, 0);
    for (const std::string& banned : battle->BanPools()) exclusions.push_back(banned);
    const BulletList drawn = battle->GetBulletSelection(currentData ? currentData->ElementType : ElementTypeEnum::None, 1,
                                                        hasTalent6 ? curentRefreshTime : 0, exclusions);
    if (!drawn.empty())
        if (MobileBulletInfoScript* fresh = setData(drawn.front())) {
            toCanvas(fresh);
            fresh->transform()->setLocalPosition(place);
            fresh->transform()->setLocalScale({1, 1, 1});
            fresh->ShowAnim();
            // The replacement inherits the banned card's index, which gives it the same badge and
            // lets banRefill sort it into the same place.
            fresh->SetSelectIndex(index);
            fresh->ShowBan(true);
            cards.emplace_back(fresh);
            cardMade(fresh);
        }
    SetShown(btnSkip.get(), true);
    SetShown(btnConfirm.get(), false);
    // InfoList still holds the old set until banRefill swaps in the new one, and isOperating keeps
    // input away in between.
    engine::StartRoutine(this, banRefill(std::move(cards)));
}

engine::Routine MobileSelectBulletScript::banRefill(std::vector<engine::Ref<MobileBulletInfoScript>> cards) {
    co_await engine::Seconds(0.5);
    // Empty handles must go before the sort, whose comparison reads SelectIndex through each
    // handle.
    std::erase_if(cards, [](const auto& c) { return !c; });
    std::stable_sort(cards.begin(), cards.end(), [](const auto& a, const auto& b) { return a->SelectIndex < b->SelectIndex; });
    for (const auto& card : cards)
        if (bulletContainer) {
            card->transform()->SetParent(bulletContainer->transform(), true);
            // Each card in turn becomes the last child, so the container ends up in sorted order:
            // cards with indexes 0, 1 and 2 become its last three children in that sequence.
            card->transform()->SetAsLastSibling();
        }
    InfoList = std::move(cards);
    refreshBanState();
    isOperating = false;
}

void MobileSelectBulletScript::refreshData() {
    if (isOperating || closing_ || !BATTLE_MANAGER || BATTLE_MANAGER->DeleteTimes() < 1) return;
    // A re-deal leaves ban mode, so the new cards come up without ban buttons when afterDeal calls
    // refreshBanState again.
    showBan = false;
    refreshBanState();
    isOperating = true;
    // The re-deal is paid for before the new cards are drawn, and the number and the button follow
    // the count read back afterwards.
    BATTLE_MANAGER->AddDeleteTimes(-1, nullptr);
    const int left = BATTLE_MANAGER->DeleteTimes();
    if (refreshTimesTxt) {
        refreshTimesTxt->text = std::to_string(left);
        // A second pulse during the first would take the enlarged scale as its base, 1.4 times 1.4
        // being 1.96, and the number would settle at the wrong size.
        if (!changingTxt) {
            changingTxt = true;
            engine::Ref<MobileSelectBulletScript> self(this);
            engine::Transform* t = refreshTimesTxt->transform();
            engine::Tween::Scale(t, t->localScale() * 1.4f, 0.2f)
                .SetDelay(0.2f)
                .SetLoops(2, engine::LoopType::PingPong)
                .OnComplete([self] { if (self) self->changingTxt = false; });
        }
    }
    if (left < 1 && btnRefresh) btnRefresh->interactable = false;
    for (const auto& card : InfoList)
        if (card) {
            toCanvas(card.get());
            card->DestroySelf(0.2f, 0);
        }
    SetShown(btnConfirm.get(), false);
    SetShown(btnSkip.get(), true);
    showChangeAnim();
    // Only the handles are dropped here; the old cards finish their 0.2 s fade and are destroyed
    // by their own callback.
    InfoList.clear();
    // Raised before showData, so with talent 6 the first re-deal is drawn with 1 and the second
    // with 2. nextData sets it back to 0 for a new offer.
    ++curentRefreshTime;
    showData();
}

void MobileSelectBulletScript::skipData() {
    if (isOperating || closing_) return;
    isOperating = true;
    // A null bullet with an empty enchant list tells the callback that nothing was taken. finish
    // is a copy, so it stays valid whatever the call does to the offer.
    if (currentData) {
        currentData->Finish();
        SelectBulletFinish finish = currentData->FinishAction;
        if (finish) finish(nullptr, {});
    }
    for (const auto& card : InfoList)
        if (card) {
            toCanvas(card.get());
            card->DestroySelf(0.2f, 0);
        }
    InfoList.clear();
    nextData(true);
}

void MobileSelectBulletScript::openBag() {
    if (isOperating || !BATTLE_MANAGER || !BATTLE_MANAGER->battleUIManager) return;
    // The lock stays set until the callback given to the bag runs, so number keys and the dialog's
    // buttons are ignored meanwhile.
    isOperating = true;
    engine::Ref<MobileSelectBulletScript> self(this);
    BattleUIManager::Of(BATTLE_MANAGER)->createBulletBag([self] { if (self) self->isOperating = false; });
}

void MobileSelectBulletScript::openSeal() {
    // The relic bag viewer has no widget yet; the button stays inert until it does.
    if (isOperating) return;
}

void MobileSelectBulletScript::showChangeAnim() {
    if (animRunning || !changeAnim) return;
    changeAnim->SetActive(true);
    animRunning = true;
    engine::Ref<MobileSelectBulletScript> self(this);
    // The tween changes nothing and serves as a 0.64 s timer, after which the effect is hidden and
    // may start again. A call in between returns early, so quick selections do not restart it.
    engine::Tween::Value(this, 0.f, 1.f, 0.64f, [](float) {}).OnComplete([self] {
        if (!self) return;
        if (self->changeAnim) self->changeAnim->SetActive(false);
        self->animRunning = false;
    });
}

// ---- the queue -----------------------------------------------------------------------------------

void MobileSelectBulletScript::nextData(bool skipped) {
    if (currentData) currentData->Finish();
    // Finished offers are stepped over, and the first unfinished one is next, which keeps the
    // order in which AddData received them.
    auto next = std::find_if(datas.begin(), datas.end(), [](const auto& d) { return d && !d->Finished; });
    if (next == datas.end()) {
        closeDialog(skipped);
        return;
    }
    currentData = *next;
    curentRefreshTime = 0;
    // A follow-up offer brings every control back, as the first one had them.
    const auto all = controls(true);
    // fullScales_ was filled in the same controls(true) order, so index i means the same control
    // in both lists. This undoes the shrinking done by a merge.
    for (size_t i = 0; i < all.size() && i < fullScales_.size(); ++i)
        if (all[i]) engine::Tween::Scale(all[i], fullScales_[i], 0.2f);
    SetShown(btnSkip.get(), true);
    SetShown(btnConfirm.get(), false);
    showData();
}

void MobileSelectBulletScript::closeDialog(bool skipped) {
    closing_ = true;
    if (MainBackManager* mainBack = ExistingMainBack()) mainBack->HideAllKeyword();
    AnimationHelper::ChangeAlpha(mask.get(), 0.2f, 0, 0.8f, 0);
    AnimationHelper::ChangeAlpha(mask1.get(), 0.2f, 0, 0.8f, 0);
    if (carpetObj) AnimationHelper::HideAllUI(carpetObj.get(), 0.2f, 0);
    // After a taken card the confirm button shrinks with the other controls; after a skip it is
    // left out.
    for (engine::Transform* t : controls(!skipped))
        if (t) engine::Tween::Scale(t, {0, 0, 0}, 0.2f);
    SetShown(bulletSealShowObj.get(), false);
    clearSealShows();
    engine::StartRoutine(this, [this, skipped]() -> engine::Routine {
        // The wait matches the 0.2 s fades and shrinks started above, so the finish callback runs
        // when they are due to end. For a taken card, this wait and the 1 s destruction delay
        // together outlast the 1 s flight by 0.2 s.
        co_await engine::Seconds(0.2);
        std::function<void()> finish = FinishAction;
        if (finish) finish();
        // A taken card's flight still needs its second.
        engine::Destroy(gameObject(), skipped ? 0.f : 1.f);
    });
}
