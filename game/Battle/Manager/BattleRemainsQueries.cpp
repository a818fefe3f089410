// Which relic counts as present for content asking after a synergy, and the pets' way in.
#include <typeinfo>

#include "Battle/Manager/BattleExtraManager.h"
#include "Battle/Manager/BattleManager.h"
#include "Battle/Manager/BattlePlayerManager.h"
#include "Model/Item/RemainsBase.h"

namespace {
template <class Pred>
RemainsBase* firstActive(const std::vector<engine::Ref<RemainsBase>>& relics, Pred matches) {
    for (const auto& relic : relics)
        if (relic && relic->Actived && !relic->Broken && matches(*relic)) return relic.get();
    return nullptr;
}
}  // namespace

RemainsBase* BattleManager::CheckActivedRemains(const std::type_info& t) const {
    // Exact class only: a relic derived from the asked class is another relic.
    return firstActive(RemainsList(), [&t](const RemainsBase& r) { return typeid(r) == t; });
}

RemainsBase* BattleManager::CheckActivedRemains(const std::string& remainsKey) const {
    return firstActive(RemainsList(), [&remainsKey](const RemainsBase& r) { return r.ItemKey() == remainsKey; });
}

float BattleManager::AddPet(PetBase* pet, int gridIndex) {
    return battlePlayerManager ? battlePlayerManager->AddPet(pet, gridIndex) : 0.f;
}
