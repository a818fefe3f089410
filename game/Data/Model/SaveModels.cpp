#include "Data/Model/SaveModels.h"

#include "Data/JsonRecordImpl.h"

CHAMBERS_JSON_RECORD(ConfigModel)
CHAMBERS_JSON_RECORD(PlayerModeUnlockModel)
CHAMBERS_JSON_RECORD(PlayerRecordModel)
CHAMBERS_JSON_RECORD(PlayerTalent)
CHAMBERS_JSON_RECORD(Carpet)
CHAMBERS_JSON_RECORD(GameProcessModel)
CHAMBERS_JSON_RECORD(CollectionModel)
CHAMBERS_JSON_RECORD(BattleProcessModel)
CHAMBERS_JSON_RECORD(BuffModel)
CHAMBERS_JSON_RECORD(PlayerStatusModel)
CHAMBERS_JSON_RECORD(UsableItemModel)
CHAMBERS_JSON_RECORD(RemainsModel)
CHAMBERS_JSON_RECORD(PetModel)
CHAMBERS_JSON_RECORD(BulletEnchantModel)
CHAMBERS_JSON_RECORD(BulletModel)
CHAMBERS_JSON_RECORD(HugeUnitModel)
CHAMBERS_JSON_RECORD(SlotBuffModel)
CHAMBERS_JSON_RECORD(CarpetModel)
CHAMBERS_JSON_RECORD(EventBuffModel)
CHAMBERS_JSON_RECORD(UnlimitBuffModel)
CHAMBERS_JSON_RECORD(PlayingRecordModel)
CHAMBERS_JSON_RECORD(BattleSingleSaveModel)
CHAMBERS_JSON_RECORD(BattleSaveModel)

namespace {
template <class T> std::optional<T> CopyThroughJson(const T& record) {
    try {
        return ReadRecordJson<T>(WriteRecordJson(record));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}
}  // namespace

std::optional<PlayingRecordModel> PlayingRecordModel::Copy() const { return CopyThroughJson(*this); }

std::optional<BattleSingleSaveModel> BattleSingleSaveModel::Copy() const { return CopyThroughJson(*this); }
