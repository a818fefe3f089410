/*
 * Merges the sorted renderers and sorted canvases into one list, first drawn first, where each
 * entry holds either a renderer or a canvas.
 */
#include "engine/ui/DrawOrder.h"

#include <tuple>

#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"

namespace engine {

std::vector<DrawEntry> CollectDrawOrder() {
    std::vector<Renderer*> renderers = Renderer::AllInDrawOrder();
    std::vector<Canvas*> canvases = Canvas::AllInDrawOrder();
    std::vector<DrawEntry> out;
    out.reserve(renderers.size() + canvases.size());
    size_t r = 0, c = 0;
    auto rKey = [](const Renderer* x) { return std::make_pair(x->sortingLayerIndex(), x->sortingOrder); };
    auto cKey = [](const Canvas* x) { return std::make_pair(SortingLayers::IndexOf(x->sortingLayerName), x->sortingOrder); };
    // World canvases come first in canvas order and are sorted like renderers.
    while (r < renderers.size() || (c < canvases.size() && !canvases[c]->isScreenSpace())) {
        // The strict comparison puts the renderer first on equal layer and order, so the canvas is
        // drawn over it.
        bool takeCanvas = c < canvases.size() && !canvases[c]->isScreenSpace() &&
                          (r >= renderers.size() || cKey(canvases[c]) < rKey(renderers[r]));
        if (takeCanvas) out.push_back({nullptr, canvases[c++]});
        else out.push_back({renderers[r++], nullptr});
    }
    // What remains is screen canvases, which AllInDrawOrder puts last; they follow every renderer.
    for (; c < canvases.size(); ++c) out.push_back({nullptr, canvases[c]});
    return out;
}

}  // namespace engine
