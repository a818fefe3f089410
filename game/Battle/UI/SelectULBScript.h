#pragma once
// The Echo buff offer at the end of a won wave: one unlimited buff drawn from the panel's list,
// shown as new (level 1) or as an upgrade of the one the run holds, and accepted with the back
// button or S. It answers once, with the buff and whether it is new, then goes.
#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/time/Routine.h"

namespace engine {
class AudioClip;
class Button;
class Image;
class Text;
}  // namespace engine
class BattleManager;
class UnlimitLevelBuffBase;

class SelectULBScript : public engine::Component {
public:
    static constexpr const char* GroupKey = "SelectULBScript";

    // ---- set by code
    engine::Ref<BattleManager> BATTLE_MANAGER;
    std::function<void(UnlimitLevelBuffBase*, bool)> FinishAction;
    engine::Ref<UnlimitLevelBuffBase> selectedBuff;  // the held buff, or the drawn template when new
    bool IsNewBuff = false;
    bool isOperating = false;  // set once the panel is closing

    // ---- template
    std::vector<engine::Ref<UnlimitLevelBuffBase>> buffs;
    engine::Ref<engine::Image> mask, mask1, icon;
    engine::Ref<engine::GameObject> group, anim;
    engine::Ref<engine::Button> btnBack;
    engine::Ref<engine::Text> title, desc, kindTxt, backTxt;
    engine::AudioClip* clip = nullptr;

    void Fields(engine::FieldVisitor& v) override;
    void Init(BattleManager* battleManager, std::function<void(UnlimitLevelBuffBase*, bool)> finishAction);
    // The draw: a random entry of buffs, or the run's buff of its key when it holds one.
    UnlimitLevelBuffBase* selectBuffNew();
    // Accepts and closes; the back button and S.
    void back();
    void Update() override;

private:
    bool backWired_ = false;
    engine::Routine show();
};
