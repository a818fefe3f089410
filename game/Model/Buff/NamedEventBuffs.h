#pragma once
// The event buffs other code knows by exact class name. They exist only by name, with the base's
// behaviour, until the event buffs area gives them their effects; a real class replaces its line.
#include "Model/Buff/EventBuffBase.h"

class GorgeousClipperEventBuffScript : public EventBuffBase {};
