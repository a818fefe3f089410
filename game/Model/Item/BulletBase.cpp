/*
 * Builds bullet templates, copies slot instances from them and keeps the numbers, enchants,
 * countdown and neighbour rules of both. TemplateInit prepares a template; ReloadBullet or
 * HideReloadBullet then clones it, and Init resets the clone before CopyData brings over the
 * template's run values. Calls that must last beyond one instance, such as enchants, template
 * power and countdown steps, go through RunStateHolder to the template, while AddPower and
 * SetPower change just the bullet they are called on. Content classes take part through the
 * virtual hooks, whose place in these sequences decides what they can already read.
 */
#include "Model/Item/BulletBase.h"

#include <algorithm>

#include "Common/ContentPictures.h"
#include "Common/Global.h"
#include "Core/CardRecords.h"
#include "Core/GameManager.h"
#include "Data/Local.h"
#include "Model/Battle/BattleServices.h"
#include "Model/Enchant/EnchantBase.h"
#include "Model/Item/BulletView.h"
#include "Model/Life/ILife.h"
#include "Model/Life/PlayerBase.h"
#include "engine/core/Fields.h"
#include "engine/core/Layers.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Renderer.h"
#include "engine/time/Routine.h"

namespace {
constexpr int kMaxDamage = 999999;
// Keeps damage within 0 to 999999, so 5 damage changed by -8 ends at 0 rather than below it.
int ClampDamage(int value) { return std::clamp(value, 0, kMaxDamage); }
}  // namespace

void BulletBase::Fields(engine::FieldVisitor& v) {
    v("itemKey", itemKey);
    v("itemTag", itemTag);
    v("ElementType", ElementType);
    v("LifeTime", LifeTime);
    v("itemQuality", itemQuality);
    v("icon", icon);
    v("disablePool", disablePool);
    v("gemBullet", gemBullet);
    v("UpgradeColorStr", UpgradeColorStr);
    v("render", render);
}

BulletBase* BulletBase::RunStateHolder() {
    BulletBase* t = Template.get();
    return t ? t : this;
}

std::string BulletBase::ParamStr(int value, int plain) const {
    // Colours a value only when the upgrade really changes it. At level 1 with plain 3 and
    // upgraded 5 it prints a coloured 5; with upgraded 0, ParamOf falls back to 3 and the text
    // stays plain.
    if (UpgradeLevel == 1 && value != plain)
        return "<b><color=#" + UpgradeColorStr + ">" + std::to_string(value) + "</color></b>";
    return std::to_string(value);
}

// ---- making and loading ----------------------------------------------------------------------------

void BulletBase::paramInit() {
    // The content's own values go in first, and the game manager's values for this itemKey are
    // loaded after them, so a loaded set wins. Each set is replaced as a whole, all three numbers
    // together.
    OnParamInit(nParamTag1, nParamTag2, nParamTag3);
    OnUParamInit(uParamTag1, uParamTag2, uParamTag3);
    auto& gm = GameManager::Instance();
    int a = 0, b = 0, c = 0;
    if (gm.LoadBulletParam(itemKey, a, b, c)) nParamTag1 = a, nParamTag2 = b, nParamTag3 = c;
    if (gm.LoadUpgradeBulletParam(itemKey, a, b, c)) uParamTag1 = a, uParamTag2 = b, uParamTag3 = c;
}

// Runs after the parameters: content computes its countdown from them.
void BulletBase::initData() {
    // These values stand for whatever onInitData leaves untouched: 10 damage, 1 hp and no
    // countdown.
    int damage = 10, hp = 1, countdown = -1;
    onInitData(damage, hp, countdown);
    // An override of 0 is valid and gives a bullet without damage; a negative one leaves the
    // content's damage in place.
    if (auto over = GameManager::Instance().CoordinateBulletDamage(itemKey); over && *over >= 0) damage = *over;
    OriginDamage = CurrentDamage = ClampDamage(damage);
    HpOrigin = Hp = hp;
    CountDown = CurrentCountDown = countdown;
}

void BulletBase::InfoInit(int level) {
    // The level is set before initData because ParamTag1 to ParamTag3 choose between plain and
    // upgraded values by it. No battle services or instance key are set here.
    UpgradeLevel = level;
    ItemType = ItemTypeEnum::Bullet;
    Enchants.clear();
    paramInit();
    initData();
}

void BulletBase::TemplateInit(BattleServices* battleManager) {
    BATTLE_MANAGER = battleManager;
    ItemInstanceKey = battleManager ? battleManager->Streams.Game.NewGuid() : std::string();
    ItemType = ItemTypeEnum::Bullet;
    // An empty Template makes RunStateHolder return this bullet, so later changes to the run state
    // land here.
    Template.reset();
    Enchants.clear();
    paramInit();
    initData();
    HideOnTeamplate();
    OnTemplateInit();
}

// The template stays a live object that can be cloned, so it is moved away and scaled to zero
// instead of being deactivated.
void BulletBase::HideOnTeamplate() {
    transform()->setLocalPosition({0, 50, 0});
    transform()->setLocalScale({0, 0, 0});
}

// Takes over the run values of another bullet. The enchants are not shared: AddTemplateEnchant
// makes new copies with the same stack, or raises the stack of a kind this bullet already holds.
void BulletBase::TemplateCopyFrom(BulletBase* source) {
    if (!source) return;
    Hp = source->Hp;
    CurrentDamage = source->CurrentDamage;
    itemTag = source->itemTag;
    ItemTag1 = source->ItemTag1;
    ItemTag2 = source->ItemTag2;
    ItemTag3 = source->ItemTag3;
    UpgradeLevel = source->UpgradeLevel;
    ReloadTimes = source->ReloadTimes;
    CurrentCountDown = source->CurrentCountDown;
    auto enchants = source->Enchants;
    for (auto& e : enchants)
        if (e) AddTemplateEnchant(e.get(), e->StackNum);
}

void BulletBase::LoadTag(int tag1, int tag2, int tag3) {
    ItemTag1 = tag1;
    ItemTag2 = tag2;
    ItemTag3 = tag3;
}

void BulletBase::LoadTemplateData(int countdown, int reloadTimes, int hitTimes) {
    CurrentCountDown = countdown;
    ReloadTimes = reloadTimes;
    HitTimes = hitTimes;
}

void BulletBase::LoadTemplateDamage(int dmg) { CurrentDamage = ClampDamage(dmg); }

// Writes both the instance and its template, so the slot shows the new level now and later reloads
// inherit it.
void BulletBase::SetTemplateUpgradeLevel(int level) {
    UpgradeLevel = level;
    if (BulletBase* t = Template.get()) t->UpgradeLevel = level;
}

// Called on an instance, it attaches to the template, so the enchant outlives the round. A null
// result does not by itself mean that a stack was raised: it also comes back for a null enchant or
// a failed copy.
EnchantBase* BulletBase::AddTemplateEnchant(EnchantBase* enchant, int stack) {
    if (!enchant) return nullptr;
    BulletBase* holder = RunStateHolder();
    for (auto& held : holder->Enchants) {
        // Kinds are matched by enchantKey, so a template holds one enchant of a kind: adding 3 to
        // a held stack of 2 gives 5 and makes no new object.
        if (held && held->enchantKey == enchant->enchantKey) {
            held->StackChange(stack);
            return nullptr;
        }
    }
    PlayerBase* player = BATTLE_MANAGER ? BATTLE_MANAGER->CurrentPlayer() : nullptr;
    EnchantBase* made = engine::Instantiate(enchant, player ? player->transform() : nullptr);
    if (!made) return nullptr;
    made->TemplateInit(BATTLE_MANAGER.get(), holder, stack);
    holder->Enchants.emplace_back(made);
    return made;
}

BulletBase* BulletBase::ReloadBullet(const std::vector<BulletBase*>& currentMagazine, int magazineIndex,
                                     float& delayTime, InstanceAction action) {
    // Counted before the copy is made, because CopyData hands the number on: the first instance of
    // a template at 0 reads 1.
    ReloadTimes += 1;
    BulletBase* copy = engine::Instantiate(this);
    copy->Init(BATTLE_MANAGER.get(), this, magazineIndex, std::move(action));
    copy->HideReload = false;
    float showTime = 0;
    if (BATTLE_MANAGER) {
        copy->attachShow(BATTLE_MANAGER->GetBulletShow(this, magazineIndex));
        // Without a HUD the slot still takes its show-up: 0.2 s after a random start within 0.2 s.
        showTime = copy->BulletShow ? copy->BulletShow->Show(true, BATTLE_MANAGER->Streams.Cosmetic)
                                    : 0.2f + BATTLE_MANAGER->Streams.Cosmetic.Range(0.f, 0.2f);
    }
    // The hook runs after Init and after the view is attached, so content can use both. Its time
    // is added to the show-up: 0.3 s of showing and 0.5 s of effect give 0.8 s.
    delayTime = showTime + copy->OnReloadBulletInstance(currentMagazine);
    return copy;
}

// Leaves ReloadTimes alone and passes no pointer action, but Init still runs OnReload of the
// template's enchants on the copy.
BulletBase* BulletBase::HideReloadBullet() {
    BulletBase* copy = engine::Instantiate(this);
    copy->Init(BATTLE_MANAGER.get(), this, -99, nullptr);
    copy->HideReload = true;
    if (BATTLE_MANAGER) copy->attachShow(BATTLE_MANAGER->GetHiddenBulletShow(this));
    return copy;
}

void BulletBase::attachShow(engine::GameObject* view) {
    BulletShow = view ? view->GetComponent<BulletView>() : nullptr;
    if (!BulletShow) return;
    // The callback holds a Ref and tests it, so a pointer event that arrives after the bullet is
    // gone does nothing.
    engine::Ref<BulletBase> self(this);
    BulletShow->PointAction = [self](bool isEnter) {
        if (self) self->PointAction(isEnter ? ActionTypeEnum::PointEnter : ActionTypeEnum::PointExit);
    };
}

void BulletBase::SetMagazineIndex(int index) {
    // Row and column are derived from this index, so a move also changes which neighbours the
    // countdown rule finds.
    MagazineIndex = index;
    if (BulletShow) BulletShow->SetIndex(index);
}

void BulletBase::Init(BattleServices* battleManager, BulletBase* templateBullet, int showIndex, InstanceAction action) {
    instanceAction_ = std::move(action);
    Template = templateBullet;
    BATTLE_MANAGER = battleManager;
    ItemInstanceKey = battleManager ? battleManager->Streams.Game.NewGuid() : std::string();
    ItemType = ItemTypeEnum::Bullet;
    MagazineIndex = showIndex;
    // A copy made from a template starts with the template's lists; an instance works on its
    // template's enchants, and its own event lists are its own.
    Enchants.clear();
    // The level must be known before initData, whose content hook may compute from the upgraded
    // parameters.
    if (templateBullet) UpgradeLevel = templateBullet->UpgradeLevel;
    // Sets the base values, part of which CopyData replaces below. If content gives 10 damage and
    // the template has grown to 14, the instance ends with OriginDamage 10 and CurrentDamage 14;
    // likewise CountDown is the full length and CurrentCountDown the template's remaining steps.
    initData();
    loadPhysics();
    LoadCustomTemplateComponent();
    HideOnInstance(true);
    if (templateBullet) CopyData(templateBullet);
    CurrentLifeTime = SetLifeTime();
    OnInit();
    if (templateBullet) {
        // The enchants act last, on an instance that is otherwise ready. The loop walks a copy of
        // the list, so a hook that attaches another enchant to the template cannot invalidate it.
        auto enchants = templateBullet->Enchants;
        for (auto& e : enchants)
            if (e) e->OnReload(this);
    }
}

void BulletBase::loadPhysics() {
    gameObject()->layer = engine::Layers::NameToLayer("Bullet");
    auto* body = GetComponent<engine::Rigidbody2D>();
    // A body or collider already on the object is reused, so a clone does not get a second one.
    if (!body) body = gameObject()->AddComponent<engine::Rigidbody2D>();
    body->bodyType = engine::RigidbodyType2D::Dynamic;
    body->simulated = true;
    body->mass = 0.1f;
    body->gravityScale = 0;
    RigidBody = body;
    auto* box = GetComponent<engine::BoxCollider2D>();
    if (!box) box = gameObject()->AddComponent<engine::BoxCollider2D>();
    // A trigger reports overlaps without pushing the other body away.
    box->isTrigger = true;
    box->size = {0.16f, 0.04f};
    Coll = box;
}

// CountDown and OriginDamage are not taken from the source; in Init they come from initData, which
// runs earlier.
void BulletBase::CopyData(BulletBase* source) {
    ReloadTimes = source->ReloadTimes;
    CurrentDamage = source->CurrentDamage;
    Hp = source->Hp;
    CurrentCountDown = source->CurrentCountDown;
    ItemTag1 = source->ItemTag1;
    ItemTag2 = source->ItemTag2;
    ItemTag3 = source->ItemTag3;
    nParamTag1 = source->nParamTag1;
    nParamTag2 = source->nParamTag2;
    nParamTag3 = source->nParamTag3;
    uParamTag1 = source->uParamTag1;
    uParamTag2 = source->uParamTag2;
    uParamTag3 = source->uParamTag3;
}

std::string BulletBase::Icon() const { return PictureOr(icon, PictureFamily::Bullet, itemKey); }

// The trail and the sprite come from the shared templates when they exist; a bullet whose template
// has its own sprite flies with that.
void BulletBase::LoadCustomTemplateComponent() {
    if (engine::GameObject* trail = Global::Pre_BulletTrail()) {
        engine::GameObject* made = engine::Instantiate(trail, transform());
        made->transform()->setLocalPosition({0, 0, 0});
        made->transform()->setLocalScale({1, 1, 1});
        Trail = made;
    }
    if (render) {
        Render = render;
    } else if (engine::GameObject* sprite = Global::Pre_BulletRender()) {
        engine::GameObject* made = engine::Instantiate(sprite, transform());
        made->transform()->setLocalPosition({0, 0, 0});
        made->transform()->setLocalScale({4, 4, 1});
        Render = made->GetComponent<engine::SpriteRenderer>();
    }
}

// Hides by scale and switches off only the trail, so the bullet object itself stays active.
void BulletBase::HideOnInstance(bool hide) {
    if (Trail) Trail->SetActive(!hide);
    transform()->setLocalScale(hide ? engine::Vector3{0, 0, 0} : engine::Vector3{1, 1, 1});
}

// A bullet tagged TagDelay lives 1 longer: a LifeTime of 1 gives 2.
float BulletBase::SetLifeTime() { return LifeTime + (CheckTagKey(TagKeyEnum::TagDelay) ? 1.f : 0.f); }

void BulletBase::DestroyTemplate(bool byDeleteSkill) {
    BulletBase* holder = RunStateHolder();
    if (holder != this) {
        holder->DestroyTemplate(byDeleteSkill);
        return;
    }
    // Raised while the enchants are still in place, so handlers can read the complete template.
    OnDeleteTemplate.Raise(byDeleteSkill);
    DropListeners();
    OnTemplateDestroy();
    // A copy of the list keeps the loop valid even if an enchant's OnDestroySelf changes the
    // template's enchants.
    auto enchants = Enchants;
    for (auto& e : enchants)
        if (e) e->DestroySelf();
    engine::Destroy(gameObject(), 3.f);
}

void BulletBase::PointAction(ActionTypeEnum action) {
    if (instanceAction_) instanceAction_(action, this);
}

// ---- numbers ------------------------------------------------------------------------------------------

void BulletBase::AddTemplatePower(int power) {
    // The battle may change the amount first, and the clamp applies to the result. Called on an
    // instance, this raises the template but not the instance's own CurrentDamage, so the gain
    // shows from the next reload.
    int change = BATTLE_MANAGER ? BATTLE_MANAGER->ModifyAddPower(this, power) : power;
    BulletBase* holder = RunStateHolder();
    holder->CurrentDamage = ClampDamage(holder->CurrentDamage + change);
}

void BulletBase::AddPower(int power) {
    int change = BATTLE_MANAGER ? BATTLE_MANAGER->ModifyAddPower(this, power) : power;
    const int before = CurrentDamage;
    CurrentDamage = ClampDamage(CurrentDamage + change);
    // Shows the change that took effect, not the one asked for: 3 damage changed by -5 shows -3.
    if (BulletShow) BulletShow->ShowPowerChange(CurrentDamage - before);
}

// Sets the value directly, without the battle's ModifyAddPower and without showing a change on the
// slot.
void BulletBase::SetPower(int power) { CurrentDamage = ClampDamage(power); }

// Hp cannot drop below 1 here, so 2 changed by -5 gives 1; there is no upper limit.
void BulletBase::InstanceHpChange(int change) { Hp = std::max(1, Hp + change); }

bool BulletBase::CheckTagKey(TagKeyEnum tagKey) const {
    int want = static_cast<int>(tagKey);
    // Every bit of the key must be present: a key of 6 needs both 2 and 4, so an itemTag of 2
    // fails.
    return (static_cast<int>(itemTag) & want) == want;
}

int BulletBase::GetTemplateWeight() {
    // The weight handlers belong to the template, so an instance asks there. The sum starts at 0
    // and each handler changes it through the reference.
    if (BulletBase* t = Template.get()) return t->GetTemplateWeight();
    int weight = 0;
    OnGetReloadWeight.Raise(weight);
    return weight;
}

std::string BulletBase::GetName() { return Local::GetItemLocal(itemKey, false); }

KeywordSubject BulletBase::AsKeywordSubject() { return {GetName(), UpgradeLevel}; }

BulletCard BulletBase::Card() {
    BulletCard card;
    card.Icon = Icon();
    // The card shows the base damage: a bullet raised from 10 to 14 during the run still shows 10.
    card.Damage = OriginDamage;
    card.Name = GetName();
    card.Info = GetInfo(true);
    card.Quality = itemQuality;
    card.Element = ElementType;
    card.UpgradeLevel = UpgradeLevel;
    return card;
}

std::string BulletBase::GetInfo(bool) {
    std::string text = Local::GetItemLocal(itemKey, true);
    const std::string values[] = {ParamTag1Str(), ParamTag2Str(), ParamTag3Str()};
    for (int i = 0; i < 3; ++i) {
        const std::string mark = "{" + std::to_string(i) + "}";
        // Replaces every occurrence of the mark, and goes on searching behind the inserted value,
        // so text that was just put in is not scanned again for the same mark.
        for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + values[i].size()))
            text.replace(at, mark.size(), values[i]);
    }
    return text;
}

// ---- countdown and neighbours ----------------------------------------------------------------------

int BulletBase::GetMagazineRow() const { return MagazineIndex >= Global::Param_MagazineLenth / 2 ? 1 : 0; }

int BulletBase::GetMagazineCol() const {
    // The magazine is two rows laid end to end. With a length of 12, half is 6, so index 8 is row
    // 1, column 2, right below index 2.
    const int half = Global::Param_MagazineLenth / 2;
    return MagazineIndex < half ? MagazineIndex : MagazineIndex - half;
}

std::vector<BulletBase*> BulletBase::GetRelativeTarget() {
    const BulletRelativeEnum rule = GetCountdownTarget();
    if (rule == BulletRelativeEnum::OnlySelf) {
        // A bullet about to leave the magazine is no target, not even for itself. This rule needs
        // no player, so it is settled before the player is looked up.
        if (WaitRemoveAtInstance()) return {};
        return {this};
    }
    std::vector<BulletBase*> out;
    PlayerBase* player = BATTLE_MANAGER ? BATTLE_MANAGER->CurrentPlayer() : nullptr;
    if (!player) return out;
    const int row = GetMagazineRow(), col = GetMagazineCol();
    for (const auto& slot : player->Magazine) {
        BulletBase* b = slot.get();
        // Empty slots and bullets about to leave are skipped but still take up their column, so
        // SingleLeft does not reach past a gap.
        if (!b || b->WaitRemoveAtInstance()) continue;
        const bool sameRow = b->GetMagazineRow() == row;
        const int c = b->GetMagazineCol();
        bool take = false;
        switch (rule) {
            case BulletRelativeEnum::SingleLeft: take = sameRow && c == col - 1; break;
            case BulletRelativeEnum::MultiLeft: take = sameRow && c < col; break;
            case BulletRelativeEnum::SingleRight: take = sameRow && c == col + 1; break;
            case BulletRelativeEnum::MultiRight: take = sameRow && c > col; break;
            case BulletRelativeEnum::SameRow: take = sameRow; break;
            case BulletRelativeEnum::All: take = true; break;
            case BulletRelativeEnum::Around:
                // Covers both rows and leaves out the bullet itself by its instance key. With rows
                // of 6, index 2 takes 1, 3, 7, 8 and 9. SameRow and All, by contrast, include the
                // bullet itself.
                take = b->ItemInstanceKey != ItemInstanceKey && std::abs(c - col) <= 1;
                break;
            default: return {};
        }
        if (take) out.push_back(b);
    }
    return out;
}

int BulletBase::EnchantExtraRoundActiveTimes() {
    int sum = 0;
    auto enchants = RunStateHolder()->Enchants;
    for (auto& e : enchants)
        if (e) sum += e->ExtraRoundActiveTimes();
    return sum;
}

float BulletBase::RunCountDown(bool& countdownZero, int extraCD) {
    BulletBase* holder = RunStateHolder();
    // The count lives on the template, so it carries on over reloads. With 3 left and an extraCD
    // of 1, one step leaves 1. A bullet whose CountDown is 0 or less would reach zero at every
    // step, so choosing which bullets to step is left to the caller.
    holder->CurrentCountDown = holder->CurrentCountDown - 1 - extraCD;
    if (holder->CurrentCountDown > 0) {
        if (BulletShow) BulletShow->SetCountDown(holder->CurrentCountDown);
        countdownZero = false;
        return 0;
    }
    // Starts again from the full length, and an overshoot is not carried over: with CountDown 3,
    // reaching -1 still gives 3. The reset comes before the action, so a countdown that
    // OnRunCountDown sets is kept.
    holder->CurrentCountDown = holder->CountDown;
    countdownZero = true;
    if (BulletShow) {
        BulletShow->SetCountDown(holder->CurrentCountDown);
        if (gemBullet)
            BulletShow->ShowCustomCDActive("", ElementType, true, itemQuality);
        else
            BulletShow->ShowCountdownActive();
    }
    // Enchants can add runs or take them away: a sum of 2 gives three runs, a sum of -1 gives none
    // and a time of 0.
    const int runs = 1 + EnchantExtraRoundActiveTimes();
    float last = 0;
    // The targets are looked up anew for each run, because the run before may have moved bullets
    // or marked them for removal. The time returned is that of the last run.
    for (int i = 0; i < runs; ++i) last = OnRunCountDown(GetRelativeTarget());
    return runs > 0 ? last : 0;
}

void BulletBase::ForceSetCountdown(int cd) {
    BulletBase* holder = RunStateHolder();
    // A bullet without a countdown cannot be given one this way. CountDown itself is unchanged, so
    // after the forced count runs out the full length applies again.
    if (holder->CountDown <= 0) return;
    holder->CurrentCountDown = cd;
    if (BulletShow) BulletShow->SetCountDown(cd);
}

void BulletBase::RefreshCountdown() {
    // Asks the content again, for example after its parameters changed, and uses only the
    // countdown; damage and hp are thrown away. The result goes to this bullet alone, not through
    // RunStateHolder, and restarts the current count.
    int damage = 10, hp = 1, countdown = -1;
    onInitData(damage, hp, countdown);
    CountDown = CurrentCountDown = countdown;
}
