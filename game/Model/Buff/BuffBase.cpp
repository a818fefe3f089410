/*
 * Runs a buff's life from Init through AttachToLife and stack changes to RemoveSelf or Overflow.
 * Stack is the shared count, and the icon view is told of it on attaching and adding. WaitDestory
 * marks a buff that is leaving but still exists, so it no longer operates or counts among its
 * equals.
 */
#include "Model/Buff/BuffBase.h"

#include <algorithm>

#include "Common/ContentPictures.h"
#include "Data/Local.h"
#include "Model/Battle/BattleServices.h"
#include "Model/Buff/BuffWidgets.h"
#include "Model/Effect/CommonCollEffectScript.h"
#include "Model/Life/ILife.h"
#include "engine/core/Fields.h"
#include "engine/services/Random.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"

void BuffBase::Init(BattleServices* battleManager) {
    BATTLE_MANAGER = battleManager;
    BuffInstanceKey = (battleManager ? battleManager->Streams.Game : engine::Random::Game()).NewGuid();
    // An icon view that is already set is reused, so a repeated Init creates no second one.
    if (!BuffComponent) BuffComponent = BuffComponentScript::Create(this);
    if (BuffComponent) BuffComponent->Init(this, 0);
    Stack = 0;
    if (render && render->sprite.empty()) render->sprite = Picture();
    // Runs last, so the hook can already use the battle for Listen and sees the instance key and a
    // zero stack.
    OnInit();
}

std::string BuffBase::Picture() const {
    if (render && !render->sprite.empty()) return render->sprite;
    return PictureOr(icon, PictureFamily::Buff, buffKey);
}

std::string BuffBase::GetName() { return Local::GetBuffLocal(buffKey, false); }
std::string BuffBase::GetInfo() { return Local::GetBuffLocal(buffKey, true); }

void BuffBase::AttachToLife(ILife* target, int stack) {
    Target = target;
    Stack = stack;
    if (BuffComponent) BuffComponent->SetStack(Stack);
    OnAttachToLife();
}

// Starting from 9990, adding 20 gives 9999 under the default cap; a negative count stops at 0. A
// stack attached above the cap is pulled down to it by the next call.
void BuffBase::AddStack(int stack) {
    const int cap = BATTLE_MANAGER && BATTLE_MANAGER->IsEchoMode ? EchoStackMax : StackMax;
    // In 64 bits: a stack near the int limit plus a large count must not wrap.
    long long next = static_cast<long long>(Stack) + stack;
    next = std::min<long long>(next, cap);
    Stack = static_cast<int>(std::max<long long>(next, 0));
    if (BuffComponent) BuffComponent->SetStack(Stack);
}

// Taking 3 from 5 leaves 2 and answers false; taking 5 empties it and answers true. The buff is
// not removed here, so the caller acts on the answer.
bool BuffBase::CheckAndRemoveStack(int stack) {
    if (stack < Stack) {
        Stack -= stack;
        return false;
    }
    Stack = 0;
    return true;
}

void BuffBase::RemoveSelf() {
    // Set before OnRemove, so anything that hook triggers already finds the buff inoperable by the
    // default checks. Its subscriptions stay live until the hook returns.
    WaitDestory = true;
    const float keep = OnRemove();
    DropListeners();
    engine::Destroy(gameObject(), keep > 0 ? keep : 0.1f);
}

void BuffBase::ShowAttach(engine::Transform* container) {
    if (container) transform()->SetParent(container, false);
    transform()->setLocalScale({1, 1, 1});
    if (!render) return;
    engine::Vector3 former = render->transform()->localScale();
    render->transform()->setLocalScale({0, 0, 0});
    // The icon may be destroyed before the first tween ends, so the callback holds a Ref and
    // checks it.
    engine::Ref<engine::Image> icon = render;
    engine::Tween::Scale(render.get(), former * 1.2f, 0.2f).OnComplete([icon, former] {
        if (icon) engine::Tween::Scale(icon.get(), former, 0.1f);
    });
}

void BuffBase::LoadData(int tag1, int tag2, int tag3) {
    BuffTag1 = tag1;
    BuffTag2 = tag2;
    BuffTag3 = tag3;
}

// The finish may be called after the object is gone, hence the Ref. The base OnOverflow ignores
// it, so destruction depends on an override calling it.
void BuffBase::Overflow(ILife* target) {
    engine::Ref<engine::GameObject> self(gameObject());
    OnOverflow(target, [self] {
        if (self) engine::Destroy(self.get());
    });
}

bool BuffBase::IsFirstOnSameBuff(int& sameNum) {
    sameNum = 0;
    if (!Target) return false;
    std::vector<BuffBase*> same;
    for (const auto& b : Target->Buffs)
        if (b && b->buffKey == buffKey && !b->WaitDestory) same.push_back(b.get());
    if (same.empty()) return false;
    // Instance keys compare as text, giving equal buffs one agreed order that does not depend on
    // their place in the list.
    std::stable_sort(same.begin(), same.end(),
                     [](const BuffBase* a, const BuffBase* b) { return a->BuffInstanceKey < b->BuffInstanceKey; });
    sameNum = static_cast<int>(same.size());
    return sameNum == 1 || same.front() == this;
}

void BuffBase::RegisterColl(std::function<void(ILife*)> triggerAction, engine::Vector2 pos,
                            RangeEnum range) {
    CommonCollEffectScript::Register(std::move(triggerAction), pos, range);
}

void BuffBase::Fields(engine::FieldVisitor& v) {
    v("buffKey", buffKey);
    v("render", render);
    v("isDebuff", isDebuff);
    v("icon", icon);
    v("StackMax", StackMax);
    v("EchoStackMax", EchoStackMax);
}
