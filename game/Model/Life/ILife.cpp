/*
 * Sprite tinting, buff removal and the buff step that the lives share. Buffs is the central state:
 * the removal methods take entries off the list and tell the buff through RemoveSelf, while
 * RunBuffs lets the listed ones act. CurrentShader records which material the sprite shows, so the
 * tint methods know when a new one is needed.
 */
#include "Model/Life/ILife.h"

#include <algorithm>

#include "Common/Global.h"
#include "Model/Buff/BuffBase.h"
#include "engine/render/Renderer.h"

engine::Vector3 ILife::GroundPos() const {
    return {transform()->position().x, 0, 0};
}

engine::Vector3 ILife::CenterPos() {
    engine::Vector3 p = transform()->position();
    p.y += GetCenterY();
    return p;
}

void ILife::TintSprite(engine::Color c) {
    if (Render) {
        // The hit material is created only on entering the flash; a tint during a running flash
        // just recolours it.
        if (CurrentShader != LifeShaderEnum::HitFlash) {
            Render->material = engine::Material{};
            Render->material.name = "HitMaterial";
        }
        Render->material.SetColor("_ColorRGBA_Color_1", c);
    }
    CurrentShader = LifeShaderEnum::HitFlash;
}

void ILife::RestoreSprite() {
    if (Render) {
        Render->material.SetColor("_ColorRGBA_Color_1", Global::NormalColor);
        Render->material = engine::Material{};
        Render->material.name = DefualtMaterial;
    }
    CurrentShader = LifeShaderEnum::Default;
}

engine::Routine ILife::HitFlash() {
    TintSprite(Global::HitColor);
    co_await engine::Seconds(0.1f);
    RestoreSprite();
}

void ILife::BeforeHit(AttackModifyModelPtr& model, AttackModelPtr& attackModel) {
    OnLocalBeforeDamage.Raise(attackModel, model);
}

bool ILife::HasBuff(const BuffBase* buff) const {
    return buff && std::any_of(Buffs.begin(), Buffs.end(), [buff](const auto& b) { return b.get() == buff; });
}

void ILife::TakeOffBuff(const BuffBase* buff) {
    auto it = std::find_if(Buffs.begin(), Buffs.end(), [buff](const auto& b) { return b.get() == buff; });
    if (it != Buffs.end()) Buffs.erase(it);
}

// The buff leaves the list before RemoveSelf runs, so HasBuff already answers false for it by
// then.
void ILife::RemoveBuff(BuffBase* buff) {
    if (!HasBuff(buff)) return;
    TakeOffBuff(buff);
    buff->RemoveSelf();
}

int ILife::RemoveAllBuff() {
    int stacks = 0;
    // The loop walks a copy, so changes to Buffs during RemoveSelf cannot invalidate it. Stacks
    // are added up before that call.
    auto buffs = Buffs;
    for (auto& b : buffs) {
        if (!b) continue;
        stacks += b->Stack;
        b->RemoveSelf();
    }
    Buffs.clear();
    return stacks;
}

int ILife::RemoveAllBuffCountingBuffs() {
    int removed = 0;
    auto buffs = Buffs;
    for (auto& b : buffs) {
        if (!b) continue;
        ++removed;
        b->RemoveSelf();
    }
    Buffs.clear();
    return removed;
}

void ILife::RemoveBuffWithStack(BuffBase* buff, int stack) {
    if (!HasBuff(buff)) return;
    // A false answer means the buff stays listed.
    if (!buff->CheckAndRemoveStack(stack)) return;
    TakeOffBuff(buff);
    buff->RemoveSelf();
}

void ILife::ChangeHpMax(int change) {
    // The maximum never falls below 1. With HPMax 10 and HP 8, a change of -5 gives 5 and 5; a
    // change of +5 gives 15 and leaves HP at 8.
    HPMax = std::max(1, HPMax + change);
    if (HP > HPMax) HP = HPMax;
}

float ILife::RunBuffs(Step step) {
    float longest = 0;
    auto buffs = Buffs;  // a buff that acts may take itself or another off
    for (const auto& b : buffs) {
        if (!b || !b->CanOperate() || !b->CheckActive(step)) continue;
        // Delays overlap rather than add up: 0.3 and 0.5 give 0.5.
        longest = std::max(longest, b->Active(step));
    }
    return longest;
}
