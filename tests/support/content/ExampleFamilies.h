#pragma once
// The guide's worked examples (docs/content-guide.md), one small family of each kind, written the
// way every content family is: one source file, one table of numbers, about fifteen lines a class.
// Their templates are under tests/content and their tests walk these tables. Only the tables and
// the effect the bullets spawn are shared; no other code tests these classes by type.
#include "Effect/BulletEffects.h"
#include "Model/ContentTable.h"

const ContentTable<ContentNumbers>& TestBuffRows();    // ExampleBuffs.cpp
const ContentTable<ContentShape>& TestBulletRows();  // ExampleBullets.cpp
const ContentTable<ContentNumbers>& TestRelicRows();   // ExampleRelics.cpp
const ContentTable<ContentNumbers>& TestEnemyRows();   // ExampleEnemies.cpp (Param: P1; Damage)
const ContentTable<ContentNumbers>& TestPetRows();     // ExamplePets.cpp

// ExampleEffects.cpp: an ice blast on a small area round its target, damage set by its bullet.
class TestFrostBurstEffectScript : public ShapedEffect {
public:
    int dmg = 1;
    void Fields(engine::FieldVisitor& v) override;

protected:
    EffectShape Shape() const override;
};
