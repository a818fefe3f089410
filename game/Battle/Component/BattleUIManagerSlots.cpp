// The magazine's slot views and what flies between them.
#include "Battle/Component/BattleUIManager.h"

#include "Battle/Manager/BattleManager.h"
#include "Battle/UI/BulletShowScript.h"
#include "Battle/UI/EnchantTransferScript.h"
#include "Common/FromTemplate.h"
#include "Common/GameRandom.h"
#include "Common/Global.h"
#include "Model/Enchant/EnchantBase.h"
#include "Model/Item/BulletBase.h"
#include "engine/core/Fields.h"
#include "engine/resources/Resources.h"
#include "engine/ui/RectTransform.h"

void BattleUIManager::slotFields(engine::FieldVisitor& v) {
    v("bulletShowPrefab", bulletShowPrefab);
    v("bulletPos", bulletPos);
    v("bulletContainer", bulletContainer);
    v("enchantTransferPrefab", enchantTransferPrefab);
}

namespace {
constexpr int kSlotsPerRow = 6;
constexpr float kSlotSpacing = 1.2f;
}  // namespace

// Can be called before any use of the slots. Anchors supplied by the HUD win: new ones are made
// only when the list is empty, and a partly filled list is not completed.
void BattleUIManager::ensureSlots() {
    engine::Transform* parent = uiCanvas ? uiCanvas->transform() : transform();
    if (!bulletContainer) bulletContainer = engine::CreateGameObject("BulletContainer", parent);
    if (!bulletPos.empty()) return;
    for (int i = 0; i < Global::Param_MagazineLenth; ++i) {
        engine::GameObject* anchor = engine::CreateGameObject("BulletPos" + std::to_string(i), parent);
        // Index 7 lands in column 1 of the second row: x is 1.2 and y is -1.2.
        const float x = static_cast<float>(i % kSlotsPerRow) * kSlotSpacing;
        const float y = i >= kSlotsPerRow ? -kSlotSpacing : 0.f;
        anchor->transform()->setLocalPosition({x, y, 0});
        bulletPos.emplace_back(anchor);
    }
}

// Returns null for an index outside the magazine, so callers must test the result.
engine::GameObject* BattleUIManager::GetMagazineSlot(int index) {
    ensureSlots();
    if (index < 0 || index >= static_cast<int>(bulletPos.size())) return nullptr;
    return bulletPos[static_cast<size_t>(index)].get();
}

// Builds the view shared by visible and hidden bullets; the caller sets the final position. A
// template loaded here is kept in the field for the next view.
BulletShowScript* BattleUIManager::makeBulletShow(BulletBase* bulletTemplate, int index) {
    ensureSlots();
    if (!bulletShowPrefab) bulletShowPrefab = engine::Resources::Load<engine::GameObject>("Battle/UI/BulletShow");
    BulletShowScript* view = BulletShowScript::Create(bulletShowPrefab.get(), bulletContainer->transform());
    // Laid out now, so the layout's first pass keeps the place the caller gives it.
    if (auto* rect = view->GetComponent<engine::RectTransform>()) rect->Sync();
    view->transform()->setLocalScale({1, 1, 1});
    // A null bullet is allowed and still gets a view, with countdown -1, no relation and upgrade
    // level 0.
    if (bulletTemplate)
        view->Init(bulletTemplate->Icon(), index, bulletTemplate->CurrentCountDown, bulletTemplate->GetCountdownTarget(),
                   bulletTemplate->UpgradeLevel, bulletTemplate->itemQuality);
    else
        view->Init("", index, -1, BulletRelativeEnum::None, 0);
    return view;
}

engine::GameObject* BattleUIManager::GetBulletShow(BulletBase* bulletTemplate, int index) {
    // The slot is looked up before the view is made, so a bad index leaves no stray view in the
    // container.
    engine::GameObject* anchor = GetMagazineSlot(index);
    if (!anchor) return nullptr;
    BulletShowScript* view = makeBulletShow(bulletTemplate, index);
    // The view is a child of the container and not of the anchor, so the world position is copied.
    view->transform()->setPosition(anchor->transform()->position());
    return view->gameObject();
}

// The view is real but scaled to nothing. It sits in the container like the others, so BulletShows
// lists it and ResetBulletContainer removes it.
engine::GameObject* BattleUIManager::GetHiddenBulletShow(BulletBase* bulletTemplate) {
    BulletShowScript* view = makeBulletShow(bulletTemplate, BulletShowScript::kHiddenIndex);
    view->transform()->setLocalScale({0, 0, 0});
    view->transform()->setPosition({0, 0, 0});
    return view->gameObject();
}

void BattleUIManager::ResetBulletContainer() {
    if (!bulletContainer) return;
    // BulletShows returns a list of its own, so destroying views does not disturb the walk over
    // the container's children. Immediate destruction means that a later BulletShows no longer
    // finds them.
    for (BulletShowScript* view : BulletShows()) engine::DestroyImmediate(view->gameObject());
}

// Looks at direct children only and skips those without the script.
std::vector<BulletShowScript*> BattleUIManager::BulletShows() const {
    std::vector<BulletShowScript*> views;
    if (!bulletContainer) return views;
    for (engine::Transform* child : bulletContainer->transform()->children())
        if (auto* view = child->gameObject()->GetComponent<BulletShowScript>()) views.push_back(view);
    return views;
}

namespace {
engine::GameObject* SlotViewOf(BulletBase* bullet) {
    // A view already marked for destruction still exists for a while, but counts as no view, so no
    // flight starts from it or heads for it.
    if (!bullet || !bullet->BulletShow || bullet->BulletShow->gameObject()->IsDestroyPending()) return nullptr;
    return bullet->BulletShow->gameObject();
}
}  // namespace

// A flight needs both ends on screen; one without a view is skipped.
EnchantTransferScript* BattleUIManager::makeEnchantTransfer(engine::GameObject* from, BulletBase* to) {
    engine::GameObject* target = SlotViewOf(to);
    if (!from || !target) return nullptr;
    if (!enchantTransferPrefab)
        enchantTransferPrefab = engine::Resources::Load<engine::GameObject>("Battle/UI/EnchantTransfer");
    auto* flight = FromTemplateOrBare<EnchantTransferScript>(enchantTransferPrefab.get(), "EnchantTransfer",
                                                             uiCanvas ? uiCanvas->transform() : transform());
    if (auto* rect = flight ? flight->GetComponent<engine::RectTransform>() : nullptr) rect->Sync();
    return flight;
}

// Random looks come from the cosmetic stream, so drawing them does not advance another stream of
// the battle. Outside a battle the global cosmetic stream serves.
engine::Random& BattleUIManager::looks() { return battle_ ? battle_->Streams.Cosmetic : GameRandom::Cosmetic(); }

void BattleUIManager::ShowEnchantTransfer(BulletBase* from, BulletBase* to, ElementTypeEnum element) {
    ShowEnchantTransfer(SlotViewOf(from), to, element);
}

void BattleUIManager::ShowEnchantTransfer(BulletBase* from, BulletBase* to, EnchantBase* enchant) {
    if (!enchant) return;
    engine::GameObject* source = SlotViewOf(from);
    // The source and the target's view are read only inside the test: makeEnchantTransfer returns
    // null when either is missing.
    if (EnchantTransferScript* flight = makeEnchantTransfer(source, to))
        flight->Init(source->transform()->position(), to->BulletShow->transform()->position(), enchant->Icon, looks());
}

// Takes any object as the start, so a flight can begin away from a magazine slot; the overload for
// two bullets ends here as well.
void BattleUIManager::ShowEnchantTransfer(engine::GameObject* from, BulletBase* to, ElementTypeEnum element) {
    if (EnchantTransferScript* flight = makeEnchantTransfer(from, to))
        flight->Init(from->transform()->position(), to->BulletShow->transform()->position(), element, looks());
}
