#pragma once
// Enumerations of the item and run-buff bases: the pointer callbacks they send to the battle, and
// what taking a bullet of an element would do to a relic.
enum class ActionTypeEnum { PointEnter = 0, PointExit = 1 };

enum class SealActiveTypeEnum { None = 0, Active = 1, Disactive = 2, Update = 3 };
