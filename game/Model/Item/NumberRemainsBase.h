#pragma once
// Relics that activate by element counts in the bullet pool; the relics area fills in the counting.
#include "Model/Item/RemainsBase.h"

class NumberRemainsBase : public RemainsBase {};
