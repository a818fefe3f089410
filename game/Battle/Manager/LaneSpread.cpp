#include "Battle/Manager/LaneSpread.h"

#include <algorithm>
#include <map>

#include "Life/StatusViews.h"
#include "Model/Life/EnemyBase.h"
#include "engine/render/Renderer.h"

float SpreadOffset(int index, int count) {
    if (count <= 1) return 0;
    const float step = std::min(0.34f, 1.0f / static_cast<float>(count));
    return (static_cast<float>(index) - static_cast<float>(count - 1) / 2.f) * step;
}

void SpreadSharedCells(const std::vector<engine::Ref<EnemyBase>>& enemies) {
    std::map<int, std::vector<EnemyBase*>> byCell;
    for (const auto& e : enemies)
        if (e && e->Render && !e->IsDead) byCell[e->CurrentGrid.GridIndex].push_back(e.get());
    for (auto& [cell, list] : byCell) {
        const int n = static_cast<int>(list.size());
        for (int i = 0; i < n; ++i) {
            const float dx = SpreadOffset(i, n);
            engine::Material& look = list[static_cast<size_t>(i)]->Render->material;
            if (look.GetFloat("_DrawOffsetX", 0) != dx) look.SetFloat("_DrawOffsetX", dx);
            if (EnemyStatusScript* bar = list[static_cast<size_t>(i)]->Status.get()) bar->SetDrawOffset(dx);
        }
    }
}
