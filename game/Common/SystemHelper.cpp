/*
 * Sort keys are GUID strings drawn from the game stream.
 */
#include "Common/SystemHelper.h"

#include "engine/services/Random.h"

std::string SystemHelperDetail::NewOrderKey() { return engine::Random::Game().NewGuid(); }
