#pragma once
// A run effect left by a battle event or an omen: shown in the event-buff bar, acting at round
// starts, saved with its tags and counters.
#include <string>
#include <vector>

#include "Common/Enums.h"
#include "Model/Battle/BattleRecords.h"
#include "Model/BattleContent.h"
#include "engine/core/GameObject.h"
#include "engine/ui/PointerHandler.h"

namespace engine {
class Image;
}
class EventBuffComponentScript;
class PlayerBase;

class EventBuffBase : public BattleContent, public engine::PointerHandler {
public:
    std::string buffKey;
    engine::Ref<engine::Image> render;
    std::string BuffInstanceKey;
    bool Disabled = false;
    std::string BuffTag1;
    std::string BuffTag2;
    std::string BuffTag3;
    int TargetWave = -1;
    int TargetRound = -1;
    int SpendCountdown = -1;
    engine::Ref<engine::GameObject> info;
    bool ActiveImmediately = false;
    engine::Ref<EventBuffComponentScript> Status;

    const std::string& BuffKey() const { return buffKey; }
    engine::Image* Render() const;

    virtual void Init(BattleServices* battleManager, int waveCD, int roundCD, int spendCD);
    virtual void loadComponent();
    virtual void OnInit() {}
    virtual std::string GetName();
    // The "_Info" text of the key, its {0}, {1}, ... filled with TextValues.
    virtual std::string GetInfo(bool isTemplate);
    // The numbers the buff's text shows, in order; a battle event's card shows the same.
    virtual std::vector<std::string> TextValues() { return {}; }
    virtual bool CheckActive(Step step) {
        (void)step;
        return false;
    }
    // Pulses the icon, then runs the content; the delay the step waits for.
    virtual float Active(Step step);
    // The icon's pulse: it acted.
    void ShowActive();
    virtual float OnActive(Step step) {
        (void)step;
        return 0;
    }
    virtual bool CanOperate() { return !Disabled; }
    virtual float OnSetDisable() { return 0; }
    // At a wave's end the player's buffs all go, unless an event buff takes their clearing over
    // here (true): the first one held that does decides what stays.
    virtual bool TakeOverPlayerBuffClear(PlayerBase* /*player*/) { return false; }
    // While it can operate, the blacksmith refuses its smallest call and spends nothing.
    virtual bool RefusesSmallBlacksmithCall() const { return false; }

    void LoadData(const std::string& tag1, const std::string& tag2, const std::string& tag3, bool disabled,
                  int waveCD, int spendCD, int roundCD);
    void Disable();
    void showDisable();

    void OnPointerEnter(engine::PointerEventData&) override;
    void OnPointerExit(engine::PointerEventData&) override;
    void Fields(engine::FieldVisitor& v) override;

private:
    void closeInfo();
};
