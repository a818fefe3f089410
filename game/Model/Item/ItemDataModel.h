#pragma once
// The catalogue of relic and usable-item templates: which template an item key names. The
// templates belong to the resource system; the lists only point at them.
#include <string>
#include <vector>

#include "engine/core/Object.h"

class RemainsBase;
class UsableItemBase;

class ItemDataModel {
public:
    using RemainsRefs = std::vector<engine::Ref<RemainsBase>>;
    using UsableRefs = std::vector<engine::Ref<UsableItemBase>>;

    const RemainsRefs& RemainsList() const { return remainsList; }  // common folder; drawn for offers
    void RemainsList(RemainsRefs list) { remainsList = std::move(list); }
    const RemainsRefs& PlayerRemainsList() const { return playerRemainsList; }  // character folder; offers
    void PlayerRemainsList(RemainsRefs list) { playerRemainsList = std::move(list); }
    const RemainsRefs& LevelRemainsList() const { return levelRemainsList; }  // level folder; by key only
    void LevelRemainsList(RemainsRefs list) { levelRemainsList = std::move(list); }
    const UsableRefs& UsableItemList() const { return usableItemList; }
    void UsableItemList(UsableRefs list) { usableItemList = std::move(list); }
    const UsableRefs& LevelUsableItemList() const { return levelUsableItemList; }
    void LevelUsableItemList(UsableRefs list) { levelUsableItemList = std::move(list); }

    // Fills the five lists from their resource folders (subfolders included).
    void Load();
    // The common list first, then the character list, then the level list; keys compare exactly.
    RemainsBase* GetRemainsPrefab(const std::string& key) const;
    UsableItemBase* GetUsableItemPrefab(const std::string& key) const;

private:
    RemainsRefs remainsList, playerRemainsList, levelRemainsList;
    UsableRefs usableItemList, levelUsableItemList;
};
