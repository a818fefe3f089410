/*
 * Keeps a damage ranking by element and by source beside a running total. AddDmg books a hit into
 * the total and the matching rows, and the routine started by StartCount calls Rank to sort both
 * lists and place the leading rows. A source is an ItemRankModel that holds the sum; its
 * ItemRankScript widget is made when it first earns a visible place. Hovering the widget's icon
 * calls back into the model, which opens an info card. Reset ends the counting, keeps the element
 * rows for reuse and drops the source rows.
 */
#include "Battle/UI/RankManagerScript.h"

#include <algorithm>
#include <optional>

#include "Battle/Manager/BattleManager.h"
#include "Common/ContentPictures.h"
#include "Battle/UI/BulletInfoScript.h"
#include "Battle/UI/DpsInfoScript.h"
#include "Battle/UI/RemainsInfoScript.h"
#include "Common/FromTemplate.h"
#include "Common/Global.h"
#include "Core/GameManager.h"
#include "Core/MainBackHelper.h"
#include "Core/MainBackManager.h"
#include "Data/Local.h"
#include "Model/Buff/BuffBase.h"
#include "Model/Item/BulletBase.h"
#include "Model/Item/BulletDataModel.h"
#include "Model/Item/RemainsBase.h"
#include "Model/Life/PetBase.h"
#include "engine/core/Fields.h"
#include "engine/core/Registry.h"
#include "engine/resources/Resources.h"
#include "engine/time/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

// Fills a field the template left empty with a bare child that carries the component, so callers
// can use the result without a null test.
template <class T>
T* Ensure(engine::Component* owner, engine::Ref<T>& field, const char* name) {
    if (!field) field = engine::CreateGameObject(name, owner->transform())->template AddComponent<T>();
    return field.get();
}

// Two ping-pong loops grow the row to 1.2 and bring it back. Hits during a pulse are skipped, so a
// new tween never starts from a half-grown row. The flag is captured by reference and must
// therefore be a field of the row, not a local variable.
void Pulse(engine::Component* row, bool& seting) {
    if (seting) return;
    seting = true;
    engine::Tween::Scale(row, {1.2f, 1.2f, 1.2f}, 0.1f)
        .SetLoops(2, engine::LoopType::PingPong)
        .OnComplete([&seting] { seting = false; });
}

void SetScale(engine::GameObject* go, float s) {
    if (go) go->transform()->setLocalScale({s, s, s});
}

// The anchor of a place, or the place's row below the first when the layout has none.
engine::Vector3 Anchor(const std::vector<engine::Ref<engine::GameObject>>& anchors, int place) {
    // Without an anchor, place 2 lands at a height of -0.8, since each place lies 0.4 below the
    // one before.
    const auto i = static_cast<size_t>(place);
    if (i < anchors.size() && anchors[i]) return anchors[i]->transform()->position();
    return {0, -0.4f * static_cast<float>(place), 0};
}

// The loaded default is stored in the field, so later calls skip the load.
template <class T>
T* TemplateOr(engine::Ref<T>& field, const char* path) {
    if (!field) field = engine::Resources::Load<T>(path);
    return field.get();
}

// A hover card goes under the row's parent, offset right and down from the row.
template <class T>
T* MakeHoverCard(T* prefab, ItemRankScript& row, float below) {
    // The card is a sibling of the row, not its child, so the row's pulse does not scale it.
    if (!prefab) return nullptr;
    T* card = engine::Instantiate(prefab, row.transform()->parent());
    if (!card) return nullptr;
    if (auto* rect = card->template GetComponent<engine::RectTransform>()) rect->anchoredPosition();
    card->transform()->setPosition(row.transform()->position() + engine::Vector3{100, -below, 0});
    return card;
}

void HideAllInfo() {
    if (MainBackManager* back = MainBackHelper::GetMainBack()) back->HideAllInfo();
}

// Elements without an achievement give no value, and checkAchievement then stops. Physical maps to
// the wind achievement and Mud to the stone one.
std::optional<AchievementEnum> ElementAchievement(ElementTypeEnum element) {
    switch (element) {
        case ElementTypeEnum::Fire: return AchievementEnum::FireLearn;
        case ElementTypeEnum::Ice: return AchievementEnum::IceLearn;
        case ElementTypeEnum::Physical: return AchievementEnum::WindLearn;
        case ElementTypeEnum::Mud: return AchievementEnum::StoneLearn;
        case ElementTypeEnum::Thunder: return AchievementEnum::ThunderLearn;
        case ElementTypeEnum::Light: return AchievementEnum::LightLearn;
        default: return std::nullopt;
    }
}

// Highest first; equal totals keep the order the rows were first hit with.
template <class Rows, class DamageOf>
std::vector<size_t> Ranked(const Rows& rows, DamageOf damageOf) {
    // Sorts indices and leaves the rows where they are, so the lists keep their first-hit order,
    // which the stable sort needs for ties. Damages of 50, 80 and 50 give the order 1, 0, 2.
    std::vector<size_t> order(rows.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return damageOf(rows[a]) > damageOf(rows[b]); });
    return order;
}

}  // namespace

// ---- element rows ---------------------------------------------------------------------------------------

void RankScript::Init(ElementTypeEnum element) {
    // Both parts exist after these two calls, so the lines below use them without a test.
    Ensure(this, render, "Icon");
    Ensure(this, show, "Damage");
    const std::string sprite = spriteOf(element);
    if (!sprite.empty()) render->sprite = sprite;
    else render->gameObject()->SetActive(false);
    // The row's number in its element's colour, as the badge beside it.
    show->color = Global::GetElementColor(element);
    show->text = "0";
    // The row starts transparent and appears when Rank first gives it a place.
    setAlpha(0);
}

// Adds one hit to the row's own sum, unlike ItemRankScript::SetDmg, which is handed a finished
// total.
void RankScript::SetDmg(int dmg) {
    currentDmg += dmg;
    if (show) show->text = std::to_string(currentDmg);
    Pulse(this, seting_);
}

void RankScript::Show() {
    if (Showing) return;
    setAlpha(1);
    Showing = true;
}

void RankScript::Hide() {
    if (!Showing) return;
    currentDmg = 0;
    setAlpha(0);
    Showing = false;
}

// Clears the row whatever Showing says, because a row can collect damage before it is first ranked
// and shown.
void RankScript::Reset() {
    currentDmg = 0;
    if (show) show->text = "0";
    setAlpha(0);
    Showing = false;
}

void RankScript::setAlpha(float a) {
    if (render) render->color.a = a;
    if (show) show->color.a = a;
}

std::string RankScript::spriteOf(ElementTypeEnum element) const { return elementSprites.Of(element); }

void RankScript::Fields(engine::FieldVisitor& v) {
    v("render", render);
    v("show", show);
    elementSprites.Fields(v);
}

// ---- source rows ----------------------------------------------------------------------------------------

void ItemRankScript::Init(const std::string& sprite, int64_t damage, std::function<void(bool)> hover) {
    // May run on a widget with empty fields, since Ensure creates what is absent before the
    // picture and number are set.
    Ensure(this, render, "Icon")->sprite = sprite;
    Ensure(this, show, "Damage")->text = std::to_string(damage);
    action = std::move(hover);
    // The hover component sits on the picture's object, so the picture is what reports the
    // pointer.
    if (!icon) icon = render->gameObject()->AddComponent<ItemRankIconScript>();
    // The icon looks up action at the time of the event instead of keeping a copy. Clearing action
    // on the row is therefore enough to silence the icon, and ItemRankModel::Reset relies on that.
    icon->action = [this](bool entered) {
        if (action) action(entered);
    };
}

void ItemRankIconScript::OnPointerEnter(engine::PointerEventData&) {
    if (action) action(true);
}

void ItemRankIconScript::OnPointerExit(engine::PointerEventData&) {
    if (action) action(false);
}

// Takes the model's whole sum and replaces the text; the widget adds nothing up.
void ItemRankScript::SetDmg(int64_t value) {
    if (show) show->text = std::to_string(value);
    Pulse(this, seting_);
}

void ItemRankScript::Show() {
    if (render) render->color.a = 1;
    if (show) show->color.a = 1;
    SetScale(gameObject(), 1);
}

// Scales the row to zero as well as making it transparent, and Show has to undo both.
void ItemRankScript::Hide() {
    if (render) render->color.a = 0;
    if (show) show->color.a = 0;
    SetScale(gameObject(), 0);
}

void ItemRankScript::Reset() {
    if (show) show->text = "0";
    Hide();
}

void ItemRankScript::Fields(engine::FieldVisitor& v) {
    v("render", render);
    v("show", show);
    v("icon", icon);
}

// The sum lives in the model, so hits count even while the source has no widget.
void ItemRankModel::SetDmg(int64_t dmg) {
    Damage += dmg;
    if (RankShow) RankShow->SetDmg(Damage);
}

// Passing the current Damage lets a widget made late start with the full total. The handler
// captures this model's address, so the model must not move; the list holds it by unique_ptr, and
// growing the list leaves it in place.
void ItemRankModel::SetShow(ItemRankScript* widget) {
    RankShow = widget;
    widget->Init(Icon, Damage, [this](bool entered) { enterAction(entered); });
    if (ItemType == ItemRankEnum::Seal && widget->render)
        if (auto* rect = widget->render->GetComponent<engine::RectTransform>()) rect->setSizeDelta({16, 16});
}

void ItemRankModel::Show() {
    if (RankShow) RankShow->Show();
    Showing = true;
}

// The info card closes with its row, since it was opened for a row that is no longer shown.
void ItemRankModel::Hide() {
    if (RankShow) RankShow->Hide();
    closeInfo();
}

// Must run before the model is dropped, because the widget's handler points back to it. Afterwards
// the model has neither widget nor card.
void ItemRankModel::Reset() {
    Showing = false;
    closeInfo();
    if (RankShow) {
        RankShow->action = {};  // the widget may still see the pointer leave after this row is gone
        RankShow->Reset();
        engine::Destroy(RankShow->gameObject());
        RankShow = nullptr;
    }
}

void ItemRankModel::closeInfo() {
    if (info) engine::Destroy(info.get());
    info = nullptr;
}

// Leaving closes the card and the keyword tooltips. Entering while a card is still open closes
// that one first, so a row has at most one card.
void ItemRankModel::enterAction(bool entered) {
    if (!entered) {
        if (!info) return;
        closeInfo();
        HideAllInfo();
        return;
    }
    if (info) {
        closeInfo();
        HideAllInfo();
    }
    // A card needs the battle to look up its subject and the widget to take its position from.
    BattleManager* battle = Parent ? Parent->BATTLE_MANAGER() : nullptr;
    if (!battle || !RankShow) return;
    using Kind = ItemRankEnum;
    switch (ItemType) {
        case Kind::Bullet: {
            // Bullets are matched by instance key, because several bullets can share an item key.
            // If more than one matches, the last one is used.
            BulletBase* bullet = nullptr;
            for (const auto& pooled : battle->BulletPool())
                if (pooled && pooled->ItemInstanceKey == InstanceKey) bullet = pooled.get();
            // A bullet that has left the pool still shows its catalogue card.
            if (!bullet && GameManager::Instance().BulletData) {
                bullet = GameManager::Instance().BulletData->GetBullet(ItemKey);
                // The catalogue bullet is initialised before the card reads it. If the catalogue
                // has none either, no card opens.
                if (bullet) bullet->InfoInit(0);
            }
            if (!bullet) return;
            if (auto* card = MakeHoverCard(Parent->BulletInfoPrefab(), *RankShow, 100)) {
                card->Init(bullet, BulletInfoScript::BulletInfoTypeEnum::ShowAddBullet);
                info = card->gameObject();
            }
            break;
        }
        case Kind::Seal: {
            RemainsBase* relic = nullptr;
            // Relics are matched by item key, and the first match is shown. A relic no longer
            // owned opens no card.
            for (const auto& owned : battle->RemainsList())
                if (owned && owned->itemKey == ItemKey) {
                    relic = owned.get();
                    break;
                }
            if (!relic) return;
            if (auto* card = MakeHoverCard(Parent->SealInfoPrefab(), *RankShow, 100)) {
                card->Init(battle, relic, RemainsInfoScript::RemainsInfoTypeEnum::ShowRemainsInBattle);
                info = card->gameObject();
            }
            break;
        }
        case Kind::Pet: {
            // The pet must still be among the battle's pets. Its name and description then come
            // from the keyword texts: a key of Wolf would read Pet_Wolf.
            const auto pets = battle->PetList();
            if (std::none_of(pets.begin(), pets.end(), [&](PetBase* p) { return p && p->itemKey == ItemKey; }))
                return;
            if (auto* card = MakeHoverCard(Parent->DpsInfo(), *RankShow, 20)) {
                card->Init(Local::GetKeywordLocal("Pet_" + ItemKey, false), Local::GetKeywordLocal("Pet_" + ItemKey, true));
                info = card->gameObject();
            }
            break;
        }
        case Kind::Buff: {
            // The name and text come from the buff's prefab, so the card does not depend on a buff
            // still being active.
            BuffBase* buff = battle->GetBuffPrefab(ItemKey);
            if (!buff) return;
            if (auto* card = MakeHoverCard(Parent->DpsInfo(), *RankShow, 20)) {
                card->Init(buff->GetName(), buff->GetInfo());
                info = card->gameObject();
            }
            break;
        }
        default: break;
    }
}

// ---- the panel ------------------------------------------------------------------------------------------

void RankManagerScript::Awake() {
    // The panel is hidden by scale and stays active; AddDmg brings it back once the total reaches
    // 1.
    SetScale(gameObject(), 0);
    showing = false;
    if (total) engine::Tween::AlphaTree(total.get(), 0, 0);
    if (totalDmg) totalDmg->text = "0";
    allDmg = 0;
    // The element list starts hidden, so the source list is the first view until changeType swaps
    // them.
    SetScale(container.get(), 0);
}

void RankManagerScript::Init(BattleManager* battle) { battle_ = battle; }

void RankManagerScript::Reset() {
    if (showing && total) engine::Tween::AlphaTree(total.get(), 0, 0);
    SetScale(gameObject(), 0);
    // The routine is not stopped here; it sees the flag at its next check and ends by itself.
    running_ = false;
    showing = false;
    allDmg = 0;
    if (totalDmg) totalDmg->text = "0";
    for (auto& [element, row] : rankList_)
        if (row) row->Reset();
    // Each model releases its widget and card before the list is cleared, as the models die with
    // it. The element rows above are only emptied and serve again.
    for (auto& [key, row] : itemList_) row->Reset();
    itemList_.clear();
    singleMax_ = 0;
}

void RankManagerScript::StartCount() {
    running_ = true;
    // At most one loop runs. If counting starts again before the old loop has noticed the stop,
    // that loop simply carries on.
    if (loop_) return;
    loop_ = true;
    engine::StartRoutine(this, [this]() -> engine::Routine {
        while (running_) {
            // Ranking comes half a second after damage is found, so many hits share one sort.
            // Without damage the loop looks again every quarter second.
            if (!rankList_.empty() && allDmg > 0) {
                co_await engine::Seconds(0.5);
                // Reset may have cleared the lists during the wait, so the flag is tested again.
                if (running_) Rank();
            } else {
                co_await engine::Seconds(0.25);
            }
        }
        loop_ = false;
    });
}

void RankManagerScript::AddDmg(const AttackModel& attack, const AttackResultModel& result) {
    const int dmg = result.TotalDamage;
    // Negative results are dropped entirely. A hit of 0 still creates its rows, but does not
    // reveal the panel.
    if (dmg < 0) return;
    singleMax_ = std::max<int64_t>(singleMax_, dmg);
    allDmg += dmg;
    if (totalDmg) totalDmg->text = std::to_string(allDmg);
    if (allDmg >= 1 && !showing) {
        showing = true;
        if (total) engine::Tween::AlphaTree(total.get(), 1, 0.1f);
        SetScale(gameObject(), 1);
    }
    // The total pulses under its own flag, in the same way Pulse treats a row.
    if (total && !seting_) {
        seting_ = true;
        engine::Tween::Scale(total.get(), {1.2f, 1.2f, 1.2f}, 0.1f)
            .SetLoops(2, engine::LoopType::PingPong)
            .OnComplete([this] { seting_ = false; });
    }

    if (RankScript* row = ElementRow(result.AttackType)) {
        row->SetDmg(dmg);
    } else {
        // An element gets its row on its first hit. Init must come before SetDmg because it writes
        // 0 into the label.
        auto* made = FromTemplateOrBare<RankScript>(rankPrefab.get(), "ElementRank",
                                                    container ? container->transform() : transform());
        made->Init(result.AttackType);
        made->SetDmg(dmg);
        rankList_.emplace_back(result.AttackType, made);
    }

    using Kind = ItemRankModel::ItemRankEnum;
    std::string key, itemKey, icon;
    Kind kind = Kind::Other;
    // One source gets the whole hit, tested in the order pet, buff, bullet, relic. An attack that
    // carries both a pet and a bullet is credited to the pet.
    if (PetBase* pet = attack.PetSource.get()) {
        key = pet->itemKey, itemKey = pet->itemKey, kind = Kind::Pet, icon = pet->icon;
    } else if (BuffBase* buff = attack.BuffSource.get()) {
        key = buff->buffKey, itemKey = buff->buffKey, kind = Kind::Buff;
        icon = buff->Picture();
    } else if (BulletBase* bullet = attack.BulletSource.get()) {
        // Bullets with the same Template are counted under its key, so they share one row instead
        // of adding a row for each copy.
        key = bullet->Template ? bullet->Template->ItemInstanceKey : bullet->ItemInstanceKey;
        itemKey = bullet->itemKey, kind = Kind::Bullet;
    } else if (RemainsBase* relic = attack.RemainsSource.get()) {
        key = relic->ItemInstanceKey, itemKey = relic->itemKey, kind = Kind::Seal, icon = relic->Icon();
    } else {
        // A hit without a source stays in the total and in its element's row, but adds no source
        // row.
        return;
    }
    if (ItemRankModel* row = findSource(key)) {
        row->SetDmg(dmg);
        return;
    }
    // The new model gets its first damage directly and has no widget yet. Rank makes one if the
    // source reaches a visible place.
    auto row = std::make_unique<ItemRankModel>();
    row->Parent = this;
    row->InstanceKey = key;
    row->ItemKey = itemKey;
    row->ItemType = kind;
    row->Damage = dmg;
    row->Icon = kind == Kind::Bullet ? bulletIcon(itemKey) : icon;
    itemList_.emplace_back(key, std::move(row));
}

void RankManagerScript::Rank() {
    // An empty row counts as 0 damage here and is skipped below.
    auto elementOrder = Ranked(rankList_, [](const auto& entry) { return entry.second ? entry.second->currentDmg : 0; });
    for (size_t place = 0; place < elementOrder.size(); ++place) {
        auto& [element, row] = rankList_[elementOrder[place]];
        if (!row) continue;
        if (place < kElementPlaces) {
            setPos(*row, static_cast<int>(place));
        } else {
            row->Hide();
            row->RankIndex = static_cast<int>(place);
        }
    }
    for (size_t i : elementOrder)
        if (rankList_[i].second) checkAchievement(rankList_[i].first, *rankList_[i].second);

    auto sourceOrder = Ranked(itemList_, [](const auto& entry) { return entry.second->Damage; });
    for (size_t place = 0; place < sourceOrder.size(); ++place) {
        ItemRankModel& row = *itemList_[sourceOrder[place]].second;
        if (place < kSourcePlaces) {
            setItemPos(row, static_cast<int>(place));
        } else {
            // The row keeps its Damage while hidden and can climb back. Storing the place makes
            // its return count as a change, so setItemPos moves it to the right spot.
            row.Hide();
            row.RankIndex = static_cast<int>(place);
        }
    }
}

void RankManagerScript::setPos(RankScript& row, int place) {
    // Tweens start only when the place changes, so repeated rankings leave a settled row alone. A
    // visible row slides over; a hidden one jumps, as it would otherwise glide in from an old
    // position.
    if (place != row.RankIndex) {
        row.RankIndex = place;
        const engine::Vector3 to = Anchor(rankPos, place);
        if (row.Showing) engine::Tween::Move(&row, to, 0.1f);
        else row.transform()->setPosition(to);
    }
    row.Show();
}

// A row that already has a widget slides to its new place. One without gets its widget here, set
// in position before SetShow fills it.
void RankManagerScript::setItemPos(ItemRankModel& row, int place) {
    if (place != row.RankIndex) {
        row.RankIndex = place;
        const engine::Vector3 to = Anchor(itemRankPos, place);
        if (row.RankShow) {
            engine::Tween::Move(row.RankShow.get(), to, 0.1f);
        } else {
            auto* widget = FromTemplateOrBare<ItemRankScript>(
                itemRankPrefab.get(), "SourceRank", itemContainer ? itemContainer->transform() : transform());
            // Laid out first, or the layout's first pass puts every new row on the same spot.
            if (auto* rect = widget->GetComponent<engine::RectTransform>()) rect->Sync();
            widget->transform()->setPosition(to);
            row.SetShow(widget);
        }
    }
    row.Show();
}

// Runs at every ranking, so SetAchievement is called again for as long as the element's damage
// stays at or above the threshold.
void RankManagerScript::checkAchievement(ElementTypeEnum element, const RankScript& row) {
    if (row.currentDmg < kAchievementDamage) return;
    auto achieve = ElementAchievement(element);
    if (!achieve) return;
    if (MainBackManager* back = MainBackHelper::GetMainBack(this)) back->SetAchievement(*achieve);
}

// Works only while the player operates, and not within 0.65 seconds of the last switch. With
// showType 0 the source list shrinks to nothing, the element list appears, and showType becomes 1;
// the next call reverses this.
void RankManagerScript::changeType() {
    if (!battle_ || battle_->CurrentStep != Step::PlayerOperate || changing) return;
    changing = true;
    SetScale(itemContainer.get(), showType == 0 ? 0.f : 1.f);
    SetScale(container.get(), showType == 0 ? 1.f : 0.f);
    showType = showType == 0 ? 1 : 0;
    engine::StartRoutine(this, [this]() -> engine::Routine {
        co_await engine::Seconds(0.65);
        changing = false;
    });
}

RankScript* RankManagerScript::ElementRow(ElementTypeEnum element) const {
    for (const auto& [e, row] : rankList_)
        if (e == element) return row.get();
    return nullptr;
}

// Null tells AddDmg to create the row. The key is an instance key for bullets and relics, and the
// item or buff key for pets and buffs.
ItemRankModel* RankManagerScript::findSource(const std::string& key) {
    for (auto& [k, row] : itemList_)
        if (k == key) return row.get();
    return nullptr;
}

const ItemRankModel* RankManagerScript::SourceRow(const std::string& key) const {
    for (const auto& [k, row] : itemList_)
        if (k == key) return row.get();
    return nullptr;
}

// The rows come in the order of their first hit, not by rank. The pointers belong to itemList_ and
// end with Reset.
std::vector<const ItemRankModel*> RankManagerScript::SourceRows() const {
    std::vector<const ItemRankModel*> rows;
    for (const auto& [k, row] : itemList_) rows.push_back(row.get());
    return rows;
}

// The answer is cached by item key, so the resource check runs once per kind of bullet. Without a
// ranking icon of its own, the bullet uses its ordinary picture.
const std::string& RankManagerScript::bulletIcon(const std::string& itemKey) {
    auto it = bulletSprites_.find(itemKey);
    if (it != bulletSprites_.end()) return it->second;
    const std::string path = Global::Path_BulletDpsIcon + itemKey;
    return bulletSprites_[itemKey] = engine::Resources::Exists(path) ? path : PictureOf(PictureFamily::Bullet, itemKey);
}

// These three fall back to a default card when the template names none, so a hover works with a
// bare panel too.
BulletInfoScript* RankManagerScript::BulletInfoPrefab() { return TemplateOr(bulletInfoPrefab, "Battle/UI/BulletInfo"); }
RemainsInfoScript* RankManagerScript::SealInfoPrefab() { return TemplateOr(sealInfoPrefab, "Battle/UI/RemainsInfo"); }
DpsInfoScript* RankManagerScript::DpsInfo() { return TemplateOr(dpsInfo, "Battle/UI/DpsInfo"); }

void RankManagerScript::Fields(engine::FieldVisitor& v) {
    v("totalDmg", totalDmg);
    v("total", total);
    v("container", container);
    v("itemContainer", itemContainer);
    v("rankPos", rankPos);
    v("itemRankPos", itemRankPos);
    v("rankPrefab", rankPrefab);
    v("itemRankPrefab", itemRankPrefab);
    v("bulletInfoPrefab", bulletInfoPrefab);
    v("sealInfoPrefab", sealInfoPrefab);
    v("dpsInfo", dpsInfo);
}

ENGINE_REGISTER_COMPONENT(RankScript);
ENGINE_REGISTER_COMPONENT(ItemRankScript);
ENGINE_REGISTER_COMPONENT(ItemRankIconScript);
ENGINE_REGISTER_COMPONENT(RankManagerScript);
