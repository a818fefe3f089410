#pragma once
// The desktop edition's slot dialogs, for mouse and keyboard: a click on a slot answers at once,
// with no card and no confirmation; Esc cancels. The exchange shows its progress on the HUD's
// exchange button and swaps on the second pick.
#include <functional>
#include <string>

#include "engine/core/GameObject.h"

namespace engine {
class AudioClip;
class Button;
class Image;
class Text;
}  // namespace engine
class BattleManager;
class BulletBase;
class BulletShowScript;

class ChooseBulletDialogScript : public engine::Component {
public:
    static constexpr float kOpenSeconds = 0.1f;

    engine::Ref<BattleManager> BATTLE_MANAGER;
    std::function<void(int)> ChosenAction;
    engine::Ref<engine::Text> infotxt;
    engine::Ref<engine::Button> btnCancel;
    bool canceling = false;

    void Fields(engine::FieldVisitor& v) override;
    void Init(BattleManager* battle, const std::string& message, std::function<void(int)> chosen);
    void Update() override;
    void clickAction(BulletShowScript* slot);
    void cancel();

private:
    bool answered_ = false;
    void answer(int index);
};

class ExchangeBulletDialogScript : public engine::Component {
public:
    static constexpr float kOpenSeconds = 0.1f;
    static constexpr float kFadeOutSeconds = 0.2f;

    engine::Ref<BattleManager> BATTLE_MANAGER;
    engine::Ref<BulletBase> oneBullet, otherBullet;
    int oneIndex = -1, otherIndex = -1;
    engine::Ref<engine::Image> oneBorder, otherBorder;
    bool canOperate = true;
    engine::Ref<engine::Button> BtnExchange;  // the HUD's, showing the picks meanwhile
    std::function<void(bool)> ChosenAction;
    engine::Ref<engine::Text> infotxt;
    engine::Ref<engine::Button> btnCancel;
    engine::AudioClip* selectFirstClip = nullptr;
    engine::AudioClip* selectSecondClip = nullptr;
    std::string selectNone, selectOneIcon, selectTwoIcon;
    std::string originIcon;
    bool canceling = false;

    void Fields(engine::FieldVisitor& v) override;
    void Init(BattleManager* battle, std::function<void(bool)> chosen, engine::Button* btnExchange);
    void Update() override;
    void clickAction(BulletShowScript* slot);
    void cancel();

private:
    bool answered_ = false;
    void showOnButton(const std::string& sprite);
};
