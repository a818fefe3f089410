#pragma once
// The run records: the finished Normal runs the game keeps, kept ones first, newest first; up to
// five may be kept (protected from being dropped), and the chosen run is shown in detail.
#include <functional>
#include <vector>

#include "Menu/MenuScreen.h"
#include "Menu/RunRecordViews.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

class BattleSaveManager : public MenuPanel {
public:
    static constexpr float kFade = 0.1f;

    // ---- template
    engine::Ref<engine::Image> mask, back;
    engine::Ref<BattleSaveShowScript> recordPrefab;
    engine::Ref<engine::GameObject> recordContainer;
    RunDetailPanel detail;
    engine::Ref<engine::Button> btnBack;

    // ---- run state
    std::vector<engine::Ref<BattleSaveShowScript>> records;
    std::function<void()> FinishAction;
    bool leaving = false;

    void Fields(engine::FieldVisitor& v) override;
    void Init(std::function<void()> finishAction) override;
    void OnDestroy() override;
    void backMenu();

private:
    void loadSaveRecords();
    void selectRecord(BattleSaveShowScript* sender);
    void setCollection(BattleSaveShowScript* sender, bool isSet);
};
