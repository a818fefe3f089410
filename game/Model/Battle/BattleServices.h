#pragma once
// What content and its bases may ask of the battle they belong to: the queries and actions below,
// the random streams and the event hub (BattleEvents). A content class reaches it as
// BATTLE_MANAGER (BattleContent) and includes this header, never Battle/Manager/BattleManager.h,
// so a change to the battle's own machinery rebuilds no content. BattleManager implements it; a
// service content needs joins this list (and BattleManager's overrides).
#include <functional>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include "Common/GameRandom.h"
#include "Model/Battle/BattleEvents.h"
#include "Model/Battle/BattleRecords.h"

class EventBuffBase;
class PlayerBase;
class PortalBase;
class RemainsBase;
class SlotBuffBase;
class UsableItemBase;
class TemporaryBuffBase;
enum class TemporaryBuffTypeEnum;

class BattleServices : public BattleEvents {
public:
    // ---- state content reads ---------------------------------------------------------------------
    Step CurrentStep = Step::BattleReady;
    bool IsEchoMode = false;
    // Every draw of the battle: Streams.Game for what happens, Streams.Cosmetic for looks and sounds.
    GameRandom::Streams Streams;
    // The battle's game stream, or the shared one where content runs without a battle.
    static engine::Random& GameStreamOf(BattleServices* battle) {
        return battle ? battle->Streams.Game : engine::Random::Game();
    }

    // ---- steps -----------------------------------------------------------------------------------
    // A step waits for every sub-step inserted under a name until it is finished.
    virtual void InsertSubStep(const std::string& subName) = 0;
    virtual void FinishSubStep(const std::string& subname) = 0;
    virtual bool CanMainOperate() const = 0;
    void Shake(int) {}

    // ---- who is on the field ---------------------------------------------------------------------
    virtual PlayerBase* CurrentPlayer() const = 0;
    virtual PortalBase* CurrentPortal() const = 0;
    virtual std::vector<EnemyBase*> EnemyList() const = 0;
    virtual std::vector<EnemyBase*> ActiveEnemyList() const = 0;
    virtual std::vector<ILife*> GetRandomCanOperateEnemy(int count) = 0;
    virtual EnemyBase* GetRandomCanOperateEnemy(ILife* exclude) = 0;
    // The living enemy with the most hit points, the first in the list among equals; none without one.
    virtual ILife* GetHighestHpEnemy() const = 0;
    virtual int CurrentRound() const = 0;
    virtual int CurrentWave() const = 0;
    virtual MapGridModel GetGrid(int index) const = 0;
    // The ends of the lane on screen, which the sweeping effects cross.
    virtual engine::Vector3 LeftBorderSide() const = 0;
    virtual engine::Vector3 RightBorderSide() const = 0;
    // The world mask's cells: the one it walks toward and the one it stands on; none without a mask.
    virtual std::optional<int> WorldMaskTargetGrid() const = 0;
    virtual std::optional<int> WorldMaskCurrentGrid() const = 0;
    virtual void MoveWorldMaskForward(int step) = 0;
    // Pushes the world mask back toward the portal by range cells.
    virtual void HitBackWorldMask(int range) = 0;
    virtual void SelectEnemy(EnemyBase* enemy) = 0;
    virtual void UnSelectEnemy(EnemyBase* enemy) = 0;
    virtual void SelectPlayer(PlayerBase* player) = 0;
    virtual void UnSelectPlayer(PlayerBase* player) = 0;
    // Every death path of an enemy calls this once its IsDead is set.
    virtual void NotifyDead(EnemyBase* enemy) = 0;
    // A new enemy of the current wave from its template (its Init and the wave's numbers), appended
    // to the enemy list without the round's spawn modifiers; the caller places and shows it.
    virtual EnemyBase* AddEnemyByPrefab(EnemyBase* enemyPrefab) = 0;
    // Hands a pet template to the player character; the seconds its arrival takes.
    virtual float AddPet(PetBase* pet, int gridIndex = 0) = 0;

    // ---- hits and buffs ----------------------------------------------------------------------------
    virtual void BulletHitEnemy(ILife* enemy, BulletBase* bullet) = 0;
    virtual void HitLife(ILife* target, AttackModelPtr attackModel, FinishAttack finishAttack,
                         AttackModifyModelPtr modify = nullptr) = 0;
    virtual void HitLife(RemainsBase* remainSource, ILife* target, int dmg, ElementTypeEnum elementType,
                         bool playDefaultWound = false, FinishAttack finishAttack = nullptr,
                         BulletBase* bulletSource = nullptr, BuffBase* buffSource = nullptr,
                         HitBackEnum hitBack = HitBackEnum::None) = 0;
    virtual void HitLife(EnemyBase* enemySource, ILife* target, int dmg, ElementTypeEnum elementType,
                         bool playDefaultWound = true, FinishAttack finishAttack = nullptr,
                         BuffBase* buffSource = nullptr, HitBackEnum hitBack = HitBackEnum::None) = 0;
    // The new instance, also when it was merged into a buff the life carries or refused (then it
    // is listed nowhere and goes at the frame's end); none without a target or a template.
    virtual engine::Ref<BuffBase> AddBuff(ILife* target, BuffBase* buffPrefab, int stack) = 0;
    virtual BuffBase* GetBuffPrefab(const std::string& buffKey) const = 0;
    virtual SlotBuffBase* AddSlotBuff(SlotBuffBase* buffPrefab, int index) = 0;
    // A bonus on this fight's attacks; merged into the first held one of its key when that one stacks.
    virtual TemporaryBuffBase* AddTpBuff(TemporaryBuffBase* buffPrefab, int stack, int rowIndex,
                                         TemporaryBuffTypeEnum buffType, const std::vector<BulletBase*>& targets = {}) = 0;
    virtual const std::vector<engine::Ref<EventBuffBase>>& EventBuffs() const = 0;

    // ---- the magazine, the pool and the run's counters ---------------------------------------------
    virtual const std::vector<engine::Ref<BulletBase>>& BulletPool() const = 0;
    // The new pool template; not upgradable unless the blacksmith gave it.
    virtual BulletBase* AddBullet(BulletBase* bullet, const EnchantDataList& enchantDatas, bool byBlacksmith = false) = 0;
    // Raises OnDeleteBullet at once (when needTrigger); the instance and its pool template leave at
    // the end of the frame, then OnDeleteBulletSuccess.
    virtual void DeleteBullet(int index, bool byDeleteSkill, bool needTrigger = true) = 0;
    virtual const std::vector<engine::Ref<RemainsBase>>& RemainsList() const = 0;
    // Magazine neighbours; a bullet waiting for removal is never answered.
    virtual BulletBase* FindSameColBullet(BulletBase* source) const = 0;
    virtual BulletBase* FindLeftBullet(BulletBase* source) const = 0;
    virtual int DeleteTimes() const = 0;
    virtual void AddDeleteTimes(int times, engine::GameObject* source = nullptr) = 0;
    // With a source the energy flies from it to the player and is added when it arrives; the
    // answer is then true at once.
    virtual bool AddBulletExchange(int addVal = 1, engine::GameObject* source = nullptr) = 0;
    // Called by the energy orbs only: false when the energy is at its cap.
    virtual bool AddBlacksmithEnergy() = 0;
    virtual void AddBlacksmithEnergy(int times, EnemyBase* enemy) = 0;
    virtual void AddBlacksmithEnergy(int times, engine::Vector3 sourcePos) = 0;
    virtual bool CheckBECanUse(const std::string& key) const = 0;
    virtual void AddBEUsed(const std::string& key) = 0;
    virtual void RemoveBEUsedBullet() = 0;

    // ---- the HUD's views of bullets -----------------------------------------------------------------
    virtual engine::GameObject* GetBulletShow(BulletBase* bulletTemplate, int magazineIndex) = 0;
    virtual engine::GameObject* GetHiddenBulletShow(BulletBase* bulletTemplate) = 0;
    virtual void ShowAddBullet(BulletBase* bulletTemplate) = 0;

    // ---- raising the events with an answer ----------------------------------------------------------
    virtual float CheckDeleteDropRate(float currentRate) = 0;
    virtual int ModifyEnemyStepGrid(int origin) = 0;
    virtual void EnemyMoveChange(EnemyBase* sender, std::shared_ptr<MoveRateModel>& model) = 0;
    virtual int OnEnemyHitBackModify(EnemyBase* enemy, int originHitRange) = 0;
    virtual int OnEnemyPullModify(EnemyBase* enemy, int originHitRange) = 0;
    virtual void OnEnemyHitBack(EnemyBase* enemy, int originHitRange) = 0;
    virtual int LifeShieldModify(ILife* target, int currentShield, int originChange) = 0;
    virtual int LifeHpModify(ILife* target, int currentHp, int originChange) = 0;
    virtual void LifeHealNotify(ILife* target, int heal) = 0;
    virtual int ModifyAddPower(BulletBase* bullet, int power) = 0;
    virtual int ModifyRepeatTimes(int currentTimes) = 0;
    virtual void PetActionTrigger(PetBase* pet, bool isForceActive) = 0;
    virtual void CustomAction(PlayerEnum player, int actionIndex) = 0;
    // The rounds of the current wave: its last round has index count - 1.
    virtual int CurrentWaveRoundCount() const = 0;

    // ---- relics: what the general and old relics ask of the battle -----------------------------------
    virtual RoundTypeEnum GetCurrentRoundAction() const = 0;
    // The operable enemies carrying an operable buff of the key; none (not an empty list) without one.
    virtual std::optional<std::vector<EnemyBase*>> GetEnemiesHasBuff(const std::string& buffKey) const = 0;
    virtual std::vector<PetBase*> ActivePetList() const = 0;
    // Every pet the player holds, acting or not.
    virtual std::vector<PetBase*> PetList() const = 0;
    // The largest single hit of the round the damage ranking holds.
    virtual int SingleMaxDmgInRound() const = 0;
    // Bullet templates of the element and quality the offer could deal, at most num.
    virtual BulletList GetBulletPrefab(ElementTypeEnum bulletType, ItemQualityEnum quality, int num) const = 0;
    // ---- battle events: boons, omens, invasions and the time gate ------------------------------------
    virtual EventBuffBase* AddEventBuff(EventBuffBase* eventPrefab, int targetWave, int targetRound, int spendCD) = 0;
    // An enemy of the key, or from the template, on a random spawn cell (pos -1) or the given one.
    virtual EnemyBase* GenerateSingleEnemy(const std::string& lifeKey) = 0;
    virtual EnemyBase* GenerateSingleEnemy(EnemyBase* enemyPrefab, int pos) = 0;
    virtual int GameLevel() const = 0;
    // The first boss wave after the current one (0 when none; the next wave in Echo mode), the last wave.
    virtual int FindNextBossWaveIndex() const = 0;
    virtual int LastBossWaveIndex() const = 0;
    virtual void RemoveBulletPool(BulletBase* bulletTemplate, bool byDeleteSkill) = 0;
    virtual void RemoveAllBulletPoolByKey(const std::string& itemKey) = 0;
    virtual const std::vector<engine::Ref<SlotBuffBase>>& SlotBuffs() const = 0;
    virtual BulletBase* GetMagazineBullet(int magazineIndex) const = 0;
    // ---- pets and usable items ----------------------------------------------------------------------
    // Enemies and the portal that can act.
    virtual int EnemyCanOperateCount() const = 0;
    // The slot pick of a usable item: callback gets the slot (or -1) and answers the seconds the
    // dialog waits; never called when the dialog cannot open.
    virtual void OpenChooseBulletDialog(std::function<float(int)> callback, const std::string& msg) = 0;
    virtual void ShowEnchantTransfer(engine::GameObject* source, BulletBase* target, ElementTypeEnum type) = 0;
    virtual void RemoveUsableItem(UsableItemBase* item) = 0;
    // ---- run buffs ----------------------------------------------------------------------------------
    virtual EnchantBase* GetEnchantPrefab(const std::string& enchantKey) const = 0;
    // typeNum random pool enchants of the stack, none that fires later or faster.
    virtual EnchantDataList GetInitEnchantWithoutLaterAndFaster(int typeNum, int stack) = 0;
    virtual void ShowEnchantTransfer(BulletBase* source, BulletBase* target, EnchantBase* enchant) = 0;
    // stack times, a random removable debuff of the life loses stack stacks.
    virtual void RemoveRandomDebuffWithStack(ILife* life, int stack) = 0;
};
