#pragma once
// What the battle asks of its screen, which lives a layer up: the HUD (BattleUIManager, on the
// battle's own object), the exchange-energy indicators and the battle event dialog implement
// these, so no battle source includes the battle UI. A call the battle needs joins the interface
// here, with its override in the screen.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Common/CodeNames.h"
#include "Common/Enums.h"
#include "Model/Battle/AttackModels.h"
#include "Model/Item/ItemEnums.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

class BattleManager;
class BattleEventBase;
class BattleWaveDataBase;
class BulletBase;
class EnchantBase;
class EventBuffBase;
class ILife;
class LevelBuffBase;
class RemainsBase;
class SingleWaveDataBase;
class UnlimitLevelBuffBase;
class UsableItemBase;
struct PlayingRecordModel;
enum class ActionTypeEnum;

// The round's damage ranking: the sum, one row per element and one per source key.
struct RoundRankModel {
    int RoundSum = 0;
    std::map<ElementTypeEnum, int> ElementRows;
    std::map<std::string, int> SourceRows;
};

class BattleHud : public engine::Component {
public:
    engine::Ref<engine::GameObject> btnBulletBag;
    engine::Ref<engine::GameObject> uiCanvas;
    engine::Vector3 LeftBorderSide;
    engine::Vector3 RightBorderSide{20, 0, 0};
    engine::Vector3 EventBuffPos;
    RoundRankModel RoundRank;  // the ranking panel's rows as last fed or ranked
    int SingleMaxDmgInRound = 0;
    // Tutorial tip anchors (screen positions): the wave counter's and the last round marker's,
    // as laid out now.
    engine::Vector2 WaveProgressTip4Pos;
    engine::Vector2 LastRoundIconPos;
    virtual void UpdateTipAnchors() = 0;

    // ---- set-up and the controls ------------------------------------------------------------------
    virtual void Init(BattleManager* battle) = 0;
    virtual void InitData(const PlayingRecordModel& record) = 0;
    virtual void LoadData(const PlayingRecordModel& record) = 0;
    virtual void CanOperate(bool isCanOperate, bool isStartCombat) = 0;
    virtual void showUI(float seconds) = 0;
    // The tutorial and the time gate of a new run; with no dialogs yet they close at once.
    virtual void OpenLearn(const std::function<void()>& finish) = 0;
    virtual void OpenTimeGate(const std::function<void()>& finish) = 0;
    virtual void ShowLearnSub(int index, float x, float y, std::function<void()> closeAction) = 0;

    // ---- counters, the blacksmith and the hit points ------------------------------------------------
    virtual void RefreshBulletExchange() = 0;
    virtual void BlacksmithEnergyCountdown() = 0;
    virtual void RefreshBlacksmith() = 0;
    virtual void RefreshPlayerHp() = 0;
    virtual void ShowDeleteEffect() = 0;
    virtual void ShowDeleteTimesAnim(engine::GameObject* source, bool fly, int change) = 0;
    virtual void ShowExchange(int amount) = 0;
    // The exchange orb that flies from source to the player; arrive runs when it lands.
    virtual void ShowFlyExchange(engine::GameObject* source, const std::function<void()>& arrive) = 0;
    virtual void ShowAddSmith() = 0;
    virtual void ShowBlacksmithSkillEffect() = 0;
    virtual void UpgradeBlacksmith() = 0;
    // One blacksmith energy orb from sourcePos to the player.
    virtual void ShowBlacksmithEnergyAnim(engine::Vector3 sourcePos) = 0;
    // Sends the oldest waiting blacksmith orb to the player: the seconds until it arrives, -1 with none waiting.
    virtual float PickupBlacksmithEnergy() = 0;
    virtual void ShowPlayerHeal(int amount, bool isHeal) = 0;
    virtual void ShowDmg(ILife* target, const AttackModelPtr& attackModel, const AttackResultModelPtr& result) = 0;
    // Mirrors the panel's rows into RoundRank and answers it.
    virtual const RoundRankModel& CurrentRoundRank() = 0;
    // The fight of a round begins (the battle calls it from StartFight): the ranking counts from 0.
    virtual void ResetRoundRank() = 0;

    // ---- the wave strip and the magazine -------------------------------------------------------------
    virtual void AddEventBuff(EventBuffBase* buff) = 0;
    virtual void LoadWaveShow(const SingleWaveDataBase* wave, const BattleWaveDataBase* battleWave, bool show) = 0;
    virtual void ChangeRoundShow(int round) = 0;
    virtual void ShowEnchantTransfer(BulletBase* from, BulletBase* to, ElementTypeEnum element) = 0;
    virtual void ShowEnchantTransfer(BulletBase* from, BulletBase* to, EnchantBase* enchant) = 0;
    virtual void ShowEnchantTransfer(engine::GameObject* from, BulletBase* to, ElementTypeEnum element) = 0;
    // The anchor of a slot, none past the last.
    virtual engine::GameObject* GetMagazineSlot(int index) = 0;
    // A new view of the bullet at the slot's anchor, none past the last anchor.
    virtual engine::GameObject* GetBulletShow(BulletBase* bulletTemplate, int index) = 0;
    // A view for a bullet reloaded out of sight: never seen, index -99.
    virtual engine::GameObject* GetHiddenBulletShow(BulletBase* bulletTemplate) = 0;
    // Every view of the last magazine goes, leaving ones too.
    virtual void ResetBulletContainer() = 0;
    virtual void ShowAddBullet(BulletBase* bulletTemplate) = 0;
    // A usable item's icon flying from a position to the player; with no view yet it arrives at once.
    virtual void ShowItemTransfer(engine::Vector3 from, UsableItemBase* itemPrefab, const std::function<void()>& arrive) = 0;
    // The icon bursting when the bag is full.
    virtual void ShowItemExplo(UsableItemBase* itemPrefab) = 0;

    // ---- hover cards -------------------------------------------------------------------------------------
    // Magazine and item-bar cards only while the player operates with no plain dialog open.
    virtual void PointEnterBullet(bool isEnter, BulletBase* bulletInstance) = 0;
    virtual void PointEnterUsableItem(ActionTypeEnum actionType, UsableItemBase* item) = 0;
    // Show replaces the open card of its kind; hide closes a relic's card only when it shows that relic.
    virtual void ShowRemainsInfo(bool show, RemainsBase* remains) = 0;
    virtual void ShowLevelBuffInfo(bool show, LevelBuffBase* buff) = 0;
    virtual void ShowEchoBuffInfo(bool show, UnlimitLevelBuffBase* buff) = 0;

    // ---- dialogs and the end ------------------------------------------------------------------------------
    // The end-of-wave relic offer; it calls finish once, after any relic was added. Without its
    // template it closes at once, as a skip would.
    virtual void ShowSelectRemainsDialog(std::function<void()> finish) = 0;
    // The blacksmith's bullet offer, with one extra card of extraItemQuality (None: no extra):
    // finish gets the taken bullet and its enchants, both none when the offer is skipped.
    virtual void ShowSelectChessDialog(std::function<void(BulletBase*, std::vector<EnchantDataModel>)> finish,
                                       ItemQualityEnum extraItemQuality) = 0;
    // The Echo wave end's unlimited-buff choice; with no dialog yet it offers nothing and closes.
    virtual void ShowUnlimitBuffDialog(std::function<void(UnlimitLevelBuffBase*, bool)> finish) = 0;
    // The choose-a-slot dialog; with no dialog yet it closes at once, as a skip would (-1).
    virtual void OpenChooseBulletDialog(std::function<float(int)> callback, const std::string& msg) = 0;
    // The end of a run: the victory or defeat screen, or the Echo result, under uiCanvas.
    virtual void ShowResult(bool isWin, int reward, int newLevel) = 0;
    virtual void ShowEchoResult(bool isWin, int reward, int wave) = 0;
};

// One exchange-energy indicator on the HUD, told every new energy value (the HUD registers its
// indicators with the extras manager).
class ExchangeEnergyView : public engine::Component {
public:
    virtual void Init(int value) = 0;
    virtual void AddValue(int value) = 0;
    virtual void UseValue(int value) = 0;
};

// The battle event dialog of a wave change, as the wave manager opens it; the battle UI's
// BattleEventDialogScript is it, registered under that name.
class WaveEventDialog : public engine::Component {
public:
    static constexpr std::string_view ClassName = CodeName("BattleEventDialogScript").name;
    bool canOperate = false;  // buttons, keys and cards react only while set

    // Shows the cards of the first two entries (a missing entry leaves its place empty) and
    // becomes operable once the slowest has appeared.
    virtual void Init(BattleManager* battle, const std::vector<BattleEventBase*>& eventPrefabs,
                      std::function<void()> finishAction) = 0;
    // Every card leaves and the wave start goes on; nothing unless operable, nor with an omen shown.
    virtual void Skip() = 0;
    // A card was chosen or the events skipped: nothing reacts any more.
    virtual bool Closing() const = 0;
};
