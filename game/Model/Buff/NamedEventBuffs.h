#pragma once
// The event buffs other code knows by class before their own area gives them effects: they exist
// by name, with the numbers that code reads. A real class replaces its line here.
#include "Model/Buff/EventBuffBase.h"

class CrystalStorageEventBuffScript : public EventBuffBase { public: int Condition = 10; int Rate = 50; void Fields(engine::FieldVisitor& v) override; };
class GorgeousClipperEventBuffScript : public EventBuffBase {};
