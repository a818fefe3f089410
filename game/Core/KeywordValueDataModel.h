#pragma once
// One keyword of the item-text mark-up, as the keyword table holds it.
#include <string>

#include "engine/core/Math.h"

struct KeywordValueDataModel {
    bool NeedShowInfo = false;
    std::string ShowInfo;
    bool NeedBold = false;
    engine::Color ShowColor;
    std::string ShowColorStr;
    bool IsBullet = false;
    int IconIndex = -1;
    bool IsNumberKeyword = false;
    bool HideInfo = false;
};
