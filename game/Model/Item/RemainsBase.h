#pragma once
// The relic base: identity, tags and balance parameters, the active, broken and forced states,
// the icon's look, and the two entries the battle calls each round (CheckActive, RunActive).
// What a relic does while active is its content's: it subscribes in its init hook and reads Actived.
#include <functional>
#include <string>
#include <vector>

#include "Common/Enums.h"
#include "Model/BattleContent.h"
#include "Model/Effect/RangeEnum.h"
#include "Model/Item/ItemEnums.h"
#include "engine/core/GameObject.h"
#include "engine/ui/PointerHandler.h"

namespace engine {
class Image;
class SpriteRenderer;
}  // namespace engine

class BulletBase;
class ILife;

class RemainsBase : public BattleContent, public engine::PointerHandler {
public:
    using InstanceAction = std::function<void(ActionTypeEnum, RemainsBase*)>;

    engine::Ref<engine::GameObject> GameObj;
    std::string itemKey;
    std::string ItemInstanceKey;
    ItemTypeEnum ItemType = ItemTypeEnum::Remains;
    engine::Ref<engine::SpriteRenderer> Render;  // part of the item contract; relics leave it empty
    engine::Ref<engine::Image> imgRender;        // the icon
    engine::Ref<engine::GameObject> Obj;         // part of the item contract; relics leave it empty
    ItemQualityEnum itemQuality = ItemQualityEnum::None;
    TagKeyEnum remainsTagKey = TagKeyEnum::TagNone;
    PlayerEnum usablePlayer = PlayerEnum::Everyone;
    engine::Ref<engine::GameObject> Status;  // the broken marker over the icon
    bool WaitDestroy = false;
    bool Actived = false;  // the relic's condition holds and it acts
    InstanceAction instanceAction;
    bool WaitForceActive = false;
    bool Broken = false;
    bool disablePool = false;
    int ItemTag1 = 0, ItemTag2 = 0, ItemTag3 = 0;
    int ParamTag1 = 0, ParamTag2 = 0, ParamTag3 = 0;
    bool runActiveAnim = false;

    void Fields(engine::FieldVisitor& v) override;

    const std::string& ItemKey() const { return itemKey; }
    engine::Image* ImgRender() const { return imgRender.get(); }
    std::string Icon() const;
    ItemQualityEnum ItemQuality() const { return itemQuality; }
    TagKeyEnum RemainsTagKey() const { return remainsTagKey; }
    PlayerEnum UsablePlayer() const { return usablePlayer; }
    bool DisablePool() const { return disablePool; }
    ElementTypeEnum MainElementType() const { return getMainElementType(); }

    // Called once by the battle right after the relic is made from its template; hidden until Show.
    void Init(BattleServices* battleManager, InstanceAction action);
    // For relics shown on cards outside the battle: type and parameters only.
    void InfoInit();
    // The Chinese editions' picture among the relic's children, empty when there is none.
    std::string GetCNIcon() const;
    void Break(bool isBroken);
    int GetRepeatTimes();
    // Every flag of tagKey is among the characters the relic is offered to.
    bool CheckPlayer(PlayerEnum tagKey) const;
    bool CheckTagKey(TagKeyEnum tagKey) const;
    static bool CheckTagKey(TagKeyEnum parent, TagKeyEnum child);

    // At SealCheck, after deletions and when a choice dialog closes.
    virtual void CheckActive();
    // At PlayerStatusRun, for active relics; the seconds the battle waits.
    float RunActive();
    // Leaves play: never active again, fades out and goes.
    void ItemRemove();
    // The common hit area at pos with the range class, live 0.2 s; triggerAction gets each life it touches.
    void RegisterColl(std::function<void(ILife*)> triggerAction, engine::Vector2 pos,
                      RangeEnum range);

    virtual std::string GetName() = 0;
    virtual std::string GetInfo(bool isTemplate) = 0;
    virtual ElementTypeEnum getMainElementType() const = 0;
    virtual void Show();
    virtual bool CheckElementGroup(const std::vector<ElementTypeEnum>& list) = 0;
    virtual bool CheckElement(ElementTypeEnum element) = 0;
    virtual void OnInit() = 0;
    virtual void ForceActive();
    virtual SealActiveTypeEnum CheckActiveByBullet(ElementTypeEnum element) = 0;
    virtual void OnParamInit(int& p1, int& p2, int& p3);
    virtual void LoadTag(int tag1, int tag2, int tag3);
    virtual bool OnCheckActive() = 0;
    virtual int OnGetRepeatTimes() { return 2; }
    virtual float OnRunActive() { return 0; }
    virtual void OnItemRemove() {}

    void OnPointerEnter(engine::PointerEventData&) override;
    void OnPointerExit(engine::PointerEventData&) override;
    engine::PointerEvents HandledPointerEvents() const override {
        return engine::PointerEvents::Enter | engine::PointerEvents::Exit;
    }

protected:
    // The pool weight of an element: 3 for an upgraded bullet of it, 1 for any other.
    int PoolWeight(ElementTypeEnum element) const;
    // The current character's magazine by slot; empty without a character.
    std::vector<engine::Ref<BulletBase>> CurrentMagazine() const;

private:
    void paramInit();
    void SetIconAlpha(float alpha);
};

// The broken mark a relic carries over its icon once it breaks; nothing takes it away again.
class SealStatusScript : public engine::Component {
  public:
    engine::Ref<engine::Image> broken;
    engine::Ref<RemainsBase> parent;

    void Fields(engine::FieldVisitor& v) override;
    void Init(RemainsBase* seal);
    void SetBroken();
};
