#include "Effect/BulletEffects.h"

#include "Buff/StatusBuffs.h"
#include "Common/FromTemplate.h"
#include "Common/TransformHelper.h"
#include "Core/GameObjectAudioHelper.h"
#include "Enchant/Enchants.h"
#include "Model/Battle/BattleServices.h"
#include "Model/Buff/BuffBase.h"
#include "Model/Enchant/EnchantBase.h"
#include "Model/Item/BulletBase.h"
#include "Model/Life/EnemyBase.h"
#include "Model/Life/PlayerBase.h"
#include "engine/audio/Audio.h"
#include "engine/core/Fields.h"
#include "engine/core/Registry.h"
#include "engine/render/Animator.h"
#include "engine/services/Random.h"
#include "engine/tween/Tween.h"

using Range = RangeEnum;

namespace {
EnchantBase* FirstImpact(BulletBase* bullet) {
    BulletBase* holder = bullet ? bullet->RunStateHolder() : nullptr;
    if (!holder) return nullptr;
    for (const auto& e : holder->Enchants)
        if (auto* impact = dynamic_cast<ImpactEnchantScript*>(e.get())) return impact;
    return nullptr;
}
}  // namespace

// ---- the family's shared part ------------------------------------------------------------------------

void BulletEffect::Fields(engine::FieldVisitor& v) {
    v("boomAnim", boomAnim);
    v("clip", clip);
}

void BulletEffect::showBoom(bool show) {
    if (!boomAnim) return;
    boomAnim->gameObject()->SetActive(show);
    boomAnim->SetEnabled(show);
}

void BulletEffect::playSound(engine::AudioClip* sound, float volume) {
    if (sound) GameObjectAudioHelper::PlayClipOneShot(this, sound, volume);
}

AttackModelPtr BulletEffect::NewAttack(ElementTypeEnum element, int damage) {
    auto attack = std::make_shared<AttackModel>();
    attack->AttackSource = gameObject();
    attack->AttackType = element;
    attack->BulletSource = BulletSource;
    attack->EffectSource = this;
    attack->RemainsSource = RemainsSource;  // a relic's effect names the relic on its hits
    attack->Damage = damage;
    attack->HitBack = HitBackEnum::None;
    return attack;
}

void BulletEffect::Deal(ILife* life, AttackModelPtr attack) {
    if (!life || !BATTLE_MANAGER) return;
    if (BulletSource) BulletSource->EnchantOnHit(attack, Target.get(), nullptr, false);
    BATTLE_MANAGER->HitLife(life, attack, nullptr);
}

engine::Vector3 BulletEffect::TargetGround() const {
    return Target ? Target->GroundPos() : engine::Vector3{transform()->position().x, 0, 0};
}

engine::Random& BulletEffect::Stream() { return BattleServices::GameStreamOf(BATTLE_MANAGER.get()); }

float BulletEffect::Jitter(float range) { return Stream().Range(-range, range); }

void BulletEffect::OwnTrigger(std::function<void(ILife*)> onEnter, float radius) {
    const engine::Vector3 at = transform()->position();
    engine::Ref<BulletEffect> self(this);
    RegisterColl(
        [self, onEnter = std::move(onEnter)](ILife* life) {
            if (self && life) onEnter(life);
        },
        engine::Vector2{at.x, 0}, radius);
}

void BulletEffect::AreaHere(std::function<void(ILife*)> onEnter, Range range) {
    const engine::Vector3 at = transform()->position();
    engine::Ref<BulletEffect> self(this);
    RegisterColl(
        [self, onEnter = std::move(onEnter)](ILife* life) {
            if (self && life) onEnter(life);
        },
        engine::Vector2{at.x, 0}, range);
}

engine::Routine BulletEffect::AreaRun(float delay, float jitter, float hitTime, engine::AudioClip* sound, Range range,
                                      std::function<void(ILife*)> onEnter) {
    co_await engine::Seconds(delay);
    transform()->setLocalScale({1, 1, 1});
    transform()->setPosition({TargetGround().x + (jitter > 0 ? Jitter(jitter) : 0.f), 0, 0});
    showBoom(true);
    co_await engine::Seconds(hitTime);
    playSound(sound);
    AreaHere(std::move(onEnter), range);
    engine::Destroy(gameObject(), 3.f);
}

// ---- dark ---------------------------------------------------------------------------------------------

void DemonSpikeEffectScript::Fields(engine::FieldVisitor& v) {
    BulletEffect::Fields(v);
    v("dmg", dmg);
    v("buffNum", buffNum);
    v("buff", buff);
}

float DemonSpikeEffectScript::Run(float) {
    engine::StartRoutine(this, run());
    return 0.5f;
}

engine::Routine DemonSpikeEffectScript::run() {
    transform()->setLocalScale({1, 1, 1});
    transform()->setPosition(TargetGround());
    showBoom(true);
    playClip();
    co_await engine::Seconds(0.5f);
    // Every life hit feeds the player's demon blade once.
    AreaHere(
        [this](ILife* life) {
            Strike(life, ElementTypeEnum::Dark, dmg);
            if (BATTLE_MANAGER)
                BATTLE_MANAGER->AddBuff(BATTLE_MANAGER->CurrentPlayer(), BuffOr(buff, CodeName("DemonBlade")), buffNum);
        },
        Range::Middle);
    engine::Destroy(gameObject(), 3.f);
}

void ShadowBoltEffectScript::Fields(engine::FieldVisitor& v) {
    BulletEffect::Fields(v);
    v("dmg", dmg);
    v("buffNum", buffNum);
    v("ball", ball);
    v("buff", buff);
}

float ShadowBoltEffectScript::Run(float delay) {
    engine::StartRoutine(this, run(delay));
    return 0.5f;
}

engine::Routine ShadowBoltEffectScript::run(float delay) {
    co_await engine::Seconds(delay);
    transform()->setLocalScale({1, 1, 1});
    // From above the player down to where the target stood when the bolt left.
    if (PlayerBase* player = BATTLE_MANAGER ? BATTLE_MANAGER->CurrentPlayer() : nullptr) {
        engine::Vector3 from = player->CenterPos();
        from.x += Stream().Range(-0.3f, 0.3f);
        from.y += Stream().Range(0.5f, 1.25f);
        transform()->setPosition(from);
    }
    engine::Vector3 to = Target ? Target->transform()->position() : transform()->position();
    to.x += Jitter(0.1f);
    to.y += Jitter(0.1f);
    TransformHelper::Aim(transform(), to);
    engine::Tween::Move(this, to, 0.5f).SetEase(engine::Ease::InQuad);
    co_await engine::Seconds(0.5f);
    if (ball) ball->SetActive(false);
    showBoom(true);
    co_await engine::Seconds(0.1f);
    playClip();
    AreaHere(
        [this](ILife* life) {
            Strike(life, ElementTypeEnum::Dark, dmg);
            if (BATTLE_MANAGER) BATTLE_MANAGER->AddBuff(life, BuffOr(buff, CodeName("Weak")), buffNum);
        },
        Range::Small);
    engine::Destroy(gameObject(), 3.f);
}

// ---- ice ----------------------------------------------------------------------------------------------

void IceCrystalEffectNewScript::Fields(engine::FieldVisitor& v) {
    BulletEffect::Fields(v);
    v("collRadius", collRadius);
}

float IceCrystalEffectNewScript::Run(float delay) {
    engine::StartRoutine(this, run(delay));
    return delay + 2.f;
}

engine::Routine IceCrystalEffectNewScript::run(float delay) {
    co_await engine::Seconds(delay);
    transform()->setLocalScale({1, 1, 1});
    transform()->setPosition(TargetGround());
    showBoom(true);
    co_await engine::Seconds(0.32f);
    OwnTrigger(
        [this](ILife* life) {
            if (auto* enemy = dynamic_cast<EnemyBase*>(life); enemy && hitAction) hitAction(enemy, this);
        },
        collRadius);
    co_await engine::Seconds(0.2f);
    engine::Destroy(gameObject(), 2.f);
}

// ---- light --------------------------------------------------------------------------------------------

void MeteDebrisEffectScript::Fields(engine::FieldVisitor& v) {
    BulletEffect::Fields(v);
    v("lightDmg", lightDmg);
}

float MeteDebrisEffectScript::Run(float delay) {
    engine::StartRoutine(this, run(delay + Stream().Range(0.f, 0.2f)));
    return 0.5f;
}

engine::Routine MeteDebrisEffectScript::run(float delay) {
    co_await engine::Seconds(delay);
    transform()->setLocalScale({1, 1, 1});
    transform()->setPosition({TargetGround().x + Jitter(0.2f), 0, 0});
    showBoom(true);
    playClip();
    co_await engine::Seconds(0.1f);
    AreaHere([this](ILife* life) { Strike(life, ElementTypeEnum::Light, lightDmg); }, Range::Small);
    engine::Destroy(gameObject(), 3.f);
}

// ---- mud ----------------------------------------------------------------------------------------------

void RollingStoneEffectScript::Fields(engine::FieldVisitor& v) {
    BulletEffect::Fields(v);
    v("mudDMg", mudDMg);
}

float RollingStoneEffectScript::Run(float delay) {
    engine::StartRoutine(this, run(delay));
    return delay + 1.5f;
}

engine::Routine RollingStoneEffectScript::run(float delay) {
    co_await engine::Seconds(delay);
    transform()->setLocalScale({1, 1, 1});
    transform()->setPosition({TargetGround().x, 0, 0});
    showBoom(true);
    playClip();
    co_await engine::Seconds(1.f);
    AreaHere([this](ILife* life) { Strike(life, ElementTypeEnum::Mud, mudDMg); }, Range::Middle);
    engine::Destroy(gameObject(), 3.f);
}

void StoneHammerEffectScript::Fields(engine::FieldVisitor& v) {
    BulletEffect::Fields(v);
    v("mudDMg", mudDMg);
}

float StoneHammerEffectScript::Run(float delay) {
    engine::StartRoutine(this, run(delay));
    return 0.5f;
}

engine::Routine StoneHammerEffectScript::run(float delay) {
    co_await engine::Seconds(delay);
    transform()->setLocalScale({1, 1, 1});
    transform()->setPosition(Target ? Target->CenterPos() : transform()->position());
    showBoom(true);
    co_await engine::Seconds(0.1f);
    AreaHere([this](ILife* life) { Strike(life, ElementTypeEnum::Mud, mudDMg); }, Range::Small);
    engine::Destroy(gameObject(), 3.f);
}

// ---- thunder ------------------------------------------------------------------------------------------

void FlashBallEffectScript::Fields(engine::FieldVisitor& v) {
    BulletEffect::Fields(v);
    v("stack", stack);
    v("buff", buff);
}

float FlashBallEffectScript::Run(float) {
    engine::StartRoutine(this, run());
    return 0.5f;
}

engine::Routine FlashBallEffectScript::run() {
    transform()->setLocalScale({1, 1, 1});
    transform()->setPosition({TargetGround().x + Jitter(0.2f), 0, 0});
    showBoom(true);
    co_await engine::Seconds(0.1f);
    playClip();
    // Every life in the circle is electrified; only enemies are pushed.
    AreaHere(
        [this](ILife* life) {
            if (BATTLE_MANAGER) BATTLE_MANAGER->AddBuff(life, BuffOr(buff, CodeName("Elec")), stack);
            if (auto* enemy = dynamic_cast<EnemyBase*>(life)) enemy->DirectHitBack(2, 0.5f);
        },
        Range::Big);
    engine::Destroy(gameObject(), 3.f);
}

// ---- wind ---------------------------------------------------------------------------------------------

void IronHammerEffectScript::Fields(engine::FieldVisitor& v) {
    BulletEffect::Fields(v);
    v("fireDmg", fireDmg);
    v("collRadius", collRadius);
}

float IronHammerEffectScript::Run(float delay) {
    engine::StartRoutine(this, run(delay));
    return 0.5f;
}

engine::Routine IronHammerEffectScript::run(float delay) {
    // Read before the delay: the enchants of the bullet as it hit.
    if (EnchantBase* impact = FirstImpact(BulletSource.get())) hitExtra = impact->StackNum;
    co_await engine::Seconds(delay);
    transform()->setPosition({TargetGround().x, 0, 0});
    showBoom(true);
    co_await engine::Seconds(0.1f);
    OwnTrigger(
        [this](ILife* life) {
            if (auto* enemy = dynamic_cast<EnemyBase*>(life)) enemy->DirectHitBack(hitExtra + 1, 0.5f);
        },
        collRadius);
    co_await engine::Seconds(0.2f);
    engine::Destroy(gameObject(), 2.f);
}

void KukriEffectScript::Fields(engine::FieldVisitor& v) {
    BulletEffect::Fields(v);
    v("stack", stack);
    v("collRadius", collRadius);
    v("buff", buff);
}

float KukriEffectScript::Run(float delay) {
    engine::StartRoutine(this, run(delay));
    return 0.5f;
}

engine::Routine KukriEffectScript::run(float delay) {
    co_await engine::Seconds(delay);
    transform()->setPosition({TargetGround().x, 0, 0});
    showBoom(true);
    playClip(0.8f);
    co_await engine::Seconds(0.1f);
    OwnTrigger(
        [this](ILife* life) {
            if (auto* enemy = dynamic_cast<EnemyBase*>(life); enemy && BATTLE_MANAGER)
                BATTLE_MANAGER->AddBuff(enemy, BuffOr(buff, CodeName("Cut")), stack);
        },
        collRadius);
    co_await engine::Seconds(0.2f);
    engine::Destroy(gameObject(), 2.f);
}

ENGINE_REGISTER_COMPONENT(DemonSpikeEffectScript);
ENGINE_REGISTER_COMPONENT(ShadowBoltEffectScript);
ENGINE_REGISTER_COMPONENT(IceCrystalEffectNewScript);
ENGINE_REGISTER_COMPONENT(MeteDebrisEffectScript);
ENGINE_REGISTER_COMPONENT(RollingStoneEffectScript);
ENGINE_REGISTER_COMPONENT(StoneHammerEffectScript);
ENGINE_REGISTER_COMPONENT(FlashBallEffectScript);
ENGINE_REGISTER_COMPONENT(IronHammerEffectScript);
ENGINE_REGISTER_COMPONENT(KukriEffectScript);
