#pragma once
// The HUD: what the battle asks of its screen (BattleHud, Battle/Manager/BattleHud.h) and the
// buttons, counters, slot views, cards and dialogs behind it.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Battle/CoreDataSeam.h"
#include "Battle/Manager/BattleHud.h"
#include "Battle/UI/FloatingNumbers.h"
#include "Common/Enums.h"
#include "Model/Battle/AttackModels.h"
#include "Model/Item/ItemEnums.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/time/Routine.h"

class BattleManager;
class ILife;
class EventBuffBase;
class MobileTimeGateScript;
class UnlimitLevelBuffBase;
class BulletBase;
class EnchantBase;
class UsableItemBase;
class BulletShowScript;
class ChooseBulletDialogScript;
class ExchangeBulletDialogScript;
class MobileChooseBulletDialogScript;
class MobileExchangeBulletDialogScript;
class BulletBagScript;
class SingleWaveDataBase;
class BattleWaveDataBase;
class RankManagerScript;
class BulletInfoScript;
class MobileSelectBulletScript;
class MobileSelectRemainsScript;
class BlacksmithScript;
class BlacksmithSkillEffectScript;
class ShotSkillEffectScript;
class WaveShowScript;
class WaveProgressShowScript;
class WaveProgressScript;
class RemainsBase;
class LevelBuffBase;
class RemainsInfoScript;
class SlotBuffInfoScript;
class EnchantTransferScript;
class UsableItemInfoScript;
class LevelBuffInfoScript;
class EchoBuffInfoScript;
class SelectULBScript;
namespace engine {
class Animator;
class Button;
class Image;
class Text;
class Random;
}  // namespace engine
class BattleConfigScript;
class LearnScript;
class LearnTipScript;
class WinResultScript;
class FailResultScript;
class EchoResultScript;
class ResultScriptBase;
class RemainsBagScript;

class BattleUIManager : public BattleHud {
public:
    // The HUD of a battle; none when the battle has none.
    static BattleUIManager* Of(const BattleManager* battle);
    static BattleUIManager* Of(const BattleManager& battle) { return Of(&battle); }

    engine::Ref<BulletInfoScript> bulletInfoPrefab;
    // The ranking panel (made from its template at Init when the HUD names none).
    engine::Ref<RankManagerScript> rankManager;
    // The damage numbers' pool and the heal numbers' template and parent.
    DmgShowPool DmgShows;
    engine::Ref<engine::GameObject> healShowPrefab;
    engine::Ref<engine::GameObject> battleCanvas;
    void UpdateTipAnchors() override;

    // The controls' state as the battle last set it.
    bool ControlsEnabled = false;
    bool StartButtonRunning = false;
    // The number of the tutorial tip on top, -1 with none on screen.
    int ShownLearnSub = -1;

    void Fields(engine::FieldVisitor& v) override;
    void Init(BattleManager* battle) override;
    void InitData(const PlayingRecordModel& record) override;
    void LoadData(const PlayingRecordModel& record) override;
    void CanOperate(bool isCanOperate, bool isStartCombat) override;
    void RefreshBulletExchange() override;
    void BlacksmithEnergyCountdown() override;
    void RefreshBlacksmith() override;
    void RefreshPlayerHp() override;
    void ShowDeleteEffect() override;
    void ShowDeleteTimesAnim(engine::GameObject* source, bool fly, int change) override;
    void ShowExchange(int amount) override;
    void ShowFlyExchange(engine::GameObject* source, const std::function<void()>& arrive) override;
    void AddEventBuff(EventBuffBase* buff) override;
    void ShowDmg(ILife* target, const AttackModelPtr& attackModel, const AttackResultModelPtr& result) override;
    void ShowLearnSub(int index, float x, float y, std::function<void()> closeAction) override;
    // Closes the tip on top, as its close button does.
    void CloseLearnSub();
    void ShowSelectRemainsDialog(std::function<void()> finish) override;
    void ShowSelectChessDialog(std::function<void(BulletBase*, std::vector<EnchantDataModel>)> finish,
                               ItemQualityEnum extraItemQuality) override;
    engine::Ref<engine::GameObject> mobileSelectRemainsPrefab;  // empty: the default template
    engine::Ref<engine::GameObject> selectRemainsPrefab;        // the desktop one; empty: the default
    engine::Ref<MobileSelectRemainsScript> mobileCurrentSelectRemains;
    ItemQualityEnum ChessDialogExtraQuality = ItemQualityEnum::None;  // of the last choice opened
    int ChessDialogsOpened = 0;
    // The open bullet offer and its template (Global's when the HUD names none).
    engine::Ref<MobileSelectBulletScript> mobileCurrentSelectDialog;
    engine::Ref<engine::GameObject> mobileSelectBulletPrefab;
    engine::Ref<engine::GameObject> selectBulletPrefab;  // the desktop one
    float PickupBlacksmithEnergy() override;
    void showUI(float seconds) override;
    // The tutorial and the time gate of a new run; with no dialogs yet they close at once.
    int LearnOpened = 0;
    int TimeGateOpened = 0;
    engine::Ref<MobileTimeGateScript> mobileTimeGatePrefab, timeGatePrefab;  // empty: the shipped gates
    engine::Ref<MobileTimeGateScript> currentTimeGate;  // the gate open now, if any
    void OpenLearn(const std::function<void()>& finish) override;
    void OpenTimeGate(const std::function<void()>& finish) override;
    void ShowUnlimitBuffDialog(std::function<void(UnlimitLevelBuffBase*, bool)> finish) override;
    engine::Ref<engine::GameObject> selectULBPrefab;  // the Echo buff offer; empty: the default template
    engine::Ref<SelectULBScript> currentSelectULB;

    void PointEnterBullet(bool isEnter, BulletBase* bulletInstance) override;
    // The hover card of a magazine bullet: show replaces the open card, hide closes it when it shows
    // the same bullet.
    void ShowBulletInfo(bool show, BulletBase* bullet);
    void PointEnterUsableItem(ActionTypeEnum actionType, UsableItemBase* item) override;
    void ShowPlayerHeal(int amount, bool isHeal) override;
    void ShowHeal(ILife* life, int amount, bool isHeal);
    // The player starts the fight of a round, when the battle lets them.
    void startCombat();
    const RoundRankModel& CurrentRoundRank() override;
    void LoadWaveShow(const SingleWaveDataBase* wave, const BattleWaveDataBase* battleWave, bool show) override;
    void ChangeRoundShow(int round) override;
    void ShowEnchantTransfer(BulletBase* from, BulletBase* to, ElementTypeEnum element) override;
    void ShowEnchantTransfer(BulletBase* from, BulletBase* to, EnchantBase* enchant) override;
    void ShowEnchantTransfer(engine::GameObject* from, BulletBase* to, ElementTypeEnum element) override;
    void OpenChooseBulletDialog(std::function<float(int)> callback, const std::string& msg) override;
    std::string ChooseBulletDialogMsg;  // of the last dialog opened
    // The magazine's slot views: one template, the 12 anchors (two rows of 6, built when the
    // template names none) and the container the views live in.
    engine::Ref<engine::GameObject> bulletShowPrefab;
    std::vector<engine::Ref<engine::GameObject>> bulletPos;
    engine::Ref<engine::GameObject> bulletContainer;
    // The enchant icon that flies between slot views.
    engine::Ref<engine::GameObject> enchantTransferPrefab;
    engine::GameObject* GetMagazineSlot(int index) override;
    engine::GameObject* GetBulletShow(BulletBase* bulletTemplate, int index) override;
    engine::GameObject* GetHiddenBulletShow(BulletBase* bulletTemplate) override;
    void ResetBulletContainer() override;
    std::vector<BulletShowScript*> BulletShows() const;
    void ShowAddBullet(BulletBase* bulletTemplate) override;
    void ShowItemTransfer(engine::Vector3 from, UsableItemBase* itemPrefab, const std::function<void()>& arrive) override;
    void ShowItemExplo(UsableItemBase* itemPrefab) override;
    int ItemExplosShown = 0;

    // Closes the transient cards before every player action.
    void clearInfo();
    // The open bullet card goes, whichever bullet it shows.
    void HideBulletInfo();
    // Hover cards of the relics, the level's and the Echo run's buffs and the usable items: show
    // replaces the open card of its kind; hide closes a relic's card only when it shows that relic.
    void ShowRemainsInfo(bool show, RemainsBase* remains) override;
    void ShowLevelBuffInfo(bool show, LevelBuffBase* buff) override;
    void ShowEchoBuffInfo(bool show, UnlimitLevelBuffBase* buff) override;
    void ShowUsableItemInfo(bool show, UsableItemBase* item);
    // The card templates; an empty one is loaded from its default resource path when first needed.
    engine::Ref<SlotBuffInfoScript> slotBuffInfoPrefab;
    engine::Ref<RemainsInfoScript> remainsInfoPrefab;
    engine::Ref<LevelBuffInfoScript> levelBuffPrefab;
    engine::Ref<EchoBuffInfoScript> echoBuffInfoPrefab;
    // The open hover card of each kind, none when none (a card destroyed meanwhile counts as none).
    engine::Ref<BulletInfoScript> currentBulletInfo;
    engine::Ref<SlotBuffInfoScript> currentSlotBuffInfo;
    engine::Ref<RemainsInfoScript> currentRemainsInfo;
    engine::Ref<UsableItemInfoScript> currentUsableItemInfo;
    engine::Ref<LevelBuffInfoScript> currentLevelBuffInfo;
    engine::Ref<EchoBuffInfoScript> currentEchoBuffInfo;

    // The dialogs behind the player's actions: each is created from its template and answers once
    // (the slot index or -1; whether an exchange was made; closed).
    void createChooseBulletDialog(const std::string& message, std::function<void(int)> chosen);
    void createExchangeDialog(std::function<void(bool)> chosen);
    void createBulletBag(std::function<void()> finish);
    void createBattleConfig(std::function<void()> close);
    // Their templates; an empty field loads the default under Battle/UI/. The desktop edition
    // picks slots with the mouse and keys, the mobile editions with cards and a confirmation.
    engine::Ref<MobileChooseBulletDialogScript> mobileChooseBulletDialogPrefab;
    engine::Ref<MobileExchangeBulletDialogScript> mobileExchangeBulletDialogPrefab;
    engine::Ref<ChooseBulletDialogScript> chooseBulletDialogPrefab;
    engine::Ref<ExchangeBulletDialogScript> exchangeBulletDialogPrefab;
    // The edition runs on the desktop (the Steam channel), where the desktop dialogs open.
    static bool DesktopDialogs();
    engine::Ref<BulletBagScript> bulletBagPrefab;
    // The relic bag over the result screens.
    void createRemainsBag(std::function<void()> finish);
    engine::Ref<RemainsBagScript> remainsBagPrefab;

    // The settings panel, the tutorial, its tips and the result screens: their templates (the
    // default resource under Battle/UI when the HUD names none) and the one of each kind that is open.
    engine::Ref<BattleConfigScript> battleConfigPrefab;
    engine::Ref<LearnScript> learnPrefab;
    engine::Ref<LearnTipScript> learnTipPrefab;
    engine::Ref<WinResultScript> winResultPrefab;
    engine::Ref<FailResultScript> failResultPrefab;
    engine::Ref<EchoResultScript> echoResultPrefab;
    engine::Ref<BattleConfigScript> currentBattleConfig;
    engine::Ref<LearnScript> currentLearn;
    engine::Ref<LearnTipScript> currentLearnTip;
    engine::Ref<ResultScriptBase> currentResult;
    void ShowResult(bool isWin, int reward, int newLevel) override;
    void ShowEchoResult(bool isWin, int reward, int wave) override;
    // Closes the open tutorial once its pages are live (a headless player reads it at once).
    void CloseLearn();

    // The start button's skill animation and the blacksmith button's set-up and lock.
    void ShowShotSkillEffect();
    void InitBlacksmith();
    void DisableBlacksmith(bool disable);

    // ---- the HUD's frame, buttons, masks and hit-point bar (BattleUIManager.cpp) ----
    engine::Ref<engine::GameObject> bulletBorder;
    engine::Ref<engine::GameObject> border;  // set to scale 0 at Init and never grown again
    engine::Ref<engine::Image> magazineBorder;
    engine::Ref<engine::GameObject> playerHpContainer;
    engine::Ref<engine::Image> playerHpBar;
    engine::Ref<engine::Text> playerHpShow;
    std::string playerHpSprite;
    std::string playerShieldSprite;
    engine::Ref<engine::Button> btnStart;
    engine::Ref<engine::Button> btnDelete;
    engine::Ref<engine::Button> btnRefresh;
    engine::Ref<engine::Button> btnBulletExchange;
    engine::Ref<engine::GameObject> bulletExchangeContainer;
    engine::Ref<engine::GameObject> eventBuffContainer;  // the row of the run's event buffs
    engine::Ref<engine::Button> btnConfig;
    engine::Ref<engine::Button> btnProfile;
    engine::Ref<engine::Button> btnLearn;
    engine::Ref<engine::Button> btnAudio;
    engine::Ref<engine::Button> btnMusic;
    engine::Ref<engine::Button> btnSpeed;
    engine::Ref<engine::GameObject> btnBlacksmith;  // the blacksmith button's object, grown in with the HUD
    engine::Ref<engine::Image> imgSpeed;
    std::string audioOn, audioOff, musicOn, musicOff;
    std::vector<std::string> speedSprites;  // one picture per game speed, 1 to 3
    engine::Ref<engine::Image> deleteMask, exchangeMask, smithMask, startMask;
    engine::Ref<engine::Text> DeleteTimesTxt;
    engine::Ref<engine::Text> RefreshTimesTxt;
    // The character's skin frames for the delete, exchange, start and blacksmith skill animations.
    std::vector<std::string> deleteSkillEffectSprites, exchangeSkillEffectSprites, ShotSkillSprites,
        BlacksmithSkillSprites;
    engine::Ref<engine::Animator> btnStartAnim;
    std::string originBtnStart;
    int ShownSpeed = 1;  // the speed whose picture the speed button shows

    void Update() override;
    void setSpeed(int speed);
    void ChangeAudio();
    void ChangeMusic();
    void loadSkin(const PlayingRecordModel& record);
    // The player's actions behind the buttons and keys; each checks the battle's gate itself.
    void setting();
    void openLearn();
    void openBulletBag();
    void blacksmithClick();
    void deleteBullet();
    void bulletExchange();
    void ResetRoundRank() override;

    // ---- counters, gains, the blacksmith and the wave strip
    // The counters sit on the HUD's delete, exchange and blacksmith buttons; gains fly into the bag button.
    bool showingDeleteTimes = false;
    bool bulletBagShowingAnim = false;
    engine::Ref<engine::GameObject> addDeleteEffectPrefab, deleteEffectPrefab, deleteSkillEffectPrefab;
    engine::Ref<engine::GameObject> addExchangeEffectPrefab, exchangeFlyEffectPrefab, exchangeSkillEffectPrefab;
    engine::Ref<engine::GameObject> addSmithEffectPrefab;
    engine::Ref<engine::GameObject> bulletChangeShowPrefab;
    engine::Ref<ShotSkillEffectScript> startSkillEffect;
    engine::Ref<BlacksmithSkillEffectScript> blacksmithSkillEffect;
    engine::Ref<BlacksmithScript> blacksmithController;
    engine::Ref<engine::GameObject> blacksmithEnergyParent;
    engine::Ref<engine::GameObject> blacksmithEnergyPrefab;
    engine::Ref<engine::GameObject> WaveShowPos;
    engine::Ref<engine::GameObject> waveShowPrefab;
    engine::Ref<WaveShowScript> currentWaveShow;
    engine::Ref<WaveProgressShowScript> waveProgressShow;
    WaveShowScript* WaveShow() const { return currentWaveShow.get(); }
    WaveProgressShowScript* WaveProgressShow() const { return waveProgressShow.get(); }
    engine::Ref<engine::GameObject> waveProgressPrefab;
    engine::Ref<WaveProgressScript> WaveProgress;
    // The wave preview under the strip: opened on enter, closed on exit. The strip never calls it.
    void waveShowAction(bool isEnter);

    void ShowAddSmith() override;
    void ShowBlacksmithSkillEffect() override;
    void UpgradeBlacksmith() override;
    void ShowBlacksmithEnergyAnim(engine::Vector3 sourcePos) override;
    // The orbs in flight and on the ground, oldest first.
    std::vector<engine::GameObject*> BlacksmithOrbs() const;

private:
    // Each area of the HUD declares its template fields in its own source.
    void slotFields(engine::FieldVisitor& v);
    void cardFields(engine::FieldVisitor& v);
    void dialogFields(engine::FieldVisitor& v);
    void counterFields(engine::FieldVisitor& v);
    void numberFields(engine::FieldVisitor& v);
    void hudFields(engine::FieldVisitor& v);
    void fillHud(const PlayingRecordModel& record);
    void growHud(float f);
    engine::Routine showUIRoutine(float seconds);
    void openOverBag(const std::function<void(std::function<void()>)>& open);
    void showDeleteTimes(int change);
    BlacksmithScript* ensureBlacksmith();
    engine::GameObject* ensureEnergyParent();
    void ensureExchangeShows();
    engine::Transform* hudParent();

    engine::Ref<BattleManager> battle_;
    // The tips on screen, oldest first, with their numbers.
    std::vector<std::pair<int, engine::Ref<LearnTipScript>>> openTips_;
    void forgetTip(LearnTipScript* tip);
    void showTopTip();
    void lockUnderResult();
    bool playerOperating() const;
    void ensureSlots();
    BulletShowScript* makeBulletShow(BulletBase* bulletTemplate, int index);
    EnchantTransferScript* makeEnchantTransfer(engine::GameObject* from, BulletBase* to);
    engine::Random& looks();  // the cosmetic stream of the battle
    // The bullet offer's close report: relics re-check the pool and the HUD forgets that dialog.
    void closeSelectDialog(MobileSelectBulletScript* dialog);
};
