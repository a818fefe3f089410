/*
 * Drives one card of the event dialog from appearing to being picked, and draws the content behind
 * random events and omens. Pointer clicks and number keys both end in selected(), which ignores
 * them until the card's owner sets CanOperate; the seconds OnClick returns then travel on through
 * ClickAction. Random content takes its instance key and its enemy from the battle's game stream,
 * and the two Pick functions share one template that prefers an allowed entry but falls back to
 * any.
 */
#include "Model/Battle/BattleEventBase.h"

#include "Common/ContentPictures.h"
#include "Common/SystemHelper.h"
#include "Core/MainBackManager.h"
#include "Data/Local.h"
#include "Model/Battle/BattleServices.h"
#include "Model/Life/EnemyBase.h"
#include "engine/core/Fields.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"

namespace {

// The back object when one exists; a card never makes one just to hide its tooltips.
void HideBackInfo() {
    if (engine::GameObject* back = engine::GameObject::FindWithTag("MainBack"))
        if (auto* manager = back->GetComponent<MainBackManager>()) manager->HideAllInfo();
}
}  // namespace

// ---- card --------------------------------------------------------------------------------------------

float BattleEventBase::Init(BattleServices* battleManager, int showIndex, EnterCallback enterAction,
                            ClickCallback clickAction) {
    // An index beyond the sprites, such as 4 with four sprites, keeps the template's picture
    // instead of reading past the end.
    if (shortKey && showIndex >= 0 && showIndex < static_cast<int>(shortKeySprite.size()))
        shortKey->sprite = shortKeySprite[static_cast<size_t>(showIndex)];
    showShortKey(false);
    BATTLE_MANAGER = battleManager;
    ShowIndex = showIndex;
    EnterAction = std::move(enterAction);
    ClickAction = std::move(clickAction);
    // OnShow comes last, so a derived card finds the battle, its index and both callbacks already
    // set.
    return OnShow();
}

std::string BattleEventBase::GetName(BattleServices*) { return Local::GetBuffLocal(eventKey, false); }

void BattleEventBase::selected() {
    if (!CanOperate) return;
    // The card's own effect runs before the owner hears of the pick, because the owner needs the
    // returned delay to time the closing.
    float delay = OnClick();
    if (ClickAction) ClickAction(this, delay);
}

void BattleEventBase::showShortKey(bool shown) {
    if (shortKey) shortKey->gameObject()->SetActive(shown);
}

void BattleEventBase::OnPointerEnter(engine::PointerEventData&) {
    if (!CanOperate) return;
    showShortKey(true);
    OnEnter();
    if (EnterAction) EnterAction(this, true);
}

void BattleEventBase::OnPointerExit(engine::PointerEventData&) {
    if (!CanOperate) return;
    showShortKey(false);
    OnExit();
    if (EnterAction) EnterAction(this, false);
}

void BattleEventBase::Update() {
    using engine::KeyCode;
    static constexpr KeyCode main[] = {KeyCode::Alpha1, KeyCode::Alpha2, KeyCode::Alpha3, KeyCode::Alpha4};
    static constexpr KeyCode pad[] = {KeyCode::Keypad1, KeyCode::Keypad2, KeyCode::Keypad3, KeyCode::Keypad4};
    // A key counts on release and only for the card with its index: ShowIndex 2 answers to 3 on
    // the main row or the keypad.
    for (int i = 0; i < 4; ++i) {
        if (ShowIndex != i) continue;
        if (!engine::Input::GetKeyUp(main[i]) && !engine::Input::GetKeyUp(pad[i])) continue;
        HideBackInfo();
        selected();
    }
}

void BattleEventBase::Fields(engine::FieldVisitor& v) {
    v("eventKey", eventKey);
    v("smallIcon", smallIcon);
    v("shortKey", shortKey);
    v("shortKeySprite", shortKeySprite);
}

// ---- random events and omens ----------------------------------------------------------------------------

void RandomEventBase::Init(BattleServices* battleManager) {
    BATTLE_MANAGER = battleManager;
    InstanceKey = BattleServices::GameStreamOf(battleManager).NewGuid();
}

// OnRun is called while the arguments are evaluated, so the effect has started before the
// destruction is scheduled with its seconds.
void RandomEventBase::Run() { engine::Destroy(gameObject(), OnRun()); }
void RandomEventBase::DestrySelf() { engine::Destroy(gameObject(), 3); }

void RandomBattleEventBase::Init(BattleServices* battleManager) {
    // The base goes first: it sets the battle and draws the key from the same stream as the enemy,
    // so swapping the two would change the draws.
    RandomEventBase::Init(battleManager);
    // A template without enemies invades with nothing rather than failing the card.
    CurrentEnemy.reset();
    engine::Random& rng = BattleServices::GameStreamOf(battleManager);
    // The upper bound must be exclusive: a pool of 3 may give index 0, 1 or 2. An empty pool draws
    // nothing.
    if (!enemyPool.empty()) CurrentEnemy = enemyPool[static_cast<size_t>(rng.Range(0, static_cast<int>(enemyPool.size())))];
}

void RandomBattleEventBase::Fields(engine::FieldVisitor& v) {
    v("_RBEKey", _RBEKey);
    v("enemyPool", enemyPool);
    v("showLevel", showLevel);
}

void RandomOmenEventBase::Fields(engine::FieldVisitor& v) {
    v("_ROEKey", _ROEKey);
    v("showStoneTablet", showStoneTablet);
}

// ---- offers ---------------------------------------------------------------------------------------------

namespace {
// The fallback ignores the test, so a caller can receive an entry that allowed refused. Entries
// must not be null, since the tests call methods on them.
template <class T, class Allowed>
T* PickFirstAllowed(const std::vector<T*>& all, Allowed allowed) {
    for (T* e : SystemHelper::RandomOrder(all))
        if (allowed(e)) return e;
    auto again = SystemHelper::RandomOrder(all);
    return again.empty() ? nullptr : again.front();
}
}  // namespace

RandomBattleEventBase* PickRandomBattleEvent(const std::vector<RandomBattleEventBase*>& all, int gameLevel,
                                             const std::function<bool(const std::string&)>& canUse) {
    return PickFirstAllowed(all, [&](RandomBattleEventBase* e) {
        // Without canUse no key is refused. At game level 2 an event of level 2 passes and one of
        // level 3 does not.
        return (!canUse || canUse(e->RBEKey())) && e->ShowLevel() <= gameLevel;
    });
}

RandomOmenEventBase* PickRandomOmen(const std::vector<RandomOmenEventBase*>& all,
                                    const std::function<bool(const std::string&)>& canUse) {
    return PickFirstAllowed(all, [&](RandomOmenEventBase* e) { return !canUse || canUse(e->ROEKey()); });
}

std::string BattleEventBase::GetSmallIcon() { return PictureOr(smallIcon, PictureFamily::Event, eventKey); }
