/*
 * Keeps a run's place in its game mode and turns that place into enemies, events and bullet
 * offers. InitData or LoadData has to come first: they make the run's own copy of the mode in
 * WaveData and set the level, wave and round that later queries pass to it. WaveStart and
 * RoundStart then move the place forward as the step machine enters those steps. Without a mode,
 * the wave count and round types come from the stub fields, while the other mode queries give
 * null, zero or an empty list.
 */
#include "Battle/Manager/BattleWaveManager.h"

#include <algorithm>

#include "Battle/Data/EchoModeData.h"
#include "Battle/Manager/BattleHud.h"
#include "Battle/Manager/BattleManager.h"
#include "Battle/Manager/WorldChangeMaskScript.h"
#include "Common/SystemHelper.h"
#include "Core/GameManager.h"
#include "Core/MainBackManager.h"
#include "Model/Life/EnemyBase.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/resources/Resources.h"

namespace {
constexpr const char* kEventDialogPath = "Battle/Component/BattleEvent/BattleEventDialog";
}  // namespace

void BattleWaveManager::Fields(engine::FieldVisitor& v) { v("eventDialogPrefab", eventDialogPrefab); }

// ---- set-up ---------------------------------------------------------------------------------------------

void BattleWaveManager::makeMode(const PlayingRecordModel& record) {
    // Cleared first, so a key that fails to load leaves no mode behind rather than the previous
    // run's. An empty key is accepted silently; only a named mode that is not found is logged.
    WaveData.reset();
    GameModeBase* mode = engine::Resources::LoadKey<GameModeBase>("Battle/Data", record.CurrentModeKey);
    if (!mode) {
        if (!record.CurrentModeKey.empty()) engine::Log::Warn("no game mode \"" + record.CurrentModeKey + "\"");
        return;
    }
    // A copy of its own, so what a run changes in its mode never reaches the template.
    WaveData = engine::Instantiate(mode, gameObject()->transform());
    if (WaveData) WaveData->Init(BATTLE_MANAGER.get(), record.Level, record.ModeSeed);
}

void BattleWaveManager::InitData(const PlayingRecordModel& record) {
    makeMode(record);
    // The round starts at 0, not -1, because a new battle goes from BattleReady to EnemyReady
    // without a RoundStart to count it up.
    CurrentRound = TotalRound = CurrentWave = 0;
    GameLevel = record.Level;
    CurrentWaveData = WaveData ? WaveData->GetSingleWaveData(GameLevel, 0) : nullptr;
    if (BATTLE_MANAGER) BATTLE_MANAGER->LoadWaveShow(CurrentWaveData.get(), GetBattleEvents(), false);
    TotalDmg = 0;
}

void BattleWaveManager::LoadData(const PlayingRecordModel& record) {
    makeMode(record);
    // The place is restored before the wave data and events are fetched, since GetBattleEvents
    // reads GameLevel and CurrentWave.
    CurrentWave = record.BattleProcess.CurrentWaveIndex;
    CurrentRound = record.BattleProcess.CurrentWaveRound;
    TotalRound = record.BattleProcess.TotalRound;
    GameLevel = record.Level;
    CurrentWaveData = WaveData ? WaveData->GetSingleWaveData(GameLevel, CurrentWave) : nullptr;
    if (BATTLE_MANAGER) BATTLE_MANAGER->LoadWaveShow(CurrentWaveData.get(), GetBattleEvents(), false);
    TotalDmg = record.TotalDmg;
}

// Needs the mode and GameLevel, so it belongs after InitData or LoadData.
void BattleWaveManager::LoadSceneData() { SceneData = WaveData ? WaveData->GetScene(GameLevel) : nullptr; }

// ---- position ----------------------------------------------------------------------------------------------

int BattleWaveManager::TotalWave() const { return WaveData ? WaveData->GetWaveCount(GameLevel) : StubWaveCount; }

bool BattleWaveManager::IsEchoMode() const {
    return dynamic_cast<EchoModeData*>(WaveData.get()) != nullptr;
}

RoundTypeEnum BattleWaveManager::GetCurrentRoundAction() const {
    if (!WaveData) {
        // The round is -1 between WaveStart and the next RoundStart, so the lower bound is a
        // normal case and gives BlankRound.
        if (CurrentRound < 0 || CurrentRound >= static_cast<int>(StubRoundTypes.size())) return RoundTypeEnum::BlankRound;
        return StubRoundTypes[static_cast<size_t>(CurrentRound)];
    }
    const SingleRoundDataBase* round = CurrentWaveData ? CurrentWaveData->Round(CurrentRound) : nullptr;
    return round ? round->RoundType : RoundTypeEnum::BlankRound;
}

void BattleWaveManager::RoundStart() {
    // CurrentRound counts within the wave and TotalRound across the run, so only the former is put
    // back by WaveStart.
    CurrentRound += 1;
    TotalRound += 1;
    if (BATTLE_MANAGER) BATTLE_MANAGER->ChangeRoundShow(CurrentRound);
}

void BattleWaveManager::WaveStart() {
    HasMineInThisWave = false;
    CurrentWave += 1;
    // Indices start at 0: with 10 waves the music changes on entering wave 9. The test comes after
    // the increment, so it looks at the wave being entered.
    if (CurrentWave == LastBossWaveIndex())
        if (engine::GameObject* back = engine::GameObject::FindWithTag("MainBack"))
            if (auto* music = back->GetComponent<MainBackManager>()) music->PlayBossMusic();
    CurrentWaveData = WaveData ? WaveData->GetSingleWaveData(GameLevel, CurrentWave) : nullptr;
    if (BATTLE_MANAGER) BATTLE_MANAGER->LoadWaveShow(CurrentWaveData.get(), GetBattleEvents(), true);
    // WaveStart is followed by RoundStart, which adds one, so the first round of the new wave is
    // 0. Starting from 0 here would skip that round's enemies.
    CurrentRound = -1;
    if (!BATTLE_MANAGER) return;
    int step = BATTLE_MANAGER->GetWorldMaskStep();
    engine::Log::Info("worldmask forward:" + std::to_string(step));
    if (BATTLE_MANAGER->WorldMask) BATTLE_MANAGER->WorldMask->MoveForward(step);
}

std::vector<WaveDataPtr> BattleWaveManager::GetWaveList(int startIndex, int length) const {
    std::vector<WaveDataPtr> out;
    const int total = TotalWave();
    if (length <= 0 || startIndex >= total || !WaveData) return out;
    // With 10 waves, start 8 and length 5 give waves 8 and 9; start -1 and length 3 give 0 and 1,
    // as the negative index uses up a place.
    for (int i = startIndex; i < startIndex + length && i < total; ++i)
        if (i >= 0) out.push_back(WaveData->GetSingleWaveData(GameLevel, i));
    return out;
}

int BattleWaveManager::FindNextBossWaveIndex() const {
    return WaveData ? WaveData->FindNextBossWaveIndex(GameLevel, CurrentWave) : 0;
}

// ---- mode data ---------------------------------------------------------------------------------------------

const BattleWaveDataBase* BattleWaveManager::GetBattleEvents() const {
    return WaveData ? WaveData->GetWaveEvents(GameLevel, CurrentWave) : nullptr;
}

// Without a template of the battle's own the shipped dialog is used; without that a bare one.
void BattleWaveManager::ShowWaveEvent(const BattleWaveDataBase* data, std::function<void()> finish) {
    if (!data) {
        // With no events the callback runs at once, inside this call, so a caller waiting for the
        // dialog to close still goes on.
        if (finish) finish();
        return;
    }
    engine::GameObject* prefab = eventDialogPrefab ? eventDialogPrefab.get() : engine::Resources::LoadObject(kEventDialogPath);
    engine::GameObject* made = prefab ? engine::Instantiate(prefab) : engine::CreateGameObject("BattleEventDialog");
    auto* dialog = made->GetComponent<WaveEventDialog>();
    // Covers both the bare object and a template that lacks the component.
    if (!dialog) dialog = dynamic_cast<WaveEventDialog*>(made->AddComponent(WaveEventDialog::ClassName));
    CurrentEventDialog = dialog;
    // The callback is moved into the dialog, so finish must not be used after this line.
    dialog->Init(BATTLE_MANAGER.get(), data->GetEvents(), std::move(finish));
}

std::vector<LevelBuffData> BattleWaveManager::LoadLevelBuff() const {
    return WaveData ? WaveData->GetLevelBuffs(GameLevel) : std::vector<LevelBuffData>{};
}

int BattleWaveManager::GetEnemyBasicHp() const { return WaveData ? WaveData->GetEnemyBasicHp(GameLevel, CurrentWave) : 0; }

int BattleWaveManager::GetEnemyBasicDamage() const {
    return WaveData ? WaveData->GetEnemyBasicDamage(GameLevel, CurrentWave) : 0;
}

// ---- enemies -----------------------------------------------------------------------------------------------

// New enemies of the round, each set up with the wave's base strength (scaled by its own rates).
std::vector<EnemyBase*> BattleWaveManager::born(const std::vector<EnemyBase*>& templates, int hp, int damage) {
    // Null templates and failed copies are skipped, so the result can be shorter than the input
    // and its indices need not match the templates.
    std::vector<EnemyBase*> out;
    for (EnemyBase* t : templates) {
        EnemyBase* e = t ? engine::Instantiate(t) : nullptr;
        if (!e) continue;
        e->Init(BATTLE_MANAGER.get());
        e->SetData(hp, damage, -1);
        out.push_back(e);
    }
    return out;
}

std::vector<EnemyBase*> BattleWaveManager::GetBornEnemy() {
    if (!WaveData) return {};
    return born(WaveData->GetEnemyList(GameLevel, CurrentWave, CurrentRound), GetEnemyBasicHp(), GetEnemyBasicDamage());
}

std::vector<EnemyBase*> BattleWaveManager::GetExtraBornEnemy() {
    if (!WaveData) return {};
    return born(WaveData->GetExtraEnemyList(GameLevel, CurrentWave, CurrentRound), GetEnemyBasicHp(),
                GetEnemyBasicDamage());
}

EnemyBase* BattleWaveManager::CheckMine() {
    // WaveStart clears the flag. A round for which the mode has no mine leaves it unset, so a
    // later round of the wave can still bring one.
    if (!WaveData || HasMineInThisWave) return nullptr;
    EnemyBase* mine = WaveData->GetMine(GameLevel, CurrentWave, CurrentRound);
    if (!mine) return nullptr;
    HasMineInThisWave = true;
    // A mine gets the wave's base health but a base damage of 0.
    auto made = born({mine}, GetEnemyBasicHp(), 0);
    return made.empty() ? nullptr : made.front();
}

// ---- bullet offers -----------------------------------------------------------------------------------------

std::vector<BulletBase*> BattleWaveManager::drawBullets(ItemQualityEnum quality, int count,
                                                        const std::vector<std::string>& excludes,
                                                        ElementTypeEnum element) const {
    if (count <= 0 || !BulletCatalogue) return {};
    auto drawn = BulletCatalogue(quality, count, excludes, element);
    // Cuts off any surplus from the catalogue. GetBulletSelection relies on this: its list can
    // never outgrow the number of slots asked for.
    if (static_cast<int>(drawn.size()) > count) drawn.resize(static_cast<size_t>(count));
    return drawn;
}

BulletBase* BattleWaveManager::GetSingleBullet(ItemQualityEnum quality) const {
    auto drawn = drawBullets(quality, 1, {}, ElementTypeEnum::None);
    return drawn.empty() ? nullptr : drawn.front();
}

std::vector<BulletBase*> BattleWaveManager::GetBulletPrefab(ElementTypeEnum bulletType, ItemQualityEnum quality,
                                                            int num) const {
    return drawBullets(quality, num, {}, bulletType);
}

// Rolls a quality for each slot, draws bullets for those qualities, fills what is left with Normal
// ones and shuffles the result. The offer can still hold fewer than num bullets if the catalogue
// runs short of Normal ones.
std::vector<BulletBase*> BattleWaveManager::GetBulletSelection(const SelectionModifyModel& modifyModel,
                                                               ElementTypeEnum elementType, int num,
                                                               const std::vector<std::string>& excludes) const {
    // Each refresh multiplies the rates by 1.1, so the cap of 8 limits the gain to about 2.14
    // times.
    const int refresh = std::min(modifyModel.CurrentRefreshTime, 8);
    auto rateOf = [&](ItemQualityEnum quality, float modify) {
        float rate = WaveData ? WaveData->GetBulletQualityRate(GameLevel, CurrentWave, quality) : 0.f;
        rate += modify;
        // A modifier can push a rate below zero; a negative width would make the bands below
        // overlap. A rate of 0.1 with a modifier of -0.2 becomes 0, and refreshes cannot raise it
        // again.
        if (rate <= 0) rate = 0;
        for (int i = 0; i < refresh; ++i) rate *= 1.1f;
        return rate;
    };
    const float legendary = rateOf(ItemQualityEnum::Legendary, modifyModel.LegendaryRateModify);
    const float epic = rateOf(ItemQualityEnum::Epic, modifyModel.EpicRateModify);
    float rare = rateOf(ItemQualityEnum::Rare, modifyModel.RareRateModify);
    const int wave = BATTLE_MANAGER ? BATTLE_MANAGER->CurrentWave() : CurrentWave;
    // Applied after the refresh gain and to Rare alone, so it widens the last band without
    // shifting the Legendary and Epic ones.
    if (GameManager::Instance().CheckPlayerTalent(10) && wave >= 4) rare *= 1.2f;

    engine::Random& rng = BATTLE_MANAGER ? BATTLE_MANAGER->Streams.Game : engine::Random::Game();
    int slots[3] = {0, 0, 0};  // Legendary, Epic, Rare
    for (int i = 0; i < num; ++i) {
        float r = rng.Value();
        // The rates are laid end to end as bands. With 0.05, 0.15 and 0.3, a roll of 0.12 falls in
        // Epic (above 0.05, up to 0.2) and 0.4 in Rare (up to 0.5). A roll of 0.7, or exactly 0,
        // counts for no slot and is left to Normal.
        if (r > 0 && r <= legendary) ++slots[0];
        else if (r > legendary && r <= legendary + epic) ++slots[1];
        else if (r > legendary + epic && r <= legendary + epic + rare) ++slots[2];
    }
    std::vector<BulletBase*> list;
    const ItemQualityEnum order[3] = {ItemQualityEnum::Legendary, ItemQualityEnum::Epic, ItemQualityEnum::Rare};
    for (int q = 0; q < 3; ++q)
        for (BulletBase* b : drawBullets(order[q], slots[q], excludes, elementType)) list.push_back(b);
    // Every slot got its rolled quality, so no Normal bullets are needed.
    if (static_cast<int>(list.size()) == num) {
        auto shuffled = SystemHelper::RandomOrder(list);
        shuffled.resize(static_cast<size_t>(std::max(num, 0)));
        return shuffled;
    }
    // Fills both the slots that rolled no higher quality and those whose quality ran short. For
    // num 3 with one Epic slot, 2 Normal bullets are drawn, or 3 if no Epic was available.
    for (BulletBase* b : drawBullets(ItemQualityEnum::Normal, num - static_cast<int>(list.size()), excludes, elementType))
        list.push_back(b);
    // The list is still grouped by quality, best first; shuffling keeps a bullet's place in the
    // offer from following its quality.
    return SystemHelper::RandomOrder(list);
}

ENGINE_REGISTER_COMPONENT(BattleWaveManager);
