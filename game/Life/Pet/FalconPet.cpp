/*
 * Sends a pet out to hit the living enemy with the highest grid index, for damage based on the
 * bullets in the pool. OnAction fixes target and damage and starts strike, a routine that plays
 * the way out, the attack and the way back, then returns to the idle loop. The showingIDLE flag
 * keeps that loop off the sprite while the others use it. Durations are computed from frame
 * counts, so they follow the skin in use.
 */
#include "Life/Pet/FalconPet.h"

#include <algorithm>
#include <memory>

#include "Core/GameObjectAudioHelper.h"
#include "Core/SkinModel.h"
#include "Data/Local.h"
#include "Item/Remains/MarkerSeals.h"
#include "Model/Battle/AttackModels.h"
#include "Model/Battle/BattleServices.h"
#include "Model/Item/BulletBase.h"
#include "Model/Life/EnemyBase.h"
#include "Model/Life/PlayerBase.h"
#include "engine/audio/Audio.h"
#include "engine/core/Fields.h"
#include "engine/core/Registry.h"
#include "engine/render/Renderer.h"

namespace {
constexpr float kFrameSeconds = 0.08f;
}

void FalconScript::Fields(engine::FieldVisitor& v) {
    PetBase::Fields(v);
    v("idleSprites", idleSprites);
    v("flyInSprites", flyInSprites);
    v("flyOutSprites", flyOutSprites);
    v("attackSprites", attackSprites);
    v("render", render);
    v("attackRender", attackRender);
    v("flyOutClip", flyOutClip);
    v("attackClip", attackClip);
}

// Resets the active frames to the default ones, so a skin has to be set after this, or it is
// overwritten.
void FalconScript::OnInit() {
    active_idleSprites = idleSprites;
    active_flyInSprites = flyInSprites;
    active_flyOutSprites = flyOutSprites;
    active_attackSprites = attackSprites;
    if (render) render->gameObject()->SetActive(false);
}

void FalconScript::SetSkin(const PetSkinModel* skin) {
    // Without a skin the current frames stay; a skin replaces all four lists, even with empty
    // ones.
    if (!skin) return;
    active_idleSprites = skin->Skin1;
    active_flyInSprites = skin->Skin2;
    active_flyOutSprites = skin->Skin3;
    active_attackSprites = skin->Skin4;
}

std::string FalconScript::GetInfo() { return Local::GetLifeLocal(itemKey, true); }

float FalconScript::Show() {
    if (attackRender) attackRender->gameObject()->SetActive(false);
    if (render) render->gameObject()->SetActive(true);
    engine::StartRoutine(this, flyIn());
    // Ten frames take 10 * 0.08 = 0.8 s.
    return static_cast<float>(active_flyInSprites.size()) * kFrameSeconds;
}

EnemyBase* FalconScript::FarthestEnemy() const {
    EnemyBase* farthest = nullptr;
    if (!BATTLE_MANAGER) return nullptr;
    // The comparison is strict, so of several enemies on the same cell the first in the list is
    // taken.
    for (EnemyBase* e : BATTLE_MANAGER->EnemyList())
        if (e && !e->IsDead && (!farthest || e->CurrentGrid.GridIndex > farthest->CurrentGrid.GridIndex)) farthest = e;
    return farthest;
}

int FalconScript::StrikeDamage() const {
    int sum = 0;
    if (BATTLE_MANAGER)
        for (const auto& bullet : BATTLE_MANAGER->BulletPool())
            if (bullet && !bullet->WaitRemoveAtTemplate()) sum += bullet->CurrentDamage;
    // Bullets with 5 and 7 damage give 3 * 12 = 36. An empty pool still gives 1.
    return std::max(1, 3 * sum);
}

// The target and the damage are fixed as the falcon leaves its slot.
float FalconScript::OnAction(Step) {
    if (!BATTLE_MANAGER || BATTLE_MANAGER->EnemyList().empty()) return 0;
    EnemyBase* target = FarthestEnemy();
    if (!target) return 0;
    const int dmg = StrikeDamage();
    // The relics that follow the falcon are told before it moves.
    if (auto* feather = MarkedSeal<FlyFeatherSealScript>(BATTLE_MANAGER.get())) feather->Active(transform()->position(), this);
    if (auto* avatar = MarkedSeal<FalconAvatorSealScript>(BATTLE_MANAGER.get())) avatar->Active(target, dmg, this);
    engine::StartRoutine(this, strike(engine::Ref<EnemyBase>(target), dmg));
    // Counts the same three animations that strike plays, so the time returned covers the whole
    // flight: 16 frames make 1.28 s.
    const size_t frames = active_flyInSprites.size() + active_attackSprites.size() + active_flyOutSprites.size();
    return static_cast<float>(frames) * kFrameSeconds;
}

// The frames are taken by value because the routine runs on after its caller has moved on; the
// renderer is tested before each frame as it may disappear.
engine::Routine FalconScript::play(engine::SpriteRenderer* on, std::vector<std::string> frames) {
    engine::Ref<engine::SpriteRenderer> shown(on);
    for (const std::string& frame : frames) {
        if (shown) shown->sprite = frame;
        co_await engine::Seconds(kFrameSeconds);
    }
}

engine::Routine FalconScript::strike(engine::Ref<EnemyBase> target, int dmg) {
    // Ends the idle loop, which would otherwise keep writing its frames over the flight.
    showingIDLE = false;
    if (flyOutClip) GameObjectAudioHelper::PlayClipOneShot(this, flyOutClip);
    co_await play(render.get(), active_flyOutSprites);
    if (render) render->gameObject()->SetActive(false);
    // If the target is gone by now, the falcon plays its attack where it is and hits nothing.
    if (target) transform()->setPosition({target->CenterPos().x, target->GetTopY(), 0});
    if (attackClip) GameObjectAudioHelper::PlayClipOneShot(this, attackClip);
    if (attackRender) attackRender->gameObject()->SetActive(true);
    const float strikeTime = static_cast<float>(active_attackSprites.size()) * kFrameSeconds;
    // Started without waiting for it, so the hit can land a quarter of the way in: with 8 frames
    // (0.64 s) at 0.16 s, leaving 0.48 s for the rest.
    engine::StartRoutine(this, play(attackRender.get(), active_attackSprites));
    co_await engine::Seconds(strikeTime * 0.25f);
    if (target && BATTLE_MANAGER) {
        auto attack = std::make_shared<AttackModel>();
        attack->LifeSource = BATTLE_MANAGER->CurrentPlayer();
        attack->AttackSource = gameObject();
        attack->PetSource = this;
        attack->AttackType = ElementTypeEnum::Physical;
        attack->Damage = dmg;
        BATTLE_MANAGER->HitLife(target.get(), attack, nullptr);
    }
    co_await engine::Seconds(strikeTime * 0.75f);
    if (attackRender) attackRender->gameObject()->SetActive(false);
    if (render) render->gameObject()->SetActive(true);
    // Back to the origin of its parent, undoing the jump to the target.
    transform()->setLocalPosition({0, 0, 0});
    co_await flyIn();
}

engine::Routine FalconScript::flyIn() {
    co_await play(render.get(), active_flyInSprites);
    showingIDLE = true;
    engine::StartRoutine(this, idle());
}

engine::Routine FalconScript::idle() {
    // Without this check an empty list would make the loop below spin forever, since it only
    // pauses at a frame.
    if (active_idleSprites.empty()) co_return;
    while (showingIDLE)
        for (const std::string& frame : active_idleSprites) {
            if (!showingIDLE) co_return;
            if (render) render->sprite = frame;
            co_await engine::Seconds(kFrameSeconds);
        }
}

ENGINE_REGISTER_COMPONENT(FalconScript);
