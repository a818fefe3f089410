#pragma once
// The player of a battle nobody watches: whenever the machine waits at PlayerOperate it makes the
// choices queued for it, thinks for a seeded while and starts the fight, as often as it is told to.
// It reads every tutorial tip at once. Its draws come from a stream of its own, seeded by the run
// and the wave, so a run resumed at a wave's start is played as the uninterrupted one was.
//
// Two styles: the fire pilot only fires and passes on every offer and event; the good pilot plays
// as a person who plays well (PilotRules): it calls the blacksmith and takes the best card, merges
// copies, deletes and swaps slots, takes relics and battle event cards and uses its items. Either
// acts only through the calls the HUD's buttons, cards and slot views make.
#include <deque>
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/services/Random.h"

class BattleManager;
class BattleUIManager;
class ChooseBulletDialogScript;
class ExchangeBulletDialogScript;
class MobileChooseBulletDialogScript;
class MobileExchangeBulletDialogScript;

enum class PilotStyle { Fire, Good };

class HeadlessPilot : public engine::Component {
public:
    using Choice = std::function<void(BattleManager&)>;

    int FightsLeft = 0;           // fights still to start; below 0: no end
    float MaxThinkSeconds = 0;    // the longest pause before a fight (drawn from the pilot's stream)
    std::deque<Choice> Choices;   // made at the next PlayerOperate, in order, before the fight
    bool SelectEnemy = false;     // picks one of the active enemies (seeded) before each fight
    PilotStyle Style = PilotStyle::Fire;
    // Told what the pilot did, in a line ("pilot blacksmith", "pilot takes Kukri"), as it does it.
    std::function<void(const std::string&)> Report;

    void Fields(engine::FieldVisitor& v) override;
    void Update() override;

private:
    // The pilot's stream, seeded afresh whenever the wave has changed since the last draw.
    engine::Random& stream(const BattleManager& battle);
    // Answers the dialog that holds the battle, one step a frame; true while one is up.
    bool answerDialogs(BattleManager& battle, BattleUIManager* hud);
    bool answerEventCards(BattleManager& battle);
    void answerSlotPick(BattleManager& battle, MobileChooseBulletDialogScript& dialog);
    void answerExchange(MobileExchangeBulletDialogScript& dialog);
    int pickTarget(BattleManager& battle) const;
    // The desktop's slot dialogs answer a click at once.
    void answerSlotPick(BattleManager& battle, ChooseBulletDialogScript& dialog);
    void answerExchange(ExchangeBulletDialogScript& dialog);
    // The good pilot's actions before a fight, one a frame; true when one was started.
    bool act(BattleManager& battle, BattleUIManager& hud);

    void report(const std::string& line) const {
        if (Report) Report("pilot " + line);
    }

    engine::Random stream_;
    int seededWave_ = -1;
    bool thinking_ = false;
    float thinkLeft_ = 0;
    // What the good pilot did this round, counted from the round's own start.
    int round_ = -1, roundWave_ = -1;
    int smithCalls_ = 0;
    bool deleteTried_ = false, exchangeTried_ = false, itemTried_ = false;
    int deleteSlot_ = -1;           // the slot its own delete is for; -1: a pick asked by content
    int swapOne_ = -1, swapOther_ = -1;
    float slotDialogSeconds_ = 0;   // how long a slot dialog has waited for its answer
};
