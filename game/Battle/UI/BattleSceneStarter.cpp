// The battle scene's start: the game's data is loaded when nothing loaded it yet, a run is set up
// when the menus set none (the shipped mage on the first Normal level), and the battle object it
// sits on is started on the scene's backdrop.
#include "Battle/Component/BattlegroundManager.h"
#include "Battle/CoreDataSeam.h"
#include "Battle/Manager/BattleManager.h"
#include "Common/Global.h"
#include "Menu/StandInRun.h"
#include "engine/core/Fields.h"
#include "engine/core/Registry.h"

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
        StandInRun::EnsureGameLoaded();
        PlayingRecordModel record = BattleCoreSeam::GetPlayingRecord();
        if (!record.GameRunning && record.CurrentPlayerKey.empty())
            BattleCoreSeam::SetPlayingRecord(StandInRun::NewRun(defaultPlayerKey, defaultModeKey, defaultLevel));
    }

    void Start() override {
        BattleManager* battle = GetComponent<BattleManager>();
        if (battle) battle->Init(nullptr, engine::FindObjectOfType<BattlegroundManager>());
    }
};

ENGINE_REGISTER_COMPONENT(BattleSceneStarter);
