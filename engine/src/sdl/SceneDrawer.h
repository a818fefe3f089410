#pragma once
#include <SDL2/SDL.h>

#include "Painter.h"
#include "engine/core/Math.h"

namespace engine {
class Renderer;
class Canvas;
class Graphic;
}  // namespace engine

namespace engine::sdl {

// Walks the engine's render and UI models in draw order and paints them.
class SceneDrawer {
public:
    explicit SceneDrawer(Painter& p) : p_(p) {}
    void Draw(int outW, int outH);

private:
    SDL_FPoint ToPx(Vector3 world, bool screenSpace) const;
    float PxPerWorldUnit() const;
    void DrawRenderer(Renderer* r);
    void DrawCanvas(Canvas* c);
    void DrawGraphic(Graphic* g, float alpha, bool screenSpace);
    void DrawLights();

    Painter& p_;
    float kx_ = 1, ky_ = 1;
    Color globalTint_{1, 1, 1, 1};
};

}  // namespace engine::sdl
