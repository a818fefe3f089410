#pragma once
// The talent tree: the fifteen talents as tiles joined by lines, bought with crystals. A tile
// shows a talent owned, one that may be bought (its prerequisite is owned) or one still locked;
// a click on a tile opens its card, a buyable one with the unlock button while the crystals suffice.
#include <functional>
#include <string>
#include <vector>

#include "Menu/MenuScreen.h"
#include "engine/time/Routine.h"
#include "engine/ui/PointerHandler.h"

namespace engine {
class Animator;
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace engine
class TalentBase;

// The card of an owned talent: its name and its description with keyword cards.
class TalentInfoScript : public engine::Component {
public:
    engine::Ref<engine::Text> title, info;

    void Fields(engine::FieldVisitor& v) override;
    void Init(TalentBase* talent);
    // Nothing under the card takes the pointer, so it never hides the tile it belongs to.
    void DisableRayCast();
    void DestroySelf();
};

// The card of a talent that may be bought: name, description and the price, red while the
// crystals fall short.
class UnlockTalentInfoScript : public engine::Component {
public:
    engine::Ref<engine::Text> title, info, num;

    void Fields(engine::FieldVisitor& v) override;
    void Init(TalentBase* talent);
    void DisableRayCast();
    void DestroySelf();
};

// A line between a talent and its prerequisite.
class TalentShowLineScript : public engine::Component {
public:
    engine::Ref<engine::Image> render;
    std::string unlocked, locked;

    void Fields(engine::FieldVisitor& v) override;
    void Init(bool isUnlocked);
};

class TalentShowBase : public engine::Component {
public:
    engine::Ref<TalentBase> Talent;

    virtual void Init(TalentBase* talent, std::function<void(TalentShowBase*)> unlockAction,
                      std::function<void(bool)> showUnlockAction) = 0;
    virtual void CanUnlockable() = 0;
    virtual void CloseInfo() {}
};

class MobileTalentShowScript : public TalentShowBase, public engine::PointerHandler {
public:
    enum : int { Locked = 0, Buyable = 1, Owned = 2 };

    // ---- template
    engine::Ref<engine::Image> render, border;
    std::string canActiveBorder, activedBorder;
    std::string lockedIcon;  // the tile's own picture of a talent that cannot be bought yet
    engine::Ref<TalentInfoScript> infoPrefab;
    engine::Ref<UnlockTalentInfoScript> unlockInfoPrefab;
    engine::Ref<engine::Button> btnUnlockPrefab;
    engine::Ref<engine::Animator> unlockAnim;

    // ---- run state
    int Status = Locked;
    std::function<void(TalentShowBase*)> UnlockAction;
    std::function<void(bool)> ShowUnlockAction;
    engine::Ref<TalentInfoScript> info;
    engine::Ref<UnlockTalentInfoScript> unlockInfo;
    engine::Ref<engine::Button> btnunlock;

    void Fields(engine::FieldVisitor& v) override;
    void Init(TalentBase* talent, std::function<void(TalentShowBase*)> unlockAction,
              std::function<void(bool)> showUnlockAction) override;
    void CanUnlockable() override;
    void CloseInfo() override;
    engine::PointerEvents HandledPointerEvents() const override { return engine::PointerEvents::Click; }
    void OnPointerClick(engine::PointerEventData&) override;
    // The unlock button: buys the talent when the crystals still suffice.
    void activeUnlock();

private:
    engine::Routine openInfo();
    engine::Transform* popUpParent() const;
    void placeBy(engine::Component* popUp, float yAbove, float yBelow) const;
};

class TalentMenuScript : public MenuPanel {
public:
    static constexpr int kTalentCount = 15;
    static constexpr float kFadeIn = 0.25f;
    static constexpr float kDestroyDelay = 0.1f;

    // ---- template
    engine::Ref<engine::Image> mask;
    std::vector<engine::Ref<engine::RectTransform>> talentPos;  // index talentID - 1
    engine::Ref<MobileTalentShowScript> mobileShowPrefab;
    engine::Ref<TalentShowLineScript> linePrefab;
    engine::Ref<engine::GameObject> showContainer, lineContainer, unlockInfo;
    engine::Ref<engine::Button> btnBack;
    engine::Ref<engine::Text> gameCrysatl;

    // ---- run state
    std::vector<engine::Ref<TalentShowBase>> showList;
    std::vector<engine::Ref<TalentShowLineScript>> lineList;
    std::function<void()> FinishAction;
    bool leaving = false;

    void Fields(engine::FieldVisitor& v) override;
    void Init(std::function<void()> finishAction) override;
    // A release of the left button anywhere closes the tiles' cards.
    void Update() override;
    void backMenu();

private:
    void loadLine();
    void unlockTalent(TalentShowBase* sender);
    void showUnlockTalent(bool show);
    TalentShowBase* tileOf(int talentID) const;
};
