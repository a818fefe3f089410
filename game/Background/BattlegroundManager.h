#pragma once
// The scenery behind the lane: sky sprites coloured by the time of day, the global light, the night
// shadow, water particles, lamps, the door, trees swaying in gusts and parallax layers that follow
// the camera. Every random draw is cosmetic.
#include <vector>

#include "Common/Enums.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/render/Renderer.h"
#include "engine/time/Routine.h"

namespace engine {
class Animator;
class AudioClip;
class ParticleSystem;
class Random;
}  // namespace engine

// One gust of wind.
struct Wind {
    int Strength = 1;
    int Direction = 0;  // 0 sways left, 1 right
    float Time = 1;     // seconds
};

// A marker on the sky object; it does nothing.
class SkyScript : public engine::Component {};

// One tree: its crown sways in a gust and sheds leaves.
class TreeScript : public engine::Component {
public:
    engine::Ref<engine::GameObject> windTarget;
    engine::Vector3 originTargetPos;
    engine::Ref<engine::ParticleSystem> leavePS;
    bool isWind = false;
    bool hasWind = false;  // currentWind holds the playing gust
    Wind currentWind;

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void PlayWind(const Wind& wind);
    engine::Routine finishWind(float seconds);
};

// One parallax layer: it moves moveRate units for each unit the camera moves.
class MoveManager : public engine::Component {
public:
    float moveRate = 1;
    engine::Vector3 OriginPos;

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void Move(engine::Vector3 range, float seconds);
};

class BattlegroundManager : public engine::Component {
public:
    // ---- set by code
    DayTime CurrentDayTime = DayTime::None;
    bool isChangingTime = false;
    bool runRandomWind = false;
    engine::Color currentLightColor{1, 1, 1, 1};
    float currentLightIntensity = 1;

    // ---- template
    engine::SpriteMaskInteraction MaskInteraction = engine::SpriteMaskInteraction::None;
    engine::Ref<engine::Animator> doorAnim;
    engine::AudioClip* openDoorClip = nullptr;
    engine::AudioClip* closeDoorClip = nullptr;
    std::vector<engine::Ref<TreeScript>> trees;
    std::vector<engine::Ref<engine::SpriteRenderer>> skyList;
    engine::Ref<engine::SpriteRenderer> nightShadow;
    // Entry i is the colour of skyList[i] at that time of day.
    std::vector<engine::Color> dawnColor, dayColor, duskColor, nightColor;
    std::vector<engine::Ref<engine::ParticleSystem>> waterPss;
    std::vector<engine::Ref<MoveManager>> moveObjs;
    bool needGlobalLight = false;
    engine::Ref<engine::Light2D> globalLight;
    engine::Color dawnLight{1, 1, 1, 1}, dayLight{1, 1, 1, 1}, duskLight{1, 1, 1, 1}, nightLight{1, 1, 1, 1};
    std::vector<engine::Ref<engine::Light2D>> lamps, houseLamps;
    // Where a new run's character steps out (the door's x once there is a door), where it stands
    // in battle, and the enemy side.
    float PlayerInitXPos = -3;
    float PlayerStartXPos = -0.4f;
    float EnemyStartXPos = 13.68f;

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;

    void ChangeTime(DayTime dayTime, float seconds);
    void SwitchLamp(bool on, float delay);
    void OpenDoor();
    void ReadyBattleScene(float seconds);
    void Move(engine::Vector3 range, float seconds);
    // The sky colours of a time of day; Dawn and any other value give the dawn list.
    const std::vector<engine::Color>& getColorByDayTime(DayTime dayTime) const;

private:
    void setGlobalLight(DayTime dayTime, float seconds);
    void setSkyAt(DayTime dayTime);
    engine::Routine windLoop();
    static engine::Random& cosmetic();
};
