#pragma once
// The blacksmith button: its gauge of one to three bars against the battle's thresholds, its
// pictures by the best call the energy allows, the threshold effects and the hover text; and the
// energy orbs that fly to the player, wait on the ground when the energy is full, and are picked up.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/PointerHandler.h"

class BattleManager;
namespace engine {
class Animator;
class AudioClip;
class Button;
class Image;
class SpriteRenderer;
class Text;
class TrailRenderer;
}  // namespace engine

// 3 from the third threshold on, 2 from the second, 1 from the first, 0 below it.
int BlacksmithChargeLevel(int energy, const std::vector<int>& thresholds);

// The "up" animator of a level plays when its threshold is passed, then its "run" loop holds.
class BlacksmithBarEffectScript : public engine::Component {
public:
    static constexpr float kUpSeconds = 0.5f;
    engine::Ref<engine::Animator> lv1Up, lv2Up, lv3Up, lv1Run, lv2Run, lv3Run;
    int lv = 0;

    void Fields(engine::FieldVisitor& v) override;
    void Init(int level);
    void ChangeLevel(int level);
    // The animator that is on, none when all are off (for whoever watches the effect).
    engine::Animator* Playing() const;

private:
    std::vector<engine::Animator*> all() const;
    void on(engine::Animator* anim, bool shown);
    int change_ = 0;
};

class BlacksmithScript : public engine::Component, public engine::PointerHandler {
public:
    engine::Ref<engine::Image> render;
    engine::AudioClip* clip = nullptr;
    std::string disableSprite = "Hud/Smith/Disabled", noneIdleSprite = "Hud/Smith/None";
    std::string normalIdle = "Hud/Smith/Normal", normalEnter = "Hud/Smith/NormalHover", normalPress = "Hud/Smith/NormalPress";
    std::string rareIdle = "Hud/Smith/Rare", rareEnter = "Hud/Smith/RareHover", rarePress = "Hud/Smith/RarePress";
    std::string epicIdle = "Hud/Smith/Epic", epicEnter = "Hud/Smith/EpicHover", epicPress = "Hud/Smith/EpicPress";
    engine::Ref<engine::GameObject> progressLv1, progressLv2, progressLv3;
    engine::Ref<engine::Image> lv1Bar1, lv2Bar1, lv2Bar2, lv3Bar1, lv3Bar2, lv3Bar3;
    engine::Ref<engine::Image> bar1, bar2, bar3;
    engine::Ref<BlacksmithBarEffectScript> barEffect;
    engine::Ref<engine::GameObject> showNum;
    engine::Ref<engine::Text> numText;
    engine::Ref<engine::Image> shortKey;
    std::string idleSprite, enterSprite, pressSprite;
    engine::Ref<engine::Button> btn;
    std::function<void()> ClickAction;
    engine::Ref<BattleManager> BATTLE_MANAGER;
    bool isEnter = false, disable = false;
    engine::Color lv2Color{0.4509804f, 0.9372549f, 0.9098039f, 1};
    engine::Color lv3Color{0.95686275f, 0.6156863f, 1, 1};
    std::string instanceKey = "BlacksmithScript";

    void Fields(engine::FieldVisitor& v) override;
    engine::PointerEvents HandledPointerEvents() const override {
        return engine::PointerEvents::Enter | engine::PointerEvents::Exit | engine::PointerEvents::Down |
               engine::PointerEvents::Up;
    }

    void Init(BattleManager* battle, std::function<void()> click);
    void SetLevelShow();
    void RefreshShow(bool isInit);
    void Upgrade();
    void Disable(bool flag);
    // The energy and what a call costs now, as the hover shows it ("12-10").
    std::string CostText() const;

    void OnPointerEnter(engine::PointerEventData&) override;
    void OnPointerExit(engine::PointerEventData&) override;
    void OnPointerDown(engine::PointerEventData&) override;
    void OnPointerUp(engine::PointerEventData&) override;

private:
    int energy() const;
    const std::vector<int>& thresholds() const;
    void build();
    void showPicture(const std::string& sprite);
    void hoverOrIdle() { showPicture(isEnter ? enterSprite : idleSprite); }
    void closeHover();
};

// One energy orb: flies to the player, and waits on the ground beside it when the energy is full.
class BlacksmithEnergyScript : public engine::Component {
public:
    static constexpr float kGroundY = -0.94f;
    engine::Ref<engine::SpriteRenderer> render;
    engine::Ref<engine::TrailRenderer> trail;
    int cd = 3;
    engine::Ref<BattleManager> BATTLE_MANAGER;
    // On the ground, waiting for a pickup.
    bool OnGround = false;

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void Init(BattleManager* battle, engine::Vector3 source, engine::GameObject* target, engine::GameObject* holder);
    void Countdown();
    // Sends the orb to the target; the seconds until it arrives.
    float Pickup(engine::GameObject* target);

private:
    void arrive(engine::Vector3 target);
    bool picked_ = false;
};
