#pragma once
// Checks the backend's last frame against its committed picture in tests/sdl/golden.
#include <filesystem>
#include <string>

#include "engine/core/Math.h"
#include "engine/sdl/Backend.h"

namespace engine {
class Canvas;
}

// Saves the frame as <tempDir>/<name>.png and compares it with the golden picture of that name;
// CHAMBERS_UPDATE_GOLDEN=1 writes the golden picture instead and skips the test.
void CompareWithGolden(engine::sdl::Backend& backend, const std::string& name, const std::filesystem::path& tempDir);

// The stage every screenshot test shares: a main camera of orthographic size 3 over the colour,
// and a canvas scaled from 640 x 360.
void MakeScreenshotCamera(engine::Color background);
engine::Canvas* MakeScreenshotCanvas();
