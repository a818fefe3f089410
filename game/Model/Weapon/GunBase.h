#pragma once
// The character's gun: fires one bullet instance at a time for the firing sequence, shows a muzzle
// flash from a pool, and sets the cool-down between two shots.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Common/Enums.h"
#include "Model/BattleContent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Pool.h"

namespace engine {
class AudioClip;
class Light2D;
class SpriteRenderer;
}  // namespace engine

class BulletBase;
class EnemyBase;

enum class WeaponTypeEnum { Gun = 1 };

// A flash at the muzzle: its sprite keeps its own colour, its light takes the bullet's element.
// It flares in 0.01 s, fades in 0.05 s and then tells its finish action.
class OpenFireEffectScript : public engine::Component {
public:
    std::vector<std::string> _sprites;
    engine::Ref<engine::SpriteRenderer> render;
    engine::Ref<engine::Light2D> lightrender;
    std::function<void(OpenFireEffectScript*)> finishAction;
    ElementTypeEnum Element = ElementTypeEnum::None;
    void Fields(engine::FieldVisitor& v) override;
    void Init();
    void Show(ElementTypeEnum element, std::function<void(OpenFireEffectScript*)> finish);

private:
    void shine(engine::Color colour, float value);
};

class GunBase : public BattleContent {
public:
    // A part of the gun as the character selection screen lists it.
    struct GunPart {
        std::string GunPartKey;
        std::string PartIcon;
        int UnlockLevel = 0;
        void Fields(engine::FieldVisitor& v);
    };

    // ---- editor-set values ---------------------------------------------------------------------
    std::string itemKey;
    engine::Vector2 localPos;
    engine::Ref<engine::GameObject> firePos;
    engine::AudioClip* fireClip = nullptr;  // played at each shot
    bool disablePool = false;
    std::vector<GunPart> parts;

    // ---- run state -----------------------------------------------------------------------------
    std::string ItemInstanceKey;
    ItemTypeEnum ItemType = ItemTypeEnum::Weapon;
    WeaponTypeEnum WeaponType = WeaponTypeEnum::Gun;
    ItemQualityEnum ItemQuality = ItemQualityEnum::None;
    float AttackCD = 0;
    int ItemTag1 = 0, ItemTag2 = 0, ItemTag3 = 0;
    std::unique_ptr<engine::ObjectPool<OpenFireEffectScript>> OpenFirePool;

    void Fields(engine::FieldVisitor& v) override;
    void Init(BattleServices* battleManager);
    // The point a shot leaves from: the muzzle moved by up to 0.05 in x and y.
    engine::Vector3 FirePoint() const;

    virtual std::string GetName();
    virtual std::string GetInfo(bool isTemplate);
    virtual void onInitData(float& attackCD) { attackCD = 0.167f; }
    virtual void OnInit() {}
    virtual void SingleFire(BulletBase* bullet, std::function<void(BulletBase*)> finishAction, EnemyBase* target);
    virtual void PlayFireAnim() {}
    virtual std::string GetPartName(const std::string& partkey);
    virtual std::string GetPartInfo(const std::string& partkey);
    virtual void LoadTag(int tag1, int tag2, int tag3);
};
