#pragma once
// What the battle's panels and result screens ask of the menus: a scene change and the collection
// book. A scene the game does not have yet is refused with one line in the log, so the panel that
// asked stays usable instead of waiting behind a closed mask.
#include <functional>
#include <string>

#include "Common/Hook.h"

namespace MenuServices {
// Starts the change to sceneName through the back object (directly when there is none); false
// when no such scene exists.
bool Jump(const std::string& sceneName, bool needSound, bool stayMask);
// Opens the collection book over the current scene and runs finish when it closes; with no book
// it logs one line and runs finish at once.
void OpenCollection(std::function<void()> finish);
// The menus, a layer up, install their collection book here.
inline constinit Hook<void(std::function<void()> finish)> CollectionBook{"MenuServices::CollectionBook"};
// A test's own book, in place of the menus' while it is set; an empty opener removes it.
using CollectionOpener = std::function<void(std::function<void()> finish)>;
void SetCollectionOpener(CollectionOpener opener);
}  // namespace MenuServices
