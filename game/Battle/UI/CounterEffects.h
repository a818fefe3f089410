#pragma once
// The HUD's counters and the small effects that tell the player a resource was gained or used:
// the exchange indicators, the float-ups over the buttons, the orbs that fly to the player, and the
// skill frame animations on the buttons. None of them changes a resource.
#include <functional>
#include <string>
#include <vector>

#include "Battle/Manager/BattleHud.h"
#include "engine/core/GameObject.h"
#include "engine/time/Routine.h"

class BattleManager;
namespace engine {
class Animator;
class Image;
class Light2D;
class Random;
}  // namespace engine

// The cosmetic draws of the HUD's effects: the battle's cosmetic stream, or the shared one without a battle.
engine::Random& HudRandom(BattleManager* battle);

// Shows or hides a part of a widget: one on a child object with its object, one on the widget's own
// object by switching it, so the widget's routines keep running.
void ShowPart(const engine::Component* owner, engine::Component* part, bool shown);

// A UI object made from a template takes its template's place first, so code may then move it.
void SettleRect(const engine::Component* widget);

// One exchange-energy indicator: empty, half at val0, full at val1.
class BulletChangeShowScript : public ExchangeEnergyView {
public:
    static constexpr float kGainSeconds = 0.9f;
    static constexpr float kUseSeconds = 0.5f;

    int val0 = 1, val1 = 2;
    engine::Ref<engine::Image> render;
    std::string icon0 = "Hud/Exchange/Empty", icon05 = "Hud/Exchange/Half", icon1 = "Hud/Exchange/Full";
    engine::Ref<engine::Image> useRender;
    engine::Ref<engine::Animator> getAnim;
    bool check0 = false, check1 = false;

    void Fields(engine::FieldVisitor& v) override;
    void Init(int value) override;
    void AddValue(int value) override;
    void UseValue(int value) override;
    // The gain animation is playing.
    bool Gaining() const;

private:
    void setPicture(const std::string& sprite);
    void playGain();
    engine::Routine gainOff();
    int gainRun_ = 0;
};

// A picture that floats up over a HUD button and fades.
class FloatUpEffect : public engine::Component {
public:
    engine::Ref<engine::Image> render;
    void Fields(engine::FieldVisitor& v) override;

protected:
    // The template position jittered by up to +-10 on x and +-5 on y.
    engine::Vector3 jittered(engine::Random& random) const;
    void fadeAndGo(float delay, float seconds, float destroyAfter);
};

class AddDeleteEffectScript : public FloatUpEffect {
public:
    float aimY = 5;  // the height the rise aims at
    void Init(engine::Random& random);
};

class AddExchangeEffectScript : public FloatUpEffect {
public:
    void Init(engine::Random& random);
};

class AddSmithEffectScript : public FloatUpEffect {
public:
    float riseSeconds = 1;
    void Init(engine::Random& random);
};

// An orb that flies from where a resource was won to the player, then runs its finish.
class FlyOrbEffect : public engine::Component {
public:
    static constexpr float kFlightSeconds = 1;
    std::function<void()> Finish;
    // When the orb lands: the seconds after Init, known once Init has run.
    float ArriveAfter = 0;

    void Init(BattleManager* battle, engine::Vector3 target, engine::Vector3 source, std::function<void()> finish);

protected:
    virtual void onArrive() {}
    engine::Routine land();
    engine::Ref<BattleManager> battle_;
};

class DeleteEffectScript : public FlyOrbEffect {
public:
    engine::Ref<engine::Light2D> light;
    void Fields(engine::FieldVisitor& v) override;

protected:
    void onArrive() override;
};

class ExchangeFlyEffectScript : public FlyOrbEffect {};

// A frame animation placed once on a HUD button; a run during a run, or without frames, does nothing.
class ButtonSkillEffect : public engine::Component {
public:
    static constexpr float kFrameSeconds = 0.08f;
    engine::Ref<engine::Image> render;
    std::vector<std::string> sprites;
    bool running = false;

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void Init(std::vector<std::string> frames) { sprites = std::move(frames); }
    void Run();

private:
    engine::Routine play();
};

class ShotSkillEffectScript : public ButtonSkillEffect {};
class BlacksmithSkillEffectScript : public ButtonSkillEffect {};

// A frame animation made for one use: the skin's frames, else the template's own, then it goes.
class OneShotSkillEffect : public engine::Component {
public:
    engine::Ref<engine::Image> render;
    std::vector<std::string> sprites;
    std::vector<std::string> showSprites;
    std::function<void()> FinishAction;

    void Fields(engine::FieldVisitor& v) override;
    void Init(const std::vector<std::string>& skinFrames, std::function<void()> finish);

private:
    engine::Routine play();
};

class DeleteSkillEffectScript : public OneShotSkillEffect {};
class ExchangeSkillEffectScript : public OneShotSkillEffect {};
