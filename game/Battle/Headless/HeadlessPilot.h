#pragma once
// The player of a battle nobody watches: whenever the machine waits at PlayerOperate it makes the
// choices queued for it, thinks for a seeded while and starts the fight, as often as it is told to.
// It reads every tutorial tip at once. Its draws are seeded by the run and the wave, so a run
// resumed at a wave's start is played as the uninterrupted one was.
#include <deque>
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/services/Random.h"

class BattleManager;

class HeadlessPilot : public engine::Component {
public:
    using Choice = std::function<void(BattleManager&)>;

    int FightsLeft = 0;           // fights still to start; below 0: no end
    float MaxThinkSeconds = 0;    // the longest pause before a fight (drawn from the pilot's stream)
    std::deque<Choice> Choices;   // made at the next PlayerOperate, in order, before the fight
    bool SelectEnemy = false;     // picks one of the active enemies (seeded) before each fight

    void Fields(engine::FieldVisitor& v) override;
    void Update() override;

private:
    engine::Random stream_;
    int seededWave_ = -1;
    bool thinking_ = false;
    float thinkLeft_ = 0;
};
