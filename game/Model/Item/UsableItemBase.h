#pragma once
// A one-shot item of the item bar: clicked once while the player may act, its content does its
// work and asks the battle to remove it.
#include <functional>
#include <string>

#include "Common/Enums.h"
#include "Model/BattleContent.h"
#include "Model/Item/ItemEnums.h"
#include "engine/core/GameObject.h"
#include "engine/ui/PointerHandler.h"

namespace engine {
class Image;
class SpriteRenderer;
}  // namespace engine

class UsableItemBase : public BattleContent, public engine::PointerHandler {
public:
    using InstanceAction = std::function<void(ActionTypeEnum, UsableItemBase*)>;

    engine::Ref<engine::GameObject> GameObj;
    std::string itemKey;
    std::string ItemInstanceKey;
    ItemTypeEnum ItemType = ItemTypeEnum::Usable;
    engine::Ref<engine::SpriteRenderer> Render;  // part of the item contract; left empty
    engine::Ref<engine::Image> imgRender;        // the icon
    engine::Ref<engine::GameObject> Obj;         // part of the item contract; left empty
    ItemQualityEnum itemQuality = ItemQualityEnum::None;
    bool disablePool = false;
    bool WaitDestroy = false;
    InstanceAction instanceAction;
    int ItemTag1 = 0, ItemTag2 = 0, ItemTag3 = 0;
    int ParamTag1 = 0, ParamTag2 = 0, ParamTag3 = 0;

    void Fields(engine::FieldVisitor& v) override;

    const std::string& ItemKey() const { return itemKey; }
    engine::Image* ImgRender() const { return imgRender.get(); }
    std::string Icon() const;
    ItemQualityEnum ItemQuality() const { return itemQuality; }
    bool DisablePool() const { return disablePool; }

    void Init(BattleServices* battleManager, InstanceAction action);
    // Shrinks away in 0.1 s, then tells removeFinish and goes 1 s later.
    void Remove(std::function<void(UsableItemBase*)> removeFinish);
    float OnRemove() { return 0; }

    virtual std::string GetName();
    virtual std::string GetInfo(bool isTemplate) = 0;
    virtual void Show();
    virtual void LoadTag(int tag1, int tag2, int tag3);
    virtual void OnInit() = 0;
    virtual void OnClick() = 0;

    void OnPointerEnter(engine::PointerEventData&) override;
    void OnPointerExit(engine::PointerEventData&) override;
    // Only while the player may act and the item is not leaving.
    void OnPointerClick(engine::PointerEventData&) override;
    engine::PointerEvents HandledPointerEvents() const override {
        return engine::PointerEvents::Enter | engine::PointerEvents::Exit | engine::PointerEvents::Click;
    }
};
