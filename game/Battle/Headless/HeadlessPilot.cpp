#include "Battle/Headless/HeadlessPilot.h"

#include <algorithm>

#include "Battle/Component/BattleUIManager.h"
#include "Battle/Headless/PilotRules.h"
#include "Battle/Manager/BattleExtraManager.h"
#include "Battle/Manager/BattleManager.h"
#include "Battle/Manager/BattleWaveManager.h"
#include "Battle/UI/BattleEventDialogScript.h"
#include "Battle/UI/BulletShowScript.h"
#include "Battle/UI/DesktopSlotDialogs.h"
#include "Battle/UI/MobileBulletInfoScript.h"
#include "Battle/UI/MobileSelectBulletScript.h"
#include "Battle/UI/MobileSelectRemainsScript.h"
#include "Battle/UI/SelectULBScript.h"
#include "Battle/UI/SlotPickDialogScripts.h"
#include "Battle/UI/TimeGateScripts.h"
#include "Model/Battle/BattleEventBase.h"
#include "Model/Item/BulletBase.h"
#include "Model/Item/RemainsBase.h"
#include "Model/Item/UsableItemBase.h"
#include "Model/Life/EnemyBase.h"
#include "Model/Life/PlayerBase.h"
#include "engine/core/Fields.h"
#include "engine/core/Registry.h"
#include "engine/time/Time.h"
#include "engine/ui/PointerEventData.h"

namespace {
// A slot dialog that never takes the pilot's clicks is given up, so a run cannot hang on it.
constexpr float kSlotDialogPatience = 5;
// Blacksmith calls in one round at most, in case a call opens nothing and spends nothing.
constexpr int kSmithCallsPerRound = 4;
// The exchange energy a wave's start adds.
constexpr int kExchangeGainPerWave = 3;

PilotRules::BulletValue ValueOf(const BulletBase* bullet) {
    PilotRules::BulletValue v;
    if (!bullet || bullet->WaitRemoveAtInstance()) {
        v.empty = true;
        return v;
    }
    const BulletBase* held = bullet->Template ? bullet->Template.get() : bullet;
    v.quality = held->itemQuality;
    v.damage = held->CurrentDamage;
    v.enchants = static_cast<int>(held->Enchants.size());
    return v;
}

std::vector<PilotRules::BulletValue> MagazineValues(BattleManager& battle) {
    std::vector<PilotRules::BulletValue> out;
    if (PlayerBase* player = battle.CurrentPlayer())
        for (const auto& bullet : player->Magazine) out.push_back(ValueOf(bullet.get()));
    return out;
}

int PoolSize(BattleManager& battle) {
    int n = 0;
    for (const auto& bullet : battle.BulletPool())
        if (bullet && !bullet->WaitRemoveAtTemplate()) ++n;
    return n;
}

void Click(engine::Component& target) {
    engine::PointerEventData e;
    e.clickCount = 1;
    target.OnPointerClick(e);
}
}  // namespace

void HeadlessPilot::Fields(engine::FieldVisitor& v) {
    v("FightsLeft", FightsLeft);
    v("MaxThinkSeconds", MaxThinkSeconds);
    v("SelectEnemy", SelectEnemy);
}

engine::Random& HeadlessPilot::stream(const BattleManager& battle) {
    if (seededWave_ != battle.CurrentWave()) {
        // The pilot's choices are the player's, not the battle's: a stream of their own.
        seededWave_ = battle.CurrentWave();
        const std::uint64_t pilotSeed = GameRandom::StreamSeed(battle.RunSeed.value_or(0), GameRandom::kPilotPurpose);
        stream_.Seed(GameRandom::StreamSeed(pilotSeed, static_cast<std::uint64_t>(seededWave_)));
    }
    return stream_;
}

void HeadlessPilot::Update() {
    auto* battle = GetComponent<BattleManager>();
    if (!battle) return;
    BattleUIManager* hud = BattleUIManager::Of(battle);
    // A tip would hold the game until it is read; a pilot at play reads it at once.
    if (FightsLeft != 0 && hud && hud->ShownLearnSub >= 0) hud->CloseLearnSub();
    // The tutorial book too, whether or not fights are still to come.
    if (hud) hud->CloseLearn();
    if (FightsLeft == 0 || answerDialogs(*battle, hud) || battle->CurrentStep != Step::PlayerOperate) {
        thinking_ = false;
        return;
    }
    if (!thinking_) {
        if (Style == PilotStyle::Good && hud) {
            // The lock of its last action (a blacksmith's orbs still flying in) ends before the next.
            if (!battle->CanMainOperate()) return;
            if (act(*battle, *hud)) return;
        }
        thinking_ = true;
        // Counted from when it began, never against the clock: a run that starts later thinks as long.
        thinkLeft_ = MaxThinkSeconds > 0 ? stream(*battle).Range(0.f, MaxThinkSeconds) : 0.f;
        while (!Choices.empty()) {
            Choice choice = std::move(Choices.front());
            Choices.pop_front();
            if (choice) choice(*battle);
        }
        if (SelectEnemy) {
            auto enemies = battle->ActiveEnemyList();
            if (!enemies.empty()) {
                EnemyBase* pick = enemies[static_cast<size_t>(stream(*battle).Range(0, static_cast<int>(enemies.size())))];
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

// ---- dialogs ------------------------------------------------------------------------------------

bool HeadlessPilot::answerDialogs(BattleManager& battle, BattleUIManager* hud) {
    const bool good = Style == PilotStyle::Good;
    // The Echo buff offer after an Echo wave has one answer: accept it, as its button does.
    if (SelectULBScript* offer = hud ? hud->currentSelectULB.get() : nullptr) {
        if (!offer->isOperating) offer->back();
        return true;
    }
    // The relic offer at a wave's end: the fire pilot passes, the good one takes the best relic.
    if (MobileSelectRemainsScript* offer = hud ? hud->mobileCurrentSelectRemains.get() : nullptr) {
        if (!good) {
            offer->skipData();
        } else if (!offer->isOperating) {
            std::vector<MobileSelectRemainsScript::Card*> cards;
            std::vector<ItemQualityEnum> qualities;
            // Cards fade in one by one: the pilot weighs them once all can be taken.
            bool dealt = true;
            for (const auto& card : offer->InfoList)
                if (card && card->Remains) {
                    dealt = dealt && card->canOperate;
                    cards.push_back(card.get());
                    qualities.push_back(card->Remains->ItemQuality());
                }
            if (offer->currentSelect) {
                report("takes relic " + (offer->currentSelect->Remains ? offer->currentSelect->Remains->itemKey : std::string("-")));
                offer->confirm();
            } else if (dealt) {
                const int best = PilotRules::BestRelic(qualities);
                if (best >= 0) Click(*cards[static_cast<size_t>(best)]);
                else offer->skipData();  // nothing to take
            }
        }
        return true;
    }
    // The time gate of a new run: a pilot passes it.
    if (MobileTimeGateScript* gate = hud ? hud->currentTimeGate.get() : nullptr) {
        if (!gate->isOperating && !gate->Closing()) {
            report("skips the time gate");
            gate->skipData();
        }
        if (!gate->Closing()) return true;
    }
    if (battle.CurrentStep == Step::WaveStart && answerEventCards(battle)) return true;
    // The bullet offer: the best card, which merges by itself with the copies held.
    if (MobileSelectBulletScript* offer = hud ? hud->mobileCurrentSelectDialog.get() : nullptr) {
        // Cards fade in one by one: the pilot weighs them once all can be taken.
        const bool dealt = std::all_of(offer->InfoList.begin(), offer->InfoList.end(),
                                       [](const auto& card) { return !card || card->canOperate; });
        if (!offer->isOperating && !offer->Closing() && dealt) {
            std::vector<PilotRules::BulletValue> cards;
            for (const auto& card : offer->InfoList) {
                PilotRules::BulletValue v = ValueOf(card ? card->Bullet.get() : nullptr);
                if (card && !v.empty) {
                    v.damage = card->CurrentBulletDmg;
                    v.enchants = static_cast<int>(card->EnchantDatas.size());
                    v.merges = card->SameNum >= offer->MergeThreshold();
                }
                v.empty = v.empty || !card;
                cards.push_back(v);
            }
            const int best = good ? PilotRules::BestOffer(cards, PoolSize(battle)) : -1;
            if (best >= 0) {
                const auto& card = offer->InfoList[static_cast<size_t>(best)];
                report(std::string(cards[static_cast<size_t>(best)].merges ? "merges " : "takes ") + card->Bullet->itemKey);
                offer->TakeCardAt(best);
            } else if (!good || offer->InfoList.empty()) {
                offer->skipData();  // the fire pilot passes; an offer without cards can only be passed
            }
        }
        return true;
    }
    // The slot dialogs hold the dialog lock while they wait; looking for them costs a walk over the scene.
    if (battle.runningDialogWithBag) {
        if (auto* pick = engine::FindObjectOfType<MobileChooseBulletDialogScript>()) {
            answerSlotPick(battle, *pick);
            return true;
        }
        if (auto* swap = engine::FindObjectOfType<MobileExchangeBulletDialogScript>()) {
            answerExchange(*swap);
            return true;
        }
        if (auto* pick = engine::FindObjectOfType<ChooseBulletDialogScript>()) {
            answerSlotPick(battle, *pick);
            return true;
        }
        if (auto* swap = engine::FindObjectOfType<ExchangeBulletDialogScript>()) {
            answerExchange(*swap);
            return true;
        }
    }
    slotDialogSeconds_ = 0;
    return false;
}

// The cards of a battle event dialog, through the cards' own pick; a dialog whose cards the pilot
// does not know, or all of them for the fire pilot, is skipped.
bool HeadlessPilot::answerEventCards(BattleManager& battle) {
    BattleEventDialogScript* dialog = battle.battleWaveManager ? battle.battleWaveManager->CurrentEventDialog.As<BattleEventDialogScript>().get() : nullptr;
    if (!dialog) return false;
    if (!dialog->canOperate || dialog->Closing()) return true;
    std::vector<BattleEventBase*> operable;
    for (const auto& card : dialog->Events)
        if (card && card->CanOperate) operable.push_back(card.get());
    std::vector<std::string> classes;
    for (BattleEventBase* card : operable) classes.push_back(card->ClassName());
    PlayerBase* player = battle.CurrentPlayer();
    const float hpShare = player && player->HPMax > 0 ? static_cast<float>(player->HP) / static_cast<float>(player->HPMax) : 1.f;
    int best = Style == PilotStyle::Good ? PilotRules::BestEventCard(classes, hpShare) : -1;
    // A dialog that may not be skipped (an omen among its cards) is answered with its first card.
    if (best < 0 && !dialog->canSkip && !operable.empty()) best = 0;
    if (best >= 0) {
        report("picks event " + operable[static_cast<size_t>(best)]->EventKey());
        operable[static_cast<size_t>(best)]->selected();
    } else {
        report("skips the events");
        dialog->Skip();
    }
    return true;
}

// Its own delete's slot; a pick content asks for (an item) goes to the strongest bullet.
int HeadlessPilot::pickTarget(BattleManager& battle) const {
    return deleteSlot_ >= 0 ? deleteSlot_ : PilotRules::StrongestSlot(MagazineValues(battle));
}

void HeadlessPilot::answerSlotPick(BattleManager& battle, MobileChooseBulletDialogScript& dialog) {
    slotDialogSeconds_ += engine::Time::deltaTime();
    const int target = pickTarget(battle);
    BulletBase* bullet = MagazineBulletAt(&battle, target);
    if (dialog.currentIndex == target && target >= 0) {
        report("picks slot " + std::to_string(target));
        deleteSlot_ = -1;
        slotDialogSeconds_ = 0;
        dialog.confirm();
        return;
    }
    BulletShowScript* view = BulletShowScript::Of(bullet);
    if (view && view->waitChoose) Click(*view);
    else if (slotDialogSeconds_ > kSlotDialogPatience || !bullet) {
        deleteSlot_ = -1;
        slotDialogSeconds_ = 0;
        dialog.cancel();
    }
}

void HeadlessPilot::answerExchange(MobileExchangeBulletDialogScript& dialog) {
    slotDialogSeconds_ += engine::Time::deltaTime();
    if (!dialog.canOperate) return;
    BattleManager* battle = dialog.BATTLE_MANAGER.get();
    PlayerBase* player = battle ? battle->CurrentPlayer() : nullptr;
    auto viewOf = [player](int slot) -> BulletShowScript* {
        if (!player || slot < 0 || slot >= static_cast<int>(player->Magazine.size())) return nullptr;
        return BulletShowScript::Of(player->Magazine[static_cast<size_t>(slot)].get());
    };
    if (dialog.oneBullet && dialog.otherBullet) {
        report("swaps slots " + std::to_string(dialog.oneIndex) + " and " + std::to_string(dialog.otherIndex));
        swapOne_ = swapOther_ = -1;
        slotDialogSeconds_ = 0;
        dialog.confirm();
        return;
    }
    BulletShowScript* view = viewOf(dialog.oneBullet ? swapOther_ : swapOne_);
    if (view && view->waitChoose) Click(*view);
    else if (slotDialogSeconds_ > kSlotDialogPatience || !view) {
        swapOne_ = swapOther_ = -1;
        slotDialogSeconds_ = 0;
        dialog.cancel();
    }
}

void HeadlessPilot::answerSlotPick(BattleManager& battle, ChooseBulletDialogScript& dialog) {
    slotDialogSeconds_ += engine::Time::deltaTime();
    const int target = pickTarget(battle);
    BulletBase* bullet = MagazineBulletAt(&battle, target);
    BulletShowScript* view = BulletShowScript::Of(bullet);
    if (view && view->waitChoose) {
        report("picks slot " + std::to_string(target));
        deleteSlot_ = -1;
        slotDialogSeconds_ = 0;
        Click(*view);
    } else if (slotDialogSeconds_ > kSlotDialogPatience || !bullet) {
        deleteSlot_ = -1;
        slotDialogSeconds_ = 0;
        dialog.cancel();
    }
}

void HeadlessPilot::answerExchange(ExchangeBulletDialogScript& dialog) {
    slotDialogSeconds_ += engine::Time::deltaTime();
    if (!dialog.canOperate) return;
    BattleManager* battle = dialog.BATTLE_MANAGER.get();
    PlayerBase* player = battle ? battle->CurrentPlayer() : nullptr;
    auto viewOf = [player](int slot) -> BulletShowScript* {
        if (!player || slot < 0 || slot >= static_cast<int>(player->Magazine.size())) return nullptr;
        return BulletShowScript::Of(player->Magazine[static_cast<size_t>(slot)].get());
    };
    BulletShowScript* view = viewOf(dialog.oneBullet ? swapOther_ : swapOne_);
    if (view && view->waitChoose) {
        // The second pick swaps at once.
        if (dialog.oneBullet) {
            report("swaps slots " + std::to_string(dialog.oneIndex) + " and " + std::to_string(swapOther_));
            swapOne_ = swapOther_ = -1;
            slotDialogSeconds_ = 0;
        }
        Click(*view);
    } else if (slotDialogSeconds_ > kSlotDialogPatience || !view) {
        swapOne_ = swapOther_ = -1;
        slotDialogSeconds_ = 0;
        dialog.cancel();
    }
}

// ---- the good pilot's turn --------------------------------------------------------------------

bool HeadlessPilot::act(BattleManager& battle, BattleUIManager& hud) {
    if (round_ != battle.CurrentRound() || roundWave_ != battle.CurrentWave()) {
        round_ = battle.CurrentRound();
        roundWave_ = battle.CurrentWave();
        smithCalls_ = 0;
        deleteTried_ = exchangeTried_ = itemTried_ = false;
        deleteSlot_ = swapOne_ = swapOther_ = -1;
    }
    BattleExtraManager* extras = battle.battleExtraManager.get();
    if (extras && smithCalls_ < kSmithCallsPerRound &&
        PilotRules::CallBlacksmith(extras->CurrentBlacksmith, extras->BlacksmithLevel, PoolSize(battle))) {
        ++smithCalls_;
        report("calls the blacksmith with " + std::to_string(extras->CurrentBlacksmith) + " energy");
        hud.blacksmithClick();
        return true;
    }
    if (!deleteTried_) {
        deleteTried_ = true;
        const int slot = PilotRules::SlotToDelete(MagazineValues(battle), PoolSize(battle), battle.DeleteTimes());
        if (slot >= 0) {
            deleteSlot_ = slot;
            report("deletes");
            hud.deleteBullet();
            return true;
        }
    }
    if (!exchangeTried_ && extras) {
        exchangeTried_ = true;
        const PilotRules::Swap swap = PilotRules::SlotsToExchange(MagazineValues(battle), extras->CurrentBulletChange,
                                                                  extras->bulletChangeSpend, BattleExtraManager::BulletChangeCap,
                                                                  kExchangeGainPerWave);
        if (swap.one >= 0) {
            swapOne_ = swap.one;
            swapOther_ = swap.other;
            report("exchanges");
            hud.bulletExchange();
            return true;
        }
    }
    // One item a round, while there is something on the field for it to work on.
    if (!itemTried_ && extras) {
        itemTried_ = true;
        if (!battle.ActiveEnemyList().empty())
            for (const auto& item : extras->UsableItemList)
                if (item && !item->WaitDestroy) {
                    report("uses " + item->itemKey);
                    Click(*item);
                    return true;
                }
    }
    return false;
}

ENGINE_REGISTER_COMPONENT(HeadlessPilot);
