/*
 * Runs the result screens on one shared frame: a derived Init fills its own parts and calls open,
 * which fades the screen in; opened then wires the buttons and starts the derived rewardSequence.
 * isOperating is the lock they share, set by open and cleared at the end of each sequence, so the
 * buttons answer only after the show. The victory screen can also start an Echo run, by saving a
 * new record built from the kept one and jumping to the main scene.
 */
#include "Battle/UI/ResultScripts.h"

#include <algorithm>

#include "Battle/Component/BattleUIManager.h"
#include "Battle/Manager/BattleManager.h"
#include "Battle/UI/MenuServices.h"
#include "Battle/UI/PanelOrder.h"
#include "Common/AnimationHelper.h"
#include "Common/Global.h"
#include "Core/CommonComponents.h"
#include "Core/GameManager.h"
#include "Core/GameObjectAudioHelper.h"
#include "Core/MainBackHelper.h"
#include "Core/MainBackManager.h"
#include "Data/Local.h"
#include "Data/UserData.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/render/Animator.h"
#include "engine/services/Random.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace {
GameLanguage language() { return GameManager::Instance().Config.Language; }

// The choice of one picture by language; `other` covers None and the languages without their own.
template <class T>
const T& byLanguage(const T& sc, const T& tc, const T& en, const T& other) {
    // Hands back one of the references it was given, so callers must pass members and not
    // temporaries: the getters below return that reference onward.
    switch (language()) {
        case GameLanguage::SChinese: return sc;
        case GameLanguage::TChinese: return tc;
        case GameLanguage::English: return en;
        default: return other;
    }
}

void setShown(engine::Component* part, bool shown) {
    if (part) part->gameObject()->SetActive(shown);
}

// Switches the object and the animator together, so a hidden banner or crack doesn't animate
// before its turn.
void showAnimator(engine::Animator* animator, bool shown) {
    if (!animator) return;
    animator->gameObject()->SetActive(shown);
    animator->SetEnabled(shown);
}

std::string rewardText(int reward) { return "+" + std::to_string(reward); }
}  // namespace

// ---- common --------------------------------------------------------------------------------------

void ResultScriptBase::Fields(engine::FieldVisitor& v) {
    v("btnBag", btnBag);
    v("btnRemains", btnRemains);
    v("btnBack", btnBack);
    v("rewardTxt", rewardTxt);
    v("clip", clip);
    v("mask", mask);
}

// Derived Init methods call this after hiding their own parts. The lock is set here and not
// released when the fade ends; that is left to rewardSequence.
void ResultScriptBase::open(BattleManager* battle, int reward) {
    BATTLE_MANAGER = battle;
    isOperating = true;
    OverOpenPanels(this);
    if (rewardTxt) {
        rewardTxt->text = rewardText(reward);
        // Kept hidden through the fade; rewardPop shows it at its moment in the sequence.
        setShown(rewardTxt.get(), false);
    }
    AnimationHelper::HideAllUI(gameObject(), 0, 0);
    engine::Ref<ResultScriptBase> self(this);
    AnimationHelper::ShowAllUI(gameObject(), kFadeSeconds, 0, [self] {
        // The screen may be gone when the fade ends, so the reference is tested first.
        if (self) self->opened();
    });
}

// Runs once per open, because each run adds another set of click listeners. The clicks still do
// nothing until rewardSequence clears isOperating.
void ResultScriptBase::opened() {
    if (btnBack) btnBack->onClick.Add([this] { back(); }, this);
    if (btnBag) btnBag->onClick.Add([this] { openBag(); }, this);
    if (btnRemains) btnRemains->onClick.Add([this] { openRemains(); }, this);
    engine::StartRoutine(this, rewardSequence());
}

void ResultScriptBase::back() {
    if (isOperating) return;
    // Stays set after a successful jump, so a second click can't start another one while the scene
    // changes.
    isOperating = true;
    if (MainBackManager* mainBack = MainBackHelper::GetMainBack()) mainBack->HideAllInfo();
    // Without the main scene the screen stays, and stays usable.
    if (!MenuServices::Jump(Global::Scene_Main, true, false)) isOperating = false;
}

void ResultScriptBase::openBag() { openViewer(&BattleUIManager::createBulletBag); }

void ResultScriptBase::openRemains() { openViewer(&BattleUIManager::createRemainsBag); }

// openBag and openRemains differ only in the HUD method they pass in. That method gets a callback
// to run on closing, and the callback is what releases the buttons.
void ResultScriptBase::openViewer(void (BattleUIManager::*opener)(std::function<void()>)) {
    if (isOperating) return;
    BattleUIManager* hud = BATTLE_MANAGER ? BattleUIManager::Of(BATTLE_MANAGER) : nullptr;
    // Leaves before the lock is set: without a HUD no viewer would ever call back to clear it.
    if (!hud) return;
    isOperating = true;
    engine::Ref<ResultScriptBase> self(this);
    (hud->*opener)([self] {
        if (self) self->isOperating = false;
    });
}

void ResultScriptBase::rewardPop() {
    if (!rewardTxt) return;
    setShown(rewardTxt.get(), true);
    rewardTxt->SetAlpha(0);
    // Two ping-pong loops grow the text to 1.2 and bring it back, 0.25 s each way. The sequences
    // wait only 0.25 s after this call, so the text is still shrinking when they go on.
    engine::Tween::Scale(rewardTxt.get(), {1.2f, 1.2f, 1}, kFadeSeconds).SetLoops(2, engine::LoopType::PingPong);
    fadeIn(rewardTxt.get(), 0.1f);
}

void ResultScriptBase::fadeIn(engine::Graphic* graphic, float seconds) {
    if (!graphic) return;
    graphic->SetAlpha(0);
    engine::Tween::Alpha(graphic, 1, seconds);
}

// Returns at once, with the first frame set; the rest follow in a routine of their own, so callers
// time their next step themselves. With 5 frames the last one appears after 4 x 0.08 = 0.32 s and
// stays.
void ResultScriptBase::playFrames(engine::Image* image, const std::vector<std::string>& frames, bool withClip) {
    if (!image) return;
    setShown(image, true);
    if (withClip) GameObjectAudioHelper::PlayClipOneShot(this, clip);
    // An empty list still shows the image with the sprite it has, and the clip has already been
    // started.
    if (frames.empty()) return;
    image->sprite = frames.front();
    engine::Ref<engine::Image> target(image);
    engine::StartRoutine(this, [target, frames]() -> engine::Routine {
        for (size_t i = 1; i < frames.size(); ++i) {
            co_await engine::Seconds(kFrameSeconds);
            // The image can be destroyed between two frames; the routine then ends quietly.
            if (!target) co_return;
            target->sprite = frames[i];
        }
    });
}

// ---- victory -------------------------------------------------------------------------------------

void WinResultScript::Fields(engine::FieldVisitor& v) {
    // The base call visits the shared buttons, reward text, clip and mask, which this list leaves
    // out.
    ResultScriptBase::Fields(v);
    v("currentLv", currentLv);
    v("banner", banner);
    v("unlockBanner", unlockBanner);
    v("bannerCNSimple", bannerCNSimple);
    v("bannerCNTrandition", bannerCNTrandition);
    v("bannerEnglish", bannerEnglish);
    v("unlockBannerCNSimple", unlockBannerCNSimple);
    v("unlockBannerCNTrandition", unlockBannerCNTrandition);
    v("unlockBannerEnglish", unlockBannerEnglish);
    v("crackAnim", crackAnim);
    v("btnCrack", btnCrack);
    v("crackBtnAnim", crackBtnAnim);
    v("crackName", crackName);
    v("crackNameSCN", crackNameSCN);
    v("crackNameTCN", crackNameTCN);
    v("crackNameEN", crackNameEN);
    v("crackInfo", crackInfo);
}

const std::vector<std::string>& WinResultScript::BannerFrames() const {
    return byLanguage(bannerCNSimple, bannerCNTrandition, bannerEnglish, bannerEnglish);
}

// A language without its own pictures falls back to the Simplified Chinese frames here, whereas
// BannerFrames falls back to the English ones.
const std::vector<std::string>& WinResultScript::UnlockBannerFrames() const {
    return byLanguage(unlockBannerCNSimple, unlockBannerCNTrandition, unlockBannerEnglish, unlockBannerCNSimple);
}

const std::string& WinResultScript::CrackNameSprite() const {
    // None is caught first because the shared fallback below is the English picture, and None
    // takes the Simplified Chinese one.
    if (language() == GameLanguage::None) return crackNameSCN;
    return byLanguage(crackNameSCN, crackNameTCN, crackNameEN, crackNameEN);
}

void WinResultScript::Init(BattleManager* battleManager, int reward, int newLevel) {
    // Remembered now, since startEchoBattle looks the finished run up by this id among the kept
    // records, much later than the screen's opening.
    recordID = UserData::GetPlayingRecord().RecordID;
    if (currentLv && battleManager) currentLv->text = std::to_string(battleManager->GameLevel());
    // Zero or more makes the sequence play the unlock banner; a negative value, like the default
    // -1, skips it.
    NewLevel = newLevel;
    setShown(banner.get(), false);
    setShown(unlockBanner.get(), false);
    if (crackInfo) crackInfo->SetActive(false);
    showAnimator(crackAnim.get(), false);
    setShown(btnCrack.get(), false);
    if (crackBtnAnim) crackBtnAnim->SetEnabled(false);
    if (crackName) crackName->sprite = CrackNameSprite();
    open(battleManager, reward);
    // Done after open has started its fade over the whole screen; showCrackName brings the name in
    // later.
    if (crackName) crackName->SetAlpha(0);
}

engine::Routine WinResultScript::rewardSequence() {
    playFrames(banner.get(), BannerFrames(), true);
    co_await engine::Seconds(0.5f);
    rewardPop();
    co_await engine::Seconds(0.25f);
    engine::Log::Info("newlevel:" + std::to_string(NewLevel));
    if (BATTLE_MANAGER && BATTLE_MANAGER->GameLevel() >= kCrackLevel) {
        startCrack();
        // As long as the wait in showCrackName, so the crack's click is wired at about the time
        // this sequence goes on.
        co_await engine::Seconds(0.5f);
    }
    if (NewLevel >= 0) {
        playFrames(unlockBanner.get(), UnlockBannerFrames(), false);
        co_await engine::Seconds(0.8f);
    }
    isOperating = false;
}

void WinResultScript::startCrack() {
    showAnimator(crackAnim.get(), true);
    setShown(btnCrack.get(), true);
    if (crackBtnAnim) crackBtnAnim->SetEnabled(true);
    // Runs beside rewardSequence and isn't awaited by it.
    engine::StartRoutine(this, showCrackName());
}

engine::Routine WinResultScript::showCrackName() {
    co_await engine::Seconds(0.5f);
    fadeIn(crackName.get(), 0.1f);
    // Without the button the name still fades in, but there is nothing to click or hover.
    if (!btnCrack) co_return;
    btnCrack->onClick.Add([this] { startEchoBattle(); }, this);
    if (auto* forwarder = btnCrack->GetComponent<PointerExt>())
        forwarder->Init([this](PointerExt* sender, bool entered) { showCrackInfo(sender, entered); });
}

void WinResultScript::showCrackInfo(PointerExt*, bool entered) {
    if (crackInfo) crackInfo->SetActive(entered);
}

// Starts from a fresh record and copies only the fields named here, so anything else keeps the
// model's default. The kept record is read and never changed, which lets the same run be continued
// again under another newId.
PlayingRecordModel WinResultScript::EchoRecordOf(const PlayingRecordModel& kept, const std::string& keptId,
                                                 const std::string& newId) {
    PlayingRecordModel record;
    record.RecordID = newId;
    record.CopyFromRecordID = keptId;
    record.CurrentPlayerKey = kept.CurrentPlayerKey;
    record.CurrentWeaponKey = kept.CurrentWeaponKey;
    record.ActiveWeaponPart = kept.ActiveWeaponPart;
    record.CurrentModeKey = EnumName(GameModeEnum::EchoMode);
    record.Level = 1;
    record.ModeSeed = 0;
    record.GameRunning = false;
    record.PlayerStatus = kept.PlayerStatus;
    // Must follow the copy of PlayerStatus, which would overwrite it. A run kept with Hp 12 of
    // HpMax 80 starts with Hp 80, and DefaultHp becomes 80 too.
    record.PlayerStatus.Hp = record.PlayerStatus.HpMax;
    record.DefaultHp = record.PlayerStatus.HpMax;
    // The defaults are taken from the copied status, so what the player had at the end of the kept
    // run is the Echo run's starting value.
    record.DefaultDeleteTimes = record.PlayerStatus.DeleteTimes;
    record.DefaultExhangeEnergy = record.PlayerStatus.BulletChangeEnergy;
    record.BlacksmithLv = kept.BlacksmithLv;
    record.BlacksmithProgress = kept.BlacksmithProgress;
    record.Bullets = kept.Bullets;
    record.BanBools = kept.BanBools;
    record.RemainsList = kept.RemainsList;
    record.Pets = kept.Pets;
    record.SlotBuffs = kept.SlotBuffs;
    record.CurrentCarpet = kept.CurrentCarpet;
    record.BEUsedList = kept.BEUsedList;
    record.TotalDmg = 0;
    record.TotalKilled = 0;
    return record;
}

void WinResultScript::startEchoBattle() {
    if (isOperating) return;
    isOperating = true;
    if (MainBackManager* mainBack = MainBackHelper::GetMainBack()) mainBack->HideAllInfo();
    GameManager& gm = GameManager::Instance();
    const auto& records = gm.BattleSave.Records;
    // Searches the kept records, not the one being played, for the id stored by Init.
    auto kept = std::find_if(records.begin(), records.end(),
                             [&](const BattleSingleSaveModel& r) { return r.RecordID == recordID; });
    if (kept == records.end()) {
        // Nothing to continue: the screen stays as it was, and says why the crack did not open.
        engine::Log::Warn("crack: no kept run " + recordID);
        if (MainBackManager* mainBack = MainBackHelper::GetMainBack()) mainBack->ShowNotice(Local::GetUILocal("EchoNoRecord"));
        isOperating = false;
        return;
    }
    engine::Random& random = BATTLE_MANAGER ? BATTLE_MANAGER->Streams.Game : engine::Random::Game();
    // The new record is built in full before the save is called, and saved before the jump.
    UserData::SavePlayingRecord(EchoRecordOf(kept->playingRecord, kept->RecordID, random.NewGuid()));
    // Raised before the jump and taken back if the jump fails, so a later ordinary visit to the
    // main scene doesn't find it set.
    gm.WaitTransferEchoMode = true;
    if (MenuServices::Jump(Global::Scene_Main, true, true)) return;
    gm.WaitTransferEchoMode = false;
    isOperating = false;
}

// ---- defeat --------------------------------------------------------------------------------------

void FailResultScript::Fields(engine::FieldVisitor& v) {
    ResultScriptBase::Fields(v);
    v("banner", banner);
    v("bannerCNSimple", bannerCNSimple);
    v("bannerCNTrandition", bannerCNTrandition);
    v("bannerEnglish", bannerEnglish);
    v("logo", logo);
    v("bagImg", bagImg);
    v("sealImg", sealImg);
    v("backImg", backImg);
    v("chinaLogo", chinaLogo);
    v("chinaBag", chinaBag);
    v("chinaSeal", chinaSeal);
    v("chinaBack", chinaBack);
}

const std::vector<std::string>& FailResultScript::BannerFrames() const {
    return byLanguage(bannerCNSimple, bannerCNTrandition, bannerEnglish, bannerEnglish);
}

void FailResultScript::Init(BattleManager* battleManager, int reward, int) {
    // Depends on ChineseVersion and not on the language setting that picks the banner. The swap
    // comes before open, so the fade already shows the right pictures.
    if (GameManager::Instance().ChineseVersion()) {
        const std::pair<engine::Image*, const std::string*> pictures[] = {
            {logo.get(), &chinaLogo}, {bagImg.get(), &chinaBag}, {sealImg.get(), &chinaSeal}, {backImg.get(), &chinaBack}};
        for (const auto& [image, sprite] : pictures)
            if (image) image->sprite = *sprite;
    }
    setShown(banner.get(), false);
    open(battleManager, reward);
}

// Same timing as the start of the victory sequence, 0.5 + 0.25 s, with no further steps.
engine::Routine FailResultScript::rewardSequence() {
    playFrames(banner.get(), BannerFrames(), true);
    co_await engine::Seconds(0.5f);
    rewardPop();
    co_await engine::Seconds(0.25f);
    isOperating = false;
}

// ---- Echo ----------------------------------------------------------------------------------------

void EchoResultScript::Fields(engine::FieldVisitor& v) {
    ResultScriptBase::Fields(v);
    v("banner", banner);
    v("currentWave", currentWave);
}

void EchoResultScript::Init(BattleManager* battleManager, int reward, int wave) {
    if (currentWave) {
        // The count starts at 0, so wave 0 reads "1" and wave 11 reads "12".
        currentWave->text = std::to_string(wave + 1);
        setShown(currentWave.get(), false);
    }
    // Held back here so that the animation starts in rewardSequence, after the fade, and not
    // behind it.
    showAnimator(banner.get(), false);
    open(battleManager, reward);
}

engine::Routine EchoResultScript::rewardSequence() {
    showAnimator(banner.get(), true);
    co_await engine::Seconds(kFrameSeconds);
    GameObjectAudioHelper::PlayClipOneShot(this, clip);
    // The rest of the half second: 0.08 s before the clip and 0.42 s after it, so the reward pops
    // at 0.5 s as on the other screens.
    co_await engine::Seconds(0.5f - kFrameSeconds);
    if (currentWave) {
        setShown(currentWave.get(), true);
        fadeIn(currentWave.get(), 0.1f);
    }
    rewardPop();
    co_await engine::Seconds(0.25f);
    isOperating = false;
}

ENGINE_REGISTER_COMPONENT(WinResultScript);
ENGINE_REGISTER_COMPONENT(FailResultScript);
ENGINE_REGISTER_COMPONENT(EchoResultScript);
