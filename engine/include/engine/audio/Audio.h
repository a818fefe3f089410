#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"

namespace engine {

// A sound by name with its length. Clips live as long as the program; look them up with Audio::Clip.
class AudioClip {
public:
    explicit AudioClip(std::string name, float length) : name_(std::move(name)), length_(length) {}
    const std::string& name() const { return name_; }
    float length() const { return length_; }  // seconds
    void SetLength(float seconds) { length_ = seconds > 0 ? seconds : 0; }

private:
    std::string name_;
    float length_;
};

struct Audio {
    // Length of a clip nobody measured: the headless build has no files to read.
    static constexpr float kDefaultClipLength = 1.0f;
    // The clip of that name, made on first use; null for an empty name.
    static AudioClip* Clip(std::string_view name);
    // Sets (or makes) a clip's length; the headless build and tests keep their table this way.
    static AudioClip* SetClipLength(std::string_view name, float seconds);
    // The backend measures files: asked once per clip on first use; no value keeps the default.
    using LengthProvider = std::function<std::optional<float>(std::string_view name)>;
    static void SetLengthProvider(LengthProvider provider);
};

class AudioSource;

// Plays one sound started by PlayOneShot; stopping a finished or stopped one does nothing.
class SoundHandle {
public:
    SoundHandle() = default;
    explicit SoundHandle(uint64_t voice) : voice_(voice) {}
    uint64_t voice() const { return voice_; }
    bool isPlaying() const;
    void Stop() const;
    explicit operator bool() const { return voice_ != 0; }

private:
    uint64_t voice_ = 0;
};

// A sound emitter: one clip at a time (music loops), plus any number of one-shots.
// Playback runs in unscaled time; a non-looping clip stops playing once its length has passed.
class AudioSource final : public Component {
public:
    AudioClip* clip = nullptr;
    float volume = 1;
    float pitch = 1;  // playback speed: a clip lasts length / pitch
    bool loop = false;
    bool playOnAwake = true;  // plays the clip whenever the source is switched on
    int priority = 128;

    void Play();
    void Stop();  // stops the clip and this source's one-shots
    void Pause();
    void UnPause();
    bool isPlaying() const;
    float time() const;  // seconds into the clip
    SoundHandle PlayOneShot(AudioClip* oneShot, float volumeScale = 1);

    void Fields(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AudioSystem;
    uint64_t voice_ = 0;   // the clip's voice while started
    int voiceCount_ = 0;   // voices of this source the system still holds, one-shots too
    uint64_t newestVoice_ = 0;
    double started_ = 0;   // unscaled time the playback position was last 0 (moved on by pauses)
    double pausedAt_ = -1;
};

// What would play, in order; the window build drains it to the mixer, tests read it.
struct AudioEvent {
    enum class Kind { Play, Stop, Pause, Resume };
    Kind kind;
    uint64_t voice;
    std::string clip;
    float volume;  // the source's volume (× the one-shot's scale), before the listener volume
    double time;   // unscaled seconds
    bool loop;
    bool oneShot;
    float pitch;
};

class AudioSystem final : public System {
public:
    // The log keeps the latest events only, so long headless runs stay small.
    static constexpr size_t kMaxLog = 8192;

    // Scales every sound; 0 silences, 1 is full.
    float listenerVolume = 1;

    const std::vector<AudioEvent>& log() const { return log_; }
    std::vector<AudioEvent> Drain();
    // The Play events of the log, for tests.
    std::vector<AudioEvent> Plays() const;

    struct Voice {
        uint64_t id;
        Ref<AudioSource> source;
        const AudioClip* clip;
        float volumeScale;
        bool oneShot;
        float pitch;
        double started;
        bool stopped = false;  // stopped early; the next Input drops it
    };
    // Sounds that may still be playing (the backend reads live volumes through their sources).
    const std::vector<Voice>& voices() const { return voices_; }
    bool IsPlaying(uint64_t voice) const;
    void StopVoice(uint64_t voice);
    // Stops the voice when the system still holds it; false when it does not.
    bool StopIfPlaying(uint64_t voice);

    // Forgets finished voices, and those whose source is gone.
    void Input() override;

    uint64_t Start(AudioSource* src, const AudioClip* clip, float volumeScale, bool oneShot);
    void Record(AudioEvent::Kind kind, const Voice& v);

private:
    bool Finished(const Voice& v, double now) const;
    static void Forget(const Voice& v);
    std::vector<AudioEvent> log_;
    std::vector<Voice> voices_;
    uint64_t nextVoice_ = 1;
};

struct AudioListener {
    static float volume();
    static void SetVolume(float v);
};

// Clip fields in templates are clip names.
template <>
struct FieldTraits<AudioClip*> {
    static constexpr bool kCopiesAsIs = true;  // a name gives back its one clip
    static FieldValue To(AudioClip* const& c) { return c ? FieldValue(c->name()) : FieldValue(); }
    static bool From(const FieldValue& v, AudioClip*& c) {
        if (v.IsNull()) { c = nullptr; return true; }
        auto* s = std::get_if<std::string>(&v.v);
        if (!s) return false;
        c = Audio::Clip(*s);
        return true;
    }
};

}  // namespace engine
