#pragma once
// The ring round a bullet's icon in the magazine and the bag that tells its quality (gems of every
// quality share one icon); a normal bullet has none.
#include <string>

#include "Model/Item/ItemEnums.h"

inline std::string QualityRing(ItemQualityEnum quality) {
    switch (quality) {
        case ItemQualityEnum::Rare: return "Slot/QualityRare";
        case ItemQualityEnum::Epic: return "Slot/QualityEpic";
        case ItemQualityEnum::Legendary: return "Slot/QualityLegendary";
        default: return {};
    }
}
