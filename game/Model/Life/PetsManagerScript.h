#pragma once
// The character's pet roster: it holds every pet of the battle, keeps each kind within its stack
// limit, seats new pets, runs their turn in the player's fire step and lets them leave at the end
// of a wave.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

class BattleServices;
class ILife;
class PetBase;
class SpellBookPetBase;
struct PetSkinModel;

class PetsManagerScript : public engine::Component {
public:
    // Every pet summoned and not yet cleared, in order of summoning; an entry may be gone.
    std::vector<engine::Ref<PetBase>> PetList;
    // The places of the kinds that stand beside the character: frozen guards, the death star,
    // the falcon, the spell books (in order, and where a replaced book goes while it fades) and
    // the mana cannons. A place is free while it holds no child.
    std::vector<engine::Ref<engine::GameObject>> group1Pos;
    engine::Ref<engine::GameObject> group2Pos;
    engine::Ref<engine::GameObject> group3Pos;
    std::vector<engine::Ref<engine::GameObject>> group4Pos;
    engine::Ref<engine::GameObject> group4DestroyPos;
    std::vector<engine::Ref<engine::GameObject>> group5Pos;

    void Fields(engine::FieldVisitor& v) override;

    // A new pet from the template, or the template's overflow when its kind is at its limit; the
    // seconds its appearance (or the overflow) takes.
    float AddPet(PetBase* petPrefab, BattleServices* battleManager, ILife* parent,
                 const std::vector<PetSkinModel>& petSkinModels, int gridIndex);
    PetBase* FindPet(const std::string& name) const;
    // The pets that are there and not leaving.
    std::vector<PetBase*> ActivePetList() const;
    // The turn of the current step for the pets there when it began; the longest delay.
    float PetAction(BattleServices* battleManager);
    // The pets that leave now go; the list keeps only those that stay. The longest leave.
    float CheckPetRemove();

private:
    int countOfKind(PetBase* petPrefab) const;
    float seat(PetBase* pet, BattleServices* battleManager, ILife* parent, int gridIndex);
    // Takes a pet that found nothing to stand by out of the list; its leave.
    float dropAtOnce(PetBase* pet);
    float seatBook(SpellBookPetBase* book);
};
