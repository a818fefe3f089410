#pragma once
// The battle events of a wave change: at most two cards over the dimmed battle, of which the player
// takes one (pointer, or keys 1 and 2) or skips them all (S; not while an omen must be taken), with
// the bag (B) and relic (R) viewers at hand. The wave start goes on once the chosen card has run.
#include <functional>
#include <vector>

#include "Battle/Manager/BattleHud.h"
#include "engine/core/GameObject.h"
#include "engine/time/Routine.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine
class BattleManager;
class BattleEventBase;
class BulletBagScript;
class RemainsBagScript;

class BattleEventDialogScript : public WaveEventDialog {
public:
    // ---- template
    engine::Ref<engine::GameObject> canvas;  // parent of the cards
    engine::Ref<engine::Image> mask;
    engine::Ref<engine::Button> btnJump, btnBag, btnSeal;
    engine::Ref<engine::Text> jumpTxt, bagTxt, sealTxt;
    engine::Ref<BulletBagScript> bulletBagPrefab;  // empty: the default viewers
    engine::Ref<RemainsBagScript> remainsBagPrefab;

    // ---- set by code
    engine::Ref<BattleManager> BATTLE_MANAGER;
    std::function<void()> FinishAction;
    std::vector<engine::Ref<BattleEventBase>> Events;  // the cards shown, in showing order
    bool canSkip = true;

    void Fields(engine::FieldVisitor& v) override;
    void Init(BattleManager* battle, const std::vector<BattleEventBase*>& eventPrefabs,
              std::function<void()> finishAction) override;
    // Polls B, R and S.
    void Update() override;

    void Skip() override;
    void OpenBag();
    void OpenRemains();
    // The dialog and every card.
    void SetCanOperate(bool operate);
    bool Closing() const override { return closing_; }

private:
    bool closing_ = false;
    void clickAction(BattleEventBase* chosen, float runTime);
    // The mask and buttons go; the finish runs after the given seconds.
    void close(float finishAfter);
    void openViewer(bool bullets);
    void wireButtons();
    engine::Routine operableAfter(float seconds);
    engine::Routine finishAfter(float seconds);
};
