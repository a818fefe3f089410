/*
 * Plays a list of sprites at a fixed rate on the object's renderer or UI image. Play rewinds and
 * shows the first frame, Step turns the elapsed time into a frame index, and Show applies a sprite
 * only when that index changes. ApplySprite is also what Animator uses to show its frames.
 */
#include "engine/render/FramePlayer.h"

#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/Registry.h"
#include "render/LiveList.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"

namespace engine {

// When an object has both components only the SpriteRenderer changes. False means there was
// nothing to show the sprite on.
bool ApplySprite(GameObject* go, const std::string& sprite) {
    if (!go) return false;
    if (auto* r = go->GetComponent<SpriteRenderer>()) {
        r->sprite = sprite;
        return true;
    }
    if (auto* img = go->GetComponent<Image>()) {
        img->sprite = sprite;
        return true;
    }
    return false;
}

FramePlayer::FramePlayer() { LiveList<FramePlayer>::Add(this); }
FramePlayer::~FramePlayer() { LiveList<FramePlayer>::Remove(this); }

void FramePlayer::Fields(FieldVisitor& v) {
    v("sprites", sprites);
    v("framesPerSecond", framesPerSecond);
    v("loop", loop);
    v("playOnAwake", playOnAwake);
    v("useUnscaledTime", useUnscaledTime);
}

float FramePlayer::length() const {
    return framesPerSecond > 0 ? static_cast<float>(sprites.size()) / framesPerSecond : 0.f;
}

void FramePlayer::OnEnable() {
    // autoPlayed_ stays set, so disabling and enabling again does not rewind the animation.
    if (playOnAwake && !autoPlayed_) {
        autoPlayed_ = true;
        Play();
    }
}

void FramePlayer::Play() {
    playing_ = !sprites.empty();
    time_ = 0;
    // No real frame is -1, so Show(0) cannot be skipped as already shown.
    frame_ = -1;
    if (playing_) Show(0);
}

void FramePlayer::Stop() { playing_ = false; }

void FramePlayer::Show(int f) {
    if (f == frame_) return;
    frame_ = f;
    ApplySprite(gameObject(), sprites[static_cast<size_t>(f)]);
}

void FramePlayer::Step(float dt) {
    if (!playing_ || sprites.empty() || framesPerSecond <= 0) return;
    time_ += dt;
    int n = static_cast<int>(sprites.size());
    // The offset absorbs float error just below a whole frame. The index is not wrapped yet: with
    // 4 sprites, 9 shows sprite 1 when looping and ends playback otherwise.
    int f = static_cast<int>(std::floor(time_ * framesPerSecond + 1e-4f));
    if (loop) {
        Show(f % n);
        return;
    }
    if (f < n) {
        Show(f);
        return;
    }
    Show(n - 1);  // the last frame stays shown
    // Cleared before onFinished so that a handler may call Play again without having it undone
    // here.
    playing_ = false;
    onFinished.Raise();
}
ENGINE_REGISTER_COMPONENT(FramePlayer);

}  // namespace engine
