/*
 * Ties an enchant copy to its bullet template, then supplies its texts, tip cards, stack changes
 * and area hits. TemplateInit must come first, since it sets the battle services and the target
 * that the hooks of a subclass may read.
 */
#include "Model/Enchant/EnchantBase.h"

#include <algorithm>

#include "Core/CardRecords.h"
#include "Data/Local.h"
#include "Model/Battle/BattleServices.h"
#include "Model/Effect/CommonCollEffectScript.h"
#include "Model/Item/BulletBase.h"
#include "engine/core/Fields.h"

void EnchantBase::Fields(engine::FieldVisitor& v) {
    v.Required("enchantKey", enchantKey);
    v("Icon", Icon);
    v("mainType", mainType);
    v("disablePool", disablePool);
    v("ignoreOnEnchantTrigger", ignoreOnEnchantTrigger);
}

void EnchantBase::TemplateInit(BattleServices* battleManager, BulletBase* targetTemplate, int stack) {
    BATTLE_MANAGER = battleManager;
    EnchantInstanceKey = battleManager ? battleManager->Streams.Game.NewGuid() : std::string();
    AttachTargetTemplate = targetTemplate;
    // Caps a large starting stack, so 14 becomes 10. It is set before OnInit, which can therefore
    // already read the stack and the target.
    StackNum = std::min(stack, MaxStack);
    OnInit();
}

void EnchantBase::DestroySelf() {
    OnDestroySelf();
    DropListeners();
    engine::Destroy(gameObject(), 3.f);
}

void EnchantBase::LoadData(int tag1, int tag2, int tag3) {
    EnchantTag1 = tag1;
    EnchantTag2 = tag2;
    EnchantTag3 = tag3;
}

// Adding 3 to 9 gives 10, and taking 5 from 2 gives 1, so lowering the stack never removes the
// enchant.
void EnchantBase::StackChange(int num) { StackNum = std::clamp(StackNum + num, 1, MaxStack); }

std::string EnchantBase::GetName() { return Local::GetBuffLocal(TextKey(), false); }
EnchantCard EnchantBase::Card(bool isTemplate) { return {Icon, GetName(), mainType, GetInfo(isTemplate)}; }

std::vector<std::optional<EnchantCard>> EnchantBase::Cards(const std::vector<EnchantBase*>& enchants, bool isTemplate) {
    std::vector<std::optional<EnchantCard>> cards;
    // A null enchant becomes an empty entry, so each card keeps the position of its enchant.
    for (EnchantBase* enchant : enchants) cards.push_back(enchant ? std::optional(enchant->Card(isTemplate)) : std::nullopt);
    return cards;
}

std::string EnchantBase::GetInfo(bool) { return Local::GetBuffLocal(TextKey(), true); }

void EnchantBase::RegisterColl(std::function<void(ILife*)> triggerAction, engine::Vector2 pos,
                               RangeEnum range) {
    CommonCollEffectScript::Register(std::move(triggerAction), pos, range);
}
