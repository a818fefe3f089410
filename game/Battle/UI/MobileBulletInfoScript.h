#pragma once
// The bullet card of the choice dialogs: the bullet card plus selection, a ban button, a key
// badge, the copies held and the quality frame animation. Offered enchants are held as the
// card's own copies, so stacking them on the card never touches the shared catalogue.
#include <functional>
#include <vector>

#include "Battle/UI/BulletInfoScript.h"
#include "engine/core/Math.h"
#include "engine/time/Routine.h"
#include "engine/ui/PointerHandler.h"

namespace engine {
class AudioClip;
class Button;
}  // namespace engine
class BattleManager;
class MainBackManager;

// The back object when one exists; none is made just to close tooltips.
MainBackManager* ExistingMainBack();

class MobileBulletInfoScript : public BulletInfoScript, public engine::PointerHandler {
public:
    using SelectCallback = std::function<void(MobileBulletInfoScript*, bool)>;
    using BanCallback = std::function<void(MobileBulletInfoScript*)>;

    SelectCallback SelectAction;
    BanCallback BanAction;
    // The desktop offer's hover (true on entering, false on leaving); none on the mobile offer.
    SelectCallback HoverAction;
    bool Selected = false;
    bool onTripUpgrade = false;
    bool showQualityAnim = true;
    // The battle whose cosmetic stream times the fade-in; none outside a battle.
    engine::Ref<BattleManager> BATTLE_MANAGER;

    // ---- template
    engine::Ref<engine::Image> qualityAninRender;
    engine::Ref<engine::Button> btnBan;
    engine::Ref<engine::GameObject> learnSub1Pos, learnSub2Pos;
    engine::AudioClip* enterInfoClip = nullptr;

    void Fields(engine::FieldVisitor& v) override;
    void OnDestroy() override;
    engine::PointerEvents HandledPointerEvents() const override {
        return HoverAction ? engine::PointerEvents::Click | engine::PointerEvents::Enter | engine::PointerEvents::Exit
                           : engine::PointerEvents::Click;
    }
    void OnPointerClick(engine::PointerEventData& e) override;
    void OnPointerEnter(engine::PointerEventData&) override;
    void OnPointerExit(engine::PointerEventData&) override;

    void Init(BulletBase* bullet, BulletInfoTypeEnum mode, SelectCallback selectAction, BanCallback banAction);
    // Fades in after a random delay of up to 0.2 s; clicks count once it is shown.
    void ShowAnim();
    void DestroySelf(float hideTime, float delayTime);
    void SetSelectIndex(int index);
    void Unselect();
    void ShowBan(bool isShow);
    void SetOnTripUpgrade();
    // What a click does; the dialog's number keys come here too.
    void Click();
    void BanClick();

    // A card's enchants from objects (the copy cards of a merge), each entry at the object's stack.
    void InitEnchatTemplate(const std::vector<EnchantBase*>& enchants);
    // The offered enchants: the entries go with the bullet as they are.
    void InitEnchatTemplate(const std::vector<EnchantDataModel>& datas);
    void AddEnchantTemplate(const EnchantDataModel& model);

    engine::Vector3 LearnSub1Pos() const;
    engine::Vector3 LearnSub2Pos() const;

private:
    engine::Ref<engine::GameObject> copyHolder_;
    std::vector<engine::Ref<EnchantBase>> copies_;
    EnchantBase* copyOf(const EnchantDataModel& data);
    void dropCopies();
    engine::Routine qualityAnim();
};
