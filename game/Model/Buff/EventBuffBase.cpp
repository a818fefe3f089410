/*
 * Runs the common life of an event buff: Init binds it to a battle and shows it, LoadData puts
 * saved state back, Active pulses the icon and runs the content, and Disable ends its effect but
 * leaves the faded icon. Hovering opens one info panel, which info tracks until closeInfo.
 */
#include "Model/Buff/EventBuffBase.h"

#include "Common/Global.h"
#include "Data/Local.h"
#include "Model/Battle/BattleServices.h"
#include "Model/Buff/BuffWidgets.h"
#include "Model/ContentTable.h"
#include "engine/core/Fields.h"
#include "engine/core/Registry.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"

engine::Image* EventBuffBase::Render() const { return render.get(); }

void EventBuffBase::Init(BattleServices* battleManager, int waveCD, int roundCD, int spendCD) {
    BATTLE_MANAGER = battleManager;
    BuffInstanceKey = (battleManager ? battleManager->Streams.Game : engine::Random::Game()).NewGuid();
    TargetWave = waveCD;
    TargetRound = roundCD;
    SpendCountdown = spendCD;
    loadComponent();
    // Must follow loadComponent, because the label's own Init hides it again. With the default of
    // -1 it stays hidden.
    if (Status) Status->SetWaveCD(TargetWave);
    OnInit();
    gameObject()->transform()->setLocalScale({0.2f, 0.2f, 0.2f});
    engine::Tween::Scale(gameObject(), {1, 1, 1}, 0.2f);
}

void EventBuffBase::loadComponent() {
    engine::GameObject* view = Global::Pre_EventBuffComponent();
    if (!view) return;
    engine::GameObject* made = engine::Instantiate(view, gameObject()->transform());
    Status = made ? made->GetComponent<EventBuffComponentScript>() : nullptr;
    if (Status) Status->Init(this);
}

std::string EventBuffBase::GetName() { return Local::GetBuffLocal(buffKey, false); }
std::string EventBuffBase::GetInfo(bool) { return FillInfo(Local::GetBuffLocal(buffKey, true), TextValues()); }

// Neither Disabled nor CheckActive is looked at here; that choice is left to the caller.
float EventBuffBase::Active(Step step) {
    ShowActive();
    return OnActive(step);
}

void EventBuffBase::ShowActive() {
    engine::Tween::Scale(gameObject(), {1.2f, 1.2f, 1.2f}, 0.2f).SetLoops(2, engine::LoopType::PingPong);
}

// The order of the counters differs from Init: here spendCD comes before roundCD. Passing 3, 5, 7
// sets SpendCountdown to 5, while Init would set TargetRound to 5.
void EventBuffBase::LoadData(const std::string& tag1, const std::string& tag2, const std::string& tag3, bool disabled,
                             int waveCD, int spendCD, int roundCD) {
    BuffTag1 = tag1;
    BuffTag2 = tag2;
    BuffTag3 = tag3;
    Disabled = disabled;
    if (Disabled) showDisable();
    TargetRound = roundCD;
    SpendCountdown = spendCD;
    TargetWave = waveCD;
}

void EventBuffBase::Disable() {
    Disabled = true;
    DropListeners();  // what OnInit hooked acts no more
    // Runs with Disabled already true and the listeners gone; the float it returns is not used.
    OnSetDisable();
    showDisable();
}

void EventBuffBase::showDisable() {
    if (render) render->color = engine::Color{1, 1, 1, 0.5f};
}

// One panel at a time: a new hover closes the last one first.
void EventBuffBase::OnPointerEnter(engine::PointerEventData&) {
    closeInfo();
    engine::GameObject* card = Global::Pre_EventBuffInfo();
    engine::Transform* parent = gameObject()->transform()->parent();
    // The panel goes under the icon's grandparent if there is one, else under its direct parent.
    if (parent && parent->parent()) parent = parent->parent();
    info = card ? engine::Instantiate(card, gameObject()->transform()->position(), parent) : nullptr;
    if (auto* panel = info ? info->GetComponent<EventBuffInfScript>() : nullptr) panel->Init(this);
}

void EventBuffBase::OnPointerExit(engine::PointerEventData&) { closeInfo(); }

void EventBuffBase::closeInfo() {
    // A panel with the script closes through DestroySelf, so its cards go too; any other object is
    // destroyed directly. With nothing open this does nothing.
    if (auto* panel = info ? info->GetComponent<EventBuffInfScript>() : nullptr) panel->DestroySelf();
    else if (info) engine::Destroy(info.get());
    info.reset();
}

void EventBuffBase::Fields(engine::FieldVisitor& v) {
    v.Required("buffKey", buffKey);
    v("render", render);
}

