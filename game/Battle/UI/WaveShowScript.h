#pragma once
// Where the player stands in the run: the strip of the current wave's rounds (which bring enemies,
// elites or the eliminate round, which are over, which runs) and the wave counter with the picture
// of the wave's battle event.
#include <functional>
#include <string>
#include <vector>

#include "Common/Enums.h"
#include "engine/core/GameObject.h"
#include "engine/time/Routine.h"
#include "engine/ui/PointerHandler.h"

class BattleManager;
class BattleWaveDataBase;
class BattleEventBase;
class SingleWaveDataBase;
namespace engine {
class Animator;
class Image;
class Text;
}  // namespace engine

// One round marker.
class RoundShowScript : public engine::Component {
public:
    engine::Ref<engine::Image> Icon;
    float showTime = 0.1f;

    void Fields(engine::FieldVisitor& v) override;
    void Init(const std::string& picture, float delay);
    void ChangeSprite(const std::string& picture);

private:
    engine::Image* icon();
};

class WaveShowScript : public engine::Component, public engine::PointerHandler {
public:
    static constexpr float kMarkerStep = 0.1f;
    engine::Ref<engine::GameObject> roundContainer;
    engine::Ref<RoundShowScript> roundShowPrefab;
    engine::Ref<engine::Image> selectIcon;
    std::string enenmyRoundIcon = "Hud/Round/Elite", enenmyRoundIconCN = "Hud/Round/Elite",
                emptyRoundIcon = "Hud/Round/Empty", eliminateRoundIcon = "Hud/Round/Eliminate",
                finishedRoundIcon = "Hud/Round/Finished";
    std::vector<engine::Ref<RoundShowScript>> roundList;
    int currentIndex = 0;
    std::function<void(bool)> EnterAction;

    void Fields(engine::FieldVisitor& v) override;
    // Its pointer handlers do nothing: the strip opens no preview.
    engine::PointerEvents HandledPointerEvents() const override { return engine::PointerEvents::None; }

    void Init(const SingleWaveDataBase* data, bool show, std::function<void(bool)> enterAction);
    void Show();
    void ChangeSelect(int index);
    const std::vector<engine::Ref<RoundShowScript>>& RoundList() const { return roundList; }
    // The picture of a round's marker.
    std::string PictureOf(int round) const;

private:
    // The wave's rounds as Init read them, so the strip keeps nothing of the wave's data.
    struct RoundKind {
        RoundTypeEnum type;
        bool elite;
    };
    std::vector<RoundKind> rounds_;
    void build();
};

// The wave counter's event icon, with its hover panel.
class WaveProgressIconScript : public engine::Component, public engine::PointerHandler {
public:
    engine::Ref<engine::Text> title, desc;
    engine::Ref<engine::GameObject> info;

    void Fields(engine::FieldVisitor& v) override;
    engine::PointerEvents HandledPointerEvents() const override {
        return engine::PointerEvents::Enter | engine::PointerEvents::Exit;
    }
    void Init(const std::string& titleText, const std::string& description);
    void OnPointerEnter(engine::PointerEventData&) override;
    void OnPointerExit(engine::PointerEventData&) override;

private:
    void build();
};

// The wave number over the number of waves, with the wave's battle event.
class WaveProgressShowScript : public engine::Component {
public:
    static constexpr float kTextAfter = 0.16f;
    static constexpr float kAnimOffAfter = 0.48f;
    engine::Ref<engine::Text> txt;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::GameObject> learnSub4Pos;

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void LoadWave(BattleManager* battle, const BattleWaveDataBase* data);
    engine::GameObject* LearnSub4Pos() const { return learnSub4Pos.get(); }
    // The hover description of an event: the text of its kind, empty for other kinds.
    static std::string EventKindText(const BattleEventBase* event);

private:
    // What the counter shows of the wave's first battle event.
    struct WaveEventShow {
        bool shown = false;
        std::string icon, title, description;
    };
    void build();
    engine::Routine load(engine::Ref<BattleManager> battle, WaveEventShow event);
    int load_ = 0;
};
