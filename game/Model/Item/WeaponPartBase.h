/*
 * Holds a weapon part's identity, tags, unlock level and pool flag, and leaves its text and set-up
 * to subclasses through GetInfo and OnInit. Init supplies the instance key, object and battle
 * pointer, so they are not available before it.
 */
#pragma once
// A base for weapon parts; no part exists yet, so nothing makes one.
#include <string>

#include "Common/Enums.h"
#include "Model/BattleContent.h"
#include "engine/core/GameObject.h"

namespace engine {
// A forward declaration is enough, as the renderer is only named inside a Ref here.
class SpriteRenderer;
}

class WeaponPartBase : public BattleContent {
public:
    std::string itemKey;
    std::string ItemInstanceKey;
    ItemTypeEnum ItemType = ItemTypeEnum::WeaponPart;
    engine::Ref<engine::SpriteRenderer> Render;
    engine::Ref<engine::GameObject> Obj;
    std::string icon;
    // Stays None until Init sets it to Normal.
    ItemQualityEnum ItemQuality = ItemQualityEnum::None;
    bool disablePool = false;
    int unlockLevel = 0;
    int ItemTag1 = 0, ItemTag2 = 0, ItemTag3 = 0;
    int ParamTag1 = 0, ParamTag2 = 0, ParamTag3 = 0;

    void Fields(engine::FieldVisitor& v) override;

    const std::string& ItemKey() const { return itemKey; }
    const std::string& Icon() const { return icon; }
    bool DisablePool() const { return disablePool; }
    int UnlockLevel() const { return unlockLevel; }

    void Init(BattleServices* battleManager);
    void LoadTag(int tag1, int tag2, int tag3);

    virtual std::string GetName();
    virtual std::string GetInfo(bool isTemplate) = 0;
    virtual void OnInit() = 0;
};
