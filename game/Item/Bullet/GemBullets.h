#pragma once
// Gem and rune bullets: consumed at their first countdown in the magazine, they hand the bullet on
// their left an enchant and a power bonus for good. Thirteen kinds in four qualities; a kind picks
// the enchant. Their numbers are their balance rows: Param.dat gives the countdown, the stacks and
// the power, Coordinate.dat the damage.
#include <string>
#include <string_view>
#include <vector>

#include "Model/Item/BulletBase.h"

class GemBulletScript : public BulletBase {
public:
    void ReadRows() const override { RequireBalanceRows(false); }
    void OnParamInit(int& p1, int& p2, int& p3) override;
    void onInitData(int& damage, int& hp, int& countdown) override;
    BulletRelativeEnum GetCountdownTarget() override { return BulletRelativeEnum::SingleLeft; }
    float OnRunCountDown(const std::vector<BulletBase*>& targets) override;
    // A gem fired after all strikes with its damage and element only.
    float ActiveEffect(ILife*) override { return 0; }
    // {0} countdown, {1} stacks, {2} power, as plain numbers.
    std::string GetInfo(bool isTemplate) override;

    // The template of the enchant it hands on.
    virtual EnchantBase* GrantedEnchant() const = 0;
    // The power it hands on.
    virtual int GrantedPower() const { return ParamTag3(); }
};
