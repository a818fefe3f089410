/*
 * Converts points between world, viewport and screen space and keeps the screen settings those
 * conversions use. Screen stores its window size and safe area in RenderSystem, so a resolution
 * change affects the next conversion at once. The camera's conversions use its position and
 * orthographicSize but no rotation, and the screen versions go through the viewport ones.
 */
#include "engine/render/Camera.h"

#include "engine/core/Fields.h"
#include "engine/core/Registry.h"
#include "render/LiveList.h"
#include "engine/render/RenderSystem.h"

namespace engine {

namespace {
// The display's resolution, kept apart from the window size that width and height report.
int g_displayWidth = 1920, g_displayHeight = 1080;
}  // namespace

int Screen::currentResolutionWidth() { return g_displayWidth; }
int Screen::currentResolutionHeight() { return g_displayHeight; }
void Screen::SetCurrentResolution(int w, int h) {
    // Both values must be positive or neither is stored, unlike SetResolution, which takes each
    // valid side on its own.
    if (w <= 0 || h <= 0) return;
    g_displayWidth = w;
    g_displayHeight = h;
}

int Screen::width() { return RenderSystem::Get().screenWidth; }
int Screen::height() { return RenderSystem::Get().screenHeight; }
bool Screen::fullScreen() { return RenderSystem::Get().fullScreen; }

void Screen::SetResolution(int w, int h, bool full) {
    auto& s = RenderSystem::Get();
    if (w > 0) s.screenWidth = w;
    if (h > 0) s.screenHeight = h;
    s.fullScreen = full;
}

Rect Screen::safeArea() {
    auto& s = RenderSystem::Get();
    // Until an area is set, the whole screen counts as safe and follows its size; a set area does
    // not change with the resolution.
    if (s.hasSafeArea) return s.safeArea;
    return {0, 0, static_cast<float>(s.screenWidth), static_cast<float>(s.screenHeight)};
}

void Screen::SetSafeArea(Rect area) {
    auto& s = RenderSystem::Get();
    s.safeArea = area;
    s.hasSafeArea = true;
}

Camera::Camera() { LiveList<Camera>::Add(this); }
Camera::~Camera() { LiveList<Camera>::Remove(this); }

void Camera::Fields(FieldVisitor& v) {
    v("orthographicSize", orthographicSize);
    v("backgroundColor", backgroundColor);
    v("depth", depth);
}

// Returns the earliest created active camera tagged "MainCamera", otherwise the earliest active
// one, or null when there is none.
Camera* Camera::main() {
    Camera* any = nullptr;
    for (Camera* c : LiveList<Camera>::All()) {
        if (!c->isActiveAndEnabled()) continue;
        if (c->gameObject()->CompareTag("MainCamera")) return c;
        if (!any) any = c;
    }
    return any;
}

float Camera::aspect() const {
    int h = Screen::height();
    return h > 0 ? static_cast<float>(Screen::width()) / static_cast<float>(h) : 1.f;
}

// orthographicSize is half the visible height. With size 5, a point 5 units above the camera lands
// at y = 5 / 10 + 0.5 = 1, the top edge. z is the distance from the camera along the z axis, not a
// 0 to 1 value.
Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    Vector3 c = transform()->position();
    float halfH = orthographicSize, halfW = orthographicSize * aspect();
    // A size of zero would divide by zero, so every point maps to the centre.
    if (halfH <= 0) return {0.5f, 0.5f, world.z - c.z};
    return {(world.x - c.x) / (2 * halfW) + 0.5f, (world.y - c.y) / (2 * halfH) + 0.5f, world.z - c.z};
}

// The inverse of WorldToViewportPoint for a positive size: z is taken as an offset and added back
// to the camera's.
Vector3 Camera::ViewportToWorldPoint(Vector3 vp) const {
    Vector3 c = transform()->position();
    float halfH = orthographicSize, halfW = orthographicSize * aspect();
    return {c.x + (vp.x - 0.5f) * 2 * halfW, c.y + (vp.y - 0.5f) * 2 * halfH, c.z + vp.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    Vector3 vp = WorldToViewportPoint(world);
    return {vp.x * static_cast<float>(Screen::width()), vp.y * static_cast<float>(Screen::height()), vp.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    // A screen side of zero maps to the centre of the view instead of dividing by zero.
    return ViewportToWorldPoint({w > 0 ? screen.x / w : 0.5f, h > 0 ? screen.y / h : 0.5f, screen.z});
}
ENGINE_REGISTER_COMPONENT(Camera);

}  // namespace engine
