#include "Battle/Manager/BattleManager.h"
#include "Model/Item/BulletBase.h"
#include "engine/core/Fields.h"

AttackModelPtr BulletBase::OnHitEnemy(ILife*, float& hitEffectTime, std::vector<EnchantBase*>&) {
    hitEffectTime = 0;
    auto attack = std::make_shared<AttackModel>();
    attack->AttackSource = gameObject();
    attack->BulletSource = this;
    attack->AttackType = ElementType;
    attack->HitBack = HitBackEnum::Normal;
    attack->Damage = CurrentDamage;
    attack->IsBasicDmg = true;
    return attack;
}

void BulletBase::EnchantOnHit(AttackModelPtr&, ILife*, std::vector<EnchantBase*>*, bool) {}

void BulletBase::TryFinishAction(float) {}

void BulletBase::DestroyTemplate() {
    DropListeners();
    OnTemplateDestroy();
    engine::Destroy(gameObject(), 3.f);
}

void BulletBase::Fields(engine::FieldVisitor& v) {
    v("itemKey", itemKey);
    v("itemTag", itemTag);
    v("ElementType", ElementType);
}
