#pragma once
// The two cards of the battle event dialog that draw their content when shown: the random battle
// event (a gain now, an invasion later) and the omen (a burden that must be taken, or the other
// card). Each draws from its folder, skipping what the run has already seen.
#include <string>
#include <vector>

#include "Battle/Component/BattleEvent/BattleEventCards.h"

class EventBuffBase;
class RandomBattleEventBase;
class RandomOmenEventBase;

// The invading enemy on the lane under the card: it loops its frames, and on the choice a skull
// flies from it to the portal.
class RandomBattleEventAvatarScript : public EventAvatarBase {
public:
    engine::Ref<engine::Animator> ShowSprites, HideSprites;
    engine::Ref<engine::SpriteRenderer> render;
    engine::Ref<BattleEventBase> BattleParent;
    std::vector<std::string> Sprites;
    engine::Ref<BattleServices> BATTLE_MANAGER;
    bool isShow = true;

    void Fields(engine::FieldVisitor& v) override;
    void Init(BattleEventBase* card, const std::vector<std::string>& frames, float ypos, BattleServices* battle);
    // The exit, with the skull's flight to the portal.
    void Select() override;
    void Exit() override;

private:
    bool exiting_ = false;
    engine::Routine show();
    engine::Routine exit();
};

class RandomBattleEventScript : public FigureBattleEventBase {
public:
    static constexpr const char* GroupKey = "RandomBattleEventScript";
    std::string leftBorder, rightBorder;
    engine::Ref<RandomBattleEventBase> selectedData;
    engine::Ref<engine::Text> simpleRoundInfo, fullRoundInfo, showNumIcon, showNum;
    engine::Ref<engine::Image> fullInfoLine;
    engine::Ref<EventBuffBase> invasionBuffPrefab;

    void Fields(engine::FieldVisitor& v) override;
    float OnShow() override;
    std::string GetInfo(BattleServices*) override { return ""; }
    void OnEnter() override;
    void OnExit() override;
    float OnClick() override;
    float OnDestroySelf(bool isJump) override;

protected:
    void InitAvatar(EventAvatarBase* made) override;

private:
    void showFullRound(bool full);
};

// The stone tablet under the omen card.
class RandomOmenEventAvator : public EventAvatarBase {
public:
    engine::Ref<engine::SpriteRenderer> render;
    engine::Ref<BattleEventBase> BattleParent;
    engine::Ref<engine::Animator> enterAnim, selectAnim, unselectAnim;
    engine::Ref<BattleServices> BATTLE_MANAGER;

    void Fields(engine::FieldVisitor& v) override;
    void Init(BattleEventBase* card, const std::string& sprite, BattleServices* battle);
    void Select() override;
    void Exit() override;

private:
    bool leaving_ = false;
    void leave(const engine::Ref<engine::Animator>& anim);
};

class RandomOmenEventScript : public FigureBattleEventBase {
public:
    static constexpr const char* GroupKey = "RandomOmenEventScript";
    static constexpr float CardSeconds = 1;
    std::string leftBorder, rightBorder;
    engine::Ref<RandomOmenEventBase> selectedData;

    void Fields(engine::FieldVisitor& v) override;
    float OnShow() override;
    std::string GetInfo(BattleServices*) override { return ""; }
    void OnEnter() override;
    void OnExit() override;
    float OnClick() override;
    float OnDestroySelf(bool isJump) override;

protected:
    void InitAvatar(EventAvatarBase* made) override;
};
