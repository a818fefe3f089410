#pragma once
// The small cards of the battle screen and the menus: a gun, a gun part, a usable item, a slot
// buff and the run's carpet.
// Rule texts go through the keyword mark-up, their tooltips grouped under each card's class name.
#include <string>

#include "Model/Weapon/GunBase.h"
#include "engine/core/GameObject.h"
#include "engine/ui/PointerHandler.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
class CarpetBase;
class RemainsBase;
class SlotBuffBase;
class UsableItemBase;

class GunInfoScript : public engine::Component {
  public:
    static constexpr const char* GroupKey = "GunInfoScript";
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> txtName, txtInfo;

    void Fields(engine::FieldVisitor& v) override;
    void Init(GunBase* gun);
    void DestroySelf();
};

class GunPartInfoScript : public engine::Component {
  public:
    static constexpr const char* GroupKey = "GunPartInfoScript";
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> txtName, txtInfo;

    void Fields(engine::FieldVisitor& v) override;
    void Init(GunBase* gun, const GunBase::GunPart& part);
    void DestroySelf();
};

class UsableItemInfoScript : public engine::Component {
  public:
    static constexpr const char* GroupKey = "UsableItemInfoScript";
    engine::Ref<engine::Image> render;
    engine::Ref<engine::Text> title, info;

    void Fields(engine::FieldVisitor& v) override;
    void Init(UsableItemBase* item);
    void DestroySelf();
};

class SlotBuffInfoScript : public engine::Component {
  public:
    engine::Ref<engine::Text> title, desc;
    std::string key = "SlotBuffInfoScript";  // its tooltip group

    void Fields(engine::FieldVisitor& v) override;
    void Init(SlotBuffBase* buff);
    void DestroySelf();
};

// The run's carpet inside the offer dialogs; its text is shown as written, without mark-up.
class CarpetShowInfoScript : public engine::Component, public engine::PointerHandler {
  public:
    engine::Ref<engine::GameObject> border;  // shown while hovered
    engine::Ref<engine::Text> info, content;

    void Fields(engine::FieldVisitor& v) override;
    void Init(CarpetBase* carpet);
    void OnPointerEnter(engine::PointerEventData&) override;
    void OnPointerExit(engine::PointerEventData&) override;
    engine::PointerEvents HandledPointerEvents() const override {
        return engine::PointerEvents::Enter | engine::PointerEvents::Exit;
    }
};
