#pragma once
// The bullet base as far as the damage pipeline reaches it so far; the weapons area fills in
// flight, enchants, countdowns and the magazine.
#include <string>
#include <vector>

#include "Common/Enums.h"
#include "Model/Battle/AttackModels.h"
#include "Model/BattleContent.h"
#include "engine/core/GameObject.h"

class ILife;
class EnchantBase;

class BulletBase : public BattleContent {
public:
    std::string itemKey;
    std::string ItemInstanceKey;
    TagKeyEnum itemTag = TagKeyEnum::TagNone;
    ElementTypeEnum ElementType = ElementTypeEnum::None;
    int CurrentDamage = 0;
    int UpgradeLevel = 0;  // 1 upgraded, 0 plain, -1 not upgradable
    engine::Ref<BulletBase> Template;  // the pool template of an instance

    // Spends a hit, runs the hit action and builds this hit's attack; hitEffectTime is how long
    // the hit action runs.
    virtual AttackModelPtr OnHitEnemy(ILife* enemy, float& hitEffectTime, std::vector<EnchantBase*>& extraEnchants);
    // Lets the bullet's enchants act on an attack (which may come back replaced).
    virtual void EnchantOnHit(AttackModelPtr& attack, ILife* target, std::vector<EnchantBase*>* extraEnchants,
                              bool byEnchant);
    // Reports the bullet's action finished after the delay.
    virtual void TryFinishAction(float delay);
    void Fields(engine::FieldVisitor& v) override;

    // The pool template leaves the pool: its subscriptions end at once, then the content hook runs
    // and the object goes 3 s later.
    void DestroyTemplate();
    virtual void OnTemplateDestroy() {}
};
