#pragma once
#include <vector>

namespace engine {

class Renderer;
class Canvas;

// One step of drawing a frame: a world renderer, or a canvas with its graphics
// (Canvas::GraphicsInDrawOrder).
struct DrawEntry {
    Renderer* renderer = nullptr;
    Canvas* canvas = nullptr;
};

// Everything in the order a backend draws it: renderers and world canvases merged by sorting layer,
// then sorting order (renderers first on ties); then screen canvases by sorting order.
std::vector<DrawEntry> CollectDrawOrder();

}  // namespace engine
