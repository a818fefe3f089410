#include "Battle/Manager/LaneSpread.h"

#include <algorithm>

#include "Model/Life/StatusViews.h"
#include "Model/Life/EnemyBase.h"
#include "engine/render/Renderer.h"

namespace {
// A picture is one unit wide; a little more keeps two neighbours and their bars apart. A crowd on
// one spot spans at most kCrowdWidth units, its pictures shrinking to fit.
constexpr float kPitch = 1.05f;
constexpr float kCrowdWidth = 2.4f;
// Below this the bar's number no longer reads.
constexpr float kSmallestBar = 0.5f;
}  // namespace

namespace {
// A run of neighbouring pictures, xs[first] to xs[last], drawn about its middle at one pitch.
struct Run {
    size_t first, last;
    float middle = 0, pitch = 0, scale = 1;
    float Left() const { return middle - static_cast<float>(last - first) / 2 * pitch - scale / 2; }
    float Right() const { return middle + static_cast<float>(last - first) / 2 * pitch + scale / 2; }
};

Run Lay(const std::vector<float>& xs, size_t first, size_t last) {
    Run r{first, last};
    r.middle = (xs[first] + xs[last]) / 2;
    if (last == first) return r;
    const float count = static_cast<float>(last - first + 1), span = xs[last] - xs[first];
    // As far apart as the run already stands, else as far as its crowd allows.
    r.pitch = std::max(std::min(kPitch, kCrowdWidth / count), span / (count - 1));
    r.scale = std::min(1.f, r.pitch / kPitch);
    return r;
}
}  // namespace

std::vector<CrowdPlace> CrowdPlaces(const std::vector<float>& xs) {
    std::vector<Run> runs;
    for (size_t a = 0; a < xs.size();) {
        size_t b = a + 1;
        while (b < xs.size() && xs[b] - xs[b - 1] < kPitch) ++b;
        runs.push_back(Lay(xs, a, b - 1));
        a = b;
    }
    // A run spread out may now reach its neighbour: the two become one run.
    for (size_t i = 0; i + 1 < runs.size();) {
        if (runs[i].Right() > runs[i + 1].Left()) {
            runs[i] = Lay(xs, runs[i].first, runs[i + 1].last);
            runs.erase(runs.begin() + static_cast<std::ptrdiff_t>(i + 1));
            if (i > 0) --i;
        } else {
            ++i;
        }
    }
    std::vector<CrowdPlace> places(xs.size());
    for (const Run& r : runs)
        for (size_t i = r.first; i <= r.last; ++i) {
            const float at = r.middle + (static_cast<float>(i - r.first) - static_cast<float>(r.last - r.first) / 2) * r.pitch;
            places[i] = {r.last == r.first ? 0.f : at - xs[i], r.scale};
        }
    return places;
}

void SpreadCrowds(const std::vector<engine::Ref<EnemyBase>>& enemies) {
    std::vector<EnemyBase*> shown;
    for (const auto& e : enemies)
        if (e && e->Render && !e->IsDead) shown.push_back(e.get());
    // Left to right; enemies on one spot keep the list's order.
    std::stable_sort(shown.begin(), shown.end(), [](EnemyBase* a, EnemyBase* b) {
        return a->transform()->position().x < b->transform()->position().x;
    });
    std::vector<float> xs;
    for (EnemyBase* e : shown) xs.push_back(e->transform()->position().x);
    const std::vector<CrowdPlace> places = CrowdPlaces(xs);
    for (size_t i = 0; i < shown.size(); ++i) {
        engine::Material& look = shown[i]->Render->material;
        if (look.GetFloat("_DrawOffsetX", 0) != places[i].dx) look.SetFloat("_DrawOffsetX", places[i].dx);
        if (look.GetFloat("_DrawScale", 1) != places[i].scale) look.SetFloat("_DrawScale", places[i].scale);
        if (EnemyStatusScript* bar = shown[i]->Status.get())
            bar->SetDrawOffset(places[i].dx, std::max(places[i].scale, kSmallestBar));
    }
}
