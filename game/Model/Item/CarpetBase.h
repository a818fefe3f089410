#pragma once
// The carpet chosen for the run in the menus: it changes the run's rules through event handlers
// for the whole run and is never shown in the battle scene.
#include <string>

#include "Common/Enums.h"
#include "Model/BattleContent.h"
#include "engine/core/GameObject.h"

namespace engine {
class Image;
class SpriteRenderer;
}  // namespace engine

class CarpetBase : public BattleContent {
public:
    std::string itemKey;
    std::string ItemInstanceKey;
    ItemTypeEnum ItemType = ItemTypeEnum::Carpet;
    engine::Ref<engine::SpriteRenderer> Render;
    engine::Ref<engine::Image> imgRender;  // the icon
    engine::Ref<engine::GameObject> Obj;
    ItemQualityEnum itemQuality = ItemQualityEnum::None;
    bool defaultUnlock = false;  // owned without buying
    int unlockPrice = 0;         // crystals in the carpet menu
    bool DisablePool = false;
    int ItemTag1 = 0, ItemTag2 = 0, ItemTag3 = 0;
    int ParamTag1 = 0, ParamTag2 = 0, ParamTag3 = 0;

    void Fields(engine::FieldVisitor& v) override;

    const std::string& ItemKey() const { return itemKey; }
    std::string Icon() const;
    ItemQualityEnum ItemQuality() const { return itemQuality; }
    bool DefaultUnlock() const { return defaultUnlock; }
    int UnlockPrice() const { return unlockPrice; }

    void Init(BattleServices* battleManager);
    void Remove() { OnRemove(); }
    void LoadTag(int tag1, int tag2, int tag3);

    virtual std::string GetName();
    virtual std::string GetInfo(bool isTemplate);
    virtual void OnInit() = 0;
    virtual void OnRemove() = 0;
};
