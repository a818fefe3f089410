#pragma once
#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <filesystem>
#include <list>
#include <tuple>
#include <map>
#include <string>
#include <unordered_map>

#include "engine/core/Math.h"
#include "engine/sdl/Backend.h"
#include "SvgArt.h"

namespace engine::sdl {

// Textures by sprite name: the PNG or SVG picture the name shows, else nothing (the caller draws a
// placeholder). An SVG has no size of its own: it takes the placeholder's and is rasterised as drawn.
class TextureCache {
public:
    explicit TextureCache(SDL_Renderer* r) : renderer_(r), svgs_(r) {}
    ~TextureCache();
    // A PNG's texture and pixel size; an SVG gives no texture and a size of 0.
    SDL_Texture* Get(const std::string& sprite, int* w = nullptr, int* h = nullptr);
    // The texture to draw the sprite at that many pixels.
    SDL_Texture* ForDrawing(const std::string& sprite, SDL_FPoint size);
    // An SVG icon is square: drawn into a box of another shape it keeps its shape, centred.
    bool IsSvg(const std::string& sprite) { return !Find(sprite).svg.empty(); }

private:
    struct Entry {
        SDL_Texture* tex = nullptr;
        int w = 0, h = 0;
        std::filesystem::path svg;
    };
    Entry& Find(const std::string& sprite);
    SDL_Renderer* renderer_;
    std::unordered_map<std::string, Entry> cache_;
    SvgRasters svgs_;
};

struct TextStyle {
    int size = 24;
    bool bold = false;
    bool italic = false;
    bool operator<(const TextStyle& o) const {
        return std::tie(size, bold, italic) < std::tie(o.size, o.bold, o.italic);
    }
};

// Fonts by size and text textures by string and style; the least used textures are dropped past a limit.
class FontCache {
public:
    FontCache(SDL_Renderer* r, std::string fontPath) : renderer_(r), path_(std::move(fontPath)) {}
    ~FontCache();
    bool Ok();
    TTF_Font* Font(const TextStyle& style);
    // White text; tint with SDL_SetTextureColorMod. Null for empty text.
    SDL_Texture* Text(const std::string& utf8, const TextStyle& style, int* w, int* h);
    bool Measure(const std::string& utf8, const TextStyle& style, int* w, int* h);
    int LineHeight(const TextStyle& style);

private:
    SDL_Renderer* renderer_;
    std::string path_;
    std::map<std::pair<int, int>, TTF_Font*> fonts_;
    struct Entry {
        SDL_Texture* tex;
        int w, h;
        std::list<std::string>::iterator lru;
    };
    std::unordered_map<std::string, Entry> texts_;
    std::list<std::string> order_;
};

// Drawing primitives over one SDL renderer, in screen pixels (origin top-left).
class Painter {
public:
    Painter(SDL_Renderer* r, const std::string& fontPath) : r_(r), textures_(r), fonts_(r, fontPath) {}
    SDL_Renderer* renderer() { return r_; }
    TextureCache& textures() { return textures_; }
    FontCache& fonts() { return fonts_; }

    void Clear(Color c);
    void FillRect(const SDL_FRect& rect, Color c);
    // A sprite centred on `center`, sized in pixels, rotated (degrees, counter-clockwise on screen).
    // A sprite without art is a rounded shape in the colour with a short label, stable per name.
    void Sprite(const std::string& name, SDL_FPoint center, SDL_FPoint size, float rotation, Color c, bool flipX,
                bool flipY, const SDL_Rect* clip = nullptr);
    // The colour added over the sprite's own shape (a hit flash), at the colour's strength; over a
    // sprite without art, over its box.
    void Flash(const std::string& name, SDL_FPoint center, SDL_FPoint size, float rotation, Color c, bool flipX,
               bool flipY, const SDL_Rect* clip = nullptr);
    void Placeholder(const std::string& name, const SDL_FRect& rect, Color c);
    void TextAt(const std::string& utf8, float x, float y, const TextStyle& style, Color c);
    void Line(SDL_FPoint a, SDL_FPoint b, float width, Color c);
    void Glow(SDL_FPoint center, float radius, Color c, float intensity);

private:
    SDL_Renderer* r_;
    TextureCache textures_;
    FontCache fonts_;
};


}  // namespace engine::sdl
