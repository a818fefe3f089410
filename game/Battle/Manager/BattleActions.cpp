// The battle's thin actions on its sub-managers.
#include "Battle/Manager/BattleManager.h"

#include "Battle/Manager/BattleExtraManager.h"
#include "Battle/Manager/BattleHud.h"
#include "Battle/Manager/BattlePlayerManager.h"
#include "Model/Buff/EventBuffBase.h"
#include "Model/Life/PlayerBase.h"

// ---- thin actions ------------------------------------------------------------------------------------

EventBuffBase* BattleManager::AddEventBuff(EventBuffBase* eventPrefab, int targetWave, int targetRound, int spendCD) {
    // Answers null when there is no prefab or no copy could be made. The copy is initialised
    // before the HUD and the extra manager's list receive it, so neither meets a buff without its
    // wave and round.
    if (!eventPrefab) return nullptr;
    EventBuffBase* buff = engine::Instantiate(eventPrefab);
    if (!buff) return nullptr;
    buff->Init(this, targetWave, targetRound, spendCD);
    if (battleUIManager) battleUIManager->AddEventBuff(buff);
    if (battleExtraManager) battleExtraManager->EventBuffs.emplace_back(buff);
    return buff;
}

// Negative times take deletes away: -1 skips the gain effect but still changes the count and calls
// the animation, with its flag false.
void BattleManager::AddDeleteTimes(int times, engine::GameObject* source) {
    if (times > 0 && battleUIManager) battleUIManager->ShowDeleteEffect();
    if (battlePlayerManager) battlePlayerManager->ChangeDeleteTimes(times);
    if (battleUIManager) battleUIManager->ShowDeleteTimesAnim(source, times > 0 && source != nullptr, times);
}

// Runs in two passes when there is a source: the first only starts the flight, and the arrival
// calls back without a source to do the adding. True from the first pass therefore doesn't say
// that the exchange was added; only the second pass answers that.
bool BattleManager::AddBulletExchange(int addVal, engine::GameObject* source) {
    if (source) {
        engine::Ref<BattleManager> self(this);
        auto arrive = [self, addVal] {
            // The battle may be gone by the time the flight lands.
            if (self) self->AddBulletExchange(addVal);
        };
        if (battleUIManager) battleUIManager->ShowFlyExchange(source, arrive);
        else arrive();
        return true;
    }
    if (battleUIManager) battleUIManager->ShowExchange(addVal);
    if (PlayerBase* player = CurrentPlayer()) player->PlayGetExchangeClip();
    bool added = battleExtraManager && battleExtraManager->AddBulletExchange(addVal);
    if (battleUIManager) battleUIManager->RefreshBulletExchange();
    return added;
}

bool BattleManager::CheckBulletExchange() const {
    return battleExtraManager && battleExtraManager->CheckBulletExchange();
}

