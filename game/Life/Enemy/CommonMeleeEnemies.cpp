// The common melee enemies: beetles, shields, soldiers and sappers that walk up the lane and strike
// up close. Their kind numbers are one table; each class adds only its own rule to the base's turn.
#include <algorithm>
#include <limits>

#include "Common/GameNumbers.h"
#include "Data/Local.h"
#include "Model/Battle/BattleServices.h"
#include "Model/Buff/BuffBase.h"
#include "Model/ContentTable.h"
#include "Model/Life/AnimEnemyBase.h"
#include "engine/core/Fields.h"
#include "engine/core/Registry.h"

namespace {

// What a kind's rows do not give: its level. Its action points, hit-point rate, attack range and
// damage rate are its Coordinate.dat rows.
struct EnemyKindShape {
    LifeLevelEnum Level = LifeLevelEnum::E;
};

const ContentTable<EnemyKindShape> kMeleeEnemies = {
    {"CircleBeetle", {LifeLevelEnum::E}}, {"SharpBeetle", {LifeLevelEnum::E}},  {"BladeShield", {LifeLevelEnum::E}},
    {"ChargeBeetle", {LifeLevelEnum::D}}, {"FlyShieldBeetle", {LifeLevelEnum::C}}, {"Soldier", {LifeLevelEnum::E}},
    {"Lancer", {LifeLevelEnum::E}},       {"Sapper", {LifeLevelEnum::E}},
    // their deep twins
    {"DeepBladeShield", {LifeLevelEnum::E}}, {"DeepLancer", {LifeLevelEnum::E}}, {"DeepSapper", {LifeLevelEnum::E}},
    {"DeepSoldier", {LifeLevelEnum::E}},
};

}  // namespace

// The family's base: the kind's numbers by its key and the description from the enemy texts.
class CommonMeleeEnemy : public AnimEnemyBase {
public:
    std::string GetInfo() override { return Local::GetEnemyLocal(LifeKey, true); }
    void ReadRows() const override {
        Row();
        int ap = 0, range = 0;
        float hpRate = 1, damageRate = 1;
        KindNumbersFromBalance(ap, hpRate, range, damageRate);
    }

protected:
    const EnemyKindShape& Row() const { return kMeleeEnemies.Of(LifeKey); }
    void OnInit() override {}
    void InitData(int& actionPoint, float& hpRate, int& attackRange, float& damageRate, LifeLevelEnum& level) override {
        KindNumbersFromBalance(actionPoint, hpRate, attackRange, damageRate);
        level = Row().Level;
    }
    // Ends the turn after the strike's effect, never sooner than the blow's own time.
    static void FinishAfter(const std::function<void(float)>& finish, const AttackResultModelPtr& result) {
        if (finish) finish(std::max(result ? result->EffectFinishDelay : 0.f, 0.67f));
    }
};

class CircleBeetleScript : public CommonMeleeEnemy {};
class SharpBeetleScript : public CommonMeleeEnemy {};

class BladeShieldScript : public CommonMeleeEnemy {
public:
    int dmgReduce = 1;
    int wave = 7;  // first wave number (counted from 1) that the cut applies in

    void BeforeHit(AttackModifyModelPtr& model, AttackModelPtr& attackModel) override {
        CommonMeleeEnemy::BeforeHit(model, attackModel);
        // A cut below 0 is fine: damage counts it as 0.
        if (attackModel && BATTLE_MANAGER && BATTLE_MANAGER->CurrentWave() + 1 >= wave) attackModel->Damage -= dmgReduce;
    }
    void Fields(engine::FieldVisitor& v) override {
        CommonMeleeEnemy::Fields(v);
        v("dmgReduce", dmgReduce);
        v("wave", wave);
    }
};

class ChargeBeetleScript : public CommonMeleeEnemy {
public:
    int rate = 50;       // percent of the maximum at or below which it charges
    int originAP = 350;  // doubled, for good, once it charges

    void Fields(engine::FieldVisitor& v) override {
        CommonMeleeEnemy::Fields(v);
        v("rate", rate);
        v("originAP", originAP);
    }

protected:
    void InitData(int& actionPoint, float& hpRate, int& attackRange, float& damageRate, LifeLevelEnum& level) override {
        CommonMeleeEnemy::InitData(actionPoint, hpRate, attackRange, damageRate, level);
        actionPoint = originAP;
    }
    engine::Routine Move() override {
        if (static_cast<float>(rate) / 100.f * static_cast<float>(HPMax) >= static_cast<float>(HP))
            setActionPoint(2 * originAP, true);
        co_await CommonMeleeEnemy::Move();
    }
};

class FlyShieldBeetleScript : public CommonMeleeEnemy {
public:
    engine::Ref<BuffBase> buffPrefab;  // the armour it wears; the shared hard buff when the template names none

    void Fields(engine::FieldVisitor& v) override {
        CommonMeleeEnemy::Fields(v);
        v("buffPrefab", buffPrefab);
    }

protected:
    void OnInit() override {
        if (!BATTLE_MANAGER) return;
        BuffBase* armour = BuffOr(buffPrefab, CodeName("Hard"));
        // The first call attaches the buff, the next two raise it to three stacks.
        for (int i = 0; i < 3; ++i) BATTLE_MANAGER->AddBuff(this, armour, 1);
    }
};

class SoldierScript : public CommonMeleeEnemy {
public:
    int rate = 40;  // chance in percent of cutting a long push to one cell

    float SetDead() override {
        DropListeners();
        return CommonMeleeEnemy::SetDead();
    }
    void Fields(engine::FieldVisitor& v) override {
        CommonMeleeEnemy::Fields(v);
        v("rate", rate);
    }

protected:
    void OnInit() override { Listen(static_cast<EnemyBase*>(this), &EnemyBase::OnLocalHitBack, &SoldierScript::steady); }

    virtual bool Steadies() { return Chance(rate); }

private:
    void steady(EnemyBase*, int& range) {
        if (range < 2 || !BATTLE_MANAGER) return;
        if (Steadies()) range = 1;
    }
};

// Every long push is cut to one cell, without a draw.
class DeepSoldierScript : public SoldierScript {
protected:
    bool Steadies() override { return true; }
};

class LancerScript : public CommonMeleeEnemy {
protected:
    virtual float RunUpRate() const { return 1.f; }
    // The strike grows with the run-up: 20 cells walked this turn give the full blow, none gives 1.
    engine::Routine Attack(std::function<void(float)> finish) override {
        ChangeLifeStatus(LifeActionEnum::Attack);
        co_await engine::Seconds(0.48);
        AttackModelPtr model = GetAttackModel();
        const int runUp = GameNumbers::ToInt(static_cast<float>(MoveRangeOnCurrentRound) / 20.f * static_cast<float>(Damage) * RunUpRate());
        model->Damage = std::max(1, std::min(Damage, runUp));
        model->AttackType = attackType;
        if (!BATTLE_MANAGER) {
            FinishAfter(finish, nullptr);
            co_return;
        }
        BATTLE_MANAGER->HitLife(AttackTarget.get(), model, [finish](AttackResultModelPtr result) { FinishAfter(finish, result); });
    }
};

// Full damage from 14 cells walked.
class DeepLancerScript : public LancerScript {
protected:
    float RunUpRate() const override { return 1.5f; }
};

// Four fifths of its health start as shield, with ten stacks of the stable buff; every hit deals
// dmgReduce less from the first wave on.
class DeepBladeShieldScript : public CommonMeleeEnemy {
public:
    int dmgReduce = 1;
    engine::Ref<BuffBase> buff;
    engine::Ref<engine::GameObject> initAnim;

    void BeforeHit(AttackModifyModelPtr& model, AttackModelPtr& attackModel) override {
        CommonMeleeEnemy::BeforeHit(model, attackModel);
        if (attackModel) attackModel->Damage -= dmgReduce;
    }
    float Show(float delay) override {
        showInitAnim(true);
        engine::StartRoutine(this, finishInitAnim());
        return CommonMeleeEnemy::Show(delay);
    }
    void Fields(engine::FieldVisitor& v) override {
        CommonMeleeEnemy::Fields(v);
        v("dmgReduce", dmgReduce);
        v("buff", buff);
        v("initAnim", initAnim);
    }

protected:
    void OnInit() override {
        showInitAnim(false);
        engine::StartRoutine(this, setUp());
    }

private:
    void showInitAnim(bool on) {
        if (!initAnim) return;
        initAnim->SetActive(on);
    }
    // After the battle's SetData has given it its maximum.
    engine::Routine setUp() {
        co_await engine::EndOfFrame();
        const int n = GameNumbers::ToInt(0.8f * static_cast<float>(HPMax));
        ChangeHpMax(-n);
        AddShield(n);
        if (BATTLE_MANAGER) BATTLE_MANAGER->AddBuff(this, buff.get(), 10);
    }
    engine::Routine finishInitAnim() {
        co_await engine::Seconds(2);
        showInitAnim(false);
    }
};

class SapperScript : public CommonMeleeEnemy {
public:
    engine::Ref<engine::GameObject> effectPrefab;  // the blast's look

    void Fields(engine::FieldVisitor& v) override {
        CommonMeleeEnemy::Fields(v);
        v("effectPrefab", effectPrefab);
    }

protected:
    engine::Routine Attack(std::function<void(float)> finish) override {
        ChangeLifeStatus(LifeActionEnum::Attack);
        co_await engine::Seconds(0.64);
        if (!BATTLE_MANAGER) co_return;
        const float x = transform()->position().x;
        ShowVisual(effectPrefab, {x, 0, 0}, 2.f);
        co_await engine::Seconds(0.24);
        if (!BATTLE_MANAGER) co_return;
        // The area keeps the blast's damage: it still hits after the Sapper has died of it.
        engine::Ref<SapperScript> self(this);
        engine::Ref<BattleServices> battle = BATTLE_MANAGER;
        const int damage = Damage;
        const ElementTypeEnum element = attackType;
        RegisterColl(
            [self, battle, damage, element](ILife* life) {
                if (!battle || !life) return;
                if (life->RelationType != LifeRelationEnum::Player && life->RelationType != LifeRelationEnum::Teammate) return;
                battle->HitLife(self.get(), life, damage, element, true);
            },
            {x, 0}, RangeEnum::Middle);
        const long long selfHit = std::min<long long>(100LL * HP, std::numeric_limits<int>::max());
        BATTLE_MANAGER->HitLife(this, this, static_cast<int>(selfHit), attackType, true);
        // Its death already ended the turn.
        if (IsDead) co_return;
        co_await engine::Seconds(0.5);
        if (finish) finish(0.1f);
    }
};

class DeepSapperScript : public SapperScript {};

ENGINE_REGISTER_COMPONENT(CircleBeetleScript);
ENGINE_REGISTER_COMPONENT(SharpBeetleScript);
ENGINE_REGISTER_COMPONENT(BladeShieldScript);
ENGINE_REGISTER_COMPONENT(ChargeBeetleScript);
ENGINE_REGISTER_COMPONENT(FlyShieldBeetleScript);
ENGINE_REGISTER_COMPONENT(SoldierScript);
ENGINE_REGISTER_COMPONENT(LancerScript);
ENGINE_REGISTER_COMPONENT(SapperScript);
ENGINE_REGISTER_COMPONENT(DeepBladeShieldScript);
ENGINE_REGISTER_COMPONENT(DeepLancerScript);
ENGINE_REGISTER_COMPONENT(DeepSoldierScript);
ENGINE_REGISTER_COMPONENT(DeepSapperScript);
