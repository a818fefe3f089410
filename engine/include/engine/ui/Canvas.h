#pragma once
#include "engine/tween/Tweenable.h"
#include <string>
#include <vector>

#include "engine/core/EnumNames.h"
#include "engine/core/GameObject.h"

namespace engine {

class Graphic;
class RectTransform;
class Camera;

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

// A graphic as the backend draws it: alpha with its canvas groups applied, and the clip
// rectangle (world space, axis-aligned) of the masks above it.
struct GraphicDraw {
    Graphic* graphic = nullptr;
    float alpha = 1;
    bool clipped = false;
    Rect clip;
};

// Root of a UI tree. A screen canvas (overlay and camera modes are both laid out in screen pixels)
// covers the screen: its world units are pixels, scaled by its scaler. A world canvas is a rectangle
// in the world like any sprite. A nested canvas with overrideSorting sorts on its own.
class Canvas : public Component {
public:
    Canvas();
    ~Canvas() override;

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    bool overrideSorting = false;
    std::string sortingLayerName = "Default";
    void Fields(FieldVisitor& v) override;
    void Awake() override { UpdateRect(); }
    void OnEnable() override;
    void OnDisable() override;
    // The canvases enabled on active objects, in creation order.
    static const std::vector<Canvas*>& Active();

    bool isScreenSpace() const { return rootCanvas()->renderMode != RenderMode::WorldSpace; }
    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    // A nested canvas without overrideSorting sorts with its parent canvas.
    Canvas* sortingCanvas() const;
    int effectiveSortingOrder() const { return sortingCanvas()->sortingOrder; }
    float scaleFactor() const;
    // Places a screen canvas over the screen (position, scale and size); world canvases are left alone.
    void UpdateRect();

    // Canvases that sort on their own, in draw order: world canvases by sorting layer and order,
    // then screen canvases by sorting order (later-created on top when equal).
    static std::vector<Canvas*> AllInDrawOrder();
    // The graphics this canvas draws itself, in hierarchy order (later siblings on top);
    // subtrees of nested sorting canvases are theirs.
    std::vector<GraphicDraw> GraphicsInDrawOrder() const;
    static void UpdateAll();
    uint64_t creationIndex() const { return creationIndex_; }

protected:
    void Attached() override;

private:
    uint64_t creationIndex_;
    mutable uint64_t rootStamp_ = 0;
    mutable bool root_ = true;
};

// Scales a screen canvas to the screen: constant pixel size, or from a reference resolution with
// a match between width (0) and height (1).
class CanvasScaler : public Component {
public:
    enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };
    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    float scaleFactor = 1;  // constant pixel size
    Vector2 referenceResolution{1920, 1080};
    float matchWidthOrHeight = 0;
    void Fields(FieldVisitor& v) override;

    // A game scaler with its own rule overrides this (and may adjust the match first).
    virtual float ComputeScaleFactor(Vector2 screenSize);
};

// Alpha and pointer rules for a whole subtree. blocksRaycasts = false makes everything below
// ignore the pointer; ignoreParentGroups stops groups further up from applying.
class CanvasGroup : public Component, public ITweenAlpha {
public:
    float alpha = 1;
    float GetAlpha() const override { return alpha; }
    void SetAlpha(float a) override { alpha = a; }
    bool IsGroupAlpha() const override { return true; }
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
    void Fields(FieldVisitor& v) override;

    static float AlphaFor(const GameObject* go);
    static bool InteractableFor(const GameObject* go);
    static bool BlocksRaycastsFor(const GameObject* go);
};

}  // namespace engine

// Templates write these by name.
ENGINE_ENUM_NAMES(engine::RenderMode)
ENGINE_ENUM_NAMES(engine::CanvasScaler::ScaleMode)
