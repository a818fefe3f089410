#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"

namespace engine {

// A call made when a state's normalized time passes `time`: Component::SendMessage(method, arg)
// on every component of the animator's object.
struct AnimationEventData {
    float time = 0;
    std::string method;
    std::string arg;
    void Fields(FieldVisitor& v) {
        v("time", time);
        v("method", method);
        v("arg", arg);
    }
};

// A state shows a frame sequence (its length is frames / fps) or just lasts `length` seconds.
struct AnimatorStateData {
    std::string name;
    std::vector<std::string> frames;
    float fps = 12.5f;
    float length = 0;
    bool loop = false;
    float speed = 1;
    std::vector<AnimationEventData> events;
    void Fields(FieldVisitor& v) {
        v("name", name);
        v("frames", frames);
        v("fps", fps);
        v("length", length);
        v("loop", loop);
        v("speed", speed);
        v("events", events);
    }
    float Duration() const;
};

// mode: "Trigger" or "If" (set), "IfNot", "Greater", "Less", "Equals", "NotEqual".
struct AnimatorConditionData {
    std::string param;
    std::string mode = "If";
    float threshold = 0;
    void Fields(FieldVisitor& v) {
        v("param", param);
        v("mode", mode);
        v("threshold", threshold);
    }
};

// from "*" (or "Any") is a transition from any state; taken when every condition holds and,
// with hasExitTime, once the state's normalized time reached exitTime.
struct AnimatorTransitionData {
    std::string from;
    std::string to;
    bool hasExitTime = false;
    float exitTime = 1;
    bool canTransitionToSelf = false;
    std::vector<AnimatorConditionData> conditions;
    void Fields(FieldVisitor& v) {
        v("from", from);
        v("to", to);
        v("hasExitTime", hasExitTime);
        v("exitTime", exitTime);
        v("canTransitionToSelf", canTransitionToSelf);
        v("conditions", conditions);
    }
};

// type: "Trigger", "Bool", "Float", "Int".
struct AnimatorParameterData {
    std::string name;
    std::string type = "Trigger";
    float defaultValue = 0;
    void Fields(FieldVisitor& v) {
        v("name", name);
        v("type", type);
        v("default", defaultValue);
    }
};

// A state machine of frame sequences driven by parameters. Transitions are instant; the render
// system steps every active animator once a frame, after routines and before LateUpdate.
class Animator : public Component {
public:
    Animator();
    ~Animator() override;

    std::vector<AnimatorStateData> states;
    std::vector<AnimatorTransitionData> transitions;
    std::vector<AnimatorParameterData> parameters;
    std::string defaultState;  // "" = the first state
    float speed = 1;
    bool useUnscaledTime = false;
    void Fields(FieldVisitor& v) override;

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;

    // Jumps to a state at once; false when there is no such state.
    bool Play(std::string_view stateName, float normalizedTime = 0);
    const std::string& currentStateName() const;  // "" before the first step
    bool IsInState(std::string_view stateName) const { return currentStateName() == stateName; }
    float normalizedTime() const;
    bool HasState(std::string_view stateName) const { return FindState(stateName) >= 0; }

    void Step(float dt);  // called once per frame by the render system
    // Switched off, an animator stands where it was; switched on again it starts over from its
    // default state with its parameters at their defaults, so a flash shown again plays again.
    void OnEnable() override;
    void OnDisable() override { restart_ = true; }

private:
    int FindState(std::string_view name) const;
    void Enter(int state, float normalizedTime);
    void EnsureParameters();
    bool ConditionHolds(const AnimatorConditionData& c) const;
    bool TryTransitions();
    void FireEvents(float fromN, float toN, bool inclusiveStart);
    void ShowFrame();
    std::map<std::string, float, std::less<>> values_;
    bool paramsReady_ = false;
    int current_ = -1;
    float time_ = 0;
    bool fresh_ = false;  // entered since the last step: events at the start time still fire
    int shownFrame_ = -1;
    bool restart_ = false;  // switched off since it last ran
};

}  // namespace engine
