/*
 * Resolves a buff template in order: the assigned field wins, a missing battle gives null, and
 * only a failed key lookup is logged.
 */
#include "Model/BattleContent.h"

#include <string>

#include "Model/Buff/BuffBase.h"
#include "engine/core/Log.h"

BuffBase* BattleContent::BuffOr(const engine::Ref<BuffBase>& field, const NamedInCode& key) const {
    if (field) return field.get();
    if (!BATTLE_MANAGER) return nullptr;
    BuffBase* buff = BATTLE_MANAGER->GetBuffPrefab(std::string(key.name));
    if (!buff) engine::Log::Error(ClassName() + ": no buff template of the key \"" + std::string(key.name) + "\" to fall back on");
    return buff;
}
