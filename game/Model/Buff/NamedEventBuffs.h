#pragma once
// The event buffs other code knows by class before their own area gives them effects: they exist
// by name, with the numbers that code reads. A real class replaces its line here.
#include "Model/Buff/EventBuffBase.h"

class CrystalStorageEventBuffScript : public EventBuffBase { public: int Condition = 10; int Rate = 50; void Fields(engine::FieldVisitor& v) override; };
class GorgeousClipperEventBuffScript : public EventBuffBase {};
// While one is active the bullet offer never merges; while a holy hall is, one copy held is enough.
class DivisionEventBuffScript : public EventBuffBase { public: int num = 6; void Fields(engine::FieldVisitor& v) override; };
class HolyHallEventBuffScript : public EventBuffBase {};
