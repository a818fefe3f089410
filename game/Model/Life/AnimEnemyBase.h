#pragma once
// The ordinary enemy: frame loops from three sprite lists, a turn at EnemyRun, and the default
// melee blow on its target after a short wind-up.
#include <string>
#include <vector>

#include "Model/Life/EnemyBase.h"

// Frame loops shared by the animated enemies and the mines: one loop runs while its pose lasts.
class FramedEnemy : public EnemyBase {
public:
    float animSpeed = 0.08f;

protected:
    // Plays frames cyclically while CurrentAction is pose; each frame shows for frameTime().
    engine::Routine loop(const std::vector<std::string>* frames, LifeActionEnum pose, const char* listName,
                         bool walking);
    // Plays frames once from the first; afterwards the last frame stays.
    engine::Routine once(const std::vector<std::string>* frames, const char* listName);
    // An empty list logs one line naming the template and plays nothing.
    bool hasFrames(const std::vector<std::string>& frames, const char* listName);
    void showFrame(const std::string& sprite);
    // Stops the loop that runs, so the new one starts at frame 0.
    void startLoop(engine::Routine routine);

private:
    engine::RoutineId loop_{};
    std::vector<std::string> warned_;
};

class AnimEnemyBase : public FramedEnemy {
public:
    std::vector<std::string> idleSprites;
    std::vector<std::string> runSprites;
    std::vector<std::string> attackSprites;

    const std::vector<std::string>& IdleSprites() const { return idleSprites; }
    std::string GetName() override;
    void Fields(engine::FieldVisitor& v) override;

protected:
    void OnChangeLifeStatus(LifeActionEnum action) override;
    bool OnCheckAction(Step step) override;
    engine::Routine Attack(std::function<void(float)> finish) override;

private:
    engine::Routine attackFrames();
};
