#pragma once
// A bullet lives twice: a pool template (Template empty) holds the run state and the handlers that
// last the run; at every reload an instance is copied from it, loaded into a slot, fired once and
// destroyed. Whatever must outlive the round is written to the template.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Common/Enums.h"
#include "Model/Battle/AttackModels.h"
#include "Model/BattleContent.h"
#include "Model/Item/ItemEnums.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

class ILife;
class EnchantBase;
namespace engine {
class Rigidbody2D;
class BoxCollider2D;
class SpriteRenderer;
class Routine;
}  // namespace engine

// Pending removal: AtTemplate marks a template about to leave the pool, AtInstance an instance
// about to leave the magazine.
enum class BulletRemoveType { None = 0, AtTemplate = 1, AtInstance = 2, All = 3 };

class BulletView;
struct BulletCard;
struct KeywordSubject;
class BulletBase : public BattleContent {
public:
    // The end-of-life report; sender is null when the bullet's object went before its report.
    using FinishBulletAction = std::function<void(BulletBase* sender)>;
    using InstanceAction = std::function<void(ActionTypeEnum action, BulletBase* bullet)>;

    // ---- editor-set values (copied with the object) ------------------------------------------
    std::string itemKey;
    ElementTypeEnum ElementType = ElementTypeEnum::None;
    float LifeTime = 1;
    ItemQualityEnum itemQuality = ItemQualityEnum::None;
    std::string icon;  // of cards and magazine slots; empty: the bullet family's picture of the key
    TagKeyEnum itemTag = TagKeyEnum::TagNone;
    bool disablePool = false;
    bool gemBullet = false;
    std::string UpgradeColorStr = "2dfdcd";
    engine::Ref<engine::SpriteRenderer> render;  // its own flying sprite; else an instance makes one

    // The picture of cards and magazine slots.
    std::string Icon() const;

    // ---- run state -----------------------------------------------------------------------------
    std::string ItemInstanceKey;
    ItemTypeEnum ItemType = ItemTypeEnum::Bullet;
    engine::Ref<BulletBase> Template;  // the pool template of an instance; empty on a template
    int UpgradeLevel = 0;              // 0 plain, 1 upgraded, -1 not upgradable
    int OriginDamage = 0;
    int CurrentDamage = 0;
    int HpOrigin = 1;
    int Hp = 1;
    int CountDown = -1;  // 0 or less: no countdown
    int CurrentCountDown = -1;
    int ReloadTimes = 0;
    int HitTimes = 0;
    int ItemTag1 = 0, ItemTag2 = 0, ItemTag3 = 0;
    int nParamTag1 = 0, nParamTag2 = 0, nParamTag3 = 0;
    int uParamTag1 = 0, uParamTag2 = 0, uParamTag3 = 0;
    std::vector<engine::Ref<EnchantBase>> Enchants;  // a template's, in order of attachment
    BulletRemoveType WaitRemove = BulletRemoveType::None;
    int MagazineIndex = -1;  // -99 for a hidden extra instance
    engine::Ref<engine::Rigidbody2D> RigidBody;
    engine::Ref<engine::BoxCollider2D> Coll;
    engine::Ref<engine::SpriteRenderer> Render;
    engine::Ref<engine::GameObject> Trail;
    float CurrentLifeTime = 0;
    bool IsDead = false;
    bool HideReload = false;
    engine::Ref<BulletView> BulletShow;  // an instance's slot view on the HUD, if any
    float AttackStartXPos = -9999;
    bool IsMeleeBullet = false;
    int InstanceMeleeStep = 0;

    // Handlers raise or lower the weight by which the reload orders the pool.
    engine::Event<int&> OnGetReloadWeight;
    engine::Event<bool> OnDeleteTemplate;

    void Fields(engine::FieldVisitor& v) override;
    void OnDestroy() override;

    // ---- parameters ------------------------------------------------------------------------------
    int ParamTag1() const { return ParamOf(nParamTag1, uParamTag1); }
    int ParamTag2() const { return ParamOf(nParamTag2, uParamTag2); }
    int ParamTag3() const { return ParamOf(nParamTag3, uParamTag3); }
    std::string ParamTag1Str() const { return ParamStr(ParamTag1(), nParamTag1); }
    std::string ParamTag2Str() const { return ParamStr(ParamTag2(), nParamTag2); }
    std::string ParamTag3Str() const { return ParamStr(ParamTag3(), nParamTag3); }
    int BulletTemplateWeight() { return GetTemplateWeight(); }
    bool IsTemplate() const { return !Template; }
    // The template that holds the run state: the template of an instance, else this bullet.
    BulletBase* RunStateHolder();

    // ---- making and loading ------------------------------------------------------------------
    void InfoInit(int level);
    void TemplateInit(BattleServices* battleManager);
    void TemplateCopyFrom(BulletBase* source);
    virtual void LoadTag(int tag1, int tag2, int tag3);
    void LoadTemplateData(int countdown, int reloadTimes, int hitTimes);
    void LoadTemplateDamage(int dmg);
    void SetTemplateUpgradeLevel(int level);
    // Attaches a copy of an enchant template (or raises the stack of the kind already there);
    // the new enchant, or null when it raised a stack.
    EnchantBase* AddTemplateEnchant(EnchantBase* enchant, int stack);
    // Called on a template: the new slot instance, with delayTime the time it takes to show.
    BulletBase* ReloadBullet(const std::vector<BulletBase*>& currentMagazine, int magazineIndex, float& delayTime,
                             InstanceAction action);
    // Called on a template: a hidden extra instance that counts as no reload.
    BulletBase* HideReloadBullet();
    void Init(BattleServices* battleManager, BulletBase* templateBullet, int showIndex, InstanceAction action);
    void SetMagazineIndex(int index);
    void SetHide(bool isHideReload) { HideReload = isHideReload; }
    // The template leaves play: its handlers end, its enchants go and the object goes 3 s later.
    void DestroyTemplate(bool byDeleteSkill = false);
    void PointAction(ActionTypeEnum action);

    // ---- numbers -------------------------------------------------------------------------------
    void AddTemplatePower(int power);
    void AddPower(int power);
    void SetPower(int power);
    void InstanceHpChange(int change);
    int GetNumberSealActiveTimes() const { return UpgradeLevel == 1 ? 3 : 1; }
    bool CheckTagKey(TagKeyEnum tagKey) const;
    bool WaitRemoveAtTemplate() const {
        return WaitRemove == BulletRemoveType::AtTemplate || WaitRemove == BulletRemoveType::All;
    }
    bool WaitRemoveAtInstance() const {
        return WaitRemove == BulletRemoveType::AtInstance || WaitRemove == BulletRemoveType::All;
    }

    // ---- flight, hit and end of life -------------------------------------------------------------
    // Spends a hit, runs the hit action and builds this hit's attack; hitEffectTime is how long
    // the hit action runs.
    virtual AttackModelPtr OnHitEnemy(ILife* enemy, float& hitEffectTime, std::vector<EnchantBase*>& extraEnchants);
    // Lets the bullet's enchants act on an attack (which may come back replaced).
    virtual void EnchantOnHit(AttackModelPtr& attack, ILife* target, std::vector<EnchantBase*>* extraEnchants,
                              bool byEnchant);
    // Reports the end of life after the delay, only when the bullet is dead.
    virtual void TryFinishAction(float delay);
    // Reports after the delay. The battle holds the report, so it comes even when the bullet's
    // object is gone by then.
    void FinishAction(float delay);
    // True while a fired bullet has not reported its end yet.
    bool AwaitsReport() const { return static_cast<bool>(finishAction_); }
    int GetRepeatTimes();
    void SetAttackStartPos(float posX) { AttackStartXPos = posX; }
    void SetInstanceMeleeStep(int step) { InstanceMeleeStep = step; }

    // ---- countdown and neighbours ---------------------------------------------------------------
    int GetMagazineRow() const;
    int GetMagazineCol() const;
    // The targets of the bullet's countdown rule in slot order; empty when there are none.
    std::vector<BulletBase*> GetRelativeTarget();
    // One countdown step of a loaded instance on its template's counters; the seconds it takes.
    float RunCountDown(bool& countdownZero, int extraCD);
    void ForceSetCountdown(int cd);
    void RefreshCountdown();
    int EnchantExtraRoundActiveTimes();

    // ---- hooks ---------------------------------------------------------------------------------
    virtual std::string GetName();
    virtual std::string GetInfo(bool isTemplate);
    // What the back object's mark-up and small card show of the bullet (Core/CardRecords.h).
    KeywordSubject AsKeywordSubject();
    BulletCard Card();
    virtual void HideOnTeamplate();
    // An instance's trail and sprite.
    virtual void LoadCustomTemplateComponent();
    virtual void OnTemplateInit() {}
    virtual int GetTemplateWeight();
    virtual void OnTemplateDestroy() {}
    virtual float OnReloadBulletInstance(const std::vector<BulletBase*>& /*currentMagazine*/) { return 0; }
    virtual float SetLifeTime();
    virtual void HideOnInstance(bool hide);
    virtual void onInitData(int& /*damage*/, int& /*hp*/, int& /*countdown*/) {}
    virtual void OnParamInit(int& p1, int& p2, int& p3) { p1 = p2 = p3 = 0; }
    virtual void OnUParamInit(int& u1, int& u2, int& u3) { u1 = u2 = u3 = 0; }
    virtual void FireBullet(engine::Vector3 firePos, engine::Vector2 force, FinishBulletAction finishAction);
    virtual void MeleeFireBullet(engine::Vector3 firePos, engine::Vector2 force, FinishBulletAction finishAction);
    virtual void FinishBulletLife();
    virtual void OnInit() {}
    virtual void CopyData(BulletBase* source);
    // End an instance that leaves the magazine; one that was fired and has not reported reports now.
    virtual void Unload();
    virtual void DestroySelf();
    virtual int OnGetRepeatTimes() { return 2; }
    virtual float ForcusActiveEffect(ILife* target);
    // The bullet's own hit effect; the seconds it takes.
    virtual float ActiveEffect(ILife* /*target*/) { return 0; }
    virtual AttackModelPtr GetAttackModel(ILife* target, bool isBasicDmg);
    virtual BulletRelativeEnum GetCountdownTarget() { return BulletRelativeEnum::OnlySelf; }
    // The countdown's action on its targets (empty when none); the seconds it takes.
    virtual float OnRunCountDown(const std::vector<BulletBase*>& /*targets*/) { return 0; }

private:
    int ParamOf(int plain, int upgraded) const { return UpgradeLevel == 1 && upgraded != 0 ? upgraded : plain; }
    std::string ParamStr(int value, int plain) const;
    void paramInit();
    void initData();
    void loadPhysics();
    void reportNow();
    engine::Routine finishNotHit();
    engine::Routine meleeAddForce(engine::Vector2 force);

    FinishBulletAction finishAction_;
    InstanceAction instanceAction_;
    void attachShow(engine::GameObject* view);
};
