#pragma once
// The round's damage ranking on the HUD: the total, the three elements and the five sources that
// dealt most to enemies since the fight of the round started, and the round's largest hit.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Battle/UI/ElementSprites.h"
#include "Common/Enums.h"
#include "Model/Battle/AttackModels.h"
#include "engine/core/GameObject.h"
#include "engine/ui/PointerHandler.h"

class BattleManager;
class BulletInfoScript;
class DpsInfoScript;
class RankManagerScript;
class RemainsInfoScript;
namespace engine {
class Image;
class Text;
}

// One element row.
class RankScript : public engine::Component {
public:
    engine::Ref<engine::Image> render;
    engine::Ref<engine::Text> show;
    // The element sprites; an element without one hides render.
    ElementSpriteSet elementSprites;
    int currentDmg = 0;
    bool Showing = false;
    int RankIndex = 99;

    int Damage() const { return currentDmg; }
    void Init(ElementTypeEnum element);
    void SetDmg(int dmg);
    void Show();
    // A row that leaves the top three starts its round total again.
    void Hide();
    void Reset();
    void Fields(engine::FieldVisitor& v) override;

private:
    bool seting_ = false;
    void setAlpha(float a);
    std::string spriteOf(ElementTypeEnum element) const;
};

// The hover area of a source row: forwards the pointer entering (true) and leaving (false).
class ItemRankIconScript : public engine::Component, public engine::PointerHandler {
public:
    std::function<void(bool)> action;
    engine::PointerEvents HandledPointerEvents() const override {
        return engine::PointerEvents::Enter | engine::PointerEvents::Exit;
    }
    void OnPointerEnter(engine::PointerEventData&) override;
    void OnPointerExit(engine::PointerEventData&) override;
};

// One source row's widget.
class ItemRankScript : public engine::Component {
public:
    engine::Ref<engine::Image> render;
    engine::Ref<engine::Text> show;
    engine::Ref<ItemRankIconScript> icon;
    std::function<void(bool)> action;

    void Init(const std::string& sprite, int64_t damage, std::function<void(bool)> hover = {});
    void SetDmg(int64_t value);
    void Show();
    void Hide();
    void Reset();
    void Fields(engine::FieldVisitor& v) override;

private:
    bool seting_ = false;
};

// One source row: a pool bullet, a relic instance, a pet kind or a buff kind.
struct ItemRankModel {
    enum class ItemRankEnum { Bullet = 0, Seal = 1, Pet = 2, Buff = 3, Effect = 4, Other = 5 };
    std::string InstanceKey;
    std::string ItemKey;
    int64_t Damage = 0;
    ItemRankEnum ItemType = ItemRankEnum::Other;
    bool Showing = false;
    int RankIndex = 99;
    std::string Icon;
    engine::Ref<ItemRankScript> RankShow;
    engine::Ref<engine::GameObject> info;  // the hover card or tooltip while open
    RankManagerScript* Parent = nullptr;

    void SetDmg(int64_t dmg);
    void SetShow(ItemRankScript* widget);
    void Show();
    // Keeps the total: a source that drops out of the top five can climb back with it.
    void Hide();
    void Reset();
    // Opens the source's card on enter (by its type) and closes it on exit.
    void enterAction(bool entered);

private:
    void closeInfo();
};

class RankManagerScript : public engine::Component {
public:
    static constexpr int kElementPlaces = 3;
    static constexpr int kSourcePlaces = 5;
    static constexpr int kAchievementDamage = 6000;

    engine::Ref<engine::Text> totalDmg;
    engine::Ref<engine::GameObject> total;
    engine::Ref<engine::GameObject> container;
    engine::Ref<engine::GameObject> itemContainer;
    std::vector<engine::Ref<engine::GameObject>> rankPos;
    std::vector<engine::Ref<engine::GameObject>> itemRankPos;
    engine::Ref<engine::GameObject> rankPrefab;
    engine::Ref<engine::GameObject> itemRankPrefab;
    engine::Ref<BulletInfoScript> bulletInfoPrefab;
    engine::Ref<RemainsInfoScript> sealInfoPrefab;
    engine::Ref<DpsInfoScript> dpsInfo;

    int64_t allDmg = 0;
    int showType = 0;  // 0 the source view, 1 the element view
    bool changing = false;
    bool showing = false;

    void Awake() override;
    void Init(BattleManager* battle);
    void Reset();
    void StartCount();
    void AddDmg(const AttackModel& attack, const AttackResultModel& result);
    // Orders the rows, shows the top places and reports the element achievements.
    void Rank();
    void changeType();

    BattleManager* BATTLE_MANAGER() const { return battle_.get(); }
    // The hover templates; an empty field loads the shipped one.
    BulletInfoScript* BulletInfoPrefab();
    RemainsInfoScript* SealInfoPrefab();
    DpsInfoScript* DpsInfo();

    int64_t SingleMaxDmgInRound() const { return singleMax_; }
    // The element rows in the order they were first hit with.
    const std::vector<std::pair<ElementTypeEnum, engine::Ref<RankScript>>>& RoundRank() const { return rankList_; }
    RankScript* ElementRow(ElementTypeEnum element) const;
    const ItemRankModel* SourceRow(const std::string& key) const;
    // The source rows in the order they were first hit with.
    std::vector<const ItemRankModel*> SourceRows() const;
    void Fields(engine::FieldVisitor& v) override;

private:
    engine::Ref<BattleManager> battle_;
    int64_t singleMax_ = 0;
    bool running_ = false;
    bool loop_ = false;
    bool seting_ = false;
    std::vector<std::pair<ElementTypeEnum, engine::Ref<RankScript>>> rankList_;
    std::vector<std::pair<std::string, std::unique_ptr<ItemRankModel>>> itemList_;
    std::map<std::string, std::string> bulletSprites_;

    ItemRankModel* findSource(const std::string& key);
    void setPos(RankScript& row, int place);
    void setItemPos(ItemRankModel& row, int place);
    void checkAchievement(ElementTypeEnum element, const RankScript& row);
    const std::string& bulletIcon(const std::string& itemKey);
};
