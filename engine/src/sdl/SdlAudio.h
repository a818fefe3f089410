#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>

struct Mix_Chunk;

namespace engine::sdl {

// Plays what the engine's audio model logs: clips from content/Audio/<name>.wav or .ogg, silence
// when a file is missing or there is no audio device.
class SdlAudio {
public:
    SdlAudio();
    ~SdlAudio();
    bool ok() const { return open_; }
    void Drain();  // once per frame

private:
    Mix_Chunk* Chunk(const std::string& name);
    bool open_ = false;
    std::unordered_map<std::string, Mix_Chunk*> chunks_;
    std::map<uint64_t, int> channels_;  // voice -> mixer channel
};

}  // namespace engine::sdl
