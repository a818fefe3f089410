#pragma once
// One relic dealt by the relic offer: icon, name and marked-up description; it fades in, reacts to
// a click once shown, and fades out when the deal is replaced.
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/PointerHandler.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
class BattleManager;
class RemainsBase;

class RemainsOfferCard : public engine::Component, public engine::PointerHandler {
public:
    enum class RemainsInfoTypeEnum { SelectRemains = 0, ShowRemainsInBattle = 1, ShowRemainsInGallery = 2 };
    static constexpr const char* GroupKey = "RemainsInfoScript";

    engine::Ref<RemainsBase> Remains;
    RemainsInfoTypeEnum InfoType = RemainsInfoTypeEnum::SelectRemains;
    int SelectIndex = 0;
    std::function<void(RemainsOfferCard*)> SelectAction;
    bool canOperate = false;

    // ---- template
    engine::Ref<engine::Image> icon, arrow;
    engine::Ref<engine::Text> title, info;
    engine::Ref<engine::GameObject> selectAnim, learn3SubPos;

    void Fields(engine::FieldVisitor& v) override;
    void Init(BattleManager* battleManager, RemainsBase* remains, RemainsInfoTypeEnum infoType,
              std::function<void(RemainsOfferCard*)> selectAction);
    engine::GameObject* Learn3SubPos() const { return learn3SubPos.get(); }
    // Fades the card in after a short random delay; it takes clicks once shown.
    void ShowAnim();
    void SetSelectIndex(int index) { SelectIndex = index; }
    void DestroySelf(float hideTime, float delayTime, bool isSelected);

    void OnPointerClick(engine::PointerEventData&) override;
    engine::PointerEvents HandledPointerEvents() const override { return engine::PointerEvents::Click; }

private:
    engine::Ref<BattleManager> battle_;
};
