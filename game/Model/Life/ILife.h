#pragma once
// The contract of every life that stands on the field and can be hit: the player character, the
// enemies and the portal. Code that treats lives alike reaches them only through this.
#include <functional>
#include <string>
#include <vector>

#include "Common/Enums.h"
#include "Model/Battle/AttackModels.h"
#include "Model/BattleContent.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/time/Routine.h"

class BuffBase;
enum class Step;
namespace engine {
class SpriteRenderer;
}

enum class LifeTypeEnum { None = 0, Human = 1, Alien = 2, Portal = 100 };
// Which material a life's sprite shows: its own, the hit flash or the selection outline.
enum class LifeShaderEnum { Default = 0, HitFlash = 1, Selected = 2 };

class ILife : public BattleContent {
public:
    // Before-damage handlers of the life's own buffs: they may change or replace both records.
    using damageDelegate = void(AttackModelPtr& attackModel, AttackModifyModelPtr& model);

    std::string LifeKey;
    std::string LifeInstanceKey;
    LifeTypeEnum LifeType = LifeTypeEnum::None;
    int HPMax = 0;
    int HP = 0;
    int ShieldMax = 0;
    int Shield = 0;
    bool IsDead = false;
    int ActionPoint = 0;
    int CurrentAP = 0;
    int Damage = 0;
    int OriginRound = 0;
    int Round = 0;
    int LifeTag1 = 0;
    int LifeTag2 = 0;
    int LifeTag3 = 0;
    TagKeyEnum LifeTagKey = TagKeyEnum::TagNone;
    engine::Ref<engine::SpriteRenderer> Render;  // the life's main sprite
    LifeRelationEnum RelationType = LifeRelationEnum::None;
    LifeSizeEnum LifeSize = LifeSizeEnum::Middle;
    LifeWidthEnum LifeWidth = LifeWidthEnum::L1;
    LifeActionEnum CurrentAction = LifeActionEnum::None;
    int LayerSorting = 0;
    LifeLevelEnum Level = LifeLevelEnum::None;
    float MoveSpeed = 0;
    std::vector<engine::Ref<BuffBase>> Buffs;
    LifeShaderEnum CurrentShader = LifeShaderEnum::Default;
    std::string DefualtMaterial;  // the sprite's own material, put back after a flash or a selection
    engine::Event<AttackModelPtr&, AttackModifyModelPtr&> OnLocalBeforeDamage;

    engine::GameObject* GameObj() const { return gameObject(); }
    engine::Vector3 GroundPos() const;
    engine::Vector3 CenterPos();

    virtual std::string GetName() { return ""; }
    virtual std::string GetInfo() { return ""; }
    virtual float Show(float /*delay*/) { return 0; }
    virtual void ChangeLifeStatus(LifeActionEnum action) { CurrentAction = action; }
    virtual void MoveToX(float /*targetPosX*/, float /*moveTime*/) {}
    virtual bool CheckAction(Step /*step*/) { return false; }
    virtual void RunAction(Step /*step*/, std::function<void(ILife*)> finish) {
        if (finish) finish(this);
    }
    virtual float GetTopY() { return 0; }
    virtual float GetCenterY() { return 0; }

    // Raises OnLocalBeforeDamage with the records; nothing else.
    virtual void BeforeHit(AttackModifyModelPtr& model, AttackModelPtr& attackModel);
    virtual AttackResultModelPtr DirectDamage(AttackModelPtr attackModel) = 0;
    virtual void AddBuff(BuffBase* buff, int stack) = 0;
    // Takes a listed buff off and lets it remove itself; an unlisted buff keeps running.
    virtual void RemoveBuff(BuffBase* buff);
    virtual int RemoveAllBuff();
    // Takes every buff off and answers how many buffs (not stacks) there were.
    int RemoveAllBuffCountingBuffs();
    virtual void RemoveBuffWithStack(BuffBase* buff, int stack);
    virtual bool CanOperate() { return !IsDead; }
    virtual void ChangeHpMax(int change);
    // The status step of this life's buffs: each operable buff that asks for the step acts; the
    // longest delay they return.
    float RunBuffs(Step step);

protected:
    bool HasBuff(const BuffBase* buff) const;
    // The sprite in the hit material tinted c, until RestoreSprite.
    void TintSprite(engine::Color c);
    void RestoreSprite();
    // A hit's 0.1 s white flash; a flash starting during another tints again, each ends restored.
    engine::Routine HitFlash();
    void TakeOffBuff(const BuffBase* buff);
};
