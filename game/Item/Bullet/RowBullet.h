#pragma once
// A bullet of a family whose numbers are balance rows: its parameters come from Param.dat (kinds 2
// and 4) and its damage from Coordinate.dat, and its family's table holds only its shape, so each
// number has one home. A missing row is logged. One hit point and no countdown.
#include "Model/ContentTable.h"
#include "Model/Item/BulletBase.h"

template <const ContentTable<ContentShape>& (*Rows)()>
class RowBullet : public BulletBase {
public:
    void ReadRows() const override {
        Row();
        RequireBalanceRows(true);
    }

protected:
    const ContentShape& Row() const { return Rows().Of(itemKey); }
    // Zeros until the rows replace them.
    void OnParamInit(int& p1, int& p2, int& p3) override {
        p1 = p2 = p3 = 0;
        RequireBalanceRows(true);
    }
    void onInitData(int& damage, int& hp, int& countdown) override {
        damage = 0;
        hp = 1;
        countdown = -1;
    }
};

// A bullet of such a family that acts by its countdown of P1 rounds in the magazine, not by its hit.
template <const ContentTable<ContentShape>& (*Rows)()>
class CountdownRowBullet : public RowBullet<Rows> {
public:
    float ActiveEffect(ILife*) override { return 0; }

protected:
    void onInitData(int& damage, int& hp, int& countdown) override {
        RowBullet<Rows>::onInitData(damage, hp, countdown);
        countdown = this->ParamTag1();
    }
};
