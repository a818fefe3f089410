/*
 * Fits the view to the screen and adds small behaviours to UI objects. The camera size and the
 * safe-area anchors are worked out once, at start, while the canvas scaler picks its matching side
 * at each scale computation. The guide mask stores a target in Show and passes its rectangle to
 * the material; its raycast test then lets clicks on that target through. The text spacer shifts
 * character quads line by line, and the log listener gathers errors in a shared list that a label
 * shows.
 */
#include "Core/UIUtilities.h"

#include <algorithm>

#include "engine/core/Registry.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

ENGINE_REGISTER_COMPONENT(CameraAspect);
ENGINE_REGISTER_COMPONENT(CanvasScalerEx);
ENGINE_REGISTER_COMPONENT(SafeAreaAdjuster);
ENGINE_REGISTER_COMPONENT(UIGuideMask);
ENGINE_REGISTER_COMPONENT(TestGuide);
ENGINE_REGISTER_COMPONENT(TextSpacing);
ENGINE_REGISTER_COMPONENT(OutLog);

// ---- CameraAspect -------------------------------------------------------------------------------------

float CameraAspect::SizeFor(float aspect) {
    // Narrower than 16:9 by more than a little: widen the view, up to 7.
    if (aspect < 1.6777778f) return std::min(7.f, 1.7777778f / aspect * 5.4f);
    // Below the limit the size grows as the aspect shrinks, which keeps the visible width: 1.6
    // gives 6.0. At 4:3 the result would be 7.2 and is cut to 7, so the sides lose a little.
    return 5.4f;
}

void CameraAspect::Start() {
    auto* camera = engine::Camera::main();
    if (!camera || engine::Screen::height() <= 0) return;
    camera->orthographicSize =
        SizeFor(static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height()));
}

// ---- CanvasScalerEx -----------------------------------------------------------------------------------

float CanvasScalerEx::ComputeScaleFactor(engine::Vector2 screenSize) {
    // Matches the side with the smaller ratio, 0 for width and 1 for height. With a 1920x1080
    // reference, a 1600x1200 screen has ratios 0.83 and 1.11, so width wins. This overwrites any
    // value set before; a reference side of 0 skips the division and keeps it.
    if (referenceResolution.x > 0 && referenceResolution.y > 0)
        matchWidthOrHeight =
            screenSize.x / referenceResolution.x <= screenSize.y / referenceResolution.y ? 0.f : 1.f;
    return CanvasScaler::ComputeScaleFactor(screenSize);
}

// ---- SafeAreaAdjuster ---------------------------------------------------------------------------------

void SafeAreaAdjuster::Start() {
    rectTransform = GetComponent<engine::RectTransform>();
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    if (!rectTransform || w <= 0 || h <= 0) return;
    const engine::Rect safe = engine::Screen::safeArea();
    // Anchors are fractions of the parent, so pixels are divided by the screen size: on a 2000
    // pixel wide screen, a safe area from 100 to 1900 gives 0.05 and 0.95.
    rectTransform->setAnchorMin({safe.x / w, safe.y / h});
    rectTransform->setAnchorMax({(safe.x + safe.width) / w, (safe.y + safe.height) / h});
}

// ---- UIGuideMask --------------------------------------------------------------------------------------

namespace {

// Screen canvases are laid out in pixels; world canvases go through the main camera.
bool IsScreenSpace(const engine::Component* c) {
    auto* canvas = c->GetComponentInParent<engine::Canvas>();
    // With no canvas above it, a component counts as screen space and its points pass unchanged.
    return !canvas || canvas->isScreenSpace();
}

engine::Vector2 ToScreen(const engine::Component* c, engine::Vector3 world) {
    if (!IsScreenSpace(c))
        if (auto* camera = engine::Camera::main()) {
            engine::Vector3 s = camera->WorldToScreenPoint(world);
            return {s.x, s.y};
        }
    return {world.x, world.y};
}

engine::Vector2 ToWorld(const engine::Component* c, engine::Vector2 screen) {
    if (!IsScreenSpace(c))
        if (auto* camera = engine::Camera::main()) {
            // The depth is the distance to the plane z = 0 for a camera looking along z: at z =
            // -10 it is 10.
            engine::Vector3 w = camera->ScreenToWorldPoint({screen.x, screen.y, -camera->transform()->position().z});
            return {w.x, w.y};
        }
    return screen;
}

}  // namespace

// Show needs the height and the material found here. The height is read once, and the material
// pointer leads into the image, so it is valid only while that image lives.
void UIGuideMask::Awake() {
    if (auto* canvas = GetComponentInParent<engine::Canvas>()) {
        canvasRT = canvas->GetComponent<engine::RectTransform>();
        if (canvasRT) canvasHeight = canvasRT->rect().height;
    }
    if (auto* image = GetComponent<engine::Image>()) material = &image->material;
}

// Without a target no point counts as inside, so after being enabled again the mask catches every
// click until the next Show.
void UIGuideMask::OnDisable() {
    targetRect = nullptr;
    OnClickTargetRect = nullptr;
}

void UIGuideMask::Show(engine::RectTransform* target) {
    targetRect = target;
    if (!target) return;
    const auto corners = target->GetWorldCorners();  // bottom-left, top-left, top-right, bottom-right
    const engine::Vector2 topLeft = ToScreen(target, corners[1]);
    const engine::Vector2 bottomRight = ToScreen(target, corners[3]);
    // Flips y to count from the top: on a canvas 1080 high, a target from y 700 to 900 gives 180
    // for its top and 380 for its bottom.
    if (material)
        material->SetVector("_ScreenClipRect",
                            {topLeft.x, canvasHeight - topLeft.y, bottomRight.x, canvasHeight - bottomRight.y});
}

bool UIGuideMask::ContainsScreenPoint(engine::Vector2 point) const {
    if (!targetRect) return false;
    // The conversion follows the target's canvas, not the mask's, since the two may differ in
    // kind.
    return targetRect->ContainsWorldPoint(ToWorld(targetRect.get(), point));
}

bool UIGuideMask::IsRaycastLocationValid(engine::Vector2 screenPoint, engine::Vector2) {
    // Inverted on purpose: inside the target the mask is no valid hit, so the click reaches what
    // lies beneath.
    return !ContainsScreenPoint(screenPoint);
}

// ---- TestGuide ----------------------------------------------------------------------------------------

void TestGuide::Fields(engine::FieldVisitor& v) {
    v("guide", guide);
    v("show", show);
}

void TestGuide::Start() {
    if (guide) guide->Show(show.get());
}

// ---- TextSpacing --------------------------------------------------------------------------------------

void TextSpacing::ModifyMesh(std::vector<engine::CharQuad>& quads, const engine::Text& text) {
    if (!isActiveAndEnabled() || quads.empty()) return;
    if (!GetComponent<engine::Text>()) {
        engine::Log::Error("Missing Text component");
        return;
    }
    // Characters per line of the shown text (line breaks not counted).
    std::vector<int> lengths{0};
    // Only line break quads split lines here. They stay in the quad list, so they must be counted
    // for later indexes to fit.
    for (const auto& q : quads) {
        if (q.ch == U'\n')
            lengths.push_back(0);
        else
            ++lengths.back();
    }
    const auto alignment = text.alignment;
    const bool centred = alignment == engine::TextAnchor::UpperCenter ||
                         alignment == engine::TextAnchor::MiddleCenter || alignment == engine::TextAnchor::LowerCenter;
    const bool right = alignment == engine::TextAnchor::UpperRight || alignment == engine::TextAnchor::MiddleRight ||
                       alignment == engine::TextAnchor::LowerRight;
    const int total = static_cast<int>(quads.size());
    int start = 0;
    for (size_t i = 0; i < lengths.size(); ++i) {
        // Every line counts its line break except the last of two or more.
        const bool lastOfMany = i + 1 == lengths.size() && lengths.size() > 1;
        // Line works in vertices, six to a character. For "ab", a break and "cd", the first line
        // covers indexes 0 to 2 and the second starts at 3.
        const Line line(start * 6, lengths[i] + (lastOfMany ? 0 : 1));
        start += line.VertexCount / 6;
        const int first = line.StartVertexIndex / 6;
        // A lone line is counted one longer than its quads, so the end is held to the last quad.
        const int last = std::min(line.EndVertexIndex / 6, total - 1);
        // Text ending in a break leaves an empty last line, whose first index lies past the last
        // quad.
        if (first > last) continue;
        float lineShift = 0;
        // For three quads and a spacing of 10 this is 20: left-aligned they move by 0, 10, 20,
        // centred by -10, 0, 10, and right-aligned by -20, -10, 0.
        const float lastMove = TextHorizontalSpacing * static_cast<float>(last - first);
        if (centred) lineShift = -lastMove / 2;  // the first character stays, so the centre moves by half
        else if (right) lineShift = -lastMove;
        for (int q = first; q <= last; ++q) {
            const float dx = TextHorizontalSpacing * static_cast<float>(q - first) + lineShift;
            for (auto& corner : quads[static_cast<size_t>(q)].corners) corner.x += dx;
        }
    }
}

// ---- OutLog -------------------------------------------------------------------------------------------

namespace {
// Known noise of the audio layer, the tweens, the file system, a few battle scripts and the
// cloud client, kept off the screen.
const char* const kNoise[] = {"SDL_mixer", "tweening", "系统找不到指定的文件", "BurnBuff", "ChangePowerEffect",
                              "OnChangeLifeStatus", "DegrowthEventEffectScript", "SkyArtilleryEffectScript",
                              "CloudBackend", "MobileBulletInfoScript.Unselect", "stencil"};
}  // namespace

bool OutLog::Keeps(engine::LogLevel level, const std::string& text, const std::string& stackTrace) {
    if (level != engine::LogLevel::Error && level != engine::LogLevel::Exception) return false;
    // A plain, case-sensitive search: one listed word anywhere in the message or trace drops the
    // whole entry.
    for (const char* word : kNoise)
        if (text.find(word) != std::string::npos || stackTrace.find(word) != std::string::npos) return false;
    return true;
}

void OutLog::Awake() {
    messagelist.clear();
    // The listener captures nothing and writes to the shared list, so it holds no pointer to this
    // object.
    listener_ = engine::Log::AddListener([](engine::LogLevel level, const std::string& text) {
        const std::string stackTrace;  // the engine's log carries none
        if (!Keeps(level, text, stackTrace)) return;
        const char* type = level == engine::LogLevel::Error ? "Error" : "Exception";
        messagelist.push_back(std::string(type) + ":" + text + "\n" + stackTrace);
    });
    listening_ = true;
}

void OutLog::OnDestroy() {
    // The flag keeps an object whose Awake never ran from removing a listener it never added.
    if (listening_) engine::Log::RemoveListener(listener_);
    listening_ = false;
}

std::string OutLog::ScreenText() {
    std::string out = "\n\n\n";
    // Walks backwards so the newest message stands on top.
    for (auto it = messagelist.rbegin(); it != messagelist.rend(); ++it) out += *it + "\n";
    return out;
}

// The engine has no immediate-mode labels: the text on the same object is the label.
void OutLog::LateUpdate() {
    if (auto* label = GetComponent<engine::Text>()) {
        label->color = kColor;
        label->text = ScreenText();
    }
}
