#pragma once
#include "engine/core/App.h"
#include "engine/core/Math.h"
#include "engine/services/Random.h"

namespace engine {

// Keeps the screen state and steps animation, particles and trails once a frame (after routines,
// before LateUpdate) in creation order, so seeded runs repeat.
class RenderSystem : public System {
public:
    void AfterRoutines() override;

    int screenWidth = 1280;
    int screenHeight = 720;
    bool fullScreen = false;
    bool hasSafeArea = false;
    Rect safeArea;
    // Particles draw from their own generator so effects never shift the game's random sequence.
    Random particleRandom{0x5061727469636c65ull};

    static RenderSystem& Get();
};

}  // namespace engine
