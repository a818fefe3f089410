// The battle scene's start: the game's data is loaded when nothing loaded it yet, a run is set up
// as the run set-up would write it when the menus set none (the shipped mage on the first Normal
// level), and the battle object it sits on is started on the scene's backdrop.
#include "Background/BattlegroundManager.h"
#include "Battle/CoreDataSeam.h"
#include "Battle/Manager/BattleManager.h"
#include "Battle/NewRunRecord.h"
#include "Common/Global.h"
#include "Core/StandInRun.h"
#include "engine/core/Fields.h"
#include "engine/core/Registry.h"

class BattleSceneStarter : public engine::Component {
public:
    std::string defaultPlayerKey = "Mage";
    int defaultLevel = 1;  // counted from 1, as the run set-up counts it

    void Fields(engine::FieldVisitor& v) override {
        v("defaultPlayerKey", defaultPlayerKey);
        v("defaultLevel", defaultLevel);
    }

    // Before the HUD's labels read their texts.
    void Awake() override {
        StandInRun::EnsureGameLoaded();
        PlayingRecordModel record = BattleCoreSeam::GetPlayingRecord();
        if (!record.GameRunning && record.CurrentPlayerKey.empty())
            BattleCoreSeam::SetPlayingRecord(NewRunRecord({defaultPlayerKey, defaultLevel}));
        // The scene's first frame already runs at the battle's speed, not the one the last scene
        // left: the timers started before the battle's own start keep their place beside its own.
        if (BattleManager* battle = GetComponent<BattleManager>()) battle->initSpeed();
    }

    void Start() override {
        BattleManager* battle = GetComponent<BattleManager>();
        if (battle) battle->Init(nullptr, engine::FindObjectOfType<BattlegroundManager>());
    }
};

ENGINE_REGISTER_COMPONENT(BattleSceneStarter);
