// The enemy's set-up, damage, buffs and selection.
#include "Model/Life/EnemyBase.h"

#include <algorithm>

#include "Common/ContentPictures.h"
#include "Common/GameNumbers.h"
#include "Common/Global.h"
#include "Core/GameManager.h"
#include "Model/Battle/BattleServices.h"
#include "Model/Buff/BuffBase.h"
#include "Model/Effect/CommonCollEffectScript.h"
#include "Model/Effect/LifeFeedbackEffects.h"
#include "Model/Item/BulletBase.h"
#include "Model/Life/PlayerBase.h"
#include "Model/Life/StatusViews.h"
#include "engine/core/Fields.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Animator.h"
#include "engine/render/Renderer.h"
#include "engine/services/Random.h"
#include "engine/tween/Tween.h"

namespace {
// Draws that affect the fight and draws for looks come from separate streams, so height jitter or
// a sorting order does not shift the sequence of gameplay numbers. Without a battle both fall back
// to shared generators.
engine::Random& Game(BattleServices* battle) { return battle ? battle->Streams.Game : engine::Random::Game(); }
engine::Random& Cosmetic(BattleServices* battle) { return battle ? battle->Streams.Cosmetic : GameRandom::Cosmetic(); }
}  // namespace

std::string EnemyBase::Picture() const {
    // A template that names no picture shows the enemy family's picture of its key.
    const engine::SpriteRenderer* shown = Render ? Render.get() : GetComponentInChildren<engine::SpriteRenderer>(true);
    return PictureOr(shown ? shown->sprite : std::string(), PictureFamily::Enemy, LifeKey);
}

// Must run before SetData, which multiplies by the rates and action points set here, and before
// SetDefaultPos, which writes its sorting order to the renderer found here.
void EnemyBase::Init(BattleServices* battleManager) {
    gameObject()->layer = engine::Layers::NameToLayer("Life");
    BATTLE_MANAGER = battleManager;
    LifeInstanceKey = Game(battleManager).NewGuid();
    transform()->setLocalScale({1, 1, 1});
    gameObject()->tag = Global::Tag_Enemy;
    // Templates may leave the sprite and the trigger unnamed: the enemy's own are meant.
    if (!Render) Render = GetComponentInChildren<engine::SpriteRenderer>(true);
    if (!Render) Render = gameObject()->AddComponent<engine::SpriteRenderer>();
    // Picture reads Render, so this line has to follow the two that fill it.
    if (Render->sprite.empty()) Render->sprite = Picture();
    if (!coll) coll = GetComponent<engine::Collider2D>();

    int ap = 0;
    float hpRate = 1;
    int attackRange = 0;
    float damageRate = 1;
    LifeLevelEnum level = LifeLevelEnum::None;
    // The locals carry the defaults for whatever an InitData override leaves untouched: rate 1 for
    // hit points and damage, 0 for action points and range.
    InitData(ap, hpRate, attackRange, damageRate, level);

    ActionPoint = ap;
    MoveSpeed = basicMoveSpeed;
    // With the default basicActionPoint of 250, 300 points give a rate of 1.2 and 125 give 0.5.
    // Move multiplies the points by this rate again, so 300 points become 360 to spend.
    MoveRate = static_cast<float>(ap) / basicActionPoint;
    HPRate = hpRate;
    AttackRange = attackRange;
    DamageRate = damageRate;
    Level = level;

    // Balance overrides tune a kind without a build; the range one leaves the move rate as it was.
    const GameManager& gm = GameManager::Instance();
    // An override replaces the kind's own number and does not scale it; an empty optional leaves
    // that number alone.
    if (auto v = gm.CoordinateEnemyHp(LifeKey)) HPRate = *v;
    if (auto v = gm.CoordinateEnemyAttack(LifeKey)) DamageRate = *v;
    if (auto v = gm.CoordinateEnemyRange(LifeKey)) ActionPoint = *v;
    if (auto v = gm.CoordinateEnemyAttackRange(LifeKey)) AttackRange = *v;

    // A duration of 0 hides the sprites at once; showSequence fades them in later and also turns
    // the animator back on.
    FadeRenderers(0, 0);
    // Select puts a border material in place of this one and needs the name to restore it.
    DefualtMaterial = Render ? Render->material.name : std::string();
    CurrentShader = LifeShaderEnum::Default;
    if (anim) anim->SetEnabled(false);
    AttackTarget = battleManager ? static_cast<ILife*>(battleManager->CurrentPlayer()) : nullptr;

    Status = EnemyStatusScript::Create(this);
    // The subclass hook comes last, so it finds the numbers, target and status view already in
    // place.
    OnInit();
}

// Scales the wave's numbers by the rates from Init: 200 hit points at HPRate 1.5 become 300.
// Damage is raised to at least 1, and an apRate of 0 or less leaves the action points as they are.
// MoveRate keeps its value from Init.
void EnemyBase::SetData(int hpMax, int damage, float apRate) {
    HPMax = GameNumbers::ToInt(HPRate * static_cast<float>(hpMax));
    HP = std::max(0, HPMax);
    Damage = std::max(1, GameNumbers::ToInt(DamageRate * static_cast<float>(damage)));
    if (apRate > 0) ActionPoint = GameNumbers::ToInt(static_cast<float>(ActionPoint) * apRate);
    if (Status) Status->InitHp(HPMax, HP, Shield);
}

void EnemyBase::SetDefaultPos(const MapGridModel& grid) {
    CurrentGrid = grid;
    // The size picks a band of sorting orders, with smaller enemies in higher bands. A random
    // offset inside the band separates enemies of one size, and the bands do not overlap: Middle
    // ends at 5000 at the latest, Small starts at 5001.
    int base = 0;
    switch (LifeSize) {
        case LifeSizeEnum::Small: base = 5001; break;
        case LifeSizeEnum::Middle: base = 4001; break;
        case LifeSizeEnum::Large: base = 3001; break;
        case LifeSizeEnum::VeryLarge: base = 2001; break;
        case LifeSizeEnum::SuperLarge: base = 1001; break;
    }
    // A size outside the five cases puts the enemy at the origin without a sorting order, though
    // its cell has already been stored.
    if (base == 0) {
        transform()->setPosition({0, 0, 0});
        return;
    }
    engine::Vector2 p = grid.GetPlacablePos();
    transform()->setPosition({p.x, p.y, 0});
    const int order = Cosmetic(BATTLE_MANAGER.get()).Range(base, base + 999);
    if (Render) Render->sortingOrder = order;
    // Kept so that Select can return the sprite to its place after raising it.
    LayerSorting = order;
}

// Returns 1 at once whatever the delay; the sequence itself goes on in a routine for delay plus
// 0.38 seconds.
float EnemyBase::Show(float delay) {
    engine::StartRoutine(this, showSequence(delay));
    return 1;
}

engine::Routine EnemyBase::showSequence(float delay) {
    co_await engine::Seconds(delay);
    BornEffectScript::Create()->Init(transform()->position().x, transform()->position().y, LifeWidth);
    co_await engine::Seconds(0.33);
    if (Status) Status->Show();
    FadeRenderers(1, 0.05f);
    co_await engine::Seconds(0.05);
    if (anim) anim->SetEnabled(true);
    // The idle pose starts last, when the fade is over and the animator runs.
    ChangeLifeStatus(LifeActionEnum::Idle);
}

void EnemyBase::FadeRenderers(float to, float seconds) {
    for (auto* r : gameObject()->GetComponentsInChildren<engine::SpriteRenderer>(true)) {
        // Zero seconds writes the alpha directly, so the change is visible to the next statement
        // and no tween is left running.
        if (seconds <= 0) {
            r->SetAlpha(to);
        } else {
            engine::Tween::Alpha(r, to, seconds);
        }
    }
}

void EnemyBase::ChangeLifeStatus(LifeActionEnum action) {
    // The pose is stored before the hook runs, because a frame loop lasts while CurrentAction
    // equals its pose and would otherwise compare with the old one.
    CurrentAction = action;
    OnChangeLifeStatus(action);
}

float EnemyBase::GetTopY() {
    static constexpr float tops[] = {0.2f, 0.2f, 0.2f, 1.0f, 1.3f};
    // Size values count from 1 here; values outside 1 to 5 use the nearest end of the table. Value
    // 4 reads 1.0 and returns about 0.92 to 1.08. The jitter is drawn anew on each call, so a
    // caller that needs a steady height must keep the result.
    const int i = std::clamp(static_cast<int>(LifeSize) - 1, 0, 4);
    return tops[i] + Cosmetic(BATTLE_MANAGER.get()).Range(-0.08f, 0.08f);
}

float EnemyBase::GetCenterY() {
    static constexpr float centres[] = {-0.5f, -0.5f, -0.5f, -0.3f, -0.2f};
    const int i = std::clamp(static_cast<int>(LifeSize) - 1, 0, 4);
    return centres[i] + Cosmetic(BATTLE_MANAGER.get()).Range(-0.02f, 0.08f);
}

engine::Vector3 EnemyBase::HeadPos() {
    engine::Vector3 p = transform()->position();
    p.y += GetTopY();
    return p;
}

void EnemyBase::RefreshStatus() {
    if (Status) Status->SetHp(HPMax, HP, Shield);
}

// With 90 of 100 hit points and a gain of 25, HP stops at 100 and the battle is notified of 10,
// the amount really gained. The effect gets the requested num instead. A negative gain from the
// battle's modifier counts as 0.
void EnemyBase::Heal(int num, bool playDefaultEffect) {
    const int before = HP;
    const int gain = BATTLE_MANAGER ? BATTLE_MANAGER->LifeHpModify(this, HP, num) : num;
    SetHP(HP + std::max(0, gain));
    if (HP > HPMax) HP = HPMax;
    if (playDefaultEffect) HealEffectScript::Create()->Init(BATTLE_MANAGER.get(), this, num);
    if (BATTLE_MANAGER) BATTLE_MANAGER->LifeHealNotify(this, HP - before);
    RefreshStatus();
}

void EnemyBase::AddShield(int num) {
    const int gain = BATTLE_MANAGER ? BATTLE_MANAGER->LifeShieldModify(this, Shield, num) : num;
    // The gain may be negative and take shield away, but the shield stops at 0: 5 with a gain of
    // -8 gives 0.
    Shield = std::max(0, Shield + gain);
    RefreshStatus();
}

void EnemyBase::ChangeHpMax(int change) {
    ILife::ChangeHpMax(change);
    RefreshStatus();
}

bool EnemyBase::CheckInWorldMask() const {
    const std::optional<int> mask = BATTLE_MANAGER ? BATTLE_MANAGER->WorldMaskTargetGrid() : std::nullopt;
    // The mask's own cell counts as covered: with a mask at 10, cell 10 is inside and cell 9 is
    // not. Without a battle or a mask the answer is false.
    return mask && CurrentGrid.GridIndex >= *mask;
}

void EnemyBase::BeforeHit(AttackModifyModelPtr& model, AttackModelPtr& attackModel) {
    OnLocalBeforeDamage.Raise(attackModel, model);
}

// Critical rate first, then shield, then hit points. Damage 10 at critical rate 1.5 is 15; a
// shield of 4 leaves 11, and an enemy with 8 hit points loses 8. TotalDamage is then 12, as the 3
// left over are not counted.
AttackResultModelPtr EnemyBase::OnDirectDamage(AttackModelPtr attackModel) {
    auto result = std::make_shared<AttackResultModel>();
    // A dead enemy returns an untouched result, so a late hit cannot run its death and drops a
    // second time.
    if (IsDead || !attackModel) return result;
    int damage = attackModel->Damage;
    if (attackModel->IsCirt) {
        result->IsCrit = true;
        damage = GameNumbers::ToInt(static_cast<float>(damage) * attackModel->CirtDamageRate);
    }
    damage = std::max(0, damage);
    int shieldTaken = 0;
    if (Shield >= 1) {
        shieldTaken = std::min(Shield, damage);
        Shield -= shieldTaken;
        damage -= shieldTaken;
    }
    const int loss = std::min(HP, damage);
    SetHP(HP - loss);
    result->TotalDamage = shieldTaken + loss;
    if (HP == 0) {
        result->IsDead = true;
        // The delay tells the caller how long the feedback lasts: 1 second from the base SetDead,
        // 0.5 from the base HitEffect.
        result->EffectFinishDelay = SetDead();
    } else {
        result->EffectFinishDelay = HitEffect(*attackModel, result->IsCrit);
    }
    result->AttackType = attackModel->AttackType;
    RefreshStatus();
    return result;
}

// The numeric value of HitBack is the push in cells, and ExtraHitBack alone is enough to cause
// one. The returned half second matches the time of the push.
float EnemyBase::HitEffect(const AttackModel& attackModel, bool isCrit) {
    if (attackModel.HitBack != HitBackEnum::None || attackModel.ExtraHitBack >= 1)
        HitBack(0.5f, static_cast<int>(attackModel.HitBack), attackModel.ExtraHitBack);
    if (attackModel.PlayDefaultWound) ShowHitEffect(attackModel, isCrit);
    engine::StartRoutine(this, HitFlash());
    return 0.5f;
}

void EnemyBase::ShowHitEffect(const AttackModel& attackModel, bool isCrit) {
    HitEffectScript::Show(transform()->position().x, attackModel, isCrit);
}

AttackModelPtr EnemyBase::GetAttackModel() {
    auto model = std::make_shared<AttackModel>();
    model->LifeSource = this;
    model->AttackSource = gameObject();
    model->AttackType = attackType;
    model->CirtDamageRate = 1;
    model->IsCirt = false;
    model->Damage = Damage;
    // Listeners get the pointer by reference and may change, replace or clear the model. A cleared
    // one is replaced by a default model, so callers do not receive null.
    OnLocalBeforeGetAttackModel.Raise(model);
    if (!model) model = std::make_shared<AttackModel>();
    return model;
}

void EnemyBase::RegisterColl(std::function<void(ILife*)> triggerAction, engine::Vector2 pos,
                             RangeEnum range) {
    CommonCollEffectScript::Register(std::move(triggerAction), pos, range);
}

// If a live buff with the same key is held, it takes the stacks and the new buff's object is
// destroyed, so the caller must not use buff afterwards. A held buff that waits for destruction is
// passed over and the new one is attached beside it. The buff itself is skipped too, or it would
// be destroyed as its own duplicate.
void EnemyBase::AddBuff(BuffBase* buff, int stack) {
    if (!buff) return;
    for (const auto& held : Buffs) {
        if (!held || held.get() == buff || held->WaitDestory || held->buffKey != buff->buffKey) continue;
        held->AddStack(stack);
        engine::Destroy(buff->gameObject());
        return;
    }
    buff->AttachToLife(this, stack);
    if (Status) Status->AddBuff(buff);
    Buffs.emplace_back(buff);
}

namespace {
// Finds the first match in the order of adding. Empty handles are skipped, and a buff that cannot
// operate counts as absent for the queries below, although AddBuff may still stack onto it.
template <class Pred>
BuffBase* FirstOperable(const std::vector<engine::Ref<BuffBase>>& buffs, Pred pred) {
    for (const auto& b : buffs)
        if (b && b->CanOperate() && pred(*b)) return b.get();
    return nullptr;
}
}  // namespace

bool EnemyBase::CheckBuff(const std::string& buffKey) const { return FindBuff(buffKey) != nullptr; }
int EnemyBase::CheckBuffStack(const std::string& buffKey) const {
    BuffBase* b = FindBuff(buffKey);
    return b ? b->Stack : 0;
}
BuffBase* EnemyBase::FindBuff(const std::string& buffKey) const {
    return FirstOperable(Buffs, [&](const BuffBase& b) { return b.buffKey == buffKey; });
}
bool EnemyBase::HasBuff() const { return FirstOperable(Buffs, [](const BuffBase&) { return true; }) != nullptr; }
bool EnemyBase::HasDebuff() const { return FirstOperable(Buffs, [](const BuffBase& b) { return b.isDebuff; }) != nullptr; }

void EnemyBase::Select(bool isSelect) {
    IsSelected = isSelect;
    if (isSelect) {
        if (Render && CurrentShader != LifeShaderEnum::Selected) {
            // A fresh material replaces the old one, so the outline values below must be set after
            // it. CurrentShader keeps a repeated selection from building it again.
            Render->material = engine::Material{};
            Render->material.name = "SpriteBorder";
            CurrentShader = LifeShaderEnum::Selected;
        }
        float thickness = 0.22f;
        // A single-frame enemy takes 2 whatever its size; the two largest sizes keep 0.22.
        if (isSingleFrame) thickness = 2;
        else if (LifeSize == LifeSizeEnum::Small) thickness = 0.41f;
        else if (LifeSize == LifeSizeEnum::Middle) thickness = 0.33f;
        else if (LifeSize == LifeSizeEnum::Large) thickness = 0.25f;
        if (Render) {
            Render->material.SetColor("_OutlineColor", engine::Color::White());
            Render->material.SetFloat("_OutlineThickness", thickness);
            // Above the highest order SetDefaultPos can give, which is 6000.
            Render->sortingOrder = 10000;
        }
        // Selecting an enemy twice would otherwise leave the first panel behind.
        if (EnemyInfo) engine::Destroy(EnemyInfo.get());
        if (engine::GameObject* prefab = Global::Pre_EnemyInfo())
            EnemyInfo = engine::Instantiate(prefab, engine::Vector3{transform()->position().x, 2.5f, 0});
        if (auto* info = EnemyInfo ? EnemyInfo->GetComponent<EenemyInfoScript>() : nullptr) info->Init(this);
    } else {
        // A panel with its script closes itself; one without is destroyed here. The handle is
        // cleared in both cases.
        if (auto* info = EnemyInfo ? EnemyInfo->GetComponent<EenemyInfoScript>() : nullptr) info->DestrySelf();
        else if (EnemyInfo) engine::Destroy(EnemyInfo.get());
        EnemyInfo.reset();
        if (CurrentShader != LifeShaderEnum::Default) {
            CurrentShader = LifeShaderEnum::Default;
            if (Render) {
                Render->material = engine::Material{};
                Render->material.name = DefualtMaterial;
            }
        }
        if (Render) Render->sortingOrder = LayerSorting;
    }
    if (Status) Status->Select(isSelect);
}

void EnemyBase::OnPointerMove(engine::PointerEventData&) {
    if (BATTLE_MANAGER) BATTLE_MANAGER->SelectEnemy(this);
}

void EnemyBase::OnPointerExit(engine::PointerEventData&) {
    if (BATTLE_MANAGER) BATTLE_MANAGER->UnSelectEnemy(this);
}

void EnemyBase::OnTriggerEnter2D(engine::Collider2D* other) {
    if (IsDead || !other || !BATTLE_MANAGER) return;
    BulletBase* bullet = other->GetComponent<BulletBase>();
    // A dead bullet never meets an enemy; a bullet aimed past this enemy lets it pass.
    if (!bullet || bullet->IsDead) return;
    // A start position of -1000 or less sets no limit. With a start at 3, an enemy at x 2.5 is
    // passed and one at 3 is hit.
    if (bullet->AttackStartXPos > -1000 && transform()->position().x < bullet->AttackStartXPos) return;
    BATTLE_MANAGER->BulletHitEnemy(this, bullet);
}

void EnemyBase::Log(const std::string& line) {
    // The latest lines only: a long battle must not grow the list for ever.
    if (LogLines.size() >= 16) LogLines.erase(LogLines.begin());
    LogLines.push_back(line);
    engine::Log::Info(line);
}

// Render and coll may stay unset here because Init looks for them; anim is not looked up, so its
// uses check for null.
void EnemyBase::Fields(engine::FieldVisitor& v) {
    v("lifeKey", LifeKey);
    v("attackType", attackType);
    v("lifeSize", LifeSize);
    v("lifeWidth", LifeWidth);
    v("isSingleFrame", isSingleFrame);
    v("render", Render);
    v("anim", anim);
    v("coll", coll);
    v("eventShowSprites", eventShowSprites);
    v("relativeSceneKey", relativeSceneKey);
}
