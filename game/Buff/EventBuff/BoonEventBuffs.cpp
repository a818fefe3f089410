// The boons random battle events grant, the invasion their card books and the time gate's bullet:
// run-long event buffs that act through the battle's events, or once at a round start.
#include <algorithm>
#include <charconv>

#include "Buff/EventBuff/NamedEventBuffs.h"
#include "Common/GameNumbers.h"
#include "Common/Global.h"
#include "Core/GameManager.h"
#include "Core/GameObjectAudioHelper.h"
#include "Data/Local.h"
#include "Model/Battle/BattleRecords.h"
#include "Model/Battle/BattleServices.h"
#include "Model/Buff/BuffBase.h"
#include "Model/Buff/SlotBuffBase.h"
#include "Model/Enchant/EnchantBase.h"
#include "Model/Item/BulletBase.h"
#include "Model/Item/BulletDataModel.h"
#include "Model/Item/RemainsBase.h"
#include "Model/Life/EnemyBase.h"
#include "Model/Life/PlayerBase.h"
#include "engine/audio/Audio.h"
#include "engine/core/Fields.h"
#include "engine/core/Registry.h"

namespace {
// Callers test the pointer and take null as a catalogue that does not have the bullet they want.
BulletDataModel* Catalogue() { return GameManager::Instance().BulletData.get(); }

// A whole number from 0 to 99 of the battle's game stream.
int D100(BattleServices* battle) { return BattleServices::GameStreamOf(battle).Range(0, 100); }

// A percentage of an amount: the whole part, never below 1.
int PercentAtLeastOne(int percent, int amount) {
    // At 20 percent an amount of 12 gives 2.4 and so 2, while 3 gives 0.6, whose whole part 0 is
    // lifted to 1. The lift also turns an amount of 0 into 1, so a caller that must not act on
    // nothing has to test the amount first.
    return std::max(1, GameNumbers::ToInt(static_cast<float>(percent) / 100.f * static_cast<float>(amount)));
}

std::string Num(int n) { return std::to_string(n); }

// The bullet to show is the one AddBullet returns, not the one passed in. When it returns null,
// nothing is shown.
void AddAndShow(BattleServices* battle, BulletBase* bullet) {
    if (!battle || !bullet) return;
    if (BulletBase* added = battle->AddBullet(bullet, {}, false)) battle->ShowAddBullet(added);
}

// An event buff that only listens: its hooks go when it is disabled, as every event buff's do.
class BoonEventBuff : public EventBuffBase {
protected:
    // Null without a battle manager, so callers test it. The listeners below use BATTLE_MANAGER
    // itself without a test, so they may only run from the battle's own events.
    PlayerBase* Player() const { return BATTLE_MANAGER ? BATTLE_MANAGER->CurrentPlayer() : nullptr; }
};

// ---- at every wave's end -------------------------------------------------------------------------------

class AntiGravityEventBuffScript : public BoonEventBuff {
public:
    void OnInit() override { Listen(&BattleEvents::OnWaveFinish, &AntiGravityEventBuffScript::waveFinish); }

private:
    // The six exchanges are fixed in the code rather than held in a visited field, so data cannot
    // change them.
    void waveFinish() {
        BATTLE_MANAGER->AddBulletExchange(6);
        ShowActive();
    }
};

// The charges are added to those still held, so they also count towards buffs that compare
// DeleteTimes with a threshold: two wave ends bring 8 at the default num, past the 5 that
// FixedEventBuffScript asks for.
class SunEventBuffScript : public BoonEventBuff {
public:
    int num = 4;
    // Hands the visitor the base's fields first, then its own by name. A new tunable value has to
    // be added here too, or the visitor does not see it.
    void Fields(engine::FieldVisitor& v) override {
        EventBuffBase::Fields(v);
        v("num", num);
    }
    void OnInit() override { Listen(&BattleEvents::OnWaveFinish, &SunEventBuffScript::waveFinish); }
    std::vector<std::string> TextValues() override { return {Num(num)}; }

private:
    void waveFinish() {
        BATTLE_MANAGER->AddDeleteTimes(num);
        ShowActive();
    }
};

// A rare gem bullet at every wave's end.
class LodeEventBuffScript : public BoonEventBuff {
public:
    void OnInit() override { Listen(&BattleEvents::OnWaveFinish, &LodeEventBuffScript::waveFinish); }

private:
    void waveFinish() {
        // The activation shows before the catalogue is asked, so it appears even when no gem
        // bullet comes of it.
        ShowActive();
        if (BulletDataModel* catalogue = Catalogue()) AddAndShow(BATTLE_MANAGER.get(), catalogue->GetGemBullet(ItemQualityEnum::Rare));
    }
};

// The pool's strongest bullet grows by rate percent of its damage at every wave's end.
class EtherWindEventBuffScript : public BoonEventBuff {
public:
    int rate = 20;
    engine::AudioClip* effectClip = nullptr;
    void Fields(engine::FieldVisitor& v) override {
        EventBuffBase::Fields(v);
        v("rate", rate);
        v("effectClip", effectClip);
    }
    void OnInit() override { Listen(&BattleEvents::OnWaveFinish, &EtherWindEventBuffScript::waveFinish); }
    std::vector<std::string> TextValues() override { return {Num(rate)}; }

private:
    void waveFinish() {
        BulletBase* strongest = nullptr;
        // The strict comparison keeps the first of equally strong bullets, so the pool's order
        // decides a tie. Null entries are passed over, and a pool without bullets ends the handler
        // before anything is shown or played.
        for (const auto& b : BATTLE_MANAGER->BulletPool())
            if (b && (!strongest || b->CurrentDamage > strongest->CurrentDamage)) strongest = b.get();
        if (!strongest) return;
        ShowActive();
        GameObjectAudioHelper::PlayClipOneShot(this, effectClip, 1.f);
        // The increase is worked out from CurrentDamage but goes to the template power. At rate 20
        // a bullet of 34 damage gets 6, from 6.8, and one of 2 damage still gets 1. Each wave's
        // end picks the strongest anew and uses its damage at that moment.
        strongest->AddTemplatePower(PercentAtLeastOne(rate, strongest->CurrentDamage));
    }
};

// ---- the relics, the pets and the choices --------------------------------------------------------------

// The tenth to twelfth relics act whatever the pool holds.
class AnalysisEventBuffScript : public BoonEventBuff {
public:
    void OnInit() override { Listen(&BattleEvents::OnBeforeRemainsCheck, &AnalysisEventBuffScript::beforeCheck); }

private:
    void beforeCheck() {
        const auto relics = BATTLE_MANAGER->RemainsList();
        // Positions count from 0, so 9 to 11 are the relics meant. The size test stops the loop on
        // a shorter list: with eleven relics only 9 and 10 are reached, with nine or fewer none.
        for (size_t i = 9; i < 12 && i < relics.size(); ++i)
            if (relics[i]) relics[i]->ForceActive();
    }
};

// With num delete charges or more the pets stay at the wave change.
class FixedEventBuffScript : public BoonEventBuff {
public:
    int num = 5;
    void Fields(engine::FieldVisitor& v) override {
        EventBuffBase::Fields(v);
        v("num", num);
    }
    void OnInit() override { Listen(&BattleEvents::OnCheckClearPet, &FixedEventBuffScript::checkClearPet); }
    std::vector<std::string> TextValues() override { return {Num(num)}; }

private:
    void checkClearPet(bool& isNeedClear) {
        // The flag is only ever cleared, so a false set by another listener stands. The charges
        // are compared and not spent: at the default num, 5 charges are enough and 4 are not.
        if (BATTLE_MANAGER->DeleteTimes() >= num) isNeedClear = false;
    }
};

class HolyCrownEventBuffScript : public BoonEventBuff {
public:
    int extra = 2;
    void Fields(engine::FieldVisitor& v) override {
        EventBuffBase::Fields(v);
        v("extra", extra);
    }
    void OnInit() override { Listen(&BattleEvents::OnTripUpgrade, &HolyCrownEventBuffScript::tripUpgrade); }
    std::vector<std::string> TextValues() override { return {Num(extra)}; }

private:
    // The stack comes by reference, so the addition reaches the code that raised the event and
    // adds up with that of other listeners. With extra at 2, a stack of 1 leaves as 3, whatever
    // the bullet or the enchant.
    void tripUpgrade(BulletBase*, EnchantBase*, int& stack) { stack += extra; }
};

class TreasureHunterEventBuffScript : public BoonEventBuff {
public:
    void OnInit() override { Listen(&BattleEvents::OnBeforeBulletSelection, &TreasureHunterEventBuffScript::beforeSelection); }

private:
    // The model is shared by reference. Adding to its rates, rather than setting them, keeps what
    // other listeners have put there.
    void beforeSelection(SelectionModifyModel& model) {
        model.EpicRateModify += 0.01f;
        model.LegendaryRateModify += 0.01f;
    }
};

// ---- the blacksmith ----------------------------------------------------------------------------------------

// In round 0 the blacksmith's level becomes a gem bullet of that quality instead of a choice.
class GambleStoneEventBuffScript : public BoonEventBuff {
public:
    void OnInit() override { Listen(&BattleEvents::OnBlacksmithActive, &GambleStoneEventBuffScript::blacksmithActive); }

private:
    void blacksmithActive(int& checkLevel, bool& extCheck) {
        // In later rounds both arguments stay as they came, so this buff has no say in the choice.
        if (BATTLE_MANAGER->CurrentRound() != 0) return;
        static constexpr ItemQualityEnum byLevel[] = {ItemQualityEnum::Normal, ItemQualityEnum::Rare, ItemQualityEnum::Epic};
        if (checkLevel >= 1 && checkLevel <= 3)
            if (BulletDataModel* catalogue = Catalogue()) {
                // Level 1 gives Normal, 2 gives Rare and 3 gives Epic, hence the index one below
                // the level. The range test above keeps that index inside the array, so a longer
                // table needs a wider test.
                AddAndShow(BATTLE_MANAGER.get(), catalogue->GetGemBullet(byLevel[checkLevel - 1]));
                ShowActive();
            }
        // Stands outside the level test: in round 0 the flag is cleared whether or not a bullet
        // was given.
        extCheck = false;
    }
};

// A skipped blacksmith choice may strengthen the magazine's bullets that stand on slot buffs.
class EnergyTransferEventBuffScript : public BoonEventBuff {
public:
    int rate = 35;
    int stack = 1;
    int power = 1;
    void Fields(engine::FieldVisitor& v) override {
        EventBuffBase::Fields(v);
        v("rate", rate);
        v("stack", stack);
        v("power", power);
    }
    void OnInit() override { Listen(&BattleEvents::OnBlacksmithResult, &EnergyTransferEventBuffScript::blacksmithResult); }
    std::vector<std::string> TextValues() override { return {Num(rate), Num(stack), Num(power)}; }

private:
    void blacksmithResult(BulletBase* sender, const EnchantDataList&) {
        BattleServices* battle = BATTLE_MANAGER.get();
        // A null sender is the skipped choice. Without slot buffs no bullet could be marked, and
        // leaving here also spares the draw from the game stream.
        if (sender || battle->SlotBuffs().empty()) return;
        std::vector<BulletBase*> marked;
        bool anyBullet = false;
        // The break after the first match marks a bullet at most once: two slot buffs on position
        // 2 still strengthen its bullet a single time. Whether the magazine holds anything is kept
        // apart from the marked list, because that alone decides if a number is drawn.
        for (int i = 0; i < Global::Param_MagazineLenth; ++i) {
            BulletBase* b = battle->GetMagazineBullet(i);
            if (!b) continue;
            anyBullet = true;
            for (const auto& slot : battle->SlotBuffs())
                if (slot && slot->SlotIndex == i) {
                    marked.push_back(b);
                    break;
                }
        }
        // At the default rate the draws 0 to 34 succeed, 35 in 100. The draw is taken as soon as
        // the magazine holds one bullet, even if none is marked; tying it to the marked list would
        // shift later draws of the game stream.
        if (!anyBullet || D100(battle) >= rate) return;
        for (BulletBase* b : marked) {
            b->AddPower(power);
            b->AddTemplatePower(power);
            BulletBase* held = b->RunStateHolder();
            // The enchants come from the run state holder when there is one, otherwise from the
            // bullet itself. The list is a copy, so the loop stays valid should StackChange alter
            // the original.
            auto enchants = held ? held->Enchants : b->Enchants;
            for (auto& e : enchants)
                if (e) e->StackChange(stack);
        }
    }
};

// ---- deletions -------------------------------------------------------------------------------------------

// Every triggered deletion heals rate percent of the hit points missing.
class HealerEventBuffScript : public BoonEventBuff {
public:
    int rate = 5;
    void Fields(engine::FieldVisitor& v) override {
        EventBuffBase::Fields(v);
        v("rate", rate);
    }
    void OnInit() override { Listen(&BattleEvents::OnDeleteBullet, &HealerEventBuffScript::deleted); }
    std::vector<std::string> TextValues() override { return {Num(rate)}; }

private:
    void deleted(int, bool) {
        PlayerBase* player = Player();
        if (!player) return;
        ShowActive();
        // The amount follows the hit points missing at this moment: with 50 missing at rate 5, 2.5
        // becomes 2. At full hit points the minimum still asks for a heal of 1.
        player->Heal(PercentAtLeastOne(rate, player->HPMax - player->HP), true);
    }
};

// A bullet deleted by anything but the player's delete may come back as a new one with its state.
class TwistEventBuffScript : public BoonEventBuff {
public:
    int rate = 50;
    void Fields(engine::FieldVisitor& v) override {
        EventBuffBase::Fields(v);
        v("rate", rate);
    }
    void OnInit() override { Listen(&BattleEvents::OnDeleteBulletSuccess, &TwistEventBuffScript::deleted); }
    std::vector<std::string> TextValues() override { return {Num(rate)}; }

private:
    void deleted(BulletBase* deletedBullet, bool byDeleteSkill) {
        if (byDeleteSkill || !deletedBullet) return;
        BulletDataModel* catalogue = Catalogue();
        BulletBase* kind = catalogue ? catalogue->GetBullet(deletedBullet->itemKey) : nullptr;
        // The chance is rolled last, so a bullet the catalogue does not know uses up no roll.
        if (!kind || !Chance(rate)) return;
        BulletBase* added = BATTLE_MANAGER->AddBullet(kind, {}, false);
        if (!added) return;
        // The state is copied before the bullet is shown, so the display starts from the state
        // taken over and not from that of a fresh bullet.
        added->TemplateCopyFrom(deletedBullet->RunStateHolder());
        BATTLE_MANAGER->ShowAddBullet(added);
    }
};

// ---- attacks ---------------------------------------------------------------------------------------------

class UnstableRealityEventBuffScript : public BoonEventBuff {
public:
    int dmgExtra = 2;
    int doubleWave = 13;
    void Fields(engine::FieldVisitor& v) override {
        EventBuffBase::Fields(v);
        v("dmgExtra", dmgExtra);
        v("doubleWave", doubleWave);
    }
    void OnInit() override { Listen(&BattleEvents::OnBeforeAttack, &UnstableRealityEventBuffScript::beforeAttack); }
    std::vector<std::string> TextValues() override { return {Num(dmgExtra), Num(doubleWave + 1)}; }

private:
    void beforeAttack(ILife* target, AttackModifyModelPtr&, AttackModelPtr& attack) {
        // Any target but the current player counts, whoever the attack comes from.
        if (!attack || !target || target == Player()) return;
        // Waves count from 0, so the default 13 is the fourteenth wave, which is why TextValues
        // reports one more. With dmgExtra at 2, a hit of 10 becomes 14 in that wave and 12 in the
        // others.
        attack->Damage += BATTLE_MANAGER->CurrentWave() == doubleWave ? 2 * dmgExtra : dmgExtra;
    }
};
}  // namespace

// ---- the boons other code names --------------------------------------------------------------------------

void CrystalStorageEventBuffScript::Fields(engine::FieldVisitor& v) {
    EventBuffBase::Fields(v);
    v("Condition", Condition);
    v("Rate", Rate);
}

std::vector<std::string> CrystalStorageEventBuffScript::TextValues() { return {Num(Condition), Num(Rate)}; }

// The result tells the caller whether the clear has been dealt with. False, for a disabled buff or
// no player, leaves it to the caller; true covers both the partial loss and the full removal done
// here when the charges fall short. The charges are read from the player's battle and are not
// spent.
bool CrystalStorageEventBuffScript::TakeOverPlayerBuffClear(PlayerBase* player) {
    if (Disabled || !player) return false;
    if (!player->BATTLE_MANAGER || player->BATTLE_MANAGER->DeleteTimes() < Condition) {
        player->RemoveAllBuff();
        return true;
    }
    for (const auto& b : player->Buffs) {
        if (!b) continue;
        // A stack of 7 at Rate 50 loses 3, from 3.5, and keeps 4; a stack of 1 loses nothing, from
        // 0.5. A loss equal to the stack is not applied either, so no stack reaches 0 while the
        // player's list is being walked.
        const int loss = GameNumbers::ToInt(static_cast<float>(b->Stack * Rate) / 100.f);
        if (loss > 0 && loss < b->Stack) b->AddStack(-loss);
    }
    return true;
}

void GorgeousClipperEventBuffScript::Fields(engine::FieldVisitor& v) {
    EventBuffBase::Fields(v);
    v("rate", rate);
}

void GorgeousClipperEventBuffScript::OnInit() {
    // Both events pass a life and the amount by reference, so one handler serves them and the
    // source of the drop makes no difference.
    Listen(&BattleEvents::OnBlacksmithEnergyDrop, &GorgeousClipperEventBuffScript::drop);
    Listen(&BattleEvents::OnEnemyBlacksmithEnergyDrop, &GorgeousClipperEventBuffScript::drop);
}

std::vector<std::string> GorgeousClipperEventBuffScript::TextValues() { return {Num(rate)}; }

void GorgeousClipperEventBuffScript::drop(ILife*, int& dropNum) {
    // There is no minimum here, unlike in PercentAtLeastOne: at rate 35 a drop of 10 gains 3, from
    // 3.5, and a drop of 2 gains nothing, from 0.7.
    dropNum += GameNumbers::ToInt(static_cast<float>(dropNum * rate) / 100.f);
}

void DivisionEventBuffScript::Fields(engine::FieldVisitor& v) {
    EventBuffBase::Fields(v);
    v("num", num);
}

void DivisionEventBuffScript::OnInit() { Listen(&BattleEvents::OnWaveFinish, &DivisionEventBuffScript::waveFinish); }
std::vector<std::string> DivisionEventBuffScript::TextValues() { return {Num(num)}; }
// Unlike SunEventBuffScript, it adds the charges without calling ShowActive.
void DivisionEventBuffScript::waveFinish() { BATTLE_MANAGER->AddDeleteTimes(num); }

void InsectShellEventBuffScript::Fields(engine::FieldVisitor& v) {
    EventBuffBase::Fields(v);
    v("rate", rate);
}

void InsectShellEventBuffScript::OnInit() {
    Listen(&BattleEvents::OnCheckNeedSelectRemains, &InsectShellEventBuffScript::checkNeedSelectRemains);
}

void InsectShellEventBuffScript::GrantHpMax() {
    PlayerBase* player = BATTLE_MANAGER ? BATTLE_MANAGER->CurrentPlayer() : nullptr;
    if (!player) return;
    // The raise is taken from the maximum at the time of the call: at rate 60, 42 gains 25, from
    // 25.2. A second call would compound it, taking 67 up by another 40, so one grant must make
    // one call.
    player->ChangeHpMax(GameNumbers::ToInt(static_cast<float>(rate) / 100.f * static_cast<float>(player->HPMax)));
}

std::vector<std::string> InsectShellEventBuffScript::TextValues() { return {Num(rate)}; }

void InsectShellEventBuffScript::checkNeedSelectRemains(bool& needSelect) {
    // The hook is in place from OnInit on, so the event arrives for other waves as well, and those
    // must pass with the flag untouched.
    if (Disabled || BATTLE_MANAGER->CurrentWave() != TargetWave) return;
    ShowActive();
    needSelect = false;
    // Using the buff up here is what limits it to one skipped choice. It comes last, after the
    // activation has been shown and the flag cleared.
    Disable();
}

bool TimeGateEventScript::CheckActive(Step) {
    // Waves and rounds both count from 0, so this is the opening round of the target wave. The
    // test for the battle manager comes first because the other two read through it.
    return BATTLE_MANAGER && BATTLE_MANAGER->CurrentWave() == TargetWave && BATTLE_MANAGER->CurrentRound() == 0;
}

// A bullet the catalogue no longer has leaves the gate waiting, enabled.
float TimeGateEventScript::OnActive(Step) {
    BulletDataModel* catalogue = Catalogue();
    BulletBase* kind = catalogue ? catalogue->GetBullet(BuffTag1) : nullptr;
    if (!kind) return 0;
    BulletBase* added = BATTLE_MANAGER->AddBullet(kind, {}, false);
    // A refused addition skips only the display and the upgrade. The gate is still disabled below,
    // so it does not try again.
    if (added) {
        BATTLE_MANAGER->ShowAddBullet(added);
        added->SetTemplateUpgradeLevel(1);
        added->RefreshCountdown();
    }
    Disable();
    return 0.5f;
}

std::vector<std::string> TimeGateEventScript::TextValues() {
    BulletDataModel* catalogue = Catalogue();
    BulletBase* kind = catalogue ? catalogue->GetBullet(BuffTag1) : nullptr;
    // Players read waves from 1, so a TargetWave of 4 is given as 5. If the catalogue does not
    // know the bullet, its raw key stands in for the name.
    return {Num(TargetWave + 1), kind ? kind->GetName() : BuffTag1};
}

void InvasionEventBuffScript::SetData(const std::string& enemyKey, int count) {
    BuffTag1 = enemyKey;
    // The number is kept as text because it travels in a string tag. Count reads it back, so the
    // two must agree on plain decimal digits.
    BuffTag2 = std::to_string(count);
}

int InvasionEventBuffScript::Count() const {
    int n = 0;
    const char* end = BuffTag2.data() + BuffTag2.size();
    auto [ptr, ec] = std::from_chars(BuffTag2.data(), end, n);
    // The whole text must be one number that fits an int: "3" gives 3, while "3x" stops before the
    // end, "0" and "-2" are not positive, and a number too large sets an error, so all of these
    // give 1.
    return ec == std::errc() && ptr == end && n > 0 ? n : 1;
}

bool InvasionEventBuffScript::CheckActive(Step) {
    // Round 1 is the second round of the wave, one later than the time gate acts.
    return BATTLE_MANAGER && BATTLE_MANAGER->CurrentWave() == TargetWave && BATTLE_MANAGER->CurrentRound() == 1;
}

float InvasionEventBuffScript::OnActive(Step) {
    // The count is parsed once, before the first enemy comes, and then runs down to 0. As Count
    // never gives less than 1, at least one enemy is asked for.
    for (int i = Count(); i > 0; --i) BATTLE_MANAGER->GenerateSingleEnemy(BuffTag1);
    Disable();
    return 0.2f;
}

std::vector<std::string> InvasionEventBuffScript::TextValues() {
    return {Num(TargetWave + 1), Num(Count()), Local::GetEnemyLocal(BuffTag1, false)};
}

// The boons in the unnamed namespace cannot be named from other files, so a new one there needs
// its line in this list to be reachable by registration.
ENGINE_REGISTER_COMPONENT(AnalysisEventBuffScript);
ENGINE_REGISTER_COMPONENT(AntiGravityEventBuffScript);
ENGINE_REGISTER_COMPONENT(CrystalStorageEventBuffScript);
ENGINE_REGISTER_COMPONENT(DivisionEventBuffScript);
ENGINE_REGISTER_COMPONENT(EnergyTransferEventBuffScript);
ENGINE_REGISTER_COMPONENT(EtherWindEventBuffScript);
ENGINE_REGISTER_COMPONENT(FixedEventBuffScript);
ENGINE_REGISTER_COMPONENT(GambleStoneEventBuffScript);
ENGINE_REGISTER_COMPONENT(GorgeousClipperEventBuffScript);
ENGINE_REGISTER_COMPONENT(HealerEventBuffScript);
ENGINE_REGISTER_COMPONENT(HolyCrownEventBuffScript);
ENGINE_REGISTER_COMPONENT(HolyHallEventBuffScript);
ENGINE_REGISTER_COMPONENT(InsectShellEventBuffScript);
ENGINE_REGISTER_COMPONENT(LodeEventBuffScript);
ENGINE_REGISTER_COMPONENT(SunEventBuffScript);
ENGINE_REGISTER_COMPONENT(TreasureHunterEventBuffScript);
ENGINE_REGISTER_COMPONENT(TwistEventBuffScript);
ENGINE_REGISTER_COMPONENT(UnstableRealityEventBuffScript);
ENGINE_REGISTER_COMPONENT(InvasionEventBuffScript);
ENGINE_REGISTER_COMPONENT(TimeGateEventScript);
