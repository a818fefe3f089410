/*
 * Plays a falling blade and deals its damage when it lands. Run starts fall, which places the
 * blade on Target, starts the sprite animation beside itself and, half a second later, opens an
 * area whose callback is hit. The stack given through setStack picks the sprite sequence and is
 * also the damage of one cut, so it has to be set before Run. The number of cuts is settled in
 * fall just before the area opens, and hit reads it for whichever life is reached.
 */
#include "Effect/StatusBuffEffects.h"

#include "Buff/StatusBuffs.h"
#include "Common/CodeNames.h"
#include "Core/GameObjectAudioHelper.h"
#include "Model/Battle/BattleServices.h"
#include "Model/Item/BulletBase.h"
#include "Model/Life/ILife.h"
#include "engine/audio/Audio.h"
#include "engine/core/Fields.h"
#include "engine/core/Registry.h"
#include "engine/render/Renderer.h"

void DemonBladeEffectScript::OnInit() {
    if (render) render->gameObject()->SetActive(false);
}

void DemonBladeEffectScript::setStack(int newStack, DemonBladeBuffScript* buff) {
    stack = newStack;
    buffSource = buff;
}

// The incoming delay is ignored: the fall starts at once, and the caller gets a fixed 1.5 s back.
float DemonBladeEffectScript::Run(float) {
    engine::StartRoutine(this, fall());
    return 1.5f;
}

const std::vector<std::string>& DemonBladeEffectScript::Sequence() const {
    // With the default limits, 99 picks the small set, 100 to 499 the middle one, and 500 or more
    // the large one.
    if (stack >= mLimit) return lSprite;
    if (stack < sLimit) return sSprite;
    return mSprite;
}

engine::Routine DemonBladeEffectScript::fall() {
    transform()->setLocalScale({1, 1, 1});
    if (Target) transform()->setPosition(Target->GroundPos());
    engine::StartRoutine(this, play(Sequence()));
    // The animation runs on during this wait. At 0.08 s a frame, index 5 and its second sound come
    // at about 0.4 s, just ahead of the damage.
    co_await engine::Seconds(0.5f);
    // Counting restarts from the blade's own cut, so a value loaded through Fields does not add to
    // it.
    times = 1;
    // Every demon gem in the pool adds one more cut.
    if (BATTLE_MANAGER)
        for (const auto& b : BATTLE_MANAGER->BulletPool())
            if (b && b->WaitRemove == BulletRemoveType::None && IsOfClass(b.get(), CodeName("DemonGemBulletScript")))
                ++times;
    const engine::Vector3 at = transform()->position();
    RegisterColl([this](ILife* life) { hit(life); }, {at.x, 0}, RangeEnum::Super);
    engine::Destroy(gameObject(), 3.f);
}

// The frames are taken by value because the routine outlives the call that started it and must own
// what it reads between waits.
engine::Routine DemonBladeEffectScript::play(std::vector<std::string> frames) {
    if (render) render->gameObject()->SetActive(true);
    GameObjectAudioHelper::PlayClipOneShot(this, clip1);
    for (size_t i = 0; i < frames.size(); ++i) {
        if (render) render->sprite = frames[i];
        if (i == 5) GameObjectAudioHelper::PlayClipOneShot(this, clip2);
        co_await engine::Seconds(0.08f);
    }
    if (render) render->gameObject()->SetActive(false);
}

void DemonBladeEffectScript::hit(ILife* life) {
    if (!life || !BATTLE_MANAGER) return;
    // A fresh model is built for each cut, so changes made to one hit do not carry into the next.
    // With stack 120 and two gems, times is 3 and the life is sent three hits of 120.
    for (int i = 0; i < times; ++i) {
        auto attack = std::make_shared<AttackModel>();
        attack->AttackSource = gameObject();
        attack->AttackType = ElementTypeEnum::Dark;
        attack->BuffSource = buffSource.get();
        attack->EffectSource = this;
        attack->HitBack = HitBackEnum::None;
        attack->Damage = stack;
        BATTLE_MANAGER->HitLife(life, attack, nullptr);
    }
}

void DemonBladeEffectScript::Fields(engine::FieldVisitor& v) {
    v("times", times);
    v("sLimit", sLimit);
    v("mLimit", mLimit);
    v("render", render);
    v("sSprite", sSprite);
    v("mSprite", mSprite);
    v("lSprite", lSprite);
    v("clip1", clip1);
    v("clip2", clip2);
}

ENGINE_REGISTER_COMPONENT(DemonBladeEffectScript);
ENGINE_REGISTER_COMPONENT(HellMarkerSealEffectScript);
