/*
 * Get returns a texture for a file and pixel size, from the cache or by rasterising the file's
 * stored text. Map entries and the recency list refer to each other and must change together. The
 * cache owns the textures, and a later Get may destroy one it returned earlier, so callers should
 * not keep the pointers.
 */
#include "SvgArt.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

namespace engine::sdl {

namespace {
// Rasters in steps of 4 pixels (16 past 128): a picture that grows by a pixel a frame reuses them.
int Step(float px) {
    int n = std::max(1, static_cast<int>(std::ceil(px)));
    int step = n > 128 ? 16 : 4;
    // Rounds up to a multiple of the step, so 30 gives 32 and 130 gives 144; 2048 is the ceiling.
    return std::min(2048, (n + step - 1) / step * step);
}
}  // namespace

// Must run while the renderer still exists, because destroying a renderer frees its textures too.
SvgRasters::~SvgRasters() {
    for (auto& [k, e] : rasters_)
        if (e.tex) SDL_DestroyTexture(e.tex);
}

std::pair<int, int> SvgRasters::RasterSize(float w, float h) { return {Step(w), Step(h)}; }

SDL_Texture* SvgRasters::Get(const std::filesystem::path& file, int w, int h) {
    Key key{file.string(), w, h};
    if (auto it = rasters_.find(key); it != rasters_.end()) {
        // splice moves the node without invalidating iterators, so the stored lru stays good.
        order_.splice(order_.begin(), order_, it->second.lru);
        return it->second.tex;
    }
    auto text = files_.find(std::get<0>(key));
    if (text == files_.end()) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream all;
        all << in.rdbuf();
        // A file that cannot be read is kept as empty text and is not opened again.
        text = files_.emplace(std::get<0>(key), all.str()).first;
    }
    SDL_Texture* tex = nullptr;
    const bool readable = !text->second.empty();
    if (readable) {
        SDL_RWops* rw = SDL_RWFromConstMem(text->second.data(), static_cast<int>(text->second.size()));
        if (SDL_Surface* s = rw ? IMG_LoadSizedSVG_RW(rw, w, h) : nullptr) {
            tex = SDL_CreateTextureFromSurface(renderer_, s);
            if (tex) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
            SDL_FreeSurface(s);
        }
        if (rw) SDL_RWclose(rw);
    }
    // An unreadable picture is said once and then drawn as its placeholder.
    if (!tex && readable) {
        Log::Warn("art unreadable: " + file.string());
        // With the text emptied, other sizes of this file skip rasterising as well.
        text->second.clear();
    }
    order_.push_front(key);
    // Failures are cached as null textures and count towards the limit.
    rasters_[key] = Entry{tex, order_.begin()};
    // The new entry sits at the front, so trimming from the back does not reach it.
    while (rasters_.size() > kMaxRasters) {
        auto old = rasters_.find(order_.back());
        if (old->second.tex) SDL_DestroyTexture(old->second.tex);
        rasters_.erase(old);
        order_.pop_back();
    }
    return tex;
}

}  // namespace engine::sdl
