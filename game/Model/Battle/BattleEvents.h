/*
 * Turns handler signatures into typed event members on one component that holds no logic of its
 * own. The return type of a signature picks the kind of list, and the form of its parameters is
 * the contract: what comes by non-const reference can be changed for the raiser and for later
 * handlers, what comes by value is only told. Several events share a handler type, so editing one
 * alias changes the contract of each event declared with it and of the handlers subscribed there.
 */
#pragma once
// The battle's event hub: every event content listens to, with its handler type. The battle
// raises them; content subscribes with BattleContent::Listen(&BattleEvents::OnBeforeAttack, ...).
// Only the battle layer includes the whole battle (Battle/Manager/BattleManager.h); content and its
// bases include this and Model/Battle/BattleServices.h.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Common/Enums.h"
#include "Model/Battle/AttackModels.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"

// Forward declarations are enough here, because the signatures name these types only through
// pointers, references and shared pointers.
class ILife;
class BulletBase;
class BuffBase;
class EffectBase;
class EnchantBase;
class EnemyBase;
class PetBase;
class MoveRateModel;
struct SelectionModifyModel;

// The event type of a handler signature: a plain multicast list, or the one that keeps the last
// handler's result.
template <class Sig>
struct BattleEventFor;
// More specialized than the form below, so a void signature lands here although both match. The
// arguments keep their reference, which is what lets a handler write back.
template <class... A>
struct BattleEventFor<void(A...)> {
    using type = engine::Event<A...>;
};
// Any other return type: float(float) becomes ResultEvent<float, float>.
template <class R, class... A>
struct BattleEventFor<R(A...)> {
    using type = engine::ResultEvent<R, A...>;
};
template <class Sig>
using BattleEvent = typename BattleEventFor<Sig>::type;

using FinishAttack = std::function<void(AttackResultModelPtr result)>;
using EnchantList = std::vector<EnchantBase*>;
using BulletList = std::vector<BulletBase*>;
using EnchantDataList = std::vector<EnchantDataModel>;

// Handlers of one event work on the same referenced variables, so a handler sees what earlier ones
// left. Adjust such a value rather than assign it, unless the earlier changes are meant to be
// lost.
class BattleEvents : public engine::Component {
public:
    // ---- handler types -------------------------------------------------------------------------
    using operatingDelegate = void();
    using waveFinishDelegate = void(bool& isNeedClear);
    using stepFinishDelegate = void(float& delay);
    using bulletDeletDelegate = void(int index, bool byDeleteSkill);
    using AfterbulletDeleteDelegate = void(BulletBase* deletedBullet, bool byDeleteSkill);
    using bornEnemyModifyDelegate = void();
    using OnEnemyStatusDelegate = void(EnemyBase* enemy);
    using checkRateDelegate = float(float currentRate);
    using lifeStepGridDelegate = void(int& stepGrid);
    using enemyMoveChangeDelegate = void(EnemyBase* sender, std::shared_ptr<MoveRateModel>& model);
    using bulletModifyDelegate = void(BulletBase* bulletSource, ILife* target);
    using bulletEnchantModifyDelegate = void(BulletBase* bullsetSource, ILife* target, EnchantList& list);
    using attackModifyDelegate = void(ILife* target, AttackModifyModelPtr& model, AttackModelPtr& attackModel);
    using bulletAttackModifyDelegate = void(BulletBase* bulletSource, ILife* target, AttackModifyModelPtr& model,
                                            AttackModelPtr& attackModel);
    using addBuffModifyDelegate = void(ILife*& target, BuffBase*& buffPrefab, int& stack);
    using lifeAttrModifyDelegate = void(ILife* target, int currentAttrNum, int& attrNumChange);
    using dropModifyDelegate = void(ILife* dropSource, int& dropNum);
    using afterAttackDelegate = void(ILife* target, AttackModelPtr attackModel, AttackResultModelPtr resultModel);
    using beforeEffectRunDelegate = void(EffectBase* effect);
    using hitBackModifyDelegate = void(EnemyBase* enemy, int& hitRange);
    using hitBackDelegate = void(EnemyBase* enemy, int hitRange);
    using LifeHealDelegate = void(ILife* target, int heal);
    using changeBulletSelectPool = void(BulletList& list);
    using bulletReloadDelegate = void();
    using addBulletToPoolDelegate = void(BulletBase* bullet, bool byBlacksmith);
    using tripBulletToPoolDelegate = void(BulletBase* bullet, const EnchantDataList& enchantDatas, int dmg);
    using bulletAttrDelegate = void(BulletBase* instance, int& extra);
    using bulletCDZeroDelegate = void(BulletBase* instance);
    using TripUpgradeDelegate = void(BulletBase* bullet, EnchantBase* enchant, int& stack);
    using BulletSelectionDelegate = void(SelectionModifyModel& modifyModel);
    using GetExtraBulletDelegate = void(ItemQualityEnum& originQuality);
    using changeSelectRemiansDelegate = void(bool& needSelect);
    using modifyEnchantsDelegate = void(EnchantDataList& rs, BulletBase* bulletPrefab);
    using remainsCheckDelegate = void();
    using ExchangeMagazineBulletDelegate = void(int oneInde, int otherIndex);
    using blacksmithActiveDelegate = void(int& checkLevel, bool& extCheck);
    using BlacksmithResultDelegate = void(BulletBase* sender, const EnchantDataList& enchants);
    using repeatTimesDelegate = void(int& times);
    using petActionDelegate = void(PetBase* pet, bool isForceActive);
    using LevelBuffIntValueDelegate = void(int& val);
    using LevelBuffStringValueDelegate = void(std::string& val);
    using CustomActionDelegate = void(PlayerEnum player, int actionIndex);

    // ---- events --------------------------------------------------------------------------------
    BattleEvent<operatingDelegate> OnFireBullet;
    BattleEvent<operatingDelegate> OnWaveFinish;
    BattleEvent<operatingDelegate> OnRoundStart;
    BattleEvent<operatingDelegate> OnBeforePlayerOperate;
    BattleEvent<operatingDelegate> OnBeforeRoundFinish;
    BattleEvent<waveFinishDelegate> OnCheckClearPet;
    // Handlers that need time add to the delay: 0.5 from one and 0.3 from another make 0.8, while
    // a plain assignment would drop the first.
    BattleEvent<stepFinishDelegate> OnFireFinish;
    // Tells the index only, whereas the success event below hands over the bullet itself.
    BattleEvent<bulletDeletDelegate> OnDeleteBullet;
    BattleEvent<AfterbulletDeleteDelegate> OnDeleteBulletSuccess;
    BattleEvent<bornEnemyModifyDelegate> OnBornEnemyModify;
    BattleEvent<bornEnemyModifyDelegate> OnExtraBornEnemyModify;
    BattleEvent<OnEnemyStatusDelegate> OnEnemyDead;
    // The rate comes by value, so a handler answers only through its return value. The last result
    // counts: with 0.2 from the first handler and 0.5 from the second, the raiser gets 0.5. A
    // handler with nothing to change should return currentRate.
    BattleEvent<checkRateDelegate> OnDeleteCheckDropRate;
    BattleEvent<checkRateDelegate> OnRefreshCheckDropRate;
    BattleEvent<lifeStepGridDelegate> OnModifyEnemyStepGrid;
    // The model is a reference to a shared pointer: a handler may edit the record or put another
    // in its place, and later handlers then get the new one.
    BattleEvent<enemyMoveChangeDelegate> OnEnemyMoveRateChange;
    BattleEvent<bulletModifyDelegate> OnBulletBeforeHit;
    BattleEvent<bulletModifyDelegate> OnBulletAfterHit;
    // The list itself is open to change, so handlers can add or remove enchants for this hit.
    BattleEvent<bulletEnchantModifyDelegate> OnBulletEnchantBeforeHit;
    // Handlers may edit the attack or replace it. A replacement made with AttackModel::Copy still
    // shares its Buffs list with the first record, so a buff added to either is in both, and it
    // does not carry NotBulletHit over.
    BattleEvent<attackModifyDelegate> OnBeforeAttack;
    BattleEvent<attackModifyDelegate> OnAllSourceTempBuffActive;
    BattleEvent<attackModifyDelegate> OnHighBeforeAttack;
    BattleEvent<bulletAttackModifyDelegate> OnBeforeBulletAttack;
    BattleEvent<bulletAttackModifyDelegate> OnBulletTempBuffActive;
    // Target and prefab are references to pointers, so a handler can redirect the buff to another
    // life or swap it for another buff, besides changing the stack. Later handlers should read the
    // parameters afresh and not assume the first target.
    BattleEvent<addBuffModifyDelegate> OnAddBuff;
    // The current amount is for reading only; a handler acts on the change, for example turning a
    // change of -5 into -3.
    BattleEvent<lifeAttrModifyDelegate> OnLifeShieldChange;
    BattleEvent<lifeAttrModifyDelegate> OnLifeHpChange;
    BattleEvent<dropModifyDelegate> OnEnemyBlacksmithEnergyDrop;
    BattleEvent<dropModifyDelegate> OnBlacksmithEnergyDrop;
    // Both pointers are copies, so pointing them elsewhere stays local to the handler. The records
    // behind them are still shared, and a write to their fields is seen by the other holders.
    BattleEvent<afterAttackDelegate> OnAfterAttack;
    BattleEvent<beforeEffectRunDelegate> OnEffectRun;
    // The modify events take the range by reference; the hit-back and pull events further down
    // take it by value and can no longer alter it.
    BattleEvent<hitBackModifyDelegate> OnEnemyHitBackModifyEvent;
    BattleEvent<hitBackModifyDelegate> OnEnemyPullModifyEvent;
    BattleEvent<hitBackDelegate> OnBeforeEnemyHitBack;
    BattleEvent<hitBackDelegate> OnBeforeEnemyPull;
    BattleEvent<hitBackDelegate> OnEnemyHitBackEvent;
    BattleEvent<LifeHealDelegate> OnLifeHealEvent;
    // The list holds plain pointers, so adding or removing an entry changes the pool offered and
    // neither keeps a bullet alive nor destroys it.
    BattleEvent<changeBulletSelectPool> OnChangeBulletSelectPool;
    BattleEvent<bulletReloadDelegate> OnReloaded;
    BattleEvent<addBulletToPoolDelegate> OnAddBulletToPool;
    // The enchants are read-only here, and each entry's Enchant is a template, so a handler must
    // not treat it as the bullet's own instance.
    BattleEvent<tripBulletToPoolDelegate> OnTripBulletToPool;
    BattleEvent<bulletAttrDelegate> OnBulletCD;
    BattleEvent<bulletAttrDelegate> OnBulletAddPower;
    BattleEvent<bulletCDZeroDelegate> OnBulletCDZero;
    // Only the stack can be changed; the bullet and enchant pointers are copies.
    BattleEvent<TripUpgradeDelegate> OnTripUpgrade;
    BattleEvent<BulletSelectionDelegate> OnBeforeBulletSelection;
    BattleEvent<GetExtraBulletDelegate> OnExtraBulletSelection;
    BattleEvent<changeSelectRemiansDelegate> OnCheckNeedSelectRemains;
    // Unlike the trip and blacksmith result events, this one passes the enchant list open to
    // change, so entries and their stacks can still be altered.
    BattleEvent<modifyEnchantsDelegate> OnModifyEnchantBeforeSelect;
    BattleEvent<remainsCheckDelegate> OnBeforeRemainsCheck;
    BattleEvent<ExchangeMagazineBulletDelegate> OnBeforeExchangeMagazineBullet;
    // Two values are open at once, the level and the extra check, and a handler may change either
    // alone.
    BattleEvent<blacksmithActiveDelegate> OnBlacksmithActive;
    BattleEvent<BlacksmithResultDelegate> OnBlacksmithResult;
    BattleEvent<repeatTimesDelegate> OnModifyRepeatTimes;
    BattleEvent<petActionDelegate> OnPetAction;
    BattleEvent<LevelBuffIntValueDelegate> OnLBWorldMaskMoveForward;
    // Both arguments are plain values, so a handler can react to the action but has no way to
    // answer the raiser.
    BattleEvent<CustomActionDelegate> OnCustomAction;
};
