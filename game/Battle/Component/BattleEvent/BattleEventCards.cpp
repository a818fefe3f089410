/*
 * Runs the three figure cards of the battle event dialog, from showing to reward to leaving.
 * OnShow fills the frame and starts a routine that makes the figure under the card at the end of
 * the frame and hands it to InitAvatar. OnClick starts two timed strands side by side: the card's
 * reward routine and, through FadeOnChoice, the figure's own animation. OnDestroySelf ends in
 * Leave, which sends the figure off and stops a pending appearance. The strands share no signal,
 * only the delays in the constants, so those must be changed together.
 */
#include "Battle/Component/BattleEvent/BattleEventCards.h"

#include <array>

#include "Common/AnimationHelper.h"
#include "Common/GameNumbers.h"
#include "Common/Global.h"
#include "Common/SystemHelper.h"
#include "Core/GameManager.h"
#include "Core/GameObjectAudioHelper.h"
#include "Core/MainBackHelper.h"
#include "Core/MainBackManager.h"
#include "Data/Local.h"
#include "Model/Battle/BattleServices.h"
#include "Model/ContentTable.h"
#include "Model/Item/BulletBase.h"
#include "Model/Item/BulletDataModel.h"
#include "Model/Life/PlayerBase.h"
#include "engine/core/Fields.h"
#include "engine/core/Registry.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// Only the concrete figures and cards are registered; the shared bases are not.
ENGINE_REGISTER_COMPONENT(BlacksmithAvatarScript);
ENGINE_REGISTER_COMPONENT(TeaRestAvatorScript);
ENGINE_REGISTER_COMPONENT(ChestAvatorScript);
ENGINE_REGISTER_COMPONENT(BlacksmithBattleEventScript);
ENGINE_REGISTER_COMPONENT(TeaRestBattleEventScript);
ENGINE_REGISTER_COMPONENT(ChestEventScript);

namespace {

// The cards' numbers by the band of the wave index: up to 4, 5 to 9, from 10.
struct EventCardNumbers {
    std::array<int, 3> Gain{};  // blacksmith: furnace power; tea rest: maximum hit points
    std::array<ItemQualityEnum, 3> Quality{};  // blacksmith: the gem bullet's quality
    int HealPercent = 0;                        // tea rest: of the maximum hit points, after the gain
};

using Q = ItemQualityEnum;
// The table is a function-local static, so it is built on the first call and the references handed
// out stay valid across a routine's waits. A row leaves out what its card does not use: the tea
// rest has no Quality, the blacksmith keeps HealPercent at 0.
const ContentTable<EventCardNumbers>& Rows() {
    static const ContentTable<EventCardNumbers> rows = {
        {"BlacksmithBattleEvent", {.Gain = {10, 20, 30}, .Quality = {Q::Normal, Q::Rare, Q::Epic}}},
        {"TeaRestBattleEvent", {.Gain = {20, 30, 50}, .HealPercent = 35}},
    };
    return rows;
}

constexpr float kFrameFade = 0.2f;
constexpr float kLeaveSeconds = 0.5f;
// OnClick returns this as the length of the choice. The rewards come at 0.72, 1.2 and 1.5 seconds,
// so they fall inside it; a delay above 3 would pay out after the time the card asked for.
constexpr float kChoiceSeconds = 3;
constexpr float kRewardAfter = 1.2f;
constexpr float kHealAfter = 1.5f;
constexpr float kChestOpensAfter = 0.72f;
constexpr float kChestFrame = 0.08f;
constexpr float kChestFlashAfter = 0.56f;
constexpr int kTeaTalent = 8;
constexpr int kTeaTalentHpMax = 5;
constexpr int kChestExchange = 2;  // the cost of one exchange

// Switches the object and its animator together; a figure without this animator is simply skipped.
void Activate(const engine::Ref<engine::Animator>& a, bool on) {
    if (!a) return;
    a->gameObject()->SetActive(on);
    a->SetEnabled(on);
}

// The clip is passed as a member function pointer, so the getter runs only once a MainBackManager
// has been found; without one there is no sound.
void PlayBack(engine::Component* owner, engine::AudioClip* (MainBackManager::*clip)()) {
    if (MainBackManager* back = MainBackHelper::FindMainBack()) GameObjectAudioHelper::PlayClipOneShot(owner, (back->*clip)());
}

void HideAllInfo() {
    if (MainBackManager* back = MainBackHelper::FindMainBack()) back->HideAllInfo();
}

// The column of the numbers for a wave index.
size_t BandOf(int waveIndex) { return waveIndex <= 4 ? 0 : waveIndex <= 9 ? 1 : 2; }

// May be null, and the callers check for it.
BulletDataModel* Catalogue() { return GameManager::Instance().BulletData.get(); }

std::string QualityText(ItemQualityEnum quality) { return Local::GetUILocal("Quality_" + EnumName(quality)); }
}  // namespace

// ---- figures ----------------------------------------------------------------------------------------

void IdleAvatarBase::Fields(engine::FieldVisitor& v) {
    // Parent and showIdle are left out because Init sets them.
    v("render", render);
    v("ShowSprites", ShowSprites);
    v("HideSprites", HideSprites);
    v("selectEffect", selectEffect);
    v("IdleSprites", IdleSprites);
    v("SelectSprites", SelectSprites);
    v("frameTime", frameTime);
}

// Brings the figure to its starting state: only the show animation is on, and showIdle must be
// true before idle() starts, since the loop ends on the first check that finds it false.
void IdleAvatarBase::Init(BattleEventBase* card) {
    Parent = card;
    Activate(selectEffect, false);
    Activate(HideSprites, false);
    Activate(ShowSprites, true);
    showIdle = true;
    engine::StartRoutine(this, idle());
}

// Cycles through the sprites by remainder: with three sprites, page 4 shows sprite 1. The empty
// test also keeps the remainder from dividing by zero.
engine::Routine IdleAvatarBase::idle() {
    for (size_t page = 0;; ++page) {
        if (render && !IdleSprites.empty()) render->sprite = IdleSprites[page % IdleSprites.size()];
        co_await engine::Seconds(frameTime);
        // Checked after the wait and before the next sprite is written, so once a choice clears
        // showIdle the loop cannot overwrite a selection frame.
        if (!showIdle) co_return;
    }
}

// A figure that is already leaving ignores the choice.
void IdleAvatarBase::Select() {
    if (exiting_) return;
    showIdle = false;
    engine::StartRoutine(this, selection());
}

engine::Routine IdleAvatarBase::selection() {
    for (const std::string& frame : SelectSprites) {
        if (render) render->sprite = frame;
        co_await engine::Seconds(frameTime);
    }
    Activate(selectEffect, true);
    co_await engine::Seconds(1.5);
    // A played choice ends in the same exit as a card that is dismissed.
    Exit();
}

// Both selection() and the card's Leave() can arrive here. The first call sets exiting_ and starts
// the routine; later ones do nothing, so the exit plays once.
void IdleAvatarBase::Exit() {
    if (exiting_) return;
    exiting_ = true;
    showIdle = false;
    engine::StartRoutine(this, exit());
}

engine::Routine IdleAvatarBase::exit() {
    Activate(selectEffect, false);
    Activate(HideSprites, true);
    co_await engine::Seconds(0.1);
    // The object lives one more second so that the hide animation can play, while the idle sprite
    // is switched off at once.
    engine::Destroy(gameObject(), 1);
    if (render) render->gameObject()->SetActive(false);
}

void ChestAvatorScript::Fields(engine::FieldVisitor& v) {
    v("enter", enter);
    v("exit", exit);
    v("epicSprites", epicSprites);
    v("legendarySprites", legendarySprites);
    v("epicSelecteds", epicSelecteds);
    v("legendarySelecteds", legendarySelecteds);
    v("render", render);
    v("selectRender", selectRender);
}

// The card calls this right after making the figure. Quality has to be stored first, because
// epic() reads it to pick the sprite list, here and later in opening() and flash().
void ChestAvatorScript::Init(ItemQualityEnum quality, ElementTypeEnum element) {
    Quality = quality;
    ElementType = element;
    Activate(exit, false);
    AnimationHelper::Hide(render.get());
    AnimationHelper::Hide(selectRender.get());
    const auto& closed = epic() ? epicSprites : legendarySprites;
    if (render && !closed.empty()) render->sprite = closed.front();
    AnimationHelper::Show(render.get(), 0.2f, 0.1f, 1);
}

// The lid and the light run as separate routines; flash() is the one that removes the figure.
void ChestAvatorScript::Select() {
    engine::StartRoutine(this, opening());
    engine::StartRoutine(this, flash());
}

engine::Routine ChestAvatorScript::opening() {
    const std::vector<std::string> frames = epic() ? epicSprites : legendarySprites;
    // Starts at 1 because Init already shows frame 0. With eight frames, frame 7 appears at 0.48
    // seconds and the loop ends at 0.56, when the light begins.
    for (size_t page = 1; page < frames.size(); ++page) {
        if (render) render->sprite = frames[page];
        co_await engine::Seconds(kChestFrame);
    }
}

// The light of the bullet inside, in its element's colour, as the lid opens.
engine::Routine ChestAvatorScript::flash() {
    co_await engine::Seconds(kChestFlashAfter);
    if (selectRender) {
        engine::Color tint = Global::GetBulletTrailColor(ElementType);
        // The trail colour's own alpha is replaced, so the light is fully opaque.
        tint.a = 1;
        selectRender->color = tint;
    }
    const std::vector<std::string> frames = epic() ? epicSelecteds : legendarySelecteds;
    for (const std::string& frame : frames) {
        if (selectRender) selectRender->sprite = frame;
        co_await engine::Seconds(kChestFrame);
    }
    AnimationHelper::Hide(selectRender.get());
    AnimationHelper::Hide(render.get(), 0.1f, 0, 0);
    engine::Destroy(gameObject(), 1);
}

// The way out for a chest that was not chosen: the sprite is hidden while the exit animation gets
// 1.5 seconds before the object goes.
void ChestAvatorScript::Exit() {
    AnimationHelper::Hide(render.get(), 0.1f, 0, 0);
    Activate(exit, true);
    engine::Destroy(gameObject(), 1.5f);
}

// ---- what the cards share ---------------------------------------------------------------------------

void FigureBattleEventBase::Fields(engine::FieldVisitor& v) {
    // The base's fields are visited first, and the derived cards chain to this method in the same
    // way; an override that drops the call loses the inherited fields.
    BattleEventBase::Fields(v);
    v("border", border);
    v("title", title);
    v("desc", desc);
    v("avatorPrefab", avatorPrefab);
}

// Uses the battle passed in, else the running one. With neither the index is 0, which puts the
// card in the first band.
int FigureBattleEventBase::WaveIndex(BattleServices* battle) const {
    BattleServices* b = battle ? battle : BATTLE_MANAGER.get();
    return b ? b->CurrentWave() : 0;
}

int FigureBattleEventBase::Band() const { return static_cast<int>(BandOf(WaveIndex())); }

void FigureBattleEventBase::SetFrameLit(bool lit) {
    const float grey = lit ? 1.f : 0.8f;
    if (border) border->color = engine::Color{grey, grey, grey, 1};
}

void FigureBattleEventBase::OnEnter() { SetFrameLit(true); }
void FigureBattleEventBase::OnExit() { SetFrameLit(false); }

// Everything in the card is made transparent before the routine starts, so the frame is not seen
// while it waits for its place and its figure.
void FigureBattleEventBase::ShowFigure(float wait) {
    AnimationHelper::ChangeAllUI(gameObject(), 0, 0, 0, 0);
    engine::StartRoutine(this, figure(wait));
}

// The card's place is set after it is shown, so the figure waits for the end of the frame.
engine::Routine FigureBattleEventBase::figure(float wait) {
    co_await engine::EndOfFrame();
    // The card may be told to leave during the wait for the end of the frame; then no figure is
    // made that Leave() would have missed.
    if (!leaving_ && avatorPrefab) {
        const engine::Vector3 onScreen = transform()->position();
        float x = onScreen.x;
        // The card's position is in screen units and the figure stands in the world, so only x is
        // converted; y and z are 0. Without a main camera the raw x is used.
        if (engine::Camera* camera = engine::Camera::main()) x = camera->ScreenToWorldPoint(onScreen).x;
        EventAvatarBase* made = engine::Instantiate(avatorPrefab.get(), engine::Vector3{x, 0, 0});
        avatar = made;
        if (made) InitAvatar(made);
    }
    co_await engine::Seconds(wait);
    // Checked again after the second wait, so a late fade-in does not bring back a frame that is
    // fading out.
    if (!leaving_) AnimationHelper::ShowAllUI(gameObject(), kFrameFade, 0);
}

void FigureBattleEventBase::FadeOnChoice() {
    AnimationHelper::HideAllUI(gameObject(), kFrameFade, 0);
    if (avatar) avatar->Select();
}

// leaving_ is set first because figure() may still be waiting and reads it when it resumes.
float FigureBattleEventBase::Leave() {
    leaving_ = true;
    AnimationHelper::HideAllUI(gameObject(), kFrameFade, 0);
    if (avatar) avatar->Exit();
    return kLeaveSeconds;
}

// Without a MainBackManager the text is returned unmarked, so it stays readable.
std::string FigureBattleEventBase::Markup(const char* group, const std::string& text, bool showInfo, bool second) {
    MainBackManager* back = MainBackHelper::GetMainBack();
    return back ? back->ModifyKeyword(group, text, showInfo, nullptr, second) : text;
}

PlayerBase* FigureBattleEventBase::Player() const { return BATTLE_MANAGER ? BATTLE_MANAGER->CurrentPlayer() : nullptr; }

// ---- the blacksmith ---------------------------------------------------------------------------------

void BlacksmithBattleEventScript::Fields(engine::FieldVisitor& v) {
    FigureBattleEventBase::Fields(v);
    v("effectPrefab", effectPrefab);
}

// The text is filled in before ShowFigure hides the frame and starts the figure.
float BlacksmithBattleEventScript::OnShow() {
    PlayBack(this, &MainBackManager::PlayTeaRestIn);
    SetFrameLit(false);
    if (title) title->text = GetName(BATTLE_MANAGER.get());
    if (desc) desc->text = Markup(GroupKey, GetInfo(BATTLE_MANAGER.get()));
    ShowFigure(0.5f);
    return 0.5f;
}

// The prefab is typed as the general figure, so the cast finds the idle kind; another kind is left
// without set-up.
void BlacksmithBattleEventScript::InitAvatar(EventAvatarBase* made) {
    if (auto* figure = dynamic_cast<IdleAvatarBase*>(made)) figure->Init(this);
}

// Takes the same row and band as reward(), so text and payment agree. Wave index 7 is band 1: the
// text gets 20 and the name of the Rare quality.
std::string BlacksmithBattleEventScript::GetInfo(BattleServices* battleManager) {
    const size_t band = BandOf(WaveIndex(battleManager));
    const EventCardNumbers& row = Rows().Of("BlacksmithBattleEvent");
    return FillInfo(Local::GetBuffLocal(eventKey, true), {std::to_string(row.Gain[band]), QualityText(row.Quality[band])});
}

// Returns 0 and starts nothing while the card cannot be operated.
float BlacksmithBattleEventScript::OnClick() {
    if (!CanOperate) return 0;
    PlayBack(this, &MainBackManager::PlayTeaRestSmith);
    engine::StartRoutine(this, reward());
    FadeOnChoice();
    return kChoiceSeconds;
}

engine::Routine BlacksmithBattleEventScript::reward() {
    const EventCardNumbers& row = Rows().Of("BlacksmithBattleEvent");
    // Band and gem are settled before the wait, so a wave index that changes meanwhile does not
    // alter the reward.
    const size_t band = static_cast<size_t>(Band());
    const int energy = row.Gain[band];
    BulletDataModel* catalogue = Catalogue();
    engine::Ref<BulletBase> gem(catalogue ? catalogue->GetGemBullet(row.Quality[band]) : nullptr);
    co_await engine::Seconds(kRewardAfter);
    // The battle is looked up only after the wait, since it may have ended by then; in that case
    // nothing is paid.
    BattleServices* battle = BATTLE_MANAGER.get();
    if (!battle) co_return;
    engine::Vector3 from{};
    if (PlayerBase* player = battle->CurrentPlayer()) from = player->transform()->position();
    // Where the orbs start is a look only, so it draws from the cosmetic stream.
    engine::Random& looks = battle->Streams.Cosmetic;
    // Half a unit either way around a point one unit above the player: from (-0.4, 0), x lies
    // between -0.9 and 0.1 and y between 0.5 and 1.5. Without a player the origin is used.
    const engine::Vector3 point{from.x + looks.Range(-0.5f, 0.5f), from.y + looks.Range(-0.5f, 0.5f) + 1, 0};
    if (effectPrefab) engine::Destroy(engine::Instantiate(effectPrefab.get(), point), 2.f);
    battle->AddBlacksmithEnergy(energy, point);
    if (gem)
        if (BulletBase* added = battle->AddBullet(gem.get(), {}, false)) battle->ShowAddBullet(added);
}

// The leaving sound depends on isJump; the info is hidden and the figure sent off in both cases.
float BlacksmithBattleEventScript::OnDestroySelf(bool isJump) {
    if (isJump) PlayBack(this, &MainBackManager::PlayTeaRestOut);
    HideAllInfo();
    return Leave();
}

// ---- the tea rest -----------------------------------------------------------------------------------

float TeaRestBattleEventScript::OnShow() {
    SetFrameLit(false);
    if (title) title->text = GetName(BATTLE_MANAGER.get());
    if (desc) desc->text = Markup(GroupKey, GetInfo(BATTLE_MANAGER.get()));
    ShowFigure(0.5f);
    // Whether or not the rest is then taken.
    if (GameManager::Instance().CheckPlayerTalent(kTeaTalent))
        if (PlayerBase* player = Player()) player->ChangeHpMaxWithoutHeal(kTeaTalentHpMax);
    PlayBack(this, &MainBackManager::PlayTeaRestIn);
    return 0.5f;
}

void TeaRestBattleEventScript::InitAvatar(EventAvatarBase* made) {
    if (auto* figure = dynamic_cast<IdleAvatarBase*>(made)) figure->Init(this);
}

// Only the gain is passed to the text; HealPercent is not among the values, so changing it in the
// table does not change what is filled in here.
std::string TeaRestBattleEventScript::GetInfo(BattleServices* battleManager) {
    const size_t band = BandOf(WaveIndex(battleManager));
    return FillInfo(Local::GetBuffLocal(eventKey, true), {std::to_string(Rows().Of("TeaRestBattleEvent").Gain[band])});
}

float TeaRestBattleEventScript::OnClick() {
    if (!CanOperate) return 0;
    engine::StartRoutine(this, heal());
    FadeOnChoice();
    PlayBack(this, &MainBackManager::PlayTeaRestHeal);
    return kChoiceSeconds;
}

// The maximum is raised before the heal is worked out. At wave index 3 with a maximum of 100, the
// gain of 20 makes it 120 and the heal is 35 percent of that, 42; in the other order it would be
// 35.
engine::Routine TeaRestBattleEventScript::heal() {
    const EventCardNumbers& row = Rows().Of("TeaRestBattleEvent");
    const int gain = row.Gain[static_cast<size_t>(Band())];
    co_await engine::Seconds(kHealAfter);
    PlayerBase* player = Player();
    if (!player) co_return;
    player->ChangeHpMaxWithoutHeal(gain);
    // Of the raised maximum, in single precision.
    const float share = static_cast<float>(row.HealPercent) / 100.f;
    player->Heal(GameNumbers::ToInt(static_cast<float>(player->HPMax) * share), true);
}

float TeaRestBattleEventScript::OnDestroySelf(bool isJump) {
    if (isJump) PlayBack(this, &MainBackManager::PlayTeaRestOut);
    HideAllInfo();
    return Leave();
}

// ---- the chest --------------------------------------------------------------------------------------

void ChestEventScript::Fields(engine::FieldVisitor& v) {
    FigureBattleEventBase::Fields(v);
    v("exchangeNum", exchangeNum);
    v("border5", border5);
    v("border10", border10);
    v("levelCheck", levelCheck);
}

float ChestEventScript::OnShow() {
    BattleServices* battle = BATTLE_MANAGER.get();
    // Echo runs may see a chest's bullet again; random events and omens still never repeat.
    if (battle && battle->IsEchoMode) battle->RemoveBEUsedBullet();
    // With levelCheck at 6, wave index 6 still gives the Epic chest and 7 the Legendary one.
    // GetName repeats this test, so the two must change together.
    const bool epicChest = WaveIndex() <= levelCheck;
    const std::string& frame = epicChest ? border5 : border10;
    if (border && !frame.empty()) border->sprite = frame;
    quality_ = epicChest ? ItemQualityEnum::Epic : ItemQualityEnum::Legendary;

    // The first gem bullet of the quality the run has not been offered; once every one has been,
    // the chest is empty and says so.
    bullet = nullptr;
    // Takes the catalogue's order, so the offer involves no random draw. Without a battle the
    // first gem of the quality is accepted.
    if (BulletDataModel* catalogue = Catalogue())
        for (BulletBase* gem : catalogue->GetGemBullets(quality_))
            if (!battle || battle->CheckBECanUse(gem->itemKey)) {
                bullet = gem;
                break;
            }
    if (bullet) bullet->InfoInit(0);
    const std::string name = bullet ? bullet->GetName() : "";
    // The plain text is kept in info, because OnEnter marks it up again with other options.
    info = bullet ? FillInfo(Local::GetBuffLocal(epicChest ? "ExchangeEvent1" : "ExchangeEvent2", true),
                             {name, std::to_string(exchangeNum)})
                  : Local::GetBuffLocal("ExchangeEventEmpty", true);
    if (desc) desc->text = Markup(GroupKey, info);
    if (title) title->text = GetName(battle);
    // Marked when offered, not when taken, so a chest that is passed over still uses up its
    // bullet.
    if (bullet && battle) battle->AddBEUsed(bullet->itemKey);
    SetFrameLit(false);
    ShowFigure(0.1f);
    return 0.5f;
}

// Runs at the end of the frame, after OnShow has set quality_ and bullet. An empty chest still
// gets a figure, with the element None.
void ChestEventScript::InitAvatar(EventAvatarBase* made) {
    if (auto* figure = dynamic_cast<ChestAvatorScript*>(made))
        figure->Init(quality_, bullet ? bullet->ElementType : ElementTypeEnum::None);
}

std::string ChestEventScript::GetName(BattleServices* battleManager) {
    BattleServices* battle = battleManager ? battleManager : BATTLE_MANAGER.get();
    const bool legendary = battle && battle->CurrentWave() > levelCheck;
    return Local::GetBuffLocal(legendary ? "ExchangeEvent2" : "ExchangeEvent1", false);
}

// The text is marked up anew with the info shown while the pointer is on the card; OnExit hides
// that info again.
void ChestEventScript::OnEnter() {
    if (desc) desc->text = Markup(GroupKey, info, true, true);
    SetFrameLit(true);
}

void ChestEventScript::OnExit() {
    SetFrameLit(false);
    HideAllInfo();
}

float ChestEventScript::OnClick() {
    if (!CanOperate) return 0;
    engine::StartRoutine(this, open());
    FadeOnChoice();
    // The pointer is normally still on the card at a click, so the info opened by OnEnter is
    // closed here.
    HideAllInfo();
    return kChoiceSeconds;
}

engine::Routine ChestEventScript::open() {
    // The routine holds its own reference, so a change to the card's bullet during the wait does
    // not change the gift.
    engine::Ref<BulletBase> gift = bullet;
    co_await engine::Seconds(kChestOpensAfter);
    BattleServices* battle = BATTLE_MANAGER.get();
    // The return comes before the heal and the exchange energy, so an empty chest withholds those
    // as well as the bullet.
    if (!battle || !gift) co_return;  // an empty chest gives nothing
    if (PlayerBase* player = battle->CurrentPlayer()) player->Heal(player->HPMax, true);
    // This is an amount of energy, while exchangeNum is the count of exchanges put in the text;
    // neither is derived from the other.
    battle->AddBulletExchange(kChestExchange);
    if (BulletBase* added = battle->AddBullet(gift.get(), {}, false)) battle->ShowAddBullet(added);
}

// The flag is ignored, as this card has no leaving sound.
float ChestEventScript::OnDestroySelf(bool) { return Leave(); }
