/*
 * Runs the player's steps of a battle on two lists: the pool of bullet templates and the player's
 * magazine of instances made from them. Init comes first, since InitData and LoadData pass the
 * battle manager on to what they create; both set up the player before the pool. Reload turns the
 * front of the ordered pool into the magazine, which the countdown and the magazine edits then
 * work on. The steps do not return a result: they report through FinishSubStep, mostly from a
 * routine once the longest delay has passed.
 */
#include "Battle/Manager/BattlePlayerManager.h"

#include <algorithm>

#include "Battle/Manager/BattleHud.h"
#include "Battle/Manager/BattleManager.h"
#include "Common/CodeNames.h"
#include "Common/Global.h"
#include "Common/SystemHelper.h"
#include "Core/GameManager.h"
#include "Data/Model/SaveModels.h"
#include "Model/Enchant/EnchantBase.h"
#include "Model/Item/BulletBase.h"
#include "Model/Item/BulletDataModel.h"
#include "Model/Item/BulletView.h"
#include "Model/Life/PetBase.h"
#include "Model/Life/PetsManagerScript.h"
#include "Model/Life/PlayerBase.h"
#include "Model/Weapon/GunBase.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/resources/Resources.h"
#include "engine/time/Routine.h"
#include "engine/tween/Tween.h"

namespace {
// The least time a reload with bullets takes; a bullet with a longer delay extends it.
constexpr float kReloadWait = 1.5f;
constexpr float kEmptyReloadWait = 0.1f;
// Shared by the slide and the finish callback of an exchange, so the callback comes as the slide
// ends.
constexpr float kExchangeTime = 0.5f;

// The callback is taken by value so that it lives in the routine's frame during the wait; a
// reference would dangle once the caller had returned.
engine::Routine callAfter(float seconds, std::function<void()> done) {
    co_await engine::Seconds(seconds);
    done();
}
}  // namespace

// ---- set-up --------------------------------------------------------------------------------------------

// A player given before the battle starts (a test's or a tool's) is kept; otherwise the character
// comes from its template.
void BattlePlayerManager::setUpPlayer(const PlayingRecordModel& record, bool resume) {
    if (!CurrentPlayer) {
        if (auto* prefab = engine::Resources::LoadKey<PlayerBase>(Global::Path_PlayerPth, record.CurrentPlayerKey))
            CurrentPlayer = engine::Instantiate(prefab);
    }
    PlayerBase* player = CurrentPlayer.get();
    // Without a character the rest is skipped, but the callers still build the pool, whose
    // templates then have no parent.
    if (!player) return;
    player->Init(BATTLE_MANAGER.get());
    if (resume) player->LoadData(record);
    else player->InitData(record);
    auto& gm = GameManager::Instance();
    if (gm.MainVersion >= 1.6f)
        if (SkinModel* skin = gm.GetSkinBySkinName(record.PlayerSkinName)) player->SetSkin(skin);
    // The gun is created and initialised before it is equipped, and the attributes are worked out
    // last, when data, skin and gun are in place.
    if (player->gunPrefab) {
        CurrentGun = engine::Instantiate(player->gunPrefab.get());
        CurrentGun->Init(BATTLE_MANAGER.get());
        player->EquipGun(CurrentGun.get());
    }
    if (resume) player->LoadPlayerAttr(std::string());
    else player->InitPlayerAttr();
}

BulletBase* BattlePlayerManager::makePoolTemplate(BulletBase* catalogueTemplate) {
    // Templates hang under the character, which is why setUpPlayer has to run before buildPool.
    engine::Transform* parent = CurrentPlayer ? CurrentPlayer->transform() : nullptr;
    return engine::Instantiate(catalogueTemplate, parent);
}

// Makes one template per saved entry, so a key listed twice gives two separate pool entries. An
// entry with no catalogue bullet is skipped, which can leave the pool shorter than the record.
void BattlePlayerManager::buildPool(const PlayingRecordModel& record, bool resume) {
    auto& gm = GameManager::Instance();
    for (const BulletModel& saved : record.Bullets) {
        BulletBase* catalogue = gm.BulletData ? gm.BulletData->RequireBullet(saved.BulletKey) : nullptr;
        if (!catalogue) continue;
        BulletBase* bullet = makePoolTemplate(catalogue);
        // The saved level is set before TemplateInit, while the saved counters, damage and
        // enchants are put on after it and after the tags. Keep this order when adding saved
        // fields.
        if (resume) bullet->SetTemplateUpgradeLevel(saved.UpgradeLevel);
        bullet->TemplateInit(BATTLE_MANAGER.get());
        bullet->LoadTag(saved.BulletTag1, saved.BulletTag2, saved.BulletTag3);
        if (resume) {
            bullet->LoadTemplateData(saved.Countdown, saved.ReloadTimes, saved.HitTimes);
            bullet->LoadTemplateDamage(saved.BulletDamage);
            for (const BulletEnchantModel& e : saved.EnchantList)
                if (auto* prefab = BATTLE_MANAGER ? BATTLE_MANAGER->GetEnchantPrefab(e.EnchantKey) : nullptr)
                    bullet->AddTemplateEnchant(prefab, e.Stack);
        }
        BulletPool.emplace_back(bullet);
        // Only a fresh start adds to the collection; a resumed battle does not add its bullets
        // again.
        if (!resume) gm.AddCollection(saved.BulletKey);
    }
}

void BattlePlayerManager::InitData(const PlayingRecordModel& record) {
    setUpPlayer(record, false);
    buildPool(record, false);
    DeleteTimes = record.DefaultDeleteTimes;
    BanPools.clear();
}

// Takes the charges and bans from the record where InitData takes the default charges and an empty
// ban list. Pets come last and through a routine, as they need the character.
void BattlePlayerManager::LoadData(const PlayingRecordModel& record) {
    setUpPlayer(record, true);
    DeleteTimes = record.PlayerStatus.DeleteTimes;
    buildPool(record, true);
    BanPools = record.BanBools;
    std::vector<std::string> pets;
    for (const PetModel& saved : record.Pets) pets.push_back(saved.PetKey);
    // The keys are moved into the routine, which runs on after this method's local list is gone.
    if (!pets.empty()) engine::StartRoutine(this, restorePets(std::move(pets)));
}

// Saved pets come back by key, without their state, once the battle's set-up frame is over; the
// saw blade is left out, as it only lives while its bullet runs.
engine::Routine BattlePlayerManager::restorePets(std::vector<std::string> keys) {
    co_await engine::EndOfFrame();
    for (const std::string& key : keys) {
        if (!CurrentPlayer) co_return;
        auto* prefab = engine::Resources::LoadKey<PetBase>(Global::Path_Pet, key);
        if (!prefab) {
            // A key without a template costs only that pet; the loop goes on with the others.
            engine::Log::Warn("run record: no pet template \"" + key + "\"; skipped");
            continue;
        }
        if (IsExactly(prefab, CodeName("SawBladeScript"))) continue;
        CurrentPlayer->AddPet(prefab, 0);
    }
}

// ---- the pool --------------------------------------------------------------------------------------------

BulletBase* BattlePlayerManager::AddBulletPool(BulletBase* catalogueTemplate,
                                               const std::vector<EnchantDataModel>* enchants, bool byBlacksmith) {
    // The returned pointer is the new pool copy, not the catalogue entry. Callers need that copy
    // to remove it later, because RemoveBulletPool matches by pointer.
    if (!catalogueTemplate) return nullptr;
    BulletBase* bullet = makePoolTemplate(catalogueTemplate);
    bullet->TemplateInit(BATTLE_MANAGER.get());
    GameManager::Instance().AddCollection(bullet->itemKey);
    if (!byBlacksmith) bullet->SetTemplateUpgradeLevel(-1);
    if (enchants)
        for (const EnchantDataModel& e : *enchants)
            if (e.Enchant) bullet->AddTemplateEnchant(e.Enchant.get(), e.Stack);
    BulletPool.emplace_back(bullet);
    return bullet;
}

// Matching by pointer removes just this copy when several share a key. It leaves the pool before
// DestroyTemplate runs, so code called from there no longer finds it in the pool.
void BattlePlayerManager::RemoveBulletPool(BulletBase* poolTemplate, bool byDeleteSkill) {
    if (!poolTemplate) return;
    auto it = std::find_if(BulletPool.begin(), BulletPool.end(), [poolTemplate](const auto& b) { return b.get() == poolTemplate; });
    if (it != BulletPool.end()) BulletPool.erase(it);
    poolTemplate->DestroyTemplate(byDeleteSkill);
}

void BattlePlayerManager::RemoveAllBulletPoolByKey(const std::string& key) {
    // RemoveBulletPool erases from BulletPool, which would invalidate the iterators of a loop over
    // it, so the loop walks a copy. Copies with an UpgradeLevel other than 0 stay.
    auto pool = BulletPool;
    for (auto& b : pool)
        if (b && b->itemKey == key && b->UpgradeLevel == 0) RemoveBulletPool(b.get(), false);
}

// Lists each element once, in the order of its first bullet in the pool.
std::vector<ElementTypeEnum> BattlePlayerManager::GetBulletElementList() const {
    std::vector<ElementTypeEnum> out;
    for (const auto& b : BulletPool)
        if (b && std::find(out.begin(), out.end(), b->ElementType) == out.end()) out.push_back(b->ElementType);
    return out;
}

// The charges stay within 0 to 99: 98 plus 5 gives 99, and 0 minus 1 stays 0.
void BattlePlayerManager::ChangeDeleteTimes(int change) { DeleteTimes = std::clamp(DeleteTimes + change, 0, 99); }

// ---- reload ------------------------------------------------------------------------------------------------

std::vector<BulletBase*> BattlePlayerManager::ReloadOrder() {
    std::vector<BulletBase*> order;
    for (auto& r : SystemHelper::RandomOrder(BulletPool)) order.push_back(r.get());
    // Each weight is read once, before the sort, so the comparison works on fixed values even if a
    // bullet's weight depends on changing state.
    std::vector<std::pair<int, BulletBase*>> weighed;
    weighed.reserve(order.size());
    for (BulletBase* b : order) weighed.emplace_back(b->BulletTemplateWeight(), b);
    // A stable sort keeps the shuffle among equal weights: with A and C at 0 and B at 1, a shuffle
    // of C, A, B becomes B, C, A.
    std::stable_sort(weighed.begin(), weighed.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (size_t i = 0; i < weighed.size(); ++i) order[i] = weighed[i].second;
    return order;
}

// A slot view under the pointer shows its bullet's card, which the battle allows only while the
// player may act; a click on a slot does nothing here.
void BattlePlayerManager::bulletUIAction(ActionTypeEnum action, BulletBase* bullet) {
    if (!BATTLE_MANAGER) return;
    if (action == ActionTypeEnum::PointEnter) BATTLE_MANAGER->PointEnterBullet(true, bullet);
    else if (action == ActionTypeEnum::PointExit) BATTLE_MANAGER->PointEnterBullet(false, bullet);
}

void BattlePlayerManager::Reload() {
    PlayerBase* player = CurrentPlayer.get();
    if (player) player->UnloadMagazine();
    if (BATTLE_MANAGER && BATTLE_MANAGER->battleUIManager) BATTLE_MANAGER->battleUIManager->ResetBulletContainer();
    std::vector<BulletBase*> taken = ReloadOrder();
    // The cut comes after the ordering, so the lowest weights are the ones left out. With 8
    // bullets and a magazine length of 6, the last two miss this reload.
    if (taken.size() > static_cast<size_t>(Global::Param_MagazineLenth)) taken.resize(Global::Param_MagazineLenth);
    // With nothing to load the step must still end, so it finishes after a short wait, without
    // ReloadMagazine or NotifyReloaded.
    if (taken.empty() || !player) {
        LastReloadWait = kEmptyReloadWait;
        engine::StartRoutine(this, finishAfter(kEmptyReloadWait, ManagerName));
        return;
    }
    // Delays overlap and are not added: 0.4 and 2.0 give a wait of 2.0, while 0.4 and 0.9 leave it
    // at 1.5.
    float wait = kReloadWait;
    std::vector<BulletBase*> instances;
    instances.reserve(taken.size());
    // The slot callback can be called long after this method returns, so it holds a Ref and checks
    // it instead of capturing this.
    engine::Ref<BattlePlayerManager> self(this);
    for (size_t i = 0; i < taken.size(); ++i) {
        float delay = 0;
        // Each bullet gets the whole draw and its own place in it. The position in the draw is
        // also the position in the instance list handed to ReloadMagazine.
        BulletBase* instance = taken[i]->ReloadBullet(taken, static_cast<int>(i), delay,
                                                      [self](ActionTypeEnum a, BulletBase* b) {
                                                          if (self) self->bulletUIAction(a, b);
                                                      });
        instances.push_back(instance);
        wait = std::max(wait, delay);
    }
    player->ReloadMagazine(instances);
    // Sent once the magazine is loaded but before the wait, so the step itself is still open at
    // this point.
    if (BATTLE_MANAGER) BATTLE_MANAGER->NotifyReloaded();
    LastReloadWait = wait;
    engine::StartRoutine(this, finishAfter(wait, ManagerName));
}

// The name is a parameter because the pet steps finish under PetManagerName and the reload under
// ManagerName. The battle manager is checked after the wait, as it may have gone meanwhile.
engine::Routine BattlePlayerManager::finishAfter(float seconds, std::string name) {
    co_await engine::Seconds(seconds);
    if (BATTLE_MANAGER) BATTLE_MANAGER->FinishSubStep(name);
}

// ---- countdown --------------------------------------------------------------------------------------------

void BattlePlayerManager::BulletCountdown() { engine::StartRoutine(this, countdownWalk()); }

// Every live slot takes one frame, in slot order, so a change one slot's action makes (a deletion
// at the end of its frame) is in place before the next slot; the step waits once for the longest.
engine::Routine BattlePlayerManager::countdownWalk() {
    float longest = 0;
    // Player and magazine size are tested again on each pass, because either can change during the
    // frame awaited below.
    for (size_t i = 0; CurrentPlayer && i < CurrentPlayer->Magazine.size(); ++i) {
        BulletBase* instance = CurrentPlayer->Magazine[i].get();
        // An empty slot, or one already waiting for removal, is passed over without using up a
        // frame.
        if (!instance || instance->WaitRemoveAtInstance()) continue;
        BulletBase* holder = instance->RunStateHolder();
        // The count is read from the state holder, though RunCountDown is called on the instance.
        // A slot whose count is not above 0 does not count down but still takes its frame.
        if (holder->CountDown > 0) {
            const int extra = BATTLE_MANAGER ? BATTLE_MANAGER->GetBulletExtraCountdown(instance) : 0;
            bool zero = false;
            const float delay = instance->RunCountDown(zero, extra);
            // RunCountDown sets the flag; the battle hears of the zero before the next slot is
            // handled.
            if (zero && BATTLE_MANAGER) BATTLE_MANAGER->NotifyBulletCountdownZero(instance);
            longest = std::max(longest, delay);
        }
        co_await engine::EndOfFrame();
    }
    // Delays of 0.3, 0.8 and 0.5 give one wait of 0.8, counted from the end of the walk.
    co_await engine::Seconds(longest);
    if (BATTLE_MANAGER) BATTLE_MANAGER->FinishSubStep(ManagerName);
}

// ---- firing and pets ------------------------------------------------------------------------------------

void BattlePlayerManager::Fire() {
    // With no character nobody would call back, so the step is finished at once.
    if (!CurrentPlayer) {
        if (BATTLE_MANAGER) BATTLE_MANAGER->FinishSubStep(ManagerName);
        return;
    }
    engine::Ref<BattlePlayerManager> self(this);
    // The step stays open until the character calls this; the Ref covers the manager being
    // destroyed in the meantime.
    CurrentPlayer->Fire([self] {
        if (self && self->BATTLE_MANAGER) self->BATTLE_MANAGER->FinishSubStep(self->ManagerName);
    });
}

std::vector<PetBase*> BattlePlayerManager::PetList() const {
    std::vector<PetBase*> out;
    if (CurrentPlayer && CurrentPlayer->PetsManager)
        for (const auto& pet : CurrentPlayer->PetsManager->PetList) out.push_back(pet.get());
    return out;
}

std::vector<PetBase*> BattlePlayerManager::ActivePetList() const {
    if (CurrentPlayer && CurrentPlayer->PetsManager) return CurrentPlayer->PetsManager->ActivePetList();
    return {};
}

float BattlePlayerManager::AddPet(PetBase* petPrefab, int gridIndex) {
    return CurrentPlayer ? CurrentPlayer->AddPet(petPrefab, gridIndex) : 0;
}

// The step waits for the longest pet; a wait of 0 ends with the frame.
void BattlePlayerManager::PetAction() {
    const float delay = CurrentPlayer ? CurrentPlayer->PetAction() : 0;
    engine::StartRoutine(this, finishAfter(delay, PetManagerName));
}

void BattlePlayerManager::CheckPetRemove() {
    // Without a character the delay is 0, and the step still ends through the routine.
    const float delay = CurrentPlayer ? CurrentPlayer->CheckPetRemove() : 0;
    engine::StartRoutine(this, finishAfter(delay, PetManagerName));
}

// ---- magazine edits ----------------------------------------------------------------------------------------

void BattlePlayerManager::DeleteMagazineBullet(int index, bool byDeleteSkill, DeleteFinish finish) {
    engine::StartRoutine(this, deleteAtEndOfFrame(index, byDeleteSkill, std::move(finish)));
}

// The index is looked up after the wait, so the bullet deleted is the one in that slot at the end
// of the frame, not at the request.
engine::Routine BattlePlayerManager::deleteAtEndOfFrame(int index, bool byDeleteSkill, DeleteFinish finish) {
    co_await engine::EndOfFrame();
    PlayerBase* player = CurrentPlayer.get();
    BulletBase* instance = nullptr;
    if (player && index >= 0 && index < static_cast<int>(player->Magazine.size()))
        instance = player->Magazine[static_cast<size_t>(index)].get();
    // A bad index or an empty slot reports false and costs no delete charge.
    if (!instance) {
        if (finish) finish(false, nullptr);
        co_return;
    }
    // A Ref is held across the removals below, so that finish is given what the Ref yields
    // afterwards and not a raw pointer kept from before.
    engine::Ref<BulletBase> kept(instance);
    if (byDeleteSkill) {
        player->ChangeLifeStatus(LifeActionEnum::Skill2);
        // The charge is spent through the battle manager if there is one, and directly on the
        // local count otherwise.
        if (BATTLE_MANAGER) BATTLE_MANAGER->AddDeleteTimes(-1, nullptr);
        else ChangeDeleteTimes(-1);
    }
    // The template is reached through the instance, so it goes first. Since it leaves the pool as
    // well, later reloads cannot draw it again.
    RemoveBulletPool(instance->Template.get(), byDeleteSkill);
    player->DeleteMagazineBullet(index);
    if (finish) finish(true, kept.get());
}

void BattlePlayerManager::ExchangeMagazineBullet(int one, int other, std::function<void()> finish) {
    PlayerBase* player = CurrentPlayer.get();
    const int size = player ? static_cast<int>(player->Magazine.size()) : 0;
    // Returns without calling finish, so a caller that waits for the callback must pass two slots
    // within the magazine.
    if (one < 0 || other < 0 || one >= size || other >= size) return;
    auto& a = player->Magazine[static_cast<size_t>(one)];
    auto& b = player->Magazine[static_cast<size_t>(other)];
    std::swap(a, b);
    // a and b refer to the slots, not the bullets: after the swap a is the bullet now in slot one.
    // Either slot may be empty.
    if (a) a->SetMagazineIndex(one);
    if (b) b->SetMagazineIndex(other);
    // Each slot view slides to the place of the slot its bullet now holds.
    if (a && b && a->BulletShow && b->BulletShow) {
        // The first position is saved before any move starts, since the second slide needs the
        // place that the first view is leaving.
        const engine::Vector3 at = a->BulletShow->transform()->position();
        engine::Tween::Move(a->BulletShow.get(), b->BulletShow->transform()->position(), kExchangeTime);
        engine::Tween::Move(b->BulletShow.get(), at, kExchangeTime);
    }
    // The callback comes after the same time even when no views were there to slide.
    if (finish) engine::StartRoutine(this, callAfter(kExchangeTime, std::move(finish)));
}

// Puts a single pool bullet into one slot, outside the timed steps: the delay is not waited for
// and no FinishSubStep follows.
void BattlePlayerManager::ReloadBullet(BulletBase* poolTemplate, int index) {
    PlayerBase* player = CurrentPlayer.get();
    if (!player || !poolTemplate || index < 0 || index >= static_cast<int>(player->Magazine.size())) return;
    // Only the loaded instance is removed; its pool template stays and can be drawn again.
    if (player->Magazine[static_cast<size_t>(index)]) player->DeleteMagazineBullet(index);
    // Collected after the removal, so the new bullet is given the magazine as it stands now.
    std::vector<BulletBase*> current;
    for (auto& m : player->Magazine) current.push_back(m.get());
    float delay = 0;
    engine::Ref<BattlePlayerManager> self(this);
    BulletBase* instance = poolTemplate->ReloadBullet(current, index, delay, [self](ActionTypeEnum a, BulletBase* b) {
        if (self) self->bulletUIAction(a, b);
    });
    player->LoadSingleBullet(instance, index);
}

ENGINE_REGISTER_COMPONENT(BattlePlayerManager);
