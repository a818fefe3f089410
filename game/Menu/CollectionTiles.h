#pragma once
// The small tiles of the collection book, the run records and the Echo set-up: a bullet, a relic
// or an event buff, and the element counter of a recorded run. An item the player has not met yet
// is a black silhouette with a lock and opens no card.
#include <functional>
#include <string>
#include <vector>

#include "Common/Enums.h"
#include "Data/Model/SaveModels.h"
#include "engine/core/GameObject.h"
#include "engine/ui/PointerHandler.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
class BulletBase;
class BulletInfoScript;
class EventBuffBase;
class EventBuffInfScript;
class RemainsBase;
class RemainsInfoScript;

// The enchants a saved bullet carried, as the card shows offered enchants: each template at the
// saved stack; keys the content lacks are left out.
void LoadSavedEnchants(BulletInfoScript* card, const std::vector<BulletEnchantModel>& enchants);

class BulletCollectionShowScript : public engine::Component, public engine::PointerHandler {
public:
    using EnterCallback = std::function<void(BulletCollectionShowScript*, bool)>;

    engine::Ref<engine::Image> icon, lockIcon, upgradeIcon;
    engine::Ref<BulletBase> Bullet;
    std::vector<BulletEnchantModel> Enchants;
    bool HasEnchants = false;  // a saved bullet's list, even an empty one; the book's bullets have none
    int UpgradeLevel = 0;
    int BattleSavePower = 0;
    bool used = false;
    EnterCallback EnterAction;

    void Fields(engine::FieldVisitor& v) override;
    void Init(BulletBase* bullet, EnterCallback enterAction, const std::vector<BulletEnchantModel>* enchants);
    void SetUpgradeLevel(int level);
    void SetBattleSavePower(int power);
    engine::PointerEvents HandledPointerEvents() const override;
    void OnPointerEnter(engine::PointerEventData&) override;
    void OnPointerExit(engine::PointerEventData&) override;
};

class SealCollectionShowScript : public engine::Component, public engine::PointerHandler {
public:
    using EnterCallback = std::function<void(SealCollectionShowScript*, bool)>;

    engine::Ref<engine::Image> icon, lockIcon;
    engine::Ref<RemainsBase> Seal;
    bool used = false;
    EnterCallback EnterAction;

    void Fields(engine::FieldVisitor& v) override;
    void Init(RemainsBase* seal, EnterCallback enterAction);
    engine::PointerEvents HandledPointerEvents() const override;
    void OnPointerEnter(engine::PointerEventData&) override;
    void OnPointerExit(engine::PointerEventData&) override;
};

class EventShowScript : public engine::Component, public engine::PointerHandler {
public:
    using EnterCallback = std::function<void(EventShowScript*, bool)>;

    engine::Ref<engine::Image> icon;
    engine::Ref<EventBuffBase> EventBuff;
    EnterCallback EnterAction;

    void Fields(engine::FieldVisitor& v) override;
    void Init(EventBuffBase* buff, EnterCallback enterAction);
    engine::PointerEvents HandledPointerEvents() const override;
    void OnPointerEnter(engine::PointerEventData&) override;
    void OnPointerExit(engine::PointerEventData&) override;
};

// How many bullets of one element a recorded run ended with.
class ElementShowScript : public engine::Component {
public:
    engine::Ref<engine::Image> render;
    engine::Ref<engine::Text> numTxt;
    std::string fire, ice, thunder, wood, wind, dark, lightIcon, mud;

    void Fields(engine::FieldVisitor& v) override;
    void Init(ElementTypeEnum element, int num);
};

// The open hover cards of a screen with tiles: one bullet card, one relic card and one event-buff
// card at a time, each beside its tile, under the screen's canvas.
class TileCards {
public:
    engine::Ref<BulletInfoScript> bulletInfo;
    engine::Ref<RemainsInfoScript> sealInfo;
    engine::Ref<EventBuffInfScript> info;

    // The bullet's card at the tile, dx to the side: upgraded to the level, with the power and the
    // saved enchants when given. enter false closes it.
    void Bullet(engine::GameObject* canvas, BulletInfoScript* prefab, BulletCollectionShowScript* tile, bool enter,
                float dx, int level, bool withSaved);
    void Seal(engine::GameObject* canvas, RemainsInfoScript* prefab, SealCollectionShowScript* tile, bool enter,
              float dx);
    void Event(engine::GameObject* canvas, EventShowScript* tile, bool enter);
    void CloseAll();
};
