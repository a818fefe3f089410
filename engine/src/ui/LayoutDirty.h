#pragma once
// How rectangles tell the layouts above them that they need to look again.
namespace engine {
class GameObject;
namespace layout {
// The layout group on go, if any, lays its children out again at the next pass.
void MarkGroupOn(GameObject* go);
}  // namespace layout
}  // namespace engine
