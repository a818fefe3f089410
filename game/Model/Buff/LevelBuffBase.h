#pragma once
// Run buffs of the chosen level and of Echo runs: the stage modifiers a level carries (shown at
// the portal) and the Echo buffs taken at wave ends that grow by levels.
#include <functional>
#include <string>
#include <vector>

#include "Model/BattleContent.h"
#include "Model/Item/ItemEnums.h"
#include "engine/core/GameObject.h"
#include "engine/ui/PointerHandler.h"

namespace engine {
class Image;
}
class EnemyBase;

struct LevelData {
    int Level = 0;
    std::string Icon;
    std::string IconCN;  // the Chinese edition's icon
    void Fields(engine::FieldVisitor& v);
};

class LevelBuffBase : public BattleContent, public engine::PointerHandler {
public:
    using ActionCallback = std::function<void(ActionTypeEnum, LevelBuffBase*)>;

    std::string buffKey;
    engine::Ref<engine::Image> render;
    std::string BuffInstanceKey;
    std::string BuffTag1;
    std::string BuffTag2;
    std::string BuffTag3;
    std::vector<LevelData> levelDatas;
    bool showInBattle = false;
    engine::Ref<engine::GameObject> sceneModel;
    int Level = 0;
    int Seed = 0;
    ActionCallback Action;

    bool ShowInBattle() const { return showInBattle; }

    virtual void Init(BattleServices* battleManager, int level, ActionCallback action);
    virtual std::string GetSprite(int level);
    // The name and info texts of the key followed by the level; −1 stands for the buff's own level.
    virtual std::string GetName(int level);
    virtual std::string GetInfo(int level);
    virtual void OnInit() {}

    void SetSeed(int seed) { Seed = seed; }
    void LoadData(const std::string& tag1, const std::string& tag2, const std::string& tag3);
    void OnPointerEnter(engine::PointerEventData&) override;
    void OnPointerExit(engine::PointerEventData&) override;
    void Fields(engine::FieldVisitor& v) override;
};

// A level buff that makes the level's big boss; the boss template's scene key picks the scene set.
class IBossGenerator {
public:
    virtual ~IBossGenerator() = default;
    virtual EnemyBase* GenerateEnemyPrefab(int level) = 0;
};

class UnlimitLevelBuffBase : public BattleContent, public engine::PointerHandler {
public:
    using ActionCallback = std::function<void(ActionTypeEnum, UnlimitLevelBuffBase*)>;

    std::string buffKey;
    engine::Ref<engine::Image> render;
    std::string bigIcon;
    std::string BuffInstanceKey;
    int Level = 0;
    ActionCallback Action;

    const std::string& BigIcon() const { return bigIcon; }

    virtual void Init(BattleServices* battleManager, ActionCallback action);
    virtual void OnInit() {}
    virtual std::string GetName();
    virtual std::string GetInfo() { return ""; }
    virtual std::string GetUpgradeInfo() { return ""; }
    virtual void Upgrade();
    virtual void OnSetLevel(int level) { (void)level; }

    // For the offer card: level 1 without joining the battle's events.
    void InfoInit(BattleServices* battleManager);
    void LoadData(int level);
    void Show();
    // Linear up to changeLevel, then growing by 1.8 per level beyond it.
    static int Calculate(int currentLevel, int split, int changeLevel);
    static int Calculate(int currentLevel, int split) { return currentLevel * split; }
    static std::string getUpgradeColorInfo(int origin, int upgraded);
    static std::string getUpgradeColorInfo(float origin, float split);

    void OnPointerEnter(engine::PointerEventData&) override;
    void OnPointerExit(engine::PointerEventData&) override;
    void Fields(engine::FieldVisitor& v) override;
};
