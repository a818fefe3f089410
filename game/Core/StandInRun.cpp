/*
 * Takes a null BulletData as the sign that nothing is loaded, so once it is set, calls skip
 * loading.
 */
#include "Core/StandInRun.h"

#include "Common/Global.h"
#include "Core/GameManager.h"

namespace StandInRun {

void EnsureGameLoaded() {
    GameManager& gm = GameManager::Instance();
    if (!gm.BulletData) {
        gm.Init(false);
        gm.LoadSource();
    }
    if (gm.Config.Language == GameLanguage::None) gm.Config.Language = GameLanguage::English;
}

}  // namespace StandInRun
