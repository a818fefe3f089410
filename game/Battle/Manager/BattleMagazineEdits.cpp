// The battle's wrappers of the magazine edits: the event hub's hooks around the player manager's work.
#include "Battle/Manager/BattleManager.h"
#include "Battle/Manager/BattlePlayerManager.h"
#include "Common/Global.h"
#include "Model/Enchant/EnchantBase.h"
#include "Model/Item/BulletBase.h"
#include "engine/resources/Resources.h"

void BattleManager::DeleteBullet(int index, bool byDeleteSkill, bool needTrigger) {
    if (needTrigger) OnDeleteBullet.Raise(index, byDeleteSkill);
    if (!battlePlayerManager) {
        if (byDeleteSkill) ActiveDialogWithBag(false);
        return;
    }
    engine::Ref<BattleManager> self(this);
    battlePlayerManager->DeleteMagazineBullet(index, byDeleteSkill, [self, byDeleteSkill](bool deleted, BulletBase* b) {
        if (!self) return;
        // The player's delete pick held the HUD's lock until now, a cancelled one too.
        if (byDeleteSkill) self->ActiveDialogWithBag(false);
        if (deleted) self->OnDeleteBulletSuccess.Raise(b, byDeleteSkill);
    });
}

void BattleManager::ExchangeMagazineBullet(int one, int other, std::function<void()> finish) {
    OnBeforeExchangeMagazineBullet.Raise(one, other);
    if (battlePlayerManager) battlePlayerManager->ExchangeMagazineBullet(one, other, std::move(finish));
}

void BattleManager::ReloadBullet(BulletBase* poolTemplate, int index) {
    if (battlePlayerManager) battlePlayerManager->ReloadBullet(poolTemplate, index);
}

EnchantBase* BattleManager::GetEnchantPrefab(const std::string& enchantKey) const {
    return engine::Resources::LoadKey<EnchantBase>(Global::Path_Enchant, enchantKey);
}
