#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/Math.h"

namespace engine {

struct Vector4 {
    float x = 0, y = 0, z = 0, w = 0;
    constexpr bool operator==(const Vector4&) const = default;
};

// One named shader parameter: one value for a float, four for a colour or a vector.
struct MaterialProperty {
    std::string name;
    std::vector<float> value;
    void Fields(FieldVisitor& v) {
        v("name", name);
        v("value", value);
    }
};

// A material as data: the shader's name, its main texture and named parameters the backend reads
// (tint flash "_ColorRGBA_Color_1", "_OutlineColor", "_OutlineThickness", "_ScreenClipRect"...).
class Material {
public:
    std::string name;         // "" = the default sprite material
    std::string mainTexture;  // "" = the renderer's own sprite
    std::vector<MaterialProperty> properties;

    bool HasProperty(std::string_view key) const { return Find(key) != nullptr; }
    void SetFloat(std::string_view key, float v) { Set(key, {v}); }
    float GetFloat(std::string_view key, float fallback = 0) const;
    void SetColor(std::string_view key, Color c) { Set(key, {c.r, c.g, c.b, c.a}); }
    Color GetColor(std::string_view key, Color fallback = Color::White()) const;
    void SetVector(std::string_view key, Vector4 v) { Set(key, {v.x, v.y, v.z, v.w}); }
    Vector4 GetVector(std::string_view key, Vector4 fallback = {}) const;

    void Fields(FieldVisitor& v) {
        v("name", name);
        v("mainTexture", mainTexture);
        v("properties", properties);
    }

private:
    const MaterialProperty* Find(std::string_view key) const;
    void Set(std::string_view key, std::vector<float> value);
};

}  // namespace engine
