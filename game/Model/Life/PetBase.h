#pragma once
// Companions of the player character: they stand beside it, act in the player's fire step and can
// be asked for an extra action. They are not lives; nothing hits them.
#include <functional>
#include <string>

#include "Common/Enums.h"
#include "Model/Battle/BattleRecords.h"
#include "Model/BattleContent.h"
#include "Model/Effect/RangeEnum.h"
#include "engine/core/GameObject.h"

class ILife;
struct PetSkinModel;

// Where the roster seats a pet of a kind.
enum class PetSeat {
    None,          // not seated, not shown
    CannonSlot,    // a free cannon slot, at its x on the ground; else the roster's origin
    GuardSlot,     // a free guard slot; else the roster itself
    StarSlot,      // the death star's slot
    FalconSlot,    // the falcon's slot
    AtEnemy,       // at a random enemy that can act, within 0.5; none: it leaves at once
    ZhenBing,      // at an enemy's cell (grid index 0 or less) or on the given cell
    MidLane,       // midway between the lane's two ends
    BesidePlayer,  // 2 to the right of the character on the ground
    OnGrid,        // on the given cell
    AsCreated,     // under the roster, where it was created
    Book,          // a spell book's slot
    LaneEnd,       // 1.2 beyond the last cell
};

class PetBase : public BattleContent {
public:
    enum class PetActionEnum { None = 0, Remove = 1 };

    engine::Ref<ILife> Parent;  // the owner, the player character
    std::string itemKey;
    ElementTypeEnum mainType = ElementTypeEnum::None;
    std::string ItemInstanceKey;
    std::string icon;
    bool WaitDestroy = false;
    std::function<void(PetBase*, PetActionEnum)> PetAction;  // declared for content; the base raises nothing
    int stackMax = 1;
    TagKeyEnum lifeTagKey = TagKeyEnum::TagNone;
    int PetTag1 = 0, PetTag2 = 0, PetTag3 = 0;
    int LiveRound = 0;  // turns taken; not saved

    void Fields(engine::FieldVisitor& v) override;

    const std::string& ItemKey() const { return itemKey; }
    ElementTypeEnum MainType() const { return mainType; }
    const std::string& Icon() const { return icon; }
    TagKeyEnum LifeTagKey() const { return lifeTagKey; }

    // Puts the pet on the layer "Pet" and sets it up.
    void Init(BattleServices* battleManager, ILife* parent);
    float Action(Step step);
    // An extra action outside the pet's turn.
    void ForceAction();
    bool CheckRemove() { return OnCheckRemove(); }
    // Leaves play; the object goes 0.1 s after its leave.
    float Remove();
    // The common hit area at pos with the range class, live 0.2 s; triggerAction gets each life it touches.
    void RegisterColl(std::function<void(ILife*)> triggerAction, engine::Vector2 pos,
                      RangeEnum range);

    virtual PetSeat Seat() const { return PetSeat::None; }
    // The cell of a pet that lies on one (clamped to the lane).
    virtual void SetGrid(int /*grid*/) {}
    virtual void SetSkin(const PetSkinModel* /*skin*/) {}
    virtual int getStackMax(BattleServices* /*battleManager*/) { return stackMax; }
    virtual float Show() = 0;
    virtual bool OnCheckRemove() = 0;
    virtual float OnRemove() = 0;
    virtual void OnInit() = 0;
    virtual std::string GetName();
    virtual std::string GetInfo() = 0;
    virtual bool CheckAction(Step step);
    virtual float OnAction(Step step) = 0;
    virtual void OnForceAction() {}
    virtual float Overflow(BattleServices* /*battleManager*/) { return 0; }
};
