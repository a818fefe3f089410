/*
 * Turns the scene into Painter calls for one frame. Draw sets the output scale and the global
 * light's tint first, since the later steps read both, then walks the draw order, handing
 * renderers to DrawRenderer and canvases to DrawCanvas, which passes on to DrawGraphic what its
 * clips leave. Positions go through ToPx and world lengths through PxPerWorldUnit, so both end in
 * output pixels. The tint reaches renderers but not canvas graphics. Lights are added once, before
 * the first screen-space canvas, so they do not shine on it.
 */
#include "SceneDrawer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DrawOrder.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::sdl {

namespace {
Color Mul(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
constexpr float kPixelsPerUnit = 100;  // art is drawn at 100 pixels to a world unit

SDL_Rect ToSdl(const SDL_FRect& r) {
    return {static_cast<int>(std::floor(r.x)), static_cast<int>(std::floor(r.y)), static_cast<int>(std::ceil(r.w)),
            static_cast<int>(std::ceil(r.h))};
}
}  // namespace

// Screen points count up from the bottom and output pixels down from the top, hence the flip: with
// a screen height of 720 and ky_ at 1.5, a y of 700 lands at 30. Without a camera, world (0, 0) is
// mid-screen; the divisions by kx_ and ky_ cancel the scaling in the return, as PxPerWorldUnit
// already counts output pixels.
SDL_FPoint SceneDrawer::ToPx(Vector3 w, bool screenSpace) const {
    Vector3 s = w;
    if (!screenSpace) {
        if (Camera* cam = Camera::main()) s = cam->WorldToScreenPoint(w);
        else s = {w.x * PxPerWorldUnit() / kx_ + Screen::width() / 2.f, w.y * PxPerWorldUnit() / ky_ + Screen::height() / 2.f, 0};
    }
    return {s.x * kx_, (Screen::height() - s.y) * ky_};
}

// The orthographic size is half the visible height in world units: 5 on an output 1080 pixels high
// gives 108 pixels a unit. The lower bound keeps a size of 0 from dividing by zero.
float SceneDrawer::PxPerWorldUnit() const {
    Camera* cam = Camera::main();
    float ortho = cam ? cam->orthographicSize : 5;
    return Screen::height() / (2 * std::max(ortho, 1e-3f)) * ky_;
}

void SceneDrawer::Draw(int outW, int outH) {
    kx_ = Screen::width() > 0 ? static_cast<float>(outW) / Screen::width() : 1;
    ky_ = Screen::height() > 0 ? static_cast<float>(outH) / Screen::height() : 1;
    Camera* cam = Camera::main();
    p_.BeginFrame(outW, outH);
    p_.Clear(cam ? cam->backgroundColor : Color::Black());
    // Reset each frame, so a global light that has gone leaves no tint behind. The cap at 1 means
    // a global light can dim sprites but not brighten them.
    globalTint_ = {1, 1, 1, 1};
    if (Light2D* g = Light2D::GlobalLight()) {
        float i = g->intensity;
        globalTint_ = {std::min(1.f, g->color.r * i), std::min(1.f, g->color.g * i), std::min(1.f, g->color.b * i), 1};
    }
    bool lightsDrawn = false;
    for (const DrawEntry& e : CollectDrawOrder()) {
        bool screenCanvas = e.canvas && e.canvas->isScreenSpace();
        if (screenCanvas && !lightsDrawn) {
            DrawLights();
            lightsDrawn = true;
        }
        if (e.renderer) DrawRenderer(e.renderer);
        else if (e.canvas) DrawCanvas(e.canvas);
    }
    // With no screen-space canvas in the list, the loop never reached the lights.
    if (!lightsDrawn) DrawLights();
    p_.EndFrame();
}

void SceneDrawer::DrawLights() {
    for (Light2D* l : Light2D::Active()) {
        // Global lights already act through globalTint_; a glow as well would count them twice.
        if (l->global || l->intensity <= 0) continue;
        SDL_FPoint c = ToPx(l->transform()->position(), false);
        p_.Glow(c, l->outerRadius * PxPerWorldUnit(), l->color, l->intensity);
    }
}

void SceneDrawer::DrawRenderer(Renderer* r) {
    Transform* t = r->transform();
    float ppu = PxPerWorldUnit();
    if (auto* sr = dynamic_cast<SpriteRenderer*>(r)) {
        if (sr->sprite.empty()) return;
        int tw = 0, th = 0;
        p_.textures().Get(sr->sprite, &tw, &th);
        Vector3 ls = t->lossyScale();
        // A picture 200 pixels wide at scale 0.5 and 108 pixels a unit is drawn 2 * 0.5 * 108 =
        // 108 pixels wide. An SVG or a name without art reports 0 and counts as one unit. The sign
        // of the scale is dropped from the size and comes back below as a flip.
        float wu = tw > 0 ? tw / kPixelsPerUnit : 1, hu = th > 0 ? th / kPixelsPerUnit : 1;
        SDL_FPoint size{std::fabs(wu * ls.x) * ppu, std::fabs(hu * ls.y) * ppu};
        SDL_FPoint c = ToPx(t->position(), false);
        // A cosmetic sideways shift of the picture alone, in world units, and a shrink that keeps its
        // lower edge in place (lives that share a cell).
        c.x += sr->material.GetFloat("_DrawOffsetX", 0) * ppu;
        if (const float shrink = sr->material.GetFloat("_DrawScale", 1); shrink > 0 && shrink != 1) {
            // Must run before size changes, as it needs the full height: at 100 pixels and a
            // shrink of 0.5 the centre moves down 25, and the new half height of 25 ends at the
            // old edge, 50 below the old centre.
            c.y += (1 - shrink) * size.y / 2;
            size = {size.x * shrink, size.y * shrink};
        }
        Color col = Mul(sr->color, globalTint_);
        SDL_Rect clip{};
        const SDL_Rect* clipPtr = nullptr;
        if (sr->maskInteraction == SpriteMaskInteraction::VisibleInsideMask) {
            // The first active mask that affects the sprite sets the clip, as an upright box of
            // one world unit times the mask's scale.
            for (SpriteMask* m : SpriteMask::Active()) {
                if (!m->Affects(*sr)) continue;
                Vector3 ms = m->transform()->lossyScale();
                SDL_FPoint mc = ToPx(m->transform()->position(), false);
                float mw = std::fabs(ms.x) * ppu, mh = std::fabs(ms.y) * ppu;
                clip = ToSdl({mc.x - mw / 2, mc.y - mh / 2, mw, mh});
                clipPtr = &clip;
                break;
            }
        }
        const Material& mat = sr->material;
        float outline = mat.GetFloat("_OutlineThickness", 0);
        if (outline > 0 && mat.HasProperty("_OutlineColor")) {
            Color oc = mat.GetColor("_OutlineColor");
            oc.a *= col.a;
            // The outline is four copies of the sprite shifted left, right, up and down, drawn
            // first so the sprite covers their middles. A thickness of 2 at 100 pixels a unit
            // shifts them by 4.
            float d = std::max(1.f, outline * ppu / kPixelsPerUnit * 2);
            for (auto [dx, dy] : {std::pair{-d, 0.f}, {d, 0.f}, {0.f, -d}, {0.f, d}})
                p_.Sprite(sr->sprite, {c.x + dx, c.y + dy}, size, t->rotation(), oc, sr->flipX != (ls.x < 0),
                          sr->flipY != (ls.y < 0), clipPtr);
        }
        // A negative scale mirrors, as characters turn by flipping their scale.
        bool fx = sr->flipX != (ls.x < 0), fy = sr->flipY != (ls.y < 0);
        // The two sources of mirroring cancel out: flipX on a sprite with a negative x scale shows
        // it unmirrored.
        p_.Sprite(sr->sprite, c, size, t->rotation(), col, fx, fy, clipPtr);
        // The hit flash: a colour laid over the sprite at the colour's strength.
        if (mat.HasProperty("_ColorRGBA_Color_1")) {
            Color flash = mat.GetColor("_ColorRGBA_Color_1");
            if (flash.a > 0.01f) {
                // The flash fades with the sprite, so one at half alpha flashes half as strongly.
                flash.a *= col.a;
                p_.Flash(sr->sprite, c, size, t->rotation(), flash, fx, fy, clipPtr);
            }
        }
        return;
    }
    if (auto* tr = dynamic_cast<TrailRenderer*>(r)) {
        int n = tr->positionCount();
        // Each segment takes its width and colour from the age of its first point. Going from 0.2
        // to 0, age 0.5 gives 0.1 units, or 10.8 pixels at 108 a unit.
        for (int i = 0; i + 1 < n; ++i) {
            float a = tr->GetPointAge01(i);
            float w = (tr->startWidth + (tr->endWidth - tr->startWidth) * a) * ppu;
            p_.Line(ToPx(tr->GetPosition(i), false), ToPx(tr->GetPosition(i + 1), false), std::max(1.f, w),
                    Mul(tr->ColorAt(a), globalTint_));
        }
        return;
    }
    if (auto* lr = dynamic_cast<LineRenderer*>(r)) {
        auto pts = lr->WorldPositions();
        // Adding to i rather than subtracting from the unsigned size keeps an empty list from
        // wrapping round.
        for (size_t i = 0; i + 1 < pts.size(); ++i) {
            // Five points make four segments with f at 0, 1/3, 2/3 and 1, so the last one reaches
            // the end width and colour. Two points make a single segment, which takes the start
            // values instead of dividing by zero.
            float f = pts.size() > 2 ? static_cast<float>(i) / (pts.size() - 2) : 0;
            float w = (lr->startWidth + (lr->endWidth - lr->startWidth) * f) * ppu;
            Color c = Color::Lerp(lr->startColor, lr->endColor, f);
            p_.Line(ToPx(pts[i], false), ToPx(pts[i + 1], false), std::max(1.f, w), Mul(c, globalTint_));
        }
        return;
    }
    if (auto* ps = dynamic_cast<ParticleSystem*>(r)) {
        for (const auto& pt : ps->particles()) {
            SDL_FPoint c = ToPx(pt.position, false);
            // A particle of size 1 is a tenth of a world unit across, and a tiny one still covers
            // a pixel.
            float s = std::max(1.f, pt.size * ppu * 0.1f);
            if (!ps->sprite.empty()) p_.Sprite(ps->sprite, c, {s, s}, 0, Mul(pt.color, globalTint_), false, false);
            else p_.FillRect({c.x - s / 2, c.y - s / 2, s, s}, Mul(pt.color, globalTint_));
        }
    }
}

void SceneDrawer::DrawCanvas(Canvas* c) {
    bool screen = c->isScreenSpace();
    for (const GraphicDraw& gd : c->GraphicsInDrawOrder()) {
        if (gd.clipped) {
            // The clip's y is its bottom edge, so y + height is the top: a becomes the top-left
            // corner in output pixels and b the bottom-right.
            SDL_FPoint a = ToPx({gd.clip.x, gd.clip.y + gd.clip.height, 0}, screen);
            SDL_FPoint b = ToPx({gd.clip.x + gd.clip.width, gd.clip.y, 0}, screen);
            SDL_Rect clip = ToSdl({a.x, a.y, b.x - a.x, b.y - a.y});
            if (clip.w <= 0 || clip.h <= 0) continue;
            p_.SetClip(&clip);
        }
        DrawGraphic(gd.graphic, gd.alpha, screen);
        // Lifted after each clipped graphic, or the next unclipped one would be cut too.
        if (gd.clipped) p_.SetClip(nullptr);
    }
}

void SceneDrawer::DrawGraphic(Graphic* g, float alpha, bool screen) {
    RectTransform* rt = g->rectTransform();
    if (!rt) return;
    Color col = Mul(g->color, g->stateTint);
    col.a *= alpha;
    if (col.a <= 0.002f) return;
    auto corners = rt->GetWorldCorners();  // bottom-left, top-left, top-right, bottom-right
    // Two opposite corners are enough because the rectangle is drawn upright. Its size stays
    // positive even when mirrored; tl and br keep the order that tells the flips.
    SDL_FPoint tl = ToPx(corners[1], screen), br = ToPx(corners[3], screen);
    SDL_FRect rect{std::min(tl.x, br.x), std::min(tl.y, br.y), std::fabs(br.x - tl.x), std::fabs(br.y - tl.y)};
    if (auto* img = dynamic_cast<Image*>(g)) {
        // A rectangle shrunk to nothing (a panel scaled to 0) draws nothing, not a stray pixel.
        if (rect.w < 0.5f || rect.h < 0.5f) return;
        SDL_FRect dst = rect;
        float f = Mathf::Clamp01(img->fillAmount);
        bool filled = img->type == Image::Type::Filled && f < 1;
        // dst is the visible part. A fill of 0.25 on a rectangle 200 wide at x 100 keeps 50
        // pixels, from 100, or from 250 with origin 1. Vertically, origin 0 fills from the bottom,
        // which is the larger y here.
        if (filled && img->fillMethod == Image::FillMethod::Horizontal) {
            dst.w *= f;
            if (img->fillOrigin == 1) dst.x = rect.x + rect.w - dst.w;
        } else if (filled && img->fillMethod == Image::FillMethod::Vertical) {
            dst.h *= f;
            if (img->fillOrigin == 0) dst.y = rect.y + rect.h - dst.h;
        }
        // Only the Filled type heeds the fill amount; other types draw whole even at 0.
        if (f <= 0 && img->type == Image::Type::Filled) return;
        SDL_Rect clip = ToSdl(dst);
        bool clipFill = filled && (img->fillMethod == Image::FillMethod::Horizontal ||
                                   img->fillMethod == Image::FillMethod::Vertical);
        SDL_Rect old{};
        const bool hadClip = p_.clip() != nullptr;
        // Copied by value, since clip() points at the Painter's own rectangle, which SetClip
        // replaces.
        if (hadClip) old = *p_.clip();
        if (clipFill) {
            // A partly filled picture is drawn at full size and cut, not squeezed, and the cut
            // stays within the canvas's clip.
            if (hadClip) SDL_IntersectRect(&old, &clip, &clip);
            p_.SetClip(&clip);
        }
        if (img->sprite.empty()) {
            p_.FillRect(rect, col);
        } else {
            SDL_FPoint c{rect.x + rect.w / 2, rect.y + rect.h / 2};
            // Corners that come out swapped mean a mirrored rectangle (a negative scale).
            p_.Sprite(img->sprite, c, {rect.w, rect.h}, 0, col, tl.x > br.x, tl.y > br.y);
        }
        if (clipFill) p_.SetClip(hadClip ? &old : nullptr);
        return;
    }
    if (auto* text = dynamic_cast<Text*>(g)) {
        const TextLayout& layout = text->CachedLayout();
        Transform* t = text->transform();
        // Pixels per text unit, from how far one local unit lands on screen.
        SDL_FPoint o = ToPx(t->TransformPoint({0, 0, 0}), screen), up = ToPx(t->TransformPoint({0, 1, 0}), screen);
        // Taking the length of the step makes the scale independent of the text's rotation.
        float scale = std::sqrt((up.x - o.x) * (up.x - o.x) + (up.y - o.y) * (up.y - o.y));
        // A text scaled to nothing (a control growing in from scale 0) draws nothing, not its
        // smallest letters.
        if (static_cast<float>(text->fontSize) * scale < 1.5f) return;
        for (const TextLine& line : layout.lines) {
            for (const PlacedRun& piece : line.pieces) {
                const TextRun& run = layout.runs.at(static_cast<size_t>(piece.run));
                SDL_FPoint at = ToPx(t->TransformPoint({piece.position.x, piece.position.y, 0}), screen);
                if (run.isSprite) {
                    // The piece's position is its top-left corner, while Sprite wants the centre,
                    // hence the half sizes. White keeps the picture's own colours; only the text's
                    // alpha applies.
                    float s = piece.height * scale;
                    p_.Sprite(run.spriteName.empty() ? run.spriteAsset : run.spriteName,
                              {at.x + piece.width * scale / 2, at.y + s / 2}, {piece.width * scale, s}, 0,
                              Color{1, 1, 1, col.a}, false, false);
                    continue;
                }
                TextStyle st;
                // Font sizes are whole pixels: 24 at scale 0.73 is 17.52 and becomes 18.
                st.size = std::max(1, static_cast<int>(std::lround(run.size * scale)));
                st.bold = run.bold;
                st.italic = run.italic;
                // A run's own colour replaces the text's colour and state tint but still fades
                // with it: 0.5 in a text at 0.5 gives 0.25.
                Color rc = run.hasColor ? Color{run.color.r, run.color.g, run.color.b, run.color.a * col.a} : col;
                p_.TextAt(piece.text, at.x, at.y, st, rc);
            }
        }
        return;
    }
    // Any other graphic: its rectangle in its colour.
    p_.FillRect(rect, col);
}

}  // namespace engine::sdl
