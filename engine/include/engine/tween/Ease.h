#pragma once

namespace engine {

// Ease curves: each maps progress 0..1 to 0..1 (back and elastic overshoot in between).
enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

// The curve at t (clamped to 0..1); exactly 0 at 0 and exactly 1 at 1 for every curve.
float EaseValue(Ease ease, float t);

}  // namespace engine
