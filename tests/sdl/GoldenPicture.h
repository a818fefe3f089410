#pragma once
// Checks the backend's last frame against its committed picture in tests/sdl/golden.
#include <filesystem>
#include <string>

#include "engine/sdl/Backend.h"

// Saves the frame as <tempDir>/<name>.png and compares it with the golden picture of that name;
// CHAMBERS_UPDATE_GOLDEN=1 writes the golden picture instead and skips the test.
void CompareWithGolden(engine::sdl::Backend& backend, const std::string& name, const std::filesystem::path& tempDir);
