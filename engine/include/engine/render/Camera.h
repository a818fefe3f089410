#pragma once
#include "engine/core/GameObject.h"

namespace engine {

// The game window's size in pixels (1280 x 720 headless) and the part free of notches.
struct Screen {
    static int width();
    static int height();
    static bool fullScreen();
    static void SetResolution(int width, int height, bool fullScreen);
    // Pixels, origin bottom-left; the whole screen unless a backend reports a smaller area.
    static Rect safeArea();
    static void SetSafeArea(Rect area);
    // The display the game runs on (the desktop's size), as the backend reports it; 1920 x 1080 headless.
    static int currentResolutionWidth();
    static int currentResolutionHeight();
    static void SetCurrentResolution(int width, int height);
};

// An orthographic 2D camera looking down -z. Screen points are pixels with the origin bottom-left;
// the camera's rotation is not applied.
class Camera : public Component {
public:
    Camera();
    ~Camera() override;

    float orthographicSize = 5;  // half the view height in world units
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
    float depth = 0;
    void Fields(FieldVisitor& v) override;

    // The first active camera tagged "MainCamera", else the first active camera; null without one.
    static Camera* main();

    float aspect() const;
    int pixelWidth() const { return Screen::width(); }
    int pixelHeight() const { return Screen::height(); }
    // z of the result is the point's distance in front of the camera.
    Vector3 WorldToScreenPoint(Vector3 world) const;
    // z of the input is the distance in front of the camera.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
};

}  // namespace engine
