/*
 * Maps layer names to the numbers 0 to 31 and back through one shared table, which starts with a
 * few fixed names.
 */
#include "engine/core/Layers.h"

#include <array>

namespace engine::Layers {

namespace {
std::array<std::string, 32>& Names() {
    static std::array<std::string, 32> n = [] {
        std::array<std::string, 32> a;
        a[0] = "Default";
        a[1] = "TransparentFX";
        a[2] = "Ignore Raycast";
        a[4] = "Water";
        a[5] = "UI";
        return a;
    }();
    return n;
}
}  // namespace

// An unknown name claims the first free slot from 8 up; -1 means none is left.
int NameToLayer(std::string_view name) {
    auto& n = Names();
    for (int i = 0; i < 32; ++i)
        if (n[i] == name) return i;
    for (int i = 8; i < 32; ++i)
        if (n[i].empty()) { n[i] = std::string(name); return i; }
    return -1;
}

std::string LayerToName(int layer) { return layer >= 0 && layer < 32 ? Names()[layer] : std::string(); }

}  // namespace engine::Layers
