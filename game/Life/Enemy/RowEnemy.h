#pragma once
// The base of the enemy families: a kind's numbers by its key (its Coordinate.dat rows and the
// family's table) and its description from the enemy texts. A class holds only its rule.
#include <string>

#include "Data/Local.h"
#include "Model/ContentTable.h"
#include "Model/Life/AnimEnemyBase.h"

// What a kind's balance rows do not give.
struct EnemyKind {
    LifeLevelEnum Level = LifeLevelEnum::E;
    // Never walks and never reaches: action points and range 0, which no balance row can say; its
    // hit-point and damage rates are still its rows.
    bool Stands = false;
    int StandingActionPoints = 0;  // a standing kind's, when not 0
};

// Reads the hit-point and damage rates of a standing kind from its rows (a missing one is logged).
void StandingKindNumbers(const std::string& lifeKey, float& hpRate, float& damageRate);

template <class Base = AnimEnemyBase>
class RowEnemy : public Base {
public:
    std::string GetInfo() override { return Local::GetEnemyLocal(this->LifeKey, true); }
    void ReadRows() const override {
        int ap = 0, range = 0;
        float hpRate = 1, damageRate = 1;
        numbers(Row(), ap, hpRate, range, damageRate);
    }

protected:
    virtual const ContentTable<EnemyKind>& Kinds() const = 0;
    const EnemyKind& Row() const { return Kinds().Of(this->LifeKey); }
    void OnInit() override {}
    void InitData(int& actionPoint, float& hpRate, int& attackRange, float& damageRate, LifeLevelEnum& level) override {
        const EnemyKind& kind = Row();
        numbers(kind, actionPoint, hpRate, attackRange, damageRate);
        level = kind.Level;
    }

private:
    void numbers(const EnemyKind& kind, int& actionPoint, float& hpRate, int& attackRange, float& damageRate) const {
        if (!kind.Stands) {
            this->KindNumbersFromBalance(actionPoint, hpRate, attackRange, damageRate);
            return;
        }
        actionPoint = kind.StandingActionPoints;
        attackRange = 0;
        StandingKindNumbers(this->LifeKey, hpRate, damageRate);
    }
};
