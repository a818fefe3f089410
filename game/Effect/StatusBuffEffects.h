#pragma once
// The effects status buffs make: the demon blade that falls on an enemy for the buff's stack, and
// the mark the hell-marker relic leaves where a burn spreads.
#include <string>
#include <vector>

#include "Model/Effect/EffectBase.h"
#include "engine/time/Routine.h"

namespace engine {
class AudioClip;
class SpriteRenderer;
}  // namespace engine
class DemonBladeBuffScript;

class DemonBladeEffectScript : public EffectBase {
public:
    int stack = 0;
    engine::Ref<DemonBladeBuffScript> buffSource;
    int times = 1;
    int sLimit = 100;
    int mLimit = 500;
    engine::Ref<engine::SpriteRenderer> render;
    std::vector<std::string> sSprite, mSprite, lSprite;
    engine::AudioClip* clip1 = nullptr;
    engine::AudioClip* clip2 = nullptr;

    void setStack(int newStack, DemonBladeBuffScript* buff);
    float Run(float delay) override;
    // The sprite sequence the blade plays for its stack.
    const std::vector<std::string>& Sequence() const;
    void Fields(engine::FieldVisitor& v) override;

protected:
    void OnInit() override;

private:
    engine::Routine fall();
    engine::Routine play(std::vector<std::string> frames);
    void hit(ILife* life);
};

// Only a look: placed where a burn spreads and destroyed by the burn after 2 s.
class HellMarkerSealEffectScript : public engine::Component {};
