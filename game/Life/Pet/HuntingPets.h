/*
 * Declares AreaPet classes that differ mainly in what sets them off. Some attack when OnAction is
 * called, others leave OnAction idle and wait for battle events or a forced action, and the
 * RunningPet family starts its run from Show and damages what its collider meets. Each class hands
 * its public settings to Fields, and Seat tells where it belongs. Classes that subscribe to events
 * in OnInit drop them again in OnRemove.
 */
#pragma once
// The pets that choose their targets or run along the lane: the frozen guard, the ice princess,
// the lurking demon, the death star and the mana cannon strike chosen enemies; the guardian
// dragon crosses the lane once and the saw blade saws its way up it in steps.
#include <string>
#include <vector>

#include "Life/Pet/AreaPets.h"

// Forward declarations are enough for the Refs below; code that uses members of these effects
// needs Effect/PetEffects.h.
class FrozenGuardLineEffectScript;
class DeathStarEffectScript;
class ManaCannonEffectScript;
namespace engine {
class AudioSource;
class Collider2D;
}  // namespace engine

// Fires targetNum beams per action, each for dmg.
class FrozenGuardScript : public AreaPet {
public:
    int dmg = 10, targetNum = 1, removeRate = 10;
    engine::Ref<engine::GameObject> leasrPos;
    // May be empty: the beam is then made without a template.
    engine::Ref<FrozenGuardLineEffectScript> linePrefab;
    void Fields(engine::FieldVisitor& v) override;
    PetSeat Seat() const override { return PetSeat::GuardSlot; }
    float Show() override;
    float OnRemove() override;
    void OnInit() override;
    std::string GetInfo() override;
    float OnAction(Step) override { return Active(); }
    // The beam volley; other content calls it too.
    float Active();
};

// Turns existing frozen stacks into damage, so its action hits nobody unless something has frozen
// an enemy.
class IcePrincessScript : public AreaPet {
public:
    int dmg = 10;  // shown in its text only
    engine::Ref<engine::Animator> showAnim, hideAnim;
    engine::Ref<engine::GameObject> effectAnim;
    engine::AudioClip* bornClip = nullptr;
    engine::AudioClip* attackClip = nullptr;
    void Fields(engine::FieldVisitor& v) override;
    PetSeat Seat() const override { return PetSeat::BesidePlayer; }
    float Show() override;
    float OnRemove() override;
    void OnInit() override;
    std::string GetInfo() override;
    float OnAction(Step) override;

private:
    engine::Routine shatter();
};

// Borrows its damage from the player's magazine, so it holds no damage field and does nothing
// while no bullet is loaded.
class LurkingDemonScript : public AreaPet {
public:
    engine::Ref<engine::GameObject> attackEffect;
    engine::AudioClip* clip = nullptr;
    void Fields(engine::FieldVisitor& v) override;
    PetSeat Seat() const override { return PetSeat::LaneEnd; }
    float Show() override;
    float OnRemove() override;
    void OnInit() override;
    std::string GetInfo() override { return {}; }
    float OnAction(Step) override { return WaitDestroy ? 0.1f : blow(); }
    // Takes the same path as a normal action, but the returned number is dropped.
    void OnForceAction() override {
        if (!WaitDestroy) blow();
    }
    float blow();

private:
    engine::Routine blowRun(int damage);
};

// Works from enemy deaths rather than turns, which is why OnAction does nothing.
class DeathStarScript : public AreaPet {
public:
    engine::Ref<DeathStarEffectScript> effectPrefab;
    engine::AudioClip* clip = nullptr;
    void Fields(engine::FieldVisitor& v) override;
    PetSeat Seat() const override { return PetSeat::StarSlot; }
    float Show() override;
    bool OnCheckRemove() override;
    float OnRemove() override;
    void OnInit() override;
    std::string GetInfo() override;
    float OnAction(Step) override { return 0; }
    // Uses the battle passed in rather than BATTLE_MANAGER, and lets a matching star already among
    // the player's pets do the striking.
    float Overflow(BattleServices* battleManager) override;
    // Strikes the eight nearest enemies that can act.
    void Strike();

private:
    void enemyDead(EnemyBase* enemy);
};

// Its turn does nothing; it fires when a spell book acts and the chance succeeds, or at once when
// forced.
class ManaCannonScript : public AreaPet {
public:
    engine::Ref<ManaCannonEffectScript> effectPrefab;
    void Fields(engine::FieldVisitor& v) override;
    PetSeat Seat() const override { return PetSeat::CannonSlot; }
    float Show() override;
    float OnRemove() override;
    void OnInit() override;
    std::string GetInfo() override { return {}; }
    float OnAction(Step) override { return 0.1f; }
    void OnForceAction() override { fire(); }
    void fire();

private:
    void petAction(PetBase* pet, bool isForceActive);
};

// A pet that runs on its own clock once shown and leaves only after its run.
class RunningPet : public AreaPet {
public:
    // A starting value only for the guardian dragon, which replaces it in Show.
    int dmg = 1;
    // Set by the run routine at its very end; until then OnCheckRemove keeps the pet in place.
    bool canRemove = false;
    engine::Ref<engine::Collider2D> coll;
    void Fields(engine::FieldVisitor& v) override;
    bool OnCheckRemove() override { return canRemove; }
    float OnRemove() override { return 0; }
    void OnInit() override;
    std::string GetInfo() override { return {}; }
    float OnAction(Step) override { return 0; }
    void OnTriggerEnter2D(engine::Collider2D* other) override;

protected:
    // Read at the moment of contact to give the hit its element.
    virtual ElementTypeEnum Element() const = 0;
    void switchColl(bool on);
};

class GuardianDragonScript : public RunningPet {
public:
    engine::AudioClip* clip = nullptr;
    // Held only while the flight sound may be playing, so that it can be cut short.
    engine::Ref<engine::AudioSource> audio;
    void Fields(engine::FieldVisitor& v) override;
    PetSeat Seat() const override { return PetSeat::AsCreated; }
    float Show() override;

protected:
    ElementTypeEnum Element() const override { return ElementTypeEnum::Fire; }

private:
    engine::Routine run();
    void stopSound();
};

// Advances step cells per pass for hitTimes passes; by default that is 3 passes of 4 cells.
class SawBladeScript : public RunningPet {
public:
    int hitTimes = 3, step = 4;
    // Kept within the lane by both SetGrid and run, since it is used to look up a cell.
    int CurrentGrid = 0;
    std::vector<std::string> showSprites, runSprites, hideSprites;
    engine::AudioClip* attackClip = nullptr;
    void Fields(engine::FieldVisitor& v) override;
    PetSeat Seat() const override { return PetSeat::OnGrid; }
    void SetGrid(int grid) override;
    float Show() override;
    // Takes negative numbers too; at zero or below the run ends after the pass under way.
    void ChangeHitTimes(int changeTimes) { hitTimes += changeTimes; }

protected:
    ElementTypeEnum Element() const override { return ElementTypeEnum::Physical; }

private:
    engine::Routine run();
};
