#pragma once
// The seven-page tutorial book and the single tips the battle pins to the HUD. Opening the book
// marks the tutorial as seen; the battle stands still while it is open.
#include <functional>
#include <vector>

#include "Common/PanelPause.h"
#include "engine/core/GameObject.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

class LearnScript : public engine::Component {
public:
    static constexpr int kPages = 7;
    static constexpr float kOpenSeconds = 0.25f;
    static constexpr float kPagesDelay = 0.1f;
    static constexpr float kTurnSeconds = 0.25f;
    static constexpr float kCloseSeconds = 0.1f;
    static constexpr float kDestroyDelay = 0.5f;
    static constexpr float kMaskAlpha = 0.5f;

    engine::Ref<engine::Image> mask;
    engine::Ref<engine::GameObject> border;
    engine::Ref<engine::GameObject> container;
    engine::Ref<engine::Button> btnClose, btnLeft, btnRight;
    engine::Ref<engine::Text> order;
    float split = 240;

    std::function<void()> FinishAction;
    int index = 0;
    bool canOperate = true;

    void Fields(engine::FieldVisitor& v) override;
    void Init(std::function<void()> finish);
    void OnDestroy() override;

    void right();
    void left();
    void close();
    // The buttons are live once the pages have faded in.
    bool Opened() const { return opened_; }

private:
    bool opened_ = false;
    PanelPause pause_;
    void wireButtons();
    void turn(int step);
};

class LearnTipScript : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> subs;  // tip n is subs[n - 1]
    std::vector<engine::Ref<engine::Button>> btnCloses;
    std::function<void()> CloseAction;

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void ShowLearnTip(int tip, float x, float y, float z, std::function<void()> close);
    void Close();

private:
    bool closed_ = false;
};
