#pragma once
// Which picture a content key shows. A template that names a sprite shows that sprite; one that
// names none shows its family's folder followed by its key ("Bullet/FireBullet", "Enemy/Slime"),
// whose picture content/ArtMap.tsv lists. Every class of a family finds its picture this way.
#include <string>
#include <string_view>

enum class PictureFamily {
    Character,  // "Character/<PlayerEnum>", a skin "Character/<PlayerEnum>_<SkinName>"
    Gun,        // "Gun/<itemKey>"
    Enemy,      // "Enemy/<LifeKey>": enemies, stand-ins, huge units
    Portal,     // "Portal/<LifeKey>"
    Bullet,     // "Bullet/<itemKey>"
    Relic,      // "Relic/<itemKey>"
    Buff,       // "Buff/<buffKey>": status, slot, event and level buffs
    Carpet,     // "Carpet/<itemKey>"
    Item,       // "Item/<itemKey>": usable items
    Event,      // "Event/<eventKey>": battle event cards and their figures
    Enchant,    // "Enchant/<key>"
    Pet,        // "Pet/<itemKey>"
};

// The family's folder of pictures ("Bullet").
std::string_view PictureFolder(PictureFamily family);
// The picture a key of the family shows when its template names none.
std::string PictureOf(PictureFamily family, std::string_view key);
// The template's sprite when it names one, else the family's picture of the key.
std::string PictureOr(const std::string& named, PictureFamily family, std::string_view key);
