#pragma once
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"

namespace engine {

// Shows a sprite on the object's SpriteRenderer, or on its UI Image when it has no renderer.
// Returns false when the object has neither.
bool ApplySprite(GameObject* go, const std::string& sprite);

// Flips through a list of sprites at a fixed rate.
class FramePlayer : public Component {
public:
    FramePlayer();
    ~FramePlayer() override;

    std::vector<std::string> sprites;
    float framesPerSecond = 12.5f;  // 0.08 s a frame
    bool loop = true;
    bool playOnAwake = false;
    bool useUnscaledTime = false;
    void Fields(FieldVisitor& v) override;

    Event<> onFinished;  // a sequence that does not loop has shown its last frame for its full time

    void Play();
    void Stop();
    bool isPlaying() const { return playing_; }
    int frame() const { return frame_; }
    float length() const;  // seconds of one pass

    void OnEnable() override;
    void Step(float dt);  // called once per frame by the render system

private:
    void Show(int frame);
    bool playing_ = false;
    bool autoPlayed_ = false;
    int frame_ = -1;
    float time_ = 0;
};

}  // namespace engine
