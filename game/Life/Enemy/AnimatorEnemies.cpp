// The strongest common fighters, whose look an animator on their template plays (red, flying red
// and shield beetles, the sword mushroom), and the stone tablet that never acts and rewards the
// player when broken.
#include <algorithm>

#include "Core/GameObjectAudioHelper.h"
#include "Life/Enemy/RowEnemy.h"
#include "Model/Battle/BattleServices.h"
#include "Model/Buff/BuffBase.h"
#include "Model/Life/StatusViews.h"
#include "engine/audio/Audio.h"
#include "engine/core/Fields.h"
#include "engine/core/Registry.h"
#include "engine/render/Animator.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tween.h"

namespace {
const ContentTable<EnemyKind> kAnimatorEnemies = {
    {"RedBeetle", {LifeLevelEnum::C}},     {"FlyRedBeetle", {LifeLevelEnum::C}}, {"ShieldBeetle", {LifeLevelEnum::C}},
    {"SwordMushroom", {LifeLevelEnum::C}}, {"EnemyTablet", {LifeLevelEnum::E, true}},
};
}  // namespace

// What the five share: the family's numbers, the name from the enemy texts, a turn only at EnemyRun.
class AnimatorEnemy : public RowEnemy<EnemyBase> {
public:
    std::string GetName() override { return Local::GetEnemyLocal(LifeKey, false); }

protected:
    const ContentTable<EnemyKind>& Kinds() const override { return kAnimatorEnemies; }
    bool OnCheckAction(Step step) override { return step == Step::EnemyRun; }
};

// A melee fighter whose animator takes "Run" (with its speed), "Attack" and "Idle".
class AnimatorFighter : public AnimatorEnemy {
public:
    // Optional: OnInit skips the self-buff when the template sets none.
    engine::Ref<BuffBase> buffPrefab;
    void Fields(engine::FieldVisitor& v) override {
        AnimatorEnemy::Fields(v);
        v("buffPrefab", buffPrefab);
    }

protected:
    virtual int SelfBuffCalls() const { return 0; }
    // Must match the float parameter of the kind's own animator; kinds whose animator calls it
    // "Speed" override this.
    virtual const char* SpeedParameter() const { return "RunSpeed"; }
    virtual ElementTypeEnum Element() const = 0;
    // Seconds from the start of the attack to the hit. Only the Attack of this class reads it, so
    // a kind with its own Attack sets its own wait.
    virtual float Windup() const { return 0.33f; }

    void OnInit() override {
        // The first call attaches the buff, the others raise its stack.
        if (BATTLE_MANAGER && buffPrefab)
            for (int i = 0; i < SelfBuffCalls(); ++i) BATTLE_MANAGER->AddBuff(this, buffPrefab.get(), 1);
    }
    // Every action other than Walk and Attack ends in "Idle", the None of a dying fighter
    // included.
    void OnChangeLifeStatus(LifeActionEnum action) override {
        if (!anim) return;
        if (action == LifeActionEnum::Walk) {
            anim->SetTrigger("Run");
            anim->SetFloat(SpeedParameter(), MoveRate);
        } else {
            anim->SetTrigger(action == LifeActionEnum::Attack ? "Attack" : "Idle");
        }
    }
    // Only the element is set here; the rest of the record stays as GetAttackModel gave it.
    AttackModelPtr Blow() {
        AttackModelPtr model = GetAttackModel();
        model->AttackType = Element();
        return model;
    }
    // finish is taken by value so that the coroutine keeps its own copy across the wait; a
    // reference could dangle by the time the hit lands. The lambda copies it again for the same
    // reason.
    engine::Routine Attack(std::function<void(float)> finish) override {
        ChangeLifeStatus(LifeActionEnum::Attack);
        co_await engine::Seconds(Windup());
        // Set before the hit, so handlers that run inside HitLife already find the fighter idle.
        CurrentAction = LifeActionEnum::Idle;
        if (!BATTLE_MANAGER) co_return;
        BATTLE_MANAGER->HitLife(AttackTarget.get(), Blow(), [finish](AttackResultModelPtr) {
            if (finish) finish(0.1f);
        });
    }
};

class RedBeetleScript : public AnimatorFighter {
protected:
    // Two calls: one attaches the buff, the second raises it once.
    int SelfBuffCalls() const override { return 2; }
    ElementTypeEnum Element() const override { return ElementTypeEnum::Fire; }
};

class FlyRedBeetleScript : public AnimatorFighter {
protected:
    int SelfBuffCalls() const override { return 3; }
    const char* SpeedParameter() const override { return "Speed"; }
    ElementTypeEnum Element() const override { return ElementTypeEnum::Fire; }
};

class ShieldBeetleScript : public AnimatorFighter {
protected:
    int SelfBuffCalls() const override { return 2; }
    ElementTypeEnum Element() const override { return ElementTypeEnum::Mud; }
};

// Four strikes of one shared record: what a handler changes in one hit carries into the next.
class SwordMushroomScript : public AnimatorFighter {
protected:
    const char* SpeedParameter() const override { return "Speed"; }
    ElementTypeEnum Element() const override { return ElementTypeEnum::Physical; }
    // Only the fourth hit carries a callback, so finish is not called while strikes are still to
    // come. The 0.5 second wait is this kind's own and ignores Windup().
    engine::Routine Attack(std::function<void(float)> finish) override {
        ChangeLifeStatus(LifeActionEnum::Attack);
        co_await engine::Seconds(0.5);
        CurrentAction = LifeActionEnum::Idle;
        if (!BATTLE_MANAGER) co_return;
        AttackModelPtr model = Blow();
        for (int i = 0; i < 3; ++i) BATTLE_MANAGER->HitLife(AttackTarget.get(), model, nullptr);
        BATTLE_MANAGER->HitLife(AttackTarget.get(), model, [finish](AttackResultModelPtr) {
            if (finish) finish(0.5f);
        });
    }
};

// Sits directly on AnimatorEnemy, so it has neither self-buff nor animator triggers. Its look is a
// sprite that OnInit makes transparent, Show fades in and SetDead fades out.
class EnemyTabletScript : public AnimatorEnemy {
public:
    std::vector<std::string> showSprites;
    engine::Ref<engine::GameObject> show;
    // Despite its name this object is switched on at death; OnInit keeps it off until then.
    engine::Ref<engine::GameObject> hide;
    engine::AudioClip* bornClip = nullptr;
    engine::AudioClip* deadClip = nullptr;

    void Fields(engine::FieldVisitor& v) override {
        AnimatorEnemy::Fields(v);
        v("showSprites", showSprites);
        v("show", show);
        v("hide", hide);
        v("bornClip", bornClip);
        v("deadClip", deadClip);
    }
    // The fade waits 0.2 s and lasts 0.2 s, so the tablet is fully visible at 0.4 s, within the
    // 0.5 returned.
    float Show(float) override {
        if (bornClip) GameObjectAudioHelper::PlayClipOneShot(this, bornClip, 1.f);
        if (show) show->SetActive(true);
        if (Render) engine::Tween::Alpha(Render.get(), 1, 0.2f).SetDelay(0.2f);
        if (Status) Status->Show();
        return 0.5f;
    }
    // Empty on purpose, as is PullBack: the tablet keeps its place when pushed or pulled.
    void HitBack(float, int) override {}
    void PullBack(float, int) override {}
    int GetDeadRushDmg() override { return 1; }
    // The order matters: IsDead is set before NotifyDead, so listeners see the tablet as dead, and
    // the rewards come after they have been told. The 0.66 returned outlasts the 0.1 s fade.
    float SetDead() override {
        // A death during the enemies' step first closes the tablet's action, with no delay.
        if (BATTLE_MANAGER && BATTLE_MANAGER->CurrentStep == Step::EnemyRun) finishActionDelay(0);
        ChangeLifeStatus(LifeActionEnum::None);
        IsDead = true;
        if (BATTLE_MANAGER) BATTLE_MANAGER->NotifyDead(this);
        HideComponent();
        if (Render) engine::Tween::Alpha(Render.get(), 0, 0.1f);
        if (hide) hide->SetActive(true);
        if (deadClip) GameObjectAudioHelper::PlayClipOneShot(this, deadClip, 1.f);
        drop();
        return 0.66f;
    }

protected:
    void OnInit() override {
        // Any look but the last; a list of one shows its only entry.
        const int n = static_cast<int>(showSprites.size());
        if (n > 0 && Render) {
            // The look is drawn from the cosmetic stream, so it does not shift the rolls that
            // drop() takes from the game stream. Without a battle the first entry is used, and the
            // clamp keeps the index inside the list.
            const int at = BATTLE_MANAGER ? BATTLE_MANAGER->Streams.Cosmetic.Range(0, n - 1) : 0;
            Render->sprite = showSprites[static_cast<size_t>(std::clamp(at, 0, n - 1))];
        }
        // Starts invisible, which gives Show something to fade in from.
        if (Render) Render->SetAlpha(0);
        if (show) show->SetActive(false);
        if (hide) hide->SetActive(false);
    }
    void OnChangeLifeStatus(LifeActionEnum) override {}
    bool OnCheckAction(Step) override { return false; }
    // Hits nothing, yet still reports its end one frame later, so a caller waiting on finish gets
    // its answer.
    engine::Routine Attack(std::function<void(float)> finish) override {
        co_await engine::NextFrame();
        if (finish) finish(0.1f);
    }

private:
    // One energy is certain and a second comes at 25%, about 1.25 on average. The other rewards
    // are rolled independently, so one tablet may give all of them. The four draws are taken each
    // time in this order; adding or moving one changes what later draws from the same stream
    // return.
    void drop() {
        if (!BATTLE_MANAGER) return;
        engine::Random& draw = BATTLE_MANAGER->Streams.Game;
        BATTLE_MANAGER->AddBlacksmithEnergy(1, this);
        if (draw.Range(0.f, 1.f) <= 0.25f) BATTLE_MANAGER->AddBlacksmithEnergy(1, this);
        if (draw.Range(0.f, 1.f) <= 0.15f) BATTLE_MANAGER->AddDeleteTimes(1, gameObject());
        if (draw.Range(0.f, 1.f) <= 0.1f) BATTLE_MANAGER->AddBulletExchange(1);
        if (draw.Range(0.f, 1.f) <= 0.9f) BATTLE_MANAGER->HitBackWorldMask(1);
    }
};

// Only the concrete kinds are registered; AnimatorFighter cannot be instantiated, since Element()
// has no body there.
ENGINE_REGISTER_COMPONENT(RedBeetleScript);
ENGINE_REGISTER_COMPONENT(FlyRedBeetleScript);
ENGINE_REGISTER_COMPONENT(ShieldBeetleScript);
ENGINE_REGISTER_COMPONENT(SwordMushroomScript);
ENGINE_REGISTER_COMPONENT(EnemyTabletScript);
