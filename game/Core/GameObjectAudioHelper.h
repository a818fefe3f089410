#pragma once
// Every one-shot sound of the game starts here, through the back object's sound limit; music
// sources fade in and out here.
namespace engine {
class AudioClip;
class AudioSource;
class Component;
}  // namespace engine

class GameObjectAudioHelper {
public:
    // Plays the clip once on the owner's audio source (added when missing) at the sound setting
    // / 10, damped while sounds follow each other closely. Null when the limit refuses the sound
    // or the owner or clip is missing. needMix has no effect.
    static engine::AudioSource* PlayClipOneShot(engine::Component* owner, engine::AudioClip* clip,
                                                bool needMix = false);
    // The same at the sound setting / 10 x vol, without damping.
    static void PlayClipOneShot(engine::Component* owner, engine::AudioClip* clip, float vol);
    // After delay seconds: the clip loops on the source from volume 0, fading up to vol over time.
    static void StartMusic(engine::AudioSource* source, engine::AudioClip* clip, float vol, float time,
                           float delay);
    // Fades the source from its volume to 0 over time, then stops it.
    static void StopMusic(engine::AudioSource* source, float time);
};
