/*
 * Loads the relic and usable item templates into separate lists by folder and finds them again by
 * key. The lists are empty until Load has run, which the hook sees to before handing the catalogue
 * over.
 */
#include "Model/Item/ItemDataModel.h"

#include "Common/Global.h"
#include "Core/GameManager.h"
#include "Model/Item/RemainsBase.h"
#include "Model/Item/UsableItemBase.h"
#include "engine/resources/Resources.h"

namespace {
template <class T>
std::vector<engine::Ref<T>> LoadFolder(const std::string& folder) {
    std::vector<engine::Ref<T>> list;
    for (T* t : engine::Resources::LoadAll<T>(folder)) list.emplace_back(t);
    return list;
}

// Compares keys one by one and skips empty references; the first match wins, and null means no
// match.
template <class T>
T* FindByKey(const std::vector<engine::Ref<T>>& list, const std::string& key) {
    for (const auto& item : list)
        if (item && item->itemKey == key) return item.get();
    return nullptr;
}
}  // namespace

// The game manager, a layer down, loads the catalogue through this.
CHAMBERS_INSTALL_HOOK(GameManager::LoadItemData, [] {
    auto data = std::make_shared<ItemDataModel>();
    data->Load();
    return data;
});

// Assigns whole lists, so a second call replaces the earlier contents instead of adding to them.
void ItemDataModel::Load() {
    remainsList = LoadFolder<RemainsBase>(Global::Path_Remains);
    playerRemainsList = LoadFolder<RemainsBase>(Global::Path_PlayerRemains);
    levelRemainsList = LoadFolder<RemainsBase>(Global::Path_LevelRemains);
    usableItemList = LoadFolder<UsableItemBase>(Global::Path_UsableItem);
    levelUsableItemList = LoadFolder<UsableItemBase>(Global::Path_LevelUsableItem);
}

RemainsBase* ItemDataModel::GetRemainsPrefab(const std::string& key) const {
    // The order matters for a key present in more than one list: the general relics win over the
    // player's, and those over the level's.
    for (const RemainsRefs* list : {&remainsList, &playerRemainsList, &levelRemainsList})
        if (RemainsBase* found = FindByKey(*list, key)) return found;
    return nullptr;
}

UsableItemBase* ItemDataModel::GetUsableItemPrefab(const std::string& key) const {
    if (UsableItemBase* found = FindByKey(usableItemList, key)) return found;
    return FindByKey(levelUsableItemList, key);
}
