#pragma once
#include <cstdint>

namespace engine {

// The frame clock. Scaled time stops at time scale 0; unscaled time always runs.
struct Time {
    static float time();
    static double timeAsDouble();
    static float deltaTime();
    static float unscaledTime();
    static double unscaledTimeAsDouble();
    static float unscaledDeltaTime();
    static float timeScale();
    static void SetTimeScale(float scale);  // negative values are taken as 0
    static int64_t frameCount();
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
    static float realtimeSinceStartup();
    // The longest frame the clock counts: a stall beyond it is cut short for every system.
    static double maximumDeltaTime();
};

}  // namespace engine
