#pragma once
// One keyword of the item-text mark-up, as the keyword table holds it. Everything starts at
// zero, false or empty; the keyword loader sets each entry's icon and colours.
#include <string>

#include "engine/core/Math.h"

struct KeywordValueDataModel {
    bool NeedShowInfo = false;
    std::string ShowInfo;
    bool NeedBold = false;
    engine::Color ShowColor = engine::Color::Clear();
    std::string ShowColorStr;
    bool IsBullet = false;
    int IconIndex = 0;
    bool IsNumberKeyword = false;
    bool HideInfo = false;
};
