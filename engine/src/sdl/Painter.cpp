#include "Painter.h"

#include <SDL2/SDL_image.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/Placeholder.h"

namespace engine::sdl {

namespace {
Uint8 B(float v) { return static_cast<Uint8>(std::lround(Mathf::Clamp01(v) * 255)); }
constexpr size_t kMaxTextTextures = 2048;

}  // namespace

TextureCache::~TextureCache() {
    for (auto& [k, e] : cache_)
        if (e.tex) SDL_DestroyTexture(e.tex);
}

TextureCache::Entry& TextureCache::Find(const std::string& sprite) {
    auto it = cache_.find(sprite);
    if (it == cache_.end()) {
        Entry e;
        if (const auto path = SpriteArtPath(sprite); path.extension() == ".svg") {
            e.svg = path;
        } else if (!path.empty()) {
            if (SDL_Surface* s = IMG_Load(path.c_str())) {
                e.tex = SDL_CreateTextureFromSurface(renderer_, s);
                e.w = s->w;
                e.h = s->h;
                SDL_FreeSurface(s);
            } else {
                Log::Warn("art unreadable: " + path.string());
            }
        }
        it = cache_.emplace(sprite, e).first;
    }
    return it->second;
}

SDL_Texture* TextureCache::Get(const std::string& sprite, int* w, int* h) {
    const Entry& e = Find(sprite);
    if (w) *w = e.w;
    if (h) *h = e.h;
    return e.tex;
}

SDL_Texture* TextureCache::ForDrawing(const std::string& sprite, SDL_FPoint size) {
    const Entry& e = Find(sprite);
    if (e.svg.empty()) return e.tex;
    auto [w, h] = SvgRasters::RasterSize(std::fabs(size.x), std::fabs(size.y));
    return svgs_.Get(e.svg, w, h);
}

FontCache::~FontCache() {
    for (auto& [k, e] : texts_) SDL_DestroyTexture(e.tex);
    for (auto& [k, f] : fonts_) TTF_CloseFont(f);
}

bool FontCache::Ok() { return Font(TextStyle{}) != nullptr; }

TTF_Font* FontCache::Font(const TextStyle& style) {
    int size = std::max(4, std::min(style.size, 400));
    int flags = (style.bold ? TTF_STYLE_BOLD : 0) | (style.italic ? TTF_STYLE_ITALIC : 0);
    auto key = std::make_pair(size, flags);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(path_.c_str(), size);
    if (f) TTF_SetFontStyle(f, flags);
    fonts_[key] = f;
    return f;
}

SDL_Texture* FontCache::Text(const std::string& utf8, const TextStyle& style, int* w, int* h) {
    if (utf8.empty()) return nullptr;
    std::string key = std::to_string(style.size) + (style.bold ? "b" : "-") + (style.italic ? "i" : "-") + utf8;
    auto it = texts_.find(key);
    if (it != texts_.end()) {
        order_.splice(order_.begin(), order_, it->second.lru);
        *w = it->second.w;
        *h = it->second.h;
        return it->second.tex;
    }
    TTF_Font* f = Font(style);
    if (!f) return nullptr;
    SDL_Surface* s = TTF_RenderUTF8_Blended(f, utf8.c_str(), SDL_Color{255, 255, 255, 255});
    if (!s) return nullptr;
    SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer_, s);
    *w = s->w;
    *h = s->h;
    SDL_FreeSurface(s);
    if (!tex) return nullptr;
    order_.push_front(key);
    texts_[key] = Entry{tex, *w, *h, order_.begin()};
    while (texts_.size() > kMaxTextTextures) {
        auto old = texts_.find(order_.back());
        SDL_DestroyTexture(old->second.tex);
        texts_.erase(old);
        order_.pop_back();
    }
    return tex;
}

bool FontCache::Measure(const std::string& utf8, const TextStyle& style, int* w, int* h) {
    TTF_Font* f = Font(style);
    if (!f) return false;
    return TTF_SizeUTF8(f, utf8.c_str(), w, h) == 0;
}

int FontCache::LineHeight(const TextStyle& style) {
    TTF_Font* f = Font(style);
    return f ? TTF_FontLineSkip(f) : style.size;
}

void Painter::Clear(Color c) {
    SDL_SetRenderDrawColor(r_, B(c.r), B(c.g), B(c.b), 255);
    SDL_RenderClear(r_);
}

void Painter::FillRect(const SDL_FRect& rect, Color c) {
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r_, B(c.r), B(c.g), B(c.b), B(c.a));
    SDL_RenderFillRectF(r_, &rect);
}

void Painter::Placeholder(const std::string& name, const SDL_FRect& rect, Color c) {
    // A rounded box: the body, inset corners, a darker rim, and the label on top.
    float rad = std::min(rect.w, rect.h) * 0.2f;
    FillRect({rect.x + rad, rect.y, rect.w - 2 * rad, rect.h}, c);
    FillRect({rect.x, rect.y + rad, rad, rect.h - 2 * rad}, c);
    FillRect({rect.x + rect.w - rad, rect.y + rad, rad, rect.h - 2 * rad}, c);
    std::vector<SDL_Vertex> fan;
    auto corner = [&](float cx, float cy, float a0) {
        const int steps = 4;
        for (int i = 0; i < steps; ++i) {
            float t0 = a0 + i * (Mathf::PI / 2) / steps, t1 = a0 + (i + 1) * (Mathf::PI / 2) / steps;
            SDL_Color col{B(c.r), B(c.g), B(c.b), B(c.a)};
            fan.push_back({{cx, cy}, col, {0, 0}});
            fan.push_back({{cx + rad * std::cos(t0), cy - rad * std::sin(t0)}, col, {0, 0}});
            fan.push_back({{cx + rad * std::cos(t1), cy - rad * std::sin(t1)}, col, {0, 0}});
        }
    };
    corner(rect.x + rect.w - rad, rect.y + rad, 0);
    corner(rect.x + rad, rect.y + rad, Mathf::PI / 2);
    corner(rect.x + rad, rect.y + rect.h - rad, Mathf::PI);
    corner(rect.x + rect.w - rad, rect.y + rect.h - rad, 3 * Mathf::PI / 2);
    if (!fan.empty()) SDL_RenderGeometry(r_, nullptr, fan.data(), static_cast<int>(fan.size()), nullptr, 0);
    if (rect.h >= 10 && rect.w >= 10) {
        TextStyle st;
        st.size = static_cast<int>(std::clamp(rect.h * 0.35f, 8.f, 28.f));
        std::string label = PlaceholderLabel(name);
        int w = 0, h = 0;
        float lum = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
        Color ink = lum > 0.55f ? Color{0.1f, 0.1f, 0.1f, c.a} : Color{1, 1, 1, c.a};
        if (fonts_.Measure(label, st, &w, &h))
            TextAt(label, rect.x + (rect.w - w) / 2, rect.y + (rect.h - h) / 2, st, ink);
    }
}

void Painter::Sprite(const std::string& name, SDL_FPoint center, SDL_FPoint size, float rotation, Color c,
                     bool flipX, bool flipY, const SDL_Rect* clip) {
    if (clip) SDL_RenderSetClipRect(r_, clip);
    SDL_FRect dst{center.x - size.x / 2, center.y - size.y / 2, size.x, size.y};
    if (textures_.IsSvg(name) && size.x != size.y) {
        const float side = std::min(std::fabs(size.x), std::fabs(size.y));
        size = {side, side};
        dst = {center.x - side / 2, center.y - side / 2, side, side};
    }
    if (SDL_Texture* tex = textures_.ForDrawing(name, size)) {
        SDL_SetTextureColorMod(tex, B(c.r), B(c.g), B(c.b));
        SDL_SetTextureAlphaMod(tex, B(c.a));
        int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
        // Unturned and unmirrored: a plain copy, which the software renderer blits without a
        // scratch surface the size of the sprite.
        if (rotation == 0 && flip == 0) SDL_RenderCopyF(r_, tex, nullptr, &dst);
        else SDL_RenderCopyExF(r_, tex, nullptr, &dst, -rotation, nullptr, static_cast<SDL_RendererFlip>(flip));
    } else {
        Placeholder(name, dst, c);
    }
    if (clip) SDL_RenderSetClipRect(r_, nullptr);
}

void Painter::Flash(const std::string& name, SDL_FPoint center, SDL_FPoint size, float rotation, Color c,
                    bool flipX, bool flipY, const SDL_Rect* clip) {
    SDL_Texture* tex = textures_.ForDrawing(name, size);
    if (!tex) {
        if (clip) SDL_RenderSetClipRect(r_, clip);
        SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_ADD);
        FillRect({center.x - size.x / 2, center.y - size.y / 2, size.x, size.y}, c);
        SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
        if (clip) SDL_RenderSetClipRect(r_, nullptr);
        return;
    }
    SDL_BlendMode was = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(tex, &was);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_ADD);
    Sprite(name, center, size, rotation, c, flipX, flipY, clip);
    SDL_SetTextureBlendMode(tex, was);
}

void Painter::TextAt(const std::string& utf8, float x, float y, const TextStyle& style, Color c) {
    int w = 0, h = 0;
    SDL_Texture* tex = fonts_.Text(utf8, style, &w, &h);
    if (!tex) return;
    SDL_SetTextureColorMod(tex, B(c.r), B(c.g), B(c.b));
    SDL_SetTextureAlphaMod(tex, B(c.a));
    SDL_FRect dst{x, y, static_cast<float>(w), static_cast<float>(h)};
    SDL_RenderCopyF(r_, tex, nullptr, &dst);
}

void Painter::Line(SDL_FPoint a, SDL_FPoint b, float width, Color c) {
    float dx = b.x - a.x, dy = b.y - a.y, len = std::sqrt(dx * dx + dy * dy);
    if (len < 1e-3f) return;
    float nx = -dy / len * width / 2, ny = dx / len * width / 2;
    SDL_Color col{B(c.r), B(c.g), B(c.b), B(c.a)};
    SDL_Vertex v[6] = {{{a.x + nx, a.y + ny}, col, {0, 0}}, {{b.x + nx, b.y + ny}, col, {0, 0}},
                       {{b.x - nx, b.y - ny}, col, {0, 0}}, {{a.x + nx, a.y + ny}, col, {0, 0}},
                       {{b.x - nx, b.y - ny}, col, {0, 0}}, {{a.x - nx, a.y - ny}, col, {0, 0}}};
    SDL_RenderGeometry(r_, nullptr, v, 6, nullptr, 0);
}

void Painter::Glow(SDL_FPoint center, float radius, Color c, float intensity) {
    // An additive disc that fades to its rim.
    const int seg = 24;
    std::vector<SDL_Vertex> v;
    SDL_Color mid{B(c.r), B(c.g), B(c.b), B(Mathf::Clamp01(0.6f * intensity))};
    SDL_Color rim{B(c.r), B(c.g), B(c.b), 0};
    for (int i = 0; i < seg; ++i) {
        float t0 = i * 2 * Mathf::PI / seg, t1 = (i + 1) * 2 * Mathf::PI / seg;
        v.push_back({center, mid, {0, 0}});
        v.push_back({{center.x + radius * std::cos(t0), center.y + radius * std::sin(t0)}, rim, {0, 0}});
        v.push_back({{center.x + radius * std::cos(t1), center.y + radius * std::sin(t1)}, rim, {0, 0}});
    }
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_ADD);
    SDL_RenderGeometry(r_, nullptr, v.data(), static_cast<int>(v.size()), nullptr, 0);
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
}

}  // namespace engine::sdl
