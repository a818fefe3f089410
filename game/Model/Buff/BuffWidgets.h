#pragma once
// The small views of buffs: the widget under every status buff, the wave label under every event
// buff, and the hover panels that name a buff and describe it with its keywords marked up.
#include <string>

#include "engine/core/GameObject.h"

namespace engine {
class Text;
}
class BuffBase;
class EventBuffBase;
class LevelBuffBase;
class UnlimitLevelBuffBase;

// Buff icons never show a number: the stack is read in the life's information panel.
class BuffComponentScript : public engine::Component {
public:
    engine::Ref<engine::Text> stackShow;
    engine::Ref<BuffBase> Parent;

    void Init(BuffBase* parent, int stack);
    void SetStack(int stack);
    void Fields(engine::FieldVisitor& v) override;
    // The widget from its template (a bare one when it is missing) under the buff, at scale 1.
    static BuffComponentScript* Create(BuffBase* parent);
};

// The wave an event buff waits for, counted from 1 on screen.
class EventBuffComponentScript : public engine::Component {
public:
    engine::Ref<EventBuffBase> Parent;
    engine::Ref<engine::Text> waveCD;

    void Init(EventBuffBase* parent);
    // Below 0 hides the label.
    void SetWaveCD(int cd);
    void Fields(engine::FieldVisitor& v) override;
};

// What the three hover panels share: a title, a marked-up description, and a close that takes the
// keyword cards opened from the description along.
class BuffInfoPanel : public engine::Component {
public:
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> desc;

    void DestroySelf();
    void Fields(engine::FieldVisitor& v) override;

protected:
    void Show(const std::string& name, const std::string& info, const char* instanceKey);
};

class EventBuffInfScript : public BuffInfoPanel {
public:
    void Init(EventBuffBase* eventBuff);
    // The panel no longer catches the pointer anywhere below it.
    void DisableRayCast();
};

class LevelBuffInfoScript : public BuffInfoPanel {
public:
    void Init(LevelBuffBase* buff, int level);
};

class EchoBuffInfoScript : public BuffInfoPanel {
public:
    void Init(UnlimitLevelBuffBase* buff);
};
