#pragma once
// The enemies' gate at the far end of the lane: its light takes the scene's portal colour, it
// carries the run's level buffs on display, and it plays its opening and closing as animations.
#include <functional>
#include <vector>

#include "Model/Life/PortalBase.h"

namespace engine {
class Animator;
class Light2D;
}

// The explosion shown when the portal's hit points run out; it clears itself away.
class PortalExploScript : public engine::Component {
public:
    float lifeTime = 2;
    void Start() override;
    void Fields(engine::FieldVisitor& v) override;
};

class DefaultPoartalScript : public PortalBase {
public:
    engine::Ref<engine::Animator> anim;
    engine::Ref<PortalExploScript> exploPrefab;
    engine::Ref<engine::GameObject> showLevelBuffContainer;
    engine::Ref<engine::GameObject> hideLevelBuffContainer;
    engine::Ref<engine::Light2D> light;
    std::function<void(ILife*)> finishAction;
    bool statusChanging = false;

    void SetColor(engine::Color color) override;
    float Show(float) override { return 0.1f; }
    // Opening plays "Stun", closing plays "Burn"; the state changes when the clip ends.
    void ChangeLifeStatus(LifeActionEnum action) override;
    void AddLevelBuff(const std::vector<LevelBuffBase*>& levelBuffs) override;
    void AddUnlimitBuff(UnlimitLevelBuffBase* unlimitBuff) override;
    // The clips' end events.
    void finishStunAnim();
    void finishBurnAnim();
    bool SendMessage(std::string_view method, std::string_view arg) override;
    void Fields(engine::FieldVisitor& v) override;

protected:
    void OnInit() override { CurrentAction = LifeActionEnum::Idle; }
    void ShowDeadExplo() override;
    bool OnCheckAction(Step step) override;
    void OnRunAction(Step step, std::function<void(ILife*)> finish) override;
};
