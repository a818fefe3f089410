#pragma once
// The names that follow from a content key for its template: the class that plays it, and its
// pictures by the one picture rule (PictureOf, Common/ContentPictures.h). Family bases call them
// from their texts as {class:WORD} and {picture:FAMILY} (content/Resources/Life/Enemy/_Enemy.json).
#include <string>
#include <string_view>

// The key, the family's word unless the key already ends with it, and "Script": ("IceCrystal",
// "Bullet") gives "IceCrystalBulletScript", ("FireBullet", "Bullet") "FireBulletScript", ("Soldier", "")
// "SoldierScript".
std::string KeyClass(std::string_view key, std::string_view word = {});
