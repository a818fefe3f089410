#pragma once
// The back object: the one scene object that outlives every scene change. It slides the two
// mask bars over scene changes, plays the three music tracks, limits how many one-shot sounds
// may start, holds the shared sound clips and reports achievements.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Common/Enums.h"
#include "Common/Hook.h"
#include "Core/CardRecords.h"
#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/time/Routine.h"

struct SaveFailure;
namespace engine {
class Image;
class Text;
struct AsyncOperation;
}  // namespace engine
class BulletBase;
class RemainsBase;
class KeywordInfoScript;
class SimpleBulletInfoScript;
class EnchantTipScript;

enum class BattleMusicType { Battle = 0, Boss = 1 };

class MainBackManager : public engine::Component {
public:
    // One group of open cards, under its caller's key.
    struct KeywordDialogModel {
        std::string InstanceID;
        std::vector<engine::Ref<KeywordInfoScript>> InfoList;
        std::vector<engine::Ref<SimpleBulletInfoScript>> BulletInfoList;
    };

    // ---- mask bars
    engine::Ref<engine::Image> topMask, bottomMask;
    float topStart = 1010, topFinish = 367;
    float bottomStart = -1010, bottomFinish = -528;

    // ---- music
    engine::Ref<engine::AudioSource> SoundMenu, Sound1, Sound2;
    engine::AudioClip* MainMenuMusic = nullptr;
    engine::AudioClip* BattleMusic = nullptr;
    engine::AudioClip* BossMusic = nullptr;
    ::BattleMusicType BattleMusicType = ::BattleMusicType::Battle;

    // ---- shared sound clips
    engine::AudioClip* smallEnemyDeadClip = nullptr;
    engine::AudioClip* bigEnemyDeadClip = nullptr;
    engine::AudioClip* enemyBornClip = nullptr;
    engine::AudioClip* enemyExploClip = nullptr;
    engine::AudioClip* changeSceneClip = nullptr;
    engine::AudioClip* pickSmithEnergyClip = nullptr;
    engine::AudioClip* getExchangeClip = nullptr;
    engine::AudioClip* getDeleteClip = nullptr;
    std::vector<engine::AudioClip*> playerHitClips;
    engine::AudioClip* mineBornClip = nullptr;
    engine::AudioClip* mineKillClip = nullptr;
    engine::AudioClip* mineLevelClip = nullptr;
    engine::AudioClip* teaRestIN = nullptr;
    engine::AudioClip* teaRestHeal = nullptr;
    engine::AudioClip* teaRestSmith = nullptr;
    engine::AudioClip* teaRestOut = nullptr;
    bool playingTeaRestIn = false;
    bool playTeaRestOut = false;

    // ---- keyword, bullet and enchant cards
    engine::Ref<KeywordInfoScript> keywordInfoPrefab;
    engine::Ref<engine::GameObject> keywordInfoContainer;
    engine::Ref<SimpleBulletInfoScript> bulletInfoPrefab;
    engine::Ref<engine::GameObject> bulletInfoContainer;
    engine::Ref<EnchantTipScript> enchantTipPrefab;
    engine::Ref<engine::GameObject> enchantInfoContainer;

    // ---- the notice that progress cannot be saved (a click closes it)
    engine::Ref<engine::GameObject> saveNotice;
    engine::Ref<engine::Text> saveNoticeText;
    std::vector<KeywordDialogModel> KeywordList;  // open groups, in the order they were opened

    // ---- one-shot sound limit
    bool waitAudioReset = false;
    int waitAudioMax = 2000;
    int playAudioTimes = 0;

    // ---- achievements
    std::vector<AchievementEnum> achieveCache;

    void Fields(engine::FieldVisitor& v) override;

    // Hides both mask bars; called once when the object is created.
    void Init();
    // Shows that progress cannot be saved and why, over every scene.
    void ShowSaveFailure(const SaveFailure& failure);
    void HideSaveFailure();
    // Shows a message over every scene until it is clicked, in the notice of a failed save.
    void ShowNotice(const std::string& text);

    // ---- scene change
    void Jump(const std::string& sceneName, bool needSound, bool stayMask);
    void ShowMainMask(std::function<void()> finish);
    void HideMainMask(std::function<void()> finish);
    // The mask bars stand over the screen (a scene change, or a battle opening behind them).
    bool Covering() const;

    // ---- keyword mark-up, tooltips and cards drawn on the back object
    // The text with its bracketed keywords marked up; with showInfo their cards open as one group
    // under instanceID. subject is the item whose text this is (may be null).
    std::string ModifyKeyword(const std::string& instanceID, const std::string& originStr, bool showInfo,
                              const KeywordSubject* subject, bool needSecondModify);
    // The card of the bullet a keyword names by its shown name, from the catalogue; the model
    // installs it (Model/Item/BulletDataModel.cpp), a layer up.
    static inline constinit Hook<std::optional<BulletCard>(const std::string& shownName)> BulletCardByName{
        "MainBackManager::BulletCardByName"};
    // Keyword cards (no text change, no bullet cards) for the keywords of originStr.
    void ModifySecondKeyword(const std::string& instanceID, const std::string& originStr);
    // The pair (1) or triple-merge (more) hint card; nothing for 0 or less.
    void SetTripUpgradeTip(int sameNum, const std::string& instanceID);
    void HideKeyword(const std::string& instanceID);
    // One tip per entry under the enchant container; an empty entry (an enchant gone) leaves its
    // tip as the template has it.
    void ShowEnchantInfo(const std::vector<std::optional<EnchantCard>>& enchants);
    void HideAllKeyword();
    void HideAllEnchantInfo();
    void HideAllInfo();

    // ---- music; every volume is the music setting / 10 x 0.4
    static float MusicVolume();
    void InitMusic();
    void PlayMainMusic();
    void StopMenuMusic();
    void PlayBattleMusic(bool bossMusic);
    void PlayBossMusic();
    void SetMusicVol();
    void SetBattleMusic();

    // ---- shared clips (played by the caller through GameObjectAudioHelper::PlayClipOneShot)
    engine::AudioClip* GetEnemyDeadClip(LifeLevelEnum level) const;
    engine::AudioClip* GetPlayerHitClip() const;
    engine::AudioClip* GetEnemyBornClip() const { return enemyBornClip; }
    engine::AudioClip* GetEnemyExploClip() const { return enemyExploClip; }
    engine::AudioClip* GetPickSmithEnergyClip() const { return pickSmithEnergyClip; }
    engine::AudioClip* GetExchangeClip() const { return getExchangeClip; }
    engine::AudioClip* GetDeleteClip() const { return getDeleteClip; }
    engine::AudioClip* GetMineBornClip() const { return mineBornClip; }
    engine::AudioClip* GetMineKillClip() const { return mineKillClip; }
    engine::AudioClip* GetMineLeaveClip() const { return mineLevelClip; }
    // Null while the clip's 0.5 s guard is set; In has its own guard, the other three share one.
    engine::AudioClip* PlayTeaRestIn();
    engine::AudioClip* PlayTeaRestHeal();
    engine::AudioClip* PlayTeaRestSmith();
    engine::AudioClip* PlayTeaRestOut();

    // True when one more one-shot sound may start: at most waitAudioMax in a 3 s window that
    // opens with the first sound after the previous window ended.
    bool CheckPlayAudio();

    // ---- achievements: each reported at most once per start of the game
    void SetAchievement(AchievementEnum achieve);
    void Analyze(const std::string& gameId, bool isWin, int level, const std::string& playerKey, GameModeEnum mode,
                 const std::vector<engine::Ref<BulletBase>>& bullets,
                 const std::vector<engine::Ref<RemainsBase>>& seals);

private:
    void CoverScreen(bool needSound, std::function<void()> covered);
    void UncoverScreen(std::function<void()> uncovered);
    engine::Routine FinishJump(std::shared_ptr<engine::AsyncOperation> load, std::string sceneName, bool stayMask);
    engine::Routine ResetAudioWindow();
    engine::Routine ClearGuard(bool* guard);
    engine::AudioClip* Guarded(bool& guard, engine::AudioClip* clip);
    KeywordDialogModel& GroupOf(const std::string& instanceID);
    engine::Ref<KeywordInfoScript> OpenKeywordCard(const std::string& title, const std::string& content,
                                                   engine::Color color, bool isGolden);
    std::string setSingleKeyword(std::string text, const std::string& token, const std::string& keyword,
                                 bool showInfo, const KeywordSubject* subject, bool needSecondModify,
                                 KeywordDialogModel* group);
};
