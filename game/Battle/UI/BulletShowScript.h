#pragma once
// One magazine slot on the HUD: the bullet's icon, its countdown and what it acts on, its upgrade
// marks, and the bullet's life there (sliding in, leaving when fired, unloaded or deleted, pop-ups).
#include <functional>
#include <utility>
#include <string>

#include "Common/Enums.h"
#include "Model/Item/BulletView.h"
#include "Model/Item/ItemEnums.h"
#include "engine/core/GameObject.h"
#include "engine/ui/PointerHandler.h"

class BulletBase;
namespace engine {
class Animator;
class AudioClip;
class Random;
class Image;
class Text;
}  // namespace engine

class BulletShowScript : public BulletView, public engine::PointerHandler {
public:
    static constexpr int kHiddenIndex = -99;
    static constexpr float kShowSeconds = 0.2f;
    static constexpr float kTriggerDelay = 0.08f;
    static constexpr float kLeaveSeconds = 3.f;

    engine::Ref<engine::Image> bulletRender;
    engine::Ref<engine::Animator> bulletRenderAnim;
    engine::Ref<engine::Image> choose;
    engine::Ref<engine::Text> countdownTxt;
    engine::Ref<engine::Image> countdownShow;
    std::string single = "slot_arrow_single", mutli = "slot_arrow_multi", sameRow = "slot_arrow_row",
                onlySelf = "slot_arrow_self", around = "slot_arrow_around";
    engine::Ref<engine::Image> star;
    engine::Ref<engine::Image> noTrip;
    // The ring round the icon that tells the quality (QualityRing.h).
    engine::Ref<engine::Image> qualityFrame;
    engine::Ref<engine::GameObject> countdownActiveShowPrefab;
    engine::Ref<engine::GameObject> customActiveShowPrefab;
    engine::Ref<engine::GameObject> changePowerEffect;
    engine::AudioClip* deleteClip = nullptr;

    int Index = kHiddenIndex;
    std::function<void(BulletShowScript*)> ClickAction;
    bool waitChoose = false;
    bool waitDestroy = false;
    // The trigger the leaving animation played ("" while idle), for whoever watches the slot.
    std::string PlayedTrigger;

    void Fields(engine::FieldVisitor& v) override;

    void Init(const std::string& icon, int index, int countdown, BulletRelativeEnum target, int upgradeLevel,
              ItemQualityEnum quality = ItemQualityEnum::Normal);
    // Slides the icon in after a start drawn from random when needDelay; the seconds it takes.
    float Show(bool needDelay, engine::Random& random) override;
    void SetIndex(int index) override { Index = index; }
    void SetCountDown(int number) override;
    void Fired(ElementTypeEnum element) override;
    void Unload() override;
    void Delete() override;
    void ShowCountdownActive() override;
    void ShowCustomCDActive(const std::string& picture, ElementTypeEnum element, bool isMine,
                            ItemQualityEnum quality) override;
    void ShowPowerChange(int change) override;
    void SetClickAction(std::function<void(BulletShowScript*)> action);

    void OnPointerEnter(engine::PointerEventData&) override;
    void OnPointerExit(engine::PointerEventData&) override;
    void OnPointerClick(engine::PointerEventData&) override;

    // The arrow picture for a countdown target, "" for none, and whether it is turned about.
    std::pair<std::string, bool> ArrowFor(BulletRelativeEnum target) const;

    // A view from its template (built in code when the template is missing), under parent.
    static BulletShowScript* Create(engine::GameObject* prefab, engine::Transform* parent);
    // The slot view of a bullet instance; none without one.
    static BulletShowScript* Of(const BulletBase* bullet);

private:
    void leave(engine::Color tint, const char* trigger);
    engine::GameObject* popUp(engine::GameObject* prefab, const char* name, float lifetime);
};
