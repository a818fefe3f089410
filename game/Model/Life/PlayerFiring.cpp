// The player's firing sequence, its animation states, its death show and its sounds. The attack is reported once: when the
// firing ends with every fired bullet already reported, else at the last bullet's report.
#include <algorithm>

#include "Common/AnimationHelper.h"
#include "Common/GameRandom.h"
#include "Common/Global.h"
#include "Core/GameObjectAudioHelper.h"
#include "Core/MainBackHelper.h"
#include "Core/MainBackManager.h"
#include "Core/SkinModel.h"
#include "Model/Battle/BattleServices.h"
#include "Model/Item/BulletBase.h"
#include "Model/Life/PlayerBase.h"
#include "Model/Weapon/GunBase.h"
#include "engine/render/Renderer.h"
#include "engine/time/Routine.h"

// ---- firing --------------------------------------------------------------------------------------------

void PlayerBase::Fire(std::function<void()> finishAttack) {
    // Stored before the routine starts, because an empty magazine makes FireBullet call it without
    // any wait. A later Fire replaces it.
    finishAttackAction = std::move(finishAttack);
    engine::StartRoutine(this, FireBullet());
}

void PlayerBase::fireOne(BulletBase* bullet) {
    // Only the first shot of a volley starts the firing animation; for the following ones the
    // action is unchanged and the call returns at once.
    ChangeLifeStatus(LifeActionEnum::Attack);
    const std::uint64_t id = bullet->GetInstanceID();
    // Registered before the shot, so a bullet that reports immediately already finds its id in the
    // list.
    firedIds_.push_back(id);
    engine::Ref<PlayerBase> self(this);
    // Captures the id instead of the bullet, so the report does not depend on the bullet still
    // being there, and tests the Ref in case the character is gone.
    auto report = [self, id](BulletBase*) {
        if (self) self->finishBulletId(id);
    };
    if (CurrentGun) CurrentGun->SingleFire(bullet, report, nullptr);
    else bullet->FireBullet(transform()->position(), {2.3f, 0}, report);
}

// Plays the ready pose, waits FireDelay, then fires the magazine slots in order and after them the
// extra bullets, with the gun's AttackCD between shots. The end of the attack is reported here or
// by finishBulletId, depending on whether bullets are still on their way.
engine::Routine PlayerBase::FireBullet() {
    // While this is false, reports only shorten the list. If the first bullet reports before the
    // second is fired, the list is empty for a moment, and the attack must not end then.
    AllBulletFired = false;
    if (Magazine.empty()) {
        if (finishAttackAction) finishAttackAction();
        co_return;
    }
    ChangeLifeStatus(LifeActionEnum::ReadyFire);
    co_await engine::Seconds(FireDelay());
    bool fired = false;
    // The size is read again on each pass, since the magazine can change during the waits.
    // FireCount limits slots, not shots: with a count of 3 and slots A, empty, B, C, only A and B
    // are fired. An empty slot costs no delay.
    for (size_t i = 0; i < Magazine.size() && static_cast<int>(i) < FireCount(); ++i) {
        BulletBase* bullet = Magazine[i].get();
        if (!bullet) continue;
        fired = true;
        fireOne(bullet);
        co_await engine::Seconds(CurrentGun ? CurrentGun->AttackCD : 0.167f);
    }
    // Extra bullets are asked for only after the magazine loop and do not count against FireCount.
    for (const engine::Ref<BulletBase> extra : GetExtraFireBulletInstance()) {
        if (!extra) continue;
        fired = true;
        fireOne(extra.get());
        co_await engine::Seconds(CurrentGun ? CurrentGun->AttackCD : 0.167f);
    }
    ChangeLifeStatus(LifeActionEnum::FinishFire);
    if (fired) {
        AllBulletFired = true;
        // Every bullet has already reported, so no later report would end the attack; it has to be
        // done here.
        if (firedIds_.empty() && finishAttackAction) finishAttackAction();
    } else if (finishAttackAction) {
        // Nothing was fired because all slots were empty and no extra bullet came; the caller
        // still has to hear that the attack is over.
        finishAttackAction();
    }
}

void PlayerBase::finishBullet(BulletBase* sender) {
    if (sender) finishBulletId(sender->GetInstanceID());
}

void PlayerBase::finishBulletId(std::uint64_t id) {
    auto it = std::find(firedIds_.begin(), firedIds_.end(), id);
    if (it != firedIds_.end()) firedIds_.erase(it);
    if (firedIds_.empty() && AllBulletFired && finishAttackAction) {
        // Cleared before the callback runs, so a further report or a new Fire started from inside
        // the callback does not end the attack again.
        AllBulletFired = false;
        finishAttackAction();
    }
}

// ---- animation and skins ---------------------------------------------------------------------------------

void PlayerBase::initSkin() {
    // The active lists are copies, so SetSkin can replace them while the editor-set frames stay as
    // they were.
    active_idleSprites = idleSprites;
    active_walkSprites = walkSprites;
    active_readyFireSprites = readyFireSprites;
    active_fireSprites = fireSprites;
    active_finishFireSprites = finishFireSprites;
    active_skillSprites = skillSprites;
    active_reloadSprites = reloadSprites;
    active_deleteSprites = deleteSprites;
}

void PlayerBase::SetSkin(const SkinModel* skin) {
    if (!skin) return;
    auto it = std::find_if(skin->PlayerSkinModels.begin(), skin->PlayerSkinModels.end(),
                           [this](const PlayerSkinModel& m) { return m.Player == playerEnum; });
    // A skin without an entry for this character changes nothing, not even the pet skins.
    if (it == skin->PlayerSkinModels.end()) return;
    active_idleSprites = it->IdleSprites;
    active_walkSprites = it->WalkSprites;
    active_readyFireSprites = it->ReadyFireSprites;
    active_fireSprites = it->FireSprites;
    active_finishFireSprites = it->FinishFireSprites;
    active_skillSprites = it->SkillSprites;
    active_reloadSprites = it->ReloadSprites;
    active_deleteSprites = it->DeleteSprites;
    // Handed to the roster with each AddPet call, so pets added from now on get the new models.
    PetSkinModels = skin->PetSkinModels;
    OnSetSkin(*it);
}

// Fixed heights, not taken from the sprite or the transform: the top falls between 0.12 and 0.28,
// the centre between -0.58 and -0.42.
float PlayerBase::GetTopY() { return 0.2f + cosmetic().Range(-0.08f, 0.08f); }
float PlayerBase::GetCenterY() { return -0.5f + cosmetic().Range(-0.08f, 0.08f); }

// Looks and sounds draw from the cosmetic stream, so asking for a height or a footstep does not
// shift the battle's Game stream.
engine::Random& PlayerBase::cosmetic() { return BATTLE_MANAGER ? BATTLE_MANAGER->Streams.Cosmetic : GameRandom::Cosmetic(); }

std::string PlayerBase::CurrentFrame() const { return frame_; }

void PlayerBase::showFrame(const std::string& frame) {
    // Kept apart from the renderer, so CurrentFrame also answers when there is no sprite renderer.
    frame_ = frame;
    if (Render) Render->sprite = frame;
}

void PlayerBase::ChangeLifeStatus(LifeActionEnum action) {
    if (action == CurrentAction) return;
    // Set before the routine starts, because the idle, walk and firing loops compare against it
    // and would stop at once on the old value.
    CurrentAction = action;
    switch (action) {
        case LifeActionEnum::Walk: engine::StartRoutine(this, loopWhile(&active_walkSprites, action)); break;
        case LifeActionEnum::Attack: engine::StartRoutine(this, fireLoop()); break;
        case LifeActionEnum::ReadyFire: engine::StartRoutine(this, playOnce(&active_readyFireSprites, false)); break;
        case LifeActionEnum::FinishFire: engine::StartRoutine(this, playOnce(&active_finishFireSprites, true)); break;
        case LifeActionEnum::Skill1: engine::StartRoutine(this, playOnce(&active_skillSprites, true)); break;
        case LifeActionEnum::Skill2: engine::StartRoutine(this, playOnce(&active_deleteSprites, true)); break;
        case LifeActionEnum::Skill3:
            if (reloadClip) GameObjectAudioHelper::PlayClipOneShot(this, reloadClip);
            engine::StartRoutine(this, playOnce(&active_reloadSprites, true));
            break;
        // Idle ends up here, and so does any action without a case of its own: it loops the idle
        // frames until the action changes.
        default: engine::StartRoutine(this, loopWhile(&active_idleSprites, action)); break;
    }
}

// Idle and walk test the action before every frame and stop at once when it changed.
engine::Routine PlayerBase::loopWhile(const std::vector<std::string>* frames, LifeActionEnum action) {
    // An empty list would make the wrap-around below divide by zero.
    if (frames->empty()) co_return;
    const bool walking = action == LifeActionEnum::Walk;
    for (size_t i = 0;; i = (i + 1) % frames->size()) {
        if (CurrentAction != action) co_return;
        // One footstep per cycle, as its first frame comes up: 8 frames of 0.08 s give a step
        // every 0.64 s. A walk of a single frame stays silent, or it would sound on every tick.
        if (walking && i == 0 && frames->size() > 1 && !footClips.empty()) {
            const int pick = cosmetic().Range(0, static_cast<int>(footClips.size()));
            if (footClips[static_cast<size_t>(pick)])
                GameObjectAudioHelper::PlayClipOneShot(this, footClips[static_cast<size_t>(pick)]);
        }
        showFrame((*frames)[i]);
        co_await engine::Seconds(animSpeed);
    }
}

// A firing cycle always plays to its end; the action is tested only between cycles.
engine::Routine PlayerBase::fireLoop() {
    const auto& frames = active_fireSprites;
    // Without frames the loop below would never wait and would block the game.
    if (frames.empty()) co_return;
    while (CurrentAction == LifeActionEnum::Attack) {
        for (const std::string& f : frames) {
            showFrame(f);
            co_await engine::Seconds(animSpeed);
        }
    }
}

engine::Routine PlayerBase::playOnce(const std::vector<std::string>* frames, bool thenIdle) {
    // Copied because SetSkin may replace the active list while this routine waits between frames.
    const std::vector<std::string> shown = *frames;
    for (const std::string& f : shown) {
        showFrame(f);
        co_await engine::Seconds(animSpeed);
    }
    // The ready pose passes false: its last frame stays until the first shot switches to the
    // firing loop.
    if (thenIdle) ChangeLifeStatus(LifeActionEnum::Idle);
}

// ---- death show and sounds ----------------------------------------------------------------------------------

void PlayerBase::ShowDead() { engine::StartRoutine(this, deadShow()); }

engine::Routine PlayerBase::deadShow() {
    co_await engine::Seconds(0.2f);
    // Waits for the whole flash before hiding the sprite; hidden earlier, the flash could not be
    // seen.
    co_await HitFlash();
    if (Render) AnimationHelper::Hide(Render.get());
    if (engine::GameObject* prefab = Global::Pre_PlayerDeadEffect()) engine::Instantiate(prefab, GroundPos());
}

void PlayerBase::PlayPickSmithEnergyClip() {
    if (!playPickEnergyClip) return;
    // Closed before the sound, and opened again by reopenPickClip. For orbs arriving at 0, 0.02
    // and 0.06 s, the first and the third are heard.
    playPickEnergyClip = false;
    playBackClip(&MainBackManager::GetPickSmithEnergyClip);
    // A hidden character runs no routine: the gate must not stay shut for the rest of the battle.
    if (!engine::StartRoutine(this, reopenPickClip())) playPickEnergyClip = true;
}

void PlayerBase::PlayGetExchangeClip() { playBackClip(&MainBackManager::GetExchangeClip); }
void PlayerBase::PlayGetDeleteClip() { playBackClip(&MainBackManager::GetDeleteClip); }

// The shared clips are the back object's; a headless battle without one stays silent.
void PlayerBase::playBackClip(engine::AudioClip* (MainBackManager::*clip)() const) {
    if (MainBackManager* back = MainBackHelper::FindMainBack())
        GameObjectAudioHelper::PlayClipOneShot(this, (back->*clip)());
}

engine::Routine PlayerBase::reopenPickClip() {
    co_await engine::Seconds(0.05f);
    playPickEnergyClip = true;
}
