#pragma once
// The names that follow from a content key: the sprites it shows and the class that plays it. A
// template that names neither gets them from these rules; family bases call them from their texts
// as {sprite:FAMILY:PART} and {class:WORD} (content/Resources/Life/Enemy/_Enemy.json), and the art
// mapping asks KeySprite for the names a key shows.
#include <string>
#include <string_view>

// The family's prefix, the key and the part: ("enemy", "Slime", "idle0") gives "enemy_Slime_idle0",
// ("bullet", "FireBullet", "Normal") "bullet_FireBullet_Normal", ("buff", "Burn") "buff_Burn".
std::string KeySprite(std::string_view family, std::string_view key, std::string_view part = {});

// The key, the family's word unless the key already ends with it, and "Script": ("IceCrystal",
// "Bullet") gives "IceCrystalBulletScript", ("FireBullet", "Bullet") "FireBulletScript", ("Soldier", "")
// "SoldierScript".
std::string KeyClass(std::string_view key, std::string_view word = {});
