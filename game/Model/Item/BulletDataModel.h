#pragma once
// The catalogue of every bullet template: the origin lists of the four qualities, each
// character's own lists, and the run pools of one character that the draws pick from. The
// templates belong to the resources; callers instantiate what they receive.
#include <functional>
#include <string>
#include <vector>

#include "Common/Enums.h"

class BulletBase;

class BulletDataModel {
public:
    using List = std::vector<BulletBase*>;

    List OriginNormalBullet, OriginRareBullet, OriginEpicBullet, OriginLegendaryBullet;
    List LittleMagicianNormalBullet, LittleMagicianRareBullet, LittleMagicianEpicBullet, LittleMagicianLegendaryBullet;
    List JudgeNormalBullet, JudgeRareBullet, JudgeEpicBullet, JudgeLegendaryBullet;
    List MageNormalBullet, MageRareBullet, MageEpicBullet, MageLegendaryBullet;
    List DragonWarriorNormalBullet, DragonWarriorRareBullet, DragonWarriorEpicBullet, DragonWarriorLegendaryBullet;
    List SuccubusNormalBullet, SuccubusRareBullet, SuccubusEpicBullet, SuccubusLegendaryBullet;
    // Built by InitBattleData; absent until it first runs.
    List* NormalBullet = nullptr;
    List* RareBullet = nullptr;
    List* EpicBullet = nullptr;
    List* LegendaryBullet = nullptr;

    BulletDataModel();

    void InitBattleData(PlayerEnum player);
    BulletBase* GetBullet(ItemQualityEnum quality);
    List GetBullet(ItemQualityEnum quality, int num, const std::vector<std::string>* excludes, bool isGem,
                   ElementTypeEnum elementType);
    List GetBullet(ItemQualityEnum quality, ElementTypeEnum element);
    BulletBase* GetGemBullet(ItemQualityEnum quality);
    BulletBase* GetGemBullet(ItemQualityEnum quality, const std::vector<ElementTypeEnum>& elements);
    List GetGemBullets(ItemQualityEnum quality);
    BulletBase* GetBullet(const std::string& bulletKey);
    BulletBase* GetBulletByName(const std::string& bulletName);
    // GetBullet for a key the content names (a run's pool): a missing key is logged, once per key.
    BulletBase* RequireBullet(const std::string& bulletKey);

    // A character's list of a quality; null for a value that names no character.
    List* CharacterList(PlayerEnum player, ItemQualityEnum quality);

private:
    List runPools_[4];
    bool built_ = false;
    std::vector<std::string> reportedMissing_;
    List& pool(ItemQualityEnum quality);
    BulletBase* firstRandom(ItemQualityEnum quality, const std::function<bool(BulletBase*)>& keep);
    BulletBase* find(const std::function<bool(BulletBase*)>& match);
};
