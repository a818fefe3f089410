#include "Model/Life/PetsManagerScript.h"

#include <algorithm>

#include "Core/SkinModel.h"
#include "Model/Battle/BattleServices.h"
#include "Model/Life/PetBase.h"
#include "Model/Life/SpellBookPetBase.h"
#include "engine/core/Fields.h"
#include "engine/core/Registry.h"

namespace {
bool isLive(const engine::Ref<PetBase>& pet) { return pet && !pet->WaitDestroy; }
}  // namespace

void PetsManagerScript::Fields(engine::FieldVisitor& v) {
    v("group4Pos", group4Pos);
    v("group4DestroyPos", group4DestroyPos);
}

// All spell books count as one kind, and a book whose round is over no longer counts.
int PetsManagerScript::countOfKind(PetBase* petPrefab) const {
    const bool book = dynamic_cast<SpellBookPetBase*>(petPrefab) != nullptr;
    int count = 0;
    for (const auto& pet : PetList) {
        if (!isLive(pet)) continue;
        if (book) {
            auto* held = dynamic_cast<SpellBookPetBase*>(pet.get());
            count += held && !held->IsStopped;
        } else {
            count += pet->itemKey == petPrefab->itemKey;
        }
    }
    return count;
}

float PetsManagerScript::AddPet(PetBase* petPrefab, BattleServices* battleManager, ILife* parent,
                                const std::vector<PetSkinModel>& petSkinModels, int /*gridIndex*/) {
    if (!petPrefab) return 0;
    if (countOfKind(petPrefab) >= petPrefab->getStackMax(battleManager)) return petPrefab->Overflow(battleManager);
    PetBase* pet = engine::Instantiate(petPrefab, transform());
    pet->Init(battleManager, parent);
    PetList.emplace_back(pet);
    auto skin = std::find_if(petSkinModels.begin(), petSkinModels.end(),
                             [pet](const PetSkinModel& s) { return s.PetKey == pet->itemKey; });
    if (skin != petSkinModels.end()) pet->SetSkin(&*skin);
    return seat(pet);
}

// Kinds with a place of their own beside the character, on a cell or at an enemy take it as they
// join the game; every other pet stands with the roster.
float PetsManagerScript::seat(PetBase* pet) {
    if (auto* book = dynamic_cast<SpellBookPetBase*>(pet)) return seatBook(book);
    pet->transform()->SetParent(transform(), false);
    pet->transform()->setLocalPosition({0, 0, 0});
    return pet->Show();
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
            if (!old || !old->IsStopped) continue;
            old->SetDestroy();
            old->transform()->SetParent(group4DestroyPos ? group4DestroyPos->transform() : transform(), true);
            replaceOld = true;
        }
        book->transform()->SetParent(place, false);
        book->transform()->setLocalPosition({0, 0, 0});
        return book->Show(replaceOld);
    }
    book->transform()->SetParent(transform(), false);
    book->transform()->setLocalPosition({0, 0, 0});
    book->SetDestroy();
    return 0;
}

PetBase* PetsManagerScript::FindPet(const std::string& name) const {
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
    const auto pets = PetList;
    float longest = 0;
    for (const auto& pet : pets)
        if (isLive(pet) && pet->CheckAction(step)) longest = std::max(longest, pet->Action(step));
    return longest;
}

float PetsManagerScript::CheckPetRemove() {
    float longest = 0;
    const auto pets = PetList;
    for (const auto& pet : pets)
        if (pet && pet->CheckRemove()) longest = std::max(longest, pet->Remove());
    std::erase_if(PetList, [](const engine::Ref<PetBase>& pet) { return !isLive(pet); });
    return longest;
}

ENGINE_REGISTER_COMPONENT(PetsManagerScript);
