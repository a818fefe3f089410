/*
 * Runs the talent tree: tiles joined by lines, with cards that describe a talent or sell it for
 * crystals. TalentMenuScript::Init creates and places the tiles, each of which works out its state
 * from the player's talents, and then draws the lines between them. A click opens cards at the end
 * of the frame, after the same release has closed the old ones. A purchase changes and saves
 * GameManager's GameProcess, then calls back into the screen, which refreshes the crystal count,
 * the tiles that waited for that talent and the lines.
 */
#include "Menu/TalentMenuScript.h"

#include <algorithm>

#include "Common/AnimationHelper.h"
#include "Common/Global.h"
#include "Core/GameManager.h"
#include "Core/MainBackHelper.h"
#include "Core/MainBackManager.h"
#include "Data/Local.h"
#include "Data/UserData.h"
#include "Menu/MenuFade.h"
#include "Model/ContentTable.h"
#include "Model/Effect/TalentBase.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/input/Input.h"
#include "engine/render/Animator.h"
#include "engine/resources/Resources.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace {
constexpr const char* kKeywordGroup = "TalentInfoScript";

void setShown(engine::Component* part, bool shown) {
    if (part) part->gameObject()->SetActive(shown);
}
void setSprite(engine::Image* image, const std::string& sprite) {
    if (image) image->sprite = sprite;
}
// Without a main back object the text is returned as it came, with no keyword markup.
std::string markedUp(const std::string& text) {
    MainBackManager* back = MainBackHelper::GetMainBack();
    return back ? back->ModifyKeyword(kKeywordGroup, text, true, nullptr, false) : text;
}
// Keeps a pop-up's graphics from catching the pointer, so clicks reach what lies beneath the card.
void noRaycast(engine::GameObject* obj) {
    for (engine::Graphic* g : AnimationHelper::SearchAllUI(obj)) g->raycastTarget = false;
}
// Tiles, lines and cards sit in containers that cover the screen alike, so a place within one is
// the same place within another.
engine::Vector2 placeOf(const engine::Component* c) {
    if (auto* rect = c->GetComponent<engine::RectTransform>()) return rect->anchoredPosition();
    const engine::Vector3 p = c->transform()->localPosition();
    return {p.x, p.y};
}
// Mirrors placeOf: a part with a RectTransform is moved by its anchored position, another by its
// local position with z set to 0. Both must choose alike, or a place read from one part would not
// fit the other.
void placeAt(engine::Component* c, engine::Vector2 at) {
    if (auto* rect = c->GetComponent<engine::RectTransform>()) rect->setAnchoredPosition(at);
    else c->transform()->setLocalPosition({at.x, at.y, 0});
}
// Does nothing while there is no main back object; TalentMenuScript::Init reports owned talents
// again on every opening.
void report(AchievementEnum achieve) {
    if (MainBackManager* back = MainBackHelper::FindMainBack()) back->SetAchievement(achieve);
}
}  // namespace

// ---- pop-ups ---------------------------------------------------------------------------------------

void TalentInfoScript::Fields(engine::FieldVisitor& v) {
    v("title", title);
    v("info", info);
}

void TalentInfoScript::Init(TalentBase* talent) {
    if (!talent) return;
    if (title) title->text = talent->GetName();
    if (info) info->text = markedUp(talent->GetInfo(true));
    DisableRayCast();
}

void TalentInfoScript::DisableRayCast() { noRaycast(gameObject()); }

// The keyword infos belong to the main back object, not to this card, so destroying the card alone
// would leave them to it.
void TalentInfoScript::DestroySelf() {
    if (MainBackManager* back = MainBackHelper::FindMainBack()) back->HideAllInfo();
    engine::Destroy(gameObject());
}

void UnlockTalentInfoScript::Fields(engine::FieldVisitor& v) {
    v("title", title);
    v("info", info);
    v("num", num);
}

void UnlockTalentInfoScript::Init(TalentBase* talent) {
    if (!talent) return;
    if (title) title->text = talent->GetName();
    if (info) info->text = markedUp(talent->GetInfo(true));
    if (num) {
        num->text = FillInfo(Local::GetUILocal("TalentMenu_UnlockInfo"), {std::to_string(talent->unlockPrice)});
        // Green when the crystals cover the price, red when they don't; a count equal to the price
        // is enough. openInfo and activeUnlock draw the same border.
        const bool enough = GameManager::Instance().GameCrystal() >= talent->unlockPrice;
        num->color = enough ? engine::Color(0, 1, 0, 1) : engine::Color(1, 0, 0, 1);
    }
    DisableRayCast();
}

void UnlockTalentInfoScript::DisableRayCast() { noRaycast(gameObject()); }

// Hides just the keyword group that markedUp registers its text under, where TalentInfoScript
// hides all infos.
void UnlockTalentInfoScript::DestroySelf() {
    if (MainBackManager* back = MainBackHelper::FindMainBack()) back->HideKeyword(kKeywordGroup);
    engine::Destroy(gameObject());
}

// ---- lines -----------------------------------------------------------------------------------------

void TalentShowLineScript::Fields(engine::FieldVisitor& v) {
    v("render", render);
    v("unlocked", unlocked);
    v("locked", locked);
}

void TalentShowLineScript::Init(bool isUnlocked) { setSprite(render.get(), isUnlocked ? unlocked : locked); }

// ---- tiles -----------------------------------------------------------------------------------------

void MobileTalentShowScript::Fields(engine::FieldVisitor& v) {
    v("render", render);
    v("border", border);
    v("canActiveBorder", canActiveBorder);
    v("activedBorder", activedBorder);
    v("lockedIcon", lockedIcon);
    v("infoPrefab", infoPrefab);
    v("unlockInfoPrefab", unlockInfoPrefab);
    v("btnUnlockPrefab", btnUnlockPrefab);
    v("unlockAnim", unlockAnim);
}

// Sets the tile's state in a fixed order: an owned talent is Owned whatever its condition says,
// one without a condition (key 0) or with its condition owned is Buyable, and the rest are Locked
// with no border. With a null talent the tile keeps its prefab look, and clicks on it open
// nothing.
void MobileTalentShowScript::Init(TalentBase* talent, std::function<void(TalentShowBase*)> unlockAction,
                                  std::function<void(bool)> showUnlockAction) {
    Talent = talent;
    UnlockAction = std::move(unlockAction);
    ShowUnlockAction = std::move(showUnlockAction);
    if (unlockAnim) unlockAnim->gameObject()->SetActive(false);
    if (!talent) return;
    const GameManager& gm = GameManager::Instance();
    if (gm.CheckPlayerTalent(talent->talentID)) {
        setSprite(render.get(), talent->icon);
        setSprite(border.get(), activedBorder);
        setShown(border.get(), true);
        Status = Owned;
    } else if (talent->unlockConditionKey == 0 || gm.CheckPlayerTalent(talent->unlockConditionKey)) {
        CanUnlockable();
    } else {
        setSprite(render.get(), lockedIcon);
        setShown(border.get(), false);
        Status = Locked;
    }
}

// Also called by the screen when the talent this one waits for has just been bought. It doesn't
// check ownership, so callers must leave owned tiles out.
void MobileTalentShowScript::CanUnlockable() {
    if (Talent) setSprite(render.get(), Talent->lockedIcon);
    setSprite(border.get(), canActiveBorder);
    setShown(border.get(), true);
    Status = Buyable;
}

// Can be called with nothing open, as the screen does for all tiles on a release. The references
// are emptied at once, so a second call finds nothing to destroy again.
void MobileTalentShowScript::CloseInfo() {
    if (unlockInfo) unlockInfo->DestroySelf();
    if (info) info->DestroySelf();
    if (btnunlock) engine::Destroy(btnunlock->gameObject());
    unlockInfo = {};
    info = {};
    btnunlock = {};
}

void MobileTalentShowScript::OnPointerClick(engine::PointerEventData&) { engine::StartRoutine(this, openInfo()); }

// The cards go beside the tiles, above a tile in the lower half and below one in the upper half.
engine::Transform* MobileTalentShowScript::popUpParent() const {
    // Two levels up is the parent of the tile container, which puts the cards outside the list of
    // tiles. A shallower hierarchy falls back to the parent, then to the tile itself.
    engine::Transform* parent = transform()->parent();
    engine::Transform* grand = parent ? parent->parent() : nullptr;
    return grand ? grand : (parent ? parent : const_cast<engine::Transform*>(transform()));
}

// The offsets are added to the tile's height. For the unlock card (85, -60) a tile at y = -100
// gives -15 and one at y = 100 gives 40. A tile at exactly 0 takes yAbove.
void MobileTalentShowScript::placeBy(engine::Component* popUp, float yAbove, float yBelow) const {
    const engine::Vector2 at = placeOf(this);
    placeAt(popUp, {at.x, at.y + (at.y > 0 ? yBelow : yAbove)});
}

// Waits for the end of the frame, so the release that clicked does not close what it opens.
engine::Routine MobileTalentShowScript::openInfo() {
    co_await engine::EndOfFrame();
    if (!Talent) co_return;
    // A Locked tile matches neither branch: its click opens nothing and leaves its cards alone.
    if (Status == Buyable) {
        CloseInfo();
        if (unlockInfoPrefab) {
            unlockInfo = engine::Instantiate(unlockInfoPrefab.get(), popUpParent());
            unlockInfo->Init(Talent.get());
            placeBy(unlockInfo.get(), 85, -60);
        }
        if (btnUnlockPrefab) {
            btnunlock = engine::Instantiate(btnUnlockPrefab.get(), popUpParent());
            placeBy(btnunlock.get(), 32, -115);
            const bool enough = GameManager::Instance().GameCrystal() >= Talent->unlockPrice;
            // With too few crystals the button is still created but stays hidden and gets no
            // handler. CloseInfo destroys it either way.
            btnunlock->gameObject()->SetActive(enough);
            if (enough) btnunlock->onClick.Add([this] { activeUnlock(); }, this);
        }
    } else if (Status == Owned) {
        CloseInfo();
        if (infoPrefab) {
            info = engine::Instantiate(infoPrefab.get(), popUpParent());
            info->Init(Talent.get());
            placeBy(info.get(), 50, -50);
        }
    }
}

// Buys the talent: checks, shows the new look, takes the price, records the talent, saves, and
// tells the screen last.
void MobileTalentShowScript::activeUnlock() {
    // The state turns to Owned further down, so a second press on the same button ends here and
    // the price is taken once.
    if (!Talent || Status != Buyable) return;
    GameManager& gm = GameManager::Instance();
    GameProcessModel& process = gm.GameProcess;
    // The crystals are counted again: a price the count no longer covers buys nothing.
    if (process.GameCrystal < Talent->unlockPrice) return;
    engine::Log::Info("talent:" + Talent->talentKey);
    if (unlockAnim) {
        unlockAnim->gameObject()->SetActive(true);
        unlockAnim->SetEnabled(true);
        if (!unlockAnim->states.empty()) unlockAnim->Play(unlockAnim->states.front().name);
        // The routine holds its own reference and tests it after the wait, since the animator may
        // be gone by then. An animator without states is shown for half a second.
        engine::Ref<engine::Animator> anim = unlockAnim;
        const float seconds = unlockAnim->states.empty() ? 0.5f : unlockAnim->states.front().Duration();
        engine::StartRoutine(this, [anim, seconds]() -> engine::Routine {
            co_await engine::Seconds(seconds);
            if (anim) anim->gameObject()->SetActive(false);
        });
    }
    setSprite(render.get(), Talent->icon);
    setSprite(border.get(), activedBorder);
    setShown(border.get(), true);
    Status = Owned;

    // The price and the talent entry change together before the one save below, so the stored
    // progress doesn't hold one without the other.
    process.GameCrystal -= Talent->unlockPrice;
    const int id = Talent->talentID;
    // An entry that was switched off is switched on rather than doubled.
    auto entry = std::find_if(process.PlayerTalents.begin(), process.PlayerTalents.end(),
                              [id](const PlayerTalent& t) { return t.TalentID == id; });
    if (entry != process.PlayerTalents.end()) entry->isOn = true;
    else process.PlayerTalents.push_back(PlayerTalent{id, true});
    // The same two ids are tested in TalentMenuScript::Init; a change here needs the same change
    // there.
    if (id == 1) report(AchievementEnum::SealStudent);
    if (id == 13) report(AchievementEnum::SealMaster);
    UserData::SaveProcess(process);
    // Comes after the change to the progress, because the screen reads the crystal count and the
    // owned talents from it.
    if (UnlockAction) UnlockAction(this);
}

// ---- the screen ------------------------------------------------------------------------------------

void TalentMenuScript::Fields(engine::FieldVisitor& v) {
    v("mask", mask);
    v("talentPos", talentPos);
    v("mobileShowPrefab", mobileShowPrefab);
    v("linePrefab", linePrefab);
    v("showContainer", showContainer);
    v("lineContainer", lineContainer);
    v("unlockInfo", unlockInfo);
    v("btnBack", btnBack);
    v("gameCrysatl", gameCrysatl);
}

// Fills the screen once after it is created. Tiles come first, then the lines, which look up both
// of their ends in showList. finishAction is kept until backMenu and may be empty.
void TalentMenuScript::Init(std::function<void()> finishAction) {
    GameManager& gm = GameManager::Instance();
    if (gm.CheckPlayerTalent(1)) report(AchievementEnum::SealStudent);
    if (gm.CheckPlayerTalent(13)) report(AchievementEnum::SealMaster);
    // Opening the screen clears the talent alert, and the save makes that last beyond this
    // session.
    gm.GameProcess.TalentAlert = 0;
    UserData::SaveProcess(gm.GameProcess);

    if (unlockInfo) unlockInfo->SetActive(false);
    FinishAction = std::move(finishAction);
    if (gameCrysatl) gameCrysatl->text = std::to_string(gm.GameCrystal());

    engine::Transform* parent = showContainer ? showContainer->transform() : transform();
    for (TalentBase* talent : engine::Resources::LoadAll<TalentBase>(Global::Path_Talent)) {
        if (!mobileShowPrefab) break;
        MobileTalentShowScript* tile = engine::Instantiate(mobileShowPrefab.get(), parent);
        tile->Init(
            talent, [this](TalentShowBase* sender) { unlockTalent(sender); },
            [this](bool show) { showUnlockTalent(show); });
        showList.emplace_back(tile);
        // Talent ids count from 1 and places from 0: talent 1 takes talentPos[0], talent 13 takes
        // talentPos[12]. A talent whose id has no place keeps its tile where the prefab put it and
        // is named in the log.
        const int index = talent->talentID - 1;
        if (index >= 0 && index < static_cast<int>(talentPos.size()) && talentPos[static_cast<size_t>(index)])
            placeAt(tile, placeOf(talentPos[static_cast<size_t>(index)].get()));
        else
            engine::Log::Warn("talent tree: no place for talent " + std::to_string(talent->talentID));
    }
    loadLine();

    MenuFade::In(gameObject(), kFadeIn);
    if (btnBack) btnBack->onClick.Add([this] { backMenu(); }, this);
}

// Closes the cards of all tiles on any release of the main button or pointer, wherever it happens.
// openInfo waits for the end of the frame, so new cards outlive the release that asked for them.
void TalentMenuScript::Update() {
    if (!engine::Input::GetMouseButtonUp(0) && !engine::EventSystem::current().ReleasedThisFrame(0)) return;
    for (const auto& tile : showList)
        if (tile) tile->CloseInfo();
}

// Works once: the object lives on for kDestroyDelay, and a further press in that time must not run
// FinishAction again. The cards are closed by hand because they may hang on a parent outside the
// tiles.
void TalentMenuScript::backMenu() {
    if (leaving) return;
    leaving = true;
    for (const auto& tile : showList)
        if (tile) tile->CloseInfo();
    MenuFade::To(gameObject(), 0, 0, 0);
    if (FinishAction) FinishAction();
    engine::Destroy(gameObject(), kDestroyDelay);
}

// Null when no tile shows that talent; loadLine then draws no line to it.
TalentShowBase* TalentMenuScript::tileOf(int talentID) const {
    for (const auto& tile : showList)
        if (tile && tile->Talent && tile->Talent->talentID == talentID) return tile.get();
    return nullptr;
}

// Rebuilds all lines from the tiles, at the opening and after each purchase. The old ones are
// destroyed first, so none is doubled.
void TalentMenuScript::loadLine() {
    for (const auto& line : lineList)
        if (line) engine::Destroy(line->gameObject());
    lineList.clear();
    if (!linePrefab) return;
    const GameManager& gm = GameManager::Instance();
    engine::Transform* parent = lineContainer ? lineContainer->transform() : transform();
    for (const auto& tile : showList) {
        // Talent 1 gets no line of its own; lines run from a tile back to the talent it depends
        // on, and others may lead back to it.
        if (!tile || !tile->Talent || tile->Talent->talentID == 1) continue;
        const int id = tile->Talent->talentID, before = tile->Talent->unlockConditionKey;
        const bool owned = gm.CheckPlayerTalent(id), beforeOwned = gm.CheckPlayerTalent(before);
        // A line appears once at least one of its ends is owned. With talent 1 owned and a talent
        // that depends on it not yet bought, the line is drawn with the locked sprite; buying the
        // second one switches it to the unlocked sprite.
        if (!owned && !beforeOwned) continue;
        TalentShowBase* from = tileOf(before);
        if (!from) continue;
        const engine::Vector2 a = placeOf(tile.get()), b = placeOf(from);
        TalentShowLineScript* line = engine::Instantiate(linePrefab.get(), parent);
        // The line sits halfway between the two tiles: ends at (0, 100) and (80, 100) put it at
        // (40, 100). Equal heights turn it by 90; otherwise it keeps the prefab's rotation. The
        // test is exact, so tiles of one row need the very same y.
        placeAt(line, {(a.x + b.x) / 2, (a.y + b.y) / 2});
        if (a.y == b.y) line->transform()->setLocalRotation(90);
        line->Init(owned && beforeOwned);
        lineList.emplace_back(line);
    }
}

// The callback of a finished purchase. The progress already holds the new talent, so the count,
// the states and the lines can all be read from it.
void TalentMenuScript::unlockTalent(TalentShowBase* sender) {
    if (gameCrysatl) gameCrysatl->text = std::to_string(GameManager::Instance().GameCrystal());
    if (sender && sender->Talent) {
        const GameManager& gm = GameManager::Instance();
        // Tiles whose condition is the bought talent become buyable. Owned ones are left out,
        // since CanUnlockable would put them up for sale again.
        for (const auto& tile : showList)
            if (tile && tile->Talent && tile->Talent->unlockConditionKey == sender->Talent->talentID &&
                !gm.CheckPlayerTalent(tile->Talent->talentID))
                tile->CanUnlockable();
    }
    loadLine();
}

void TalentMenuScript::showUnlockTalent(bool show) {
    if (unlockInfo) unlockInfo->SetActive(show);
}

ENGINE_REGISTER_COMPONENT(TalentInfoScript);
ENGINE_REGISTER_COMPONENT(UnlockTalentInfoScript);
ENGINE_REGISTER_COMPONENT(TalentShowLineScript);
ENGINE_REGISTER_COMPONENT(MobileTalentShowScript);
ENGINE_REGISTER_COMPONENT(TalentMenuScript);
