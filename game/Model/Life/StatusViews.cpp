/*
 * Builds and updates the views that show a life's state. The static Create functions make a bar or
 * buff row from a template or a bare object, fill in needed parts and leave it at scale zero until
 * Show grows it in. For the enemy's bar, InitHp places and draws it, and SetHp then redraws when
 * the values it last drew have changed. The pop-ups instead take one snapshot of a life in
 * InitLife and do not follow later changes. Missing template parts are created by name, so the
 * drawing code can go on without a complete template.
 */
#include "Model/Life/StatusViews.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "Common/FromTemplate.h"
#include "Common/Global.h"
#include "Core/MainBackHelper.h"
#include "Core/MainBackManager.h"
#include "Model/Buff/BuffBase.h"
#include "Model/Life/ILife.h"
#include "Model/Life/PlayerBase.h"
#include "engine/core/Fields.h"
#include "engine/core/Registry.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

engine::GameObject* Child(engine::GameObject* parent, const char* name) { return UiChild(parent, name); }

template <class T>
T* ChildWith(engine::GameObject* parent, const char* name) {
    return UiChildWith<T>(parent, name);
}

// A bar without its template still draws: a canvas, the bar, its number and the buff row.
// Canvas units are a hundredth of the world's, as the bar's height over the life is given.
void BuildBar(EnemyStatusScript& bar) {
    // Each part is made when its reference is empty, so a template that has some of them keeps its
    // own.
    engine::GameObject* root = bar.gameObject();
    if (!bar.canvas) {
        engine::GameObject* board = Child(root, "Canvas");
        board->transform()->setLocalScale({0.01f, 0.01f, 1});
        bar.canvas = board->AddComponent<engine::Canvas>();
        bar.canvas->renderMode = engine::RenderMode::WorldSpace;
        bar.canvas->overrideSorting = true;
    }
    // From here the parent is the canvas's object, whether the canvas came from the template or
    // was just made, so that new parts are drawn by it.
    root = bar.canvas->gameObject();
    if (!bar.hpContainer) bar.hpContainer = Child(root, "HpContainer");
    if (!bar.hpBar) bar.hpBar = ChildWith<engine::Image>(bar.hpContainer.get(), "HpBar");
    if (!bar.hpShow) bar.hpShow = ChildWith<engine::Text>(bar.hpContainer.get(), "HpShow");
    if (!bar.buffContainer) bar.buffContainer = Child(root, "BuffContainer");
    // drawHp picks a sprite by band 0 to 4, so a list with fewer than five names is replaced as a
    // whole.
    if (bar.hpBarSprites.size() < 5)
        bar.hpBarSprites = {"status_hpbar_0", "status_hpbar_1", "status_hpbar_2", "status_hpbar_3", "status_hpbar_4"};
}

// Expects a view that Init has set to scale zero; OutBack overshoots full size a little before
// settling.
void ScaleIn(engine::Component* view) {
    engine::Tween::Scale(view, {1, 1, 1}, 0.2f).SetEase(engine::Ease::OutBack);
}

void ShowBuffIn(engine::GameObject* container, BuffBase* buff) {
    if (buff) buff->ShowAttach(container ? container->transform() : nullptr);
}

}  // namespace

// ---- the enemy's bar ------------------------------------------------------------------------------

void EnemyStatusScript::Init(ILife* parent) {
    Parent = parent;
    transform()->setLocalScale({0, 0, 0});
}

void EnemyStatusScript::Show() {
    if (canvas && Parent) canvas->sortingOrder = Parent->LayerSorting;
    Visible = true;
    ScaleIn(this);
}

// Half the picture's height below its centre, then a gap of 0.14. The absolute value keeps a
// flipped picture from putting the bar on top: centre 0.5 and scale -2 give 0.5 - 1 - 0.14 =
// -0.64.
float EnemyStatusScript::BarY(float pictureCentreY, float pictureScaleY) {
    return pictureCentreY - 0.5f * std::fabs(pictureScaleY) - 0.14f;
}

namespace {
// The bar's place in its canvas (a hundred units a world unit), which the layout keeps.
void PlaceBar(engine::GameObject* container, std::optional<float> x, std::optional<float> y) {
    // An axis passed as nullopt keeps its present position, so callers can move one without
    // knowing the other. An x of 0.3 becomes 30 canvas units. The position is written when it
    // differs, which spares needless layout work on repeated calls.
    auto* rect = container ? container->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) return;
    engine::Vector2 at = rect->anchoredPosition();
    const engine::Vector2 want{x ? *x * 100 : at.x, y ? *y * 100 : at.y};
    if (want.x != at.x || want.y != at.y) rect->setAnchoredPosition(want);
}
}  // namespace

void EnemyStatusScript::SetDrawOffset(float x, float scale) {
    // Moves x alone; the height chosen by InitHp stays.
    PlaceBar(hpContainer.get(), x, std::nullopt);
    if (!hpContainer) return;
    engine::Transform* t = hpContainer->transform();
    if (t->localScale().x != scale) t->setLocalScale({scale, scale, 1});
}

void EnemyStatusScript::InitHp(int hpMax, int hp, int shield) {
    // The bar and its number stand under the picture, so neither hides it.
    if (hpContainer && Parent) {
        // In the life's own units: the life may still be growing in from nothing as it appears.
        float y = BarY(0, 1);
        // A picture on a child object has a position and scale relative to the life, which BarY
        // can use. One on the life's own object would give the life's place in its parent instead,
        // so the default for a centred picture of height 1 stays, -0.64.
        engine::SpriteRenderer* picture = Parent->Render.get();
        if (picture && picture->transform() != Parent->transform()) {
            const engine::Transform* t = picture->transform();
            y = BarY(t->localPosition().y, t->localScale().y);
        }
        PlaceBar(hpContainer.get(), 0.f, y);
    }
    currentHpMax = hpMax;
    currentHp = hp;
    currentShield = shield;
    drawHp();
}

void EnemyStatusScript::SetHp(int hpMax, int hp, int shield) {
    // Hit points decide the sprite, number and colour, so a change there redraws all of them. A
    // change of shield alone affects just the colour.
    if (hp != currentHp) {
        currentHpMax = hpMax;
        currentHp = hp;
        currentShield = shield;
        drawHp();
    } else if (shield != currentShield) {
        currentShield = shield;
        drawColor();
    }
}

int EnemyStatusScript::SpriteBand(int hp, int hpMax) {
    // A maximum of zero counts as empty, which avoids the division. 30 of 100 gives 0.3 and band
    // 1; hit points above the maximum stay in band 4.
    const float fill = hpMax > 0 ? static_cast<float>(hp) / static_cast<float>(hpMax) : 0.f;
    if (fill <= 0.2f) return 0;
    if (fill <= 0.4f) return 1;
    if (fill <= 0.6f) return 2;
    if (fill <= 0.8f) return 3;
    return 4;
}

void EnemyStatusScript::drawHp() {
    const size_t band = static_cast<size_t>(SpriteBand(currentHp, currentHpMax));
    if (hpBar && band < hpBarSprites.size()) hpBar->sprite = hpBarSprites[band];
    if (hpShow) {
        // The text box grows with the number of characters, so long numbers fit: "120" gives 3 *
        // 16 + 4 = 52 units.
        const std::string number = std::to_string(currentHp);
        hpShow->text = number;
        if (auto* rect = hpShow->GetComponent<engine::RectTransform>())
            rect->setSizeDelta({16.f * static_cast<float>(number.size()) + 4.f, 30.f});
    }
    drawColor();
}

void EnemyStatusScript::drawColor() {
    const bool shielded = currentShield > 0;
    const engine::Color c = Selected ? (shielded ? selectedShieldColor : selectedHpColor)
                                     : (shielded ? normalShieldColor : normalHpColor);
    if (hpBar) hpBar->color = c;
    if (hpShow) hpShow->color = NumberColor(c);
}

engine::Color EnemyStatusScript::NumberColor(engine::Color bar) {
    // Moves each colour channel 55% of the way to white and leaves alpha alone: 0.2 becomes 0.2 +
    // 0.8 * 0.55 = 0.64, while 1 stays 1.
    constexpr float kLighten = 0.55f;
    return {bar.r + (1 - bar.r) * kLighten, bar.g + (1 - bar.g) * kLighten, bar.b + (1 - bar.b) * kLighten, bar.a};
}

void EnemyStatusScript::Select(bool isSelect) {
    Selected = isSelect;
    // A selected bar is lifted to a high sorting order; deselecting returns it to its life's own
    // order, or 0 without a life.
    if (canvas) canvas->sortingOrder = isSelect ? 10000 : (Parent ? Parent->LayerSorting : 0);
    drawColor();
}

void EnemyStatusScript::AddBuff(BuffBase* buff) {
    if (!buff) return;
    ShownBuffs.emplace_back(buff);
    ShowBuffIn(buffContainer.get(), buff);
}

// Changes the alpha and leaves the scale and the object as they are, so FadeIn can bring the same
// bar back without another Show. Visible flips at once, ahead of the 0.2 s fade.
void EnemyStatusScript::FadeOut() {
    Visible = false;
    engine::Tween::AlphaTree(gameObject(), 0, 0.2f);
}

void EnemyStatusScript::FadeIn() {
    Visible = true;
    engine::Tween::AlphaTree(gameObject(), 1, 0.2f);
}

void EnemyStatusScript::Fields(engine::FieldVisitor& v) {
    v("canvas", canvas);
    v("hpContainer", hpContainer);
    v("hpBar", hpBar);
    v("hpBarSprites", hpBarSprites);
    v("hpShow", hpShow);
    v("buffContainer", buffContainer);
    v("normalHpColor", normalHpColor);
    v("selectedHpColor", selectedHpColor);
    v("normalShieldColor", normalShieldColor);
    v("selectedShieldColor", selectedShieldColor);
}

// Returns null without a parent. The parts are built before the caller can reach InitHp, which
// needs the container; the caller then calls InitHp and Show, as the bar is still at scale zero
// here.
EnemyStatusScript* EnemyStatusScript::Create(ILife* parent) {
    if (!parent) return nullptr;
    auto* bar = FromTemplateOrBare<EnemyStatusScript>(Global::Pre_EnemyStatus(), "EnemyStatus", parent->transform());
    bar->transform()->setLocalPosition({0, 0, 0});
    BuildBar(*bar);
    bar->Init(parent);
    return bar;
}

// ---- the character's buff row ------------------------------------------------------------------------

void PlayerStatusScript::Init(PlayerBase* parent) {
    Parent = parent;
    transform()->setLocalScale({0, 0, 0});
}

void PlayerStatusScript::Show() { ScaleIn(this); }

void PlayerStatusScript::AddBuff(BuffBase* buff) { ShowBuffIn(buffContainer.get(), buff); }

void PlayerStatusScript::Fields(engine::FieldVisitor& v) {
    v("canvas", canvas);
    v("buffContainer", buffContainer);
}

PlayerStatusScript* PlayerStatusScript::Create(PlayerBase* parent) {
    if (!parent) return nullptr;
    auto* row = FromTemplateOrBare<PlayerStatusScript>(Global::Pre_PlayerStatus(), "PlayerStatus", parent->transform());
    row->transform()->setLocalPosition({0, 0, 0});
    if (!row->buffContainer) row->buffContainer = Child(row->gameObject(), "BuffContainer");
    row->Init(parent);
    return row;
}

// ---- the pop-ups ----------------------------------------------------------------------------------------

void EnemyInfoBuffShowScript::Fields(engine::FieldVisitor& v) {
    v("icon", icon);
    v("info", info);
}

std::string LifeInfoScript::HpText(int hp, int shield) {
    std::string text = std::to_string(hp);
    if (shield > 0) text += "<color=white>+" + std::to_string(shield) + "</color>";
    return text;
}

void LifeInfoScript::InitLife(ILife* life) {
    if (!life) return;
    // The parts are completed first because the code below uses them without testing for null.
    if (!title) title = ChildWith<engine::Text>(gameObject(), "Title");
    if (!info) info = ChildWith<engine::Text>(gameObject(), "Info");
    if (!hpBar) hpBar = ChildWith<engine::Image>(gameObject(), "HpBar");
    if (!hpNum) hpNum = ChildWith<engine::Text>(gameObject(), "HpNum");
    if (!buffContainer) buffContainer = Child(gameObject(), "BuffContainer");

    title->text = life->GetName();
    // The instance key gives each life its own tooltip group.
    key = "enemyInfo" + life->LifeInstanceKey;
    MainBackManager* back = MainBackHelper::GetMainBack(this);
    const std::string description = life->GetInfo();
    info->text = back ? back->ModifyKeyword(key, description, true, nullptr, false) : description;
    // Each buff's keyword card opens beside the description; the marked-up text itself is not shown.
    if (back)
        for (const auto& buff : life->Buffs)
            if (buff) back->ModifyKeyword(key, "[" + buff->GetName() + "]", true, nullptr, false);

    hpBar->type = engine::Image::Type::Filled;
    // The fill is capped at 1 although the number is not: 150 of 100 draws a full bar next to
    // "150". A maximum of zero draws an empty one.
    hpBar->fillAmount = life->HPMax > 0 ? std::min(static_cast<float>(life->HP) / static_cast<float>(life->HPMax), 1.f) : 0.f;
    hpNum->text = HpText(life->HP, life->Shield);

    for (const auto& buff : life->Buffs) {
        if (!buff) continue;
        EnemyInfoBuffShowScript* show = buffPrefab ? engine::Instantiate(buffPrefab.get(), buffContainer->transform())
                                                   : ChildWith<EnemyInfoBuffShowScript>(buffContainer.get(), "Buff");
        if (!show->icon) show->icon = ChildWith<engine::Image>(show->gameObject(), "Icon");
        if (!show->info) show->info = ChildWith<engine::Text>(show->gameObject(), "Stack");
        show->icon->sprite = buff->Picture();
        show->info->text = std::to_string(buff->Stack);
        BuffShows.emplace_back(show);
    }
    // The pop-up never takes the pointer from the life below it.
    for (auto* graphic : gameObject()->GetComponentsInChildren<engine::Graphic>(true)) graphic->raycastTarget = false;
}

void LifeInfoScript::DestrySelf() {
    if (MainBackManager* back = MainBackHelper::GetMainBack(this)) back->HideAllInfo();
    engine::Destroy(gameObject());
}

void LifeInfoScript::Fields(engine::FieldVisitor& v) {
    v("title", title);
    v("info", info);
    v("hpBar", hpBar);
    v("hpNum", hpNum);
    v("buffContainer", buffContainer);
    v("buffPrefab", buffPrefab);
}

// Defined here because the conversion from PlayerBase to ILife needs the full class, which the
// header only declares.
void PlayerInfoScript::Init(PlayerBase* player) { InitLife(player); }

ENGINE_REGISTER_COMPONENT(EnemyStatusScript);
ENGINE_REGISTER_COMPONENT(PlayerStatusScript);
ENGINE_REGISTER_COMPONENT(EnemyInfoBuffShowScript);
ENGINE_REGISTER_COMPONENT(EenemyInfoScript);
ENGINE_REGISTER_COMPONENT(PlayerInfoScript);
