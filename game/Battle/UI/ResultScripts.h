#pragma once
// The three screens that end a run: the victory screen (with the crack into Echo mode from level
// 8 on), the defeat screen and the Echo result. Each shows the crystals earned, plays its banner,
// lets the player look into the run's bags and goes back to the main scene. They only show: the
// battle has computed and recorded everything before it opens one.
#include <functional>
#include <string>
#include <vector>

#include "Data/Model/SaveModels.h"
#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/time/Routine.h"

namespace engine {
class Animator;
class Button;
class Graphic;
class Image;
class Text;
}  // namespace engine
class BattleManager;
class BattleUIManager;
class PointerExt;

class ResultScriptBase : public engine::Component {
public:
    static constexpr float kFadeSeconds = 0.25f;
    static constexpr float kFrameSeconds = 0.08f;

    engine::Ref<BattleManager> BATTLE_MANAGER;
    // Every button does nothing while set: through the opening, while a bag is open, after a jump.
    bool isOperating = true;
    engine::Ref<engine::Button> btnBag, btnRemains, btnBack;
    engine::Ref<engine::Text> rewardTxt;
    engine::AudioClip* clip = nullptr;
    engine::Ref<engine::Image> mask;

    void Fields(engine::FieldVisitor& v) override;
    void back();
    void openBag();
    void openRemains();

protected:
    // Fills the reward, fades the whole screen in, then wires the buttons and runs the sequence.
    void open(BattleManager* battle, int reward);
    virtual engine::Routine rewardSequence() = 0;
    void rewardPop();
    // Shows the frames one after the other and keeps the last; the banner's clip plays at its start.
    void playFrames(engine::Image* image, const std::vector<std::string>& frames, bool withClip);
    void fadeIn(engine::Graphic* graphic, float seconds);

private:
    void opened();
    // A bag viewer of the HUD over the screen; the buttons wait until it has closed.
    void openViewer(void (BattleUIManager::*opener)(std::function<void()>));
};

class WinResultScript : public ResultScriptBase {
public:
    static constexpr int kCrackLevel = 8;

    int NewLevel = -1;
    std::string recordID;
    engine::Ref<engine::Text> currentLv;
    engine::Ref<engine::Image> banner, unlockBanner;
    std::vector<std::string> bannerCNSimple, bannerCNTrandition, bannerEnglish;
    std::vector<std::string> unlockBannerCNSimple, unlockBannerCNTrandition, unlockBannerEnglish;
    engine::Ref<engine::Animator> crackAnim;
    engine::Ref<engine::Button> btnCrack;
    engine::Ref<engine::Animator> crackBtnAnim;
    engine::Ref<engine::Image> crackName;
    std::string crackNameSCN, crackNameTCN, crackNameEN;
    engine::Ref<engine::GameObject> crackInfo;

    void Fields(engine::FieldVisitor& v) override;
    void Init(BattleManager* battleManager, int reward, int newLevel);
    void startEchoBattle();
    void showCrackInfo(PointerExt* sender, bool entered);

    // The banner frames and the crack's name picture of the language in the settings.
    const std::vector<std::string>& BannerFrames() const;
    const std::vector<std::string>& UnlockBannerFrames() const;
    const std::string& CrackNameSprite() const;
    // The Echo run that continues a kept run: full hit points, the build as it was, nothing spent.
    static PlayingRecordModel EchoRecordOf(const PlayingRecordModel& kept, const std::string& keptId,
                                           const std::string& newId);

protected:
    engine::Routine rewardSequence() override;

private:
    void startCrack();
    engine::Routine showCrackName();
};

class FailResultScript : public ResultScriptBase {
public:
    engine::Ref<engine::Image> banner;
    std::vector<std::string> bannerCNSimple, bannerCNTrandition, bannerEnglish;
    engine::Ref<engine::Image> logo, bagImg, sealImg, backImg;
    std::string chinaLogo, chinaBag, chinaSeal, chinaBack;

    void Fields(engine::FieldVisitor& v) override;
    // newLevel is not used: a defeat unlocks nothing.
    void Init(BattleManager* battleManager, int reward, int newLevel);
    const std::vector<std::string>& BannerFrames() const;

protected:
    engine::Routine rewardSequence() override;
};

class EchoResultScript : public ResultScriptBase {
public:
    engine::Ref<engine::Animator> banner;
    engine::Ref<engine::Text> currentWave;

    void Fields(engine::FieldVisitor& v) override;
    // wave counts from 0, as the battle's CurrentWave does.
    void Init(BattleManager* battleManager, int reward, int wave);

protected:
    engine::Routine rewardSequence() override;
};
