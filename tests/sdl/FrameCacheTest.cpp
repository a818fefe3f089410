#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/sdl/Backend.h"
#include "support/BattleScene.h"

namespace {
class FrameCacheTest : public BattleSceneTest {};

std::vector<uint32_t> Pixels(const engine::sdl::Backend& backend) {
    std::vector<uint32_t> out;
    out.reserve(static_cast<size_t>(backend.width() * backend.height()));
    for (int y = 0; y < backend.height(); ++y)
        for (int x = 0; x < backend.width(); ++x) out.push_back(backend.PixelAt(x, y));
    return out;
}

// The largest difference of one colour channel between two pictures.
int LargestDifference(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    int most = 0;
    for (size_t i = 0; i < a.size(); ++i)
        for (int shift : {0, 8, 16})
            most = std::max(most, std::abs(static_cast<int>((a[i] >> shift) & 0xFF) - static_cast<int>((b[i] >> shift) & 0xFF)));
    return most;
}

std::vector<uint32_t> Draw(engine::sdl::Backend& backend, bool frames, bool lights) {
    backend.SetFrameCache(frames, lights);
    backend.DrawFrame();
    backend.Present();
    return Pixels(backend);
}
}  // namespace

// While the battle opens and plays (the camera settles, the characters walk in, the HUD grows, the
// lamps glow) the kept backdrop is drawn anew, grown and reused: a frame that starts from it is
// the frame drawn whole, pixel for pixel; lights added from their textures stay within three levels
// of the fans drawn directly.
TEST_F(FrameCacheTest, AFrameDrawnFromTheKeptBackdropIsTheFrameDrawnWhole) {
    engine::sdl::Backend backend;
    std::string err;
    ASSERT_TRUE(backend.OpenOffscreen(320, 180, &err)) << err;
    OpenBattle();
    int reused = 0, lightsOff = 0;
    for (int frame = 0; frame < 60; ++frame) {
        app().RunFrames(frame < 20 ? 1 : 7);
        const std::vector<uint32_t> kept = Draw(backend, true, true);
        if (backend.LastFrameCachedCommands() > 0) ++reused;
        ASSERT_EQ(LargestDifference(kept, Draw(backend, false, true)), 0) << "frame " << frame;
        lightsOff = std::max(lightsOff, LargestDifference(kept, Draw(backend, false, false)));
    }
    EXPECT_GT(reused, 30) << "most frames start from the kept texture";
    EXPECT_LE(lightsOff, 3) << "where two lamps overlap, each rounds once";
}
