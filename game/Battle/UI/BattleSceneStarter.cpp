// The battle scene's start: the game's data is loaded when nothing loaded it yet, a run is set up
// when the menus set none (the shipped mage on the first Normal level), and the battle object it
// sits on is started on the scene's backdrop.
#include "Battle/Component/BattlegroundManager.h"
#include "Battle/CoreDataSeam.h"
#include "Battle/Manager/BattleManager.h"
#include "Common/Global.h"
#include "Core/GameManager.h"
#include "Model/Life/PlayerBase.h"
#include "engine/core/Fields.h"
#include "engine/core/Registry.h"
#include "engine/resources/Resources.h"

class BattleSceneStarter : public engine::Component {
public:
    std::string defaultPlayerKey = "Mage";
    std::string defaultModeKey = "NormalMode";
    int defaultLevel = 0;

    void Fields(engine::FieldVisitor& v) override {
        v("defaultPlayerKey", defaultPlayerKey);
        v("defaultModeKey", defaultModeKey);
        v("defaultLevel", defaultLevel);
    }

    // Before the HUD's labels read their texts.
    void Awake() override {
        GameManager& gm = GameManager::Instance();
        if (!gm.BulletData) {
            gm.Init(false);
            gm.LoadSource();
        }
        // A first start before any language was chosen reads in English.
        if (gm.Config.Language == GameLanguage::None) gm.Config.Language = GameLanguage::English;
        PlayingRecordModel record = BattleCoreSeam::GetPlayingRecord();
        if (!record.GameRunning && record.CurrentPlayerKey.empty()) BattleCoreSeam::SetPlayingRecord(newRun());
    }

    void Start() override {
        BattleManager* battle = GetComponent<BattleManager>();
        if (battle) battle->Init(nullptr, engine::FindObjectOfType<BattlegroundManager>());
    }

private:
    // What choosing the character and the level in the menus would write.
    PlayingRecordModel newRun() const {
        PlayingRecordModel record;
        record.CurrentPlayerKey = defaultPlayerKey;
        record.CurrentModeKey = defaultModeKey;
        record.Level = defaultLevel;
        if (auto* player = engine::Resources::LoadKey<PlayerBase>(Global::Path_PlayerPth, defaultPlayerKey)) {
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
};

ENGINE_REGISTER_COMPONENT(BattleSceneStarter);
