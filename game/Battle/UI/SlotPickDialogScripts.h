#pragma once
// The dialogs that let the player point at magazine slots: one slot (its index, or -1 when
// cancelled) and two slots whose bullets swap. Clicks come from the HUD's slot views, which get
// the dialog's click callback while it waits for them.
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
class BulletInfoScript;
class BulletShowScript;

// The bullet in a magazine slot; none for an empty slot or an index outside the magazine.
BulletBase* MagazineBulletAt(BattleManager* battle, int index);
// Every magazine bullet's slot view takes the click callback; an empty one takes it away and
// clears the views' waiting look.
void SetSlotClicks(BattleManager* battle, const std::function<void(BulletShowScript*)>& action);

class MobileChooseBulletDialogScript : public engine::Component {
public:
    static constexpr float kFadeSeconds = 0.1f;

    engine::Ref<BattleManager> BATTLE_MANAGER;
    std::function<void(int)> ChosenAction;
    int currentIndex = -1;
    engine::Ref<BulletInfoScript> info;
    // ---- template
    engine::Ref<engine::Text> infotxt;
    engine::Ref<engine::Image> selected;   // the card's place, hidden once a slot is chosen
    engine::Ref<engine::Image> oneBorder;  // the frame over the chosen slot
    engine::Ref<engine::Button> btnConfirm, btnCancel;
    engine::Ref<engine::Text> confirmTxt, cancelTxt;  // the buttons' labels
    engine::Ref<BulletInfoScript> infoPrefab;

    void Fields(engine::FieldVisitor& v) override;
    void Init(BattleManager* battle, const std::string& message, std::function<void(int)> chosen);
    void clickAction(BulletShowScript* slot);
    void confirm();
    void cancel();

private:
    bool answered_ = false;
    void answer(int index);
};

class MobileExchangeBulletDialogScript : public engine::Component {
public:
    static constexpr float kOpenSeconds = 0.1f;
    static constexpr float kFadeOutSeconds = 0.2f;

    engine::Ref<BattleManager> BATTLE_MANAGER;
    std::function<void(bool)> ChosenAction;
    engine::Ref<engine::Button> BtnExchange;  // the HUD's, disabled while the dialog is open
    bool canOperate = true;
    engine::Ref<BulletBase> oneBullet, otherBullet;
    int oneIndex = -1, otherIndex = -1;
    engine::Ref<BulletInfoScript> firstInfo, secondInfo;
    // ---- template
    engine::Ref<engine::Image> firstSelect, secondSelect;  // the cards' places
    engine::Ref<engine::Image> oneBorder, otherBorder;     // the frames over the picked slots
    engine::Ref<engine::Text> infotxt;
    engine::Ref<engine::Button> btnRefresh, btnConfirm, btnCancel;
    engine::Ref<engine::Text> refreshTxt, confirmTxt, cancelTxt;  // the buttons' labels
    engine::AudioClip* selectFirstClip = nullptr;
    engine::AudioClip* selectSecondClip = nullptr;
    engine::Ref<BulletInfoScript> infoPrefab;

    void Fields(engine::FieldVisitor& v) override;
    void Init(BattleManager* battle, std::function<void(bool)> chosen, engine::Button* btnExchange);
    void refresh();
    void clickAction(BulletShowScript* slot);
    void cancelFirst();
    void cancelSecond();
    void confirm();
    void cancel();

private:
    bool answered_ = false;
    void answer(bool exchanged);
    void pick(bool first, BulletBase* bullet, BulletShowScript* slot);
    void undo(bool first);
    void refreshButtons();
};
