// The random battle event card, its figure and the thirty events it draws: each gives something
// at once and books an invasion of its enemies for a later wave.
#include <algorithm>
#include <array>
#include <map>

#include "Battle/Component/BattleEvent/RandomEventCards.h"
#include "Buff/EventBuff/NamedEventBuffs.h"
#include "Common/AnimationHelper.h"
#include "Common/Global.h"
#include "Common/SystemHelper.h"
#include "Core/GameManager.h"
#include "Core/MainBackHelper.h"
#include "Core/MainBackManager.h"
#include "Data/Local.h"
#include "Model/Battle/BattleEventBase.h"
#include "Model/Battle/BattleServices.h"
#include "Model/Buff/SlotBuffBase.h"
#include "Model/ContentTable.h"
#include "Model/Effect/LifeFeedbackEffects.h"
#include "Model/Enchant/EnchantBase.h"
#include "Model/Item/BulletBase.h"
#include "Model/Item/BulletDataModel.h"
#include "Model/Life/AnimEnemyBase.h"
#include "Model/Life/PlayerBase.h"
#include "Model/Life/PortalBase.h"
#include "engine/core/Fields.h"
#include "engine/core/Registry.h"
#include "engine/render/Animator.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {
// When an event's enemies come: the wave after the one just won, the next boss wave, the last wave.
enum class Arrival { NextWave, NextBossWave, LastWave };

// A row names just what differs and the fields left out keep the defaults here, so RBE_Lode runs
// for 0.1 and has zeros in Param. The designated initializers below must follow the order in which
// these fields are declared.
struct RandomEventRow {
    Arrival Comes = Arrival::NextWave;
    int Count = 1;        // how many enemies come
    float Delay = 0.1f;   // what the event's run takes
    std::array<int, 2> Param{};  // the numbers of the events that act by themselves
};

using A = Arrival;
// The table is a function-local static, built on the first call and shared by all events
// afterwards. A row is found by the key that RBEKey() returns, so the strings here have to match
// those keys exactly.
const ContentTable<RandomEventRow>& Rows() {
    static const ContentTable<RandomEventRow> rows = {
        {"RBE_Analysis", {.Comes = A::NextBossWave, .Count = 3}},
        {"RBE_AntiGravity", {.Comes = A::NextWave, .Count = 2}},
        {"RBE_CrystalStorage", {.Comes = A::LastWave, .Count = 10}},
        {"RBE_Division", {.Comes = A::NextWave, .Count = 8}},
        {"RBE_EnergyTransfer", {.Comes = A::NextBossWave, .Count = 4}},
        {"RBE_EtherWind", {.Comes = A::NextWave, .Count = 4}},
        {"RBE_ExtinctionSlot", {.Comes = A::NextWave, .Count = 2}},
        {"RBE_Fixed", {.Comes = A::NextWave, .Count = 2}},
        {"RBE_FlyingSlot", {.Comes = A::NextBossWave, .Count = 3}},
        {"RBE_GambleStone", {.Comes = A::LastWave, .Count = 2}},
        {"RBE_Gift", {.Comes = A::LastWave, .Count = 2, .Delay = 1}},
        {"RBE_GorgeousClipper", {.Comes = A::LastWave, .Count = 4}},
        {"RBE_Healer", {.Comes = A::LastWave, .Count = 8}},
        {"RBE_HealSlot", {.Comes = A::NextWave, .Count = 5}},
        {"RBE_HolyCrown", {.Comes = A::NextBossWave, .Count = 3}},
        {"RBE_HolyHall", {.Comes = A::LastWave, .Count = 5}},
        {"RBE_HolyMirror", {.Comes = A::LastWave, .Count = 4, .Delay = 1}},
        {"RBE_InsectShell", {.Comes = A::NextBossWave, .Count = 6}},
        {"RBE_Lode", {.Comes = A::NextWave, .Count = 3}},
        {"RBE_NaturalEvolution", {.Comes = A::LastWave, .Count = 4, .Delay = 1, .Param = {35, 5}}},  // energy, delete charges
        {"RBE_Optimize", {.Comes = A::LastWave, .Count = 8, .Delay = 1, .Param = {3, 15}}},         // bullets removed, delete charges
        {"RBE_Resonance", {.Comes = A::NextWave, .Count = 4}},
        {"RBE_ShadowSlot", {.Comes = A::NextWave, .Count = 5}},
        {"RBE_StoneSlot", {.Comes = A::NextWave, .Count = 3}},
        {"RBE_Sun", {.Comes = A::NextWave, .Count = 6}},
        {"RBE_SuperMagic", {.Comes = A::NextBossWave, .Count = 2}},
        {"RBE_TimeSlot", {.Comes = A::LastWave, .Count = 5}},
        {"RBE_TreasureHunter", {.Comes = A::LastWave, .Count = 6}},
        {"RBE_Twist", {.Comes = A::NextWave, .Count = 5}},
        {"RBE_UnstableReality", {.Comes = A::NextBossWave, .Count = 5}},
    };
    return rows;
}

// Lends a plain pointer without ownership. It can be null, so callers test it before asking for a
// bullet.
BulletDataModel* Catalogue() { return GameManager::Instance().BulletData.get(); }

void HideAllInfo() {
    if (MainBackManager* back = MainBackHelper::FindMainBack()) back->HideAllInfo();
}

// Takes null for either argument, so callers can hand over the result of a lookup unchecked. What
// is shown is the bullet that AddBullet returned, not the one passed in, and a refused add shows
// nothing.
void AddAndShow(BattleServices* battle, BulletBase* bullet) {
    if (!battle || !bullet) return;
    if (BulletBase* added = battle->AddBullet(bullet, {}, false)) battle->ShowAddBullet(added);
}

// The pool's templates that are not on their way out, in pool order.
std::vector<BulletBase*> StayingPool(BattleServices* battle) {
    // The result is a separate list, so a caller can add to or remove from the pool while walking
    // it. The pointers own nothing; callers that change the pool in the meantime wrap them in Ref
    // and test them again.
    std::vector<BulletBase*> out;
    for (const auto& b : battle->BulletPool())
        if (b && !b->WaitRemoveAtTemplate()) out.push_back(b.get());
    return out;
}

// What every event shares: its texts under its key, the wave and count of its invasion.
class RowEvent : public RandomBattleEventBase {
public:
    std::string GetName() override { return Local::GetBuffLocal(RBEKey(), false); }
    std::string GetInfo() override { return FillInfo(Local::GetBuffLocal(RBEKey(), true), TextValues()); }
    // The effect happens in full before the time is returned, so the delay is how long the caller
    // is told to allow, not a wait in here.
    float OnRun() override {
        Act();
        return Row().Delay;
    }
    // Worked out from the battle's present state at each call, so the answer can change once the
    // battle moves on or the event has acted. With CurrentWave() at 4, a NextWave event answers 5.
    // Waves are counted from zero here; the card adds one when it prints them.
    int EnemyBornWave() override {
        BattleServices* battle = BATTLE_MANAGER.get();
        if (!battle) return 0;
        switch (Row().Comes) {
            case Arrival::NextBossWave: return battle->FindNextBossWaveIndex();
            case Arrival::LastWave: return battle->LastBossWaveIndex();
            // Leaves the switch for the shared return at the end, which also gives the function a
            // value on every path.
            case Arrival::NextWave: break;
        }
        return battle->CurrentWave() + 1;
    }
    int EnemyBornNum() override { return Row().Count; }
    // Looks the row up and drops the result, which tries the event's key against the table without
    // running the event.
    void ReadRows() const override { Row(); }

protected:
    // Found anew by key at each call; the reference points into the static table, so there is
    // nothing to free or keep in step.
    const RandomEventRow& Row() const { return Rows().Of(RBEKey()); }
    virtual void Act() = 0;
    virtual std::vector<std::string> TextValues() { return {}; }
};

// Grants its event buff; the text shows the buff's numbers.
class BoonEvent : public RowEvent {
public:
    // The template of the buff to grant. It is what tells apart the events that derive from this
    // class without any code of their own.
    engine::Ref<EventBuffBase> buffPrefab;
    // RowEvent has no fields itself, so this goes straight to RandomBattleEventBase. A field added
    // to RowEvent would have to be visited from here and from the other Fields overrides below.
    void Fields(engine::FieldVisitor& v) override {
        RandomBattleEventBase::Fields(v);
        v.Required("buffPrefab", buffPrefab);
    }

protected:
    // The first -1 stands where RBE_InsectShellScript passes a wave number, so this grant names no
    // particular wave.
    void Act() override {
        if (BATTLE_MANAGER) BATTLE_MANAGER->AddEventBuff(buffPrefab.get(), -1, 0, -1);
    }
    // Without a buff the list is empty and GetInfo fills the text with no values.
    std::vector<std::string> TextValues() override { return buffPrefab ? buffPrefab->TextValues() : std::vector<std::string>{}; }
};

// Puts its slot buff on a free slot of the magazine, as many times as it says.
class SlotEvent : public RowEvent {
public:
    engine::Ref<SlotBuffBase> buffPrefab;
    // An optional field. One buff is placed when the data says nothing, and none when it says zero
    // or less.
    int times = 1;
    void Fields(engine::FieldVisitor& v) override {
        RandomBattleEventBase::Fields(v);
        v.Required("buffPrefab", buffPrefab);
        v("times", times);
    }

protected:
    // With every slot taken there is nothing to mark; the card still books its invasion.
    void Act() override {
        BattleServices* battle = BATTLE_MANAGER.get();
        // The free slot is asked for afresh in each pass, because the buff just placed changes
        // which slots are free. With times at 3 and two free slots, two are marked and the third
        // pass gets a negative index and ends the run.
        for (int i = 0; battle && buffPrefab && i < times; ++i) {
            const int slot = PlayerBase::GetEmptySlotIndex(battle->SlotBuffs());
            if (slot < 0) return;
            battle->AddSlotBuff(buffPrefab.get(), slot);
        }
    }
    // The slot buff's whole description goes in as a single value, where BoonEvent passes a list
    // of numbers.
    std::vector<std::string> TextValues() override { return {buffPrefab ? buffPrefab->GetInfo() : ""}; }
};

// ---- the events --------------------------------------------------------------------------------------

class RBE_AnalysisScript : public BoonEvent {};
// These types are empty but must stay separate, since each is registered under its own class at
// the end of the events. Their behaviour is BoonEvent's; the buff comes from the data and the
// invasion from the row.
class RBE_AntiGravityScript : public BoonEvent {};
class RBE_CrystalStorageScript : public BoonEvent {};
class RBE_DivisionScript : public BoonEvent {};
class RBE_EnergyTransferScript : public BoonEvent {};
class RBE_EtherWindScript : public BoonEvent {};
class RBE_FixedScript : public BoonEvent {};
class RBE_GambleStoneScript : public BoonEvent {};
class RBE_GorgeousClipperScript : public BoonEvent {};
class RBE_HealerScript : public BoonEvent {};
class RBE_HolyCrownScript : public BoonEvent {};
class RBE_LodeScript : public BoonEvent {};
class RBE_SunScript : public BoonEvent {};
class RBE_TreasureHunterScript : public BoonEvent {};
class RBE_TwistScript : public BoonEvent {};
class RBE_UnstableRealityScript : public BoonEvent {};
// From here to RBE_TimeSlotScript the events mark magazine slots through SlotEvent instead of
// granting an event buff.
class RBE_ExtinctionSlotScript : public SlotEvent {};
class RBE_FlyingSlotScript : public SlotEvent {};
class RBE_HealSlotScript : public SlotEvent {};
class RBE_ResonanceScript : public SlotEvent {};
class RBE_ShadowSlotScript : public SlotEvent {};
class RBE_StoneSlotScript : public SlotEvent {};
class RBE_TimeSlotScript : public SlotEvent {};

// The shell's buff waits for the wave after this one; its maximum hit points come with the grant.
class RBE_InsectShellScript : public BoonEvent {
protected:
    // This replaces the plain grant because the buff must be tied to a wave: at wave 4 it is added
    // for wave 5.
    void Act() override {
        BattleServices* battle = BATTLE_MANAGER.get();
        if (!battle) return;
        // The cast gives null both when nothing was added and when the buff is of another type.
        // GrantHpMax is called on the buff that AddEventBuff returned, not on the prefab, and it
        // runs now instead of waiting for the wave.
        auto* shell = dynamic_cast<InsectShellEventBuffScript*>(battle->AddEventBuff(buffPrefab.get(), battle->CurrentWave() + 1, 0, -1));
        if (shell) shell->GrantHpMax();
    }
};

// Removes the pool's repeated plain bullets, then grants its buff; an empty pool gets nothing.
class RBE_HolyHallScript : public BoonEvent {
protected:
    // Counts the plain bullets by key, removes the kinds that occur at least twice, then grants
    // the buff. For a pool of plain A, B, A and an upgraded A, the counts are A 2 and B 1, so
    // removal is asked for A alone. When nothing repeats the buff is still granted.
    void Act() override {
        BattleServices* battle = BATTLE_MANAGER.get();
        if (!battle || battle->BulletPool().empty()) return;
        // The map sorts by key, so the order in which the kinds were first met is kept in a list
        // beside it and the removals follow the pool.
        std::map<std::string, int> plain;
        std::vector<std::string> order;
        for (BulletBase* b : StayingPool(battle)) {
            if (b->UpgradeLevel != 0) continue;
            // The map creates a missing count as zero, and the postfix increment compares the old
            // value, so a key enters the list at its first bullet and not again.
            if (plain[b->itemKey]++ == 0) order.push_back(b->itemKey);
        }
        // Removal waits until the counting is finished, since it changes the pool the counts are
        // taken from.
        for (const std::string& key : order)
            if (plain[key] >= 2) battle->RemoveAllBulletPoolByKey(key);
        // The qualified call runs the shared grant; an unqualified one would call this function
        // again.
        BoonEvent::Act();
    }
};

// A legendary and then an epic bullet.
class RBE_GiftScript : public RowEvent {
protected:
    // The two bullets are drawn and added independently, so a missing legendary does not cost the
    // player the epic one.
    void Act() override {
        BulletDataModel* catalogue = Catalogue();
        if (!catalogue) return;
        AddAndShow(BATTLE_MANAGER.get(), catalogue->GetBullet(ItemQualityEnum::Legendary));
        AddAndShow(BATTLE_MANAGER.get(), catalogue->GetBullet(ItemQualityEnum::Epic));
    }
};

// Every upgraded bullet of the pool gets an upgraded twin with its state; twins are not copied again.
class RBE_HolyMirrorScript : public RowEvent {
protected:
    // Works in two passes: first the originals are gathered, then the twins are added. Adding
    // during the walk would change the pool under it and let fresh twins, which are at level 1
    // themselves, be copied in turn. A pool of A upgraded, B plain and C upgraded gains two twins,
    // one of A and one of C.
    void Act() override {
        BattleServices* battle = BATTLE_MANAGER.get();
        BulletDataModel* catalogue = Catalogue();
        if (!battle || !catalogue) return;
        std::vector<engine::Ref<BulletBase>> upgraded;
        for (BulletBase* b : StayingPool(battle))
            if (b->UpgradeLevel == 1) upgraded.emplace_back(b);
        // The handles are tested again because the pool has been changed by the twins added
        // before.
        for (const auto& original : upgraded) {
            if (!original) continue;
            // The twin starts as the catalogue's bullet of the same key and receives the
            // original's state afterwards; a key the catalogue does not know is skipped.
            BulletBase* kind = catalogue->GetBullet(original->itemKey);
            BulletBase* twin = kind ? battle->AddBullet(kind, {}, false) : nullptr;
            if (!twin) continue;
            // The state is copied before the level is set, so the level given here is the one that
            // stands. The twin is shown last, once its state, level and countdown are in place.
            twin->TemplateCopyFrom(original.get());
            twin->SetTemplateUpgradeLevel(1);
            twin->RefreshCountdown();
            battle->ShowAddBullet(twin);
        }
    }
};

// Delete charges at once, blacksmith energy from beside the player.
class RBE_NaturalEvolutionScript : public RowEvent {
public:
    // Optional, unlike the required buff prefabs of the other events.
    engine::Ref<engine::GameObject> effectPrefab;
    void Fields(engine::FieldVisitor& v) override {
        RandomBattleEventBase::Fields(v);
        v("effectPrefab", effectPrefab);
    }

protected:
    // Energy comes first and delete charges second, 35 and 5, in the order of the row. The text
    // reads the same row that Act uses, so the two cannot drift apart.
    std::vector<std::string> TextValues() override { return {std::to_string(Row().Param[0]), std::to_string(Row().Param[1])}; }
    void Act() override {
        BattleServices* battle = BATTLE_MANAGER.get();
        if (!battle) return;
        battle->AddDeleteTimes(Row().Param[1]);
        // Without a player the point is scattered around the world's origin, and the energy is
        // still given.
        engine::Vector3 from{};
        if (PlayerBase* player = battle->CurrentPlayer()) from = player->transform()->position();
        // The scatter draws from the battle's Cosmetic stream, so it takes no numbers from the
        // other random streams.
        engine::Random& looks = battle->Streams.Cosmetic;
        // For a player at (2, 1) the point lies between 1.5 and 2.5 on both axes, because y is
        // lifted by one. Braces evaluate from left to right, so x is drawn before y; ordinary call
        // arguments would not fix that order.
        const engine::Vector3 point{from.x + looks.Range(-0.5f, 0.5f), from.y + looks.Range(-0.5f, 0.5f) + 1, 0};
        // The effect and the energy share one point, so the energy appears to come out of the
        // effect.
        ShowVisual(effectPrefab, point, 2);
        battle->AddBlacksmithEnergy(Row().Param[0], point);
    }
};

// Delete charges, and a few random bullets of the pool go.
class RBE_OptimizeScript : public RowEvent {
protected:
    std::vector<std::string> TextValues() override { return {std::to_string(Row().Param[0]), std::to_string(Row().Param[1])}; }
    void Act() override {
        BattleServices* battle = BATTLE_MANAGER.get();
        if (!battle) return;
        // The charges are given before the pool is looked at, so an empty pool still earns all 15.
        battle->AddDeleteTimes(Row().Param[1]);
        if (battle->BulletPool().empty()) return;
        std::vector<engine::Ref<BulletBase>> order;
        // Shuffles the staying bullets and keeps them as handles, so that the removals below can
        // tell whether a later bullet is still there.
        for (BulletBase* b : SystemHelper::RandomOrder(StayingPool(battle))) order.emplace_back(b);
        // Takes the first three of the shuffled order; with two bullets in the pool both go. The
        // cast avoids comparing a signed number with an unsigned one.
        for (size_t i = 0; i < order.size() && static_cast<int>(i) < Row().Param[0]; ++i)
            if (order[i]) battle->RemoveBulletPool(order[i].get(), false);
    }
};

// The commonest element's bullets give up their damage for twice their enchant stacks.
class RBE_SuperMagicScript : public RowEvent {
protected:
    // Counts the elements over the whole pool, including bullets already waiting for removal, then
    // changes those of the winning element.
    void Act() override {
        BattleServices* battle = BATTLE_MANAGER.get();
        if (!battle || battle->BulletPool().empty()) return;
        // A list of pairs instead of a map, because the order of first meeting decides ties.
        // max_element returns the first of equal maxima, so the elements X, Y, Y, X count two each
        // and X wins.
        std::vector<std::pair<ElementTypeEnum, int>> counts;  // in the order first met
        for (const auto& b : battle->BulletPool()) {
            if (!b) continue;
            auto it = std::find_if(counts.begin(), counts.end(), [&](const auto& c) { return c.first == b->ElementType; });
            if (it == counts.end()) counts.emplace_back(b->ElementType, 1);
            else ++it->second;
        }
        // A pool holding nothing but null entries gets this far with no counts, and max_element
        // would then return an end iterator that must not be read.
        if (counts.empty()) return;
        const ElementTypeEnum winner =
            std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) { return a.second < b.second; })->first;
        // A copy of the pool is walked, so a change made to it by the calls below does not disturb
        // the loop. The enchants are copied for the same reason.
        auto pool = battle->BulletPool();
        for (const auto& b : pool) {
            if (!b || b->ElementType != winner) continue;
            // Adds the negative of the current damage: a bullet at 40 gets -40.
            b->AddTemplatePower(-b->CurrentDamage);
            // Each enchant is given its own stack count as the change, so 3 stacks receive 3 more
            // and become 6.
            auto enchants = b->Enchants;
            for (auto& e : enchants)
                if (e) e->StackChange(e->StackNum);
        }
    }
};

}  // namespace

// A new event needs its class, its row in the table under the same key, and a registration here.
ENGINE_REGISTER_COMPONENT(RBE_AnalysisScript);
ENGINE_REGISTER_COMPONENT(RBE_AntiGravityScript);
ENGINE_REGISTER_COMPONENT(RBE_CrystalStorageScript);
ENGINE_REGISTER_COMPONENT(RBE_DivisionScript);
ENGINE_REGISTER_COMPONENT(RBE_EnergyTransferScript);
ENGINE_REGISTER_COMPONENT(RBE_EtherWindScript);
ENGINE_REGISTER_COMPONENT(RBE_ExtinctionSlotScript);
ENGINE_REGISTER_COMPONENT(RBE_FixedScript);
ENGINE_REGISTER_COMPONENT(RBE_FlyingSlotScript);
ENGINE_REGISTER_COMPONENT(RBE_GambleStoneScript);
ENGINE_REGISTER_COMPONENT(RBE_GiftScript);
ENGINE_REGISTER_COMPONENT(RBE_GorgeousClipperScript);
ENGINE_REGISTER_COMPONENT(RBE_HealerScript);
ENGINE_REGISTER_COMPONENT(RBE_HealSlotScript);
ENGINE_REGISTER_COMPONENT(RBE_HolyCrownScript);
ENGINE_REGISTER_COMPONENT(RBE_HolyHallScript);
ENGINE_REGISTER_COMPONENT(RBE_HolyMirrorScript);
ENGINE_REGISTER_COMPONENT(RBE_InsectShellScript);
ENGINE_REGISTER_COMPONENT(RBE_LodeScript);
ENGINE_REGISTER_COMPONENT(RBE_NaturalEvolutionScript);
ENGINE_REGISTER_COMPONENT(RBE_OptimizeScript);
ENGINE_REGISTER_COMPONENT(RBE_ResonanceScript);
ENGINE_REGISTER_COMPONENT(RBE_ShadowSlotScript);
ENGINE_REGISTER_COMPONENT(RBE_StoneSlotScript);
ENGINE_REGISTER_COMPONENT(RBE_SunScript);
ENGINE_REGISTER_COMPONENT(RBE_SuperMagicScript);
ENGINE_REGISTER_COMPONENT(RBE_TimeSlotScript);
ENGINE_REGISTER_COMPONENT(RBE_TreasureHunterScript);
ENGINE_REGISTER_COMPONENT(RBE_TwistScript);
ENGINE_REGISTER_COMPONENT(RBE_UnstableRealityScript);

// ---- the figure ----------------------------------------------------------------------------------------

namespace {
// Switches the object and its animator together, so an animation that is off is neither drawn nor
// playing. A missing animator is ignored, which makes both animations optional.
void Activate(const engine::Ref<engine::Animator>& a, bool on) {
    if (!a) return;
    a->gameObject()->SetActive(on);
    a->SetEnabled(on);
}
// Seconds for one frame of the figure's loop, which makes 12.5 frames a second.
constexpr float kFrame = 0.08f;
}  // namespace

// The card and the battle are not visited; Init hands them over when the figure is made.
void RandomBattleEventAvatarScript::Fields(engine::FieldVisitor& v) {
    v("ShowSprites", ShowSprites);
    v("HideSprites", HideSprites);
    v("render", render);
    v("Sprites", Sprites);
    v("isShow", isShow);
}

// Everything show() reads is set before the routine starts. The first frame is already on the
// renderer when the fade-in begins, and with no frames the template's own sprite stays.
void RandomBattleEventAvatarScript::Init(BattleEventBase* card, const std::vector<std::string>& frames, float ypos,
                                         BattleServices* battle) {
    BattleParent = card;
    Sprites = frames;
    BATTLE_MANAGER = battle;
    if (render) {
        // Stands as the enemy's sprite does; its size is the template's.
        render->transform()->setLocalPosition({0, ypos, 0});
        if (!Sprites.empty()) render->sprite = Sprites.front();
    }
    engine::StartRoutine(this, show());
}

// The figure stays hidden for 0.2 seconds while its entrance plays, fades in over 0.1, then loops
// its frames until isShow is cleared.
engine::Routine RandomBattleEventAvatarScript::show() {
    AnimationHelper::Hide(render.get());
    Activate(ShowSprites, true);
    co_await engine::Seconds(0.2f);
    AnimationHelper::Show(render.get(), 0.1f, 0, 1);
    co_await engine::Seconds(0.1f);
    // The page number keeps growing and the remainder picks the frame, so three sprites run 0, 1,
    // 2, 0. With no sprites the routine just keeps waiting.
    for (size_t page = 0; isShow; ++page) {
        if (render && !Sprites.empty()) render->sprite = Sprites[page % Sprites.size()];
        co_await engine::Seconds(kFrame);
    }
}

// Whether the skull flies has to be read before Exit(), which sets the very flag it depends on. A
// figure that is already leaving therefore sends no skull, and a second Select does nothing.
void RandomBattleEventAvatarScript::Select() {
    const bool flies = !exiting_;
    Exit();
    if (!flies || !BATTLE_MANAGER) return;
    const engine::Vector3 from = render ? render->transform()->position() : transform()->position();
    // With no portal the target stays at the starting point.
    engine::Vector3 to = from;
    if (PortalBase* portal = BATTLE_MANAGER->CurrentPortal()) to = portal->transform()->position();
    if (DeadRushEffectScript* skull = DeadRushEffectScript::Create()) {
        skull->Init(BATTLE_MANAGER.get(), from);
        skull->Run(to);
    }
}

// Runs once, whichever of Select and Exit comes first. Clearing isShow also ends the frame loop in
// show() the next time it wakes.
void RandomBattleEventAvatarScript::Exit() {
    if (exiting_) return;
    exiting_ = true;
    isShow = false;
    engine::StartRoutine(this, exit());
}

engine::Routine RandomBattleEventAvatarScript::exit() {
    Activate(ShowSprites, false);
    Activate(HideSprites, true);
    // Destruction is booked before the first wait and leaves a second after the sprite starts to
    // hide, so the hiding animation can finish.
    engine::Destroy(gameObject(), 1.1f);
    co_await engine::Seconds(0.1f);
    if (render) AnimationHelper::Hide(render.get());
}

// ---- the card ------------------------------------------------------------------------------------------

void RandomBattleEventScript::Fields(engine::FieldVisitor& v) {
    FigureBattleEventBase::Fields(v);
    v("leftBorder", leftBorder);
    v("rightBorder", rightBorder);
    v("simpleRoundInfo", simpleRoundInfo);
    v("fullRoundInfo", fullRoundInfo);
    v("fullInfoLine", fullInfoLine);
    v("showNumIcon", showNumIcon);
    v("showNum", showNum);
    v.Required("invasionBuffPrefab", invasionBuffPrefab);
}

// Draws the event, fills the card from it and then asks for the figure. That order matters,
// because the texts and InitAvatar all read selectedData; when nothing could be drawn the card
// comes up with empty texts.
float RandomBattleEventScript::OnShow() {
    BattleServices* battle = BATTLE_MANAGER.get();
    SetFrameLit(false);
    // The card shown first takes the left border, any other the right one. An empty name leaves
    // the border as it is.
    const std::string& frame = ShowIndex == 0 ? leftBorder : rightBorder;
    if (border && !frame.empty()) border->sprite = frame;

    std::vector<RandomBattleEventBase*> all;
    for (engine::GameObject* t : Global::Pre_RBEList())
        if (auto* e = t ? t->GetComponent<RandomBattleEventBase>() : nullptr) all.push_back(e);
    // Without a battle no event is held back and the draw uses level 0.
    auto canUse = [battle](const std::string& key) { return !battle || battle->CheckBECanUse(key); };
    RandomBattleEventBase* drawn = PickRandomBattleEvent(all, battle ? battle->GameLevel() : 0, canUse);
    if (drawn) {
        // The event counts as used from the moment it is drawn, not when it is chosen, so passing
        // over the card uses it up too.
        if (battle) battle->AddBEUsed(drawn->RBEKey());
        // The drawn entry is a shared template, so the card works on a copy placed under itself.
        // It gets the battle before its wave is asked for below, since EnemyBornWave() answers 0
        // without one.
        selectedData = engine::Instantiate(drawn, transform());
        selectedData->Init(battle);
    }

    // Turns the wave index into the number the player sees: index 4 is printed as 5.
    const std::string arrives = selectedData ? std::to_string(selectedData->EnemyBornWave() + 1) : "";
    if (simpleRoundInfo) simpleRoundInfo->text = "a" + arrives;
    if (fullRoundInfo) fullRoundInfo->text = FillInfo(Local::GetUILocal("EnemyAtWave"), {arrives});
    showFullRound(false);
    const int count = selectedData ? selectedData->EnemyBornNum() : 0;
    if (showNumIcon) {
        showNumIcon->transform()->setLocalPosition({15, -85, 0});
        // The icon and the number appear from two enemies up; a single invader is shown by its
        // figure alone.
        showNumIcon->gameObject()->SetActive(count > 1);
    }
    if (showNum) showNum->text = count > 1 ? std::to_string(count) : "";
    if (title) title->text = selectedData ? selectedData->GetName() : "";
    if (desc) desc->text = Markup(GroupKey, selectedData ? selectedData->GetInfo() : "");
    ShowFigure(0.1f);
    return 0.5f;
}

// The invader's frames: an animated enemy's idle loop, else its event frames, else its one sprite.
void RandomBattleEventScript::InitAvatar(EventAvatarBase* made) {
    // A figure of another type is left untouched. Without an enemy the figure still starts, with
    // no frames and at height 0.
    auto* figure = dynamic_cast<RandomBattleEventAvatarScript*>(made);
    EnemyBase* enemy = selectedData ? selectedData->CurrentEnemy.get() : nullptr;
    if (!figure) return;
    std::vector<std::string> frames;
    float y = 0;
    if (enemy) {
        if (auto* anim = dynamic_cast<AnimEnemyBase*>(enemy)) frames = anim->IdleSprites();
        if (frames.empty()) frames = enemy->EventShowSprites();
        if (frames.empty() && enemy->Render) frames = {enemy->Render->sprite};
        // The height is the enemy's own sprite offset, so the figure stands on the lane as the
        // enemy would.
        if (enemy->Render) y = enemy->Render->transform()->localPosition().y;
    }
    figure->Init(this, frames, y, BATTLE_MANAGER.get());
}

// The short and the full wave text exclude each other: the full one with its line is for a card
// under the pointer, the short one for a card at rest.
void RandomBattleEventScript::showFullRound(bool full) {
    if (fullRoundInfo) fullRoundInfo->gameObject()->SetActive(full);
    if (fullInfoLine) fullInfoLine->gameObject()->SetActive(full);
    if (simpleRoundInfo) simpleRoundInfo->gameObject()->SetActive(!full);
}

void RandomBattleEventScript::OnEnter() {
    // The description is built again from the event instead of reusing the text on the card, this
    // time with the other markup settings.
    if (desc && selectedData) desc->text = Markup(GroupKey, selectedData->GetInfo(), true, false);
    SetFrameLit(true);
    showFullRound(true);
}

void RandomBattleEventScript::OnExit() {
    HideAllInfo();
    SetFrameLit(false);
    showFullRound(false);
}

// Order matters here: the wave, count and enemy are read, the event runs, and the invasion is
// booked last. For RBE_Sun with CurrentWave() at 4, the card shows wave 6 and six enemies are
// booked for index 5.
float RandomBattleEventScript::OnClick() {
    if (!CanOperate) return 0;
    BattleServices* battle = BATTLE_MANAGER.get();
    // The invasion is booked as the card showed it, before the event changes anything.
    const int wave = selectedData ? selectedData->EnemyBornWave() : -1;
    const int count = selectedData ? selectedData->EnemyBornNum() : 0;
    EnemyBase* enemy = selectedData ? selectedData->CurrentEnemy.get() : nullptr;
    // The key is copied into a string, so the booking no longer depends on the enemy or the event
    // once Run() has been called.
    const std::string enemyKey = enemy ? enemy->lifeKey() : "";
    if (selectedData) selectedData->Run();
    FadeOnChoice();
    // With no enemy there is nothing to invade, and the choice brings the gain alone. Otherwise
    // the enemy and the count are set on the buff that was added, so the shared prefab keeps no
    // data from this card.
    if (battle && !enemyKey.empty())
        if (auto* invasion = dynamic_cast<InvasionEventBuffScript*>(battle->AddEventBuff(invasionBuffPrefab.get(), wave, 1, -1)))
            invasion->SetData(enemyKey, count);
    return 2;
}

// The drawn event is a separate object and has to be dismissed along with the card. The time
// returned is the one Leave() gives for the card's departure.
float RandomBattleEventScript::OnDestroySelf(bool) {
    HideAllInfo();
    const float seconds = Leave();
    if (selectedData) selectedData->DestrySelf();
    return seconds;
}

ENGINE_REGISTER_COMPONENT(RandomBattleEventAvatarScript);
ENGINE_REGISTER_COMPONENT(RandomBattleEventScript);
