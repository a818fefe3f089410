/*
 * Plays three short effects that move or change a picture with tweens and then destroy their own
 * object. The item flight and the spark call back on landing, while the burst reports to nobody.
 * Tween callbacks hold a Ref to the component and test it first, since the object may be gone
 * before they run. Random offsets come from a cosmetic stream, the battle's own when there is a
 * battle.
 */
#include "Battle/UI/ItemVisuals.h"

#include "Common/GameRandom.h"
#include "Model/Battle/BattleServices.h"
#include "Model/Item/UsableItemBase.h"
#include "Model/Life/PlayerBase.h"
#include "engine/core/Fields.h"
#include "engine/core/Registry.h"
#include "engine/render/Animator.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tween.h"

void ItemTransferScript::Fields(engine::FieldVisitor& v) { v("iconRender", iconRender); }

void ItemTransferScript::Init(engine::Vector3 sourcePos, engine::Vector3 targetPos,
                              std::function<void(UsableItemBase*)> finishAction, UsableItemBase* itemToShow) {
    FinishAction = std::move(finishAction);
    item = itemToShow;
    // A null item is allowed: the icon keeps its sprite, the flight still runs, and the finish
    // action is then called with null.
    if (iconRender && itemToShow) iconRender->sprite = itemToShow->Icon();
    transform()->setPosition(sourcePos);
    engine::Ref<ItemTransferScript> self(this);
    engine::Tween::Move(this, targetPos, 1).SetEase(engine::Ease::InCubic).OnComplete([self] {
        if (!self) return;
        // Called before the destruction below, while the component and its item reference are
        // still there to read.
        if (self->FinishAction) self->FinishAction(self->item.get());
        // Its work is done once it arrived.
        engine::Destroy(self->gameObject());
    });
}

void ItemExploEffectScript::Fields(engine::FieldVisitor& v) {
    v("iconRender", iconRender);
    v("anim", anim);
}

void ItemExploEffectScript::Init(BattleServices* battleManager, const std::string& sprite) {
    // Works without a battle as well, for then the global cosmetic stream is used and no player is
    // looked up.
    engine::Random& looks = battleManager ? battleManager->Streams.Cosmetic : GameRandom::Cosmetic();
    PlayerBase* player = battleManager ? battleManager->CurrentPlayer() : nullptr;
    // Without a player the effect stays around its own position, and the height of the head is not
    // added.
    engine::Vector3 at = player ? player->transform()->position() : transform()->position();
    if (player) at.y += player->GetTopY();
    at.x += looks.Range(-0.25f, 0.25f);
    at.y += looks.Range(-0.25f, 0.25f);
    transform()->setPosition(at);
    // Kept off until the icon has finished, so that the burst does not play under it.
    if (anim) anim->gameObject()->SetActive(false);
    if (iconRender) iconRender->sprite = sprite;
    engine::Ref<ItemExploEffectScript> self(this);
    engine::Tween::Value(this, 0.f, 1.f, 0.5f, [self](float value) {
        if (self && self->iconRender) self->iconRender->material.SetColor("_ColorRGBA_Color_1", {value, value, value, 1});
    }).OnComplete([self] {
        if (!self) return;
        if (self->iconRender) self->iconRender->gameObject()->SetActive(false);
        if (self->anim) {
            self->anim->gameObject()->SetActive(true);
            self->anim->SetEnabled(true);
        }
    });
    // Counted from Init and not from the end of the tween: 0.5 s for the icon leaves 1.5 s for the
    // burst.
    engine::Destroy(gameObject(), 2);
}

void RefreshEffectScript::Fields(engine::FieldVisitor& v) { v("light", light); }

// Takes the target before the source, the reverse of ItemTransferScript::Init. Both are plain
// vectors, so swapped arguments would still compile.
void RefreshEffectScript::Init(BattleServices* battleManager, engine::Vector3 targetPos, engine::Vector3 sourcePos,
                               std::function<void()> finish) {
    Finish = std::move(finish);
    engine::Random& looks = battleManager ? battleManager->Streams.Cosmetic : GameRandom::Cosmetic();
    transform()->setPosition(sourcePos);
    // The bend lies a fifth of the way along, then moves by up to 1.5 on each axis. From (0, 0) to
    // (10, 0) it starts as (2, 0) and ends with x between 0.5 and 3.5 and y between -1.5 and 1.5.
    engine::Vector3 bend = sourcePos + (targetPos - sourcePos) * 0.2f;
    bend.x += looks.Range(-1.5f, 1.5f);
    bend.y += looks.Range(-1.5f, 1.5f);
    engine::Ref<RefreshEffectScript> self(this);
    engine::Tween::MovePath(this, {sourcePos, sourcePos, bend, targetPos, targetPos}, 0.5f)
        .SetEase(engine::Ease::InQuart)
        .OnComplete([self] {
            if (!self) return;
            // The light drops from 2 to 0 in the first 0.1 s, and the fade of the whole tree waits
            // that long, so the flash is over before the rest disappears.
            if (self->light) engine::Tween::Value(self.get(), 2.f, 0.f, 0.1f, [self](float v) {
                if (self && self->light) self->light->intensity = v;
            });
            engine::Tween::AlphaTree(self->gameObject(), 0, 0.1f).SetDelay(0.1f);
            // Called at the moment of landing, not after the fades. The object stays for another
            // second so the fades, 0.2 s in all, can finish.
            if (self->Finish) self->Finish();
            engine::Destroy(self->gameObject(), 1);
        });
}

ENGINE_REGISTER_COMPONENT(RefreshEffectScript);
ENGINE_REGISTER_COMPONENT(WorldQuantTest);
ENGINE_REGISTER_COMPONENT(ItemTransferScript);
ENGINE_REGISTER_COMPONENT(ItemExploEffectScript);
