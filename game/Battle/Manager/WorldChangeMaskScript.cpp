#include "Battle/Manager/WorldChangeMaskScript.h"

#include "Battle/CoreDataSeam.h"
#include "Battle/Manager/BattleManager.h"
#include "engine/core/Fields.h"
#include "engine/core/Registry.h"

void WorldChangeMaskScript::Fields(engine::FieldVisitor& v) {
    v("mask", mask);
    v("border", border);
    v("sprites", sprites);
    v("borderSprites", borderSprites);
}

void WorldChangeMaskScript::Init(BattleManager* battleManager, engine::Color maskColor, bool staticPos, bool hidden) {
    BATTLE_MANAGER = battleManager;
    StaticPos = staticPos;
    borderColor = maskColor;
    originColor = borderColor;
    if (!StaticPos) engine::StartRoutine(this, frameAnimation());
    if (hidden) {
        if (mask) mask->SetActive(false);
        if (border) border->SetActive(false);
    }
}

engine::Routine WorldChangeMaskScript::frameAnimation() {
    size_t f = 0;
    while (isRunning) {
        if (!sprites.empty()) {
            currentMaskSprite = sprites[f];
            if (f < borderSprites.size()) currentBorderSprite = borderSprites[f];
            if (++f >= sprites.size()) f = 0;
        }
        co_await engine::Seconds(0.08);
    }
}

void WorldChangeMaskScript::MoveMaskX(float x, float /*seconds*/) {
    engine::Vector3 p = transform()->position();
    p.x = x;
    transform()->setPosition(p);
}

void WorldChangeMaskScript::MoveToStartGrid(int gridIndex) {
    TargetGridIndex = CurrentGridIndex = gridIndex;
    if (BATTLE_MANAGER) MoveMaskX(BATTLE_MANAGER->GetGrid(gridIndex).GridCenterPos.x, 3);
}

void WorldChangeMaskScript::MoveForward(int step) {
    if (StaticPos) return;
    TargetGridIndex -= step;
    // A running walk goes on to the new target.
    if (isMoving) return;
    if (CurrentGridIndex <= TargetGridIndex) return;
    isMoving = true;
    engine::StartRoutine(this, walk());
}

engine::Routine WorldChangeMaskScript::walk() {
    while (CurrentGridIndex > TargetGridIndex) {
        if (BATTLE_MANAGER) MoveMaskX(BATTLE_MANAGER->GetGrid(CurrentGridIndex - 1).GridCenterPos.x, 0.25f);
        co_await engine::Seconds(0.25);
        CurrentGridIndex -= 1;
    }
    isMoving = false;
}

void WorldChangeMaskScript::HitBack(int range) {
    if (StaticPos) return;
    TargetGridIndex = CurrentGridIndex = CurrentGridIndex + range;
    if (CurrentGridIndex >= Global::Param_MaskStartGridNum)
        TargetGridIndex = CurrentGridIndex = Global::Param_MaskStartGridNum;
    if (BATTLE_MANAGER) {
        engine::Vector3 p = transform()->position();
        transform()->setPosition({BATTLE_MANAGER->GetGrid(CurrentGridIndex - 1).GridCenterPos.x, p.y, 0});
    }
    if (hitBacking) return;
    hitBacking = true;
    borderColor = engine::Color::White();
    engine::StartRoutine(this, flash());
}

// White back to the border's colour: 0.2 s of white, then 0.3 s of fade (the fade lands with tweens).
engine::Routine WorldChangeMaskScript::flash() {
    co_await engine::Seconds(0.5);
    borderColor = originColor;
    hitBacking = false;
}

ENGINE_REGISTER_COMPONENT(WorldChangeMaskScript);
