#pragma once
// The relic card: icon, name, marked-up description and what the relic needs to act (element
// badges with have/need counters for a count relic, badges in order for an order relic). A hover
// card on the HUD, in the bags, the ranking and the menus; an offer card in selection mode.
#include <functional>
#include <string>
#include <vector>

#include "Battle/UI/ElementSprites.h"
#include "Common/Enums.h"
#include "Model/Item/NumberRemainsBase.h"
#include "engine/core/GameObject.h"
#include "engine/ui/PointerHandler.h"

namespace engine {
class AudioClip;
class Image;
class Text;
}  // namespace engine
class BattleManager;
class RemainsBase;

class RemainsInfoScript : public engine::Component, public engine::PointerHandler {
  public:
    enum class RemainsInfoTypeEnum { SelectRemains = 0, ShowRemainsInBattle = 1, ShowRemainsInGallery = 2 };
    using SelectCallback = std::function<void(RemainsInfoScript*)>;
    // Every relic card's keyword tooltips are opened and closed under this group.
    static constexpr const char* GroupKey = "RemainsInfoScript";

    // ---- set by code
    engine::Ref<RemainsBase> Remains;
    RemainsInfoTypeEnum InfoType = RemainsInfoTypeEnum::ShowRemainsInBattle;
    int SelectIndex = 0;
    SelectCallback SelectAction;  // empty outside selection mode
    bool canOperate = false;      // true once ShowAnim has faded the card in

    // ---- template
    engine::Ref<engine::Image> back, icon;
    engine::Ref<engine::Text> title, info;
    engine::Ref<engine::Image> part1, part2, part3;  // element badges, left to right
    engine::Ref<engine::Image> line1, line2;         // connectors between badges 1-2 and 2-3
    engine::Ref<engine::Text> num1, num2, num3;      // counters under the badges
    ElementSpriteSet elementSprites;
    engine::Ref<engine::Image> arrow;
    engine::Ref<engine::GameObject> selectAnim;
    engine::AudioClip* enterInfoClip = nullptr;
    engine::Ref<engine::GameObject> learn3SubPos;
    engine::Ref<engine::Image> shortKey;
    std::vector<std::string> shortKeyIcon;  // keys 1 to 4

    engine::Image* Icon() const { return icon.get(); }
    engine::GameObject* Learn3SubPos() const { return learn3SubPos.get(); }

    void Fields(engine::FieldVisitor& v) override;
    // battle may be null (the menus): the counters then show only the needed numbers.
    void Init(BattleManager* battle, RemainsBase* remains, RemainsInfoTypeEnum infoType,
              SelectCallback selectAction = {});
    // Fades the card in after a short random delay; it takes the pointer and keys once shown.
    void ShowAnim();
    void SetSelectIndex(int index);
    // Closes the card's own tooltip group, fades it out, then takes it away. isSelected has no effect.
    void DestroySelf(float hideTime, float delayTime, bool isSelected = false);
    std::string getSpriteByElement(ElementTypeEnum element) const;
    // One counter: have/need in green or red with a battle, the needed number in white without.
    void setText(BattleManager* battle, engine::Text* text,
                 const NumberRemainsBase::NumberRemainModel& group);

    void Update() override;
    void OnPointerEnter(engine::PointerEventData&) override;
    void OnPointerExit(engine::PointerEventData&) override;
    void OnPointerClick(engine::PointerEventData&) override;
    engine::PointerEvents HandledPointerEvents() const override {
        return engine::PointerEvents::Enter | engine::PointerEvents::Exit | engine::PointerEvents::Click;
    }

  private:
    engine::Ref<BattleManager> battle_;
    void selected();
    void showOrder(const std::vector<ElementTypeEnum>& order);
    void showCount(BattleManager* battle, const std::vector<NumberRemainsBase::NumberRemainModel>& groups);
};
