#pragma once
#include <SDL2/SDL.h>

#include <filesystem>
#include <list>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>

namespace engine::sdl {

// SVG pictures rasterised at the size they are drawn, each size once; the least used rasters are
// dropped past a limit, as growing and shrinking cards pass through many sizes.
class SvgRasters {
public:
    explicit SvgRasters(SDL_Renderer* r) : renderer_(r) {}
    ~SvgRasters();
    SvgRasters(const SvgRasters&) = delete;
    SvgRasters& operator=(const SvgRasters&) = delete;
    // The picture at about w x h pixels; null when the file cannot be read.
    SDL_Texture* Get(const std::filesystem::path& file, int w, int h);
    // The pixel size a picture drawn at w x h is rasterised at.
    static std::pair<int, int> RasterSize(float w, float h);
    static constexpr size_t kMaxRasters = 1024;

private:
    using Key = std::tuple<std::string, int, int>;
    struct Entry {
        SDL_Texture* tex;
        std::list<Key>::iterator lru;
    };
    SDL_Renderer* renderer_;
    std::unordered_map<std::string, std::string> files_;  // path -> its text, read once
    std::map<Key, Entry> rasters_;
    std::list<Key> order_;
};

}  // namespace engine::sdl
