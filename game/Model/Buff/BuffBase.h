#pragma once
// A status buff on a life: stacks with a cap, an icon in the life's bar, an action at the status
// steps it asks for, and a removal that flags it first and destroys it after its own delay.
#include <functional>
#include <string>

#include "Model/BattleContent.h"
#include "Model/Effect/RangeEnum.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

class ILife;
class BuffComponentScript;
enum class Step;
namespace engine {
class Image;
}

class BuffBase : public BattleContent {
public:
    std::string buffKey;
    engine::Ref<engine::Image> render;  // the icon shown in the status bar
    bool isDebuff = false;
    std::string icon;                   // the icon sprite for cards
    // The picture the buff shows: its icon view's, its card icon, else the buff family's of its key.
    std::string Picture() const;
    std::string BuffInstanceKey;
    bool WaitDestory = false;
    engine::Ref<ILife> Target;  // the life that carries the buff
    int BuffTag1 = 0;
    int BuffTag2 = 0;
    int BuffTag3 = 0;
    bool OnlyRun = false;
    int StackMax = 9999;
    int EchoStackMax = 99999;
    int Stack = 0;
    engine::Ref<BuffComponentScript> BuffComponent;

    const std::string& BuffKey() const { return buffKey; }
    bool IsDebuff() const { return isDebuff; }

    // The shown name and description: the buff texts of the key until content says more.
    virtual std::string GetName();
    virtual std::string GetInfo();

    // Stores the battle and a new instance key, makes the icon view, sets the stack to 0, then runs OnInit.
    virtual void Init(BattleServices* battleManager);
    // Content set-up: subscriptions made here with Listen end with the buff.
    virtual void OnInit() {}
    // The life takes the buff as new: the stack is stored as given, caps apply only to AddStack.
    void AttachToLife(ILife* target, int stack);
    virtual void OnAttachToLife() {}
    // Adds within [0, cap]; the cap is EchoStackMax in Echo mode.
    virtual void AddStack(int stack);
    // Takes stacks off; true when none remain (the buff is used up).
    virtual bool CheckAndRemoveStack(int stack);
    virtual bool CheckActive(Step /*step*/) { return false; }
    virtual float Active(Step step) { return OnActive(step); }
    virtual float OnActive(Step /*step*/) { return 0; }
    virtual bool CanOperate() { return !WaitDestory; }
    virtual bool CanRemove() { return !WaitDestory; }
    // While it can operate, the player's shield clearing keeps stack / 10 of the shield (the
    // stable buff); the first such buff the player carries counts.
    virtual bool KeepsShield() const { return false; }
    // Content clean-up; the seconds the object stays.
    virtual float OnRemove() { return 0; }
    // Leaves play: flags itself, runs OnRemove, drops its subscriptions, then is destroyed.
    virtual void RemoveSelf();
    // The status view shows the buff: it moves under the row and its icon pops in.
    void ShowAttach(engine::Transform* container);
    void LoadData(int tag1, int tag2, int tag3);
    // Content that overflows calls this; the finish destroys the buff at once.
    void Overflow(ILife* target);
    virtual void OnOverflow(ILife* /*target*/, std::function<void()> /*finish*/) {}
    // True when this buff is the one of its key on its life that should act (first by instance key).
    bool IsFirstOnSameBuff(int& sameNum);
    // A hit area at pos for 0.2 s, calling triggerAction for every life that enters it.
    void RegisterColl(std::function<void(ILife*)> triggerAction, engine::Vector2 pos, RangeEnum range);
    void Fields(engine::FieldVisitor& v) override;
};
