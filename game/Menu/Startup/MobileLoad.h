#pragma once
// The mobile editions' load chain: the texts of the saved language, then the balance tables, then
// the catalogues and saves (GameManager::MobileLoadSource), then the caller's continuation. The
// settings must be loaded first (GameManager::ConfigPreInit). The steps run in timed sequences of
// the owner, so they end with it.
#include <functional>

namespace engine {
class Component;
}

namespace MobileLoad {
void Chain(engine::Component* owner, bool developMode, std::function<void()> then);
}
