#pragma once
// The relic offer at the end of a wave: the pool of relics the run may still gain, two or three of
// them dealt as cards, a re-deal for delete charges, the bags, skip and confirm. It answers once.
#include <functional>
#include <string>
#include <vector>

#include "Battle/UI/RemainsInfoScript.h"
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
class BulletBagScript;
class CarpetShowInfoScript;
class RemainsBagScript;
class RemainsBase;

// The badge telling how many relics a deal offers; hovering it explains why.
class SelectSealNumShow : public engine::Component, public engine::PointerHandler {
public:
    static constexpr const char* GroupKey = "SelectSealNumShow";
    engine::Ref<engine::Image> render;
    std::string select2Sprite, select3Sprite;
    std::string key;  // the keyword token whose tooltip it opens
    engine::Ref<engine::Text> label;  // the keyword's name beside the picture

    void Fields(engine::FieldVisitor& v) override;
    void Init(int num);
    void OnPointerEnter(engine::PointerEventData&) override;
    void OnPointerExit(engine::PointerEventData&) override;
    engine::PointerEvents HandledPointerEvents() const override {
        return engine::PointerEvents::Enter | engine::PointerEvents::Exit;
    }
};

class MobileSelectRemainsScript : public engine::Component {
public:
    // The offer's cards are relic cards in selection mode.
    using Card = RemainsInfoScript;

    // ---- set by code
    engine::Ref<BattleManager> BATTLE_MANAGER;
    std::function<void()> FinishAction;
    bool isOperating = false;  // every button and card does nothing while set
    std::vector<engine::Ref<RemainsBase>> pool;
    int elemetTypeCount = 3;
    int refreshSpend = 2;
    std::vector<engine::Ref<Card>> InfoList;
    engine::Ref<Card> currentSelect;
    bool changingTxt = false;

    // ---- template
    engine::Ref<engine::Image> mask, mask1;
    engine::Ref<engine::GameObject> canvas, remainsContainer;
    engine::Ref<Card> infoPrefab;
    engine::AudioClip* showClip = nullptr;
    engine::AudioClip* selectClip = nullptr;
    engine::Ref<engine::GameObject> titleBorder;
    engine::Ref<engine::Button> btnSkip, btnRefresh, btnBag, btnMagicItem, btnConfirm;
    engine::Ref<engine::Text> refreshTimesTxt;
    engine::Ref<BulletBagScript> bulletBagPrefab;    // empty: the default templates
    engine::Ref<RemainsBagScript> remainsBagPrefab;
    engine::Ref<engine::GameObject> carpetObj;
    engine::Ref<engine::Image> carpetShow;
    engine::Ref<CarpetShowInfoScript> carpetInfo;
    engine::Ref<SelectSealNumShow> sealNumShow;
    engine::Ref<engine::Image> reduceNumRender;
    std::string reduce1, reduce2;
    engine::Ref<engine::GameObject> changeAnim;
    // Labels filled from the UI texts when the dialog opens.
    engine::Ref<engine::Text> titleTxt, skipTxt, refreshTxt, bagTxt, magicItemTxt, confirmTxt;

    void Fields(engine::FieldVisitor& v) override;
    void Init(BattleManager* battleManager, std::function<void()> finishAction);

    // ---- buttons
    void confirm();
    void skipData();
    void refreshData();
    void openBag();
    void openRemains();
    // The cards' select action: a second pick of the selected card takes the selection back.
    virtual void selectedRemains(Card* info);

    // The relics the run may be offered; sets elemetTypeCount to 3 with two or more elements in
    // the bullet pool, else 2.
    virtual int buildPool();
    // Deals count cards from the pool in a fresh random order.
    void loadData(int count);

protected:
    bool finished_ = false;
    bool skipWired_ = false;
    std::vector<engine::Ref<engine::GameObject>> buttonObjects() const;
    void finishOnce();
    void clearCards();
    void showSelection(bool selected);
    void pulseRefreshText();
    void openViewer(bool bullets);
    engine::Routine afterDeal();
    engine::Routine confirmRoutine(engine::Ref<Card> chosen);
};
