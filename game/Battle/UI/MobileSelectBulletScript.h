#pragma once
// The blacksmith's bullet offer: a queue of offers, each dealt as cards with their enchants; the
// player re-deals for a delete charge, bans a bullet for the run, skips, or takes one card, which
// merges with the plain copies held when there are enough of them.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Model/Battle/BattleRecords.h"
#include "Model/Item/ItemEnums.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/time/Routine.h"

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

class MobileSelectBulletScript : public engine::Component {
public:
    engine::Ref<BattleManager> BATTLE_MANAGER;
    std::function<void()> FinishAction;
    std::vector<std::shared_ptr<SelectionDataModel>> datas;
    std::shared_ptr<SelectionDataModel> currentData;
    std::vector<engine::Ref<MobileBulletInfoScript>> InfoList;
    int curentRefreshTime = 0;
    bool isOperating = false;
    ItemQualityEnum extraQuality = ItemQualityEnum::None;
    bool hasTalent6 = false, hasTalent7 = false;
    bool showBan = false;
    bool changingTxt = false;
    bool animRunning = false;

    // ---- template
    engine::Ref<engine::Image> mask, mask1;
    engine::Ref<engine::GameObject> canvas, bulletContainer;
    engine::Ref<MobileBulletInfoScript> infoPrefab;
    engine::Ref<engine::Image> titleBorder;
    std::string normalTitleBorder, rareTitleBorder, epicTitleBorder;
    engine::Ref<engine::Button> btnSkip, btnRefresh, btnBag, btnSeal, btnConfirm, btnBan;
    std::vector<std::string> banEnableSprite, banDisableSprite;
    engine::Ref<engine::Text> refreshTimesTxt;
    engine::Ref<engine::GameObject> bulletBagPrefab, remainsBagPrefab;
    engine::Ref<engine::GameObject> carpetObj;
    engine::Ref<engine::Image> carpetShow;
    engine::Ref<engine::GameObject> carpetInfo;
    engine::Ref<engine::GameObject> bulletSealShowPrefab, bulletSealShowContainer, bulletSealShowObj;
    engine::AudioClip* showClip = nullptr;
    engine::AudioClip* selectClip = nullptr;
    engine::Ref<engine::GameObject> tripUpgradePrefab;
    engine::Ref<engine::GameObject> tripAnim, changeAnim;

    void Fields(engine::FieldVisitor& v) override;
    void Update() override;

    void Init(BattleManager* battleManager, std::function<void()> finishAction, ItemQualityEnum extraItemQuality);
    void AddData(SelectionDataModel data);
    // True once the last offer was answered and the dialog is on its way out.
    bool Closing() const { return closing_; }

    // ---- the player's controls
    void confirm();
    void skipData();
    void refreshData();
    void switchBan();
    void openBag();
    void openSeal();
    // Number keys: the card at that position (0 based) is selected and taken.
    void TakeCardAt(int position);

    // ---- card callbacks
    virtual void selectedBullet(MobileBulletInfoScript* card, bool selected);
    void banBullet(MobileBulletInfoScript* card);
    // The enchant upgrade's answer after a merge: an enchant (or none) with its stack.
    void tripUpgradeSeleced(MobileBulletInfoScript* card, EnchantBase* enchant, int stack, int replaceIndex);

    // The plain copies of the offered bullet held in the pool, in pool order.
    std::vector<BulletBase*> SameBullets(const BulletBase* offered) const;
    // The copies a pick needs to merge: 2, 1 under a holy hall, never under a division.
    int MergeThreshold() const;

protected:
    // What a layout of the offer changes: how long a deal takes to settle, the card the first tip
    // points at, and what a new card gets.
    virtual float dealSettleSeconds() const { return 0.4f; }
    virtual int hintCard() const { return 2; }
    virtual void cardMade(MobileBulletInfoScript*) {}
    // The relics that act on the card's element, shown beside the offer; none clears them.
    void showSealPreview(MobileBulletInfoScript* card);

private:
    bool closing_ = false;
    bool hasTalent12_ = false;
    engine::RoutineId showRoutine_;
    std::vector<engine::Ref<engine::GameObject>> sealShows_;
    std::vector<engine::Vector3> fullScales_;  // of the title and the five buttons, as the template sets them

    std::vector<engine::Transform*> controls(bool withConfirm) const;
    void showData();
    engine::Routine afterDeal();
    MobileBulletInfoScript* setData(BulletBase* bullet);
    void refreshBanState();
    void hideBan();
    void showChangeAnim();
    void clearSealShows();
    void toCanvas(MobileBulletInfoScript* card);
    void selectedSingleBullet(MobileBulletInfoScript* card, bool merged, int replaceIndex);
    void flyToBag(MobileBulletInfoScript* card);
    engine::Routine selectedTripBullet(engine::Ref<MobileBulletInfoScript> card, std::vector<engine::Ref<BulletBase>> copies);
    void absorbCopy(MobileBulletInfoScript* card, BulletBase* copy);
    engine::Routine banRefill(std::vector<engine::Ref<MobileBulletInfoScript>> cards);
    void nextData(bool skipped);
    void closeDialog(bool skipped);
};
