/*
 * Turns a picture family and a content key into the name of a picture, folder first; PictureOf
 * builds it, and PictureOr lets a name from the template win.
 */
#include "Common/ContentPictures.h"

std::string_view PictureFolder(PictureFamily family) {
    switch (family) {
        case PictureFamily::Character: return "Character";
        case PictureFamily::Gun: return "Gun";
        case PictureFamily::Enemy: return "Enemy";
        case PictureFamily::Portal: return "Portal";
        case PictureFamily::Bullet: return "Bullet";
        case PictureFamily::Relic: return "Relic";
        case PictureFamily::Buff: return "Buff";
        case PictureFamily::Carpet: return "Carpet";
        case PictureFamily::Item: return "Item";
        case PictureFamily::Event: return "Event";
        case PictureFamily::Enchant: return "Enchant";
        case PictureFamily::Pet: return "Pet";
    }
    // Reached only by a value cast from outside the enum, since each family returns above.
    return "Misc";
}

std::string PictureOf(PictureFamily family, std::string_view key) {
    // An empty key names no picture, rather than a bare folder such as "Bullet/".
    if (key.empty()) return {};
    std::string name(PictureFolder(family));
    name += '/';
    name += key;
    return name;
}

std::string PictureOr(const std::string& named, PictureFamily family, std::string_view key) {
    return named.empty() ? PictureOf(family, key) : named;
}
