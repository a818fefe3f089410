#pragma once
// The wave preview: the next few waves of the run, the current one in colour, with the wave number.
// The HUD can build it, but nothing in play opens it.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

class BattleManager;
class SingleWaveDataBase;
namespace engine {
class Image;
class Text;
}  // namespace engine

// One wave of the preview.
class SingleWaveShowScript : public engine::Component {
public:
    engine::Ref<engine::Image> icon;
    std::string battleIcon = "Hud/Round/Elite";
    std::shared_ptr<SingleWaveDataBase> Wave;
    int WaveIndex = 0;

    void Fields(engine::FieldVisitor& v) override;
    void Init(std::shared_ptr<SingleWaveDataBase> wave);
    engine::Image* Icon();
};

class WaveProgressScript : public engine::Component {
public:
    static constexpr int kShownWaves = 3;
    engine::Ref<SingleWaveShowScript> singleWavePrefab;
    engine::Ref<engine::GameObject> waveShowContainer;
    engine::Ref<engine::Text> waveNum;
    std::vector<engine::Ref<SingleWaveShowScript>> showList;
    float split = 62;
    float startx = -62;

    void Fields(engine::FieldVisitor& v) override;
    // Lists up to three waves from wave on; later waves are greyed.
    void Init(BattleManager* battle, int wave);
    void DestroySelf();

private:
    void build();
};
