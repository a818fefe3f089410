// The omen card, its stone tablet and the seventeen omens it draws: taking one grants its burden
// for the rest of the run.
#include "Battle/Component/BattleEvent/RandomEventCards.h"
#include "Common/AnimationHelper.h"
#include "Common/Global.h"
#include "Core/MainBackHelper.h"
#include "Core/MainBackManager.h"
#include "Data/Local.h"
#include "Model/Battle/BattleEventBase.h"
#include "Model/Battle/BattleServices.h"
#include "Model/Buff/EventBuffBase.h"
#include "Model/ContentTable.h"
#include "engine/core/Fields.h"
#include "engine/core/Registry.h"
#include "engine/render/Animator.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {
// The time an omen's run takes, the same for all of them, so there is no table of rows as the
// random battle events have.
constexpr float kOmenRun = 0.1f;
// How long the tablet stays after it starts to leave. It has to cover the leaving animation,
// because the object is destroyed when it is over.
constexpr float kTabletLeaves = 1.5f;

// The unnamed namespace keeps this helper and Activate private to the omens, so the functions of
// the same names beside the random battle events do not clash with them.
void HideAllInfo() {
    if (MainBackManager* back = MainBackHelper::FindMainBack()) back->HideAllInfo();
}

void Activate(const engine::Ref<engine::Animator>& a, bool on) {
    if (!a) return;
    a->gameObject()->SetActive(on);
    a->SetEnabled(on);
}

// Every omen grants its event buff; its text shows the buff's numbers.
class BurdenOmen : public RandomOmenEventBase {
public:
    // The burden's template and the one thing in which the omens below differ in behaviour. It is
    // required, yet the text still copes without it by filling in no values.
    engine::Ref<EventBuffBase> buffPrefab;
    void Fields(engine::FieldVisitor& v) override {
        RandomOmenEventBase::Fields(v);
        v.Required("buffPrefab", buffPrefab);
    }
    std::string GetName() override { return Local::GetBuffLocal(ROEKey(), false); }
    std::string GetInfo() override {
        return FillInfo(Local::GetBuffLocal(ROEKey(), true), buffPrefab ? buffPrefab->TextValues() : std::vector<std::string>{});
    }
    // The -1 after the prefab names no wave, as in BoonEvent. Without a battle nothing is granted,
    // but the run still reports its time.
    float OnRun() override {
        if (BATTLE_MANAGER) BATTLE_MANAGER->AddEventBuff(buffPrefab.get(), -1, -1, -1);
        return kOmenRun;
    }
};

// The omens add no code. They are separate types so that each can be registered and carry its own
// buff in the data.
class ROE_BugWaveScript : public BurdenOmen {};
class ROE_CleanCycloneScript : public BurdenOmen {};
class ROE_CorruptionEarthScript : public BurdenOmen {};
class ROE_CrystallizationScript : public BurdenOmen {};
class ROE_CutinScript : public BurdenOmen {};
class ROE_DeathCometScript : public BurdenOmen {};
class ROE_DegrowthScript : public BurdenOmen {};
class ROE_EffulgenceScript : public BurdenOmen {};
class ROE_FuryScript : public BurdenOmen {};
class ROE_LordFlagScript : public BurdenOmen {};
class ROE_MagicTideScript : public BurdenOmen {};
class ROE_ParticleScript : public BurdenOmen {};
class ROE_PermanentDamageScript : public BurdenOmen {};
class ROE_ShadowHealScript : public BurdenOmen {};
class ROE_SniperUnitScript : public BurdenOmen {};
class ROE_TailWindScript : public BurdenOmen {};
class ROE_VoidShieldScript : public BurdenOmen {};
}  // namespace

// A new omen needs its class above and a registration here.
ENGINE_REGISTER_COMPONENT(ROE_BugWaveScript);
ENGINE_REGISTER_COMPONENT(ROE_CleanCycloneScript);
ENGINE_REGISTER_COMPONENT(ROE_CorruptionEarthScript);
ENGINE_REGISTER_COMPONENT(ROE_CrystallizationScript);
ENGINE_REGISTER_COMPONENT(ROE_CutinScript);
ENGINE_REGISTER_COMPONENT(ROE_DeathCometScript);
ENGINE_REGISTER_COMPONENT(ROE_DegrowthScript);
ENGINE_REGISTER_COMPONENT(ROE_EffulgenceScript);
ENGINE_REGISTER_COMPONENT(ROE_FuryScript);
ENGINE_REGISTER_COMPONENT(ROE_LordFlagScript);
ENGINE_REGISTER_COMPONENT(ROE_MagicTideScript);
ENGINE_REGISTER_COMPONENT(ROE_ParticleScript);
ENGINE_REGISTER_COMPONENT(ROE_PermanentDamageScript);
ENGINE_REGISTER_COMPONENT(ROE_ShadowHealScript);
ENGINE_REGISTER_COMPONENT(ROE_SniperUnitScript);
ENGINE_REGISTER_COMPONENT(ROE_TailWindScript);
ENGINE_REGISTER_COMPONENT(ROE_VoidShieldScript);

// ---- the tablet ----------------------------------------------------------------------------------------

void RandomOmenEventAvator::Fields(engine::FieldVisitor& v) {
    v("render", render);
    v("enterAnim", enterAnim);
    v("selectAnim", selectAnim);
    v("unselectAnim", unselectAnim);
}

// The entrance is switched on and both leaving animations off, so just one of the three plays
// whatever state the template was saved in. An empty sprite name keeps the template's tablet.
void RandomOmenEventAvator::Init(BattleEventBase* card, const std::string& sprite, BattleServices* battle) {
    BattleParent = card;
    BATTLE_MANAGER = battle;
    if (render && !sprite.empty()) render->sprite = sprite;
    Activate(enterAnim, true);
    Activate(selectAnim, false);
    Activate(unselectAnim, false);
}

// Chosen or not, the tablet leaves by the same path and differs only in the animation. The first
// call wins, so an Exit after a Select does not replace the chosen animation.
void RandomOmenEventAvator::Select() { leave(selectAnim); }
void RandomOmenEventAvator::Exit() { leave(unselectAnim); }

// The tablet fades, plays its leaving and goes with its card.
void RandomOmenEventAvator::leave(const engine::Ref<engine::Animator>& anim) {
    // Keeps a second call from starting another animation and booking the destruction again.
    if (leaving_) return;
    leaving_ = true;
    AnimationHelper::Hide(render.get(), 0.1f, 0, 0);
    Activate(enterAnim, false);
    Activate(anim, true);
    engine::Destroy(gameObject(), kTabletLeaves);
}

// ---- the card ------------------------------------------------------------------------------------------

void RandomOmenEventScript::Fields(engine::FieldVisitor& v) {
    FigureBattleEventBase::Fields(v);
    v("leftBorder", leftBorder);
    v("rightBorder", rightBorder);
}

// Draws before filling in the texts and showing the figure, because both read selectedData.
float RandomOmenEventScript::OnShow() {
    BattleServices* battle = BATTLE_MANAGER.get();
    SetFrameLit(false);
    const std::string& frame = ShowIndex == 0 ? leftBorder : rightBorder;
    if (border && !frame.empty()) border->sprite = frame;

    std::vector<RandomOmenEventBase*> all;
    // Entries that are null or carry no omen component are passed over.
    for (engine::GameObject* t : Global::Pre_ROEList())
        if (auto* e = t ? t->GetComponent<RandomOmenEventBase>() : nullptr) all.push_back(e);
    auto canUse = [battle](const std::string& key) { return !battle || battle->CheckBECanUse(key); };
    // The draw depends on what may still be used and not on the game level. With no omen left,
    // selectedData stays empty and the card shows blank texts.
    if (RandomOmenEventBase* drawn = PickRandomOmen(all, canUse)) {
        // Marked as used when drawn, so an omen that was shown but not taken counts as well.
        if (battle) battle->AddBEUsed(drawn->ROEKey());
        // A copy is made under the card and the template stays unchanged for later draws.
        selectedData = engine::Instantiate(drawn, transform());
        selectedData->Init(battle);
    }
    if (title) title->text = selectedData ? selectedData->GetName() : "";
    if (desc) desc->text = Markup(GroupKey, selectedData ? selectedData->GetInfo() : "");
    ShowFigure(0.1f);
    return CardSeconds;
}

void RandomOmenEventScript::InitAvatar(EventAvatarBase* made) {
    // Without an omen the empty name leaves the tablet with its template's sprite.
    if (auto* tablet = dynamic_cast<RandomOmenEventAvator*>(made))
        tablet->Init(this, selectedData ? selectedData->ShowStoneTablet() : "", BATTLE_MANAGER.get());
}

void RandomOmenEventScript::OnEnter() {
    if (desc && selectedData) desc->text = Markup(GroupKey, selectedData->GetInfo(), true, false);
    SetFrameLit(true);
}

void RandomOmenEventScript::OnExit() {
    SetFrameLit(false);
    HideAllInfo();
}

float RandomOmenEventScript::OnClick() {
    // Clicks are ignored while the card may not be operated, so the burden cannot be granted then.
    if (!CanOperate) return 0;
    if (selectedData) selectedData->Run();
    // The card fades even when no omen was drawn, and the caller is told the same time either way.
    FadeOnChoice();
    return CardSeconds;
}

// The time from Leave() is not used; the omen card reports its own fixed second, where the random
// event card passes on what Leave() returns.
float RandomOmenEventScript::OnDestroySelf(bool) {
    HideAllInfo();
    Leave();
    if (selectedData) selectedData->DestrySelf();
    return CardSeconds;
}

ENGINE_REGISTER_COMPONENT(RandomOmenEventAvator);
ENGINE_REGISTER_COMPONENT(RandomOmenEventScript);
