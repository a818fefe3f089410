/*
 * Draws a wave's rounds as a row of markers with a frame on the running one, and keeps a wave
 * counter with an event icon whose texts open on hover. Init copies the round kinds, Show brings
 * the markers in one after another and then places the frame, and ChangeSelect moves it on and
 * swaps the picture of the round left behind. The counter runs apart from this: LoadWave starts a
 * timed routine that writes number and icon while an animation plays. The build methods create
 * what a template lacks.
 */
#include "Battle/UI/WaveShowScript.h"

#include "Battle/Data/GameModeBase.h"
#include "Battle/Manager/BattleManager.h"
#include "Battle/UI/CounterEffects.h"
#include "Common/CodeNames.h"
#include "Common/FromTemplate.h"
#include "Core/GameManager.h"
#include "Data/Local.h"
#include "Model/Battle/BattleEventBase.h"
#include "engine/core/Fields.h"
#include "engine/core/Registry.h"
#include "engine/render/Animator.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {
// Echo runs count their waves without end; the counter then shows the wave alone.
constexpr int kEndlessWaves = 999;
constexpr float kMarkerSpacing = 40;
}  // namespace

// ---- round markers -------------------------------------------------------------------------------

void RoundShowScript::Fields(engine::FieldVisitor& v) {
    v("Icon", Icon);
    v("showTime", showTime);
}

engine::Image* RoundShowScript::icon() {
    if (!Icon) Icon = GetComponent<engine::Image>();
    if (!Icon) Icon = gameObject()->AddComponent<engine::Image>();
    return Icon.get();
}

// Starts the marker transparent and at quarter size, so it stays unseen until its delay is over.
// It then grows past full size to 1.2 and settles at 1 in half the time, which makes 1.5 times
// showTime after the delay.
void RoundShowScript::Init(const std::string& picture, float delay) {
    engine::Image* image = icon();
    image->sprite = picture;
    image->color.a = 0;
    transform()->setLocalScale({0.25f, 0.25f, 0.25f});
    engine::Tween::Alpha(image, 1, showTime).SetDelay(delay);
    engine::Tween::Scale(this, {1.2f, 1.2f, 1.2f}, showTime).SetDelay(delay).OnComplete([this] {
        engine::Tween::Scale(this, {1, 1, 1}, showTime / 2);
    });
}

// The picture is swapped at the end of the fade-out, when the old one can no longer be seen; the
// new one then grows from quarter size. The whole change takes 0.2 seconds.
void RoundShowScript::ChangeSprite(const std::string& picture) {
    engine::Image* image = icon();
    engine::Tween::Alpha(image, 0, 0.1f);
    engine::Tween::Scale(this, {1.5f, 1.5f, 0}, 0.1f).OnComplete([this, picture] {
        engine::Image* shown = icon();
        shown->sprite = picture;
        engine::Tween::Alpha(shown, 1, 0.1f);
        transform()->setLocalScale({0.25f, 0.25f, 0.25f});
        engine::Tween::Scale(this, {1, 1, 1}, 0.1f);
    });
}

// ---- the strip -----------------------------------------------------------------------------------

void WaveShowScript::Fields(engine::FieldVisitor& v) {
    v("roundContainer", roundContainer);
    v("roundShowPrefab", roundShowPrefab);
    v("selectIcon", selectIcon);
    v("enenmyRoundIcon", enenmyRoundIcon);
    v("enenmyRoundIconCN", enenmyRoundIconCN);
    v("emptyRoundIcon", emptyRoundIcon);
    v("eliminateRoundIcon", eliminateRoundIcon);
    v("finishedRoundIcon", finishedRoundIcon);
}

void WaveShowScript::build() {
    if (!GetComponent<engine::RectTransform>()) gameObject()->AddComponent<engine::RectTransform>();
    if (!roundContainer) roundContainer = UiChild(gameObject(), "RoundContainer");
    if (!selectIcon) selectIcon = UiChildWith<engine::Image>(gameObject(), "SelectIcon");
}

// Copies type and elite flag of each round, so the strip does not need the wave data afterwards.
// The frame starts transparent and the first round counts as the running one; null data gives a
// strip without rounds.
void WaveShowScript::Init(const SingleWaveDataBase* data, bool show, std::function<void(bool)> enterAction) {
    build();
    rounds_.clear();
    // A null round is kept as a blank one, so that marker positions still match the wave's round
    // numbers.
    if (data)
        for (const SingleRoundDataBase* round : data->GetRoundDatas())
            rounds_.push_back(round ? RoundKind{round->RoundType, round->HasElite} : RoundKind{RoundTypeEnum::BlankRound, false});
    EnterAction = std::move(enterAction);
    selectIcon->color.a = 0;
    currentIndex = 0;
    if (show) Show();
}

// An enemy round gets its own picture only if it has an elite; a plain enemy round, a blank one
// and an index out of range share the empty picture.
std::string WaveShowScript::PictureOf(int round) const {
    if (round < 0 || round >= static_cast<int>(rounds_.size())) return emptyRoundIcon;
    const RoundKind& kind = rounds_[static_cast<size_t>(round)];
    if (kind.type == RoundTypeEnum::EliminateRound) return eliminateRoundIcon;
    if (kind.type == RoundTypeEnum::EnemyRound && kind.elite)
        return GameManager::Instance().ChineseVersion() ? enenmyRoundIconCN : enenmyRoundIcon;
    return emptyRoundIcon;
}

void WaveShowScript::Show() {
    build();
    const int rounds = static_cast<int>(rounds_.size());
    for (int i = 0; i < rounds; ++i) {
        auto* marker = FromTemplateOrBare<RoundShowScript>(roundShowPrefab ? roundShowPrefab->gameObject() : nullptr,
                                                           "RoundShow", roundContainer->transform());
        // A template's container lays its markers out itself; bare ones are set side by side.
        if (!roundShowPrefab) marker->transform()->setLocalPosition({static_cast<float>(i) * kMarkerSpacing, 0, 0});
        // Each marker waits one step longer than the one before it, so the row fills from left to
        // right.
        marker->Init(PictureOf(i), static_cast<float>(i) * kMarkerStep);
        roundList.emplace_back(marker);
    }
    engine::StartRoutine(this, [this, rounds]() -> engine::Routine {
        // Lasts one step beyond the last marker's delay: with four rounds that marker starts after
        // three steps and the frame comes after four.
        co_await engine::Seconds(static_cast<double>(rounds) * kMarkerStep);
        if (roundList.empty() || !selectIcon) co_return;
        // The running round: the first at a wave's start, later ones when rounds passed meanwhile.
        const size_t at = currentIndex >= 0 && currentIndex < static_cast<int>(roundList.size()) ? currentIndex : 0;
        // Copies the world position, since frame and markers have different parents.
        if (roundList[at]) selectIcon->transform()->setPosition(roundList[at]->transform()->position());
        engine::Tween::Alpha(selectIcon.get(), 1, 0.1f);
    });
}

// Ignores an index without a marker and the round already selected, so calling it repeatedly for
// the same round restarts no animation. It also does nothing before Show has made the markers.
void WaveShowScript::ChangeSelect(int index) {
    if (index < 0 || index >= static_cast<int>(roundList.size()) || index == currentIndex) return;
    if (RoundShowScript* done = roundList[static_cast<size_t>(currentIndex)].get()) done->ChangeSprite(finishedRoundIcon);
    currentIndex = index;
    if (!selectIcon) return;
    engine::Image* frame = selectIcon.get();
    // Drops fades still running or waiting on the frame; otherwise a delayed fade-in from an
    // earlier change could work against the new fade-out.
    engine::Tween::CancelTarget(frame);
    engine::Tween::Alpha(frame, 0, 0.1f);
    if (RoundShowScript* next = roundList[static_cast<size_t>(index)].get())
        frame->transform()->setPosition(next->transform()->position());
    // The delay equals the fade-out's length, so the two fades follow each other instead of
    // pulling at the same alpha.
    engine::Tween::Alpha(frame, 1, 0.1f).SetDelay(0.1f);
}

// ---- the counter ---------------------------------------------------------------------------------

void WaveProgressIconScript::Fields(engine::FieldVisitor& v) {
    v("title", title);
    v("desc", desc);
    v("info", info);
}

void WaveProgressIconScript::build() {
    // The box has to exist first, because the two texts are created as its children.
    if (!info) info = UiChild(gameObject(), "Info");
    if (!title) title = UiChildWith<engine::Text>(info.get(), "Title");
    if (!desc) desc = UiChildWith<engine::Text>(info.get(), "Desc");
}

// Sets both texts and closes the box, which then opens while the pointer is over the icon.
void WaveProgressIconScript::Init(const std::string& titleText, const std::string& description) {
    build();
    title->text = titleText;
    desc->text = description;
    info->SetActive(false);
}

void WaveProgressIconScript::OnPointerEnter(engine::PointerEventData&) {
    if (info) info->SetActive(true);
}

void WaveProgressIconScript::OnPointerExit(engine::PointerEventData&) {
    if (info) info->SetActive(false);
}

void WaveProgressShowScript::Fields(engine::FieldVisitor& v) {
    v("txt", txt);
    v("icon", icon);
    v("anim", anim);
    v("learnSub4Pos", learnSub4Pos);
}

void WaveProgressShowScript::build() {
    if (!GetComponent<engine::RectTransform>()) gameObject()->AddComponent<engine::RectTransform>();
    if (!txt) txt = UiChildWith<engine::Text>(gameObject(), "Txt");
    if (!icon) icon = UiChildWith<engine::Image>(gameObject(), "Icon");
    if (!anim) anim = UiChildWith<engine::Animator>(gameObject(), "Anim");
    if (!learnSub4Pos) learnSub4Pos = UiChild(gameObject(), "LearnSub4Pos");
}

// Runs before build, so a bare object has no animator yet and there is nothing to switch off.
void WaveProgressShowScript::Awake() {
    if (!anim) return;
    anim->SetEnabled(false);
    ShowPart(this, anim.get(), false);
}

// Compares the exact class name; a null event or any other class gives an empty text, and the
// hover box then has just its title.
std::string WaveProgressShowScript::EventKindText(const BattleEventBase* event) {
    if (!event) return "";
    const std::string& kind = event->ClassName();
    if (kind == CodeName("TeaRestBattleEventScript").name) return Local::GetUILocal("BE_TeaRest");
    if (kind == CodeName("RandomOmenEventScript").name) return Local::GetUILocal("BE_Omen");
    if (kind == CodeName("RandomBattleEventScript").name) return Local::GetUILocal("BE_Event");
    if (kind == CodeName("ChestEventScript").name) return Local::GetUILocal("BE_Chest");
    return "";
}

// Reads the event's texts now and hands them to the routine by value, so the routine does not
// touch the wave data after its waits. Of several events the first is used.
void WaveProgressShowScript::LoadWave(BattleManager* battle, const BattleWaveDataBase* data) {
    build();
    ShowPart(this, icon.get(), false);
    WaveEventShow event;
    const std::vector<BattleEventBase*> events = data ? data->GetEvents() : std::vector<BattleEventBase*>{};
    if (!events.empty() && events.front()) {
        event.shown = true;
        event.icon = data->GetEventIcon();
        event.title = events.front()->GetName(battle);
        event.description = EventKindText(events.front());
    }
    // A later wave's change replaces a running one.
    ++load_;
    engine::StartRoutine(this, load(battle, std::move(event)));
}

engine::Routine WaveProgressShowScript::load(engine::Ref<BattleManager> battle, WaveEventShow event) {
    // Remembers which load this is. If a second wave loads during the wait, load_ moves from 1 to
    // 2, the first routine wakes with 1 and ends, and just the second writes the texts and stops
    // the animation.
    const int run = load_;
    anim->SetEnabled(true);
    ShowPart(this, anim.get(), true);
    co_await engine::Seconds(kTextAfter);
    if (run != load_) co_return;
    // Checked after the wait, as battle and text may have gone meanwhile. The wave number is also
    // read here, so it is the one current at this moment.
    if (battle && txt) {
        const int total = battle->TotalWave();
        // Index 4 of 20 waves gives "5/20"; with a total of 999 or more it gives "5".
        txt->text = std::to_string(battle->CurrentWave() + 1) + (total < kEndlessWaves ? "/" + std::to_string(total) : "");
    }
    if (event.shown && icon) {
        ShowPart(this, icon.get(), true);
        icon->sprite = event.icon;
        auto* hover = icon->GetComponent<WaveProgressIconScript>();
        // The hover part is added once and reused by later waves, which replace its texts through
        // Init.
        if (!hover) hover = icon->gameObject()->AddComponent<WaveProgressIconScript>();
        hover->Init(event.title, event.description);
    }
    co_await engine::Seconds(kAnimOffAfter);
    if (run != load_ || !anim) co_return;
    anim->SetEnabled(false);
    ShowPart(this, anim.get(), false);
}

ENGINE_REGISTER_COMPONENT(RoundShowScript);
ENGINE_REGISTER_COMPONENT(WaveShowScript);
ENGINE_REGISTER_COMPONENT(WaveProgressIconScript);
ENGINE_REGISTER_COMPONENT(WaveProgressShowScript);
