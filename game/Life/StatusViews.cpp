/*
 * Keeps the values of a life's bar and scales it in. Create attaches the bar and calls Init, which
 * leaves it at scale zero until Show.
 */
#include "Life/StatusViews.h"

#include "Common/Global.h"
#include "Effect/FromTemplate.h"
#include "Model/Buff/BuffBase.h"
#include "Model/Life/ILife.h"
#include "engine/core/Registry.h"
#include "engine/tween/Tween.h"

void EnemyStatusScript::Init(ILife* parent) {
    Parent = parent;
    transform()->setLocalScale({0, 0, 0});
}

void EnemyStatusScript::InitHp(int hpMax, int hp, int shield) {
    // The life's top edge times 100: a top of 1.5 gives 150.
    if (Parent) HpY = Parent->GetTopY() * 100;
    ShownHpMax = hpMax;
    ShownHp = hp;
    ShownShield = shield;
}

void EnemyStatusScript::SetHp(int hpMax, int hp, int shield) {
    if (hp != ShownHp) {
        ShownHpMax = hpMax;
        ShownHp = hp;
        ShownShield = shield;
    } else if (shield != ShownShield) {
        ShownShield = shield;
    }
}

void EnemyStatusScript::Show() {
    if (Parent) SortingOrder = Parent->LayerSorting;
    Visible = true;
    engine::Tween::Scale(this, {1, 1, 1}, 0.2f).SetEase(engine::Ease::OutBack);
}

void EnemyStatusScript::AddBuff(BuffBase* buff) {
    if (!buff) return;
    ShownBuffs.emplace_back(buff);
    buff->ShowAttach(transform());
}

void EnemyStatusScript::Select(bool isSelect) {
    Selected = isSelect;
    // A selected bar is sorted at 10000; deselecting reads the parent's layer anew, with 0 when
    // the parent is gone.
    SortingOrder = isSelect ? 10000 : (Parent ? Parent->LayerSorting : 0);
}

EnemyStatusScript* EnemyStatusScript::Create(ILife* parent) {
    if (!parent) return nullptr;
    // The bar becomes a child of the life, so it moves along with it.
    auto* bar = FromTemplateOrBare<EnemyStatusScript>(Global::Pre_EnemyStatus(), "EnemyStatus", parent->transform());
    bar->Init(parent);
    return bar;
}

ENGINE_REGISTER_COMPONENT(EnemyStatusScript);
