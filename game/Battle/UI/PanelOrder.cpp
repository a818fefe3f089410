/*
 * Raises an opening panel's root screen canvas one step above the highest competing one, and hides
 * a shut panel before its delayed destruction.
 */
#include "Battle/UI/PanelOrder.h"

#include <algorithm>

#include "engine/ui/Canvas.h"

namespace {
// Canvases from this order up belong to the back object (scene cover, keyword tooltips).
constexpr int kPanelCeiling = 10000;
}  // namespace

void OverOpenPanels(engine::Component* panel) {
    auto* own = panel ? panel->GetComponent<engine::Canvas>() : nullptr;
    if (!own || own->sortingCanvas() != own || !own->isScreenSpace()) return;
    int top = own->sortingOrder;
    for (engine::Canvas* other : engine::Canvas::AllInDrawOrder()) {
        if (other == own || !other->isScreenSpace() || other->sortingOrder >= kPanelCeiling) continue;
        if (other->gameObject()->IsDestroyPending() || other->transform()->IsChildOf(own->transform())) continue;
        top = std::max(top, other->sortingOrder + 1);
    }
    // With its own order at 5 and others at 3 and 7, the panel gets 8. The cap of 9999 keeps it
    // under the back object's canvases.
    own->sortingOrder = std::min(top, kPanelCeiling - 1);
}

void PutAwayPanel(engine::GameObject* panel, float delay) {
    if (!panel) return;
    panel->SetActive(false);
    engine::Destroy(panel, delay);
}
