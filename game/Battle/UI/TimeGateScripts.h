#pragma once
// The time gate at the start of a new run: three random bullets, each with the wave it would
// arrive at (the rarer, the later); the one taken becomes an event buff that brings it, upgraded,
// when that wave starts. Re-draws cost crystals (with talent 13); the bags can be looked into; the
// gate can be skipped. The desktop variant takes a card with one click and shows a card's full
// wave label while the pointer is over it.
#include <array>
#include <functional>
#include <vector>

#include "Battle/UI/MobileBulletInfoScript.h"
#include "engine/core/GameObject.h"
#include "engine/time/Routine.h"

class BattleManager;
class BulletBagScript;
class EventBuffBase;
class RemainsBagScript;
namespace engine {
class AudioClip;
class Button;
class Image;
class Text;
}  // namespace engine

class MobileTimeGateScript : public engine::Component {
public:
    using Card = MobileBulletInfoScript;
    static constexpr int CardCount = 3;

    // ---- set by code
    engine::Ref<BattleManager> BATTLE_MANAGER;
    std::function<void()> FinishAction;
    bool isOperating = false;  // every button and card does nothing while set
    std::vector<engine::Ref<Card>> InfoList;
    std::vector<int> waves;  // the arrival wave index of each card
    bool hasTalent13 = false;
    int currentSpend = 50;
    int spendIncrease = 50;
    bool animRunning = false;

    // ---- template
    engine::Ref<engine::Image> mask, mask1;
    engine::Ref<engine::GameObject> canvas, bulletContainer, titleBorder, changeAnim;
    engine::Ref<Card> infoPrefab;
    engine::Ref<engine::Button> btnSkip, btnConfirm, btnRefresh, btnBag, btnSeal;
    engine::Ref<engine::Text> refreshTimesTxt, txtRefreshTitle, crystalSpend, totalCrystal;
    engine::Ref<engine::Image> lockRefresh;
    engine::Ref<BulletBagScript> bulletBagPrefab;
    engine::Ref<RemainsBagScript> remainsBagPrefab;
    engine::AudioClip* showClip = nullptr;
    engine::AudioClip* selectClip = nullptr;
    engine::Ref<EventBuffBase> eventPrefab;
    engine::Ref<engine::Text> simpleWave1, fullWave1, simpleWave2, fullWave2, simpleWave3, fullWave3;
    // Labels filled from the UI texts when the gate opens.
    engine::Ref<engine::Text> titleTxt, skipTxt, confirmTxt, bagTxt, sealTxt;

    void Fields(engine::FieldVisitor& v) override;
    void Init(BattleManager* battleManager, std::function<void()> finishAction);

    // ---- buttons
    void confirm();
    void skipData();
    void refreshData();
    void openBag();
    void openSeal();
    // The cards' select action.
    virtual void selectedBullet(Card* info, bool isSelected);

    // Three draws, each of a quality by chance; a quality the catalogue has no bullet of gives no card.
    std::vector<BulletBase*> getBulletSelection();
    void ShowData(float delay);
    void checkRefreshStatus();
    void showChangeAnim();
    // The wave a bullet of the quality arrives at is this or the next one.
    virtual int ArrivalBase(ItemQualityEnum quality) const;
    bool Closing() const { return closing_; }

protected:
    // The level the cards show their bullets at.
    virtual int CardLevel() const { return 0; }
    virtual void WireCard(Card* card, BulletBase* bullet);
    // Short labels everywhere, the full one under the card at place (none: -1).
    void showFullLabel(int place);
    std::array<engine::Text*, CardCount> shortLabels() const;
    std::array<engine::Text*, CardCount> fullLabels() const;
    void pick(engine::Ref<Card> chosen);

private:
    bool closing_ = false;
    bool finished_ = false;
    std::vector<engine::Ref<engine::GameObject>> buttonObjects() const;
    void clearCards(float fade);
    void closeParts(float seconds);
    void finishOnce();
    void openViewer(bool bullets);
    engine::Routine afterDeal();
    engine::Routine confirmRoutine(engine::Ref<Card> chosen);
};

class TimeGateScript : public MobileTimeGateScript {
public:
    void Update() override;
    void selectedBullet(Card* info, bool isSelected) override;
    // The cards' hover: the full label of its place while the pointer is over a card.
    void enterBullet(Card* info, bool isEnter);
    int ArrivalBase(ItemQualityEnum quality) const override;

protected:
    int CardLevel() const override { return 1; }
    void WireCard(Card* card, BulletBase* bullet) override;
};
