/*
 * Creates a run's relics, items, buffs, carpet and huge units from templates and keeps handles to
 * them, which the per-step members walk. Init comes first, because what is created later is handed
 * the battle it stores; then InitData starts a run or LoadData resumes one. Relics and items are
 * restored through the battle's own add members when there is a battle, and those call back into
 * the add members here. CheckEventBuff and RemainsRun pass the longest delay they were given to a
 * coroutine, which then finishes the named sub-step. Exchange and blacksmith energy are capped
 * counters beside these lists.
 */
#include "Battle/Manager/BattleExtraManager.h"

#include <algorithm>

#include "Battle/Data/GameModeBase.h"
#include "Battle/Manager/BattleHud.h"
#include "Battle/Manager/BattleManager.h"
#include "Battle/Manager/BattleWaveManager.h"
#include "Common/Global.h"
#include "Core/GameManager.h"
#include "Model/Buff/BuffBase.h"
#include "Model/Buff/EventBuffBase.h"
#include "Model/Buff/LevelBuffBase.h"
#include "Model/Buff/SlotBuffBase.h"
#include "Model/Buff/TemporaryBuffBase.h"
#include "Model/Item/CarpetBase.h"
#include "Model/Item/ItemDataModel.h"
#include "Model/Item/RemainsBase.h"
#include "Model/Item/UsableItemBase.h"
#include "Model/Life/HugeUnitBase.h"
#include "Model/Life/PlayerBase.h"
#include "Model/Life/PortalBase.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/resources/Resources.h"

namespace {
// The hover callback of a relic, item or buff: its card is the HUD's, through the battle.
template <class T>
std::function<void(ActionTypeEnum, T*)> HoverRelay(BattleManager* battle, void (BattleManager::*relay)(ActionTypeEnum, T*)) {
    // The callback holds a handle instead of the raw pointer, so a hover that comes after the
    // battle is gone does nothing.
    engine::Ref<BattleManager> ref(battle);
    return [ref, relay](ActionTypeEnum actionType, T* owner) {
        if (ref) (ref.get()->*relay)(actionType, owner);
    };
}

// A saved key whose template the content lacks: the run goes on without that one entry.
template <class T>
T* LoadSaved(const std::string& folder, const std::string& key, const char* what) {
    // The result is null after the warning, so a caller has to test it before building anything
    // from it.
    T* prefab = engine::Resources::LoadKey<T>(folder, key);
    if (!prefab) engine::Log::Warn(std::string("run record: no ") + what + " template \"" + key + "\"; skipped");
    return prefab;
}

// The parameters are taken by value because the coroutine outlives the call that started it; a
// reference could dangle after the wait. The battle is tested only after the delay, since it may
// end meanwhile.
engine::Routine releaseAfter(engine::Ref<BattleManager> battle, std::string name, float delay) {
    co_await engine::Seconds(delay);
    if (battle) battle->FinishSubStep(name);
}

// Works on a copy of the list taken at the start: a relic added during the wait is not shown by
// this routine, and one destroyed meanwhile is skipped.
engine::Routine showAfter(std::vector<engine::Ref<RemainsBase>> relics, float seconds) {
    co_await engine::Seconds(seconds);
    for (auto& r : relics)
        if (r) r->Show();
}

ItemDataModel* Catalogue() { return GameManager::Instance().ItemData.get(); }
}  // namespace

// Empties the huge unit list, so it has to run before InitHugeUnits or LoadData adds to it.
void BattleExtraManager::Init(BattleManager* battleManager) {
    BATTLE_MANAGER = battleManager;
    HugeUnits.clear();
}

// ---- set-up and restore ---------------------------------------------------------------------------
void BattleExtraManager::restoreRelicsAndItems(const PlayingRecordModel& record, bool restoreBroken) {
    ItemDataModel* items = Catalogue();
    if (!items) return;
    for (const auto& saved : record.RemainsList) {
        RemainsBase* prefab = items->GetRemainsPrefab(saved.RemainsKey);
        if (!prefab) continue;
        // Going through the battle ends in AddRemains below all the same; the direct call serves
        // when no battle is set.
        RemainsBase* relic = BATTLE_MANAGER ? BATTLE_MANAGER->AddRemains(prefab) : AddRemains(prefab);
        if (!relic) continue;
        relic->LoadTag(saved.RemainsTag1, saved.RemainsTag2, saved.RemainsTag3);
        // InitData passes false, so a relic recorded as broken is not broken again in a new run;
        // LoadData passes true.
        if (restoreBroken && saved.Broken) relic->Break(true);
    }
    for (const auto& saved : record.UsableItems) {
        UsableItemBase* prefab = items->GetUsableItemPrefab(saved.ItemKey);
        if (!prefab) continue;
        // The cap of AddUsableItem holds here too: from an empty bag, a record with eight items
        // restores the first six, and the other two answer null and are passed over.
        UsableItemBase* item = BATTLE_MANAGER ? BATTLE_MANAGER->AddUsableItem(prefab) : AddUsableItem(prefab);
        if (item) item->LoadTag(saved.ItemTag1, saved.ItemTag2, saved.ItemTag3);
    }
}

void BattleExtraManager::showRelicsAfter(float seconds) { engine::StartRoutine(this, showAfter(RemainsList, seconds)); }

void BattleExtraManager::loadCarpet(const CarpetModel& saved, bool loadTags) {
    // The old carpet goes before the key is looked at, so an empty key or a missing template
    // leaves the battle with no carpet instead of the previous one.
    if (CurrentCarpet) engine::Destroy(CurrentCarpet->gameObject());
    CurrentCarpet = nullptr;
    if (saved.CarpetKey.empty()) return;
    CarpetBase* prefab = LoadSaved<CarpetBase>(Global::Path_Carpet, saved.CarpetKey, "carpet");
    if (!prefab) return;
    // A copy for this battle, held under it: it goes with the battle, and its handlers with it;
    // the template stays as loaded for the next battle.
    CurrentCarpet = engine::Instantiate(prefab, transform());
    CurrentCarpet->Init(BATTLE_MANAGER);
    if (loadTags) CurrentCarpet->LoadTag(saved.Tag1, saved.Tag2, saved.Tag3);
}

void BattleExtraManager::loadLevelBuffs(int seed) {
    if (!BATTLE_MANAGER || !BATTLE_MANAGER->battleWaveManager) return;
    const auto entries = BATTLE_MANAGER->battleWaveManager->LoadLevelBuff();
    if (entries.empty()) return;
    // Gathered apart from LevelBuffs so that the portal is told only of the buffs made by this
    // call.
    std::vector<LevelBuffBase*> added;
    for (const auto& entry : entries) {
        if (!entry.Buff) continue;
        LevelBuffBase* buff = engine::Instantiate(entry.Buff.get());
        buff->Init(BATTLE_MANAGER, entry.BuffLevel, HoverRelay<LevelBuffBase>(BATTLE_MANAGER.get(), &BattleManager::ShowLevelBuffInfo));
        buff->SetSeed(seed);
        LevelBuffs.emplace_back(buff);
        added.push_back(buff);
    }
    if (PortalBase* portal = BATTLE_MANAGER->CurrentPortal()) portal->AddLevelBuff(added);
}

void BattleExtraManager::InitData(const PlayingRecordModel& record) {
    restoreRelicsAndItems(record, false);
    // The relics already exist and are listed from here on; only their showing waits five seconds.
    showRelicsAfter(5);
    CurrentBulletChange = record.DefaultExhangeEnergy;
    for (auto& show : bulletChangeShows)
        if (show) show->Init(CurrentBulletChange);
    BlacksmithLevel = record.BlacksmithLv;
    CurrentBlacksmith = record.BlacksmithProgress;
    loadCarpet(record.CurrentCarpet, false);
    loadLevelBuffs(record.ModeSeed);
}

// Resumes a run. Unlike InitData it also brings back tags, broken relics, used keys, player buffs,
// huge units, slot buffs, event buffs and unlimited buffs, each object being created first and
// given its saved state afterwards.
void BattleExtraManager::LoadData(const PlayingRecordModel& record) {
    BEUsedList = record.BEUsedList;
    restoreRelicsAndItems(record, true);
    showRelicsAfter(0);
    CurrentBulletChange = record.PlayerStatus.BulletChangeEnergy;
    for (auto& show : bulletChangeShows)
        if (show) show->Init(CurrentBulletChange);
    BlacksmithLevel = record.BlacksmithLv;
    CurrentBlacksmith = record.BlacksmithProgress;
    PlayerBase* player = BATTLE_MANAGER ? BATTLE_MANAGER->CurrentPlayer() : nullptr;
    for (const auto& saved : record.PlayerStatus.Buffs) {
        auto* prefab = LoadSaved<BuffBase>(Global::Path_Buff, saved.BuffKey, "buff");
        // player is set only when there is a battle, so this test covers the battle call below as
        // well.
        if (!prefab || !player) continue;
        if (auto buff = BATTLE_MANAGER->AddBuff(player, prefab, saved.Stack))
            buff->LoadData(saved.BuffTag1, saved.BuffTag2, saved.BuffTag3);
    }
    for (const auto& saved : record.HugeUnitList) {
        auto* prefab = LoadSaved<HugeUnitBase>(Global::Path_HugeUnit, saved.UnitKey, "huge unit");
        if (!prefab) continue;
        HugeUnitBase* unit = engine::Instantiate(prefab);
        unit->Init(BATTLE_MANAGER);
        unit->LoadData(saved.UnitTag1, saved.UnitTag2, saved.UnitTag3);
        HugeUnits.emplace_back(unit);
    }
    for (const auto& saved : record.SlotBuffs) {
        auto* prefab = LoadSaved<SlotBuffBase>(Global::Path_SlotBuff, saved.BuffKey, "slot buff");
        if (!prefab) continue;
        // A saved index outside the magazine gives null here, and that entry is skipped.
        if (SlotBuffBase* buff = AddSlotBuff(prefab, saved.SlotIndex))
            buff->LoadData(saved.BuffTag1, saved.BuffTag2, saved.BuffTag3);
    }
    loadCarpet(record.CurrentCarpet, true);
    for (const auto& saved : record.EventBuffs) {
        auto* prefab = LoadSaved<EventBuffBase>(Global::Path_TalentBuff, saved.BuffKey, "event buff");
        // The battle makes the event buff and returns it; AddEventBuff in this class only stores
        // one that is already made.
        if (!prefab || !BATTLE_MANAGER) continue;
        if (EventBuffBase* buff = BATTLE_MANAGER->AddEventBuff(prefab, saved.TargetWave, saved.TargetRound, saved.SpendCD))
            buff->LoadData(saved.BuffTag1, saved.BuffTag2, saved.BuffTag3, saved.Disabled, saved.TargetWave,
                           saved.SpendCD, saved.TargetRound);
    }
    for (const auto& saved : record.UnlimitBuffs)
        if (UnlimitLevelBuffBase* buff = AddUnlimitBuff(saved.BuffKey)) buff->LoadData(saved.Level);
    // Level buffs are not read from the record: on a resume too they are made anew from the wave
    // manager's entries, with the record's seed.
    loadLevelBuffs(record.ModeSeed);
}

// ---- relics, items and buff lists -----------------------------------------------------------------
RemainsBase* BattleExtraManager::AddRemains(RemainsBase* remainsPrefab) {
    if (!remainsPrefab) return nullptr;
    RemainsBase* relic = engine::Instantiate(remainsPrefab);
    relic->Init(BATTLE_MANAGER, HoverRelay<RemainsBase>(BATTLE_MANAGER.get(), &BattleManager::PointEnterRemains));
    RemainsList.emplace_back(relic);
    // Restored relics pass through here as well, so this call has to bear the same key more than
    // once.
    GameManager::Instance().AddCollection(relic->ItemKey());
    return relic;
}

UsableItemBase* BattleExtraManager::AddUsableItem(UsableItemBase* itemPrefab) {
    // A null answer means no template or a full bag; AddUsableItemWithAnim relies on it to show
    // the icon bursting.
    if (!itemPrefab || static_cast<int>(UsableItemList.size()) >= UsableItemCap) return nullptr;
    UsableItemBase* item = engine::Instantiate(itemPrefab);
    item->Init(BATTLE_MANAGER, HoverRelay<UsableItemBase>(BATTLE_MANAGER.get(), &BattleManager::PointEnterUsableItem));
    UsableItemList.emplace_back(item);
    return item;
}

void BattleExtraManager::RemoveUsableItem(UsableItemBase* item) {
    // Handles compare by what they point at; a handle == pointer is ambiguous under clang.
    auto held = [item](const engine::Ref<UsableItemBase>& r) { return r.get() == item; };
    // An item that is not in the list is ignored, so Remove is not started for it.
    if (!item || std::find_if(UsableItemList.begin(), UsableItemList.end(), held) == UsableItemList.end()) return;
    // The removal may end after this manager is gone, hence a handle in the callback. Until then
    // the item stays in the list.
    engine::Ref<BattleExtraManager> self(this);
    item->Remove([self](UsableItemBase* gone) {
        if (!self) return;
        auto& list = self->UsableItemList;
        list.erase(std::remove_if(list.begin(), list.end(), [gone](const engine::Ref<UsableItemBase>& r) { return r.get() == gone; }),
                   list.end());
    });
}

TemporaryBuffBase* BattleExtraManager::AddTpBuff(TemporaryBuffBase* buffPrefab, int stack, int rowIndex,
                                                 TemporaryBuffTypeEnum buffType,
                                                 const std::vector<BulletBase*>& targets) {
    if (!buffPrefab) return nullptr;
    for (auto& held : TpBuffs) {
        if (!held || held->buffKey != buffPrefab->buffKey) continue;
        // On a match the stack is added to the held buff and its targets stay as they were;
        // buffType and targets serve only a newly made buff. With no match, a second buff of the
        // same key is created.
        if (held->HasStack(rowIndex, nullptr)) {
            held->AddStack(stack);
            return held.get();
        }
        break;  // only the first of a key is asked
    }
    PlayerBase* player = BATTLE_MANAGER ? BATTLE_MANAGER->CurrentPlayer() : nullptr;
    TemporaryBuffBase* buff = engine::Instantiate(buffPrefab, player ? player->transform() : nullptr);
    buff->Init(BATTLE_MANAGER, stack, rowIndex, 0);
    buff->SetTarget(buffType, targets);
    TpBuffs.emplace_back(buff);
    return buff;
}

// Destroys the buffs still alive, then drops all handles, so the next AddTpBuff finds nothing to
// stack on.
void BattleExtraManager::ClearTpBuff() {
    for (auto& buff : TpBuffs)
        if (buff) buff->DestroySelf();
    TpBuffs.clear();
}

SlotBuffBase* BattleExtraManager::AddSlotBuff(SlotBuffBase* buffPrefab, int index) {
    if (!buffPrefab) return nullptr;
    // A slot event finds no free slot once all twelve hold a mark: the mark is not placed.
    if (index < 0 || index >= Global::Param_MagazineLenth) {
        // With twelve slots, indexes 0 to 11 go on, while -1 and 12 end here with a log line and
        // null.
        engine::Log::Info("slot buff " + buffPrefab->buffKey + " not placed: no slot " + std::to_string(index));
        return nullptr;
    }
    SlotBuffBase* buff = engine::Instantiate(buffPrefab);
    buff->Init(BATTLE_MANAGER, index);
    SlotBuffs.emplace_back(buff);
    return buff;
}

void BattleExtraManager::AddEventBuff(EventBuffBase* eventBuff) {
    if (eventBuff) EventBuffs.emplace_back(eventBuff);
}

UnlimitLevelBuffBase* BattleExtraManager::AddUnlimitBuff(const std::string& buffKey) {
    auto* prefab = LoadSaved<UnlimitLevelBuffBase>(Global::Path_UnlimitBuff, buffKey, "unlimited buff");
    if (!prefab) return nullptr;
    // Held under the battle, so it goes with it.
    UnlimitLevelBuffBase* buff = engine::Instantiate(prefab, transform());
    buff->Init(BATTLE_MANAGER, HoverRelay<UnlimitLevelBuffBase>(BATTLE_MANAGER.get(), &BattleManager::ShowEchoBuffInfo));
    UnlimitLevelBuffs.emplace_back(buff);
    // The portal is optional: without one the buff is still held and returned.
    if (BATTLE_MANAGER)
        if (PortalBase* portal = BATTLE_MANAGER->CurrentPortal()) portal->AddUnlimitBuff(buff);
    return buff;
}

// ---- battle events used ---------------------------------------------------------------------------
bool BattleExtraManager::CheckBECanUse(const std::string& key) const {
    return std::find(BEUsedList.begin(), BEUsedList.end(), key) == BEUsedList.end();
}

void BattleExtraManager::AddBEUsed(const std::string& key) {
    // The test keeps a key from being listed twice.
    if (CheckBECanUse(key)) BEUsedList.push_back(key);
}

void BattleExtraManager::RemoveBEUsedBullet() {
    // The dropped keys pass CheckBECanUse again.
    std::erase_if(BEUsedList, [](const std::string& key) { return key.find("Bullet") != std::string::npos; });
}

// ---- per-step work --------------------------------------------------------------------------------
void BattleExtraManager::CheckEventBuff() {
    float delay = 0;
    if (BATTLE_MANAGER) {
        const Step step = BATTLE_MANAGER->CurrentStep;
        auto buffs = EventBuffs;  // an active buff may add another
        // A buff added during this loop is not in the copy, so it is first asked on the next call.
        // The delays overlap instead of adding up: 0.5 and 2 seconds give a wait of 2.
        for (auto& buff : buffs)
            if (buff && !buff->Disabled && buff->CheckActive(step)) delay = std::max(delay, buff->Active(step));
    }
    // Started even when no buff was active: with a delay of 0 the sub-step still has to be
    // reported finished.
    engine::StartRoutine(this, releaseAfter(BATTLE_MANAGER, EventBuffManagerName, delay));
}

void BattleExtraManager::RemainsRun() {
    float delay = 0;
    // Walks a copy, because a relic added to RemainsList during RunActive could move the vector's
    // storage under the loop.
    auto relics = RemainsList;
    for (auto& relic : relics)
        if (relic && !relic->WaitDestroy && relic->Actived) delay = std::max(delay, relic->RunActive());
    engine::StartRoutine(this, releaseAfter(BATTLE_MANAGER, RemainsManagerName, delay));
}

// Asks relics that are not Actived too, and finishes no sub-step, unlike RemainsRun.
void BattleExtraManager::RemainsCheck() {
    auto relics = RemainsList;
    for (auto& relic : relics)
        if (relic && !relic->WaitDestroy) relic->CheckActive();
}

void BattleExtraManager::InitHugeUnits(SceneData* sceneData) {
    if (!sceneData || !sceneData->HugeUnit) return;
    engine::GameObject* made = engine::Instantiate(sceneData->HugeUnit.get());
    HugeUnitBase* unit = made ? made->GetComponent<HugeUnitBase>() : nullptr;
    if (!unit) {
        engine::Log::Warn("scene huge unit template " + sceneData->HugeUnit->name + " has no huge unit; none is placed");
        // The object was already created, so it is destroyed again to leave no stray copy in the
        // scene.
        if (made) engine::Destroy(made);
        return;
    }
    unit->Init(BATTLE_MANAGER);
    HugeUnits.emplace_back(unit);
}

void BattleExtraManager::HugeUnitAction() {
    const int wave = BATTLE_MANAGER ? BATTLE_MANAGER->CurrentWave() : 0;
    // This loop walks the list itself, not a copy, so ActionStep must not add or remove huge
    // units.
    for (auto& unit : HugeUnits)
        if (unit) unit->ActionStep(wave);
}

// ---- exchange and blacksmith energy ---------------------------------------------------------------
bool BattleExtraManager::AddBulletExchange(int addVal) {
    // At the cap nothing changes and the indicators are not told. Below it a gain may be cut short
    // and still counts as success: 5 plus 3 gives 6 and true. The indicators get the new total,
    // not the gain.
    if (CurrentBulletChange >= BulletChangeCap) return false;
    CurrentBulletChange = std::min(CurrentBulletChange + addVal, BulletChangeCap);
    for (auto& show : bulletChangeShows)
        if (show) show->AddValue(CurrentBulletChange);
    return true;
}

void BattleExtraManager::UseBulletExchange() {
    // Nothing is checked here, so CheckBulletExchange has to be asked first; with 1 energy and a
    // cost of 2 the counter would fall to -1.
    CurrentBulletChange -= bulletChangeSpend;
    for (auto& show : bulletChangeShows)
        if (show) show->UseValue(CurrentBulletChange);
}

// Level 2 gives 30 and level 3 gives 60 with the default table; any other level falls back to 10.
// The table needs at least three entries.
int BattleExtraManager::BlacksmithCap() const {
    if (BlacksmithLevel == 3) return BlacksmithProgressMax[2];
    if (BlacksmithLevel == 2) return BlacksmithProgressMax[1];
    return BlacksmithProgressMax[0];
}

bool BattleExtraManager::AddBlacksmithEnergy() {
    // The pickup clip is asked for before the cap is tested, so it is also requested when the
    // energy is refused.
    if (BATTLE_MANAGER)
        if (PlayerBase* player = BATTLE_MANAGER->CurrentPlayer()) player->PlayPickSmithEnergyClip();
    if (CurrentBlacksmith + 1 > BlacksmithCap()) return false;
    ++CurrentBlacksmith;
    return true;
}

// At level 2 with 28 energy, 2 more fit. The floor of 0 matters because restored energy is not
// clamped and may lie above the cap.
int BattleExtraManager::CheckPickupBlacksmith() const { return std::max(0, BlacksmithCap() - CurrentBlacksmith); }

int BattleExtraManager::CheckAndUseBlacksmithAction() {
    // Tries the dearest call first and spends only its cost: 35 energy misses 60, pays 30, keeps 5
    // and answers 2. BlacksmithLevel is not read here; it limits the call only through the cap on
    // gaining energy.
    for (int level = 3; level >= 1; --level) {
        const int cost = BlacksmithProgressMax[static_cast<size_t>(level - 1)];
        if (CurrentBlacksmith < cost) continue;
        // An operable clipper event buff refuses the smallest call, and nothing is spent.
        if (level == 1 && std::any_of(EventBuffs.begin(), EventBuffs.end(), [](const engine::Ref<EventBuffBase>& b) {
                return b && b->RefusesSmallBlacksmithCall() && b->CanOperate();
            }))
            return 0;
        CurrentBlacksmith -= cost;
        return level;
    }
    return 0;
}

// Stays at 3 once there. The energy is kept, so a full 10 of 10 becomes 10 of 30.
void BattleExtraManager::UpgradeBlacksmith() { BlacksmithLevel = std::min(BlacksmithLevel + 1, 3); }

ENGINE_REGISTER_COMPONENT(BattleExtraManager);
