/*
 * Each Drain call takes the audio model's logged events, turns them into SDL_mixer calls, then
 * refreshes volumes and forgets finished voices. Clips load on first use into a cache shared by
 * playback and the length provider, and a map ties model voices to mixer channels. If the device
 * does not open, open_ stays false and Drain just takes the events and drops them.
 */
#include "SdlAudio.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <cmath>
#include <filesystem>

#include "engine/audio/Audio.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/services/Paths.h"

namespace engine::sdl {

namespace {
// Keeps a clip name inside the Audio folder. A dot is refused anywhere, so "music/theme 1" passes
// but "theme.ogg" does not.
bool PlainName(const std::string& n) {
    if (n.empty() || n.find("..") != std::string::npos || n.front() == '/') return false;
    for (char c : n)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '/' || c == ' ')) return false;
    return true;
}
std::filesystem::path ClipFile(const std::string& name) {
    if (!PlainName(name)) return {};
    // A .wav wins over an .ogg of the same name.
    for (const char* ext : {".wav", ".ogg"}) {
        auto p = Paths::ContentRoot() / "Audio" / (name + ext);
        std::error_code ec;
        if (std::filesystem::exists(p, ec)) return p;
    }
    return {};
}
int MixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.f, 1.f) * MIX_MAX_VOLUME)); }
}  // namespace

SdlAudio::SdlAudio() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Warn("no audio device: the game goes on silent");
        return;
    }
    Mix_Init(MIX_INIT_OGG);
    Mix_AllocateChannels(64);
    open_ = true;
    // The provider captures this, so the object must stay at one address until the destructor
    // clears the provider.
    Audio::SetLengthProvider([this](std::string_view name) -> std::optional<float> {
        Mix_Chunk* c = Chunk(std::string(name));
        if (!c) return std::nullopt;
        int freq = 0, channels = 0;
        Uint16 fmt = 0;
        if (!Mix_QuerySpec(&freq, &fmt, &channels) || freq <= 0 || channels <= 0) return std::nullopt;
        int bytesPerSample = (SDL_AUDIO_BITSIZE(fmt) / 8) * channels;
        // Loaded chunks are in the device's format, so its spec gives the byte rate: 16-bit stereo
        // at 44100 Hz is 4 * 44100 = 176400 bytes a second, and 352800 bytes last 2 s.
        return static_cast<float>(c->alen) / static_cast<float>(bytesPerSample * freq);
    });
}

SdlAudio::~SdlAudio() {
    if (!open_) return;
    Audio::SetLengthProvider(nullptr);
    // Playback stops before the chunks are freed, and the chunks go before the mixer closes.
    Mix_HaltChannel(-1);
    for (auto& [n, c] : chunks_)
        if (c) Mix_FreeChunk(c);
    Mix_CloseAudio();
    Mix_Quit();
}

Mix_Chunk* SdlAudio::Chunk(const std::string& name) {
    auto it = chunks_.find(name);
    if (it != chunks_.end()) return it->second;
    Mix_Chunk* c = nullptr;
    auto file = ClipFile(name);
    if (!file.empty()) {
        c = Mix_LoadWAV(file.c_str());
        if (!c) Log::Warn("sound unreadable: " + file.string());
    }
    // A null is stored too, so a missing or unreadable clip is looked for once.
    chunks_[name] = c;
    return c;
}

void SdlAudio::Drain() {
    auto* sys = App::Instance().Get<AudioSystem>();
    if (!sys) return;
    auto events = sys->Drain();
    if (!open_) return;
    float listener = sys->listenerVolume;
    for (const AudioEvent& e : events) {
        switch (e.kind) {
            case AudioEvent::Kind::Play: {
                Mix_Chunk* c = Chunk(e.clip);
                if (!c) break;
                // -1 picks a free channel; with all 64 busy the sound is dropped and the voice
                // gets no entry.
                int ch = Mix_PlayChannel(-1, c, e.loop ? -1 : 0);
                if (ch < 0) break;
                Mix_Volume(ch, MixVolume(e.volume * listener));
                channels_[e.voice] = ch;
                break;
            }
            case AudioEvent::Kind::Stop:
                if (auto it = channels_.find(e.voice); it != channels_.end()) {
                    Mix_HaltChannel(it->second);
                    channels_.erase(it);
                }
                break;
            case AudioEvent::Kind::Pause:
                if (auto it = channels_.find(e.voice); it != channels_.end()) Mix_Pause(it->second);
                break;
            case AudioEvent::Kind::Resume:
                if (auto it = channels_.find(e.voice); it != channels_.end()) Mix_Resume(it->second);
                break;
        }
    }
    // Sources' volumes change while they play (music cross-fades); follow them.
    for (const auto& v : sys->voices()) {
        auto it = channels_.find(v.id);
        if (it == channels_.end()) continue;
        if (AudioSource* src = v.source.get()) Mix_Volume(it->second, MixVolume(src->volume * v.volumeScale * listener));
    }
    // Mix_Playing also counts paused channels, so a paused voice keeps its entry for Resume.
    // Finished ones must go, because the mixer reuses their channel numbers.
    for (auto it = channels_.begin(); it != channels_.end();) {
        if (!Mix_Playing(it->second)) it = channels_.erase(it);
        else ++it;
    }
}

}  // namespace engine::sdl
