#pragma once
// The numbers that float up over a life: damage from a fixed pool the HUD owns, heals and shields
// made one by one.
#include <vector>

#include "Common/Enums.h"
#include "engine/core/GameObject.h"

class ILife;
struct AttackResultModel;
namespace engine {
class Text;
}

// One damage number; a slot of the pool is free again once it stops running.
class DmgShowScript : public engine::Component {
public:
    engine::Ref<engine::Text> dmg;

    bool Running() const { return running_; }
    void Init(int number, ElementTypeEnum element, bool isCrit, bool destroy);
    void Fields(engine::FieldVisitor& v) override;

private:
    bool running_ = false;
};

// One heal or shield number over the player.
class HealShoScript : public engine::Component {
public:
    engine::Ref<engine::Text> info;

    void Init(int number, bool isHeal);
    void Fields(engine::FieldVisitor& v) override;
};

// The damage numbers' pool and its index, which runs up through a burst of hits and returns to 0
// three seconds after the burst's first number.
class DmgShowPool {
public:
    static constexpr int kSize = 2000;
    // Above this many numbers in one burst, hits without damage show nothing.
    static constexpr int kBusyIndex = 500;

    std::vector<engine::Ref<DmgShowScript>> dmglist = std::vector<engine::Ref<DmgShowScript>>(kSize);
    int DmgShowIndex = 0;
    bool waitResetDmgShowIndex = false;
    engine::Ref<engine::GameObject> dmgShowPrefab;
    engine::Ref<engine::GameObject> dmgShowContainer;

    // The number shown for the hit, none when the hit shows none; owner runs the index reset.
    DmgShowScript* Show(const engine::Object* owner, ILife* target, const AttackResultModel& result);
};

// A heal (true) or shield number over the life, under parent.
HealShoScript* ShowHealNumber(engine::GameObject* prefab, engine::GameObject* parent, ILife* life, int amount,
                              bool isHeal);
