#pragma once
// What every relic of the offer does on top of the number base: its three numbers from its
// family's table (a balance row replaces all three), its "_Info" text filled with them, the gate
// its handlers test, and the relic's own way to hit (drawing, showing and spawning are every
// content's: BattleContent).
#include <string>
#include <vector>

#include "Common/FromTemplate.h"
#include "Common/GameNumbers.h"
#include "Model/ContentTable.h"
#include "Model/Item/NumberRemainsBase.h"

class ILife;

class SealBase : public NumberRemainsBase {
public:
    std::string GetInfo(bool isTemplate) override;
    // Markers and relics that act only in the check subscribe nothing.
    void OnNumberInit() override {}
    // Also: a Param.dat row that gives other numbers than the family's table holds (one of the two
    // is a typo the other would hide).
    void ReadRows() const override;

protected:
    // The family's row of this relic's key; a missing one is logged and reads as all zeros.
    virtual const ContentNumbers& Row() const = 0;
    void OnParamInit(int& p1, int& p2, int& p3) override;
    // The numbers of the info text, in order: by default the row's picks of P1..P3 as they stand.
    virtual std::vector<std::string> InfoArgs(bool isTemplate);

    // The test at the top of every handler that acts: active, not broken, not leaving play.
    bool Acting() const { return Actived && !Broken && !WaitDestroy; }
    // Hits a life as this relic, as the element for dmg: no bullet, buff or hit-back.
    void HitAs(ILife* target, ElementTypeEnum element, int dmg, bool defaultWound = false);
    // True once per run, the first time it is asked while the relic acts: ItemTag1 (saved) keeps
    // the mark, so a resumed run does not act again.
    bool FirstTimeActive();

    // Blacksmith energy dropped from beside the player (a little up, a little off), under a visual.
    void DropEnergyNearPlayer(const engine::Ref<engine::GameObject>& visual, int energy);

    // A whole-number quotient that truncates toward zero; a divisor of 0 gives 0.
    static int Quotient(int a, int b) { return b == 0 ? 0 : a / b; }
    // The whole part of x * percent / 100 computed in floats.
    static int PercentOf(int x, int percent) {
        return GameNumbers::ToInt(static_cast<float>(x) * static_cast<float>(percent) / 100.0f);
    }
};

// A relic whose numbers are a row of its family's table.
template <const ContentTable<ContentNumbers>& (*Rows)()>
class RowSeal : public SealBase {
protected:
    const ContentNumbers& Row() const override { return Rows().Of(itemKey); }
};
