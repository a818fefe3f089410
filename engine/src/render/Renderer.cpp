/*
 * Holds what decides how things are drawn: materials as named float lists, sorting layers as one
 * shared bottom-to-top name list, and the components for sprites, masks, lights, trails and lines.
 * Renderers, masks and lights enter a LiveList when constructed and leave it when destroyed, and
 * the queries read those lists instead of walking a scene. Draw order compares layer index, then
 * sortingOrder, then creation order; masks test their range against the first two. Each Fields
 * method passes members by name to a visitor, so the quoted names are the keys that stored data
 * must use.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <tuple>

#include "engine/core/Fields.h"
#include "engine/core/Registry.h"
#include "render/LiveList.h"

namespace engine {

// ---- Material -------------------------------------------------------------------------------------
const MaterialProperty* Material::Find(std::string_view key) const {
    for (const auto& p : properties)
        if (p.name == key) return &p;
    return nullptr;
}

// Replaces the whole value of an existing property, so a name set only through here stays unique.
// Adding a new one may move the vector's storage, which invalidates pointers obtained earlier from
// Find.
void Material::Set(std::string_view key, std::vector<float> value) {
    for (auto& p : properties)
        if (p.name == key) { p.value = std::move(value); return; }
    properties.push_back({std::string(key), std::move(value)});
}

float Material::GetFloat(std::string_view key, float fallback) const {
    const MaterialProperty* p = Find(key);
    return p && !p->value.empty() ? p->value[0] : fallback;
}

Color Material::GetColor(std::string_view key, Color fallback) const {
    const MaterialProperty* p = Find(key);
    // A colour needs at least three floats; a missing fourth means opaque. {1, 0, 0} gives alpha
    // 1, while {1, 0} gives the fallback.
    if (!p || p->value.size() < 3) return fallback;
    return {p->value[0], p->value[1], p->value[2], p->value.size() > 3 ? p->value[3] : 1.f};
}

Vector4 Material::GetVector(std::string_view key, Vector4 fallback) const {
    const MaterialProperty* p = Find(key);
    if (!p) return fallback;
    // Unlike GetColor, a short value is padded with zeros: {2, 3} gives (2, 3, 0, 0). The fallback
    // serves only a property that is absent.
    auto at = [&](size_t i) { return i < p->value.size() ? p->value[i] : 0.f; };
    return {at(0), at(1), at(2), at(3)};
}

// ---- sorting layers -------------------------------------------------------------------------------
namespace SortingLayers {
namespace {
std::vector<std::string>& List() {
    // Created on first use, so code running during static initialization can already ask for a
    // layer.
    static std::vector<std::string> names{"Default"};
    return names;
}
}  // namespace

void SetNames(const std::vector<std::string>& bottomFirst) {
    auto& l = List();
    l = bottomFirst;
    // Keeps "Default" in the list, at the bottom if the caller left it out: {"A", "B"} becomes
    // Default 0, A 1, B 2.
    if (std::find(l.begin(), l.end(), "Default") == l.end()) l.insert(l.begin(), "Default");
}

int IndexOf(std::string_view name) {
    auto& l = List();
    if (name.empty()) name = "Default";
    for (size_t i = 0; i < l.size(); ++i)
        if (l[i] == name) return static_cast<int>(i);
    // An unknown name becomes a new topmost layer, so a lookup can grow the list. Indexes hold
    // only until SetNames replaces the list.
    l.emplace_back(name);
    return static_cast<int>(l.size() - 1);
}

const std::vector<std::string>& Names() { return List(); }
}  // namespace SortingLayers

// ---- Renderer -------------------------------------------------------------------------------------
namespace {
uint64_t g_rendererCount = 0;
}

Renderer::Renderer() : creationIndex_(++g_rendererCount) { LiveList<Renderer>::Add(this); }
Renderer::~Renderer() { LiveList<Renderer>::Remove(this); }

void Renderer::Fields(FieldVisitor& v) {
    v("sortingLayerName", sortingLayerName);
    v("sortingOrder", sortingOrder);
    v("material", material);
}

bool Renderer::DrawsBefore(const Renderer* a, const Renderer* b) {
    // Tuples compare left to right: layer 0 with order 5 draws before layer 1 with order -10. The
    // creation index settles ties, so the older renderer draws first.
    return std::make_tuple(a->sortingLayerIndex(), a->sortingOrder, a->creationIndex_) <
           std::make_tuple(b->sortingLayerIndex(), b->sortingOrder, b->creationIndex_);
}

std::vector<Renderer*> Renderer::AllInDrawOrder() {
    auto out = LiveList<Renderer>::Active();
    std::stable_sort(out.begin(), out.end(), &Renderer::DrawsBefore);
    return out;
}

void SpriteRenderer::Fields(FieldVisitor& v) {
    Renderer::Fields(v);
    v("sprite", sprite);
    v("color", color);
    v("flipX", flipX);
    v("flipY", flipY);
    v("maskInteraction", maskInteraction);
}
ENGINE_REGISTER_COMPONENT(SpriteRenderer);

// ---- SpriteMask -----------------------------------------------------------------------------------
SpriteMask::SpriteMask() { LiveList<SpriteMask>::Add(this); }
SpriteMask::~SpriteMask() { LiveList<SpriteMask>::Remove(this); }

void SpriteMask::Fields(FieldVisitor& v) {
    v("sprite", sprite);
    v("alphaCutoff", alphaCutoff);
    v("isCustomRangeActive", isCustomRangeActive);
    v("frontSortingLayerName", frontSortingLayerName);
    v("frontSortingOrder", frontSortingOrder);
    v("backSortingLayerName", backSortingLayerName);
    v("backSortingOrder", backSortingOrder);
}

bool SpriteMask::Affects(const Renderer& r) const {
    if (!isCustomRangeActive) return true;
    // The range excludes its back end and includes its front end. Within one layer, back 0 and
    // front 5 affect orders 1 to 5 but not 0; equal ends affect nothing.
    auto key = std::make_pair(r.sortingLayerIndex(), r.sortingOrder);
    auto back = std::make_pair(SortingLayers::IndexOf(backSortingLayerName), backSortingOrder);
    auto front = std::make_pair(SortingLayers::IndexOf(frontSortingLayerName), frontSortingOrder);
    return back < key && key <= front;
}

std::vector<SpriteMask*> SpriteMask::Active() { return LiveList<SpriteMask>::Active(); }
ENGINE_REGISTER_COMPONENT(SpriteMask);

// ---- Light2D --------------------------------------------------------------------------------------
Light2D::Light2D() { LiveList<Light2D>::Add(this); }
Light2D::~Light2D() { LiveList<Light2D>::Remove(this); }

void Light2D::Fields(FieldVisitor& v) {
    v("global", global);
    v("color", color);
    v("intensity", intensity);
    v("innerRadius", innerRadius);
    v("outerRadius", outerRadius);
}

std::vector<Light2D*> Light2D::Active() { return LiveList<Light2D>::Active(); }

Light2D* Light2D::GlobalLight() {
    // Walks the full list and does its own activity check, so the first match in list order wins
    // when several global lights are on.
    for (Light2D* l : LiveList<Light2D>::All())
        if (l->global && l->isActiveAndEnabled()) return l;
    return nullptr;
}
ENGINE_REGISTER_COMPONENT(Light2D);

// ---- TrailRenderer --------------------------------------------------------------------------------
TrailRenderer::TrailRenderer() { LiveList<TrailRenderer>::Add(this); }
TrailRenderer::~TrailRenderer() { LiveList<TrailRenderer>::Remove(this); }

void TrailRenderer::Fields(FieldVisitor& v) {
    Renderer::Fields(v);
    v("emitting", emitting);
    v("time", time);
    v("minVertexDistance", minVertexDistance);
    v("startWidth", startWidth);
    v("endWidth", endWidth);
    v("startColor", startColor);
    v("endColor", endColor);
}

float TrailRenderer::GetPointAge01(int i) const {
    // A time of zero or less counts as fully aged, which also avoids dividing by zero. Otherwise
    // age 0.5 with time 2 gives 0.25, and a bad index makes at() throw.
    return time > 0 ? Mathf::Clamp01(points_.at(static_cast<size_t>(i)).age / time) : 1.f;
}

void TrailRenderer::Step(float dt) {
    // Ageing and removal come before the emitting check, so a trail that stops emitting still
    // fades out. The new point is added last and therefore starts at age 0.
    for (auto& p : points_) p.age += dt;
    std::erase_if(points_, [&](const Point& p) { return p.age > time; });
    if (!emitting) return;
    Vector3 here = transform()->position();
    if (points_.empty() || Vector3::Distance(points_.back().position, here) >= minVertexDistance)
        points_.push_back({here, 0});
}
ENGINE_REGISTER_COMPONENT(TrailRenderer);

// ---- LineRenderer ---------------------------------------------------------------------------------
void LineRenderer::Fields(FieldVisitor& v) {
    Renderer::Fields(v);
    v("positions", positions);
    v("useWorldSpace", useWorldSpace);
    v("startWidth", startWidth);
    v("endWidth", endWidth);
    v("startColor", startColor);
    v("endColor", endColor);
}

void LineRenderer::SetPosition(int i, Vector3 p) {
    // An index outside the list is ignored; setting a position never lengthens the line.
    if (i < 0 || i >= positionCount()) return;
    positions[static_cast<size_t>(i)] = p;
}

Vector3 LineRenderer::GetPosition(int i) const {
    if (i < 0 || i >= positionCount()) return {};
    return positions[static_cast<size_t>(i)];
}

std::vector<Vector3> LineRenderer::WorldPositions() const {
    if (useWorldSpace) return positions;
    std::vector<Vector3> out;
    out.reserve(positions.size());
    for (const auto& p : positions) out.push_back(transform()->TransformPoint(p));
    return out;
}
ENGINE_REGISTER_COMPONENT(LineRenderer);

}  // namespace engine
