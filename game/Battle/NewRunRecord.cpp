/*
 * Builds the saved record of a fresh run from the player's choice and the stored progress.
 * NewRunRecord loads the mode and character templates, fills in the fixed starting values, draws
 * the starting bullets, and then adds the carpet and the items earned by the character's level.
 * Missing templates do not stop it: they leave fallback values or empty lists. The random draws
 * share one stream, so their order is part of the result.
 */
#include "Battle/NewRunRecord.h"

#include <algorithm>

#include "Battle/Data/GameModeBase.h"
#include "Common/Enums.h"
#include "Common/Global.h"
#include "Common/SystemHelper.h"
#include "Core/GameManager.h"
#include "Model/Battle/BattleRecords.h"
#include "Model/Item/CarpetBase.h"
#include "Model/Item/RemainsBase.h"
#include "Model/Item/UsableItemBase.h"
#include "Model/Life/PlayerBase.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/services/Random.h"

namespace {
// The character sets the character-select screen shows, with the items each level brings.
constexpr const char* kPlayerSetData = "Menu/SelectPlayer/PlayerSetData";

int CharacterLevel(const GameProcessModel& process, const std::string& playerKey) {
    for (const PlayerRecordModel& player : process.PlayerRecords)
        if (player.PlayerKey == playerKey) return player.Level;
    // A character without a record counts as level 0, so item sets that ask for level 1 or more
    // stay closed.
    return 0;
}

// Every set the character's level has reached gives its usable item, or else its relic.
void TakeItemSets(const std::string& playerKey, int level, PlayingRecordModel& record) {
    auto* sets = engine::Resources::Exists(kPlayerSetData) ? engine::Resources::Load<PlayerSetData>(kPlayerSetData) : nullptr;
    if (!sets) return;
    for (const SinglePlayerSet& set : sets->PlayerList()) {
        auto* player = set.Player ? set.Player->GetComponent<PlayerBase>() : nullptr;
        // Sets are matched by the enum name of their character template, the same text the choice
        // carries as playerKey.
        if (!player || EnumName(player->playerEnum) != playerKey) continue;
        for (const SinglePlayerItemSet& item : set.ItemSets) {
            // Levels add up: at level 2, the sets for levels 1 and 2 are both taken and the one
            // for level 3 is passed over.
            if (item.Lv > level) continue;
            if (auto* usable = item.UsableItem ? item.UsableItem->GetComponent<UsableItemBase>() : nullptr)
                record.UsableItems.push_back({usable->itemKey});
            else if (auto* relic = item.Remains ? item.Remains->GetComponent<RemainsBase>() : nullptr)
                record.RemainsList.push_back({relic->itemKey});
        }
    }
}
}  // namespace

CarpetBase* ChosenCarpet(const GameProcessModel& process) {
    // A stored choice is looked up and returned as it is; the carpets open from the start are
    // searched only when no choice is stored.
    if (!process.SelectedCarpet.empty())
        return engine::Resources::LoadKey<CarpetBase>(Global::Path_Carpet, process.SelectedCarpet);
    for (CarpetBase* carpet : engine::Resources::LoadAll<CarpetBase>(Global::Path_Carpet))
        if (carpet->defaultUnlock) return carpet;
    return nullptr;
}

PlayingRecordModel NewRunRecord(const NewRunChoice& choice) {
    GameManager& gm = GameManager::Instance();
    const GameProcessModel& process = gm.GameProcess;
    // The set-up replaces a progress without a mode by the default one, whose mode is Normal.
    const std::string modeKey = process.SelectModeKey.empty() ? EnumName(GameModeEnum::NormalMode) : process.SelectModeKey;
    GameModeBase* mode = engine::Resources::LoadKey<GameModeBase>(Global::Path_GameMode, modeKey);
    PlayerBase* character = engine::Resources::LoadKey<PlayerBase>(Global::Path_PlayerPth, choice.playerKey);

    PlayingRecordModel record;
    // This is the first draw from the random stream, ahead of the record's key and the bullet
    // order. Swapping these steps would give a different record for the same seed.
    record.ModeSeed = mode ? mode->GetSeed() : 0;
    engine::Log::Info("scene index:" + std::to_string(record.ModeSeed));
    record.GameRunning = false;
    // This is the level picked for the run. The character's own level comes from the progress and
    // decides only the item sets at the end.
    record.Level = choice.level;
    record.CurrentPlayerKey = choice.playerKey;
    record.PlayerSkinName = choice.skinName;
    record.DefaultExhangeEnergy = 2;
    // 60 hit points stand in when the character template cannot be loaded; the record then also
    // starts without bullets.
    record.DefaultHp = character ? character->originHp : 60;
    record.CurrentModeKey = modeKey;
    record.CurrentWeaponKey = "Gun1";
    record.RecordID = engine::Random::Game().NewGuid();
    for (const PlayerRecordModel& player : process.PlayerRecords)
        if (player.PlayerKey == choice.playerKey) {
            record.ActiveWeaponPart = player.SelectPartKey;
            break;
        }
    record.BlacksmithLv = 2;
    record.BlacksmithProgress = 15;
    if (character) {
        std::vector<std::string> keys;
        // Blank keys go before the shuffle, so they cannot use up one of the starting places.
        for (const std::string& key : character->originBullets)
            if (!key.empty()) keys.push_back(key);
        keys = SystemHelper::RandomOrder(keys);
        // The negative case is cut to 0 before the cast, since -1 as a size_t would be huge and
        // take the whole pool. With 8 keys and a number of 5, five are taken; with 3 keys, all
        // three.
        const size_t count = std::min(keys.size(), static_cast<size_t>(std::max(0, character->originBulletsNum)));
        for (size_t i = 0; i < count; ++i) {
            BulletModel bullet;
            bullet.BulletKey = keys[i];
            record.Bullets.push_back(bullet);
        }
    }
    if (CarpetBase* carpet = ChosenCarpet(process)) record.CurrentCarpet.CarpetKey = carpet->itemKey;
    record.DefaultDeleteTimes = gm.CheckPlayerTalent(1) ? 2 : 0;
    // The progress's level for this character is used here, not choice.level; the items are
    // appended to the record's usable items and relics.
    TakeItemSets(choice.playerKey, CharacterLevel(process, choice.playerKey), record);
    return record;
}
