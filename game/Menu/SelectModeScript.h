#pragma once
// The choice between the Normal and the Echo mode, between the main menu and the two set-ups.
// Echo mode opens once some character has reached level 8 of Normal mode.
#include "Menu/MenuScreen.h"
#include "engine/time/Routine.h"

namespace engine {
class Animator;
class Button;
class Image;
class Text;
}  // namespace engine

class SelectModeScript : public MenuScreen {
public:
    engine::Ref<engine::Image> mask;
    engine::Ref<engine::Button> btnMode1, btnMode2, btnBack;
    engine::Ref<engine::Image> lockMode2;
    engine::Ref<engine::Animator> anim1, anim2;
    engine::Ref<engine::Text> lockInfo;
    int maxLv = 0;
    bool canOperate = true;
    MainMenuAction Action;

    static constexpr int kEchoLevel = 8;
    static constexpr float kMaskFade = 0.1f;
    static constexpr float kButtonDelay = 0.32f;
    static constexpr float kButtonFade = 0.1f;
    static constexpr float kHideFade = 0.1f;
    static constexpr float kDestroyDelay = 0.1f;

    void Fields(engine::FieldVisitor& v) override;
    void Init(MainMenuAction callback) override;

    void selectMode1();
    void selectMode2();
    void backMain();
    void Hide(MainMenuStatusEnum status);

    bool EchoOpen() const { return maxLv >= kEchoLevel; }

private:
    void leave(MainMenuStatusEnum status);
    engine::Routine ShowSequence();
};
