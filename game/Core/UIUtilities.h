#pragma once
// Screen and UI utilities: camera size by aspect ratio, the canvas scaling rule, the safe area,
// the guide mask with its clickable hole, letter spacing and the on-screen error log.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/Text.h"

namespace engine {
class Material;
class RectTransform;
}  // namespace engine

// Sets the main camera's size for the screen's aspect ratio when created.
class CameraAspect : public engine::Component {
public:
    static float SizeFor(float aspect);
    void Start() override;
};

// Matches width when the screen is relatively narrower than the reference, else height.
class CanvasScalerEx : public engine::CanvasScaler {
public:
    float ComputeScaleFactor(engine::Vector2 screenSize) override;
};

// Anchors its rectangle onto the screen's safe area.
class SafeAreaAdjuster : public engine::Component {
public:
    engine::Ref<engine::RectTransform> rectTransform;
    void Start() override;
};

// A full-screen mask that blocks the pointer everywhere but over its target.
class UIGuideMask : public engine::Component, public engine::ICanvasRaycastFilter {
public:
    engine::Ref<engine::RectTransform> canvasRT;
    float canvasHeight = 0;
    engine::Material* material = nullptr;  // its own image's
    engine::Ref<engine::RectTransform> targetRect;
    std::function<void()> OnClickTargetRect;

    void Awake() override;
    void OnDisable() override;
    // Keeps the target visible and clickable: "_ScreenClipRect" gets its top-left and
    // bottom-right corners in screen pixels, y measured from the top.
    void Show(engine::RectTransform* target);
    bool ContainsScreenPoint(engine::Vector2 point) const;
    bool IsRaycastLocationValid(engine::Vector2 screenPoint, engine::Vector2 worldPoint) override;
};

class TestGuide : public engine::Component {
public:
    engine::Ref<UIGuideMask> guide;
    engine::Ref<engine::RectTransform> show;
    void Fields(engine::FieldVisitor& v) override;
    void Start() override;
    void BeginGuide() {}
};

// Letter spacing for a text: the n-th character of a line moves right by n x spacing; centred
// and right-aligned lines keep their centre or right end.
class TextSpacing : public engine::BaseMeshEffect {
public:
    struct Line {
        int StartVertexIndex = 0;
        int EndVertexIndex = 0;
        int VertexCount = 0;
        Line(int startVertexIndex, int length)
            : StartVertexIndex(startVertexIndex), EndVertexIndex(startVertexIndex + length * 6 - 1),
              VertexCount(length * 6) {}
    };

    float TextHorizontalSpacing = 1;
    void Fields(engine::FieldVisitor& v) override { v("TextHorizontalSpacing", TextHorizontalSpacing); }
    void ModifyMesh(std::vector<engine::CharQuad>& quads, const engine::Text& text) override;
};

// Keeps the game's errors and exceptions (without known noise) and shows them newest first in
// green on the text of its object.
class OutLog : public engine::Component {
public:
    static inline std::vector<std::string> messagelist;
    static constexpr engine::Color kColor{0, 1, 0, 1};

    void Awake() override;
    void OnDestroy() override;
    void LateUpdate() override;
    // Three empty lines, then every kept message, newest first.
    static std::string ScreenText();
    static bool Keeps(engine::LogLevel level, const std::string& text, const std::string& stackTrace);

private:
    int listener_ = 0;
    bool listening_ = false;
};
