/*
 * Turns sound requests into playback on an engine audio source. One-shots first pass the back
 * object's limit, then play at a volume derived from the sound setting. Music is handled by
 * routines and tweens that outlast the call, so they hold a Ref and test it before touching the
 * source.
 */
#include "Core/GameObjectAudioHelper.h"

#include "Core/GameManager.h"
#include "Core/MainBackHelper.h"
#include "Core/MainBackManager.h"
#include "engine/audio/Audio.h"
#include "engine/time/Routine.h"
#include "engine/tween/Tween.h"

namespace {

// Maps the setting to a volume factor: 7 becomes 0.7.
float SoundSetting() { return static_cast<float>(GameManager::Instance().Config.AudioConfig) / 10.f; }

// The limit is asked first, so a refused or empty request still counts as a start.
engine::AudioSource* SourceFor(engine::Component* owner, engine::AudioClip* clip) {
    MainBackManager* back = MainBackHelper::GetMainBack(owner);
    // Without a back object there is no limit and the sound goes ahead.
    if (back && !back->CheckPlayAudio()) return nullptr;
    if (!owner || !clip) return nullptr;
    auto* source = owner->GetComponent<engine::AudioSource>();
    // The added source stays on the object, so later sounds reuse it.
    if (!source) source = owner->gameObject()->AddComponent<engine::AudioSource>();
    return source;
}

engine::Routine StartAfter(engine::Ref<engine::AudioSource> source, engine::AudioClip* clip, float vol, float time,
                           float delay) {
    if (delay > 0) co_await engine::Seconds(delay);
    // The source may have been destroyed during the delay.
    if (!source) co_return;
    source->clip = clip;
    // Silent before Play, so the loop cannot be heard at the old volume before the fade begins.
    source->volume = 0;
    source->loop = true;
    source->priority = 1;
    source->Play();
    engine::Tween::Value(source.get(), 0.f, vol, time, [source](float v) {
        if (source) source->volume = v;
    });
}

}  // namespace

engine::AudioSource* GameObjectAudioHelper::PlayClipOneShot(engine::Component* owner, engine::AudioClip* clip,
                                                            bool /*needMix*/) {
    engine::AudioSource* source = SourceFor(owner, clip);
    if (!source) return nullptr;
    // Damping is asked only after the limit has agreed, so refused sounds do not make later ones
    // quieter. At setting 8, the second sound of a burst plays at 0.9 x 0.8 = 0.72.
    source->PlayOneShot(clip, GameManager::Instance().GetClipVol(SoundSetting()));
    return source;
}

void GameObjectAudioHelper::PlayClipOneShot(engine::Component* owner, engine::AudioClip* clip, float vol) {
    // Does not touch the damping state: setting 8 with vol 0.5 gives 0.4, however dense the sounds
    // are.
    if (engine::AudioSource* source = SourceFor(owner, clip)) source->PlayOneShot(clip, SoundSetting() * vol);
}

void GameObjectAudioHelper::StartMusic(engine::AudioSource* source, engine::AudioClip* clip, float vol, float time,
                                       float delay) {
    if (!source) return;
    // The sound setting is not applied to music here, so vol must already be the final volume.
    engine::StartRoutine(source, StartAfter(engine::Ref<engine::AudioSource>(source), clip, vol, time, delay));
}

void GameObjectAudioHelper::StopMusic(engine::AudioSource* source, float time) {
    if (!source) return;
    engine::Ref<engine::AudioSource> ref(source);
    // Starts from the present volume, so music still fading in does not jump. Stop waits for the
    // end of the fade.
    engine::Tween::Value(source, source->volume, 0.f, time, [ref](float v) {
        if (ref) ref->volume = v;
    }).OnComplete([ref] {
        if (ref) ref->Stop();
    });
}
