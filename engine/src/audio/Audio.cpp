/*
 * Keeps the clips known by name and the list of voices that play them, timed by the unscaled
 * clock. An AudioSource asks AudioSystem::Start for a voice and remembers the id of its Play
 * voice, while one-shots get voices of their own. Whether a voice has ended is worked out from its
 * start, pitch and clip length, and Input sweeps the ended and stopped ones. Plays, pauses,
 * resumes and early stops go into a log that Drain hands over and empties. A source's voiceCount_
 * must match its unstopped voices in the list, since AudioSource::Stop relies on it.
 */
#include "engine/audio/Audio.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include "engine/core/Registry.h"
#include "time/TimeState.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(AudioSource);
ENGINE_REGISTER_SYSTEM(AudioSystem, 900);

namespace {
struct ClipTable {
    // Entries are added and never removed, so the AudioClip pointers handed out stay good.
    // std::less<> lets a string_view be looked up without building a string.
    std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> clips;
    Audio::LengthProvider provider;
};
ClipTable& Clips() {
    static ClipTable t;
    return t;
}
double Now() { return TimeState::Get().unscaledTime; }
AudioSystem* Sys() { return App::Instance().Get<AudioSystem>(); }
// Pitch counts by its size, and the floor keeps the division finite: a 2 s clip lasts 1 s at pitch
// -2 and 200 s at pitch 0.
double Duration(const AudioClip* clip, float pitch) {
    return clip->length() / std::max(std::fabs(pitch), 0.01f);
}
}  // namespace

// ---- clips --------------------------------------------------------------------------------------
AudioClip* Audio::Clip(std::string_view name) {
    if (name.empty()) return nullptr;
    ClipTable& t = Clips();
    if (auto it = t.clips.find(name); it != t.clips.end()) return it->second.get();
    // The length is settled when a name is first asked for. A provider that has no answer leaves
    // the default, and one set later does not touch clips already made.
    float length = kDefaultClipLength;
    if (t.provider)
        if (std::optional<float> measured = t.provider(name)) length = std::max(*measured, 0.f);
    auto clip = std::make_unique<AudioClip>(std::string(name), length);
    AudioClip* raw = clip.get();
    t.clips.emplace(std::string(name), std::move(clip));
    return raw;
}

AudioClip* Audio::SetClipLength(std::string_view name, float seconds) {
    // Goes through Clip, so an unknown name is created here; only an empty name gives null.
    AudioClip* c = Clip(name);
    if (c) c->SetLength(seconds);
    return c;
}

void Audio::SetLengthProvider(LengthProvider provider) { Clips().provider = std::move(provider); }

float AudioListener::volume() {
    AudioSystem* s = Sys();
    return s ? s->listenerVolume : 1.f;
}

void AudioListener::SetVolume(float v) {
    if (AudioSystem* s = Sys()) s->listenerVolume = std::clamp(v, 0.f, 1.f);
}

// ---- handles ------------------------------------------------------------------------------------
bool SoundHandle::isPlaying() const {
    AudioSystem* s = voice_ ? Sys() : nullptr;
    return s && s->IsPlaying(voice_);
}

void SoundHandle::Stop() const {
    if (AudioSystem* s = voice_ ? Sys() : nullptr) s->StopVoice(voice_);
}

// ---- AudioSource --------------------------------------------------------------------------------
void AudioSource::Fields(FieldVisitor& v) {
    v("clip", clip);
    v("volume", volume);
    v("pitch", pitch);
    v("loop", loop);
    v("playOnAwake", playOnAwake);
    v("priority", priority);
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Play() {
    AudioSystem* s = Sys();
    if (!s || !clip || !isActiveAndEnabled()) return;
    // Only the previous Play voice gives way; one-shots of this source sound on until Stop or
    // their own end.
    if (voice_) s->StopVoice(voice_);
    voice_ = s->Start(this, clip, 1, false);
    started_ = Now();
    pausedAt_ = -1;
}

void AudioSource::Stop() {
    AudioSystem* s = Sys();
    if (!s) return;
    // Most sources stop with nothing playing (every source stops as it is switched off).
    if (voiceCount_ == 0) {
        voice_ = 0;
        pausedAt_ = -1;
        return;
    }
    // One voice left is most often the newest it started: found by its id, not by a walk.
    if (voiceCount_ == 1 && s->StopIfPlaying(newestVoice_)) {
        voice_ = 0;
        pausedAt_ = -1;
        return;
    }
    // Its voices are most often the latest ones: look from the newest back until all are found.
    std::vector<uint64_t> mine;
    const auto& voices = s->voices();
    for (auto it = voices.rbegin(); it != voices.rend() && static_cast<int>(mine.size()) < voiceCount_; ++it)
        if (!it->stopped && it->source.get() == this) mine.push_back(it->id);
    for (uint64_t id : mine) s->StopVoice(id);
    voice_ = 0;
    pausedAt_ = -1;
}

void AudioSource::Pause() {
    // isPlaying looks at the Play voice alone, so one-shots are not paused.
    if (!isPlaying()) return;
    pausedAt_ = Now();
    if (AudioSystem* s = Sys())
        for (const AudioSystem::Voice& v : s->voices())
            if (v.id == voice_) s->Record(AudioEvent::Kind::Pause, v);
}

void AudioSource::UnPause() {
    if (!voice_ || pausedAt_ < 0) return;
    // Shifts the start by the length of the pause: started at 10, paused at 12 and resumed at 15
    // gives 13, so 2 s still count as played.
    started_ += Now() - pausedAt_;
    pausedAt_ = -1;
    if (AudioSystem* s = Sys())
        for (const AudioSystem::Voice& v : s->voices())
            if (v.id == voice_) s->Record(AudioEvent::Kind::Resume, v);
}

bool AudioSource::isPlaying() const {
    if (!voice_ || pausedAt_ >= 0 || !clip) return false;
    // Uses the pitch of this moment, while a one-shot keeps the pitch it was started with.
    return loop || Now() - started_ < Duration(clip, pitch);
}

float AudioSource::time() const {
    if (!voice_ || !clip) return 0;
    // Position in the clip, not time on the clock: 3 s at pitch 2 is 6, which in a 4 s clip reads
    // 2 when looping and 4 when not. A looping clip of length 0 skips fmod, which would give NaN.
    double played = ((pausedAt_ >= 0 ? pausedAt_ : Now()) - started_) * std::fabs(pitch);
    if (loop && clip->length() > 0) return static_cast<float>(std::fmod(played, clip->length()));
    return static_cast<float>(std::min<double>(played, clip->length()));
}

SoundHandle AudioSource::PlayOneShot(AudioClip* oneShot, float volumeScale) {
    AudioSystem* s = Sys();
    if (!s || !oneShot || !isActiveAndEnabled()) return {};
    return SoundHandle(s->Start(this, oneShot, volumeScale, true));
}

// ---- AudioSystem --------------------------------------------------------------------------------
uint64_t AudioSystem::Start(AudioSource* src, const AudioClip* clip, float volumeScale, bool oneShot) {
    // Ids grow and new voices go to the back, which keeps the list sorted for the binary search in
    // StopIfPlaying.
    Voice v{nextVoice_++, Ref<AudioSource>(src), clip, volumeScale, oneShot, src->pitch, Now()};
    voices_.push_back(v);
    ++src->voiceCount_;
    src->newestVoice_ = v.id;
    Record(AudioEvent::Kind::Play, v);
    return v.id;
}

void AudioSystem::Record(AudioEvent::Kind kind, const Voice& v) {
    // A log nobody drains stays bounded: when full, it loses its older half.
    if (log_.size() >= kMaxLog) log_.erase(log_.begin(), log_.begin() + kMaxLog / 2);
    AudioSource* src = v.source.get();
    log_.push_back({kind, v.id, v.clip->name(), (src ? src->volume : 0.f) * v.volumeScale, Now(),
                    src && !v.oneShot && src->loop, v.oneShot, v.pitch});
}

std::vector<AudioEvent> AudioSystem::Drain() { return std::exchange(log_, {}); }

std::vector<AudioEvent> AudioSystem::Plays() const {
    std::vector<AudioEvent> out;
    for (const AudioEvent& e : log_)
        if (e.kind == AudioEvent::Kind::Play) out.push_back(e);
    return out;
}

bool AudioSystem::Finished(const Voice& v, double now) const {
    if (v.stopped) return true;
    AudioSource* src = v.source.get();
    if (!src) return true;
    if (v.oneShot) return now - v.started >= Duration(v.clip, v.pitch);
    // A Play voice ends once its source has moved on to another id or has run out. A paused one is
    // not playing either, so pausedAt_ is checked to keep it in the list.
    return src->voice_ != v.id || (!src->isPlaying() && src->pausedAt_ < 0);
}

bool AudioSystem::IsPlaying(uint64_t voice) const {
    for (const Voice& v : voices_)
        if (v.id == voice) {
            if (v.stopped) return false;
            if (!v.oneShot) return v.source && v.source->isPlaying();
            return !Finished(v, Now());
        }
    return false;
}

void AudioSystem::StopVoice(uint64_t voice) { StopIfPlaying(voice); }

// True also for a voice that has run out but is not swept yet, since it still counts in
// voiceCount_.
bool AudioSystem::StopIfPlaying(uint64_t voice) {
    // Voices stay in the order of their ids, which only grow.
    auto it = std::lower_bound(voices_.begin(), voices_.end(), voice, [](const Voice& v, uint64_t id) { return v.id < id; });
    if (it == voices_.end() || it->id != voice || it->stopped) return false;
    // Marked, not erased: a frame that stops many voices compacts the list once, at its Input.
    const Voice& v = *it;
    // Must come before the mark: Finished answers true for a stopped voice, and the Stop entry
    // would be lost. A voice that ran out by itself gets no entry.
    if (!Finished(v, Now())) Record(AudioEvent::Kind::Stop, v);
    it->stopped = true;
    Forget(v);
    if (AudioSource* src = v.source.get(); src && src->voice_ == voice) {
        src->voice_ = 0;
        src->pausedAt_ = -1;
    }
    return true;
}

void AudioSystem::Input() {
    double now = Now();
    std::erase_if(voices_, [&](const Voice& v) {
        // StopIfPlaying already took this one off its source's count; a second Forget would make
        // the count too low.
        if (v.stopped) return true;
        if (!Finished(v, now)) return false;
        Forget(v);
        return true;
    });
}

// A source is switched off, and so stopped, before it dies; a voice whose source is gone plays
// nothing and goes at the next Input, so a destroyed object costs the voices nothing.
void AudioSystem::Forget(const Voice& v) {
    if (AudioSource* src = v.source.get()) --src->voiceCount_;
}

}  // namespace engine
