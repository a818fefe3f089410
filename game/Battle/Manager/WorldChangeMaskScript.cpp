/*
 * Moves a coloured boundary along the lane's cells and plays its sprite frames. Walking forward
 * lowers the cell index one cell at a time until CurrentGridIndex meets TargetGridIndex, while a
 * hit raises both at once. isMoving keeps a single walk running, and hitBacking a single flash.
 * Init must come before the moves, because cell positions are read from the battle it stores.
 */
#include "Battle/Manager/WorldChangeMaskScript.h"

#include "Battle/CoreDataSeam.h"
#include "Battle/Manager/BattleManager.h"
#include "engine/core/Fields.h"
#include "engine/core/Registry.h"
#include "engine/tween/Tween.h"

void WorldChangeMaskScript::Fields(engine::FieldVisitor& v) {
    v("mask", mask);
    v("border", border);
    v("sprites", sprites);
    v("borderSprites", borderSprites);
}

void WorldChangeMaskScript::Init(BattleManager* battleManager, engine::Color maskColor, bool staticPos, bool hidden) {
    BATTLE_MANAGER = battleManager;
    StaticPos = staticPos;
    originColor = maskColor;
    if (border) {
        border->color = maskColor;
        originColor = border->color;
    }
    if (!StaticPos) engine::StartRoutine(this, frameAnimation());
    if (hidden) {
        if (mask) mask->gameObject()->SetActive(false);
        if (border) border->gameObject()->SetActive(false);
    }
}

engine::Routine WorldChangeMaskScript::frameAnimation() {
    size_t f = 0;
    while (isRunning) {
        if (!sprites.empty()) {
            // The index wraps below, so it stays within sprites as long as that list does not
            // shrink while the loop runs.
            if (mask) mask->sprite = sprites[f];
            // A template with fewer border frames than mask frames keeps its last border frame.
            if (border && f < borderSprites.size()) border->sprite = borderSprites[f];
            if (++f >= sprites.size()) f = 0;
        }
        // The wait stands outside the check for frames: with an empty list the loop would
        // otherwise spin without ever giving control back.
        co_await engine::Seconds(0.08);
    }
}

float WorldChangeMaskScript::CellX(int gridIndex) const {
    // Without a battle the current x is returned, so a move leads nowhere.
    return BATTLE_MANAGER ? BATTLE_MANAGER->GetGrid(gridIndex).GridCenterPos.x : transform()->position().x;
}

void WorldChangeMaskScript::MoveToStartGrid(int gridIndex) {
    // Both indices take the new cell at once, though the slide there lasts 3 seconds, so no walk
    // is left pending.
    TargetGridIndex = CurrentGridIndex = gridIndex;
    engine::Tween::MoveX(this, CellX(gridIndex), 3).SetEase(engine::Ease::OutCubic);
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
    // The target is read again on each pass: from cell 10 with target 8, a further MoveForward(1)
    // on the way makes it 7, and the same walk takes three steps instead of two.
    while (CurrentGridIndex > TargetGridIndex) {
        engine::Tween::MoveX(this, CellX(CurrentGridIndex - 1), 0.25f).SetEase(engine::Ease::Linear);
        co_await engine::Seconds(0.25);
        // The index follows the picture: it drops only after the quarter second that the step
        // takes.
        CurrentGridIndex -= 1;
    }
    isMoving = false;
}

void WorldChangeMaskScript::HitBack(int range) {
    if (StaticPos) return;
    TargetGridIndex = CurrentGridIndex = CurrentGridIndex + range;
    // A hit cannot push the boundary back past its start cell.
    if (CurrentGridIndex >= Global::Param_MaskStartGridNum)
        TargetGridIndex = CurrentGridIndex = Global::Param_MaskStartGridNum;
    engine::Vector3 p = transform()->position();
    transform()->setPosition({CellX(CurrentGridIndex - 1), p.y, 0});
    // A second hit during the flash still moves the boundary but does not restart the flash, which
    // lasts 0.5 seconds with its delay.
    if (hitBacking) return;
    hitBacking = true;
    engine::Ref<WorldChangeMaskScript> self(this);
    auto done = [self] {
        // The fade belongs to the border, not to this component, so the component is checked
        // before the flag is cleared.
        if (self) self->hitBacking = false;
    };
    if (border) {
        border->color = engine::Color::White();
        engine::Tween::Color(border.get(), originColor, 0.3f).From(engine::Color::White()).SetDelay(0.2f).OnComplete(done);
    } else {
        // No border to fade: the flash still takes its time.
        engine::Tween::Value(this, 0.f, 1.f, 0.3f, [](float) {}).SetDelay(0.2f).OnComplete(done);
    }
}

ENGINE_REGISTER_COMPONENT(WorldChangeMaskScript);
