#pragma once
// The intro pictures of the first start: thirteen pages turned by the left mouse button, each
// turn taken only once the page has fully appeared; the last turn fades the music out and goes
// on to the main scene.
#include <functional>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {
class AudioClip;
class AudioSource;
class Image;
}  // namespace engine

class CGScript : public engine::Component {
public:
    engine::Ref<engine::Image> mouse;
    engine::Ref<engine::Image> page1, page2, page3, page3_1, page4, page5, page6, page7, page8, page9;
    engine::Ref<engine::Image> page10_1, page10_2, page10_3, page11, page12_1, page12_2, page13;
    engine::Ref<engine::GameObject> page10, page12;
    engine::Ref<engine::AudioSource> bgm;
    engine::AudioClip* changePageClip = nullptr;
    engine::AudioClip* clip1 = nullptr;
    engine::AudioClip* clip2 = nullptr;
    engine::AudioClip* imageChangeClip = nullptr;
    engine::AudioClip* dropClip = nullptr;
    engine::AudioClip* gunClip = nullptr;
    bool canOperate = false;
    int stepIndex = 0;

    static constexpr int kLastStep = 14;

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void Update() override;
    void Step();

private:
    using Then = std::function<void()>;
    std::vector<engine::Image*> pictures() const;
    void play(engine::AudioClip* clip);
    // A callback that makes the page ready for the next turn, unless the intro is gone by then.
    Then ready();
    // Fades the pages out together, then runs then.
    void fadeOut(std::vector<engine::Image*> pages, Then then);
    // Makes the page's object active and fades the page in after delay.
    void fadeIn(engine::Image* page, float time, float delay, Then then);
    // The common turn: the old pages out, then the sound, then the new page in, then ready.
    void turn(std::vector<engine::Image*> out, engine::AudioClip* sound, engine::Image* in);
    // A picture of several parts: each part after the first comes 0.8 s after the one before,
    // with the image-change sound after every part.
    void partsIn(std::vector<engine::Image*> parts, size_t from);
    void finish();
};
