/*
 * Nests the load steps as callbacks, so each begins when the one before reports back; both
 * callbacks stop if the owner is gone, and an empty continuation is skipped.
 */
#include "Menu/Startup/MobileLoad.h"

#include "Core/GameManager.h"
#include "Data/Local.h"
#include "engine/core/GameObject.h"

void MobileLoad::Chain(engine::Component* owner, bool developMode, std::function<void()> then) {
    engine::Ref<engine::Component> self(owner);
    MobileLocal::LoadLocal(owner, [self, developMode, then = std::move(then)] {
        if (!self) return;
        GameManager::MobileLoadParam(self.get(), developMode, [self, then] {
            if (!self) return;
            GameManager::Instance().MobileLoadSource();
            if (then) then();
        });
    });
}
