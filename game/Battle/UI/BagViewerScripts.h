#pragma once
// The read-only bag viewers: one slot per bullet of the run's pool or per relic, the item's card
// next to the slot under the pointer, and the close button or Esc to leave.
#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/PointerHandler.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine
class BattleManager;
class BulletBase;
class BulletInfoScript;
class RemainsBase;
class RemainsInfoScript;

class BulletBagSlotScript : public engine::Component, public engine::PointerHandler {
public:
    using Action = std::function<void(BulletBagSlotScript*, bool)>;
    engine::Ref<BulletBase> Bullet;
    Action action;
    engine::Ref<engine::Image> icon, star, noTrip;
    engine::Ref<engine::Image> qualityFrame;  // the ring that tells the quality (QualityRing.h)

    void Fields(engine::FieldVisitor& v) override;
    void Init(BulletBase* bullet, Action hover);
    void OnPointerEnter(engine::PointerEventData&) override;
    void OnPointerExit(engine::PointerEventData&) override;
};

class RemainsBagSlotScript : public engine::Component, public engine::PointerHandler {
public:
    using Action = std::function<void(RemainsBagSlotScript*, bool)>;
    engine::Ref<RemainsBase> Remains;
    Action action;
    engine::Ref<engine::Image> icon;

    void Fields(engine::FieldVisitor& v) override;
    void Init(RemainsBase* remains, Action hover);
    void OnPointerEnter(engine::PointerEventData&) override;
    void OnPointerExit(engine::PointerEventData&) override;
};

// What both viewers share: the dimming mask and the panel growing in and shrinking out, the close
// button and Esc, and where a slot's card goes.
class BagViewerBase : public engine::Component {
public:
    static constexpr float kAnimSeconds = 0.2f;
    static constexpr float kMaskAlpha = 0.75f;
    static constexpr float kBorderScale = 4.f;

    std::function<void()> finishAction;
    bool canOperate = false;  // hover cards open only while true
    engine::Ref<engine::GameObject> canvas;  // the cards' parent
    engine::Ref<engine::Image> mask;
    engine::Ref<engine::GameObject> border;
    engine::Ref<engine::GameObject> container;
    engine::Ref<engine::Button> btnClose;
    engine::Ref<engine::Text> titleTxt, closeTxt;

    void Fields(engine::FieldVisitor& v) override;
    void Update() override;
    void close();
    bool IsClosing() const { return closing_; }

    // A slot in the lower half of the world gets its card 2.5 units above, one in the upper half
    // 3.5 units below (through the main camera; without one the card sits on the slot).
    static engine::Vector3 CardPosition(const engine::Transform* slot);

protected:
    // Labels the viewer with the UI text of its title and grows it in.
    void open(const char* titleKey);
    virtual void closeCard() = 0;
    engine::Transform* cardParent() const;
    static void placeCard(engine::GameObject* card, const engine::Transform* slot);

private:
    bool closing_ = false;
};

class BulletBagScript : public BagViewerBase {
public:
    std::vector<engine::Ref<BulletBagSlotScript>> list;
    engine::Ref<BulletInfoScript> currentInfo;
    engine::Ref<BulletBagSlotScript> slotPrefab;
    engine::Ref<BulletInfoScript> infoPrefab;

    void Fields(engine::FieldVisitor& v) override;
    void Init(BattleManager* battle, std::function<void()> finish);
    void pointAction(BulletBagSlotScript* slot, bool entered);

protected:
    void closeCard() override;
};

class RemainsBagScript : public BagViewerBase {
public:
    engine::Ref<BattleManager> BATTLE_MANAGER;
    std::vector<engine::Ref<RemainsBagSlotScript>> list;
    engine::Ref<RemainsInfoScript> currentInfo;
    engine::Ref<RemainsBagSlotScript> slotPrefab;
    engine::Ref<RemainsInfoScript> infoPrefab;

    void Fields(engine::FieldVisitor& v) override;
    void Init(BattleManager* battle, std::function<void()> finish);
    void pointAction(RemainsBagSlotScript* slot, bool entered);

protected:
    void closeCard() override;
};
