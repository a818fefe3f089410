/*
 * Gives the characters that fire from their place their own extras on top of the base volley. Two
 * of them mark magazine slots in InitPlayerAttr, and one of these also summons a pet after a
 * delay. Another adds unseen bullets through GetExtraFireBulletInstance and weakens them again in
 * an attack listener, while the last calls pets before handing over to PlayerBase::Fire.
 * BATTLE_MANAGER is the shared way to slots, pets, waves and random numbers, and it is tested
 * before use because it can be null.
 */
#include "Life/Player/RangedPlayers.h"

#include <algorithm>

#include "Common/AnimationHelper.h"
#include "Common/SystemHelper.h"
#include "Data/Local.h"
#include "Life/Pet/FalconPet.h"
#include "Model/Battle/BattleServices.h"
#include "Model/Item/BulletBase.h"
#include "Model/Life/EnemyBase.h"
#include "Model/Life/PetsManagerScript.h"
#include "engine/core/Fields.h"
#include "engine/core/Registry.h"
#include "engine/render/Renderer.h"

std::string RangedPlayer::GetName() { return Local::GetLifeLocal(LifeKey, false); }
std::string RangedPlayer::GetInfo() { return Local::GetLifeLocal(LifeKey, true); }

void RangedPlayer::OnInit() {
    // A key set in the data wins; otherwise the name of playerEnum becomes the key that GetName
    // and GetInfo look up.
    if (LifeKey.empty()) LifeKey = EnumName(playerEnum);
    AnimationHelper::Hide(Render.get());
}

// The gun stays as it is; only the character fades in.
float RangedPlayer::Show(float) {
    ChangeLifeStatus(LifeActionEnum::Idle);
    AnimationHelper::Show(Render.get(), 0.1f, 0, 1);
    return 0.1f;
}

// ---- little magician -------------------------------------------------------------------------------

void Player1Script::Fields(engine::FieldVisitor& v) {
    PlayerBase::Fields(v);
    v("slotPrefab", slotPrefab);
}

void Player1Script::InitPlayerAttr() {
    if (BATTLE_MANAGER && slotPrefab) BATTLE_MANAGER->AddSlotBuff(slotPrefab.get(), 0);
}
ENGINE_REGISTER_COMPONENT(Player1Script);

// ---- judge -----------------------------------------------------------------------------------------

void JudgeScript::Fields(engine::FieldVisitor& v) {
    PlayerBase::Fields(v);
    v("slotPrefab", slotPrefab);
    v("slotForbiddenPrefab", slotForbiddenPrefab);
    v("falconPrefab", falconPrefab);
}

FalconScript* JudgeScript::Falcon() {
    // The cached falcon serves until it is gone or marked for destruction; then the roster is
    // searched again, and a miss also clears the cache.
    if (falcon && !falcon->WaitDestroy) return falcon.get();
    PetBase* found = PetsManager ? PetsManager->FindPet("Falcon") : nullptr;
    falcon = dynamic_cast<FalconScript*>(found);
    return falcon.get();
}

engine::Routine JudgeScript::summonFalcon() {
    co_await engine::Seconds(4);
    // Tested after the wait, not before it, since the battle may have ended within the 4 seconds.
    if (BATTLE_MANAGER && falconPrefab) BATTLE_MANAGER->AddPet(falconPrefab.get(), 0);
}

// Slot 5 is the judge's own; the second row is marked, as only the first row fires.
void JudgeScript::InitPlayerAttr() {
    if (!BATTLE_MANAGER) return;
    if (slotPrefab) BATTLE_MANAGER->AddSlotBuff(slotPrefab.get(), 5);
    // FireCount is 6, so slots 0 to 5 fire and the marks start at 6; a magazine of 12 would have 6
    // to 11 marked.
    if (slotForbiddenPrefab)
        for (int i = 6; i < Global::Param_MagazineLenth; ++i) BATTLE_MANAGER->AddSlotBuff(slotForbiddenPrefab.get(), i);
    engine::StartRoutine(this, summonFalcon());
}
ENGINE_REGISTER_COMPONENT(JudgeScript);

// ---- mage ------------------------------------------------------------------------------------------

void MageScript::OnInit() {
    RangedPlayer::OnInit();
    Listen(&BattleEvents::OnBeforeAttack, &MageScript::beforeAttack);
}

std::vector<BulletBase*> MageScript::GetExtraFireBulletInstance() {
    std::vector<BulletBase*> out;
    if (!BATTLE_MANAGER || BATTLE_MANAGER->BulletPool().empty()) return out;
    std::vector<std::string> loaded;
    for (const auto& bullet : Magazine)
        if (bullet && bullet->Template) loaded.push_back(bullet->Template->ItemInstanceKey);
    // At most one extra bullet more than the wave number: wave 0 allows 1, wave 4 allows 5. Fewer
    // may come out, as the pool is walked only once.
    const size_t limit = static_cast<size_t>(std::max(1, BATTLE_MANAGER->CurrentWave() + 1));
    for (const auto& poolTemplate : SystemHelper::RandomOrder(BATTLE_MANAGER->BulletPool())) {
        if (out.size() >= limit) break;
        if (!poolTemplate) continue;
        if (!Chance(SkipAbove)) continue;
        // Compared by template key, so one loaded copy keeps its template out of the extra shots
        // however many copies the magazine holds.
        if (std::find(loaded.begin(), loaded.end(), poolTemplate->ItemInstanceKey) != loaded.end()) continue;
        if (BulletBase* hidden = poolTemplate->HideReloadBullet()) out.push_back(hidden);
    }
    return out;
}

void MageScript::beforeAttack(ILife* target, AttackModifyModelPtr&, AttackModelPtr& attack) {
    if (!attack || !attack->BulletSource || !attack->BulletSource->HideReload) return;
    if (!dynamic_cast<EnemyBase*>(target) || !BATTLE_MANAGER) return;
    // The integer division makes the loss grow in steps: waves 0 to 5 lose nothing, 6 to 11 lose 8
    // and wave 13 loses 16. Bullets from the magazine and targets other than enemies have already
    // returned above.
    attack->Damage -= DamageLossStep * (BATTLE_MANAGER->CurrentWave() / 6);
}
ENGINE_REGISTER_COMPONENT(MageScript);

// ---- succubus -------------------------------------------------------------------------------------

void SuccubusScript::Fields(engine::FieldVisitor& v) {
    PlayerBase::Fields(v);
    v("darkBook", darkBook);
    v("windBook", windBook);
    v("thunderBook", thunderBook);
    v("lightBook", lightBook);
}

SpellBookPetBase* SuccubusScript::BookFor(ElementTypeEnum element) const {
    switch (element) {
        case ElementTypeEnum::Dark: return darkBook.get();
        // Physical bullets call the wind book; an element without a case yields null, and Fire
        // then adds no book for that bullet.
        case ElementTypeEnum::Physical: return windBook.get();
        case ElementTypeEnum::Thunder: return thunderBook.get();
        case ElementTypeEnum::Light: return lightBook.get();
        default: return nullptr;
    }
}

// The books' arrival is not waited for: the volley starts at once.
void SuccubusScript::Fire(std::function<void()> finishAttack) {
    if (BATTLE_MANAGER) {
        int n = 0;
        for (const auto& bullet : Magazine) {
            if (n >= 4) break;
            if (!bullet) continue;
            if (SpellBookPetBase* book = BookFor(bullet->ElementType)) BATTLE_MANAGER->AddPet(book, 0);
            // Counts loaded bullets, not books. With a dark bullet, an empty slot, one of an
            // element without a book and a thunder bullet, n ends at 3: two books are called for
            // the bullets and one at random.
            ++n;
        }
        static constexpr ElementTypeEnum kRandomBooks[] = {ElementTypeEnum::Dark, ElementTypeEnum::Light,
                                                           ElementTypeEnum::Thunder, ElementTypeEnum::Physical};
        for (; n < 4; ++n)
            if (SpellBookPetBase* book = BookFor(kRandomBooks[BATTLE_MANAGER->Streams.Game.Range(0, 4)]))
                BATTLE_MANAGER->AddPet(book, 0);
    }
    PlayerBase::Fire(std::move(finishAttack));
}

namespace {
std::vector<SpellBookPetBase*> liveBooks(const PetsManagerScript* roster) {
    std::vector<SpellBookPetBase*> out;
    if (!roster) return out;
    // Pets waiting for destruction can still be in the roster, so they are left out here for all
    // three lookups below.
    for (const auto& pet : roster->PetList)
        if (auto* book = dynamic_cast<SpellBookPetBase*>(pet.get()); book && !book->WaitDestroy) out.push_back(book);
    return out;
}
}  // namespace

SpellBookPetBase* SuccubusScript::GetRandomSpellBook() {
    const auto books = liveBooks(PetsManager.get());
    if (books.empty() || !BATTLE_MANAGER) return nullptr;
    // The upper bound is exclusive, so the size itself is never drawn as an index; the empty case
    // has returned above.
    return books[static_cast<size_t>(BATTLE_MANAGER->Streams.Game.Range(0, static_cast<int>(books.size())))];
}

std::optional<std::vector<PetBase*>> SuccubusScript::GetSpellBookByElement(ElementTypeEnum element) {
    // Callers can tell the cases apart: no value means there are no pets at all, an empty list
    // that no live book has this element.
    if (!PetsManager || PetsManager->PetList.empty()) return std::nullopt;
    std::vector<PetBase*> out;
    for (SpellBookPetBase* book : liveBooks(PetsManager.get()))
        if (book->mainType == element) out.push_back(book);
    return out;
}

std::optional<std::vector<PetBase*>> SuccubusScript::GetAllSpellBook() {
    if (!PetsManager || PetsManager->PetList.empty()) return std::nullopt;
    std::vector<PetBase*> out;
    for (SpellBookPetBase* book : liveBooks(PetsManager.get())) out.push_back(book);
    return out;
}
ENGINE_REGISTER_COMPONENT(SuccubusScript);
