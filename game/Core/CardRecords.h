#pragma once
// What the back object's keyword mark-up and cards show of an item, as plain records: the model's
// items fill them (BulletBase::Card, EnchantBase::Card), so core never includes the model.
#include <string>

#include "Common/Enums.h"

// The item whose text is marked up: a keyword naming it opens no card of its own, and its upgrade
// mark (-1 no merge, 1 a merge done) adds that keyword.
struct KeywordSubject {
    std::string Name;
    int UpgradeLevel = 0;
};

// A small bullet card: icon, damage, name, the description before mark-up, and the frames.
struct BulletCard {
    std::string Icon;
    int Damage = 0;
    std::string Name;
    std::string Info;
    ItemQualityEnum Quality = ItemQualityEnum::None;
    ElementTypeEnum Element = ElementTypeEnum::None;
    int UpgradeLevel = 0;
    KeywordSubject Subject() const { return {Name, UpgradeLevel}; }
};

// An enchant's tip: icon, name in its element's colour, description.
struct EnchantCard {
    std::string Icon;
    std::string Name;
    ElementTypeEnum Element = ElementTypeEnum::None;
    std::string Info;
};
