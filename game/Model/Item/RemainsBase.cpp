/*
 * Carries a relic from set-up through its rounds to removal. Init loads the parameters and runs
 * the content's hook, CheckActive then settles Actived, and RunActive performs the round's action
 * and reports how long it takes. Broken and WaitForceActive override the content's own condition,
 * with Broken the stronger. The pool and magazine helpers give derived relics the battle data
 * their conditions need, and give nothing when there is no battle.
 */
#include "Model/Item/RemainsBase.h"

#include "Common/ContentPictures.h"
#include "Common/Global.h"
#include "Core/CommonComponents.h"
#include "Core/GameManager.h"
#include "Model/Battle/BattleServices.h"
#include "Model/Effect/CommonCollEffectScript.h"
#include "Model/Item/BulletBase.h"
#include "Model/Item/ItemCommon.h"
#include "Model/Life/PlayerBase.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"

void RemainsBase::Fields(engine::FieldVisitor& v) {
    v("itemKey", itemKey);
    v("imgRender", imgRender);
    v("itemQuality", itemQuality);
    v("remainsTagKey", remainsTagKey);
    v("usablePlayer", usablePlayer);
    v("disablePool", disablePool);
}

std::string RemainsBase::Icon() const {
    return PictureOr(imgRender ? imgRender->sprite : std::string(), PictureFamily::Relic, itemKey);
}

// The battle pointer, instance key and parameters are all set before OnInit, so the content's hook
// can use them. The zero scale hides the relic.
void RemainsBase::Init(BattleServices* battleManager, InstanceAction action) {
    instanceAction = std::move(action);
    ItemType = ItemTypeEnum::Remains;
    BATTLE_MANAGER = battleManager;
    GameObj = gameObject();
    ItemInstanceKey = ItemCommon::NewInstanceKey(battleManager);
    transform()->setLocalScale({0, 0, 0});
    paramInit();
    OnInit();
}

// Neither OnInit nor the battle pointer is involved here, so text built for such a relic must do
// without a battle.
void RemainsBase::InfoInit() {
    ItemType = ItemTypeEnum::Remains;
    paramInit();
}

void RemainsBase::paramInit() {
    // The content's defaults come first; a successful load then replaces all three together. The
    // separate locals keep a failed load from disturbing the defaults.
    OnParamInit(ParamTag1, ParamTag2, ParamTag3);
    int p1 = 0, p2 = 0, p3 = 0;
    if (GameManager::Instance().LoadSealParam(itemKey, p1, p2, p3)) {
        ParamTag1 = p1;
        ParamTag2 = p2;
        ParamTag3 = p3;
    }
}

void RemainsBase::OnParamInit(int& p1, int& p2, int& p3) { p1 = p2 = p3 = 0; }

void RemainsBase::LoadTag(int tag1, int tag2, int tag3) {
    ItemTag1 = tag1;
    ItemTag2 = tag2;
    ItemTag3 = tag3;
}

// The first child, in order, that yields a CNSprite decides the picture.
std::string RemainsBase::GetCNIcon() const {
    for (engine::Transform* child : transform()->children())
        if (auto* cn = child->gameObject()->GetComponentInChildren<CNSprite>(true)) return cn->CNShow();
    return {};
}

// Sets only the flag and the mark; Actived and the icon's alpha follow at the next CheckActive.
void RemainsBase::Break(bool isBroken) {
    Broken = isBroken;
    // An existing mark is kept, so breaking a relic twice does not stack a second one.
    if (!isBroken || Status) return;
    if (engine::GameObject* prefab = Global::Pre_SealStatus()) Status = engine::Instantiate(prefab, transform());
    if (auto* mark = Status ? Status->GetComponent<SealStatusScript>() : nullptr) {
        mark->Init(this);
        mark->SetBroken();
    }
}

int RemainsBase::GetRepeatTimes() {
    const int times = OnGetRepeatTimes();
    // The battle may change the content's count; outside a battle it is returned as it is.
    return BATTLE_MANAGER ? BATTLE_MANAGER->ModifyRepeatTimes(times) : times;
}

bool RemainsBase::CheckPlayer(PlayerEnum tagKey) const {
    const bool rs = HasFlag(usablePlayer, tagKey);
    if (itemKey == "CrescendoSeal" || itemKey == "MusicScoreSeal")
        engine::Log::Info("tagKey:" + itemKey + ", rs:" + (rs ? "True" : "False"));
    return rs;
}

bool RemainsBase::CheckTagKey(TagKeyEnum tagKey) const { return HasFlag(remainsTagKey, tagKey); }

bool RemainsBase::CheckTagKey(TagKeyEnum parent, TagKeyEnum child) { return HasFlag(parent, child); }

void RemainsBase::SetIconAlpha(float alpha) {
    if (imgRender) imgRender->color.a = alpha;
}

// The order of the tests is the priority: a broken relic stays inactive even when forced, and a
// forced one skips its own condition. Inactive relics are drawn at half alpha.
void RemainsBase::CheckActive() {
    if (Broken) {
        Actived = false;
    } else if (WaitForceActive) {
        Actived = true;
    } else {
        Actived = OnCheckActive();
    }
    SetIconAlpha(Actived ? 1.f : 0.5f);
}

void RemainsBase::ForceActive() {
    // Keeps the forced state through later CheckActive calls until RunActive clears it.
    WaitForceActive = true;
    Actived = true;
    SetIconAlpha(1);
}

float RemainsBase::RunActive() {
    // Ends the forcing, so the next CheckActive asks the condition again. It is cleared before the
    // hook, so a ForceActive made inside OnRunActive survives.
    WaitForceActive = false;
    const float delay = OnRunActive();
    if (delay > 0) {
        // A pulse, there and back: the relic is doing something.
        engine::Tween::Scale(gameObject(), transform()->localScale() * 1.2f, 0.1f)
            .SetLoops(2, engine::LoopType::PingPong);
        runActiveAnim = true;
    }
    return delay;
}

void RemainsBase::ItemRemove() {
    WaitForceActive = false;
    // Broken makes any later CheckActive give inactive again, whatever the condition says.
    Broken = true;
    WaitDestroy = true;
    Actived = false;
    OnItemRemove();
    DropListeners();
    // The tween's callback holds this reference instead of the raw pointer, because the object may
    // be destroyed before the fade ends.
    engine::Ref<engine::GameObject> self(gameObject());
    auto gone = [self] {
        if (self) engine::Destroy(self.get(), 2.f);
    };
    // Both paths destroy the object about 2.1 s after the call: a 0.1 s fade plus 2 s, or 2.1 s at
    // once without an icon.
    if (imgRender)
        engine::Tween::Alpha(imgRender.get(), 0, 0.1f).OnComplete(gone);
    else
        engine::Destroy(gameObject(), 2.1f);
}

void RemainsBase::Show() { ItemCommon::ShowGrow(gameObject()); }

void RemainsBase::OnPointerEnter(engine::PointerEventData&) {
    // The callback is unset on relics that never went through Init.
    if (instanceAction) instanceAction(ActionTypeEnum::PointEnter, this);
}

void RemainsBase::OnPointerExit(engine::PointerEventData&) {
    if (instanceAction) instanceAction(ActionTypeEnum::PointExit, this);
}

// Two plain bullets and one upgraded one of the element weigh 1 + 1 + 3 = 5. Empty pool entries
// are skipped.
int RemainsBase::PoolWeight(ElementTypeEnum element) const {
    if (!BATTLE_MANAGER) return 0;
    int weight = 0;
    for (const auto& bullet : BATTLE_MANAGER->BulletPool())
        if (bullet && bullet->ElementType == element) weight += bullet->UpgradeLevel == 1 ? 3 : 1;
    return weight;
}

// Returns a copy of the slot list, so changes to the list itself do not reach the player's
// magazine.
std::vector<engine::Ref<BulletBase>> RemainsBase::CurrentMagazine() const {
    PlayerBase* player = BATTLE_MANAGER ? BATTLE_MANAGER->CurrentPlayer() : nullptr;
    return player ? player->Magazine : std::vector<engine::Ref<BulletBase>>{};
}

void RemainsBase::RegisterColl(std::function<void(ILife*)> triggerAction, engine::Vector2 pos,
                               RangeEnum range) {
    CommonCollEffectScript::Register(std::move(triggerAction), pos, range);
}

// ---- the broken mark ---------------------------------------------------------------------------------

void SealStatusScript::Fields(engine::FieldVisitor& v) { v("broken", broken); }

// Hides the mark, so it must come before SetBroken, as in Break; the other order would leave the
// mark hidden.
void SealStatusScript::Init(RemainsBase* seal) {
    parent = seal;
    if (broken) broken->gameObject()->SetActive(false);
}

void SealStatusScript::SetBroken() {
    if (broken) broken->gameObject()->SetActive(true);
}
ENGINE_REGISTER_COMPONENT(SealStatusScript);
