/*
 * Gives items their instance keys and their growth animation; the growth ignores a null object and
 * starts from whatever scale it has.
 */
#include "Model/Item/ItemCommon.h"

#include "Model/Battle/BattleServices.h"
#include "engine/services/Random.h"
#include "engine/tween/Tween.h"

std::string ItemCommon::NewInstanceKey(BattleServices* battleManager) {
    return BattleServices::GameStreamOf(battleManager).NewGuid();
}

void ItemCommon::ShowGrow(engine::GameObject* obj) {
    if (!obj) return;
    engine::Tween::Scale(obj, {1, 1, 1}, 0.3f).SetEase(engine::Ease::OutBack);
}
