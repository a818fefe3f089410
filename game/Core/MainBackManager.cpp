/*
 * Runs the object that stays across scene changes: the two bars that cover the screen, the music
 * sources, shared clips, the sound limit, achievement reports, the save notice and the cards. Jump
 * covers the screen, loads the scene in a routine once the cover is closed, and then uncovers it
 * unless told to stay covered. Keyword and bullet cards are grouped by an instance id in
 * KeywordList, from which HideKeyword and HideAllKeyword close them, while enchant cards are
 * tracked only by their container. Init has to run before the object is used, which GetMainBack
 * sees to for an object it makes.
 */
#include "Core/MainBackManager.h"

#include <algorithm>
#include <exception>

#include "Common/GameRandom.h"
#include "Common/Global.h"
#include "Core/GameManager.h"
#include "Core/GameObjectAudioHelper.h"
#include "Core/KeywordCards.h"
#include "Core/KeywordMarkup.h"
#include "Data/Local.h"
#include "Data/SaveFiles.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "engine/platform/StorePlatform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

ENGINE_REGISTER_COMPONENT(MainBackManager);

void MainBackManager::Fields(engine::FieldVisitor& v) {
    v("topMask", topMask);
    v("bottomMask", bottomMask);
    v("topStart", topStart);
    v("topFinish", topFinish);
    v("bottomStart", bottomStart);
    v("bottomFinish", bottomFinish);
    v("SoundMenu", SoundMenu);
    v("Sound1", Sound1);
    v("Sound2", Sound2);
    v("MainMenuMusic", MainMenuMusic);
    v("BattleMusic", BattleMusic);
    v("BossMusic", BossMusic);
    v("smallEnemyDeadClip", smallEnemyDeadClip);
    v("bigEnemyDeadClip", bigEnemyDeadClip);
    v("enemyBornClip", enemyBornClip);
    v("enemyExploClip", enemyExploClip);
    v("changeSceneClip", changeSceneClip);
    v("pickSmithEnergyClip", pickSmithEnergyClip);
    v("getExchangeClip", getExchangeClip);
    v("getDeleteClip", getDeleteClip);
    v("playerHitClips", playerHitClips);
    v("mineBornClip", mineBornClip);
    v("mineKillClip", mineKillClip);
    v("mineLevelClip", mineLevelClip);
    v("teaRestIN", teaRestIN);
    v("teaRestHeal", teaRestHeal);
    v("teaRestSmith", teaRestSmith);
    v("teaRestOut", teaRestOut);
    v("waitAudioMax", waitAudioMax);
    v("keywordInfoPrefab", keywordInfoPrefab);
    v("keywordInfoContainer", keywordInfoContainer);
    v("bulletInfoPrefab", bulletInfoPrefab);
    v("bulletInfoContainer", bulletInfoContainer);
    v("enchantTipPrefab", enchantTipPrefab);
    v("enchantInfoContainer", enchantInfoContainer);
    v("saveNotice", saveNotice);
    v("saveNoticeText", saveNoticeText);
}

void MainBackManager::Init() {
    if (topMask) topMask->gameObject()->SetActive(false);
    if (bottomMask) bottomMask->gameObject()->SetActive(false);
    // The notice is hidden first and an earlier failure is checked last; the other way round it
    // would be closed as soon as it opened.
    HideSaveFailure();
    if (saveNotice)
        if (auto* button = saveNotice->GetComponent<engine::Button>()) button->onClick.Add(this, &MainBackManager::HideSaveFailure);
    SaveFiles::Failed().Add(this, &MainBackManager::ShowSaveFailure);
    // A save may have failed before the back object was made (the defaults written at start-up).
    if (auto failure = SaveFiles::LastFailure()) ShowSaveFailure(*failure);
}

void MainBackManager::ShowSaveFailure(const SaveFailure& failure) {
    if (!saveNotice) return;
    std::string text = Local::GetUILocal("SaveFailed");
    // Each mark is replaced once, at its first occurrence: {0} by the error, {1} by the file. A
    // text without a mark is shown without that part.
    for (const auto& [mark, with] : {std::pair<std::string, std::string>{"{0}", SaveErrorText(failure.error)}, {"{1}", failure.file}})
        if (auto at = text.find(mark); at != std::string::npos) text.replace(at, mark.size(), with);
    ShowNotice(text);
}

void MainBackManager::ShowNotice(const std::string& text) {
    if (!saveNotice) return;
    if (saveNoticeText) saveNoticeText->text = text;
    saveNotice->SetActive(true);
}

void MainBackManager::HideSaveFailure() {
    if (saveNotice) saveNotice->SetActive(false);
}

// ---- scene change ----------------------------------------------------------------------------------

bool MainBackManager::Covering() const {
    // Stays true while the bars slide away, because UncoverScreen turns each one off only when its
    // own tween ends.
    return (topMask && topMask->gameObject()->activeSelf()) || (bottomMask && bottomMask->gameObject()->activeSelf());
}

void MainBackManager::CoverScreen(bool needSound, std::function<void()> covered) {
    // KeywordList outlives the scene, so groups left in it would still be there after the change.
    HideAllKeyword();
    HideAllEnchantInfo();
    if (topMask) {
        // The bar is put back to its start each time, since a cover that was never uncovered, as
        // after a jump with stayMask, leaves it at its end position.
        topMask->transform()->setLocalPosition({0, topStart, 0});
        topMask->gameObject()->SetActive(true);
        engine::Tween::MoveLocalY(topMask.get(), topFinish, 0.5f).SetEase(engine::Ease::OutBounce);
    }
    if (bottomMask) {
        bottomMask->transform()->setLocalPosition({0, bottomStart, 0});
        bottomMask->gameObject()->SetActive(true);
    }
    if (needSound) GameObjectAudioHelper::PlayClipOneShot(this, changeSceneClip);
    if (!bottomMask) {
        // Without the bar there is nothing to wait for.
        if (covered) covered();
        return;
    }
    // Only the bottom bar reports completion. Both bars move with the same 0.5, so change the two
    // values together or the callback may come before the top bar has arrived.
    engine::Tween::MoveLocalY(bottomMask.get(), bottomFinish, 0.5f)
        .SetEase(engine::Ease::OutBounce)
        .OnComplete([covered = std::move(covered)] {
            if (covered) covered();
        });
}

void MainBackManager::UncoverScreen(std::function<void()> uncovered) {
    if (topMask) {
        // The callback holds its own reference instead of reading the member, and tests it because
        // the bar may be gone when the tween ends.
        engine::Ref<engine::Image> top = topMask;
        engine::Tween::MoveLocalY(top.get(), topStart, 0.1f).SetEase(engine::Ease::Linear).OnComplete([top] {
            if (top) top->gameObject()->SetActive(false);
        });
    }
    if (!bottomMask) {
        if (uncovered) uncovered();
        return;
    }
    engine::Ref<engine::Image> bottom = bottomMask;
    engine::Tween::MoveLocalY(bottom.get(), bottomStart, 0.1f)
        .SetEase(engine::Ease::Linear)
        .OnComplete([bottom, uncovered = std::move(uncovered)] {
            // The bar is turned off before the caller is told, so the callback can start a new
            // cover without this line hiding the bar again.
            if (bottom) bottom->gameObject()->SetActive(false);
            if (uncovered) uncovered();
        });
}

void MainBackManager::Jump(const std::string& sceneName, bool needSound, bool stayMask) {
    // A missing scene would leave the cover over a screen that never changes.
    if (!engine::App::Instance().scenes().HasScene(sceneName)) {
        engine::Log::Error("jump to a scene that does not exist: " + sceneName);
        return;
    }
    CoverScreen(needSound, [this, sceneName, stayMask] {
        // Nothing of the old scene may keep animating into the new one.
        engine::Tween::CancelAll();
        auto load = engine::App::Instance().scenes().LoadSceneAsync(sceneName);
        load->allowSceneActivation = true;
        engine::StartRoutine(this, FinishJump(load, sceneName, stayMask));
    });
}

// The arguments are taken by value because the routine goes on after the callback in Jump has
// returned; references could dangle after the first wait.
engine::Routine MainBackManager::FinishJump(std::shared_ptr<engine::AsyncOperation> load, std::string sceneName,
                                            bool stayMask) {
    while (!load->isDone) co_await engine::NextFrame();
    const bool toMain = sceneName == Global::Scene_Main;
    // With stayMask the cover stays closed until HideMainMask or UncoverScreen is called, and the
    // main music starts behind it. Otherwise the music waits until the cover is gone.
    if (stayMask) {
        if (toMain) PlayMainMusic();
        co_return;
    }
    UncoverScreen([this, toMain] {
        if (toMain) PlayMainMusic();
    });
}

void MainBackManager::ShowMainMask(std::function<void()> finish) { CoverScreen(false, std::move(finish)); }

void MainBackManager::HideMainMask(std::function<void()> finish) { UncoverScreen(std::move(finish)); }

// The keyword and enchant cards are drawn here too; until they exist there is nothing to close.

void MainBackManager::HideAllInfo() {
    HideAllKeyword();
    HideAllEnchantInfo();
}

// ---- music --------------------------------------------------------------------------------------------

float MainBackManager::MusicVolume() {
    // A setting of 10 gives 0.4 and 5 gives 0.2. The cast comes before the division, so an integer
    // setting loses no fraction.
    return static_cast<float>(GameManager::Instance().Config.MusicConfig) / 10.f * 0.4f;
}

void MainBackManager::InitMusic() {
    for (auto* source : {Sound1.get(), Sound2.get(), SoundMenu.get()}) {
        if (!source) continue;
        source->volume = 0;
        source->Play();
    }
}

void MainBackManager::PlayMainMusic() {
    BattleMusicType = ::BattleMusicType::Battle;
    bool battlePlaying = false;
    for (auto* source : {Sound1.get(), Sound2.get()}) {
        // Remembers whether a battle track was stopped, because that decides the last StartMusic
        // argument below: 1 after a battle track, 0 when none was playing.
        if (source && source->isPlaying()) {
            GameObjectAudioHelper::StopMusic(source, 0.5f);
            battlePlaying = true;
        }
    }
    GameObjectAudioHelper::StartMusic(SoundMenu.get(), MainMenuMusic, MusicVolume(), 1.f, battlePlaying ? 1.f : 0.f);
}

void MainBackManager::StopMenuMusic() { GameObjectAudioHelper::StopMusic(SoundMenu.get(), 1.f); }

void MainBackManager::PlayBattleMusic(bool bossMusic) {
    // Both tracks are started with the same timing values, the unwanted one at volume 0, so
    // PlayBossMusic can later switch by fading volumes without starting a clip.
    const float vol = MusicVolume();
    GameObjectAudioHelper::StartMusic(Sound1.get(), BattleMusic, bossMusic ? 0.f : vol, 1.f, 1.1f);
    GameObjectAudioHelper::StartMusic(Sound2.get(), BossMusic, bossMusic ? vol : 0.f, 1.f, 1.1f);
    BattleMusicType = bossMusic ? ::BattleMusicType::Boss : ::BattleMusicType::Battle;
}

void MainBackManager::PlayBossMusic() {
    BattleMusicType = ::BattleMusicType::Boss;
    const float vol = MusicVolume();
    // The tween writes through a captured reference, which is tested on each step in case the
    // source is destroyed midway.
    auto fade = [](engine::Ref<engine::AudioSource> source, float from, float to) {
        if (!source) return;
        engine::Tween::Value(source.get(), from, to, 3.f, [source](float v) {
            if (source) source->volume = v;
        });
    };
    // The fades cross: at a setting of 10 the battle track goes from 0.4 to 0 while the boss track
    // goes from 0 to 0.4. This counts on PlayBattleMusic having started both clips.
    fade(Sound1, vol, 0.f);
    fade(Sound2, 0.f, vol);
}

void MainBackManager::SetMusicVol() {
    const float vol = MusicVolume();
    for (auto* source : {Sound1.get(), Sound2.get(), SoundMenu.get()})
        if (source) source->volume = vol;
}

void MainBackManager::SetBattleMusic() {
    const float vol = MusicVolume();
    // Only the track of the current type takes the volume; raising the other as well would make
    // the muted one heard.
    if (BattleMusicType == ::BattleMusicType::Battle) {
        if (Sound1) Sound1->volume = vol;
    } else if (Sound2) {
        Sound2->volume = vol;
    }
}

// ---- shared clips -------------------------------------------------------------------------------------

engine::AudioClip* MainBackManager::GetEnemyDeadClip(LifeLevelEnum level) const {
    return level == LifeLevelEnum::S || level == LifeLevelEnum::SS ? bigEnemyDeadClip : smallEnemyDeadClip;
}

engine::AudioClip* MainBackManager::GetPlayerHitClip() const {
    if (playerHitClips.empty()) return nullptr;
    // The result is used as an index, so this relies on Range leaving out its upper bound. The
    // empty list is caught above.
    return playerHitClips[static_cast<size_t>(GameRandom::Cosmetic().Range(0, static_cast<int>(playerHitClips.size())))];
}

engine::Routine MainBackManager::ClearGuard(bool* guard) {
    // The routine keeps the flag's address across the wait, so the flag must live as long as the
    // routine does.
    co_await engine::Seconds(0.5);
    *guard = false;
}

engine::AudioClip* MainBackManager::Guarded(bool& guard, engine::AudioClip* clip) {
    // The first call returns the clip and sets the guard for 0.5 seconds; calls in that time get
    // null.
    if (guard) return nullptr;
    guard = true;
    engine::StartRoutine(this, ClearGuard(&guard));
    return clip;
}

engine::AudioClip* MainBackManager::PlayTeaRestIn() { return Guarded(playingTeaRestIn, teaRestIN); }
engine::AudioClip* MainBackManager::PlayTeaRestHeal() { return Guarded(playTeaRestOut, teaRestHeal); }
engine::AudioClip* MainBackManager::PlayTeaRestSmith() { return Guarded(playTeaRestOut, teaRestSmith); }
engine::AudioClip* MainBackManager::PlayTeaRestOut() { return Guarded(playTeaRestOut, teaRestOut); }

// ---- one-shot sound limit -----------------------------------------------------------------------------

bool MainBackManager::CheckPlayAudio() {
    // The window opens at the first call and isn't extended by later ones. With a limit of 2,
    // calls at 0, 1 and 2 seconds give true, true, false; after 3 seconds the count goes back to 0
    // and the next call opens a new window.
    if (!waitAudioReset) {
        waitAudioReset = true;
        engine::StartRoutine(this, ResetAudioWindow());
    }
    if (playAudioTimes < waitAudioMax) {
        ++playAudioTimes;
        return true;
    }
    return false;
}

engine::Routine MainBackManager::ResetAudioWindow() {
    co_await engine::Seconds(3);
    playAudioTimes = 0;
    waitAudioReset = false;
}

// ---- achievements -------------------------------------------------------------------------------------

void MainBackManager::SetAchievement(AchievementEnum achieve) {
    if (std::find(achieveCache.begin(), achieveCache.end(), achieve) != achieveCache.end()) return;
    // Cached before the report goes out, so a second call while it is under way sends nothing;
    // a failed report takes it out again so it may be tried later.
    achieveCache.push_back(achieve);
    // The report may come back after this object is gone, so the callback holds a reference and
    // tests it before touching the cache.
    engine::Ref<MainBackManager> self(this);
    auto forget = [self, achieve](const std::string& message) {
        engine::Log::Warn("acievement error:" + message);
        if (!self) return;
        auto& cache = self->achieveCache;
        cache.erase(std::remove(cache.begin(), cache.end(), achieve), cache.end());
    };
    const GameChannelEnum channel = GameManager::Instance().GameChannel;
    // Other channels send no report and keep the entry, so later calls for the same achievement
    // end at the first test.
    if (channel != GameChannelEnum::TapTap && channel != GameChannelEnum::iPhoneCN) return;
    try {
        engine::StorePlatform::Current().UnlockAchievement(EnumName(achieve), [forget](bool ok, const std::string& error) {
            if (!ok) forget(error);
        });
    } catch (const std::exception& e) {
        forget(e.what());
    } catch (...) {
        forget("unknown error");
    }
}

void MainBackManager::Analyze(const std::string&, bool, int, const std::string&, GameModeEnum,
                              const std::vector<engine::Ref<BulletBase>>&,
                              const std::vector<engine::Ref<RemainsBase>>&) {}

// ---- keyword mark-up and cards ---------------------------------------------------------------------------

namespace {
void DestroyChildren(engine::GameObject* container) {
    if (!container) return;
    for (engine::Transform* child : container->transform()->children()) engine::Destroy(child->gameObject());
}
}  // namespace

MainBackManager::KeywordDialogModel& MainBackManager::GroupOf(const std::string& instanceID) {
    // A missing group is added at the end. Use the returned reference before the list changes
    // again, since adding or erasing may move the groups.
    for (auto& group : KeywordList)
        if (group.InstanceID == instanceID) return group;
    KeywordList.push_back({instanceID, {}, {}});
    return KeywordList.back();
}

engine::Ref<KeywordInfoScript> MainBackManager::OpenKeywordCard(const std::string& title, const std::string& content,
                                                                engine::Color color, bool isGolden) {
    // Without a template no card opens; callers get an empty reference and must test it before
    // storing it.
    if (!keywordInfoPrefab) return {};
    KeywordInfoScript* card =
        engine::Instantiate(keywordInfoPrefab.get(), keywordInfoContainer ? keywordInfoContainer->transform() : nullptr);
    if (!card) return {};
    card->transform()->setLocalScale({1, 1, 1});
    card->Init(title, content, color, isGolden);
    card->DisableRayCast();
    return engine::Ref<KeywordInfoScript>(card);
}

std::string MainBackManager::setSingleKeyword(std::string text, const std::string& token, const std::string& keyword,
                                              bool showInfo, const KeywordSubject* subject,
                                              bool needSecondModify, KeywordDialogModel* group) {
    const auto& table = GameManager::Instance().KeywordData;
    const KeywordMarkup::Found found = KeywordMarkup::Find(table, keyword);
    if (!found.entry) return text;  // an unknown keyword keeps its brackets
    const KeywordValueDataModel& entry = *found.entry;
    // A token that occurs twice is replaced everywhere at its first match, so the later match
    // finds nothing left to change in the text.
    text = KeywordMarkup::ReplaceAll(std::move(text), token, KeywordMarkup::Format(entry, keyword));
    if (!showInfo) return text;
    // A bullet card opens only on an exact match, not when the entry was found by dropping digits.
    if (!found.numberCase && entry.IsBullet) {
        // An item never explains itself.
        if (subject && subject->Name == keyword) return text;
        const std::optional<BulletCard> named = BulletCardByName(keyword);
        if (!named || !bulletInfoPrefab) return text;
        SimpleBulletInfoScript* card = engine::Instantiate(
            bulletInfoPrefab.get(), bulletInfoContainer ? bulletInfoContainer->transform() : nullptr);
        if (!card) return text;
        card->transform()->setLocalScale({1, 1, 1});
        card->Init(*named, needSecondModify);
        if (group) group->BulletInfoList.emplace_back(card);
        return text;
    }
    // HideInfo counts only for an exact match; a number case passes this test regardless. The
    // title below keeps the digits, as it is built from the keyword in the text.
    if (entry.ShowInfo.empty() || entry.ShowInfo == "null" || (!found.numberCase && entry.HideInfo)) return text;
    const std::string title = entry.IconIndex >= 0 ? KeywordMarkup::IconTag(entry.IconIndex) + keyword : keyword;
    if (auto card = OpenKeywordCard(title, entry.ShowInfo, entry.ShowColor, false); card && group)
        group->InfoList.push_back(card);
    return text;
}

std::string MainBackManager::ModifyKeyword(const std::string& instanceID, const std::string& originStr, bool showInfo,
                                           const KeywordSubject* subject, bool needSecondModify) {
    // The group stays local until the end because a bullet card opened in the loop may itself add
    // a group to KeywordList through ModifySecondKeyword, and a pointer into the list could then
    // go stale.
    KeywordDialogModel group{instanceID, {}, {}};
    std::string text = originStr;
    // Matches come from the original text while replacements go into the copy, so inserted mark-up
    // is never scanned for brackets.
    for (const auto& match : KeywordMarkup::FindMatches(originStr))
        text = setSingleKeyword(std::move(text), match.token, match.keyword, showInfo, subject, needSecondModify, &group);
    // Handles the subject's own upgrade state, -1 for NoTrip and 1 for TripUpgrade. If the text
    // doesn't contain the token it stays as it is, but with showInfo the card can still open.
    if (subject && (subject->UpgradeLevel == -1 || subject->UpgradeLevel == 1)) {
        const auto mark = subject->UpgradeLevel == -1 ? Local::KeywordText::NoTrip : Local::KeywordText::TripUpgrade;
        const std::string keyword = Local::GetKeywordLocal(mark, false);
        const std::string token = "[" + keyword + "]";
        text = setSingleKeyword(std::move(text), token, keyword, showInfo, subject, needSecondModify, &group);
    }
    if (showInfo) KeywordList.push_back(std::move(group));
    return text;
}

void MainBackManager::ModifySecondKeyword(const std::string& instanceID, const std::string& originStr) {
    const auto& table = GameManager::Instance().KeywordData;
    std::vector<engine::Ref<KeywordInfoScript>> cards;
    for (const auto& match : KeywordMarkup::FindMatches(originStr)) {
        // Exact entries only: a keyword that Find would resolve by dropping digits opens no card
        // here.
        const KeywordValueDataModel* entry = KeywordMarkup::FindDirect(table, match.keyword);
        if (!entry || entry->IsBullet || entry->ShowInfo.empty() || entry->ShowInfo == "null" || entry->HideInfo)
            continue;
        const std::string title =
            entry->IconIndex >= 0 ? KeywordMarkup::IconTag(entry->IconIndex) + match.keyword : match.keyword;
        if (auto card = OpenKeywordCard(title, entry->ShowInfo, entry->ShowColor, false)) cards.push_back(card);
    }
    auto& group = GroupOf(instanceID);
    group.InfoList.insert(group.InfoList.end(), cards.begin(), cards.end());
}

void MainBackManager::SetTripUpgradeTip(int sameNum, const std::string& instanceID) {
    // A count of 1 shows the DoubleUpgrade card, 2 or more the TripUpgrade card with the golden
    // border, and 0 or less shows none.
    if (sameNum <= 0) return;
    const auto key = sameNum == 1 ? Local::KeywordText::DoubleUpgrade : Local::KeywordText::TripUpgrade;
    const std::string name = Local::GetKeywordLocal(key, false);
    const KeywordValueDataModel* entry = KeywordMarkup::FindDirect(GameManager::Instance().KeywordData, name);
    if (!entry) {
        engine::Log::Warn("SetTripUpgradeTip: the keyword table has no " + name);
        return;
    }
    // Only the icon and colour come from the entry. The info is read by key, because an entry of
    // the same shown name may have been made from a buff text first.
    auto card = OpenKeywordCard(KeywordMarkup::IconTag(entry->IconIndex) + name, Local::GetKeywordLocal(key, true),
                                entry->ShowColor, sameNum != 1);
    if (card) GroupOf(instanceID).InfoList.push_back(card);
}

void MainBackManager::HideKeyword(const std::string& instanceID) {
    for (auto it = KeywordList.begin(); it != KeywordList.end(); ++it) {
        if (it->InstanceID != instanceID) continue;
        for (auto& card : it->InfoList)
            if (card) card->Hide();
        for (auto& card : it->BulletInfoList)
            if (card) card->Hide();
        // The erase makes the iterator invalid, so the loop must end here.
        KeywordList.erase(it);
        return;
    }
}

void MainBackManager::HideAllKeyword() {
    for (auto& group : KeywordList) {
        for (auto& card : group.InfoList)
            if (card) card->Hide();
        for (auto& card : group.BulletInfoList)
            if (card) card->Hide();
    }
    // This also removes cards under the container that no group holds.
    DestroyChildren(keywordInfoContainer.get());
    KeywordList.clear();
}

void MainBackManager::ShowEnchantInfo(const std::vector<std::optional<EnchantCard>>& enchant) {
    if (enchant.empty() || !enchantTipPrefab) return;
    // Each slot gets a card: an empty one leaves it as the template has it. Cards from an earlier
    // call stay until HideAllEnchantInfo.
    for (size_t i = 0; i < enchant.size(); ++i) {
        EnchantTipScript* card = engine::Instantiate(
            enchantTipPrefab.get(), enchantInfoContainer ? enchantInfoContainer->transform() : nullptr);
        if (!card) continue;
        card->transform()->setLocalScale({1, 1, 1});
        if (enchant[i]) card->Init(*enchant[i]);
    }
}

// These cards are kept in no list, so clearing the container is how they are closed.
void MainBackManager::HideAllEnchantInfo() { DestroyChildren(enchantInfoContainer.get()); }
