/*
 * Plays sounds through audio sources in simulated frames and compares two views of the result:
 * what sources and sound handles report as playing, and the event log the audio system keeps.
 * Clips are made by name with a set length, so a test can work out when a sound ends. The log
 * grows until it is drained, so what Kinds returns depends on where Drain was last called.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/time/Time.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {
class AudioTest : public EngineTest {
protected:
    AudioSystem& audio() { return *app().Get<AudioSystem>(); }
    AudioSource* Source() { return CreateGameObject("speaker")->AddComponent<AudioSource>(); }
    // Counts on 60 frames to the second. Adding 0.5 before the cast rounds to the nearest frame,
    // so a product a hair under 24 for 0.4 s still runs 24 frames and not 23.
    void RunSeconds(double s) { app().RunFrames(static_cast<int>(s * 60 + 0.5)); }
    std::vector<std::string> Kinds() {
        std::vector<std::string> out;
        for (const AudioEvent& e : audio().log()) {
            // Indexed by the number of the event's kind, so the words must stay in the order of
            // that enum's values.
            const char* k[] = {"play ", "stop ", "pause ", "resume "};
            out.push_back(k[static_cast<int>(e.kind)] + e.clip);
        }
        return out;
    }
};
}  // namespace

TEST_F(AudioTest, IsPlayingEndsAfterTheClipLengthInUnscaledTime) {
    struct Case {
        const char* name;
        float length, pitch, timeScale;
        bool loop;
        double at;
        bool playing;
    };
    // Each time lies clearly on one side of the expected end: a 0.5 s clip is read at 0.4 and 0.6
    // s, and at pitch 2 it ends at 0.25 s and is read at 0.3. At time scale 3, 0.4 s would be 1.2
    // scaled seconds, so a clip still playing there shows that scaled time does not count.
    const std::vector<Case> cases = {
        {"within the clip", 0.5f, 1, 1, false, 0.4, true},
        {"past its length", 0.5f, 1, 1, false, 0.6, false},
        {"time scale 0 does not hold it", 0.5f, 1, 0, false, 0.6, false},
        {"fast time does not shorten it", 0.5f, 1, 3, false, 0.4, true},
        {"double pitch halves it", 0.5f, 2, 1, false, 0.3, false},
        {"a loop goes on", 0.5f, 1, 1, true, 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        App::Reset();
        Time::SetTimeScale(c.timeScale);
        AudioSource* s = Source();
        s->clip = Audio::SetClipLength("test-timing", c.length);
        s->pitch = c.pitch;
        s->loop = c.loop;
        s->Play();
        EXPECT_TRUE(s->isPlaying());
        RunSeconds(c.at);
        EXPECT_EQ(s->isPlaying(), c.playing);
    }
}

TEST_F(AudioTest, PlayStopPauseAreLoggedWithVolumeAndTime) {
    AudioSource* s = Source();
    s->clip = Audio::SetClipLength("music", 10);
    s->volume = 0.4f;
    s->loop = true;
    RunSeconds(1);
    s->Play();
    RunSeconds(0.5);
    s->Pause();
    EXPECT_FALSE(s->isPlaying());
    RunSeconds(2);
    s->UnPause();
    EXPECT_TRUE(s->isPlaying());
    // Had the 2 s spent paused counted, this would read 2.5. The tolerance is just over one frame
    // of 1/60 s.
    EXPECT_NEAR(s->time(), 0.5, 0.02) << "a pause holds the position";
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    s->Stop();  // stopping again records nothing
    EXPECT_EQ(Kinds(), (std::vector<std::string>{"play music", "pause music", "resume music", "stop music"}));
    // A reference into the log, so its checks must come before Drain empties it.
    const AudioEvent& play = audio().log().front();
    EXPECT_FLOAT_EQ(play.volume, 0.4f);
    EXPECT_NEAR(play.time, 1, 1e-6);
    EXPECT_TRUE(play.loop);
    EXPECT_EQ(audio().Drain().size(), 4u);
    EXPECT_TRUE(audio().log().empty()) << "draining empties the log";
}

TEST_F(AudioTest, OneShotsPlayAlongsideAndCanBeStopped) {
    AudioSource* s = Source();
    s->volume = 0.5f;
    AudioClip* boom = Audio::SetClipLength("boom", 0.3f);
    SoundHandle first = s->PlayOneShot(boom, 0.8f);
    SoundHandle second = s->PlayOneShot(boom);
    EXPECT_FALSE(s->PlayOneShot(nullptr)) << "no clip, no sound";
    EXPECT_TRUE(first.isPlaying());
    EXPECT_FALSE(s->isPlaying()) << "one-shots are not the source's clip";
    first.Stop();
    EXPECT_FALSE(first.isPlaying());
    EXPECT_TRUE(second.isPlaying());
    // Runs past the 0.3 s clip, so the second sound ends by itself. That end adds no event, which
    // is why the list below holds one stop for two plays.
    RunSeconds(0.5);
    EXPECT_FALSE(second.isPlaying());
    second.Stop();  // already over: nothing to stop
    auto plays = audio().Plays();
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_FLOAT_EQ(plays[0].volume, 0.4f) << "source volume times the one-shot's scale";
    EXPECT_TRUE(plays[0].oneShot);
    EXPECT_EQ(Kinds(), (std::vector<std::string>{"play boom", "play boom", "stop boom"}));

    SoundHandle third = s->PlayOneShot(boom);
    Destroy(s->gameObject());
    // One frame is far shorter than the clip, so the sound cannot have run out by itself here.
    app().RunFrames(1);
    EXPECT_FALSE(third.isPlaying()) << "a destroyed source stops its sounds";
    EXPECT_EQ(Kinds().back(), "stop boom");
}

// A source switched off stops what of its own still plays, whichever of its sounds that is, and
// leaves other sources' sounds alone; a sound stopped early never reads as playing again.
TEST_F(AudioTest, SwitchingASourceOffStopsItsOwnSoundsStillPlayingAndNoOther) {
    AudioClip* hum = Audio::SetClipLength("hum", 1.f);
    AudioClip* tick = Audio::SetClipLength("tick", 0.2f);
    struct Case {
        const char* name;
        std::vector<AudioClip*> mine;  // played in this order on the source switched off
        int stillPlaying;              // of mine after 0.3 s
    };
    // After 0.3 s each tick (0.2 s) is over and each hum (1 s) still plays, so the count equals
    // the number of hums in the list.
    const std::vector<Case> cases = {
        {"nothing playing", {tick}, 0},
        {"its newest sound", {tick, hum}, 1},
        {"an older sound after the newest ended", {hum, tick}, 1},
        {"several", {hum, hum, tick}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AudioSource* off = Source();
        AudioSource* other = Source();
        std::vector<SoundHandle> mine;
        for (AudioClip* clip : c.mine) {
            mine.push_back(off->PlayOneShot(clip));
            // Started in turn with the first source's sounds, so the two sources' sounds alternate
            // and stopping a run of neighbours would hit the wrong ones.
            other->PlayOneShot(hum);
        }
        SoundHandle others = other->PlayOneShot(hum);
        RunSeconds(0.3);
        int playing = 0;
        for (const SoundHandle& h : mine) playing += h.isPlaying();
        EXPECT_EQ(playing, c.stillPlaying);
        // Clears the plays logged so far, leaving only the stops that switching off causes.
        audio().Drain();
        off->gameObject()->SetActive(false);
        for (const SoundHandle& h : mine) EXPECT_FALSE(h.isPlaying());
        EXPECT_EQ(Kinds(), std::vector<std::string>(static_cast<size_t>(c.stillPlaying), "stop hum"));
        EXPECT_TRUE(others.isPlaying());
        Destroy(off->gameObject());
        Destroy(other->gameObject());
        app().RunFrames(1);
    }

    AudioSource* music = Source();
    music->clip = hum;
    music->Play();
    // The handle is built from the voice Play has just added, last in the list. The second Play
    // must not bring this id back to life, or the old handle would read as playing.
    const SoundHandle firstVoice = SoundHandle(audio().voices().back().id);
    music->Stop();
    music->Play();
    EXPECT_TRUE(music->isPlaying());
    EXPECT_FALSE(firstVoice.isPlaying()) << "the first play was stopped";
}

TEST_F(AudioTest, PlayOnAwakeAndInactiveSources) {
    WriteContent("Resources/Speaker.json",
                 R"({"components": [{"type": "AudioSource", "fields": {"clip": "theme", "loop": true, "volume": 0.3}}]})");
    auto* tmpl = Resources::Load<AudioSource>("Speaker");
    ASSERT_NE(tmpl, nullptr);
    EXPECT_EQ(tmpl->clip, Audio::Clip("theme")) << "clip fields name clips";
    EXPECT_TRUE(audio().log().empty()) << "a template never plays";
    // No frame runs between the copy and the check: the sound starts within Instantiate, though
    // the content has no field that asks for it.
    GameObject* copy = Instantiate(tmpl->gameObject());
    auto* s = copy->GetComponent<AudioSource>();
    EXPECT_TRUE(s->isPlaying());
    EXPECT_FLOAT_EQ(s->volume, 0.3f);
    copy->SetActive(false);
    EXPECT_FALSE(s->isPlaying());
    s->Play();
    EXPECT_FALSE(s->isPlaying()) << "an inactive source cannot play";
    EXPECT_EQ(Kinds(), (std::vector<std::string>{"play theme", "stop theme"}));
}
