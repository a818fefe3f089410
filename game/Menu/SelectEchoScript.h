#pragma once
// The Echo-mode set-up: the recorded Normal runs to continue, kept ones first, newest first; the
// chosen run's character and best Echo wave, its details on demand, and Start, which writes the
// Echo run record from that run and reports it to the main scene.
#include <string>
#include <vector>

#include "Menu/MenuScreen.h"
#include "Menu/RunRecordViews.h"
#include "engine/time/Routine.h"

namespace engine {
class AudioClip;
class Button;
class Image;
class Text;
}  // namespace engine

class SelectEchoScript : public MenuScreen {
public:
    static constexpr float kFade = 0.2f;
    static constexpr float kDetailFade = 0.1f;
    static constexpr float kDestroyDelay = 0.5f;

    // ---- run state
    std::vector<engine::Ref<BattleSaveShowScript>> records;
    MainMenuAction FinishAction;
    bool canOperate = false;
    bool showingDetail = false;
    engine::Ref<BattleSaveShowScript> selectedRecord;

    // ---- template
    engine::Ref<BattleSaveShowScript> recordPrefab;
    engine::Ref<engine::GameObject> recordContainer;
    engine::Ref<engine::Button> btnStart, btnBack, btnShowDetail, btnHideDetail;
    engine::Ref<engine::Image> avator;
    std::string littleMagicianAvatar, JudgeAvatar, MageAvatar, DWAvatar, SuccubusAvatar;
    engine::AudioClip* showClip = nullptr;
    engine::Ref<engine::Image> mask, crack2, detailMask;
    engine::Ref<engine::GameObject> content, detailBorder;
    engine::Ref<engine::Text> recordText;
    RunDetailPanel detail;

    void Fields(engine::FieldVisitor& v) override;
    void Init(MainMenuAction callback) override;
    void OnDestroy() override;

    void startGame();
    void backMain();
    void showDetail();
    void hideDetail();
    void selectRecord(BattleSaveShowScript* sender);
    void setCollection(BattleSaveShowScript* sender, bool isSet);
    void ShowSingle(const BattleSingleSaveModel& model);
    void Hide(MainMenuStatusEnum status);
    // The big picture of the run's character in the run's skin.
    const std::string* AvatarOf(const PlayingRecordModel& run) const;

private:
    void loadRecords();
    engine::Routine firstSelection();
    engine::Routine ShowSequence();
};
