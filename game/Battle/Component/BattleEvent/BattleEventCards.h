#pragma once
// The cards of the battle event dialog that bring a figure onto the battlefield: the blacksmith
// (furnace power and a gem bullet), the tea rest (more maximum hit points and a heal) and the
// chest (a full heal, exchange energy and a bullet not offered before in the run). Their figures
// stand in the world under the card, not in the dialog.
#include <string>
#include <vector>

#include "Common/Enums.h"
#include "Model/Battle/BattleEventBase.h"
#include "engine/core/GameObject.h"
#include "engine/time/Routine.h"

namespace engine {
class Animator;
class Image;
class SpriteRenderer;
class Text;
}  // namespace engine
class BulletBase;
class PlayerBase;

// A card's figure: it appears when made, plays the choice, and leaves.
class EventAvatarBase : public engine::Component {
public:
    virtual void Select() = 0;
    virtual void Exit() = 0;
};

// The blacksmith's and the tea rest's figure: show, idle loop, a choice that ends in the exit.
class IdleAvatarBase : public EventAvatarBase {
public:
    engine::Ref<engine::SpriteRenderer> render;
    engine::Ref<BattleEventBase> Parent;
    engine::Ref<engine::Animator> ShowSprites, HideSprites, selectEffect;
    std::vector<std::string> IdleSprites, SelectSprites;
    float frameTime = 0.08f;
    bool showIdle = false;

    void Fields(engine::FieldVisitor& v) override;
    void Init(BattleEventBase* card);
    void Select() override;
    void Exit() override;

private:
    bool exiting_ = false;
    engine::Routine idle();
    engine::Routine selection();
    engine::Routine exit();
};

class BlacksmithAvatarScript : public IdleAvatarBase {};
class TeaRestAvatorScript : public IdleAvatarBase {};

class ChestAvatorScript : public EventAvatarBase {
public:
    engine::Ref<engine::Animator> enter, exit;
    std::vector<std::string> epicSprites, legendarySprites, epicSelecteds, legendarySelecteds;
    engine::Ref<engine::SpriteRenderer> render, selectRender;
    ItemQualityEnum Quality = ItemQualityEnum::Epic;
    ElementTypeEnum ElementType = ElementTypeEnum::None;

    void Fields(engine::FieldVisitor& v) override;
    void Init(ItemQualityEnum quality, ElementTypeEnum element);
    void Select() override;
    void Exit() override;

private:
    bool epic() const { return Quality == ItemQualityEnum::Epic; }
    engine::Routine opening();
    engine::Routine flash();
};

// What the three cards share: the frame, its title and text, the figure's appearance and leaving.
class FigureBattleEventBase : public BattleEventBase {
public:
    engine::Ref<engine::Image> border;
    engine::Ref<engine::Text> title, desc;
    engine::Ref<EventAvatarBase> avatorPrefab;
    engine::Ref<EventAvatarBase> avatar;

    void Fields(engine::FieldVisitor& v) override;
    void OnEnter() override;
    void OnExit() override;

protected:
    // The wave index the card was shown at: the wave just won.
    int WaveIndex(BattleServices* battle = nullptr) const;
    // 0 up to wave index 4, 1 from 5 to 9, 2 from 10.
    int Band() const;
    // The frame's colour: white under the pointer, grey otherwise.
    void SetFrameLit(bool lit);
    // The frame turns transparent, the figure appears under the card at the end of the frame and
    // the frame fades in after the wait.
    void ShowFigure(float wait);
    // The card's figure is made; the card sets it up.
    virtual void InitAvatar(EventAvatarBase* made) = 0;
    // The frame fades out; the figure plays the choice.
    void FadeOnChoice();
    // The frame fades out and the figure leaves; the seconds the card takes.
    float Leave();
    // The keyword mark-up of a text under the card's group key.
    static std::string Markup(const char* group, const std::string& text, bool showInfo = false, bool second = false);
    PlayerBase* Player() const;

private:
    bool leaving_ = false;
    engine::Routine figure(float wait);
};

class BlacksmithBattleEventScript : public FigureBattleEventBase {
public:
    static constexpr const char* GroupKey = "BlacksmithBattleEventScript";
    engine::Ref<engine::GameObject> effectPrefab;

    void Fields(engine::FieldVisitor& v) override;
    float OnShow() override;
    std::string GetInfo(BattleServices* battleManager) override;
    float OnClick() override;
    float OnDestroySelf(bool isJump) override;

protected:
    void InitAvatar(EventAvatarBase* made) override;

private:
    engine::Routine reward();
};

class TeaRestBattleEventScript : public FigureBattleEventBase {
public:
    static constexpr const char* GroupKey = "TeaRestBattleEventScript";

    float OnShow() override;
    std::string GetInfo(BattleServices* battleManager) override;
    float OnClick() override;
    float OnDestroySelf(bool isJump) override;

protected:
    void InitAvatar(EventAvatarBase* made) override;

private:
    engine::Routine heal();
};

class ChestEventScript : public FigureBattleEventBase {
public:
    static constexpr const char* GroupKey = "ExchangeEventScript";
    engine::Ref<BulletBase> bullet;  // the offered bullet: a catalogue template
    std::string info;
    int exchangeNum = 1;  // the exchanges the text names
    std::string border5, border10;
    int levelCheck = 6;  // the last wave index that offers the Epic chest

    void Fields(engine::FieldVisitor& v) override;
    float OnShow() override;
    std::string GetName(BattleServices* battleManager) override;
    std::string GetInfo(BattleServices*) override { return ""; }
    void OnEnter() override;
    void OnExit() override;
    float OnClick() override;
    float OnDestroySelf(bool isJump) override;

protected:
    void InitAvatar(EventAvatarBase* made) override;

private:
    ItemQualityEnum quality_ = ItemQualityEnum::Epic;
    engine::Routine open();
};
