#pragma once
// The judge's falcon: every round it swoops on the farthest living enemy and strikes it once for
// three times the pool's damage, then flies back to its slot. It never leaves at a wave's end.
#include <string>
#include <vector>

#include "Model/Life/PetBase.h"
#include "engine/time/Routine.h"

namespace engine {
class AudioClip;
class SpriteRenderer;
}  // namespace engine
class EnemyBase;

class FalconScript : public PetBase {
public:
    std::vector<std::string> idleSprites, flyInSprites, flyOutSprites, attackSprites;
    engine::Ref<engine::SpriteRenderer> render;
    engine::Ref<engine::SpriteRenderer> attackRender;
    engine::AudioClip* flyOutClip = nullptr;
    engine::AudioClip* attackClip = nullptr;

    std::vector<std::string> active_idleSprites, active_flyInSprites, active_flyOutSprites, active_attackSprites;
    bool showingIDLE = false;

    void Fields(engine::FieldVisitor& v) override;
    PetSeat Seat() const override { return PetSeat::FalconSlot; }
    void SetSkin(const PetSkinModel* skin) override;
    float Show() override;
    bool OnCheckRemove() override { return false; }
    float OnRemove() override { return 0; }
    void OnInit() override;
    std::string GetInfo() override;
    float OnAction(Step step) override;

    // The living enemy farthest down the lane, the first in the list on a tie; none without one.
    EnemyBase* FarthestEnemy() const;
    // Three times the damage of the pool's templates that stay, at least 1.
    int StrikeDamage() const;

private:
    engine::Routine strike(engine::Ref<EnemyBase> target, int dmg);
    engine::Routine flyIn();
    engine::Routine idle();
    engine::Routine play(engine::SpriteRenderer* on, std::vector<std::string> frames);
};
