#pragma once
// The small records the battle engine and the menus share: steps, one lane cell, bullet offers,
// the scene set of a level and the character sets.
#include <functional>
#include <string>
#include <vector>

#include "Common/Enums.h"
#include "Model/Battle/AttackModels.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

class BattlegroundManager;
class HugeUnitBase;
class PlayerBase;
class BulletBase;
class RemainsBase;
class UsableItemBase;

enum class Step {
    RoundStart = 10,
    SelectBullet = 20,
    EnemyReady = 30,
    Reload = 40,
    SealCheck = 45,
    PlayerOperate = 50,
    PlayerStatusRun = 55,
    PlayerRun = 60,
    PlayerRunFinish = 62,
    EnemyStatusRun = 66,
    EnemyRun = 70,
    CombatFinish = 80,
    RoundFinish = 90,
    WaveStart = 1010,
    WaveFinish = 1020,
    WaveEvent = 1040,
    BattleReady = 10000,
    StepCheck = 20000,
    Result = 30000,
};
const char* StepName(Step step);

// One row of the step table.
struct StepModel {
    Step CurrentStep = Step::BattleReady;
    Step NextStep = Step::BattleReady;
    bool NeedCheck = false;
    StepModel() = default;
    StepModel(Step currentStep, Step nextStep, bool needCheck)
        : CurrentStep(currentStep), NextStep(nextStep), NeedCheck(needCheck) {}
};

// One cell of the lane; index 0 lies next to the player.
struct MapGridModel {
    int GridIndex = 0;
    engine::Vector2 GridCenterPos;
    float GridRadius = 0;

    // A random standing point inside the cell.
    engine::Vector2 GetPlacablePos() const;
    float GetXShift(float xpos) const;
    engine::Vector2 GetMoveablePos(float xShift) const;
};

using SelectBulletFinish = std::function<void(BulletBase* bullet, std::vector<EnchantDataModel> enchants)>;

// One pending request of the bullet-offer dialog.
struct SelectionDataModel {
    ElementTypeEnum ElementType = ElementTypeEnum::None;
    ItemQualityEnum Qulity = ItemQualityEnum::None;
    int SelectNum = 3;
    SelectBulletFinish FinishAction;
    bool Finished = false;
    void Finish() { Finished = true; }
};

// The modifiers of one draw of offered bullets.
struct SelectionModifyModel {
    float RareRateModify = 0;
    float EpicRateModify = 0;
    float LegendaryRateModify = 0;
    int TotalSelectionNum = 0;
    int CurrentRefreshTime = 0;
    bool CanSkipSelect = false;
};

// The scene set of a level (an editor asset on its own template).
class SceneData : public engine::Component {
public:
    engine::Ref<engine::GameObject> Scene;     // the level's battleground template
    engine::Ref<engine::GameObject> HugeUnit;  // a huge unit template, or none
    engine::Color MaskColor;
    engine::Color PortalColor;
    bool HideMainScene = false;
    void Fields(engine::FieldVisitor& v) override;
};

struct SinglePlayerItemSet {
    int Lv = 0;
    engine::Ref<engine::GameObject> Remains;
    engine::Ref<engine::GameObject> UsableItem;
    bool IsRandomRemains = false;
    bool IsRandomItem = false;
    void Fields(engine::FieldVisitor& v);
};

struct SinglePlayerSet {
    engine::Ref<engine::GameObject> Player;
    int DefaultHp = 100;
    std::vector<engine::Ref<engine::GameObject>> BulletSets;
    std::vector<SinglePlayerItemSet> ItemSets;
    void Fields(engine::FieldVisitor& v);
};

// The character sets of the character-select screen (an editor asset).
class PlayerSetData : public engine::Component {
public:
    std::vector<int> playerExpMax;
    std::vector<SinglePlayerSet> Players;
    const std::vector<int>& PlayerExpMax() const { return playerExpMax; }
    const std::vector<SinglePlayerSet>& PlayerList() const { return Players; }
    void Fields(engine::FieldVisitor& v) override;
};

enum class ArrowDirEnum { Left = 0, Right = 1, Top = 2, Down = 3 };

// A tutorial record that nothing reads.
struct LearnSubData {
    int SubID = 0;
    std::string Show;
    std::string Info;
    engine::Vector3 InfoRelatePos;
    std::string Rect;
    engine::Vector3 RectRelatePos;
    ArrowDirEnum ArrowDir = ArrowDirEnum::Left;
    void Fields(engine::FieldVisitor& v);
};

// Bases for authored custom waves and rounds.
class WaveBase : public engine::Component {
public:
    virtual std::string GetSmallIcon() = 0;
};
class RoundBase : public engine::Component {};
