#pragma once
#include <cstdint>

// How rectangles tell the layouts above them that they need to look again.
namespace engine {
class GameObject;
namespace layout {
// The layout group on go, if any, lays its children out again at the next pass.
void MarkGroupOn(GameObject* go);
// Counts changes of parents and of canvases switched on or off: what a layout could not reach
// under an enabled canvas is looked at again only when it changes.
uint64_t TopologyStamp();
void TopologyChanged();
}  // namespace layout
}  // namespace engine
