#pragma once
// The size classes of the battle's one area hit (Model/Effect/CommonCollEffectScript.h), which
// every base names in its RegisterColl: Small 3 cells around the target, Middle 6, Big 10, Super 15.
enum class RangeEnum { Small = 0, Middle = 1, Big = 2, Super = 3 };
