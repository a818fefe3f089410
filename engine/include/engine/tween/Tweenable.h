#pragma once
#include "engine/core/Math.h"

namespace engine {

// What a class implements to be tweened by Tween::Alpha, Tween::AlphaTree, Tween::Color and
// Tween::Intensity (sprite renderers, UI graphics, canvas groups, lights). When the implementing class
// is an engine Object (a Component), the tween follows its life: a destroyed graphic ends the tween.
// Anything else can be tweened through Tween::Property with a getter and a setter.
class ITweenAlpha {
public:
    virtual ~ITweenAlpha() = default;
    virtual float GetAlpha() const = 0;
    virtual void SetAlpha(float alpha) = 0;
    // A group's alpha multiplies its graphics' own; fading a whole tree leaves groups alone.
    virtual bool IsGroupAlpha() const { return false; }
};
class ITweenColor {
public:
    virtual ~ITweenColor() = default;
    virtual Color GetColor() const = 0;
    virtual void SetColor(Color color) = 0;
};
class ITweenIntensity {
public:
    virtual ~ITweenIntensity() = default;
    virtual float GetIntensity() const = 0;
    virtual void SetIntensity(float intensity) = 0;
};

}  // namespace engine
