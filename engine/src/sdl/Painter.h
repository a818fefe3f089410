#pragma once
#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <filesystem>
#include <list>
#include <tuple>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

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
//
// Between BeginFrame and EndFrame the primitives are recorded and drawn at EndFrame. The run of
// commands a frame starts with that matches the last frame's (the backdrop, as a rule) is kept
// drawn in a texture of the output's size and copied on the frames after, so a frame pays for
// what changed, not for every layer under it; a run that grows is drawn on top of what the texture
// holds, not anew. The picture is the same pixel for pixel.
class Painter {
public:
    Painter(SDL_Renderer* r, const std::string& fontPath, Uint32 outputFormat)
        : r_(r), format_(outputFormat), textures_(r), fonts_(r, fontPath) {}
    ~Painter();
    SDL_Renderer* renderer() { return r_; }
    TextureCache& textures() { return textures_; }
    FontCache& fonts() { return fonts_; }

    void BeginFrame(int width, int height);
    void EndFrame();
    // Off: every frame is drawn whole, as it is recorded (tests compare the two). Lights are
    // kept as textures apart from that: each added from its own texture, or drawn as a fan.
    void SetFrameCache(bool on) { cacheOn_ = on; }
    void SetLightCache(bool on) { lightsKept_ = on; }
    // How many commands of the last frame came from the kept texture.
    size_t lastFrameCachedCommands() const { return lastCached_; }

    void Clear(Color c);
    // Blended over what is there, or added to it.
    void FillRect(const SDL_FRect& rect, Color c, bool additive = false);
    // A sprite centred on `center`, sized in pixels, rotated (degrees, counter-clockwise on screen).
    // A sprite without art is a rounded shape in the colour with a short label, stable per name.
    void Sprite(const std::string& name, SDL_FPoint center, SDL_FPoint size, float rotation, Color c, bool flipX,
                bool flipY, const SDL_Rect* clip = nullptr);
    // The colour added over the sprite's own shape (a hit flash), at the colour's strength; over a
    // sprite without art, over its box.
    void Flash(const std::string& name, SDL_FPoint center, SDL_FPoint size, float rotation, Color c, bool flipX,
               bool flipY, const SDL_Rect* clip = nullptr);
    void TextAt(const std::string& utf8, float x, float y, const TextStyle& style, Color c);
    void Line(SDL_FPoint a, SDL_FPoint b, float width, Color c);
    void Glow(SDL_FPoint center, float radius, Color c, float intensity);
    // Limits what follows to the rectangle; null: the whole output.
    void SetClip(const SDL_Rect* clip);
    // The rectangle set last, or null.
    const SDL_Rect* clip() const { return hasClip_ ? &clip_ : nullptr; }

private:
    struct Command {
        enum Kind : uint8_t { Clear, Fill, Sprite, Flash, Text, Line, Glow, Clip } kind = Clear;
        std::string name;    // the sprite's or the text
        float a = 0, b = 0, c = 0, d = 0, e = 0;  // rectangle, centre and size, points, width, angle
        Color color{};
        TextStyle style{};
        bool flipX = false, flipY = false, additive = false, hasClip = false;
        SDL_Rect clip{};
        bool operator==(const Command& o) const;
    };
    Command& Record(Command::Kind kind);
    void Run(const Command& cmd);
    bool EnsureCache();
    // The clip the first `count` commands of the frame leave set.
    bool ClipAfter(size_t count, SDL_Rect* at) const;
    void DrawFill(const SDL_FRect& rect, Color c, bool additive);
    void DrawSprite(const std::string& name, SDL_FPoint center, SDL_FPoint size, float rotation, Color c, bool flipX,
                    bool flipY, const SDL_Rect* clip);
    void DrawFlash(const std::string& name, SDL_FPoint center, SDL_FPoint size, float rotation, Color c, bool flipX,
                   bool flipY, const SDL_Rect* clip);
    void DrawText(const std::string& utf8, float x, float y, const TextStyle& style, Color c);
    void DrawLine(SDL_FPoint a, SDL_FPoint b, float width, Color c);
    void DrawGlow(SDL_FPoint center, float radius, Color c, float intensity);
    void DrawClip(const SDL_Rect* clip);
    void Placeholder(const std::string& name, const SDL_FRect& rect, Color c);

    SDL_Renderer* r_;
    Uint32 format_;
    TextureCache textures_;
    FontCache fonts_;
    bool hasClip_ = false;
    SDL_Rect clip_{};
    // The frame being recorded and the last one; their commands keep their room from frame to frame.
    bool recording_ = false, cacheOn_ = true, lightsKept_ = true;
    std::vector<Command> frame_, last_, kept_;
    size_t frameCount_ = 0, lastCount_ = 0, keptCount_ = 0;  // kept_: what the texture holds
    SDL_Texture* cache_ = nullptr;
    int width_ = 0, height_ = 0, cacheW_ = 0, cacheH_ = 0;
    bool cacheBroken_ = false;  // the renderer cannot draw into a texture: every frame is drawn whole
    size_t lastCached_ = 0;
    // Lights drawn once each into a texture, by where they sit within a pixel, size and colour.
    struct GlowKey {
        float fx, fy, radius;
        Uint8 r, g, b, a;
        bool operator==(const GlowKey& o) const;
    };
    struct GlowTexture {
        GlowKey key;
        SDL_Texture* tex;
    };
    std::vector<GlowTexture> glows_;  // the most recent first
};

}  // namespace engine::sdl
