#pragma once
// The flight of a usable item to the player when the run gains it, and the burst of one that
// found no room in the item bar. Pictures only.
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

class BattleServices;
class UsableItemBase;
namespace engine {
class Animator;
class Light2D;
class SpriteRenderer;
}  // namespace engine

// Flies from where the item was gained to the player in 1 s (ease-in cubic), then tells the
// finish action and goes.
class ItemTransferScript : public engine::Component {
public:
    engine::Ref<engine::SpriteRenderer> iconRender;
    std::function<void(UsableItemBase*)> FinishAction;
    engine::Ref<UsableItemBase> item;
    void Fields(engine::FieldVisitor& v) override;
    void Init(engine::Vector3 sourcePos, engine::Vector3 targetPos, std::function<void(UsableItemBase*)> finishAction,
              UsableItemBase* itemToShow);
};

// At the player's head the item's icon whitens over 0.5 s, then gives way to its burst; gone 2 s
// after it was made.
class ItemExploEffectScript : public engine::Component {
public:
    engine::Ref<engine::SpriteRenderer> iconRender;
    engine::Ref<engine::Animator> anim;
    void Fields(engine::FieldVisitor& v) override;
    void Init(BattleServices* battleManager, const std::string& sprite);
};

// A spark that flies along a bent path from a source to a target in 0.5 s, flashes out and tells
// its finish action; gone 1 s after it landed.
class RefreshEffectScript : public engine::Component {
public:
    std::function<void()> Finish;
    engine::Ref<engine::Light2D> light;
    void Fields(engine::FieldVisitor& v) override;
    void Init(BattleServices* battleManager, engine::Vector3 targetPos, engine::Vector3 sourcePos, std::function<void()> finish);
};

// An empty scene component.
class WorldQuantTest : public engine::Component {};
