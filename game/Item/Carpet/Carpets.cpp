// The carpets: a rule for the whole run, chosen in the carpet menu and hooked to the battle at its
// every start or resume. A carpet keeps no state between events.
#include "Model/Battle/BattleEvents.h"
#include "Model/Battle/BattleRecords.h"
#include "Model/Battle/BattleServices.h"
#include "Model/Item/CarpetBase.h"
#include "Model/Item/RemainsBase.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"

// No rule.
class DefaultCarpetScript : public CarpetBase {
public:
    void OnInit() override {}
    void OnRemove() override {}
};

// The second, fourth and eighth relic gained act at every check, whatever their condition.
class BitAnthemCarpetScript : public CarpetBase {
public:
    static constexpr unsigned kMask = 138;  // bits 1, 3 and 7
    void OnInit() override { Listen(&BattleEvents::OnBeforeRemainsCheck, &BitAnthemCarpetScript::beforeCheck); }
    void OnRemove() override {}

private:
    void beforeCheck() {
        const auto& relics = BATTLE_MANAGER->RemainsList();
        for (size_t i = 0; i < relics.size() && i < 8; ++i)
            if ((kMask >> i) & 1u)
                if (RemainsBase* relic = relics[i].get()) relic->ForceActive();
    }
};

// Rare bullets are drawn a little more often; every wave's end brings 5 delete charges.
class GloryLionCarpetScript : public CarpetBase {
public:
    void OnInit() override {
        Listen(&BattleEvents::OnBeforeBulletSelection, &GloryLionCarpetScript::beforeSelect);
        Listen(&BattleEvents::OnWaveFinish, &GloryLionCarpetScript::waveFinish);
    }
    void OnRemove() override {}

private:
    void beforeSelect(SelectionModifyModel& modify) { modify.RareRateModify += 0.08f; }
    void waveFinish() { BATTLE_MANAGER->AddDeleteTimes(5); }
};

// The blacksmith's extra bullet is Legendary one time in five.
class GoldenTrailCarpetScript : public CarpetBase {
public:
    void OnInit() override { Listen(&BattleEvents::OnExtraBulletSelection, &GoldenTrailCarpetScript::extraBulletSelection); }
    void OnRemove() override {}

private:
    void extraBulletSelection(ItemQualityEnum& quality) {
        const float r = BattleServices::GameStreamOf(BATTLE_MANAGER.get()).Range(0.f, 1.f);
        engine::Log::Info("rate:" + std::to_string(r));
        if (r <= 0.2f) quality = ItemQualityEnum::Legendary;
    }
};

// The wave with index 10 is fought with 99 delete charges, all taken away at its end.
class MagicExploCarpetScript : public CarpetBase {
public:
    static constexpr int kWave = 10;
    void OnInit() override {
        Listen(&BattleEvents::OnRoundStart, &MagicExploCarpetScript::roundStart);
        Listen(&BattleEvents::OnWaveFinish, &MagicExploCarpetScript::waveFinish);
    }
    void OnRemove() override {}

private:
    void roundStart() {
        if (BATTLE_MANAGER->CurrentWave() == kWave && BATTLE_MANAGER->CurrentRound() == 0) BATTLE_MANAGER->AddDeleteTimes(99);
    }
    void waveFinish() {
        if (BATTLE_MANAGER->CurrentWave() == kWave) BATTLE_MANAGER->AddDeleteTimes(-999);
    }
};

// Fewer legendary and rare bullets; every wave's end brings one more delete charge than the last.
class SunEmpireCarpetScript : public CarpetBase {
public:
    void OnInit() override {
        Listen(&BattleEvents::OnBeforeBulletSelection, &SunEmpireCarpetScript::beforeSelect);
        Listen(&BattleEvents::OnWaveFinish, &SunEmpireCarpetScript::waveFinish);
    }
    void OnRemove() override {}

private:
    void beforeSelect(SelectionModifyModel& modify) {
        modify.LegendaryRateModify -= 0.06f;
        modify.RareRateModify -= 0.12f;
    }
    void waveFinish() { BATTLE_MANAGER->AddDeleteTimes(BATTLE_MANAGER->CurrentWave() + 1); }
};

ENGINE_REGISTER_COMPONENT(DefaultCarpetScript);
ENGINE_REGISTER_COMPONENT(BitAnthemCarpetScript);
ENGINE_REGISTER_COMPONENT(GloryLionCarpetScript);
ENGINE_REGISTER_COMPONENT(GoldenTrailCarpetScript);
ENGINE_REGISTER_COMPONENT(MagicExploCarpetScript);
ENGINE_REGISTER_COMPONENT(SunEmpireCarpetScript);
