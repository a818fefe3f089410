/*
 * Builds a run record in memory from a player resource, and has GameManager load its sources once,
 * taking a filled BulletData as the sign that this has happened.
 */
#include "Menu/StandInRun.h"

#include "Common/Global.h"
#include "Core/GameManager.h"
#include "Model/Life/PlayerBase.h"
#include "engine/resources/Resources.h"

namespace StandInRun {

void EnsureGameLoaded() {
    GameManager& gm = GameManager::Instance();
    if (!gm.BulletData) {
        gm.Init(false);
        gm.LoadSource();
    }
    // Checked even when the data was loaded before; a language already chosen is kept.
    if (gm.Config.Language == GameLanguage::None) gm.Config.Language = GameLanguage::English;
}

PlayingRecordModel NewRun(const std::string& playerKey, const std::string& modeKey, int level) {
    PlayingRecordModel record;
    record.CurrentPlayerKey = playerKey;
    record.CurrentModeKey = modeKey;
    record.Level = level;
    // If the player cannot be loaded, no bullets are added and both hit point values copy the
    // DefaultHp the record started with.
    if (auto* player = engine::Resources::LoadKey<PlayerBase>(Global::Path_PlayerPth, playerKey)) {
        record.DefaultHp = player->originHp;
        for (const std::string& key : player->originBullets) {
            BulletModel bullet;
            bullet.BulletKey = key;
            record.Bullets.push_back(bullet);
        }
    }
    record.PlayerStatus.HpMax = record.PlayerStatus.Hp = record.DefaultHp;
    return record;
}

}  // namespace StandInRun
