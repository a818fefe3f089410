/*
 * Draws fills, sprites, text, lines and glows through SDL, and saves work by keeping the unchanged
 * start of a frame as a picture. While recording is on, the drawing calls from BeginFrame to
 * EndFrame just record commands; EndFrame compares them with the last frame's, copies the kept
 * picture for the part that is the same and passes the rest to Run, which calls the Draw methods.
 * With recording off, the same calls draw at once. Sprite art, fonts, texts and glow discs have
 * caches of their own; their textures belong to the renderer, so the painter must go before it.
 */
#include "Painter.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/Placeholder.h"

namespace engine::sdl {

namespace {
// Clamped first, since a value outside 0 to 1 would wrap in a Uint8. 0.5 gives 127.5, rounded to
// 128.
Uint8 B(float v) { return static_cast<Uint8>(std::lround(Mathf::Clamp01(v) * 255)); }
constexpr size_t kMaxTextTextures = 2048;

}  // namespace

TextureCache::~TextureCache() {
    for (auto& [k, e] : cache_)
        if (e.tex) SDL_DestroyTexture(e.tex);
}

// Looks a name up on disk once. Missing or unreadable art is kept as an entry without a texture,
// so later draws neither try the disk again nor repeat the warning. An SVG keeps just its path,
// since its pixels depend on the size it is drawn at.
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

// The size is clamped to 4 to 400 before it goes into the key, so 500 and 400 share one font. A
// failed open is stored as null and not tried again.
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

// Returns a texture the cache owns, or null for empty text or a failure. A later call may destroy
// it to make room, so callers must use it at once and not keep it. w and h must not be null.
SDL_Texture* FontCache::Text(const std::string& utf8, const TextStyle& style, int* w, int* h) {
    if (utf8.empty()) return nullptr;
    // Size 20, bold, "Hi" gives 20b-Hi; the letter or dash after the number keeps the size apart
    // from text that starts with a digit.
    std::string key = std::to_string(style.size) + (style.bold ? "b" : "-") + (style.italic ? "i" : "-") + utf8;
    auto it = texts_.find(key);
    if (it != texts_.end()) {
        // splice moves the node without invalidating iterators, so the stored lru stays good.
        order_.splice(order_.begin(), order_, it->second.lru);
        *w = it->second.w;
        *h = it->second.h;
        return it->second.tex;
    }
    TTF_Font* f = Font(style);
    if (!f) return nullptr;
    // Rendered in white so that DrawText can tint one texture to whatever colour is wanted.
    SDL_Surface* s = TTF_RenderUTF8_Blended(f, utf8.c_str(), SDL_Color{255, 255, 255, 255});
    if (!s) return nullptr;
    SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer_, s);
    *w = s->w;
    *h = s->h;
    SDL_FreeSurface(s);
    if (!tex) return nullptr;
    order_.push_front(key);
    texts_[key] = Entry{tex, *w, *h, order_.begin()};
    // The back of order_ is the text unused for longest; the new one is at the front and survives.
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

Painter::~Painter() {
    if (cache_) SDL_DestroyTexture(cache_);
    for (auto& g : glows_) SDL_DestroyTexture(g.tex);
}

// Floats are compared exactly, so the smallest move ends the steady part of a frame. The clip
// counts only when there is one. A field added to Command must be compared here, or a change in it
// would leave an old picture on screen.
bool Painter::Command::operator==(const Command& o) const {
    return kind == o.kind && name == o.name && a == o.a && b == o.b && c == o.c && d == o.d && e == o.e &&
           color.r == o.color.r && color.g == o.color.g && color.b == o.color.b && color.a == o.color.a &&
           style.size == o.style.size && style.bold == o.style.bold && style.italic == o.style.italic &&
           flipX == o.flipX && flipY == o.flipY && additive == o.additive && hasClip == o.hasClip &&
           (!hasClip || (clip.x == o.clip.x && clip.y == o.clip.y && clip.w == o.clip.w && clip.h == o.clip.h));
}

// Reuses slots left from earlier frames, with frameCount_ and not the vector's size telling how
// many count. Each field is therefore reset: a leftover would make equal commands differ and might
// be drawn.
Painter::Command& Painter::Record(Command::Kind kind) {
    if (frameCount_ == frame_.size()) frame_.emplace_back();
    Command& cmd = frame_[frameCount_++];
    cmd.kind = kind;
    cmd.name.clear();
    cmd.a = cmd.b = cmd.c = cmd.d = cmd.e = 0;
    cmd.color = {};
    cmd.style = {};
    cmd.flipX = cmd.flipY = cmd.additive = cmd.hasClip = false;
    cmd.clip = {};
    return cmd;
}

void Painter::BeginFrame(int width, int height) {
    width_ = width;
    height_ = height;
    frameCount_ = 0;
    recording_ = cacheOn_ && !cacheBroken_;
    hasClip_ = false;
}

// Makes the kept texture fit the frame's size. A new one holds nothing yet, so keptCount_ falls to
// 0. On false, EndFrame plays the whole frame straight to the output.
bool Painter::EnsureCache() {
    if (cache_ && cacheW_ == width_ && cacheH_ == height_) return true;
    if (cache_) SDL_DestroyTexture(cache_);
    cache_ = nullptr;
    keptCount_ = 0;
    if (width_ <= 0 || height_ <= 0 || !SDL_RenderTargetSupported(r_)) return false;
    cache_ = SDL_CreateTexture(r_, format_, SDL_TEXTUREACCESS_TARGET, width_, height_);
    if (!cache_) return false;
    SDL_SetTextureBlendMode(cache_, SDL_BLENDMODE_NONE);  // copied over everything, as drawn
    cacheW_ = width_;
    cacheH_ = height_;
    return true;
}

// Plays the recorded frame, reusing as much of the kept picture as still fits. Say 100 commands
// share their first 80 with the last frame and nothing is kept: those 80 are drawn into the
// texture, it is copied out, and 80 to 99 run on top. If the next frame shares the same 80 and no
// more, the texture is copied without drawing into it. If the shared start then grows to 90, only
// 80 to 89 are added.
void Painter::EndFrame() {
    lastCached_ = 0;
    if (!recording_) return;
    recording_ = false;
    auto same = [](const std::vector<Command>& x, size_t nx, const std::vector<Command>& y, size_t ny) {
        size_t i = 0;
        while (i < nx && i < ny && x[i] == y[i]) ++i;
        return i;
    };
    // What the frame starts with that the last frame started with too.
    const size_t steady = same(frame_, frameCount_, last_, lastCount_);
    const bool keptHolds = cache_ && cacheW_ == width_ && cacheH_ == height_ && keptCount_ > 0 &&
                           same(frame_, frameCount_, kept_, keptCount_) == keptCount_;
    size_t from = 0;
    // While recording, SetClip and Sprite moved hasClip_ on with no clip set in SDL. Playing
    // starts with none, or DrawGlow would put back a clip not yet due.
    hasClip_ = false;
    // The kept picture may reach past steady: when the last frame differed at command 50 but this
    // one matches all 80 kept, the copy still covers 80.
    if (keptHolds && keptCount_ >= steady) {
        from = keptCount_;
    } else if (steady > 0 && (keptHolds || EnsureCache())) {
        // Draw the steady commands into the texture once, or only those past what it holds; the
        // frames after copy it.
        const size_t start = keptHolds ? keptCount_ : 0;
        if (SDL_SetRenderTarget(r_, cache_) == 0) {
            SDL_Rect at{};
            // The commands before start are not run again, so a clip they left on is set by hand.
            if (start > 0 && ClipAfter(start, &at)) DrawClip(&at);
            for (size_t i = start; i < steady; ++i) Run(frame_[i]);
            SDL_SetRenderTarget(r_, nullptr);
            if (kept_.size() < steady) kept_.resize(steady);
            for (size_t i = start; i < steady; ++i) kept_[i] = frame_[i];
            keptCount_ = steady;
            from = steady;
        } else {
            cacheBroken_ = true;
            keptCount_ = 0;
        }
    }
    if (from > 0) {
        // The texture holds the picture the steady commands drew; the clip they left goes on.
        SDL_Rect at{};
        const bool clipped = ClipAfter(from, &at);
        DrawClip(nullptr);
        SDL_RenderCopy(r_, cache_, nullptr, nullptr);
        DrawClip(clipped ? &at : nullptr);
        lastCached_ = from;
    }
    for (size_t i = from; i < frameCount_; ++i) Run(frame_[i]);
    // Trading the buffers keeps this frame for the next comparison without copying, and gives
    // Record old slots to fill.
    std::swap(frame_, last_);
    lastCount_ = frameCount_;
    frameCount_ = 0;
}

// Works out the clip in force after the first count commands without drawing them. at means
// something only when true is returned. A clip, a fill and then a sprite with a clip of its own
// give false, as DrawSprite ends by lifting the clip altogether.
bool Painter::ClipAfter(size_t count, SDL_Rect* at) const {
    bool clipped = false;
    for (size_t i = 0; i < count; ++i) {
        const Command& cmd = frame_[i];
        if (cmd.kind == Command::Clip) {
            clipped = cmd.hasClip;
            *at = cmd.clip;
        } else if ((cmd.kind == Command::Sprite || cmd.kind == Command::Flash) && cmd.hasClip) {
            clipped = false;  // a sprite's own clip is lifted after it
        }
    }
    return clipped;
}

// The meaning of a to e depends on the kind and must match the method that recorded it: a fill has
// x, y, width and height; a sprite its centre, size and rotation; a line its two ends and width; a
// glow its centre, radius and intensity.
void Painter::Run(const Command& cmd) {
    switch (cmd.kind) {
        case Command::Clear:
            SDL_SetRenderDrawColor(r_, B(cmd.color.r), B(cmd.color.g), B(cmd.color.b), 255);
            SDL_RenderClear(r_);
            break;
        case Command::Fill: DrawFill({cmd.a, cmd.b, cmd.c, cmd.d}, cmd.color, cmd.additive); break;
        case Command::Sprite:
            DrawSprite(cmd.name, {cmd.a, cmd.b}, {cmd.c, cmd.d}, cmd.e, cmd.color, cmd.flipX, cmd.flipY,
                       cmd.hasClip ? &cmd.clip : nullptr);
            break;
        case Command::Flash:
            DrawFlash(cmd.name, {cmd.a, cmd.b}, {cmd.c, cmd.d}, cmd.e, cmd.color, cmd.flipX, cmd.flipY,
                      cmd.hasClip ? &cmd.clip : nullptr);
            break;
        case Command::Text: DrawText(cmd.name, cmd.a, cmd.b, cmd.style, cmd.color); break;
        case Command::Line: DrawLine({cmd.a, cmd.b}, {cmd.c, cmd.d}, cmd.e, cmd.color); break;
        case Command::Glow: DrawGlow({cmd.a, cmd.b}, cmd.c, cmd.color, cmd.d); break;
        case Command::Clip: DrawClip(cmd.hasClip ? &cmd.clip : nullptr); break;
    }
}

void Painter::Clear(Color c) {
    if (!recording_) {
        SDL_SetRenderDrawColor(r_, B(c.r), B(c.g), B(c.b), 255);
        SDL_RenderClear(r_);
        return;
    }
    Record(Command::Clear).color = c;
}

void Painter::FillRect(const SDL_FRect& rect, Color c, bool additive) {
    if (!recording_) return DrawFill(rect, c, additive);
    Command& cmd = Record(Command::Fill);
    cmd.a = rect.x;
    cmd.b = rect.y;
    cmd.c = rect.w;
    cmd.d = rect.h;
    cmd.color = c;
    cmd.additive = additive;
}

void Painter::DrawFill(const SDL_FRect& rect, Color c, bool additive) {
    SDL_SetRenderDrawBlendMode(r_, additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r_, B(c.r), B(c.g), B(c.b), B(c.a));
    SDL_RenderFillRectF(r_, &rect);
    if (additive) SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
}

void Painter::SetClip(const SDL_Rect* clip) {
    hasClip_ = clip != nullptr;
    if (clip) clip_ = *clip;
    if (!recording_) return DrawClip(clip);
    Command& cmd = Record(Command::Clip);
    cmd.hasClip = clip != nullptr;
    if (clip) cmd.clip = *clip;
}

// Notes the clip it sets, so DrawGlow can set it again after switching render targets.
void Painter::DrawClip(const SDL_Rect* clip) {
    hasClip_ = clip != nullptr;
    if (clip) clip_ = *clip;
    SDL_RenderSetClipRect(r_, clip);
}

void Painter::Placeholder(const std::string& name, const SDL_FRect& rect, Color c) {
    // A rounded box: the body, inset corners, a darker rim, and the label on top.
    float rad = std::min(rect.w, rect.h) * 0.2f;
    // The strips and corners meet without overlapping, so a see-through colour is not laid twice.
    // A box of 100 by 50 has rad 10: a middle of 80 by 50 and sides of 10 by 30.
    DrawFill({rect.x + rad, rect.y, rect.w - 2 * rad, rect.h}, c, false);
    DrawFill({rect.x, rect.y + rad, rad, rect.h - 2 * rad}, c, false);
    DrawFill({rect.x + rect.w - rad, rect.y + rad, rad, rect.h - 2 * rad}, c, false);
    std::vector<SDL_Vertex> fan;
    // Adds a quarter disc as four triangles of 22.5 degrees each, from angle a0 on. The sine is
    // subtracted because y grows downwards, so 0 to 90 degrees is the top right corner.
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
        // Weighted brightness picks the ink: yellow comes to 0.89 and gets dark letters, blue to
        // 0.11 and gets white.
        float lum = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
        Color ink = lum > 0.55f ? Color{0.1f, 0.1f, 0.1f, c.a} : Color{1, 1, 1, c.a};
        if (fonts_.Measure(label, st, &w, &h))
            DrawText(label, rect.x + (rect.w - w) / 2, rect.y + (rect.h - h) / 2, st, ink);
    }
}

void Painter::Sprite(const std::string& name, SDL_FPoint center, SDL_FPoint size, float rotation, Color c,
                     bool flipX, bool flipY, const SDL_Rect* clip) {
    if (!recording_) return DrawSprite(name, center, size, rotation, c, flipX, flipY, clip);
    Command& cmd = Record(Command::Sprite);
    cmd.name = name;
    cmd.a = center.x;
    cmd.b = center.y;
    cmd.c = size.x;
    cmd.d = size.y;
    cmd.e = rotation;
    cmd.color = c;
    cmd.flipX = flipX;
    cmd.flipY = flipY;
    cmd.hasClip = clip != nullptr;
    if (clip) cmd.clip = *clip;
    if (clip) hasClip_ = false;  // a sprite's own clip is let go after it
}

void Painter::DrawSprite(const std::string& name, SDL_FPoint center, SDL_FPoint size, float rotation, Color c,
                         bool flipX, bool flipY, const SDL_Rect* clip) {
    if (clip) DrawClip(clip);
    SDL_FRect dst{center.x - size.x / 2, center.y - size.y / 2, size.x, size.y};
    // An SVG is not stretched: in a box of 80 by 40 it is drawn 40 by 40 about the same centre.
    if (textures_.IsSvg(name) && size.x != size.y) {
        const float side = std::min(std::fabs(size.x), std::fabs(size.y));
        size = {side, side};
        dst = {center.x - side / 2, center.y - side / 2, side, side};
    }
    if (SDL_Texture* tex = textures_.ForDrawing(name, size)) {
        SDL_SetTextureColorMod(tex, B(c.r), B(c.g), B(c.b));
        SDL_SetTextureAlphaMod(tex, B(c.a));
        // SDL turns clockwise for positive angles; the minus sign below makes a positive rotation
        // counterclockwise.
        int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
        // Unturned and unmirrored: a plain copy, which the software renderer blits without a
        // scratch surface the size of the sprite.
        if (rotation == 0 && flip == 0) SDL_RenderCopyF(r_, tex, nullptr, &dst);
        else SDL_RenderCopyExF(r_, tex, nullptr, &dst, -rotation, nullptr, static_cast<SDL_RendererFlip>(flip));
    } else {
        Placeholder(name, dst, c);
    }
    // Lifts the clip altogether, even one set earlier by SetClip. Sprite and ClipAfter mirror
    // this, so the three must change together.
    if (clip) DrawClip(nullptr);
}

void Painter::Flash(const std::string& name, SDL_FPoint center, SDL_FPoint size, float rotation, Color c,
                    bool flipX, bool flipY, const SDL_Rect* clip) {
    if (!recording_) return DrawFlash(name, center, size, rotation, c, flipX, flipY, clip);
    Command& cmd = Record(Command::Flash);
    cmd.name = name;
    cmd.a = center.x;
    cmd.b = center.y;
    cmd.c = size.x;
    cmd.d = size.y;
    cmd.e = rotation;
    cmd.color = c;
    cmd.flipX = flipX;
    cmd.flipY = flipY;
    cmd.hasClip = clip != nullptr;
    if (clip) cmd.clip = *clip;
    if (clip) hasClip_ = false;  // as a sprite's, its clip is let go after it
}

// Adds the sprite's light to what is there. Without art it adds a plain, unturned box instead of a
// placeholder.
void Painter::DrawFlash(const std::string& name, SDL_FPoint center, SDL_FPoint size, float rotation, Color c,
                        bool flipX, bool flipY, const SDL_Rect* clip) {
    SDL_Texture* tex = textures_.ForDrawing(name, size);
    if (!tex) {
        if (clip) DrawClip(clip);
        DrawFill({center.x - size.x / 2, center.y - size.y / 2, size.x, size.y}, c, true);
        if (clip) DrawClip(nullptr);
        return;
    }
    // The texture is shared through the cache, and an ADD mode left on it would make ordinary
    // sprites add too, so its mode is noted and put back.
    SDL_BlendMode was = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(tex, &was);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_ADD);
    DrawSprite(name, center, size, rotation, c, flipX, flipY, clip);
    SDL_SetTextureBlendMode(tex, was);
}

void Painter::TextAt(const std::string& utf8, float x, float y, const TextStyle& style, Color c) {
    if (!recording_) return DrawText(utf8, x, y, style, c);
    Command& cmd = Record(Command::Text);
    cmd.name = utf8;
    cmd.a = x;
    cmd.b = y;
    cmd.style = style;
    cmd.color = c;
}

void Painter::DrawText(const std::string& utf8, float x, float y, const TextStyle& style, Color c) {
    int w = 0, h = 0;
    SDL_Texture* tex = fonts_.Text(utf8, style, &w, &h);
    if (!tex) return;
    SDL_SetTextureColorMod(tex, B(c.r), B(c.g), B(c.b));
    SDL_SetTextureAlphaMod(tex, B(c.a));
    SDL_FRect dst{x, y, static_cast<float>(w), static_cast<float>(h)};
    SDL_RenderCopyF(r_, tex, nullptr, &dst);
}

void Painter::Line(SDL_FPoint a, SDL_FPoint b, float width, Color c) {
    if (!recording_) return DrawLine(a, b, width, c);
    Command& cmd = Record(Command::Line);
    cmd.a = a.x;
    cmd.b = a.y;
    cmd.c = b.x;
    cmd.d = b.y;
    cmd.e = width;
    cmd.color = c;
}

void Painter::Glow(SDL_FPoint center, float radius, Color c, float intensity) {
    if (!recording_) return DrawGlow(center, radius, c, intensity);
    Command& cmd = Record(Command::Glow);
    cmd.a = center.x;
    cmd.b = center.y;
    cmd.c = radius;
    cmd.d = intensity;
    cmd.color = c;
}

void Painter::DrawLine(SDL_FPoint a, SDL_FPoint b, float width, Color c) {
    float dx = b.x - a.x, dy = b.y - a.y, len = std::sqrt(dx * dx + dy * dy);
    if (len < 1e-3f) return;
    // Half the width at right angles to the line: from (0,0) to (10,0) with width 4 it is (0,2),
    // so the box runs from y -2 to 2.
    float nx = -dy / len * width / 2, ny = dx / len * width / 2;
    SDL_Color col{B(c.r), B(c.g), B(c.b), B(c.a)};
    SDL_Vertex v[6] = {{{a.x + nx, a.y + ny}, col, {0, 0}}, {{b.x + nx, b.y + ny}, col, {0, 0}},
                       {{b.x - nx, b.y - ny}, col, {0, 0}}, {{a.x + nx, a.y + ny}, col, {0, 0}},
                       {{b.x - nx, b.y - ny}, col, {0, 0}}, {{a.x - nx, a.y - ny}, col, {0, 0}}};
    SDL_RenderGeometry(r_, nullptr, v, 6, nullptr, 0);
}

namespace {
// The additive disc of a light: a fan that fades to its rim.
std::vector<SDL_Vertex> GlowFan(SDL_FPoint center, float radius, SDL_Color mid, SDL_Color rim) {
    const int seg = 24;
    std::vector<SDL_Vertex> v;
    v.reserve(seg * 3);
    for (int i = 0; i < seg; ++i) {
        float t0 = i * 2 * Mathf::PI / seg, t1 = (i + 1) * 2 * Mathf::PI / seg;
        v.push_back({center, mid, {0, 0}});
        v.push_back({{center.x + radius * std::cos(t0), center.y + radius * std::sin(t0)}, rim, {0, 0}});
        v.push_back({{center.x + radius * std::cos(t1), center.y + radius * std::sin(t1)}, rim, {0, 0}});
    }
    return v;
}
}  // namespace

bool Painter::GlowKey::operator==(const GlowKey& o) const {
    return fx == o.fx && fy == o.fy && radius == o.radius && r == o.r && g == o.g && b == o.b && a == o.a;
}

void Painter::DrawGlow(SDL_FPoint center, float radius, Color c, float intensity) {
    // Full intensity gives alpha 0.6, that is 153; from about 1.67 up it stays at 255. The
    // colour's own alpha is not used.
    SDL_Color mid{B(c.r), B(c.g), B(c.b), B(Mathf::Clamp01(0.6f * intensity))};
    SDL_Color rim{B(c.r), B(c.g), B(c.b), 0};
    // The software renderer blends a fan triangle by triangle through scratch surfaces; the same
    // fan drawn once into a texture (at the same place within a pixel) and added from there costs
    // a fraction of that, its pixels within a level or two of the fan's (the colour is rounded
    // before it is added, not after). A light that moves within a pixel draws anew.
    const float fx = center.x - std::floor(center.x), fy = center.y - std::floor(center.y);
    // Half the side of the texture. Radius 50 gives 52, a square of 104; with a centre at x 10.25
    // the fan sits at 52.25 and the copy starts at 10 - 52 = -42, which puts it back on 10.25. The
    // spare 2 leaves room for the shift within the pixel.
    const int reach = static_cast<int>(std::ceil(radius)) + 2;
    const GlowKey key{fx, fy, radius, mid.r, mid.g, mid.b, mid.a};
    SDL_Texture* tex = nullptr;
    if (lightsKept_ && reach > 0 && reach < 4096 && SDL_RenderTargetSupported(r_)) {
        for (auto it = glows_.begin(); it != glows_.end(); ++it)
            if (it->key == key) {
                tex = it->tex;
                std::rotate(glows_.begin(), it, it + 1);  // the most recent first
                break;
            }
        if (!tex) {
            tex = SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 2 * reach, 2 * reach);
            // A glow may be drawn while EndFrame has the kept texture as target, so the former
            // target is put back rather than the screen.
            SDL_Texture* target = SDL_GetRenderTarget(r_);
            if (tex && SDL_SetRenderTarget(r_, tex) == 0) {
                SDL_SetRenderDrawColor(r_, 0, 0, 0, 0);
                SDL_RenderClear(r_);
                // Written as they are, alpha included; the blending happens once, when the disc is
                // added.
                SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
                auto fan = GlowFan({reach + fx, reach + fy}, radius, mid, rim);
                SDL_RenderGeometry(r_, nullptr, fan.data(), static_cast<int>(fan.size()), nullptr, 0);
                SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
                SDL_SetRenderTarget(r_, target);
                // Changing the target can lose the clip, so it is set again.
                if (hasClip_) SDL_RenderSetClipRect(r_, &clip_);
                SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_ADD);
                glows_.insert(glows_.begin(), {key, tex});
                if (glows_.size() > 32) {
                    SDL_DestroyTexture(glows_.back().tex);
                    glows_.pop_back();
                }
            } else {
                if (tex) SDL_DestroyTexture(tex);
                tex = nullptr;
                if (target != SDL_GetRenderTarget(r_)) SDL_SetRenderTarget(r_, target);
            }
        }
    }
    if (tex) {
        const SDL_Rect at{static_cast<int>(std::floor(center.x)) - reach, static_cast<int>(std::floor(center.y)) - reach,
                          2 * reach, 2 * reach};
        SDL_RenderCopy(r_, tex, nullptr, &at);
        return;
    }
    auto fan = GlowFan(center, radius, mid, rim);
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_ADD);
    SDL_RenderGeometry(r_, nullptr, fan.data(), static_cast<int>(fan.size()), nullptr, 0);
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
}

}  // namespace engine::sdl
