/*
 * Runs the battle backdrop: sky and light by time of day, lamps, the door, swaying trees and
 * parallax layers. BattlegroundManager drives the other pieces, sending gusts to each TreeScript
 * and camera shifts to each MoveManager. Most changes are tweens or routines that finish later, so
 * their callbacks hold a Ref and test it before touching the object. Awake must have set the
 * starting state before ChangeTime or SwitchLamp is called.
 */
#include "Background/BattlegroundManager.h"

#include "Common/GameRandom.h"
#include "Common/Global.h"
#include "Core/GameObjectAudioHelper.h"
#include "engine/audio/Audio.h"
#include "engine/core/Fields.h"
#include "engine/core/Registry.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tween.h"

ENGINE_REGISTER_COMPONENT(SkyScript);
ENGINE_REGISTER_COMPONENT(TreeScript);
ENGINE_REGISTER_COMPONENT(MoveManager);
ENGINE_REGISTER_COMPONENT(BattlegroundManager);

namespace {
// Brightness of the entries in lamps when lit; those in houseLamps go up to 2 instead.
constexpr float kLampIntensity = 0.6f;

// Accepts null, so the lists may have empty entries.
void ShowLight(engine::Light2D* light, bool shown, float intensity) {
    if (!light) return;
    light->gameObject()->SetActive(shown);
    light->intensity = intensity;
}
}  // namespace

// ---- trees ------------------------------------------------------------------------------------

void TreeScript::Fields(engine::FieldVisitor& v) { v("windTarget", windTarget); }

void TreeScript::Awake() {
    // The rest position that PlayWind measures from, taken before a gust has moved the target.
    if (windTarget) originTargetPos = windTarget->transform()->localPosition();
    if (engine::GameObject* leaves = Global::Pre_LeavePS()) {
        engine::GameObject* made = engine::Instantiate(leaves, transform());
        leavePS = made ? made->GetComponent<engine::ParticleSystem>() : nullptr;
        // The leaves stay still until a gust plays them. With no prefab the tree sways without
        // leaves.
        if (leavePS) leavePS->Stop(true, true);
    }
}

// Pushes the target to one side, holds it, lets it swing slightly past its rest position and
// brings it back. All goals are computed from originTargetPos and not from the present position,
// so a gust that interrupts another does not make the tree drift.
void TreeScript::PlayWind(const Wind& wind) {
    if (!windTarget) return;
    if (isWind) {
        // A gust no stronger than the one playing leaves it be.
        if (hasWind && wind.Strength <= currentWind.Strength) return;
        engine::Tween::CancelTarget(windTarget->transform());
        if (leavePS) leavePS->Stop();
    }
    currentWind = wind;
    hasWind = true;
    isWind = true;
    // The push itself takes one second of the gust, so a Time of 1.5 leaves a hold of 0.5, and 1
    // or less leaves none.
    const float stay = wind.Time > 1 ? wind.Time - 1 : 0;
    engine::Random& rnd = GameRandom::Cosmetic();
    float offset = static_cast<float>(wind.Strength) * 0.1f * (1 + rnd.Range(-0.1f, 0.1f));
    // Direction 0 blows towards negative x. Strength 1 then pushes by 0.09 to 0.11 to that side,
    // and the rebound lands 0.1 on the other.
    if (wind.Direction == 0) offset = -offset;
    const float originX = originTargetPos.x;
    const float rebound = wind.Direction == 0 ? originX + 0.1f : originX - 0.1f;
    engine::Ref<engine::GameObject> target = windTarget;
    engine::Ref<TreeScript> self(this);
    engine::Tween::MoveLocalX(target.get(), originX + offset, 1)
        .SetEase(engine::Ease::OutBack)
        .OnComplete([self, target, stay, rebound, originX] {
            if (self) {
                self->isWind = false;
                self->hasWind = false;
            }
            if (!target) return;
            engine::Tween::MoveLocalX(target.get(), rebound, 0.7f)
                .SetDelay(stay)
                .SetEase(engine::Ease::InOutQuad)
                .OnComplete([target, originX] {
                    if (target) engine::Tween::MoveLocalX(target.get(), originX, 0.3f);
                });
        });
    if (leavePS) {
        // A gust with Time 1.5 and Strength 1 sets a duration of 1.2 and a rate of 13.
        leavePS->duration = wind.Time * 0.8f;
        leavePS->startLifetime = rnd.Range(wind.Strength * 0.2f, wind.Strength * 0.3f);
        leavePS->rateOverTime = static_cast<float>(wind.Strength) * 5 + 8;
        leavePS->loop = false;
        leavePS->Play();
    }
}

engine::Routine TreeScript::finishWind(float seconds) {
    co_await engine::Seconds(seconds);
    isWind = false;
}

// ---- parallax layers ----------------------------------------------------------------------------

void MoveManager::Fields(engine::FieldVisitor& v) { v("moveRate", moveRate); }

void MoveManager::Awake() { OriginPos = transform()->position(); }

// The shift is scaled by moveRate, which makes layers slide at different speeds: a range of 10 at
// rate 0.5 moves by 5. It counts from where the layer is now, so successive moves add up.
void MoveManager::Move(engine::Vector3 range, float seconds) {
    engine::Tween::Move(this, transform()->position() + range * moveRate, seconds);
}

// ---- the backdrop -------------------------------------------------------------------------------

void BattlegroundManager::Fields(engine::FieldVisitor& v) {
    v("MaskInteraction", MaskInteraction);
    v("doorAnim", doorAnim);
    v("openDoorClip", openDoorClip);
    v("closeDoorClip", closeDoorClip);
    v("trees", trees);
    v("skyList", skyList);
    v("nightShadow", nightShadow);
    v("dawnColor", dawnColor);
    v("dayColor", dayColor);
    v("duskColor", duskColor);
    v("nightColor", nightColor);
    v("waterPss", waterPss);
    v("moveObjs", moveObjs);
    v("needGlobalLight", needGlobalLight);
    v("globalLight", globalLight);
    v("dawnLight", dawnLight);
    v("dayLight", dayLight);
    v("duskLight", duskLight);
    v("nightLight", nightLight);
    v("lamps", lamps);
    v("houseLamps", houseLamps);
    v("PlayerInitXPos", PlayerInitXPos);
    v("PlayerStartXPos", PlayerStartXPos);
    v("EnemyStartXPos", EnemyStartXPos);
}

engine::Random& BattlegroundManager::cosmetic() { return GameRandom::Cosmetic(); }

void BattlegroundManager::Awake() {
    // Awake, not Start: the battle turns the time right after it makes the backdrop.
    if (doorAnim) PlayerInitXPos = doorAnim->transform()->position().x;
    CurrentDayTime = DayTime::Dawn;
    // Set directly and not through ChangeTime, which returns early when the time asked for is
    // already the current one.
    setSkyAt(DayTime::Dawn);
    if (nightShadow) nightShadow->color.a = 0;
    if (needGlobalLight && globalLight) {
        globalLight->color = dayLight;
        globalLight->intensity = 1;
    }
    setGlobalLight(DayTime::Dawn, 0);
    for (auto& lamp : lamps) ShowLight(lamp.get(), false, 0);
    for (auto& lamp : houseLamps) ShowLight(lamp.get(), false, 0);
    for (engine::SpriteRenderer* r : gameObject()->GetComponentsInChildren<engine::SpriteRenderer>(true))
        r->maskInteraction = MaskInteraction;
}

void BattlegroundManager::Start() {
    runRandomWind = true;
    // A backdrop without trees needs no wind routine.
    if (!trees.empty()) engine::StartRoutine(this, windLoop());
}

// Dawn and None both end in the default branch. The reference points at a member list, so it lives
// as long as this component.
const std::vector<engine::Color>& BattlegroundManager::getColorByDayTime(DayTime dayTime) const {
    switch (dayTime) {
        case DayTime::Day: return dayColor;
        case DayTime::Dusk: return duskColor;
        case DayTime::Night: return nightColor;
        default: return dawnColor;
    }
}

void BattlegroundManager::setSkyAt(DayTime dayTime) {
    const auto& colours = getColorByDayTime(dayTime);
    // Stops at the shorter list; sky layers beyond the colours keep what they have.
    for (size_t i = 0; i < skyList.size() && i < colours.size(); ++i)
        if (skyList[i]) skyList[i]->color = colours[i];
}

// Fades sky, shadow and light to another time of day. A call made while a change is running is
// dropped, not queued, so a caller that needs the new time must ask again later.
void BattlegroundManager::ChangeTime(DayTime dayTime, float seconds) {
    if (isChangingTime) return;
    // With no time set yet there is nothing to fade from, so the sky jumps straight to its
    // colours.
    if (CurrentDayTime == DayTime::None) {
        CurrentDayTime = dayTime;
        setSkyAt(dayTime);
        return;
    }
    if (dayTime == CurrentDayTime) return;
    const bool toNight = dayTime == DayTime::Night, fromNight = CurrentDayTime == DayTime::Night;
    // The shadow and the water differ only between night and the rest, so a change from dawn to
    // day leaves them alone. The water switches at once, while the shadow fades.
    if (toNight || fromNight) {
        if (nightShadow) engine::Tween::Alpha(nightShadow.get(), toNight ? 1.f : 0.f, seconds);
        for (auto& water : waterPss)
            if (water) water->startColor = {1, 1, 1, toNight ? 0.4f : 1.f};
    }
    CurrentDayTime = dayTime;
    const auto& colours = getColorByDayTime(dayTime);
    engine::Ref<BattlegroundManager> self(this);
    bool tweening = false;
    for (size_t i = 0; i < skyList.size() && i < colours.size(); ++i) {
        if (!skyList[i]) continue;
        tweening = true;
        // All sky tweens have the same length and clear the same flag, so the first one to finish
        // ends the change.
        engine::Tween::Color(skyList[i].get(), colours[i], seconds).OnComplete([self] {
            if (self) self->isChangingTime = false;
        });
    }
    // With no sky to tween nothing would ever end the change.
    isChangingTime = tweening;
    setGlobalLight(dayTime, seconds);
}

// Does nothing unless the backdrop asks for a global light and has one. Colour and intensity run
// as two tweens of equal length.
void BattlegroundManager::setGlobalLight(DayTime dayTime, float seconds) {
    if (!needGlobalLight || !globalLight) return;
    engine::Color colour;
    float intensity = 1.2f;
    switch (dayTime) {
        case DayTime::Dawn: colour = dawnLight, intensity = 1.1f; break;
        case DayTime::Day: colour = dayLight; break;
        case DayTime::Dusk: colour = duskLight, intensity = 1.1f; break;
        case DayTime::Night: colour = nightLight; break;
        default:
            globalLight->color = dayLight;
            globalLight->intensity = 1.2f;
            return;
    }
    engine::Ref<BattlegroundManager> self(this);
    // Starts from the colour stored when the last such tween completed, not from what the light
    // shows now. The stored value is therefore updated in OnComplete, and the intensity below
    // works the same way.
    engine::Tween::Color(globalLight.get(), colour, seconds).From(currentLightColor).OnComplete([self, colour] {
        if (self) self->currentLightColor = colour;
    });
    engine::Tween::Intensity(globalLight.get(), intensity, seconds)
        .From(currentLightIntensity)
        .OnComplete([self, intensity] {
            if (self) self->currentLightIntensity = intensity;
        });
}

// Turns all lamps on or off after a delay. House lamps fade over 0.3 seconds, while the others go
// straight to their fixed brightness.
void BattlegroundManager::SwitchLamp(bool on, float delay) {
    engine::Ref<BattlegroundManager> self(this);
    if (!on) {
        engine::Tween::Value(this, 1.f, 0.f, 0.3f, [self](float value) {
            if (!self) return;
            // These lamps hold their brightness during the fade and go dark together with the
            // house lamps when it completes.
            for (auto& lamp : self->lamps)
                if (lamp) lamp->intensity = kLampIntensity;
            for (auto& lamp : self->houseLamps)
                if (lamp) lamp->intensity = value * 2;
        })
            .SetDelay(delay)
            .OnComplete([self] {
                if (!self) return;
                // Deactivating waits for the end of the tween, or the house lamps would vanish
                // before their fade could be seen.
                for (auto& lamp : self->lamps) ShowLight(lamp.get(), false, 0);
                for (auto& lamp : self->houseLamps) ShowLight(lamp.get(), false, 0);
            });
        return;
    }
    engine::Random& rnd = cosmetic();
    const int drawn = rnd.Range(0, 10);
    // Two chances in ten that lamp 0 or 1 flickers as it comes on.
    const int flicker = drawn < 2 && drawn < static_cast<int>(lamps.size()) && lamps[drawn] ? drawn : -1;
    if (flicker >= 0) {
        engine::Ref<engine::Light2D> lamp = lamps[flicker];
        // Active but at zero intensity, so the lamp is ready yet gives no light until the flicker
        // tween raises it.
        ShowLight(lamp.get(), true, 0);
        const float hold = rnd.Range(0.7f, 1.2f);
        engine::Tween::Value(this, 0.f, 1.f, rnd.Range(0.05f, 0.1f), [lamp](float value) {
            if (lamp) lamp->intensity = value;
        })
            .SetLoops(4, engine::LoopType::PingPong)
            .SetDelay(delay + rnd.Range(0.f, 0.25f))
            .OnComplete([self, lamp, hold] {
                if (!self) return;
                // The callback ignores the tween's value and sets the fixed brightness at each
                // step, ending the flicker on a steady light.
                engine::Tween::Value(self.get(), 0.f, 1.f, hold, [lamp](float) {
                    if (lamp) lamp->intensity = kLampIntensity;
                });
            });
    }
    engine::Tween::Value(this, 0.f, 1.f, 0.3f, [self, flicker](float value) {
        if (!self) return;
        for (size_t i = 0; i < self->lamps.size(); ++i)
            if (static_cast<int>(i) != flicker && self->lamps[i]) self->lamps[i]->intensity = kLampIntensity;
        for (auto& lamp : self->houseLamps)
            if (lamp) lamp->intensity = value * 2;
    })
        .SetDelay(delay)
        .OnStart([self, flicker] {
            if (!self) return;
            for (size_t i = 0; i < self->lamps.size(); ++i)
                if (static_cast<int>(i) != flicker) ShowLight(self->lamps[i].get(), true, 0);
            for (auto& lamp : self->houseLamps) ShowLight(lamp.get(), true, 0);
        });
}

// Triggers the door animation and its opening sound, then plays the closing sound 1.2 seconds
// later. The door and both clips are optional and are tested separately.
void BattlegroundManager::OpenDoor() {
    if (doorAnim) doorAnim->SetTrigger("Open");
    if (openDoorClip) GameObjectAudioHelper::PlayClipOneShot(this, openDoorClip);
    engine::Ref<BattlegroundManager> self(this);
    engine::StartRoutine(this, [self]() -> engine::Routine {
        co_await engine::Seconds(1.2);
        // The backdrop may be gone after the wait, so self is tested before its clip is read.
        if (self && self->closeDoorClip) GameObjectAudioHelper::PlayClipOneShot(self.get(), self->closeDoorClip);
    });
}

// The camera goes to a fixed position, but the layers shift by a fixed distance from wherever they
// are. A second call would leave the camera in place and move the layers again, so call it once
// per backdrop.
void BattlegroundManager::ReadyBattleScene(float seconds) {
    if (engine::Camera* camera = engine::Camera::main())
        engine::Tween::Move(camera, Global::BattleCameraPos, seconds);
    Move(Global::BattleCameraPos - Global::OriginCameraPos, seconds);
}

void BattlegroundManager::Move(engine::Vector3 range, float seconds) {
    for (auto& layer : moveObjs)
        if (layer) layer->Move(range, seconds);
}

// Sends a gust through all the trees every 30 to 60 seconds, starting with a wait. The flag is
// read once per round, so clearing it during a wait still lets one last gust through.
engine::Routine BattlegroundManager::windLoop() {
    while (runRandomWind) {
        engine::Random& rnd = cosmetic();
        co_await engine::Seconds(rnd.Range(30, 60));
        Wind gust;
        gust.Strength = cosmetic().Range(1, 2);
        gust.Direction = cosmetic().Range(0, 2);
        gust.Time = cosmetic().Range(0.8f, 1.5f);
        for (auto& tree : trees) {
            if (!tree) continue;
            engine::Ref<TreeScript> target = tree;
            // All trees get the same gust, but each starts up to 0.3 seconds late so that they
            // don't sway in step.
            const float wait = cosmetic().Range(0.f, 0.3f);
            // Each tree waits in a routine of its own, so the delays overlap and don't hold up the
            // loop.
            engine::StartRoutine(this, [target, gust, wait]() -> engine::Routine {
                co_await engine::Seconds(wait);
                if (target) target->PlayWind(gust);
            });
        }
    }
}
