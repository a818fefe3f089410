#pragma once
// A lasting upgrade of one bullet template: it changes that bullet's hits, reloads, hit effects or
// countdown for the rest of the run and stacks from 1 to 10. The bullet calls its hooks in the
// order the enchants were attached.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Common/Enums.h"
#include "Model/Battle/AttackModels.h"
#include "Model/BattleContent.h"
#include "Model/Effect/RangeEnum.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

class BulletBase;
class ILife;
struct EnchantCard;

class EnchantBase : public BattleContent {
public:
    static constexpr int MaxStack = 10;

    // ---- editor-set values ---------------------------------------------------------------------
    std::string enchantKey;
    std::string Icon;
    ElementTypeEnum mainType = ElementTypeEnum::None;
    bool disablePool = false;
    // Does not act on attacks that other enchants make out of a hit.
    bool ignoreOnEnchantTrigger = false;

    // ---- run state -----------------------------------------------------------------------------
    std::string EnchantInstanceKey;
    int StackNum = 1;
    int EnchantTag1 = 0, EnchantTag2 = 0, EnchantTag3 = 0;
    engine::Ref<BulletBase> AttachTargetTemplate;

    void Fields(engine::FieldVisitor& v) override;

    void TemplateInit(BattleServices* battleManager, BulletBase* targetTemplate, int stack);
    // A class whose own rule forbids triggering itself says so here as well as in its template,
    // so a template that lost the flag cannot make it loop.
    virtual bool IgnoreOnEnchantTrigger() const { return ignoreOnEnchantTrigger; }
    // Runs OnDestroySelf, then the object goes 3 s later.
    void DestroySelf();

    virtual void LoadData(int tag1, int tag2, int tag3);
    // The stack stays within 1..10 whatever the change.
    virtual void StackChange(int num);
    virtual void OnInit() {}
    // The key of its name and "_Info" texts in the buff table.
    virtual std::string TextKey() const { return enchantKey; }
    virtual std::string GetName();
    virtual std::string GetInfo(bool isTemplate);
    // The tips the back object shows of enchants (Core/CardRecords.h); none for an enchant gone.
    EnchantCard Card(bool isTemplate);
    static std::vector<std::optional<EnchantCard>> Cards(const std::vector<EnchantBase*>& enchants, bool isTemplate);
    virtual void OnHitLife(AttackModelPtr& /*model*/, BulletBase* /*bulletInstance*/, int /*hitTimes*/,
                           ILife* /*target*/) {}
    virtual void OnReload(BulletBase* /*bulletInstance*/) {}
    virtual float OnEffectActive(BulletBase* /*bulletInstance*/, ILife* /*enemy*/) { return 0; }
    virtual int ExtraRoundActiveTimes() { return 0; }
    virtual void OnDestroySelf() {}

    // A hit area at pos for 0.2 s that calls triggerAction for each life it touches.
    void RegisterColl(std::function<void(ILife*)> triggerAction, engine::Vector2 pos,
                      RangeEnum range);

};
