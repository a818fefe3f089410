#pragma once
// The bullet card: name with its upgrade mark, quality, element, damage, countdown, the marked-up
// description (its keyword cards grouped under the card's key) and one chip per enchant.
#include <string>
#include <vector>

#include "Battle/UI/ElementSprites.h"
#include "Common/Enums.h"
#include "Model/Battle/AttackModels.h"
#include "engine/core/GameObject.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
class BulletBase;
class EnchantBase;

// One enchant on a bullet card: its icon and its stack in the element's colour.
class EnchantShowScript : public engine::Component {
public:
    engine::Ref<engine::Image> render;
    engine::Ref<engine::Text> number;

    void Fields(engine::FieldVisitor& v) override;
    void Init(const std::string& icon, ElementTypeEnum element, int num);
};

class BulletInfoScript : public engine::Component {
public:
    enum class BulletInfoTypeEnum { SelectBullet = 0, ShowBulletInBattle = 1, ShowBulletInGallery = 2, ShowAddBullet = 3 };
    // The key every bullet card's keyword cards are opened and closed under.
    static constexpr const char* GroupKey = "BulletInfoScript";

    engine::Ref<BulletBase> Bullet;
    BulletInfoTypeEnum InfoType = BulletInfoTypeEnum::ShowBulletInBattle;
    std::vector<EnchantBase*> Enchants;  // the bullet's or its template's, not owned
    std::vector<EnchantDataModel> EnchantDatas;  // enchants offered with the bullet
    int SelectIndex = 0;
    int SameNum = 0;
    int CurrentBulletDmg = 0;
    bool canOperate = false;

    // ---- template
    engine::Ref<engine::Text> bulletName, bulletInfo, countdownNum, attackNum;
    engine::Ref<engine::Image> icon, attackIcon, back, border, arrow, bulletStar, noTripStar, elementStar,
        doubleUpgradeStar, tripUpgradeStar, upgradeEffectRender, star, shortKey;
    engine::Ref<engine::GameObject> enchantContainer, selectAnim;
    engine::Ref<EnchantShowScript> enchantShowPrefab;
    std::vector<std::string> qualitySprites;  // Normal, Rare, Epic, Legendary
    ElementSpriteSet elementSprites;  // the element badge
    ElementSpriteSet attackSprites;   // the attack icon, fields with the "Attack" suffix
    std::string normalStar, rareStar, epicStar, legendaryStar;
    std::vector<std::string> shortKeyIcon;

    void Fields(engine::FieldVisitor& v) override;
    void Init(BulletBase* bullet, BulletInfoTypeEnum infoType);
    // The description again, marked up as Init does.
    void RefreshInfo();
    // A null or empty list keeps the chips there are.
    void LoadEnchant(const std::vector<EnchantBase*>& enchants);
    // The offered enchants replace the card's; chips for each record's stack.
    void InitEnchatTemplate(const std::vector<EnchantDataModel>& datas);
    // One more offered enchant: the same enchant adds its stack (at most 10), another is appended.
    void AddEnchantTemplate(const EnchantDataModel& model);
    // Fades the card in; it reacts to the pointer once shown.
    void ShowAnim();
    void SetSelectIndex(int index);
    // 1 shows the pair mark, 2 or more the triple-merge mark.
    void SetSameBulletWhenSelect(int sameNum);
    void ChangeBulletDmg(int delta);
    // Name and upgrade marks for the given level of the card's bullet.
    void SetUpgradeShow(int upgradeLevel);
    // Closes every keyword card and enchant tip, then takes the card away.
    void DestroySelf(float hideTime, float delayTime);

    // The border and attack-icon sprites of an element; empty for one without sprites.
    std::string ElementSprite(ElementTypeEnum element) const;
    std::string ElementAttackSprite(ElementTypeEnum element) const;

protected:
    // Chips for each record's stack; outside selection the enchant tips follow.
    void loadEnchant(const std::vector<EnchantDataModel>& datas);

private:
    bool showInfo_ = false;
    bool readTemplate_ = true;
    void setAttackNum(int dmg);
    void addChip(const std::string& icon, ElementTypeEnum element, int num);
};
