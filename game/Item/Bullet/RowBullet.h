#pragma once
// A bullet whose numbers are its family's table row (code defaults that Param.dat and
// Coordinate.dat rows replace), with one hit point and no countdown.
#include "Model/ContentTable.h"
#include "Model/Item/BulletBase.h"

template <const ContentTable<ContentNumbers>& (*Rows)()>
class RowBullet : public BulletBase {
public:
    void ReadRows() const override { Row(); }

protected:
    const ContentNumbers& Row() const { return Rows().Of(itemKey); }
    void OnParamInit(int& p1, int& p2, int& p3) override { p1 = Row().P(1), p2 = Row().P(2), p3 = Row().P(3); }
    void OnUParamInit(int& u1, int& u2, int& u3) override {
        u1 = Row().P(1, true), u2 = Row().P(2, true), u3 = Row().P(3, true);
    }
    void onInitData(int& damage, int& hp, int& countdown) override {
        damage = Row().Damage;
        hp = 1;
        countdown = -1;
    }
};
