#pragma once
// Shows or hides a card's optional part; a part the template leaves out is skipped.
#include "engine/core/GameObject.h"

inline void SetShown(engine::Component* part, bool shown) {
    if (part) part->gameObject()->SetActive(shown);
}
