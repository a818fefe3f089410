#pragma once
#include <string>
#include <string_view>

namespace engine::Layers {
// Named layers 0..31; a new name takes the next free index.
int NameToLayer(std::string_view name);
std::string LayerToName(int layer);
inline constexpr int Default = 0;
}  // namespace engine::Layers
