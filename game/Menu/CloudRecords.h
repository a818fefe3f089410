#pragma once
// Records that come from a cloud (a cloud-save archive, the cloud backend's record of a player),
// read as the save loaders read their files and checked before they replace anything local: the
// text is the record's JSON with every field readable, and every key in it names something the
// game has loaded (a character, a bullet, a relic, a buff, ...), never a path.
#include <optional>
#include <string>

#include "Data/Model/SaveModels.h"

namespace CloudRecords {

// Each gives the record, or nothing with the reason in why.
std::optional<PlayingRecordModel> ReadPlayingRecord(const std::string& text, std::string& why);
std::optional<GameProcessModel> ReadProcess(const std::string& text, std::string& why);
std::optional<CollectionModel> ReadCollection(const std::string& text, std::string& why);
std::optional<BattleSaveModel> ReadBattleSave(const std::string& text, std::string& why);
// Settings hold no keys; values out of range are brought into range as the loader does.
std::optional<ConfigModel> ReadConfig(const std::string& text, std::string& why);

}  // namespace CloudRecords
