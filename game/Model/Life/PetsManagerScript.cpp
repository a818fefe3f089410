/*
 * Keeps the roster of pets: adds them, seats them on the field, runs their turn and drops the ones
 * that leave. AddPet checks the limit, creates and lists the pet, and lets seat place and show it
 * according to its Seat value. PetList may hold pets that are already leaving or gone, so
 * counting, lookup and turns filter with isLive until CheckPetRemove clears those entries. Methods
 * that return a float give the delay of what they started.
 */
#include "Model/Life/PetsManagerScript.h"

#include <algorithm>

#include "Common/Global.h"
#include "Core/SkinModel.h"
#include "Model/Battle/BattleServices.h"
#include "Model/Life/EnemyBase.h"
#include "Model/Life/PetBase.h"
#include "Model/Life/SpellBookPetBase.h"
#include "engine/core/Fields.h"
#include "engine/core/Registry.h"

namespace {
bool isLive(const engine::Ref<PetBase>& pet) { return pet && !pet->WaitDestroy; }
}  // namespace

void PetsManagerScript::Fields(engine::FieldVisitor& v) {
    v("group1Pos", group1Pos);
    v("group2Pos", group2Pos);
    v("group3Pos", group3Pos);
    v("group4Pos", group4Pos);
    v("group4DestroyPos", group4DestroyPos);
    v("group5Pos", group5Pos);
}

// All spell books count as one kind, and a book whose round is over no longer counts.
int PetsManagerScript::countOfKind(PetBase* petPrefab) const {
    const bool book = dynamic_cast<SpellBookPetBase*>(petPrefab) != nullptr;
    int count = 0;
    for (const auto& pet : PetList) {
        if (!isLive(pet)) continue;
        if (book) {
            auto* held = dynamic_cast<SpellBookPetBase*>(pet.get());
            // A book that found no place was marked as leaving by seatBook, so it has already been
            // filtered out above.
            count += held && !held->IsStopped;
        } else {
            count += pet->itemKey == petPrefab->itemKey;
        }
    }
    return count;
}

float PetsManagerScript::AddPet(PetBase* petPrefab, BattleServices* battleManager, ILife* parent,
                                const std::vector<PetSkinModel>& petSkinModels, int gridIndex) {
    if (!petPrefab) return 0;
    // The limit is checked on the prefab before anything is created. With a maximum of 1 and one
    // live pet of the kind, 1 >= 1 holds and the prefab's Overflow answers instead.
    if (countOfKind(petPrefab) >= petPrefab->getStackMax(battleManager)) return petPrefab->Overflow(battleManager);
    PetBase* pet = engine::Instantiate(petPrefab, transform());
    pet->Init(battleManager, parent);
    // Listed before seating, because seat may find no enemy and take the pet off the list again
    // through dropAtOnce.
    PetList.emplace_back(pet);
    auto skin = std::find_if(petSkinModels.begin(), petSkinModels.end(),
                             [pet](const PetSkinModel& s) { return s.PetKey == pet->itemKey; });
    // The skin is set before seat, which shows the pet. The pointer leads into the caller's list
    // and is valid only as long as that is.
    if (skin != petSkinModels.end()) pet->SetSkin(&*skin);
    return seat(pet, battleManager, parent, gridIndex);
}

namespace {
// A slot is free when nothing is parented to it, so a pet occupies its slot simply by being its
// child. Null slots are skipped.
engine::GameObject* firstFree(const std::vector<engine::Ref<engine::GameObject>>& slots) {
    for (const auto& slot : slots)
        if (slot && slot->transform()->childCount() == 0) return slot.get();
    return nullptr;
}

void placeUnder(PetBase* pet, engine::Transform* parent) {
    pet->transform()->SetParent(parent, false);
    pet->transform()->setLocalPosition({0, 0, 0});
}

float offset(BattleServices* battleManager, float range) {
    // Each call draws from the battle's game stream, so an added, dropped or reordered call shifts
    // the draws that follow.
    return BattleServices::GameStreamOf(battleManager).Range(-range, range);
}
}  // namespace

float PetsManagerScript::dropAtOnce(PetBase* pet) {
    // Taken off the list at once, so the pet is not counted or asked to act while its leave delay
    // runs.
    std::erase_if(PetList, [pet](const engine::Ref<PetBase>& p) { return p.get() == pet; });
    return pet->Remove();
}

// Each kind takes the place its class calls for; a kind the roster does not know stays listed
// and counted, but is neither placed nor shown.
float PetsManagerScript::seat(PetBase* pet, BattleServices* battleManager, ILife* parent, int gridIndex) {
    engine::Transform* self = transform();
    switch (pet->Seat()) {
        case PetSeat::CannonSlot:
            if (engine::GameObject* slot = firstFree(group5Pos)) {
                pet->transform()->SetParent(slot->transform(), false);
                // Only the x of the slot is used: a slot at (3, 1.5) puts the pet at (3, 0), on
                // the ground.
                pet->transform()->setPosition({slot->transform()->position().x, 0, 0});
            } else {
                placeUnder(pet, self);
            }
            return pet->Show();
        case PetSeat::GuardSlot: {
            engine::GameObject* slot = firstFree(group1Pos);
            placeUnder(pet, slot ? slot->transform() : self);
            return pet->Show();
        }
        case PetSeat::StarSlot:
            // Unlike the cannon and guard slots, this one is not tested for being free; a second
            // pet would land on the same spot.
            placeUnder(pet, group2Pos ? group2Pos->transform() : self);
            return pet->Show();
        case PetSeat::FalconSlot:
            placeUnder(pet, group3Pos ? group3Pos->transform() : self);
            return pet->Show();
        case PetSeat::AtEnemy: {
            EnemyBase* enemy = battleManager ? battleManager->GetRandomCanOperateEnemy(nullptr) : nullptr;
            if (!enemy) return dropAtOnce(pet);
            pet->transform()->SetParent(self, false);
            // An enemy at x 4 gives a place between 3.5 and 4.5.
            pet->transform()->setPosition({enemy->transform()->position().x + offset(battleManager, 0.5f), 0, 0});
            return pet->Show();
        }
        case PetSeat::ZhenBing: {
            pet->transform()->SetParent(self, false);
            // An index of 0 or less means no cell was chosen, so a random enemy that can act
            // supplies it; with no such enemy the pet leaves at once.
            if (gridIndex <= 0) {
                EnemyBase* enemy = battleManager ? battleManager->GetRandomCanOperateEnemy(nullptr) : nullptr;
                if (!enemy) return dropAtOnce(pet);
                pet->transform()->setPosition({enemy->transform()->position().x + offset(battleManager, 0.2f), 0, 0});
                // The pet is given the enemy's cell, although its position is the enemy's x
                // shifted by up to 0.2, not the cell's own position.
                pet->SetGrid(enemy->CurrentGrid.GridIndex);
            } else {
                pet->SetGrid(gridIndex);
                const engine::Vector2 at = battleManager ? battleManager->GetGrid(gridIndex).GetPlacablePos() : engine::Vector2{};
                pet->transform()->setPosition({at.x, at.y, 0});
            }
            return pet->Show();
        }
        case PetSeat::MidLane: {
            pet->transform()->SetParent(self, false);
            // Borders at -6 and 10 give 2.
            const float mid = battleManager ? (battleManager->LeftBorderSide().x + battleManager->RightBorderSide().x) / 2 : 0;
            pet->transform()->setPosition({mid, 0, 0});
            return pet->Show();
        }
        case PetSeat::BesidePlayer: {
            pet->transform()->SetParent(self, false);
            // Without a parent the pet stands at x 2, counted from the origin.
            engine::Vector3 at = parent ? parent->GroundPos() : engine::Vector3{};
            at.x += 2;
            pet->transform()->setPosition(at);
            return pet->Show();
        }
        case PetSeat::OnGrid:
            pet->transform()->SetParent(self, false);
            // No position is set here; the pet receives its cell through SetGrid before it is
            // shown.
            pet->SetGrid(gridIndex);
            return pet->Show();
        case PetSeat::AsCreated:
            // Here the world position is kept on parenting, so the pet does not move; the other
            // seats pass false and then set a position or a cell.
            pet->transform()->SetParent(self, true);
            return pet->Show();
        // The cast is unchecked, so only classes derived from SpellBookPetBase may answer
        // PetSeat::Book.
        case PetSeat::Book: return seatBook(static_cast<SpellBookPetBase*>(pet));
        case PetSeat::LaneEnd: {
            pet->transform()->SetParent(self, false);
            // Cells are addressed from 0 here: with 10 cells the last is 9, and if that lies at x
            // 8 the pet stands at 9.2.
            const int last = Global::Param_MapGridNum - 1;
            const engine::Vector2 at = battleManager ? battleManager->GetGrid(last).GetPlacablePos() : engine::Vector2{};
            pet->transform()->setPosition({at.x + 1.2f, at.y, 0});
            return pet->Show();
        }
        case PetSeat::None: break;
    }
    return 0;
}

// A free place takes the book; a stopped book gives its place up. With no place the new book stays
// listed but hidden and inert.
float PetsManagerScript::seatBook(SpellBookPetBase* book) {
    for (const auto& slot : group4Pos) {
        if (!slot) continue;
        engine::Transform* place = slot->transform();
        bool replaceOld = false;
        if (place->childCount() > 0) {
            auto* old = place->GetChild(0)->gameObject()->GetComponent<SpellBookPetBase>();
            // An occupied place is passed over unless its first child is a book whose round has
            // finished.
            if (!old || !old->IsStopped) continue;
            old->SetDestroy();
            // The old book must move out, or it would remain child 0 and be the one examined the
            // next time a book looks for a place. Its world position is kept.
            old->transform()->SetParent(group4DestroyPos ? group4DestroyPos->transform() : transform(), true);
            replaceOld = true;
        }
        book->transform()->SetParent(place, false);
        book->transform()->setLocalPosition({0, 0, 0});
        // Taking over a place plays the page turning from its first frame; an empty place starts
        // at the third.
        return book->Show(replaceOld);
    }
    book->transform()->SetParent(transform(), false);
    book->transform()->setLocalPosition({0, 0, 0});
    // Being marked as leaving, the book ignores hits and does not count towards the limit. The
    // next CheckPetRemove takes it off the list.
    book->SetDestroy();
    return 0;
}

PetBase* PetsManagerScript::FindPet(const std::string& name) const {
    // Among several live pets with the same key the one added first is returned; null means there
    // is none.
    for (const auto& pet : PetList)
        if (isLive(pet) && pet->itemKey == name) return pet.get();
    return nullptr;
}

std::vector<PetBase*> PetsManagerScript::ActivePetList() const {
    std::vector<PetBase*> out;
    for (const auto& pet : PetList)
        if (isLive(pet)) out.push_back(pet.get());
    return out;
}

// Pets summoned during the walk wait for the next turn.
float PetsManagerScript::PetAction(BattleServices* battleManager) {
    if (!battleManager) return 0;
    const Step step = battleManager->CurrentStep;
    // The copy also keeps the loop valid when AddPet grows PetList during a pet's action. Liveness
    // is tested as each pet comes up, so one that was removed earlier in the walk is skipped.
    const auto pets = PetList;
    float longest = 0;
    for (const auto& pet : pets)
        if (isLive(pet) && pet->CheckAction(step)) longest = std::max(longest, pet->Action(step));
    // The pets act at the same time, so the turn lasts as long as the slowest: 0.4 and 1.2 give
    // 1.2, not 1.6.
    return longest;
}

float PetsManagerScript::CheckPetRemove() {
    float longest = 0;
    const auto pets = PetList;
    // Erasing waits until the walk is done. Remove only marks the pet and schedules its
    // destruction, so its delay can still be compared here.
    for (const auto& pet : pets)
        if (pet && pet->CheckRemove()) longest = std::max(longest, pet->Remove());
    // This clears the pets removed just now, and also null entries and pets marked as leaving
    // elsewhere.
    std::erase_if(PetList, [](const engine::Ref<PetBase>& pet) { return !isLive(pet); });
    return longest;
}

ENGINE_REGISTER_COMPONENT(PetsManagerScript);
