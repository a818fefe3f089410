#pragma once
// The enchant choice after a triple merge: two enchants dealt as cards, each with a stack that
// grows with the merged bullet's quality; the player takes one, re-deals for a delete charge, looks
// into the bags, or skips. It answers once to the bullet offer, which puts the enchant on the merged
// bullet. Without the talent that grants it, it answers a skip after a second.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/time/Routine.h"
#include "engine/ui/PointerHandler.h"

namespace engine {
class AudioClip;
class Button;
class Image;
class Text;
}  // namespace engine
class BattleManager;
class BulletBase;
class EnchantBase;
class MobileBulletInfoScript;

// One offered enchant: its name, text and stack over a border of its element.
class TripUpgradeInfoScript : public engine::Component, public engine::PointerHandler {
public:
    static constexpr const char* GroupKey = "TripUpgradeInfoScript";
    using Answer = std::function<void(EnchantBase*, int)>;

    // ---- set by code
    engine::Ref<BattleManager> BATTLE_MANAGER;
    engine::Ref<EnchantBase> Enchant;
    int stackNum = 0;
    Answer SelectedAction;
    bool canOperate = false;
    int selectIndex = -1;  // the number key that takes the card (0 for key 1); -1: none

    // ---- template
    engine::Ref<engine::Image> border, shortKey;
    std::vector<std::string> keySprites;
    engine::Ref<engine::GameObject> arrow;
    engine::Ref<engine::Text> title, content, stack;
    std::string ice, thunder, wood, wind, dark, lightIcon, mud, fire;
    engine::AudioClip* enterInfoClip = nullptr;

    void Fields(engine::FieldVisitor& v) override;
    void Init(MobileBulletInfoScript* info, EnchantBase* enchant, Answer answer);
    // The desktop card: taken by the number key of index too, its key shown while hovered.
    void Init(MobileBulletInfoScript* info, EnchantBase* enchant, Answer answer, int index);
    void ShowAnim();
    void selected();
    void DestroySelf(float hideTime, float delayTime);
    // The stack an offer gets for the merged bullet's quality, from the battle's game stream.
    int DrawStack(int quality);

    engine::PointerEvents HandledPointerEvents() const override {
        return engine::PointerEvents::Click | engine::PointerEvents::Enter | engine::PointerEvents::Exit;
    }
    void OnPointerEnter(engine::PointerEventData&) override;
    void OnPointerExit(engine::PointerEventData&) override;
    void OnPointerClick(engine::PointerEventData&) override;
};

class MobileTripUpgradeScript : public engine::Component {
public:
    using SelectCallback = std::function<void(MobileBulletInfoScript*, EnchantBase*, int, int)>;

    // ---- set by code
    engine::Ref<BattleManager> BATTLE_MANAGER;
    engine::Ref<MobileBulletInfoScript> Info;
    int ReplaceIndex = -1;
    SelectCallback SelectAction;
    std::vector<engine::Ref<EnchantBase>> EnchantPrefabs;
    engine::Ref<TripUpgradeInfoScript> left, right;
    bool canOperate = true;

    // ---- template
    engine::Ref<TripUpgradeInfoScript> upgradeInfoPrefab;
    engine::Ref<engine::GameObject> title, group;
    engine::Ref<engine::Button> btnBag, btnSeal, btnJump, btnRefresh;
    engine::Ref<engine::Image> arrowLeft, arrowRight;
    engine::Ref<engine::Text> refreshTimesTxt, titleTxt, bagTxt, sealTxt, jumpTxt, refreshTxt;
    std::vector<engine::Ref<EnchantBase>> takeInEnchants, countDownEnchants;

    void Fields(engine::FieldVisitor& v) override;
    void Init(BattleManager* battleManager, MobileBulletInfoScript* bulletInfo, int replaceIndex, SelectCallback selectAction);
    // Deals two cards; the first deal may give the left one from the bullet's own list.
    void loadData(bool isInit);
    void refresh();
    void skip();
    void openBag();
    void openSeal();
    void selectedAction(EnchantBase* sender, int stackNum);
    void DestroySelf(float time);

protected:
    // The first deal's offers for the merged bullet (offers already hold two random ones).
    virtual void firstDeal(EnchantBase* (&offers)[2], BulletBase* bullet, const std::vector<EnchantBase*>& eligible);
    // The number key of the card dealt at place (0 left, 1 right); -1: none.
    virtual int cardKey(int) const { return -1; }
    // The bullet's text names the keyword of bullets that take from the bag.
    static bool takesInBag(BulletBase* bullet);
    EnchantBase* randomOf(const std::vector<engine::Ref<EnchantBase>>& list);

private:
    bool answered_ = false;
    bool wired_ = false;
    void answer(EnchantBase* enchant, int stack, const char* logKey);
    void wireButtons();
    TripUpgradeInfoScript* deal(EnchantBase* enchant, float x, engine::Image* arrowImage, bool last);
    engine::Routine skipAfterASecond();
};
