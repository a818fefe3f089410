/*
 * Lays out a short row of wave icons and writes the wave number under a one-based count. Each Init
 * throws the old row away and builds a new one from the battle's wave list, so it can be called
 * again for another wave. Parts a template did not bring are created first, since the rest of Init
 * uses them unchecked.
 */
#include "Battle/UI/WaveProgressScript.h"

#include "Battle/Data/GameModeBase.h"
#include "Battle/Manager/BattleManager.h"
#include "Battle/UI/CounterEffects.h"
#include "Common/FromTemplate.h"
#include "engine/core/Fields.h"
#include "engine/core/Registry.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

void SingleWaveShowScript::Fields(engine::FieldVisitor& v) {
    v("icon", icon);
    v("battleIcon", battleIcon);
    v("WaveIndex", WaveIndex);
}

// Finds the image once and keeps it, adding one to a bare object, so callers may use the result
// without a null test.
engine::Image* SingleWaveShowScript::Icon() {
    if (!icon) icon = GetComponent<engine::Image>();
    if (!icon) icon = gameObject()->AddComponent<engine::Image>();
    return icon.get();
}

// Shares ownership of the wave; a null one gives index 0 and leaves the picture alone.
void SingleWaveShowScript::Init(std::shared_ptr<SingleWaveDataBase> wave) {
    Wave = std::move(wave);
    WaveIndex = Wave ? Wave->WaveIndex : 0;
    // Custom waves keep the template's own picture.
    if (Wave && Wave->WaveType == WaveTypeEnum::BattleWave) Icon()->sprite = battleIcon;
}

void WaveProgressScript::Fields(engine::FieldVisitor& v) {
    v("singleWavePrefab", singleWavePrefab);
    v("waveShowContainer", waveShowContainer);
    v("waveNum", waveNum);
    v("split", split);
    v("startx", startx);
}

void WaveProgressScript::build() {
    if (!GetComponent<engine::RectTransform>()) gameObject()->AddComponent<engine::RectTransform>();
    if (!waveShowContainer) waveShowContainer = UiChild(gameObject(), "WaveShowContainer");
    if (!waveNum) waveNum = UiChildWith<engine::Text>(gameObject(), "WaveNum");
}

void WaveProgressScript::Init(BattleManager* battle, int wave) {
    build();
    for (auto& shown : showList)
        if (shown) engine::DestroyImmediate(shown->gameObject());
    showList.clear();
    // Without a battle the old row is already gone, while the number text keeps its last value.
    if (!battle) return;
    const auto waves = battle->GetWaveList(wave, kShownWaves);
    for (size_t i = 0; i < waves.size(); ++i) {
        auto* show = FromTemplateOrBare<SingleWaveShowScript>(singleWavePrefab ? singleWavePrefab->gameObject() : nullptr,
                                                              "SingleWaveShow", waveShowContainer->transform());
        SettleRect(show);
        const engine::Vector3 at = show->transform()->localPosition();
        // Only x is set, so a template's height and depth survive. With the default fields the
        // three icons stand at -62, 0 and 62.
        show->transform()->setLocalPosition({startx + split * static_cast<float>(i), at.y, at.z});
        show->Init(waves[i]);
        if (i > 0) show->Icon()->color = {0.5f, 0.5f, 0.5f, 1};
        showList.emplace_back(show);
    }
    // The wave index counts from zero: index 4 of 20 waves reads "5/20".
    waveNum->text = std::to_string(wave + 1) + "/" + std::to_string(battle->TotalWave());
}

void WaveProgressScript::DestroySelf() { engine::Destroy(gameObject()); }

ENGINE_REGISTER_COMPONENT(SingleWaveShowScript);
ENGINE_REGISTER_COMPONENT(WaveProgressScript);
