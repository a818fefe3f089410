// The HUD's set-up, its buttons and keys, the masks that follow the battle's dialog locks, the
// speed, sound and music buttons and the hit-point bar.
#include "Battle/Component/BattleUIManager.h"

#include <algorithm>

#include "Battle/Manager/BattleManager.h"
#include "Battle/UI/RankManagerScript.h"
#include "Battle/UI/WaveShowScript.h"
#include "Common/FromTemplate.h"
#include "Core/GameManager.h"
#include "Core/MainBackHelper.h"
#include "Core/MainBackManager.h"
#include "Core/SkinModel.h"
#include "Data/Local.h"
#include "Data/UserData.h"
#include "Model/Life/PlayerBase.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/input/Input.h"
#include "engine/render/Animator.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace {
constexpr float kMaskFade = 0.1f;
// growHud ends at this scale, and the parts that end at 1 divide by it. RefreshPlayerHp writes its
// own literal 4 for the bar, so a change here does not reach the hit-point bar.
constexpr float kHudDesignScale = 4;

void FadeMask(engine::Image* mask, float to) {
    if (!mask) return;
    // A lock and its release can follow each other faster than the fade. Without the cancel, two
    // tweens would write the same alpha and the mask could end in the wrong state.
    engine::Tween::CancelTarget(mask);
    engine::Tween::Alpha(mask, to, kMaskFade);
}

void SetInteractable(engine::Button* button, bool on) {
    if (button) button->interactable = on;
}

// Lets empty references stand in the part lists of Init and growHud; those loops skip the nulls it
// returns.
engine::GameObject* ObjectOf(engine::Component* c) { return c ? c->gameObject() : nullptr; }
}  // namespace

// Gives null for a null battle, for a battle without a HUD and for one whose HUD is another
// BattleHud type, so callers must test the result.
BattleUIManager* BattleUIManager::Of(const BattleManager* battle) {
    return battle ? dynamic_cast<BattleUIManager*>(battle->battleUIManager.get()) : nullptr;
}

void BattleUIManager::Fields(engine::FieldVisitor& v) {
    slotFields(v);
    cardFields(v);
    dialogFields(v);
    counterFields(v);
    numberFields(v);
    hudFields(v);
}

// btnStartAnim and originBtnStart are not visited here, because Init takes them from the start
// button itself.
void BattleUIManager::hudFields(engine::FieldVisitor& v) {
    v("bulletBorder", bulletBorder);
    v("border", border);
    v("magazineBorder", magazineBorder);
    v("playerHpContainer", playerHpContainer);
    v("playerHpBar", playerHpBar);
    v("playerHpShow", playerHpShow);
    v("playerHpSprite", playerHpSprite);
    v("playerShieldSprite", playerShieldSprite);
    v("btnStart", btnStart);
    v("btnDelete", btnDelete);
    v("btnRefresh", btnRefresh);
    v("btnBulletExchange", btnBulletExchange);
    v("bulletExchangeContainer", bulletExchangeContainer);
    v("btnConfig", btnConfig);
    v("btnProfile", btnProfile);
    v("btnLearn", btnLearn);
    v("btnAudio", btnAudio);
    v("btnMusic", btnMusic);
    v("btnSpeed", btnSpeed);
    v("btnBlacksmith", btnBlacksmith);
    v("imgSpeed", imgSpeed);
    v("audioOn", audioOn);
    v("audioOff", audioOff);
    v("musicOn", musicOn);
    v("musicOff", musicOff);
    v("speedSprites", speedSprites);
    v("deleteMask", deleteMask);
    v("exchangeMask", exchangeMask);
    v("smithMask", smithMask);
    v("startMask", startMask);
    v("DeleteTimesTxt", DeleteTimesTxt);
    v("RefreshTimesTxt", RefreshTimesTxt);
    v("deleteSkillEffectSprites", deleteSkillEffectSprites);
    v("exchangeSkillEffectSprites", exchangeSkillEffectSprites);
}

// ---- set-up ----------------------------------------------------------------------------------------

void BattleUIManager::Init(BattleManager* battle) {
    // Stored before the listeners are added, since the handlers reach the battle through this
    // reference and do nothing while it is empty.
    battle_ = battle;
    // A template that is already set is kept; the default path is loaded just for an empty one.
    // The same holds for the heal numbers and the rank panel below.
    if (!DmgShows.dmgShowPrefab) DmgShows.dmgShowPrefab = engine::Resources::Load<engine::GameObject>("Battle/UI/DmgShow");
    if (!healShowPrefab) healShowPrefab = engine::Resources::Load<engine::GameObject>("Battle/UI/HealShow");
    if (!rankManager)
        rankManager = FromTemplateOrBare<RankManagerScript>(engine::Resources::Load<engine::GameObject>("Battle/UI/RankPanel"),
                                                            "RankPanel", transform());
    rankManager->Init(battle);
    // The slot anchors stand where the layout puts them before the first views are placed on them.
    engine::RectTransform::SyncAll();

    // Hidden until showUI grows them in; the bag button keeps its size.
    for (engine::GameObject* part : {bulletBorder.get(), ObjectOf(btnDelete.get()), ObjectOf(btnRefresh.get()),
                                     ObjectOf(btnStart.get()), ObjectOf(btnConfig.get()), ObjectOf(btnProfile.get()),
                                     border.get(), playerHpContainer.get(), bulletExchangeContainer.get(),
                                     btnBlacksmith.get(), ObjectOf(btnLearn.get()), ObjectOf(btnSpeed.get()),
                                     ObjectOf(btnAudio.get()), ObjectOf(btnMusic.get())})
        if (part) part->transform()->setLocalScale({0, 0, 0});

    // The handlers added here are the same methods that Update calls for the keys, which is why
    // the conditions sit in the methods and not in the buttons.
    if (btnStart) btnStart->onClick.Add(this, &BattleUIManager::startCombat);
    if (engine::Button* bag = btnBulletBag ? btnBulletBag->GetComponent<engine::Button>() : nullptr)
        bag->onClick.Add(this, &BattleUIManager::openBulletBag);
    if (btnDelete) btnDelete->onClick.Add(this, &BattleUIManager::deleteBullet);
    if (btnBulletExchange) btnBulletExchange->onClick.Add(this, &BattleUIManager::bulletExchange);
    if (btnConfig) btnConfig->onClick.Add(this, &BattleUIManager::setting);
    if (btnLearn) btnLearn->onClick.Add(this, &BattleUIManager::openLearn);
    if (btnAudio) btnAudio->onClick.Add(this, &BattleUIManager::ChangeAudio);
    if (btnMusic) btnMusic->onClick.Add(this, &BattleUIManager::ChangeMusic);

    if (btnStart) {
        // The animator stays off until CanOperate starts it for a fight. The picture is remembered
        // now, before the animation has run, because CanOperate puts it back when the fight ends.
        btnStartAnim = btnStart->GetComponent<engine::Animator>();
        if (btnStartAnim) btnStartAnim->SetEnabled(false);
        if (auto* picture = btnStart->GetComponent<engine::Image>()) originBtnStart = picture->sprite;
    }

    // Zero means off and any other value means on; the two toggles below write 0 or 10.
    const ConfigModel& config = GameManager::Instance().Config;
    if (engine::Image* audio = btnAudio ? btnAudio->GetComponent<engine::Image>() : nullptr)
        audio->sprite = config.AudioConfig != 0 ? audioOn : audioOff;
    if (engine::Image* music = btnMusic ? btnMusic->GetComponent<engine::Image>() : nullptr)
        music->sprite = config.MusicConfig != 0 ? musicOn : musicOff;

    // Shows the battle's present speed without changing it; without a battle the picture for speed
    // 1 is shown.
    setSpeed(battle ? battle->GetGameSpeed() : 1);
    if (btnSpeed) {
        // The listener holds a reference and tests it on each click, so a click after the HUD or
        // its battle has gone does nothing. ChangeGameSpeed returns the speed to show.
        engine::Ref<BattleUIManager> self(this);
        btnSpeed->onClick.Add(
            [self] {
                if (self && self->battle_) self->setSpeed(self->battle_->ChangeGameSpeed());
            },
            this);
    }
}

void BattleUIManager::InitData(const PlayingRecordModel& record) { fillHud(record); }

// A resumed battle shows its HUD exactly as a new one does.
void BattleUIManager::LoadData(const PlayingRecordModel& record) { fillHud(record); }

void BattleUIManager::fillHud(const PlayingRecordModel& record) {
    // Without a battle the count is 0, which also leaves the delete button disabled below.
    const int deleteTimes = battle_ ? battle_->DeleteTimes() : 0;
    if (DeleteTimesTxt) DeleteTimesTxt->text = std::to_string(deleteTimes);
    if (RefreshTimesTxt) RefreshTimesTxt->text = std::to_string(deleteTimes);
    RefreshBulletExchange();
    SetInteractable(btnDelete.get(), deleteTimes > 0);
    InitBlacksmith();
    for (engine::Image* mask : {deleteMask.get(), exchangeMask.get(), smithMask.get(), startMask.get()})
        if (mask) {
            // The masks are cleared at once instead of faded. A fade still running from an earlier
            // lock would otherwise overwrite the zero alpha on a later frame.
            engine::Tween::CancelTarget(mask);
            mask->SetAlpha(0);
        }
    loadSkin(record);
    RefreshPlayerHp();
}

// Swaps in the skin's pictures for the current character. On any early return the HUD keeps the
// frames it already has, so a missing skin is not an error. The battle must already have its
// current player when this runs.
void BattleUIManager::loadSkin(const PlayingRecordModel& record) {
    GameManager& gm = GameManager::Instance();
    if (gm.MainVersion < 1.6f) return;
    SkinModel* skin = gm.GetSkinBySkinName(record.PlayerSkinName);
    PlayerBase* player = battle_ ? battle_->CurrentPlayer() : nullptr;
    if (!skin || !player) return;
    // One skin holds a set of pictures per character; the set is picked by the player's enum, and
    // a skin without one for this character changes nothing.
    auto it = std::find_if(skin->PlayerSkinModels.begin(), skin->PlayerSkinModels.end(),
                           [player](const PlayerSkinModel& m) { return m.Player == player->playerEnum; });
    if (it == skin->PlayerSkinModels.end()) return;
    deleteSkillEffectSprites = it->DeleteEffect;
    exchangeSkillEffectSprites = it->ExchangeEffect;
    // An empty magazine picture keeps the present border, while the four frame lists are replaced
    // even by empty ones.
    if (magazineBorder && !it->MagazineSprite.empty()) magazineBorder->sprite = it->MagazineSprite;
    ShotSkillSprites = it->ShotSprites;
    BlacksmithSkillSprites = it->BlacksmithSprites;
}

void BattleUIManager::showUI(float seconds) {
    engine::StartRoutine(this, showUIRoutine(seconds));
    // The round markers come in at once, not after the growth.
    if (currentWaveShow) currentWaveShow->Show();
}

engine::Routine BattleUIManager::showUIRoutine(float seconds) {
    // Growth is not set up until the frame in which showUI was called has ended.
    co_await engine::EndOfFrame();
    if (seconds <= 0) {
        // No growth to watch: the HUD is there at full size once the second has passed.
        co_await engine::Seconds(1);
        growHud(kHudDesignScale);
        co_return;
    }
    // The delay gives this path the same one-second wait as the branch above. With seconds = 2 the
    // HUD starts to grow after one second and is full size after three.
    engine::Tween::Value(this, 0.f, kHudDesignScale, seconds, [this](float f) { growHud(f); }).SetDelay(1);
}

// Sets the scale for one step of the growth, from 0 to kHudDesignScale. Init's list also hides the
// border, which is left out here and so stays at scale 0.
void BattleUIManager::growHud(float f) {
    for (engine::GameObject* part : {bulletBorder.get(), ObjectOf(btnDelete.get()), ObjectOf(btnRefresh.get()),
                                     ObjectOf(btnStart.get()), ObjectOf(btnConfig.get()), ObjectOf(btnProfile.get()),
                                     btnBlacksmith.get(), ObjectOf(btnLearn.get()), ObjectOf(btnSpeed.get()),
                                     ObjectOf(btnAudio.get()), ObjectOf(btnMusic.get())})
        if (part) part->transform()->setLocalScale({f, f, 0});
    // The bar and the exchange row are laid out at their own size inside the grown frame.
    const float own = f / kHudDesignScale;
    for (engine::GameObject* part : {playerHpContainer.get(), bulletExchangeContainer.get()})
        if (part) part->transform()->setLocalScale({own, own, 0});
}

// ---- speed, sound and music ------------------------------------------------------------------------

void BattleUIManager::setSpeed(int speed) {
    engine::Log::Info("speed:" + std::to_string(speed));
    // Keeps the picture index in range: a speed of 5 is shown as 3 and uses entry 2, a speed of 0
    // is shown as 1 and uses entry 0. This limits the display, not the battle's own speed.
    ShownSpeed = std::clamp(speed, 1, 3);
    // With too few pictures the old one stays. For example, two entries and speed 3 leave the
    // picture alone although ShownSpeed is already 3.
    if (imgSpeed && static_cast<int>(speedSprites.size()) >= ShownSpeed)
        imgSpeed->sprite = speedSprites[static_cast<size_t>(ShownSpeed - 1)];
}

void BattleUIManager::ChangeAudio() {
    // Taken by reference, so the change lands in the GameManager's shared config and not in a
    // copy.
    ConfigModel& config = GameManager::Instance().Config;
    // The previous level is not remembered: a value of 4 goes to 0 on the first click and to 10 on
    // the second.
    config.AudioConfig = config.AudioConfig != 0 ? 0 : 10;
    if (engine::Image* audio = btnAudio ? btnAudio->GetComponent<engine::Image>() : nullptr)
        audio->sprite = config.AudioConfig != 0 ? audioOn : audioOff;
    UserData::SaveConfig(config);
}

void BattleUIManager::ChangeMusic() {
    ConfigModel& config = GameManager::Instance().Config;
    config.MusicConfig = config.MusicConfig != 0 ? 0 : 10;
    if (engine::Image* music = btnMusic ? btnMusic->GetComponent<engine::Image>() : nullptr)
        music->sprite = config.MusicConfig != 0 ? musicOn : musicOff;
    // Called after the config holds its new value, and skipped when there is no main background;
    // the picture and the saved setting change either way.
    if (MainBackManager* back = MainBackHelper::GetMainBack(this)) back->SetMusicVol();
    UserData::SaveConfig(config);
}

// ---- the buttons that follow the locks ---------------------------------------------------------------

void BattleUIManager::CanOperate(bool isCanOperate, bool isStartCombat) {
    ControlsEnabled = isCanOperate;
    // A plain dialog lock passes isStartCombat as false and leaves this flag alone. startCombat
    // passes (false, true), which sets it, and (true, true) clears it again.
    if (isStartCombat) StartButtonRunning = !isCanOperate;

    SetInteractable(btnRefresh.get(), isCanOperate);
    if (isCanOperate) {
        // Unlocking does not simply switch these two on: each also needs something to spend. With
        // no deletes left the delete button stays disabled even though its mask fades away.
        SetInteractable(btnBulletExchange.get(), battle_ && battle_->CheckBulletExchange());
        SetInteractable(btnDelete.get(), battle_ && battle_->DeleteTimes() > 0);
    } else {
        SetInteractable(btnBulletExchange.get(), false);
        SetInteractable(btnDelete.get(), false);
    }
    FadeMask(exchangeMask.get(), isCanOperate ? 0.f : 1.f);
    FadeMask(deleteMask.get(), isCanOperate ? 0.f : 1.f);

    SetInteractable(btnStart.get(), isCanOperate);
    if (isStartCombat) {
        // The start button runs its animation for the whole fight and shows its own picture after.
        if (btnStartAnim) btnStartAnim->SetEnabled(!isCanOperate);
        if (isCanOperate && btnStart)
            if (auto* picture = btnStart->GetComponent<engine::Image>()) picture->sprite = originBtnStart;
    } else {
        // The start mask follows plain locks alone. During a fight the running animation marks the
        // button as busy, so the mask is left as it is.
        FadeMask(startMask.get(), isCanOperate ? 0.f : 1.f);
    }

    DisableBlacksmith(!isCanOperate);
    FadeMask(smithMask.get(), isCanOperate ? 0.f : 1.f);
}

// ---- keys ------------------------------------------------------------------------------------------

void BattleUIManager::Update() {
    // Until Init has supplied a battle, key releases are ignored.
    if (!battle_) return;
    using engine::Input;
    using engine::KeyCode;
    // Keys released together are handled in this order; a handler that takes a lock refuses the rest.
    if (Input::GetKeyUp(KeyCode::Escape)) setting();
    if (Input::GetKeyUp(KeyCode::Q)) openLearn();
    if (Input::GetKeyUp(KeyCode::B)) openBulletBag();
    if (Input::GetKeyUp(KeyCode::F)) blacksmithClick();
    if (Input::GetKeyUp(KeyCode::M)) deleteBullet();
    if (Input::GetKeyUp(KeyCode::T)) bulletExchange();
    if (Input::GetKeyUp(KeyCode::Space)) startCombat();
}

// ---- the player's actions ----------------------------------------------------------------------------

void BattleUIManager::setting() {
    // The Escape key does not pass through the button, so its interactable flag cannot stop this
    // call and the battle must be asked here.
    if (!battle_ || !battle_->CanOpenConfig()) return;
    // Not while the mask bars cover the screen: the panel would stop the game with them standing
    // over its buttons (an Echo or resumed run opens behind them).
    if (MainBackManager* back = MainBackHelper::FindMainBack(); back && back->Covering()) return;
    clearInfo();
    // The lock is taken before the panel is created and released by the panel's close callback.
    // Each path that takes it must release it, or the controls stay locked.
    battle_->ActiveDialog(true);
    // The callback holds the battle instead of this HUD, so the lock can still be released when
    // the HUD has gone first.
    engine::Ref<BattleManager> battle = battle_;
    createBattleConfig([battle] {
        if (!battle) return;
        battle->ActiveDialog(false);
        // The panel may have changed what the character is offered.
        PlayerBase* player = battle->CurrentPlayer();
        // Runs after the lock is released; without a current player the pool is loaded with an
        // empty key.
        battle->LoadBulletPool(player ? player->LifeKey : std::string());
    });
}

void BattleUIManager::openLearn() {
    // Capturing this is enough here, because openOverBag calls the lambda before it returns and
    // does not store it.
    openOverBag([this](std::function<void()> close) { OpenLearn(close); });
}

void BattleUIManager::openBulletBag() {
    openOverBag([this](std::function<void()> close) { createBulletBag(std::move(close)); });
}

// The tutorial and the bag may open over a dialog with bag; they hold the plain lock until closed.
void BattleUIManager::openOverBag(const std::function<void(std::function<void()>)>& open) {
    if (!battle_ || !battle_->CanOpenBag()) return;
    clearInfo();
    battle_->ActiveDialog(true);
    engine::Ref<BattleManager> battle = battle_;
    // Must come after the lock. A dialog may report its close at once, from inside this call, and
    // the release would then run before the lock was taken and leave it held.
    open([battle] {
        if (battle) battle->ActiveDialog(false);
    });
}

void BattleUIManager::blacksmithClick() {
    if (!battle_) return;
    clearInfo();
    // No condition is tested here beyond having a battle: the open cards are closed first and the
    // battle decides what the click or key does.
    battle_->ActiveBlacksmith();
}

void BattleUIManager::deleteBullet() {
    // The count is tested again although the button is disabled at zero, because the M key reaches
    // this method without the button.
    if (!battle_ || !battle_->CanMainOperate() || battle_->DeleteTimes() <= 0) return;
    clearInfo();
    battle_->ActiveDialogWithBag(true);
    engine::Ref<BattleManager> battle = battle_;
    // HUD and battle are held separately, since either may be gone when the answer comes; each
    // half of the callback then runs on its own.
    engine::Ref<BattleUIManager> self(this);
    // The battle's delete releases the lock when it has finished, for a cancelled pick (-1) too.
    createChooseBulletDialog(Local::GetUILocal("SelectDelete"), [battle, self](int index) {
        if (self) self->HideBulletInfo();
        // The index is passed on even when it is -1, because skipping the call for a cancelled
        // pick would leave the dialog lock held.
        if (battle) battle->DeleteBullet(index, true, true);
    });
}

void BattleUIManager::bulletExchange() {
    if (!battle_ || !battle_->CheckBulletExchange() || !battle_->CanMainOperate()) return;
    clearInfo();
    battle_->ActiveDialogWithBag(true);
    engine::Ref<BattleManager> battle = battle_;
    createExchangeDialog([battle](bool exchanged) {
        if (!battle) return;
        // The exchange is spent just when one was made, but the lock is released for both answers.
        // Unlike deleteBullet, this callback releases it itself.
        if (exchanged) battle->UseBulletExchange();
        battle->ActiveDialogWithBag(false);
    });
}

void BattleUIManager::startCombat() {
    // StartFight is both the test and the action: when it refuses, the method returns before
    // anything on the HUD has changed.
    if (!battle_ || !battle_->StartFight()) return;
    ShowShotSkillEffect();
    clearInfo();
    // Locks the controls as a fight and not as a dialog, so the start button animates instead of
    // being masked.
    CanOperate(false, true);
}

void BattleUIManager::ResetRoundRank() {
    if (!rankManager) return;
    rankManager->Reset();
    rankManager->StartCount();
    // Called for its effect on the fresh count; the model it returns is not used here.
    CurrentRoundRank();
}

bool BattleUIManager::playerOperating() const {
    // True while the battle is in the player's step with no dialog running; false without a
    // battle.
    return battle_ && battle_->CurrentStep == Step::PlayerOperate && !battle_->runningDialog;
}

// ---- hit points --------------------------------------------------------------------------------------

void BattleUIManager::RefreshPlayerHp() {
    PlayerBase* player = battle_ ? battle_->CurrentPlayer() : nullptr;
    if (!player) return;
    // The casts prevent integer division, which would give 0 for any HP below the maximum. A
    // maximum of zero gives an empty bar instead of a division by zero.
    const float share = player->HPMax > 0 ? static_cast<float>(player->HP) / static_cast<float>(player->HPMax) : 0.f;
    // Full width is scale 4, so 30 of 120 points give a share of 0.25 and a width of 1.
    if (playerHpBar) playerHpBar->transform()->setLocalScale({share * 4, 4, 0});
    const bool shielded = player->Shield > 0;
    // A shield changes the picture and the text but not the length, which follows HP alone. With
    // 30 HP and 15 shield the text reads 30+15.
    if (playerHpBar) playerHpBar->sprite = shielded ? playerShieldSprite : playerHpSprite;
    if (playerHpShow)
        playerHpShow->text = shielded ? std::to_string(player->HP) + "+" + std::to_string(player->Shield)
                                      : std::to_string(player->HP);
}

ENGINE_REGISTER_COMPONENT(BattleUIManager);
