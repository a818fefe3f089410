#pragma once
// The battle-event bases: a card of the event dialog (picked with the pointer or the keys 1 to 4),
// the content of a random battle event (a run effect plus an invasion) and of a random omen.
#include <functional>
#include <string>
#include <vector>

#include "Model/BattleContent.h"
#include "engine/core/GameObject.h"
#include "engine/ui/PointerHandler.h"

class EnemyBase;
namespace engine {
class Image;
}

class BattleEventBase : public BattleContent, public engine::PointerHandler {
public:
    using EnterCallback = std::function<void(BattleEventBase* card, bool entered)>;
    using ClickCallback = std::function<void(BattleEventBase* card, float delay)>;

    std::string eventKey;
    EnterCallback EnterAction;
    ClickCallback ClickAction;
    std::string smallIcon;
    bool CanOperate = false;
    int ShowIndex = 0;
    engine::Ref<engine::Image> shortKey;
    std::vector<std::string> shortKeySprite;

    const std::string& EventKey() const { return eventKey; }
    std::string SmallIcon() { return GetSmallIcon(); }

    // Returns the seconds the card needs to appear.
    virtual float Init(BattleServices* battleManager, int showIndex, EnterCallback enterAction,
                       ClickCallback clickAction);
    // The card template's icon, else the event family's picture of its key.
    virtual std::string GetSmallIcon();
    virtual float OnShow() = 0;
    virtual void OnEnter() = 0;
    virtual void OnExit() = 0;
    virtual float OnClick() = 0;
    // The seconds the card needs to leave.
    virtual float DestroySelf(bool isJump) { return OnDestroySelf(isJump); }
    virtual std::string GetName(BattleServices* battleManager);
    virtual std::string GetInfo(BattleServices* battleManager) = 0;
    virtual float OnDestroySelf(bool isJump) = 0;

    void SetCanOperate(bool canOperate) { CanOperate = canOperate; }
    // The pick: nothing unless the card can operate.
    void selected();

    void OnPointerEnter(engine::PointerEventData&) override;
    void OnPointerExit(engine::PointerEventData&) override;
    void OnPointerClick(engine::PointerEventData&) override { selected(); }
    // Polls the number keys.
    void Update() override;
    void Fields(engine::FieldVisitor& v) override;

private:
    void showShortKey(bool shown);
};

// What a random battle event and a random omen share: an instance key, the run effect, and leaving.
class RandomEventBase : public BattleContent {
public:
    std::string InstanceKey;
    virtual void Init(BattleServices* battleManager);
    virtual std::string GetName() = 0;
    virtual std::string GetInfo() = 0;
    // Runs the effect; the object goes after the seconds OnRun returns.
    virtual void Run();
    virtual float OnRun() = 0;
    // Leaves without running, after 3 s.
    virtual void DestrySelf();
};

class RandomBattleEventBase : public RandomEventBase {
public:
    std::string _RBEKey;
    std::vector<engine::Ref<EnemyBase>> enemyPool;
    engine::Ref<EnemyBase> CurrentEnemy;
    int showLevel = 1;

    const std::string& RBEKey() const { return _RBEKey; }
    int ShowLevel() const { return showLevel; }

    // Also draws the invading kind.
    void Init(BattleServices* battleManager) override;
    // The wave index (as the battle counts it) at which the invasion comes.
    virtual int EnemyBornWave() = 0;
    virtual int EnemyBornNum() = 0;
    void Fields(engine::FieldVisitor& v) override;
};

class RandomOmenEventBase : public RandomEventBase {
public:
    std::string _ROEKey;
    std::string showStoneTablet;

    const std::string& ROEKey() const { return _ROEKey; }
    const std::string& ShowStoneTablet() const { return showStoneTablet; }
    void Fields(engine::FieldVisitor& v) override;
};

// Picks the random event a card offers: the first, in a random order, that the run has not used
// yet and whose lowest level is not above the game level; else the first of a new random order.
// Nothing for an empty list.
RandomBattleEventBase* PickRandomBattleEvent(const std::vector<RandomBattleEventBase*>& all, int gameLevel,
                                             const std::function<bool(const std::string&)>& canUse);
RandomOmenEventBase* PickRandomOmen(const std::vector<RandomOmenEventBase*>& all,
                                    const std::function<bool(const std::string&)>& canUse);
