// The carpets: a rule for the whole run, chosen in the carpet menu and hooked to the battle at its
// every start or resume. A carpet keeps no state between events.
#include <string>
#include <vector>

#include "Common/SystemHelper.h"
#include "Data/UserData.h"
#include "Model/Battle/BattleEvents.h"
#include "Model/Battle/BattleRecords.h"
#include "Model/Battle/BattleServices.h"
#include "Model/Enchant/EnchantBase.h"
#include "Model/Item/BulletBase.h"
#include "Model/Item/CarpetBase.h"
#include "Model/Item/RemainsBase.h"
#include "Model/Life/PlayerBase.h"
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

// The wave with index 10 is fought with 99 delete charges, all taken away at its end. The charges
// come once a run: a battle resumed at that wave (saved at its start, before they came) finds the
// mark they left in the saved carpet and does not give them again.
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
        if (BATTLE_MANAGER->CurrentWave() != kWave || BATTLE_MANAGER->CurrentRound() != 0) return;
        PlayingRecordModel saved = UserData::GetPlayingRecord();
        if (ItemTag1 == kWave && ItemTag2 == saved.ModeSeed) return;
        BATTLE_MANAGER->AddDeleteTimes(99);
        ItemTag1 = kWave;
        ItemTag2 = saved.ModeSeed;
        if (!saved.GameRunning || saved.CurrentCarpet.CarpetKey != itemKey) return;
        saved.CurrentCarpet.Tag1 = ItemTag1;
        saved.CurrentCarpet.Tag2 = ItemTag2;
        UserData::SavePlayingRecord(saved);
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

namespace {
// A float from 0 to 1, both ends included, from the battle's game stream.
float Draw(BattleServices* battle) { return BattleServices::GameStreamOf(battle).Range(0.f, 1.f); }
}  // namespace

// A small pool (15 bullets or fewer) is offered one more random enchant with every bullet; its
// stack is the bullet's quality from rare up (1 below), doubled after the fourth wave.
class CleanFireCarpetScript : public CarpetBase {
public:
    static constexpr int kPoolLimit = 15;
    void OnInit() override { Listen(&BattleEvents::OnModifyEnchantBeforeSelect, &CleanFireCarpetScript::modifyEnchants); }
    void OnRemove() override {}

private:
    void modifyEnchants(EnchantDataList& offered, BulletBase* bulletPrefab) {
        if (!bulletPrefab || static_cast<int>(BATTLE_MANAGER->BulletPool().size()) > kPoolLimit) return;
        const ItemQualityEnum q = bulletPrefab->itemQuality;
        int stack = q == ItemQualityEnum::Rare || q == ItemQualityEnum::Epic || q == ItemQualityEnum::Legendary ? static_cast<int>(q) : 1;
        if (BATTLE_MANAGER->CurrentWave() > 3) stack *= 2;
        for (const EnchantDataModel& extra : BATTLE_MANAGER->GetInitEnchantWithoutLaterAndFaster(1, stack)) offered.push_back(extra);
    }
};

// Half the triple merges bring a second upgraded copy, which gains the merge's damage twice.
class DesertMazeCarpetScript : public CarpetBase {
public:
    void OnInit() override { Listen(&BattleEvents::OnTripBulletToPool, &DesertMazeCarpetScript::addBullet); }
    void OnRemove() override {}

private:
    void addBullet(BulletBase* bullet, const EnchantDataList& enchants, int damage) {
        if (!bullet || Draw(BATTLE_MANAGER.get()) > 0.5f) return;
        BulletBase* copy = BATTLE_MANAGER->AddBullet(bullet, enchants, true);
        if (!copy) return;
        copy->AddTemplatePower(damage);
        copy->AddPower(damage);
        copy->SetTemplateUpgradeLevel(1);
        copy->RefreshCountdown();
        BATTLE_MANAGER->ShowAddBullet(copy);
    }
};

// Every even round brings 2 exchange energy; with the energy already full, half the time a random
// bullet of the magazine is strengthened by 1 instead.
class NortherKingdomCarpetScript : public CarpetBase {
public:
    void OnInit() override { Listen(&BattleEvents::OnBeforePlayerOperate, &NortherKingdomCarpetScript::beforeOperate); }
    void OnRemove() override {}

private:
    void beforeOperate() {
        if (BATTLE_MANAGER->CurrentRound() % 2 != 0) return;
        const bool added = BATTLE_MANAGER->AddBulletExchange(2);
        const float r = Draw(BATTLE_MANAGER.get());
        PlayerBase* player = BATTLE_MANAGER->CurrentPlayer();
        if (added || r > 0.5f || !player || player->Magazine.empty()) return;
        for (const auto& bullet : SystemHelper::RandomOrder(player->Magazine)) {
            if (!bullet || bullet->WaitRemoveAtInstance()) continue;
            bullet->AddPower(1);
            bullet->AddTemplatePower(1);
            return;
        }
    }
};

// A deleted bullet's enchants pass to the bullet right of it in its row; a bullet from the
// blacksmith brings a delete charge one time in ten.
class RebirthCarpetScript : public CarpetBase {
public:
    void OnInit() override {
        Listen(&BattleEvents::OnDeleteBullet, &RebirthCarpetScript::deleteBullet);
        Listen(&BattleEvents::OnAddBulletToPool, &RebirthCarpetScript::addBullet);
    }
    void OnRemove() override {}

private:
    void deleteBullet(int index, bool) {
        PlayerBase* player = BATTLE_MANAGER->CurrentPlayer();
        if (!player || index < 0 || index >= static_cast<int>(player->Magazine.size())) return;
        BulletBase* deleted = player->Magazine[static_cast<size_t>(index)].get();
        BulletBase* source = deleted ? deleted->Template.get() : nullptr;
        if (!source || source->Enchants.empty()) return;
        BulletBase* target = nullptr;
        for (const auto& b : player->Magazine)
            if (b && !b->WaitRemoveAtInstance() && b->GetMagazineRow() == deleted->GetMagazineRow() &&
                b->GetMagazineCol() == deleted->GetMagazineCol() + 1) {
                target = b.get();
                break;
            }
        if (!target) return;
        const auto enchants = source->Enchants;
        for (const auto& enchant : enchants) {
            if (!enchant) continue;
            EnchantBase* prefab = BATTLE_MANAGER->GetEnchantPrefab(enchant->enchantKey);
            if (!prefab) continue;
            target->AddTemplateEnchant(prefab, enchant->StackNum);
            BATTLE_MANAGER->ShowEnchantTransfer(deleted, target, prefab);
        }
    }
    void addBullet(BulletBase*, bool byBlacksmith) {
        const float r = Draw(BATTLE_MANAGER.get());
        if (r <= 0.1f && byBlacksmith) BATTLE_MANAGER->AddDeleteTimes(1);
    }
};

ENGINE_REGISTER_COMPONENT(DefaultCarpetScript);
ENGINE_REGISTER_COMPONENT(BitAnthemCarpetScript);
ENGINE_REGISTER_COMPONENT(GloryLionCarpetScript);
ENGINE_REGISTER_COMPONENT(GoldenTrailCarpetScript);
ENGINE_REGISTER_COMPONENT(MagicExploCarpetScript);
ENGINE_REGISTER_COMPONENT(SunEmpireCarpetScript);
ENGINE_REGISTER_COMPONENT(CleanFireCarpetScript);
ENGINE_REGISTER_COMPONENT(DesertMazeCarpetScript);
ENGINE_REGISTER_COMPONENT(NortherKingdomCarpetScript);
ENGINE_REGISTER_COMPONENT(RebirthCarpetScript);
