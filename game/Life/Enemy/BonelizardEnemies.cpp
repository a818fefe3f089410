// The two-stage boss: the egg charges in the middle of the lane and hatches the Bonelizard in its
// fifth turn, or at once when killed; the Bonelizard fires an ice laser that heals other enemies.
#include <algorithm>

#include "Common/Global.h"
#include "Core/GameObjectAudioHelper.h"
#include "Effect/EnemyAttackEffects.h"
#include "Life/Enemy/RowEnemy.h"
#include "Model/Battle/BattleServices.h"
#include "Model/Buff/BuffBase.h"
#include "Model/Life/StatusViews.h"
#include "engine/audio/Audio.h"
#include "engine/core/Fields.h"
#include "engine/core/Registry.h"
#include "engine/render/Renderer.h"

namespace {
// Runs a boss in two stages. In an enemy turn the crystal charges, puts a buff on itself and
// counts the turn in LifeTag1; with four turns counted, or when it is killed, it places a
// Bonelizard and then reports its own death. The timed turn and SetDead share waitDead, so only
// one of them hatches. The Bonelizard is shown with a negative delay, and its attack fires one
// laser. Both classes look up their kind in this table.
const ContentTable<EnemyKind> kBonelizardEnemies = {
    {"BonelizardCrystal", {LifeLevelEnum::SS, true, 1}},
    {"Bonelizard", {LifeLevelEnum::SS}},
};

void PlayClip(engine::Component* owner, engine::AudioClip* clip) {
    if (clip) GameObjectAudioHelper::PlayClipOneShot(owner, clip, 1.f);
}
}  // namespace

class BonelizardScript : public RowEnemy<> {
public:
    engine::Ref<engine::GameObject> firePos;
    engine::Ref<BonelizardLaserScript> laserPrefab;
    engine::AudioClip* clip = nullptr;
    void Fields(engine::FieldVisitor& v) override {
        RowEnemy::Fields(v);
        v("firePos", firePos);
        v("laserPrefab", laserPrefab);
        v("clip", clip);
    }
    // Hatched (a delay below 0), it is there at once, without the born effect.
    float Show(float delay) override {
        // The crystal's hatch() passes -1 to get past this line; a delay of 0 still takes the
        // base's normal entrance.
        if (delay >= 0) return RowEnemy::Show(delay);
        FadeRenderers(1, 0);
        ChangeLifeStatus(LifeActionEnum::Idle);
        if (Status) Status->Show();
        return 0;
    }

protected:
    const ContentTable<EnemyKind>& Kinds() const override { return kBonelizardEnemies; }
    engine::Routine Attack(std::function<void(float)> finish) override {
        ChangeLifeStatus(LifeActionEnum::Attack);
        co_await engine::Seconds(0.66);
        // The battle can end during a wait, so it is checked again after one. On this way out
        // finish is not called.
        if (!BATTLE_MANAGER) co_return;
        PlayClip(this, clip);
        auto* laser = FromTemplateOrBare<BonelizardLaserScript>(laserPrefab ? laserPrefab->gameObject() : nullptr, "BonelizardLaser");
        // The laser gets its data, then the battle, and runs last. Without a firePos it starts at
        // the Bonelizard's own position.
        laser->SetData(firePos ? firePos->transform()->position() : transform()->position(), Damage, Damage);
        laser->Init(BATTLE_MANAGER.get(), static_cast<BulletBase*>(nullptr), nullptr);
        laser->Run(0);
        // Holds the turn for 2 seconds after the laser starts; finish(0) then adds no further
        // delay.
        co_await engine::Seconds(2);
        if (finish) finish(0);
    }
};

class BonelizardCrystalScript : public RowEnemy<> {
public:
    std::vector<std::string> showSprites;
    std::vector<std::string> chargeSprites;
    std::vector<std::string> changeSprites;
    engine::Ref<BuffBase> buffPrefab;
    engine::Ref<EnemyBase> boneLizardPrefab;
    engine::Ref<BonelizardCaryStalChargeScript> chargePrefab;
    engine::AudioClip* bornClip = nullptr;
    // True once hatching has begun, by either route, and never reset.
    bool waitDead = false;

    void Fields(engine::FieldVisitor& v) override {
        RowEnemy::Fields(v);
        v("showSprites", showSprites);
        v("chargeSprites", chargeSprites);
        v("changeSprites", changeSprites);
        v("buffPrefab", buffPrefab);
        v("boneLizardPrefab", boneLizardPrefab);
        v("chargePrefab", chargePrefab);
        v("bornClip", bornClip);
    }
    // Always the middle of the lane, whatever cell it was given.
    void SetDefaultPos(const MapGridModel&) override {
        if (!BATTLE_MANAGER) return;
        // Integer division picks the cell: with 21 cells, 21 / 2 gives cell 10.
        const MapGridModel middle = BATTLE_MANAGER->GetGrid(Global::Param_MapGridNum / 2);
        RowEnemy::SetDefaultPos(middle);
        transform()->setPosition({middle.GetPlacablePos().x, middle.GetPlacablePos().y, 0});
        // Drawn from the Cosmetic stream, so a change to the looks does not shift the draws of the
        // Game stream.
        LayerSorting = BATTLE_MANAGER->Streams.Cosmetic.Range(2001, 3000);
        if (Render) Render->sortingOrder = LayerSorting;
    }
    // Each call draws anew, between about 3.12 and 3.28, so two calls in a row can differ.
    float GetTopY() override { return 3.2f + cosmetic().Range(-0.08f, 0.08f); }
    float GetCenterY() override { return 1.5f + cosmetic().Range(-0.08f, 0.08f); }
    // Pushes and pulls do nothing, which keeps the egg on the cell SetDefaultPos chose.
    void HitBack(float, int) override {}
    void PullBack(float, int) override {}
    // Harmful buffs never stick; any other arrives with one stack.
    void AddBuff(BuffBase* buff, int) override {
        if (!buff) return;
        if (buff->isDebuff) {
            // The base never sees a refused buff, so its object has to be destroyed here or it
            // would stay behind.
            engine::Destroy(buff->gameObject());
            return;
        }
        RowEnemy::AddBuff(buff, 1);
    }
    float Show(float delay) override {
        // The entrance runs on its own routine; the caller gets 1 whatever the delay was.
        engine::StartRoutine(this, appear(delay));
        return 1;
    }
    float SetDead() override {
        // A death during the enemies' step ends the egg's turn from here, because runActionDelay
        // leaves early once waitDead is set. The delay of 2 outlasts the half second of
        // dieAfterHatch.
        if (BATTLE_MANAGER && BATTLE_MANAGER->CurrentStep == Step::EnemyRun) finishActionDelay(2);
        // A repeated call, or one after the timed hatch has begun, starts nothing new and still
        // returns 2.
        if (!waitDead) {
            waitDead = true;
            beginHatch();
            engine::StartRoutine(this, dieAfterHatch());
        }
        return 2;
    }

protected:
    const ContentTable<EnemyKind>& Kinds() const override { return kBonelizardEnemies; }
    engine::Routine runActionDelay(Step step) override {
        if (step != Step::EnemyRun) co_return;
        co_await engine::Seconds(BATTLE_MANAGER ? BATTLE_MANAGER->Streams.Game.Range(0.f, 0.2f) : 0.f);
        // If the egg was killed during the short random wait, SetDead has already hatched it and
        // ended the turn.
        if (!BATTLE_MANAGER || waitDead) co_return;
        // Counting from 0, turns one to four find 0, 1, 2 and 3 and charge; turn five finds 4 and
        // hatches.
        if (LifeTag1 > 3) {
            waitDead = true;
            beginHatch();
            co_await engine::Seconds(0.5);
            IsDead = true;
            if (BATTLE_MANAGER) BATTLE_MANAGER->NotifyDead(this);
            finishActionDelay(0);
            FadeRenderers(0, 0);
            co_return;
        }
        CurrentAction = LifeActionEnum::Skill1;
        auto* glow = FromTemplateOrBare<BonelizardCaryStalChargeScript>(chargePrefab ? chargePrefab->gameObject() : nullptr,
                                                                       "BonelizardCaryStalCharge");
        glow->transform()->setPosition(transform()->position());
        glow->transform()->setLocalScale({1, 1, 1});
        glow->Init(Render ? Render->sortingOrder : LayerSorting);
        // Waits for the charge sprites to finish, so the buff and the count come only after the
        // full charge.
        co_await once(&chargeSprites, "chargeSprites");
        if (!BATTLE_MANAGER) co_return;
        BATTLE_MANAGER->AddBuff(this, buffPrefab.get(), 1);
        LifeTag1 += 1;
        CurrentAction = LifeActionEnum::Idle;
        finishActionDelay(0);
    }

private:
    engine::Random& cosmetic() { return BATTLE_MANAGER ? BATTLE_MANAGER->Streams.Cosmetic : GameRandom::Cosmetic(); }
    engine::Routine appear(float delay) {
        co_await engine::Seconds(delay);
        FadeRenderers(1, 0);
        // Not awaited: the sprites play while the egg turns idle and its status display follows
        // 0.1 seconds later.
        engine::StartRoutine(this, once(&showSprites, "showSprites"));
        ChangeLifeStatus(LifeActionEnum::Idle);
        co_await engine::Seconds(0.1);
        if (Status) Status->Show();
    }
    void beginHatch() {
        PlayClip(this, bornClip);
        CurrentAction = LifeActionEnum::Skill2;
        engine::StartRoutine(this, once(&changeSprites, "changeSprites"));
        HideComponent();
        hatch();
    }
    // The Bonelizard stands on the egg's cell before the egg's death is announced.
    void hatch() {
        if (!BATTLE_MANAGER || !boneLizardPrefab) return;
        EnemyBase* lizard = BATTLE_MANAGER->AddEnemyByPrefab(boneLizardPrefab.get());
        if (!lizard) return;
        // SetDefaultPos comes first because it sets the lizard's own height and depth; only x is
        // then replaced with the egg's, and y and z are kept.
        lizard->SetDefaultPos(CurrentGrid);
        const engine::Vector3 at = lizard->transform()->position();
        lizard->transform()->setPosition({transform()->position().x, at.y, at.z});
        lizard->Show(-1);
    }
    engine::Routine dieAfterHatch() {
        // IsDead is set only at the end of the frame in which SetDead ran, and the battle is told
        // half a second later, when the Bonelizard has long been added.
        co_await engine::EndOfFrame();
        IsDead = true;
        co_await engine::Seconds(0.5);
        if (BATTLE_MANAGER) BATTLE_MANAGER->NotifyDead(this);
        finishActionDelay(0);
        FadeRenderers(0, 0);
    }
};

ENGINE_REGISTER_COMPONENT(BonelizardScript);
ENGINE_REGISTER_COMPONENT(BonelizardCrystalScript);
