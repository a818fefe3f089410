#include "Battle/Headless/HeadlessPilot.h"

#include "Battle/Component/BattleEvent/BattleEventDialogScript.h"
#include "Battle/Component/BattleUIManager.h"
#include "Battle/Manager/BattleManager.h"
#include "Battle/Manager/BattleWaveManager.h"
#include "Battle/UI/MobileSelectRemainsScript.h"
#include "Model/Battle/BattleEventBase.h"
#include "Model/Life/EnemyBase.h"
#include "engine/core/Fields.h"
#include "engine/core/Registry.h"
#include "engine/time/Time.h"

void HeadlessPilot::Fields(engine::FieldVisitor& v) {
    v("FightsLeft", FightsLeft);
    v("MaxThinkSeconds", MaxThinkSeconds);
    v("SelectEnemy", SelectEnemy);
}

void HeadlessPilot::Update() {
    auto* battle = GetComponent<BattleManager>();
    // A tip would hold the game until it is read; a pilot at play reads it at once.
    if (battle && FightsLeft != 0 && battle->battleUIManager && battle->battleUIManager->ShownLearnSub >= 0)
        battle->battleUIManager->CloseLearnSub();
    // It passes on the relics a wave's end offers, once the offer takes an answer.
    if (battle && FightsLeft != 0 && battle->battleUIManager)
        if (MobileSelectRemainsScript* offer = battle->battleUIManager->mobileCurrentSelectRemains.get()) offer->skipData();
    // It passes on a wave change's battle events too, and takes the first card when it may not.
    if (battle && FightsLeft != 0 && battle->battleWaveManager)
        if (BattleEventDialogScript* events = battle->battleWaveManager->CurrentEventDialog.get();
            events && events->canOperate) {
            if (events->canSkip) events->Skip();
            else if (!events->Events.empty() && events->Events.front()) events->Events.front()->selected();
        }
    // The tutorial book too, whether or not fights are still to come.
    if (battle && battle->battleUIManager) battle->battleUIManager->CloseLearn();
    if (!battle || FightsLeft == 0 || battle->CurrentStep != Step::PlayerOperate) {
        thinking_ = false;
        return;
    }
    if (seededWave_ != battle->CurrentWave()) {
        // The pilot's choices are the player's, not the battle's: a stream of their own.
        seededWave_ = battle->CurrentWave();
        const std::uint64_t pilotSeed = GameRandom::StreamSeed(battle->RunSeed.value_or(0), GameRandom::kPilotPurpose);
        stream_.Seed(GameRandom::StreamSeed(pilotSeed, static_cast<std::uint64_t>(seededWave_)));
    }
    if (!thinking_) {
        thinking_ = true;
        // Counted from when it began, never against the clock: a run that starts later thinks as long.
        thinkLeft_ = MaxThinkSeconds > 0 ? stream_.Range(0.f, MaxThinkSeconds) : 0.f;
        while (!Choices.empty()) {
            Choice choice = std::move(Choices.front());
            Choices.pop_front();
            if (choice) choice(*battle);
        }
        if (SelectEnemy) {
            auto enemies = battle->ActiveEnemyList();
            if (!enemies.empty()) {
                EnemyBase* pick = enemies[static_cast<size_t>(stream_.Range(0, static_cast<int>(enemies.size())))];
                battle->ClearSelectEnemy();
                battle->CurrentSelectEnemy = pick;
                pick->Select(true);
            }
        }
    }
    thinkLeft_ -= engine::Time::deltaTime();
    if (thinkLeft_ > 0) return;
    if (battle->StartFight()) {
        thinking_ = false;
        if (FightsLeft > 0) --FightsLeft;
    }
}

ENGINE_REGISTER_COMPONENT(HeadlessPilot);
