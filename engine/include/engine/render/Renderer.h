#pragma once
#include "engine/tween/Tweenable.h"
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/EnumNames.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"

namespace engine {

// Sorting layers in draw order, bottom first. "Default" is always there; a name never declared
// is appended on first use so it still sorts consistently.
namespace SortingLayers {
void SetNames(const std::vector<std::string>& bottomFirst);
int IndexOf(std::string_view name);
const std::vector<std::string>& Names();
}  // namespace SortingLayers

enum class SpriteMaskInteraction { None = 0, VisibleInsideMask = 1, VisibleOutsideMask = 2 };

// Base of everything drawn in the world. Draw order: sorting layer, then sorting order, then creation.
class Renderer : public Component {
public:
    Renderer();
    ~Renderer() override;

    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
    Material material;

    int sortingLayerIndex() const { return SortingLayers::IndexOf(sortingLayerName); }
    uint64_t creationIndex() const { return creationIndex_; }
    void Fields(FieldVisitor& v) override;

    // Active, enabled renderers in the order a backend draws them.
    static std::vector<Renderer*> AllInDrawOrder();
    // True when a draws before b.
    static bool DrawsBefore(const Renderer* a, const Renderer* b);

private:
    uint64_t creationIndex_;
};

class SpriteRenderer : public Renderer, public ITweenAlpha, public ITweenColor {
public:
    std::string sprite;  // "" draws nothing
    Color color;
    float GetAlpha() const override { return color.a; }
    void SetAlpha(float a) override { color.a = a; }
    Color GetColor() const override { return color; }
    void SetColor(Color c) override { color = c; }
    bool flipX = false;
    bool flipY = false;
    SpriteMaskInteraction maskInteraction = SpriteMaskInteraction::None;
    void Fields(FieldVisitor& v) override;
};

// Shows or hides the parts of sprite renderers inside its sprite, for renderers whose mask
// interaction asks for it. With a custom range it acts only on renderers sorted in (back, front].
class SpriteMask : public Component {
public:
    SpriteMask();
    ~SpriteMask() override;
    std::string sprite;
    float alphaCutoff = 0.2f;
    bool isCustomRangeActive = false;
    std::string frontSortingLayerName = "Default";
    int frontSortingOrder = 0;
    std::string backSortingLayerName = "Default";
    int backSortingOrder = 0;
    void Fields(FieldVisitor& v) override;

    bool Affects(const Renderer& r) const;
    static std::vector<SpriteMask*> Active();
};

// A 2D light. One global light colours everything; point lights add within their radius.
class Light2D : public Component, public ITweenIntensity, public ITweenColor {
public:
    Light2D();
    ~Light2D() override;
    bool global = false;
    Color color;
    float intensity = 1;
    float GetIntensity() const override { return intensity; }
    void SetIntensity(float i) override { intensity = i; }
    Color GetColor() const override { return color; }
    void SetColor(Color c) override { color = c; }
    float innerRadius = 0;
    float outerRadius = 1;
    void Fields(FieldVisitor& v) override;

    static std::vector<Light2D*> Active();
    static Light2D* GlobalLight();  // the first active global light, or null
};

// A ribbon behind a moving object: points live `time` seconds; the colour runs start to end.
class TrailRenderer : public Renderer {
public:
    TrailRenderer();
    ~TrailRenderer() override;
    bool emitting = true;
    float time = 0.5f;
    float minVertexDistance = 0.1f;
    float startWidth = 0.1f;
    float endWidth = 0;
    Color startColor;
    Color endColor{1, 1, 1, 0};
    void Fields(FieldVisitor& v) override;

    void Clear() { points_.clear(); }
    int positionCount() const { return static_cast<int>(points_.size()); }
    Vector3 GetPosition(int i) const { return points_.at(static_cast<size_t>(i)).position; }
    // The age of a point over the trail's time, 0 at the head.
    float GetPointAge01(int i) const;
    Color ColorAt(float t01) const { return Color::Lerp(startColor, endColor, Mathf::Clamp01(t01)); }
    void OnDisable() override { Clear(); }

    void Step(float dt);  // called once per frame by the render system

private:
    struct Point {
        Vector3 position;
        float age;
    };
    std::vector<Point> points_;  // oldest first
};

// A polyline between points; the material's main texture can be swapped at run time.
class LineRenderer : public Renderer {
public:
    std::vector<Vector3> positions;
    bool useWorldSpace = true;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor;
    Color endColor;
    void Fields(FieldVisitor& v) override;

    int positionCount() const { return static_cast<int>(positions.size()); }
    void SetPositionCount(int n) { positions.resize(static_cast<size_t>(n < 0 ? 0 : n)); }
    void SetPosition(int i, Vector3 p);
    Vector3 GetPosition(int i) const;
    // Positions in world space whatever useWorldSpace says.
    std::vector<Vector3> WorldPositions() const;
};

}  // namespace engine

// Templates write these by name.
ENGINE_ENUM_NAMES(engine::SpriteMaskInteraction)
