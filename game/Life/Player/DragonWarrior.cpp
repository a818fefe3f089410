/*
 * Runs the fire step as a timed routine instead of a volley. Fire picks a target and the first
 * bullets and starts combo, which moves the character before the enemy and calls attack stage by
 * stage; finishAllAttack then brings it back to originPos. The step ends once AllBulletFired is
 * set and fired_, the list of bullets still under way, is empty, whichever comes last. FireIndex
 * carries the magazine position between stages, so Fire has to reset it before findBullet is
 * called.
 */
#include "Life/Player/DragonWarrior.h"

#include <algorithm>

#include "Buff/StatusBuffs.h"
#include "Common/AnimationHelper.h"
#include "Core/GameObjectAudioHelper.h"
#include "Data/Local.h"
#include "Item/Remains/MarkerSeals.h"
#include "Model/Battle/BattleServices.h"
#include "Model/Item/BulletBase.h"
#include "Model/Life/EnemyBase.h"
#include "Model/Weapon/GunBase.h"
#include "engine/audio/Audio.h"
#include "engine/core/Fields.h"
#include "engine/core/Registry.h"
#include "engine/render/Renderer.h"

namespace {
constexpr float kFrameSeconds = 0.08f;
}

void DragonWarriorScript::Fields(engine::FieldVisitor& v) {
    PlayerBase::Fields(v);
    v("firstAttack", firstAttack);
    v("secondAttack", secondAttack);
    v("thirdAttack", thirdAttack);
    v("jumpBack", jumpBack);
    v("jumpDown", jumpDown);
    v("attackClips", attackClips);
    v("ActionRange1", ActionRange1);
    v("ActionRange2", ActionRange2);
    v("ActionRange3", ActionRange3);
}

std::string DragonWarriorScript::GetName() { return Local::GetLifeLocal(LifeKey, false); }
std::string DragonWarriorScript::GetInfo() { return Local::GetLifeLocal(LifeKey, true); }

void DragonWarriorScript::OnInit() {
    if (LifeKey.empty()) LifeKey = EnumName(playerEnum);
    AnimationHelper::Hide(Render.get());
}

float DragonWarriorScript::Show(float) {
    ChangeLifeStatus(LifeActionEnum::Idle);
    AnimationHelper::Show(Render.get(), 0.1f, 0, 1);
    return 0.1f;
}

void DragonWarriorScript::initSkin() {
    PlayerBase::initSkin();
    // The lists from the data stay untouched as the default look; combo and finishAllAttack read
    // only the active_ copies.
    active_firstAttack = firstAttack;
    active_secondAttack = secondAttack;
    active_thirdAttack = thirdAttack;
    active_jumpBack = jumpBack;
    active_jumpDown = jumpDown;
}

void DragonWarriorScript::OnSetSkin(const PlayerSkinModel& playerSkin) {
    // The lists count by position: 1 to 3 are the stages, 4 the jump back, 5 the landing. An empty
    // list replaces the default too.
    const auto& other = playerSkin.OtherPlayerSprite;
    active_firstAttack = other.OtherSprites1;
    active_secondAttack = other.OtherSprites2;
    active_thirdAttack = other.OtherSprites3;
    active_jumpBack = other.OtherSprites4;
    active_jumpDown = other.OtherSprites5;
}

// The combo draws its own frames; delete only returns to idle.
void DragonWarriorScript::ChangeLifeStatus(LifeActionEnum action) {
    switch (action) {
        case LifeActionEnum::Attack:
        case LifeActionEnum::ReadyFire:
        case LifeActionEnum::FinishFire: CurrentAction = action; return;
        case LifeActionEnum::Skill2: CurrentAction = LifeActionEnum::Idle; return;
        default:
            PlayerBase::ChangeLifeStatus(action);
    }
}

// Only what an enemy itself deals, without a buff between, lowers its hit points.
int DragonWarriorScript::CheckAbsorbDamage(const AttackModel& attackModel) {
    if (attackModel.BuffSource || !attackModel.LifeSource) return attackModel.Damage;
    // The result is the absorbed part: of 12 damage dealt directly by an enemy it is 0, of 12
    // dealt through a buff it is all 12.
    if (dynamic_cast<EnemyBase*>(attackModel.LifeSource.get())) return 0;
    return attackModel.Damage;
}

std::vector<BulletBase*> DragonWarriorScript::findBullet(int startIndex, int num) {
    std::vector<BulletBase*> out;
    for (int i = startIndex; i < static_cast<int>(Magazine.size()); ++i) {
        // Empty slots count too: with slots A, empty, B, C, D, a call for 3 from slot 0 returns A,
        // B, C and leaves FireIndex at 4. This needs FireIndex to equal startIndex on entry.
        ++FireIndex;
        if (Magazine[static_cast<size_t>(i)]) out.push_back(Magazine[static_cast<size_t>(i)].get());
        if (static_cast<int>(out.size()) >= num) break;
    }
    return out;
}

EnemyBase* DragonWarriorScript::findNearestEnemy() const {
    EnemyBase* nearest = nullptr;
    if (!BATTLE_MANAGER) return nullptr;
    // Nearest means the lowest grid index; on a tie the enemy earlier in the list stays.
    for (EnemyBase* e : BATTLE_MANAGER->EnemyList())
        if (e && e->CanOperate() && (!nearest || e->CurrentGrid.GridIndex < nearest->CurrentGrid.GridIndex)) nearest = e;
    return nearest;
}

bool DragonWarriorScript::attack(int gridIndex, int range, const std::vector<BulletBase*>& bullets, int meleeStep) {
    std::vector<EnemyBase*> targets;
    if (BATTLE_MANAGER)
        for (EnemyBase* e : BATTLE_MANAGER->EnemyList()) {
            if (!e || !e->CanOperate()) continue;
            const int cell = e->CurrentGrid.GridIndex;
            // The reach starts at gridIndex and excludes its end: from cell 10 with range 14 it
            // covers cells 10 to 23.
            if (cell >= gridIndex && cell < gridIndex + range) targets.push_back(e);
        }
    std::stable_sort(targets.begin(), targets.end(),
                     [](EnemyBase* a, EnemyBase* b) { return a->CurrentGrid.GridIndex < b->CurrentGrid.GridIndex; });
    if (targets.empty()) return false;
    engine::Ref<DragonWarriorScript> self(this);
    for (size_t i = 0; i < bullets.size(); ++i) {
        BulletBase* bullet = bullets[i];
        if (!bullet) continue;
        bullet->SetInstanceMeleeStep(meleeStep);
        const std::uint64_t id = bullet->GetInstanceID();
        // Entered before the shot, so that a report made during the firing call finds its id
        // instead of leaving it in the list for good.
        fired_.push_back(id);
        auto report = [self, id](BulletBase*) {
            if (self) self->finishBullet(id);
        };
        EnemyBase* target = targets[i % targets.size()];
        if (CurrentGun) CurrentGun->SingleFire(bullet, report, target);
        else bullet->MeleeFireBullet(target->transform()->position(), {2.3f, 0}, report);
    }
    return true;
}

void DragonWarriorScript::Fire(std::function<void()> finishAttack) {
    FireIndex = 0;
    bulletFired = false;
    finishAttackAction = std::move(finishAttack);
    thunderClapSeal = MarkedSeal<ThunderclapSealScript>(BATTLE_MANAGER.get());
    elecBuff = nullptr;
    if (thunderClapSeal)
        for (const auto& buff : Buffs)
            if (dynamic_cast<ElecBuffScript*>(buff.get())) {
                elecBuff = buff;
                break;
            }
    EnemyBase* enemy = findNearestEnemy();
    std::vector<BulletBase*> group;
    if (enemy) group = findBullet(0, 3);
    // With nothing to hit or to fire the step ends here, before the character moves; no routine or
    // bullet would report it later.
    if (!enemy || group.empty()) return reportEnd();
    AllBulletFired = false;
    originPos = transform()->position();
    engine::StartRoutine(this, combo(engine::Ref<EnemyBase>(enemy), {group.begin(), group.end()}));
}

engine::Routine DragonWarriorScript::combo(engine::Ref<EnemyBase> enemy, std::vector<engine::Ref<BulletBase>> group) {
    const std::vector<std::string>* stages[] = {&active_firstAttack, &active_secondAttack, &active_thirdAttack};
    const int ranges[] = {ActionRange1, ActionRange2, ActionRange3};
    for (int k = 1; k <= 3; ++k) {
        // Read once per stage for both the jump and the strike, although the enemy may move in
        // between; if it is gone, the last stored cell is used.
        const int cell = enemy ? enemy->CurrentGrid.GridIndex : CurrentAttackGridIndex;
        CurrentAttackGridIndex = cell;
        if (k == 1) ChangeLifeStatus(LifeActionEnum::ReadyFire);
        AnimationHelper::Hide(Render.get(), 0.1f, 0, 0);
        co_await engine::Seconds(0.2f);
        if (BATTLE_MANAGER) {
            engine::Vector3 at = transform()->position();
            // The landing point lies 8 cells before the target but not below cell 0: a target at
            // 20 gives 12, one at 5 gives 0.
            at.x = BATTLE_MANAGER->GetGrid(std::max(cell - 8, 0)).GridCenterPos.x;
            transform()->setPosition(at);
        }
        AnimationHelper::Show(Render.get(), 0.1f, 0, 1);
        co_await engine::Seconds(0.1f);
        if (k == 1) ChangeLifeStatus(LifeActionEnum::Attack);
        // A copy, since a skin change during the waits below would replace the list being walked.
        const std::vector<std::string> frames = *stages[k - 1];
        for (size_t i = 0; i < frames.size(); ++i) {
            if (Render) Render->sprite = frames[i];
            if (i == 1) {
                std::vector<BulletBase*> bullets;
                for (const auto& b : group)
                    if (b) bullets.push_back(b.get());
                const bool struck = attack(cell, ranges[k - 1], bullets, k == 1 ? 1 : 3);
                if (k == 1) bulletFired = struck;
                // Set after attack, so that reports arriving while the third stage still fires
                // cannot end the step.
                if (k == 3) AllBulletFired = true;
                CustomAction(k);
                if (static_cast<size_t>(k - 1) < attackClips.size() && attackClips[static_cast<size_t>(k - 1)])
                    GameObjectAudioHelper::PlayClipOneShot(this, attackClips[static_cast<size_t>(k - 1)]);
                // Does not depend on struck: the buff also runs when the stage found no target.
                if (thunderClapSeal && elecBuff) elecBuff->Active(Step::PlayerRun);
            }
            co_await engine::Seconds(kFrameSeconds);
        }
        if (k == 3) break;
        // Goes on where the last call stopped: a full magazine of 12 gives slots 0 to 2, then 3 to
        // 5, then 6 to 11.
        std::vector<BulletBase*> next = findBullet(FireIndex, k == 1 ? 3 : 6);
        EnemyBase* nearest = findNearestEnemy();
        if (next.empty() || !nearest) {
            AllBulletFired = true;
            break;
        }
        group.assign(next.begin(), next.end());
        enemy = nearest;
    }
    co_await finishAllAttack();
}

engine::Routine DragonWarriorScript::finishAllAttack() {
    ChangeLifeStatus(LifeActionEnum::FinishFire);
    for (const std::string& frame : std::vector<std::string>(active_jumpBack)) {
        if (Render) Render->sprite = frame;
        co_await engine::Seconds(kFrameSeconds);
    }
    // The jump back plays where the last stage stood and the landing at the starting point, so the
    // move belongs between the two loops.
    transform()->setPosition(originPos);
    for (const std::string& frame : std::vector<std::string>(active_jumpDown)) {
        if (Render) Render->sprite = frame;
        co_await engine::Seconds(kFrameSeconds);
    }
    ChangeLifeStatus(LifeActionEnum::Idle);
    CurrentAttackGridIndex = 0;
    // Bullets of later stages may still fly when the first stage found no target: the last one reports.
    if (fired_.empty()) reportEnd();
}

void DragonWarriorScript::finishBullet(std::uint64_t id) {
    auto it = std::find(fired_.begin(), fired_.end(), id);
    if (it != fired_.end()) fired_.erase(it);
    // An empty list alone is not the end: all bullets of stage 1 may report before stage 2 fires
    // its own.
    if (fired_.empty() && AllBulletFired) reportEnd();
}

// The fire step takes the first report and no other.
void DragonWarriorScript::reportEnd() {
    // Taken out before it runs, so a finish that starts the next Fire can store a new callback
    // without losing it here.
    auto finish = std::move(finishAttackAction);
    finishAttackAction = nullptr;
    if (finish) finish();
}

ENGINE_REGISTER_COMPONENT(DragonWarriorScript);
