// What the battle does when an enemy dies (the notice, the kill count, the last big boss, the
// energy drop) and the small enemy services content uses: queries, single spawns, debuff removal
// and the pointer's selection.
#include <algorithm>
#include <utility>

#include "Battle/Manager/BattleEnemyManager.h"
#include "Battle/Manager/BattleHud.h"
#include "Battle/Manager/BattleManager.h"
#include "Battle/Manager/BattleWaveManager.h"
#include "Common/Global.h"
#include "Model/Buff/BuffBase.h"
#include "Model/Life/EnemyBase.h"
#include "Model/Life/MineBase.h"
#include "Model/Life/PlayerBase.h"
#include "Model/Life/PortalBase.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"

namespace {
bool IsBigBoss(const EnemyBase& e) { return e.Level == LifeLevelEnum::SS || e.Level == LifeLevelEnum::SSR; }

// A new order drawn from the battle's game stream, so a seeded run repeats.
template <class T>
void Shuffle(std::vector<T>& items, engine::Random& random) {
    // Walks from the last item down and swaps each with a partner at or before it. The upper bound
    // i + 1 is exclusive, so an item may also stay where it is. Four items take three draws; none
    // or one takes no draw and leaves the stream as it was.
    for (int i = static_cast<int>(items.size()) - 1; i > 0; --i)
        std::swap(items[static_cast<size_t>(i)], items[static_cast<size_t>(random.Range(0, i + 1))]);
}

std::vector<BuffBase*> RemovableDebuffs(ILife& life) {
    std::vector<BuffBase*> out;
    for (const auto& b : life.Buffs)
        if (b && b->CanRemove() && b->isDebuff) out.push_back(b.get());
    return out;
}

// Keeps the enemies that can operate and pass the test. No match gives nullopt, not an empty list,
// so a list that is present has at least one enemy. The entries are dereferenced unchecked and
// must not be null.
template <class Pred>
std::optional<std::vector<EnemyBase*>> EnemiesWhere(const std::vector<EnemyBase*>& enemies, Pred pred) {
    std::vector<EnemyBase*> out;
    for (EnemyBase* e : enemies)
        if (e->CanOperate() && pred(*e)) out.push_back(e);
    if (out.empty()) return std::nullopt;
    return out;
}
}  // namespace

// The handlers run before the count goes up, so during the event TotalKilled does not yet include
// this kill. A null enemy is still counted but cannot set bigBossDead.
void BattleManager::NotifyDead(EnemyBase* enemy) {
    OnEnemyDead.Raise(enemy);
    if (battleEnemyManager) battleEnemyManager->TotalKilled += 1;
    if (CheckAllBigBossDead(enemy)) bigBossDead = true;
}

// The death of a lesser enemy stops here. The check below is also true on a field that holds no
// big boss, so it must not be asked for every death.
bool BattleManager::CheckAllBigBossDead(EnemyBase* enemy) const {
    if (!enemy || !IsBigBoss(*enemy)) return false;
    return CheckAllBigBossDead();
}

bool BattleManager::CheckAllBigBossDead() const {
    // With 10 waves in total, the check can pass from wave 9 on; in echo mode it does not pass at
    // all.
    if (IsEchoMode || CurrentWave() < TotalWave() - 1) return false;
    // The boss that has just died may still be in the list, so its IsDead must be set before
    // NotifyDead or it counts as living.
    for (EnemyBase* e : EnemyList())
        if (IsBigBoss(*e) && !e->IsDead) return false;
    return true;
}

void BattleManager::AddBlacksmithEnergy(int times, EnemyBase* enemy) {
    int dropNum = times;
    // The drop uses whatever dropNum holds after the event, not the count passed in.
    OnEnemyBlacksmithEnergyDrop.Raise(enemy, dropNum);
    // Without an enemy the orbs start from the origin.
    dropBlacksmithOrbs(dropNum, enemy ? enemy->transform()->position() : engine::Vector3{});
}

void BattleManager::AddBlacksmithEnergy(int times, engine::Vector3 sourcePos) {
    int dropNum = times;
    // The drop from a bare position has its own event, raised with no enemy; handlers of the enemy
    // drop event are not called.
    OnBlacksmithEnergyDrop.Raise(nullptr, dropNum);
    dropBlacksmithOrbs(dropNum, sourcePos);
}

void BattleManager::dropBlacksmithOrbs(int count, engine::Vector3 sourcePos) {
    if (count <= 0) return;
    // The whole count is booked at once, with or without a HUD; the loop below plays one animation
    // for each orb.
    if (battleEnemyManager) battleEnemyManager->DroppedBlacksmithEnergy += count;
    for (int i = 0; i < count && battleUIManager; ++i) battleUIManager->ShowBlacksmithEnergyAnim(sourcePos);
}

int BattleManager::EnemyCanOperateCount() const {
    int count = 0;
    for (EnemyBase* e : EnemyList())
        if (e->CanOperate()) ++count;
    // An operable portal counts as one more target, yet the random picks below draw from the
    // enemies alone: three enemies and a portal give 4 here and a pool of 3 there.
    if (PortalBase* portal = CurrentPortal(); portal && portal->CanOperate()) ++count;
    return count;
}

std::vector<ILife*> BattleManager::GetRandomCanOperateEnemy(int count) {
    std::vector<ILife*> pool;
    for (EnemyBase* e : EnemyList())
        if (e->CanOperate()) pool.push_back(e);
    Shuffle(pool, Streams.Game);
    // Cutting the shuffled pool gives distinct enemies. From five, a count of 2 returns two, 9
    // returns all five, and a negative count returns none.
    if (count < static_cast<int>(pool.size())) pool.resize(static_cast<size_t>(std::max(count, 0)));
    return pool;
}

// A null exclude rules nobody out.
EnemyBase* BattleManager::GetRandomCanOperateEnemy(ILife* exclude) {
    std::vector<EnemyBase*> pool;
    for (EnemyBase* e : EnemyList())
        if (e->CanOperate() && e != exclude) pool.push_back(e);
    // Returns before the draw, so an empty pool does not move the random stream.
    if (pool.empty()) return nullptr;
    return pool[static_cast<size_t>(Streams.Game.Range(0, static_cast<int>(pool.size())))];
}

ILife* BattleManager::GetHighestHpEnemy() const {
    EnemyBase* best = nullptr;
    // The strict comparison keeps the earliest of equals: with 30, 50 and 50 HP the second enemy
    // wins. The test is for living enemies, not for operable ones, and with none alive the result
    // is null.
    for (EnemyBase* e : EnemyList())
        if (!e->IsDead && (!best || e->HP > best->HP)) best = e;
    return best;
}

// Creates the enemy, gives it its numbers and enters it in the field's list, but neither places
// nor shows it; GenerateSingleEnemy does that next, and any other caller has to do it as well.
EnemyBase* BattleManager::AddEnemyByPrefab(EnemyBase* enemyPrefab) {
    if (!enemyPrefab || !battleEnemyManager) return nullptr;
    EnemyBase* enemy = engine::Instantiate(enemyPrefab);
    if (!enemy) return nullptr;
    enemy->Init(this);
    // The wave's base strength from the game mode; the stand-in numbers when the battle has none.
    int hp = battleEnemyManager->BasicHp;
    int damage = battleEnemyManager->BasicDamage;
    if (battleWaveManager && battleWaveManager->WaveData) {
        hp = battleWaveManager->GetEnemyBasicHp();
        damage = battleWaveManager->GetEnemyBasicDamage();
    }
    const bool isMine = dynamic_cast<MineBase*>(enemy) != nullptr;
    // Mines get the wave's HP but a base damage of 0.
    enemy->SetData(hp, isMine ? 0 : damage, -1);
    battleEnemyManager->EnemyList.emplace_back(enemy);
    return enemy;
}

EnemyBase* BattleManager::GenerateSingleEnemy(const std::string& lifeKey) {
    // The folders are tried in this order and the first that knows the key wins. The -1 asks for a
    // random spawn cell.
    for (const std::string* folder : {&Global::Path_Enemy, &Global::Path_DeepEnemy, &Global::Path_Mine})
        if (auto* prefab = engine::Resources::LoadKey<EnemyBase>(*folder, lifeKey)) return GenerateSingleEnemy(prefab, -1);
    return nullptr;
}

// A pos of 0 or more names the grid cell; a negative one draws a spawn cell, or takes the last
// grid cell when there are none.
EnemyBase* BattleManager::GenerateSingleEnemy(EnemyBase* enemyPrefab, int pos) {
    EnemyBase* enemy = AddEnemyByPrefab(enemyPrefab);
    if (!enemy) return nullptr;
    MapGridModel cell;
    if (pos >= 0) {
        cell = GetGrid(pos);
    } else {
        auto cells = BornGridList();
        cell = cells.empty() ? GetGrid(Global::Param_MapGridNum - 1)
                             : cells[static_cast<size_t>(Streams.Game.Range(0, static_cast<int>(cells.size())))];
    }
    enemy->SetDefaultPos(cell);
    // The time Show returns is dropped: unlike a round's spawn, a single spawn holds up no step.
    enemy->Show(Streams.Game.Range(0.f, 0.2f));
    return enemy;
}

std::optional<std::vector<EnemyBase*>> BattleManager::GetEnemiesHasBuff(const std::string& buffKey) const {
    return EnemiesWhere(EnemyList(), [&](const EnemyBase& e) { return e.CheckBuff(buffKey); });
}
std::optional<std::vector<EnemyBase*>> BattleManager::GetEnemiesHasBuff() const {
    return EnemiesWhere(EnemyList(), [](const EnemyBase& e) { return e.HasBuff(); });
}
std::optional<std::vector<EnemyBase*>> BattleManager::GetEnemiesHasDebuff() const {
    return EnemiesWhere(EnemyList(), [](const EnemyBase& e) { return e.HasDebuff(); });
}

namespace {
// rounds times: a random removable debuff of the life, handed to take.
template <class Take>
void TakeRandomDebuffs(ILife* life, int rounds, engine::Random& random, Take take) {
    if (!life || life->Buffs.empty()) return;
    for (int i = 0; i < rounds; ++i) {
        // Collected anew each round, because take may have removed a debuff and its pointer must
        // not be used again. One that survives, with stacks left, can be drawn again.
        auto debuffs = RemovableDebuffs(*life);
        if (debuffs.empty()) return;
        Shuffle(debuffs, random);
        take(debuffs.front());
    }
}
}  // namespace

// Asking for more than there are is fine: the rounds end as soon as no removable debuff is left.
void BattleManager::RemoveRandomDebuff(ILife* life, int removeNum) {
    TakeRandomDebuffs(life, removeNum, Streams.Game, [life](BuffBase* b) { life->RemoveBuff(b); });
}

// A stack of 2 means two rounds of 2 stacks, so up to 4 stacks go, from one debuff or from two.
void BattleManager::RemoveRandomDebuffWithStack(ILife* life, int stack) {
    // As many rounds as stacks, each taking that many stacks.
    TakeRandomDebuffs(life, stack, Streams.Game, [life, stack](BuffBase* b) { life->RemoveBuffWithStack(b, stack); });
}

int BattleManager::FindNextBossWaveIndex() const { return battleWaveManager ? battleWaveManager->FindNextBossWaveIndex() : 0; }
int BattleManager::LastBossWaveIndex() const { return battleWaveManager ? battleWaveManager->LastBossWaveIndex() : 0; }

void BattleManager::SelectEnemy(EnemyBase* enemy) {
    if (!enemy || CurrentStep != Step::PlayerOperate || runningDialog || runningDialogWithBag) return;
    // The first selection and a repeat of the current one skip the distance test.
    if (CurrentSelectEnemy && CurrentSelectEnemy.get() != enemy) {
        engine::Vector3 pointer{};
        if (engine::Camera* cam = engine::Camera::main()) {
            engine::Vector3 screen = engine::Input::mousePosition();
            pointer = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
        }
        pointer.z = 0;
        auto distance = [&](EnemyBase* e) {
            engine::Vector3 d = e->transform()->position() - pointer;
            // The squared distance is enough for a comparison, and depth is left out.
            return d.x * d.x + d.y * d.y;
        };
        // Overlapping enemies: the selection moves only to one strictly nearer the pointer.
        if (!(distance(enemy) < distance(CurrentSelectEnemy.get()))) return;
        // The old enemy is released before the new one is stored, so two are not marked at once.
        CurrentSelectEnemy->Select(false);
    }
    CurrentSelectEnemy = enemy;
    enemy->Select(true);
}

void BattleManager::UnSelectEnemy(EnemyBase* enemy) {
    // A late call for an enemy that has already lost the selection must not clear the new one. The
    // step is not checked here, so a selection can still be dropped after the player's step has
    // ended.
    if (!enemy || CurrentSelectEnemy.get() != enemy) return;
    enemy->Select(false);
    CurrentSelectEnemy.reset();
}

// Does not touch CurrentSelectEnemy, so a selected enemy stays selected.
void BattleManager::SelectPlayer(PlayerBase* player) {
    if (!player || CurrentStep != Step::PlayerOperate || runningDialog || runningDialogWithBag) return;
    player->Select(true);
}

void BattleManager::UnSelectPlayer(PlayerBase* player) {
    if (player) player->Select(false);
}
